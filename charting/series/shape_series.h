#pragma once
// The shape series: one figure (rectangle, ellipse, line, triangle, diamond, cube,
// cross, star, pyramid ...) between two corner points, with optional lines of text
// inside it. Its two points are the corners; they are axis values, canvas pixels, or an
// axis-value corner with a size in pixels. Charts use shapes as cursor and marker lines.

#include <memory>
#include <string>
#include <vector>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_font.h"
#include "charting/core/vod_unit.h"
#include "charting/engine/series.h"
#include "platform/classes/string_list.h"

namespace lt {

enum TChartShapeStyle {
  chasRectangle, chasCircle, chasVertLine, chasHorizLine, chasTriangle, chasInvertTriangle, chasLine,
  chasDiamond, chasCube, chasCross, chasDiagCross, chasStar, chasPyramid, chasInvertPyramid
};

// How the corners map to pixels: canvas pixels, axis values, or an axis-value first
// corner with a width and height in pixels as the second.
enum TChartShapeXYStyle { xysPixels, xysAxis, xysAxisOrigin };

// Vertical placement of a block of text lines.
enum TVodVertAlign { vaTop, vaCenter, vaBottom };

class TChartShape : public TChartSeries {
public:
  explicit TChartShape(TComponent* AOwner);
  ~TChartShape() override;

  // The corners. Reading or writing one first adds (0, 0) points until it exists.
  // Writing keeps the points' places (no sorting) and marks the data as set by hand.
  double X0();
  double Y0();
  double X1();
  double Y1();
  void SetX0(double Value);
  void SetY0(double Value);
  void SetX1(double Value);
  void SetY1(double Value);
  // Both corners in canvas pixels (XYStyle becomes xysPixels).
  void SetShapeRectangle(const TRect& R);
  // The corners in pixels, as given (no point: an empty rectangle).
  virtual TRect GetShapeRectangle();
  // The same ordered left-top to right-bottom, at least one pixel wide and high.
  TRect GetAdjustedRectangle();

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVodFont& Font() { return *FFont; }
  void SetFont(const TVodFont* Value) { FFont->Assign(Value); }
  TVodGradient& Gradient() { return *FGradient; }
  void SetGradient(const TVodGradient* Value) { FGradient->Assign(Value); }
  // Rectangles with rounded corners (flat drawing only).
  bool RoundRectangle() const { return FRoundRectangle; }
  void SetRoundRectangle(bool Value) { SetBooleanProperty(FRoundRectangle, Value); }
  // The figure. Hides the series base's style flags, which stay reachable through
  // TCustomChartSeries::Style.
  TChartShapeStyle Style() const { return FStyle; }
  void SetStyle(TChartShapeStyle Value);
  TStringList& Text() { return *FText; }
  virtual void SetText(const TStringList* Lines);
  // Percent of see-through blending of the whole shape.
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value) { SetIntegerProperty(FTransparency, Value); }
  // No fill: brush cleared, 3D sides not darkened, no gradient.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value) { SetBooleanProperty(FTransparent, Value); }
  TVodVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TVodVertAlign Value);
  TChartShapeXYStyle XYStyle() const { return FXYStyle; }
  void SetXYStyle(TChartShapeXYStyle Value);

  // The fill follows the series colour.
  void SetSeriesColor(TColor AColor) override;
  // A shape in pixels stays out of the axes' computations.
  bool UseAxis() const override { return FXYStyle != xysPixels; }
  void CalcZOrder() override;
  bool MoreSameZOrder() const override { return false; }
  bool IsValidSourceOf(TChartSeries* Value) const override;

  // Draws the shape once, on its first point, while it has exactly two points.
  void DrawValue(int ValueIndex) override;
  // The figure in R, flat or at the series' depth.
  void DrawShape(bool Is3D, const TRect& R);
  // The text lines inside R.
  void DrawText(const TRect& R);
  // The figure drawn flat into the legend symbol.
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
  // 0 when (X, Y) is on the shape, else -1.
  int Clicked(int X, int Y) override;

  // The shape's own settings of another shape, then the base's copy.
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TChartShapeEditor"; }
  // ---- gallery ----
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  // The two corners from the sample bounds of one value.
  void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
  // A bold text in a triangle, or in a circle for the gallery's second series.
  void PrepareForGallery(bool IsEnabled) override;
  void GetProperties(TPropList& List) override;

private:
  // Adds (0, 0) points until there are Count of them.
  void EnsurePoints(int Count);
  void SetCorner(TChartValueList* List, int Index, double Value);
  void ChangeToManual();
  TCanvas3D& Canvas() const;
  // The gradient under a filled rectangle or ellipse; afterwards the figure does not
  // fill over it.
  void DrawGradient(bool Is3D, const TRect& R);
  void DrawFlat(const TRect& R);
  void Draw3D(const TRect& R);
  // Where the text of R starts across, for a line W pixels wide.
  int TextX(const TRect& R, int W);

  TAlignment FAlignment = taCenter;
  std::unique_ptr<TVodFont> FFont;
  std::unique_ptr<TVodGradient> FGradient;
  bool FRoundRectangle = false;
  TChartShapeStyle FStyle = chasCircle;
  std::unique_ptr<TStringList> FText;
  TVodTransparency FTransparency = 0;
  bool FTransparent = false;
  TVodVertAlign FVertAlign = vaCenter;
  TChartShapeXYStyle FXYStyle = xysAxis;
};

// Start-up registers the shape series under "Shape" on the "Standard" gallery page, with
// two gallery series (once, however many users start the unit); shut-down only counts the
// users down. Every program that links the shape series runs the start-up before main.
void VodShapeInitialization();
void VodShapeFinalization();

inline const TVodUnit<VodShapeInitialization, VodShapeFinalization> TheVodShapeUnit;

}  // namespace lt
