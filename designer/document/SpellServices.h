// What spell checking reaches of the rest of the designer: the selector
// editors (CcCriteriaList, CvCriteriaListManager), the view root's status
// and progress, the document's changed flag and the log. The areas
// implement these; tests install recording fakes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

class CmDecisionManager;

// The grid of an open selector editor view (CvCriteriaList.Grid).
class ISpellGrid {
 public:
  virtual ~ISpellGrid() = default;
  virtual int32_t Rows() = 0;
  virtual int32_t Cols() = 0;
  virtual std::string TextMatrix(int32_t row, int32_t col) = 0;
  // Writing a cell does not mark the view changed.
  virtual void setTextMatrix(int32_t row, int32_t col, const std::string& text) = 0;
  // CvCriteriaList.Dirty = True: marks the view and the document changed.
  virtual void MarkDirty() = 0;
};

class ISpellHost {
 public:
  virtual ~ISpellHost() = default;
  virtual CmDecisionManager* Decisions() = 0;
  // CView.SetStatus ("" shows "Ready") and CView.SetProgress (-1 hides).
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetProgress(int16_t percent) = 0;
  virtual void AddLog(const std::string& text) = 0;
  // Marks the open document changed.
  virtual void setDocumentDirty() = 0;
  // MCriteriaListUtil.GetCLNames: internal selectors, then external ones.
  virtual std::vector<std::string> GetCLNames() = 0;
  // Whether the name is an external selector (it has no cells).
  virtual bool IsExternal(const std::string& name) = 0;
  // The open editor view's grid of the selector, nullptr when none is open.
  virtual ISpellGrid* OpenGrid(const std::string& name) = 0;
  // CcCriteriaList.EditList of one name; the grid of the view it opened.
  virtual ISpellGrid* EditList(const std::string& name) = 0;
  // CcCriteriaList.CloseList: saves the active view when changed and closes it.
  virtual void CloseList() = 0;
};

}  // namespace designer
