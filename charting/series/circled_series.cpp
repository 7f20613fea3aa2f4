// The circled series base: the circle's place and radii for each paint, its rotation and
// back colour, and the conversions between angles and pixels.

#include <cmath>
#include <numbers>

#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"
#include "charting/engine/axis.h"
#include "charting/series/pie_series.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

TCircledShadow::TCircledShadow(TNotifyEvent ChangedEvent) : TVodShadow(std::move(ChangedEvent)) {
  InitValues(DefaultColor, 3);
}

TCircledSeries::TCircledSeries(TComponent* AOwner) : TChartSeries(AOwner) {
  // Both owned objects report changes through CanvasChanged, like any other change of the series'
  // look.
  const TNotifyEvent changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FShadow = std::make_unique<TCircledShadow>(changed);
  FCircleGradient = std::make_unique<TVodGradient>(changed);
  // Every point is drawn, wherever its X value lies.
  VisibleRangeByX = false;
  XValues()->SetName(VodMsg_ValuesAngle);
}

// Hands the chart's 3D options back if a saved copy is still held.
TCircledSeries::~TCircledSeries() { SetParentProperties(false); }

TCustomVodPanel* TCircledSeries::ChartPanel() const { return ParentChart() ? ParentChart()->Panel() : nullptr; }

// ---- properties ----

bool TCircledSeries::OfThisClass(const TChartSeries* Series) const {
  return dynamic_cast<const TCircledSeries*>(Series) != nullptr;
}

bool TCircledSeries::SameClass(const TChartSeries* Series) const {
  const auto* circled = dynamic_cast<const TCircledSeries*>(Series);
  // Asked both ways, so the answer does not depend on which series asks.
  return OfThisClass(Series) || (circled && circled->OfThisClass(this));
}

// Runs Action on every circled series of the chart that accepts this one as its class, this one
// included; with no chart, only on this one. The shared setters use it so that matching series
// keep one circle setting.
template <class F>
void TCircledSeries::ForEachOfMyClass(F Action) {
  if (!ParentChart()) {
    Action(*this);
    return;
  }
  for (int i = 0; i < ParentChart()->SeriesCount(); ++i) {
    auto* circled = dynamic_cast<TCircledSeries*>(ParentChart()->GetSeries(i));
    if (circled && circled->OfThisClass(this)) Action(*circled);
  }
}

void TCircledSeries::SetCircled(bool Value) {
  // Outside loading, switching Circled resets both custom radii to 0 on every matching series,
  // directly rather than through their setters.
  const bool loading = HasState(csLoading);
  ForEachOfMyClass([Value, loading](TCircledSeries& Series) {
    Series.SetBooleanProperty(Series.FCircled, Value);
    if (!loading) Series.FCustomXRadius = Series.FCustomYRadius = 0;
  });
}

void TCircledSeries::SetCustomXRadius(int Value) {
  ForEachOfMyClass([Value](TCircledSeries& Series) { Series.SetIntegerProperty(Series.FCustomXRadius, Value); });
}

void TCircledSeries::SetCustomYRadius(int Value) {
  ForEachOfMyClass([Value](TCircledSeries& Series) { Series.SetIntegerProperty(Series.FCustomYRadius, Value); });
}

void TCircledSeries::SetRotationAngle(int Value) {
  // The remainder keeps the sign: 370 gives 10, and -30 stays -30.
  SetIntegerProperty(FRotationAngle, Value % 360);
  FRotation = FRotationAngle * VodPiStep;
}

// ---- the chart's 3D view ----

void TCircledSeries::SetParentProperties(bool EnableParentProps) {
  TCustomVodPanel* panel = ChartPanel();
  if (!panel) return;
  if (EnableParentProps) {
    // Saves only once, so a second save cannot store options already changed by
    // InitCustom3DOptions.
    if (FSaved3DOptions || panel->Canvas().GetSupportsFullRotation()) return;
    FSaved3DOptions = std::make_unique<TView3DOptions>(nullptr);
    FSaved3DOptions->Assign(&panel->View3DOptions());
    InitCustom3DOptions();
  } else if (FSaved3DOptions) {
    // During chart destruction the copy is dropped without being written back.
    if (!ParentChart()->IsDestroying()) panel->View3DOptions().Assign(FSaved3DOptions.get());
    FSaved3DOptions.reset();
  }
}

void TCircledSeries::Added() {
  TChartSeries::Added();
  if (Active()) SetParentProperties(true);
}

void TCircledSeries::Removed() {
  SetParentProperties(false);
  TChartSeries::Removed();
}

void TCircledSeries::SetActive(bool Value) {
  TChartSeries::SetActive(Value);
  SetParentProperties(Value);
}

// ---- geometry ----

