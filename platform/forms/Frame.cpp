/*
 * Keeps a frame's caption and border style, and offers both by name through a member table laid
 * over that of Control. Writes through the table convert the value and then call the same setters
 * as C++ code, so the border check holds on both paths.
 */
#include "forms/Frame.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

Frame::Frame() : Control("Frame") {
  setTabStop(false);
  setCanGetFocus(false);
}

void Frame::setCaption(std::string v) { Assign(f_.caption, std::move(v)); }
void Frame::setBorderStyle(int16_t v) {
  // Raised before anything is stored, so a refused value leaves the old border.
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(f_.borderStyle, v);
}

void Frame::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // The reference cast throws std::bad_cast when other is not a Frame; by then the Control
  // settings are already copied.
  f_ = dynamic_cast<const Frame&>(other).f_;
  Changed();
}

const automation::MemberTable& Frame::Members() const {
  using automation::CInt;
  using automation::CStr;
  // Built on the first call and shared by all frames; the handlers receive the frame as an
  // argument.
  static const automation::MemberTable table = forms::Members<Frame>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Caption", 0, [](Frame& c) { return c.Caption(); },
                                                       [](Frame& c, const Variant& v) { c.setCaption(CStr(v)); })
                                                   .prop(
                                                       "BorderStyle", 1, [](Frame& c) { return c.BorderStyle(); },
                                                       [](Frame& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
