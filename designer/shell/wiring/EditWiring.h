// The edit commands' spell checker as the program wires it.
#pragma once

#include <string>

#include "shell/CcEdit.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"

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

}  // namespace designer::wiring
