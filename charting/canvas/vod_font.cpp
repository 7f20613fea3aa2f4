/*
 * Builds the chart font from the library's default name and size, and makes its gradient, outline,
 * picture and shadow only when a getter first asks for one. The gradient reports through Changed,
 * the outline and shadow are given OnChange, and the picture gets no handler. Assign copies the
 * sub-objects, freeing those the source lacks, before the base class copies the rest.
 */
#include "charting/canvas/vod_font.h"

#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_globals.h"
#include "charting/filters/vod_picture.h"

namespace lt {

TVodFont::TVodFont(TNotifyEvent ChangedEvent) {
  SetColor(clBlack);
  SetCharset(DEFAULT_CHARSET);
  SetName(GetDefaultFontName());
  SetSize(GetDefaultFontSize());
  // The handler is attached last, so setting the defaults above notifies nobody.
  OnChange = std::move(ChangedEvent);
}

TVodFont::~TVodFont() = default;

void TVodFont::InitColor(TColor Value) {
  SetColor(Value);
  FDefaultColor = Value;
}

void TVodFont::InitStyle(TFontStyles Value) {
  SetStyle(Value);
  FDefaultStyle = Value;
}

void TVodFont::SetInterCharSize(int Value) {
  // Equal values return early so listeners hear only real changes.
  if (FInterCharSize == Value) return;
  FInterCharSize = Value;
  Changed();
}

TVodFontGradient* TVodFont::GetGradient() {
  if (!FGradient) FGradient = std::make_unique<TVodFontGradient>([this](TObject*) { Changed(); });
  return FGradient.get();
}

TChartHiddenPen* TVodFont::GetOutLine() {
  if (!FOutLine) FOutLine = std::make_unique<TChartHiddenPen>(OnChange);
  return FOutLine.get();
}

TVodPicture* TVodFont::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TVodPicture>();
  return FPicture.get();
}

TVodShadow* TVodFont::GetShadow() {
  if (!FShadow) FShadow = std::make_unique<TVodShadow>(OnChange);
  return FShadow.get();
}

void TVodFont::SetGradient(const TVodFontGradient* Value) {
  if (Value)
    GetGradient()->Assign(Value);
  else
    FGradient.reset();
}

void TVodFont::SetOutLine(const TChartHiddenPen* Value) {
  if (Value)
    GetOutLine()->Assign(Value);
  else
    FOutLine.reset();
}

void TVodFont::SetPicture(const TVodPicture* Value) {
  if (Value)
    GetPicture()->Assign(Value);
  else
    FPicture.reset();
}

void TVodFont::SetShadow(const TVodShadow* Value) {
  if (Value)
    GetShadow()->Assign(Value);
  else
    FShadow.reset();
}

// Name and size are stored only when they differ from the current defaults, which
// VodSetDefaultFont can change.
bool TVodFont::IsHeightStored() const { return Size() != GetDefaultFontSize(); }

bool TVodFont::IsNameStored() const { return Name() != GetDefaultFontName(); }

void TVodFont::Assign(const TPersistent* Source) {
  const auto* font = dynamic_cast<const TVodFont*>(Source);
  // Assigning a font to itself skips the sub-objects, so none is freed or copied onto itself.
  if (font && font != this) {
    SetGradient(font->FGradient.get());
    SetInterCharSize(font->FInterCharSize);
    SetOutLine(font->FOutLine.get());
    SetShadow(font->FShadow.get());
    SetPicture(font->FPicture.get());
  }
  TFont::Assign(Source);
}

}  // namespace lt
