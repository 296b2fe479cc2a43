// The command dispatcher: every tool click of the command bars, and every
// tool fired from code, reaches CView::mAB_ToolClick, which routes the
// tool's number to its command.
#include <set>
#include <string>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr const char* kSource = "CView.mAB_ToolClick";
constexpr int32_t kSpellCheckTitle = 13600;
constexpr int32_t kSpellCheckComplete = 13608;

// The errors a command's step may raise and the dispatcher passes over.
bool Ignored(int32_t number) {
  switch (number) {
    case automation::errInvalidCall:
    case automation::errSubscript:
    case automation::errObjectNotSet:
    case 364:   // the object was unloaded
    case 2006:  // the command bars' own
      return true;
    default: return false;
  }
}

// Runs one step of a command; a failure is reported unless ignored, and the
// command goes on with its next step.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    if (!Ignored(e.Number())) ReportError(e, kSource);
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), kSource);
  }
}

// The value, or 91 (passed over) when there is none.
template <class T>
T& Need(T* piece) {
  if (!piece) automation::Raise(automation::errObjectNotSet);
  return *piece;
}

// A piece of the program the commands reach, by its name in the messages.
const char* PieceName(IDispatchFile*) { return "file"; }
const char* PieceName(IDispatchEdit*) { return "edit"; }
const char* PieceName(IDispatchCanvas*) { return "decision tree"; }
const char* PieceName(IDispatchTest*) { return "test"; }
const char* PieceName(IDispatchPanes*) { return "pane"; }
const char* PieceName(IDispatchSelectors*) { return "Solution Set Selector"; }
const char* PieceName(IDispatchPictures*) { return "picture"; }
const char* PieceName(IDispatchDialogs*) { return "dialog"; }
const char* PieceName(IDispatchWizards*) { return "wizard"; }

// The pieces reported missing since the commands were last wired.
thread_local std::set<std::string> gReported;

// The piece; one the program did not wire is reported once ("The file
// commands are not available.") and the step ends with a 91 passed over.
template <class T>
T& Wired(T* piece) {
  if (piece) return *piece;
  if (gReported.insert(PieceName(piece)).second) {
    ReportError(automation::Error(automation::errObjectNotSet, "",
                                  std::string("The ") + PieceName(piece) + " commands are not available."),
                kSource);
  }
  automation::Raise(automation::errObjectNotSet);
}

CmDecisionManager& Decisions() { return Need(ApplicationDecisions()); }

void Message(const std::string& text, const std::string& title = {}) { forms::MsgBox(text, forms::vbOKOnly, title); }

// Holds the main window disabled from the outermost command's start to its
// end; a command fired from inside another one leaves it disabled.
class DisabledWindow {
 public:
  DisabledWindow(CView& view, int& depth) : view_(view), depth_(depth) {
    if (depth_++ == 0) Step([&] { view_.MainWindow().setEnabled(false); });
  }
  ~DisabledWindow() {
    // The designer may have ended in the command: the window is left alone.
    if (--depth_ == 0 && Application()) Step([&] { view_.MainWindow().setEnabled(true); });
  }
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  CView& view_;
  int& depth_;
};

}  // namespace

void CView::setDispatchServices(const DispatchServices& services) {
  dispatch_ = services;
  gReported.clear();
}

forms::Tool& CView::BandTool(const std::string& band, int32_t tool) const {
  return mAB->Bands(band).Tools().Item(std::to_string(tool));
}

