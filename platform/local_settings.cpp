#include "platform/local_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSettings>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/file_notes.h"
#include "platform/files/file_replace.h"
#include "platform/files/open_file.h"
#include "platform/files/private_folder.h"
#include "platform/files/resolved_path.h"
#include "platform/settings_lock.h"

namespace lt {

namespace {

QString& folder() {
  static QString path = QDir::currentPath();
  return path;
}

std::string path() { return LocalSettingsFile(kLocalSettingsFileName); }

// Far more than the few keys the program keeps.
constexpr std::size_t kMaxFileBytes = 1 << 20;

void NotSaved(const std::string& why) { SayAboutFile("Lumatrack: settings are not saved: " + why); }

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
    if (!folder_.ok()) return;
    name_ = std::string(kCopyStem) + "-" + std::to_string(++copies) + ".ini";
    const Fd file(::openat(folder_.fd(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0 || !WholeWrite(file.get(), text.data(), text.size())) return;
    // Without /proc the class would find no file there and give every default.
    const std::string path = folder_.PathThroughDescriptor(name_);
    if (::access(path.c_str(), R_OK | W_OK) != 0) return;
    settings_.emplace(QString::fromStdString(path), QSettings::IniFormat);
  }
  // Null when no copy could be made.
  QSettings* settings() { return settings_ ? &*settings_ : nullptr; }
  // The copy as the settings class left it; empty when it cannot be read.
  std::string Text() const {
    const Fd file(::openat(folder_.fd(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const FileReadResult read = file.get() >= 0 ? ReadOpenFile(file.get(), kMaxFileBytes) : FileReadResult{};
    return read.ok() ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
  }

private:
  PrivateFolder folder_{kCopyFolderPrefix};  // removed last, once the settings class is done
  std::string name_;
  std::optional<QSettings> settings_;
};

}  // namespace

int RemoveEndedSettingsCopies() { return RemoveEndedPrivateFolders(kCopyFolderPrefix, IsCopyFileName); }

void SetLocalSettingsFolder(const std::string& path) {
  folder() = QString::fromStdString(path);
}

std::string LocalSettingsFile(const std::string& name) {
  return QDir(folder()).filePath(QString::fromStdString(name)).toStdString();
}

std::string LocalSetting(const std::string& key, const std::string& defaultValue) {
  // Only a file no other user may have written is used: its settings name programs to run,
  // servers to log in to and folders to use. A refused one is named once, with the reason.
  const FileReadResult file = ReadBoundedFile(path(), kMaxFileBytes, FileCheck::Steering);
  if (!file.ok()) return defaultValue;
  SettingsCopy copy(std::string(file.bytes.begin(), file.bytes.end()));
  QSettings* settings = copy.settings();
  if (!settings || settings->status() != QSettings::NoError) return defaultValue;
  return settings->value(QString::fromStdString(key), QString::fromStdString(defaultValue)).toString().toStdString();
}

void SetLocalSetting(const std::string& key, const std::string& value) {
  const std::string file = path();
  // Nothing is written through a link at the name, though a link of the user's is read through.
  if (const ResolvedPath at = ResolvePath(file, TargetLink::Replace); at.exists() && S_ISLNK(at.status.st_mode))
    return NotSaved(file + " is a symbolic link");
  // Another run of the program may be changing the file too: the change is made on the file as
  // it is once no other run changes it.
  const SettingsLock lock(file);
  if (!lock.held()) return NotSaved(lock.failure());
  // The file is built anew from what it holds, when it is the user's own (even one others may
  // write, whose values are not used: they stay for the user to look at); the values of a file
  // of another user's are not carried into one of this user's.
  std::string text;
  const OpenedFile own = OpenFile(file, O_RDONLY, FileCheck::Own);
  if (own.ok()) {
    const FileReadResult read = ReadOpenFile(own.fd.get(), kMaxFileBytes);
    if (read.error == FileReadError::TooLarge) return NotSaved(file + " is larger than 1 MiB");
    if (!read.ok()) return NotSaved(file + " could not be read");
    text.assign(read.bytes.begin(), read.bytes.end());
  } else if (own.refusal == FileRefusal::NotRegular) {
    return NotSaved(file + " " + own.why);
  } else if (own.refusal == FileRefusal::CannotOpen && !own.missing()) {
    return NotSaved(file + ": " + std::system_category().message(own.error));
  }
  std::string changed;
  {
    SettingsCopy copy(text);
    if (QSettings* settings = copy.settings()) {
      settings->setValue(QString::fromStdString(key), QString::fromStdString(value));
      settings->sync();
      if (settings->status() == QSettings::NoError) changed = copy.Text();
    }
  }
  // A file with a value set is never empty: empty is a copy that could not be written or read.
  if (changed.empty()) return NotSaved(file + ": no private copy could be made to change it");
  std::string failure;
  if (!ReplaceFile(file, changed, &failure)) NotSaved(failure);
}

}  // namespace lt
