// What the previews need of the other areas: the main window's command bars
// and band switching, and the open document's pictures. The shell wires
// them; tests install fakes.
#pragma once

#include <memory>
#include <string>

#include "forms/Picture.h"

namespace forms {
class CommandBars;
}

namespace designer {

class IPreviewShell {
 public:
  virtual ~IPreviewShell() = default;
  // The main window's command bars, which host the preview windows.
  virtual forms::CommandBars& Bars() = 0;
  // CView.ShowToolBar and HideToolBar: the band with its View-menu check.
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
};

class IPreviewPictures {
 public:
  virtual ~IPreviewPictures() = default;
  // The picture of the name from the open document's picture store;
  // nullptr when the store lacks it or no document is open.
  virtual std::shared_ptr<forms::Picture> LoadPicture(const std::string& name) = 0;
};

}  // namespace designer
