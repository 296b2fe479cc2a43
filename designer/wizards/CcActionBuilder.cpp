/*
 * Drives one run of the Action Wizard: StartWizard creates the runtime and asks for its first
 * page, and from then on the runtime's events arrive in HandleEvent, which fills lists, carries
 * out requests and notes errors. Answers are read and written by name through Text and SetText,
 * while options added on the pages wait in mcolNewOptions until they are saved. Steps that can
 * fail run inside Trap, so a failing one leaves its default value and the next still runs. Abort,
 * StopWizard and RuntimeLost all pass through WizardEnded, which enables the canvas again.
 */
#include "wizards/CcActionBuilder.h"

#include "automation/Conversions.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "wizards/CcGettingStarted.h"
#include "wizards/ActionBuilderLists.h"

namespace designer {

using automation::Variant;

namespace {

constexpr const char* kHandleEvent = "CcActionBuilder.HandleEvent";
// The list WHEN's entries, and the "when_value" each stands for.
constexpr int32_t kWhenTexts[] = {11700, 11701, 11702, 11703};
// Index i belongs to kWhenTexts[i], and SetWhenValue translates by position, so the two arrays
// must change together. SaveAction and ActionGroup compare with these exact strings.
constexpr const char* kWhenValues[] = {"always", "this control's value", "another control's value", "expression"};

std::string Op(const char* name) { return std::string("CcActionBuilder.") + name; }

}  // namespace

// The use matters for three groups only. A string box gives "options" for SetupInputType and
// "string" otherwise; ctlDone gives "options" for SetDecisionValue and "none" otherwise; the third
// group is the codes not listed.
std::optional<std::string> InputTypeFor(int16_t code, InputTypeUse use) {
  switch (code) {
    case ctlNumBox: return "integer";
    case ctlRealNumBox:
    case ctlNumSlide: return "real";
    case ctlStringBox:
    case ctlTextArea: return use == InputTypeUse::SetupInputType ? "options" : "string";
    case ctlInfo:
    case ctlDone: return use == InputTypeUse::SetDecisionValue ? "options" : "none";
    case ctlRadio:
    case ctlCheck:
    case ctlList:
    case ctlMultiList:
    case ctlDList:
    case ctlCombo:
    case ctlDCombo:
    case ctlSlide:
    case ctlCommand: return "options";
    default:
      // At the start an unlisted code sets nothing, so InputType keeps the value it has; the other
      // uses fall back to "options".
      if (use == InputTypeUse::Start) return std::nullopt;
      return "options";
  }
}

CcActionBuilder::CcActionBuilder(IActionBuilderHost& host) : host_(host) {}

CcActionBuilder::~CcActionBuilder() {
  PassOver("a run ended already has nothing to abort", [&] { AbortRun(); });
}

// Decides both where options are read from (the dialog's own list or the design) and where SaveAll
// puts the composed actions.
bool CcActionBuilder::FromDialog() const { return mfrmCaller && mfrmCaller->Name() == kDecisionPropertiesName; }

// mcstActions and mcolChanged are left alone: the wizard may send CLEAR between two actions, and
// the lines composed so far must survive it.
void CcActionBuilder::Clear() {
  mcolNewOptions.clear();
  mcstKeyword.clear();
}

void CcActionBuilder::StartWizard(std::shared_ptr<IActionCaller> caller) {
  const std::string source = Op("StartWizard");
  // A run under way ends first, so its late Abort cannot end this one.
  if (Runtime() || mblnRunning) {
    PassOver("a run ended already has nothing to abort", [&] { AbortRun(); });
    // The earlier run left the canvas disabled. It is enabled here because a new start that fails
    // returns without touching it.
    WizardEnded();
  }
  mcstActions.clear();
  mcolChanged.clear();
  mstrError.clear();
  mblnAnotherAction = false;
  Clear();
  mfrmCaller = std::move(caller);
  // Two texts are collected: failure holds an error thrown by the calls below, mstrError the text
  // HandleEvent stored from an error event meanwhile. The message prefers mstrError.
  std::string failure;
  try {
    IWizardRuntime& runtime = CreateRun([this] { return host_.CreateRuntime(); },
                                        WizardFile(host_.ProgramFolder(), kActionBuilderFile), kActionBuilderMask);
    runtime.StartWizard();
  } catch (const automation::Error& e) {
    // An empty failure means success further down, so an error without a description must still
    // give a text, such as "Error 91".
    failure = e.Description().empty() ? "Error " + std::to_string(e.Number()) : e.Description();
  }
  if (mstrError.empty() && failure.empty() && Runtime()) {
    CmDecisionManager* decisions = ApplicationDecisions();
    // InputType is set before NextPage, so the first page is already built with the selected
    // decision's type.
    if (decisions && decisions->Selected()) SetInputType(decisions->Selected()->intControl(), InputTypeUse::Start);
    Trap(source, [&] {
      if (Runtime()) Runtime()->NextPage(false);
    });
  }
  // NextPage can itself bring in an error event, or an Abort that releases the runtime, so all the
  // conditions are tested again after it.
  if (!mstrError.empty() || !failure.empty() || !Runtime()) {
    PassOver("a start that failed is the error shown", [&] { AbortRun(); });
    ReleaseRun();
    const std::string text = !mstrError.empty() ? mstrError : failure;
    forms::MsgBox(text.empty() ? "The wizard ended while it started." : text, forms::vbOKOnly | forms::vbExclamation,
                  kWizardErrorTitle);
    return;
  }
  // Reached only by a start that worked, so a failed one leaves Running false and never disables
  // the canvas.
  mblnRunning = true;
  Trap(source, [&] { host_.setCanvasDisabled(true); });
  // The page window is a normal window of the runtime's process already.
}

// Does not release the runtime, because HideWizard still needs it; StopWizard and the Abort event
// release it afterwards. The two host calls are trapped apart, so a failure in one does not keep
// the other from running.
void CcActionBuilder::WizardEnded() {
  Clear();
  mblnRunning = false;
  Trap(Op("WizardEnded"), [&] { host_.setCanvasDisabled(false); });
  Trap(Op("WizardEnded"), [&] { host_.ClearGTMsgHook(); });
  HideWizard();
}

// The order counts: the window is hidden while the runtime is still there, then the run is aborted
// and released, and only then does the focus go back to the caller.
void CcActionBuilder::StopWizard() {
  WizardEnded();
  Trap(Op("StopWizard"), [&] { AbortRun(); });
  ReleaseRun();
  Trap(Op("StopWizard"), [&] {
    if (mfrmCaller && mfrmCaller->Visible()) mfrmCaller->SetFocus();
  });
  // The controller shares ownership of the caller, so this lets go of it once the focus is back.
  mfrmCaller.reset();
}

void CcActionBuilder::RuntimeLost() {
  // The canvas is enabled before the message box, which waits for the user.
  WizardEnded();
  forms::MsgBox("The Action Wizard ended unexpectedly.", forms::vbOKOnly | forms::vbExclamation, kWizardErrorTitle);
}

void CcActionBuilder::ShowWizard() {
  if (mblnHiddenForDialog) return;
  Trap(Op("ShowWizard"), [&] {
    if (!Runtime()) automation::Raise91();
    CallRuntime([&] { Runtime()->ShowView(); });
  });
}

void CcActionBuilder::HideWizard() {
  if (Runtime()) Trap(Op("HideWizard"), [&] { CallRuntime([&] { Runtime()->HideView(); }); });
}

// Outside a run this returns 0 without raising anything, while ThreadID raises 91 inside its Trap
// and then returns 0 as well.
int32_t CcActionBuilder::hWnd() const {
  int32_t h = 0;
  if (Runtime()) Trap(Op("hWnd"), [&] { h = Runtime()->hWnd(); });
  return h;
}

int32_t CcActionBuilder::ThreadID() const {
  int32_t id = 0;
  Trap(Op("ThreadID"), [&] {
    if (!Runtime()) automation::Raise91();
    id = Runtime()->ThreadID();
  });
  return id;
}

// vEventMask is compared as one event value, not tested bit by bit, so ButtonNext falls to the
// default and does nothing. rparam works both ways: it brings the error text in and takes the list
// out. The result is false for every event.
bool CcActionBuilder::HandleEvent(int32_t vEventMask, const std::vector<std::string>&, const std::string& vparam,
                                  std::string& rparam) {
  Trap(kHandleEvent, [&] {
    switch (vEventMask) {
      case wevAbort:
        // An Abort that arrives after the runtime was released has nothing left to end. The return
        // leaves the lambda only.
        if (!Runtime()) return;
        WizardEnded();
        ReleaseRun();
        break;
      // Only stored here: StartWizard shows it when it arrives during a start, and later it can be
      // read through Error().
      case wevError: mstrError = rparam; break;
      case wevFillList: rparam = FillList(); break;
      case wevCallApp: CallApp(automation::UCase(vparam)); break;
      default: break;
    }
  });
  return false;
}

// ---- the wizard's values ----

IWizardRuntime& CcActionBuilder::Run() const {
  if (!Runtime()) automation::Raise91();
  return *Runtime();
}

// Empty when the runtime is gone or the call fails. Callers keep the vector in a local variable,
// because FindAnswer returns a pointer into it.
std::vector<IWizardRuntime::PageAnswer> CcActionBuilder::PageAnswers() {
  std::vector<IWizardRuntime::PageAnswer> page;
  Trap(kHandleEvent, [&] { page = Run().CurrentDecisions(); });
  return page;
}

// A failed read gives the same "" as an empty answer, and callers treat both as no answer.
std::string CcActionBuilder::Text(const std::string& name) {
  std::string text;
  Trap(kHandleEvent, [&] {
    if (!Runtime()) automation::Raise91();
    text = automation::CStr(Runtime()->Value(Variant(name)));
  });
  return text;
}

void CcActionBuilder::SetText(const std::string& name, const std::string& value) {
  Trap(kHandleEvent, [&] {
    if (!Runtime()) automation::Raise91();
    Runtime()->setValue(Variant(name), Variant(value));
  });
}

void CcActionBuilder::SetInputType(int16_t code, InputTypeUse use) {
  if (auto type = InputTypeFor(code, use)) SetText("InputType", *type);
}

// ---- lists ----

std::string CcActionBuilder::FillList() {
  // The list is chosen by the wizard decision now on screen, not by the event's parameter. If its
  // name cannot be read, id stays empty, matches no list, and the result is an empty string.
  std::string id;
  Trap(kHandleEvent, [&] {
    if (!Runtime()) automation::Raise91();
    id = automation::UCase(Runtime()->DecisionName(Runtime()->CurrentDecision()));
  });
  return JoinEntries(ListEntries(id), kHandleEvent);
}

std::vector<std::string> CcActionBuilder::ListEntries(const std::string& id) {
  CmDecisionManager* decisions = ApplicationDecisions();
  const std::shared_ptr<CmDecisionItem> selected = decisions ? decisions->Selected() : nullptr;
  std::vector<std::string> out;
  if (id == "WHEN") {
    const bool infoSelected = selected && IsInfoOrDone(selected->intControl());
    // SetupWhen writes this flag, so the SETUPWHEN request has to come before the WHEN list is
    // filled.
    const bool noOthers = automation::UCase(Text("no_available_decisions")) == "TRUE";
    out.push_back(resources::LoadResString(kWhenTexts[0]));
    // An info or done control gets "none" as its input type for this use, so a condition on its
    // own value is not offered.
    if (!infoSelected) out.push_back(resources::LoadResString(kWhenTexts[1]));
    if (!noOthers) out.push_back(resources::LoadResString(kWhenTexts[2]));
    out.push_back(resources::LoadResString(kWhenTexts[3]));
  } else if (id == "EXISTINGDECISIONS") {
    // The selected decision is left out because a condition on it has an entry of its own in WHEN.
    if (decisions)
      for (const auto& d : decisions->Items())
        if ((!selected || d->intID() != selected->intID()) && !IsInfoOrDone(d->intControl())) out.push_back(d->strID());
  } else if (id == "DECISIONVALUEOPTIONS") {
    out = ValueOptions();
  } else if (id == "OPTION") {
    out = OptionList();
  } else if (id == "BRANCH") {
    if (decisions)
      for (const auto& d : decisions->Items())
        if (d->intID() != -1) out.push_back(GetDecisionName(std::to_string(d->intID())));
  } else if (id == "CHANGEDECISION") {
    if (decisions)
      for (const auto& d : decisions->Items()) {
        const int16_t c = d->intControl();
        if (IsInfoOrDone(c)) continue;
        // These four types take a value from their options, so without options there is nothing to
        // change them to. Other types, such as a number box, are offered either way.
        if ((c == ctlRadio || c == ctlList || c == ctlMultiList || c == ctlCombo) && !HasOptions(d)) continue;
        out.push_back(GetDecisionName(std::to_string(d->intID())));
      }
  } else if (id == "CL") {
    Trap(kHandleEvent, [&] { out = host_.SelectorNames(); });
  }
  return out;
}

std::vector<std::string> CcActionBuilder::ValueOptions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  const std::shared_ptr<CmDecisionItem> selected = decisions ? decisions->Selected() : nullptr;
  const std::string name = Text("changeDecision");
  std::vector<std::string> out;
  // The start value -1 stands for no decision found; PresetNewOption then gets a code that presets
  // nothing.
  int16_t code = -1;
  // When the decision to change is the selected one and the dialog started the run, the dialog's
  // options and control type count, not those in the design.
  if (selected && name == GetDecisionName(std::to_string(selected->intID()))) {
    if (FromDialog()) {
      Trap(kHandleEvent, [&] {
        out = mfrmCaller->GetOptions();
        code = mfrmCaller->InputInterface();
      });
    } else {
      out = OptionsOf(*selected);
      code = selected->intControl();
    }
  } else if (decisions) {
    Trap(kHandleEvent, [&] {
      if (!decisions->Exists(Variant(name))) return;
      auto item = decisions->Item(Variant(name));
      out = OptionsOf(*item);
      code = item->intControl();
    });
  }
  PresetNewOption(code);
  return out;
}

