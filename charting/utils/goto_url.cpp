/*
 * Parses the address in strict mode and lowercases its scheme, so "HTTPS" passes too. It opens the
 * address only when it is valid and its scheme is http, https or mailto.
 */
#include "charting/utils/goto_url.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace lt {

bool VodGotoURL(QWidget*, const std::string& URL) {
  const QUrl url(QString::fromStdString(URL), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace lt
