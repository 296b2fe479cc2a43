// What the web compile reaches of the project explorer and the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

class IPictureStore;

class IWebCompileHost {
 public:
  virtual ~IWebCompileHost() = default;
  // CvProject.PicturesCount: the pictures of the project explorer.
  virtual int16_t PicturesCount() = 0;
  // The internal Solution Set Selectors in the project explorer's order.
  virtual std::vector<std::string> CriteriaListNames() = 0;
  // CcPictures.Export: the picture as "<name before its first '.'>.jpg" in
  // folder. Reports its own failures.
  virtual void ExportPicture(const std::string& picture, const std::string& folder) = 0;
};

// The picture's pixels from the store written as a JPEG of quality 90 at
// folder/<name before its first ".">.jpg. Raises 9 for a picture the store
// lacks or cannot decode, and what the JPEG writer raises.
void ExportPictureAsJpeg(IPictureStore& store, const std::string& picture, const std::string& folder);

}  // namespace designer
