/*
 * Keeps the program-wide registries of series types, functions and tools, plus the named color
 * palettes, and helpers that create, clone, swap and draw series. Each registry is a
 * function-local static built on first use, and registering also registers the class with the
 * platform. Palette names come from message strings; their colors come from a table indexed by
 * palette number. Series swaps move handlers, linked series, tools and the list position from the
 * old series to the new one before freeing the old one.
 */
#include "charting/chart/chart_registry.h"

#include <algorithm>
#include <iterator>

#include "charting/texts/vod_const.h"
#include "charting/utils/component_names.h"

namespace lt {

namespace {

// Palettes 1 to 15 (palette 0 is the chart's own default one).
const std::vector<TColor> PaletteColors[] = {
    {},
    {0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC, 0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC, 0x800000, 0xFF00FF, 0x00FFFF,
     0xFFFF00, 0x800080, 0x000080, 0x808000, 0xFF0000, 0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x00FFFF, 0xFFCC99, 0xCC99FF},
    {0xA1A55D, 0x3153C4, 0x0996E7, 0x4AE8F6, 0xA7A2B1, 0x84A7C9, 0x51798C, 0xB7CDD8, 0x536508, 0x7BD8F7, 0x846401},
    {0xFFFFCC, 0xCCFFFF, 0xFFCCCC, 0xCCCC00, 0xCCCCCC, 0x999900, 0x999999, 0xCCCCFF, 0x66CCFF, 0xFFCCCC, 0x9999FF,
     0x99FFFF, 0xFFCC99, 0xCCFFCC},
    {0xFF0000, 0x0000FF, 0x00FF00, 0x00CCFF, 0x404040, 0x00FFFF, 0xC000FF, 0xFFFFFF},
    {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
     0x008080},
    {0x00A5FF, 0xCE0000, 0x00CE00, 0x40FFFF, 0xFFFF40, 0xFF40FF, 0x0040FF, 0xA58080, 0x408080},
    {0x6699FF, 0x6666FF, 0xFFCC99, 0x669966, 0x99CCCC, 0xCC6699, 0x6666CC, 0x99CCFF, 0xFF6699, 0xCCCCCC, 0xCCFF66,
     0xFF9966, 0x996699, 0xFFCCCC},
    {0x000099, 0x0000C3, 0x0000EE, 0x001AFF, 0x0046FF, 0x0073FF, 0x009FFF, 0x00CBFF, 0x00F7FF, 0x08F4E3, 0x11E7C3,
     0x1BDAA3, 0x25CD83, 0x2EC063, 0x38B342, 0x42A622, 0x4B9A02, 0x6A870C, 0x8A751A, 0xAA6328, 0xCB5036, 0xEB3E44,
     0xFF2A61, 0xFF1596, 0xFF00CC},
    {0xFE9B82, 0x24D1FC, 0x0DBC7C, 0x2F85FD, 0xFCFEFD, 0x214EE2, 0xD63829, 0x0094B7, 0x00865A, 0x0046D2, 0xFAE5D3,
     0xD8D8D8, 0x7B715F},
    {0xFFFFFF, 0x05F3FC, 0x0264FF, 0x0608DD, 0x8408F2, 0xA50046, 0xD40000, 0xEAAB02, 0x14B71F, 0x116400, 0x052C56,
     0x3A7190, 0xC0C0C0, 0x808080, 0x404040, 0x000000},
    {0xD21F00, 0x0102E0, 0x02661E, 0x7ECDE8, 0xACABAF, 0xD9D0A4, 0x3C3B3D, 0x31DD95, 0x01009E, 0x74F7DC, 0xFDFD45,
     0x748ED1, 0x91D8A0, 0x657AD5, 0xD99596},
    {0xF0F0F0, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080, 0x707070, 0x606060, 0x505050,
     0x404040, 0x303030, 0x202020, 0x101010},
    {0xA36644, 0x359CF3, 0x144CF1, 0xA8974E, 0x6B402B, 0x637B1D, 0x0E08B3, 0x5DC0F2, 0x9EB75D, 0x707070, 0x8DEAF3,
     0xB4B4B4},
    {0x8DEAF3, 0x5DC0F2, 0x359CF3, 0x1C81F5, 0x156BF3, 0x144CF1, 0x0A18E6, 0x0E08B3},
    {0x6B402B, 0x8C543B, 0xA36644, 0xA8974E, 0x9EB75D, 0x8AA041, 0x7D922B, 0x637B1D},
};

// Counts the table's entries, including the empty index 0.
constexpr int PaletteCount = static_cast<int>(std::size(PaletteColors));

template <class Class>
void RegisterWithPlatform(Class AClass) {
  // A null class is skipped, since series and function registrations each leave one class null.
  if (AClass) AClass->RegisterClass();
}

// Null when the series has no parent chart or that chart is not a TCustomAxisPanel.
TCustomAxisPanel* ChartOf(const TChartSeries* Series) { return dynamic_cast<TCustomAxisPanel*>(Series->ParentChart()); }

}  // namespace

// ---- registries ----

TVodSeriesType* TVodSeriesTypes::Find(TChartSeriesClass SeriesClass) const {
  // Entries that carry a function class are skipped, so only plain series registrations match.
  for (const auto& entry : FItems)
    if (entry->SeriesClass == SeriesClass && !entry->FunctionClass) return entry.get();
  return nullptr;
}

TVodSeriesType* TVodSeriesTypes::Find(const TChartSeries* Series) const {
  const std::string name = Series->ClassName();
  for (const auto& entry : FItems)
    if (entry->SeriesClass && entry->SeriesClass->Name == name && !entry->FunctionClass) return entry.get();
  return nullptr;
}

// Takes ownership; the returned pointer stays valid while the entry is in the registry, since
// vector growth moves only the unique_ptr.
TVodSeriesType* TVodSeriesTypes::Add(std::unique_ptr<TVodSeriesType> Entry) {
  FItems.push_back(std::move(Entry));
  return FItems.back().get();
}

int TVodToolTypes::IndexOf(TVodToolClass Tool) const {
  const auto found = std::find(FItems.begin(), FItems.end(), Tool);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TVodSeriesTypes& VodSeriesTypes() {
  static TVodSeriesTypes types;
  return types;
}

TVodToolTypes& VodToolTypes() {
  static TVodToolTypes types;
  return types;
}

TColorPalettes& ColorPalettes() {
  // Built once; a name's position in this list is the index AddTo attaches to it and ApplyPalette
  // takes.
  static TColorPalettes palettes = [] {
    TColorPalettes result;
    for (const std::string* name :
         {&VodMsg_ThemeVelmora, &VodMsg_ThemeExcel, &VodMsg_ThemeVictorian, &VodMsg_ThemePastels, &VodMsg_ThemeSolid,
          &VodMsg_ThemeClassic, &VodMsg_ThemeWeb, &VodMsg_ThemeModern, &VodMsg_ThemeRainbow, &VodMsg_ThemeWinXP,
          &VodMsg_ThemeMacOS, &VodMsg_ThemeWinVista, &VodMsg_ThemeGrayScale, &VodMsg_ThemeOpera, &VodMsg_ThemeWarm,
          &VodMsg_ThemeCool})
      result.Add(*name);
    return result;
  }();
  return palettes;
}

// ---- palettes ----

void TColorPalettes::AddTo(TStringList& Items, bool AddDefault) {
  // The default item carries no index; each palette name carries its index as the object.
  if (AddDefault) Items.Add(VodMsg_Default);
  const TColorPalettes& palettes = ColorPalettes();
  for (int i = 0; i < palettes.Count(); ++i) Items.AddObject(palettes.Strings(i), i);
}

std::vector<TColor> TColorPalettes::Colors(int Index) {
  // Index 0 and any out-of-range index give an empty color list.
  return Index >= 1 && Index < PaletteCount ? PaletteColors[Index] : std::vector<TColor>{};
}

void TColorPalettes::ApplyPalette(TCustomAxisPanel* Chart, int Index) {
  Chart->ColorPalette = Colors(Index);
  Chart->ColorPaletteChanged();
  // Only a TCustomChart records the chosen index.
  if (auto* chart = dynamic_cast<TCustomChart*>(Chart)) chart->FColorPaletteIndex = Index;
  Chart->Invalidate();
}

void TColorPalettes::ApplyPalette(TCustomAxisPanel* Chart, const TColor* Colors, int High) {
  // High is the last index, so High + 1 colors are copied. This overload neither records an index
  // nor invalidates the chart.
  Chart->ColorPalette.assign(Colors, Colors + High + 1);
  Chart->ColorPaletteChanged();
}

// ---- the series registry ----

TVodSeriesType* RegisterVodSeriesFunction(TChartSeriesClass SeriesClass, TVodFunctionClass FunctionClass,
                                          const std::string& Description, const std::string& GalleryPage,
                                          int NumGallery, int SubIndex) {
  RegisterWithPlatform(SeriesClass);
  RegisterWithPlatform(FunctionClass);
  TVodSeriesTypes& types = VodSeriesTypes();
  // With SubIndex 0 an existing entry for the same class pair is returned instead of a duplicate.
  // Any other SubIndex always adds a new entry.
  if (SubIndex == 0)
    for (int i = 0; i < types.Count(); ++i) {
      TVodSeriesType* entry = types.Get(i);
      if (entry->SeriesClass == SeriesClass && entry->FunctionClass == FunctionClass) return entry;
    }
  auto entry = std::make_unique<TVodSeriesType>();
  entry->SeriesClass = SeriesClass;
  entry->FunctionClass = FunctionClass;
  entry->Description = Description;
  entry->GalleryPage = GalleryPage;
  entry->NumGallery = NumGallery;
  entry->SubIndex = SubIndex;
  return types.Add(std::move(entry));
}

void RegisterVodSeries(TChartSeriesClass SeriesClass, const std::string& Description, const std::string& GalleryPage,
                       int NumGallery) {
  RegisterVodSeriesFunction(SeriesClass, nullptr, Description, GalleryPage, NumGallery, 0);
}

void RegisterVodSeries(TChartSeriesClass SeriesClass, const std::string& Description) {
  // Uses the standard gallery page and NumGallery 2.
  RegisterVodSeries(SeriesClass, Description, VodMsg_GalleryStandard, 2);
}

void RegisterVodFunction(TVodFunctionClass FunctionClass, const std::string& Description,
                         const std::string& GalleryPage, int NumGallery) {
  RegisterVodSeriesFunction(nullptr, FunctionClass, Description, GalleryPage, NumGallery, 0);
}

void RegisterVodBasicFunction(TVodFunctionClass FunctionClass, const std::string& Description) {
  RegisterVodFunction(FunctionClass, Description, VodMsg_GalleryStandard, 2);
}

namespace {

template <class Class>
void RemoveEntries(const std::vector<Class>& Classes, Class TVodSeriesType::*Field) {
  TVodSeriesTypes& types = VodSeriesTypes();
  // Walks backwards so Delete does not shift entries not yet visited. Field picks which class is
  // compared, and null fields never match.
  for (int i = types.Count() - 1; i >= 0; --i) {
    const Class entryClass = types.Get(i)->*Field;
    if (entryClass && std::find(Classes.begin(), Classes.end(), entryClass) != Classes.end()) types.Delete(i);
  }
}

}  // namespace

void UnRegisterVodSeries(const std::vector<TChartSeriesClass>& Classes) {
  RemoveEntries(Classes, &TVodSeriesType::SeriesClass);
}

void UnRegisterVodFunctions(const std::vector<TVodFunctionClass>& Classes) {
  RemoveEntries(Classes, &TVodSeriesType::FunctionClass);
}

std::string GetGallerySeriesName(const TChartSeries* Series) {
  const TVodSeriesType* entry = VodSeriesTypes().Find(Series);
  // Falls back to the class name when the class was never registered as a plain series.
  return entry ? entry->Description : Series->ClassName();
}

// ---- the tool registry ----

void RegisterVodTools(const std::vector<TVodToolClass>& Classes) {
  TVodToolTypes& types = VodToolTypes();
  for (TVodToolClass tool : Classes) {
    // Repeated classes are skipped, so platform registration happens only once per class.
    if (types.IndexOf(tool) != -1) continue;
    RegisterWithPlatform(tool);
    types.Add(tool);
  }
}

void UnRegisterVodTools(const std::vector<TVodToolClass>& Classes) {
  TVodToolTypes& types = VodToolTypes();
  for (TVodToolClass tool : Classes) {
    const int index = types.IndexOf(tool);
    if (index != -1) types.Delete(index);
  }
}

// ---- series utilities ----

std::string GetNewSeriesName(const TComponent* Owner) { return VodGetUniqueName(Owner, "Series"); }

TChartSeries* CreateNewSeries(TComponent* Owner, TCustomAxisPanel* Chart, TChartSeriesClass SeriesClass,
                              TVodFunctionClass FunctionClass) {
  TComponent* owner = Owner ? Owner : Chart;
  // If any of the chart's series is owned by the chart, the chart becomes the owner even when
  // Owner was given.
  if (Chart)
    for (int i = 0; i < Chart->SeriesCount(); ++i)
      if (Chart->GetSeries(i)->Owner() == Chart) owner = Chart;
  TChartSeries* series = SeriesClass->Create(owner);
  series->SetName(GetNewSeriesName(owner));
  series->SetParentChart(Chart);
  if (FunctionClass) CreateNewVodFunction(series, FunctionClass);
  return series;
}

TVodFunction* CreateNewVodFunction(TChartSeries* Series, TVodFunctionClass FunctionClass) {
  // The unique_ptr frees the object if the class is not a TVodFunction and the exception is
  // thrown; it is released only once the type is confirmed.
  std::unique_ptr<TComponent> made(FunctionClass->Create(Series->Owner()));
  auto* function = dynamic_cast<TVodFunction*>(made.get());
  if (!function) throw EClassNotFound("Class " + FunctionClass->Name + " not found");
  made.release();
  function->SetName(VodGetUniqueName(Series->Owner(), "VodFunction"));
  function->SetParentSeries(Series);
  return function;
}

TChartSeries* CloneChartSeries(TChartSeries* Series) { return CloneChartSeries(Series, Series->Owner(), ChartOf(Series)); }

TChartSeries* CloneChartSeries(TChartSeries* Series, TCustomAxisPanel* Chart) {
  return CloneChartSeries(Series, Series->Owner(), Chart);
}

TChartSeries* CloneChartSeries(TChartSeries* Series, TComponent* Owner, TCustomAxisPanel* Chart) {
  // The clone is created by class name, so the series' class must be known to ComponentClasses.
  std::unique_ptr<TComponent> made = ComponentClasses().Create(Series->ClassName(), Owner);
  auto* clone = dynamic_cast<TChartSeries*>(made.get());
  if (!clone) throw EClassNotFound("Class " + Series->ClassName() + " not found");
  made.release();
  clone->SetName(GetNewSeriesName(Owner));
  clone->SetParentChart(Chart);
  if (TVodFunction* function = Series->Function()) {
    std::unique_ptr<TComponent> madeFunction = ComponentClasses().Create(function->ClassName(), Owner);
    // If the created object is not a TVodFunction it is freed at scope end, and the clone gets no
    // function.
    if (auto* copy = dynamic_cast<TVodFunction*>(madeFunction.get())) {
      madeFunction.release();
      copy->SetName(VodGetUniqueName(Owner, "VodFunction"));
      copy->Assign(function);
      copy->SetParentSeries(clone);
    }
  }
  // Settings are copied after the function is attached.
  clone->Assign(Series);
  return clone;
}

TVodCustomTool* CloneChartTool(TVodCustomTool* Tool, TComponent* Owner) {
  std::unique_ptr<TComponent> made = ComponentClasses().Create(Tool->ClassName(), Owner);
  auto* clone = dynamic_cast<TVodCustomTool*>(made.get());
  if (!clone) throw EClassNotFound("Class " + Tool->ClassName() + " not found");
  made.release();
  clone->SetName(VodGetUniqueName(Owner, "ChartTool"));
  clone->Assign(Tool);
  return clone;
}

void AssignSeries(TChartSeries*& Old, TChartSeries*& New) {
  if (Old == New) return;
  New->Assign(Old);
  New->AfterDrawValues = Old->AfterDrawValues;
  New->BeforeDrawValues = Old->BeforeDrawValues;
  New->OnAfterAdd = Old->OnAfterAdd;
  New->OnBeforeAdd = Old->OnBeforeAdd;
  New->OnClearValues = Old->OnClearValues;
  New->OnClick = Old->OnClick;
  New->OnDblClick = Old->OnDblClick;
  New->OnGetMarkText = Old->OnGetMarkText;
  // Series that take their values from Old take them from New. Old leaves their sources
  // too, or freeing it would detach them and clear their points.
  for (TChartSeries* linked : std::vector<TChartSeries*>(Old->LinkedSeries())) {
    Old->RemoveLinkedSeries(linked);
    linked->RemoveDataSource(Old);
    if (linked->DataSources().IndexOf(New) == -1) linked->InternalAddDataSource(New);
  }
  TCustomAxisPanel* chart = ChartOf(Old);
  if (chart) {
    for (int i = 0; i < chart->Tools().Count(); ++i)
      if (auto* tool = dynamic_cast<TVodCustomToolSeries*>(chart->Tools().Get(i)); tool && tool->Series() == Old)
        tool->SetSeries(New);
    // When New is already in the list, the exchange puts it at Old's position.
    if (chart->SeriesList().IndexOf(New) != -1) chart->ExchangeSeries(Old, New);
  }
  const std::string name = Old->Name();
  delete Old;
  Old = nullptr;
  // The name is set after Old is deleted, so it is no longer taken.
  New->SetName(name);
  if (TCustomAxisPanel* newChart = ChartOf(New)) newChart->BroadcastSeriesEvent(New, seDataChanged);
  New->CheckDataSource();
}

void ChangeSeriesType(TChartSeries*& Series, TChartSeriesClass NewClass) {
  if (Series->ClassName() == NewClass->Name) return;
  // The new series is made with the same owner and chart, takes over everything from the old one,
  // and replaces the caller's pointer.
  TChartSeries* made = CreateNewSeries(Series->Owner(), ChartOf(Series), NewClass);
  AssignSeries(Series, made);
  Series = made;
}

void ChangeAllSeriesType(TCustomAxisPanel* Chart, TChartSeriesClass NewClass) {
  for (int i = 0; i < Chart->SeriesCount(); ++i) {
    TChartSeries* series = Chart->GetSeries(i);
    // series is a local copy, so the caller's loop keeps its index while each series is replaced.
    ChangeSeriesType(series, NewClass);
  }
}

void PaintSeriesLegend(TChartSeries* Series, TCanvas* ACanvas, const TRect& Rect, TCustomChart* Chart) {
  std::unique_ptr<TCustomChart> temporary;
  const bool placed = Series->ParentChart() == nullptr;
  // A series without a chart is attached for the drawing, to Chart or to a temporary chart, and
  // detached again at the end.
  if (placed) {
    if (!Chart) {
      temporary = std::make_unique<TCustomChart>(nullptr);
      Chart = temporary.get();
    }
    Series->SetParentChart(Chart);
  }
  auto* chart = dynamic_cast<TCustomChart*>(Series->ParentChart());
  if (chart) {
    ACanvas->Brush().SetStyle(bsSolid);
    ACanvas->Brush().SetColor(chart->Legend().Color());
    chart->Legend().PrepareSymbolPen();
    TCanvas3D& canvas = chart->Canvas();
    // Drawing happens only on canvases without full rotation. There the 3D canvas draws onto
    // ACanvas for the call, and its old target is put back afterwards.
    if (!canvas.GetSupportsFullRotation()) {
      TCanvas* saved = canvas.TargetCanvas;
      canvas.SetCanvas(ACanvas);
      canvas.FrontPlaneBegin();
      Series->DrawLegend(-1, Rect);
      canvas.FrontPlaneEnd();
      canvas.SetCanvas(saved);
    }
  }
  // Detached before the temporary chart is freed at scope end.
  if (placed) Series->SetParentChart(nullptr);
}

// ---- themes and dragging ----

void TChartTheme::Apply() {
  if (!FChart) return;
  // Both the standard axes and the custom axes get the theme's axis changes.
  for (int i = 0; i < FChart->Axes().Count(); ++i) ChangeAxis(FChart->Axes().Get(i));
  for (int i = 0; i < FChart->CustomAxes()->Count(); ++i) ChangeAxis(FChart->CustomAxes()->Get(i));
}

std::string TChartTheme::Description() const { return VodMsg_ThemeDefault; }

TCursor TVodDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? VodDragCursor : crNoDrop; }

}  // namespace lt
