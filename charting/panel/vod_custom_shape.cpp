/*
 * Holds the shared state of a chart's framed box and paints it. TVodCustomShapeBrushPen owns the
 * brush and pen and sends their changes to the parent panel's Invalidate. TVodCustomShape adds
 * bevel, colour, font, style and transparency, and creates its gradient, picture and shadow on
 * first access. DrawRectRotated paints in a fixed order: blending, shadow, fill, outline, bevel,
 * then filters. Persistence reads two old shadow names, and PublishProperties lists whichever
 * properties a subclass chooses to show.
 */
#include "charting/panel/vod_custom_shape.h"

#include <algorithm>
#include <cmath>

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/filters/vod_filter.h"
#include "charting/panel/custom_vod_panel.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"
#include "platform/graphics/color_names.h"

namespace lt {

namespace {

// The default brush factory, which makes a plain TChartBrush wired to the shape's change handler.
std::unique_ptr<TChartBrush> MakeChartBrush(TNotifyEvent OnChange) {
  return std::make_unique<TChartBrush>(std::move(OnChange));
}

// Moves both corners by the same offset, so the width and height stay the same.
TRect Shifted(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

}  // namespace

// Each corner is rotated about the centre that RectCenter gives, with x' = x*c + y*s and y' = -x*s
// + y*c. For example, with Rect (0,0,10,10), centre (5,5), s = 1 and c = 0, the corner (10,0) is
// (5,-5) from the centre and maps to (-5,-5), which is (0,0) on the canvas. An angle of 0 gives
// back the rectangle's own corners.
TFourPoints RectToFourPoints(const TRect& Rect, double Angle) {
  int cx, cy;
  RectCenter(Rect, cx, cy);
  const double s = std::sin(Angle * VodPiStep);
  const double c = std::cos(Angle * VodPiStep);
  auto turn = [&](int X, int Y) {
    const double x = X - cx;
    const double y = Y - cy;
    return TPoint{Round(x * c + y * s) + cx, Round(-x * s + y * c) + cy};
  };
  return {turn(Rect.Left, Rect.Top), turn(Rect.Right, Rect.Top), turn(Rect.Right, Rect.Bottom),
          turn(Rect.Left, Rect.Bottom)};
}

// --- TVodCustomShapeBrushPen ---

TVodCustomShapeBrushPen::TVodCustomShapeBrushPen(TCustomVodPanel* AParent)
    : TVodCustomShapeBrushPen(AParent, MakeChartBrush) {}

TVodCustomShapeBrushPen::TVodCustomShapeBrushPen(TCustomVodPanel* AParent, const TBrushClass& BrushClass)
    : FParent(AParent) {
  // The brush and pen share one handler, so a change to either one repaints the parent.
  TNotifyEvent changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FBrush = BrushClass(changed);
  FPen = std::make_unique<TChartPen>(changed);
}

TVodCustomShapeBrushPen::~TVodCustomShapeBrushPen() = default;

void TVodCustomShapeBrushPen::SetVisible(bool Value) {
  // With a parent, the change goes through the parent's SetBooleanProperty; without one, it is
  // stored directly.
  if (FParent)
    FParent->SetBooleanProperty(FVisible, Value);
  else
    FVisible = Value;
}

void TVodCustomShapeBrushPen::Repaint() {
  if (FParent) FParent->Invalidate();
}

void TVodCustomShapeBrushPen::CanvasChanged(TObject*) { Repaint(); }

void TVodCustomShapeBrushPen::Assign(const TPersistent* Source) {
  // A source of any other class falls back to TPersistent::Assign.
  const auto* shape = dynamic_cast<const TVodCustomShapeBrushPen*>(Source);
  if (!shape) {
    TPersistent::Assign(Source);
    return;
  }
  FBrush->Assign(shape->FBrush.get());
  FPen->Assign(shape->FPen.get());
  FVisible = shape->FVisible;
}

// --- TVodCustomShape ---

TVodCustomShape::TVodCustomShape(TCustomVodPanel* AParent) : TVodCustomShape(AParent, MakeChartBrush) {}

TVodCustomShape::TVodCustomShape(TCustomVodPanel* AParent, const TBrushClass& BrushClass)
    : TVodCustomShapeBrushPen(AParent, BrushClass) {
  // Init runs only after the base has built the brush and pen.
  Init();
}

void TVodCustomShape::Init() {
  // The shadow is created here with this class's InitShadow values, so a new shape always has one
  // until SetShadow(nullptr) frees it.
  Shadow();
  FFont = std::make_unique<TVodFont>([this](TObject* Sender) { CanvasChanged(Sender); });
}

TVodCustomShape::~TVodCustomShape() {
  FShadow.reset();
  FFont.reset();
  FGradient.reset();
  FPicture.reset();
}

void TVodCustomShape::InitShadow(TVodShadow& AShadow) { AShadow.InitValues(clBlack, 3); }

std::unique_ptr<TCustomVodGradient> TVodCustomShape::CreateGradient(TNotifyEvent OnChange) {
  return std::make_unique<TVodGradient>(std::move(OnChange));
}

// StoreIfChanged reports whether the value differed, so setting the same value again does not
// repaint. The setters below follow the same pattern.
void TVodCustomShape::SetBevel(TBevelCut Value) {
  if (StoreIfChanged(FBevel, Value)) Repaint();
}

void TVodCustomShape::SetBevelWidth(int Value) {
  if (StoreIfChanged(FBevelWidth, Value)) Repaint();
}

void TVodCustomShape::SetRoundSize(int Value) {
  if (StoreIfChanged(FRoundSize, Value)) Repaint();
}

void TVodCustomShape::SetShapeStyle(TChartObjectShapeStyle Value) {
  if (StoreIfChanged(FShapeStyle, Value)) Repaint();
}

void TVodCustomShape::SetTextFormat(TTextFormat Value) {
  if (StoreIfChanged(FTextFormat, Value)) Repaint();
}

void TVodCustomShape::SetTransparency(TVodTransparency Value) {
  if (StoreIfChanged(FTransparency, Value)) Repaint();
}

// Like SetVisible, the change goes through the parent when there is one.
void TVodCustomShape::SetColor(TColor Value) {
  if (Parent())
    Parent()->SetColorProperty(FColor, Value);
  else
    FColor = Value;
}

void TVodCustomShape::SetTransparent(bool Value) {
  if (Parent())
    Parent()->SetBooleanProperty(FTransparent, Value);
  else
    FTransparent = Value;
}

TCustomVodGradient& TVodCustomShape::Gradient() {
  // The gradient is created through the virtual CreateGradient, so a subclass can supply its own
  // kind, and it is wired to repaint on change.
  if (!FGradient) FGradient = CreateGradient([this](TObject* Sender) { CanvasChanged(Sender); });
  return *FGradient;
}

void TVodCustomShape::SetGradient(const TCustomVodGradient* Value) {
  // A null value frees the gradient, and the shape then draws no gradient. Otherwise the value is
  // copied into the shape's own gradient, which is created first if needed.
  if (!Value)
    FGradient.reset();
  else
    Gradient().Assign(Value);
}

TBackImage& TVodCustomShape::Picture() {
  if (!FPicture) {
    FPicture = std::make_unique<TBackImage>();
    // The handler is attached after construction, so a later change to the picture repaints the
    // panel.
    FPicture->OnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
  }
  return *FPicture;
}

void TVodCustomShape::SetPicture(const TBackImage* Value) {
  if (!Value) {
    // Freeing the picture changes what is drawn, so the panel is repainted explicitly.
    FPicture.reset();
    Repaint();
  } else {
    Picture().Assign(Value);
  }
}

TVodShadow& TVodCustomShape::Shadow() {
  if (!FShadow) {
    FShadow = std::make_unique<TVodShadow>([this](TObject* Sender) { CanvasChanged(Sender); });
    // InitShadow runs only when the shadow is created fresh, so a later Assign overwrites its
    // defaults.
    InitShadow(*FShadow);
  }
  return *FShadow;
}

void TVodCustomShape::SetShadow(const TVodShadow* Value) {
  if (!Value) {
    FShadow.reset();
    return;
  }
  Shadow().Assign(Value);
}

// These accessors go through Shadow(), so reading or setting them after the shadow was freed
// creates it again with InitShadow values.
TColor TVodCustomShape::ShadowColor() { return Shadow().Color(); }

void TVodCustomShape::SetShadowColor(TColor Value) { Shadow().SetColor(Value); }

int TVodCustomShape::ShadowSize() { return Shadow().Size(); }

void TVodCustomShape::SetShadowSize(int Value) { Shadow().SetSize(Value); }

// Gradient, picture and shadow go through their setters, so a source that lacks one of them frees
// it here as well. The plain fields are copied without repainting, and brush, pen and visibility
// are copied last by the base Assign.
void TVodCustomShape::Assign(const TPersistent* Source) {
  if (const auto* shape = dynamic_cast<const TVodCustomShape*>(Source)) {
    FBevel = shape->FBevel;
    FBevelWidth = shape->FBevelWidth;
    FColor = shape->FColor;
    FFont->Assign(shape->FFont.get());
    SetGradient(shape->FGradient.get());
    FShapeStyle = shape->FShapeStyle;
    SetPicture(shape->FPicture.get());
    FRoundSize = shape->FRoundSize;
    SetShadow(shape->FShadow.get());
    FTextFormat = shape->FTextFormat;
    FTransparent = shape->FTransparent;
    FTransparency = shape->FTransparency;
  }
  TVodCustomShapeBrushPen::Assign(Source);
}

// --- Drawing ---

void TVodCustomShape::Draw() { DrawRectRotated(ShapeBounds, 0, 0); }

// Without a parent, nothing is drawn.
void TVodCustomShape::DrawRectRotated(const TRect& Rect, double Angle, int Z) {
  if (Parent()) DrawRectRotated(*Parent(), Rect, Angle, Z);
}

// Draws only the outline and fill with the canvas's current pen and brush. A rotated shape is
// always drawn as a four-corner polygon, whatever its style. A canvas with full rotation draws
// only ellipses or rectangles, so a round rectangle comes out square there.
void TVodCustomShape::DrawBody(TCanvas3D& Canvas, const TRect& R, double Angle, int Z) {
  const bool full = Canvas.GetSupportsFullRotation();
  if (Angle != 0) {
    const TFourPoints p = RectToFourPoints(R, Angle);
    if (full)
      Canvas.PolygonWithZ(p, Z);
    else
      Canvas.Polygon(p);
    return;
  }
  if (full) {
    if (FShapeStyle == fosEllipse)
      Canvas.EllipseWithZ(R, Z);
    else
      Canvas.RectangleWithZ(R, Z);
    return;
  }
  // Only the plain canvas honours RoundSize.
  switch (FShapeStyle) {
    case fosRectangle: Canvas.Rectangle(R); break;
    case fosRoundRectangle: Canvas.RoundRect(R, FRoundSize, FRoundSize); break;
    case fosEllipse: Canvas.Ellipse(R); break;
  }
}

// An ellipse shadow is drawn without the angle. Other shapes get a corner radius of 0 for a
// rectangle or RoundSize otherwise, and on a canvas without full rotation they are drawn between
// FrontPlaneBegin and FrontPlaneEnd.
void TVodCustomShape::DrawShadow(TCanvas3D& Canvas, const TRect& R, double Angle, int Z) {
  if (FShapeStyle == fosEllipse) {
    FShadow->DrawEllipse(Canvas, R, Z);
  } else {
    const bool full = Canvas.GetSupportsFullRotation();
    if (!full) Canvas.FrontPlaneBegin();
    FShadow->Draw(Canvas, R, Z, FShapeStyle == fosRectangle ? 0 : FRoundSize, Angle);
    if (!full) Canvas.FrontPlaneEnd();
  }
  // An opaque body hides the shadow underneath it, so there is nothing more to draw.
  if (FTransparency == 0) return;
  // A see-through body would show the offset shadow through itself: the part under
  // the body is filled in the shadow colour, offset as the shadow is.
  int dx = FShadow->HorizSize();
  int dy = FShadow->VertSize();
  // When the shadow is offset and the pen is visible, the offset also covers the pen width. For
  // example, sizes 3 and 3 with a pen width of 1 shift the rect (10,10,50,30) to (14,14,54,34).
  if (std::max(dx, dy) > 0 && Pen().Visible()) {
    dx += Pen().Width();
    dy += Pen().Width();
  }
  // A clear pen and solid brush make DrawBody fill the shifted body in the shadow colour with no
  // outline.
  Canvas.CanvasPen->SetStyle(psClear);
  Canvas.CanvasBrush->SetStyle(bsSolid);
  Canvas.CanvasBrush->SetColor(FShadow->Color());
  const TRect moved = Shifted(R, dx, dy);
  std::unique_ptr<TVodBlend> blend;
  // The shadow's own transparency is blended separately from the body's.
  if (FShadow->Transparency() != 0) blend = Canvas.BeginBlending(moved, FShadow->Transparency());
  DrawBody(Canvas, moved, Angle, Z);
  if (blend) Canvas.EndBlending(std::move(blend));
}

void TVodCustomShape::DrawGradient(TCanvas3D& Canvas, const TRect& R, double Angle, int Z) {
  const bool full = Canvas.GetSupportsFullRotation();
  if (Angle != 0) {
    const TFourPoints p = RectToFourPoints(R, Angle);
    if (full)
      FGradient->Draw(Canvas, p, Z);
    else
      FGradient->Draw(static_cast<TVodCanvas&>(Canvas), p);
  } else if (full) {
    // With full rotation, even an unrotated gradient is passed as four corners with Z.
    FGradient->Draw(Canvas, RectToFourPoints(R, 0), Z);
  } else {
    // An ellipse gets a rectangular gradient under its elliptic outline.
    FGradient->Draw(Canvas, R, FShapeStyle == fosRoundRectangle ? FRoundSize : 0);
  }
}

void TVodCustomShape::DrawRectRotated(TCustomVodPanel& Panel, const TRect& Rect, double Angle, int Z) {
  // A Transparent shape draws nothing at all, not even its shadow.
  if (FTransparent) return;
  TCanvas3D& canvas = Panel.Canvas();
  const TRect r = Rect;

  std::unique_ptr<TVodBlend> blend;
  // A rotated body is blended over the rectangle that bounds its four turned corners, so the whole
  // turned shape falls inside the blended area.
  if (FTransparency > 0) {
    TRect area = r;
    if (Angle != 0) {
      const TFourPoints p = RectToFourPoints(r, Angle);
      area = RectFromPolygon(p, 4);
    }
    blend = canvas.BeginBlending(area, FTransparency);
  }

  // The shadow is drawn only if it exists, is visible, has a non-zero size and the brush is not
  // clear.
  if (FShadow && FShadow->Visible() && FShadow->Size() != 0 && Brush().Style() != bsClear)
    DrawShadow(canvas, r, Angle, Z);

  // Fill priority is picture, then gradient, then brush. Ellipse and round-rectangle pictures are
  // clipped to the outline.
  if (FPicture && FPicture->Graphic()) {
    const bool clipped = FShapeStyle == fosEllipse || FShapeStyle == fosRoundRectangle;
    if (FShapeStyle == fosEllipse)
      canvas.ClipEllipse(r, false);
    else if (FShapeStyle == fosRoundRectangle)
      canvas.ClipRectangle(r, FRoundSize);
    FPicture->Draw(Panel, r, 0);
    if (clipped) canvas.UnClipRectangle();
    // The fill has already been painted, so a clear brush makes DrawBody add only the outline.
    canvas.CanvasBrush->SetStyle(bsClear);
  } else if (FGradient && FGradient->Visible()) {
    DrawGradient(canvas, r, Angle, Z);
    canvas.CanvasBrush->SetStyle(bsClear);
  } else {
    // With neither a picture nor a gradient, the body is filled by the brush in the shape's
    // colour.
    canvas.AssignBrush(&Brush(), FColor);
  }

  canvas.AssignVisiblePen(&Pen());
  DrawBody(canvas, r, Angle, Z);

  // The bevel is drawn only on unrotated shapes.
  if (Angle == 0) {
    TRect bevel = r;
    DrawBevel(canvas, FBevel, bevel, FBevelWidth, 0);
  }

  if (blend) {
    // The filters of a picture without a graphic work on what shows through the shape.
    if (FPicture && !FPicture->Graphic() && FPicture->FiltersStored())
      if (TBitmap* back = blend->Bitmap()) FPicture->Filters()->ApplyTo(*back);
    // Blending ends after the bevel and filters, so they are part of the transparent result.
    canvas.EndBlending(std::move(blend));
  }
}

// --- Persistence ---

void TVodCustomShape::DefineProperties(TFiler& Filer) {
  // The base class's properties are defined first, then the two old shadow names.
  TVodCustomShapeBrushPen::DefineProperties(Filer);
  Filer.DefineProperty(
      "ShadowColor",
      [this](TReader& Reader) {
        // A colour is read either as an integer or as an identifier. An identifier IdentToColor
        // does not know raises EReadError.
        if (Reader.NextValue() != TValueType::vaIdent) {
          SetShadowColor(Reader.ReadInteger());
          return;
        }
        const auto color = IdentToColor(Reader.ReadIdent());
        if (!color) throw EReadError("Invalid property value");
        SetShadowColor(*color);
      },
      nullptr, false);
  Filer.DefineProperty("ShadowSize", [this](TReader& Reader) { SetShadowSize(Reader.ReadInteger()); }, nullptr,
                       false);
}

// Each name adds one entry, in the order given. The object getters of Gradient, Picture and Shadow
// create the object only when asked with Create, and otherwise return null when it is absent. An
// unknown name throws EAssertionFailed.
void TVodCustomShape::PublishProperties(TPropList& List, std::initializer_list<std::string_view> Names) {
  for (std::string_view name : Names) {
    if (name == "Bevel") {
      List.Enumeration<TBevelCut>("Bevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, [this] { return FBevel; },
                                  [this](TBevelCut v) { SetBevel(v); }, bvNone);
    } else if (name == "BevelWidth") {
      List.Integer("BevelWidth", [this] { return FBevelWidth; }, [this](int v) { SetBevelWidth(v); }, 2);
    } else if (name == "Brush") {
      List.Object("Brush", [this](bool) -> TPersistent* { return &Brush(); });
    } else if (name == "Color") {
      List.Color("Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clWhite);
    } else if (name == "Font") {
      List.Object("Font", [this](bool) -> TPersistent* { return FFont.get(); });
    } else if (name == "Frame" || name == "Pen") {
      // Frame and Pen publish the same pen under whichever name the caller asked for.
      List.Object(std::string(name), [this](bool) -> TPersistent* { return &Pen(); });
    } else if (name == "Gradient") {
      List.Object("Gradient", [this](bool Create) -> TPersistent* { return Create ? &Gradient() : FGradient.get(); });
    } else if (name == "Picture") {
      List.Object("Picture", [this](bool Create) -> TPersistent* { return Create ? &Picture() : FPicture.get(); });
    } else if (name == "RoundSize") {
      List.Integer("RoundSize", [this] { return FRoundSize; }, [this](int v) { SetRoundSize(v); }, 16);
    } else if (name == "Shadow") {
      List.Object("Shadow", [this](bool Create) -> TPersistent* { return Create ? &Shadow() : FShadow.get(); });
    } else if (name == "ShapeStyle") {
      List.Enumeration<TChartObjectShapeStyle>("ShapeStyle", {"fosRectangle", "fosRoundRectangle", "fosEllipse"},
                                               [this] { return FShapeStyle; },
                                               [this](TChartObjectShapeStyle v) { SetShapeStyle(v); }, fosRectangle);
    } else if (name == "TextFormat") {
      List.Enumeration<TTextFormat>("TextFormat", {"ttfNormal", "ttfHtml"}, [this] { return FTextFormat; },
                                    [this](TTextFormat v) { SetTextFormat(v); }, ttfNormal);
    } else if (name == "Transparency") {
      List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 0);
    } else if (name == "Transparent") {
      // The default follows FDefaultTransparent, so the stored value is compared with the class's
      // own default.
      List.Boolean("Transparent", [this] { return FTransparent; }, [this](bool v) { SetTransparent(v); },
                   FDefaultTransparent);
    } else if (name == "Visible") {
      List.Boolean("Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, true);
    } else {
      throw EAssertionFailed("Unknown shape property " + std::string(name));
    }
  }
}

// Publishes every shape property except Frame, after whatever the base class lists.
void TVodShape::GetProperties(TPropList& List) {
  TVodCustomShape::GetProperties(List);
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush", "Color", "Font", "Gradient", "Pen", "Picture", "RoundSize",
                           "Shadow", "ShapeStyle", "TextFormat", "Transparency", "Transparent", "Visible"});
}

}  // namespace lt
