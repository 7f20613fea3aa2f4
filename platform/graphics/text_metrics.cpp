#include "platform/graphics/text_metrics.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/qt_font.h"

namespace lt {

namespace {

// Extents kept at most; the cache starts afresh when it is full.
constexpr std::size_t kMaxCachedExtents = 8192;

// The extents of the texts measured in one font: an open-addressed table whose entries
// hold short texts themselves, so that a look-up reads one line of memory (a chained
// table reads three, long gone from the caches after the drawing between look-ups).
class ExtentTable {
public:
  const TSize* Find(std::string_view Text, std::size_t Hash) const {
    if (FEntries.empty()) return nullptr;
    for (std::size_t i = Hash & (FEntries.size() - 1);; i = (i + 1) & (FEntries.size() - 1)) {
      const Entry& e = FEntries[i];
      if (!e.used) return nullptr;
      if (e.hash == Hash && e.length == Text.size() && TextOf(e) == Text) return &e.extent;
    }
  }
  // Text is not in the table yet.
  void Insert(std::string_view Text, std::size_t Hash, TSize Extent) {
    if ((FCount + 1) * 2 > FEntries.size()) Grow();
    std::size_t i = Hash & (FEntries.size() - 1);
    while (FEntries[i].used) i = (i + 1) & (FEntries.size() - 1);
    Entry& e = FEntries[i];
    e.used = true;
    e.hash = Hash;
    e.extent = Extent;
    e.length = static_cast<std::uint32_t>(Text.size());
    if (Text.size() <= sizeof e.text) {
      std::copy(Text.begin(), Text.end(), e.text);
    } else {
      e.offset = static_cast<std::uint32_t>(FLongTexts.size());
      FLongTexts.append(Text);
    }
    ++FCount;
  }
  std::size_t Size() const { return FCount; }
  void Clear() {
    FEntries.clear();
    FLongTexts.clear();
    FCount = 0;
  }

private:
  struct Entry {
    std::size_t hash = 0;
    TSize extent;
    std::uint32_t length = 0;
    std::uint32_t offset = 0;  // in the long texts, for a text longer than text
    bool used = false;
    char text[35];
  };
  std::string_view TextOf(const Entry& E) const {
    return E.length <= sizeof E.text ? std::string_view(E.text, E.length)
                                     : std::string_view(FLongTexts).substr(E.offset, E.length);
  }
  void Grow() {
    std::vector<Entry> old = std::move(FEntries);
    FEntries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    for (const Entry& e : old) {
      if (!e.used) continue;
      std::size_t i = e.hash & (FEntries.size() - 1);
      while (FEntries[i].used) i = (i + 1) & (FEntries.size() - 1);
      FEntries[i] = e;
    }
  }
  std::vector<Entry> FEntries;  // a power of two of them, at most half used
  std::string FLongTexts;
  std::size_t FCount = 0;
};

class QtTextMetrics : public TTextMetrics {
public:
  // Charts measure the same texts again and again (every chart of a window its axis
  // labels, every paint the same ones), and shaping a text is the cost: the extents of
  // the texts measured lately are kept, per font.
  TSize TextExtent(const TLogFont& Font, std::string_view Utf8Text) const override {
    FontCache& cache = CacheOf(Font);
    const std::size_t hash = std::hash<std::string_view>{}(Utf8Text);
    if (const TSize* kept = cache.extents.Find(Utf8Text, hash)) return *kept;
    const QString text = QString::fromUtf8(Utf8Text.data(), static_cast<qsizetype>(Utf8Text.size()));
    const TSize extent{cache.metrics.horizontalAdvance(text), cache.metrics.height()};
    if (FCount >= kMaxCachedExtents) {
      for (FontCache& each : FFonts) each.extents.Clear();
      FCount = 0;
    }
    cache.extents.Insert(Utf8Text, hash, extent);
    ++FCount;
    return extent;
  }
  int Ascent(const TLogFont& Font) const override { return CacheOf(Font).metrics.ascent(); }

private:
  struct FontCache {
    explicit FontCache(const TLogFont& Font) : font(Font), metrics(ToQFont(Font)) {}
    TLogFont font;
    QFontMetrics metrics;  // building the metrics is a cost of its own
    ExtentTable extents;
  };

  // Charts use a handful of fonts, many texts in one of them in a row: the last one
  // used comes first.
  FontCache& CacheOf(const TLogFont& Font) const {
    const auto found = std::find_if(FFonts.begin(), FFonts.end(), [&](const FontCache& c) { return c.font == Font; });
    if (found == FFonts.begin() && found != FFonts.end()) return FFonts.front();
    if (found != FFonts.end()) {
      std::rotate(FFonts.begin(), found, std::next(found));
    } else {
      if (FFonts.size() >= kMaxCachedFonts) {
        FCount -= FFonts.back().extents.Size();
        FFonts.pop_back();
      }
      FFonts.emplace_front(Font);
    }
    return FFonts.front();
  }

  static constexpr std::size_t kMaxCachedFonts = 16;
  mutable std::deque<FontCache> FFonts;
  mutable std::size_t FCount = 0;  // extents kept over all fonts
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
