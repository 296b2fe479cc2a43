// The test run controller: runs the edited design in the desktop runtime and
// keeps the run tied to the designer. It is the runtime's listener
// (HandleEvent, mask 4039): it answers the runtime's requests for rules
// records and values, follows the run on the canvas, in the log and in the
// decision-values pane, and ends the test when the runtime does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "scripting/Dictionary.h"
#include "testmode/TestModeServices.h"

namespace forms {
class ComboBox;
class ListItem;
}  // namespace forms

namespace designer {

class CmDecisionItem;
class frmDecisionValue;
class frmDecisionValues;

// The listener events of the runtime (its rvEventID bits).
enum TestEvent : int32_t {
  evButtonNext = 1,
  evNewPage = 2,
  evAbort = 4,
  evError = 64,
  evGetDecision = 128,
  evGetDecisionValue = 256,
  evGetList = 512,
  evFileCopyDone = 1024,
  evActionsExecuted = 2048,
};
inline constexpr int32_t kTestEventMask = 4039;
// The runtime's own error code, as its Error event sends it.
inline constexpr int32_t kRuntimeOwnError = int32_t(0x80040201);

class CcDecisionTest : public automation::Dispatch {
 public:
  // The host outlives the controller. The pane is made and bound here.
  explicit CcDecisionTest(ITestHost& host);
  ~CcDecisionTest() override;
  CcDecisionTest(const CcDecisionTest&) = delete;
  CcDecisionTest& operator=(const CcDecisionTest&) = delete;

  // The settings (the options dialogs write them; the designer's settings keep
  // all but mblnCancel).
  bool mblnShowDecisionValues = false;
  bool mblnShowCLValues = false;
  bool mblnShowTestModeDlg = true;
  bool mblnStepThrough = false;
  bool mblnFromFirst = false;
  bool mblnFromSelected = false;
  std::string mstrFromDecision;
  bool mblnPromptUser = false;
  bool mblnCancel = false;

  // The Test command: compile, save and copy, the options dialog, the start.
  void Run();
  // Compiles and saves the design, makes sure a registered runtime exists
  // and has it copy the working copy over the design file.
  void CopyTestFile();
  // Starts the runtime's wizard at the decision (name or number); only
  // records the start while the runtime's file copy is pending.
  void StartWizard(bool blnTestMode, const automation::Variant& varIndexKey);
  // Ends the run from the designer's side: working copy reopened, runtime
  // aborted and released, tools reset, panes hidden, 14204 logged.
  void StopWizard();
  // A runtime object is held.
  bool Running() const { return mobjRuntime != nullptr; }
  // The runtime's process is gone: a message, then the run ends as
  // StopWizard ends it (the working copy reopened, nothing lost).
  void RuntimeLost();

  // The listener call; rparam is the reply. Errors are reported
  // ("CcDecisionTest.HandleEvent") after the runtime's AbortWizard.
  bool HandleEvent(int32_t vEventMask, const std::vector<std::string>& aryDecisions, const std::string& vparam,
                   std::string& rparam);

  // Stores a value for the decision (name or number) without touching the pane.
  void SetDecision(const std::string& strIndexKey, const automation::Variant& varNewValue);

  void ShowDecisionValues();
  void HideDecisionValues();
  void ShowCLValues();
  void HideCLValues();

  // The pieces a test or the shell looks at.
  frmDecisionValues& DecisionValuesPane() { return *mfrmDecisionValues; }
  frmDecisionValue& ValueDialog() { return *mfrmDecisionValue; }
  scripting::Dictionary& TestValues() { return *mdicTestValues; }
  const std::vector<int16_t>& PageIDs() const { return maryPageIDs; }
  bool AwaitingGo() const { return mblnAwaitingGo; }
  bool NextWithoutGo() const { return mblnNextWithoutGo; }
  bool StartPending() const { return mblnStartPending; }
  int16_t GoTarget() const { return mintGoTarget; }
  const std::string& TestFile() const { return mstrTestFile; }

  const automation::MemberTable& Members() const override;

 private:
  // Events (Part of HandleEvent).
  void OnGetDecision(const std::string& vparam, std::string& rparam);
  void OnNewPage();
  void OnButtonNext(const std::string& rparam);
  bool OnActionsExecuted(const std::string& vparam, std::string& rparam);
  void OnAbort();
  void OnError(const std::string& vparam);
  void OnGetDecisionValue(const std::string& vparam, std::string& rparam);
  bool SkipDecision(const std::shared_ptr<CmDecisionItem>& item);
  int16_t GetNextDecision(const std::shared_ptr<CmDecisionItem>& item);

  // Referenced values.
  void SetDecisionList(const std::string& name, const automation::Variant& value, const std::string& status);
  std::string ReplaceReferences(const std::string& text);
  void AddActions(const std::string& text);
  // The prompt rule: whether the user is asked for an unstored decision.
  bool ShouldPrompt(int16_t number);

  // The pane's editor.
  void mlvwDecisions_ItemClick(forms::ListItem& item);
  void mTimer_Timer();
  void ItemSelect();
  void maeeEdit_ButtonClick(const std::string& key);
  void maeeEdit_KeyDown(int16_t& keyCode, int16_t shift);
  void maeeEdit_Abandon();
  void mcboCL_Click();
  // The chosen selector's items as the runtime holds them now, in the
  // selector-values pane; nothing when no selector is chosen.
  void ListCLItems();

  // Helpers.
  void EnterStartDecision(int16_t number);
  void EmptyPanes();
  void OpenPanes();
  void ShowView();
  void HideView();
  void AbortRuntime();
  void ResetRunTools();

  ITestHost& host_;
  TestRuntimePtr mobjRuntime;
  std::shared_ptr<frmDecisionValues> mfrmDecisionValues;
  std::shared_ptr<frmDecisionValue> mfrmDecisionValue;
  std::shared_ptr<scripting::Dictionary> mdicTestValues;
  std::string mstrTestFile;
  std::string mstrStartKey;
  // The design file the runtime runs (the path remembered at the copy).
  std::string designFile_;
  bool mblnStartPending = false;
  // Positions 1 to n: the numbers of the decisions on the runtime's page.
  std::vector<int16_t> maryPageIDs;
  bool mblnAwaitingGo = false;
  bool mblnNextWithoutGo = false;
  int16_t mintGoTarget = 0;
  int16_t mintEditRow = 0;
  // The selector combo whose Click is bound to mcboCL_Click.
  forms::ComboBox* comboBound_ = nullptr;
};

}  // namespace designer
