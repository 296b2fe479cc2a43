// A picture drawn into a world rectangle: stretched over it, its top-left
// part unscaled, or tiled.
#pragma once

#include <memory>

#include "drawing/CDrwEntity.h"
#include "drawing/CSeg.h"
#include "drawing/CgdiPrimitive.h"
#include "gdi/Bitmap.h"

namespace forms {
class Picture;
}

namespace plotboard {

class CgdiPicture : public CgdiPrimitive {
 public:
  // Scales rect in place and copies the bitmap through a memory context:
  // itStretched over the whole rectangle, itClipped its top-left part at
  // the rectangle's Left and Bottom (at most the rectangle's size),
  // itPattern repeated over the rectangle; any other type copies nothing.
  // The bitmap stays the caller's. Nothing while not connected.
  void Draw(const std::shared_ptr<gdi::Bitmap>& hBitmap, RECT& rect, int16_t imageType);
};

// The pixels of a picture as a bitmap block transfers can copy.
std::shared_ptr<gdi::Bitmap> BitmapOf(const forms::Picture& picture);

}  // namespace plotboard
