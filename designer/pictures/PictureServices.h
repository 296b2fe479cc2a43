// What the picture commands need of the rest of the designer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ledgro {
class CLedgro;
}

namespace designer {

class IProject;

class IPicturesHost {
 public:
  virtual ~IPicturesHost() = default;
  // The document's storage object (CmDocument.StorageFile); nullptr without one.
  virtual ledgro::CLedgro* StorageFile() = 0;
  // The project tree (CView.Project); nullptr without one.
  virtual IProject* Project() = 0;
  // Opens the picture's viewer window or brings it forward (CvPicturesManager.add).
  virtual void ViewPicture(const std::string& name) = 0;
  // CmDocument.CurrentPath: the folder the file dialogs start in, with its
  // trailing separator.
  virtual std::string CurrentPath() = 0;
  virtual void setCurrentPath(const std::string& folder) = 0;
  // The pick-from-list dialog filled with the pictures, the tree's selected
  // picture chosen, captioned (window and OK) with the text: the names
  // chosen, in list order, or nothing when cancelled.
  virtual std::optional<std::vector<std::string>> PickPictures(const std::string& caption) = 0;
};

}  // namespace designer
