#pragma once
// The standard series types in the series registry under their gallery names, so that a
// stream naming one of their classes creates it. Every program that links a standard
// series (this header comes with each of them) registers them all at start-up.

#include "charting/core/vod_unit.h"

namespace lt {

// Registers, in this order, the line, bar, lying bar, area, point, pie, fast-line, lying
// line and lying area series on the "Standard" gallery page (pie and the lying line and
// area with one gallery series, the others with two).
void RegisterVodStandardSeries();

// Start-up registers the standard series (once, however many users start the unit);
// shut-down only counts the users down.
void VodSeriesInitialization();
void VodSeriesFinalization();

inline const TVodUnit<VodSeriesInitialization, VodSeriesFinalization> TheVodSeriesUnit;

}  // namespace lt
