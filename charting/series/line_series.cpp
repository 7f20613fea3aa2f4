/*
 * Builds the line, horizontal line and point series on one base that owns a pointer, an area
 * brush, pens, a shadow and a gradient. The base copies all of these in Assign before the line
 * base's copy, keeps Stacked equal across the series of its class, and parents its pointer to the
 * chart's panel. Each derived class fixes which of line, area and pointer it draws, and reapplies
 * that after Assign.
 */
#include "charting/series/line_series.h"

#include "charting/engine/store_changed.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

// ---- TCustomSeries ----

TCustomSeries::TCustomSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
  TNotifyEvent changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FPointer = std::make_unique<TSeriesPointer>(this);
  FAreaLinesPen = CreateChartPen();
  FOutLine = std::make_unique<TChartHiddenPen>(changed);
  FShadow = std::make_unique<TVodShadow>(changed);
  FAreaBrush = std::make_unique<TChartBrush>(changed);
  FGradient = std::make_unique<TVodGradient>(changed);
}

TCustomSeries::~TCustomSeries() = default;

void TCustomSeries::SetStacked(TCustomSeriesStack Value) {
  // Returns early when nothing changes; otherwise every series of this class in the chart gets the
  // value directly, followed by one repaint.
  if (FStacked == Value) return;
  FStacked = Value;
  if (IAxisPanel* chart = ParentChart()) {
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      auto* other = dynamic_cast<TCustomSeries*>(chart->GetSeries(i));
      if (other && IsOfClass(typeid(*other))) other->FStacked = Value;
    }
  }
  Repaint();
}

void TCustomSeries::SetTransparency(TVodTransparency Value) {
  if (StoreChanged(FTransparency, Value)) Repaint();
}

void TCustomSeries::SetParentChart(IAxisPanel* Value) {
  TCustomLineSeries::SetParentChart(Value);
  // The pointer's parent follows the chart's panel, and is null when the series is detached.
  FPointer->SetParent(ParentChart() ? ParentChart()->Panel() : nullptr);
}

void TCustomSeries::Removed() {
  TCustomLineSeries::Removed();
  FPointer->SetParent(nullptr);
}

void TCustomSeries::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TCustomSeries*>(Source)) {
    FClickableLine = other->FClickableLine;
    FAreaBrush->Assign(other->FAreaBrush.get());
    FAreaColor = other->FAreaColor;
    FAreaLinesPen->Assign(other->FAreaLinesPen.get());
    FColorEachLine = other->FColorEachLine;
    FDark3D = other->FDark3D;
    FDrawArea = other->FDrawArea;
    FDrawLine = other->FDrawLine;
    FInvertedStairs = other->FInvertedStairs;
    FLineHeight = other->FLineHeight;
    FPointer->Assign(other->FPointer.get());
    FStacked = other->FStacked;
    FStairs = other->FStairs;
    FOutLine->Assign(other->FOutLine.get());
    FShadow->Assign(other->FShadow.get());
    FTransparency = other->FTransparency;
    FGradient->Assign(other->FGradient.get());
  }
  TCustomLineSeries::Assign(Source);
}

TColor TCustomSeries::GetValueColor(int ValueIndex) const {
  // With a pass colour set and no per-point colours, a point's own entry wins unless it is
  // clAutoColor: pass colour red and list [clAutoColor, blue] give red, then blue, then red past
  // the end of the list.
  if (FPassColor == clNone || ColorEachPoint()) return TCustomLineSeries::GetValueColor(ValueIndex);
  const std::vector<TColor>* own = ColorList();
  if (own && ValueIndex >= 0 && ValueIndex < static_cast<int>(own->size()) && (*own)[ValueIndex] != clAutoColor)
    return (*own)[ValueIndex];
  return FPassColor;
}

TColor TCustomSeries::GetAreaBrushColor(TColor Color) const {
  // Per-point colours or an auto area colour use the point's colour.
  return ColorEachPoint() || FAreaColor == clAutoColor ? Color : FAreaColor;
}

TCanvas3D& TCustomSeries::Canvas() const { return ParentChart()->Panel()->Canvas(); }

// Gives false without a parent chart; Canvas() has no such check.
bool TCustomSeries::Is3D() const { return ParentChart() && ParentChart()->Panel()->View3D(); }

// ---- TLineSeries ----

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FDrawLine = true;
  Pointer().Hide();
}

void TLineSeries::Assign(const TPersistent* Source) {
  TCustomSeries::Assign(Source);
  // Pointer visibility survives only a copy from another line series; area and line are forced
  // back either way.
  if (!dynamic_cast<const TLineSeries*>(Source)) Pointer().Hide();
  FDrawArea = false;
  FDrawLine = true;
}

void TLineSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle& BrushStyle) {
  if (ParentChart()) ParentChart()->Panel()->Canvas().AssignVisiblePen(&LinePen());
  BrushStyle = LineBrush();
}

// ---- THorizLineSeries ----

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner) {
  SetHorizontal();
  // Values run up the vertical axis in order; X holds no order and does not limit visibility.
  VisibleRangeByX = false;
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
}

// Marks sit beside the point, so their width is the length needed.
int THorizLineSeries::CalcMarkLength() { return MaxMarkWidth(); }

void THorizLineSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  const TMarksCallout& callout = Marks().Callout();
  // True when the point lies left of the origin; then the mark also moves left by its own width.
  // Callout length 10, distance 5 and width 40 give d = 15, or -55 to the left.
  const bool pointsLeft = GetOriginPos(ValueIndex) > Position.ArrowStart.X;
  int d = callout.Length() + callout.Distance();
  if (pointsLeft) d = -d - Position.Width;
  Position.LeftTop.X += Position.Width / 2 + d;
  Position.LeftTop.Y += Position.Height / 2;
  Position.ArrowEnd.X += d;
  Position.ArrowStart.X += pointsLeft ? -callout.Distance() : callout.Distance();
  TLineSeries::DrawMark(ValueIndex, Text, Position);
}

// ---- TPointSeries ----

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FixedSettings();
  Marks().Callout().InitLength(0);
}

void TPointSeries::FixedSettings() {
  Pointer().Show();
  FDrawArea = false;
  // Only the pointer is drawn, and the line is not clickable.
  FDrawLine = false;
  FClickableLine = false;
}

void TPointSeries::Assign(const TPersistent* Source) {
  TCustomSeries::Assign(Source);
  FixedSettings();
}

void TPointSeries::SetColorEachPoint(bool Value) {
  TCustomSeries::SetColorEachPoint(Value);
  if (Value) Pointer().SetColor(clAutoColor);
}

}  // namespace lt
