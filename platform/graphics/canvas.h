#pragma once
// The drawing surface the chart library wraps, with the device-context rules its
// drawing code counts on:
// - Rectangle, Ellipse, RoundRect and FillRect leave out the right column and bottom
//   row of their rectangle; a Rectangle or Ellipse without a pen is one pixel smaller
//   still; LineTo and Polyline leave out one end pixel, the end point except on lines
//   drawn upward, where QPainter leaves out the start. No anti-aliasing; 96 DPI.
// - Pen and brush drawing obeys the raster mode (all 16 binary raster operations on
//   image targets); FillRect, PatBlt with PATCOPY, text and bitmaps copy.
// - Clip regions are kept in device pixels; SaveClip and RestoreClip keep a stack so
//   nested clips give back exactly what was in force before each.
// - A mapping that scales scales everything drawn: text, and pens of width 1 as well as
//   wider ones (only a pen of width 0 stays one device pixel).
// The canvas draws through QPainter onto an image (pixels can be read back) or through a
// painter it is lent (a widget being painted, a printer page).

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/text_metrics.h"
#include "platform/graphics/types.h"

class QPainter;

namespace lt {

class TGraphic;
class TCanvas;

// The device context of a canvas is the canvas itself.
using HDC = TCanvas*;

// Text alignment flags.
constexpr int TA_NOUPDATECP = 0;
constexpr int TA_UPDATECP = 1;
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Region combination.
enum TRegionMode { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Arc directions.
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Raster codes of PatBlt and BitBlt.
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;

// Device capabilities (GetDeviceCaps indices).
constexpr int HORZSIZE = 4;     // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;      // pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;  // pixels per inch
constexpr int LOGPIXELSY = 90;

// Mapping modes: MM_TEXT draws in device pixels; MM_ANISOTROPIC maps the window
// (origin and extent, logical units) onto the viewport (device pixels).
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// GetPixel of a point outside the surface or of a surface without pixels.
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFF);

class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // --- Target ---
  // Draws onto Image from now on (none: no target). The image must outlive the use.
  void SetImage(QImage* Image);
  // Draws through Painter, whose device measures DeviceSize (a widget in its paint
  // event, a printer page); pixels cannot be read back.
  void SetPainter(QPainter* Painter, TSize DeviceSize);
  void ReleaseTarget();
  // Returns every setting to what a new canvas has: pen, brush, font, modes, colours,
  // mapping, clip, path and position. The target stays. (A printer's pages start so.)
  void Reset();
  bool HandleAllocated() const { return FImage != nullptr || FLentPainter != nullptr; }
  // The image drawn on, or none for a lent painter.
  QImage* Image() const {
    EndColumnRun();
    return FImage;
  }
  bool HasPixels() const { return FImage != nullptr; }
  TSize DeviceSize() const;
  // Ends the canvas's own painter so the image can be resized or written directly; the
  // next drawing call begins a new one.
  void Finish();

  // The capability Index (HORZSIZE ...) of the device drawn on; 0 for an unknown index
  // or without a target. An image counts as a 96 DPI screen.
  int DeviceCaps(int Index) const;

  // --- Mapping (applies to everything drawn through the painter, clip regions included;
  // GetPixel reads device pixels) ---
  int GetMapMode() const { return FMapMode; }
  int SetMapMode(int Mode);  // returns the previous mode, 0 for an unknown one
  void SetWindowOrgEx(int X, int Y);
  void SetWindowExtEx(int X, int Y);
  void SetViewportOrgEx(int X, int Y);
  void SetViewportExtEx(int X, int Y);

