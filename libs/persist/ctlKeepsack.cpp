#include "persist/ctlKeepsack.h"

#include "automation/Conversions.h"

namespace keepsack {

void ctlKeepsack::setWidth(float twips) {
  width_ = twips;
  UserControl_Resize();
}

void ctlKeepsack::setHeight(float twips) {
  height_ = twips;
  UserControl_Resize();
}

void ctlKeepsack::UserControl_Resize() {
  // Assigning the size back runs this handler again; it then finds nothing to change.
  if (width_ != kWidth) setWidth(kWidth);
  if (height_ != kHeight) setHeight(kHeight);
}

const automation::MemberTable& ctlKeepsack::Members() const {
  using automation::Args;
  using automation::Variant;
  static const automation::MemberTable t =
      automation::MemberBuilder<ctlKeepsack>()
          .get("Width", 1, [](ctlKeepsack& c, Args&) { return Variant(c.Width()); })
          .let("Width", 1,
               [](ctlKeepsack& c, Args& a) {
                 c.setWidth(automation::CSng(automation::Arg(a, 0)));
                 return Variant();
               })
          .get("Height", 2, [](ctlKeepsack& c, Args&) { return Variant(c.Height()); })
          .let("Height", 2,
               [](ctlKeepsack& c, Args& a) {
                 c.setHeight(automation::CSng(automation::Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace keepsack
