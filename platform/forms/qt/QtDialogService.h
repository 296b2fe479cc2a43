// The common dialogs on Qt: file, colour, font, print, page setup and folder. Each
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
  // Folders only, the start folder selected, the full path of the folder
  // under the cursor shown below them ("statusText").
  std::string FolderDialog(const forms::FolderDialogRequest& request) override;
};

}  // namespace forms_qt
