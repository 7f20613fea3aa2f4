// Sample values and gallery previews of a series: random points that show what a kind
// of series looks like, for editors and galleries (the program itself never asks).

#include <algorithm>
#include <cmath>
#include <random>

#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/color_palette.h"
#include "charting/utils/date_time.h"
#include "platform/clock.h"

namespace lt {

namespace {

// All series share one generator, created on first use with its default seed until
// FillSampleValues reseeds it.
std::minstd_rand& Generator() {
  static std::minstd_rand generator;
  return generator;
}

}  // namespace

// Gives a uniform integer from 0 to Range - 1, so RandomValue(100) gives 0..99; a zero or negative
// Range gives 0 instead of building an empty distribution.
int TChartSeries::RandomValue(int Range) {
  if (Range <= 0) return 0;
  return std::uniform_int_distribution<int>(0, Range - 1)(Generator());
}

bool TChartSeries::CanAddRandomPoints() const { return VodRandomAtRunTime || HasState(csDesigning); }

// A negative count throws before the series is cleared; 0 means the series' own default count.
void TChartSeries::FillSampleValues(int NumValues) {
  if (NumValues < 0) throw ChartException(VodMsg_FillSample);
  if (NumValues == 0) NumValues = NumSampleValues();
  Clear();
  // The new seed is drawn from the generator itself, so each fill starts a different sequence;
  // adding 1 makes the seed at least 1.
  Generator().seed(static_cast<unsigned>(RandomValue(7774444)) + 1);
  BeginUpdate();
  AddSampleValues(NumValues, false);
  CheckOrder();
  EndUpdate();
  // Sample points are not manual data, so the "Data" block is not stored for them unless
  // AlwaysStoreData is set.
  HasManualData = false;
}

void TChartSeries::RandomBounds(int NumValues, double& tmpX, double& StepX, double& tmpY, double& MinY,
                                double& DifY) {
  double minX = 0;
  double maxX = 0;
  double maxY = 0;
  MinY = 0;
  bool fromChart = false;
  // The bounds follow the chart's existing data only when some series on it already has points;
  // otherwise X starts at 0 (today's date for date-time X) and Y spans 0..1000.
  if (FParentChart && FGetHorizAxis && FGetVertAxis)
    for (int i = 0; i < FParentChart->SeriesCount() && !fromChart; ++i)
      fromChart = FParentChart->GetSeries(i)->Count() > 0;
  if (fromChart) {
    minX = FParentChart->InternalMinMax(FGetHorizAxis, true, true);
    maxX = FParentChart->InternalMinMax(FGetHorizAxis, false, true);
    MinY = FParentChart->InternalMinMax(FGetVertAxis, true, false);
    maxY = FParentChart->InternalMinMax(FGetVertAxis, false, false);
    // When X is mandatory the two ranges swap, so MinY and maxY always describe the mandatory
    // axis.
    if (!FYMandatory) {
      std::swap(minX, MinY);
      std::swap(maxX, maxY);
    }
    // Keeps a flat range from being empty: all values at 50 give 50..100, all at 0 give 0..1000.
    if (maxY == MinY) maxY = MinY == 0 ? 1000 : 2 * MinY;
    if (maxX == minX) maxX = minX == 0 ? NumValues - 1 : 2 * minX;
  } else {
    if (FX->DateTime()) {
      const LocalDateTime today = clock().now();
      minX = EncodeDate(today.year, today.month, today.day);
    }
    maxX = minX + NumValues - 1;
    maxY = 1000;
  }
  // Spreads the points evenly: X 0..9 with 10 points gives a step of 1; a single point gets step
  // 0.
  StepX = NumValues > 1 ? (maxX - minX) / (NumValues - 1) : 0;
  DifY = std::clamp(maxY - MinY, -2147483647.0, 2147483647.0);
  tmpY = MinY + RandomValue(100) * DifY * 0.01;
  tmpX = minX;
}

void TChartSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  double x = 0;
  double stepX = 0;
  double y = 0;
  double minY = 0;
  double difY = 0;
  RandomBounds(NumValues, x, stepX, y, minY, difY);
  const double q = difY * 0.25;
  for (int i = 0; i < NumValues; ++i) {
    // Random walk: each step adds q * (r / 100 - 0.5) for r in 0..99. With DifY 1000, q is 250 and
    // a step lies between -125 and +122.5; fabs keeps values at or above zero.
    y = std::fabs(y + RandomValue(100) * q * 0.01 - q * 0.5);
    if (OnlyMandatory)
      Add(y);
    else if (FYMandatory)
      AddXY(x, y);
    else
      AddXY(y, x);
    x += stepX;
  }
}

void TChartSeries::PrepareForGallery(bool IsEnabled) {
  FillSampleValues();
  FMarks.SetVisible(false);
  FMarks.Font().SetSize(7);
  if (!IsEnabled) {
    SetSeriesColor(clSilver);
    return;
  }
  // Finds this series' position on the chart; the first series gets clVodGallery1 and any other
  // gets clVodGallery2, including a series not found on the chart.
  int index = 0;
  if (FParentChart)
    while (index < FParentChart->SeriesCount() && FParentChart->GetSeries(index) != this) ++index;
  const int galleryColor = index == 0 ? clVodGallery1 : clVodGallery2;
  SetSeriesColor(FParentChart ? FParentChart->GetDefaultColor(galleryColor) : GetDefaultColor(galleryColor));
}

void TChartSeries::CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) {
  AddSubChart(VodMsg_Normal);
}

void TChartSeries::SetSubGallery(int) {}

void TChartSeries::GalleryChanged3D(bool Is3D) {
  if (FParentChart) FParentChart->Panel()->SetView3D(Is3D);
}

}  // namespace lt
