// How a chart is written to and read from form resources: the published properties of
// the axis panel, the chart control, its titles, legend and walls, its pages and series
// groups, the old property names still read, and the series and tools streamed inside it.

#include "charting/chart/custom_chart.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"

namespace lt {

namespace {

// Shared by the title's Alignment and the legend title's TextAlignment, so both properties stream
// the same value names.
const std::vector<std::string> kAlignments{"taLeftJustify", "taRightJustify", "taCenter"};
// Unit names used by the legend's PositionUnits property.
const std::vector<std::string> kUnits{"muPercent", "muPixels"};

// Publishes Lines as the object property "Text", and marks it stored only while it holds at least
// one line. An empty text list is therefore not written at all.
void TextLines(TPropList& List, TStringList& Lines) {
  // The bool argument of the object getter is ignored; the getter always returns the same Lines
  // object.
  List.Object("Text", [&Lines](bool) -> TPersistent* { return &Lines; });
  List.StoredWhen([&Lines] { return Lines.Count() > 0; });
}

}  // namespace

// ---- titles ----

void TVodCustomShapePosition::GetProperties(TPropList& List) {
  // The default is the object's own FDefaultCustomPosition rather than a constant, so whether the
  // value counts as default depends on the instance.
  List.Boolean("CustomPosition", [this] { return FCustomPosition; }, [this](bool v) { SetCustomPosition(v); },
               FDefaultCustomPosition);
  // Left and Top are stored only when IsLeftStored and IsTopStored say so. The 0 passed here is
  // not what decides it.
  List.Integer("Left", [this] { return Left(); }, [this](int v) { SetLeft(v); }, 0);
  List.StoredWhen([this] { return IsLeftStored(); });
  List.Integer("Top", [this] { return Top(); }, [this](int v) { SetTop(v); }, 0);
  List.StoredWhen([this] { return IsTopStored(); });
}

// The inherited position properties (CustomPosition, Left, Top) are published first; the title's
// own properties follow.
void TChartTitle::GetProperties(TPropList& List) {
  TVodCustomShapePosition::GetProperties(List);
  List.Boolean("AdjustFrame", [this] { return FAdjustFrame; }, [this](bool v) { SetAdjustFrame(v); }, true);
  List.Enumeration<TAlignment>("Alignment", kAlignments, [this] { return FAlignment; },
                               [this](TAlignment v) { SetAlignment(v); }, taCenter);
  // Inherited shape properties are published by name here, between the title's own entries.
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush", "Color", "Font", "Frame", "Gradient", "Picture", "Shadow",
                           "ShapeStyle", "TextFormat", "Transparency", "Transparent", "Visible"});
  TextLines(List, *FText);
  // VertMargin defaults to 5 for titles, while the legend's VertMargin defaults to 0.
  List.Integer("VertMargin", [this] { return FVertMargin; }, [this](int v) { SetVertMargin(v); }, 5);
}

// ---- legend ----

