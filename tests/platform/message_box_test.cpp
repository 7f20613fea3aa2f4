// The Qt message box is wide enough for its title bar to show the caption whole.
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

#include "platform/qt_ui.h"

namespace lt {
namespace {

// The box as the user sees it, once it has laid itself out.
std::unique_ptr<QMessageBox> Shown(const MessageRequest& request) {
  std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
  box->show();
  QCoreApplication::processEvents();
  return box;
}

TEST(MessageBoxWidth, EveryBoxCoversItsCaption) {
  struct Case {
    const char* text;
    const char* caption;
    MessageKind kind;
    const char* title;
  };
  const Case cases[] = {
      {"Entry Required", "Error", MessageKind::Plain, "Error"},
      {"x", "Entry Required", MessageKind::Plain, "Entry Required"},
      {"Battery Voltage too low for initialization.", "Initialization Refused", MessageKind::Plain,
       "Initialization Refused"},
      {"Verify Deleting file DATA.TXT", "Verifiy Deletion", MessageKind::Plain, "Verifiy Deletion"},
      {"File Written", "", MessageKind::Confirmation, "Confirm"},
      {"OK", "", MessageKind::Plain, "Lumatrack"},
  };
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  for (const Case& c : cases) {
    MessageRequest request;
    request.text = c.text;
    request.caption = c.caption;
    request.kind = c.kind;
    const auto box = Shown(request);
    EXPECT_EQ(box->windowTitle(), c.title);
    // The caption's text, and beside it the window's icon and three buttons, each at
    // least as wide as a line of the title is high.
    EXPECT_GE(box->width(), title.horizontalAdvance(c.title) + 4 * title.height()) << c.title;
    EXPECT_EQ(box->text(), c.text);
  }
}

TEST(MessageBoxWidth, ABoxWiderThanItsCaptionKeepsItsWidth) {
  MessageRequest request;
  request.text = "Wakeup Time must be at least three minutes in the future, and this line is longer still";
  request.caption = "Error";
  QMessageBox plain(QMessageBox::NoIcon, "Error", QString::fromStdString(request.text), QMessageBox::Ok);
  plain.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(request)->width(), plain.width());
}

}  // namespace
}  // namespace lt
