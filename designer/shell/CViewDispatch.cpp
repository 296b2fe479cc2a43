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
#include "shell/CView.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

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
    default:
      return false;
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
  } catch (const std::bad_weak_ptr&) {
  }
  bool refused = false;
  Step([&] { refused = dispatch_.document && dispatch_.document->Busy(); });
  if (refused) return;
  Step([&] { refused = IsBuilderRunning(true); });
  if (refused) return;

  DisabledWindow disabled(*this, dispatchDepth_);
  int32_t n = 0;
  Step([&] { n = tool.ToolID(); });
  if (n >= 100 && n <= 199) {
    FileTool(tool, n);
  } else if (n >= 200 && n <= 299) {
    EditTool(n);
  } else if (n >= 300 && n <= 399) {
    ViewMenuTool(tool, n);
  } else if (n >= 500 && n <= 599) {
    FormatTool(tool, n);
  } else if (n >= 600 && n <= 699) {
    WindowTool(n);
  } else if (n >= 700 && n <= 799) {
    HelpTool(n);
  } else if (n >= 1300 && n <= 1399) {
    ProjectTool(n);
  } else if (n >= 900 && n <= 999) {
    SelectorTool(n);
  } else if (n >= 1000 && n <= 1199) {
    TreeTool(tool, n);
  } else if (n >= 1400 && n <= 1402) {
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
    case 101: return Step([&] { file().FileNew(); });
    case 102: return Step([&] { file().FileOpen({}); });
    case 103: return Step([&] { file().FileClose(); });
    case 104: return Step([&] { file().FileSave(); });
    case 105: return Step([&] { file().FileSaveAs(); });
    case 106: return Step([&] { file().PrintFile(); });
    case 107: return Step([&] { file().FilePrintPreview(); });
    case 108: return Step([&] { file().FilePageSetup(); });
    case 109: return Step([&] { file().FileExit(); });
    case 110:
    case 111:
    case 112:
    case 113: return Step([&] { file().FileOpen(tool.Caption()); });
    case 114: return Step([&] { file().ShowPropertiesForm(); });
    case 121: return Step([&] { Wired(dispatch_.pictures).add({}); });
    case 122: return Step([&] { Wired(dispatch_.selectors).Import({}); });
    case 123:
    case 133: return Step([&] { Message("not implemented yet"); });
    case 131: return Step([&] { Wired(dispatch_.pictures).Export({}, {}); });
    case 132: return Step([&] { Wired(dispatch_.selectors).Export({}); });
    case 180: return updated(1, " Check controls ");
    case 181: return updated(12, " Command controls ");
    case 182: {
      // Said only of a decision that was there to remove.
      bool exists = false;
      Step([&] { exists = Decisions().Exists(automation::Variant("FinishLink")); });
      if (exists) Step([&] { Decisions().Remove(automation::Variant("FinishLink")); });
      return Step([&] {
        Message(exists ? "The FinishLink has been removed from the Model" : "There is no FinishLink in the Model.");
      });
    }
    case 183: return Step([&] { file().UpdateSort(); });
    default: return;
  }
}

