#pragma once
// The class library's panel control: a QWidget that is also a component (name, owner,
// loading state), with the panel's colour, bevels and border width, a platform canvas
// that drawing code paints through while the control is being painted, and its paint,
// erase, mouse and resize notifications as overridable methods.

#include <QWidget>

#include <functional>

#include "platform/classes/component.h"
#include "platform/controls/control_types.h"
#include "platform/graphics/canvas.h"

namespace lt {

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TCustomPanel : public QWidget, public TComponent {
public:
  explicit TCustomPanel(TComponent* AOwner);
  ~TCustomPanel() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
  void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // The control's own area: (0, 0, Width, Height).
  TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  bool HasParent() const override { return parentWidget() != nullptr; }

  // The canvas of the control; it has a target only while the control paints.
  TCanvas& ControlCanvas() { return FCanvas; }

  // A later repaint of the whole control.
  virtual void Invalidate();

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;

protected:
  // Paints the control on ControlCanvas: the base fills it with Color.
  virtual void Paint();
  // Erases the background before Paint: the base fills it with Color.
  virtual void WMEraseBkgnd();
  // Applies the window style that depends on the properties (transparency of a control
  // without colour); runs at creation and whenever Color changes.
  virtual void CreateParams();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  virtual void Resize();
  // The wheel turned by WheelDelta (120 a notch, positive away from the user) with the
  // mouse at MousePos (client coordinates). The base turns every whole notch turned so
  // far into a DoMouseWheelDown (toward the user) or DoMouseWheelUp; each answers
  // whether it handled the notch (the base ones do not).
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // The mouse left the control.
  virtual void CMMouseLeave();
  // The system colours changed.
  virtual void CMSysColorChange();

  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  TCanvas FCanvas;
  TColor FColor = clBtnFace;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TCursor FCursor = crDefault;
  bool FClicked = false;  // a left press waits for its release
  int FWheelAccumulator = 0;  // wheel turn not yet handed out as whole notches
};

// Cursors a program registers under its own numbers (above 0), as screen cursors.
void RegisterScreenCursor(TCursor Cursor, Qt::CursorShape Shape);
void UnregisterScreenCursor(TCursor Cursor);
bool IsScreenCursor(TCursor Cursor);

// The Qt colour of a class-library colour (system colours resolved).
QColor ToQtColor(TColor Color);
// The class-library colour of a Qt colour.
TColor FromQtColor(const QColor& Color);

}  // namespace lt
