#include "charting/series/fast_line_series.h"

#include <algorithm>
#include <cstdint>

#include "charting/canvas/vod_globals.h"
#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/utils/hit_tests.h"
#include "platform/classes/properties.h"

namespace lt {

namespace {

// What a pen of Width reaches past the point it is drawn through.
int PenReach(int Width) { return Width - (Width - 2) / 2; }

}  // namespace

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
  FTreatNulls = tnIgnore;
  // The line runs on to the first point past the end edge, as it comes in from the one
  // before the start edge.
  DrawPastEdge = true;
}

void TFastLineSeries::SetFastPen(bool Value) {
  if (!VodSetDCPenColor) return;
  FFastPen = Value;
  FFastPenHandle = DC_PEN;
}

// ---- the canvas ----

TCanvas3D& TFastLineSeries::Canvas() const { return ParentChart()->Panel()->Canvas(); }

bool TFastLineSeries::Is3D() const { return ParentChart()->Panel()->View3D(); }

void TFastLineSeries::CalcPosition(int ValueIndex, int& X, int& Y) const {
  X = XPosition(ValueIndex);
  Y = YPosition(ValueIndex);
}

int TFastLineSeries::XPosition(int ValueIndex) const {
  return GetHorizAxis()->CalcXPosValue(XValues()->Value(ValueIndex));
}

int TFastLineSeries::YPosition(int ValueIndex) const {
  return GetVertAxis()->CalcYPosValue(YValues()->Value(ValueIndex));
}

void TFastLineSeries::PrepareCanvas() {
  TCanvas3D& canvas = Canvas();
  canvas.AssignVisiblePen(&LinePen());
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.SetBackMode(cbmTransparent);
}

void TFastLineSeries::DoMove(int X, int Y) {
  if (Is3D())
    Canvas().MoveTo3D(X, Y, MiddleZ);
  else
    Canvas().MoveTo(X, Y);
}

void TFastLineSeries::LineTo(int X, int Y) {
  if (Is3D())
    Canvas().LineTo3D(X, Y, MiddleZ);
  else
    Canvas().LineTo(X, Y);
}

// ---- colour and margins ----

void TFastLineSeries::SetSeriesColor(TColor AColor) {
  TCustomLineSeries::SetSeriesColor(AColor);
  LinePen().SetColor(AColor);
}

void TFastLineSeries::SetPen(const TChartPen* Value) {
  TCustomLineSeries::SetPen(Value);
  SetSeriesColor(LinePen().Color());
}

void TFastLineSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  const int reach = PenReach(LinePen().Width());
  LeftMargin += reach;
  RightMargin += reach;
}

void TFastLineSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  const int reach = PenReach(LinePen().Width());
  TopMargin += reach;
  BottomMargin += reach;
}

// ---- drawing ----

void TFastLineSeries::DrawAllValues() {
  // Nothing visible (no points, or none within the axis range): there is no point to
  // start from.
  const int start = FirstValueIndex;
  if (start < 0 || LastValueIndex < start || LastValueIndex >= Count() || !ParentChart()) return;
  PrepareCanvas();
  CalcPosition(start > 0 ? start - 1 : start, OldX, OldY);
  DoMove(OldX, OldY);
  if (start > 0) DrawValue(start);
  // Over X values in order the points of one column follow each other (long series
  // have thousands per column): the next column is searched for instead of placing
  // every point in it, and without DrawAllPoints the points that share the last drawn
  // column are skipped.
  const bool inOrder = XValues()->Order() == loAscending;
  if (inOrder && FDrawAllPoints && !FStairs && FTreatNulls == tnIgnore) {
    DrawColumns(start + 1, LastValueIndex);
    return;
  }
  const bool searchColumns = inOrder && !FDrawAllPoints;
  for (int i = start + 1; i <= LastValueIndex; ++i) {
    if (searchColumns) i = FirstOffColumn(i, LastValueIndex, OldX);
    if (i <= LastValueIndex) DrawValue(i);
  }
}

