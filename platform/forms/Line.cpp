/*
 * Holds a line's end points, colour, width and style, and offers them to scripts by name. The
 * setters here check a value before storing it, so a refused one changes nothing. The end points
 * take any number.
 */
#include "forms/Line.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

Line::Line() : Control("Line") {
  setTabStop(false);
  setCanGetFocus(false);
}

void Line::setBorderColor(OleColor v) {
  // The result is not used; the call stands before Assign so that a colour it raises on is not
  // stored.
  TranslateColor(v);
  Assign(l_.borderColor, v);
}
void Line::setBorderWidth(int16_t v) {
  if (v < 1 || v > 8192) automation::Raise(automation::errInvalidProperty);
  Assign(l_.borderWidth, v);
}
void Line::setBorderStyle(int16_t v) {
  if (v < 0 || v > 6) automation::Raise(automation::errInvalidProperty);
  Assign(l_.borderStyle, v);
}

// Takes the whole state at once, end points included. A control that is not a Line makes the cast
// throw std::bad_cast.
void Line::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  l_ = dynamic_cast<const Line&>(other).l_;
  Changed();
}

const automation::MemberTable& Line::Members() const {
  using automation::CInt;
  using automation::CLng;
  using automation::CSng;
  // Built on the first call and shared by every Line, so the lambdas take the control as an
  // argument. BorderColor passes as a signed 32-bit number: a system colour such as 0x80000008
  // reads as -2147483640 and converts back to the same bits.
  static const automation::MemberTable table =
      forms::Members<Line>()
          .inherit(Control::Members())
          .prop(
              "X1", 0, [](Line& c) { return c.X1(); }, [](Line& c, const Variant& v) { c.setX1(CSng(v)); })
          .prop(
              "Y1", 1, [](Line& c) { return c.Y1(); }, [](Line& c, const Variant& v) { c.setY1(CSng(v)); })
          .prop(
              "X2", 2, [](Line& c) { return c.X2(); }, [](Line& c, const Variant& v) { c.setX2(CSng(v)); })
          .prop(
              "Y2", 3, [](Line& c) { return c.Y2(); }, [](Line& c, const Variant& v) { c.setY2(CSng(v)); })
          .prop(
              "BorderColor", 4, [](Line& c) { return int32_t(c.BorderColor()); },
              [](Line& c, const Variant& v) { c.setBorderColor(OleColor(CLng(v))); })
          .prop(
              "BorderWidth", 5, [](Line& c) { return c.BorderWidth(); },
              [](Line& c, const Variant& v) { c.setBorderWidth(CInt(v)); })
          .prop(
              "BorderStyle", 6, [](Line& c) { return c.BorderStyle(); },
              [](Line& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