void CView::mAB_ToolClick(forms::Tool& tool) {
  // The view, its window and the tool live until the command ends, even
  // when the command ends the designer.
  std::shared_ptr<automation::Dispatch> keep;
  try {
    keep = shared_from_this();
  } catch (const std::bad_weak_ptr&) {}
  bool refused = false;
  Step([&] { refused = dispatch_.document && dispatch_.document->Busy(); });
  if (refused) return;
  Step([&] { refused = IsBuilderRunning(true); });
  if (refused) return;

  DisabledWindow disabled(*this, dispatchDepth_);
  int32_t n = 0;
  Step([&] { n = tool.ToolID(); });
  // A tool its area handles: the handler for the active window, or nothing
  // when the tool has none for it.
  if (handlers_.Handles(n)) {
    int32_t window = 0;
    Step([&] { window = ActiveFormTag(); });
    if (const ToolHandlers::Handler* handler = handlers_.Find(n, window)) Step([&] { (*handler)(tool); });
    return;
  }
  if (tools::kFileTools.Holds(n)) {
    FileTool(tool, n);
  } else if (tools::kEditTools.Holds(n)) {
    EditTool(n);
  } else if (tools::kViewTools.Holds(n)) {
    ViewMenuTool(tool, n);
  } else if (tools::kFormatTools.Holds(n)) {
    FormatTool(tool, n);
  } else if (tools::kWindowTools.Holds(n)) {
    WindowTool(n);
  } else if (tools::kHelpTools.Holds(n)) {
    HelpTool(n);
  } else if (tools::kProjectTools.Holds(n)) {
    ProjectTool(n);
  } else if (tools::kSelectorTools.Holds(n)) {
    SelectorTool(n);
  } else if (tools::kTreeTools.Holds(n)) {
    TreeTool(tool, n);
  } else if (tools::kWizardTools.Holds(n)) {
    WizardTool(n);
  }
}

void CView::FileTool(forms::Tool& tool, int32_t n) {
  const auto file = [&]() -> IDispatchFile& { return Wired(dispatch_.file); };
  const auto updated = [&](int16_t code, const char* kind) {
    int16_t count = 0;
    Step([&] { count = file().UpdateControls(code); });
    Step([&] { Message(std::to_string(count) + kind + "have been updated."); });
  };
  switch (n) {
    case tools::kFileNew: return Step([&] { file().FileNew(); });
    case tools::kFileOpen: return Step([&] { file().FileOpen({}); });
    case tools::kFileClose: return Step([&] { file().FileClose(); });
    case tools::kFileSave: return Step([&] { file().FileSave(); });
    case tools::kFileSaveAs: return Step([&] { file().FileSaveAs(); });
    case tools::kFilePrint: return Step([&] { file().PrintFile(); });
    case tools::kFilePrintPreview: return Step([&] { file().FilePrintPreview(); });
    case tools::kFilePageSetup: return Step([&] { file().FilePageSetup(); });
    case tools::kFileExit: return Step([&] { file().FileExit(); });
    case tools::kRecentFile1:
    case tools::kRecentFile2:
    case tools::kRecentFile3:
    case tools::kRecentFile4: return Step([&] { file().FileOpen(tool.Caption()); });
    case tools::kFileProperties: return Step([&] { file().ShowPropertiesForm(); });
    case tools::kImportPicture: return Step([&] { Wired(dispatch_.pictures).add({}); });
    case tools::kImportSelector: return Step([&] { Wired(dispatch_.selectors).Import({}); });
    case tools::kImportTree:
    case tools::kExportTree: return Step([&] { Message("not implemented yet"); });
    case tools::kExportPicture: return Step([&] { Wired(dispatch_.pictures).Export({}, {}); });
    case tools::kExportSelector: return Step([&] { Wired(dispatch_.selectors).Export({}); });
    case tools::kUpdateCheckControls: return updated(1, " Check controls ");
    case tools::kUpdateCommandControls: return updated(12, " Command controls ");
    case tools::kDeleteFinishLink: {
      // Said only of a decision that was there to remove.
      bool exists = false;
      Step([&] { exists = Decisions().Exists(automation::Variant("FinishLink")); });
      if (exists) Step([&] { Decisions().Remove(automation::Variant("FinishLink")); });
      return Step([&] {
        Message(exists ? "The FinishLink has been removed from the Model" : "There is no FinishLink in the Model.");
      });
    }
    case tools::kUpdateSortOrder: return Step([&] { file().UpdateSort(); });
    default: return;
  }
}

