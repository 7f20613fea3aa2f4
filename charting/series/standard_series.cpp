#include "charting/series/standard_series.h"

#include "charting/chart/chart_registry.h"
#include "charting/series/area_series.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "charting/series/pie_series.h"
#include "charting/texts/vod_const.h"

namespace lt {

void RegisterVodStandardSeries() {
  RegisterVodSeries(SeriesClassOf<TLineSeries>(), VodMsg_GalleryLine);
  RegisterVodSeries(SeriesClassOf<TBarSeries>(), VodMsg_GalleryBar);
  RegisterVodSeries(SeriesClassOf<THorizBarSeries>(), VodMsg_GalleryHorizBar);
  RegisterVodSeries(SeriesClassOf<TAreaSeries>(), VodMsg_GalleryArea);
  RegisterVodSeries(SeriesClassOf<TPointSeries>(), VodMsg_GalleryPoint);
  RegisterVodSeries(SeriesClassOf<TPieSeries>(), VodMsg_GalleryPie, VodMsg_GalleryStandard, 1);
  RegisterVodSeries(SeriesClassOf<TFastLineSeries>(), VodMsg_GalleryFastLine);
  RegisterVodSeries(SeriesClassOf<THorizLineSeries>(), VodMsg_GalleryHorizLine, VodMsg_GalleryStandard, 1);
  RegisterVodSeries(SeriesClassOf<THorizAreaSeries>(), VodMsg_GalleryHorizArea, VodMsg_GalleryStandard, 1);
}

namespace {

// Counts down on each start-up and up on each shut-down, so nested users share one set.
int UnitCounter = 0;

}  // namespace

void VodSeriesInitialization() {
  // The gallery names are texts of the texts unit, which may not have started yet.
  VodConstInitialization();
  if (UnitCounter-- == 0) RegisterVodStandardSeries();
}

void VodSeriesFinalization() {
  ++UnitCounter;
  VodConstFinalization();
}

}  // namespace lt
