// The pie's properties and point store: slice lists, the other slice and its members,
// the angles of the slices, the legend items and the lists' upkeep.

#include "charting/series/pie_series.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"
#include "charting/engine/axis.h"
#include "charting/engine/store_changed.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

// ---- TSliceValueList ----

int TSliceValueList::Get(int Index) const { return Index >= 0 && Index < Count() ? FItems[Index] : 0; }

// A negative index is ignored. A later index grows the list with zeros: Put(5, 30) on an empty
// list gives six entries, with 30 at index 5. The series repaints only when the stored value
// really changes and there is an owner.
void TSliceValueList::Put(int Index, int Value) {
  if (Index < 0) return;
  if (Index >= Count()) FItems.resize(static_cast<std::size_t>(Index) + 1, 0);
  if (StoreChanged(FItems[Index], Value) && FOwner) FOwner->Repaint();
}

void TSliceValueList::Delete(int Index) {
  // Out-of-range indices are ignored. Later entries shift down one, so they keep matching the
  // point indices after that point is deleted.
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TSliceValueList::Exchange(int A, int B, int Count) {
  // An empty list stays empty, because its entries all read as 0 anyway. With two entries,
  // Exchange(1, 4, 6) first grows the list to six entries and then swaps entries 1 and 4.
  if (FItems.empty() || A < 0 || B < 0) return;
  const int needed = std::max({Count, A + 1, B + 1});
  if (this->Count() < needed) FItems.resize(static_cast<std::size_t>(needed), 0);
  std::swap(FItems[A], FItems[B]);
}

// ---- TPieOtherSlice ----

TPieOtherSlice::TPieOtherSlice(TPieSeries* AOwner) : FOwner(AOwner) {}

TPieOtherSlice::~TPieOtherSlice() = default;

template <class T>
void TPieOtherSlice::Store(T& Field, const T& Value) {
  // Repaints the owning pie only when the value changed, so setting the same value again does not
  // redraw.
  if (StoreChanged(Field, Value)) FOwner->Repaint();
}

void TPieOtherSlice::SetColor(TColor Value) { Store(FColor, Value); }
void TPieOtherSlice::SetStyle(TPieOtherStyle Value) { Store(FStyle, Value); }
void TPieOtherSlice::SetText(const std::string& Value) { Store(FText, Value); }
void TPieOtherSlice::SetValue(double Value) { Store(FValue, Value); }

// An empty text falls back to the shared "other" caption. Setting the text back to empty restores
// that caption.
std::string TPieOtherSlice::Text() const { return FText.empty() ? VodMsg_PieOther : FText; }

TChartLegend* TPieOtherSlice::Legend() {
  // Made on first use, hidden, and listing values. It is tied to the pie only when the pie's chart
  // panel is a TCustomChart.
  if (!FLegend) {
    auto* chart = dynamic_cast<TCustomChart*>(FOwner->ParentChart() ? FOwner->ParentChart()->Panel() : nullptr);
    FLegend = std::make_unique<TChartLegend>(chart);
    FLegend->SetVisible(false);
    FLegend->SetLegendStyle(lsValues);
    if (chart) FLegend->SetSeries(FOwner);
  }
  return FLegend.get();
}

void TPieOtherSlice::AttachLegend(TCustomVodPanel* Chart) {
  // Nothing moves before the legend has been made: Legend() then builds it for the current chart.
  if (!FLegend) return;
  // A legend belongs to one chart for life: a new one takes over the settings.
  auto* chart = dynamic_cast<TCustomChart*>(Chart);
  // The replacement is built for the new chart, takes the old legend's settings, and is linked to
  // the pie only when there is a chart. The old legend is destroyed when the pointer is
  // reassigned.
  auto moved = std::make_unique<TChartLegend>(chart);
  moved->Assign(FLegend.get());
  if (chart) moved->SetSeries(FOwner);
  FLegend = std::move(moved);
}

void TPieOtherSlice::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TPieOtherSlice*>(Source);
  // A source of another class goes to the base Assign. The legend itself is never copied.
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FColor = other->FColor;
  FStyle = other->FStyle;
  FText = other->FText;
  FValue = other->FValue;
}

