/*
 * Turns a FontSpec into the drawing layer's font and gives Font its setters and its member table.
 * The setters, and through them the writable members of the table, end in change, the one place
 * here that stores a spec and raises Changed. A value refused on the way there therefore leaves
 * the font as it was.
 */
#include "forms/Font.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace forms {

using automation::Args;
using automation::Variant;

gdi::Font ToGdiFont(const FontSpec& fontSpec) {
  gdi::Font f;
  f.name = fontSpec.name;
  f.size = fontSpec.size;
  f.bold = fontSpec.bold;
  f.italic = fontSpec.italic;
  f.underline = fontSpec.underline;
  f.strikethrough = fontSpec.strikethrough;
  return f;
}

// The comparison covers all the fields, so setting a default font to 8.25 again raises nothing.
// The new spec is stored first, so a Changed handler already reads the new values.
void Font::change(FontSpec next) {
  if (next == spec_) return;
  spec_ = std::move(next);
  Changed();
}

template <class V>
void Font::setField(V FontSpec::*field, V v) {
  // Edits a copy, because change must still see the old spec to tell whether anything differs.
  FontSpec s = spec_;
  s.*field = std::move(v);
  change(std::move(s));
}

void Font::setName(std::string v) { setField(&FontSpec::name, std::move(v)); }
void Font::setSize(float v) {
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
  if (!(v > 0)) automation::Raise(automation::errInvalidProperty);
  setField(&FontSpec::size, v);
}
void Font::setBold(bool v) { setField(&FontSpec::bold, v); }
void Font::setItalic(bool v) { setField(&FontSpec::italic, v); }
void Font::setUnderline(bool v) { setField(&FontSpec::underline, v); }
void Font::setStrikethrough(bool v) { setField(&FontSpec::strikethrough, v); }
void Font::setSpec(const FontSpec& fontSpec) {
  // A whole spec does not pass through setSize, so the size is tested here too.
  if (!(fontSpec.size > 0)) automation::Raise(automation::errInvalidProperty);
  change(fontSpec);
}

const automation::MemberTable& Font::Members() const {
  using automation::CBool;
  using automation::CSng;
  using automation::CStr;
  // Built at the first call and shared by all fonts, which is why the lambdas take the font as a
  // parameter and capture nothing. The value being assigned is the last argument.
  static const automation::MemberTable table =
      automation::MemberBuilder<Font>()
          .get("Name", 0, [](Font& f, Args&) { return Variant(f.Name()); })
          .let("Name", 0,
               [](Font& f, Args& a) {
                 f.setName(CStr(a.back()));
                 return Variant();
               })
          .get("Size", 2, [](Font& f, Args&) { return Variant(f.Size()); })
          .let("Size", 2,
               [](Font& f, Args& a) {
                 f.setSize(CSng(a.back()));
                 return Variant();
               })
          .get("Bold", 3, [](Font& f, Args&) { return Variant(f.Bold()); })
          .let("Bold", 3,
               [](Font& f, Args& a) {
                 f.setBold(CBool(a.back()));
                 return Variant();
               })
          .get("Italic", 4, [](Font& f, Args&) { return Variant(f.Italic()); })
          .let("Italic", 4,
               [](Font& f, Args& a) {
                 f.setItalic(CBool(a.back()));
                 return Variant();
               })
          .get("Underline", 5, [](Font& f, Args&) { return Variant(f.Underline()); })
          .let("Underline", 5,
               [](Font& f, Args& a) {
                 f.setUnderline(CBool(a.back()));
                 return Variant();
               })
          .get("Strikethrough", 6, [](Font& f, Args&) { return Variant(f.Strikethrough()); })
          .let("Strikethrough", 6,
               [](Font& f, Args& a) {
                 f.setStrikethrough(CBool(a.back()));
                 return Variant();
               })
          .build();
  return table;
}

}  // namespace forms
