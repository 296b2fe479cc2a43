// The edit commands' spell checker as the program wires it.
#pragma once

#include <string>

#include "shell/CcEdit.h"
#include "shell/DispatchServices.h"
#include "shell/ToolHandlers.h"

namespace designer::wiring {

class DesignerParts;

// The edit commands' spell checker (the property edit's automatic check).
class SpellForEdit : public ISpellCheck {
 public:
  explicit SpellForEdit(DesignerParts& parts) : parts_(parts) {}
  std::string SpellCheck(const std::string& text, bool quitAfter) override;

 private:
  DesignerParts& parts_;
};

// The Edit menu's tools on the edit commands: Undo, Redo, Clear, Select
// All, DeSelect All, Find, Find Next, Replace and the spell check of the
// selected control. Cut, Copy and Paste belong to the canvas and the
// selector editors; Preferences and Spell Check to the dialogs.
void RegisterEditTools(ToolHandlers& handlers, IDispatchEdit* edit);

}  // namespace designer::wiring