void TLegendSymbol::GetProperties(TPropList& List) {
  List.Boolean("Continuous", [this] { return FContinuous; }, [this](bool v) { SetContinuous(v); }, false);
  List.Boolean("DefaultPen", [this] { return FDefaultPen; }, [this](bool v) { SetDefaultPen(v); }, true);
  // Gradient, Pen and Shadow are sub-objects held by unique_ptr and published as nested objects,
  // not as values.
  List.Object("Gradient", [this](bool) -> TPersistent* { return FGradient.get(); });
  List.Object("Pen", [this](bool) -> TPersistent* { return FPen.get(); });
  List.Enumeration<TLegendSymbolPosition>("Position", {"spLeft", "spRight"}, [this] { return FPosition; },
                                          [this](TLegendSymbolPosition v) { SetPosition(v); }, spLeft);
  List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
  List.Boolean("Squared", [this] { return FSquared; }, [this](bool v) { SetSquared(v); }, false);
  List.Boolean("Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, true);
  // Width 20 is read together with WidthUnits, so by default it is 20 in lcsPercent, not in
  // pixels.
  List.Integer("Width", [this] { return FWidth; }, [this](int v) { SetWidth(v); }, 20);
  List.Enumeration<TLegendSymbolSize>("WidthUnits", {"lcsPercent", "lcsPixels"}, [this] { return FWidthUnits; },
                                      [this](TLegendSymbolSize v) { SetWidthUnits(v); }, lcsPercent);
}

// Starts from the plain shape properties (TVodShape), not from the position properties used by
// titles and the legend itself.
void TLegendTitle::GetProperties(TPropList& List) {
  TVodShape::GetProperties(List);
  TextLines(List, *FText);
  List.Enumeration<TAlignment>("TextAlignment", kAlignments, [this] { return FTextAlignment; },
                               [this](TAlignment v) { SetTextAlignment(v); }, taLeftJustify);
}

void TChartLegend::GetProperties(TPropList& List) {
  // Built once, on the first call. Each name stands for one TLegendTextStyle value.
  static const std::vector<std::string> textStyles{
      "ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
      "ltsXValue", "ltsValue",    "ltsPercent",    "ltsXAndValue",   "ltsXAndPercent"};
  // Adds CustomPosition, Left and Top ahead of the legend's own entries.
  TVodCustomShapePosition::GetProperties(List);
  List.Enumeration<TLegendAlignment>("Alignment", {"laLeft", "laRight", "laTop", "laBottom"},
                                     [this] { return Alignment(); }, [this](TLegendAlignment v) { SetAlignment(v); },
                                     laRight);
  // Inherited properties are published by name in small groups between the legend's own entries.
  // This keeps the whole list in alphabetical order, from Alignment through Visible.
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush"});
  List.Boolean("CheckBoxes", [this] { return CheckBoxes(); }, [this](bool v) { SetCheckBoxes(v); }, false);
  List.Enumeration<TCheckBoxesStyle>("CheckBoxesStyle", {"cbsCheck", "cbsRadio"}, [this] { return CheckBoxesStyle(); },
                                     [this](TCheckBoxesStyle v) { SetCheckBoxesStyle(v); }, cbsCheck);
  PublishProperties(List, {"Color"});
  List.Integer("ColorWidth", [this] { return ColorWidth(); }, [this](int v) { SetColorWidth(v); }, 20);
  // CurrentPage is a boolean that defaults to true.
  List.Boolean("CurrentPage", [this] { return CurrentPage(); }, [this](bool v) { SetCurrentPage(v); }, true);
  List.Object("DividingLines", [this](bool) -> TPersistent* { return &DividingLines(); });
  List.Integer("FirstValue", [this] { return FirstValue(); }, [this](int v) { SetFirstValue(v); }, 0);
  PublishProperties(List, {"Font"});
  List.Boolean("FontSeriesColor", [this] { return FontSeriesColor(); }, [this](bool v) { SetFontSeriesColor(v); },
               false);
  PublishProperties(List, {"Frame", "Gradient"});
  List.Integer("HorizMargin", [this] { return HorizMargin(); }, [this](int v) { SetHorizMargin(v); }, 0);
  List.Boolean("Inverted", [this] { return Inverted(); }, [this](bool v) { SetInverted(v); }, false);
  List.Integer("LeftPercent", [this] { return LeftPercent(); }, [this](int v) { SetLeftPercent(v); }, 0);
  List.Enumeration<TLegendStyle>("LegendStyle", {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"},
                                 [this] { return LegendStyle(); }, [this](TLegendStyle v) { SetLegendStyle(v); },
                                 lsAuto);
  // MaxNumRows defaults to 10, and TopPos below also defaults to 10; both are stored only when
  // they differ from those values.
  List.Integer("MaxNumRows", [this] { return MaxNumRows(); }, [this](int v) { SetMaxNumRows(v); }, 10);
  PublishProperties(List, {"Picture"});
  // PositionUnits defaults to muPixels.
  List.Enumeration<TVodUnits>("PositionUnits", kUnits, [this] { return PositionUnits(); },
                              [this](TVodUnits v) { SetPositionUnits(v); }, muPixels);
  List.Boolean("ResizeChart", [this] { return ResizeChart(); }, [this](bool v) { SetResizeChart(v); }, true);
  PublishProperties(List, {"Shadow", "ShapeStyle"});
  List.Object("Symbol", [this](bool) -> TPersistent* { return &Symbol(); });
  // The default text style is ltsLeftValue, not ltsPlain.
  List.Enumeration<TLegendTextStyle>("TextStyle", textStyles, [this] { return TextStyle(); },
                                     [this](TLegendTextStyle v) { SetTextStyle(v); }, ltsLeftValue);
  List.Object("Title", [this](bool) -> TPersistent* { return &Title(); });
  List.Integer("TopPercent", [this] { return TopPercent(); }, [this](int v) { SetTopPercent(v); }, 0);
  List.Integer("TopPos", [this] { return TopPos(); }, [this](int v) { SetTopPos(v); }, 10);
  PublishProperties(List, {"Transparency", "Transparent"});
  List.Integer("VertMargin", [this] { return VertMargin(); }, [this](int v) { SetVertMargin(v); }, 0);
  List.Integer("VertSpacing", [this] { return VertSpacing(); }, [this](int v) { SetVertSpacing(v); }, 0);
  PublishProperties(List, {"Visible"});
}

// ---- walls ----

void TChartWall::GetProperties(TPropList& List) {
  List.Boolean("AutoHide", [this] { return AutoHide(); }, [this](bool v) { SetAutoHide(v); }, false);
  PublishProperties(List, {"Brush"});
  // Each wall supplies its own default colour through DefaultColor(), so a colour equal to that
  // wall's default is not written.
  List.Color("Color", [this] { return Color(); }, [this](TColor v) { SetColor(v); }, DefaultColor());
  List.Boolean("Dark3D", [this] { return Dark3D(); }, [this](bool v) { SetDark3D(v); }, true);
  // StartPosition 0 and EndPosition 100 are the defaults for the wall's extent.
  List.Integer("EndPosition", [this] { return EndPosition(); }, [this](int v) { SetEndPosition(v); }, 100);
  PublishProperties(List, {"Gradient", "Pen", "Picture", "Shadow"});
  List.Integer("Size", [this] { return Size(); }, [this](int v) { SetSize(v); }, 0);
  List.Integer("StartPosition", [this] { return StartPosition(); }, [this](int v) { SetStartPosition(v); }, 0);
  PublishProperties(List, {"Transparency", "Transparent"});
  // Every wall defaults to visible except the right wall. For a TChartRightWall the cast succeeds
  // and the default becomes false, so a visible right wall is written as Visible true.
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); },
               dynamic_cast<const TChartRightWall*>(this) == nullptr);
}

