#include "platform/local_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/unused_program_files.h"
#include "platform/files/file_replace.h"
#include "platform/files/open_file.h"
#include "platform/files/other_writers.h"
#include "platform/files/private_folder.h"
#include "platform/files/resolved_path.h"
#include "platform/settings_lock.h"

namespace lt {

namespace {

// Kept as the bytes the system gave: a name that is no UTF-8 (an older encoding's) would not
// come back from Qt's strings as it went in.
std::string& folder() {
  static std::string path = [] {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
  }();
  return path;
}

std::string path() { return LocalSettingsFile(kLocalSettingsFileName); }

// Far more than the few keys the program keeps.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Said each time: every setting lost is one the user meant to keep.
void NotSaved(const std::string& key, const std::string& why) {
  SayAboutProgramFile("Lumatrack: the setting " + key + " is not saved: " + why, Repeat::EachTime);
}

// The settings file's name without its extension: each copy of it, and what Qt's settings class
// makes beside one, begins with it.
constexpr std::string_view kCopyStem = "LumatrackLocal";
constexpr std::string_view kCopyFolderPrefix = "Lumatrack-";

bool IsCopyFileName(const std::string& name) { return name.starts_with(kCopyStem); }

// Qt's settings class reads and writes the INI form only through a file it opens by name
// itself, and on a change makes a lock file and a new file beside it and renames that over it.
// So it never sees the settings file: it works on a copy of the text in a private folder made
// for the call (private_folder.h), by a path through that folder's descriptor, so that nothing
// it does leaves the folder whatever is put at the folder's name meanwhile. Each copy has a name
// of its own in the run: the class keeps what it read of a file by its path, and would take a
// new copy at a path used before (the folder's descriptor number comes round again) for the one
// it read there whenever their sizes and times agree.
class SettingsCopy {
public:
  explicit SettingsCopy(const std::string& text) {
    static std::atomic<unsigned> copies{0};
    if (!folder_.ok()) {
      failure_ = folder_.failure();
      return;
    }
    name_ = std::string(kCopyStem) + "-" + std::to_string(++copies) + ".ini";
    if (!Write(text)) {
      failure_ = "the copy could not be written in its private folder: " + std::system_category().message(errno);
      return;
    }
    // Without /proc the class would find no file there and give every default.
    const std::string path = folder_.PathThroughDescriptor(name_);
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
      failure_ = ProcFailure(errno);
      return;
    }
    errno = 0;
    settings_.emplace(QString::fromStdString(path), QSettings::IniFormat);
    error_ = errno;
  }
  // False when no copy could be made; failure() then says why.
  bool ok() const { return settings_.has_value(); }
  const std::string& failure() const { return failure_; }

