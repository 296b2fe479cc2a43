// The Edit menu's commands as the tools reach them, and the Edit menu's
// tools, with Cut, Copy and Paste for the canvas's and the selector
// editor's windows.
#pragma once

#include "model/ToolHandlers.h"

namespace designer {

class CmDecisionItem;
class IEditCanvas;
class IEditSelectors;

// The Edit menu's commands (CcEdit) and its spell checker.
class IDispatchEdit {
 public:
  virtual ~IDispatchEdit() = default;
  virtual void UndoCommand() = 0;
  virtual void RedoCommand() = 0;
  virtual void Clear() = 0;
  virtual void SelectAll() = 0;
  virtual void DeSelectAll() = 0;
  virtual void Find() = 0;
  virtual void FindNext() = 0;
  virtual void Replace() = 0;
  // CcSpellCheck.SpellCheckDecision on CcEdit.SpellCheck: true when a check
  // ran to its end (spelling available and not cancelled).
  virtual bool SpellCheckDecision(CmDecisionItem& decision) = 0;
};

inline const char* PieceName(const IDispatchEdit*) { return "edit"; }

// The Edit menu's tools on the edit commands: Undo, Redo, Clear, Select
// All, DeSelect All, Find, Find Next, Replace and the spell check of the
// selected control. Cut, Copy and Paste belong to the canvas and the
// selector editors; Preferences and Spell Check to the dialogs.
void RegisterEditTools(ToolHandlers& handlers, IDispatchEdit* edit);

// The canvas's Cut, Copy and Paste, for the canvas window.
void RegisterCanvasClipboard(ToolHandlers& handlers, IEditCanvas* canvas);

// The selector editor's Cut, Copy and Paste of cells, for the selector
// editor's window: they act on the active editor.
void RegisterSelectorClipboard(ToolHandlers& handlers, IEditSelectors* selectors);

}  // namespace designer
