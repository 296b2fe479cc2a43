// A picture as an object that late-bound callers hold: the picture of a
// stream with its format and size.
#pragma once

#include "automation/Dispatch.h"
#include "storage/Picture.h"

namespace ledgro {

class PictureObject : public automation::Dispatch {
 public:
  PictureObject() = default;
  explicit PictureObject(structured::Picture picture) : picture_(std::move(picture)) {}
  const structured::Picture& Picture() const { return picture_; }
  // The platform's picture types: 0 none, 1 bitmap, 2 metafile, 3 icon, 4
  // enhanced metafile; JPEG, GIF and PNG count as bitmaps.
  int16_t Type() const;
  int32_t Width() const { return picture_.Width(); }
  int32_t Height() const { return picture_.Height(); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Picture"; }

 private:
  structured::Picture picture_;
};

}  // namespace ledgro
