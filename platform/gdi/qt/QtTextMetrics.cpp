#include "gdi/qt/QtTextMetrics.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace gdi {

QFont QtTextMetrics::ToQFont(const Font& font) {
  QFont q(QString::fromStdString(font.name));
  const int pixels = font.height != 0 ? std::abs(font.height) : int(std::lround(font.size * kPixelsPerInch / 72.0));
  q.setPixelSize(std::max(pixels, 1));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikethrough);
  return q;
}

// Finding a Qt font by its family costs more than measuring or drawing a
// short text with it.
const QFont& QtTextMetrics::CachedQFont(const Font& font) {
  thread_local std::optional<std::pair<Font, QFont>> last;
  if (!last || !(last->first == font)) last.emplace(font, QtTextMetrics::ToQFont(font));
  return last->second;
}

namespace {

// Extents measured last on this thread, in one font: a redraw measures the
// same labels again, and shaping a text costs far more than looking it up.
struct Shaped {
  std::vector<int32_t> extents;
  QList<QGlyphRun> runs;
};

// Looked up by the text as it comes, without a copy.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

struct ShapeCache {
  static constexpr size_t kLimit = 1 << 15;
  std::optional<Font> font;
  // The first run's font: later runs in the same font engine share it, so
  // that drawing many texts reads one font object instead of one per text.
  std::optional<QRawFont> raw;
  TextMap<Shaped> texts;
  TextMap<int32_t> widths;
};

Shaped Shape(const QFont& qfont, std::string_view text);

// The cache of the font, emptied when another font is asked for or when it
// holds too many texts.
ShapeCache& CacheOf(const Font& font) {
  thread_local ShapeCache cache;
  if (!cache.font || !(*cache.font == font) || cache.texts.size() + cache.widths.size() >= ShapeCache::kLimit) {
    cache.texts.clear();
    cache.widths.clear();
    cache.raw.reset();
    cache.font = font;
  }
  return cache;
}

const Shaped& ShapedText(const Font& font, std::string_view text) {
  ShapeCache& cache = CacheOf(font);
  if (auto found = cache.texts.find(text); found != cache.texts.end()) return found->second;
  Shaped shaped = Shape(QtTextMetrics::CachedQFont(font), text);
  for (QGlyphRun& run : shaped.runs) {
    const QRawFont raw = run.rawFont();
    if (!cache.raw) cache.raw = raw;
    else if (raw == *cache.raw) run.setRawFont(*cache.raw);
  }
  return cache.texts.emplace(std::string(text), std::move(shaped)).first->second;
}

}  // namespace

std::vector<int32_t> QtTextMetrics::Extents(const Font& font, std::string_view text) const {
  return ShapedText(font, text).extents;
}

const QList<QGlyphRun>& QtTextMetrics::GlyphRuns(const Font& font, std::string_view text) {
  return ShapedText(font, text).runs;
}

namespace {

Shaped Shape(const QFont& qfont, std::string_view text) {
  Shaped shaped;
  std::vector<int32_t>& extents = shaped.extents;
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  if (s.isEmpty()) return shaped;
  // Measuring each beginning of the text on its own would shape the text
  // once per character.
  QTextLayout layout(s, qfont);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  extents.reserve(size_t(s.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    extents.push_back(int32_t(std::lround(line.cursorToX(int(i + 1)))));
  }
  shaped.runs = layout.glyphRuns();
  const QPointF up(0, -line.ascent());
  for (QGlyphRun& run : shaped.runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions) p += up;
    run.setPositions(positions);
  }
  return shaped;
}

}  // namespace

int32_t QtTextMetrics::Width(const Font& font, std::string_view text) const {
  ShapeCache& cache = CacheOf(font);
  if (auto found = cache.widths.find(text); found != cache.widths.end()) return found->second;
  const int32_t width =
      QFontMetrics(CachedQFont(font)).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  cache.widths.emplace(std::string(text), width);
  return width;
}

int32_t QtTextMetrics::Height(const Font& font) const { return QFontMetrics(CachedQFont(font)).height(); }

}  // namespace gdi
