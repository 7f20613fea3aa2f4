#pragma once
// The pen, brush and font of a canvas, each telling its owner of every change.

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/graphics/colors.h"

namespace lt {

class TBitmap;

// Base of the drawing objects: OnChange fires once per real change.
class TGraphicsObject : public TPersistent {
public:
  TNotifyEvent OnChange;

protected:
  void Changed();
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Raster modes in the platform's order; ROP2 codes through PenModeToRop2.
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor,
};

// The binary raster operation codes (R2_BLACK 1 ... R2_WHITE 16).
enum TRop2 {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};
int PenModeToRop2(TPenMode Mode);

// Line ends and joins of a geometric (wide or extended) pen.
enum class TPenCap { Round, Square, Flat };
enum class TPenJoin { Round, Bevel, Miter };

class TPen : public TGraphicsObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

  // Extended pen attributes (the platform's ExtCreatePen). Setting colour, width or
  // style through the properties above gives a plain pen again (round ends, the dash
  // pattern of the style), as a new pen is made then; Assign copies them.
  TPenCap Cap() const { return FCap; }
  TPenJoin Join() const { return FJoin; }
  // Explicit dash pattern in pixels (on, off, ...); empty: the pattern of Style.
  const std::vector<int>& Dashes() const { return FDashes; }
  void SetExtended(TPenCap Cap, TPenJoin Join, std::vector<int> Dashes);

  void Assign(const TPersistent* Source) override;

private:
  bool Extended() const;
  void MakePlain();

  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  TPenCap FCap = TPenCap::Round;
  TPenJoin FJoin = TPenJoin::Round;
  std::vector<int> FDashes;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
  TBrush();
  ~TBrush() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern bitmap that replaces colour and style while set (none: cleared). The
  // brush keeps its own copy.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(const TBitmap* Value);

  void Assign(const TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  std::unique_ptr<TBitmap> FBitmap;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

constexpr int DEFAULT_CHARSET = 1;
constexpr int ScreenPixelsPerInch = 96;

class TFont : public TGraphicsObject {
public:
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Height in pixels; negative values give the character height, as the platform has it.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // Size in points at PixelsPerInch.
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  int Charset() const { return FCharset; }
  void SetCharset(int Value);
  // Text angle in tenths of a degree, counter-clockwise.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : ScreenPixelsPerInch; }

  // Copies name, height (rescaled when the two fonts differ in pixels per inch), style,
  // charset, orientation and colour.
  void Assign(const TPersistent* Source) override;

private:
  std::string FName = "MS Sans Serif";
  int FHeight = -11;  // 8 points at 96 pixels per inch
  TColor FColor = clWindowText;
  TFontStyles FStyle = 0;
  int FCharset = DEFAULT_CHARSET;
  int FOrientation = 0;
  int FPixelsPerInch = ScreenPixelsPerInch;
};

}  // namespace lt
