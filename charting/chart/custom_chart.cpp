/*
 * Builds the chart control from the axis panel, four title blocks, walls and a legend that it
 * owns, and keeps the axis scales saved before a zoom. Drawing is split in two passes through
 * DrawTitlesAndLegend: with BeforeSeries, the legend and titles at their default places are drawn,
 * and afterwards the custom-positioned ones are drawn over the series. Palette, titles, legend and
 * walls are copied by Assign, and the palette index is streamed through DefineProperties.
 * ClearChart resets the chart by copying every property from a newly built default chart.
 */
#include "charting/chart/custom_chart.h"

#include "charting/chart/chart_registry.h"
#include "charting/core/store.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/streaming.h"
#include "platform/graphics/color_names.h"

namespace lt {

TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner) {
  FTitle = std::make_unique<TChartTitle>(this);
  // Only at design time does a new chart get its class name as a visible title caption.
  if (HasState(csDesigning)) FTitle->SetCaption(ClassName());
  FSubTitle = std::make_unique<TChartTitle>(this);
  FFoot = std::make_unique<TChartFootTitle>(this);
  FSubFoot = std::make_unique<TChartFootTitle>(this);
  FWalls = std::make_unique<TChartWalls>(this);
  FLegend = std::make_unique<TChartLegend>(this);
  // The hook runs only for charts newly placed at design time, not for charts whose owner is
  // loading them from a stream.
  if (VodNewChartHook && HasState(csDesigning) && !(Owner() && Owner()->HasState(csLoading))) VodNewChartHook(this);
}

TCustomChart::~TCustomChart() {
  // The parts were made with this chart as owner. Here they are released in a fixed order, not in
  // the reverse order of their declaration.
  Destroying();
  FSavedScales.clear();
  FSubTitle.reset();
  FTitle.reset();
  FSubFoot.reset();
  FFoot.reset();
  FWalls.reset();
  FLegend.reset();
}

void TCustomChart::SetColorPaletteIndex(int Index) {
  // FColorPaletteIndex is not assigned here. TColorPalettes, a friend of the chart, applies the
  // palette.
  if (FColorPaletteIndex != Index) TColorPalettes::ApplyPalette(this, Index);
}

// ---- colours ----

TColor TCustomChart::GetBackColor() { return BackWall().Transparent() ? Color() : BackWall().Color(); }

void TCustomChart::SetBackColor(TColor Value) {
  BackWall().SetColor(Value);
  // Outside loading, colouring the wall also makes its brush solid, so a transparent wall shows
  // the colour. Values read while loading keep the stored brush style.
  if (HasParent() && !IsLoading()) BackWall().Brush().SetStyle(bsSolid);
}

bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) {
  for (int i = 0; i < SeriesCount(); ++i) {
    TChartSeries* other = GetSeries(i);
    // Series is skipped so a series can test its own colour. For example, clRed is free for series
    // A when only A uses it.
    if (other != Series && other->GetSeriesColor() == AColor) return false;
  }
  // With CheckBackground, a colour equal to the panel's or the back wall's colour also counts as
  // taken.
  return !(CheckBackground && (AColor == Color() || AColor == BackWall().Color()));
}

// ---- legend texts ----

std::string TCustomChart::FormattedValueLegend(TChartSeries* Series, int ValueIndex) {
  return Series ? FLegend->FormattedValue(Series, ValueIndex) : std::string();
}

std::string TCustomChart::InternalFormattedLegend(TCustomChartLegend* ALegend, int Index) {
  std::string result = ALegend->FormattedLegend(Index);
  // The handler may rewrite result in place, and whatever it leaves is returned.
  if (OnGetLegendText) OnGetLegendText(this, ALegend->CurrentStyle(), Index, result);
  return result;
}

void TCustomChart::DrawLegendShape(const TRect& Rect) { FLegend->Symbol().Draw(Canvas().CanvasBrush->Color(), Rect); }

// ---- scales ----

