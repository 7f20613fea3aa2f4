#pragma once
// Paging of a chart: at most MaxPointsPerPage points along the paged axes are shown at
// a time, and Current selects which page (from 1).

#include "platform/classes/persistent.h"

namespace lt {

class TCustomAxisPanel;

class TChartPage : public TPersistent {
public:
  explicit TChartPage(TCustomAxisPanel* Panel) : FPanel(Panel) {}

  TCustomAxisPanel* Panel() const { return FPanel; }
  bool AutoScale() const { return FAutoScale; }
  void SetAutoScale(bool Value);
  // Pages as the first series and the largest point count along its paged axes give
  // them; 1 without paging or without series.
  int Count() const;
  int Current() const { return FCurrent; }
  // Clamped to 1..Count; a change repaints and is told to the panel's listeners and
  // OnPageChange.
  void SetCurrent(int Value);
  int MaxPointsPerPage() const { return FMaxPointsPerPage; }
  // 0 switches paging off; ChartException for a negative value.
  void SetMaxPointsPerPage(int Value);
  bool ScaleLastPage() const { return FScaleLastPage; }
  void SetScaleLastPage(bool Value);
  void NextPage();
  void PreviousPage();
  // The index of the first point of the current page.
  int FirstValueIndex() const { return (FCurrent - 1) * FMaxPointsPerPage; }

  // Copies the four settings.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  void Repaint();
  // The page count along one axis.
  int AxisPages(class TChartAxis* Axis) const;

  TCustomAxisPanel* FPanel;
  bool FAutoScale = false;
  int FCurrent = 1;
  int FMaxPointsPerPage = 0;
  bool FScaleLastPage = true;
};

}  // namespace lt