void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, int& X, int& Y) const {
  // Screen Y grows downward, so the sine is subtracted: centre (100, 100), radii 50, no rotation
  // and angle π/2 give (100, 50).
  const double a = FRotation + Angle;
  X = Round(std::cos(a) * AXRadius) + FCircleXCenter;
  Y = FCircleYCenter - Round(std::sin(a) * AYRadius);
}

// Inverts AngleToPos: the offsets over the radii map the ellipse to a unit circle, atan2 is moved
// into 0..2π, then the rotation is removed and the angle wrapped again. Centre (100, 100), radii
// 50 and 25 and point (150, 75) give atan2(1, 1) = π/4.
double TCircledSeries::PointToAngle(int X, int Y) const {
  constexpr double twoPi = 2 * std::numbers::pi;
  double result;
  if (X != FCircleXCenter) {
    result = FXRadius == 0 || FYRadius == 0
                 ? 0
                 : std::atan2(static_cast<double>(FCircleYCenter - Y) / FYRadius,
                              static_cast<double>(X - FCircleXCenter) / FXRadius);
  } else {
    // On the centre's column atan2 is not used: above or on the centre gives π/2, below gives
    // −π/2.
    result = Y <= FCircleYCenter ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  }
  if (result < 0) result += twoPi;
  result -= FRotation;
  if (result < 0) result += twoPi;
  return result;
}

// Scales the offset so that a full radius equals the vertical axis range, then adds the axis
// minimum: axis 0..10, radii 50 and a point 30 pixels right of centre give 6. No axis, a zero
// range or a zero radius gives 0.
double TCircledSeries::PointToRadius(int X, int Y) const {
  const TChartAxis* axis = GetVertAxis();
  const double range = axis ? axis->Maximum() - axis->Minimum() : 0;
  if (range == 0 || FXRadius == 0 || FYRadius == 0) return 0;
  const double dx = static_cast<double>(X - FCircleXCenter) * range / FXRadius;
  const double dy = static_cast<double>(Y - FCircleYCenter) * range / FYRadius;
  return VodDistance(dx, dy) + axis->Minimum();
}

TColor TCircledSeries::CalcCircleBackColor() const {
  // clVodColor follows the chart: white when printing, else an opaque back wall's colour, else the
  // panel colour.
  TColor result = FCircleBackColor;
  TCustomVodPanel* panel = ChartPanel();
  if (result != clVodColor || !panel) return result;
  if (panel->Printing) {
    result = clWhite;
  } else if (auto* chart = dynamic_cast<TCustomChart*>(panel); chart && !chart->BackWall().Transparent()) {
    result = chart->BackWall().Color();
  }
  return result == clVodColor ? panel->Color() : result;
}

// An odd size loses a pixel at the right or bottom so the centre is a whole pixel, and each side
// is at least 4: left 10, right 25 becomes right 24.
void TCircledSeries::AdjustCircleRect() {
  TRect& r = FCircleRect;
  if ((r.Right - r.Left) % 2 != 0) --r.Right;
  if ((r.Bottom - r.Top) % 2 != 0) --r.Bottom;
  if (r.Right - r.Left < 4) r.Right = r.Left + 4;
  if (r.Bottom - r.Top < 4) r.Bottom = r.Top + 4;
  FCircleWidth = r.Right - r.Left;
  FCircleHeight = r.Bottom - r.Top;
  RectCenter(r, FCircleXCenter, FCircleYCenter);
}

void TCircledSeries::CalcRadius() {
  // A non-zero custom radius overrides the rectangle, which is rebuilt around the same centre:
  // centre (200, 150), X radius 80 and height 100 give (120, 100, 280, 200).
  if (FCustomXRadius != 0) {
    FXRadius = FCustomXRadius;
    FCircleWidth = 2 * FXRadius;
  } else {
    FXRadius = FCircleWidth / 2;
  }
  if (FCustomYRadius != 0) {
    FYRadius = FCustomYRadius;
    FCircleHeight = 2 * FYRadius;
  } else {
    FYRadius = FCircleHeight / 2;
  }
  FCircleRect = {FCircleXCenter - FXRadius, FCircleYCenter - FYRadius, FCircleXCenter + FXRadius,
                 FCircleYCenter + FYRadius};
}

// Applies the custom radii, then trims the longer side so the circle looks round on the device;
// ChartPanel() must not be null.
void TCircledSeries::CalcCircledRatio() {
  CalcRadius();
  TCanvas3D& canvas = ChartPanel()->Canvas();
  // Pixels per millimetre across over pixels per millimetre down.
  double ratio = 1;
  if (HDC dc = canvas.GetHandle(); dc && dc->DeviceCaps(VERTRES) != 0)
    ratio = static_cast<double>(dc->DeviceCaps(HORZRES)) / dc->DeviceCaps(VERTRES);
  const double screen = TCustomVodPanel::ScreenRatio(canvas);
  if (screen != 0) ratio /= screen;
  // Ratio 1 with radii 100 across and 80 down trims 20 from the left and the right, leaving a
  // width of 160.
  if (FXRadius <= Round(FYRadius * ratio)) {
    const int d = FYRadius - Round(FXRadius / ratio);
    FCircleRect.Top += d;
    FCircleRect.Bottom -= d;
  } else {
    const int d = FXRadius - Round(FYRadius * ratio);
    FCircleRect.Left += d;
    FCircleRect.Right -= d;
  }
  AdjustCircleRect();
}

