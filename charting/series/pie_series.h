#pragma once
// Series drawn in a circle instead of against axes. TCircledSeries is their base: the
// circle's rectangle and radii (shrunk for marks, made round on the screen), its rotation,
// back colour, shadow and gradient, and the conversions between angles and pixels.
// TPieSeries draws one slice per point: exploded and deep slices, an "other" slice that
// gathers small values, several pies sharing one chart in a grid, 2D, donut and 3D
// drawing, marks outside the circle with optional legs, and a click test by slice.

#include <memory>
#include <string>
#include <vector>

#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/view3d_options.h"
#include "charting/engine/series.h"
#include "charting/series/standard_series.h"

namespace lt {

class TChartLegend;
class TCustomVodPanel;
class TPieSeries;

// The shadow under a circled series: grey, 3 pixels.
class TCircledShadow : public TVodShadow {
public:
  static constexpr TColor DefaultColor = 0xA0A0A0;
  explicit TCircledShadow(TNotifyEvent ChangedEvent);
};

class TCircledSeries : public TChartSeries {
public:
  explicit TCircledSeries(TComponent* AOwner);
  ~TCircledSeries() override;

  // ---- published properties ----
  // The circle's back colour; clVodColor: the chart's (see CalcCircleBackColor).
  TColor CircleBackColor() const { return FCircleBackColor; }
  void SetCircleBackColor(TColor Value) { SetColorProperty(FCircleBackColor, Value); }
  // Round on the screen rather than filling the chart rectangle. Every series of the
  // chart of this class (or an ancestor) takes the value, and loses its custom radii.
  bool Circled() const { return FCircled; }
  void SetCircled(bool Value);
  // Radii in pixels; 0: from the chart rectangle. Shared like Circled.
  int CustomXRadius() const { return FCustomXRadius; }
  void SetCustomXRadius(int Value);
  int CustomYRadius() const { return FCustomYRadius; }
  void SetCustomYRadius(int Value);
  // Degrees counter-clockwise, kept modulo 360.
  int RotationAngle() const { return FRotationAngle; }
  void SetRotationAngle(int Value);
  TCircledShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  // Published as Gradient.
  TVodGradient& CircleGradient() { return *FCircleGradient; }
  void SetCircleGradient(const TCustomVodGradient* Value) { FCircleGradient->Assign(Value); }

  // ---- the circle of the paint under way ----
  int XRadius() const { return FXRadius; }
  int YRadius() const { return FYRadius; }
  int CircleWidth() const { return FCircleWidth; }
  int CircleHeight() const { return FCircleHeight; }
  int CircleXCenter() const { return FCircleXCenter; }
  int CircleYCenter() const { return FCircleYCenter; }
  const TRect& CircleRect() const { return FCircleRect; }
  // RotationAngle in radians.
  double Rotation() const { return FRotation; }

  // The pixel at Angle (radians, counter-clockwise from 3 o'clock, the rotation added)
  // on the ellipse of the given radii around the circle's centre.
  void AngleToPos(double Angle, double AXRadius, double AYRadius, int& X, int& Y) const;
  // The angle of a pixel around the centre, the rotation taken off, in [0, 2 pi).
  double PointToAngle(int X, int Y) const;
  // The vertical axis' value at a pixel's distance from the centre.
  double PointToRadius(int X, int Y) const;
  void Rotate(int Angle) { SetRotationAngle((FRotationAngle + Angle) % 360); }
  // CircleBackColor, or for clVodColor: white on paper, the back wall's colour when the
  // wall is not transparent, else the chart's colour.
  TColor CalcCircleBackColor() const;
  bool HasBackColor() const { return FCircleBackColor != clVodColor && FCircleBackColor != clNone; }
  // The circle filled with CircleGradient, clipped to its ellipse (projected at the
  // series' end depth in 3D), after the shadow.
  void DrawCircleGradient();

  // Series is of this series' class or of a class derived from it.
  virtual bool OfThisClass(const TChartSeries* Series) const;
  // Either series is of the other's class.
  bool SameClass(const TChartSeries* Series) const;

