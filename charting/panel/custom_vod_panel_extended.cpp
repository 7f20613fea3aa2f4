/*
 * Paints the panel back and manages the objects behind it. PanelPaint paints the parent's colour,
 * cuts room for the shadow and draws it, then fills through FillPanelRect with the gradient or the
 * plain colour, adds a back image that is not Inside, and draws the bevels, all between
 * FrontPlaneBegin and FrontPlaneEnd. The gradient and back image are made on first use and send
 * their changes to CanvasChanged. Zoom rectangles use a not-xor pen. Those toggled outside a paint
 * are kept in FXorRectangles, and each paint draws them again until a full drawing clears the
 * list.
 */
#include "charting/panel/custom_vod_panel_extended.h"

#include <algorithm>

#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"

namespace lt {

TCustomVodPanelExtended::TCustomVodPanelExtended(TComponent* AOwner) : TCustomVodPanel(AOwner) {}

TCustomVodPanelExtended::~TCustomVodPanelExtended() {
  // Set before the owned objects are freed, so anything they set off while going sees a panel that
  // is being destroyed.
  Destroying();
  FGradient.reset();
  FBackImage.reset();
}

TVodGradient& TCustomVodPanelExtended::Gradient() {
  // The change callback sends every later change of the gradient to CanvasChanged, which repaints.
  if (!FGradient) FGradient = std::make_unique<TVodGradient>([this](TObject* Sender) { CanvasChanged(Sender); });
  return *FGradient;
}

void TCustomVodPanelExtended::SetGradient(const TVodGradient* Value) {
  // A null source drops the gradient, so FillPanelRect falls back to the plain colour; otherwise
  // the existing or newly made gradient copies it.
  if (!Value)
    FGradient.reset();
  else
    Gradient().Assign(Value);
}

TBackImage& TCustomVodPanelExtended::BackImage() {
  if (!FBackImage) {
    FBackImage = std::make_unique<TBackImage>();
    FBackImage->OnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
  }
  return *FBackImage;
}

void TCustomVodPanelExtended::SetBackImage(const TBackImage* Value) {
  // Freeing the image also removes its change callback, so the repaint is requested here.
  if (!Value) {
    FBackImage.reset();
    Invalidate();
  } else {
    BackImage().Assign(Value);
  }
}

bool TCustomVodPanelExtended::BackImageInside() const { return FBackImage && FBackImage->Inside(); }

// Setting makes the image on first use, even when the value is false.
void TCustomVodPanelExtended::SetBackImageInside(bool Value) { BackImage().SetInside(Value); }

TVodBackImageMode TCustomVodPanelExtended::BackImageMode() { return BackImage().Mode(); }

void TCustomVodPanelExtended::SetBackImageMode(TVodBackImageMode Value) { BackImage().SetMode(Value); }

bool TCustomVodPanelExtended::BackImageTransp() const {
  return FBackImage && FBackImage->Graphic() && FBackImage->Graphic()->Transparent();
}

void TCustomVodPanelExtended::SetBackImageTransp(bool Value) {
  // Follows the library's setter rule: no image, no graphic or an unchanged value does nothing,
  // and a change invalidates.
  if (!FBackImage || !FBackImage->Graphic() || FBackImage->Graphic()->Transparent() == Value) return;
  FBackImage->Graphic()->SetTransparent(Value);
  Invalidate();
}

bool TCustomVodPanelExtended::HasBackImage() const { return FBackImage && FBackImage->Graphic(); }

TColor TCustomVodPanelExtended::ParentColor() const {
  // A library panel gives its own Color, any other Qt parent gives its palette's background role,
  // and a panel without a parent uses its own colour.
  const QWidget* parent = parentWidget();
  if (!parent) return Color();
  if (const auto* panel = dynamic_cast<const TCustomPanel*>(parent)) return panel->Color();
  return FromQtColor(parent->palette().color(parent->backgroundRole()));
}

void TCustomVodPanelExtended::PanelPaint(const TRect& Rect) {
  TCanvas3D& canvas = Canvas();
  canvas.FrontPlaneBegin();
  TRect r = Rect;
  TVodShadow& shadow = Shadow();
  if (shadow.Visible() && shadow.Size() != 0) {
    // The whole rectangle is first painted square in the parent's colour, so the corners and the
    // strip left for the shadow match what lies behind.
    PaintBack(r, ColorToRGB(ParentColor()), 0);
    const int h = shadow.HorizSize();
    const int v = shadow.VertSize();
    // The body shrinks on the shadow's side: h = 3 moves Right in by 7 (2h+1), and h = -2 moves
    // Left in by 5 (1-2h).
    if (h < 1)
      r.Left += 1 - 2 * h;
    else
      r.Right -= 2 * h + 1;
    if (v < 1)
      r.Top += 1 - 2 * v;
    else
      r.Bottom -= 2 * v + 1;
    shadow.Draw(canvas, r, 0, BorderRound(), 0);
    // The body then grows back one pixel on each side that was cut, for example from a 7-pixel cut
    // to 6.
    if (h < 1)
      --r.Left;
    else
      ++r.Right;
    if (v < 1)
      --r.Top;
    else
      ++r.Bottom;
  }
  FillPanelRect(r);
  // Only an image not marked Inside covers the panel back, at depth 0, and it is drawn before the
  // bevels so they stay on top.
  if (HasBackImage() && !FBackImage->Inside()) DrawBitmap(r, 0);
  DrawPanelBevels(r);
  canvas.FrontPlaneEnd();
}

void TCustomVodPanelExtended::FillPanelRect(const TRect& Rect) {
  TCanvas3D& canvas = Canvas();
  canvas.FrontPlaneBegin();
  // A visible gradient replaces the colour fill entirely; both are rounded by BorderRound.
  if (FGradient && FGradient->Visible())
    FGradient->Draw(canvas, Rect, BorderRound());
  else
    PaintBack(Rect, Color(), BorderRound());
  canvas.FrontPlaneEnd();
}

void TCustomVodPanelExtended::PaintBack(const TRect& Rect, TColor AColor, int Round) {
  // Printed pages stay blank here unless PrintVodPanel is set, and clNone paints nothing.
  if (Printing && !PrintVodPanel) return;
  if (AColor == clNone) return;
  TCanvas3D& canvas = Canvas();
  canvas.CanvasBrush->SetStyle(bsSolid);
  canvas.CanvasBrush->SetColor(AColor);
  canvas.CanvasPen->SetStyle(psClear);
  // Round 0 erases a square rectangle; any other value rounds the corners with that radius, and
  // the clear pen draws no outline.
  if (Round == 0)
    canvas.EraseBackground(Rect);
  else
    canvas.RoundRect(Rect, Round, Round);
}

void TCustomVodPanelExtended::DrawBitmap(const TRect& Rect, int Z) {
  if (HasBackImage()) FBackImage->Draw(*this, Rect, Z);
}

void TCustomVodPanelExtended::DrawZoomRectangle() {
  const TRect r{FZoom.X0, FZoom.Y0, FZoom.X1, FZoom.Y1};
  const bool onWindow = Canvas().TargetCanvas == ReferenceCanvas();
  // A canvas other than the window, or a window canvas that has a handle, takes the xor drawing at
  // once.
  if (!onWindow || ReferenceCanvas()->HandleAllocated()) {
    XorZoomRectangle(r);
    return;
  }
  // A rectangle drawn twice cancels out, so a match is removed and a new one added; repaint() then
  // paints at once, and Paint draws the list.
  const auto found = std::find(FXorRectangles.begin(), FXorRectangles.end(), r);
  if (found != FXorRectangles.end())
    FXorRectangles.erase(found);
  else
    FXorRectangles.push_back(r);
  repaint();
}

void TCustomVodPanelExtended::Paint() {
  const auto* buffered = dynamic_cast<const TVodCanvas3D*>(&Canvas());
  // Anything but a reused buffer redraws the chart; a buffer shown again still lacks the xored
  // rectangles.
  const bool full = !buffered || buffered->Dirty || !buffered->UseBuffer;
  TCustomVodPanel::Paint();
  if (Printing) return;
  // A full drawing wipes what was drawn over the window, as on the platform: the chart
  // draws the zoom rectangle of a drag itself, and the next one toggles it away.
  if (full) FXorRectangles.clear();
  // After the buffer is shown again, each listed rectangle is drawn once more so the screen keeps
  // it.
  for (const TRect& r : FXorRectangles) XorZoomRectangle(r);
}

void TCustomVodPanelExtended::XorZoomRectangle(const TRect& R) {
  TCanvas3D& canvas = Canvas();
  const TColor back = ColorToRGB(GetBackColor());
  // Xoring colours with the back's inverse makes the not-xor pen show the set colour on that back:
  // a white back gives inverse 0, which leaves the colour as it is.
  const TColor inverse = 0xFFFFFF - back;
  TVodZoomBrush* brush = FZoom.BrushIfAny();
  if (brush)
    SetBrushCanvas(brush->Color() ^ inverse, brush, back);
  else
    canvas.CanvasBrush->SetStyle(bsClear);
  TVodZoomPen& pen = FZoom.Pen();
  pen.SetMode(pmNotXor);
  canvas.AssignVisiblePenColor(&pen, pen.Color() ^ inverse);
  // Without a brush, or with a clear one, the back mode becomes transparent so the inside is not
  // filled.
  if (!brush || brush->Style() == bsClear) canvas.SetBackMode(cbmTransparent);
  canvas.Rectangle(R);
}

void TCustomVodPanelExtended::UndoZoom() {
  // The handler runs while Zoomed is still true; the paint comes later, after Zoomed is already
  // false.
  if (OnUndoZoom) OnUndoZoom(this);
  Invalidate();
  Zoomed = false;
}

void TCustomVodPanelExtended::Assign(const TPersistent* Source) {
  // Only another extended panel brings these, and a source without an image or gradient frees this
  // panel's one. The base Assign copies the common settings for any source.
  if (const auto* panel = dynamic_cast<const TCustomVodPanelExtended*>(Source)) {
    SetBackImage(panel->FBackImage.get());
    SetGradient(panel->FGradient.get());
    AllowPanning = panel->AllowPanning;
    FZoom.Assign(&panel->FZoom);
  }
  TCustomVodPanel::Assign(Source);
}

void TCustomVodPanelExtended::GetProperties(TPropList& List) {
  TCustomVodPanel::GetProperties(List);
  List.Enumeration<TPanningMode>("AllowPanning", {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"},
                                 [this] { return AllowPanning; }, [this](TPanningMode v) { AllowPanning = v; },
                                 pmBoth);
  // Create true makes the object so it can be read into; false returns null when there is none.
  List.Object("BackImage", [this](bool Create) -> TPersistent* { return Create ? &BackImage() : FBackImage.get(); });
  List.Boolean("BackImageInside", [this] { return BackImageInside(); }, [this](bool v) { SetBackImageInside(v); },
               false);
  List.Enumeration<TVodBackImageMode>(
      "BackImageMode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"},
      [this] { return FBackImage ? FBackImage->Mode() : pbmStretch; },
      [this](TVodBackImageMode v) { SetBackImageMode(v); }, pbmStretch);
  List.Boolean("BackImageTransp", [this] { return BackImageTransp(); }, [this](bool v) { SetBackImageTransp(v); },
               false);
  List.Object("Gradient", [this](bool Create) -> TPersistent* { return Create ? &Gradient() : FGradient.get(); });
  List.Object("Zoom", [this](bool) -> TPersistent* { return &FZoom; });
}

void TCustomVodPanelExtended::DefineProperties(TFiler& Filer) {
  TCustomVodPanel::DefineProperties(Filer);
  // These old names have no writer and are never stored, and they go straight into the zoom
  // settings.
  Filer.DefineProperty("AllowZoom", [this](TReader& Reader) { FZoom.Allow = Reader.ReadBoolean(); }, nullptr, false);
  Filer.DefineProperty("AnimatedZoom", [this](TReader& Reader) { FZoom.Animated = Reader.ReadBoolean(); }, nullptr,
                       false);
  Filer.DefineProperty("AnimatedZoomSteps", [this](TReader& Reader) { FZoom.AnimatedSteps = Reader.ReadInteger(); },
                       nullptr, false);
  Filer.DefineProperty(
      "PrintMargins",
      [this](TReader& Reader) {
        Reader.ReadListBegin();
        PrintMargins.Left = Reader.ReadInteger();
        PrintMargins.Top = Reader.ReadInteger();
        PrintMargins.Right = Reader.ReadInteger();
        PrintMargins.Bottom = Reader.ReadInteger();
        Reader.ReadListEnd();
      },
      [this](TWriter& Writer) {
        Writer.WriteListBegin();
        // Written in the order the reader reads them.
        for (int value : {PrintMargins.Left, PrintMargins.Top, PrintMargins.Right, PrintMargins.Bottom})
          Writer.WriteInteger(value);
        Writer.WriteListEnd();
      },
      IsPrintMarginsStored());
}

// Matches the field's initial value of 15 on every side.
bool TCustomVodPanelExtended::IsPrintMarginsStored() const { return PrintMargins != TRect{15, 15, 15, 15}; }

}  // namespace lt