void CView::EditTool(int32_t n) {
  const auto edit = [&]() -> IDispatchEdit& { return Wired(dispatch_.edit); };
  switch (n) {
    case tools::kUndo: return Step([&] { edit().UndoCommand(); });
    case tools::kRedo: return Step([&] { edit().RedoCommand(); });
    case tools::kCut: return Step([&] { edit().Cut(); });
    case tools::kCopy: return Step([&] { edit().Copy(); });
    case tools::kPaste: return Step([&] { edit().Paste(); });
    case tools::kClear: return Step([&] { edit().Clear(); });
    case tools::kSelectAll: return Step([&] { edit().SelectAll(); });
    case tools::kDeSelectAll: return Step([&] { edit().DeSelectAll(); });
    case tools::kFind: return Step([&] { edit().Find(); });
    case tools::kFindNext: return Step([&] { edit().FindNext(); });
    case tools::kReplace: return Step([&] { edit().Replace(); });
    case tools::kPreferences: return Step([&] { Wired(dispatch_.dialogs).ShowPreferences(); });
    case tools::kSpellCheck: return Step([&] { Wired(dispatch_.dialogs).ShowSpellCheck(); });
    case tools::kSpellCheckSelected: {
      std::shared_ptr<CmDecisionItem> d;
      Step([&] { d = Decisions().Selected(); });
      bool checked = false;
      Step([&] { checked = edit().SpellCheckDecision(Need(d.get())); });
      Step([&] { Decisions().setSelected(d); });
      // Said only of a check that ran and was not cancelled.
      if (checked)
        Step([&] {
          Message(resources::LoadResString(kSpellCheckComplete), resources::LoadResString(kSpellCheckTitle));
        });
      return;
    }
    default: return;
  }
}

void CView::ViewMenuTool(forms::Tool& tool, int32_t n) {
  const bool toggles =
      tools::kViewToggles.Holds(n) || n == tools::kControlValuesWindow || n == tools::kSelectorValuesWindow;
  bool checked = false;
  if (toggles)
    Step([&] {
      tool.setChecked(!tool.Checked());
      checked = tool.Checked();
    });
  const auto canvas = [&]() -> IDispatchCanvas& { return Wired(dispatch_.canvas); };
  const auto panes = [&]() -> IDispatchPanes& { return Wired(dispatch_.panes); };
  const auto band = [&](const char* name) {
    Step([&] {
      if (checked) ShowToolBar(name);
      else HideToolBar(name);
    });
  };
  switch (n) {
    case tools::kStandardBar: band("barStandard"); break;
    case tools::kDecisionTreeBar: band("barDecisionTree"); break;
    case tools::kSelectorBar: band("barCriteriaList"); break;
    case tools::kStatusBar: band("sb"); break;
    case tools::kProjectExplorer: Step([&] { checked ? panes().ShowProject() : panes().HideProject(); }); break;
    case tools::kPropertiesWindow: Step([&] { checked ? panes().ShowProperties() : panes().HideProperties(); }); break;
    case tools::kThumbNailWindow: Step([&] { checked ? canvas().ShowThumbNail() : canvas().HideThumbNail(); }); break;
    case tools::kLogWindow: Step([&] { checked ? ShowLog() : HideLog(); }); break;
    case tools::kPreviewWindow: PreviewTool(tool, checked); break;
    case tools::kPanScreen:
    case tools::kZoomIn:
    case tools::kZoomOut: ZoomTool(n, checked); break;
    case tools::kRestoreView: Step([&] { canvas().RestoreView(); }); break;
    case tools::kControlPreview: Step([&] { checked ? panes().ShowCtlPreview() : panes().HideCtlPreview(); }); break;
    case tools::kControlValuesWindow:
    case tools::kSelectorValuesWindow: ValuesTool(tool, n, checked); break;
    case tools::kZoom25: Step([&] { canvas().Zoom(25); }); break;
    case tools::kZoom50: Step([&] { canvas().Zoom(50); }); break;
    case tools::kZoom75: Step([&] { canvas().Zoom(75); }); break;
    case tools::kZoom100: Step([&] { canvas().Zoom(100); }); break;
    case tools::kRefresh: {
      bool visible = false;
      Step([&] { visible = canvas().Visible(); });
      if (visible) {
        Step([&] { canvas().Refresh(true); });
      } else {
        Step([&] { canvas().HideThumbNailPicture(); });
        Step([&] { panes().RefreshSelectors(); });
      }
      Step([&] { SetProgress(-1); });
      Step([&] { SetStatus({}); });
      break;
    }
    case tools::kOptions: Step([&] { Wired(dispatch_.dialogs).ShowOptions(); }); break;
    default: break;
  }
  if (toggles) Step([&] { mAB->RecalcLayout(); });
}

