/*
 * Keeps the null-handling style: a changed value repaints, and Assign copies it before the base
 * series' copy.
 */
#include "charting/series/custom_line_series.h"

#include "charting/engine/store_changed.h"

namespace lt {

void TCustomLineSeries::SetTreatNulls(TTreatNullsStyle Value) {
  if (StoreChanged(FTreatNulls, Value)) Repaint();
}

void TCustomLineSeries::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TCustomLineSeries*>(Source)) FTreatNulls = other->FTreatNulls;
  TChartSeries::Assign(Source);
}

}  // namespace lt
