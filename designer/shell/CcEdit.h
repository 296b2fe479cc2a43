// The Edit menu's commands: Undo and Redo through the owned undo manager,
// Cut, Copy and Paste routed to the active canvas or selector editor, Clear
// of the selected decision, and Select All and DeSelect All on the canvas.
#pragma once

#include <functional>
#include <memory>

#include "shell/AppServices.h"
#include "shell/CcUndo.h"
#include "shell/EditServices.h"

namespace designer {

class CcEdit : public IEditCommands {
 public:
  // The spell-check object comes from the maker (none when it is empty).
  explicit CcEdit(EditServices services = {}, const std::function<std::shared_ptr<ISpellCheck>()>& makeSpellCheck = {});

  // Reaches the pieces anew; the undo manager gets them too.
  void setServices(EditServices services);

  // Forward to the undo manager, whatever window is active.
  void UndoCommand() { undo_->UndoCommand(); }
  void RedoCommand() { undo_->RedoCommand(); }
  // To the canvas (active child 1) or the active selector editor (2);
  // nothing otherwise. Errors go to the caller.
  void Copy();
  void Cut();
  void Paste();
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

 private:
  int32_t ActiveFormTag() const;
  EditServices services_;
  std::shared_ptr<ISpellCheck> spellCheck_;
  std::unique_ptr<CcUndo> undo_;
};

}  // namespace designer
