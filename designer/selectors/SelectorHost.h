// What the selector editors reach outside their area (the main window's
// bands, the project tree's active node, the spell check) and the area's
// own one manager and command object, as whoever owns them sets them.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class MDIForm;
}

namespace designer {

class CvCriteriaListManager;
class CcCriteriaList;

class ISelectorShell {
 public:
  virtual ~ISelectorShell() = default;
  // The main window the editor windows are children of.
  virtual forms::MDIForm* MainWindow() = 0;
  // The command bars: a menu band for a window, bands shown and hidden, a
  // tool of a band switched.
  virtual void RegisterMenu(const std::string& band, int32_t hWnd) = 0;
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  virtual void setToolEnabled(const std::string& band, int32_t tool, bool enabled) = 0;
  // Selects the project tree's node of that text.
  virtual void SetActiveNode(const std::string& text) = 0;
  // The spell check of one text (the text itself when none is available).
  virtual std::string SpellCheck(const std::string& text) = 0;
};

struct SelectorArea {
  CvCriteriaListManager* manager = nullptr;
  CcCriteriaList* commands = nullptr;
  ISelectorShell* shell = nullptr;
};

// The area's pieces; each is nullptr until set.
SelectorArea& SelectorParts();

}  // namespace designer