void CView::PreviewTool(forms::Tool& tool, bool checked) {
  bool loaded = false;
  Step([&] { loaded = Wired(dispatch_.canvas).Loaded(); });
  if (!loaded) return Step([&] { tool.setEnabled(false); });
  Step([&] { tool.setEnabled(true); });
  if (checked) {
    // ShowToolBar hosts the preview window in the band's tool again.
    Step([&] { ShowToolBar("barPreview"); });
    Step([&] { mAB->RecalcLayout(); });
    Step([&] { forms::DoEvents(); });
    Step([&] { Wired(dispatch_.panes).ShowPreview(); });
  } else {
    Step([&] { Wired(dispatch_.panes).HidePreview(); });
    Step([&] { HideToolBar("barPreview"); });
  }
}

void CView::ZoomTool(int32_t n, bool checked) {
  IDispatchCanvas* canvas = dispatch_.canvas;
  int32_t m = 0;
  Step([&] { m = Wired(canvas).LeftClickCommand(); });
  Step([&] { BandTool("mnuDecisionTree", m).setChecked(false); });
  Step([&] { BandTool("barDecisionTree", m).setChecked(false); });
  if (!checked) return;
  const auto check = [&](const char* band, int32_t tool, bool value) {
    Step([&] { BandTool(band, tool).setChecked(value); });
  };
  switch (n) {
    case tools::kPanScreen:
      check("mnuZoom", tools::kZoomIn, false);
      check("mnuZoom", tools::kZoomOut, false);
      check("mnuDecisionTree", tools::kTreePan, true);
      check("barDecisionTree", tools::kTreePan, true);
      Step([&] { Wired(canvas).setLeftClickCommand(tools::kTreePan); });
      break;
    case tools::kZoomIn:
      check("mnuView", tools::kPanScreen, false);
      check("mnuZoom", tools::kZoomOut, false);
      check("barDecisionTree", tools::kTreeZoomIn, true);
      Step([&] { Wired(canvas).setLeftClickCommand(tools::kTreeZoomIn); });
      break;
    default:
      check("mnuView", tools::kPanScreen, false);
      check("mnuZoom", tools::kZoomIn, false);
      check("mnuZoom", tools::kZoomOut, true);
      check("barDecisionTree", tools::kTreeZoomOut, true);
      Step([&] { Wired(canvas).setLeftClickCommand(tools::kTreeZoomOut); });
      break;
  }
}

void CView::ValuesTool(forms::Tool& tool, int32_t n, bool checked) {
  const auto test = [&]() -> IDispatchTest& { return Wired(dispatch_.test); };
  const bool decisions = n == tools::kControlValuesWindow;
  Step([&] { decisions ? test().setAutoShowDecisionValues(checked) : test().setAutoShowCLValues(checked); });
  bool running = false;
  Step([&] { running = test().Running(); });
  if (!running) return Step([&] { tool.setEnabled(false); });
  Step([&] { tool.setEnabled(true); });
  Step([&] {
    if (decisions) checked ? test().ShowDecisionValues() : test().HideDecisionValues();
    else checked ? test().ShowCLValues() : test().HideCLValues();
  });
}

