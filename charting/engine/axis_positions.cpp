// The room an axis takes in the chart, its pixel extent, the value-to-pixel functions,
// click tests, scrolling and drawing at a place of the caller's choosing.

#include <algorithm>
#include <cmath>
#include <utility>

#include "charting/canvas/canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"
#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

namespace {

// A pixel computed in floating point, held within +-MaxPixelPos.
int ClampPixel(double Value) {
  // The checks run on the double, before Round, so a value far off the axis cannot overflow the
  // int conversion.
  if (Value > MaxPixelPos) return MaxPixelPos;
  if (Value < -MaxPixelPos) return -MaxPixelPos;
  return Round(Value);
}

}  // namespace

TCanvas3D& TChartAxis::Canvas() const { return FParentChart->Panel()->Canvas(); }

// ---- space in the chart ----

int TChartAxis::GetRectangleEdge(const TRect& R) const {
  // The outer edge of R: the bottom or top for horizontal axes, the left or right for vertical
  // ones, depending on OtherSide.
  if (FHorizontal) return FOtherSide ? R.Top : R.Bottom;
  return FOtherSide ? R.Right : R.Left;
}

int TChartAxis::ApplyPosition(int APos, const TRect& R) const {
  // A 0 position leaves APos where it is, in pixels and in percent alike.
  if (FPositionPercent == 0) return APos;
  int offset;
  if (FPositionUnits == muPixels) {
    offset = Round(FPositionPercent);
  } else {
    const int size = FHorizontal ? R.Bottom - R.Top : R.Right - R.Left;
    // A percent position is a share of the chart's size across the axis: its height for a
    // horizontal axis, its width for a vertical one.
    offset = Round(size * FPositionPercent * 0.01);
  }
  if (FOtherSide) offset = -offset;
  // The two flips always move the axis inward. With a height of 200 at 10%, the offset is 20: a
  // bottom axis gets -20 and moves up, and a top axis gets +20 and moves down. With a width of 300
  // at 10%, a left axis moves 30 right and a right axis 30 left.
  if (FHorizontal) offset = -offset;
  return APos + offset;
}

void TChartAxis::InternalCalcPositions() {
  int base = 0, size = 0;
  if (FParentChart) {
    if (IsDepthAxis) {
      // Depth axes measure from 0 across the 3D depth, not from the chart rectangle.
      size = FParentChart->Panel()->Width3D;
    } else if (FHorizontal) {
      base = FParentChart->Panel()->ChartRect.Left;
      size = FParentChart->Panel()->ChartWidth;
    } else {
      base = FParentChart->Panel()->ChartRect.Top;
      size = FParentChart->Panel()->ChartHeight;
    }
  }
  // The start and end positions are percents of the extent. With Left 50, width 400, start 25 and
  // end 100, the axis runs from 150 to 450.
  StartPixel = base + Round(size * 0.01 * FStartPosition);
  EndPixel = base + Round(size * 0.01 * FEndPosition);
  RecalcSizeCenter();
}

void TChartAxis::RecalcSizeCenter() {
  AxisLength = EndPixel - StartPixel;
  CenterPixel = (StartPixel + EndPixel) / 2;
  // The value scale comes from AxisLength, so it is recomputed whenever the pixels move.
  InternalCalcRange();
}

int TChartAxis::CalcZPos() const {
  if (!FParentChart) return 0;
  // For a depth axis, ZPosition is a percent of the chart height; for other axes, a percent of the
  // 3D depth.
  if (IsDepthAxis) return Round(FParentChart->Panel()->ChartHeight * FZPosition * 0.01);
  return Round(FParentChart->Panel()->Width3D * FZPosition * 0.01);
}

int TChartAxis::SizeTickAxis() const {
  // The line's width plus one pixel. Minor ticks take part only through max, so they share the
  // room of the major ticks.
  int result = FAxisPen->Visible() ? FAxisPen->Width() + 1 : 0;
  if (FTicks->Visible()) result += FTickLength;
  if (FMinorTicks->Visible()) result = std::max(result, FMinorTickLength);
  return result;
}