TAllAxisSavedScales TCustomChart::SaveScales() {
  // The vector is sized to the axis count, so each saved record sits at its axis's index. Depth
  // axes keep default records.
  TAllAxisSavedScales result(static_cast<std::size_t>(Axes().Count()));
  for (int i = 0; i < Axes().Count(); ++i) {
    const TChartAxis* axis = Axes().Get(i);
    if (axis->IsDepthAxis) continue;
    TAxisSavedScales& saved = result[static_cast<std::size_t>(i)];
    saved.Auto = axis->Automatic();
    saved.AutoMin = axis->AutomaticMinimum();
    saved.AutoMax = axis->AutomaticMaximum();
    saved.Min = axis->Minimum();
    saved.Max = axis->Maximum();
  }
  return result;
}

void TCustomChart::RestoreScales(TAllAxisSavedScales& Saved) {
  // Only axes present both now and at saving are restored, so a changed axis count cannot index
  // past either list.
  const int count = std::min(Axes().Count(), static_cast<int>(Saved.size()));
  for (int i = 0; i < count; ++i) {
    TChartAxis* axis = Axes().Get(i);
    if (axis->IsDepthAxis) continue;
    const TAxisSavedScales& saved = Saved[static_cast<std::size_t>(i)];
    axis->SetAutomatic(saved.Auto);
    axis->SetAutomaticMinimum(saved.AutoMin);
    axis->SetAutomaticMaximum(saved.AutoMax);
    axis->InternalSetMinimum(saved.Min);
    axis->InternalSetMaximum(saved.Max);
  }
  // Saved is emptied, so each saved set is restored at most once.
  Saved.clear();
}

// ---- series ----

void TCustomChart::SeriesUp(TChartSeries* Series) {
  const int index = SeriesList().IndexOf(Series);
  // The first series (index 0) and an unknown one (-1) do not move.
  if (index >= 1) ExchangeSeries(index, index - 1);
}

void TCustomChart::SeriesDown(TChartSeries* Series) {
  const int index = SeriesList().IndexOf(Series);
  // The last series and an unknown one do not move.
  if (index != -1 && index < SeriesCount() - 1) ExchangeSeries(index, index + 1);
}

void TCustomChart::RemoveAllSeries() {
  while (SeriesCount() > 0) RemoveSeries(0);
}

void TCustomChart::ClearChart() {
  FreeAllSeries();
  Tools().Clear();
  // The default chart gets the same parent widget before its properties are copied into this one.
  TCustomChart fresh(nullptr);
  fresh.setParent(parentWidget());
  Assign(&fresh);
}

TChartSeries* TCustomChart::GetASeries() const {
  for (int i = 0; i < SeriesCount(); ++i)
    if (GetSeries(i)->Active()) return GetSeries(i);
  return nullptr;
}

bool TCustomChart::ActiveSeriesUseAxis() const {
  // If no series is active the result is true. If every active series works without axes, for
  // example two active series with UseAxis false, it is false.
  bool anyActive = false;
  for (int i = 0; i < SeriesCount(); ++i) {
    const TChartSeries* series = GetSeries(i);
    if (!series->Active()) continue;
    if (series->UseAxis()) return true;
    anyActive = true;
  }
  return !anyActive;
}

std::string TCustomChart::AxisTitleOrName(TChartAxis* Axis) {
  const std::string& caption = Axis->Title().Caption();
  if (!caption.empty()) return caption;
  // Depth axes are named before the horizontal test, so they never fall through to the side names.
  if (Axis == DepthAxis()) return VodMsg_DepthAxis;
  if (Axis == DepthTopAxis()) return VodMsg_DepthTopAxis;
  if (Axis->Horizontal()) return Axis->OtherSide() ? VodMsg_TopAxis : VodMsg_BottomAxis;
  return Axis->OtherSide() ? VodMsg_RightAxis : VodMsg_LeftAxis;
}

void TCustomChart::Notification(TComponent* AComponent, TOperation Operation) {
  // FLegend is null once the destructor has reset it, so the test avoids touching a released
  // legend.
  if (Operation == TOperation::opRemove && FLegend && AComponent == FLegend->FSeries) FLegend->FSeries = nullptr;
  TCustomAxisPanel::Notification(AComponent, Operation);
}

// ---- titles and legend ----

void TCustomChart::DrawTitle(TChartTitle& ATitle, const char* Entity) {
  // Each title is drawn inside its own named canvas entity.
  Canvas().BeginEntity(Entity);
  ATitle.DrawTitle();
  Canvas().EndEntity();
}

