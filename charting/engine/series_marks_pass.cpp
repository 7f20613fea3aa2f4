// The marks pass of a series: which points get a mark, how large each box is and where
// it stands.

#include <algorithm>

#include "charting/core/rounding.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/text/vod_html.h"

namespace lt {

// Points run from FirstValueIndex, clamped to 0, to LastValueIndex. Points that DrawEvery leaves
// out, null points, points with empty text and points whose item is hidden are skipped.
void TChartSeries::DrawMarks() {
  if (!FParentChart || !FParentChart->Panel()) return;
  TSeriesMarkPosition position;
  for (int i = std::max(FirstValueIndex, 0); i <= LastValueIndex; ++i) {
    if (!FMarks.DrawsEvery(i) || IsNull(i)) continue;
    const std::string text = GetMarkText(i);
    if (text.empty()) continue;
    TVodCustomShape& item = FMarks.MarkItem(i);
    if (!item.Visible()) continue;
    // The record is reused, but what one point's custom position left in it must not
    // make the next point's position custom too.
    position = TSeriesMarkPosition{};
    CalculateMarkPosition(item, text, CalcXPos(i), CalcYPos(i), position);
    DrawMark(i, text, position);
  }
}

// Sizes the mark from its text. Plain text is as wide as its widest line and one font height tall
// per line, with a trailing separator counting as one more line. Margins, a symbol's fontHeight -
// 4 and the frame width less 1 (1 when there is no frame) are then added.
void TChartSeries::CalculateMarkPosition(TVodCustomShape& Item, const std::string& Text, int X, int Y,
                                         TSeriesMarkPosition& Position) {
  TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  canvas.AssignFont(&Item.Font());
  if (panel->View3D() && !canvas.GetSupports3DText() && panel->View3DOptions().ZoomText()) {
    const int zoom = panel->View3DOptions().Zoom();
    // With zoomed text on a canvas lacking 3D text, the font is scaled: size 10 at zoom 150
    // becomes 15, and never goes below 1.
    if (zoom != 100) canvas.CanvasFont->SetSize(std::max(1, Round(canvas.CanvasFont->Size() * zoom * 0.01)));
  }
  const int fontHeight = canvas.GetFontHeight();
  int width = 0, height = 0;
  if (FMarks.TextFormat() == ttfHtml) {
    const TSize size = HtmlTextExtent(canvas, Text);
    width = size.cx;
    height = size.cy;
  } else {
    int lines = 0;
    std::size_t start = 0;
    while (start <= Text.size()) {
      std::size_t end = Text.find(VodLineSeparator, start);
      if (end == std::string::npos) end = Text.size();
      width = std::max(width, canvas.TextWidth(Text.substr(start, end - start)));
      ++lines;
      start = end + 1;
    }
    height = lines * fontHeight;
  }
  TMargins& margins = FMarks.Margins();
  // Calculate must run before HorizSize and VertSize, which read the pixels it sets. It gets the
  // bare text size, so maPercentSize margins are percentages of the text alone.
  margins.Calculate(width, height, fontHeight);
  width += margins.HorizSize();
  height += margins.VertSize();
  TSeriesMarksSymbol* symbol = FMarks.SymbolIfAny();
  if (symbol && symbol->ShouldDraw()) width += fontHeight - 4;
  const int frame = Item.Frame().Visible() ? Item.Frame().Width() - 1 : 1;
  width += frame;
  height += frame;
  if (symbol) symbol->ShapeBounds = {0, 0, fontHeight, fontHeight};
  Position.Width = width;
  Position.Height = height;
  FMarks.Positions().MoveTo(Position, X, Y);
}

void TChartSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  FMarks.InternalDraw(ValueIndex, GetValueColor(ValueIndex), Text, Position);
}

}  // namespace lt