  // --- Drawing objects (changes apply to the next drawing call) ---
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }

  // --- Device-context state ---
  TColor GetBkColor() const { return FBkColor; }
  TColor SetBkColor(TColor Color);  // returns the previous colour
  int GetBkMode() const { return FBkMode; }
  int SetBkMode(int Mode);
  // Colour of text and of the foreground of pattern brushes; follows the font colour
  // whenever the font changes.
  TColor GetTextColor() const { return FTextColor; }
  TColor SetTextColor(TColor Color);
  int GetTextAlign() const { return FTextAlign; }
  int SetTextAlign(int Align);
  int GetROP2() const { return FRop2; }
  int SetROP2(int Rop2);
  int GetTextCharacterExtra() const { return FCharExtra; }
  int SetTextCharacterExtra(int Extra);
  int GetArcDirection() const { return FArcDirection; }
  int SetArcDirection(int Direction);
  int GetPolyFillMode() const { return FPolyFillMode; }
  int SetPolyFillMode(int Mode);
  // The font in force: the one selected with SelectFont, else the Font object's. Valid
  // until the font or the selection changes.
  const TLogFont& GetLogFont() const;
  // Selects a font of its own in place of the Font object (none: the Font object again);
  // returns the previous selection.
  std::optional<TLogFont> SelectFont(std::optional<TLogFont> Font);

  // --- Positions and lines ---
  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y) {
    if (FRun.Open && X == FPenPos.X && Y != FPenPos.Y && ColumnRunHolds()) {
      FRun.Add(Y);
      FPenPos.Y = Y;
      return;
    }
    DrawLineTo(X, Y);
  }
  void Polyline(std::span<const TPoint> Points);
  // Whether vertical lines within one pixel column, drawn one after another, are joined
  // into one line now (a plain one-pixel pen copied onto our own image): what such lines
  // draw is then their span alone, not how many there are or their order.
  bool JoinsColumnLines() const;

  // --- Shapes (pen outline, brush fill, raster mode) ---
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Polygon(std::span<const TPoint> Points);
  // Arc and pie of the ellipse in (X1, Y1, X2, Y2) from the radial through (X3, Y3) to
  // the radial through (X4, Y4), in the arc direction.
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  // Like Arc, with a line from the current position to the arc's start; the position
  // moves to the arc's end.
  void ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);

  // --- Fills ---
  void FillRect(const TRect& Rect);  // current brush, copy mode
  void PatBlt(int X, int Y, int Width, int Height, std::uint32_t Rop);
  TColor GetPixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);

  // --- Text ---
  void TextOut(int X, int Y, std::string_view Text);
  TSize TextExtent(std::string_view Text) const;
  int TextWidth(std::string_view Text) const { return TextExtent(Text).cx; }
  int TextHeight(std::string_view Text) const { return TextExtent(Text).cy; }
  int TextAscent() const;

  // --- Pictures ---
  void Draw(int X, int Y, const TGraphic& Graphic);
  void StretchDraw(const TRect& Rect, const TGraphic& Graphic);
  // Copies Source scaled into Rect (Right and Bottom excluded).
  void DrawImage(const TRect& Rect, const QImage& Source);
  // Copies Width x Height pixels of Source at (SourceX, SourceY) to (X, Y).
  void BitBlt(int X, int Y, int Width, int Height, const QImage& Source, int SourceX, int SourceY,
              std::uint32_t Rop = SRCCOPY);

  // --- Paths ---
  void BeginPath();
  void EndPath();
  void AbortPath();
  void StrokePath();
  void FillPath();
  void StrokeAndFillPath();
  void WidenPath();
  // Combines the inside of the path with the clip region; the path is used up.
  void SelectClipPath(TRegionMode Mode);

  // --- Clipping (device pixels) ---
  // The clip region in force, or none.
  const std::optional<QRegion>& ClipRegion() const { return FClip; }
  void SelectClipRgn(const std::optional<QRegion>& Region);
  // Combines Region with the clip region; without one, with the whole surface.
  void ExtSelectClipRgn(const QRegion& Region, TRegionMode Mode);
  // Pushes the clip region in force; RestoreClip pops it back (an empty stack: no clip).
  void SaveClip();
  void RestoreClip();
  int ClipDepth() const { return static_cast<int>(FClipStack.size()); }
  bool PtVisible(int X, int Y) const;

  // Pixel-exact regions of the shapes as the fills above cover them.
  static QRegion RectRegion(int X1, int Y1, int X2, int Y2);
  static QRegion EllipticRegion(int X1, int Y1, int X2, int Y2);
  static QRegion RoundRectRegion(int X1, int Y1, int X2, int Y2, int W, int H);
  static QRegion PolygonRegion(std::span<const TPoint> Points, int FillMode);