int TChartAxis::InternalCalcSize(TVodFont* Font, int Angle, const std::string& Text, int Size) {
  // A nonzero fixed size wins over measuring, and without a chart only that size is known.
  if (Size != 0 || !FParentChart) return Size;
  TCanvas3D& canvas = Canvas();
  canvas.AssignFont(Font);
  // When the text runs along the axis (0 or 180 degrees on a horizontal axis, 90 or 270 on a
  // vertical one), its font height is the room across the axis; otherwise its width is.
  const bool acrossIsHeight =
      FHorizontal ? (Angle == 0 || Angle == 180) : (Angle == 90 || Angle == 270);
  if (acrossIsHeight) return canvas.GetFontHeight();
  return Text.empty() ? MaxLabelsWidth() : canvas.TextWidth(Text);
}

int TChartAxis::SizeLabels() {
  const int size = InternalCalcSize(LabelsFont(), FLabelsAngle, "", FLabelsSize);
  // Alternate labels use two staggered rows, so they need twice the room.
  return FLabelsAlternate ? 2 * size : size;
}

void TChartAxis::InflateAxisRect(TRect& R, int Value) const {
  if (FHorizontal) {
    if (FOtherSide) R.Top += Value;
    else R.Bottom -= Value;
  } else {
    if (FOtherSide) R.Right -= Value;
    else R.Left += Value;
  }
}

int TChartAxis::InflateAxisPos(int Value, int Amount) const {
  // Left and top axes grow towards smaller coordinates.
  const bool towardsSmaller = FHorizontal ? FOtherSide : !FOtherSide;
  return towardsSmaller ? Value - Amount : Value + Amount;
}

void TChartAxis::CalcRect(TRect& R, bool InflateChartRectangle) {
  // Caches the date-time test for the rest of this layout pass.
  IAxisDateTime = IsDateTime();
  // Without inflating, R is not changed: the line sits on R's edge moved by the position, the
  // labels beyond the ticks, and the title beyond the labels.
  if (!InflateChartRectangle) {
    LinePos = ApplyPosition(GetRectangleEdge(R), R);
    LabelsPos = InflateAxisPos(LinePos, SizeTickAxis());
    TitlePos = InflateAxisPos(LabelsPos, SizeLabels());
    return;
  }
  // With inflating, R shrinks from outside in: title, then labels, then wall and ticks. Each
  // position is the new edge after its own shrink, and R ends as the room left to plot in.
  if (IsDepthAxis) {
    TitlePos = FOtherSide ? R.Right : R.Left;
  } else if (FTitle->Visible() && !FTitle->Caption().empty()) {
    InflateAxisRect(R, InternalCalcSize(&FTitle->Font(), FTitle->Angle(), FTitle->Caption(), FTitleSize));
    TitlePos = GetRectangleEdge(R);
  }
  if (Labels()) {
    int size = SizeLabels();
    if (FParentChart) {
      // The hook may replace the room asked for, and the rectangle shrinks by the hook's answer.
      if (const TAxisLabelsSizeHook& hook = FParentChart->LabelsSizeHook()) size = hook(this, size);
    }
    InflateAxisRect(R, size);
    LabelsPos = GetRectangleEdge(R);
  }
  const int ticks = (FParentChart ? FParentChart->CalcWallSize(this) : 0) + SizeTickAxis();
  if (ticks > 0) InflateAxisRect(R, ticks);
  // Only the title and labels are moved by the axis position here; LinePos is set by the
  // non-inflating call.
  TitlePos = ApplyPosition(TitlePos, R);
  LabelsPos = ApplyPosition(LabelsPos, R);
}

// ---- depth axes ----

int TChartAxis::DepthAxisAlign() const { return FOtherSide ? TA_LEFT : TA_RIGHT; }

int TChartAxis::DepthAxisPos() const {
  if (!FParentChart) return 0;
  const TRect r = FParentChart->Panel()->ChartRect;
  // Other-side depth axes sit CalcZPos pixels above the bottom; the others sit that far below the
  // top.
  return FOtherSide ? r.Bottom - CalcZPos() : r.Top + CalcZPos();
}

// ---- value to pixel ----

void TChartAxis::SetCalcPosValue() {
  // The choice is stored as member pointers, so a change to depth, Logarithmic or FastCalc takes
  // effect only after this runs again.
  if (IsDepthAxis) {
    FCalcXPosValue = FCalcYPosValue = &TChartAxis::InternalCalcDepthPosValue;
  } else if (FLogarithmic) {
    FCalcXPosValue = &TChartAxis::LogXPosValue;
    FCalcYPosValue = &TChartAxis::LogYPosValue;
  } else if (FParentChart && FParentChart->FastCalc()) {
    FCalcXPosValue = &TChartAxis::XPosValue;
    FCalcYPosValue = &TChartAxis::YPosValue;
  } else {
    FCalcXPosValue = &TChartAxis::XPosValueCheck;
    FCalcYPosValue = &TChartAxis::YPosValueCheck;
  }
  FCalcPosValue = FHorizontal ? FCalcXPosValue : FCalcYPosValue;
}

