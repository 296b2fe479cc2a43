/*
 * Carries the designer's settings between the registry, the dialogs that edit them and the parts
 * that use them. One host object serves the registry module, partly by forwarding to the view and
 * the document, partly from stores of its own. For the canvas and the properties window it hands
 * out their own settings while they exist and its stores otherwise, so values loaded early are
 * passed on at adoption. Two File preferences live both on the file object and in the host: they
 * are copied in before a save or the preferences dialog, and out after a load or that dialog.
 */
#include "shell/DesignerSettings.h"

#include <map>

#include "automation/Error.h"
#include "canvas/CvDecisionTree.h"
#include "document/CcFile.h"
#include "document/CcFilePrint.h"
#include "document/CmDocument.h"
#include "document/MRegistry.h"
#include "document/RegistryServices.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "model/ToolSteps.h"
#include "model/CmDecisionManager.h"
#include "shell/BandCatalogue.h"
#include "shell/CView.h"
#include "shell/ModalDialog.h"
#include "shell/frmOptions.h"
#include "shell/frmPreferences.h"
#include "shell/frmQTD.h"
#include "shell/frmTestModeOptions.h"

namespace designer {

namespace {

// Holds the switch for an area that lends no object of its own; off until something is stored.
class AutoSpellStore : public IAutoSpellCheck {
 public:
  bool AutoSpellCheck() const override { return on_; }
  void setAutoSpellCheck(bool on) override { on_ = on; }

 private:
  bool on_ = false;
};

class CompileStore : public ICompileSettings {
 public:
  bool AutoSpellCheck() const override { return on_; }
  void setAutoSpellCheck(bool on) override { on_ = on; }

 private:
  bool on_ = false;
};

// The File commands' recent files and two preferences.
class FileSettings : public IFileCommands {
 public:
  explicit FileSettings(CcFile& file) : file_(file) {}
  std::array<std::string, 20> GetMRU() override { return file_.GetMRU(); }
  void LoadMRUFromReg() override { file_.LoadMRUFromReg(); }
  void LoadMRU() override { file_.LoadMRU(); }

 private:
  CcFile& file_;
};

}  // namespace

namespace {
// Works through the interface, so either side may be a plain store or the live canvas. A setting
// added to ICanvasSettings needs a line here too, or its loaded value stays behind when the canvas
// takes over.
void CopyCanvasSettings(const ICanvasSettings& from, ICanvasSettings& to) {
  to.setLineStyle(from.LineStyle());
  to.setEntitySize(from.EntitySize());
  to.setControl(from.Control());
  to.setLeftClickCommand(from.LeftClickCommand());
  to.setShowGridLines(from.ShowGridLines());
  to.setSnapToGrid(from.SnapToGrid());
  to.setGridSpacing(from.GridSpacing());
  to.setSnapDistance(from.SnapDistance());
  to.setBackColor(from.BackColor());
  to.setEntityColor(from.EntityColor());
  to.setTextColor(from.TextColor());
  to.setGroupColor(from.GroupColor());
  to.setGridColor(from.GridColor());
  to.setLinkColor(from.LinkColor());
  to.setLinkAlways(from.LinkAlways());
  to.setLinkExpr(from.LinkExpr());
}
}  // namespace

class SettingsHost : public ISettingsHost {
 public:
  SettingsHost(std::function<CView*()> view, std::function<CmDocument*()> document, CcFile& file)
      : view_(std::move(view)), document_(std::move(document)), file_(file) {}

  // view_ is asked on every call, so the host can be built before there is a view and never holds
  // on to an old one.
  CView& View() { return Need(view_()); }
  // The panes the tools host now, given back after the layout is loaded.
  void RememberPanes() {
    // Clearing first keeps panes of an earlier load from being found. Tools that share a name
    // share one entry, and the last one with a pane wins.
    panes_.clear();
    for (const auto& band : View().ActiveBar().AllBands())
      for (const auto& tool : band->Tools())
        if (auto pane = tool->Custom()) panes_[tool->Name()] = pane;
  }
  void ForgetPanes() { panes_.clear(); }
  void ApplyFileSettings() {
    file_.StartDecisionBuilderOnNew = files_.mblnStartDecisionBuilderOnNew;
    file_.StartDTEditorOnOpen = files_.mblnDTEditorOnOpen;
  }
  void TakeFileSettings() {
    files_.mblnStartDecisionBuilderOnNew = file_.StartDecisionBuilderOnNew;
    files_.mblnDTEditorOnOpen = file_.StartDTEditorOnOpen;
  }

