/*
 * Holds the pictures in a keyed list and bumps a revision number after each add, remove or clear,
 * so views can compare it to notice changes. Failed calls raise before the bump.
 */
#include "forms/ImageList.h"

#include "automation/Error.h"

namespace forms {

ImageList::ImageList() : Control("ImageList") {
  setCanGetFocus(false);
  setVisible(false);
}

void ImageList::setImageWidth(int32_t v) {
  // The size is fixed once an image is held; Clear makes it settable again.
  if (v < 1 || images_.Count() > 0) automation::Raise(automation::errInvalidProperty);
  width_ = v;
}

void ImageList::setImageHeight(int32_t v) {
  if (v < 1 || images_.Count() > 0) automation::Raise(automation::errInvalidProperty);
  height_ = v;
}

std::shared_ptr<ListImage> ImageList::Add(int32_t index, const std::string& key,
                                          std::shared_ptr<forms::Picture> picture) {
  // With three images, index 0 becomes position 4.
  const int32_t at = index == 0 ? images_.Count() + 1 : index;
  // Checked ahead of the picture, so a bad position or key is reported first.
  images_.CheckInsert(at, key);
  if (!picture) automation::Raise(481);
  auto image = std::make_shared<ListImage>(key, std::move(picture));
  images_.Insert(at, image);
  ++revision_;
  return image;
}

std::shared_ptr<forms::Picture> ImageList::PictureOf(const automation::Variant& indexOrKey) const {
  if (indexOrKey.IsEmpty() || indexOrKey.IsMissing()) return nullptr;
  // A failed lookup gives nullptr here, whereas Item lets the error through.
  try {
    return images_.Item(indexOrKey)->Picture();
  } catch (const automation::Error&) {
    return nullptr;
  }
}

void ImageList::Remove(const automation::Variant& indexOrKey) {
  // Item resolves a key or number to the image, whose Index is the position to erase.
  images_.Erase(images_.Item(indexOrKey)->Index());
  ++revision_;
}

void ImageList::Clear() {
  images_.Clear();
  ++revision_;
}

}  // namespace forms
