#include "platform/local_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <cstdio>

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

// QSettings writes by renaming a new file over the old, but first follows a symbolic link
// at the name, and so replaces whatever file the link leads to. The name is therefore looked
// at before every write: a link, of this user's or another's, is not written through (a line
// on standard error says so), and a name not there yet is made a regular file of this user's
// at once, exclusively, so that no link can be slipped in under it before QSettings writes.
// In a shared folder with the sticky bit others may add names but not replace this user's;
// where they may replace it, they could as well replace the settings themselves.
bool WritableName() {
  const std::string file = path().toStdString();
  for (int tries = 0; tries < 2; ++tries) {
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        const char* whose = st.st_uid == ::geteuid() ? "" : " of another user";
        std::fprintf(stderr, "Lumatrack: settings are not saved: %s is a symbolic link%s\n", file.c_str(), whose);
        return false;
      }
      return S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes;
    }
    if (errno != ENOENT) return false;
    const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (made >= 0) {
      ::close(made);
      return true;
    }
    // Made by someone else meanwhile: looked at again.
    if (errno != EEXIST) return false;
  }
  return false;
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
  if (!WritableName()) return;
  QSettings settings = open();
  settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  settings.sync();
}

}  // namespace lt
