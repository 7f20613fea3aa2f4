/*
 * Turns Qt's widget events into the panel's virtual notifications, whose base versions call the On
 * handlers when they are set. Painting binds the control's canvas to a QPainter only for the
 * length of paintEvent, erasing with WMEraseBkgnd before Paint. Mouse, wheel, resize and leave
 * notifications run inside Handle, so an EAbort from a handler ends that event quietly. A
 * process-wide map holds cursors registered under program numbers.
 */
#include "platform/controls/custom_panel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <map>

#include "platform/classes/exceptions.h"

namespace lt {

namespace {

std::map<TCursor, Qt::CursorShape>& ScreenCursors() {
  static std::map<TCursor, Qt::CursorShape> cursors;
  return cursors;
}

// Built-in numbers map to fixed Qt shapes; any other number, crDefault and crArrow included, is
// looked up among registered cursors and falls back to the arrow, so crDefault (0) gives
// Qt::ArrowCursor unless 0 was registered.
Qt::CursorShape CursorShape(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: {
      const auto found = ScreenCursors().find(Cursor);
      return found == ScreenCursors().end() ? Qt::ArrowCursor : found->second;
    }
  }
}

TMouseButton ButtonOf(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

TShiftState ShiftOf(const QSinglePointEvent& Event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers keys = Event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons buttons = Event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

// Runs the handling of one message; an EAbort ends it silently.
template <class F>
void Handle(F Handling) {
  try {
    Handling();
  } catch (const EAbort&) {
  }
}

TPoint PositionOf(const QMouseEvent& Event) {
  const QPoint p = Event.position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

// ColorToRGB resolves system colours first, so the byte accessors see plain RGB.
QColor ToQtColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQtColor(const QColor& Color) { return RGB(Color.red(), Color.green(), Color.blue()); }

TCustomPanel::TCustomPanel(TComponent* AOwner) : QWidget(nullptr), TComponent(AOwner) {
  // Mouse tracking delivers moves with no button held, so MouseMove sees every move.
  setMouseTracking(true);
  // Paint covers the whole control; Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Runs last, so the starting colour decides both background attributes, overriding the one set
  // above.
  CreateParams();
}

TCustomPanel::~TCustomPanel() { Destroying(); }

void TCustomPanel::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  CreateParams();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // The clamp comes before the comparison, so asking for 0 when the width is already 1 changes
  // nothing and repaints nothing.
  if (Value < 1) Value = 1;
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (Value < 0) Value = 0;
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  Invalidate();
}

// No early return: setting the same number again re-reads the registered shape, so a re-registered
// cursor takes effect.
void TCustomPanel::SetCursor(TCursor Value) {
  FCursor = Value;
  setCursor(QCursor(CursorShape(Value)));
}

void TCustomPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
}

void TCustomPanel::Invalidate() { update(); }

void TCustomPanel::Paint() {
  FCanvas.Brush().SetColor(FColor);
  FCanvas.Brush().SetStyle(bsSolid);
  FCanvas.FillRect(ClientRect());
}

void TCustomPanel::WMEraseBkgnd() {
  // clNone skips the fill, so a transparent panel shows the parent that WA_NoSystemBackground lets
  // through.
  if (FColor == clNone) return;
  FCanvas.Brush().SetColor(FColor);
  FCanvas.Brush().SetStyle(bsSolid);
  FCanvas.FillRect(ClientRect());
}

void TCustomPanel::CreateParams() {
  // A control without colour lets its parent show through.
  const bool transparent = FColor == clNone;
  setAttribute(Qt::WA_NoSystemBackground, transparent);
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
}

void TCustomPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomPanel::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomPanel::Click() {
  if (OnClick) OnClick(this);
}

void TCustomPanel::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TCustomPanel::Resize() {
  if (OnResize) OnResize(this);
}

void TCustomPanel::CMMouseLeave() {}

void TCustomPanel::CMSysColorChange() {}

void TCustomPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter lives only for this event; ReleaseTarget unbinds the canvas before the painter
  // goes, so the canvas has a target only while painting.
  FCanvas.SetPainter(&painter, {width(), height()});
  WMEraseBkgnd();
  Paint();
  FCanvas.ReleaseTarget();
}

void TCustomPanel::mousePressEvent(QMouseEvent* Event) {
  const TPoint p = PositionOf(*Event);
  if (Event->button() == Qt::LeftButton) FClicked = true;
  Handle([&] { MouseDown(ButtonOf(Event->button()), ShiftOf(*Event), p.X, p.Y); });
}

void TCustomPanel::mouseReleaseEvent(QMouseEvent* Event) {
  const TPoint p = PositionOf(*Event);
  const TMouseButton button = ButtonOf(Event->button());
  // A click is a left press and release over the control; the release that ends a
  // double click is none.
  Handle([&] {
    if (button == mbLeft && FClicked) {
      FClicked = false;
      // A release moved outside the control clears FClicked without a Click; when Click happens,
      // it comes before MouseUp.
      if (rect().contains(Event->position().toPoint())) Click();
    }
    MouseUp(button, ShiftOf(*Event), p.X, p.Y);
  });
}

void TCustomPanel::mouseMoveEvent(QMouseEvent* Event) {
  const TPoint p = PositionOf(*Event);
  Handle([&] { MouseMove(ShiftOf(*Event), p.X, p.Y); });
}

// The second press of a double click: the double click first, then the press with
// ssDouble, as the platform orders them.
void TCustomPanel::mouseDoubleClickEvent(QMouseEvent* Event) {
  const TPoint p = PositionOf(*Event);
  const TMouseButton button = ButtonOf(Event->button());
  // Cleared here, so the release after the second press gives no Click.
  FClicked = false;
  Handle([&] {
    if (button == mbLeft) DblClick();
    MouseDown(button, ShiftOf(*Event) | ssDouble, p.X, p.Y);
  });
}

void TCustomPanel::wheelEvent(QWheelEvent* Event) {
  const QPoint p = Event->position().toPoint();
  Handle([&] { DoMouseWheel(ShiftOf(*Event), Event->angleDelta().y(), {p.x(), p.y()}); });
  // Accepted whether or not a notch was handled, so the wheel does not pass on to the parent.
  Event->accept();
}

bool TCustomPanel::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  constexpr int WheelNotch = 120;
  bool handled = false;
  // A delta of 60 twice gives nothing, then one DoMouseWheelUp; a single -250 gives two
  // DoMouseWheelDown calls and leaves -10. The answer returned is the last notch's only, false
  // when no whole notch was reached.
  FWheelAccumulator += WheelDelta;
  while (FWheelAccumulator >= WheelNotch || FWheelAccumulator <= -WheelNotch) {
    if (FWheelAccumulator < 0) {
      FWheelAccumulator += WheelNotch;
      handled = DoMouseWheelDown(Shift, MousePos);
    } else {
      FWheelAccumulator -= WheelNotch;
      handled = DoMouseWheelUp(Shift, MousePos);
    }
  }
  return handled;
}

bool TCustomPanel::DoMouseWheelDown(TShiftState, TPoint) { return false; }

bool TCustomPanel::DoMouseWheelUp(TShiftState, TPoint) { return false; }

void TCustomPanel::resizeEvent(QResizeEvent*) {
  Handle([&] { Resize(); });
}

void TCustomPanel::leaveEvent(QEvent*) {
  Handle([&] { CMMouseLeave(); });
}

void TCustomPanel::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange) CMSysColorChange();
  QWidget::changeEvent(Event);
}

// Registering a number again replaces its shape; panels already showing it keep their QCursor
// until SetCursor runs again.
void RegisterScreenCursor(TCursor Cursor, Qt::CursorShape Shape) { ScreenCursors()[Cursor] = Shape; }

void UnregisterScreenCursor(TCursor Cursor) { ScreenCursors().erase(Cursor); }

bool IsScreenCursor(TCursor Cursor) { return ScreenCursors().count(Cursor) > 0; }

}  // namespace lt