void CView::EditTool(int32_t n) {
  const auto edit = [&]() -> IDispatchEdit& { return Wired(dispatch_.edit); };
  switch (n) {
    case 201: return Step([&] { edit().UndoCommand(); });
    case 202: return Step([&] { edit().RedoCommand(); });
    case 203: return Step([&] { edit().Cut(); });
    case 204: return Step([&] { edit().Copy(); });
    case 205: return Step([&] { edit().Paste(); });
    case 206: return Step([&] { edit().Clear(); });
    case 207: return Step([&] { edit().SelectAll(); });
    case 208: return Step([&] { edit().DeSelectAll(); });
    case 209: return Step([&] { edit().Find(); });
    case 210: return Step([&] { edit().FindNext(); });
    case 211: return Step([&] { edit().Replace(); });
    case 212: return Step([&] { Wired(dispatch_.dialogs).ShowPreferences(); });
    case 213: return Step([&] { Wired(dispatch_.dialogs).ShowSpellCheck(); });
    case 214: {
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
  const bool toggles = (n >= 300 && n <= 319) || n == 350 || n == 351;
  bool checked = false;
  if (toggles) Step([&] {
      tool.setChecked(!tool.Checked());
      checked = tool.Checked();
    });
  const auto canvas = [&]() -> IDispatchCanvas& { return Wired(dispatch_.canvas); };
  const auto panes = [&]() -> IDispatchPanes& { return Wired(dispatch_.panes); };
  const auto band = [&](const char* name) {
    Step([&] {
      if (checked)
        ShowToolBar(name);
      else
        HideToolBar(name);
    });
  };
  switch (n) {
    case 301: band("barStandard"); break;
    case 302: band("barDecisionTree"); break;
    case 303: band("barCriteriaList"); break;
    case 304: band("sb"); break;
    case 305: Step([&] { checked ? panes().ShowProject() : panes().HideProject(); }); break;
    case 306: Step([&] { checked ? panes().ShowProperties() : panes().HideProperties(); }); break;
    case 307: Step([&] { checked ? canvas().ShowThumbNail() : canvas().HideThumbNail(); }); break;
    case 308: Step([&] { checked ? ShowLog() : HideLog(); }); break;
    case 309: PreviewTool(tool, checked); break;
    case 310:
    case 311:
    case 312: ZoomTool(n, checked); break;
    case 313: Step([&] { canvas().RestoreView(); }); break;
    case 314: Step([&] { checked ? panes().ShowCtlPreview() : panes().HideCtlPreview(); }); break;
    case 350:
    case 351: ValuesTool(tool, n, checked); break;
    case 320: Step([&] { canvas().Zoom(25); }); break;
    case 321: Step([&] { canvas().Zoom(50); }); break;
    case 322: Step([&] { canvas().Zoom(75); }); break;
    case 323: Step([&] { canvas().Zoom(100); }); break;
    case 330: {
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
    case 340: Step([&] { Wired(dispatch_.dialogs).ShowOptions(); }); break;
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
    case 310:
      check("mnuZoom", 311, false);
      check("mnuZoom", 312, false);
      check("mnuDecisionTree", 1003, true);
      check("barDecisionTree", 1003, true);
      Step([&] { Wired(canvas).setLeftClickCommand(1003); });
      break;
    case 311:
      check("mnuView", 310, false);
      check("mnuZoom", 312, false);
      check("barDecisionTree", 1007, true);
      Step([&] { Wired(canvas).setLeftClickCommand(1007); });
      break;
    default:
      check("mnuView", 310, false);
      check("mnuZoom", 311, false);
      check("mnuZoom", 312, true);
      check("barDecisionTree", 1008, true);
      Step([&] { Wired(canvas).setLeftClickCommand(1008); });
      break;
  }
}

void CView::ValuesTool(forms::Tool& tool, int32_t n, bool checked) {
  const auto test = [&]() -> IDispatchTest& { return Wired(dispatch_.test); };
  const bool decisions = n == 350;
  Step([&] { decisions ? test().setAutoShowDecisionValues(checked) : test().setAutoShowCLValues(checked); });
  bool running = false;
  Step([&] { running = test().Running(); });
  if (!running) return Step([&] { tool.setEnabled(false); });
  Step([&] { tool.setEnabled(true); });
  Step([&] {
    if (decisions)
      checked ? test().ShowDecisionValues() : test().HideDecisionValues();
    else
      checked ? test().ShowCLValues() : test().HideCLValues();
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
    case 504: Step([&] { panes->setHeadingBold(checked); }); break;
    case 505: Step([&] { panes->setHeadingItalic(checked); }); break;
    case 506: Step([&] { panes->setHeadingUnderline(checked); }); break;
    default: break;
  }
  Step([&] { panes->FocusHeading(); });
}

void CView::WindowTool(int32_t n) {
  int16_t arrangement = -1;
  switch (n) {
    case 601: arrangement = forms::vbTileHorizontal; break;
    case 602: arrangement = forms::vbTileVertical; break;
    case 603: arrangement = forms::vbCascade; break;
    case 604: arrangement = forms::vbArrangeIcons; break;
    default: return;
  }
  Step([&] { MainWindow().Arrange(arrangement); });
}

void CView::HelpTool(int32_t n) {
  if (n == 701) Step([&] { Wired(dispatch_.dialogs).OpenHelp("help/p3.htm"); });
  if (n == 702) Step([&] { Wired(dispatch_.dialogs).OpenHelp("help/book1.htm"); });
}

void CView::SelectorTool(int32_t n) {
  const auto lists = [&]() -> IDispatchSelectors& { return Wired(dispatch_.selectors); };
  switch (n) {
    case 901: return Step([&] { lists().NewList(); });
    case 902: return Step([&] { lists().EditList({}); });
    case 903: return Step([&] { lists().DeleteList({}); });
    case 904: return Step([&] { lists().RenameColumn(); });
    case 905: return Step([&] { lists().InsertColumn(); });
    case 906: return Step([&] { lists().DeleteColumn(); });
    case 907: return Step([&] { lists().InsertRow(); });
    case 908: return Step([&] { lists().DeleteRow(); });
    case 912: return Step([&] { lists().RenameList({}, {}); });
    case 913: return Step([&] { lists().Import({}); });
    case 914: return Step([&] { lists().Export({}); });
    default: return;  // 909-911: the Edit tools cut, copy and paste cells
  }
}

void CView::TreeTool(forms::Tool& tool, int32_t n) {
  const auto canvas = [&]() -> IDispatchCanvas& { return Wired(dispatch_.canvas); };
  if (n <= 1019) {
    Step([&] { canvas().setLeftClickCommand(n); });
    return Step([&] { tool.setChecked(true); });
  }
  if (n <= 1099) {
    switch (n) {
      case 1020: return Step([&] { canvas().RestoreView(); });
      case 1021: return Step([&] { canvas().ZoomExtents(); });
      case 1022: return Step([&] { canvas().Remove(Need(Decisions().Selected().get()).intID()); });
      case 1023: {
        const auto test = [&]() -> IDispatchTest& { return Wired(dispatch_.test); };
        Step([&] { test().setStartFromFirst(false); });
        Step([&] { test().setStartFromSelected(true); });
        Step([&] { test().setStepThrough(true); });
        return Step([&] { test().Run(); });
      }
      case 1024: return Step([&] { canvas().AddNew(canvas().MouseX(), canvas().MouseY(), 1, {}); });
      default: return;
    }
  }
  if (n == 1101 || n == 1102) {
    bool checked = false;
    Step([&] {
      tool.setChecked(!tool.Checked());
      checked = tool.Checked();
    });
    Step([&] { n == 1101 ? canvas().setShowGridLines(checked) : canvas().setSnapToGrid(checked); });
  } else if (n >= 1130 && n <= 1145) {
    Step([&] { canvas().setControl(n); });
  } else if (n >= 1150 && n <= 1152) {
    Step([&] { canvas().setLineStyle(n); });
    Step([&] { canvas().Refresh(false); });
  } else if (n >= 1153 && n <= 1155) {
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
    Step([&] { BandTool("mnuProject", 1302).setEnabled(stop); });
    Step([&] { BandTool("mnuProject", 1303).setEnabled(run); });
  };
  switch (n) {
    case 1301: return openCanvas();
    case 1302:
      Step([&] { test().StopWizard(); });
      return runAndStop(false, true);
    case 1303: {
      runAndStop(true, false);
      bool running = false;
      Step([&] { running = test().Running(); });
      if (running) return;
      openCanvas();
      return Step([&] { test().Run(); });
    }
    case 1304: return Step([&] { pictures().add({}); });
    case 1305: return Step([&] { pictures().View({}); });
    case 1306: return Step([&] { pictures().Remove({}); });
    case 1307: return Step([&] { pictures().Export({}, {}); });
    case 1308: return Step([&] { pictures().Rename({}, {}); });
    case 1309: return Step([&] { dialogs().ShowTestModeOptions(); });
    case 1320: return Step([&] { file().CompileToRVQ(); });
    case 1321: return Step([&] { file().CompileToPWQ(); });
    case 1322: return Step([&] { dialogs().ShowPwqCompile(); });
    case 1323: return Step([&] { dialogs().ShowFileType(); });
    case 1324: return Step([&] { dialogs().ShowRVQCompile(); });
    default: return;
  }
}

void CView::WizardTool(int32_t n) {
  const auto wizards = [&]() -> IDispatchWizards& { return Wired(dispatch_.wizards); };
  if (n == 1400) Step([&] { wizards().StartActionWizard(); });
  if (n == 1401) Step([&] { wizards().StartControlWizard(); });
  // "0": the tutorial opens no file when it ends.
  if (n == 1402) Step([&] { wizards().StartGettingStarted("0"); });
}

}  // namespace designer
