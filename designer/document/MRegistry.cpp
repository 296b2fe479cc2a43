/*
 * Saves the designer's settings when it ends and restores them at a start: command bar layout,
 * window placement, view, test and print options, and recent files. Tables of Setting entries
 * drive both directions, so a value is written and read under the same name and reaches the same
 * member. A CRegistry object carries the current section and key from step to step, so the section
 * has to be set before a table is walked. Nearly each step runs in a Trap of its own, so that one
 * failure is reported and the rest still happens.
 */
#include "document/MRegistry.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "document/CRegistry.h"
#include "document/RegistryServices.h"
#include "forms/App.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "registry/Store.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "scripting/FileSystem.h"

namespace designer {

namespace {

namespace tools = resources::tools;

using automation::Variant;

// These names go to Trap to say which routine a failed step belongs to. Helpers pass the name of
// the public routine they serve, as ApplyDefaultArrangement does with kLoadLayout.
constexpr const char* kSaveToRegistry = "MRegistry.SaveToRegistry";
constexpr const char* kLoadFromRegistry = "MRegistry.LoadFromRegistry";
constexpr const char* kSaveLayout = "MRegistry.SaveLayout";
constexpr const char* kLoadLayout = "MRegistry.LoadLayout";
constexpr const char* kSaveMRU = "MRegistry.SaveMRU";
constexpr const char* kSaveWindowSettings = "MRegistry.SaveWindowSettings";
constexpr const char* kLoadWindowSettings = "MRegistry.LoadWindowSettings";

// SaveLayout stores this text and LoadLayout compares it exactly. Changing it makes layouts saved
// before the change be passed over in favour of the default arrangement.
constexpr const char* kLayoutVersion = "1.51";
constexpr int32_t kLoadingStatus = 14003;
constexpr int32_t kSavingStatus = 14004;

// A sub-key of the root: the root text followed directly by its name.
std::string SubKey(const std::string& name) { return std::string(kRegistryRoot) + name; }

// A piece of the designer that a step needs; 91 when it is missing.
template <class T>
T& Need(T* piece) {
  if (!piece) automation::Raise(automation::errObjectNotSet);
  return *piece;
}

// Raises 91 when there are no command bars, so callers use it inside a Trap.
forms::Tool& ToolOf(ISettingsHost& host, const std::string& band, const std::string& tool) {
  return Need(host.ActiveBar()).Bands(band).Tools().Item(tool);
}

// The panes that tools of the command bars host, in the order they are
// detached before a layout is loaded and attached again after it.
struct HostedPane {
  const char* band;
  const char* tool;
  // False for a pane that stays in its tool while a layout loads. It is still set again
  // afterwards, because the second loop in LoadLayout does not look at this flag.
  bool detached;
};
// The tool name is also what HostedPane is asked for, so it has to match the host's name for the
// pane. Keep the array size equal to the number of rows: a row left out would hold null names,
// which cannot become strings.
constexpr std::array<HostedPane, 10> kHostedPanes{{
    {"barThumbNail", "frmThumbNail", true},
    {"barProperties", "frmProperties", true},
    {"barProject", "frmProject", true},
    {"barFind", "frmFind", true},
    {"barDecisionValues", "frmDecisionValues", false},
    {"barCLValues", "frmCLValues", false},
    {"barLog", "frmLog", true},
    {"barPreview", "frmPreview", true},
    {"barCtlPreview", "frmCtlPreview", true},
    {"sb", "ccrpProgress1", true},
}};

// Used when no layout of the current version is stored. The three test options set here last only
// until LoadWindowSettings runs, which replaces them with stored values where there are any; on a
// first start nothing is loaded, so they stay.
void ApplyDefaultArrangement(ISettingsHost& host) {
  Trap(kLoadLayout, [&] {
    TestModeOptions& test = Need(host.DecisionTest());
    test.AutoShowDecisionValues = true;
    test.AutoShowCLValues = true;
    test.ShowTestModeDlg = true;
  });
  Trap(kLoadLayout, [&] { host.HideLog(); });
  Trap(kLoadLayout, [&] { host.HideToolBar("barProperties"); });
  Trap(kLoadLayout, [&] { host.HideToolBar("barThumbNail"); });
  Trap(kLoadLayout, [&] { host.ShowToolBar("barCtlPreview"); });
  Trap(kLoadLayout, [&] { host.ShowToolBar("barProject"); });
}

// ---- window and view settings ----

// How a stored text becomes a value: a whole number within lo to hi, a
// switch, a text, or a number of twips.
struct TextForm {
  enum Type { Number, Switch, Text, Twips } type;
  // Both ends belong to the range. They are read for Number alone; the other types leave them 0.
  int32_t lo = 0, hi = 0;
};
constexpr TextForm kSwitch{TextForm::Switch};
constexpr TextForm kText{TextForm::Text};
constexpr TextForm kTwips{TextForm::Twips};
constexpr TextForm kColour{TextForm::Number, 0, 0xFFFFFF};
constexpr TextForm kAtLeastOne{TextForm::Number, 1, INT32_MAX};
constexpr TextForm kWindowState{TextForm::Number, forms::vbNormal, forms::vbMaximized};
// This range and the next three are built from tool ids, so the stored number is a tool's id.
// Renumbering the tools changes what settings already stored mean, or puts them out of range.
constexpr TextForm kLineStyle{TextForm::Number, tools::kLineStyleTools.first, tools::kLineStyleTools.last};
constexpr TextForm kEntitySize{TextForm::Number, tools::kEntitySizeTools.first, tools::kEntitySizeTools.last};
constexpr TextForm kInputInterface{TextForm::Number, tools::kControlTools.first, tools::kControlTools.last};
constexpr TextForm kLeftClick{TextForm::Number, tools::kSelectControl, tools::kPastePlacement};

// The value a stored text holds; 13 for a text that is not of the form
// (letters in a number, "" for a number or switch), 6 for a number beyond
// 32 bits, 380 for one outside its range.
Variant FromText(const TextForm& form, const std::string& text) {
  const Variant stored(text);
  switch (form.type) {
    case TextForm::Switch: return Variant(automation::CBool(stored));
    case TextForm::Text: return stored;
    case TextForm::Twips: return Variant(automation::CSng(stored));
    case TextForm::Number: break;
  }
  // The conversion comes first, so a text with letters fails with 13 before its range is looked
  // at. For a colour, "16777215" is the highest accepted and "16777216" raises 380; a grid spacing
  // of "0" raises 380 too, since its range starts at 1.
  const int32_t n = automation::CLng(stored);
  if (n < form.lo || n > form.hi) automation::Raise(automation::errInvalidProperty);
  return Variant(n);
}

template <class T>
T As(const Variant& v) {
  // Compile-time branches are needed here: a plain if would compile each return for each T, and a
  // string does not convert to bool or a number. Types not named, such as int32_t, take the last
  // branch.
  if constexpr (std::is_same_v<T, bool>) return automation::CBool(v);
  else if constexpr (std::is_same_v<T, std::string>) return automation::CStr(v);
  else if constexpr (std::is_same_v<T, float>) return automation::CSng(v);
  else if constexpr (std::is_same_v<T, int16_t>) return automation::CInt(v);
  else return automation::CLng(v);
}

// One stored value and the member or property of the object it belongs to.
struct Setting {
  // Doubles as the key in the store, so renaming it loses the value users have saved.
  const char* name;
  TextForm form;
  // Both functions raise 91 when the piece they belong to is missing. Save and Load call them
  // inside a Trap, so that only this one setting is skipped.
  std::function<Variant(ISettingsHost&)> get;
  std::function<void(ISettingsHost&, const Variant&)> set;
};

// A plain member of a piece of the designer.
template <class Piece, class Obj, class T>
Setting Member(const char* name, TextForm form, Piece* (ISettingsHost::*piece)(), T Obj::*field) {
  // The member pointers are captured by value, as the lambdas live on in static tables after this
  // call. The piece is fetched from the host at each use and never kept, so a piece created later
  // is found.
  return {name, form, [=](ISettingsHost& h) { return Variant(Need((h.*piece)()).*field); },
          [=](ISettingsHost& h, const Variant& v) { Need((h.*piece)()).*field = As<T>(v); }};
}

// A property read and set through its own members.
template <class Piece, class Obj, class T, class S>
Setting Property(const char* name, TextForm form, Piece* (ISettingsHost::*piece)(), T (Obj::*get)() const,
                 void (Obj::*set)(S)) {
  // Obj is deduced apart from Piece so that a base class member fits: "Left" asks MainWindow for a
  // form but calls Control's Left. S is the setter's own parameter type; decay strips const and
  // reference, so a setter taking a const string reference gets its value through As<std::string>.
  return {name, form, [=](ISettingsHost& h) { return Variant((Need((h.*piece)()).*get)()); },
          [=](ISettingsHost& h, const Variant& v) { (Need((h.*piece)()).*set)(As<std::decay_t<S>>(v)); }};
}

using H = ISettingsHost;
using Canvas = ICanvasSettings;

// The main window's placement, written only in the normal state.
const std::array<Setting, 4>& Placement() {
  // Built on the first call and kept, so the table does not depend on the order in which static
  // objects of other sources are initialised.
  static const std::array<Setting, 4> table{{
      Property("Left", kTwips, &H::MainWindow, &forms::Control::Left, &forms::Control::setLeft),
      Property("Top", kTwips, &H::MainWindow, &forms::Control::Top, &forms::Control::setTop),
      Property("Width", kTwips, &H::MainWindow, &forms::Control::Width, &forms::Control::setWidth),
      Property("Height", kTwips, &H::MainWindow, &forms::Control::Height, &forms::Control::setHeight),
  }};
  return table;
}

const Setting& WindowState() {
  // Used for saving only. LoadWindowState reads the same key by hand, because it has to tell its
  // caller whether the placement should follow; keep the key and the range alike in both.
  static const Setting s =
      Property("WindowState", kWindowState, &H::MainWindow, &forms::Form::WindowState, &forms::Form::setWindowState);
  return s;
}

// The canvas values that move check marks, loaded before the left-click
// check marks are set again.
const std::array<Setting, 6>& CanvasTools() {
  static const std::array<Setting, 6> table{{
      Property("LineStyle", kLineStyle, &H::DecisionTree, &Canvas::LineStyle, &Canvas::setLineStyle),
      Property("EntitySize", kEntitySize, &H::DecisionTree, &Canvas::EntitySize, &Canvas::setEntitySize),
      Property("CurrentCTL", kInputInterface, &H::DecisionTree, &Canvas::Control, &Canvas::setControl),
      Property("LeftClickCommand", kLeftClick, &H::DecisionTree, &Canvas::LeftClickCommand,
               &Canvas::setLeftClickCommand),
      Property("GridLines", kSwitch, &H::DecisionTree, &Canvas::ShowGridLines, &Canvas::setShowGridLines),
      Property("SnapToGrid", kSwitch, &H::DecisionTree, &Canvas::SnapToGrid, &Canvas::setSnapToGrid),
  }};
  return table;
}

// Everything else under "View", in the order written.
const std::vector<Setting>& ViewValues() {
  // Some keys differ from the member they store, such as "ToolTip" for mblnToolTipPopup or
  // "ImagePath" for ImageURLSubDir. When a member is renamed, leave its key alone.
  static const std::vector<Setting> table{
      Property("GridSpacing", kAtLeastOne, &H::DecisionTree, &Canvas::GridSpacing, &Canvas::setGridSpacing),
      Property("SnapDistance", kAtLeastOne, &H::DecisionTree, &Canvas::SnapDistance, &Canvas::setSnapDistance),
      Property("BackColor", kColour, &H::DecisionTree, &Canvas::BackColor, &Canvas::setBackColor),
      Property("EntityColor", kColour, &H::DecisionTree, &Canvas::EntityColor, &Canvas::setEntityColor),
      Property("TextColor", kColour, &H::DecisionTree, &Canvas::TextColor, &Canvas::setTextColor),
      Property("GroupColor", kColour, &H::DecisionTree, &Canvas::GroupColor, &Canvas::setGroupColor),
      Property("GridColor", kColour, &H::DecisionTree, &Canvas::GridColor, &Canvas::setGridColor),
      Property("LinkColor", kColour, &H::DecisionTree, &Canvas::LinkColor, &Canvas::setLinkColor),
      Property("LinkAlways", kSwitch, &H::DecisionTree, &Canvas::LinkAlways, &Canvas::setLinkAlways),
      Property("LinkExpr", kText, &H::DecisionTree, &Canvas::LinkExpr, &Canvas::setLinkExpr),
      Member("ToolTip", kSwitch, &H::DecisionTree, &Canvas::mblnToolTipPopup),
      Member("ShowTestModeDlg", kSwitch, &H::DecisionTest, &TestModeOptions::ShowTestModeDlg),
      Member("StepThrough", kSwitch, &H::DecisionTest, &TestModeOptions::StepThrough),
      Member("StartFromFirst", kSwitch, &H::DecisionTest, &TestModeOptions::StartFromFirst),
      Member("StartFromSelected", kSwitch, &H::DecisionTest, &TestModeOptions::StartFromSelected),
      Member("PromptUserForValue", kSwitch, &H::DecisionTest, &TestModeOptions::PromptUserForValue),
      // Written empty too, so that a cleared start decision stays cleared.
      Member("StartDecision", kText, &H::DecisionTest, &TestModeOptions::StartDecision),
      Member("ShowDecisionValues", kSwitch, &H::DecisionTest, &TestModeOptions::AutoShowDecisionValues),
      Member("ShowCLValues", kSwitch, &H::DecisionTest, &TestModeOptions::AutoShowCLValues),
      Property("AutoSpellCheckProperties", kSwitch, &H::Properties, &IAutoSpellCheck::AutoSpellCheck,
               &IAutoSpellCheck::setAutoSpellCheck),
      Property("AutoSpellCheckCL", kSwitch, &H::CriteriaLists, &IAutoSpellCheck::AutoSpellCheck,
               &IAutoSpellCheck::setAutoSpellCheck),
      Member("ImagePath", kText, &H::Compile, &ICompileSettings::ImageURLSubDir),
      Member("StartDecisionBuilderOnNew", kSwitch, &H::File, &IFileCommands::mblnStartDecisionBuilderOnNew),
      Member("StartDTEditorOnOpen", kSwitch, &H::File, &IFileCommands::mblnDTEditorOnOpen),
      Property("AutoSpellCheckCompile", kSwitch, &H::Compile, &IAutoSpellCheck::AutoSpellCheck,
               &IAutoSpellCheck::setAutoSpellCheck),
  };
  return table;
}

// The print choices kept between runs, under "View\PrintSettings".
const std::vector<Setting>& PrintValues() {
  // The keys are relative to the section in force, so both callers switch the CRegistry to
  // "View\PrintSettings" before they walk this table.
  static const std::vector<Setting> table{
      Member("Print_strID", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_strID),
      Member("Print_intID", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_intID),
      Member("Print_Caption", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Caption),
      Member("Print_Control", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Control),
      Member("Print_Default", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Default),
      Member("Print_Group", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Group),
      Member("Print_Heading", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Heading),
      Member("Print_HelpID", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_HelpID),
      Member("Print_HelpURL", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_HelpURL),
      Member("Print_Max", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Max),
      Member("Print_Min", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Min),
      Member("Print_Options", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Options),
      Member("Print_Picture", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_Picture),
      Member("Print_DTSummary", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_DTSummary),
      Member("Print_DTThumbnail", kSwitch, &H::FilePrint, &PrintChoices::mblnPrint_DT_Thumbnail),
  };
  return table;
}

void Save(CRegistry& reg, ISettingsHost& host, const Setting& s) {
  Trap(kSaveWindowSettings, [&] {
    // Read before the store is touched: when the piece is missing this raises, and the value
    // stored earlier stays.
    const Variant value = s.get(host);
    reg.setKey(s.name);
    reg.setValue(value);
  });
}

template <class Table>
void SaveAll(CRegistry& reg, ISettingsHost& host, const Table& table) {
  for (const Setting& s : table) Save(reg, host, s);
}

// Applies a stored value that is present and of its form; a bad one is
// reported and changes nothing.
void Load(CRegistry& reg, ISettingsHost& host, const Setting& s) {
  Trap(kLoadWindowSettings, [&] {
    reg.setKey(s.name);
    const Variant stored = reg.Value();
    // An absent value leaves the object with what it already holds, which is how the built-in
    // defaults survive.
    if (stored.IsEmpty()) return;
    // FromText is evaluated before the setter is entered, so a text of the wrong form or range
    // raises without having changed the object.
    s.set(host, FromText(s.form, automation::CStr(stored)));
  });
}

template <class Table>
void LoadAll(CRegistry& reg, ISettingsHost& host, const Table& table) {
  for (const Setting& s : table) Load(reg, host, s);
}

// Whether the marker of stored settings is missing or 0; a marker that is
// no number is reported and counts as missing.
bool FirstStart(CRegistry& reg) {
  // Stays true when reading or converting the marker raises. A marker of "0" also gives true, "1"
  // gives false. On return the registry object is normally left at the root section with the
  // marker's key selected, and LoadWindowSettings relies on that to write the marker.
  bool first = true;
  Trap(kLoadWindowSettings, [&] {
    reg.setSection(kRegistryRoot);
    reg.setKey("RegistryDataSet");
    const Variant marker = reg.Value();
    first = marker.IsEmpty() || automation::CDbl(marker) == 0;
  });
  return first;
}

// Sets the main window's stored state; true when the placement is to be
// read (the state is normal, absent or could not be applied).
bool LoadWindowState(CRegistry& reg, ISettingsHost& host) {
  // Turns false only at the very end, after the window has accepted another state. A stored text
  // that is out of range, or a missing main window, raises before that and so leads to the stored
  // placement being read.
  bool normal = true;
  Trap(kLoadWindowSettings, [&] {
    reg.setKey("WindowState");
    const Variant stored = reg.Value();
    if (stored.IsEmpty()) return;
    // The caller must have selected the "View" section. The range check happens here, so what
    // follows sees only states from vbNormal to vbMaximized.
    const int16_t state = automation::CInt(FromText(kWindowState, automation::CStr(stored)));
    if (state == forms::vbNormal) return;
    Need(host.MainWindow()).setWindowState(state);
    normal = false;
  });
  return normal;
}

// The left-click command's check mark in the canvas band and menu.
void CheckLeftClickTool(ISettingsHost& host) {
  // Only the select tool's mark is cleared, in the band and in the menu, before the command in
  // force gets its own. When that command is the select tool, its mark is simply set again.
  for (const char* band : {"barDecisionTree", "mnuDecisionTree"})
    Trap(kLoadWindowSettings, [&] { ToolOf(host, band, tools::Key(tools::kSelectControl)).setChecked(false); });
  // The command in force: the stored one when it was applied, else the one the canvas kept.
  std::string key;
  // Tools are keyed by their id in decimal, so the command's number serves as the key. The key
  // stays empty when there is no canvas piece, and then no tool is marked.
  Trap(kLoadWindowSettings, [&] { key = std::to_string(Need(host.DecisionTree()).LeftClickCommand()); });
  if (key.empty()) return;
  for (const char* band : {"barDecisionTree", "mnuDecisionTree"})
    Trap(kLoadWindowSettings, [&] { ToolOf(host, band, key).setChecked(true); });
}

}  // namespace

// Tests the two places the designer writes to and words one message for whichever fail. An empty
// problem text means the place can be written; when both are empty, the report returned is a
// default one.
PlacesReport UnwritablePlaces() {
  registry::Store store;
  const std::string settings = store.Unwritable();
  const std::string log = ErrorLogPath();
  const std::string logProblem = scripting::CannotWriteIn(scripting::GetParentFolderName(log));
  if (settings.empty() && logProblem.empty()) return {};
  PlacesReport report;
  std::string lost, variables;
  if (!settings.empty()) {
    report.detail += "Its settings (recent files, window layout and options) are kept in " +
                     scripting::GetParentFolderName(store.Path()) + ", which cannot be written: " + settings + ".\n";
    lost = "the settings";
    variables = "XDG_CONFIG_HOME";
  }
  if (!logProblem.empty()) {
    report.detail += "Its error log is " + log + ", whose folder cannot be written: " + logProblem + ".\n";
    // The joining word appears only when the settings failed too. With both places failing, lost
    // reads "the settings and the error log" and variables reads "XDG_CONFIG_HOME and
    // XDG_STATE_HOME"; with the log alone, each holds just its own part.
    lost += std::string(lost.empty() ? "" : " and ") + "the error log";
    variables += std::string(variables.empty() ? "" : " and ") + "XDG_STATE_HOME";
  }
  // The last choice can only mean the log alone, since the case of no problem has already
  // returned.
  report.prompt = !settings.empty() && !logProblem.empty()
                      ? "Pathwise Designer cannot save its settings or write its error log."
                  : !settings.empty() ? "Pathwise Designer cannot save its settings."
                                      : "Pathwise Designer cannot write its error log.";
  // Comes last because it needs lost and variables complete.
  report.detail += "You can go on working, but " + lost +
                   " of this session will be lost when the designer ends. Make the folder writable, or set " +
                   variables + " to a folder you can write to.";
  return report;
}

std::string LayoutFilePath() {
  // Takes the folder from the settings store's default path, so the layout file lies beside the
  // settings.
  return scripting::BuildPath(scripting::GetParentFolderName(registry::DefaultPath()), "Layout.tb2");
}

// SaveLayout hides bars and unloads the canvas window, so a call changes what is on screen and
// suits the end of a session, not a save in the middle of one.
void SaveToRegistry(ISettingsHost& host) {
  // The settings reach the file together when the batch ends, or not at all.
  registry::Batch whole;
  Trap(kSaveToRegistry, [&] { host.SetStatus(resources::LoadResString(kSavingStatus)); });
  Trap(kSaveToRegistry, [&] { SaveLayout(host); });
  Trap(kSaveToRegistry, [&] { SaveWindowSettings(host); });
  // Stores the 1 that RunGettingStarted looks for.
  Trap(kSaveToRegistry, [&] {
    CRegistry reg;
    reg.setSection(kRegistryRoot);
    reg.setKey("NoGSRun");
    reg.setValue(Variant(int32_t(1)));
  });
  Trap(kSaveToRegistry, [&] { SaveMRU(host); });
  Trap(kSaveToRegistry, [&] { host.SetStatus(""); });
}

// The layout comes first because the steps after it adjust tools that a loaded layout may have
// changed. The window settings follow it too, so that stored test options win over those of the
// default arrangement.
void LoadFromRegistry(ISettingsHost& host) {
  Trap(kLoadFromRegistry, [&] { host.SetStatus(resources::LoadResString(kLoadingStatus)); });
  Trap(kLoadFromRegistry, [&] { LoadLayout(host, false); });
  // The menu of the design-data upgrades.
  Trap(kLoadFromRegistry, [&] { ToolOf(host, "mnuFile", "miUpdateSep").setVisible(true); });
  Trap(kLoadFromRegistry, [&] { ToolOf(host, "mnuFile", "miFileUpdate").setVisible(true); });
  Trap(kLoadFromRegistry, [&] { ToolOf(host, "mnuFile", "miFileUpdate").setEnabled(true); });
  // Move all controls.
  Trap(kLoadFromRegistry,
       [&] { ToolOf(host, "barDecisionTree", tools::Key(tools::kMoveAllControls)).setVisible(false); });
  Trap(kLoadFromRegistry,
       [&] { ToolOf(host, "mnuDecisionTree", tools::Key(tools::kMoveAllControls)).setVisible(false); });
  Trap(kLoadFromRegistry, [&] { LoadWindowSettings(host); });
  // Runs once the stored settings have been applied to the canvas, so it starts from them.
  Trap(kLoadFromRegistry, [&] { Need(host.DecisionTree()).Init(); });
  Trap(kLoadFromRegistry, [&] { Need(host.File()).LoadMRUFromReg(); });
  Trap(kLoadFromRegistry, [&] { Need(host.File()).LoadMRU(); });
  Trap(kLoadFromRegistry, [&] { host.SetStatus(""); });
}

void SaveLayout(ISettingsHost& host) {
  // From here to the hiding of the criteria list bar, the window is cleared of what belongs to an
  // open design, so that the layout saved further down does not include it. The canvas window is
  // unloaded before its own bar is hidden.
  Trap(kSaveLayout, [&] { host.ClearSelected(); });
  Trap(kSaveLayout, [&] { host.HideToolBar("barPreview"); });
  Trap(kSaveLayout, [&] {
    ICanvasSettings& canvas = Need(host.DecisionTree());
    if (canvas.EditorLoaded()) canvas.UnloadEditor();
  });
  Trap(kSaveLayout, [&] { host.HideToolBar("barDecisionTree"); });
  Trap(kSaveLayout, [&] { host.HideToolBar("barCriteriaList"); });
  CRegistry reg;
  Trap(kSaveLayout, [&] {
    reg.setSection(kRegistryRoot);
    reg.setKey("Program Path");
    reg.setValue(forms::TheApp().Path() + "/");
  });
  Trap(kSaveLayout, [&] {
    reg.setSection(SubKey("View"));
    reg.setKey("LayoutVersion");
    // Stored apart from the layout file, in an earlier step, so the version can be present while
    // the file is not; LoadLayout checks for both.
    reg.setValue(kLayoutVersion);
  });
  Trap(kSaveLayout, [&] { Need(host.ActiveBar()).SaveLayout(LayoutFilePath()); });
  Trap(kSaveLayout, [&] { Need(host.ActiveBar()).RecalcLayout(); });
}

void LoadLayout(ISettingsHost& host, bool useDefault) {
  Variant version;
  Trap(kLoadLayout, [&] {
    CRegistry reg;
    reg.setSection(SubKey("View"));
    reg.setKey("LayoutVersion");
    version = reg.Value();
  });
  // An absent version, a failed read or a value that is not text all count as no match. This test
  // comes before useDefault is looked at, so without a matching version the default arrangement is
  // applied whichever layout was asked for.
  if (!(version.IsString() && version.String() == kLayoutVersion)) {
    ApplyDefaultArrangement(host);
    return;
  }
  const std::string path = LayoutFilePath();
  // With the right version but no file, the bars stay just as they are; the default arrangement is
  // not applied.
  if (!useDefault && !scripting::FileExists(path)) return;

  // The panes are taken out of their tools before the load changes the bars. The load and each
  // attachment below have separate Traps, so the panes go back in even when the layout could not
  // be read.
  for (const HostedPane& pane : kHostedPanes)
    if (pane.detached) Trap(kLoadLayout, [&] { ToolOf(host, pane.band, pane.tool).setCustom(nullptr); });
  Trap(kLoadLayout, [&] {
    forms::CommandBars& bars = Need(host.ActiveBar());
    if (useDefault) bars.ApplyLayout(host.DefaultLayout());
    else bars.LoadLayout(path);
  });
  for (const HostedPane& pane : kHostedPanes)
    Trap(kLoadLayout, [&] { ToolOf(host, pane.band, pane.tool).setCustom(host.HostedPane(pane.tool)); });
  // Done after the panes are back, so that the bars are measured with their contents in place.
  Trap(kLoadLayout, [&] { Need(host.ActiveBar()).RecalcLayout(); });
  Trap(kLoadLayout, [&] { Need(host.ActiveBar()).Refresh(); });
  Trap(kLoadLayout, [&] { host.LoadResources(); });
}

void SaveMRU(ISettingsHost& host) {
  // Left without a value when the list cannot be fetched, which keeps that case apart from a list
  // of empty names.
  std::optional<std::array<std::string, 20>> mru;
  Trap(kSaveMRU, [&] { mru = Need(host.File()).GetMRU(); });
  CRegistry reg;
  Trap(kSaveMRU, [&] { reg.setSection(SubKey("MRU")); });
  // Without the list the stored one stays as it is.
  if (mru) {
    // Keys count from 1 while the array counts from 0: "File1" takes element 0 and "File20"
    // element 19. Empty names are written as well, so a file that has dropped off the list does
    // not linger in the store.
    for (size_t n = 1; n <= mru->size(); ++n)
      Trap(kSaveMRU, [&] {
        reg.setKey("File" + std::to_string(n));
        reg.setValue((*mru)[n - 1]);
      });
  }
  Trap(kSaveMRU, [&] {
    // Goes into the "MRU" section with the files, whether or not the list was available. It is
    // read before the key is set, so a failure here leaves the stored folder alone.
    const std::string path = host.CurrentPath();
    reg.setKey("Path");
    reg.setValue(path);
  });
}

// There is room for one file only: a second note before TellKeptChanges has run replaces the
// first. No Trap is used, so a failure to write reaches the caller.
void NoteKeptChanges(const std::string& file) {
  CRegistry reg;
  reg.setSection(kRegistryRoot);
  reg.setKey("KeptChanges");
  reg.setValue(file);
}

void TellKeptChanges() {
  registry::Store store;
  // The store wants the hive in front of the key, whereas CRegistry is given the root alone.
  const std::string key = std::string("HKEY_CURRENT_USER\\") + kRegistryRoot;
  const std::optional<std::string> file = store.Value(key, "KeptChanges");
  if (!file || file->empty()) return;
  // Removed before the message is shown, so the notice appears once even if the designer ends
  // while the box is still open.
  store.DeleteValue(key, "KeptChanges");
  forms::MsgBox(
      "Pathwise Designer was ended while a design had changes that were not saved. They were kept in\r\n\r\n" + *file,
      forms::vbInformation | forms::vbOKOnly, "Pathwise Designer");
}

bool RunGettingStarted() {
  CRegistry reg;
  reg.setSection(kRegistryRoot);
  reg.setKey("NoGSRun");
  const Variant stored = reg.Value();
  double n = 0;
  // A value that is no number counts as not 1.
  return !(stored.IsString() && automation::ParseNumber(stored.String(), n) && n == 1);
}

void SaveWindowSettings(ISettingsHost& host) {
  CRegistry reg;
  Trap(kSaveWindowSettings, [&] { reg.setSection(SubKey("View")); });
  Save(reg, host, WindowState());
  // A failed test of the state counts as normal.
  bool normal = true;
  Trap(kSaveWindowSettings, [&] { normal = Need(host.MainWindow()).WindowState() == forms::vbNormal; });
  // While the window is minimised or maximised the stored placement is left untouched, so the last
  // normal one is still there for a later start.
  if (normal) SaveAll(reg, host, Placement());
  SaveAll(reg, host, CanvasTools());
  SaveAll(reg, host, ViewValues());
  Trap(kSaveWindowSettings, [&] { reg.setSection(SubKey("View\\PrintSettings")); });
  SaveAll(reg, host, PrintValues());
}

void LoadWindowSettings(ISettingsHost& host) {
  CRegistry reg;
  // Both file preferences are on unless stored off: a first start turns them
  // on, and a store that lacks them (a run ended before it saved) reads so.
  Trap(kLoadWindowSettings, [&] {
    IFileCommands& file = Need(host.File());
    file.mblnStartDecisionBuilderOnNew = true;
    file.mblnDTEditorOnOpen = true;
  });
  // FirstStart moves the registry object to the root section, which is why "View" is selected only
  // after it.
  if (FirstStart(reg)) {
    // Writes 1 under the marker's key that FirstStart left selected; no other key may be set in
    // between. The next start then finds the marker and goes on to load the stored values.
    Trap(kLoadWindowSettings, [&] { reg.setValue(Variant(int32_t(1))); });
    return;
  }
  Trap(kLoadWindowSettings, [&] { reg.setSection(SubKey("View")); });
  // The state is applied first, and the placement only follows for a normal window, matching what
  // SaveWindowSettings writes.
  if (LoadWindowState(reg, host)) LoadAll(reg, host, Placement());
  LoadAll(reg, host, CanvasTools());
  // Has to follow the canvas tools, since it marks the left-click command that they have just
  // loaded.
  CheckLeftClickTool(host);
  LoadAll(reg, host, ViewValues());
  Trap(kLoadWindowSettings, [&] { reg.setSection(SubKey("View\\PrintSettings")); });
  LoadAll(reg, host, PrintValues());
}

}  // namespace designer
