// The bar series as objects: construction, properties, copying, streaming, and the
// multi-bar setting they share on a chart.

#include "charting/series/bar_series.h"

#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

// ---- TBarSeriesGradient ----

TBarSeriesGradient::TBarSeriesGradient(TNotifyEvent ChangedEvent) : TCustomVodGradient(std::move(ChangedEvent)) {
  // The gradient starts visible, matching the default of true that GetProperties declares for
  // Visible below.
  SetVisible(true);
}

void TBarSeriesGradient::SetRelative(bool Value) {
  // An unchanged value returns before DoChanged, so setting the same flag again sends no change
  // notification.
  if (FRelative == Value) return;
  FRelative = Value;
  DoChanged();
}

void TBarSeriesGradient::Assign(const TPersistent* Source) {
  // Relative comes only from another bar gradient; the base Assign then copies the remaining
  // gradient settings.
  if (auto* other = dynamic_cast<const TBarSeriesGradient*>(Source)) FRelative = other->FRelative;
  TCustomVodGradient::Assign(Source);
}

void TBarSeriesGradient::GetProperties(TPropList& List) {
  TCustomVodGradient::GetProperties(List);
  List.Boolean("Relative", [this] { return FRelative; }, [this](bool v) { SetRelative(v); }, false);
  // Visible is listed again with a default of true because the constructor makes this gradient
  // visible.
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, true);
}

// ---- TCustomBarSeries: life ----

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FGradient(std::make_unique<TBarSeriesGradient>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FShadow(std::make_unique<TVodShadow>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FTickLines(std::make_unique<TChartHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); })) {
  Marks().SetVisible(true);
  Marks().Callout().InitLength(20);
  // The shadow starts grey with size 0, and DrawValue draws a shadow only when its size is not 0.
  FShadow->InitValues(clGray, 0);
  DrawPastEdge = false;
}

TCustomBarSeries::~TCustomBarSeries() = default;

void TCustomBarSeries::Assign(const TPersistent* Source) {
  // The other != this test keeps a self-assignment out of the block; a source of another kind
  // skips it and reaches only the base Assign.
  if (auto* other = dynamic_cast<const TCustomBarSeries*>(Source); other && other != this) {
    FAutoMarkPosition = other->FAutoMarkPosition;
    FBarWidthPercent = other->FBarWidthPercent;
    FBarStyle = other->FBarStyle;
    FBevelSize = other->FBevelSize;
    FCustomBarSize = other->FCustomBarSize;
    FDark3D = other->FDark3D;
    FDarkPen = other->FDarkPen;
    FDepthPercent = other->FDepthPercent;
    FGradient->Assign(other->FGradient.get());
    FMultiBar = other->FMultiBar;
    FOffsetPercent = other->FOffsetPercent;
    FYOrigin = other->FYOrigin;
    FShadow->Assign(other->FShadow.get());
    FSideMargins = other->FSideMargins;
    FStackGroup = other->FStackGroup;
    FTickLines->Assign(other->FTickLines.get());
    FTransparency = other->FTransparency;
    FUseYOrigin = other->FUseYOrigin;
  }
  // Runs for every source, so the common series settings are copied even when the bar fields are
  // not.
  TChartSeries::Assign(Source);
}

// ---- properties ----

void TCustomBarSeries::SetBarStyle(TBarStyle Value) {
  if (FBarStyle == Value) return;
  FBarStyle = Value;
  Repaint();
}

void TCustomBarSeries::SetMultiBar(TMultiBar Value) {
  if (FMultiBar == Value) return;
  FMultiBar = Value;
  // Pushes the new mode onto every bar series of the same kind on the chart before repainting, so
  // they all lay out their bars the same way.
  SetOtherBars(true);
  Repaint();
}

void TCustomBarSeries::SetSideMargins(bool Value) {
  if (FSideMargins == Value) return;
  FSideMargins = Value;
  // SideMargins is shared in the same way as MultiBar.
  SetOtherBars(true);
  Repaint();
}