  // ---- overrides ----
  void Added() override;
  void Removed() override;
  void SetActive(bool Value) override;
  // The circle for this paint: the chart rectangle, less room for marks, made round.
  void DoBeforeDrawValues() override;
  bool IsPointInChartRect(int) const override { return true; }
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  // Associated with every axis, yet drawing without them: the axes stay hidden.
  bool AssociatedToAxis(TChartAxis*) const override { return true; }
  bool UseAxis() const override { return false; }
  // Copies the series, then Circled, RotationAngle, the custom radii, CircleBackColor,
  // the gradient and the shadow of another circled series.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

protected:
  // The first active series of the same class with visible marks lends its circle.
  virtual void CheckOtherSeriesMarks();
  // The chart's 3D view while the series is on it (none here).
  virtual void InitCustom3DOptions() {}
  // On a chart without full rotation: true keeps a copy of the chart's 3D view and sets
  // the series' own; false gives the copy back.
  void SetParentProperties(bool EnableParentProps);
  // Evens the rectangle, keeps it at least 4 pixels and takes size and centre from it.
  void AdjustCircleRect();
  // The radii (custom ones when set) and the rectangle they span around the centre.
  void CalcRadius();
  // Shrinks the rectangle so that the circle is round on the screen.
  void CalcCircledRatio();
  TCustomVodPanel* ChartPanel() const;

  TRect FCircleRect{};
  // The circle shrinks to leave room for marks.
  bool FAdjustCircleForMarks = true;

private:
  // F for every series of the chart of this series' class or an ancestor (itself
  // when it is on no chart).
  template <class F>
  void ForEachOfMyClass(F Action);

  TColor FCircleBackColor = clVodColor;
  bool FCircled = false;
  int FCustomXRadius = 0;
  int FCustomYRadius = 0;
  int FRotationAngle = 0;
  std::unique_ptr<TCircledShadow> FShadow;
  int FXRadius = 0;
  int FYRadius = 0;
  std::unique_ptr<TView3DOptions> FSaved3DOptions;
  int FCircleWidth = 0;
  int FCircleHeight = 0;
  int FCircleXCenter = 0;
  int FCircleYCenter = 0;
  std::unique_ptr<TVodGradient> FCircleGradient;
  double FRotation = 0;
};

// Whole percents by point index: how far slices move out, or how deep they are.
class TSliceValueList {
public:
  explicit TSliceValueList(TChartSeries* AOwner) : FOwner(AOwner) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  // 0 beyond the list.
  int Get(int Index) const;
  // Grows the list with zeros up to Index; a changed value repaints the series.
  void Put(int Index, int Value);
  // The entry of a deleted point (when there is one) leaves the list.
  void Delete(int Index);
  // Swaps two entries; a list with entries first grows to Count.
  void Exchange(int A, int B, int Count);
  void Clear() { FItems.clear(); }
  const std::vector<int>& Items() const { return FItems; }
  void Assign(const TSliceValueList& Source) { FItems = Source.FItems; }

private:
  TChartSeries* FOwner;
  std::vector<int> FItems;
};

enum TPieOtherStyle { poNone, poBelowPercent, poBelowValue };
enum TMultiPie { mpAutomatic, mpDisabled };

// The slice that gathers the points below a threshold.
class TPieOtherSlice : public TPersistent {
public:
  explicit TPieOtherSlice(TPieSeries* AOwner);
  ~TPieOtherSlice() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPieOtherStyle Style() const { return FStyle; }
  void SetStyle(TPieOtherStyle Value);
  // "Other" while empty.
  std::string Text() const;
  void SetText(const std::string& Value);
  // Points whose absolute value (poBelowValue) or share in percent (poBelowPercent) is
  // below it join the slice.
  double Value() const { return FValue; }
  void SetValue(double Value);
  // A legend of the slice's members, made hidden on first use; it draws only while the
  // pie is on a chart control.
  TChartLegend* Legend();
  TChartLegend* LegendIfAny() const { return FLegend.get(); }
  // The legend moves to the chart the pie is placed on, or is kept apart from any.
  void AttachLegend(TCustomVodPanel* Chart);

  // Copies Color, Style, Text and Value.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  template <class T>
  void Store(T& Field, const T& Value);

  TPieSeries* FOwner;
  TColor FColor = clVodColor;
  std::unique_ptr<TChartLegend> FLegend;
  TPieOtherStyle FStyle = poNone;
  std::string FText;
  double FValue = 0;
};

// How the pie places its marks.
class TPieMarks : public TPersistent {
public:
  explicit TPieMarks(TPieSeries* AOwner) : FOwner(AOwner) {}

