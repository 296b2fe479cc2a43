// The designer as the program assembles it (its main window, view, command
// bars, canvas and project tree) on offscreen Qt windows, for the open
// benchmark and the tool that writes its designs.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>

#include "DesignShapes.h"
#include "automation/Variant.h"
#include "document/CRegistry.h"
#include "document/CcFile.h"
#include "document/CmDocument.h"
#include "document/MRegistry.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionManager.h"
#include "resources/ToolIds.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/DesignDocument.h"
#include "shell/DesignerWiring.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"
#include "shell/qt/ProgramDialogs.h"

namespace bench {

// A design file holding only its rules text, as the compiler writes it.
inline void WriteRulesOnly(const std::string& path, Shape shape, int n) {
  ledgro::CLedgro storage;
  storage.NewFile();
  storage.setDocTitle(std::string(ShapeName(shape)) + std::to_string(n));
  auto files = storage.CFilesIO();
  files->Load(designer::kRulesFileStream);
  files->PutInFile(automation::Variant(RulesText(shape, n)), 0);
  files->CloseLoadedFile();
  storage.SaveToPath(path);
  storage.setDirty(false);
  storage.CloseFile();
}

class Designer {
 public:
  // Settings, working copies and the error log go under home; the canvas
  // opens with each design, and a changed design is closed without saving.
  explicit Designer(const std::filesystem::path& home) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::create_directories(home / "run");
    ::chmod((home / "run").c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    static int argc = 1;
    static char name[] = "pw_designer_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    forms_qt::Install();
    designer::InstallProgramDialogs();
    forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbNo); });
    designer::CRegistry reg;
    reg.setSection(designer::kRegistryRoot);
    reg.setKey("RegistryDataSet");
    reg.setValue(automation::Variant(int32_t(1)));
    reg.setKey("NoGSRun");
    reg.setValue(automation::Variant(int32_t(1)));
    reg.setSection(std::string(designer::kRegistryRoot) + "View");
    reg.setKey("StartDTEditorOnOpen");
    reg.setValue(automation::Variant(true));
    reg.setKey("StartDecisionBuilderOnNew");
    reg.setValue(automation::Variant(false));
  }
  ~Designer() {
    if (designer::gApp) designer::ExitProgram();
    wiring_.reset();
    designer::UninstallProgramDialogs();
    forms_qt::Uninstall();
  }
  Designer(const Designer&) = delete;
  Designer& operator=(const Designer&) = delete;

  // Starts the designer on the design, as its command line does.
  bool Start(const std::string& path) {
    wiring_ = std::make_unique<designer::DesignerWiring>();
    services_ = wiring_->Services();
    services_.runGettingStarted = [] { return false; };
    const bool started = designer::Main(services_, path);
    Settle();
    return started;
  }
  // File › Open of the design, the one before closed first.
  void Open(const std::string& path) { services_.fileOpen(path); }
  // File › Close, not saving the changes.
  void Close() {
    services_.fileClose();
    Settle();
  }
  void Save() {
    View().CallToolID(int16_t(resources::tools::kFileSave));
    Settle();
  }
  // Runs what the windows queued.
  static void Settle() {
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
  }
  designer::CView& View() { return dynamic_cast<designer::ViewRoot&>(*designer::gApp->ViewRoot()).View(); }
  int32_t Decisions() { return designer::gApp->Decisions()->Count(); }
  // The open design holds changes: a design with only its rules text is
  // rebuilt so, one opened from its saved layout is not.
  bool Dirty() {
    return dynamic_cast<designer::DesignDocument&>(*designer::gApp->Model().Document()).Document().Dirty();
  }
  // The decision selector of the toolbar as Qt shows it.
  QComboBox* Selector() {
    forms::CommandBars& bars = View().ActiveBar();
    forms::Tool& tool =
        bars.Bands("barDecisionTree").Tools().Item(resources::tools::Key(resources::tools::kControlSelector));
    return qobject_cast<QComboBox*>(forms_qt::MirrorOfBars(bars)->WidgetOfTool(tool));
  }

 private:
  std::unique_ptr<designer::DesignerWiring> wiring_;
  designer::StartUpServices services_;
};

}  // namespace bench