  forms::Form* MainWindow() override { return &View().MainWindow(); }
  forms::CommandBars* ActiveBar() override { return &View().ActiveBar(); }
  void SetStatus(const std::string& text) override { View().SetStatus(text); }
  void HideLog() override { View().HideLog(); }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
  void LoadResources() override { View().LoadResources(); }
  std::shared_ptr<forms::Control> HostedPane(const std::string& tool) override {
    auto it = panes_.find(tool);
    return it == panes_.end() ? nullptr : it->second;
  }
  // Builds the bands in a scratch set of bars and reads the layout from that, which leaves the
  // view's live bars untouched.
  std::vector<forms::BandLayout> DefaultLayout() override {
    forms::CommandBars bars;
    BuildCommandBars(bars, DesignBands());
    return bars.Layout();
  }
  void ClearSelected() override { Need(ApplicationDecisions()).setSelected(nullptr); }
  std::string CurrentPath() override { return Need(document_()).CurrentPath(); }
  // The source is asked each time because the canvas can come and go, so callers should fetch the
  // pointer again instead of keeping it.
  ICanvasSettings* DecisionTree() override {
    ICanvasSettings* own = canvasSource_ ? canvasSource_() : nullptr;
    return own ? own : &canvas_;
  }
  void Adopt(std::function<ICanvasSettings*()> canvas) {
    // The source is installed first and then asked once. If it gives nullptr at this moment, the
    // stored values stay in canvas_ and are not copied later.
    canvasSource_ = std::move(canvas);
    ICanvasSettings* own = canvasSource_ ? canvasSource_() : nullptr;
    if (own) CopyCanvasSettings(canvas_, *own);
  }
  TestModeOptions* DecisionTest() override { return &testMode_; }
  IAutoSpellCheck* Properties() override {
    IAutoSpellCheck* own = propertiesSource_ ? propertiesSource_() : nullptr;
    return own ? own : &properties_;
  }
  void AdoptProperties(std::function<IAutoSpellCheck*()> properties) {
    propertiesSource_ = std::move(properties);
    if (IAutoSpellCheck* own = propertiesSource_ ? propertiesSource_() : nullptr)
      own->setAutoSpellCheck(properties_.AutoSpellCheck());
  }
  IAutoSpellCheck* CriteriaLists() override { return &selectors_; }
  ICompileSettings* Compile() override { return &compile_; }
  IFileCommands* File() override { return &files_; }
  PrintChoices* FilePrint() override { return &print_; }

  TestModeOptions testMode_;

