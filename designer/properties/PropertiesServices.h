// What the properties window needs of the rest of the designer beyond the
// model's views: the main window's command bars, band switching, the
// document's compile target, the project's pictures and the decision
// properties dialog. The shell wires it; tests install a recording fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace forms {
class CommandBars;
}

namespace designer {

class CmDecisionItem;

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
  // Loads the decision into the decision properties dialog, selects its tab
  // of the key ("" keeps the tab it shows) and shows it modally; returns
  // when it is closed.
  virtual void ShowDecisionProperties(const std::shared_ptr<CmDecisionItem>& decision, const std::string& tab) = 0;
};

}  // namespace designer