// ---- pages and groups ----

void TChartPage::GetProperties(TPropList& List) {
  List.Boolean("AutoScale", [this] { return FAutoScale; }, [this](bool v) { SetAutoScale(v); }, false);
  // Current defaults to 1 and MaxPointsPerPage to 0.
  List.Integer("Current", [this] { return FCurrent; }, [this](int v) { SetCurrent(v); }, 1);
  List.Integer("MaxPointsPerPage", [this] { return FMaxPointsPerPage; }, [this](int v) { SetMaxPointsPerPage(v); }, 0);
  List.Boolean("ScaleLastPage", [this] { return FScaleLastPage; }, [this](bool v) { SetScaleLastPage(v); }, true);
}

void TSeriesGroup::GetProperties(TPropList& List) {
  // Active is streamed as one of three names; gaSome stands between all and none.
  List.Enumeration<TSeriesGroupActive>("Active", {"gaYes", "gaNo", "gaSome"}, [this] { return Active(); },
                                       [this](TSeriesGroupActive v) { SetActive(v); }, gaYes);
  List.String("Name", [this] { return FName; }, [this](const std::string& v) { SetName(v); }, "");
}

// Series are streamed by name under "Series", because the series a group names may not exist yet
// when the group is read. Reading only collects the names; LinkSeries resolves them later. Writing
// takes the names of the series currently linked in FSeries. Whether the property is written is
// decided by IsSeriesStored().
void TSeriesGroup::DefineProperties(TFiler& Filer) {
  Filer.DefineProperty(
      "Series",
      [this](TReader& Reader) {
        std::vector<std::string> names = ReadStrings(Reader);
        // Names are appended rather than replacing the list, so repeated reads before linking
        // accumulate.
        FSeriesNames.insert(FSeriesNames.end(), names.begin(), names.end());
      },
      [this](TWriter& Writer) {
        std::vector<std::string> names;
        // Only linked series are written. Names still pending in FSeriesNames are not written
        // back.
        for (const TChartSeries* series : FSeries.Items()) names.push_back(series->Name());
        WriteStrings(Writer, names);
      },
      IsSeriesStored());
}

