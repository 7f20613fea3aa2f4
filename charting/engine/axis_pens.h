#pragma once
// The pens an axis owns beyond the plain chart pens: the axis line pen, which can draw
// the line as a cylinder or a bar, and the grid pen with its spacing, centring and depth.

#include "charting/canvas/chart_pen.h"

namespace lt {

enum TPenLineMode { lmLine, lmCylinder, lmRectangle };

// The axis line: two pixels wide unless changed.
class TChartAxisPen : public TChartPen {
public:
  explicit TChartAxisPen(TNotifyEvent OnChangeEvent);

  TPenLineMode LineMode() const { return FLineMode; }
  void SetLineMode(TPenLineMode Value);
  bool IsWidthStored() const { return Width() != 2; }
  void GetProperties(TPropList& List) override;

private:
  TPenLineMode FLineMode = lmLine;
};

// The grid: grey and dotted; a line at every DrawEvery-th tick, between ticks when
// Centered, reaching from the back wall to ZPosition percent of the chart depth in 3D.
class TAxisGridPen : public TDottedGrayPen {
public:
  explicit TAxisGridPen(TNotifyEvent OnChangeEvent);

  bool Centered() const { return FCentered; }
  void SetCentered(bool Value);
  int DrawEvery() const { return FDrawEvery; }
  void SetDrawEvery(int Value);
  double ZPosition() const { return FZPosition; }
  void SetZPosition(double Value);
  // The chart sets the grid's own default depth (100 for the top and right axes).
  double DefaultZ() const { return FDefaultZ; }
  void SetDefaultZ(double Value) { FDefaultZ = Value; }
  bool IsZStored() const { return FZPosition != FDefaultZ; }

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  bool FCentered = false;
  int FDrawEvery = 1;
  double FZPosition = 0;
  double FDefaultZ = 0;
};

}  // namespace lt
