// The commands on Solution Set Selectors as a whole (new, edit, rename,
// delete, close, clear, CSV import and export) with their undo records
// (kinds 10, 11, 13), and the grid commands passed to the active editor.
#pragma once

#include <string>

namespace designer {

class CvCriteriaList;

class CcCriteriaList {
 public:
  // The active editor saved when changed; the document's flag is left.
  void SaveList();
  // The active editor saved when changed and closed.
  void CloseList();
  void MouseDown(int16_t, int16_t, float, float) {}
  void MouseUp(int16_t, int16_t, float, float) {}
  // Each file (empty: chosen in the Open dialog) becomes a new selector
  // holding its bytes; a failed file is named and the others go on.
  void Import(const std::string& path = {});
  // Each selector's stream (empty: picked) into a file chosen in the Save
  // dialog, written beside it and renamed over it.
  void Export(const std::string& name = {});
  // 24 opens the external settings dialog; no kind asks internal or external.
  void NewList(int16_t kind = 0);
  void EditList(const std::string& name = {});
  void RenameList(const std::string& oldName = {}, const std::string& newName = {});
  void DeleteList(const std::string& name = {});
  // Passed to the active editor; without one they raise 91.
  void RenameColumn();
  void InsertColumn();
  void DeleteColumn();
  void InsertRow();
  void DeleteRow();
  void CopyCells();
  void CutCells();
  void PasteCells();
  // Closes every editor (each saved when changed) and empties the tree's branch.
  void Clear();
  void FixColumn();
  void UnFixColumn();

 private:
  CvCriteriaList& Active();
};

}  // namespace designer
