/*
 * Checks that VodGetUniqueName picks the lowest free numbered name among an owner's components,
 * comparing names without regard to case, and that VodGotoURL passes only http, https and mailto
 * addresses to the desktop. UrlCatcher registers itself as the handler for five schemes, so the
 * addresses that are opened get recorded instead of launched. Its destructor unregisters them, so
 * it must stay alive for the whole test that uses it.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "charting/utils/component_names.h"
#include "charting/utils/goto_url.h"
#include "platform/classes/component.h"

namespace lt {
namespace {

TEST(VodGetUniqueName, FirstFreeNumber) {
  // With no owner there is nothing to collide with, so the first number, 1, is used.
  EXPECT_EQ(VodGetUniqueName(nullptr, "Series"), "Series1");
  TComponent owner(nullptr);
  EXPECT_EQ(VodGetUniqueName(&owner, "Series"), "Series1");
  auto* first = new TComponent(&owner);
  first->SetName("Series1");
  EXPECT_EQ(VodGetUniqueName(&owner, "Series"), "Series2");
  auto* third = new TComponent(&owner);
  third->SetName("series2");  // names compare without regard to case
  EXPECT_EQ(VodGetUniqueName(&owner, "Series"), "Series3");
}

// Takes the desktop's place for the schemes under test, so no browser starts.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  UrlCatcher() {
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp"}) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~UrlCatcher() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QStringList opened;

public slots:
  // Called by QDesktopServices in place of the browser for each address VodGotoURL opens.
  void open(const QUrl& url) { opened << url.toString(); }
};

TEST(VodGotoURL, OpensOnlyWebAndMailAddresses) {
  UrlCatcher catcher;
  EXPECT_TRUE(VodGotoURL(nullptr, "https://example.org/help"));
  // The scheme is matched without regard to case.
  EXPECT_TRUE(VodGotoURL(nullptr, "HTTP://example.org"));
  EXPECT_TRUE(VodGotoURL(nullptr, "mailto:support@example.org"));
  EXPECT_FALSE(VodGotoURL(nullptr, "file:///etc/passwd"));
  EXPECT_FALSE(VodGotoURL(nullptr, "ftp://example.org"));
  EXPECT_FALSE(VodGotoURL(nullptr, "/usr/bin/xterm"));
  EXPECT_FALSE(VodGotoURL(nullptr, ""));
  // Only the three accepted addresses reached the handler, so none of the refused ones was opened.
  EXPECT_EQ(catcher.opened.size(), 3);
}

}  // namespace
}  // namespace lt

#include "names_and_urls_test.moc"