std::vector<std::string> CcActionBuilder::OptionList() {
  std::vector<std::string> out;
  int16_t code = -1;
  if (FromDialog()) {
    Trap(kHandleEvent, [&] {
      out = mfrmCaller->GetOptions();
      code = mfrmCaller->InputInterface();
    });
  } else if (CmDecisionManager* decisions = ApplicationDecisions()) {
    const std::string name = Text("ExistingDecisions");
    std::shared_ptr<CmDecisionItem> item = decisions->Selected();
    // A decision named on the pages replaces the selected one. A name the design does not know
    // gives no item at all, rather than falling back to the selected decision.
    if (!name.empty())
      Trap(kHandleEvent, [&] { item = decisions->Exists(Variant(name)) ? decisions->Item(Variant(name)) : nullptr; });
    if (item) {
      out = OptionsOf(*item);
      code = item->intControl();
    }
  }
  // Options added on the pages are not in the design yet, so they are appended: stored A and B
  // with a new C list as A, B, C.
  out.insert(out.end(), mcolNewOptions.begin(), mcolNewOptions.end());
  PresetNewOption(code);
  return out;
}

// Both calls are made for every code, with preset false for controls other than check boxes and
// command buttons. Otherwise a preset made for one decision would stay when the user turns to
// another.
void CcActionBuilder::PresetNewOption(int16_t code) {
  const bool preset = code == ctlCheck || code == ctlCommand;
  Trap(kHandleEvent, [&] {
    if (!Runtime()) automation::Raise91();
    Runtime()->SetDecision("newoption", Variant(std::string()), preset);
    Runtime()->SetDecision("addnewoption", Variant(int16_t(0)), preset);
  });
}

