/*
 * Implements a panel that paints through a replaceable 3D canvas. Draw runs a fixed sequence.
 * First the canvas sets up the window and returns ChartBounds. Margins, frame and shadow then
 * shrink that to ChartRect, which is clamped and measured. The overridable InternalDraw paints,
 * and the canvas shows the image. Property setters store only changes and then invalidate, and the
 * owned border, shadow and 3D options call back into the panel when they change. Mouse messages
 * and view changes are broadcast to registered listeners, and a listener can stop a mouse
 * broadcast by setting CancelMouse.
 */
#include "charting/panel/custom_vod_panel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/store.h"
#include "charting/panel/finally.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"

namespace lt {

TCustomVodPanel::TCustomVodPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
  // Keeps the current position and sets a default size of 400 by 250.
  SetBounds(Left(), Top(), 400, 250);
  FView3DOptions = std::make_unique<TView3DOptions>([this] { Invalidate(); });
  FCanvas = std::make_unique<TVodCanvas3D>();
  FCanvas->SetCanvas(ReferenceCanvas());
  SavedCursor = Cursor();
  FShadow = std::make_unique<TVodShadow>([this](TObject* Sender) { CanvasChanged(Sender); });
  FBorder = std::make_unique<TChartHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
  FBorder->InitEndStyle(esFlat);
  // Once a panel is made outside design time the global erase flag turns off, and nothing in this
  // file turns it back on.
  if (VodEraseBack) VodEraseBack = !HasState(csDesigning);
}

TCustomVodPanel::~TCustomVodPanel() {
  Destroying();
  FCanvas.reset();
  FBorder.reset();
  FShadow.reset();
  FView3DOptions.reset();
}

// --- Properties ---

void TCustomVodPanel::SetBorderRound(int Value) {
  if (FBorderRound == Value) return;
  FBorderRound = Value;
  Invalidate();
  // While loading, the window shape is left alone; Loaded applies it afterwards.
  if (!HasState(csLoading)) SetControlRounded();
}

// Index runs from 0 to 3 for left, top, right and bottom, as GetProperties and
// CalcChartRectFromBounds use it; the index is not checked.
int TCustomVodPanel::GetMargin(int Index) const { return FMargins[Index]; }

void TCustomVodPanel::SetMargin(int Index, int Value) { SetIntegerProperty(FMargins[Index], Value); }

void TCustomVodPanel::SetMarginUnits(TVodUnits Value) {
  if (StoreIfChanged(FMarginUnits, Value)) Invalidate();
}

void TCustomVodPanel::SetView3D(bool Value) {
  if (FView3D == Value) return;
  // The view change is broadcast only after the value is stored and the panel invalidated.
  SetBooleanProperty(FView3D, Value);
  TVodView3DEvent event;
  BroadcastVodEvent(event);
}

bool TCustomVodPanel::GetMonochrome() { return FCanvas->GetMonochrome(); }

void TCustomVodPanel::SetMonochrome(bool Value) { FCanvas->SetMonochrome(Value); }

bool TCustomVodPanel::GetBufferedDisplay() { return FCanvas->GetUseBuffer(); }

void TCustomVodPanel::SetBufferedDisplay(bool Value) { FCanvas->SetUseBuffer(Value); }

TBorderStyle TCustomVodPanel::GetBorderStyle() const { return FBorder->Visible() ? bsSingle : bsNone; }

void TCustomVodPanel::SetTheBorderStyle(TBorderStyle Value) { FBorder->SetVisible(Value == bsSingle); }

