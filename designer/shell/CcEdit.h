// The Edit menu's commands: Undo and Redo through the owned undo manager,
// Clear of the selected decision, and Select All and DeSelect All on the
// canvas. Cut, Copy and Paste are the canvas's and the selector editors'
// own tools (RegisterCanvasClipboard, RegisterSelectorClipboard).
#pragma once

#include <functional>
#include <memory>

#include "shell/AppServices.h"
#include "shell/CcUndo.h"
#include "shell/EditServices.h"
#include "shell/FindServices.h"

namespace designer {

class CmDecisionItem;
class frmFind;

class CcEdit : public IEditCommands {
 public:
  // The spell-check object comes from the maker (none when it is empty).
  explicit CcEdit(EditServices services = {}, const std::function<std::shared_ptr<ISpellCheck>()>& makeSpellCheck = {});
  ~CcEdit() override;

  // Reaches the pieces anew; the undo manager gets them too.
  void setServices(EditServices services);
  const EditServices& Services() const { return services_; }

  // Forward to the undo manager, whatever window is active.
  void UndoCommand() { undo_->UndoCommand(); }
  void RedoCommand() { undo_->RedoCommand(); }
  // Empties the selected decision but its name, number and input interface
  // and records one whole-decision step (after the lines' own step). Nothing
  // without a selected decision. Errors are reported.
  void Clear();
  // With the canvas active: decision 1 selected, one entity per decision
  // selected and highlighted; DeSelectAll leaves nothing selected or
  // highlighted. Errors are reported.
  void SelectAll();
  void DeSelectAll();

  // Holds the undo manager while a design is read in, then empties it.
  void DesignLoading(bool loading) override;

  // The same objects for the object's whole life.
  CcUndo* Undo() override { return undo_.get(); }
  ISpellCheck* SpellCheck() const { return spellCheck_.get(); }

  // Find and replace (CcEditFind.cpp). The pane is loaded into the band
  // "barFind" of services.bars the first time bars are given, and unloaded
  // with this object.
  void setFindServices(FindServices services);
  const FindServices& FindSlots() const { return find_; }
  // Opens the pane for a new search; searches nothing.
  void Find();
  // One search with the pane's settings.
  void FindNext();
  // Replaces the current hit and searches on; only shows a hidden pane.
  void Replace();
  // Replaces every hit of the chosen area; only shows a hidden pane.
  void ReplaceAll();
  // Shows the pane with its direction and area lists reset: Forward, unless
  // All Directions was chosen, and the area of the active window.
  void FindShow();
  // The pane; nullptr until bars were given.
  frmFind* FindPane() const { return findPane_.get(); }

 private:
  // The search state between calls.
  struct FindState {
    std::string findText, replaceText;
    int16_t startNumber = 1, currentNumber = 1;
    int32_t startRow = 0, startCol = 0;
    bool replaceAll = false;
    int32_t count = 0;
    int32_t hitPos = 0, findLen = 0;
    int32_t lastRow = -1, lastCol = -1;
  };
  void InitSearch();
  // Fills the pane's direction and area lists as FindShow says.
  void ResetLists(const std::string& source);
  bool FindInDT();
  std::string ReplaceData(const std::string& text, int32_t position);
  bool FindInCL();
  bool FindInThisCL(IFindSelector& view);
  bool FindInCLFile(const std::string& name);
  // Position of the find text in the text at or after start, with the
  // pane's options; 0 for none or an empty find text.
  int32_t Hit(const std::string& text, int32_t start = 1) const;
  // Every occurrence replaced once, searching on behind each insertion.
  std::string ReplaceEvery(const std::string& text, int32_t& replaced);
  bool PaneVisible() const;
  int32_t Direction() const;
  int32_t Area() const;
  void mcmdCancel_Click();
  void mcmdFindNext_Click();
  void mcmdReplace_Click();
  void mcmdReplaceAll_Click();
  FindServices find_;
  std::shared_ptr<frmFind> findPane_;
  FindState s_;

 private:
  int32_t ActiveFormTag() const;
  EditServices services_;
  std::shared_ptr<ISpellCheck> spellCheck_;
  std::unique_ptr<CcUndo> undo_;
};

}  // namespace designer