void TCircledSeries::DoBeforeDrawValues() {
  TChartSeries::DoBeforeDrawValues();
  TCustomVodPanel* panel = ChartPanel();
  if (!panel) return;
  FCircleRect = panel->ChartRect;
  AdjustCircleRect();
  // Marks get room around the circle: down, the font height plus the callout length plus twice a
  // visible frame's width; across, a 'W' plus the widest mark plus the same.
  if (Marks().Visible() && FAdjustCircleForMarks) {
    int d = Marks().Callout().Length();
    if (Marks().Frame().Visible()) d += 2 * Marks().Frame().Width();
    TCanvas3D& canvas = panel->Canvas();
    canvas.AssignFont(&Marks().Font());
    const int vertical = canvas.GetFontHeight() + d;
    const int horizontal = canvas.TextWidth(std::string("W")) + ParentChart()->MaxMarkWidth() + d;
    FCircleRect = {FCircleRect.Left + horizontal, FCircleRect.Top + vertical, FCircleRect.Right - horizontal,
                   FCircleRect.Bottom - vertical};
    AdjustCircleRect();
    if (FCircled) CalcCircledRatio();
    CalcRadius();
  }
  CheckOtherSeriesMarks();
  if (FCircled) CalcCircledRatio();
  CalcRadius();
}

// Copies the rectangle of the first active same-class series with visible marks, so that they
// share one circle; if that first one is this series, nothing changes. That first series finds
// itself when asked, so the call at i > self goes no deeper.
void TCircledSeries::CheckOtherSeriesMarks() {
  IAxisPanel* chart = ParentChart();
  const int self = SeriesIndexInChart(this);
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    auto* other = dynamic_cast<TCircledSeries*>(chart->GetSeries(i));
    if (!other || !other->Active() || !SameClass(other) || !other->Marks().Visible()) continue;
    if (other == this) return;
    // Its circle is not placed yet when it paints after this one.
    if (i > self) other->DoBeforeDrawValues();
    FCircleRect = other->FCircleRect;
    AdjustCircleRect();
    CalcRadius();
    return;
  }
}

// ---- drawing ----

void TCircledSeries::DrawCircleGradient() {
  TCustomVodPanel* panel = ChartPanel();
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  // The shadow is drawn first so the gradient paints over it; the ellipse clip must be undone
  // afterwards.
  if (FShadow->Visible()) FShadow->DrawEllipse(canvas, FCircleRect, EndZ);
  TRect r = panel->View3D() ? canvas.CalcRect3D(FCircleRect, EndZ) : FCircleRect;
  r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
  canvas.ClipEllipse(r, false);
  FCircleGradient->Draw(canvas, r);
  canvas.UnClipRectangle();
}

void TCircledSeries::PrepareLegendCanvas(int, TColor& BackColor, TBrushStyle&) { BackColor = CalcCircleBackColor(); }

// ---- copying and publishing ----

void TCircledSeries::Assign(const TPersistent* Source) {
  TChartSeries::Assign(Source);
  const auto* other = dynamic_cast<const TCircledSeries*>(Source);
  if (!other || other == this) return;
  FCircled = other->FCircled;
  // Goes through the setter so that FRotation follows; the other fields are set directly, which
  // leaves the other series of the chart unchanged.
  SetRotationAngle(other->FRotationAngle);
  FCustomXRadius = other->FCustomXRadius;
  FCustomYRadius = other->FCustomYRadius;
  FCircleBackColor = other->FCircleBackColor;
  FCircleGradient->Assign(other->FCircleGradient.get());
  FShadow->Assign(other->FShadow.get());
}

void TCircledSeries::GetProperties(TPropList& List) {
  TChartSeries::GetProperties(List);
  List.Color("CircleBackColor", [this] { return FCircleBackColor; }, [this](TColor v) { SetCircleBackColor(v); },
             clVodColor);
  List.Boolean("Circled", [this] { return FCircled; }, [this](bool v) { SetCircled(v); }, false);
  List.Integer("CustomXRadius", [this] { return FCustomXRadius; }, [this](int v) { SetCustomXRadius(v); }, 0);
  List.Integer("CustomYRadius", [this] { return FCustomYRadius; }, [this](int v) { SetCustomYRadius(v); }, 0);
  List.Object("Gradient", [this](bool) -> TPersistent* { return FCircleGradient.get(); });
  List.Integer("RotationAngle", [this] { return FRotationAngle; }, [this](int v) { SetRotationAngle(v); }, 0);
  List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
}

}  // namespace lt
