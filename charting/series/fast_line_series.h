#pragma once
// The fast-line series: one plain polyline through many points, drawn as cheaply as the
// chart allows. One pen for the whole line, no pointers, areas or per-point colours;
// positions straight from the axes' position functions; a point on the same pixel as
// the one before costs nothing; optionally a new point is drawn at once instead of
// repainting the chart.

#include "charting/series/custom_line_series.h"

namespace lt {

class TCanvas3D;

// The stock handle of the device context's own pen.
constexpr int DC_PEN = 19;

class TFastLineSeries : public TCustomLineSeries {
public:
  explicit TFastLineSeries(TComponent* AOwner);

  // Off: a new point draws its one segment at once, without a repaint of the chart.
  bool AutoRepaint() const { return FAutoRepaint; }
  void SetAutoRepaint(bool Value) { FAutoRepaint = Value; }
  // Off: of the points that fall in one pixel column only the first is drawn.
  bool DrawAllPoints() const { return FDrawAllPoints; }
  void SetDrawAllPoints(bool Value) { SetBooleanProperty(FDrawAllPoints, Value); }
  // The immediate drawing recolours the device context's own pen instead of selecting
  // the line pen; only where the system has that pen (VodSetDCPenColor).
  bool FastPen() const { return FFastPen; }
  void SetFastPen(bool Value);
  // Kept and copied; the drawing follows TreatNulls.
  bool IgnoreNulls() const { return FIgnoreNulls; }
  void SetIgnoreNulls(bool Value) { SetBooleanProperty(FIgnoreNulls, Value); }
  // Stairs: each step runs across first, then up or down; inverted, up or down first.
  bool InvertedStairs() const { return FInvertedStairs; }
  void SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }
  bool Stairs() const { return FStairs; }
  void SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }

  // The pixel of a point, by the axes' own position functions.
  void CalcPosition(int ValueIndex, int& X, int& Y) const;
  // The line pen, a clear brush and a transparent background.
  void PrepareCanvas();
  // Moves the pen to (X, Y), at the series' middle depth in 3D.
  void DoMove(int X, int Y);

  // The series colour and the line pen's colour stay equal.
  void SetSeriesColor(TColor AColor) override;
  void SetPen(const TChartPen* Value) override;
  // The base's margins grown by what the pen's width reaches past the points.
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;

  // The whole visible range in index order, from the point before it.
  void DrawAllValues() override;
  // One segment from the last drawn position to the point.
  void DrawValue(int ValueIndex) override;
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  // A horizontal line through the middle of Rect.
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
  // With AutoRepaint off the new point's segment is drawn at once instead of a repaint.
  void NotifyNewValue(TChartSeries* Sender, int ValueIndex) override;
  // The point at (X, Y), or the start of the segment under it; -1 when none.
  int Clicked(int X, int Y) override;

  // The six flags of another fast-line series, then TreatNulls and the base's copy.
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TFastLineSeriesEditor"; }
  // ---- gallery ----
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  void GetProperties(TPropList& List) override;

  // The last drawn position, carried from point to point within one pass.
  int OldX = 0;
  int OldY = 0;

private:
  TCanvas3D& Canvas() const;
  bool Is3D() const;
  // The pixel column and row of a point, the two halves of CalcPosition.
  int XPosition(int ValueIndex) const;
  int YPosition(int ValueIndex) const;
  // The first index from From to Last whose column is not Column, or Last + 1; the
  // points must be in order of X, so that a column's points follow each other.
  int FirstOffColumn(int From, int Last, int Column) const;
  // Every point from From to Last, joined, a column at a time; the points must be in
  // order of X, without stairs and with nulls ignored.
  void DrawColumns(int From, int Last);
  void LineTo(int X, int Y);
  // The pen of an immediate drawing: the line pen, or the recoloured device pen.
  void SelectImmediatePen();
  // The mouse lies on the drawn line from From to P.
  bool OnSegment(const TPoint& Mouse, const TPoint& From, const TPoint& P) const;

  bool FAutoRepaint = true;
  bool FDrawAllPoints = true;
  bool FFastPen = false;
  bool FIgnoreNulls = true;
  bool FInvertedStairs = false;
  bool FStairs = false;
  // DC_PEN once the fast pen was asked for, else 0.
  int FFastPenHandle = 0;
};

}  // namespace lt
