// A font: face, size and styles. Controls hold one each; assigning a font to
// a control gives it a copy.
#pragma once

#include <string>

#include "automation/Dispatch.h"
#include "automation/Event.h"
#include "gdi/Types.h"

namespace forms {

struct FontSpec {
  std::string name = "MS Sans Serif";
  float size = 8.25f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The same font as the drawing layer selects and measures it.
gdi::Font ToGdiFont(const FontSpec& fontSpec);

class Font : public automation::Dispatch {
 public:
  Font() = default;
  explicit Font(FontSpec fontSpec) : spec_(std::move(fontSpec)) {}

  const std::string& Name() const { return spec_.name; }
  void setName(std::string v);
  float Size() const { return spec_.size; }
  // A size of 0 or below raises 380.
  void setSize(float v);
  bool Bold() const { return spec_.bold; }
  void setBold(bool v);
  bool Italic() const { return spec_.italic; }
  void setItalic(bool v);
  bool Underline() const { return spec_.underline; }
  void setUnderline(bool v);
  bool Strikethrough() const { return spec_.strikethrough; }
  void setStrikethrough(bool v);

  const FontSpec& Spec() const { return spec_; }
  void setSpec(const FontSpec& fontSpec);

  // Raised after any change.
  automation::Event<> Changed;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Font"; }

 private:
  void change(FontSpec next);
  template <class V>
  void setField(V FontSpec::*field, V v);
  FontSpec spec_;
};

}  // namespace forms