// ---- requests ----

void CcActionBuilder::CallApp(const std::string& tag) {
  if (tag == "SETUPWHEN") SetupWhen();
  else if (tag == "SETWHENVALUE") SetWhenValue();
  else if (tag == "SETUPINPUTTYPE") SetupInputType();
  else if (tag == "SETDECISIONVALUE") SetDecisionValue();
  else if (tag == "EXPRESSIONBUILDER") ExpressionBuilder();
  else if (tag == "ADDNEWRANGE") AddNewRange();
  else if (tag == "ADDNEWOPTION") AddNewOption();
  else if (tag == "ANOTHERACTION") mblnAnotherAction = true;
  else if (tag == "CLEAR") Clear();
  else if (tag == "SAVEACTION") SaveAction();
  else if (tag == "SAVEALL") SaveAll();
  // "SUBSORT" and any other tag: nothing.
}

void CcActionBuilder::SetupWhen() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions && decisions->Selected()) SetInputType(decisions->Selected()->intControl(), InputTypeUse::SetupWhen);
  // Starts as "True" and is turned to "false" by the first decision that is neither info nor done.
  // Without a decision manager "True" stands.
  SetText("no_available_decisions", "True");
  if (!decisions) return;
  for (const auto& d : decisions->Items())
    if (!IsInfoOrDone(d->intControl())) {
      SetText("no_available_decisions", "false");
      break;
    }
}