void TCustomChart::DrawTitles(bool CustomPosition) {
  // Each block without a custom position takes its rows before the next one: Title
  // ends up above SubTitle, Foot below SubFoot.
  if (FTitle->CustomPosition() == CustomPosition) DrawTitle(*FTitle, "title");
  // This is called once with false before the series and once with true after them, so every title
  // block is drawn once per paint.
  if (FSubTitle->CustomPosition() == CustomPosition) DrawTitle(*FSubTitle, "subtitle");
  if (FFoot->CustomPosition() == CustomPosition) DrawTitle(*FFoot, "foot");
  if (FSubFoot->CustomPosition() == CustomPosition) DrawTitle(*FSubFoot, "subfoot");
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries) {
  TCanvas3D& canvas = Canvas();
  // Everything between FrontPlaneBegin and FrontPlaneEnd is drawn on the front plane.
  canvas.FrontPlaneBegin();
  if (BeforeSeries) {
    if (!FLegend->CustomPosition() && FLegend->ShouldDraw()) {
      // A legend at a side takes its column first, so the titles span what is left.
      if (FLegend->GetVertical()) {
        FLegend->DrawLegend();
        DrawTitles(false);
      } else {
        DrawTitles(false);
        FLegend->DrawLegend();
      }
    } else {
      DrawTitles(false);
    }
  } else {
    // After the series, only the custom-positioned legend and titles are drawn, so they appear
    // over the series.
    if (FLegend->CustomPosition() && FLegend->ShouldDraw()) FLegend->DrawLegend();
    DrawTitles(true);
  }
  canvas.FrontPlaneEnd();
  // In 3D with axes in use, the late walls are drawn after all else.
  if (!BeforeSeries && ActiveSeriesUseAxis() && View3D()) DrawLateWalls();
}

// ---- persistence ----

void TCustomChart::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TCustomChart*>(Source)) {
    // The palette is applied first, then the owned parts are copied. The base class copies its own
    // properties whether or not Source is a chart.
    SetColorPaletteIndex(other->FColorPaletteIndex);
    FFoot->Assign(other->FFoot.get());
    FLegend->Assign(other->FLegend.get());
    ScrollMouseButton = other->ScrollMouseButton;
    FSubFoot->Assign(other->FSubFoot.get());
    FSubTitle->Assign(other->FSubTitle.get());
    FTitle->Assign(other->FTitle.get());
    FWalls->Assign(other->FWalls.get());
  }
  TCustomAxisPanel::Assign(Source);
}

void TCustomChart::DefineProperties(TFiler& Filer) {
  TCustomAxisPanel::DefineProperties(Filer);
  // BackColor has a reader but no writer, so it is only read from stored charts.
  Filer.DefineProperty("BackColor", [this](TReader& Reader) { ReadBackColor(Reader); }, nullptr, false);
  Filer.DefineProperty(
      "ColorPaletteIndex", [this](TReader& Reader) { ReadColorPalette(Reader); },
      [this](TWriter& Writer) { WriteColorPalette(Writer); }, IsColorPaletteStored(nullptr));
}

void TCustomChart::ReadBackColor(TReader& Reader) {
  // A stored colour may be an identifier, turned into a colour by StringToColor, or a plain
  // integer.
  if (Reader.NextValue() == TValueType::vaIdent)
    SetBackColor(StringToColor(Reader.ReadIdent()));
  else
    SetBackColor(Reader.ReadInteger());
}

void TCustomChart::ReadColorPalette(TReader& Reader) { SetColorPaletteIndex(Reader.ReadInteger()); }

void TCustomChart::WriteColorPalette(TWriter& Writer) const { Writer.WriteInteger(FColorPaletteIndex); }

bool TCustomChart::IsColorPaletteStored(const TCustomChart* Ancestor) const {
  // For example, with no ancestor, index 0 is not written and index 2 is. With an ancestor also at
  // 2, nothing is written.
  return Ancestor ? Ancestor->FColorPaletteIndex != FColorPaletteIndex : FColorPaletteIndex >= 1;
}

}  // namespace lt
