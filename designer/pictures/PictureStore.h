// The pictures of the open document as other areas read them: one stream
// per picture in the storage "Images", named after the picture, holding the
// imported file's bytes unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/Picture.h"
#include "ledgro/PictureObject.h"

namespace ledgro {
class CLedgro;
}

namespace designer {

class IPictureStore {
 public:
  virtual ~IPictureStore() = default;
  // The picture stored under the name (CImagesIO.Load), nullptr when the
  // document holds none of that name or no document is open.
  virtual std::shared_ptr<ledgro::PictureObject> Load(const std::string& name) = 0;
};

// The pixels of a stored picture, nullptr when its bytes are none the
// decoder reads (forms::DecodePicture refuses pictures over 16384 pixels a
// side or 256 MB).
std::shared_ptr<forms::Picture> PixelsOf(const ledgro::PictureObject& picture);

// The store of the document that storage() gives at each call (nullptr: no
// document open).
class DocumentPictureStore : public IPictureStore {
 public:
  explicit DocumentPictureStore(std::function<ledgro::CLedgro*()> storage) : storage_(std::move(storage)) {}
  std::shared_ptr<ledgro::PictureObject> Load(const std::string& name) override;

 private:
  std::function<ledgro::CLedgro*()> storage_;
};

}  // namespace designer
