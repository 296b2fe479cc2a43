/*
 * Builds a QFont from the model's font and measures with it, giving the line height and the
 * running width after each character.
 */
#include "forms/qt/QtTextMetrics.h"

#include <QFontMetrics>
#include <QString>

namespace forms_qt {

QFont ToQFont(const forms::FontSpec& spec) {
  QFont f(QString::fromStdString(spec.name));
  f.setPointSizeF(spec.size);
  f.setBold(spec.bold);
  f.setItalic(spec.italic);
  f.setUnderline(spec.underline);
  f.setStrikeOut(spec.strikethrough);
  return f;
}

std::vector<int32_t> QtTextMetrics::Extents(const forms::FontSpec& font, std::string_view text) const {
  QFontMetrics m(ToQFont(font));
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  std::vector<int32_t> out;
  out.reserve(size_t(s.size()));
  // Each entry measures the whole text up to that character, not the character alone. A surrogate
  // pair adds one entry, at its second unit, so "a" and an emoji give two entries from three
  // units.
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i).isHighSurrogate()) continue;  // one character, two code units
    out.push_back(m.horizontalAdvance(s.left(i + 1)));
  }
  return out;
}

int32_t QtTextMetrics::Height(const forms::FontSpec& font) const { return QFontMetrics(ToQFont(font)).height(); }

}  // namespace forms_qt
