/*
 * Implements the parts of a chart legend: the symbol drawn beside each item, the optional title
 * box, the item records and the legend itself. Most setters go through StoreIfChanged and repaint
 * only when the value changed; Assign copies fields directly, without a repaint. CalcLegendStyle
 * sets FCurrentStyle, which FormattedLegend, CalcTotalItems, HasCheckBoxes and DoMouseDown read;
 * ShouldDraw runs it first. Clicked turns a point into an item index, using the rows, columns and
 * first and last values left by the last drawing. DoMouseDown then switches the series or group at
 * that index.
 */
#include "charting/chart/chart_legend.h"

#include <algorithm>
#include <cstdlib>

#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"
#include "charting/engine/chart_constants.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/text_fields.h"

namespace lt {

// ---- TChartLegendGradient ----

TChartLegendGradient::TChartLegendGradient(TNotifyEvent ChangedEvent) : TVodGradient(std::move(ChangedEvent)) {
  SetDirection(gdRightLeft);
  SetEndColor(clWhite);
  SetStartColor(clSilver);
  KeepDefaults();
}

// ---- TLegendSymbol ----

TLegendSymbol::TLegendSymbol(TCustomVodPanel* APanel, TSymbolCalcHeight CalcHeight)
    : FCalcHeight(std::move(CalcHeight)), FPanel(APanel) {
  // The gradient, pen and shadow share one change handler, so a change to any of them repaints the
  // panel.
  const TNotifyEvent changed = [this](TObject*) { Repaint(); };
  FGradient = std::make_unique<TVodGradient>(changed);
  FPen = std::make_unique<TChartPen>(changed);
  FShadow = std::make_unique<TVodShadow>(changed);
  FShadow->InitValues(clSilver, 3);
}

TLegendSymbol::~TLegendSymbol() = default;

void TLegendSymbol::Repaint() {
  // Without a panel, changes are stored but nothing repaints.
  if (FPanel) FPanel->Invalidate();
}

template <class T>
void TLegendSymbol::SetProperty(T& Field, T Value) {
  // Only a value that differs repaints; setting the same value again does nothing.
  if (StoreIfChanged(Field, Value)) Repaint();
}

void TLegendSymbol::SetContinuous(bool Value) { SetProperty(FContinuous, Value); }
void TLegendSymbol::SetDefaultPen(bool Value) { SetProperty(FDefaultPen, Value); }
void TLegendSymbol::SetPosition(TLegendSymbolPosition Value) { SetProperty(FPosition, Value); }
void TLegendSymbol::SetSquared(bool Value) { SetProperty(FSquared, Value); }
void TLegendSymbol::SetVisible(bool Value) { SetProperty(FVisible, Value); }
void TLegendSymbol::SetWidth(int Value) { SetProperty(FWidth, Value); }
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize Value) { SetProperty(FWidthUnits, Value); }

int TLegendSymbol::CalcWidth(int Value) const {
  if (!FVisible) return 0;
  // A squared symbol follows the legend's item height: items 17 pixels high give a symbol 12 wide.
  if (FSquared) return FCalcHeight() - 5;
  if (FWidthUnits == lcsPixels) return FWidth;
  // A percentage of Value: width 20 against 150 pixels of text gives round(30.0) = 30.
  return Round(FWidth * Value * 0.01);
}

void TLegendSymbol::Draw(TColor Color, const TRect& R) {
  TCanvas3D& canvas = FPanel->Canvas();
  // Drawing the shadow changes the brush, so its colour and style are saved and restored before
  // the symbol's own fill.
  if (FShadow->Visible() && FShadow->Size() != 0) {
    const TColor brushColor = canvas.CanvasBrush->Color();
    const TBrushStyle brushStyle = canvas.CanvasBrush->Style();
    FShadow->Draw(canvas, R);
    canvas.CanvasBrush->SetColor(brushColor);
    canvas.CanvasBrush->SetStyle(brushStyle);
  }
  // With DefaultPen the canvas keeps whatever pen it already has.
  if (!FDefaultPen) canvas.AssignVisiblePen(FPen.get());
  if (FGradient->Visible()) {
    // The gradient's end colour is set again for each item, so one gradient serves every colour.
    // The brush is then cleared, so the rectangle adds only its outline.
    FGradient->SetEndColor(Color);
    FGradient->Draw(canvas, R);
    canvas.CanvasBrush->SetStyle(bsClear);
  } else {
    canvas.CanvasBrush->SetColor(Color);
  }
  // Without an outline the fill alone would end one pixel short at the right and bottom.
  if (canvas.CanvasPen->Style() == psClear && canvas.CanvasBrush->Style() != bsClear)
    canvas.Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
  else
    canvas.Rectangle(R);
}

