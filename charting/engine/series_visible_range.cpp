// Which points of a series lie within the chart rectangle along its X axis.

#include "charting/engine/axis.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

void TChartSeries::CalcFirstLastVisibleIndex() {
  FirstValueIndex = LastValueIndex = -1;
  const int count = Count();
  if (count == 0) return;
  const TChartValueList& list = *NotMandatoryValueList();
  TChartAxis* axis = YMandatory() ? GetHorizAxis() : GetVertAxis();
  if (!VisibleRangeByX || list.Order() == loNone || !FParentChart || !axis) {
    FirstValueIndex = 0;
    LastValueIndex = count - 1;
    return;
  }
  // The values at the rectangle's start and end edges.
  const TRect r = FParentChart->Panel()->ChartRect;
  const bool offsets = axis->MinimumOffset() != 0 || axis->MaximumOffset() != 0;
  int startPixel, endPixel;
  if (YMandatory()) {
    startPixel = axis->Inverted() ? r.Right : r.Left;
    endPixel = axis->Inverted() ? r.Left : r.Right;
    if (offsets) {
      startPixel += axis->MinimumOffset() - 1;
      endPixel -= axis->MaximumOffset() - 1;
    }
  } else {
    startPixel = axis->Inverted() ? r.Top : r.Bottom;
    endPixel = axis->Inverted() ? r.Bottom : r.Top;
    if (offsets) {
      startPixel -= axis->MaximumOffset();
      endPixel += axis->MinimumOffset();
    }
  }
  const double min = axis->CalcPosPoint(startPixel);
  const double max = axis->CalcPosPoint(endPixel);

  int first = 0;
  if (list.Value(0) <= min) {
    while (first < count && list.Value(first) < min) ++first;
    if (first == count) return;
  }
  FirstValueIndex = first;
  if (list.Value(count - 1) <= max) {
    LastValueIndex = count - 1;
    return;
  }
  int last = first;
  while (last < count - 1 && list.Value(last) < max) ++last;
  if (!DrawPastEdge)
    while (last >= 1 && list.Value(last) > max) --last;
  LastValueIndex = last;
}

}  // namespace lt