  // A horizontal leg of this many pixels ends each mark's arrow; 0: none.
  int LegSize() const { return FLegSize; }
  void SetLegSize(int Value);
  // The arrow ends at the vertical middle of the mark box.
  bool VertCenter() const { return FVertCenter; }
  void SetVertCenter(bool Value);

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  TPieSeries* FOwner;
  int FLegSize = 0;
  bool FVertCenter = false;
};

// The angles of one slice, in radians from the pie's start, before rotation.
struct TPieAngle {
  double StartAngle = 0;
  double MidAngle = 0;
  double EndAngle = 0;
};

class TPieSeries : public TCircledSeries {
public:
  // The X value of the point that stands for the other slice, and of its members.
  static constexpr double OtherSliceFlag = 2147483647.0;
  static constexpr double OtherMemberFlag = -1.0;

  explicit TPieSeries(TComponent* AOwner);
  ~TPieSeries() override;

  // ---- published properties ----
  // The degrees the whole pie spans (180: a half pie).
  int AngleSize() const { return FAngleSize; }
  void SetAngleSize(int Value) { SetIntegerProperty(FAngleSize, Value); }
  // Marks move off each other.
  bool AutoMarkPosition() const { return FAutoMarkPosition; }
  void SetAutoMarkPosition(bool Value) { SetBooleanProperty(FAutoMarkPosition, Value); }
  // 3D sides darker than the top.
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
  // Above 0: slice borders in the slice's colour darkened by 255 - DarkPen.
  int DarkPen() const { return FDarkPen; }
  void SetDarkPen(int Value) { SetIntegerProperty(FDarkPen, Value); }
  // The hole of a donut in percent of the radii; 0 for a full pie.
  int DonutPercent() const { return FDonutPercent; }
  void SetDonutPercent(int Value) { SetIntegerProperty(FDonutPercent, Value); }
  // How far slices move out, in percent of the radii, by point index.
  TSliceValueList& ExplodedSlice() { return FExplodedSlice; }
  // Above 0: the biggest slice is exploded by this percent.
  int ExplodeBiggest() const { return FExplodeBiggest; }
  void SetExplodeBiggest(int Value);
  // Slices shade from their colour brightened (positive) or darkened (negative) by it.
  int GradientBright() const { return FGradientBright; }
  void SetGradientBright(int Value);
  TMultiPie MultiPie() const { return FMultiPie; }
  void SetMultiPie(TMultiPie Value);
  TPieOtherSlice& OtherSlice() { return *FOtherSlice; }
  void SetOtherSlice(const TPieOtherSlice* Value) { FOtherSlice->Assign(Value); }
  TPieMarks& PieMarks() { return *FPieMarks; }
  void SetPieMarks(const TPieMarks* Value) { FPieMarks->Assign(Value); }
  // Depth of slices in percent of the series' depth, by point index; 0 (or none): the
  // series' whole depth.
  TSliceValueList& SliceDepth() { return FSliceDepth; }
  // Hatched slices, one pattern per point.
  bool UsePatterns() const { return FUsePatterns; }
  void SetUsePatterns(bool Value) { SetBooleanProperty(FUsePatterns, Value); }
  TChartPen& PiePen() { return Pen(); }
  TChartValueList* PieValues() const { return YValues(); }
  TVodGradient& Gradient() { return CircleGradient(); }

  int AddPie(double Value, const std::string& Label = {}, TColor Color = clAutoColor) {
    return Add(Value, Label, Color);
  }
  // The point is a member of the other slice (drawn inside it, not on its own).
  bool BelongsToOtherSlice(int ValueIndex) const { return GetxValue(ValueIndex) == OtherMemberFlag; }
  // The active series of the chart of the same class, this one included.
  int PieCount() const;

