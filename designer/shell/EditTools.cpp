/*
 * Connects the Edit menu's tools to the objects that carry them out. Commands such as Undo are one
 * call on the edit object, while the spell check of the selected decision runs as a series of
 * steps. Cut, Copy and Paste are registered under the same tool numbers for the canvas window and
 * for the selector editor's window, so the window decides which object acts.
 */
#include "shell/EditTools.h"

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ToolSteps.h"
#include "resources/StringTable.h"
#include "shell/EditServices.h"

namespace designer {

namespace {

constexpr int32_t kSpellCheckTitle = 13600;
constexpr int32_t kSpellCheckComplete = 13608;

}  // namespace

void RegisterEditTools(ToolHandlers& handlers, IDispatchEdit* edit) {
  namespace tools = resources::tools;
  handlers.Register(tools::kUndo, Calls(edit, &IDispatchEdit::UndoCommand));
  handlers.Register(tools::kRedo, Calls(edit, &IDispatchEdit::RedoCommand));
  handlers.Register(tools::kClear, Calls(edit, &IDispatchEdit::Clear));
  handlers.Register(tools::kSelectAll, Calls(edit, &IDispatchEdit::SelectAll));
  handlers.Register(tools::kDeSelectAll, Calls(edit, &IDispatchEdit::DeSelectAll));
  handlers.Register(tools::kFind, Calls(edit, &IDispatchEdit::Find));
  handlers.Register(tools::kFindNext, Calls(edit, &IDispatchEdit::FindNext));
  handlers.Register(tools::kReplace, Calls(edit, &IDispatchEdit::Replace));
  handlers.Register(tools::kSpellCheckSelected, [edit](forms::Tool&) {
    std::shared_ptr<CmDecisionItem> d;
    ToolStep([&] { d = Need(ApplicationDecisions()).Selected(); });
    // Starts false, so a check that raises before it answers brings no completion message.
    bool checked = false;
    ToolStep([&] { checked = Wired(edit).SpellCheckDecision(Need(d.get())); });
    // d holds the decision through the check, so the same one is selected again whatever the check
    // did to the selection.
    ToolStep([&] { Need(ApplicationDecisions()).setSelected(d); });
    // Said only of a check that ran and was not cancelled.
    if (checked)
      ToolStep(
          [&] { Message(resources::LoadResString(kSpellCheckComplete), resources::LoadResString(kSpellCheckTitle)); });
  });
}

void RegisterCanvasClipboard(ToolHandlers& handlers, IEditCanvas* canvas) {
  namespace tools = resources::tools;
  handlers.Register(tools::kCut, kCanvasWindow, OneStep([canvas] { Need(canvas).CutEntity(); }));
  handlers.Register(tools::kCopy, kCanvasWindow, OneStep([canvas] { Need(canvas).CopyEntity(); }));
  handlers.Register(tools::kPaste, kCanvasWindow, OneStep([canvas] { Need(canvas).PasteEntity(); }));
}

// The selector editor's Cut, Copy and Paste of cells, for the selector
// editor's window: they act on the active editor.
void RegisterSelectorClipboard(ToolHandlers& handlers, IEditSelectors* selectors) {
  namespace tools = resources::tools;
  // The helper captures by reference because it is used only within this call; the handler it
  // registers runs later and so copies the pointer and the method.
  const auto cells = [&](int32_t tool, void (ISelectorEditor::*run)()) {
    handlers.Register(tool, kSelectorEditorWindow, OneStep([selectors, run] {
                        // The active editor is looked up at each run, not at registration; with
                        // none open the tool does nothing.
                        if (ISelectorEditor* editor = Need(selectors).ActiveList()) (editor->*run)();
                      }));
  };
  cells(tools::kCut, &ISelectorEditor::CutCells);
  cells(tools::kCopy, &ISelectorEditor::CopyCells);
  cells(tools::kPaste, &ISelectorEditor::PasteCells);
}

}  // namespace designer
