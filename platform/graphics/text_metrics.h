#pragma once
// How text is measured. Production measures with the real fonts; tests install fixed
// metrics so that layouts come out the same on every machine.

#include <string>
#include <string_view>

#include "platform/graphics/types.h"

namespace lt {

// A font as the device context selects it.
struct TLogFont {
  std::string FaceName;
  int Height = 0;        // pixels; negative: character height, positive: cell height
  int Escapement = 0;    // text angle, tenths of a degree counter-clockwise
  int Orientation = 0;   // glyph angle, tenths of a degree
  int Weight = 400;      // 700 bold
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  int Charset = 1;
  int OutPrecision = 0;  // 7: TrueType only
  int Quality = 0;       // 4: anti-aliased
  friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

class TTextMetrics {
public:
  virtual ~TTextMetrics() = default;
  // Width of the text's advance and height of one line (ascent plus descent), without
  // the extra space between characters a canvas may add.
  virtual TSize TextExtent(const TLogFont& Font, std::string_view Utf8Text) const = 0;
  // Distance from the top of a line to its baseline.
  virtual int Ascent(const TLogFont& Font) const = 0;
};

// The metrics in force (real fonts until setTextMetrics installs others).
const TTextMetrics& textMetrics();
// Installs Metrics (none: the real fonts again) and returns the previous ones. The
// caller keeps Metrics alive while installed.
const TTextMetrics* setTextMetrics(const TTextMetrics* Metrics);

}  // namespace lt