void TPieOtherSlice::GetProperties(TPropList& List) {
  // The names must stay in the order of TPieOtherStyle, since the enumeration maps each value to
  // its position.
  static const std::vector<std::string> styles{"poNone", "poBelowPercent", "poBelowValue"};
  List.Color("Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clVodColor);
  // Only a request that asks to create the legend makes it. Merely reading the properties leaves
  // the legend unmade and returns null.
  List.Object("Legend", [this](bool Create) -> TPersistent* { return Create ? Legend() : LegendIfAny(); });
  List.Enumeration<TPieOtherStyle>("Style", styles, [this] { return FStyle; },
                                   [this](TPieOtherStyle v) { SetStyle(v); }, poNone);
  List.String("Text", [this] { return FText; }, [this](const std::string& v) { SetText(v); }, {});
  List.Float("Value", [this] { return FValue; }, [this](double v) { SetValue(v); }, 0);
}

// ---- TPieMarks ----

void TPieMarks::SetLegSize(int Value) {
  // Repaints only on a real change.
  if (StoreChanged(FLegSize, Value)) FOwner->Repaint();
}

void TPieMarks::SetVertCenter(bool Value) {
  if (StoreChanged(FVertCenter, Value)) FOwner->Repaint();
}

void TPieMarks::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TPieMarks*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FLegSize = other->FLegSize;
  FVertCenter = other->FVertCenter;
}

void TPieMarks::GetProperties(TPropList& List) {
  List.Integer("LegSize", [this] { return FLegSize; }, [this](int v) { SetLegSize(v); }, 0);
  List.Boolean("VertCenter", [this] { return FVertCenter; }, [this](bool v) { SetVertCenter(v); }, false);
}

// ---- TPieSeries: life and properties ----

TPieSeries::TPieSeries(TComponent* AOwner)
    : TCircledSeries(AOwner), FExplodedSlice(this), FOtherSlice(std::make_unique<TPieOtherSlice>(this)),
      FPieMarks(std::make_unique<TPieMarks>(this)), FSliceDepth(this) {
  // Each slice takes its own colour, and the circle's gradient is radial. Marks are on, with an
  // 8-pixel callout.
  PieValues()->SetName(VodMsg_ValuesPie);
  SetColorEachPoint(true);
  Gradient().SetDirection(gdRadial);
  Marks().SetVisible(true);
  Marks().Callout().InitLength(8);
}

TPieSeries::~TPieSeries() = default;

bool TPieSeries::OfThisClass(const TChartSeries* Series) const {
  return dynamic_cast<const TPieSeries*>(Series) != nullptr;
}

void TPieSeries::InitCustom3DOptions() {
  // Not orthogonal, with perspective and tilt at 0.
  TView3DOptions& options = ChartPanel()->View3DOptions();
  options.SetOrthogonal(false);
  options.SetRotation(360);
  options.SetElevation(315);
  options.SetPerspective(0);
  options.SetTilt(0);
}

void TPieSeries::Added() {
  // The base registers the series first, so the legend can move to the panel the pie now has.
  TCircledSeries::Added();
  FOtherSlice->AttachLegend(ChartPanel());
}

void TPieSeries::Removed() {
  // The legend is detached while the pie still knows its chart, and only then does the base remove
  // the series.
  FOtherSlice->AttachLegend(nullptr);
  TCircledSeries::Removed();
}

void TPieSeries::SetExplodeBiggest(int Value) {
  SetIntegerProperty(FExplodeBiggest, Value);
  // Writes the new percent at the biggest point's index. An index set by an earlier call keeps its
  // entry.
  CalcExplodeBiggest();
}

void TPieSeries::SetGradientBright(int Value) {
  SetIntegerProperty(FGradientBright, Value);
  // A brightness of 0 resets the gradient's start colour to white.
  if (Value == 0) Gradient().SetStartColor(clWhite);
}

void TPieSeries::SetMultiPie(TMultiPie Value) {
  if (StoreChanged(FMultiPie, Value)) Repaint();
}

int TPieSeries::PieCount() const {
  // With no chart, the pie counts itself only while it is active.
  if (!ParentChart()) return Active() ? 1 : 0;
  int result = 0;
  for (int i = 0; i < ParentChart()->SeriesCount(); ++i) {
    const TChartSeries* series = ParentChart()->GetSeries(i);
    if (series->Active() && SameClass(series)) ++result;
  }
  return result;
}