void TFastLineSeries::DrawColumns(int From, int Last) {
  // What DrawValue does for each point, with the null test left out: ignored nulls are
  // joined through their stored values like any point.
  TCanvas3D& canvas = Canvas();
  const bool is3D = Is3D();
  const TChartAxis& vert = *GetVertAxis();
  const double* values = YValues()->Values();
  const auto lineTo = [&](int x, int y) {
    if (x == OldX && y == OldY) return;
    is3D ? canvas.LineTo3D(x, y, MiddleZ) : canvas.LineTo(x, y);
    OldX = x;
    OldY = y;
  };
  // Where the canvas joins a column's lines into their span, the column's first point,
  // its lowest and highest values and its last point draw the same pixels and leave the
  // pen where all its points would: the axis position is monotonic, so the extreme values
  // are the extreme pixels, and a span does not depend on the order of its lines.
  const bool spanOnly = !is3D && canvas.JoinsColumnLines();
  for (int i = From; i <= Last;) {
    const int x = XPosition(i);
    const int end = FirstOffColumn(i + 1, Last, x);
    if (spanOnly && end - i > 4) {
      double low = values[i];
      double high = values[i];
      // Written as selections so that the compiler can keep several lanes at once.
      for (int k = i + 1; k < end; ++k) {
        low = values[k] < low ? values[k] : low;
        high = values[k] > high ? values[k] : high;
      }
      for (double v : {values[i], low, high, values[end - 1]}) lineTo(x, vert.CalcYPosValue(v));
      i = end;
      continue;
    }
    for (; i < end; ++i) lineTo(x, vert.CalcYPosValue(values[i]));
  }
}

int TFastLineSeries::FirstOffColumn(int From, int Last, int Column) const {
  if (From > Last || XPosition(From) != Column) return From;
  // Steps of doubling length find a point past the column; halving the last step then
  // finds the column's end.
  int inside = From;
  int outside = Last + 1;
  for (std::int64_t step = 1; step <= Last - inside; step *= 2) {
    if (XPosition(inside + static_cast<int>(step)) != Column) {
      outside = inside + static_cast<int>(step);
      break;
    }
    inside += static_cast<int>(step);
  }
  while (outside - inside > 1) {
    const int middle = inside + (outside - inside) / 2;
    (XPosition(middle) == Column ? inside : outside) = middle;
  }
  return outside;
}

void TFastLineSeries::DrawValue(int ValueIndex) {
  int x = XPosition(ValueIndex);
  if (x == OldX && !FDrawAllPoints) return;
  int y = YPosition(ValueIndex);
  if (x == OldX && y == OldY) return;

  bool join = true;
  if (!IsNull(ValueIndex)) {
    join = !(FTreatNulls == tnDontPaint && ValueIndex > 0 && IsNull(ValueIndex - 1));
  } else if (FTreatNulls == tnSkip) {
    x = OldX;
    y = OldY;
    join = false;
  } else {
    join = FTreatNulls == tnIgnore;
  }

  if (!join) {
    DoMove(x, y);
  } else if (FStairs && FInvertedStairs) {
    LineTo(OldX, y);
    LineTo(x, y);
  } else if (FStairs) {
    LineTo(x, OldY);
    LineTo(x, y);
  } else {
    LineTo(x, y);
  }
  OldX = x;
  OldY = y;
}

void TFastLineSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  Marks().ApplyArrowLength(Position);
  TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

void TFastLineSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle&) { PrepareCanvas(); }

void TFastLineSeries::DrawLegendShape(int, const TRect& Rect) {
  Canvas().DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}

// ---- immediate drawing ----

void TFastLineSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex) {
  if (FAutoRepaint) {
    TCustomLineSeries::NotifyNewValue(Sender, ValueIndex);
    return;
  }
  // Only the repaint is replaced: the add event and the linked series still hear of
  // the point.
  if (OnAfterAdd) OnAfterAdd(this, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  if (!Active() || !ParentChart() || !GetHorizAxis() || !GetVertAxis() || !Canvas().TargetCanvas) return;
  CalcPosition(ValueIndex > 0 ? ValueIndex - 1 : 0, OldX, OldY);
  SelectImmediatePen();
  DoMove(OldX, OldY);
  DrawValue(ValueIndex);
}

void TFastLineSeries::SelectImmediatePen() {
  TCanvas3D& canvas = Canvas();
  if (!FFastPen || FFastPenHandle != DC_PEN || !VodSetDCPenColor) {
    canvas.AssignVisiblePen(&LinePen());
    return;
  }
  // The device context's own pen is a plain solid pen of one pixel.
  TPen devicePen;
  canvas.CanvasPen->Assign(&devicePen);
  VodSetDCPenColor(canvas.GetHandle(), LinePen().Color());
}

// ---- the mouse ----

bool TFastLineSeries::OnSegment(const TPoint& Mouse, const TPoint& From, const TPoint& P) const {
  if (FStairs && FInvertedStairs)
    return PointInLine(Mouse, From.X, From.Y, From.X, P.Y) || PointInLine(Mouse, From.X, P.Y, P.X, P.Y);
  if (FStairs) return PointInLine(Mouse, P.X, P.Y, P.X, From.Y) || PointInLine(Mouse, From.X, From.Y, P.X, From.Y);
  return PointInLine(Mouse, From, P);
}

int TFastLineSeries::Clicked(int X, int Y) {
  if (FirstValueIndex < 0 || LastValueIndex < 0) return -1;
  if (ParentChart()) Canvas().Calculate2DPosition(X, Y, MiddleZ);
  const TPoint mouse{X, Y};
  TPoint previous{0, 0};
  // The range is that of the last paint; points deleted since then are not there.
  const int last = std::min(LastValueIndex, Count() - 1);
  for (int t = FirstValueIndex; t <= last; ++t) {
    const TPoint p{CalcXPos(t), CalcYPos(t)};
    if (p == mouse) return t;
    if (t > FirstValueIndex && OnSegment(mouse, previous, p)) return t - 1;
    previous = p;
  }
  return -1;
}

// ---- copying and streaming ----

void TFastLineSeries::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TFastLineSeries*>(Source)) {
    FAutoRepaint = other->FAutoRepaint;
    FDrawAllPoints = other->FDrawAllPoints;
    FFastPen = other->FFastPen;
    FIgnoreNulls = other->FIgnoreNulls;
    FInvertedStairs = other->FInvertedStairs;
    FStairs = other->FStairs;
  }
  TCustomLineSeries::Assign(Source);
}

void TFastLineSeries::GetProperties(TPropList& List) {
  TCustomLineSeries::GetProperties(List);
  List.Boolean("AutoRepaint", [this] { return FAutoRepaint; }, [this](bool v) { SetAutoRepaint(v); }, true);
  List.Boolean("DrawAllPoints", [this] { return FDrawAllPoints; }, [this](bool v) { SetDrawAllPoints(v); }, true);
  List.Boolean("IgnoreNulls", [this] { return FIgnoreNulls; }, [this](bool v) { SetIgnoreNulls(v); }, true);
  List.Boolean("InvertedStairs", [this] { return FInvertedStairs; }, [this](bool v) { SetInvertedStairs(v); },
               false);
  List.Object("LinePen", [this](bool) -> TPersistent* { return &LinePen(); });
  List.Boolean("Stairs", [this] { return FStairs; }, [this](bool v) { SetStairs(v); }, false);
  List.Enumeration<TTreatNullsStyle>("TreatNulls", {"tnDontPaint", "tnSkip", "tnIgnore"},
                                     [this] { return FTreatNulls; },
                                     [this](TTreatNullsStyle v) { SetTreatNulls(v); }, tnIgnore);
}

}  // namespace lt
