/*
 * Shows a picture and, while Stretch is off, resizes the control to it. Both setters end in fit,
 * which does the sizing through Move.
 */
#include "forms/Image.h"

#include "forms/Members.h"

namespace forms {

using automation::Variant;

Image::Image() : Control("Image") {
  setTabStop(false);
  setCanGetFocus(false);
}

void Image::setPicture(std::shared_ptr<forms::Picture> p) {
  i_.picture = std::move(p);
  Changed();
  fit();
}
void Image::setStretch(bool v) {
  // Refits only when Assign reports true; turning Stretch on leaves the size alone because fit
  // then returns at once.
  if (Assign(i_.stretch, v)) fit();
}
void Image::fit() {
  // Without a picture there is nothing to measure, so clearing it keeps the last size.
  if (i_.stretch || !i_.picture) return;
  // Pixels become twips: a 32 by 20 picture gives 480 by 300.
  Move(Left(), Top(), float(i_.picture->WidthPixels() * kTwipsPerPixel),
       float(i_.picture->HeightPixels() * kTwipsPerPixel));
}

void Image::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // Both images then share one picture object, as only the pointer is copied.
  i_ = dynamic_cast<const Image&>(other).i_;
  Changed();
}

const automation::MemberTable& Image::Members() const {
  using automation::CBool;
  static const automation::MemberTable table =
      forms::Members<Image>()
          .inherit(Control::Members())
          .readonly("Picture", 0, [](Image& c) { return Variant(c.Picture()); })
          .setref("Picture", 0,
                  [](Image& c, const Variant& v) {
                    // Nothing clears the picture.
                    c.setPicture(v.IsNothing() ? nullptr : automation::ObjectAs<forms::Picture>(v));
                  })
          .prop(
              "Stretch", 1, [](Image& c) { return c.Stretch(); },
              [](Image& c, const Variant& v) { c.setStretch(CBool(v)); })
          .build();
  return table;
}

}  // namespace forms
