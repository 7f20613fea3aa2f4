// The shape series' settings, corners, hit test and copying; its drawing is in
// shape_drawing.cpp.

#include "charting/series/shape_series.h"

#include <algorithm>

#include "charting/canvas/vod_geometry.h"
#include "charting/chart/chart_registry.h"
#include "charting/core/rounding.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/store_changed.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/utils/hit_tests.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

namespace {

// A corner given in pixels, within the library's pixel range.
int PixelOf(double Value) { return std::clamp(Trunc(Value), -MaxPixelPos, MaxPixelPos); }

}  // namespace

// The font, gradient and text report their changes through CanvasChanged. A new shape starts
// white, with corners (0,0) and (100,100).
TChartShape::TChartShape(TComponent* AOwner) : TChartSeries(AOwner) {
  const TNotifyEvent changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FFont = std::make_unique<TVodFont>(changed);
  FGradient = std::make_unique<TVodGradient>(changed);
  FText = std::make_unique<TStringList>();
  FText->OnChange = changed;
  Brush().SetColor(clWhite);
  // SetSeriesColor also sets the brush, so the series colour and the fill stay alike.
  SetSeriesColor(Brush().Color());
  // Both corners count whatever range the horizontal axis shows.
  VisibleRangeByX = false;
  AddXY(0, 0);
  AddXY(100, 100);
}

TChartShape::~TChartShape() = default;

// ---- corners ----

void TChartShape::EnsurePoints(int Count) {
  while (this->Count() < Count) AddXY(0, 0, {}, clAutoColor);
}

// Reading a corner first adds any missing point at (0,0), so a getter on an empty series returns
// 0.
double TChartShape::X0() {
  EnsurePoints(1);
  return XValues()->Value(0);
}

double TChartShape::Y0() {
  EnsurePoints(1);
  return YValues()->Value(0);
}

double TChartShape::X1() {
  EnsurePoints(2);
  return XValues()->Value(1);
}

double TChartShape::Y1() {
  EnsurePoints(2);
  return YValues()->Value(1);
}

void TChartShape::SetX0(double Value) { SetCorner(XValues(), 0, Value); }
void TChartShape::SetY0(double Value) { SetCorner(YValues(), 0, Value); }
void TChartShape::SetX1(double Value) { SetCorner(XValues(), 1, Value); }
void TChartShape::SetY1(double Value) { SetCorner(YValues(), 1, Value); }

void TChartShape::SetCorner(TChartValueList* List, int Index, double Value) {
  // Setting X1 on an empty series first adds two (0,0) points, then writes index 1.
  EnsurePoints(Index + 1);
  // In place, so the corners keep their order whatever the list's order says.
  List->Values()[Index] = Value;
  // The axes' automatic ranges read the list's minimum and maximum.
  List->MarkStatsStale();
  // Marks the data as manual and repaints after every corner change.
  ChangeToManual();
}

void TChartShape::ChangeToManual() {
  HasManualData = true;
  Repaint();
}

void TChartShape::SetShapeRectangle(const TRect& R) {
  // Switches to pixels before the corners are written, so the four values are read as pixels. Each
  // setter repaints.
  FXYStyle = xysPixels;
  SetX0(R.Left);
  SetY0(R.Top);
  SetX1(R.Right);
  SetY1(R.Bottom);
}

TRect TChartShape::GetShapeRectangle() {
  // With fewer than two corners, the rectangle is empty.
  if (Count() < 2) return {};
  const TChartValueList& x = *XValues();
  const TChartValueList& y = *YValues();
  switch (FXYStyle) {
    case xysPixels:
      // Pixel values are truncated and clamped to ±MaxPixelPos, so 1e9 becomes MaxPixelPos.
      return {PixelOf(x[0]), PixelOf(y[0]), PixelOf(x[1]), PixelOf(y[1])};
    case xysAxis:
      return {CalcXPos(0), CalcYPos(0), CalcXPos(1), CalcYPos(1)};
    case xysAxisOrigin: {
      // Here the first corner goes through the axes and the second is a pixel offset from it. A
      // first corner at (100, 200) with values 50 and -30 gives right 150 and bottom 170.
      const int left = CalcXPos(0);
      const int top = CalcYPos(0);
      return {left, top, left + PixelOf(x[1]), top + PixelOf(y[1])};
    }
  }
  return {};
}

