#include "platform/local_settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/unused_program_files.h"
#include "platform/files/file_replace.h"
#include "platform/files/open_file.h"
#include "platform/files/resolved_path.h"

namespace lt {

namespace {

QString& folder() {
  static QString path = QDir::currentPath();
  return path;
}

std::string path() { return LocalSettingsFile(kLocalSettingsFileName); }

// Far more than the few keys the program keeps.
constexpr std::size_t kMaxFileBytes = 1 << 20;

void NotSaved(const std::string& why) { SayAboutProgramFile("Lumatrack: settings are not saved: " + why); }

// Qt's settings class reads and writes the INI form only through a file it opens by name itself
// (and replaces by renaming, following a link at the name). So it never sees the settings file:
// it works on a copy of the text in a folder made for the call that only this user may enter,
// and what it leaves there is what the one writer puts in place. Empty when no copy could be made.
template <typename Work>
auto OnPrivateCopy(const std::string& text, Work work) -> std::optional<decltype(work(std::declval<QSettings&>()))> {
  const QTemporaryDir privateFolder;  // made with mode 0700
  if (!privateFolder.isValid()) return std::nullopt;
  const QString copy = privateFolder.filePath(QString::fromLatin1(kLocalSettingsFileName));
  QFile file(copy);
  const auto size = static_cast<qint64>(text.size());
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size) return std::nullopt;
  file.close();
  QSettings settings(copy, QSettings::IniFormat);
  return work(settings);
}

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
  const QString name = QString::fromStdString(key);
  const auto value = OnPrivateCopy(std::string(file.bytes.begin(), file.bytes.end()), [&](QSettings& settings) {
    return settings.value(name, QString::fromStdString(defaultValue)).toString().toStdString();
  });
  return value.value_or(defaultValue);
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
  const std::optional<std::string> changed = OnPrivateCopy(text, [&](QSettings& settings) {
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.sync();
    QFile copy(settings.fileName());
    if (settings.status() != QSettings::NoError || !copy.open(QIODevice::ReadOnly)) return std::string();
    return copy.readAll().toStdString();
  });
  // A file with a value set is never empty: empty is a copy that could not be written or read.
  if (!changed || changed->empty()) return NotSaved(file + ": no private copy could be made to change it");
  std::string failure;
  if (!ReplaceFile(file, *changed, &failure)) NotSaved(failure);
}

}  // namespace lt
