// How the legend lays out and draws its items, and gives up its room in the chart.

#include <algorithm>
#include <cstdlib>

#include "charting/chart/chart_legend.h"
#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"
#include "charting/engine/chart_constants.h"
#include "charting/utils/check_box.h"

namespace lt {

namespace {

TRect Moved(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

// Whether a text column of value items stands at the right edge of its column.
bool RightAligned(int Column, TLegendTextStyle Style) {
  // Column 0 is right-aligned for every value, percent or X style. Column 1 is right-aligned only
  // for the right and X-and styles, so ltsXAndValue aligns both columns right and ltsLeftValue
  // only the first.
  if (Column == 0)
    return Style == ltsLeftValue || Style == ltsLeftPercent || Style == ltsXValue || Style == ltsValue ||
           Style == ltsPercent || Style == ltsXAndValue || Style == ltsXAndPercent;
  return Style == ltsRightValue || Style == ltsRightPercent || Style == ltsXAndValue || Style == ltsXAndPercent;
}

// A null or hidden shadow counts as 0. Size chooses which of the shadow's extents is read.
int VisibleShadow(const TVodShadow* Shadow, int (TVodShadow::*Size)() const) {
  return Shadow && Shadow->Visible() ? (Shadow->*Size)() : 0;
}

}  // namespace

int TCustomChartLegend::FrameWidth() {
  // A bevel takes the place of the frame when sizing the border.
  if (Bevel() != bvNone) return BevelWidth();
  return Frame().Visible() ? Frame().Width() : 0;
}

void TCustomChartLegend::CalcItemTexts() {
  TCanvas3D& canvas = FChart->Canvas();
  FItemTexts.clear();
  FColumnWidths[0] = FColumnWidths[1] = 0;
  // FFirstValue and FLastValue must already be set. Custom items are indexed from FFirstValue.
  for (int i = FFirstValue; i <= FLastValue; ++i) {
    std::pair<std::string, std::string> texts;
    if (FItems->Custom) {
      const TLegendItem& item = FItems->Get(i - FFirstValue);
      texts = {item.Text(), item.Text2()};
    } else {
      const std::string text = FChart->InternalFormattedLegend(this, i);
      // Text is split at the column separator. Anything after a second separator is dropped, so
      // "A", sep, "B", sep, "C" gives columns "A" and "B".
      const std::size_t first = text.find(VodColumnSeparator);
      texts.first = text.substr(0, first);
      if (first != std::string::npos) {
        const std::size_t second = text.find(VodColumnSeparator, first + 1);
        texts.second = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
      }
    }
    FColumnWidths[0] = std::max(FColumnWidths[0], canvas.TextWidth(texts.first));
    FColumnWidths[1] = std::max(FColumnWidths[1], canvas.TextWidth(texts.second));
    FItemTexts.push_back(std::move(texts));
  }
  FColumnGap = canvas.TextWidth(std::string(" "));
  FTextWidth = 0;
  for (const int width : FColumnWidths)
    if (width > 0) FTextWidth += width + FColumnGap - 1;
}

void TCustomChartLegend::DrawLegend() {
  TCanvas3D& canvas = FChart->Canvas();
  canvas.BeginEntity("Legend");
  CalcLegendStyle();
  const int f = FrameWidth();
  // Percent positions become pixels while the size is kept. For example, LeftPercent 25 on a
  // 400-pixel-wide chart gives Left 100.
  if (FCustomPosition && FPositionUnits == muPercent) {
    const int width = ShapeBounds.Right - ShapeBounds.Left;
    const int height = ShapeBounds.Bottom - ShapeBounds.Top;
    ShapeBounds.Left = Round(FLeftPercent * FChart->Width() * 0.01);
    ShapeBounds.Top = Round(FTopPercent * FChart->Height() * 0.01);
    ShapeBounds.Right = ShapeBounds.Left + width;
    ShapeBounds.Bottom = ShapeBounds.Top + height;
  }
  // A custom position is relative to where the chart is drawn.
  const int dx = FCustomPosition ? FChart->ChartBounds.Left : 0;
  const int dy = FCustomPosition ? FChart->ChartBounds.Top : 0;
  // The bounds are shifted by the chart origin for drawing and shifted back at the end.
  ShapeBounds = Moved(ShapeBounds, dx, dy);

  const int pageSize = FChart->Pages().MaxPointsPerPage();
  // A values legend that follows the current page starts at the page's first point. Any other
  // legend on a paged chart starts at 0.
  const bool followsPage = FCurrentStyle == lsValues && FCurrentPage && pageSize > 0;
  if (followsPage)
    FFirstValue = FChart->Pages().FirstValueIndex();
  else if (pageSize > 0)
    FFirstValue = 0;
  FTotalItems = CalcTotalItems();
  if (followsPage) FTotalItems = std::min(FTotalItems, pageSize);

  canvas.AssignFont(&Font());
  FItemHeight = CalcItemHeight();
  FHasTitle = FTitle->Visible() && !JoinedText(FTitle->Text()).empty();
  const int titleHeight = FHasTitle ? TitleHeight() : 0;
  const bool checks = HasCheckBoxes();
  const TRect& cr = FChart->ChartRect;
  const TVodShadow* shadow = ShadowIfAny();
  int width = 0;

  if (!GetVertical()) {
    FLastValue = FFirstValue + FTotalItems - 1;
    // Horizontally, texts are measured over all items first, because the column count depends on
    // their width.
    CalcItemTexts();
    FSymbolWidth = FSymbol->CalcWidth(FTextWidth);
    if (!FCustomPosition) {
      if (FAlignment == laBottom) {
        int room = f + 1 + VisibleShadow(shadow, &TVodShadow::VertSize);
        if (OnCalcSize) OnCalcSize(this, room);
        ShapeBounds.Bottom = cr.Bottom - room;
      } else {
        ShapeBounds.Top = cr.Top + f + 1;
      }
    }
    const int step = FTextWidth + FSymbolWidth + (checks ? 35 : 8);
    // Each column takes the text and symbol width plus 35 with check boxes, or 8 without. For
    // example, ChartWidth 400, f 1 and step 60 give (400-2-8)/60 = 6 columns, capped by the item
    // count.
    FColumns = cr.Right <= 8 ? 0 : std::clamp((FChart->ChartWidth - 2 * f - 8) / step, 0, FTotalItems);
    // Rows are the items divided by columns, rounded up and capped by FMaxNumRows. For example, 10
    // items in 6 columns give 2 rows. FLastValue then drops items that do not fit.
    FRows = FColumns > 0 ? std::min((FTotalItems + FColumns - 1) / FColumns, FMaxNumRows) : 0;
    FLastValue = std::min(FTotalItems, FColumns * FRows) + FFirstValue - 1;
  } else {
    if (!FCustomPosition) {
      const TVodShadow& panelShadow = FChart->Shadow();
      // A panel shadow with negative vertical size reserves twice its magnitude at the top.
      const int e = panelShadow.Visible() && panelShadow.VertSize() < 0 ? -2 * panelShadow.VertSize() : 0;
      // FTopPos is a percent of the remaining height.
      ShapeBounds.Top = cr.Top + e + Round(FTopPos * (cr.Bottom - cr.Top - e) * 0.01);
    }
    FColumns = 1;
    const int firstTop = FirstItemTop();
    FRows = cr.Bottom <= firstTop
                ? 0
                : std::clamp((FChart->ChartHeight - 2 * f - firstTop + cr.Top) / FItemHeight, 0, FTotalItems);
    FLastValue = std::min(FTotalItems, FRows) + FFirstValue - 1;
    CalcItemTexts();
    FSymbolWidth = FSymbol->CalcWidth(FTextWidth + 12);
    width = FTextWidth + 12 + FSymbolWidth;
    if (FSymbol->Visible()) width += 2 + std::abs(VisibleShadow(&FSymbol->Shadow(), &TVodShadow::HorizSize));
    if (OnCalcSize) OnCalcSize(this, width);
    if (FHasTitle) {
      width = std::max(width, FTitle->TotalWidth());
      canvas.AssignFont(&Font());
    }
  }

  // Sizing and drawing happen only when at least one item fits.
  if (FLastValue >= FFirstValue) {
    // For example, an item height of 20 gives a margin of 2 above and below the items.
    FItemMargin = Round(FItemHeight * 0.1);
    int height = FItemHeight * FRows + 2 + 2 * FItemMargin;
    if (FHasTitle) {
      height += titleHeight + 4;
      if (!FTitle->Transparent()) height += VisibleShadow(FTitle->ShadowIfAny(), &TVodShadow::Size);
    }
    const TVodShadow& symbolShadow = FSymbol->Shadow();
    // Only the part of a symbol shadow beyond a sixth of the item height adds to the height.
    if (FSymbol->Visible() && symbolShadow.Visible() && symbolShadow.Size() > FItemHeight / 6)
      height += symbolShadow.Size() - FItemHeight / 6;
    // A bottom-aligned legend grows upward from its bottom edge, and every other legend grows down
    // from its top.
    if (FAlignment == laBottom && !FCustomPosition)
      ShapeBounds.Top = ShapeBounds.Bottom - height;
    else
      ShapeBounds.Bottom = ShapeBounds.Top + height;

    if (!GetVertical()) {
      // Columns are 6 apart, with 2 more each and 12 around them. For example, 3 columns of 50
      // plus 10 give 12 + 180 + 6 + 12 = 210.
      width = (FColumns - 1) * 6 + 4 + (FTextWidth + FSymbolWidth) * FColumns + 8 + 2 * FColumns;
      if (checks) width += 15 * FColumns + 4;
      if (FHasTitle) {
        width = std::max(width, FTitle->TotalWidth());
        canvas.AssignFont(&Font());
      }
      width = std::min(width, FChart->ChartWidth);
      if (!FCustomPosition) {
        const int boundsWidth = FChart->ChartBounds.Right - FChart->ChartBounds.Left;
        // The legend is centred on the chart, then moved by FTopPos percent of the spare width.
        ShapeBounds.Left = Round(FTopPos * (boundsWidth - width) * 0.01) + FChart->ChartXCenter - width / 2;
      }
      // The width is rounded down to an even number.
      ShapeBounds.Right = ShapeBounds.Left + width - width % 2;
    } else if (!FCustomPosition) {
      if (FAlignment == laRight) {
        const int right = cr.Right - VisibleShadow(shadow, &TVodShadow::HorizSize) - (f + 1);
        ShapeBounds.Left = right - width - (checks ? 15 : 0);
      } else {
        ShapeBounds.Left = cr.Left + f + 1;
      }
    }
    FCheckBoxLeft = ShapeBounds.Left + 4;
    FItemsLeft = ShapeBounds.Left + (checks ? 15 : 0);
    if (GetVertical()) ShapeBounds.Right = FItemsLeft + width;

    // The handler may change the final bounds before anything is drawn.
    if (FChart->OnGetLegendRect) FChart->OnGetLegendRect(FChart, ShapeBounds);

    const TColor savedLegendColor = FChart->LegendColor;
    // While the legend draws, LegendColor holds the legend's colour, which LegendBackColor
    // returns. It is restored afterwards.
    FChart->LegendColor = Color();
    Draw();
    if (FHasTitle) {
      FTitle->CalcShapeBounds(ShapeBounds);
      FTitle->Draw();
      FTitle->DrawText();
      canvas.AssignFont(&Font());
    }
    // Non-custom items are emptied so DrawItem can record them afresh.
    if (!FItems->Custom) FItems->Empty();
    const int shown = FLastValue - FFirstValue + 1;
    // With FInverted, position 0 shows the last item.
    for (int p = 0; p < shown; ++p) DrawItem(p, FInverted ? FLastValue - p : FFirstValue + p);
    FChart->LegendColor = savedLegendColor;

    if (FResizeChart && !FCustomPosition) ResizeChartRect();
  }
  // The bounds are shifted back, so stored custom bounds stay relative to the chart origin.
  ShapeBounds = Moved(ShapeBounds, -dx, -dy);
  canvas.EndEntity();
}

void TCustomChartLegend::DrawItem(int Position, int Index) {
  // Positions beyond the item count are skipped.
  if (Position >= FTotalItems) return;
  TCanvas3D& canvas = FChart->Canvas();
  canvas.SetBackMode(cbmTransparent);
  PrepareSymbolPen();
  const bool checks = HasCheckBoxes();
  const int row = GetVertical() ? Position : Position / FColumns;
  const int column = GetVertical() ? 0 : Position % FColumns;
  // The column offset spaces columns by text and symbol width plus 23 with check boxes, or 8
  // without.
  const int columnOffset = column * (FTextWidth + FSymbolWidth + (checks ? 23 : 8));
  const int x = FItemsLeft + columnOffset;
  int y = FirstItemTop() + 1 + FItemMargin + FItemHeight * row + FVertSpacing / 2;

  int symbolX = 0;
  int textX = 0;
  if (FSymbol->Visible() && FSymbol->Position() == spLeft) {
    const int shadowSize = VisibleShadow(&FSymbol->Shadow(), &TVodShadow::HorizSize);
    // A negative symbol shadow pushes the symbol right, and a positive one pushes the text right.
    symbolX = x + 6 + std::max(0, -shadowSize);
    textX = symbolX + FSymbolWidth + 6 + std::max(0, shadowSize);
  } else {
    // Without a left symbol, the text comes first and the symbol follows the text columns.
    textX = x + 6 + (FSymbol->Visible() ? 0 : 2);
    symbolX = textX + FTextWidth;
  }
  // The handler may move the text and the symbol.
  if (FChart->OnGetLegendPos) FChart->OnGetLegendPos(FChart, Index, textX, y, symbolX);

  if (FFontSeriesColor) {
    if (FCurrentStyle == lsValues) {
      if (TChartSeries* series = GetLegendSeries()) canvas.CanvasFont->SetColor(series->LegendItemColor(Index));
    } else if (FCurrentStyle != lsSeriesGroups) {
      if (TChartSeries* series = ItemSeries(Index)) canvas.CanvasFont->SetColor(series->GetSeriesColor());
    }
  }

  TLegendItem& item = FItems->Get(Index - FFirstValue);
  const std::pair<std::string, std::string>& texts = FItemTexts[static_cast<std::size_t>(Index - FFirstValue)];
  // Custom items keep their own positions. Other items record the computed ones.
  if (FItems->Custom) {
    textX = item.Left;
    y = item.Top;
  } else {
    item.Left = textX;
    item.Top = y;
    item.Record(texts.first, texts.second);
    item.Align = FCurrentStyle != lsSeries && RightAligned(0, FTextStyle) ? taRightJustify : taLeftJustify;
  }
  const bool html = TextFormat() == ttfHtml;
  int tx = textX - 2;
  const int ty = y + (checks ? 1 : 0);
  for (int c = 0; c < 2; ++c) {
    const std::string& text = c == 0 ? texts.first : texts.second;
    if (!text.empty()) {
      // Right-aligned text is placed flush with the right edge of its column.
      if (FCurrentStyle != lsSeries && RightAligned(c, FTextStyle))
        canvas.TextOut(tx + FColumnWidths[c] - canvas.TextWidth(text), ty, text, html);
      else
        canvas.TextOut(tx, ty, text, html);
    }
    tx += FColumnWidths[c] + FColumnGap;
  }

  TRect r{symbolX, y + 2, symbolX + FSymbolWidth, y + FItemHeight + 1 - FVertSpacing - 3};
  // Continuous symbols stretch to touch their neighbours, except at the top of the first item and
  // the bottom of the last.
  if (FSymbol->Continuous()) {
    if (Position > 0) r.Top = y;
    if (Position < FLastValue - FFirstValue) r.Bottom = y + FItemHeight + 1;
  }
  if (FItems->Custom)
    r = item.SymbolRect;
  else
    item.SymbolRect = r;
  // The check box is centred vertically on the item row.
  DrawItemSymbol(Index, r, FCheckBoxLeft + columnOffset, y + (FItemHeight - FVertSpacing - 11) / 2 - 1);

  // Vertical legends get a line above each item after the first. Horizontal ones get a line only
  // between columns, drawn once on row 0.
  if (FDividingLines->Visible() && Position > 0 && (GetVertical() || row == 0)) DrawDividingLine(x, y);
}

void TCustomChartLegend::DrawItemSymbol(int Index, const TRect& R, int CheckX, int CheckY) {
  TCanvas3D& canvas = FChart->Canvas();
  const bool checks = HasCheckBoxes();
  const bool radio = FCheckBoxesStyle == cbsRadio;
  switch (FCurrentStyle) {
    case lsSeriesGroups:
      if (checks) {
        // A group counts as shown unless its Active is gaNo.
        const bool shown = FChart->SeriesGroups().Items(Index)->Active() != gaNo;
        VodDrawCheckBox(CheckX, CheckY, *canvas.TargetCanvas, shown, Color(), !radio);
      }
      break;
    case lsSeries:
    case lsLastValues: {
      TChartSeries* series = ItemSeries(Index);
      if (checks && series) VodDrawCheckBox(CheckX, CheckY, *canvas.TargetCanvas, series->Active(), Color(), !radio);
      DrawSymbol(series, -1, R);
      break;
    }
    case lsValues: DrawSymbol(GetLegendSeries(), Index, R); break;
    case lsAuto: break;
  }
}

void TCustomChartLegend::DrawSymbol(TChartSeries* ASeries, int ValueIndex, const TRect& R) {
  if (FSymbol->OnDraw) {
    FSymbol->OnDraw(FSymbol.get(), ASeries, ValueIndex, R);
  } else if (FSymbolWidth > 0) {
    if (ASeries)
      ASeries->DrawLegend(ValueIndex, R);
    else
      FSymbol->Draw(clWhite, R);
  }
}

void TCustomChartLegend::DrawDividingLine(int X, int Y) {
  TCanvas3D& canvas = FChart->Canvas();
  canvas.AssignVisiblePen(FDividingLines.get());
  // Lines stop half a frame width inside a visible frame.
  const int inset = Frame().Visible() ? FrameWidth() / 2 : 0;
  if (GetVertical())
    canvas.DoHorizLine(ShapeBounds.Left + inset, ShapeBounds.Right - inset, Y - FVertSpacing / 2);
  else
    canvas.DoVertLine(X, ShapeBounds.Top + inset, ShapeBounds.Bottom - inset);
}

void TCustomChartLegend::ResizeChartRect() {
  TRect& cr = FChart->ChartRect;
  const TVodShadow& panelShadow = FChart->Shadow();
  // A zero margin means a gap of 4 % of the chart height or 3 % of its width. For example,
  // ChartWidth 500 gives a gap of 15.
  const int vertGap = FVertMargin != 0 ? FVertMargin : 4 * FChart->ChartHeight / 100;
  const int horizGap = FHorizMargin != 0 ? FHorizMargin : 3 * FChart->ChartWidth / 100;
  switch (FAlignment) {
    case laLeft: cr.Left = ShapeBounds.Right + horizGap; break;
    case laRight: cr.Right = ShapeBounds.Left - horizGap; break;
    case laTop:
      // A top legend also leaves room for the panel shadow's vertical size.
      cr.Top = ShapeBounds.Bottom + (panelShadow.Visible() ? panelShadow.VertSize() : 0) + vertGap;
      break;
    case laBottom: cr.Bottom = ShapeBounds.Top - vertGap; break;
  }
  FChart->ReCalcWidthHeight();
}

}  // namespace lt
