#include "fuzz/support/fuzz_support.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/local_settings.h"
#include "platform/ui.h"
#include "recordings/directories.h"

namespace lt::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSparseFileBytes = std::uintmax_t{4} << 30;
constexpr const char* kSparseFileName = ".sparse-4GiB";

// Answers every box with OK, cancels every dialog and form.
class AnsweringUi : public Ui {
public:
  int message(const MessageRequest&) override { return mrOk; }
  int showModal(QDialog&) override { return mrCancel; }
  FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }
};

std::string& folder() {
  static std::string path;
  return path;
}

void CapWrittenFiles(rlim_t bytes) {
  rlimit cap{};
  ::getrlimit(RLIMIT_FSIZE, &cap);
  cap.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &cap);
}

// The sparse file, made again when a reader has written into it (a settings file that
// links to it is rewritten, as it should be); the cap on written files is lifted meanwhile.
std::string SparseFile() {
  const std::string path = (fs::path(folder()) / kSparseFileName).string();
  std::error_code ec;
  if (fs::file_size(path, ec) != kSparseFileBytes) {
    CapWrittenFiles(RLIM_INFINITY);
    std::ofstream(path, std::ios::trunc).close();
    fs::resize_file(path, kSparseFileBytes, ec);
    CapWrittenFiles(kMaxWrittenFileBytes);
  }
  return path;
}

}  // namespace

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  static AnsweringUi answering;
  setUi(&answering);

  std::string pattern = (fs::temp_directory_path() / "lumatrack-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  folder() = pattern;
  fs::current_path(folder());
  Directory.ProgramDirectory = folder();
  Directory.DataDirectory = folder();
  SetLocalSettingsFolder(folder());
  CapWrittenFiles(kMaxWrittenFileBytes);
  // The folder goes when the process ends normally; a crash leaves it for inspection.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder(), ec);
  });
}

const std::string& Folder() { return folder(); }

void PlaceFile(const std::string& path, std::span<const std::uint8_t> input) {
  std::error_code ec;
  fs::remove_all(path, ec);
  const int kind = input.empty() ? 0 : input[0] & 7;
  const auto rest = input.empty() ? input : input.subspan(1);
  switch (kind) {
    case 4: fs::create_directory(path, ec); break;
    case 5: fs::create_symlink("/dev/zero", path, ec); break;
    case 6: ::mkfifo(path.c_str(), 0600); break;
    case 7: fs::create_symlink(SparseFile(), path, ec); break;
    default: {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
      break;
    }
  }
}

}  // namespace lt::fuzz

// libFuzzer reads and writes the folders and files named on its command line by those
// names, long after SetUp has made the private folder the current directory: relative
// names are made absolute before it starts, and what it writes about a crash goes to the
// folder it was started in unless an artifact prefix says otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  namespace fs = std::filesystem;
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const fs::path start = fs::current_path();
  const auto absolute = [&](const std::string& name) {
    return fs::path(name).is_absolute() ? name : (start / name).string();
  };
  bool artifactPrefixGiven = false;
  args.assign(*argv, *argv + *argc);
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (!arg.starts_with('-')) {
      arg = absolute(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string flag = arg.substr(0, equals);
    if (flag == "-artifact_prefix") artifactPrefixGiven = true;
    if (equals != std::string::npos &&
        (flag == "-artifact_prefix" || flag == "-exact_artifact_path" || flag == "-dict"))
      arg = flag + "=" + absolute(arg.substr(equals + 1));
  }
  if (!artifactPrefixGiven) args.push_back("-artifact_prefix=" + start.string() + "/");
  pointers.clear();
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}
