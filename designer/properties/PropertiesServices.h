// What the properties window needs of the rest of the designer beyond the
// model's views: the main window's command bars, band switching, the
// document's compile target, the project's pictures and the main window that
// owns the decision properties dialog. The shell wires it; tests install a
// recording fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace forms {
class CommandBars;
class Form;
}  // namespace forms

namespace designer {

class IPropertiesHost {
 public:
  virtual ~IPropertiesHost() = default;
  // The main window's command bars, which host the window; nullptr before
  // they exist.
  virtual forms::CommandBars* Bars() = 0;
  // CView.ShowToolBar and HideToolBar: the band with its View-menu check.
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  // The open document's compile target (CmDocument.FileType); 0 without one.
  virtual int32_t FileType() = 0;
  // The texts of the project tree's picture nodes, "Add Picture" among them;
  // empty when the project has no pictures.
  virtual std::vector<std::string> PictureNodes() = 0;
  // The designer's main window, owner of the modal dialogs; may be nullptr.
  virtual forms::Form* MainWindow() = 0;
};

}  // namespace designer
