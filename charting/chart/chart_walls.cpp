/*
 * Holds the settings of the chart walls and the parts of wall drawing that each wall can do alone:
 * its vertical extent from the chart rectangle, and the transparency and gradient of a side wall.
 * TCustomChart's drawing code calls these, ending each blend begun here through DoEndBlending.
 * Four subclasses differ only in their default colour, transparency, shadow and visibility.
 * TChartWalls owns one wall of each kind, forwards its visibility to the chart's View3DWalls and
 * copies all four walls in Assign.
 */
#include "charting/chart/chart_walls.h"

#include <algorithm>

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"

namespace lt {

// ---- TCustomChartWall ----

TCustomChartWall::TCustomChartWall(TCustomVodPanel* AParent) : TVodCustomShape(AParent) { InitColor(clDefault); }

// Setting the colour and the default together leaves IsColorStored false right after construction.
void TCustomChartWall::InitColor(TColor Value) {
  SetColor(Value);
  FDefaultColor = Value;
}

// ShouldDraw checks for null. CalcPositions, TryDrawWall and DoEndBlending use the result
// unchecked, so they need a wall whose parent is an axis panel.
TCustomAxisPanel* TCustomChartWall::Chart() const { return dynamic_cast<TCustomAxisPanel*>(Parent()); }

void TCustomChartWall::SetAutoHide(bool Value) {
  if (StoreIfChanged(FAutoHide, Value)) Repaint();
}

void TCustomChartWall::SetDark3D(bool Value) {
  if (StoreIfChanged(FDark3D, Value)) Repaint();
}

void TCustomChartWall::SetProperty(int& Field, int Value) {
  if (StoreIfChanged(Field, Value)) Repaint();
}

void TCustomChartWall::SetEndPosition(int Value) { SetProperty(FEndPosition, Value); }

void TCustomChartWall::SetStartPosition(int Value) { SetProperty(FStartPosition, Value); }

void TCustomChartWall::SetSize(int Value) { SetProperty(FSize, Value); }

bool TCustomChartWall::ApplyDark3D() {
  // A brush image turns the darker sides off.
  return FDark3D && Brush().Style() != bsClear && !Brush().ImageIfAny();
}

bool TCustomChartWall::HasGradient() const { return GradientIfAny() && GradientIfAny()->Visible(); }

bool TCustomChartWall::ShouldDraw() const {
  const TCustomAxisPanel* chart = Chart();
  return chart && chart->View3DWalls() && Visible() && !FAutoHide;
}

void TCustomChartWall::CalcPositions(int& Start, int& End) const {
  TCustomAxisPanel* chart = Chart();
  const TRect& r = chart->ChartRect;
  // End includes the bottom wall's thickness. EndPosition pulls End back toward the top. For
  // example, Top 50, Bottom 250 and a wall size of 10 give End 260, and EndPosition 80 takes away
  // Round(210 * 20 * 0.01) = 42, giving 218.
  End = r.Bottom + chart->CalcWallSize(chart->BottomAxis());
  if (FEndPosition != 100) End -= Round((End - r.Top) * (100 - FEndPosition) * 0.01);
  Start = r.Top;
  // Start is measured against Bottom, not End. StartPosition 25 on Top 50 and Bottom 250 gives 50
  // + 50 = 100.
  if (FStartPosition != 0) Start += Round((r.Bottom - Start) * FStartPosition * 0.01);
}

std::unique_ptr<TVodBlend> TCustomChartWall::TryDrawWall(int X) {
  // A transparent wall, or an opaque one with no transparency and no gradient, needs no
  // preparation and gets no blend.
  if (Transparent() || (Transparency() == 0 && !HasGradient())) return nullptr;
  TCustomAxisPanel* chart = Chart();
  TCanvas3D& canvas = chart->Canvas();
  int start = 0;
  int end = 0;
  CalcPositions(start, end);
  // These are the corners of the plane x = X, from the wall's start to its end and from depth 0 to
  // Width3D.
  const TFourPoints p{canvas.Calculate3DPosition(X, start, 0), canvas.Calculate3DPosition(X, start, chart->Width3D),
                      canvas.Calculate3DPosition(X, end, chart->Width3D), canvas.Calculate3DPosition(X, end, 0)};
  std::unique_ptr<TVodBlend> blend;
  if (Transparency() > 0) blend = canvas.BeginBlending(RectFromPolygon(p, 4), Transparency());
  if (HasGradient()) {
    GradientIfAny()->Draw(static_cast<TVodCanvas&>(canvas), std::span<const TPoint>(p));
    // Clearing the brush after the gradient makes the following plane or cube draw only its
    // outline over the gradient.
    canvas.CanvasBrush->SetStyle(bsClear);
  }
  return blend;
}

void TCustomChartWall::DoEndBlending(std::unique_ptr<TVodBlend> Blend) {
  if (!Blend) return;
  Chart()->Canvas().EndBlending(std::move(Blend));
}

void TCustomChartWall::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TCustomChartWall*>(Source)) {
    FAutoHide = other->FAutoHide;
    FDark3D = other->FDark3D;
    FEndPosition = other->FEndPosition;
    FSize = other->FSize;
    FStartPosition = other->FStartPosition;
  }
  // Color, pen, brush and the other shape properties come from the base. FDefaultColor is not
  // copied.
  TVodCustomShape::Assign(Source);
}

// ---- the four walls ----

TChartBackWall::TChartBackWall(TCustomVodPanel* AParent) : TChartWall(AParent) {
  InitColor(clSilver);
  // The back wall starts transparent, with its stored default matching.
  FDefaultTransparent = FTransparent = true;
  InitShadow(Shadow());
}

void TChartBackWall::InitShadow(TVodShadow& AShadow) {
  AShadow.InitValues(clGray, 3);
  AShadow.InitVisible(false);
}

TChartLeftWall::TChartLeftWall(TCustomVodPanel* AParent) : TChartWall(AParent) { InitColor(0x80FFFF); }

TChartBottomWall::TChartBottomWall(TCustomVodPanel* AParent) : TChartWall(AParent) { InitColor(clWhite); }

TChartRightWall::TChartRightWall(TCustomVodPanel* AParent) : TChartWall(AParent) {
  InitColor(clSilver);
  FVisible = false;
}

// ---- TChartWalls ----

TChartWalls::TChartWalls(TCustomChart* AChart) : FChart(AChart) {
  // All four walls take the chart as their parent panel.
  FBack = std::make_unique<TChartBackWall>(AChart);
  FLeft = std::make_unique<TChartLeftWall>(AChart);
  FBottom = std::make_unique<TChartBottomWall>(AChart);
  FRight = std::make_unique<TChartRightWall>(AChart);
}

TChartWalls::~TChartWalls() = default;

bool TChartWalls::Visible() const { return FChart->View3DWalls(); }

void TChartWalls::SetVisible(bool Value) { FChart->SetView3DWalls(Value); }

// Each wall repaints itself when its size changes.
void TChartWalls::SetSize(int Value) {
  FBack->SetSize(Value);
  FLeft->SetSize(Value);
  FBottom->SetSize(Value);
  FRight->SetSize(Value);
}

void TChartWalls::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TChartWalls*>(Source)) {
    FBack->Assign(other->FBack.get());
    FBottom->Assign(other->FBottom.get());
    FLeft->Assign(other->FLeft.get());
    FRight->Assign(other->FRight.get());
    // The walls are copied one by one, and TPersistent::Assign handles only other sources.
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace lt
