/*
 * Holds the default font name and size in one function-local static, built on first use from Arial
 * 8 and adjusted when the system language is Japanese; VodSetDefaultFont overwrites that same
 * object.
 */
#include "charting/canvas/vod_globals.h"

#include <QLocale>

#include <charconv>

namespace lt {

namespace {

// "ＭＳ Ｐゴシック", the Japanese interface font.
constexpr const char* kJapaneseUiFont =
    "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

struct DefaultFont {
  std::string Name;
  int Size = 8;
};

void Apply(DefaultFont& Font, const std::string& NameText, const std::string& SizeText, bool Japanese) {
  int size = 8;
  // A size that does not parse leaves 8.
  std::from_chars(SizeText.data(), SizeText.data() + SizeText.size(), size);
  // Only size 8 becomes 9 for Japanese, and only the name Arial is swapped.
  Font.Size = (size == 8 && Japanese) ? 9 : size;
  Font.Name = (NameText == "Arial" && Japanese) ? kJapaneseUiFont : NameText;
}

DefaultFont& Defaults() {
  static DefaultFont defaults = [] {
    DefaultFont font;
    Apply(font, "Arial", "8", SystemLanguageIsJapanese());
    return font;
  }();
  return defaults;
}

}  // namespace

bool SystemLanguageIsJapanese() { return QLocale::system().language() == QLocale::Japanese; }

const std::string& GetDefaultFontName() { return Defaults().Name; }
int GetDefaultFontSize() { return Defaults().Size; }

void VodSetDefaultFont(const std::string& NameText, const std::string& SizeText, bool Japanese) {
  Apply(Defaults(), NameText, SizeText, Japanese);
}

}  // namespace lt
