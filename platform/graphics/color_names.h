#pragma once
// Colour identifiers ("clRed", "clBtnFace") as streams and texts name colours.

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/colors.h"

namespace lt {

// The identifier of a named colour, or none.
std::optional<std::string> ColorToIdent(TColor Color);
// The colour of an identifier (case ignored), or none.
std::optional<TColor> IdentToColor(std::string_view Ident);
// The identifier where the colour has one, else "$" and eight hexadecimal digits.
std::string ColorToString(TColor Color);
// An identifier, or an integer (decimal, or hexadecimal after "$"); anything else raises
// EConvertError "'<text>' is not a valid integer value".
TColor StringToColor(std::string_view Text);

}  // namespace lt
