#include "platform/graphics/text_metrics.h"

#include <QFontMetrics>

#include <optional>

#include "platform/graphics/qt_font.h"

namespace lt {

namespace {

class QtTextMetrics : public TTextMetrics {
public:
  TSize TextExtent(const TLogFont& Font, std::string_view Utf8Text) const override {
    const QFontMetrics& m = MetricsOf(Font);
    const QString text = QString::fromUtf8(Utf8Text.data(), static_cast<qsizetype>(Utf8Text.size()));
    return {m.horizontalAdvance(text), m.height()};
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