// Resolves the pending names against ChartSeries by case-insensitive name match. std::exchange
// empties FSeriesNames, so a second call adds nothing new. Each series is added at most once:
// names {"Series1", "series1"} with one series named "Series1" add it once. A name with no
// matching series is dropped.
void TSeriesGroup::LinkSeries(const TCustomSeriesList& ChartSeries) {
  for (const std::string& name : std::exchange(FSeriesNames, {}))
    for (TChartSeries* series : ChartSeries.Items())
      if (SameText(series->Name(), name) && FSeries.IndexOf(series) == -1) FSeries.Add(series);
}

// ---- the axis panel ----

void TCustomAxisPanel::GetProperties(TPropList& List) {
  // The base panel's properties come first; the axis panel's own entries follow.
  TCustomVodPanelExtended::GetProperties(List);
  List.Boolean("AxisBehind", [this] { return FAxisBehind; }, [this](bool v) { SetAxisBehind(v); }, true);
  List.Boolean("AxisVisible", [this] { return FAxisVisible; }, [this](bool v) { SetAxisVisible(v); }, true);
  // The axes are held as raw pointers and published as nested objects.
  List.Object("BottomAxis", [this](bool) -> TPersistent* { return FBottomAxis; });
  List.Integer("Chart3DPercent", [this] { return FChart3DPercent; }, [this](int v) { Set3DPercent(v); }, 15);
  List.Boolean("ClipPoints", [this] { return FClipPoints; }, [this](bool v) { SetClipPoints(v); }, true);
  // CustomAxes and SeriesGroups are streamed as collections, not as single objects.
  List.Collection("CustomAxes", [this] { return FCustomAxes.get(); });
  List.Object("DepthAxis", [this](bool) -> TPersistent* { return FDepthAxis; });
  List.Object("DepthTopAxis", [this](bool) -> TPersistent* { return FDepthTopAxis; });
  List.Object("LeftAxis", [this](bool) -> TPersistent* { return FLeftAxis; });
  List.Object("Pages", [this](bool) -> TPersistent* { return FPage.get(); });
  List.Object("RightAxis", [this](bool) -> TPersistent* { return FRightAxis; });
  List.Collection("SeriesGroups", [this] { return &SeriesGroups(); });
  List.Object("TopAxis", [this](bool) -> TPersistent* { return FTopAxis; });
  List.Boolean("View3DWalls", [this] { return FView3DWalls; }, [this](bool v) { SetView3DWalls(v); }, true);
}

// Group linking must wait until Loaded, because by then the chart's series have been read into
// SeriesList and the names collected by each group can be matched.
void TCustomAxisPanel::Loaded() {
  TCustomVodPanelExtended::Loaded();
  TSeriesGroups& groups = SeriesGroups();
  for (int i = 0; i < groups.Count(); ++i) groups.Items(i)->LinkSeries(SeriesList());
}

