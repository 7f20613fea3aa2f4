#pragma once
// Functions: the points of a series computed from the points of its data sources, one
// value over all points, one value per period of points or of X range, or a moving value
// over a sliding window. The kinds of function supply the statistic (Calculate over a
// range of one source, CalculateMany over one point index of several sources); the base
// walks the points, places each result on the X scale and adds it to its parent series.

#include <vector>

#include "platform/classes/component.h"

namespace lt {

class TChartSeries;
class TChartValueList;
class IAxisPanel;

enum TFunctionPeriodStyle { psNumPoints, psRange };
enum TFunctionPeriodAlign { paFirst, paCenter, paLast };

class TVodFunction : public TComponent {
public:
  explicit TVodFunction(TComponent* AOwner);
  ~TVodFunction() override;

  double Period() const { return FPeriod; }
  // A negative period raises ChartException and is not kept.
  void SetPeriod(double Value);
  TFunctionPeriodStyle PeriodStyle() const { return FPeriodStyle; }
  void SetPeriodStyle(TFunctionPeriodStyle Value);
  TFunctionPeriodAlign PeriodAlign() const { return FPeriodAlign; }
  void SetPeriodAlign(TFunctionPeriodAlign Value);

  TChartSeries* ParentSeries() const { return FParent; }
  // Links the function and AParent both ways (AParent's old function goes).
  void SetParentSeries(TChartSeries* AParent);
  // The series took another function or is going: the link is dropped.
  void ForgetParentSeries() { FParent = nullptr; }

  // Changes between BeginUpdate and EndUpdate recalculate once, at the end.
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  // Refills the parent series from its data sources.
  void ReCalculate();
  // Computes the parent's points from Source (and, with several data sources, from all).
  void AddPoints(TChartSeries* Source);
  // Adds a result to the parent series, X and Y exchanged for a horizontal source.
  void AddFunctionXY(bool YMandatorySource, double tmpX, double tmpY);
  // The list of ASeries the function reads: the one the parent's mandatory list names as
  // its ValueSource, else ASeries' mandatory list.
  TChartValueList* ValueList(TChartSeries* ASeries) const;
  // Told when the parent series is cleared; nothing in the base.
  virtual void Clear() {}
  virtual bool IsValidSource(TChartSeries*) const { return true; }

  // The statistic of the kind of function: of Source's points FirstIndex..LastIndex (-1,
  // -1: all), and of point ValueIndex of several sources. 0 in the base.
  virtual double Calculate(TChartSeries* SourceSeries, int FirstIndex, int LastIndex);
  virtual double CalculateMany(const std::vector<TChartSeries*>& SourceSeriesList, int ValueIndex);

  virtual std::string GetEditorClass() const { return "TVodFunctionEditor"; }
  // Prepares every series of Chart for a gallery preview.
  static void PrepareForGallery(IAxisPanel* Chart);

  // Copies Period, PeriodStyle and PeriodAlign of another function (no recalculation);
  // anything else is ignored.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

protected:
  virtual void CalculatePeriod(TChartSeries* Source, double tmpX, int FirstIndex, int LastIndex);
  virtual void CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource);
  virtual void CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource);
  virtual void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource);
  // The period's X position by PeriodAlign.
  double AlignedPosition(double Start, double End) const;

  double FPeriod = 0;
  TFunctionPeriodStyle FPeriodStyle = psNumPoints;
  TFunctionPeriodAlign FPeriodAlign = paCenter;

private:
  friend class TChartSeries;
  TChartSeries* FParent = nullptr;
  bool FUpdating = false;
};

// Slides a window of Period points along the source: n - Period + 1 results.
class TVodMovingFunction : public TVodFunction {
public:
  explicit TVodMovingFunction(TComponent* AOwner);
  void GetProperties(TPropList& List) override;

protected:
  void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
};

}  // namespace lt