int TChartAxis::XPosValue(double Value) const {
  if (IRangeZero) return CenterPixel;
  // With IMinimum 0, 2 pixels per unit and pixels 100 to 300, the value 25 gives d = 50 and lands
  // at 150, or at 250 when inverted.
  const int d = Round((Value - IMinimum) * IAxisSizeRange);
  return FInverted ? EndPixel - d : StartPixel + d;
}

int TChartAxis::YPosValue(double Value) const {
  if (IRangeZero) return CenterPixel;
  // Screen y grows downward, so larger values rise from EndPixel unless the axis is inverted.
  const int d = Round((Value - IMinimum) * IAxisSizeRange);
  return FInverted ? StartPixel + d : EndPixel - d;
}

int TChartAxis::XPosValueCheck(double Value) const {
  if (IRangeZero) return CenterPixel;
  // d stays a double so that values far outside the range clamp instead of overflowing.
  const double d = (Value - IMinimum) * IAxisSizeRange;
  return ClampPixel(FInverted ? EndPixel - d : StartPixel + d);
}

int TChartAxis::YPosValueCheck(double Value) const {
  if (IRangeZero) return CenterPixel;
  const double d = (Value - IMinimum) * IAxisSizeRange;
  return ClampPixel(FInverted ? StartPixel + d : EndPixel - d);
}

int TChartAxis::LogXPosValue(double Value) const {
  if (IRangeLog == 0) return CenterPixel;
  // Non-positive values have no logarithm, so they are pinned to the axis's low end.
  if (Value <= 0) return FInverted ? EndPixel : StartPixel;
  const double ln = std::log(Value);
  return StartPixel + Round((FInverted ? ILogMax - ln : ln - ILogMin) * IAxisLogSizeRange);
}

int TChartAxis::LogYPosValue(double Value) const {
  if (IRangeLog == 0) return CenterPixel;
  if (Value <= 0) return FInverted ? StartPixel : EndPixel;
  const double ln = std::log(Value);
  return EndPixel - Round((FInverted ? ILogMax - ln : ln - ILogMin) * IAxisLogSizeRange);
}

int TChartAxis::InternalCalcDepthPosValue(double Value) const {
  if (IRangeZero) return CenterPixel;
  // Depth positions count from 0, not from StartPixel.
  return Round((FInverted ? IMaximum - Value : Value - IMinimum) * IAxisSizeRange);
}

int TChartAxis::CalcSizeValue(double Value) const {
  if (Value <= 0) return 0;
  // On a log axis, Value is taken as a ratio: its pixel length is ln(Value) times the pixels per
  // log unit.
  if (FLogarithmic) return IRangeLog != 0 ? Round(std::log(Value) * IAxisLogSizeRange) : 0;
  return IRange != 0 ? Round(Value * IAxisSizeRange) : 0;
}

// ---- mouse and scrolling ----

TRect TChartAxis::AxisRect() {
  const int lo = std::min(StartPixel, EndPixel), hi = std::max(StartPixel, EndPixel);
  int a = LinePos, b = LinePos;
  // The click band runs from the line to the labels and reaches VodAxisClickGap pixels past the
  // line on the other side. Without labels it has no width.
  if (Labels()) {
    if (LabelsPos < LinePos) {
      a = LabelsPos;
      b = LinePos + VodAxisClickGap;
    } else {
      a = LinePos - VodAxisClickGap;
      b = LabelsPos;
    }
  }
  return FHorizontal ? TRect{lo, a, hi, b} : TRect{a, lo, b, hi};
}

bool TChartAxis::Clicked(int X, int Y) {
  if (!FParentChart || !FParentChart->IsAxisVisible(this)) return false;
  TRect r = AxisRect();
  // In 3D the band is projected, at depth Width3D for other-side axes and at the front otherwise.
  if (FParentChart->Panel()->View3D()) r = Canvas().CalcRect3D(r, FOtherSide ? FParentChart->Panel()->Width3D : 0);
  return PointInRect(r, X, Y);
}

