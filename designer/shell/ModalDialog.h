// Every showing of a modal dialog starts from a freshly loaded one and
// discards it afterwards; the main window owns it.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "forms/Forms.h"

namespace designer {

template <class Dialog>
void ShowModalOver(const std::shared_ptr<Dialog>& dialog, forms::Form& owner) {
  dialog->Load();
  dialog->Show(forms::vbModal, &owner);
  if (dialog->Loaded()) dialog->Unload();
}

}  // namespace designer
