// Drawing one axis: its title, its labels (custom, value, logarithmic, event-driven,
// mark and text, series titles), ticks, minor ticks, grids and the axis line, in 2D
// and 3D.

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "charting/canvas/canvas3d.h"
#include "charting/canvas/view3d_options.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"
#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/series.h"
#include "charting/engine/text_metrics.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/utils/number_format.h"

namespace lt {

namespace {

// Caps how many increments a default value-label walk may span: a range over increment of 10000 or
// more (or a NaN ratio) draws no value labels, and the linear logarithmic fallback stops after
// this many labels.
constexpr int MaxValueLabels = 10000;
// Handler-driven labels end once the index passes this count, so indexes 0 to 2000 give at most
// 2001 labels.
constexpr int MaxNextLabels = 2000;
// Tolerance outside IMinimum..IMaximum for values returned by the next-label handler, so a value
// that misses a bound by a rounding error is still drawn.
constexpr double NextLabelSlack = 1e-7;

// The lines of a label: a trailing separator adds no empty line, an empty text has none.
std::vector<std::string> LabelLines(const std::string& Text) {
  // With S standing for VodLineSeparator, "aSbS" gives {"a","b"} and "aSSb" gives {"a","","b"};
  // the loop never runs for an empty text, so an empty label yields zero lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < Text.size()) {
    const std::size_t end = Text.find(VodLineSeparator, start);
    if (end == std::string::npos) {
      lines.push_back(Text.substr(start));
      break;
    }
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Change of base: Log(100, 10) is 2; a non-positive Value gives -inf or NaN, and Base 1 divides by
// zero.
double Log(double Value, double Base) { return std::log(Value) / std::log(Base); }

}  // namespace

// ---- the whole axis ----

void TChartAxis::Draw(bool CalcPosAxis) {
  TCanvas3D& canvas = Canvas();
  canvas.BeginEntity("axis");
  // Alternation restarts on every drawing: a horizontal axis starts with the toggle set, so its
  // first label is not shifted, while a vertical axis shifts its first label.
  FAlternateToggle = FHorizontal;
  IAxisDateTime = IsDateTime();
  // Without CalcPosAxis the LinePos from the last calculation is kept.
  if (CalcPosAxis) {
    const TRect r = FParentChart->Panel()->ChartRect;
    LinePos = ApplyPosition(GetRectangleEdge(r), r);
  }
  if (FTitle->Visible() && !FTitle->Caption().empty()) {
    if (IsDepthAxis) DrawTitle(TitlePos, DepthAxisPos());
    else if (FHorizontal) DrawTitle(CenterPixel, TitlePos);
    else DrawTitle(TitlePos, CenterPixel);
  }
  // The label passes below fill TickPositions and DrawTicksAxisAndGrids reads it, so it must be
  // emptied first and the two calls must stay in this order.
  TickPositions.clear();
  DrawLabels();
  DrawTicksAxisAndGrids();
  canvas.EndEntity();
}

void TChartAxis::DrawLabels() {
  // Custom items replace every automatic label; none of the value, mark or text passes runs.
  if (!FItems.Automatic()) {
    DrawCustomLabels();
    return;
  }
  // Automatic items from the previous drawing are dropped, and PlaceLabel adds this drawing's
  // labels back.
  FItems.Clear();
  const TAxisLabelStyle style = CalcLabelStyle();
  if (style == talNone) return;
  Canvas().AssignFont(LabelsFont());
  const double increment = CalcIncrement();
  TDateTimeStep step = dtNone;
  // For exact date-time axes the step comes from the desired increment and is widened until its
  // span reaches the computed increment; for example, a desired one-day step with a three-day
  // increment moves to the first step of at least three days, and it never goes past one year.
  if (IAxisDateTime && FExactDateTime && FDesiredIncrement != 0) {
    step = FindDateTimeStep(FDesiredIncrement);
    if (step != dtNone)
      while (DateTimeStep[step] < increment && step != dtOneYear) step = static_cast<TDateTimeStep>(step + 1);
  }
  const bool calendarStep = step >= dtHalfMonth && step <= dtOneYear;
  // Both tests are negated so NaN fails them too; a calendar step may go on with a non-positive
  // increment, while an inverted or NaN range draws nothing.
  if (!(increment > 0 || calendarStep) || !(IMinimum <= IMaximum)) return;
  switch (style) {
    case talValue:
      // When the next-label handler stops on its first call, DrawNextLabels falls back to the
      // default value labels.
      if (const TAxisOnGetNextLabel& handler = FParentChart->OnGetNextAxisLabel())
        DrawNextLabels(handler, increment, step);
      else
        DrawDefaultValueLabels(increment, step);
      break;
    case talMark: DrawTextLabels(true); break;
    case talText:
      if (IsDepthAxis) DrawSeriesTitleLabels();
      else DrawTextLabels(false);
      break;
    default: break;
  }
}

// ---- placing one label ----

void TChartAxis::PlaceLabel(int Pos, const std::string& Text, TVodCustomShape* Format, double Value) {
  // With FTickOnLabelsOnly a tick is kept only where a label is actually placed; otherwise each
  // pass records the tick itself, even when labels are hidden.
  if (FTickOnLabelsOnly) TickPositions.push_back(Pos);
  TCanvas3D& canvas = Canvas();
  // Every other label of an alternating axis stands one label further out.
  const bool shifted = FLabelsAlternate && !IsDepthAxis && !FAlternateToggle;
  // The toggle flips only after shifted is read, so labels alternate between the normal and the
  // shifted row.
  if (FLabelsAlternate && !IsDepthAxis) FAlternateToggle = !FAlternateToggle;
  // Measured before the label's font is selected: measuring selects the custom labels' fonts.
  const int shiftAcross = shifted && !FHorizontal ? MaxLabelsWidth() : 0;
  if (FItems.Automatic() && !Format) {
    // The automatic labels of this drawing join the list (in the labels' font), which
    // stays automatic.
    ScopeExit stayAutomatic([&] { FItems.SetAutomatic(true); });
    // The new item becomes this label's format, so its font is the one selected below.
    Format = &FItems.Add(Value, Text, LabelsFont());
  }
  canvas.AssignFont(Format ? &Format->Font() : LabelsFont());
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.SetBackMode(cbmTransparent);
  if (IsDepthAxis) {
    canvas.SetTextAlign(DepthAxisAlign());
    int z = Pos;
    const TView3DOptions* options = canvas.View3DOptions;
    // A fully turned or orthogonal view moves the label half a font height further along the
    // depth.
    if (options && (options->Rotation() == 360 || options->Orthogonal())) z += canvas.GetFontHeight() / 2;
    // On the near side the label is pulled back by 2 pixels plus half the width of "W".
    const int x = FOtherSide ? LabelsPos : LabelsPos - 2 - canvas.TextWidth("W") / 2;
    DrawAxisLabel(x, DepthAxisPos(), FLabelsAngle, Text, Format, z);
    return;
  }
  int across = LabelsPos;
  // A horizontal axis shifts the label row by one font height, a vertical one by the widest label.
  if (shifted) across = InflateAxisPos(across, FHorizontal ? canvas.GetFontHeight() : shiftAcross);
  if (FHorizontal) DrawAxisLabel(Pos, across, FLabelsAngle, Text, Format);
  else DrawAxisLabel(across, Pos, FLabelsAngle, Text, Format);
}

void TChartAxis::DrawAxisLabel(int X, int Y, int Angle, const std::string& St, TVodCustomShape* Format, int Z) {
  TCanvas3D& canvas = Canvas();
  const int fontHeight = canvas.GetFontHeight();
  const int half = fontHeight / 2;
  // left means a vertical axis on its usual side and bottom a horizontal one; the alignment for
  // each angle depends on these.
  const bool left = !FHorizontal && !FOtherSide;
  const bool bottom = FHorizontal && !FOtherSide;
  int align = TA_LEFT;
  switch (Angle) {
    case 0:
    case 360:
      // Opposite alignment anchors the text on the far edge of the label area: on a left axis X
      // moves out by SizeLabels and the text is left-aligned from there.
      if (!FHorizontal && FLabelsAlign == alOpposite) {
        align = left ? TA_LEFT : TA_RIGHT;
        X = left ? X - SizeLabels() : X + SizeLabels();
      } else if (FHorizontal) {
        align = bottom ? TA_CENTER : TA_CENTER + TA_BOTTOM;
      } else {
        align = left ? TA_RIGHT : TA_LEFT;
      }
      // At 0 degrees a vertical label is raised half a font height so that its line is centred on
      // the tick.
      if (!FHorizontal && !IsDepthAxis) Y -= half;
      break;
    case 180:
      if (FHorizontal) {
        align = bottom ? TA_CENTER + TA_BOTTOM : TA_CENTER;
      } else {
        align = left ? TA_LEFT : TA_RIGHT;
        Y += half;
      }
      break;
    case 90:
      if (FHorizontal) {
        align = bottom ? TA_RIGHT : TA_LEFT;
        X -= half;
      } else {
        align = left ? TA_CENTER + TA_BOTTOM : TA_CENTER;
        if (IsDepthAxis) Y += half;
      }
      break;
    case 270:
      if (FHorizontal) {
        align = bottom ? TA_LEFT : TA_RIGHT;
        X += half;
      } else {
        align = left ? TA_CENTER : TA_CENTER + TA_BOTTOM;
        if (IsDepthAxis) Y += half;
      }
      break;
    case 45:
      align = TA_LEFT;
      if (bottom) {
        // At 45 degrees the end of the text is put on the tick: a text 40 pixels wide gives w =
        // Round(28.28) = 28, moving X left and Y down by 28.
        const int w = Round(canvas.TextWidth(St) * std::sin(M_PI / 4));
        X -= w;
        Y += w;
      } else if (FHorizontal) {
        const int w = canvas.TextWidth("Wj");
        X -= w;
        Y -= w;
      }
      break;
    default: align = TA_LEFT; break;
  }
  // Only depth-axis labels use their own Z; all others are drawn at the axis's ZPixel.
  if (!IsDepthAxis) Z = ZPixel;

  std::string text = St;
  std::vector<std::string> lines = LabelLines(text);
  const int n = static_cast<int>(lines.size());
  // A negative line height at 180 and 270 degrees makes the lines stack in the reverse direction.
  const int h = Angle == 180 || Angle == 270 ? -fontHeight : fontHeight;
  const int block = h * n;
  const bool upright = Angle == 90 || Angle == 270;
  if (FHorizontal) {
    // Y is moved back because the loop adds h before each line: on the bottom axis the first line
    // lands on the original Y and the block grows away from the plot, while on the top axis the
    // last line lands there.
    if (Angle == 0) Y -= FOtherSide ? block : h;
    else if (Angle == 180) Y -= FOtherSide ? h : block;
    else if (upright) X -= Round(h * 0.5 * (n + 1));
  } else if (Angle == 0 || Angle == 180) {
    // Centres the block: with h = 12, one line moves Y back 12 so that the line lands on Y, and
    // two lines move it back 18 so that they land at Y-6 and Y+6.
    Y -= Round(h * 0.5 * (n + 1));
  } else if (Angle == 90) {
    X -= left ? block : h;
  } else if (Angle == 270) {
    X -= left ? h : block;
  }

  // Titles and custom labels may be framed; the labels' own format never is.
  if (Format && Format != &FItems.Format()) DrawLabelFrame(*Format, X, Y, Angle, text, align, h, Z);

  canvas.SetTextAlign(align);
  bool drawLabel = true;
  // The handler may rewrite the text or veto it; the lines are split again only when the label is
  // still to be drawn.
  if (OnDrawLabel) {
    OnDrawLabel(this, X, Y, Z, text, drawLabel);
    if (drawLabel) lines = LabelLines(text);
  }
  if (drawLabel) {
    for (const std::string& line : lines) {
      if (Angle == 0) {
        Y += h;
        // Mantissa and exponent are split only for horizontal text.
        if (FLabelsExponent) DrawExponentLine(X, Y, Z, line, align);
        else canvas.TextOut3D(X, Y, Z, line);
        continue;
      }
      if (Angle == 180) Y += h;
      else if (upright) X += h;
      canvas.RotateLabel3D(X, Y, Z, line, Angle);
    }
  }
  // Alignment goes back to TA_LEFT so that later drawing on the shared canvas is not affected.
  canvas.SetTextAlign(TA_LEFT);
}

void TChartAxis::DrawLabelFrame(TVodCustomShape& Format, int X, int Y, int Angle, const std::string& Text,
                                int Align, int h, int Z) {
  TCanvas3D& canvas = Canvas();
  int lines = 0;
  // The width comes from the chart's text metrics while the height counts the separated lines, so
  // an empty text gives a frame of zero height.
  const int width = MultiLineTextWidth(FParentChart->TextMetrics(), Text, lines);
  const int height = canvas.GetFontHeight() * static_cast<int>(LabelLines(Text).size());
  const int w = canvas.TextWidth("W");
  // g, half the width of "W", pads the frame on each side (see the end of this method).
  const int g = w >> 1;
  // TA_BOTTOM is masked off so that the horizontal part of the alignment can be compared alone.
  const int a = Align & ~TA_BOTTOM;
  TRect r;
  r.Left = X;
  // Y arrives moved back one line by DrawAxisLabel, so Y + h is the top of the first line.
  r.Top = Y + h;
  if (Align & TA_BOTTOM) r.Top -= height;
  switch (Angle) {
    case 90:
      if (a == TA_CENTER) {
        r.Left = FOtherSide ? X + height + g : X + height / 2;
        r.Top = Y - width / 2 + height + g;
      } else if (a == TA_RIGHT) {
        r.Left = X + width - w;
        r.Top = Y + height + w;
      } else {
        r.Left = X - height / 2 + g;
        r.Top = Y - 2 * height;
      }
      break;
    case 180:
      if (a == TA_CENTER) {
        r.Top = Align & TA_BOTTOM ? Y - height : Y - 2 * height;
      } else if (a == TA_RIGHT) {
        r.Left = X + width + g / 2;
        r.Top = Y - 2 * height;
      } else {
        r.Left = X - width;
        r.Top = Y - 2 * height;
      }
      break;
    case 270:
      if (a == TA_CENTER) {
        r.Left = FOtherSide ? X - height / 2 : X - width / 2;
        r.Top = Y - w;
      } else if (a == TA_RIGHT) {
        r.Top = Y - width / 2 - w;
      } else {
        r.Left = X - width + w;
        r.Top = Y + height + w;
      }
      break;
    default: break;
  }
  r.Right = r.Left + width;
  r.Bottom = r.Top + height;
  // For right-aligned text the rectangle ends at the anchor; centred text is moved left by half
  // its width.
  if (a == TA_RIGHT) {
    r.Right = r.Left;
    r.Left -= width;
  } else if (a == TA_CENTER) {
    const int shift = (r.Right - r.Left) / 2;
    r.Left -= shift;
    r.Right -= shift;
  }
  r.Left -= g;
  r.Right += g;
  // A Z of zero, as titles pass, leaves the frame unprojected.
  if (Z != 0) r = canvas.CalcRect3D(r, Z);
  // The bounds are stored even when the frame is transparent and nothing is painted.
  Format.ShapeBounds = r;
  if (!Format.Transparent()) {
    Format.DrawRectRotated(r, Angle, Z);
    // The brush is cleared again so that the text drawn next has no background.
    canvas.CanvasBrush->SetStyle(bsClear);
  }
}

void TChartAxis::DrawExponentLine(int X, int Y, int Z, const std::string& Line, int Align) {
  TCanvas3D& canvas = Canvas();
  std::string upper = Line;
  // The first 'E' in either case splits the line: "1.5e3" gives mantissa "1.5" and exponent "3".
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::size_t e = upper.find('E');
  if (e == std::string::npos) {
    canvas.TextOut3D(X, Y, Z, Line);
    return;
  }
  const std::string mantissa = Line.substr(0, e);
  const std::string exponent = Line.substr(e + 1);
  // With a font height of 13 the exponent is raised (12 / 2) - 2 = 4 pixels.
  const int raise = (canvas.GetFontHeight() - 1) / 2 - 2;
  TFont& font = *canvas.CanvasFont;
  const int size = font.Size();
  if (Align == TA_LEFT) {
    canvas.TextOut3D(X, Y, Z, mantissa);
    const int width = canvas.TextWidth(mantissa);
    // The exponent uses three quarters of the size: 12 becomes 9.
    font.SetSize(size - size / 4);
    canvas.TextOut3D(X + width + 1, Y - raise, Z, exponent);
  } else {
    // For right or centred text the exponent is measured and drawn first at X, and the mantissa is
    // then drawn w pixels before it so that the pair ends at the anchor.
    font.SetSize(size - size / 4);
    const int w = canvas.TextWidth(exponent) + 1;
    canvas.TextOut3D(X + ((Align & ~TA_BOTTOM) == TA_CENTER ? w / 2 : 0), Y - raise, Z, exponent);
    font.SetSize(size);
    canvas.TextOut3D(X - w, Y, Z, mantissa);
  }
  // The size is restored in both branches, because the canvas font is shared with later labels.
  font.SetSize(size);
}

void TChartAxis::DrawTitle(int X, int Y) {
  TCanvas3D& canvas = Canvas();
  canvas.BeginEntity("title");
  canvas.AssignFont(&FTitle->Font());
  canvas.SetBackMode(cbmTransparent);
  if (IsDepthAxis) {
    canvas.SetTextAlign(DepthAxisAlign());
    // A depth-axis title is drawn halfway into the depth of the chart.
    canvas.RotateLabel3D(X, Y, FParentChart->Panel()->Width3D / 2, FTitle->Caption(), FTitle->Angle());
  } else {
    // A title is never split into mantissa and exponent.
    ScopeExit restore([this, exponent = std::exchange(FLabelsExponent, false)] { FLabelsExponent = exponent; });
    // Passing the title as the format lets its frame be drawn.
    DrawAxisLabel(X, Y, FTitle->Angle(), FTitle->Caption(), FTitle.get(), 0);
  }
  canvas.EndEntity();
}

// ---- the label passes ----

void TChartAxis::DrawCustomLabels() {
  for (int i = 0; i < FItems.Count(); ++i) {
    TAxisItem& item = FItems.Items(i);
    const double value = item.Value();
    // Items outside FMinimum..FMaximum, both bounds included, are skipped.
    if (value < FMinimum || value > FMaximum) continue;
    const int pos = CalcPosValue(value);
    // The tick is kept even when the item is hidden.
    if (!FTickOnLabelsOnly) TickPositions.push_back(pos);
    // An item with empty text shows its value formatted as an automatic label would be.
    if (item.Visible()) PlaceLabel(pos, item.Text().empty() ? LabelValue(value) : item.Text(), &item, value);
  }
}

void TChartAxis::DrawValueLabel(double Value) {
  const int pos = CalcPosValue(Value);
  // Unless FLabelsOnAxis is set, a label exactly at StartPixel or EndPixel is dropped along with
  // its tick.
  if (!FLabelsOnAxis && !(StartPixel < pos && pos < EndPixel)) return;
  if (!FTickOnLabelsOnly) TickPositions.push_back(pos);
  if (Labels()) PlaceLabel(pos, LabelValue(Value), nullptr, Value);
}

void TChartAxis::DrawDefaultValueLabels(double Increment, TDateTimeStep Step) {
  // A logarithmic axis with no desired increment labels powers of its base instead of walking
  // steps.
  if (FLogarithmic && FDesiredIncrement == 0) {
    DrawLogarithmicLabels();
    return;
  }
  // For example, a range of 100 with an increment of 0.001 gives a ratio of 100000, so no labels
  // are drawn; infinite and NaN ratios also draw nothing.
  if (!(std::fabs(IRange / Increment) < MaxValueLabels)) return;
  double start;
  // The walk starts at the top: for IMaximum 97 and increment 10 the rounded start is trunc(9.7) *
  // 10 = 90; an unrounded start or a range whose bounds print alike starts at IMaximum itself.
  if (IAxisDateTime && FExactDateTime && Step != dtNone && Step >= dtOneDay)
    start = VodRoundDate(IMaximum, Step);
  else if (FloatToStr(IMinimum) == FloatToStr(IMaximum) || !FRoundFirstLabel)
    start = IMaximum;
  else
    start = std::trunc(IMaximum / Increment) * Increment;
  // A step too small to move the value ends every walk (it would never get past a bound).
  auto stepDown = [&](double& Value) {
    const double before = Value;
    IncDecDateTime(false, Value, Increment, Step);
    return Value < before;
  };
  // A start above IMaximum, as a rounded date can be, is stepped down into the range first.
  while (start > IMaximum)
    if (!stepDown(start)) return;
  // A zero range gets one label.
  if (IRangeZero) {
    DrawValueLabel(start);
    return;
  }
  if (NextLabelHook) {
    double value = start;
    bool stop = false;
    NextLabelHook(this, -1, value, stop);
    value += start;
    NextLabelHook(this, -1, value, stop);
    start += value;
  }
  // When one step does not change the printed value the labels would all read alike, so only one
  // is drawn.
  if (std::fabs(IMaximum - IMinimum) < 1e-10 || FloatToStr(start) == FloatToStr(start - Increment)) {
    DrawValueLabel(start);
    return;
  }
  // A non-negative minimum is lowered by a small tolerance so that a label lying a rounding error
  // below it is still reached.
  const double end = IMinimum < 0 ? IMinimum : (IMinimum - MinAxisIncrement) / (1 + MinAxisIncrement);
  while (start >= end) {
    DrawValueLabel(start);
    if (!stepDown(start)) return;
  }
}

void TChartAxis::DrawNextLabels(const TAxisOnGetNextLabel& Handler, double Increment, TDateTimeStep Step) {
  // The handler is called with the previous value and must clear stop to go on; stop is set to
  // true beforehand, so a handler that leaves it alone ends the pass.
  double value = IMinimum;
  bool stop = true;
  for (int index = 0;; ++index) {
    Handler(this, index, value, stop);
    if (stop) {
      if (index == 0) DrawDefaultValueLabels(Increment, Step);
      return;
    }
    // The first value outside the range, with the slack added, ends the pass rather than being
    // skipped.
    if (value < IMinimum - NextLabelSlack || value > IMaximum + NextLabelSlack) return;
    DrawValueLabel(value);
    if (index + 1 > MaxNextLabels) return;
  }
}

void TChartAxis::DrawLogarithmicLabels() {
  if (IMinimum == IMaximum) return;
  double first;
  if (IMinimum > 0) {
    first = RoundLogPower(IMinimum);
  } else {
    // A non-positive minimum is overwritten on the axis itself: 0 becomes 0.1.
    IMinimum = IMinimum == 0 ? 0.1 : RoundLogPower(MinAxisRange);
    first = IMinimum;
  }
  if (FMinorGrid->Visible()) {
    // A tick below the first label, so the first decade gets its minor grid.
    const double below = IMinimum <= first ? std::pow(FLogarithmicBase, Log(IMinimum, FLogarithmicBase) - 1) : first;
    if (below < IMinimum) TickPositions.push_back(CalcPosValue(below));
  }
  bool drawn = false;
  if (FLogarithmicBase > 1) {
    // For first 1, IMaximum 5000 and base 10 the labels are 1, 10, 100 and 1000; the isfinite test
    // ends the loop if the product overflows.
    for (double value = first; value <= IMaximum && std::isfinite(value); value *= FLogarithmicBase) {
      if (value >= IMinimum) {
        DrawValueLabel(value);
        drawn = true;
      }
    }
  }
  // When no power fell within the range, or the base is not above 1, labels step linearly by first
  // / base: first 100 and base 10 give 100, 110, 120 and so on.
  if (!drawn) {
    const double step = std::pow(FLogarithmicBase, Log(first, FLogarithmicBase) - 1);
    if (step > 0) {
      int count = 0;
      for (double value = first; value <= IMaximum && count < MaxValueLabels; value += step, ++count)
        DrawValueLabel(value);
    }
  }
  // When the whole range lies below the first power, a tick at that power still anchors the minor
  // grid.
  if (FMinorGrid->Visible() && IMaximum < first) TickPositions.push_back(CalcPosValue(first));
}

void TChartAxis::DrawTextLabels(bool Marks) {
  // SeriesOnAxis is filled here for DrawTextLabelRange and emptied again afterwards.
  SeriesOnAxis.clear();
  int first = INT_MAX, last = -1;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    TChartSeries* series = FParentChart->GetSeries(i);
    if (!series->Active() || !series->AssociatedToAxis(this)) continue;
    SeriesOnAxis.push_back(series);
    series->CalcFirstLastVisibleIndex();
    // Series with no visible point report -1 and are left out of the first index.
    if (series->FirstValueIndex != -1) first = std::min(first, series->FirstValueIndex);
    last = std::max(last, series->LastValueIndex);
  }
  if (first != INT_MAX && first <= last) DrawTextLabelRange(Marks, first, last);
  SeriesOnAxis.clear();
}

void TChartAxis::DrawTextLabelRange(bool Marks, int First, int Last) {
  TCanvas3D& canvas = Canvas();
  ITextMetrics& metrics = FParentChart->TextMetrics();
  const TAxisOnGetLabel& handler = FParentChart->OnGetAxisLabel();
  // Text running along the axis is measured by its width, otherwise by the height of its lines.
  const bool alongText = FHorizontal != (FLabelsAngle == 90 || FLabelsAngle == 270);
  bool havePrevious = false;
  int previousPos = 0, previousHalf = 0;
  std::string text;  // one buffer for every point's label
  for (int t = First; t <= Last; ++t) {
    text.clear();
    double value = 0;
    // The first series with a non-empty label at this index supplies both the text and the
    // position.
    for (TChartSeries* series : SeriesOnAxis) {
      if (t < series->FirstValueIndex || t > series->LastValueIndex) continue;
      if (Marks) text = series->GetMarkText(t);
      else text = series->Labels().GetLabel(t);
      if (handler) handler(this, series, t, text);
      if (!text.empty()) {
        value = FHorizontal ? series->GetxValue(t) : series->GetyValue(t);
        break;
      }
    }
    if (text.empty() || value < IMinimum || value > IMaximum) continue;
    const int pos = CalcPosValue(value);
    if (!FTickOnLabelsOnly) TickPositions.push_back(pos);
    if (!Labels()) continue;
    // Whether a label reaching Half either side of pos clears the last one placed.
    const auto clears = [&](int Half) {
      // Compares the facing edges in whichever direction the new label lies: with the previous
      // label at 100 reaching 20 each way, a label at 130 reaching 15 has its edge at 115, below
      // 120, so it does not clear.
      return pos >= previousPos ? pos - Half >= previousPos + previousHalf : pos + Half <= previousPos - previousHalf;
    };
    // With a positive separation a label centred within the last one's half cannot fit,
    // whatever its width: it is passed over unmeasured (measuring shapes the text, and a
    // page of points brings as many new labels).
    if (FLabelsSeparation > 0 && havePrevious && !clears(0)) continue;
    int lines = 0;
    const int width = MultiLineTextWidth(metrics, text, lines);
    const int extent = alongText ? width : canvas.GetFontHeight() * lines;
    int half = extent / 2;
    if (FLabelsSeparation != 0 && havePrevious) {
      // Separation is a percentage added to the extent: an extent of 50 with separation 10 gives
      // (50 + 10) / 2 = 30; a negative separation lets labels overlap.
      half = (extent + Trunc(extent * 0.02 * FLabelsSeparation)) / 2;
      if (!clears(half)) continue;
    }
    PlaceLabel(pos, text, nullptr, value);
    havePrevious = true;
    previousPos = pos;
    previousHalf = half;
  }
}

void TChartAxis::DrawSeriesTitleLabels() {
  if (FParentChart->CountActiveSeries() < 1) return;
  const TAxisOnGetLabel& handler = FParentChart->OnGetAxisLabel();
  // The series slots run in reverse, each labelled at its centre: with IMaximum 3, index 0 sits at
  // 2.5.
  for (int i = Trunc(IMinimum); i <= Trunc(IMaximum); ++i) {
    const int pos = CalcPosValue(IMaximum - i - 0.5);
    if (!FTickOnLabelsOnly) TickPositions.push_back(pos);
    if (!Labels()) continue;
    std::string text = FParentChart->SeriesTitleLegend(i, false);
    // Series-title labels pass no series to the handler.
    if (handler) handler(this, nullptr, i, text);
    PlaceLabel(pos, text, nullptr, IMaximum - i - 0.5);
  }
}

// ---- ticks, axis line and grids ----

void TChartAxis::DrawTicksAxisAndGrids() {
  TCanvas3D& canvas = Canvas();
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.SetBackMode(cbmTransparent);
  // WallSize is read by DrawTicks and DrawLineSegment, so it must be computed before they run.
  WallSize = FParentChart->CalcWallSize(this);
  if (FAxisPen->Visible()) {
    canvas.AssignVisiblePen(FAxisPen.get());
    // The cylinder and rectangle modes are filled bodies, painted with a solid brush in the pen's
    // colour and no outline.
    if (FAxisPen->LineMode() != lmLine) {
      canvas.CanvasPen->SetStyle(psClear);
      canvas.CanvasBrush->SetStyle(bsSolid);
      canvas.CanvasBrush->SetColor(FAxisPen->Color());
    }
    if (AxisLineHook) AxisLineHook(this);
    else DrawLineSegment(StartPixel, EndPixel);
  }
  // Outer ticks go first, then the grid, then the inner ticks, whose negative offset and length
  // point them into the plot.
  DrawTicks(*FTicks, TickPositions, 1, FTickLength);
  DrawGrids(static_cast<int>(TickPositions.size()));
  DrawTicks(*FTicksInner, TickPositions, -1, -FTickInnerLength);
  // Minor ticks are derived from the major ones, so there are none without major ticks.
  if (!TickPositions.empty()) {
    const std::vector<int> minor = MinorPositions();
    DrawTicks(*FMinorTicks, minor, 1, FMinorTickLength);
    if (FMinorGrid->Visible()) {
      canvas.AssignVisiblePen(FMinorGrid.get());
      for (int pos : minor) DrawGridLine(pos);
    }
  }
  canvas.SetBackMode(cbmOpaque);
}

void TChartAxis::DrawTicks(TChartPen& Pen, const std::vector<int>& Positions, int Offset, int Length) {
  if (!Pen.Visible() || Positions.empty()) return;
  TCanvas3D& canvas = Canvas();
  canvas.AssignVisiblePen(&Pen);
  const bool threeD = FParentChart->Panel()->View3D();
  if (IsDepthAxis) {
    const int y = DepthAxisPos();
    for (int pos : Positions) {
      // Depth-axis ticks run across at LinePos, each at the depth of its position.
      if (FOtherSide) canvas.HorizLine3D(LinePos + Offset, LinePos + Offset + Length, y, pos);
      else canvas.HorizLine3D(LinePos - Offset, LinePos - Offset - Length, y, pos);
    }
    return;
  }
  // Outward from the plot, clear of the wall (the top axis has none beside it).
  const bool top = FHorizontal && FOtherSide;
  const int from = Offset + (top ? 0 : WallSize);
  const int outward = FHorizontal ? (FOtherSide ? -1 : 1) : (FOtherSide ? 1 : -1);
  // For example, a left axis with WallSize 5, offset 1 and length 4 has outward -1, so the tick
  // runs from LinePos-6 to LinePos-10.
  const int a = LinePos + outward * from;
  const int b = LinePos + outward * (from + Length);
  // The right and top axes lie at depth in 3D, so they always go through the projection.
  const bool flat = !threeD && !FOtherSide;
  for (int pos : Positions) {
    if (FHorizontal) {
      if (flat) canvas.DoVertLine(pos, a, b);
      else canvas.VertLine3D(pos, a, b, ZPixel);
    } else {
      if (flat) canvas.DoHorizLine(a, b, pos);
      else canvas.HorizLine3D(a, b, pos, ZPixel);
    }
  }
}

std::vector<int> TChartAxis::MinorPositions() {
  std::vector<int> result;
  const std::vector<int>& ticks = TickPositions;
  // With four minor ticks the fraction is 0.2, giving four evenly spaced marks per gap.
  const double fraction = 1.0 / (FMinorTickCount + 1);
  auto add = [&](int Pos) {
    if (StartPixel < Pos && Pos < EndPixel) result.push_back(Pos);
  };
  if (!FLogarithmic) {
    if (ticks.size() < 2) return result;
    // The first gap is also used beyond both ends, so minor ticks continue past the outermost
    // major ticks until they leave the axis.
    const double gap = (ticks[1] - ticks[0]) * fraction;
    for (int k = 1; k <= FMinorTickCount; ++k) {
      add(ticks.front() - Round(k * gap));
      add(ticks.back() + Round(k * gap));
    }
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
      const int left = ticks[i], right = ticks[i + 1];
      // Between ticks at 100 and 200 with four minor ticks, marks fall at 180, 160, 140 and 120.
      for (int k = 1; k <= FMinorTickCount; ++k) add(right - Round(k * (right - left) * fraction));
    }
    return result;
  }
  std::vector<double> starts;
  auto addStart = [&](double Value) {
    // Ticks that map back to the same value start only one decade.
    if (std::find(starts.begin(), starts.end(), Value) == starts.end()) starts.push_back(Value);
  };
  const std::size_t n = ticks.size();
  addStart(CalcPosPoint(ticks.back()) / FLogarithmicBase);
  for (std::size_t i = 0; i + 2 < n; ++i) addStart(CalcPosPoint(ticks[i]));
  addStart(CalcPosPoint(ticks.back()));
  for (double start : starts) {
    // Each decade is split linearly: with base 10, start 1 and eight minor ticks, decade is 9 and
    // the fraction is 1/9, giving 2, 3 and so on up to 9.
    const double decade = start * FLogarithmicBase - start;
    for (int k = 1; k <= FMinorTickCount; ++k) {
      const double value = start + k * decade * fraction;
      if (value >= IMinimum && value <= IMaximum) add(CalcPosValue(value));
    }
  }
  return result;
}