void TLegendSymbol::Assign(const TPersistent* Source) {
  // Any other source goes to TPersistent::Assign. The height callback and the panel are never
  // copied.
  const auto* other = dynamic_cast<const TLegendSymbol*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FContinuous = other->FContinuous;
  FDefaultPen = other->FDefaultPen;
  FGradient->Assign(other->FGradient.get());
  FPen->Assign(other->FPen.get());
  FPosition = other->FPosition;
  FShadow->Assign(other->FShadow.get());
  FSquared = other->FSquared;
  FVisible = other->FVisible;
  FWidth = other->FWidth;
  FWidthUnits = other->FWidthUnits;
}

// ---- TLegendTitle ----

TLegendTitle::TLegendTitle(TCustomVodPanel* AParent) : TVodShape(AParent), FText(std::make_unique<TStringList>()) {
  // The value and its default both start as transparent.
  FDefaultTransparent = FTransparent = true;
  Font().InitStyle(fsBold);
  InitShadow(Shadow());
  // Editing the lines through Text() notifies the shape like any other change.
  FText->OnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
}

TLegendTitle::~TLegendTitle() = default;

void TLegendTitle::InitShadow(TVodShadow& AShadow) { AShadow.InitValues(clSilver, 2); }

void TLegendTitle::SetTextAlignment(TAlignment Value) {
  if (StoreIfChanged(FTextAlignment, Value)) Repaint();
}

std::string TLegendTitle::Caption() const { return TextCaption(*FText); }

void TLegendTitle::SetCaption(const std::string& Value) { SetTextCaption(*FText, Value); }

int TLegendTitle::FrameWidth() { return Frame().Visible() ? Frame().Width() : 0; }

// Lines × font height; an opaque title adds 2 plus the frame on both sides. Three lines of 13
// pixels with a 1-pixel frame give 39 + 2 + 2 = 43.
int TLegendTitle::CalcHeight() {
  TCanvas3D& canvas = Parent()->Canvas();
  canvas.AssignFont(&Font());
  int result = FText->Count() * canvas.GetFontHeight();
  if (!Transparent()) result += 2 + 2 * FrameWidth();
  return result;
}

// The widest line plus one "W" of padding. An opaque title also adds both frame sides and the
// shadow's horizontal size, which may be negative.
int TLegendTitle::TotalWidth() {
  TCanvas3D& canvas = Parent()->Canvas();
  canvas.AssignFont(&Font());
  int widest = 0;
  for (const std::string& line : FText->Lines()) widest = std::max(widest, canvas.TextWidth(line));
  int result = widest + canvas.TextWidth(std::string("W"));
  if (!Transparent()) result += 2 * FrameWidth() + (ShadowIfAny() ? ShadowIfAny()->HorizSize() : 0);
  return result;
}

void TLegendTitle::CalcShapeBounds(const TRect& R) {
  // Inset by 2 pixels from R on the left, top and right. The height comes from CalcHeight, which
  // leaves the title font on the canvas.
  ShapeBounds = {R.Left + 2, R.Top + 2, R.Right - 2, R.Top + 2 + CalcHeight()};
  // A shadow toward the left or top would fall outside the legend: the title moves away.
  if (!Transparent() && ShadowIfAny() && ShadowIfAny()->Visible()) {
    // Only negative shadow sizes move the title. A shadow of (-3, 4) shifts it 3 pixels right and
    // 0 down.
    const int dx = std::max(0, -ShadowIfAny()->HorizSize());
    const int dy = std::max(0, -ShadowIfAny()->VertSize());
    ShapeBounds = {ShapeBounds.Left + dx, ShapeBounds.Top + dy, ShapeBounds.Right + dx, ShapeBounds.Bottom + dy};
  }
}