void CView::FormatTool(forms::Tool& tool, int32_t n) {
  IDispatchPanes* panes = dispatch_.panes;
  bool shown = false;
  Step([&] { shown = Wired(panes).HeadingShown(); });
  if (!shown) return;
  bool checked = false;
  Step([&] {
    tool.setChecked(!tool.Checked());
    checked = tool.Checked();
  });
  switch (n) {
    case tools::kBold: Step([&] { panes->setHeadingBold(checked); }); break;
    case tools::kItalic: Step([&] { panes->setHeadingItalic(checked); }); break;
    case tools::kUnderline: Step([&] { panes->setHeadingUnderline(checked); }); break;
    default: break;
  }
  Step([&] { panes->FocusHeading(); });
}

void CView::WindowTool(int32_t n) {
  int16_t arrangement = -1;
  switch (n) {
    case tools::kTileHorizontally: arrangement = forms::vbTileHorizontal; break;
    case tools::kTileVertically: arrangement = forms::vbTileVertical; break;
    case tools::kCascade: arrangement = forms::vbCascade; break;
    case tools::kArrangeIcons: arrangement = forms::vbArrangeIcons; break;
    default: return;
  }
  Step([&] { MainWindow().Arrange(arrangement); });
}

void CView::HelpTool(int32_t n) {
  if (n == tools::kHelpContents) Step([&] { Wired(dispatch_.dialogs).OpenHelp("help/p3.htm"); });
  if (n == tools::kHelpIndex) Step([&] { Wired(dispatch_.dialogs).OpenHelp("help/book1.htm"); });
}

void CView::SelectorTool(int32_t n) {
  const auto lists = [&]() -> IDispatchSelectors& { return Wired(dispatch_.selectors); };
  switch (n) {
    case tools::kNewSelector: return Step([&] { lists().NewList(); });
    case tools::kEditSelector: return Step([&] { lists().EditList({}); });
    case tools::kDeleteSelector: return Step([&] { lists().DeleteList({}); });
    case tools::kRenameProperty: return Step([&] { lists().RenameColumn(); });
    case tools::kInsertProperty: return Step([&] { lists().InsertColumn(); });
    case tools::kDeleteProperty: return Step([&] { lists().DeleteColumn(); });
    case tools::kInsertItem: return Step([&] { lists().InsertRow(); });
    case tools::kDeleteItem: return Step([&] { lists().DeleteRow(); });
    case tools::kRenameSelector: return Step([&] { lists().RenameList({}, {}); });
    case tools::kImportSelectorFile: return Step([&] { lists().Import({}); });
    case tools::kExportSelectorFile: return Step([&] { lists().Export({}); });
    default: return;  // 909-911: the Edit tools cut, copy and paste cells
  }
}

