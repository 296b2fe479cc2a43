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

CcEdit& DesignerParts::Edit() { return Need(edit.get()); }

void DesignerParts::UndoCommand() { Edit().UndoCommand(); }

void DesignerParts::RedoCommand() { Edit().RedoCommand(); }

void DesignerParts::Clear() { Edit().Clear(); }

void DesignerParts::SelectAll() { Edit().SelectAll(); }

void DesignerParts::DeSelectAll() { Edit().DeSelectAll(); }

void DesignerParts::Find() { Edit().Find(); }

void DesignerParts::FindNext() { Edit().FindNext(); }

void DesignerParts::Replace() { Edit().Replace(); }

bool DesignerParts::SpellCheckDecision(CmDecisionItem& decision) {
  CcSpellCheck& spelling = Spelling();
  spelling.SpellCheckDecision(decision);
  return spelling.Enabled() && !spelling.Cancelled();
}

// ---- ISpellHost ----

CmDecisionManager* DesignerParts::Decisions() { return ApplicationDecisions(); }

void DesignerParts::SetStatus(const std::string& text) { View().SetStatus(text); }

void DesignerParts::SetProgress(int16_t percent) { View().SetProgress(percent); }

void DesignerParts::AddLog(const std::string& text) { View().AddLog(text); }

void DesignerParts::setDocumentDirty() { Doc().setDirty(true); }

std::vector<std::string> DesignerParts::GetCLNames() { return selectors.Names(); }

bool DesignerParts::IsExternal(const std::string& name) { return selectors.ExternalCLExists(name); }

ISpellGrid* DesignerParts::OpenGrid(const std::string& name) { return selectorViews.Open(name); }

ISpellGrid* DesignerParts::EditList(const std::string& name) {
  selectors.commands.EditList(name);
  return selectorViews.Open(name);
}

void DesignerParts::CloseList() { selectors.commands.CloseList(); }

}  // namespace designer::wiring
