// How a series draws its symbol in a legend.

#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

void TChartSeries::DrawLegend(int ValueIndex, const TRect& Rect) {
  // A series coloured point by point has no one colour to show for itself.
  if (ValueIndex == -1 && FColorEachPoint) return;
  if (!FParentChart) return;
  TCustomVodPanel* panel = FParentChart->Panel();
  TCanvas3D& canvas = panel->Canvas();
  const TColor color = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  canvas.CanvasBrush->SetColor(color);
  // clNone draws nothing, though the brush colour has already been set.
  if (color == clNone) return;
  if (Pen().Visible()) canvas.AssignVisiblePen(&Pen());
  TColor backColor = FParentChart->LegendBackColor();
  TBrushStyle brushStyle = Brush().Style();
  // The locals handed to PrepareLegendCanvas are what the following steps use, so the legend
  // symbol pen, which is assigned after this call, wins over the series pen.
  PrepareLegendCanvas(ValueIndex, backColor, brushStyle);
  if (TChartPen* pen = FParentChart->LegendSymbolPen()) canvas.AssignVisiblePen(pen);
  if (backColor == clAutoColor) backColor = panel->GetBackColor();
  const TBrushStyle oldStyle = Brush().Style();
  const TPicture* image = Brush().ImageIfAny();
  // The brush style is swapped only when it differs and the brush shows no image graphic. It is
  // restored after the shape is drawn.
  const bool restyle = brushStyle != oldStyle && !(image && image->Graphic());
  if (restyle) Brush().SetStyle(brushStyle);
  panel->SetBrushCanvas(color, &Brush(), backColor);
  DrawLegendShape(ValueIndex, Rect);
  if (restyle) Brush().SetStyle(oldStyle);
}

// By default the chart draws the shape; the index is ignored.
void TChartSeries::DrawLegendShape(int, const TRect& Rect) {
  if (FParentChart) FParentChart->DrawLegendShape(Rect);
}

}  // namespace lt