void TLegendTitle::DrawText() {
  TCanvas3D& canvas = Parent()->Canvas();
  canvas.AssignFont(&Font());
  canvas.SetBackMode(cbmTransparent);
  const int w = canvas.TextWidth(std::string("W"));
  const int h = canvas.GetFontHeight();
  // HTML text is drawn once, as all lines joined, half a "W" from the left, and TextAlignment is
  // ignored.
  const bool html = TextFormat() == ttfHtml;
  if (html) {
    canvas.TextOut(ShapeBounds.Left + w / 2, ShapeBounds.Top + 1, JoinedText(*FText), true);
    return;
  }
  for (int i = 0; i < FText->Count(); ++i) {
    const std::string& line = FText->Strings(i);
    // Each plain line takes one font height and is aligned within ShapeBounds with a margin of
    // half a "W".
    canvas.TextOut(AlignedTextX(canvas, ShapeBounds, FTextAlignment, line, w / 2), ShapeBounds.Top + i * h, line);
  }
}

void TLegendTitle::Assign(const TPersistent* Source) {
  // The lines and alignment are copied first, then the shape's settings. A source that is not a
  // title goes only to TVodShape::Assign.
  if (const auto* other = dynamic_cast<const TLegendTitle*>(Source)) {
    SetText(other->FText.get());
    FTextAlignment = other->FTextAlignment;
  }
  TVodShape::Assign(Source);
}

// ---- TLegendItem, TLegendItems ----

void TLegendItem::SetTextField(std::string& Field, const std::string& Value) {
  // An unchanged text leaves Custom as it was.
  if (!StoreIfChanged(Field, Value)) return;
  // Once Custom is on, the legend draws the stored items instead of rebuilding them.
  FOwner->Custom = true;
  FOwner->Legend()->Repaint();
}

void TLegendItem::SetText(const std::string& Value) { SetTextField(FText, Value); }

void TLegendItem::SetText2(const std::string& Value) { SetTextField(FText2, Value); }

// Copies the texts directly, so, unlike SetText, it does not make the items custom.
void TLegendItem::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TLegendItem*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  Align = other->Align;
  Left = other->Left;
  Top = other->Top;
  SymbolRect = other->SymbolRect;
  FText = other->FText;
  FText2 = other->FText2;
}

TLegendItems::~TLegendItems() = default;

TLegendItem& TLegendItems::Get(int Index) {
  // Growing the list leaves the new slots empty. Only the requested item is made here; each of the
  // others is made on its own first Get.
  if (Index >= Count()) FItems.resize(static_cast<std::size_t>(Index) + 1);
  std::unique_ptr<TLegendItem>& item = FItems[static_cast<std::size_t>(Index)];
  if (!item) item = std::make_unique<TLegendItem>(this);
  return *item;
}

void TLegendItems::Clear() {
  // Unlike Empty, which the legend uses, this also repaints.
  FItems.clear();
  FLegend->Repaint();
}

// ---- TCustomChartLegend: properties ----

TCustomChartLegend::TCustomChartLegend(TCustomChart* AChart) : TVodCustomShapePosition(AChart), FChart(AChart) {
  // When the symbol is squared, it asks the legend for its item height through this callback.
  FSymbol = std::make_unique<TLegendSymbol>(AChart, [this] { return CalcItemHeight(); });
  FDividingLines = std::make_unique<TChartHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
  FTitle = std::make_unique<TLegendTitle>(AChart);
  FItems = std::make_unique<TLegendItems>(this);
}

TCustomChartLegend::~TCustomChartLegend() {
  // The parts, two of which hold callbacks into this legend, are freed in this fixed order before
  // the base class is destroyed.
  FItems.reset();
  FTitle.reset();
  FSymbol.reset();
  FDividingLines.reset();
}

std::unique_ptr<TCustomVodGradient> TCustomChartLegend::CreateGradient(TNotifyEvent OnChange) {
  // The legend's own fill gradient starts as silver to white from the right.
  return std::make_unique<TChartLegendGradient>(std::move(OnChange));
}

template <class T>
void TCustomChartLegend::SetProperty(T& Field, T Value) {
  if (StoreIfChanged(Field, Value)) Repaint();
}

