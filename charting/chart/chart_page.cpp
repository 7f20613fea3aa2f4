/*
 * Holds the paging settings of an axis panel: points per page, the current page, and two scaling
 * flags. Each setter repaints the panel only when the value changes. The page count comes from
 * active series' point counts along the axes the first series runs on. Changes of page or page
 * size are sent to the panel's listeners as TChartChangePage.
 */
#include "charting/chart/chart_page.h"

#include <algorithm>

#include "charting/chart/custom_axis_panel.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/texts/vod_const.h"

namespace lt {

void TChartPage::Repaint() { FPanel->Invalidate(); }

void TChartPage::SetAutoScale(bool Value) {
  if (FAutoScale == Value) return;
  FAutoScale = Value;
  Repaint();
}

void TChartPage::SetScaleLastPage(bool Value) {
  if (FScaleLastPage == Value) return;
  FScaleLastPage = Value;
  Repaint();
}

int TChartPage::AxisPages(TChartAxis* Axis) const {
  int most = 0;
  for (int i = 0; i < FPanel->SeriesCount(); ++i) {
    const TChartSeries* series = FPanel->GetSeries(i);
    if (series->Active() && series->AssociatedToAxis(Axis)) most = std::max(most, series->Count());
  }
  // With no active series on the axis there is still one page.
  if (most < 1) return 1;
  // Rounds up. Example: 25 points at 10 per page gives 2 + 1 = 3 pages.
  return most / FMaxPointsPerPage + (most % FMaxPointsPerPage != 0 ? 1 : 0);
}

int TChartPage::Count() const {
  if (FMaxPointsPerPage < 1 || FPanel->SeriesCount() == 0) return 1;
  // The first series decides which axes run along its points.
  if (FPanel->GetSeries(0)->YMandatory())
    return std::max(AxisPages(FPanel->TopAxis()), AxisPages(FPanel->BottomAxis()));
  return std::max(AxisPages(FPanel->LeftAxis()), AxisPages(FPanel->RightAxis()));
}

void TChartPage::SetCurrent(int Value) {
  // std::max keeps the upper bound at 1 or more, so clamp always has a valid range.
  const int page = std::clamp(Value, 1, std::max(1, Count()));
  if (page == FCurrent) return;
  FCurrent = page;
  Repaint();
  FPanel->BroadcastVodEventClass<TChartChangePage>();
  if (FPanel->OnPageChange) FPanel->OnPageChange(this);
}

void TChartPage::SetMaxPointsPerPage(int Value) {
  if (Value < 0) throw ChartException(VodMsg_MaxPointsPerPage);
  if (FMaxPointsPerPage == Value) return;
  FMaxPointsPerPage = Value;
  Repaint();
  const int count = Count();
  // Shrinks the current page when the new size leaves fewer pages. SetCurrent broadcasts as well,
  // so listeners may hear the change twice.
  if (count < FCurrent) SetCurrent(count);
  FPanel->BroadcastVodEventClass<TChartChangePage>();
}

void TChartPage::NextPage() {
  if (FMaxPointsPerPage > 0 && Count() > FCurrent) SetCurrent(FCurrent + 1);
}

void TChartPage::PreviousPage() {
  if (FMaxPointsPerPage >= 1 && FCurrent >= 2) SetCurrent(FCurrent - 1);
}

void TChartPage::Assign(const TPersistent* Source) {
  const auto* page = dynamic_cast<const TChartPage*>(Source);
  if (!page) {
    TPersistent::Assign(Source);
    return;
  }
  FAutoScale = page->FAutoScale;
  FCurrent = page->FCurrent;
  FMaxPointsPerPage = page->FMaxPointsPerPage;
  FScaleLastPage = page->FScaleLastPage;
}

}  // namespace lt
