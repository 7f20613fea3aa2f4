#pragma once
// The common base of the series that join their points with a line (the line, point and
// area family and the fast line): the series pen as the line pen, and what a null point
// does to the line.

#include <cstdint>

#include "charting/engine/series.h"
#include "charting/series/standard_series.h"

namespace lt {

// What a null point does to the line: leave a gap, be skipped (its neighbours are
// joined), or be drawn at its stored value.
enum TTreatNullsStyle : std::uint8_t { tnDontPaint, tnSkip, tnIgnore };

class TCustomLineSeries : public TChartSeries {
public:
  explicit TCustomLineSeries(TComponent* AOwner) : TChartSeries(AOwner) {}

  // The series pen, as the line's pen.
  TChartPen& LinePen() { return Pen(); }
  TChartPen* GetLinePen() { return &Pen(); }
  void SetLinePen(const TChartPen* Value) { SetPen(Value); }
  TTreatNullsStyle TreatNulls() const { return FTreatNulls; }
  void SetTreatNulls(TTreatNullsStyle Value);

  // Copies TreatNulls, then the series base.
  void Assign(const TPersistent* Source) override;

protected:
  // Lines need two points to show a function's level.
  bool FunctionDrawsLines() const override { return true; }
  TTreatNullsStyle FTreatNulls = tnDontPaint;
};

}  // namespace lt
