/*
 * Runs a design in a separate runtime and keeps the designer's panes, tools and storage in step
 * with it. Run compiles and releases the design through CopyTestFile, may show the options dialog,
 * picks a start decision and hands over to StartWizard. That starts the runtime, reopens the
 * working copy and fills the panes, or marks the start as pending while a copy is still under way.
 * Failure, cancelling and a lost runtime all lead to StopWizard, which puts the designer back. A
 * non-null mobjRuntime is what the steps test before they go on, and most calls to the host are
 * trapped one by one so that one failure does not skip the rest.
 */
#include "testmode/CcDecisionTest.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "testmode/TestModeText.h"
#include "testmode/frmDecisionValue.h"
#include "testmode/frmDecisionValues.h"
#include "testmode/frmTestMode.h"

namespace designer {

using automation::Variant;
using resources::LoadResString;

// Builds the panes and connects their events. It asks the host for its command bars at once, so
// the main view must already exist.
CcDecisionTest::CcDecisionTest(ITestHost& host) : host_(host) {
  mdicTestValues = std::make_shared<scripting::Dictionary>();
  mfrmDecisionValues = std::make_shared<frmDecisionValues>(host_.Bars());
  mfrmDecisionValue = std::make_shared<frmDecisionValue>();
  // Starts with just the unused slot 0; StartWizard resizes the list for each test run.
  maryPageIDs.assign(1, 0);
  auto& pane = *mfrmDecisionValues;
  pane.Timer1->setInterval(100);
  // Off until something enables it, so no tick arrives merely because the controller was made.
  pane.Timer1->setEnabled(false);
  pane.lvwDecisions->ItemClick.connect([this](forms::ListItem& item) { mlvwDecisions_ItemClick(item); });
  pane.Timer1->TimerEvent.connect([this] { mTimer_Timer(); });
  pane.aeeEdit->ButtonClick.connect([this](const std::string& key) { maeeEdit_ButtonClick(key); });
  pane.aeeEdit->KeyDown.connect([this](int16_t& key, int16_t shift) { maeeEdit_KeyDown(key, shift); });
  pane.aeeEdit->Abandon.connect([this] { maeeEdit_Abandon(); });
}

// Aborts the runtime directly rather than through StopWizard, which would reopen files and write
// to the log through the host.
CcDecisionTest::~CcDecisionTest() {
  PassOver("a runtime gone already needs no aborting", [&] {
    if (mobjRuntime) mobjRuntime->AbortWizard();
  });
  mobjRuntime.reset();
  mdicTestValues->RemoveAll();
  PassOver("a pane never made needs no unloading", [&] { mfrmDecisionValue->Unload(); });
  PassOver("a pane never made needs no unloading", [&] { mfrmDecisionValues->Unload(); });
}

// ---- run control ----

namespace {

namespace tools = resources::tools;

// The decision to start at: the one named, else decision 1, else the first
// in index order; nullptr when the design has none.
std::shared_ptr<CmDecisionItem> StartDecision(const Variant& key) {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) return nullptr;
  const std::string text = automation::CStr(key);
  // An empty or unknown key is no error. With decisions 4 and 7 only, the key "" fails here,
  // decision 1 does not exist, and the result is the first in index order.
  if (!text.empty() && decisions->Exists(key)) return decisions->Item(key);
  if (decisions->Exists(Variant(int16_t(1)))) return decisions->Item(Variant(int16_t(1)));
  // Indexes count from 1, so the count is checked before asking for the first.
  return decisions->Count() > 0 ? decisions->ItemByIndex(1) : nullptr;
}

// The path with its last three characters replaced.
std::string WithExtension(const std::string& path, const char* extension) {
  // The dot is kept: "plan.abc" with "tmp" gives "plan.tmp". A path under three characters is
  // replaced by the extension alone, which avoids a negative length.
  return path.size() < 3 ? std::string(extension) : path.substr(0, path.size() - 3) + extension;
}

}  // namespace

