/*
 * Lays out and draws the chart's title blocks against the panel's chart rectangle. The free
 * helpers turn a string list into a caption or one joined text, and find where an aligned line
 * starts. TVodCustomShapePosition keeps a flag that, once on, makes a shape keep its own corners
 * instead of taking them from the chart. TChartTitle::DrawTitle sets ShapeBounds, fits the frame
 * to the text, draws the frame and then the lines, and finally moves an edge of ChartRect past the
 * block. Because it moves ChartRect, each title drawn after another takes its rows from what the
 * earlier ones left.
 */
#include "charting/chart/chart_titles.h"

#include <algorithm>

#include "charting/core/store.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

std::string TextCaption(const TStringList& Lines) { return Lines.Count() == 0 ? std::string() : Lines.Strings(0); }

void SetTextCaption(TStringList& Lines, const std::string& Value) {
  // An empty Value leaves no lines, so DrawTitle skips the block and takes no room.
  Lines.SetLines(Value.empty() ? std::vector<std::string>{} : std::vector<std::string>{Value});
}

std::string JoinedText(const TStringList& Lines) {
  std::string result;
  // The separator goes only between lines, so {"A", "B"} gives "A\r\nB" and a single line comes
  // back unchanged.
  for (int i = 0; i < Lines.Count(); ++i) result += (i ? "\r\n" : "") + Lines.Strings(i);
  return result;
}

// Left and right alignment keep HalfW from the edge, while centring ignores it. With bounds
// 0..100, a text 40 wide and HalfW 5, centred gives 50 - 20 = 30 and right-justified gives 100 -
// 40 - 5 = 55.
int AlignedTextX(TVodCanvas& Canvas, const TRect& Bounds, TAlignment Alignment, const std::string& Line, int HalfW) {
  switch (Alignment) {
    case taLeftJustify: break;
    case taRightJustify: return Bounds.Right - Canvas.TextWidth(Line) - HalfW;
    case taCenter: return (Bounds.Left + Bounds.Right) / 2 - Canvas.TextWidth(Line) / 2;
  }
  return Bounds.Left + HalfW;
}

// ---- TVodCustomShapePosition ----

TVodCustomShapePosition::TVodCustomShapePosition(TCustomVodPanel* AParent) : TVodCustomShape(AParent) {}

void TVodCustomShapePosition::SetCustomPosition(bool Value) {
  if (StoreIfChanged(FCustomPosition, Value)) Repaint();
}

// Any corner write turns custom position on, even when the value is unchanged. The flag is set
// directly rather than through SetCustomPosition, so the flag alone never repaints.
void TVodCustomShapePosition::SetCorner(int& Field, int Value) {
  FCustomPosition = true;
  if (StoreIfChanged(Field, Value) && Parent()) Repaint();
}

void TVodCustomShapePosition::SetLeft(int Value) { SetCorner(ShapeBounds.Left, Value); }

void TVodCustomShapePosition::SetTop(int Value) { SetCorner(ShapeBounds.Top, Value); }

// Corners are copied only when the source is custom-placed, because an automatic shape gets its
// bounds again from the chart rectangle. Right and Bottom are never copied.
void TVodCustomShapePosition::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TVodCustomShapePosition*>(Source)) {
    FCustomPosition = other->FCustomPosition;
    if (FCustomPosition) {
      ShapeBounds.Left = other->ShapeBounds.Left;
      ShapeBounds.Top = other->ShapeBounds.Top;
    }
  }
  TVodCustomShape::Assign(Source);
}

// ---- TChartTitle ----

TChartTitle::TChartTitle(TCustomVodPanel* AParent)
    : TVodCustomShapePosition(AParent), FText(std::make_unique<TStringList>()) {
  // The default is set together with the value, so a new title starts transparent and matches its
  // stored default.
  FDefaultTransparent = FTransparent = true;
  Font().InitColor(clBlue);
  // Edits to the lines are reported to the parent panel through CanvasChanged; with no parent they
  // are not passed on.
  FText->OnChange = [this](TObject* Sender) {
    if (Parent()) Parent()->CanvasChanged(Sender);
  };
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::SetAdjustFrame(bool Value) {
  if (StoreIfChanged(FAdjustFrame, Value)) Repaint();
}

void TChartTitle::SetAlignment(TAlignment Value) {
  if (StoreIfChanged(FAlignment, Value)) Repaint();
}

void TChartTitle::SetVertMargin(int Value) {
  if (StoreIfChanged(FVertMargin, Value)) Repaint();
}

// Uses the bounds from the last DrawTitle, with all four edges counting as inside.
bool TChartTitle::Clicked(int X, int Y) const {
  return Visible() && X >= ShapeBounds.Left && X <= ShapeBounds.Right && Y >= ShapeBounds.Top &&
         Y <= ShapeBounds.Bottom;
}

void TChartTitle::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TChartTitle*>(Source)) {
    FAdjustFrame = other->FAdjustFrame;
    FAlignment = other->FAlignment;
    SetText(other->FText.get());
    FVertMargin = other->FVertMargin;
  }
  TVodCustomShapePosition::Assign(Source);
}