TRect TChartShape::GetAdjustedRectangle() {
  TRect r = OrientRectangle(GetShapeRectangle());
  // A zero-height or zero-width box, as a horizontal or vertical line gives, grows to one pixel so
  // it can still meet the chart area: top = bottom = 40 gives bottom 41.
  if (r.Top == r.Bottom) r.Bottom = r.Top + 1;
  if (r.Left == r.Right) r.Right = r.Left + 1;
  return r;
}

// ---- settings ----

void TChartShape::SetAlignment(TAlignment Value) {
  // These setters repaint only when StoreChanged reports a new value; setting the current value
  // does nothing.
  if (StoreChanged(FAlignment, Value)) Repaint();
}

void TChartShape::SetStyle(TChartShapeStyle Value) {
  if (StoreChanged(FStyle, Value)) Repaint();
}

void TChartShape::SetVertAlign(TVodVertAlign Value) {
  if (StoreChanged(FVertAlign, Value)) Repaint();
}

void TChartShape::SetXYStyle(TChartShapeXYStyle Value) {
  if (StoreChanged(FXYStyle, Value)) Repaint();
}

void TChartShape::SetText(const TStringList* Lines) {
  // Copies the lines and repaints, even when they are unchanged.
  FText->Assign(Lines);
  Repaint();
}

void TChartShape::SetSeriesColor(TColor AColor) {
  TChartSeries::SetSeriesColor(AColor);
  Brush().SetColor(AColor);
}

void TChartShape::CalcZOrder() {
  // The base Z order is computed only when the shape uses the axes.
  if (UseAxis()) TChartSeries::CalcZOrder();
}

bool TChartShape::IsValidSourceOf(TChartSeries* Value) const {
  // Any other shape series can be a source; the series itself cannot.
  return Value != this && dynamic_cast<TChartShape*>(Value) != nullptr;
}

// ---- the mouse ----

int TChartShape::Clicked(int X, int Y) {
  // Only a shape that is drawn can be hit.
  if (Count() != 2) return -1;
  // A shape kept in pixels is never projected, so the mouse is compared as it is.
  if (ParentChart() && FXYStyle != xysPixels) Canvas().Calculate2DPosition(X, Y, StartZ);
  const TPoint p{X, Y};
  const TRect r = GetShapeRectangle();
  int xc, yc;
  RectCenter(r, xc, yc);
  bool hit = false;
  // PointInTriangle receives the base's Y before the apex's, swapped for the inverted styles.
  // Rectangles, cubes and crosses count any point in the oriented box. The result is 0, the
  // shape's only index, on a hit.
  switch (FStyle) {
    case chasCircle:
      hit = PointInEllipse(p, r);
      break;
    case chasVertLine:
      hit = PointInLine(p, xc, r.Top, xc, r.Bottom);
      break;
    case chasHorizLine:
      hit = PointInLine(p, r.Left, yc, r.Right, yc);
      break;
    case chasLine:
      hit = PointInLine(p, r.Left, r.Top, r.Right, r.Bottom);
      break;
    case chasTriangle:
    case chasPyramid:
      hit = PointInTriangle(p, r.Left, r.Right, r.Bottom, r.Top);
      break;
    case chasInvertTriangle:
    case chasInvertPyramid:
      hit = PointInTriangle(p, r.Left, r.Right, r.Top, r.Bottom);
      break;
    case chasDiamond: {
      // Diamond vertices go top, right, bottom, left.
      const TPoint points[4] = {{xc, r.Top}, {r.Right, yc}, {xc, r.Bottom}, {r.Left, yc}};
      hit = PointInPolygon(p, points, 3);
      break;
    }
    case chasRectangle:
    case chasCube:
    case chasCross:
    case chasDiagCross:
    case chasStar:
      hit = PointInRect(OrientRectangle(r), p);
      break;
  }
  return hit ? 0 : -1;
}

// ---- copying and streaming ----

void TChartShape::Assign(const TPersistent* Source) {
  // Shape fields are copied directly, with no repaint for each; only the text repaints, through
  // SetText. The base Assign then runs for any source, shape or not.
  if (auto* other = dynamic_cast<const TChartShape*>(Source)) {
    FAlignment = other->FAlignment;
    FFont->Assign(other->FFont.get());
    FGradient->Assign(other->FGradient.get());
    FRoundRectangle = other->FRoundRectangle;
    FStyle = other->FStyle;
    SetText(other->FText.get());
    FTransparency = other->FTransparency;
    FTransparent = other->FTransparent;
    FVertAlign = other->FVertAlign;
    FXYStyle = other->FXYStyle;
  }
  TChartSeries::Assign(Source);
}