void TPieSeries::CalcExplodeBiggest() {
  int index = -1;
  // Paged only when the chart shows points per page and a first visible index is known. The scan
  // keeps the first of equal maxima: for values 5, 9, 9 it picks index 1.
  const bool paged = ParentChart() && ParentChart()->GetPointsPerPage() > 0 && FirstValueIndex != -1;
  if (paged) {
    for (int i = FirstValueIndex; i <= std::min(LastValueIndex, Count() - 1); ++i)
      if (index == -1 || GetyValue(i) > GetyValue(index)) index = i;
  } else if (Count() > 0) {
    // Unpaged, the biggest value anywhere wins, at the index Locate returns for it. An empty
    // series explodes nothing.
    index = PieValues()->Locate(PieValues()->MaxValue());
  }
  if (index != -1) FExplodedSlice.Put(index, FExplodeBiggest);
}

// ---- the other slice ----

void TPieSeries::DoBeforeDrawChart() {
  TCircledSeries::DoBeforeDrawChart();
  // Emptied so that the next CheckAngles recomputes the angles for this paint.
  FAngles.clear();
  TChartValueList& x = *XValues();
  TChartValueList& y = *PieValues();
  // A position the user gave the other slice's mark outlives the rebuild.
  std::optional<TSeriesMarkPosition> kept;
  // The old other-slice point is found by its X flag. Its custom mark position is saved now,
  // because Delete and the re-add give it a new index.
  if (const int old = x.Locate(OtherSliceFlag); old != -1)
    if (const TSeriesMarkPosition* position = Marks().Positions().Get(old); position && position->Custom)
      kept = *position;
  if (y.Order() != loNone) y.Sort();
  // The previous other slice is dropped. The sequence refill then turns its members back into
  // plain points, so membership is decided afresh on every paint.
  if (const int old = x.Locate(OtherSliceFlag); old != -1) Delete(old);
  x.FillSequence();

  if (FOtherSlice->Style() == poNone) return;
  // A series whose values are all 0 (or empty) gets no other slice.
  const double total = y.TotalABS();
  if (total <= 0) return;
  double sum = 0;
  bool any = false;
  for (int i = 0; i < Count(); ++i) {
    const double value = std::fabs(y.Value(i));
    // For values 2, 8 and 90, with a total of 100, poBelowPercent and a Value of 5: 2 is 2% and
    // joins, while 8 is 8% and stays. The sum is 2.
    const double measure = FOtherSlice->Style() == poBelowPercent ? value * 100 / total : value;
    if (measure >= FOtherSlice->Value()) continue;
    // Written straight into the value array. The list's cached figures are therefore marked stale
    // after the loop.
    x.Values()[i] = OtherMemberFlag;
    sum += value;
    any = true;
  }
  x.MarkStatsStale();
  // When nothing falls below the threshold, no other point is added.
  if (!any) return;
  // After this add, the members' values are in the total twice: once on their own and once inside
  // the new point. Removing the sum once leaves the original total, 100 in the example.
  const int index = AddXY(OtherSliceFlag, sum, FOtherSlice->Text(), FOtherSlice->Color());
  // The members count once, inside the other slice.
  y.SetTotalABS(y.TotalABS() - sum);
  // The saved custom position goes to the other slice's new index.
  if (kept) Marks().Positions().Put(index, *kept);
}

void TPieSeries::WriteData(std::vector<std::uint8_t>& Stream) {
  // The other slice is made anew at every paint; its members are plain points again.
  if (const int other = XValues()->Locate(OtherSliceFlag); other != -1) Delete(other);
  XValues()->FillSequence();
  TCircledSeries::WriteData(Stream);
}

// ---- angles ----

double TPieSeries::TotalAngle() const { return FAngleSize * VodPiStep; }