void TChartAxis::DrawGrids(int NumTicks) {
  // The hook runs even when the grid is hidden.
  if (DrawGridsHook) DrawGridsHook(this);
  if (!FGrid->Visible()) return;
  TCanvas3D& canvas = Canvas();
  canvas.SetBackMode(cbmTransparent);
  canvas.CanvasBrush->SetStyle(bsClear);
  // A grid left at the default colour is drawn in mid grey.
  if (FGrid->Color() == clDefault) canvas.AssignVisiblePenColor(FGrid.get(), RGB(128, 128, 128));
  else canvas.AssignVisiblePen(FGrid.get());
  // A DrawEvery of zero or below counts as every tick.
  const int every = std::max(1, FGrid->DrawEvery());
  const int count = std::min(NumTicks, static_cast<int>(TickPositions.size()));
  if (!FGrid->Centered()) {
    for (int t = 0; t < count; ++t)
      if (t % every == 0) DrawGridLine(TickPositions[t]);
  } else {
    // Centred grid lines lie midway between neighbouring ticks: ticks at 100 and 140 give a line
    // at 120, so there is one fewer line than ticks.
    for (int t = 1; t < count; ++t)
      if (t % every == 0) DrawGridLine(Round(0.5 * (TickPositions[t] + TickPositions[t - 1])));
  }
}

