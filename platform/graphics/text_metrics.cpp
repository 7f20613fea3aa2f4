#include "platform/graphics/text_metrics.h"

#include <QFontMetrics>

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/graphics/qt_font.h"

namespace lt {

namespace {

// Extents kept at most; the cache starts afresh when it is full.
constexpr std::size_t kMaxCachedExtents = 8192;

class QtTextMetrics : public TTextMetrics {
public:
  // Charts measure the same texts again and again (every chart of a window its axis
  // labels, every paint the same ones), and shaping a text is the cost: the extents of
  // the texts measured lately are kept.
  TSize TextExtent(const TLogFont& Font, std::string_view Utf8Text) const override {
    FKey.assign(Utf8Text);
    FKey += '\0';
    FKey += Font.FaceName;
    for (int field : {Font.Height, Font.Escapement, Font.Orientation, Font.Weight, int(Font.Italic),
                      int(Font.Underline), int(Font.StrikeOut), Font.Charset, Font.OutPrecision, Font.Quality})
      FKey.append(reinterpret_cast<const char*>(&field), sizeof field);
    if (const auto kept = FExtents.find(FKey); kept != FExtents.end()) return kept->second;
    const QFontMetrics& m = MetricsOf(Font);
    const QString text = QString::fromUtf8(Utf8Text.data(), static_cast<qsizetype>(Utf8Text.size()));
    const TSize extent{m.horizontalAdvance(text), m.height()};
    if (FExtents.size() >= kMaxCachedExtents) FExtents.clear();
    FExtents.emplace(FKey, extent);
    return extent;
  }
  int Ascent(const TLogFont& Font) const override { return MetricsOf(Font).ascent(); }

private:
  // Charts measure many texts in one font in a row; building the metrics is the cost.
  const QFontMetrics& MetricsOf(const TLogFont& Font) const {
    if (!FMetrics || !(Font == FFont)) {
      FFont = Font;
      FMetrics.emplace(ToQFont(Font));
    }
    return *FMetrics;
  }
  mutable TLogFont FFont;
  mutable std::optional<QFontMetrics> FMetrics;
  mutable std::string FKey;  // the text and the font of the extent asked for
  mutable std::unordered_map<std::string, TSize> FExtents;
};

const TTextMetrics*& Installed() {
  static const TTextMetrics* metrics = nullptr;
  return metrics;
}

}  // namespace

const TTextMetrics& textMetrics() {
  static const QtTextMetrics real;
  const TTextMetrics* installed = Installed();
  return installed ? *installed : real;
}

const TTextMetrics* setTextMetrics(const TTextMetrics* Metrics) {
  const TTextMetrics* previous = Installed();
  Installed() = Metrics;
  return previous;
}

}  // namespace lt