void TCustomChartLegend::SetAlignment(TLegendAlignment Value) { SetProperty(FAlignment, Value); }
void TCustomChartLegend::SetCheckBoxes(bool Value) { SetProperty(FCheckBoxes, Value); }
void TCustomChartLegend::SetCurrentPage(bool Value) { SetProperty(FCurrentPage, Value); }
void TCustomChartLegend::SetFontSeriesColor(bool Value) { SetProperty(FFontSeriesColor, Value); }
void TCustomChartLegend::SetHorizMargin(int Value) { SetProperty(FHorizMargin, Value); }
void TCustomChartLegend::SetInverted(bool Value) { SetProperty(FInverted, Value); }
void TCustomChartLegend::SetLeftPercent(int Value) { SetProperty(FLeftPercent, Value); }
void TCustomChartLegend::SetMaxNumRows(int Value) { SetProperty(FMaxNumRows, Value); }
void TCustomChartLegend::SetPositionUnits(TVodUnits Value) { SetProperty(FPositionUnits, Value); }
void TCustomChartLegend::SetResizeChart(bool Value) { SetProperty(FResizeChart, Value); }
void TCustomChartLegend::SetTextStyle(TLegendTextStyle Value) { SetProperty(FTextStyle, Value); }
void TCustomChartLegend::SetTopPos(int Value) { SetProperty(FTopPos, Value); }
void TCustomChartLegend::SetTopPercent(int Value) { SetProperty(FTopPercent, Value); }
void TCustomChartLegend::SetVertMargin(int Value) { SetProperty(FVertMargin, Value); }
void TCustomChartLegend::SetVertSpacing(int Value) { SetProperty(FVertSpacing, Value); }

void TCustomChartLegend::SetFirstValue(int Value) {
  // Checked before anything is stored, so a negative value leaves FirstValue unchanged.
  if (Value < 0) throw LegendException(VodMsg_LegendFirstValue);
  SetProperty(FFirstValue, Value);
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle Value) {
  SetProperty(FLegendStyle, Value);
  // The style in force is recomputed even when the value did not change.
  CalcLegendStyle();
}

void TCustomChartLegend::SetSeries(TChartSeries* Value) {
  if (FSeries == Value) return;
  FSeries = Value;
  // Null returns to the automatic choice made by GetLegendSeries.
  if (Value) FChart->FreeNotification(Value);
  Repaint();
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value) {
  SetProperty(FCheckBoxesStyle, Value);
  // The radio pass runs whenever cbsRadio is set, even if it was already the style.
  if (Value != cbsRadio) return;
  bool first = true;
  for (int i = 0; i < FChart->SeriesCount(); ++i) {
    TChartSeries* series = FChart->GetSeries(i);
    if (!series->Active() || !series->ShowInLegend()) continue;
    // Walks the series in chart order and switches off every active legend series after the first,
    // so at most one of them stays on.
    if (!first) series->SetActive(false);
    first = false;
  }
}

void TCustomChartLegend::Assign(const TPersistent* Source) {
  // Fields are copied without repainting; the position and shape settings follow through the base
  // Assign.
  if (const auto* other = dynamic_cast<const TCustomChartLegend*>(Source)) {
    FAlignment = other->FAlignment;
    FCheckBoxes = other->FCheckBoxes;
    FCheckBoxesStyle = other->FCheckBoxesStyle;
    FCurrentPage = other->FCurrentPage;
    FDividingLines->Assign(other->FDividingLines.get());
    FFirstValue = other->FFirstValue;
    FFontSeriesColor = other->FFontSeriesColor;
    FHorizMargin = other->FHorizMargin;
    FInverted = other->FInverted;
    FLeftPercent = other->FLeftPercent;
    FLegendStyle = other->FLegendStyle;
    FMaxNumRows = other->FMaxNumRows;
    FPositionUnits = other->FPositionUnits;
    FResizeChart = other->FResizeChart;
    FSymbol->Assign(other->FSymbol.get());
    FTextStyle = other->FTextStyle;
    FTitle->Assign(other->FTitle.get());
    FTopPos = other->FTopPos;
    FTopPercent = other->FTopPercent;
    FVertMargin = other->FVertMargin;
    FVertSpacing = other->FVertSpacing;
  }
  TVodCustomShapePosition::Assign(Source);
}

