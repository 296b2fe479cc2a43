/*
 * Holds the text joining, rounding and caption layout shared by the input controls.
 * FieldColumnWidth yields a column width that PlaceCaptionedField can take as s.
 */
#include "inputcontrols/InputControl.h"

#include "automation/Conversions.h"

namespace pagewell {

// An empty item still adds a separator to a filled list: "a" and "" give "a,". JoinActions leaves
// no such trailing comma.
void InputControl::Append(std::string& list, const std::string& item, const char* sep) {
  if (list.empty()) list = item;
  else list += sep + item;
}

std::string InputControl::JoinActions(const std::string& general, const std::string& chosen) {
  if (general.empty()) return chosen;
  if (chosen.empty()) return general;
  return general + "," + chosen;
}

int16_t InputControl::Int(double v) { return automation::CInt(automation::Variant(v)); }
int32_t InputControl::Lng(double v) { return automation::CLng(automation::Variant(v)); }

std::shared_ptr<glowtag::UGlowtag> InputControl::NewCaptionLabel(const std::string& name, float left, float top,
                                                                 float width, float height) {
  auto label = std::make_shared<glowtag::UGlowtag>();
  label->setName(name);
  label->InitNew();
  label->setMultiLine(false);
  label->setAutoSize(false);
  label->setForeColor(forms::vbButtonText);
  label->setBackColor(forms::vbButtonFace);
  label->Move(left, top, width, height);
  return label;
}

void InputControl::ShowCaption(glowtag::UGlowtag& label, const std::string& text) {
  label.setAutoSize(true);
  label.setText(text);
  label.setAutoSize(false);
}

// With w 4000 and c 1500, an f of 0 gives 2500 and an f of 4500 gives 2000.
int16_t InputControl::FieldColumnWidth(float w, int16_t c, int16_t f, int16_t whole) {
  if (w / 2 < c || f > w) return Int(w / 2);
  if (f <= 0) return Int(w - c);
  return whole;
}

void InputControl::PlaceCaptionedField(forms::Control& field, glowtag::UGlowtag& label, float w, int16_t s,
                                       int16_t maxCaption) {
  field.Move(w - s + 50, field.Top(), s - 150);
  label.setWidth(maxCaption);
  // With w 5000, s 3000 and a label 1500 wide, the field starts at 2050 and the label runs from
  // 450 to 1950.
  if (label.Width() + s + 50 > w) label.Move(50, label.Top(), w - s - 50);
  else label.setLeft(w - s - label.Width() - 50);
  label.Refresh();
}

}  // namespace pagewell