// Reads the first answer of the page and looks up its displayed text: the text of 11702 has index
// 2 and stores "another control's value". A text that matches none leaves when_value as it was.
void CcActionBuilder::SetWhenValue() {
  std::vector<IWizardRuntime::PageAnswer> page = PageAnswers();
  if (page.empty()) return;
  std::string answer;
  Trap(kHandleEvent, [&] { answer = automation::CStr(page.front().Data); });
  for (size_t i = 0; i < 4; ++i)
    if (answer == resources::LoadResString(kWhenTexts[i])) {
      SetText("when_value", kWhenValues[i]);
      return;
    }
}

// Works from the control picked on the current page, not from the selected decision. A name the
// design does not know leaves InputType unchanged.
void CcActionBuilder::SetupInputType() {
  std::vector<IWizardRuntime::PageAnswer> page = PageAnswers();
  const IWizardRuntime::PageAnswer* answer = FindAnswer(page, "existingDecisions");
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!answer || !decisions) return;
  Trap(kHandleEvent, [&] {
    const std::string name = automation::CStr(answer->Data);
    if (!decisions->Exists(Variant(name))) return;
    SetInputType(decisions->Item(Variant(name))->intControl(), InputTypeUse::SetupInputType);
  });
}

void CcActionBuilder::SetDecisionValue() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions && decisions->Selected())
    SetInputType(decisions->Selected()->intControl(), InputTypeUse::SetDecisionValue);
}

