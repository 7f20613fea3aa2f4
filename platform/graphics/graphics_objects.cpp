/*
 * Implements the change-notifying setters of pen, brush and font. Each setter or Assign compares
 * new state with old and calls Changed, which fires OnChange, only when something differs. Setting
 * colour, width or style on a pen with a non-round cap or join or with dashes returns it to a
 * plain pen. Setting colour or style on a brush drops its pattern bitmap. Both count as changes
 * even when the value itself is equal.
 */
#include "platform/graphics/graphics_objects.h"

#include <array>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

namespace lt {

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

int PenModeToRop2(TPenMode Mode) {
  // Indexed by the mode's position in TPenMode: pmCopy, the fifth, gives 13, which TRop2 names
  // R2_COPYPEN.
  static constexpr std::array<int, 16> codes = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
  return codes[static_cast<std::size_t>(Mode)];
}

bool TPen::Extended() const { return FCap != TPenCap::Round || FJoin != TPenJoin::Round || !FDashes.empty(); }

void TPen::MakePlain() {
  FCap = TPenCap::Round;
  FJoin = TPenJoin::Round;
  FDashes.clear();
}

void TPen::SetColor(TColor Value) {
  // An equal colour still passes when the pen is extended, so MakePlain runs and the owner is
  // told.
  if (FColor == Value && !Extended()) return;
  FColor = Value;
  MakePlain();
  Changed();
}

void TPen::SetWidth(int Value) {
  // A negative width is ignored without notice; zero is accepted.
  if (Value < 0 || (FWidth == Value && !Extended())) return;
  FWidth = Value;
  MakePlain();
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value && !Extended()) return;
  FStyle = Value;
  MakePlain();
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

// Unlike the other setters, this leaves colour, width and style alone. The dash vectors are
// compared element by element before the new one is moved in.
void TPen::SetExtended(TPenCap Cap, TPenJoin Join, std::vector<int> Dashes) {
  if (FCap == Cap && FJoin == Join && FDashes == Dashes) return;
  FCap = Cap;
  FJoin = Join;
  FDashes = std::move(Dashes);
  Changed();
}

void TPen::Assign(const TPersistent* Source) {
  const auto* pen = dynamic_cast<const TPen*>(Source);
  if (!pen) {
    TGraphicsObject::Assign(Source);
    return;
  }
  // Self-assignment, and a source equal field by field, end without calling Changed.
  if (pen == this) return;
  if (FColor == pen->FColor && FWidth == pen->FWidth && FStyle == pen->FStyle && FMode == pen->FMode &&
      FCap == pen->FCap && FJoin == pen->FJoin && FDashes == pen->FDashes)
    return;
  FColor = pen->FColor;
  FWidth = pen->FWidth;
  FStyle = pen->FStyle;
  FMode = pen->FMode;
  FCap = pen->FCap;
  FJoin = pen->FJoin;
  FDashes = pen->FDashes;
  Changed();
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::SetColor(TColor Value) {
  if (FColor == Value && !FBitmap) return;
  FColor = Value;
  FBitmap.reset();
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value && !FBitmap) return;
  FStyle = Value;
  FBitmap.reset();
  Changed();
}

void TBrush::SetBitmap(const TBitmap* Value) {
  // Only null on a brush without a bitmap is ignored. Any non-null Value is copied into a fresh
  // bitmap and notifies, even if it matches the current one.
  if (!Value && !FBitmap) return;
  if (Value) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(Value);
    FBitmap = std::move(copy);
  } else {
    FBitmap.reset();
  }
  Changed();
}

void TBrush::Assign(const TPersistent* Source) {
  const auto* brush = dynamic_cast<const TBrush*>(Source);
  if (!brush) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (brush == this) return;
  // Skipped only when neither brush holds a bitmap, since bitmaps are not compared. The source
  // bitmap is copied into a new one, not shared.
  if (FColor == brush->FColor && FStyle == brush->FStyle && !FBitmap && !brush->FBitmap) return;
  FColor = brush->FColor;
  FStyle = brush->FStyle;
  if (brush->FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->Assign(brush->FBitmap.get());
  } else {
    FBitmap.reset();
  }
  Changed();
}

void TFont::SetName(const std::string& Value) {
  if (Value.empty() || FName == Value) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (FHeight == Value) return;
  FHeight = Value;
  Changed();
}

// At 96 pixels per inch, a height of -16 gives -MulDiv(-16, 72, 96) = 12 points, and SetSize(12)
// gives back -16.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TFont::SetCharset(int Value) {
  if (FCharset == Value) return;
  FCharset = Value;
  Changed();
}

void TFont::SetOrientation(int Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Changed();
}

void TFont::Assign(const TPersistent* Source) {
  const auto* font = dynamic_cast<const TFont*>(Source);
  if (!font) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (font == this) return;
  // A source at another resolution is rescaled through its whole-point Size: height -20 at 120
  // gives 12 points, then -16 at 96.
  const int height =
      font->FPixelsPerInch == FPixelsPerInch ? font->FHeight : -MulDiv(font->Size(), FPixelsPerInch, 72);
  if (FName == font->FName && FHeight == height && FColor == font->FColor && FStyle == font->FStyle &&
      FCharset == font->FCharset && FOrientation == font->FOrientation)
    return;
  FName = font->FName;
  FHeight = height;
  FColor = font->FColor;
  FStyle = font->FStyle;
  FCharset = font->FCharset;
  FOrientation = font->FOrientation;
  Changed();
}

}  // namespace lt