// The steps depend on their order: the design needs a path before it can be compiled, and a
// runtime before the dialog or the start.
void CcDecisionTest::Run() {
  const std::string source = "CcDecisionTest.Run";
  std::string path;
  Trap(source, [&] { path = host_.DocumentPath(); });
  // An unsaved design has no file to run. The user is told and offered Save As, and the path is
  // read again; if it is still empty, the save did not happen and nothing has been changed yet.
  if (path.empty()) {
    Trap(source, [&] { forms::MsgBox(LoadResString(12103), forms::vbOKOnly); });
    Trap(source, [&] { host_.FileSaveAs(); });
    Trap(source, [&] { path = host_.DocumentPath(); });
    if (path.empty()) return;
  }
  CopyTestFile();
  // CopyTestFile returns nothing, so a missing runtime is the sign that there is nothing to start.
  if (!mobjRuntime) return;
  if (mblnShowTestModeDlg) {
    Trap(source, [&] {
      // The dialog works on this controller, so its choices are in the fields read below.
      auto dialog = std::make_shared<frmTestMode>(*this);
      dialog->Show(forms::vbModal, host_.MainWindow());
      PassOver("a dialog closed by its own buttons is unloaded already", [&] { dialog->Unload(); });
    });
    if (mblnCancel) {
      // Reset here, or the next run would end as cancelled too. StopWizard is still needed,
      // because CopyTestFile has already released the document's storage.
      mblnCancel = false;
      StopWizard();
      return;
    }
  }
  std::string start;
  Trap(source, [&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    // From-first wins if both flags are set. If decision 1 has no name to give, StartDecision
    // supplies the first in index order. With from-selected and no selection, start stays empty
    // and StartWizard falls back in the same way.
    if (mblnFromFirst) {
      start = GetDecisionName("1");
      if (start.empty())
        if (auto first = StartDecision(Variant(std::string()))) start = GetDecisionName(std::to_string(first->intID()));
    } else if (mblnFromSelected) {
      if (decisions && decisions->Selected()) start = GetDecisionName(std::to_string(decisions->Selected()->intID()));
    } else {
      start = mstrFromDecision;
    }
  });
  StartWizard(mblnStepThrough, Variant(start));
  // StartWizard stops the whole test when it finds no start decision, which clears the runtime;
  // the tools must not then be switched to their running state.
  if (!mobjRuntime) return;
  // Needed for a pending start, where StartWizard returned before it opened the panes.
  OpenPanes();
  Trap(source, [&] { host_.ClearStatus(); });
  Trap(source, [&] { host_.AddLog(LoadResString(14203)); });
  // The reverse of ResetRunTools: while a test runs, only the stop tool is available.
  Trap(source, [&] { host_.setToolEnabled("mnuProject", tools::kRunTest, false); });
  Trap(source, [&] { host_.setToolEnabled("mnuProject", tools::kStopTest, true); });
  ShowView();
}

void CcDecisionTest::CopyTestFile() {
  const std::string source = "CcDecisionTest.CopyTestFile";
  bool compiled = false;
  Trap(source, [&] { compiled = host_.CompileIntoThisFile(); });
  // Leaves before the storage is released, so a failed compile keeps the document open as it was.
  if (!compiled) return;
  std::string path, working;
  bool readOnly = false;
  Trap(source, [&] { path = host_.DocumentPath(); });
  Trap(source, [&] { working = host_.WorkingCopyPath(); });
  Trap(source, [&] { readOnly = host_.DocumentReadOnly(); });
  // Comes after the compile and the questions above, and before the runtime is given the file.
  // From here on, every way out has to get the working copy opened again.
  Trap(source, [&] { host_.SaveAndReleaseStorage(); });
  // A runtime left from an earlier run is used again and keeps the loss handler it was given when
  // made.
  if (!mobjRuntime)
    Trap(source, [&] {
      mobjRuntime = host_.CreateRuntime();
      // Held weakly: the controller owns the runtime, so a strong reference in the runtime's
      // handler would keep both alive for ever.
      std::weak_ptr<automation::Dispatch> self = shared_from_this();
      ITestRuntime* runtime = mobjRuntime.get();
      mobjRuntime->OnLost([self, runtime] {
        auto test = std::static_pointer_cast<CcDecisionTest>(self.lock());
        // A late report from a runtime that has since been replaced or dropped does not match, and
        // so cannot stop the current test.
        if (test && test->mobjRuntime.get() == runtime) test->RuntimeLost();
      });
    });
  Trap(source, [&] {
    // Turns a failed creation into a reported error instead of a call through a null pointer.
    if (!mobjRuntime) automation::Raise(automation::errObjectNotSet);
    mobjRuntime->RegisterEvent(shared_from_this(), kTestEventMask);
  });
  if (path.empty()) {
    Trap(source, [&] { forms::MsgBox(LoadResString(12103), forms::vbOKOnly); });
    StopWizard();
    mobjRuntime.reset();
    return;
  }
  // The document's own working copy is preferred. Without one, the name is derived from the path,
  // so "plan.abc" is tested as "plan.tmp".
  mstrTestFile = working.empty() ? WithExtension(path, "tmp") : working;
  // A design that cannot be saved back is run from its working copy, which
  // never goes over the design.
  designFile_ = readOnly ? mstrTestFile : path;
  Trap(source, [&] {
    if (mobjRuntime && !readOnly) mobjRuntime->Copy(mstrTestFile, path);
  });
}

