// Every window the program makes at start-up fits what it holds under this system's fonts:
// shown, none is smaller than the minimum its layout asks for (or, placed by position, than
// its controls cover), nor narrower than its caption.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/app_fixture.h"
#include "app/windows/about_window.h"
#include "app/windows/app_windows.h"
#include "link/windows/config_form.h"
#include "platform/form.h"
#include "platform/global_form.h"
#include "recordings/version_info.h"

namespace lt {
namespace {

class WindowSizes : public test::AppTest {};

std::string Describe(const QWidget& w) {
  return w.objectName().toStdString() + " \"" + w.windowTitle().toStdString() + "\" " +
         std::to_string(w.width()) + "x" + std::to_string(w.height());
}

TEST_F(WindowSizes, NoWindowIsSmallerThanItsLayoutOrItsCaption) {
  ui_.allowAnyMessage();
  ReadVersionInfo();
  CreateWindows();
  GlobalForm<Tactsplash>::instance().SetTexts(VersionInfo.ProductName, VersionInfo.FileVersion,
                                               VersionInfo.LegalCopyright);
  int checked = 0;
  std::set<std::string> names;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!qobject_cast<Form*>(window) && window != &main_) continue;
    names.insert(window->objectName().toStdString());
    // The main window's show runs the start-up; it is laid out from the start.
    const bool shown = window != &main_;
    if (shown) window->show();
    QApplication::processEvents();
    SCOPED_TRACE(Describe(*window));
    const QSize need = ContentsMinimumSize(*window);
    EXPECT_GE(window->width(), need.width());
    EXPECT_GE(window->height(), need.height());
    EXPECT_GE(window->width(), CaptionWidth(*window));
    if (shown) window->hide();
    ++checked;
  }
  EXPECT_GE(checked, 45);
  // The chart window's printing and copy windows are made at start-up with the others.
  for (const char* name : {"TPrintSel", "Tcopyfrm", "Tpform"}) EXPECT_TRUE(names.count(name)) << name;
}

// The Configuration window shows the captions of all its tabs whole.
TEST_F(WindowSizes, TheConfigurationTabsAreAllVisibleWhole) {
  ui_.allowAnyMessage();
  TConfigForm& form = ConfigForm();
  form.show();
  QApplication::processEvents();
  const QTabBar& tabs = *form.PageControl1->tabBar();
  int captions = 0;
  for (int i = 0; i < tabs.count(); ++i) {
    captions += tabs.fontMetrics().horizontalAdvance(tabs.tabText(i));
    EXPECT_GE(tabs.tabRect(i).width(), tabs.fontMetrics().horizontalAdvance(tabs.tabText(i))) << i;
  }
  EXPECT_GE(form.PageControl1->width(), captions);
  form.hide();
}

}  // namespace
}  // namespace lt