void TChartAxis::DrawGridLine(int Position) {
  // Grid lines at or beyond either end of the axis are not drawn.
  if (!(StartPixel < Position && Position < EndPixel)) return;
  TCanvas3D& canvas = Canvas();
  const TRect r = FParentChart->Panel()->ChartRect;
  if (IsDepthAxis) {
    // A depth-axis grid line is an L across the left wall and the floor at that depth.
    canvas.VertLine3D(r.Left, r.Top, r.Bottom, Position);
    canvas.HorizLine3D(r.Left, r.Right, r.Bottom, Position);
    return;
  }
  if (!FParentChart->Panel()->View3D()) {
    if (FHorizontal) canvas.DoVertLine(Position, r.Top + 1, r.Bottom);
    else canvas.DoHorizLine(r.Left + 1, r.Right, Position);
    return;
  }
  auto fullLine = [&](int Z) {
    if (FHorizontal) canvas.VertLine3D(Position, r.Top, r.Bottom, Z);
    else canvas.HorizLine3D(r.Left, r.Right, Position, Z);
  };
  // With the axes in front, the grid is drawn at the front plane.
  if (!FParentChart->AxisBehind()) {
    fullLine(0);
    return;
  }
  const int depth = FParentChart->Panel()->Width3D;
  if (!SkipBackGrid) fullLine(depth);
  if (!SkipDepthGrid) {
    // ZPosition is a percentage of the depth: a depth of 100 at 50 per cent runs the depth part
    // from z 100 to 50; at 100 per cent it would have no length and is skipped.
    const int z = Round(depth * FGrid->ZPosition() * 0.01);
    if (z != depth) {
      if (FHorizontal) canvas.ZLine3D(Position, LinePos, depth, z);
      else canvas.ZLine3D(LinePos, Position, depth, z);
    }
  }
}

