/*
 * Holds the settings of a drawn figure, its kind, border, fill and background, and leaves the
 * drawing to others. The setters check a value before they store it, so a refused one changes
 * nothing, while CopySettingsFrom takes over the whole state in one assignment. The member table
 * offers the same setters by name, after converting the value given.
 */
#include "forms/Shape.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

namespace {
// The value, when it lies between lo and hi; else raises 380.
int16_t InRange(int16_t v, int16_t lo, int16_t hi) {
  // Both ends are allowed. The raise happens while the setter's argument is still being worked
  // out, so Assign is not reached and the field keeps its value.
  if (v < lo || v > hi) automation::Raise(automation::errInvalidProperty);
  return v;
}
}  // namespace

// A shape takes no part in the tab order and cannot receive the focus.
Shape::Shape() : Control("Shape") {
  setTabStop(false);
  setCanGetFocus(false);
}

void Shape::setShape(int16_t v) { Assign(sh_.shape, InRange(v, 0, 5)); }
void Shape::setBorderColor(OleColor v) {
  // The result is dropped on purpose: the field keeps the OLE colour as given, so a system colour
  // stays symbolic. Standing before Assign, an error raised here leaves the old colour in place.
  TranslateColor(v);
  Assign(sh_.borderColor, v);
}
// A width of 0 raises; the thinnest border is 1.
void Shape::setBorderWidth(int16_t v) { Assign(sh_.borderWidth, InRange(v, 1, 8192)); }
void Shape::setBorderStyle(int16_t v) { Assign(sh_.borderStyle, InRange(v, 0, 6)); }
void Shape::setFillColor(OleColor v) {
  TranslateColor(v);
  Assign(sh_.fillColor, v);
}
void Shape::setFillStyle(int16_t v) { Assign(sh_.fillStyle, InRange(v, 0, 7)); }
void Shape::setBackStyle(int16_t v) { Assign(sh_.backStyle, InRange(v, 0, 1)); }

void Shape::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  sh_ = dynamic_cast<const Shape&>(other).sh_;
  // The struct assignment bypasses Assign, so the change has to be announced by hand.
  Changed();
}

const automation::MemberTable& Shape::Members() const {
  using automation::CInt;
  using automation::CLng;
  // Colours pass through the table as signed 32-bit numbers. A system colour has its top bit set
  // and reads as negative, &H80000008 as -2147483640; the cast in the setter restores the same
  // bits.
  static const automation::MemberTable table =
      forms::Members<Shape>()
          .inherit(Control::Members())
          .prop(
              "Shape", 0, [](Shape& c) { return c.ShapeKind(); },
              [](Shape& c, const Variant& v) { c.setShape(CInt(v)); })
          .prop(
              "BorderColor", 1, [](Shape& c) { return int32_t(c.BorderColor()); },
              [](Shape& c, const Variant& v) { c.setBorderColor(OleColor(CLng(v))); })
          .prop(
              "BorderWidth", 2, [](Shape& c) { return c.BorderWidth(); },
              [](Shape& c, const Variant& v) { c.setBorderWidth(CInt(v)); })
          .prop(
              "BorderStyle", 3, [](Shape& c) { return c.BorderStyle(); },
              [](Shape& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
          .prop(
              "FillColor", 4, [](Shape& c) { return int32_t(c.FillColor()); },
              [](Shape& c, const Variant& v) { c.setFillColor(OleColor(CLng(v))); })
          .prop(
              "FillStyle", 5, [](Shape& c) { return c.FillStyle(); },
              [](Shape& c, const Variant& v) { c.setFillStyle(CInt(v)); })
          .prop(
              "BackStyle", 6, [](Shape& c) { return c.BackStyle(); },
              [](Shape& c, const Variant& v) { c.setBackStyle(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