// ---- TCustomChartLegend: queries ----

void TCustomChartLegend::CalcLegendStyle() {
  FCurrentStyle = FLegendStyle;
  // Example: without check boxes and with one active series the style is lsValues; with two
  // series, or with check boxes, it is lsSeries.
  if (FLegendStyle == lsAuto) FCurrentStyle = !FCheckBoxes && FChart->CountActiveSeries() < 2 ? lsValues : lsSeries;
}

bool TCustomChartLegend::ShouldDraw() {
  CalcLegendStyle();
  // With check boxes the legend draws even when every series is off, so a series can be switched
  // back on.
  return Visible() && (HasCheckBoxes() || FChart->CountActiveSeries() > 0);
}

TChartSeries* TCustomChartLegend::GetLegendSeries() const {
  // Order of choice: the set series; the series from GetASeries if it is shown in the legend; the
  // first active series shown in the legend; else the GetASeries series even if hidden from the
  // legend (possibly null).
  if (FSeries) return FSeries;
  TChartSeries* first = FChart->GetASeries();
  if (first && first->ShowInLegend()) return first;
  for (int i = 0; i < FChart->SeriesCount(); ++i) {
    TChartSeries* series = FChart->GetSeries(i);
    if (series->Active() && series->ShowInLegend()) return series;
  }
  return first;
}

TChartSeries* TCustomChartLegend::ItemSeries(int Index) const { return FChart->SeriesLegend(Index, !FCheckBoxes); }

std::string TCustomChartLegend::FormattedLegend(int Index) {
  switch (FCurrentStyle) {
    case lsSeries: return FChart->SeriesTitleLegend(Index, !FCheckBoxes);
    case lsValues: return FChart->FormattedValueLegend(GetLegendSeries(), Index);
    case lsLastValues: {
      TChartSeries* series = ItemSeries(Index);
      // Each series shows its last legend item; no series gives index -1.
      return FChart->FormattedValueLegend(series, series ? series->CountLegendItems() - 1 : -1);
    }
    case lsSeriesGroups: return FChart->SeriesGroups().Items(Index)->Name();
    // CalcLegendStyle always replaces lsAuto, so as the style in force it yields an empty text.
    case lsAuto: break;
  }
  return {};
}

std::string TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int ValueIndex) {
  if (ValueIndex == -1) return {};
  // Line separators become blanks, so a multi-line text fits on one item row.
  return ReplaceChar(ASeries->LegendString(ValueIndex, FTextStyle), VodLineSeparator, ' ');
}

// Null when the symbol uses the default pen.
void TCustomChartLegend::PrepareSymbolPen() { FChart->LegendPen = FSymbol->DefaultPen() ? nullptr : &FSymbol->Pen(); }

int TCustomChartLegend::CalcItemHeight() {
  // The font height, at least 17 with check boxes, plus VertSpacing, plus the dividing-line width
  // for a left or right legend. With 13 + 2 + 1 that is 16 without boxes; with boxes it is 17 + 2
  // + 1 = 20.
  int result = FChart->Canvas().GetFontHeight();
  if (FCheckBoxes) result = std::max(result, 17);
  result += FVertSpacing;
  if (GetVertical() && FDividingLines->Visible()) result += FDividingLines->Width();
  return result;
}

int TCustomChartLegend::TitleHeight() {
  int result = FTitle->CalcHeight();
  // The title measures with its own font and leaves it on the canvas, so the legend's font is put
  // back.
  FChart->Canvas().AssignFont(&Font());
  return result;
}

int TCustomChartLegend::FirstItemTop() {
  int result = ShapeBounds.Top;
  if (!FHasTitle) return result;
  result += TitleHeight() + 2;
  const TVodShadow* shadow = FTitle->ShadowIfAny();
  // The shadow of an opaque title adds its vertical size, whichever way it points.
  if (!FTitle->Transparent() && shadow && shadow->Visible()) result += std::abs(shadow->VertSize());
  return result;
}