void TChartAxis::DrawLineSegment(int StartPos, int EndPos) {
  TCanvas3D& canvas = Canvas();
  const TRect r = FParentChart->Panel()->ChartRect;
  if (IsDepthAxis) {
    // The depth axis runs along z on the bottom edge below the bottom wall, or on the top edge, in
    // both cases moved up by ZPixel.
    const int y = FOtherSide ? r.Bottom + FParentChart->CalcWallSize(FParentChart->BottomAxis()) - ZPixel
                             : r.Top - ZPixel;
    canvas.MoveTo3D(LinePos, y, StartPos);
    canvas.LineTo3D(LinePos, y, EndPos);
    return;
  }
  if (FHorizontal) {
    if (FOtherSide) {
      DrawAxisBar(true, StartPos, EndPos, LinePos);
    } else {
      // The bottom axis is lengthened by both side walls and set below its own wall, so the bar
      // spans the walls too.
      DrawAxisBar(true, StartPos - FParentChart->CalcWallSize(FParentChart->LeftAxis()),
                  EndPos + FParentChart->CalcWallSize(FParentChart->RightAxis()), LinePos + WallSize);
    }
    return;
  }
  // A vertical axis lies just outside its wall and is lengthened by the bottom wall.
  const int x = FOtherSide ? LinePos + WallSize : LinePos - WallSize;
  DrawAxisBar(false, StartPos, EndPos + FParentChart->CalcWallSize(FParentChart->BottomAxis()), x);
}

void TChartAxis::DrawAxisBar(bool Horizontal, int From, int To, int Pos) {
  TCanvas3D& canvas = Canvas();
  // The pen width is a half-thickness: a width of 3 gives a bar 6 pixels across, centred on Pos
  // and on ZPixel.
  const int t = FAxisPen->Width();
  switch (FAxisPen->LineMode()) {
    case lmLine:
      if (Horizontal) canvas.HorizLine3D(From, To, Pos, ZPixel);
      else canvas.VertLine3D(Pos, From, To, ZPixel);
      break;
    case lmCylinder:
      if (Horizontal) canvas.Cylinder(false, From, Pos - t, To, Pos + t, ZPixel - t, ZPixel + t, true);
      else canvas.Cylinder(true, Pos - t, From, Pos + t, To, ZPixel - t, ZPixel + t, true);
      break;
    case lmRectangle:
      if (Horizontal) canvas.Cube(From, To, Pos - t, Pos + t, ZPixel - t, ZPixel + t, true);
      else canvas.Cube(Pos - t, Pos + t, From, To, ZPixel - t, ZPixel + t, true);
      break;
  }
}

}  // namespace lt
