// The legend symbol of the line family: a line, a pointer, both, or the series base's
// filled rectangle.

#include <algorithm>

#include "charting/canvas/vod_geometry.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"

namespace lt {

void VodPointerDrawLegend(TSeriesPointer& Pointer, TColor Color, const TRect& Rect, TSeriesPointerStyle Style,
                          bool DrawPen) {
  TCustomVodPanel* panel = Pointer.Parent();
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  Pointer.PrepareCanvas(canvas, Color);
  const TChartSeries* series = Pointer.ParentSeries();
  if (TChartPen* pen = series && series->ParentChart() ? series->ParentChart()->LegendSymbolPen() : nullptr) {
    canvas.AssignVisiblePen(pen);
    DrawPen = pen->Visible();
  }
  // A framed pointer is drawn smaller, so its frame stays inside the symbol.
  const int width = Rect.Right - Rect.Left;
  const int height = Rect.Bottom - Rect.Top;
  const int horizSize = std::min(DrawPen ? width / 3 : width / 2 + 1, Pointer.HorizSize());
  const int vertSize = std::min(DrawPen ? height / 3 : height / 2 + 1, Pointer.VertSize());
  int x = 0, y = 0;
  RectCenter(Rect, x, y);
  Pointer.DrawPointer(canvas, false, x, y, horizSize, vertSize, Color, Style);
}

void TCustomSeries::DrawLegendLine(TColor Color, const TRect& Rect, bool Filled) {
  TCanvas3D& canvas = Canvas();
  if (!ParentChart()->LegendSymbolPen()) LinePrepareCanvas(canvas, Color);
  if (Filled)
    canvas.Rectangle(Rect);
  else
    canvas.DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}

void TCustomSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  if (!ParentChart()) return;
  const TColor color = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  if (FPointer->Visible()) {
    if (FDrawLine) DrawLegendLine(color, Rect, false);
    if (OnGetPointerStyle && ValueIndex >= 0)
      VodPointerDrawLegend(*FPointer, FPointer->Color(), Rect, OnGetPointerStyle(this, ValueIndex),
                           LinePen().Visible());
    else
      VodPointerDrawLegend(*FPointer, color, Rect, FPointer->Style(), LinePen().Visible());
  } else if (FDrawLine && !FDrawArea) {
    // A 3D line is a ribbon: its symbol is filled.
    DrawLegendLine(color, Rect, Is3D());
  } else {
    DrawBaseLegendShape(ValueIndex, Rect);
  }
}

}  // namespace lt