// Can be called by Run or directly through the member table, so it fills in whatever CopyTestFile
// would have prepared.
void CcDecisionTest::StartWizard(bool blnTestMode, const Variant& varIndexKey) {
  const std::string source = "CcDecisionTest.StartWizard";
  if (!mobjRuntime) {
    StopWizard();
    return;
  }
  Trap(source, [&] { mobjRuntime->setTestMode(blnTestMode); });
  auto start = StartDecision(varIndexKey);
  if (!start) {
    Trap(source, [&] { forms::MsgBox(LoadResString(kNoStartDecision), forms::vbOKOnly); });
    StopWizard();
    return;
  }
  // Kept in a member, so the chosen start is still known after a return with the start pending.
  mstrStartKey = DisplayName(*start);
  bool pending = false;
  Trap(source, [&] { pending = mobjRuntime->CopyRunning(); });
  // The rules file may not be ready while a copy runs. The flag records that a start is owed;
  // StopWizard clears it, so a stopped test leaves none behind.
  if (pending) {
    mblnStartPending = true;
    return;
  }
  if (mstrTestFile.empty()) Trap(source, [&] {
      const std::string working = host_.WorkingCopyPath();
      mstrTestFile = working.empty() ? WithExtension(host_.DocumentPath(), "tmp") : working;
    });
  if (designFile_.empty()) Trap(source, [&] { designFile_ = host_.DocumentPath(); });
  mblnAwaitingGo = false;
  mblnNextWithoutGo = false;
  // The rules file has to be set before the runtime is started.
  bool started = Trap(source, [&] {
    mobjRuntime->setRulesFile(designFile_);
    mobjRuntime->StartWizard();
  });
  mblnStartPending = false;
  // Done even if the start failed, because CopyTestFile left the document without storage.
  Trap(source, [&] { host_.OpenWorkingCopy(mstrTestFile); });
  EmptyPanes();
  // Checked only after the storage is back and old values are cleared; a runtime lost meanwhile
  // also ends the start here.
  if (!started || !mobjRuntime) return;
  if (blnTestMode) {
    const int16_t number = start->intID();
    Trap(source, [&] { mobjRuntime->GotoDecision(number); });
    Trap(source, [&] { host_.DeHilightEntities(); });
    Trap(source, [&] { SetDecisionList(DisplayName(*start), GetDefault(start), LoadResString(kCurrent)); });
    Trap(source, [&] { host_.SelectDecision(number); });
    Trap(source, [&] {
      const auto& group = start->Group();
      const int32_t n = group ? group->Count() : 0;
      // Slot 0 is unused, slot 1 holds the start decision and slot i + 1 holds group member i. A
      // group of 3 needs 5 slots, with its members in 2 to 4.
      maryPageIDs.assign(size_t(n) + 2, 0);
      maryPageIDs[1] = number;
      CmDecisionManager* decisions = ApplicationDecisions();
      for (int32_t i = 1; i <= n && decisions; ++i) {
        const std::string name = EntryText(group->Item(Variant(i)));
        // A group entry naming no existing decision is skipped and its slot stays 0, so later
        // members keep their places.
        if (!decisions->Exists(Variant(name))) continue;
        auto member = decisions->Item(Variant(name));
        SetDecisionList(name, GetDefault(member), LoadResString(kCurrent));
        maryPageIDs[size_t(i) + 1] = member->intID();
      }
    });
    mblnAwaitingGo = true;
    Trap(source, [&] {
      // The combo is null until the selector pane has been made.
      if (forms::ComboBox* combo = host_.CLCombo()) {
        combo->Clear();
        for (const auto& name : host_.SelectorNames()) combo->AddItem(name);
      }
    });
  } else {
    // Outside test mode nothing waits for the user's go, so the runtime moves on to its first page
    // at once.
    Trap(source, [&] { mobjRuntime->NextPage(); });
  }
  OpenPanes();
  ShowView();
}