  // ---- slices ----
  // The angles of the last calculation, one entry per point then stored: points added
  // since have none until the next paint.
  const std::vector<TPieAngle>& Angles() const { return FAngles; }
  bool HasAngles(int ValueIndex) const {
    return ValueIndex >= 0 && ValueIndex < static_cast<int>(FAngles.size());
  }
  void CalcAngles() const;
  // CalcAngles when there are no angles.
  void CheckAngles() const;
  // The biggest point takes ExplodeBiggest as its explode percent.
  void CalcExplodeBiggest();
  // A slice or depth makes slices move: set while the slices draw, read by marks and
  // clicks.
  bool ExplodeInEffect() const { return FExplodeInEffect; }
  // How far an exploded slice moves: DX to the right, DY upwards.
  void CalcExplodedOffset(int ValueIndex, int& DX, int& DY) const;
  void CalcExplodedRadius(int ValueIndex, double& XR, double& YR) const;
  int SliceEndZ(int ValueIndex) const;
  TBrushStyle SliceBrushStyle(int ValueIndex);
  // The canvas pen of a slice (ValueIndex -1: of the series).
  void PreparePiePen(int ValueIndex);
  void SetGradientColor(TColor Color);
  void DrawPie(int ValueIndex);

  // ---- gallery ----
  // Random values 1..1000 labelled with the sample names in turn.
  void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
  // The sample pie of a gallery preview.
  void PrepareForGallery(bool IsEnabled) override;
  void GalleryChanged3D(bool Is3D) override;
  // The captions of the sub-styles 1, 2, ... that SetSubGallery applies.
  static std::vector<std::string> SubGalleryCaptions();
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  // The points without the other slice's point, which the pie makes itself.
  void WriteData(std::vector<std::uint8_t>& Stream) override;

  // ---- overrides ----
  bool OfThisClass(const TChartSeries* Series) const override;
  void Added() override;
  void Removed() override;
  // Empties the angles and rebuilds the other slice.
  void DoBeforeDrawChart() override;
  // The pie's cell of the chart when several pies share it.
  void DoBeforeDrawValues() override;
  void DoAfterDrawValues() override;
  void DrawAllValues() override;
  void DrawValue(int ValueIndex) override;
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  TColor LegendItemColor(int LegendIndex) const override;
  int CountLegendItems() const override;
  int LegendToValueIndex(int LegendIndex) const override;
  // Pies take no depth of their own.
  void CalcZOrder() override { FInternalZOrder = -1; }
  bool MoreSameZOrder() const override { return false; }
  void CalcSelectionPos(int ValueIndex, int& X, int& Y) const override;
  void CalcFirstLastVisibleIndex() override;
  int CalcXPos(int ValueIndex) const override;
  // The axes keep their own range.
  double MaxXValue() override;
  double MinXValue() override;
  double MaxYValue() override;
  double MinYValue() override;
  // The slice whose polygon holds the pixel, -1 when none.
  int Clicked(int X, int Y) override;
  void Delete(int ValueIndex) override;
  using TChartSeries::Delete;
  void Clear() override;
  void ClearLists() override;
  void SwapValueIndex(int A, int B) override;
  // Pies keep their points in X order.
  void CheckOrder() override;
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TPieSeriesEditor"; }
  void GetProperties(TPropList& List) override;

protected:
  // A non-orthogonal view from straight above the pie's front edge.
  void InitCustom3DOptions() override;
  // Each pie keeps its own circle.
  void CheckOtherSeriesMarks() override {}

private:
  // The point a legend item stands for (the item's own index when none does).
  int LegendValueIndex(int LegendIndex) const;
  // The indices of the slices, back ones first, for 3D pies with moved or cut slices.
  std::vector<int> SortedSlices() const;
  // Negative, zero or positive as slice A lies nearer the back than B.
  int CompareSlice(int A, int B) const;
  // The other slice's legend lists its members while it draws.
  void DrawOtherSliceLegend();
  double TotalAngle() const;

  int FAngleSize = 360;
  bool FAutoMarkPosition = true;
  bool FDark3D = true;
  int FDarkPen = 0;
  int FDonutPercent = 0;
  TSliceValueList FExplodedSlice;
  int FExplodeBiggest = 0;
  int FGradientBright = 0;
  TMultiPie FMultiPie = mpAutomatic;
  std::unique_ptr<TPieOtherSlice> FOtherSlice;
  std::unique_ptr<TPieMarks> FPieMarks;
  TSliceValueList FSliceDepth;
  bool FUsePatterns = false;
  TRect FSavedChartRect{};
  bool FChartRectSaved = false;
  // A cache: filled on demand by the const queries too.
  mutable std::vector<TPieAngle> FAngles;
  bool FExplodeInEffect = false;
  bool FDrawingOtherLegend = false;
};

}  // namespace lt
