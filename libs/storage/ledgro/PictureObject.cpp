/*
 * Turns a picture's format into the platform's type number and offers it, with the width and
 * height, to late-bound callers.
 */
#include "ledgro/PictureObject.h"

namespace ledgro {

using automation::Args;
using automation::Variant;

int16_t PictureObject::Type() const {
  using F = structured::Picture::Format;
  switch (picture_.Type()) {
    case F::None: return 0;
    case F::Metafile: return 2;
    case F::Icon: return 3;
    case F::EnhMetafile: return 4;
    // Any format without a case of its own reports 1, so a new format that is not a bitmap needs a
    // case here.
    default: return 1;
  }
}

const automation::MemberTable& PictureObject::Members() const {
  using T = PictureObject;
  // Built once for all instances, so the getters receive their object as s and capture nothing.
  static const automation::MemberTable table = automation::MemberBuilder<T>()
                                                   .get("Type", 1, [](T& s, Args&) { return Variant(s.Type()); })
                                                   .get("Width", 2, [](T& s, Args&) { return Variant(s.Width()); })
                                                   .get("Height", 3, [](T& s, Args&) { return Variant(s.Height()); })
                                                   .build();
  return table;
}

}  // namespace ledgro
