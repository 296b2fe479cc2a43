/*
 * Implements a bordered box that can take the size of its picture. The setters of picture, border
 * and AutoSize call fit after a change, which resizes the box from the outside in pixels plus
 * border. The client size goes the other way and subtracts the border, and ScaleWidth and
 * ScaleHeight build on it.
 */
#include "forms/PictureBox.h"

#include <algorithm>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

PictureBox::PictureBox() : Control("PictureBox") { setDefaultColors(vbButtonText, vbButtonFace); }

void PictureBox::setPicture(std::shared_ptr<forms::Picture> p) {
  if (Assign(p_.picture, std::move(p))) fit();
}
void PictureBox::setBorderStyle(int16_t v) {
  // Checked before Assign, so a refused value leaves the box as it was.
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  if (Assign(p_.borderStyle, v)) fit();
}
void PictureBox::setAutoSize(bool v) {
  if (Assign(p_.autoSize, v)) fit();
}

void PictureBox::fit() {
  // Without AutoSize or without a picture the box keeps its size; removing the picture does not
  // shrink it.
  if (!p_.autoSize || !p_.picture) return;
  // Two pixels on each of two sides: a picture of 100 by 50 pixels makes a bordered box of 104 by
  // 54. The client size must take off the same 4, or the picture would no longer fit exactly.
  int32_t border = p_.borderStyle ? 4 : 0;
  Move(Left(), Top(), float((p_.picture->WidthPixels() + border) * kTwipsPerPixel),
       float((p_.picture->HeightPixels() + border) * kTwipsPerPixel));
}

int32_t PictureBox::ClientWidthPixels() const {
  return std::max(0, Control::ClientWidthPixels() - (p_.borderStyle ? 4 : 0));
}
int32_t PictureBox::ClientHeightPixels() const {
  return std::max(0, Control::ClientHeightPixels() - (p_.borderStyle ? 4 : 0));
}

void PictureBox::Refresh() {
  // The Paint handlers run before the base class refreshes. Cls comes through here too, so it also
  // raises Paint.
  Paint();
  Control::Refresh();
}

void PictureBox::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // Copies the picture pointer, so both boxes share one picture. Another kind of control makes the
  // cast throw std::bad_cast.
  p_ = dynamic_cast<const PictureBox&>(other).p_;
  Changed();
}

const automation::MemberTable& PictureBox::Members() const {
  using automation::CBool;
  using automation::CInt;
  static const automation::MemberTable table =
      forms::Members<PictureBox>()
          .inherit(Control::Members())
          .readonly("Picture", 0, [](PictureBox& c) { return Variant(c.Picture()); })
          .setref("Picture", 0,
                  [](PictureBox& c, const Variant& v) {
                    // Nothing takes the picture away.
                    c.setPicture(v.IsNothing() ? nullptr : automation::ObjectAs<forms::Picture>(v));
                  })
          .prop(
              "BorderStyle", 1, [](PictureBox& c) { return c.BorderStyle(); },
              [](PictureBox& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
          .prop(
              "AutoSize", 2, [](PictureBox& c) { return c.AutoSize(); },
              [](PictureBox& c, const Variant& v) { c.setAutoSize(CBool(v)); })
          .readonly("ScaleWidth", 3, [](PictureBox& c) { return c.ScaleWidth(); })
          .readonly("ScaleHeight", 4, [](PictureBox& c) { return c.ScaleHeight(); })
          .sub("Cls", 5, [](PictureBox& c, automation::Args&) { c.Cls(); })
          .build();
  return table;
}

}  // namespace forms