void TChartShape::GetProperties(TPropList& List) {
  // The shape republishes only part of the series base.
  TPropList base;
  // Base properties are gathered into a scratch list and only the names listed are copied; any
  // name the base lacks is skipped.
  TChartSeries::GetProperties(base);
  for (const char* name : {"Active", "Cursor", "Depth", "HorizAxis", "Marks", "SeriesColor", "ShowInEditor",
                           "ShowInLegend", "Title", "VertAxis", "XValues", "YValues"})
    if (const TPropInfo* info = base.Find(name)) List.Add(*info);
  List.Object("Brush", [this](bool) -> TPersistent* { return &Brush(); });
  // The last argument of each property is its default: taCenter here, then chasCircle, 0, false,
  // vaCenter and xysAxis below.
  List.Enumeration<TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                               [this] { return FAlignment; }, [this](TAlignment v) { SetAlignment(v); }, taCenter);
  List.Object("Font", [this](bool) -> TPersistent* { return FFont.get(); });
  List.Object("Gradient", [this](bool) -> TPersistent* { return FGradient.get(); });
  List.Object("Pen", [this](bool) -> TPersistent* { return &Pen(); });
  List.Object("Text", [this](bool) -> TPersistent* { return FText.get(); });
  // The text is written only when it has lines.
  List.StoredWhen([this] { return FText->Count() > 0; });
  List.Boolean("RoundRectangle", [this] { return FRoundRectangle; }, [this](bool v) { SetRoundRectangle(v); },
               false);
  List.Enumeration<TChartShapeStyle>(
      "Style",
      {"chasRectangle", "chasCircle", "chasVertLine", "chasHorizLine", "chasTriangle", "chasInvertTriangle",
       "chasLine", "chasDiamond", "chasCube", "chasCross", "chasDiagCross", "chasStar", "chasPyramid",
       "chasInvertPyramid"},
      [this] { return FStyle; }, [this](TChartShapeStyle v) { SetStyle(v); }, chasCircle);
  List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 0);
  List.Boolean("Transparent", [this] { return FTransparent; }, [this](bool v) { SetTransparent(v); }, false);
  List.Enumeration<TVodVertAlign>("VertAlign", {"vaTop", "vaCenter", "vaBottom"}, [this] { return FVertAlign; },
                                  [this](TVodVertAlign v) { SetVertAlign(v); }, vaCenter);
  List.Enumeration<TChartShapeXYStyle>("XYStyle", {"xysPixels", "xysAxis", "xysAxisOrigin"},
                                       [this] { return FXYStyle; },
                                       [this](TChartShapeXYStyle v) { SetXYStyle(v); }, xysAxis);
  // The corners travel with the series' points; as properties they are never written.
  auto corner = [&List](std::string Name, std::function<double()> Get, std::function<void(double)> Set) {
    TPropInfo info;
    info.Name = std::move(Name);
    info.Kind = TTypeKind::tkFloat;
    info.GetFloat = std::move(Get);
    info.SetFloat = std::move(Set);
    info.IsStored = [] { return false; };
    List.Add(std::move(info));
  };
  // Reading a corner property goes through the getter, which may add points.
  corner("X0", [this] { return X0(); }, [this](double v) { SetX0(v); });
  corner("X1", [this] { return X1(); }, [this](double v) { SetX1(v); });
  corner("Y0", [this] { return Y0(); }, [this](double v) { SetY0(v); });
  corner("Y1", [this] { return Y1(); }, [this](double v) { SetY1(v); });
}

namespace {

// Counts down on each start-up and up on each shut-down, so nested users share one set.
int UnitCounter = 0;

}  // namespace

void VodShapeInitialization() {
  // The gallery names are texts of the texts unit, which may not have started yet.
  VodConstInitialization();
  // Because of the post-decrement, only the start-up that takes the counter from 0 to -1 registers
  // the shape; nested start-ups only count further down.
  if (UnitCounter-- == 0)
    RegisterVodSeries(SeriesClassOf<TChartShape>(), VodMsg_GalleryShape, VodMsg_GalleryStandard, 2);
}

void VodShapeFinalization() {
  // Each shut-down also shuts the texts unit once, matching the one start-up call each
  // initialization makes.
  ++UnitCounter;
  VodConstFinalization();
}

}  // namespace lt
