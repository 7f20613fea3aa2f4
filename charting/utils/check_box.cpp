/*
 * Draws a 13-pixel check box or radio button at (x, y) on a canvas in system colours, ticked or
 * dotted when checked. VodDrawCheckBox first saves the caller's pen and brush in a guard that
 * restores them when the function returns. It then draws either the box or the radio. The colour
 * argument is not used.
 */
#include "charting/utils/check_box.h"

#include "platform/graphics/canvas.h"

namespace lt {

namespace {

// Side of both the box and the radio circle, in pixels.
constexpr int BoxSize = 13;

// Keeps the caller's pen and brush across the drawing.
class SavedPenAndBrush {
public:
  // Copies the pen and brush settings at construction and writes them back in the destructor, so
  // they are restored even if drawing throws. Copying is deleted, so the restore happens once.
  explicit SavedPenAndBrush(TCanvas& Canvas)
      : FCanvas(Canvas), FPenColor(Canvas.Pen().Color()), FPenStyle(Canvas.Pen().Style()),
        FPenWidth(Canvas.Pen().Width()), FBrushColor(Canvas.Brush().Color()), FBrushStyle(Canvas.Brush().Style()) {}
  ~SavedPenAndBrush() {
    FCanvas.Pen().SetColor(FPenColor);
    FCanvas.Pen().SetStyle(FPenStyle);
    FCanvas.Pen().SetWidth(FPenWidth);
    FCanvas.Brush().SetColor(FBrushColor);
    FCanvas.Brush().SetStyle(FBrushStyle);
  }
  SavedPenAndBrush(const SavedPenAndBrush&) = delete;
  SavedPenAndBrush& operator=(const SavedPenAndBrush&) = delete;

private:
  TCanvas& FCanvas;
  TColor FPenColor;
  TPenStyle FPenStyle;
  int FPenWidth;
  TColor FBrushColor;
  TBrushStyle FBrushStyle;
};

void UsePen(TCanvas& Canvas, TColor Color) {
  // System colours are turned into plain RGB before they reach the pen.
  Canvas.Pen().SetColor(ColorToRGB(Color));
  Canvas.Pen().SetStyle(psSolid);
  Canvas.Pen().SetWidth(1);
}

void UseBrush(TCanvas& Canvas, TColor Color) {
  Canvas.Brush().SetColor(ColorToRGB(Color));
  Canvas.Brush().SetStyle(bsSolid);
}

void Line(TCanvas& Canvas, int X0, int Y0, int X1, int Y1) {
  Canvas.MoveTo(X0, Y0);
  Canvas.LineTo(X1, Y1);
}

void DrawBox(int x, int y, TCanvas& Canvas, bool Checked) {
  // Last pixel column and row of the box: x = 10 gives r = 22.
  const int r = x + BoxSize - 1, b = y + BoxSize - 1;
  // A sunken frame: shadow and dark shadow above and left, highlight and light below
  // and right, around a window-coloured square.
  UsePen(Canvas, clBtnShadow);
  Line(Canvas, x, b, x, y);
  Line(Canvas, x, y, r + 1, y);
  UsePen(Canvas, cl3DDkShadow);
  Line(Canvas, x + 1, b - 1, x + 1, y + 1);
  Line(Canvas, x + 1, y + 1, r, y + 1);
  UsePen(Canvas, clBtnHighlight);
  Line(Canvas, x, b, r + 1, b);
  Line(Canvas, r, b, r, y);
  UsePen(Canvas, cl3DLight);
  Line(Canvas, x + 1, b - 1, r, b - 1);
  Line(Canvas, r - 1, b - 1, r - 1, y);
  UseBrush(Canvas, clWindow);
  Canvas.FillRect(TRect{x + 2, y + 2, r - 1, b - 1});
  if (!Checked) return;
  // The tick: three strokes of a short down-stroke and a long up-stroke.
  UsePen(Canvas, clWindowText);
  // Three strokes one pixel apart make a tick three pixels thick. It runs from (x+3, y+5) down to
  // (x+5, y+7) and up to (x+10, y+2).
  for (int i = 0; i < 3; ++i) {
    Line(Canvas, x + 3, y + 5 + i, x + 5, y + 7 + i);
    Line(Canvas, x + 5, y + 7 + i, x + 10, y + 2 + i);
  }
}

void DrawRadio(int x, int y, TCanvas& Canvas, bool Checked) {
  UsePen(Canvas, clBtnShadow);
  UseBrush(Canvas, clWindow);
  Canvas.Ellipse(x, y, x + BoxSize, y + BoxSize);
  if (!Checked) return;
  UsePen(Canvas, clWindowText);
  UseBrush(Canvas, clWindowText);
  // A 5-pixel dot, inset 4 pixels inside the 13-pixel circle.
  Canvas.Ellipse(x + 4, y + 4, x + 9, y + 9);
}

}  // namespace

void VodDrawCheckBox(int x, int y, TCanvas& Canvas, bool Checked, TColor, bool CheckBox) {
  SavedPenAndBrush saved(Canvas);
  if (CheckBox) DrawBox(x, y, Canvas, Checked);
  else DrawRadio(x, y, Canvas, Checked);
}

}  // namespace lt
