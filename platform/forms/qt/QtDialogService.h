// The common dialogs on Qt: file, colour, font, print and page setup. Each
// runs modal on the calling thread and gives back what the person chose.
#pragma once

#include "forms/CommonDialogs.h"

namespace forms_qt {

class QtDialogService : public forms::DialogService {
 public:
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& request) override;
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest& request) override;
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest& request) override;
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest& request) override;
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest& request) override;
};

}  // namespace forms_qt
