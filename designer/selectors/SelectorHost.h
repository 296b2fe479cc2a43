// What the selector editors reach outside their area (the main window's
// bands, the project tree's active node, the spell check) and the area's
// own one manager and command object, as whoever owns them sets them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The project tree's selector branches, the pick dialog and the document's
// current folder, as the selector commands reach them.
class ISelectorTree {
 public:
  virtual ~ISelectorTree() = default;
  virtual int16_t CriteriaListCount() = 0;
  // Nodes of that exact text under "Solution Set Selectors" or "External
  // Solution Set Selectors".
  virtual bool CLExists(const std::string& name) = 0;
  virtual bool ExternalCLExists(const std::string& name) = 0;
  // Every selector's name, internal ones first.
  virtual std::vector<std::string> Names() = 0;
  virtual void AddCriteriaList(const std::string& name, bool expand) = 0;
  virtual void RemoveNode(const std::string& name) = 0;
  virtual void ClearCriteriaLists() = 0;
  // The pick dialog over every selector, captioned with the word (its OK
  // button too), the tree's selected selector picked; the picked names in
  // list order, nullopt when it was cancelled.
  virtual std::optional<std::vector<std::string>> Pick(const std::string& word) = 0;
  // The external settings dialog: filled from the selector's settings, or
  // empty for a new one.
  virtual void ShowExternal(const std::string& name) = 0;
  virtual std::string CurrentPath() = 0;
  virtual void setCurrentPath(const std::string& path) = 0;
};

struct SelectorArea {
  CvCriteriaListManager* manager = nullptr;
  CcCriteriaList* commands = nullptr;
  ISelectorShell* shell = nullptr;
  ISelectorTree* tree = nullptr;
};

// The area's pieces; each is nullptr until set.
SelectorArea& SelectorParts();

}  // namespace designer