void CView::TreeTool(forms::Tool& tool, int32_t n) {
  const auto canvas = [&]() -> IDispatchCanvas& { return Wired(dispatch_.canvas); };
  if (tools::kLeftClickTools.Holds(n)) {
    Step([&] { canvas().setLeftClickCommand(n); });
    return Step([&] { tool.setChecked(true); });
  }
  if (tools::kTreeCommandTools.Holds(n)) {
    switch (n) {
      case tools::kTreeRestoreView: return Step([&] { canvas().RestoreView(); });
      case tools::kZoomExtents: return Step([&] { canvas().ZoomExtents(); });
      case tools::kDeleteDecision: return Step([&] { canvas().Remove(Need(Decisions().Selected().get()).intID()); });
      case tools::kRunFromHere: {
        const auto test = [&]() -> IDispatchTest& { return Wired(dispatch_.test); };
        Step([&] { test().setStartFromFirst(false); });
        Step([&] { test().setStartFromSelected(true); });
        Step([&] { test().setStepThrough(true); });
        return Step([&] { test().Run(); });
      }
      case tools::kAddNewControl: return Step([&] { canvas().AddNew(canvas().MouseX(), canvas().MouseY(), 1, {}); });
      default: return;
    }
  }
  if (n == tools::kShowGridLines || n == tools::kSnapToGrid) {
    bool checked = false;
    Step([&] {
      tool.setChecked(!tool.Checked());
      checked = tool.Checked();
    });
    Step([&] { n == tools::kShowGridLines ? canvas().setShowGridLines(checked) : canvas().setSnapToGrid(checked); });
  } else if (tools::kControlTools.Holds(n)) {
    Step([&] { canvas().setControl(n); });
  } else if (tools::kLineStyleTools.Holds(n)) {
    Step([&] { canvas().setLineStyle(n); });
    Step([&] { canvas().Refresh(false); });
  } else if (tools::kEntitySizeTools.Holds(n)) {
    Step([&] { canvas().setEntitySize(n); });
  }
  Step([&] { mAB->RecalcLayout(); });
}

void CView::ProjectTool(int32_t n) {
  const auto file = [&]() -> IDispatchFile& { return Wired(dispatch_.file); };
  const auto test = [&]() -> IDispatchTest& { return Wired(dispatch_.test); };
  const auto pictures = [&]() -> IDispatchPictures& { return Wired(dispatch_.pictures); };
  const auto dialogs = [&]() -> IDispatchDialogs& { return Wired(dispatch_.dialogs); };
  const auto openCanvas = [&] {
    bool loaded = true;
    Step([&] { loaded = Wired(dispatch_.canvas).Loaded(); });
    if (!loaded) Step([&] { file().LoadPlotboard(); });
    Step([&] { Wired(dispatch_.canvas).Show(); });
  };
  const auto runAndStop = [&](bool stop, bool run) {
    Step([&] { BandTool("mnuProject", tools::kStopTest).setEnabled(stop); });
    Step([&] { BandTool("mnuProject", tools::kRunTest).setEnabled(run); });
  };
  switch (n) {
    case tools::kOpenDecisionTree: return openCanvas();
    case tools::kStopTest: Step([&] { test().StopWizard(); }); return runAndStop(false, true);
    case tools::kRunTest: {
      runAndStop(true, false);
      bool running = false;
      Step([&] { running = test().Running(); });
      if (running) return;
      openCanvas();
      return Step([&] { test().Run(); });
    }
    case tools::kProjectImportPicture: return Step([&] { pictures().add({}); });
    case tools::kViewPicture: return Step([&] { pictures().View({}); });
    case tools::kRemovePicture: return Step([&] { pictures().Remove({}); });
    case tools::kProjectExportPicture: return Step([&] { pictures().Export({}, {}); });
    case tools::kRenamePicture: return Step([&] { pictures().Rename({}, {}); });
    case tools::kTestOptions: return Step([&] { dialogs().ShowTestModeOptions(); });
    case tools::kCompileToRVQ: return Step([&] { file().CompileToRVQ(); });
    case tools::kCompileToPWQ: return Step([&] { file().CompileToPWQ(); });
    case tools::kWebSettings: return Step([&] { dialogs().ShowPwqCompile(); });
    case tools::kFileType: return Step([&] { dialogs().ShowFileType(); });
    case tools::kDesktopSettings: return Step([&] { dialogs().ShowRVQCompile(); });
    default: return;
  }
}

void CView::WizardTool(int32_t n) {
  const auto wizards = [&]() -> IDispatchWizards& { return Wired(dispatch_.wizards); };
  if (n == tools::kActionWizard) Step([&] { wizards().StartActionWizard(); });
  if (n == tools::kControlWizard) Step([&] { wizards().StartControlWizard(); });
  // "0": the tutorial opens no file when it ends.
  if (n == tools::kGettingStarted) Step([&] { wizards().StartGettingStarted("0"); });
}

}  // namespace designer
