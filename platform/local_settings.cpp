#include "platform/local_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace lt {

namespace {

QString& folder() {
  static QString path = QDir::currentPath();
  return path;
}

QString path() { return QString::fromStdString(LocalSettingsFile(kLocalSettingsFileName)); }

// Far more than the few keys the program keeps.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The file is read and written only when it is a regular file of a settings file's size,
// or not there yet: a folder, a device or a pipe of that name would flood or stall the reader.
bool Usable() {
  const QFileInfo info(path());
  if (!info.exists()) return true;
  return info.isFile() && info.size() <= kMaxFileBytes;
}

QSettings open() { return QSettings(path(), QSettings::IniFormat); }

}  // namespace

void SetLocalSettingsFolder(const std::string& path) {
  folder() = QString::fromStdString(path);
}

std::string LocalSettingsFile(const std::string& name) {
  return QDir(folder()).filePath(QString::fromStdString(name)).toStdString();
}

std::string LocalSetting(const std::string& key, const std::string& defaultValue) {
  if (!Usable()) return defaultValue;
  QSettings settings = open();
  return settings.value(QString::fromStdString(key), QString::fromStdString(defaultValue)).toString().toStdString();
}

void SetLocalSetting(const std::string& key, const std::string& value) {
  if (!Usable()) return;
  QSettings settings = open();
  settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  settings.sync();
}

}  // namespace lt