// These old property names are read only. Each is defined with no writer and stored false, so a
// stream read from an older form still sets the page values, but they are never written again.
void TCustomAxisPanel::DefineProperties(TFiler& Filer) {
  TCustomVodPanelExtended::DefineProperties(Filer);
  // The old values are routed to the Read methods rather than to the Pages object's setters.
  Filer.DefineProperty("MaxPointsPerPage", [this](TReader& Reader) { ReadMaxPointsPerPage(Reader.ReadInteger()); },
                       nullptr, false);
  Filer.DefineProperty("Page", [this](TReader& Reader) { ReadPage(Reader.ReadInteger()); }, nullptr, false);
  Filer.DefineProperty("ScaleLastPage", [this](TReader& Reader) { ReadScaleLastPage(Reader.ReadBoolean()); },
                       nullptr, false);
}

// ---- the chart ----

void TCustomChart::GetProperties(TPropList& List) {
  // The axis panel's properties come first; the chart adds its walls, titles, legend and frame as
  // nested objects.
  TCustomAxisPanel::GetProperties(List);
  List.Object("BackWall", [this](bool) -> TPersistent* { return &BackWall(); });
  List.Object("BottomWall", [this](bool) -> TPersistent* { return &BottomWall(); });
  List.Object("Foot", [this](bool) -> TPersistent* { return FFoot.get(); });
  List.Object("Frame", [this](bool) -> TPersistent* { return GetFrame(); });
  List.Object("LeftWall", [this](bool) -> TPersistent* { return &LeftWall(); });
  List.Object("Legend", [this](bool) -> TPersistent* { return FLegend.get(); });
  List.Object("RightWall", [this](bool) -> TPersistent* { return &RightWall(); });
  // The field is read and written directly, with no setter involved, and defaults to mbRight.
  List.Enumeration<TMouseButton>("ScrollMouseButton", {"mbLeft", "mbRight", "mbMiddle"},
                                 [this] { return ScrollMouseButton; },
                                 [this](TMouseButton v) { ScrollMouseButton = v; }, mbRight);
  List.Object("SubFoot", [this](bool) -> TPersistent* { return FSubFoot.get(); });
  List.Object("SubTitle", [this](bool) -> TPersistent* { return FSubTitle.get(); });
  List.Object("Title", [this](bool) -> TPersistent* { return FTitle.get(); });
}

// After the base children, each tool is handed to Proc in the order of the Tools list. This is
// what makes tools stream as children of the chart.
void TCustomChart::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TCustomAxisPanel::GetChildren(Proc, Root);
  for (int i = 0; i < Tools().Count(); ++i) Proc(Tools().Get(i));
}

// Reports the value list names of the series that feeds ValueList's owner series. Nothing is
// reported when ValueList or its owner is null, or when the owner's data source is not a
// TChartSeries.
void TCustomChart::FillValueSourceItems(TChartValueList* ValueList,
                                        const std::function<void(const std::string&)>& Proc) {
  TChartSeries* owner = ValueList ? ValueList->Owner() : nullptr;
  auto* source = owner ? dynamic_cast<TChartSeries*>(owner->DataSource()) : nullptr;
  if (!source) return;
  for (int i = 0; i < source->ValuesList().Count(); ++i) Proc(source->ValuesList()[i]->Name());
}

// ---- tools ----

TComponent* TVodCustomTool::GetParentComponent() const { return FPanel; }

// Only an axis panel is accepted as parent, and it becomes the tool's chart. Any other component
// is ignored and the parent stays unchanged. GetParentComponent above returns that chart (FPanel)
// when the tool is streamed.
void TVodCustomTool::SetParentComponent(TComponent* Value) {
  if (auto* chart = dynamic_cast<TCustomAxisPanel*>(Value)) SetParentChart(chart);
}

}  // namespace lt
