#include <filesystem>

#include "shell/wiring/DesignerParts.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "compile/frmRVQCompile.h"
#include "document/frmSpellCheck.h"
#include "forms/App.h"
#include "shell/ModalDialog.h"
#include "shell/Shell.h"

namespace designer::wiring {

// ---- IDispatchDialogs ----

void DesignerParts::ShowPreferences() { settings.ShowPreferences(); }

void DesignerParts::ShowSpellCheck() {
  ShowModalOver(std::make_shared<frmSpellCheck>(Spelling(), *this), View().MainWindow());
}

void DesignerParts::ShowOptions() { settings.ShowOptions(); }

void DesignerParts::ShowTestModeOptions() { settings.ShowTestModeOptions(); }

void DesignerParts::ShowPwqCompile() {
  ShowModalOver(std::make_shared<frmPwqCompile>(webSettings, Doc()), View().MainWindow());
}

void DesignerParts::ShowFileType() {
  ShowModalOver(std::make_shared<frmFileType>(Doc(), fileTypes), View().MainWindow());
}

void DesignerParts::ShowRVQCompile() { ShowModalOver(std::make_shared<frmRVQCompile>(Doc()), View().MainWindow()); }

void DesignerParts::OpenHelp(const std::string& page) {
  const std::string path = (std::filesystem::path(forms::TheApp().Path()) / page).string();
  if (!std::filesystem::exists(path) || !shell::OpenDocument(path))
    forms::MsgBox("The help page " + path + " is not there.", forms::vbOKOnly);
}

}  // namespace designer::wiring