void TCustomBarSeries::GetProperties(TPropList& List) {
  // The names follow the declared order of TBarStyle and TMultiBar, so each name lines up with its
  // enum value.
  static const std::vector<std::string> styles{
      "bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse",  "bsArrow",  "bsRectGradient",
      "bsCone",      "bsBevel",   "bsSlantCube",  "bsDiamond",  "bsInvArrow", "bsInvCone"};
  static const std::vector<std::string> multiBars{"mbNone",       "mbSide",    "mbStacked",
                                                  "mbStacked100", "mbSideAll", "mbSelfStack"};
  TChartSeries::GetProperties(List);
  // Each default here matches the field's initial value in the class, for example 70 for
  // BarWidthPercent and mbSide for MultiBar.
  List.Boolean("AutoBarSize", [this] { return FAutoBarSize; }, [this](bool v) { SetAutoBarSize(v); }, false);
  List.Boolean("AutoMarkPosition", [this] { return FAutoMarkPosition; }, [this](bool v) { SetAutoMarkPosition(v); },
               true);
  List.Object("BarBrush", [this](bool) -> TPersistent* { return &Brush(); });
  List.Object("BarPen", [this](bool) -> TPersistent* { return &Pen(); });
  List.Enumeration<TBarStyle>("BarStyle", styles, [this] { return FBarStyle; },
                              [this](TBarStyle v) { SetBarStyle(v); }, bsRectangle);
  List.Integer("BarWidthPercent", [this] { return FBarWidthPercent; }, [this](int v) { SetBarWidthPercent(v); }, 70);
  List.Integer("BevelSize", [this] { return FBevelSize; }, [this](int v) { SetBevelSize(v); }, 1);
  List.Boolean("Dark3D", [this] { return FDark3D; }, [this](bool v) { SetDark3D(v); }, true);
  List.Integer("DarkPen", [this] { return FDarkPen; }, [this](int v) { SetDarkPen(v); }, 0);
  List.Integer("DepthPercent", [this] { return FDepthPercent; }, [this](int v) { SetDepthPercent(v); }, 100);
  List.Object("Gradient", [this](bool) -> TPersistent* { return FGradient.get(); });
  List.Enumeration<TMultiBar>("MultiBar", multiBars, [this] { return FMultiBar; },
                              [this](TMultiBar v) { SetMultiBar(v); }, mbSide);
  List.Integer("OffsetPercent", [this] { return FOffsetPercent; }, [this](int v) { SetOffsetPercent(v); }, 0);
  List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
  List.Boolean("SideMargins", [this] { return FSideMargins; }, [this](bool v) { SetSideMargins(v); }, true);
  List.Integer("StackGroup", [this] { return FStackGroup; }, [this](int v) { SetStackGroup(v); }, 0);
  List.Object("TickLines", [this](bool) -> TPersistent* { return FTickLines.get(); });
  List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 0);
  List.Boolean("UseYOrigin", [this] { return FUseYOrigin; }, [this](bool v) { SetUseYOrigin(v); }, true);
  List.Float("YOrigin", [this] { return FYOrigin; }, [this](double v) { SetYOrigin(v); }, 0);
}

// ---- sharing on a chart ----

void TCustomBarSeries::SetParentChart(IAxisPanel* Value) {
  TChartSeries::SetParentChart(Value);
  // On joining a chart the series adopts MultiBar and SideMargins from the first other bar series
  // of its kind, so a newly added series fits the existing layout; alone, it keeps its own values.
  SetOtherBars(false);
}

void TCustomBarSeries::SetOtherBars(bool SetOthers) {
  IAxisPanel* chart = ParentChart();
  // Without a chart there are no siblings to sync with.
  if (!chart) return;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* series = chart->GetSeries(i);
    // SameClass also matches this series itself, so with SetOthers it is updated too, and without
    // SetOthers the loop has to skip it explicitly.
    if (!SameClass(series)) continue;
    auto* bar = static_cast<TCustomBarSeries*>(series);
    if (SetOthers) {
      bar->FMultiBar = FMultiBar;
      bar->FSideMargins = FSideMargins;
      // A self-stacked series is one bar per series: every point is drawn.
      bar->VisibleRangeByX = FMultiBar != mbSelfStack;
    } else if (bar != this) {
      FMultiBar = bar->FMultiBar;
      FSideMargins = bar->FSideMargins;
      // Stops at the first other series of the kind, so later ones are not consulted.
      return;
    }
  }
}

int TCustomBarSeries::SeriesIndex() const { return SeriesIndexInChart(this); }

// ---- points ----

int TCustomBarSeries::AddBar(double Value, const std::string& Label, TColor Color) {
  // Returns the index that Add gives the new point.
  return Add(Value, Label, Color);
}

TBarStyle TCustomBarSeries::GetBarStyle(int ValueIndex) {
  TBarStyle style = FBarStyle;
  // The handler can replace the style for this one point; without a handler every point uses
  // BarStyle.
  if (OnGetBarStyle) OnGetBarStyle(this, ValueIndex, style);
  return style;
}

// ---- TBarSeries ----

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
  // Upright bars shade along their length, from top to bottom.
  Gradient().SetDirection(gdTopBottom);
  YValues()->SetName(VodMsg_ValuesBar);
}

// Also true for classes derived from TBarSeries, but not for THorizBarSeries, which derives from
// TCustomBarSeries directly.
bool TBarSeries::SameClass(const TChartSeries* Series) const { return dynamic_cast<const TBarSeries*>(Series); }

void TBarSeries::GetProperties(TPropList& List) {
  TCustomBarSeries::GetProperties(List);
  List.Integer("CustomBarWidth", [this] { return CustomBarWidth(); }, [this](int v) { SetCustomBarWidth(v); }, 0);
}

// ---- THorizBarSeries ----

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
  SetHorizontal();
  // Lying bars are placed by Y, so the Y values are kept ascending while X, which holds the value,
  // keeps no order.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  Gradient().SetDirection(gdLeftRight);
  MandatoryValueList()->SetName(VodMsg_ValuesBar);
}

bool THorizBarSeries::SameClass(const TChartSeries* Series) const {
  // True only for THorizBarSeries and its subclasses, so upright and lying bars never share slots
  // or the multi-bar setting.
  return dynamic_cast<const THorizBarSeries*>(Series);
}

void THorizBarSeries::GetProperties(TPropList& List) {
  TCustomBarSeries::GetProperties(List);
  List.Integer("CustomBarHeight", [this] { return CustomBarHeight(); }, [this](int v) { SetCustomBarHeight(v); },
               0);
}

}  // namespace lt
