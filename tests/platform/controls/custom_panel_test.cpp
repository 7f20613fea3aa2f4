// The platform panel control: Qt's events reach the class library's handlers in the
// platform's order, and painting runs through the control canvas.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/controls/custom_panel.h"

namespace lt {
namespace {

// Records each handler call as a string, so a test can compare the whole sequence at once. Paint
// also notes whether the control canvas had a target while it ran.
class Panel : public TCustomPanel {
public:
  Panel() : TCustomPanel(nullptr) {}
  std::vector<std::string> Seen;

protected:
  void Paint() override {
    // HandleAllocated is checked during Paint; the painting test shows it is false again once
    // rendering ends.
    Seen.push_back(ControlCanvas().HandleAllocated() ? "paint" : "paint without target");
    TCustomPanel::Paint();
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // The button is written as its number (left 0, right 1, as the expected log shows), with "d"
    // added when Shift holds ssDouble.
    Seen.push_back("down" + std::to_string(Button) + (Shift & ssDouble ? "d" : "") + "@" + std::to_string(X) + "," +
                   std::to_string(Y));
  }
  void MouseUp(TMouseButton Button, TShiftState, int, int) override { Seen.push_back("up" + std::to_string(Button)); }
  void Click() override { Seen.push_back("click"); }
  void DblClick() override { Seen.push_back("dblclick"); }
  void CMMouseLeave() override { Seen.push_back("leave"); }
};

// A press or double click reports its button as held, while a release reports no button held.
void Send(QWidget& Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::LeftButton) {
  QMouseEvent event(Type, QPointF(Pos), Widget.mapToGlobal(QPointF(Pos)), Button,
                    Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
  QApplication::sendEvent(&Widget, &event);
}

TEST(CustomPanel, MouseEventsInThePlatformOrder) {
  Panel panel;
  panel.SetBounds(0, 0, 50, 40);
  Send(panel, QEvent::MouseButtonPress, {3, 4});
  Send(panel, QEvent::MouseButtonRelease, {3, 4});
  Send(panel, QEvent::MouseButtonDblClick, {3, 4});
  Send(panel, QEvent::MouseButtonRelease, {3, 4});
  Send(panel, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton);
  Send(panel, QEvent::MouseButtonRelease, {90, 90}, Qt::RightButton);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&panel, &leave);
  // Press gives "down". Release gives "click" before "up". The double click gives "dblclick", then
  // a "down" with ssDouble, and its release gives no click. The right-button pair gives no click
  // either, and Leave reaches CMMouseLeave.
  EXPECT_EQ(panel.Seen, (std::vector<std::string>{"down0@3,4", "click", "up0", "dblclick", "down0d@3,4", "up0", "down1@1,1", "up1", "leave"}));
}

TEST(CustomPanel, PaintsThroughTheControlCanvasOnly) {
  Panel panel;
  panel.SetBounds(0, 0, 20, 10);
  panel.SetColor(clRed);
  // Rendering into an image runs Paint once. The red pixel at (5, 5) shows that the panel filled
  // itself with its Color.
  QImage image(20, 10, QImage::Format_RGB32);
  panel.render(&image);
  EXPECT_EQ(panel.Seen, (std::vector<std::string>{"paint"}));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_FALSE(panel.ControlCanvas().HandleAllocated());
}

TEST(CustomPanel, ComponentAndWidgetOwnershipTogether) {
  TComponent owner(nullptr);
  auto* panel = new Panel;
  // The panel is made with no owner and inserted afterwards. The owner finds its name regardless
  // of case, and deleting the panel takes it out of the owner's list.
  owner.InsertComponent(panel);
  panel->SetName("Chart1");
  EXPECT_EQ(owner.FindComponent("chart1"), panel);
  delete panel;  // leaves the owner
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
}  // namespace lt