int TCustomChartLegend::CalcTotalItems() {
  int result = 0;
  switch (FCurrentStyle) {
    case lsSeriesGroups: result = FChart->SeriesGroups().Count(); break;
    case lsSeries:
    case lsLastValues:
      for (int i = 0; i < FChart->SeriesCount(); ++i) {
        const TChartSeries* series = FChart->GetSeries(i);
        if (series->ShowInLegend() && (series->Active() || FCheckBoxes)) ++result;
      }
      // Series styles skip the first FirstValue series. The max at the end keeps the count at 0 or
      // above: 3 series with FirstValue 5 give 0.
      result -= FFirstValue;
      break;
    case lsValues: {
      TChartSeries* series = GetLegendSeries();
      // A series hidden from the legend, or no series at all, gives no items.
      result = series && series->ShowInLegend() ? series->CountLegendItems() - FFirstValue : 0;
      break;
    }
    case lsAuto: break;
  }
  return std::max(result, 0);
}

// ---- clicks ----

int TCustomChartLegend::Clicked(int X, int Y) {
  // The hit area is ShapeBounds, narrowed on the right by the size OnCalcSize reports.
  TRect r = ShapeBounds;
  if (OnCalcSize) {
    int size = 0;
    OnCalcSize(this, size);
    r.Right -= size;
  }
  if (X < r.Left || X > r.Right || Y < r.Top || Y > r.Bottom) return -1;
  // The legend font must be on the canvas before CalcItemHeight reads its height.
  FChart->Canvas().AssignFont(&Font());
  const int h = CalcItemHeight();
  const int top = FirstItemTop() + 1;
  int row = -1;
  for (int r0 = 0; r0 < FRows; ++r0)
    if (Y >= top + h * r0 && Y <= top + h * r0 + h) {
      row = r0;
      break;
    }
  if (row == -1) return -1;
  const int shown = FLastValue - FFirstValue + 1;
  int index = row;
  if (!GetVertical()) {
    if (FColumns <= 0) return -1;
    // A horizontal legend divides its width evenly among FColumns, and items fill each row left to
    // right. With 3 columns, row 1, column 2 is item 5.
    const int w = (ShapeBounds.Right - ShapeBounds.Left) / FColumns;
    int column = -1;
    for (int c = 0; c < FColumns; ++c)
      if (X >= ShapeBounds.Left + 1 + c * w && X <= ShapeBounds.Left + 1 + c * w + w) {
        column = c;
        break;
      }
    if (column == -1) return -1;
    index = FColumns * row + column;
  }
  // Inverted items run from the last one shown backward.
  if (FInverted) index = shown - 1 - index;
  // An index beyond the items shown or the total hits no item. Example: FirstValue 2 and LastValue
  // 6 give 5 shown; an inverted row 0 becomes index 4 and returns 6.
  if (index < 0 || index > FTotalItems - 1 || index >= shown) return -1;
  return index + FFirstValue;
}

bool TCustomChartLegend::DoMouseDown(int, int, int Index) {
  // Nothing happens without check boxes in force (a values legend has none) or when the click is
  // outside every item.
  if (!HasCheckBoxes() || Index == -1) return false;
  if (FCurrentStyle == lsSeriesGroups) {
    TSeriesGroups& groups = FChart->SeriesGroups();
    if (FCheckBoxesStyle == cbsRadio) {
      // Radio groups: only the clicked group becomes active.
      for (int g = 0; g < groups.Count(); ++g) groups.Items(g)->SetActive(g == Index ? gaYes : gaNo);
    } else {
      TSeriesGroup* group = groups.Items(Index);
      // Check boxes: flips the clicked group between active and inactive.
      group->SetActive(group->Active() == gaYes ? gaNo : gaYes);
    }
    return true;
  }
  if (FCheckBoxesStyle == cbsRadio) {
    // Walks SeriesLegend from 0 until it returns null, turning on only the clicked index and
    // turning off all the others.
    for (int i = 0; TChartSeries* series = FChart->SeriesLegend(i, false); ++i) series->SetActive(i == Index);
  } else if (TChartSeries* series = FChart->SeriesLegend(Index, false)) {
    // Flips one series. An index with no series changes nothing, yet the click still counts as
    // handled.
    series->SetActive(!series->Active());
  }
  return true;
}

}  // namespace lt
