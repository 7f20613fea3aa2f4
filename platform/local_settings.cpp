#include "platform/local_settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <string>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/file_notes.h"
#include "platform/files/file_replace.h"
#include "platform/files/open_file.h"
#include "platform/files/resolved_path.h"
#include "platform/ini_text.h"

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

}  // namespace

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
  const IniText settings(std::string(file.bytes.begin(), file.bytes.end()));
  return settings.Value(key).value_or(defaultValue);
}

void SetLocalSetting(const std::string& key, const std::string& value) {
  const std::string file = path();
  // Nothing is written through a link at the name, though a link of the user's is read through.
  if (const ResolvedPath at = ResolvePath(file, TargetLink::Replace); at.exists() && S_ISLNK(at.status.st_mode))
    return NotSaved(file + " is a symbolic link");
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
  IniText settings(std::move(text));
  settings.Set(key, value);
  std::string failure;
  if (!ReplaceFile(file, settings.text(), &failure)) NotSaved(failure);
}

}  // namespace lt
