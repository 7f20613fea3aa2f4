#pragma once
// Values the class library's controls pass to their handlers: mouse buttons, the shift
// state of a mouse or key event, screen cursors, bevels and border styles.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lt {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// Screen cursors by the class library's numbers; numbers above 0 are cursors a
// program registers itself.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
// The identifiers of the cursors above, as streams name them.
inline const std::vector<std::pair<std::string, std::int64_t>>& CursorIdents() {
  static const std::vector<std::pair<std::string, std::int64_t>> idents{
      {"crDefault", crDefault},   {"crNone", crNone},         {"crArrow", crArrow},       {"crCross", crCross},
      {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},     {"crSizeNWSE", crSizeNWSE},
      {"crSizeWE", crSizeWE},     {"crHourGlass", crHourGlass}, {"crNoDrop", crNoDrop},   {"crNo", crNo},
      {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};
  return idents;
}

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

enum TBorderStyle { bsNone, bsSingle };

// Horizontal alignment of text in a control.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace lt