 private:
  std::function<CView*()> view_;
  std::function<CmDocument*()> document_;
  CcFile& file_;
  // Filled by Load and looked up by tool name in HostedPane. The shared pointers keep the panes
  // alive even if loading the layout drops the tools that hosted them.
  std::map<std::string, std::shared_ptr<forms::Control>> panes_;
  CanvasSettingsValues canvas_;
  std::function<ICanvasSettings*()> canvasSource_;
  AutoSpellStore properties_, selectors_;
  std::function<IAutoSpellCheck*()> propertiesSource_;
  CompileStore compile_;
  // Built from file_, so it must stay declared below it: members are initialized in order of
  // declaration.
  FileSettings files_{file_};
  PrintChoices print_;
};

DesignerSettings::DesignerSettings(std::function<CView*()> view, std::function<CmDocument*()> document, CcFile& file)
    : host_(std::make_unique<SettingsHost>(std::move(view), std::move(document), file)) {}

// Defined here because unique_ptr needs the complete SettingsHost to delete it, and the header
// only declares the class.
DesignerSettings::~DesignerSettings() = default;

void DesignerSettings::Load() {
  // Must run before the load, which replaces the layout the panes are collected from.
  PassOver("panes not made yet have no state to keep", [&] { host_->RememberPanes(); });
  LoadFromRegistry(*host_);
  host_->ForgetPanes();
  // The load leaves the two File preferences in the host's store; this hands them to the file
  // object that acts on them.
  host_->ApplyFileSettings();
}

void DesignerSettings::Save() {
  // The file object has the current values, so they are fetched before the store is written out.
  host_->TakeFileSettings();
  SaveToRegistry(*host_);
}

void DesignerSettings::Adopt(std::function<ICanvasSettings*()> canvas) { host_->Adopt(std::move(canvas)); }

void DesignerSettings::AdoptProperties(std::function<IAutoSpellCheck*()> properties) {
  host_->AdoptProperties(std::move(properties));
}

TestModeOptions& DesignerSettings::TestMode() { return host_->testMode_; }
ICompileSettings& DesignerSettings::Compile() { return *host_->Compile(); }

namespace {
// The print object and the settings name the same choices.
template <class From, class To>
void CopyChoices(const From& f, To& t) {
  // Equal field names on both types let one template serve ToPrint and FromPrint. A new print
  // choice needs a line here, or it is dropped in both directions.
  t.mblnPrint_strID = f.mblnPrint_strID;
  t.mblnPrint_intID = f.mblnPrint_intID;
  t.mblnPrint_Caption = f.mblnPrint_Caption;
  t.mblnPrint_Control = f.mblnPrint_Control;
  t.mblnPrint_Default = f.mblnPrint_Default;
  t.mblnPrint_Group = f.mblnPrint_Group;
  t.mblnPrint_Heading = f.mblnPrint_Heading;
  t.mblnPrint_HelpID = f.mblnPrint_HelpID;
  t.mblnPrint_HelpURL = f.mblnPrint_HelpURL;
  t.mblnPrint_Max = f.mblnPrint_Max;
  t.mblnPrint_Min = f.mblnPrint_Min;
  t.mblnPrint_Options = f.mblnPrint_Options;
  t.mblnPrint_Picture = f.mblnPrint_Picture;
  t.mblnPrint_DTSummary = f.mblnPrint_DTSummary;
  t.mblnPrint_DT_Thumbnail = f.mblnPrint_DT_Thumbnail;
  t.mblnPrint_Left = f.mblnPrint_Left;
  t.mblnPrint_Top = f.mblnPrint_Top;
  t.mblnPrint_Size = f.mblnPrint_Size;
}
}  // namespace

void DesignerSettings::ToPrint(CcFilePrint& print) { CopyChoices(*host_->FilePrint(), print); }
void DesignerSettings::FromPrint(const CcFilePrint& print) { CopyChoices(print, *host_->FilePrint()); }

void DesignerSettings::ShowOptions() {
  ICanvasSettings* settings = host_->DecisionTree();
  // Apply redraws the canvas with the new settings; without a canvas they are only kept.
  auto refresh = [settings] {
    // The cast tells the live canvas from the plain store: for the store it gives nullptr and
    // nothing is redrawn.
    if (auto* canvas = dynamic_cast<CvDecisionTree*>(settings)) canvas->Refresh(false);
  };
  ShowModalOver(std::make_shared<frmOptions>(*settings, refresh), host_->View().MainWindow());
}

void DesignerSettings::ShowTestModeOptions() {
  bool cancelled = false;
  ShowModalOver(std::make_shared<frmTestModeOptions>(host_->testMode_, cancelled, &host_->View().ActiveBar()),
                host_->View().MainWindow());
}

void DesignerSettings::ShowPreferences() {
  // The dialog edits the host's store, so the store first takes over what the file object holds
  // now.
  host_->TakeFileSettings();
  PreferencesServices s;
  s.file = host_->File();
  s.properties = host_->Properties();
  s.criteriaLists = host_->CriteriaLists();
  s.compile = host_->Compile();
  // Empty until setSpellCheckEnabled has been called.
  s.spellCheckEnabled = spellCheckEnabled_;
  ShowModalOver(std::make_shared<frmPreferences>(s), host_->View().MainWindow());
  // Runs however the dialog was ended; a store left unchanged just writes back the values taken
  // above.
  host_->ApplyFileSettings();
}

}  // namespace designer