void TCustomVodPanel::SetBooleanProperty(bool& Variable, bool Value) {
  if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomVodPanel::SetIntegerProperty(int& Variable, int Value) {
  if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomVodPanel::SetColorProperty(TColor& Variable, TColor Value) {
  if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomVodPanel::SetDoubleProperty(double& Variable, double Value) {
  if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomVodPanel::SetStringProperty(std::string& Variable, const std::string& Value) {
  if (Variable == Value) return;
  Variable = Value;
  Invalidate();
}

// --- Painting ---

void TCustomVodPanel::Invalidate() {
  // With AutoRepaint off, neither the canvas nor the window is invalidated; SetInternalCanvas
  // relies on this while it swaps canvases.
  if (!AutoRepaint) return;
  if (FCanvas) FCanvas->Invalidate();
  TCustomPanelNoCaption::Invalidate();
}

void TCustomVodPanel::InternalDraw(const TRect&) {}

void TCustomVodPanel::CanvasChanged(TObject*) { Invalidate(); }

void TCustomVodPanel::Paint() {
  if (Printing) return;
  // A true result from the canvas ends painting here, so neither Draw nor InternalDraw runs.
  if (FCanvas->ReDrawBitmap()) return;
  Draw();
}

// The platform erases only when asked to; the buffered image covers the whole window.
void TCustomVodPanel::WMEraseBkgnd() {
  if (VodEraseBack) TCustomPanelNoCaption::WMEraseBkgnd();
}

void TCustomVodPanel::CreateParams() {
  TCustomPanelNoCaption::CreateParams();
  // InitWindow hands the options over again.
  if (FCanvas) FCanvas->View3DOptions = nullptr;
}

void TCustomVodPanel::Draw() { Draw(ReferenceCanvas(), ClientRect()); }

void TCustomVodPanel::Draw(TCanvas* UserCanvas, const TRect& UserRect) {
  // A custom chart rectangle that is still zero takes the current ChartRect once, and later draws
  // keep that value.
  if (CustomChartRect && CustomChartRectValue == VodZeroRect) CustomChartRectValue = ChartRect;
  // InitWindow must run first because it yields ChartBounds. ChartRect is derived from those
  // bounds before InternalDraw paints and ShowImage copies the result to UserCanvas.
  ChartBounds = FCanvas->InitWindow(UserCanvas, FView3DOptions.get(), Color(), FView3D, UserRect);
  CalcChartRectFromBounds();
  if (CustomChartRect) ChartRect = CustomChartRectValue;
  ReCalcWidthHeight();
  InternalDraw(ChartBounds);
  FCanvas->ShowImage(UserCanvas, ReferenceCanvas(), UserRect);
}

int TCustomVodPanel::FrameWidth() {
  // Example: border width 2, both bevels on with width 1, and a visible border pen of width 1 give
  // 5.
  int frame = BorderWidth();
  if (BevelInner() != bvNone) frame += BevelWidth();
  if (BevelOuter() != bvNone) frame += BevelWidth();
  if (FBorder->Visible()) frame += FBorder->Width();
  return frame;
}

void TCustomVodPanel::CalcChartRectFromBounds() {
  const int w = ChartBounds.Width();
  const int h = ChartBounds.Height();
  const int frame = FrameWidth();
  // Pixel margins are used as they are. Percent margins scale by the side's size with integer
  // division, so 3 percent of 400 is 12.
  auto scaled = [this](int Index, int Size) {
    return FMarginUnits == muPixels ? FMargins[Index] : FMargins[Index] * Size / 100;
  };
  ChartRect.Left = ChartBounds.Left + frame + scaled(0, w);
  ChartRect.Top = ChartBounds.Top + frame + scaled(1, h);
  ChartRect.Right = ChartBounds.Right - frame - scaled(2, w);
  ChartRect.Bottom = ChartBounds.Bottom - frame - scaled(3, h);
  // Twice the shadow offset is reserved on the side where the shadow falls: a horizontal size of
  // -4 adds 8 to Left, and a size of 3 takes 6 from Right.
  if (FShadow->Visible()) {
    const int hs = FShadow->HorizSize();
    if (hs < 1)
      ChartRect.Left += -2 * hs;
    else
      ChartRect.Right -= 2 * hs;
    const int vs = FShadow->VertSize();
    if (vs < 1)
      ChartRect.Top += -2 * vs;
    else
      ChartRect.Bottom -= 2 * vs;
  }
}

void TCustomVodPanel::ReCalcWidthHeight() {
  // Left and top never start before the bounds. An inverted side gets a width or height of 1, so
  // Left 50 and Right 40 give Right 51. An empty side gets the control's full width or height.
  ChartRect.Left = std::max(ChartRect.Left, ChartBounds.Left);
  ChartRect.Top = std::max(ChartRect.Top, ChartBounds.Top);
  if (ChartRect.Left > ChartRect.Right)
    ChartRect.Right = ChartRect.Left + 1;
  else if (ChartRect.Left == ChartRect.Right)
    ChartRect.Right = ChartRect.Left + Width();
  if (ChartRect.Top > ChartRect.Bottom)
    ChartRect.Bottom = ChartRect.Top + 1;
  else if (ChartRect.Top == ChartRect.Bottom)
    ChartRect.Bottom = ChartRect.Top + Height();
  ChartWidth = ChartRect.Right - ChartRect.Left;
  ChartHeight = ChartRect.Bottom - ChartRect.Top;
  RectCenter(ChartRect, ChartXCenter, ChartYCenter);
}

TRect TCustomVodPanel::GetRectangle() {
  // Without a parent the rectangle starts at the origin and has the control's size.
  if (!HasParent()) return {0, 0, Width(), Height()};
  return ClientRect();
}

void TCustomVodPanel::SetInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas) {
  // A null canvas is ignored and the current one stays.
  if (!NewCanvas) return;
  NewCanvas->SetCanvas(ReferenceCanvas());
  if (FCanvas) {
    const bool old = AutoRepaint;
    // Repaints are switched off while the new canvas copies the old one's settings, and the
    // previous setting is restored afterwards.
    AutoRepaint = false;
    NewCanvas->Assign(FCanvas.get());
    FCanvas.reset();
    AutoRepaint = old;
  }
  FCanvas = std::move(NewCanvas);
  if (AutoRepaint) Invalidate();
}

void TCustomVodPanel::NonBufferDraw(TCanvas* ACanvas, const TRect& R) {
  const bool buffered = GetBufferedDisplay();
  auto* vodCanvas = dynamic_cast<TVodCanvas3D*>(FCanvas.get());
  // For this one draw, buffering is turned off and the canvas keeps its bitmap. The guard below
  // restores both and invalidates the canvas when this function returns.
  if (vodCanvas) vodCanvas->KeepBitmap = true;
  SetBufferedDisplay(false);
  Finally restore([&] {
    SetBufferedDisplay(buffered);
    if (vodCanvas) {
      vodCanvas->KeepBitmap = false;
      vodCanvas->Invalidate();
    }
  });
  Draw(ACanvas, R);
}

void TCustomVodPanel::DrawToMetaCanvas(TCanvas* ACanvas, const TRect& R) {
  auto* vodCanvas = dynamic_cast<TVodCanvas3D*>(FCanvas.get());
  // CanClip reads this flag during the draw, and the guard clears it afterwards.
  if (vodCanvas) vodCanvas->Metafiling = true;
  Finally restore([&] {
    if (vodCanvas) vodCanvas->Metafiling = false;
  });
  NonBufferDraw(ACanvas, R);
}

bool TCustomVodPanel::CanClip() {
  // Canvases with full rotation never clip. Otherwise screen drawing clips, printing clips only
  // with VodClipWhenPrinting, and metafiling clips only with VodClipWhenMetafiling. When printing
  // without that flag, the metafiling rule decides.
  if (FCanvas->GetSupportsFullRotation()) return false;
  const auto* vodCanvas = dynamic_cast<const TVodCanvas3D*>(FCanvas.get());
  const bool metafiling = vodCanvas && vodCanvas->Metafiling;
  if (!Printing && !metafiling) return true;
  if (Printing && VodClipWhenPrinting) return true;
  return metafiling && VodClipWhenMetafiling;
}

bool TCustomVodPanel::IsScreenHighColor() {
  if (FCanvas->GetSupportsFullRotation()) return true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Full-rotation canvases and a missing primary screen count as high colour; otherwise the screen
  // needs 15 bits or more.
  return !screen || screen->depth() >= 15;
}

void TCustomVodPanel::SetBrushCanvas(TColor AColor, TChartBrush* ABrush, TColor ABackColor) {
  TColor color = AColor;
  // A non-solid brush in the background colour would not show, so it is drawn in black, or in
  // white on a black background.
  if (ABrush->Style() != bsSolid && AColor == ABackColor) color = ABackColor == clBlack ? clWhite : clBlack;
  FCanvas->AssignBrush(ABrush, color, ABackColor);
}

double TCustomVodPanel::ScreenRatio(TCanvas3D& ACanvas) {
  HDC dc = ACanvas.GetHandle();
  // Returns 0 without a device handle or when the vertical size is 0; otherwise returns horizontal
  // size over vertical size.
  if (!dc) return 0;
  const int vert = dc->DeviceCaps(VERTSIZE);
  return vert == 0 ? 0 : static_cast<double>(dc->DeviceCaps(HORZSIZE)) / vert;
}

TPoint TCustomVodPanel::GetCursorPos() const {
  // Maps the global cursor position into this control's coordinates.
  const QPoint p = mapFromGlobal(QCursor::pos());
  return {p.x(), p.y()};
}

// --- Border and bevels ---

void DrawBevel(TCanvas3D& ACanvas, TBevelCut Bevel, TRect& R, int Width, int Round) {
  if (Bevel == bvNone) return;
  const TColor highlight = clBtnHighlight;
  const TColor shadow = clBtnShadow;
  // A rounded bevel shrinks R by 1, draws one rounded outline in a single colour, then shrinks R
  // by Width for the next layer. A square bevel puts the shadow colour on top for bvLowered and at
  // the bottom for bvRaised, and uses highlight on both sides for bvSpace.
  if (Round >= 1) {
    ACanvas.CanvasPen->SetColor(Bevel == bvLowered ? shadow : highlight);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    ACanvas.RoundRect(R, Round, Round);
    R = {R.Left + Width, R.Top + Width, R.Right - Width, R.Bottom - Width};
  } else {
    const TColor top = Bevel == bvLowered ? shadow : highlight;
    const TColor bottom = Bevel == bvRaised ? shadow : highlight;
    ACanvas.Frame3D(R, top, bottom, Width);
  }
}

void TCustomVodPanel::DrawPanelBevels(const TRect& Rect) {
  TRect r = Rect;
  FCanvas->FrontPlaneBegin();
  FCanvas->CanvasBrush->SetStyle(bsClear);
  if (FBorder->Visible()) {
    // k is the inset applied after the border. Example: pen width 4 gives w 3, k 1 and an odd
    // extra of 1, so the outline moves in by 2 at left and top and by 1 at right and bottom.
    int k;
    if (FBorder->SmallDots()) {
      k = 1;
    } else {
      const int w = FBorder->Width() - 1;
      k = w;
      if (w > 0) {
        k = w / 2;
        const int odd = w % 2 ? 1 : 0;
        r.Left += k + odd;
        r.Top += k + odd;
        r.Right -= k;
        r.Bottom -= k;
      }
    }
    FCanvas->AssignVisiblePen(FBorder.get());
    if (FBorderRound < 1) {
      FCanvas->Rectangle(r);
      // After a square outline the inset grows by one, for example from 1 to 2 at pen width 4.
      // Rounded outlines instead lose one pixel at right and bottom and keep k.
      if (!FBorder->SmallDots()) ++k;
    } else {
      --r.Right;
      --r.Bottom;
      FCanvas->RoundRect(r, FBorderRound, FBorderRound);
    }
    r = {r.Left + k, r.Top + k, r.Right - k, r.Bottom - k};
  }
  // Bevels are left out when printing unless PrintVodPanel is set. The drawing order is outer
  // bevel, then a frame of BorderWidth in the panel colour, then inner bevel.
  if (!Printing || PrintVodPanel) {
    FCanvas->CanvasPen->SetStyle(psSolid);
    FCanvas->CanvasPen->SetWidth(1);
    FCanvas->CanvasPen->SetMode(pmCopy);
    DrawBevel(*FCanvas, BevelOuter(), r, BevelWidth(), FBorderRound);
    if (BorderWidth() > 0) FCanvas->Frame3D(r, Color(), Color(), BorderWidth());
    DrawBevel(*FCanvas, BevelInner(), r, BevelWidth(), FBorderRound);
  }
  FCanvas->FrontPlaneEnd();
}

// --- Rounded window ---

void TCustomVodPanel::SetControlRounded() {
  if (FRounding || !HasParent()) return;
  // FRounding blocks a nested call while the mask is being set, and a control without a parent is
  // not shaped.
  FRounding = true;
  if (FBorderRound >= 1)
    setMask(TCanvas::RoundRectRegion(0, 0, Width(), Height(), FBorderRound, FBorderRound));
  else
    clearMask();
  FRounding = false;
}

void TCustomVodPanel::Loaded() {
  TCustomPanelNoCaption::Loaded();
  // The cursor is saved again after loading, so a mouse leave restores the loaded cursor.
  SavedCursor = Cursor();
  SetControlRounded();
}

void TCustomVodPanel::Resize() {
  TCustomPanelNoCaption::Resize();
  // A rounded window needs a mask that matches its new size.
  if (FBorderRound > 0 && !HasState(csLoading)) SetControlRounded();
  // The buffered image has the old size: showing it again would be wrong.
  Invalidate();
}

void TCustomVodPanel::CMSysColorChange() {
  TCustomPanelNoCaption::CMSysColorChange();
  Invalidate();
}

// --- Mouse and listeners ---

void TCustomVodPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // CancelMouse is cleared before each message, so an earlier cancel from a listener does not
  // carry over.
  CancelMouse = false;
  TCustomPanelNoCaption::MouseDown(Button, Shift, X, Y);
  BroadcastMouseEvent(meDown, Button, Shift, X, Y);
}

void TCustomVodPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomPanelNoCaption::MouseUp(Button, Shift, X, Y);
  BroadcastMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomVodPanel::MouseMove(TShiftState Shift, int X, int Y) {
  CancelMouse = false;
  TCustomPanelNoCaption::MouseMove(Shift, X, Y);
  // Moves are broadcast only when listeners exist and outside design time, and they are reported
  // with mbLeft as the button.
  if (FListeners.Count() > 0 && !HasState(csDesigning)) BroadcastMouseEvent(meMove, mbLeft, Shift, X, Y);
}

// A handler that set CancelMouse ends the message here: no press follows.
void TCustomVodPanel::DblClick() {
  CancelMouse = false;
  TCustomPanelNoCaption::DblClick();
  if (CancelMouse) throw EAbort();
}

void TCustomVodPanel::CMMouseLeave() {
  // Leaving the control restores the saved cursor and ends any panning.
  SetCursor(SavedCursor);
  FPanning.Active = false;
  TCustomPanelNoCaption::CMMouseLeave();
}

void TCustomVodPanel::BroadcastMouseEvent(TVodMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int X,
                                          int Y) {
  if (FListeners.Count() == 0) return;
  TVodMouseEvent event;
  event.Event = Kind;
  event.Button = Button;
  event.Shift = Shift;
  event.X = X;
  event.Y = Y;
  BroadcastVodEvent(event);
}

TVodEvent& TCustomVodPanel::BroadcastVodEvent(TVodEvent& Event) {
  // No listener is called during destruction, and the event is returned unchanged.
  if (HasState(csDestroying)) return Event;
  Event.Sender = this;
  const bool mouse = dynamic_cast<TVodMouseEvent*>(&Event) != nullptr;
  // A listener may take itself off the list while it is called.
  for (int i = 0; i < FListeners.Count(); ++i) {
    // For mouse events, the first listener that sets CancelMouse stops the rest; other events
    // reach every listener.
    FListeners.Get(i)->VodEvent(Event);
    if (mouse && CancelMouse) break;
  }
  return Event;
}

void TCustomVodPanel::RemoveListener(IVodEventListener* Listener) { FListeners.Remove(Listener); }

// --- Persistence ---

void TCustomVodPanel::Assign(const TPersistent* Source) {
  const auto* panel = dynamic_cast<const TCustomVodPanel*>(Source);
  // Sources that are not panels go only to the base panel.
  if (!panel) {
    TCustomPanelNoCaption::Assign(Source);
    return;
  }
  // Most values go through the setters, so a change invalidates the panel and the border round may
  // reshape the window. The print settings are copied as plain fields.
  FBorder->Assign(panel->FBorder.get());
  SetBorderRound(panel->FBorderRound);
  SetBufferedDisplay(panel->FCanvas->GetUseBuffer());
  PrintMargins = panel->PrintMargins;
  PrintProportional = panel->PrintProportional;
  PrintResolution = panel->PrintResolution;
  for (int i = 0; i < 4; ++i) SetMargin(i, panel->FMargins[i]);
  SetMarginUnits(panel->FMarginUnits);
  SetMonochrome(panel->FCanvas->GetMonochrome());
  FShadow->Assign(panel->FShadow.get());
  SetBooleanProperty(FView3D, panel->FView3D);
  FView3DOptions->Assign(panel->FView3DOptions.get());
  SetColor(panel->Color());
  SetBevelOuter(panel->BevelOuter());
  SetBevelInner(panel->BevelInner());
}

void TCustomVodPanel::GetProperties(TPropList& List) {
  TCustomPanelNoCaption::GetProperties(List);
  const std::vector<std::string> bevels{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  List.Enumeration<TBevelCut>("BevelInner", bevels, [this] { return BevelInner(); },
                              [this](TBevelCut v) { SetBevelInner(v); }, bvNone);
  List.Enumeration<TBevelCut>("BevelOuter", bevels, [this] { return BevelOuter(); },
                              [this](TBevelCut v) { SetBevelOuter(v); }, bvRaised);
  List.Integer("BevelWidth", [this] { return BevelWidth(); }, [this](int v) { SetBevelWidth(v); }, 1);
  List.Object("Border", [this](bool) -> TPersistent* { return FBorder.get(); });
  List.Integer("BorderRound", [this] { return FBorderRound; }, [this](int v) { SetBorderRound(v); }, 0);
  List.Integer("BorderWidth", [this] { return BorderWidth(); }, [this](int v) { SetBorderWidth(v); }, 0);
  List.Color("Color", [this] { return Color(); }, [this](TColor v) { SetColor(v); }, clBtnFace);
  const char* margins[] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"};
  // Default values for the left, top, right and bottom margins, in the same order as the names.
  const int defaults[] = {3, 4, 3, 4};
  for (int i = 0; i < 4; ++i)
    List.Integer(margins[i], [this, i] { return FMargins[i]; }, [this, i](int v) { SetMargin(i, v); }, defaults[i]);
  List.Enumeration<TVodUnits>("MarginUnits", {"muPercent", "muPixels"}, [this] { return FMarginUnits; },
                              [this](TVodUnits v) { SetMarginUnits(v); }, muPercent);
  List.Boolean("Monochrome", [this] { return GetMonochrome(); }, [this](bool v) { SetMonochrome(v); }, false);
  List.Boolean("PrintProportional", [this] { return PrintProportional; },
               [this](bool v) { PrintProportional = v; }, true);
  List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
  List.Boolean("View3D", [this] { return FView3D; }, [this](bool v) { SetView3D(v); }, true);
  List.Object("View3DOptions", [this](bool) -> TPersistent* { return FView3DOptions.get(); });
}

void TCustomVodPanel::DefineProperties(TFiler& Filer) {
  TCustomPanelNoCaption::DefineProperties(Filer);
  // BorderStyle is accepted from streams but never written. It only sets the border's visibility:
  // on for bsSingle and off for any other ident.
  Filer.DefineProperty(
      "BorderStyle", [this](TReader& Reader) { FBorder->SetVisible(Reader.ReadIdent() == "bsSingle"); }, nullptr,
      false);
}

}  // namespace lt