private:
  // Fill: as Shape, leaving the painter's pen and brush as they are (the caller fills
  // with a colour of its own).
  enum class Use { Shape, Fill, Copy, Text };
  QPainter* Painter();
  bool Prepare(Use Kind);  // false when nothing is to be drawn (raster mode "no operation")
  void ApplyClip(QPainter& P);
  void ApplyMapping(QPainter& P);
  // The mapping in force scales: one-pixel pens are a logical unit wide, not a device pixel.
  bool ScalesPens() const;
  void DrawLineTo(int X, int Y);
  // The pixels of vertical lines within one column, not drawn yet. The painter draws a
  // one-pixel vertical line over [min, max) of its ends whichever way it runs, so lines
  // joined end to end cover [Low, High). (Lines of no length draw a pixel or not by the
  // painter's other state: they end a run and are drawn as they come.)
  struct ColumnRun {
    bool Open = false;
    int X = 0;
    int Low = 0;
    int High = 0;
    QRgb Pixel = 0;  // the pen's colour
    void Add(int Y) {
      High = std::max(High, Y);
      Low = std::min(Low, Y);
    }
  };
  // The painter still holds the pen, clip, mapping and raster mode the run began with.
  bool ColumnRunHolds() const {
    return FPenApplied && FClipApplied && FMappingApplied && !FPathOpen && FRop2 == R2_COPYPEN;
  }
  // Draws the run kept so far, if any.
  void EndColumnRun() const;
  // Draws a line of the one-pixel pen along a row or a column into our own image's
  // pixels, as the painter draws it; false when the painter is to draw it.
  bool DirectLine(TPoint From, TPoint To) const;
  // The pixels of such a dashed line in Pixel, dashed by Pattern (pixels on and off) with
  // the gaps in Gaps or left alone, within the image and the clip.
  void DirectLinePixels(TPoint From, TPoint To, QRgb Pixel, const std::vector<int>& Pattern,
                        std::optional<QRgb> Gaps) const;
  // The pixels a solid one-pixel line along a row or a column covers.
  static QRect LineRect(TPoint From, TPoint To);
  // Draws a polyline of the solid one-pixel pen whose every segment runs along a row or a
  // column (the frames of panels) into our own image's pixels, as the painter draws it;
  // false when the painter is to draw it.
  bool DirectPolyline(std::span<const TPoint> Points) const;
  // The one-pixel pen's pattern when its lines may be written into the image's pixels
  // (see WritesPixelsDirectly); null for a clear or wider pen or one the painter draws.
  struct LinePattern;
  const LinePattern* DirectPen() const;
  void PenChanged();
  void BrushChanged();
  void FontChanged();
  void DrawShapePath(const QPainterPath& Path, bool Fill, bool Stroke);
  // A solid brush of Color, the same one while the colour stays: the painter sets a fill
  // up again for every brush that is not the one it filled with last (a page of bars).
  const QBrush& SolidFill(TColor Color);
  // Fills Rect (device pixels, within the clip) with Color in copy mode, after Prepare.
  void FillSolid(const QRect& Rect, TColor Color);
  // Whether the image's pixels may be written here instead of by the painter: for solid
  // fills, and for the lines, column runs, polylines and frames of the one-pixel pen.
  bool WritesPixelsDirectly() const;
  // Writes Pixel into the pixels of Rect within the image and the clip.
  void WritePixels(const QRect& Rect, QRgb Pixel) const;
  // Draws the outline (and plain fill) of the shape rectangle Rect into our own image's
  // pixels, as the painter draws it; false when the painter is to draw it.
  bool DirectFrame(const QRect& Rect) const;
  QRect ShapeRect(int& X1, int& Y1, int& X2, int& Y2) const;
  void ArcShape(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  QRegion Surface() const;

  TPen FPen;
  TBrush FBrush;
  TFont FFont;

  QImage* FImage = nullptr;
  QPainter* FOwnPainter = nullptr;
  QPainter* FLentPainter = nullptr;
  TSize FLentSize;

  TColor FBkColor = clWhite;
  int FBkMode = OPAQUE;
  TColor FTextColor = clBlack;
  int FTextAlign = TA_LEFT | TA_TOP;
  int FRop2 = R2_COPYPEN;
  int FCharExtra = 0;
  int FArcDirection = AD_COUNTERCLOCKWISE;
  int FPolyFillMode = ALTERNATE;
  std::optional<TLogFont> FSelectedFont;
  // The Font object's, made when first asked for after a change: every text measured
  // asks for it.
  mutable std::optional<TLogFont> FFontLogFont;
  TPoint FPenPos;

  int FMapMode = MM_TEXT;
  TPoint FWindowOrg;
  TSize FWindowExt{1, 1};
  TPoint FViewportOrg;
  TSize FViewportExt{1, 1};
  bool FMappingApplied = false;

  std::optional<QRegion> FClip;
  std::vector<std::optional<QRegion>> FClipStack;

  bool FPathOpen = false;
  bool FPathReady = false;
  QPainterPath FPath;

  // What the painter holds, so unchanged state is not set again on every call.
  bool FPenApplied = false;
  bool FBrushApplied = false;
  bool FClipApplied = false;
  int FAppliedComposition = -1;

  QBrush FSolidFill;
  std::optional<TColor> FSolidFillColor;

  // The extent of Text in Font, with the spacing added between characters.
  TSize TextExtentIn(const TLogFont& Font, std::string_view Text) const;
  // The painter's font of the text drawn last, and the font and spacing it was made for.
  const QFont& QFontOf(const TLogFont& Font);
  std::optional<std::pair<TLogFont, QFont>> FTextFont;
  int FTextFontExtra = 0;
  bool FFontApplied = false;  // the painter holds that font

  // Ended, and drawn, by reads of the pixels too.
  mutable ColumnRun FRun;
  // The pen's dash pattern in pixels for DirectPen (none: solid), worked out once per pen.
  struct LinePattern {
    bool direct = true;  // its lines may be written directly
    std::vector<int> dashes;
  };
  mutable std::optional<LinePattern> FLinePattern;
};

}  // namespace lt
