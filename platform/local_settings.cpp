#include "platform/local_settings.h"

#include <QDir>
#include <QSettings>

namespace lt {

namespace {

QString& folder() {
  static QString path = QDir::currentPath();
  return path;
}

QSettings open() {
  return QSettings(QString::fromStdString(LocalSettingsFile(kLocalSettingsFileName)), QSettings::IniFormat);
}

}  // namespace

void SetLocalSettingsFolder(const std::string& path) {
  folder() = QString::fromStdString(path);
}

std::string LocalSettingsFile(const std::string& name) {
  return QDir(folder()).filePath(QString::fromStdString(name)).toStdString();
}

std::string LocalSetting(const std::string& key, const std::string& defaultValue) {
  QSettings settings = open();
  return settings.value(QString::fromStdString(key), QString::fromStdString(defaultValue)).toString().toStdString();
}

void SetLocalSetting(const std::string& key, const std::string& value) {
  QSettings settings = open();
  settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  settings.sync();
}

}  // namespace lt
