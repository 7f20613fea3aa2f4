// The Qt message box is wide enough for its title bar to show the caption whole.
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

#include "platform/qt_ui.h"

namespace lt {
namespace {

// Title bars larger than Fusion's, as a large-print desktop theme draws them.
class LargeTitleBarStyle : public QProxyStyle {
public:
  LargeTitleBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_SmallIconSize: return 32;
      case PM_TitleBarButtonSize: return 40;
      case PM_MdiSubWindowFrameWidth: return 8;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// Counts the resizes of the object it filters.
class ResizeCounter : public QObject {
public:
  explicit ResizeCounter(int& count) : count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) ++count_;
    return false;
  }

private:
  int& count_;
};

// The box as the user sees it: shown, its pending events handled (it lays itself out once
// more after showing), and laid out once again later.
std::unique_ptr<QMessageBox> Shown(const MessageRequest& request, QStyle* style = nullptr) {
  std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
  if (style) box->setStyle(style);
  box->show();
  QCoreApplication::processEvents();
  QCoreApplication::postEvent(box.get(), new QEvent(QEvent::LayoutRequest));
  QCoreApplication::processEvents();
  return box;
}

// The least a title bar holds at the box's style: the frame on both sides, the window's
// icon, the caption in bold title-bar type and three buttons.
int TitleBarParts(const QMessageBox& box) {
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const QStyle* style = box.style();
  return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
         2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &box) +
         style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &box) +
         3 * style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &box);
}

TEST(MessageBoxWidth, EveryCaptionTheProgramUsesFitsBesideTheTitleBarsIconAndButtons) {
  struct Case {
    const char* text;
    const char* caption;
    MessageKind kind;
    const char* title;
  };
  // The boxes' own captions, and the ones each kind of box takes when it names none.
  const Case cases[] = {
      {"File Written", "", MessageKind::Confirmation, "Confirm"},
      {"You May remove unit", "", MessageKind::Warning, "Warning"},
      {"Sleep Unit Complete", "", MessageKind::Information, "Information"},
      {"Error Writing PVT file", "", MessageKind::Error, "Error"},
      {"OK", "", MessageKind::Plain, "Lumatrack"},
      {"Wrong Password", "Error", MessageKind::Plain, "Error"},
      {"Event not found", "Warning", MessageKind::Plain, "Warning"},
      {"File Saving Aborted", "File Save", MessageKind::Plain, "File Save"},
      {"Error... FAST not found.", "FAST Error", MessageKind::Plain, "FAST Error"},
      {"Error... Sleep Channel not found.", "Fast Error", MessageKind::Plain, "Fast Error"},
      {"Verify Deleting file DATA.TXT", "Verifiy Deletion", MessageKind::Plain, "Verifiy Deletion"},
      {"Battery Voltage too low for initialization.", "Initialization Refused", MessageKind::Plain,
       "Initialization Refused"},
      {"Missing Response", "Response Timeout", MessageKind::Plain, "Response Timeout"},
      {"Good Response", "Yay!", MessageKind::Plain, "Yay!"},
      {"Operation Sucessful", "Success!", MessageKind::Plain, "Success!"},
      {"10061", "onError", MessageKind::Plain, "onError"},
  };
  LargeTitleBarStyle large;
  for (QStyle* style : {static_cast<QStyle*>(nullptr), static_cast<QStyle*>(&large)}) {
    for (const Case& c : cases) {
      MessageRequest request;
      request.text = c.text;
      request.caption = c.caption;
      request.kind = c.kind;
      const auto box = Shown(request, style);
      EXPECT_EQ(box->windowTitle(), c.title);
      EXPECT_EQ(box->text(), c.text);
      EXPECT_GE(box->width(), TitleBarParts(*box)) << c.title << (style ? " in large title bars" : "");
    }
  }
}

TEST(MessageBoxWidth, ABoxIsNeverWiderThanTheScreen) {
  MessageRequest request;
  request.text = "x";
  request.caption = std::string(400, 'W');
  const auto box = Shown(request);
  ASSERT_NE(box->screen(), nullptr);
  EXPECT_EQ(box->width(), box->screen()->availableGeometry().width());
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

// Resized while the window manager places it, a box could land in the screen's corner: once
// shown, a box keeps its size through the layout requests that follow.
TEST(MessageBoxWidth, AShownBoxIsNotResizedAgain) {
  for (const char* text : {"File Written", "Wakeup Time must be at least three minutes in the future"}) {
    MessageRequest request;
    request.text = text;
    request.kind = MessageKind::Confirmation;
    std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    box->show();
    const QSize shown = box->size();
    int resizes = 0;
    ResizeCounter counter(resizes);
    box->installEventFilter(&counter);
    for (int request = 0; request < 2; ++request) {
      QCoreApplication::postEvent(box.get(), new QEvent(QEvent::LayoutRequest));
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(resizes, 0) << text;
    EXPECT_EQ(box->size(), shown) << text;
    EXPECT_GE(box->width(), TitleBarParts(*box)) << text;
  }
}

}  // namespace
}  // namespace lt
