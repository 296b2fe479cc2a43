#include "gdi/qt/QtTextMetrics.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

std::vector<int32_t> QtTextMetrics::Extents(const Font& font, std::string_view text) const {
  const QFontMetrics metrics(ToQFont(font));
  std::vector<int32_t> extents;
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    extents.push_back(metrics.horizontalAdvance(s, int(i + 1)));
  }
  return extents;
}

int32_t QtTextMetrics::Height(const Font& font) const { return QFontMetrics(ToQFont(font)).height(); }

}  // namespace gdi
