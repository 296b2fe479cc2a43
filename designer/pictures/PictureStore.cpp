/*
 * Reads a picture's bytes and decodes them as two steps, so a caller can tell a missing picture
 * from empty bytes.
 */
#include "pictures/PictureStore.h"

#include "ledgro/CImagesIO.h"
#include "ledgro/CLedgro.h"

namespace designer {

std::shared_ptr<forms::Picture> PixelsOf(const ledgro::PictureObject& picture) {
  if (picture.Picture().IsEmpty()) return nullptr;
  return forms::DecodePicture(picture.Picture().Data());
}

std::shared_ptr<ledgro::PictureObject> DocumentPictureStore::Load(const std::string& name) {
  // Calling an empty std::function would throw, hence the test first.
  ledgro::CLedgro* storage = storage_ ? storage_() : nullptr;
  if (!storage || !storage->CImagesIO()) return nullptr;
  return storage->CImagesIO()->Load(name);
}

}  // namespace designer