// Puts the designer back whether or not a runtime exists, so failing steps can call it at any
// point.
void CcDecisionTest::StopWizard() {
  const std::string source = "CcDecisionTest.StopWizard";
  if (!mstrTestFile.empty()) {
    try {
      host_.OpenWorkingCopy(mstrTestFile);
    } catch (const automation::Error& e) {
      // The working copy may not have been written yet, so a missing file is passed over; other
      // errors are reported and the clean-up goes on.
      if (e.Number() != automation::errFileNotFound) ReportError(e, source);
    }
  }
  mblnStartPending = false;
  AbortRuntime();
  mdicTestValues->RemoveAll();
  ResetRunTools();
  Trap(source, [&] { host_.RecalcLayout(); });
  HideDecisionValues();
  HideCLValues();
  Trap(source, [&] { host_.RecalcLayout(); });
  Trap(source, [&] { host_.AddLog(LoadResString(14204)); });
}

void CcDecisionTest::RuntimeLost() {
  if (!mobjRuntime) return;
  // Cleared before the message box, so a second report while the box is open returns at the check
  // above, and StopWizard makes no call to the dead runtime.
  mobjRuntime.reset();
  Trap("CcDecisionTest.RuntimeLost", [&] { forms::MsgBox(LoadResString(kRuntimeLost), forms::vbOKOnly); });
  StopWizard();
}

// ---- helpers ----

void CcDecisionTest::AbortRuntime() {
  if (!mobjRuntime) return;
  // Moved out first, so mobjRuntime is already null while the abort runs. A loss reported during
  // it no longer matches in the OnLost handler and shows no message.
  TestRuntimePtr runtime = std::move(mobjRuntime);
  PassOver("a runtime gone already needs no aborting", [&] { runtime->AbortWizard(); });
}

void CcDecisionTest::ResetRunTools() {
  Trap("CcDecisionTest.StopWizard", [&] { host_.setToolEnabled("mnuProject", tools::kRunTest, true); });
  Trap("CcDecisionTest.StopWizard", [&] { host_.setToolEnabled("mnuProject", tools::kStopTest, false); });
}

void CcDecisionTest::ShowView() {
  if (mobjRuntime) Trap("CcDecisionTest.ShowView", [&] { mobjRuntime->ShowView(); });
}

void CcDecisionTest::HideView() {
  if (mobjRuntime) Trap("CcDecisionTest.HideView", [&] { mobjRuntime->HideView(); });
}

void CcDecisionTest::OpenPanes() {
  if (mblnShowDecisionValues) ShowDecisionValues();
  if (mblnShowCLValues) ShowCLValues();
}

// Clears values of the previous run before StartWizard adds new ones. The selector controls may
// not exist yet, hence the null checks.
void CcDecisionTest::EmptyPanes() {
  mfrmDecisionValues->lvwDecisions->ListItems().Clear();
  if (forms::ComboBox* combo = host_.CLCombo()) combo->Clear();
  if (forms::ListBox* items = host_.CLItems()) items->Clear();
}

const automation::MemberTable& CcDecisionTest::Members() const {
  using automation::Args;
  // Built once and shared by all instances, so the handlers take the controller as self and
  // capture nothing.
  static const automation::MemberTable t =
      automation::MemberBuilder<CcDecisionTest>()
          .method("HandleEvent", 1,
                  [](CcDecisionTest& self, Args& a) {
                    std::vector<std::string> tags;
                    // Tags are optional: a missing or non-array argument gives an empty list
                    // instead of an error.
                    if (a.size() > 1 && a.at(1).IsArray()) {
                      const automation::SafeArray& array = a.at(1).Array();
                      for (size_t i = 0; i < array.Size(); ++i) tags.push_back(automation::CStr(array.Data()[i]));
                    }
                    std::string reply = a.size() > 3 ? automation::CStr(a.at(3)) : std::string();
                    const bool result =
                        self.HandleEvent(automation::CLng(a.at(0)), tags,
                                         a.size() > 2 ? automation::CStr(a.at(2)) : std::string(), reply);
                    // Writes the reply back into the argument, so a caller that passed a fourth
                    // one can read the answer there. With fewer arguments the reply is dropped.
                    if (a.size() > 3) a[3] = Variant(reply);
                    return Variant(result);
                  })
          .method("StartWizard", 2,
                  [](CcDecisionTest& self, Args& a) {
                    // Without a second argument the key is an empty variant, so StartDecision
                    // chooses decision 1 or the first one.
                    self.StartWizard(automation::CBool(a.at(0)), a.size() > 1 ? a.at(1) : Variant());
                    return Variant();
                  })
          .method("StopWizard", 3,
                  [](CcDecisionTest& self, Args&) {
                    self.StopWizard();
                    return Variant();
                  })
          .method("Run", 4,
                  [](CcDecisionTest& self, Args&) {
                    self.Run();
                    return Variant();
                  })
          .get("Running", 5, [](CcDecisionTest& self, Args&) { return Variant(self.Running()); })
          .build();
  return t;
}

}  // namespace designer
