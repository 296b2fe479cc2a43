// The view of one internal Solution Set Selector: its editor window with
// the grid, the grid loaded from and written to the selector's stream
// "\Databases\<name>" of the document, the structure edits (properties are
// columns, items rows, row 0 the property names) with their undo steps, and
// the clipboard.
//
// Stream: one line per grid row, each ended by CR LF; the cells of every
// column separated by commas, a cell holding a comma between double quotes,
// nothing escaped. Lines are read split at TAB and comma with double quotes
// grouping, so the grid's spare last column comes back as a trailing comma.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/SelectorServices.h"
#include "selectors/frmCriteriaListEdit.h"
#include "strings/CToken.h"

namespace designer {

class CvCriteriaList : public ISelectorView {
 public:
  CvCriteriaList();
  ~CvCriteriaList() override;

  // Shows the window, not modal, without owner; Hide hides it. Errors reach the caller.
  void Show();
  void Hide();
  // Empties every cell; column 0 gets twice the default width.
  void ResetGrid();
  // 4 columns, 10 rows, 1 fixed row.
  void DefaultSize();

  // The current column's property name; an empty name asks for one (a
  // cancelled box changes nothing). Records undoColumnRenamed.
  void RenameColumn(const std::string& newName = {});
  // An empty property before the current column (undoColumnInserted); in the last
  // column only one more empty column at the end; before column 0 refused
  // with 10907.
  void InsertColumn();
  // Deletes the current column (undoColumnDeleted with its cells); column 0 is
  // refused with 10908.
  void DeleteColumn();
  // An empty item below the current row, made current (undoRowInserted).
  void InsertRow();
  // Deletes the current row (undoRowDeleted with its own index and its cells);
  // the only item row stays and nothing is recorded.
  void DeleteRow();

  // The edit box has selected text; the clipboard holds text.
  bool CanCut();
  bool CanPaste();
  // The selected block to the clipboard as TAB/CR text (Cut also empties it).
  void Cut();
  void Copy();
  // Empties the selected block.
  void Delete();
  // The clipboard's text into the grid from the current cell on, within the
  // grid: CR LF and LF count as CR, a double quote becomes an apostrophe.
  void Paste();

  // Fills the grid from the stream; a missing stream gives an empty grid of
  // one column and four rows and creates nothing. Errors are reported under
  // "CvCriteriaList.Load".
  void Load();
  // Writes the grid to the stream, replacing it; nothing without a document
  // or for the placeholder name "Add Solution Set Selector".
  void Save();

  std::string Name() const override { return mName; }
  // The window's caption (and the title, when the window is shown) show it;
  // marks the view changed.
  void setName(const std::string& value);
  bool Dirty() const { return mDirty; }
  // True also marks the document changed.
  void setDirty(bool value);
  // This is the manager's active view; set True gives the window the focus.
  bool GotFocus() const;
  // True brings the editor's window in front, restored when minimised.
  void setGotFocus(bool value);
  // Has the active view's grid repaint.
  void Refresh();

  frmCriteriaListEdit& EditorForm() { return *mForm; }
  // The window is closing or closed.
  bool Closing() const { return mClosing; }
  forms::FlexGrid& Grid() override { return mForm->grdKill(); }

  // One key of the cell editor: Escape drops the edit, Enter and Down move
  // down (adding a row at the end), Up moves up within the items, Tab and
  // Shift+Tab move across and wrap to the next or previous row.
  void EditKeyCode(int16_t& keyCode, int16_t& shift);

 private:
  // Opens the edit box over the current cell for a typed character (Space:
  // on the cell's text), moves down for Enter, empties the cell or the
  // selected block for Backspace or Delete.
  void GridEdit(int16_t keyAscii);
  // Opens the edit box over the current cell holding the typed character.
  void GridEditText(const std::string& typed);
  // Shows the edit box, filled, over the current cell with the focus.
  void OpenEditBox(const std::string& source);
  // Writes the edit box's text into the current cell with its undo step
  // (undoCellEdited) and hides the box; nothing while it is hidden.
  void Commit(bool spellCheck);
  void Bind();
  void FormUnload();
  void mGrid_GotFocus();
  void mGrid_KeyDown(int16_t& keyCode, int16_t shift);
  void mGrid_KeyPress(int16_t& keyAscii);
  void mGrid_KeyPressText(const std::string& typed);
  void mGrid_DblClick();
  void mGrid_EnterCell();
  void mGrid_LeaveCell();
  void mtxtEdit_KeyDown(int16_t& keyCode, int16_t shift);
  void mtxtEdit_KeyPress(int16_t& keyAscii);
  void mTitle_DblClick();
  void Record(int16_t kind, int32_t index, const std::string& value3, const std::string& value4);

  std::shared_ptr<frmCriteriaListEdit> mForm;
  std::vector<std::function<void()>> mUnbind;
  bool mDirty = false;
  std::shared_ptr<lexicor::CToken> mToken;
  std::string mName;
  // While Enter or Tab moves, the grid's focus commit waits for the move
  // (the cell left is written without a spell check).
  bool mHoldFocusCommit = false, mFocusCommitPending = false;
  // The window's unload has begun.
  bool mClosing = false;
};

}  // namespace designer
