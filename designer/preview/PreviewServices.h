// What the previews need of the shell: the main window's command bars and
// band switching. The shell wires it; tests install a fake. Pictures come
// through IPictureStore.
#pragma once

#include <memory>
#include <string>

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

}  // namespace designer
