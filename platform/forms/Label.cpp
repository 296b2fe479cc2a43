/*
 * Keeps a label's settings and, with AutoSize on, its size in step with its caption. A change of
 * caption, AutoSize, WordWrap or font leads to fit(), which measures the text and calls Move.
 * AdjustSize sets a wrapped label's height from whatever width is proposed. The table from
 * Members() sends values through the same setters, so their range checks hold there too.
 */
#include "forms/Label.h"

#include <algorithm>
#include <cmath>

#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"
#include "forms/ToolTipWindow.h"

namespace forms {

using automation::Variant;

Label::Label() : Control("Label") {
  setTabStop(false);
  setCanGetFocus(false);
}

void Label::setCaption(std::string v) {
  if (Assign(l_.caption, std::move(v))) fit();
}
void Label::setAlignment(int16_t v) {
  // Raised before Assign, so a refused value leaves the old alignment in place.
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  Assign(l_.alignment, v);
}
void Label::setAutoSize(bool v) {
  if (Assign(l_.autoSize, v)) fit();
}
void Label::setWordWrap(bool v) {
  if (Assign(l_.wordWrap, v)) fit();
}
void Label::setBackStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(l_.backStyle, v);
}
void Label::setBorderStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(l_.borderStyle, v);
}

// Measures with the new font first, so the base class's handler runs with the size already brought
// up to date.
void Label::OnFontChanged() {
  fit();
  Control::OnFontChanged();
}

// Sizes the label to its caption as unwrapped lines. With a border, a text of 50 by 13 pixels
// gives 54 by 17, converted to twips.
void Label::fit() {
  if (!l_.autoSize) return;
  const gdi::Size text = MeasureLines(Font()->Spec(), l_.caption);
  int32_t border = l_.borderStyle ? 4 : 0;
  float w = float((text.cx + border) * kTwipsPerPixel);
  float h = float((text.cy + border) * kTwipsPerPixel);
  // A wrapped label keeps its width; the height passed here is that of the unwrapped lines, and
  // AdjustSize works out the wrapped one.
  if (l_.wordWrap) w = Width();
  Move(Left(), Top(), w, h);
}

// Must use the same sum as fit(), or the width foretold differs from the one the label takes.
float Label::WidthFor(std::string_view text) const {
  if (!l_.autoSize || l_.wordWrap) return Width();
  const int32_t border = l_.borderStyle ? 4 : 0;
  return float((MeasureLines(Font()->Spec(), text).cx + border) * kTwipsPerPixel);
}

// Replaces the height only; the width stays as proposed. At 100 pixels with a border the text
// wraps at 96, and three lines of 13 pixels give 39 + 4 = 43.
void Label::AdjustSize(float& width, float& height) const {
  if (!l_.autoSize || !l_.wordWrap) return;
  const int32_t border = l_.borderStyle ? 4 : 0;
  const gdi::Font font = ToGdiFont(Font()->Spec());
  // At least 1, so a label narrower than its border still wraps at a positive width.
  const int32_t wrapAt = std::max(1, int32_t(std::lround(width / kTwipsPerPixel)) - border);
  const auto lines = WrapText(Metrics(), font, l_.caption, wrapAt);
  height = float((int32_t(lines.size()) * Metrics().Height(font) + border) * kTwipsPerPixel);
}

// The other control must be a Label too, or the cast throws std::bad_cast. The state is taken as a
// block, without the setters, which have already checked the source's values.
void Label::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  l_ = dynamic_cast<const Label&>(other).l_;
  Changed();
}

const automation::MemberTable& Label::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CStr;
  static const automation::MemberTable table = forms::Members<Label>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Caption", 0, [](Label& c) { return c.Caption(); },
                                                       [](Label& c, const Variant& v) { c.setCaption(CStr(v)); })
                                                   .prop(
                                                       "Alignment", 1, [](Label& c) { return c.Alignment(); },
                                                       [](Label& c, const Variant& v) { c.setAlignment(CInt(v)); })
                                                   .prop(
                                                       "AutoSize", 2, [](Label& c) { return c.AutoSize(); },
                                                       [](Label& c, const Variant& v) { c.setAutoSize(CBool(v)); })
                                                   .prop(
                                                       "WordWrap", 3, [](Label& c) { return c.WordWrap(); },
                                                       [](Label& c, const Variant& v) { c.setWordWrap(CBool(v)); })
                                                   .prop(
                                                       "BackStyle", 4, [](Label& c) { return c.BackStyle(); },
                                                       [](Label& c, const Variant& v) { c.setBackStyle(CInt(v)); })
                                                   .prop(
                                                       "BorderStyle", 5, [](Label& c) { return c.BorderStyle(); },
                                                       [](Label& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
