/*
 * Shows the program's dialogs over the main window and opens its help pages. Three dialogs are
 * left to the settings object; the other four are built anew for each call from the document, the
 * spell checker or a shared store, so what must last between two openings has to live in those and
 * not in the form.
 */
#include <filesystem>

#include "shell/wiring/DesignerParts.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "compile/frmRVQCompile.h"
#include "document/frmSpellCheck.h"
#include "forms/App.h"
#include "shell/ModalDialog.h"
#include "shell/Shell.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

// ---- IDispatchDialogs ----

void ModalDialogs::ShowPreferences() { parts_.settings.ShowPreferences(); }

void ModalDialogs::ShowSpellCheck() {
  ShowModalOver(std::make_shared<frmSpellCheck>(parts_.Spelling(), parts_.spellParts), View().MainWindow());
}

void ModalDialogs::ShowOptions() { parts_.settings.ShowOptions(); }

void ModalDialogs::ShowTestModeOptions() { parts_.settings.ShowTestModeOptions(); }

void ModalDialogs::ShowPwqCompile() {
  ShowModalOver(std::make_shared<frmPwqCompile>(parts_.webSettings, Doc()), View().MainWindow());
}

void ModalDialogs::ShowFileType() {
  ShowModalOver(std::make_shared<frmFileType>(Doc(), parts_.fileTypes), View().MainWindow());
}

void ModalDialogs::ShowRVQCompile() { ShowModalOver(std::make_shared<frmRVQCompile>(Doc()), View().MainWindow()); }

// What the user reads when the help cannot be shown: no path, which would
// name where the program was built rather than anything of the user's.
constexpr const char* kHelpNotInstalled =
    "The help pages of Pathwise Designer are not installed on this computer.";
constexpr const char* kHelpNotShown = "The help pages of Pathwise Designer cannot be shown: no program on this "
                                      "computer opens web pages.";

// Tells two failures apart: a page that is not on the disk, and one that is there but could not be
// opened.
void ModalDialogs::OpenHelp(const std::string& page) {
  const std::string path = (std::filesystem::path(forms::TheApp().Path()) / page).string();
  std::error_code ec;
  // With an error code passed in, the test does not throw: a folder or a path that cannot be
  // examined also counts as not installed.
  if (!std::filesystem::is_regular_file(path, ec)) forms::MsgBox(kHelpNotInstalled, forms::vbOKOnly | forms::vbInformation);
  else if (!shell::OpenDocument(path)) forms::MsgBox(kHelpNotShown, forms::vbOKOnly | forms::vbExclamation);
}

}  // namespace designer::wiring