void TChartAxis::Scroll(double Offset, bool CheckLimits) {
  // With CheckLimits, the axis moves only when the data reaches past the bound in that direction,
  // so an Offset of 0 never moves it.
  bool apply = !CheckLimits;
  if (CheckLimits && FParentChart) {
    if (Offset > 0) apply = FMaximum < FParentChart->InternalMinMax(this, false, FHorizontal);
    else if (Offset < 0) apply = FMinimum > FParentChart->InternalMinMax(this, true, FHorizontal);
  }
  if (!apply) return;
  // All automatic flags are turned off, so the shifted bounds are kept as manual ones.
  FAutomatic = FAutomaticMaximum = FAutomaticMinimum = false;
  FMaximum += Offset;
  FMinimum += Offset;
  Repaint();
}

// ---- drawing at a place of the caller's choosing ----

void TChartAxis::CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, int AStartPos,
                                    int AEndPos) {
  LabelsPos = APosLabels;
  TitlePos = APosTitle;
  LinePos = APosAxis;
  StartPixel = AStartPos;
  EndPixel = AEndPos;
  RecalcSizeCenter();
  // The grid shows or hides for this drawing only, without repainting the chart.
  TNotifyEvent onChange = std::exchange(FGrid->OnChange, nullptr);
  const bool visible = FGrid->Visible();
  ScopeExit restore([&] {
    FGrid->SetVisible(visible);
    FGrid->OnChange = std::move(onChange);
  });
  FGrid->SetVisible(GridVisible);
  Draw(false);
}

void TChartAxis::CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible) {
  // The pixel extent is taken from the chart rectangle first, then passed on unchanged.
  InternalCalcPositions();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, StartPixel, EndPixel);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                          double AMinimum, double AMaximum, double AIncrement, int AStartPos,
                                          int AEndPos) {
  const double oldMinimum = FMinimum, oldMaximum = FMaximum, oldIncrement = FDesiredIncrement;
  const double oldIMinimum = IMinimum, oldIMaximum = IMaximum;
  const bool oldAutomatic = FAutomatic;
  // Every bound, the increment and the automatic flag are restored after drawing, and the scale is
  // recomputed from them, even on an exception.
  ScopeExit restore([&] {
    FMinimum = oldMinimum;
    FMaximum = oldMaximum;
    FDesiredIncrement = oldIncrement;
    FAutomatic = oldAutomatic;
    IMinimum = oldIMinimum;
    IMaximum = oldIMaximum;
    InternalCalcRange();
  });
  FAutomatic = false;
  // Both the user bounds and the internal ones take the given range, so the scale is built from it
  // alone.
  FMinimum = IMinimum = AMinimum;
  FMaximum = IMaximum = AMaximum;
  FDesiredIncrement = AIncrement;
  InternalCalcRange();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AStartPos, AEndPos);
}

void TChartAxis::CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                                  double AMaximum, double AIncrement) {
  // This uses the current StartPixel and EndPixel without recomputing them.
  CustomDrawMinMaxStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AMinimum, AMaximum, AIncrement,
                           StartPixel, EndPixel);
}

// ---- storage ----

bool TChartAxis::IsZStored() const {
  if (IsDepthAxis) return false;
  // The default depth is 100 for other-side axes and 0 otherwise; 0.011 allows a little slack
  // above 0.
  return FOtherSide ? FZPosition != 100 : FZPosition > 0.011;
}

// ---- depth axes ----

TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle() const {
  IAxisPanel* chart = ParentChart();
  if (!chart) return talText;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* series = chart->GetSeries(i);
    // One active series with distinct Z values is enough to make the labels show values; otherwise
    // they show text, as they do with no chart.
    if (series->Active() && series->MaxZValue() != series->MinZValue()) return talValue;
  }
  return talText;
}

void TChartDepthAxis::SetInverted(bool Value) {
  TChartAxis::SetInverted(Value);
  IAxisPanel* chart = ParentChart();
  if (!chart) return;
  TChartAxis* other = chart->DepthAxis() == this ? chart->DepthTopAxis() : chart->DepthAxis();
  // The other depth axis follows this one. The inequality check ends the recursion: when it calls
  // back, this axis already holds Value.
  if (other && other != this && other->Inverted() != Value) other->SetInverted(Value);
}

}  // namespace lt
