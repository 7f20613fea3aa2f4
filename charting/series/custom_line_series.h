#pragma once
// The common base of the series drawn as lines through their points: the line pen (the
// element's own pen under the name the line types use) and how null points break or
// carry the line.

#include "charting/engine/series.h"

namespace lt {

// What a line does at a null point: ends there (tnDontPaint), goes on from the last
// drawn point (tnSkip) or runs through the null point's stored value (tnIgnore).
enum TTreatNullsStyle : unsigned char { tnDontPaint, tnSkip, tnIgnore };

class TCustomLineSeries : public TChartSeries {
public:
  explicit TCustomLineSeries(TComponent* AOwner) : TChartSeries(AOwner) {}

  TChartPen& LinePen() { return Pen(); }
  TChartPen* GetLinePen() { return &Pen(); }
  TTreatNullsStyle TreatNulls() const { return FTreatNulls; }
  void SetTreatNulls(TTreatNullsStyle Value);

  // TreatNulls of another line series, then the series base's copy.
  void Assign(const TPersistent* Source) override;

protected:
  TTreatNullsStyle FTreatNulls = tnDontPaint;
};

}  // namespace lt