void TPieSeries::CalcAngles() const {
  const double total = TotalAngle();
  TChartValueList& y = *PieValues();
  const int count = Count();
  // A range left from before points were deleted reaches no further than the points.
  const bool range = FirstValueIndex != -1 && LastValueIndex != -1;
  // first and last are clamped to the stored points. For example, LastValueIndex 9 with 5 points
  // gives a last of 4.
  const int first = std::max(FirstValueIndex, 0);
  const int last = std::min(LastValueIndex, count - 1);
  double sum = 0;
  // With no other slice, only the visible range shares the pie. Otherwise, the adjusted total is
  // used, which counts members once, inside the other slice.
  if (FOtherSlice->Style() == poNone && range) {
    for (int i = first; i <= last; ++i) sum += std::fabs(y.Value(i));
  } else {
    sum = y.TotalABS();
  }
  const double factor = sum == 0 ? 0 : total / sum;
  // One zeroed entry for every stored point, so HasAngles holds for each of them. Points outside
  // the range keep zero angles.
  FAngles.assign(static_cast<std::size_t>(count), TPieAngle{});
  // With no visible range, all the angles stay zero.
  if (!range) return;
  double running = 0;
  double previous = 0;
  for (int i = first; i <= last; ++i) {
    TPieAngle& a = FAngles[static_cast<std::size_t>(i)];
    // Slices follow each other from angle 0, the first one in the range starting at 0.
    a.StartAngle = i == first ? 0 : previous;
    if (sum == 0) {
      // When all values are 0, the first slice spans the whole pie. Each later slice starts and
      // ends at the total, so it is empty.
      a.EndAngle = total;
    } else {
      // Members add nothing, so their slices have zero width. Their values are drawn inside the
      // other slice.
      if (!BelongsToOtherSlice(i)) running += std::fabs(y.Value(i));
      // The slice that reaches the sum ends exactly at the total, so rounding leaves no gap. For
      // values 1 and 3 over 360 degrees, slice 0 ends at a quarter of the total, and slice 1 ends
      // at the total itself.
      a.EndAngle = running == sum ? total : running * factor;
      // A slice never spans more than the whole pie.
      if (a.EndAngle - a.StartAngle > total) a.EndAngle = a.StartAngle + total;
    }
    a.MidAngle = (a.StartAngle + a.EndAngle) * 0.5;
    previous = a.EndAngle;
  }
}

void TPieSeries::CheckAngles() const {
  // With no points, CalcAngles leaves the vector empty, so every call recalculates it.
  if (FAngles.empty()) CalcAngles();
}

// ---- points, pages and extents ----

void TPieSeries::CalcFirstLastVisibleIndex() {
  // The other slice gathers from every point, whatever page is shown.
  if (FOtherSlice->Style() != poNone) {
    // The other slice needs every point, so paging is skipped and the base's range is used.
    TCircledSeries::CalcFirstLastVisibleIndex();
    return;
  }
  int first = -1, last = -1;
  CalcFirstLastPage(first, last);
  // With no page, the base decides the range.
  if (first == -1) {
    TCircledSeries::CalcFirstLastVisibleIndex();
    return;
  }
  FirstValueIndex = first;
  LastValueIndex = last;
}

int TPieSeries::CalcXPos(int ValueIndex) const {
  // The other slice's flag is no place on an axis.
  return GetxValue(ValueIndex) == OtherSliceFlag ? 0 : TCircledSeries::CalcXPos(ValueIndex);
}

// With no axis, the extent is 0.
double TPieSeries::MaxXValue() { return GetHorizAxis() ? GetHorizAxis()->Maximum() : 0; }
double TPieSeries::MinXValue() { return GetHorizAxis() ? GetHorizAxis()->Minimum() : 0; }
double TPieSeries::MaxYValue() { return GetVertAxis() ? GetVertAxis()->Maximum() : 0; }
double TPieSeries::MinYValue() { return GetVertAxis() ? GetVertAxis()->Minimum() : 0; }

void TPieSeries::Delete(int ValueIndex) {
  // The slice lists lose the same entry, so they stay aligned with the point indices.
  TCircledSeries::Delete(ValueIndex);
  FExplodedSlice.Delete(ValueIndex);
  FSliceDepth.Delete(ValueIndex);
}

void TPieSeries::Clear() {
  TCircledSeries::Clear();
  // The angles of the removed points go too. The slice lists are emptied by ClearLists.
  FAngles.clear();
}

void TPieSeries::ClearLists() {
  TCircledSeries::ClearLists();
  FExplodedSlice.Clear();
  FSliceDepth.Clear();
}

void TPieSeries::SwapValueIndex(int A, int B) {
  TCircledSeries::SwapValueIndex(A, B);
  // Both lists grow to the point count first, so a swap never runs past their end.
  FExplodedSlice.Exchange(A, B, Count());
  FSliceDepth.Exchange(A, B, Count());
}

void TPieSeries::CheckOrder() {
  // X order ascending, as the pie expects. A repaint follows.
  XValues()->SetOrder(loAscending);
  Repaint();
}