void CcActionBuilder::ExpressionBuilder() {
  HideWizard();
  std::string expression;
  // The designer's window, activated by the builder, would bring the wizard
  // back over it; Trap lets nothing through, so the flag is always cleared.
  mblnHiddenForDialog = true;
  Trap(kHandleEvent, [&] { expression = host_.BuildExpression(); });
  mblnHiddenForDialog = false;
  Trap(kHandleEvent, [&] {
    if (!Runtime()) automation::Raise91();
    // An empty expression leaves the answer already on the page in place.
    if (!expression.empty()) Runtime()->setValue(Variant(Runtime()->CurrentDecision()), Variant(expression));
  });
  // Trapped apart from the step above, so the page is reloaded even when storing the expression
  // fails.
  Trap(kHandleEvent, [&] {
    if (Runtime()) Runtime()->ReloadPage();
  });
  if (Runtime()) ShowWizard();
}

void CcActionBuilder::AddNewRange() {
  std::vector<IWizardRuntime::PageAnswer> page = PageAnswers();
  std::string range;
  // Builds the text in page order, so the page must show NEW_MIN before NEW_MAX: 5 and 10 give
  // "5-10".
  for (const auto& answer : page) {
    const std::string name = automation::UCase(answer.strIdentifier);
    if (name == "NEW_MIN") {
      range += Text("new_min") + "-";
    } else if (name == "NEW_MAX") {
      range += Text("new_max");
      break;
    }
  }
  // Kept without the "^", which SaveAction adds when it writes the option line.
  mcolNewOptions.push_back(range);
  Trap(kHandleEvent, [&] { Run().ReloadPage(); });
}

void CcActionBuilder::AddNewOption() {
  std::vector<IWizardRuntime::PageAnswer> page = PageAnswers();
  if (const IWizardRuntime::PageAnswer* answer = FindAnswer(page, "NEWOPTION"))
    Trap(kHandleEvent, [&] { mcolNewOptions.push_back(automation::CStr(answer->Data)); });
  // Reloaded so that the option list can be filled again, now with the new entry from
  // mcolNewOptions.
  Trap(kHandleEvent, [&] { Run().ReloadPage(); });
}

}  // namespace designer
