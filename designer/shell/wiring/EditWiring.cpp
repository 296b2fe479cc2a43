/*
 * Passes edit commands and spell checks to the parts of the program that carry them out. The edit
 * commands go to the edit object held in parts_, which is fetched through Need again on each call.
 * The spell checker's own requests go the other way, to the main window, the document, the
 * decisions and the selectors.
 */
#include "shell/wiring/EditWiring.h"

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "resources/StringTable.h"
#include "shell/wiring/DesignerParts.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

std::string SpellForEdit::SpellCheck(const std::string& text, bool quitAfter) {
  return parts_.Spelling().SpellCheck(text, quitAfter);
}

// ---- IDispatchEdit ----

CcEdit& EditParts::Edit() { return Need(parts_.edit.get()); }

void EditParts::UndoCommand() { Edit().UndoCommand(); }

void EditParts::RedoCommand() { Edit().RedoCommand(); }

void EditParts::Clear() { Edit().Clear(); }

void EditParts::SelectAll() { Edit().SelectAll(); }

void EditParts::DeSelectAll() { Edit().DeSelectAll(); }

void EditParts::Find() { Edit().Find(); }

void EditParts::FindNext() { Edit().FindNext(); }

void EditParts::Replace() { Edit().Replace(); }

// The checker's state is read after the run, so true means it is enabled and was not cancelled. A
// checker that is switched off gives false just as a cancelled run does.
bool EditParts::SpellCheckDecision(CmDecisionItem& decision) {
  CcSpellCheck& spelling = parts_.Spelling();
  spelling.SpellCheckDecision(decision);
  return spelling.Enabled() && !spelling.Cancelled();
}

// ---- ISpellHost ----

CmDecisionManager* SpellParts::Decisions() { return ApplicationDecisions(); }

void SpellParts::SetStatus(const std::string& text) { View().SetStatus(text); }

void SpellParts::SetProgress(int16_t percent) { View().SetProgress(percent); }

void SpellParts::AddLog(const std::string& text) { View().AddLog(text); }

void SpellParts::setDocumentDirty() { Doc().setDirty(true); }

std::vector<std::string> SpellParts::GetCLNames() { return parts_.selectors.host.Names(); }

bool SpellParts::IsExternal(const std::string& name) { return parts_.selectors.host.ExternalCLExists(name); }

ISpellGrid* SpellParts::OpenGrid(const std::string& name) { return parts_.selectorViews.Open(name); }

ISpellGrid* SpellParts::EditList(const std::string& name) {
  // The command runs before the grid is asked for by the same name; OpenGrid asks for the grid
  // without running it.
  parts_.selectors.commands.EditList(name);
  return parts_.selectorViews.Open(name);
}

void SpellParts::CloseList() { parts_.selectors.commands.CloseList(); }

}  // namespace designer::wiring
