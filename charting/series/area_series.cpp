/*
 * Area series that fill under their line, optionally stacked within a stack group, with an
 * optional fixed origin. MultiArea maps the stacking mode to area terms. Stacked areas take their
 * depth from the first earlier active area in the same group. The horizontal variant swaps the
 * value orders and moves marks to the right.
 */
#include "charting/series/area_series.h"

#include <algorithm>

#include "charting/core/scope_exit.h"
#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

// ---- TAreaSeries ----

TAreaSeries::TAreaSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  // An area draws both its fill and its line, and by default shows no point markers.
  FDrawArea = true;
  FDrawLine = true;
  Pointer().Hide();
}

TMultiArea TAreaSeries::MultiArea() const {
  // Stacking modes other than the two stacks read as maNone.
  switch (FStacked) {
    case cssStack: return maStacked;
    case cssStack100: return maStacked100;
    default: return maNone;
  }
}

void TAreaSeries::SetMultiArea(TMultiArea Value) {
  switch (Value) {
    case maStacked: SetStacked(cssStack); break;
    case maStacked100: SetStacked(cssStack100); break;
    case maNone: SetStacked(cssNone); break;
  }
}

// The fill and the line are forced back on after copying. A source that is not an area also hides
// the pointer.
void TAreaSeries::Assign(const TPersistent* Source) {
  TCustomSeries::Assign(Source);
  if (auto* other = dynamic_cast<const TAreaSeries*>(Source)) {
    FYOrigin = other->FYOrigin;
    FStackGroup = other->FStackGroup;
    FUseYOrigin = other->FUseYOrigin;
  } else {
    Pointer().Hide();
  }
  FDrawArea = true;
  FDrawLine = true;
}

bool TAreaSeries::SameClassOrigin(const TChartSeries* Series) const {
  const auto* area = dynamic_cast<const TAreaSeries*>(Series);
  // Stacked areas share an origin only within the same stack group.
  return TCustomSeries::SameClassOrigin(Series) && area && area->FStackGroup == FStackGroup;
}

int TAreaSeries::GetOriginPos(int ValueIndex) const {
  // With FUseYOrigin set, the fill starts at FYOrigin's pixel position instead of the base class's
  // origin.
  return FUseYOrigin ? CalcPosValue(FYOrigin) : TCustomSeries::GetOriginPos(ValueIndex);
}

double TAreaSeries::MandatoryMax() {
  const double result = TCustomSeries::MandatoryMax();
  // The axis range is widened to include the origin. For example, a base maximum of 80 with origin
  // 100 gives 100.
  return FUseYOrigin ? std::max(result, FYOrigin) : result;
}

double TAreaSeries::MandatoryMin() {
  const double result = TCustomSeries::MandatoryMin();
  return FUseYOrigin ? std::min(result, FYOrigin) : result;
}

// Unstacked areas get their depth from the base class. A stacked area copies the depth of the
// first earlier active series that SameClassOrigin accepts.
void TAreaSeries::CalcZOrder() {
  if (MultiArea() == maNone) {
    TCustomSeries::CalcZOrder();
    return;
  }
  if (IAxisPanel* chart = ParentChart()) {
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* other = chart->GetSeries(i);
      if (other == this) break;
      if (other->Active() && SameClassOrigin(other)) {
        FInternalZOrder = other->ZOrder();
        return;
      }
    }
  }
  // The first area of its group: a depth of its own.
  const TCustomSeriesStack stacked = FStacked;
  // Stacking is turned off temporarily so the base gives this first area a depth of its own.
  // ScopeExit restores it even if CalcZOrder throws.
  ScopeExit restore([&] { FStacked = stacked; });
  FStacked = cssNone;
  TCustomSeries::CalcZOrder();
}

bool TAreaSeries::DrawSeriesForward(int ValueIndex) const {
  if (MultiArea() == maNone) return TCustomSeries::DrawSeriesForward(ValueIndex);
  // Stacked areas draw forward unless the mandatory axis is inverted.
  return !(MandatoryAxis() && MandatoryAxis()->Inverted());
}

void TAreaSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle& BrushStyle) {
  if (ParentChart()) ParentChart()->Panel()->Canvas().AssignVisiblePen(&AreaLinesPen());
  BrushStyle = AreaBrush();
}

void TAreaSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  if (!ParentChart()) return;
  TCanvas3D& canvas = ParentChart()->Panel()->Canvas();
  // A visible gradient fills the legend box by itself.
  if (GetGradient().Visible()) {
    GetGradient().Draw(canvas, Rect);
    return;
  }
  const TColor itemColor = canvas.CanvasBrush->Color();
  const TColor areaColor = GetAreaBrushColor(itemColor);
  if (BrushImage(AreaChartBrush())) {
    const TColor brushColor = AreaChartBrush().Color() == clAutoColor ? itemColor : AreaChartBrush().Color();
    // An image brush uses the item colour for clAutoColor. Its background is the area colour, or
    // white when the two colours would be the same.
    canvas.AssignBrush(&AreaChartBrush(), brushColor, brushColor == areaColor ? clWhite : areaColor);
  } else {
    canvas.CanvasBrush->SetColor(areaColor);
  }
  TCustomSeries::DrawLegendShape(ValueIndex, Rect);
}

// ---- THorizAreaSeries ----

THorizAreaSeries::THorizAreaSeries(TComponent* AOwner) : TAreaSeries(AOwner) {
  SetHorizontal();
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  GetGradient().SetDirection(gdRightLeft);
}

void THorizAreaSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  const TMarksCallout& callout = Marks().Callout();
  const int d = callout.Length() + callout.Distance();
  // The mark is pushed right by half its width plus callout length and distance. For example,
  // Width 40, Length 10 and Distance 5 give d = 15 and a shift of 35, with the mark centred on the
  // arrow's Y.
  Position.LeftTop.X += Position.Width / 2 + d;
  Position.LeftTop.Y = Position.ArrowEnd.Y - Position.Height / 2;
  Position.ArrowEnd.X += d;
  Position.ArrowStart.Y = Position.ArrowEnd.Y;
  Position.ArrowStart.X += callout.Distance();
  TAreaSeries::DrawMark(ValueIndex, Text, Position);
}

}  // namespace lt
