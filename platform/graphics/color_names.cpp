/*
 * Maps colours to identifiers and back by a linear scan of one fixed table. On top of that it
 * builds a text form for any colour: the identifier where the table has one, otherwise "$" and a
 * hexadecimal integer. Identifiers are matched with case ignored, so StringToColor reads back what
 * ColorToString writes.
 */
#include "platform/graphics/color_names.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/text_convert.h"

namespace lt {

namespace {

struct ColorName {
  TColor Color;
  const char* Name;
};

// Aliases such as clLtGray or clVodColor share a value with a row but have no row of their own. So
// ColorToIdent(clLtGray) gives "clSilver", and "clLtGray" is not found as an identifier.
constexpr std::array<ColorName, 52> kColorNames = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
}};

}  // namespace

std::optional<std::string> ColorToIdent(TColor Color) {
  for (const ColorName& entry : kColorNames)
    if (entry.Color == Color) return std::string(entry.Name);
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
  for (const ColorName& entry : kColorNames)
    if (SameText(entry.Name, Ident)) return entry.Color;
  return std::nullopt;
}

std::string ColorToString(TColor Color) {
  if (auto ident = ColorToIdent(Color)) return *ident;
  char text[16];
  // A colour with no row is written as its 32 bits. RGB(1, 2, 3) is 0x030201 and gives
  // "$00030201", and SystemColor(25), which has no row, gives "$80000019". The nine characters and
  // the terminator fit the buffer.
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(Color));
  return text;
}

TColor StringToColor(std::string_view Text) {
  // Only the identifier lookup sees the trimmed text; StrToInt gets Text as passed.
  if (auto color = IdentToColor(Trim(Text))) return *color;
  return StrToInt(Text);
}

}  // namespace lt