// A bevel takes precedence over the frame. A frame whose colour is clDefault counts as width 0.
int TChartTitle::FrameWidth() {
  if (Bevel() != bvNone) return BevelWidth();
  return Frame().Visible() && Frame().Color() != clDefault ? Frame().Width() : 0;
}

void TChartTitle::DrawTitle() {
  // Returning here leaves ChartRect untouched, so a hidden or empty title takes no rows.
  if (!Visible() || FText->Count() == 0 || !Parent()) return;
  TCustomVodPanel& panel = *Parent();
  TCanvas3D& canvas = panel.Canvas();
  const int lines = FText->Count();
  const int f = FrameWidth();

  if (!FCustomPosition) {
    ShapeBounds = panel.ChartRect;
    // Offsetting by f here and then inflating by f below puts the frame's outer edge on the old
    // chart top.
    if (FTop) ShapeBounds.Top += f;
  }
  canvas.AssignFont(&Font());
  const int h = canvas.GetFontHeight();
  // Top and custom blocks grow downward from Top, and bottom blocks grow upward from Bottom. For
  // example, 2 lines at h = 14 give 28 pixels.
  if (FTop || FCustomPosition)
    ShapeBounds.Bottom = ShapeBounds.Top + lines * h;
  else
    ShapeBounds.Top = ShapeBounds.Bottom - lines * h;
  // Only automatic blocks are inflated by the frame width. A custom block's corner is the text
  // box's corner.
  if (!FCustomPosition) ShapeBounds = {ShapeBounds.Left - f, ShapeBounds.Top - f, ShapeBounds.Right + f,
                                       ShapeBounds.Bottom + f};

  // The width of "W" is the padding: half goes on each side of the text (DrawLines gets W / 2).
  const int w = canvas.TextWidth(std::string("W"));
  if (FAdjustFrame) {
    int widest = 0;
    for (const std::string& line : FText->Lines()) widest = std::max(widest, canvas.TextWidth(line));
    // For example, widest 80, w 10 and f 1 give t = 91.
    const int t = widest + w + f;
    switch (FAlignment) {
      case taLeftJustify: ShapeBounds.Right = ShapeBounds.Left + t; break;
      case taRightJustify: ShapeBounds.Left = ShapeBounds.Right - t; break;
      // A custom block first spans t from its Left so that it centres on Left + t / 2. An odd t
      // loses a pixel: t = 91 gives c - 45 to c + 45.
      case taCenter: {
        if (FCustomPosition) ShapeBounds.Right = ShapeBounds.Left + t;
        const int c = (ShapeBounds.Left + ShapeBounds.Right) / 2;
        ShapeBounds.Left = c - t / 2;
        ShapeBounds.Right = c + t / 2;
        break;
      }
    }
  }

  // The frame and fill are drawn first. Transparent back mode then keeps the text from painting
  // boxes over them.
  Draw();
  canvas.SetBackMode(cbmTransparent);
  DrawLines(h, f, w);

  // The new ChartRect edge lies m beyond the block. For a bottom title: with bottom 400, margin 5,
  // f 1 and 2 lines of 14, ShapeBounds.Bottom is 401 and the new Bottom is 401 - 6 - 28 = 367. A
  // shadow adds its size only when the title is not transparent.
  if (!FCustomPosition) {
    int m = FVertMargin + f;
    if (!Transparent() && ShadowIfAny() && ShadowIfAny()->Visible()) m += ShadowIfAny()->Size();
    if (FTop)
      panel.ChartRect.Top = ShapeBounds.Bottom + m;
    else
      panel.ChartRect.Bottom = ShapeBounds.Bottom - m - lines * h;
    panel.ReCalcWidthHeight();
  }
}

void TChartTitle::DrawLines(int H, int F, int W) {
  TCanvas3D& canvas = Parent()->Canvas();
  const int lines = FText->Count();
  // Top blocks stack lines down from Top + F. Bottom blocks put the last line H + F above Bottom
  // and each earlier line one H higher.
  auto lineY = [&](int i) {
    return FTop ? ShapeBounds.Top + F + i * H : ShapeBounds.Bottom - H - F - (lines - 1 - i) * H;
  };
  // HTML text is drawn once, as the joined lines at the first line's y, and ignores Alignment.
  if (TextFormat() == ttfHtml) {
    canvas.TextOut(ShapeBounds.Left + W / 2, lineY(0), JoinedText(*FText), true);
    return;
  }
  for (int i = 0; i < lines; ++i) {
    const std::string& line = FText->Strings(i);
    canvas.TextOut(AlignedTextX(canvas, ShapeBounds, FAlignment, line, W / 2), lineY(i), line);
  }
}

// ---- TChartFootTitle ----

TChartFootTitle::TChartFootTitle(TCustomVodPanel* AParent) : TChartTitle(AParent) {
  // With FTop false, DrawTitle takes this block's rows from the bottom of the chart rectangle.
  FTop = false;
  Font().InitColor(clRed);
  Font().InitStyle(fsItalic);
}

}  // namespace lt