// ---- legend items ----

int TPieSeries::CountLegendItems() const {
  int result = 0;
  // Normally the items are the non-members, including the other slice's point. While the other
  // slice's legend draws, the items are the members only. For members at indices 1 and 2 of 5
  // points, these give 3 and 2 items.
  for (int i = 0; i < Count(); ++i)
    if (BelongsToOtherSlice(i) == FDrawingOtherLegend) ++result;
  return result;
}

int TPieSeries::LegendToValueIndex(int LegendIndex) const {
  int n = -1;
  for (int i = 0; i < Count(); ++i)
    if (BelongsToOtherSlice(i) == FDrawingOtherLegend && ++n == LegendIndex) return i;
  return -1;
}

int TPieSeries::LegendValueIndex(int LegendIndex) const {
  // Negative indices are passed through unchanged. An item with no point falls back to its own
  // index.
  if (LegendIndex < 0) return LegendIndex;
  const int index = LegendToValueIndex(LegendIndex);
  return index == -1 ? LegendIndex : index;
}

TColor TPieSeries::LegendItemColor(int LegendIndex) const { return GetValueColor(LegendValueIndex(LegendIndex)); }

// ---- copying and publishing ----

void TPieSeries::Assign(const TPersistent* Source) {
  TCircledSeries::Assign(Source);
  // Copying onto itself is skipped. The angles are not copied, because they are rebuilt at the
  // next paint.
  if (const auto* other = dynamic_cast<const TPieSeries*>(Source); other && other != this) {
    FAngleSize = other->FAngleSize;
    FAutoMarkPosition = other->FAutoMarkPosition;
    FDark3D = other->FDark3D;
    FDarkPen = other->FDarkPen;
    FExplodeBiggest = other->FExplodeBiggest;
    FExplodedSlice.Assign(other->FExplodedSlice);
    FMultiPie = other->FMultiPie;
    FSliceDepth.Assign(other->FSliceDepth);
    FUsePatterns = other->FUsePatterns;
    FOtherSlice->Assign(other->FOtherSlice.get());
    FPieMarks->Assign(other->FPieMarks.get());
  }
  // Runs after the base Assign, so any source leaves ColorEachPoint on.
  SetColorEachPoint(true);
}

void TPieSeries::GetProperties(TPropList& List) {
  // The names must stay in TMultiPie's order.
  static const std::vector<std::string> multiPies{"mpAutomatic", "mpDisabled"};
  // The base properties come first, and the pie's own properties follow them.
  TCircledSeries::GetProperties(List);
  List.Integer("AngleSize", [this] { return FAngleSize; }, [this](int v) { SetAngleSize(v); }, 360);
  List.Boolean("AutoMarkPosition", [this] { return FAutoMarkPosition; }, [this](bool v) { SetAutoMarkPosition(v); },
               true);
  List.Boolean("ColorEachPoint", [this] { return ColorEachPoint(); }, [this](bool v) { SetColorEachPoint(v); }, true);
  List.Boolean("Dark3D", [this] { return FDark3D; }, [this](bool v) { SetDark3D(v); }, true);
  List.Integer("DarkPen", [this] { return FDarkPen; }, [this](int v) { SetDarkPen(v); }, 0);
  List.Integer("ExplodeBiggest", [this] { return FExplodeBiggest; }, [this](int v) { SetExplodeBiggest(v); }, 0);
  List.Integer("GradientBright", [this] { return FGradientBright; }, [this](int v) { SetGradientBright(v); }, 0);
  List.Enumeration<TMultiPie>("MultiPie", multiPies, [this] { return FMultiPie; },
                              [this](TMultiPie v) { SetMultiPie(v); }, mpAutomatic);
  // These sub-objects always exist, so the create flag is not needed.
  List.Object("OtherSlice", [this](bool) -> TPersistent* { return FOtherSlice.get(); });
  List.Object("PieMarks", [this](bool) -> TPersistent* { return FPieMarks.get(); });
  List.Object("PiePen", [this](bool) -> TPersistent* { return &Pen(); });
  List.Object("PieValues", [this](bool) -> TPersistent* { return PieValues(); });
  List.Boolean("UsePatterns", [this] { return FUsePatterns; }, [this](bool v) { SetUsePatterns(v); }, false);
}

}  // namespace lt