  // The settings class's value of key in the copy.
  std::string Value(const std::string& key, const std::string& defaultValue) const {
    return settings_->value(QString::fromStdString(key), QString::fromStdString(defaultValue)).toString().toStdString();
  }
  // Sets key in the copy and writes it.
  void Set(const std::string& key, const std::string& value) {
    settings_->setValue(QString::fromStdString(key), QString::fromStdString(value));
    errno = 0;
    settings_->sync();
    error_ = errno;
  }
  // Why the settings class failed in its last read or write of the copy; empty when it did not.
  // It tells no more than "access error"; the system's reason is added where the process ran
  // out of descriptors or files, which errno still holds after the class's failed open.
  std::string ClassFailure() const {
    if (settings_->status() == QSettings::NoError) return {};
    std::string text = settings_->status() == QSettings::FormatError ? "a format error" : "an access error";
    if (error_ == EMFILE || error_ == ENFILE) text += ": " + std::system_category().message(error_);
    return text;
  }
  // The copy as the settings class left it; empty when it cannot be read.
  std::string Text() const {
    const Fd file(::openat(folder_.fd(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const FileReadResult read = file.get() >= 0 ? ReadOpenFile(file.get(), kMaxFileBytes) : FileReadResult{};
    return read.ok() ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
  }

private:
  // Writes the copy and closes it, leaving the descriptor to the settings class; false when it
  // cannot, and then errno says why.
  bool Write(const std::string& text) const {
    Fd file(::openat(folder_.fd(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    return file.get() >= 0 && WholeWrite(file.get(), text.data(), text.size()) && file.Close();
  }

  // Why the copy cannot be reached through /proc/self/fd, where the access failed with error.
  static std::string ProcFailure(int error) {
    struct stat st;
    if (::stat("/proc/self/fd", &st) != 0 || !S_ISDIR(st.st_mode))
      return "the settings need /proc, and /proc/self/fd cannot be reached here (" +
             std::system_category().message(error) + ")";
    return "the copy cannot be reached through /proc/self/fd: " + std::system_category().message(error);
  }

  PrivateFolder folder_{kCopyFolderPrefix};  // removed last, once the settings class is done
  std::string name_;
  std::optional<QSettings> settings_;
  std::string failure_;
  int error_ = 0;  // errno after the class's last read or write
};

// Why the settings file as read could not be used, beginning with its name; empty when it was
// read, when there is none, or when the check of such files said why itself.
std::string ReadFailure(const std::string& file, const FileReadResult& read) {
  switch (read.error) {
    case FileReadError::None:
    case FileReadError::Untrusted: return {};
    case FileReadError::CannotOpen: return read.missing() ? std::string() : file + ": " + read.why;
    case FileReadError::TooLarge: return file + " is larger than 1 MiB";
    case FileReadError::NotRegularFile: return file + " " + read.why;
    case FileReadError::ReadFailed: return file + " could not be read";
  }
  return {};
}

// Says that no value of the file is used this time, and why: once a run for each reason.
void NotRead(const std::string& why) {
  SayAboutProgramFile("Lumatrack: settings are not read, the defaults are used: " + why);
}

}  // namespace

int RemoveEndedSettingsCopies() { return RemoveEndedPrivateFolders(kCopyFolderPrefix, IsCopyFileName); }

void SetLocalSettingsFolder(const std::string& path) { folder() = path; }

std::string LocalSettingsFile(const std::string& name) { return (std::filesystem::path(folder()) / name).string(); }

std::string LocalSetting(const std::string& key, const std::string& defaultValue) {
  // Only a file no other user may have written is used: its settings name programs to run,
  // servers to log in to and folders to use. A refused one is named once, with the reason.
  const std::string file = path();
  const FileReadResult read = ReadBoundedFile(file, kMaxFileBytes, FileCheck::Steering);
  if (!read.ok()) {
    if (const std::string why = ReadFailure(file, read); !why.empty()) NotRead(why);
    return defaultValue;
  }
  const SettingsCopy copy(std::string(read.bytes.begin(), read.bytes.end()));
  if (!copy.ok()) {
    NotRead(file + ": no private copy could be made to read it: " + copy.failure());
    return defaultValue;
  }
  if (const std::string failure = copy.ClassFailure(); !failure.empty()) {
    NotRead(file + ": Qt's settings class could not read it (" + failure + ")");
    return defaultValue;
  }
  return copy.Value(key, defaultValue);
}

void SetLocalSetting(const std::string& key, const std::string& value) {
  const std::string file = path();
  // Nothing is written through a link at the name, though a link of the user's is read through.
  if (const ResolvedPath at = ResolvePath(file, TargetLink::Replace); at.exists() && S_ISLNK(at.status.st_mode))
    return NotSaved(key, file + " is a symbolic link");
  // Another run of the program may be changing the file too: the change is made on the file as
  // it is once no other run changes it.
  const SettingsLock lock(file);
  if (!lock.held()) return NotSaved(key, lock.failure());
  // The file is built anew from what it holds. A file that a read would not use (another
  // user's, or one of this user's that others may write) is left as it is, with its values,
  // for the user to look at: a new file built from them would be trusted (one of a group this
  // user is not in loses its group's bits on the way), and one with only this value would
  // lose the user's other settings, or another user's file.
  std::string text;
  const OpenedFile current = OpenFile(file, O_RDONLY, FileCheck::Own);
  std::string untrusted;
  if (current.ok()) {
    struct stat st;
    if (::fstat(current.fd.get(), &st) != 0) return NotSaved(key, file + ": " + std::system_category().message(errno));
    untrusted = OtherWriters(current.fd.get(), st);
    if (untrusted.empty()) {
      const FileReadResult read = ReadOpenFile(current.fd.get(), kMaxFileBytes);
      if (!read.ok()) return NotSaved(key, ReadFailure(file, read));
      text.assign(read.bytes.begin(), read.bytes.end());
    }
  } else if (current.refusal == FileRefusal::Untrusted) {
    untrusted = current.why;
  } else if (current.refusal == FileRefusal::NotRegular) {
    return NotSaved(key, file + " " + current.why);
  } else if (current.refusal == FileRefusal::CannotOpen && !current.missing()) {
    return NotSaved(key, file + ": " + std::system_category().message(current.error));
  }
  if (!untrusted.empty()) return NotSaved(key, file + " is not used: it " + untrusted + "; it is left as it is");
  std::string changed;
  {
    SettingsCopy copy(text);
    if (!copy.ok()) return NotSaved(key, file + ": no private copy could be made to change it: " + copy.failure());
    copy.Set(key, value);
    if (const std::string failure = copy.ClassFailure(); !failure.empty())
      return NotSaved(key, file + ": Qt's settings class could not change its copy (" + failure + ")");
    changed = copy.Text();
  }
  // A file with a value set is never empty: empty is a copy that could not be read back.
  if (changed.empty()) return NotSaved(key, file + ": the changed copy could not be read back");
  std::string failure;
  if (!ReplaceFile(file, changed, &failure)) NotSaved(key, failure);
}

}  // namespace lt
