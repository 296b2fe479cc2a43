/*
 * Drives one run of the Control Wizard, which composes a new decision or changes an existing one.
 * StartWizard creates the runtime, presets page values and asks for the first page; after that
 * events arrive in HandleEvent, which passes requests to CallApp and list fills to FillList. The
 * pages work on mobjDecision, and mblnNewDecision tells whether it is an addition or a change to a
 * decision in the design. The free functions trim and check typed text and ranges before these
 * become lines of that decision.
 */
#include "wizards/CcDecisionBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "wizards/ActionBuilderLists.h"
#include "wizards/CcGettingStarted.h"

namespace designer {

using automation::Variant;

namespace {

constexpr const char* kStart = "CcDecisionBuilder.StartWizard";
constexpr const char* kStop = "CcDecisionBuilder.StopWizard";
constexpr const char* kEvent = "CcDecisionBuilder.HandleEvent";
constexpr const char* kTitle = "Control Wizard";
// The first entry of the list of controls that may share the page: the
// page's list starts with its first entry chosen, so Next with nothing
// picked chooses this one, which adds nothing.
constexpr const char* kNoControl = "(none)";

// Raises 91 when there is no decision manager, so the callers here run it inside Trap or
// StartStep.
CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise91();
  return *decisions;
}

// Reports every error but 5, which the start passes over.
template <class F>
void StartStep(F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    if (e.Number() != automation::errInvalidCall) ReportError(e, kStart);
  }
}

bool SameName(const std::string& a, const std::string& b) { return automation::UCase(a) == automation::UCase(b); }

// Compares exactly, case included, and removes every copy of a name that was added more than once.
void RemoveAll(std::vector<std::string>& list, const std::string& name) {
  list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

// The entries without the empty ones, joined for the runtime.
std::string ListAnswer(const std::vector<std::string>& entries) {
  // JoinEntries keeps empty entries, so "A", "" and "B" would come out as "A||B"; dropping the
  // empty one gives "A|B".
  std::vector<std::string> kept;
  for (const auto& e : entries)
    if (!e.empty()) kept.push_back(e);
  return JoinEntries(kept, kEvent);
}

std::vector<std::string> GroupOf(const CmDecisionItem& item) {
  std::vector<std::string> out;
  for (const auto& entry : *item.Group()) out.push_back(EntryText(entry.item));
  return out;
}

// An answer refused for rule text gets a message; nothing is added.
bool Accepted(const Variant& answer, std::string& text) {
  // RuleText fills text even when it refuses the answer, which lets the message quote it. An empty
  // answer returns false without a message.
  if (RuleText(answer, text)) return !text.empty();
  forms::MsgBox(
      "\"" + text + "\" holds a TAB or a line break, which a line of the design cannot hold. Nothing was added.",
      forms::vbOKOnly | forms::vbExclamation, kTitle);
  return false;
}

}  // namespace

// Types 2 and 3 share the first text and differ in the second. Any other type gives empty texts,
// which StartWizard takes as the sign to preset neither question.
CompileTargetTexts StartTargetTexts(int16_t fileType) {
  switch (fileType) {
    case 0: return {"Either the Web Server or Desktop Component", "Stand Alone"};
    case 1: return {"Web Server Component Only", "Stand Alone"};
    case 2: return {"Desktop Component Only", "Stand Alone"};
    case 3: return {"Desktop Component Only", "Called from another application"};
    default: return {};
  }
}

namespace {

// The number a text holds in full (no blanks, no exponent), if any.
std::optional<double> NumberIn(const std::string& text, bool whole) {
  // The number parser would read "1e5", so an exponent is refused beforehand.
  if (text.empty() || text.find_first_of("eE") != std::string::npos) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks and stops at the first character that does not fit: for
  // "12x" it ends before the x, and at != end refuses the text. "inf" does parse and is refused as
  // not finite.
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  // Within the open limits the controls take (2147483499 and 3.402823E+38).
  if (whole && (value != std::trunc(value) || std::fabs(value) >= 2147483499.0)) return std::nullopt;
  // The whole-number test above looks at the value, not at the spelling, so "12.0" counts as whole
  // and "1.5" does not.
  if (std::fabs(value) >= 3.402823e38) return std::nullopt;
  return value;
}

}  // namespace

// Returns the message to show, or "" when the range can be stored. An empty end means no limit on
// that side, so "" to "3" passes, while "5" to "3" is refused as running downwards.
std::string RangeProblem(const std::string& from, const std::string& to, bool whole) {
  const char* kind = whole ? "a whole number" : "a number";
  for (const std::string& end : {from, to})
    if (!end.empty() && !NumberIn(end, whole))
      return "\"" + end + "\" is not " + kind + ": the ends of a range are " + (whole ? "whole numbers" : "numbers") +
             ", or empty for no end. Nothing was added.";
  // Ends that are not numbers have returned above, so both optionals hold a value here. Equal ends
  // such as 5 and 5 pass.
  if (!from.empty() && !to.empty() && *NumberIn(from, whole) > *NumberIn(to, whole))
    return "The range " + from + "-" + to + " runs downwards: give its lowest number first. Nothing was added.";
  return {};
}

// Widens the limits just enough to take in the range, and never narrows them: limits 0 and 10 with
// the range 5 to 20 become 0 and 20. A limit that is empty or no number is replaced by the range's
// end, and an open end leaves its limit alone. The typed texts are returned as they stand, not
// reformatted.
std::pair<std::string, std::string> LimitsTaking(const std::string& min, const std::string& max,
                                                 const std::string& from, const std::string& to) {
  std::pair<std::string, std::string> out{min, max};
  const auto low = NumberIn(min, false), high = NumberIn(max, false);
  const auto start = NumberIn(from, false), stop = NumberIn(to, false);
  if (start && (!low || *start < *low)) out.first = from;
  if (stop && (!high || *stop > *high)) out.second = to;
  return out;
}

// Trims blanks only, so a TAB or line break stays in the text wherever it stands and makes the
// result false. " Red " gives "Red", and blanks alone give "". The text is set in both cases.
bool RuleText(const Variant& answer, std::string& text) {
  text = automation::CStr(answer);
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  return text.find_first_of("\t\r\n") == std::string::npos;
}

CcDecisionBuilder::CcDecisionBuilder(IDecisionBuilderHost& host) : host_(host) {}

CcDecisionBuilder::~CcDecisionBuilder() {
  PassOver("a run ended already has nothing to abort", [&] { AbortRun(); });
}

void CcDecisionBuilder::StartWizard(forms::Form* parent) {
  // The earlier run is ended in full before mfrmCaller and the working decision are set for the
  // new one.
  if (Runtime()) StopWizard();
  std::string failure;
  // While this is set, HandleEvent keeps the text of an error event in startError_, which the
  // message below prefers to the thrown error.
  starting_ = true;
  startError_.clear();
  IWizardRuntime* runtime = nullptr;
  try {
    runtime = &CreateRun([this] { return host_.CreateRuntime(); },
                         WizardFile(host_.ProgramFolder(), kDecisionBuilderFile), kDecisionBuilderMask);
    mfrmCaller = parent;
    // Done before the runtime starts, so that events raised during the start find the working
    // decision in place. Without a selection the step ends early and leaves mobjDecision as it
    // was.
    StartStep([&] {
      CmDecisionManager& decisions = Decisions();
      mblnStartedWithSelection = decisions.Selected() != nullptr;
      if (!mblnStartedWithSelection) return;
      mobjDecision = WorkingCopy(*decisions.Selected());
      // The working decision is in the design now: a save goes into it.
      mblnNewDecision = false;
    });
    // Names meant for an earlier working decision would put this one on their pages.
    mcolIncludeThis.clear();
    runtime->StartWizard();
  } catch (const automation::Error& e) {
    failure = e.Description();
  }
  starting_ = false;
  // A missing runtime with no error text means that the run ended by an Abort event during the
  // start.
  if (!failure.empty() || !startError_.empty() || !Runtime()) {
    // Nothing of a failed start stays: no runtime, the canvas as it was.
    PassOver("a start that failed is the error shown", [&] { AbortRun(); });
    ReleaseRun();
    forms::MsgBox(startError_.empty() ? failure : startError_, forms::vbOKOnly | forms::vbExclamation,
                  kWizardErrorTitle);
    return;
  }
  // Each preset is a step of its own, so a failure in one does not keep the others from being set.
  StartStep([&] { setPage("Start", Variant(host_.StartDecisionBuilderOnNew())); });
  const CompileTargetTexts target = StartTargetTexts(host_.FileType());
  if (!target.pwq_rvq.empty()) {
    StartStep([&] { setPage("pwq_rvq", Variant(target.pwq_rvq)); });
    StartStep([&] { setPage("rvq_settings", Variant(target.rvq_settings)); });
  }
  StartStep([&] {
    if (auto selected = Decisions().Selected()) LoadDecisionPages(selected);
  });
  // Comes after the presets, because the first page is built from them.
  StartStep([&] {
    if (Runtime()) Runtime()->NextPage(false);
  });
  // The tree may have ended while its first page was built.
  if (!Runtime()) return;
  // Set only once the first page stands. A run that ended during NextPage has already gone through
  // WizardEnded and must not be marked as running or disable the canvas.
  mblnRunning = true;
  StartStep([&] { host_.setCanvasDisabled(true); });
}

// WizardEnded runs while the runtime is still there; the abort and the release follow, and the
// focus goes back to the form last.
void CcDecisionBuilder::StopWizard() {
  Trap(kStop, [&] { WizardEnded(); });
  Trap(kStop, [&] { AbortRun(); });
  ReleaseRun();
  Trap(kStop, [&] {
    if (mfrmCaller && mfrmCaller->Visible()) mfrmCaller->SetFocus();
  });
  // The form is not owned here, so the plain pointer is dropped as soon as it has served its
  // purpose.
  mfrmCaller = nullptr;
}

void CcDecisionBuilder::ShowWizard() {
  Trap("CcDecisionBuilder.ShowWizard", [&] {
    if (Runtime()) Runtime()->ShowView();
  });
}

void CcDecisionBuilder::HideWizard() {
  Trap("CcDecisionBuilder.HideWizard", [&] {
    if (Runtime()) Runtime()->HideView();
  });
}

// No run gives 0; an error raised by the runtime itself passes on to the caller.
int32_t CcDecisionBuilder::hWnd() { return Runtime() ? Runtime()->hWnd() : 0; }

int32_t CcDecisionBuilder::ThreadID() { return Runtime() ? Runtime()->ThreadID() : 0; }

void CcDecisionBuilder::RuntimeLost() {
  forms::MsgBox("The Control Wizard ended unexpectedly. The design keeps what was saved before.",
                forms::vbOKOnly | forms::vbExclamation, kWizardErrorTitle);
  Trap(kEvent, [&] { WizardEnded(); });
  Trap(kEvent, [&] { host_.RefreshCanvas(false); });
}

bool CcDecisionBuilder::HandleEvent(int32_t vEventMask, const std::vector<std::string>&, const std::string& vparam,
                                    std::string& rparam) {
  // vparam names a request or a list, depending on the event. It is upper-cased once here, so
  // CallApp and FillList compare with upper-case names only.
  const std::string id = automation::UCase(vparam);
  switch (vEventMask) {
    case wevButtonNext: Trap(kEvent, [&] { StartPageStep(); }); break;
    case wevAbort:
      // The start page is read first, because its answers come from the runtime. ReleaseRun comes
      // last, after the steps that may still use it.
      Trap(kEvent, [&] { StartPageStep(); });
      Trap(kEvent, [&] { WizardEnded(); });
      Trap(kEvent, [&] { host_.RefreshCanvas(false); });
      ReleaseRun();
      break;
    case wevCallApp: CallApp(id); break;
    case wevFillList: FillList(id, rparam); break;
    case wevError:
      // Kept for a start that fails; the runtime handles the error itself.
      if (starting_) startError_ = rparam;
      break;
    default: break;
  }
  return false;
}

void CcDecisionBuilder::StartPageStep() {
  if (!Runtime()) return;
  const auto page = Runtime()->CurrentDecisions();
  // Acts only if the first answer on the page is "Start". It runs on Next and on Abort alike, so
  // the choice is kept even when the user leaves the wizard on that page.
  if (page.empty() || !SameName(page.front().strIdentifier, "Start")) return;
  bool on = false;
  PassOver("an answer that is no Boolean leaves the start off", [&] { on = automation::CBool(page.front().Data); });
  host_.setStartDecisionBuilderOnNew(on);
}

void CcDecisionBuilder::CallApp(const std::string& tag) {
  // Errors are trapped step by step, so a Reload that follows a failed step still runs.
  auto step = [](auto&& f) { Trap(kEvent, f); };
  // The numbers are those StartTargetTexts reads back at the next start: SETSTANDALONE stores 2,
  // which gives "Stand Alone", and SETCALLAPP stores 3, which gives "Called from another
  // application".
  auto target = [&](int16_t type) { step([&] { host_.setFileType(type); }); };
  if (tag == "SETFILETYPEBOTH") {
    target(0);
  } else if (tag == "SETFILETYPERVQ" || tag == "SETSTANDALONE") {
    target(2);
  } else if (tag == "SETFILETYPEPWQ") {
    target(1);
  } else if (tag == "SETCALLAPP") {
    target(3);
  } else if (tag == "LOADDATA") {
    LoadData();
  } else if (tag == "CHECKSTRID") {
    step([&] { CheckName(); });
  } else if (tag == "SETCTL") {
    // Shown reads the answer on the page as it stands, Page the value the runtime holds. Copying
    // one to the other lets FillList, which uses Page, see the control type just picked.
    step([&] {
      if (Shows("CTLType")) setPage("CTLType", Shown("CTLType"));
    });
  } else if (tag == "IMPORTPICTURE") {
    step([&] { host_.ImportPicture(); });
    step([&] { Reload(); });
  } else if (tag == "VIEWPICTURE") {
    step([&] {
      if (!Shows("PicturesList")) return;
      const std::string name = automation::CStr(Shown("PicturesList"));
      const std::string bytes = host_.PictureBytes(name);
      if (Runtime()) Runtime()->LoadPicture(bytes, name);
    });
  } else if (tag == "ADDTEXTOPTION") {
    step([&] {
      std::string text;
      // Stored with the "^" by which OptionsOf later recognises an option line.
      if (mobjDecision && Accepted(Shown("NewTextOption"), text)) mobjDecision->OptsAndActs()->Add(Variant("^" + text));
    });
    step([&] { Reload(); });
  } else if (tag == "ADDNUMOPTION") {
    // Declared outside the steps because the later one needs the ends again. added stays false for
    // a refused range, so that range does not move the limits.
    std::string from, to;
    bool added = false;
    step([&] {
      if (!mobjDecision) return;
      // A TAB or a line break makes no number: the check below refuses it.
      RuleText(Shown("NewRangeMin"), from);
      RuleText(Shown("NewRangeMax"), to);
      const std::string problem = RangeProblem(from, to, mobjDecision->intControl() == ctlNumBox);
      if (!problem.empty()) {
        forms::MsgBox(problem, forms::vbOKOnly | forms::vbExclamation, kTitle);
        return;
      }
      // 1 and 10 are stored as "^1-10"; an empty start gives "^-10".
      mobjDecision->OptsAndActs()->Add(Variant("^" + from + "-" + to));
      added = true;
    });
    // The lowest and highest number the control takes start as the ends of
    // its ranges, so the page that asks for them comes filled.
    if (added && IsNumericControl(mobjDecision->intControl()))
      step([&] {
        const auto [min, max] = LimitsTaking(automation::CStr(Page("Min")), automation::CStr(Page("Max")), from, to);
        setPage("Min", Variant(min));
        setPage("Max", Variant(max));
      });
    step([&] { Reload(); });
  } else if (tag == "SAVECURRDECISION") {
    SaveCurrDecision();
  } else if (tag == "REMOVEINCLUDE") {
    step([&] {
      const std::string name = automation::CStr(Page("IncludeDecisionList"));
      if (!mobjDecision) return;
      const auto& group = mobjDecision->Group();
      // Counts down from the last item, because a removal moves the later items up one place.
      // Counting upwards would skip the item after each one removed. Every entry with the name
      // goes.
      for (int32_t k = group->Count(); k >= 1; --k)
        if (EntryText(group->Item(Variant(k))) == name) group->Remove(Variant(k));
    });
    step([&] { Reload(); });
  } else if (tag == "ADDINCLUDE") {
    step([&] {
      std::string name;
      if (mobjDecision && Accepted(Shown("IncludeAvailable"), name) && name != kNoControl)
        mobjDecision->Group()->Add(Variant(name));
    });
    step([&] { Reload(); });
  } else if (tag == "INCLUDETHIS") {
    // The name is gathered in mcolIncludeThis and not in the working decision's Group, which is
    // what ADDINCLUDE changes.
    step([&] {
      const std::string name = automation::CStr(Shown("IncludeAvailable"));
      if (!name.empty() && name != kNoControl) mcolIncludeThis.push_back(name);
    });
    step([&] { Reload(); });
  } else if (tag == "REMOVETHIS") {
    step([&] { RemoveAll(mcolIncludeThis, automation::CStr(Shown("IncludeThisList"))); });
    step([&] { Reload(); });
  } else if (tag == "ADDNEWDECISION") {
    AddNewDecision();
  } else if (tag == "MODIFYDECISION") {
    ModifyDecision();
  } else if (tag == "CLEAR") {
    step([&] { ClearPages(); });
  }
}

// For a new decision any name in the design counts as taken. For a change the IDs are compared: a
// decision with ID 4 that keeps its name goes on to "CTLType", while the name of the decision with
// ID 7 leads to "Rename".
void CcDecisionBuilder::CheckName() {
  const std::string name = automation::CStr(Page("DecisionName"));
  CmDecisionManager& decisions = Decisions();
  bool taken = decisions.Exists(Variant(name));
  // A decision being changed keeps its own name; only another's is refused.
  if (taken && !mblnNewDecision && mobjDecision)
    taken = decisions.Item(Variant(name))->intID() != mobjDecision->intID();
  setPage("Next", Variant(taken ? "Rename" : "CTLType"));
}

// Replaces the working decision with a fresh item that is not put into the design here.
void CcDecisionBuilder::AddNewDecision() {
  auto step = [](auto&& f) { Trap(kEvent, f); };
  // Set outside the steps, so it holds even when one of them fails.
  mblnNewDecision = true;
  step([&] {
    if (Decisions().Count() == 1) FindNewEntityTop();
  });
  step([&] { setPage("DecisionsExist", Variant(true)); });
  step([&] {
    auto item = std::make_shared<CmDecisionItem>();
    // The first decision of an empty design (which has no last name to follow).
    item->setStrID(Decisions().Count() == 0 ? resources::LoadResString(11420) + "1" : GetNewDecisionName());
    item->setIntControl(CtlResIDToRvqCtl(int16_t(host_.CanvasControl())));
    mobjDecision = item;
    mcolIncludeThis.clear();
  });
  LoadData();
}

void CcDecisionBuilder::ModifyDecision() {
  auto step = [](auto&& f) { Trap(kEvent, f); };
  step([&] {
    const std::string name = automation::CStr(Page("modifyDecision"));
    CmDecisionManager& decisions = Decisions();
    if (!decisions.Exists(Variant(name))) return;
    auto picked = decisions.Item(Variant(name));
    // The selection takes the design's own item, while the pages get a working copy of it.
    decisions.setSelected(picked);
    // The pages load from the picked decision and the save goes into it.
    mobjDecision = WorkingCopy(*picked);
  });
  mblnNewDecision = false;
  LoadData();
}

void CcDecisionBuilder::FillList(const std::string& id, std::string& rparam) {
  Trap(kEvent, [&] {
    if (id == "PICTURESLIST") {
      rparam = ListAnswer(host_.PictureNames());
    } else if (id == "TEXTOPTIONS" || id == "NUMOPTIONS" || id == "OPTIONDEFAULTVALUE") {
      if (!mobjDecision) return;
      // The control type chosen on the pages is written to the working decision first, since it
      // may have changed after the decision was loaded.
      mobjDecision->setStrControl(automation::CStr(Page("CTLType")));
      rparam = ListAnswer(OptionsOf(*mobjDecision));
    } else if (id == "INCLUDEDECISIONLIST") {
      const std::string shared = mobjDecision ? ListAnswer(GroupOf(*mobjDecision)) : std::string();
      if (mobjDecision) rparam = shared;
      // An empty list has nothing to remove, so the button is offered only when the list has
      // entries.
      OfferRemove("RemoveInclude", !shared.empty());
    } else if (id == "INCLUDETHISLIST") {
      rparam = ListAnswer(mcolIncludeThis);
      OfferRemove("RemoveThis", !rparam.empty());
    } else if (id == "INCLUDEAVAILABLE") {
      std::vector<std::string> names = AvailableDecisions();
      names.insert(names.begin(), kNoControl);
      rparam = ListAnswer(names);
    } else if (id == "LINKTO" || id == "LINKFROM") {
      rparam = ListAnswer(AvailableDecisions());
    } else if (id == "MODIFYDECISION") {
      std::vector<std::string> names;
      for (const auto& item : Decisions().Items()) names.push_back(item->strID());
      rparam = ListAnswer(names);
    }
  });
}

void CcDecisionBuilder::OfferRemove(const char* button, bool offered) {
  Trap(kEvent, [&] {
    // Sets the button's answer to False. The last argument is the opposite of offered, the same
    // argument by which the Action Wizard's PresetNewOption marks an answer as preset.
    if (Runtime()) Runtime()->SetDecision(button, Variant(false), !offered);
  });
}

// With decisions A, B and C, where A is the working one and already has B in its group, the
// include page gets C and the link pages get B and C.
std::vector<std::string> CcDecisionBuilder::AvailableDecisions() {
  std::vector<std::string> names;
  // Without a working decision, own is -1, an ID the loop leaves out anyway, so nothing more is
  // filtered.
  const int16_t own = mobjDecision ? mobjDecision->intID() : int16_t(-1);
  for (const auto& item : Decisions().Items())
    if (item->intID() != -1 && item->intID() != own) names.push_back(GetDecisionName(std::to_string(item->intID())));
  const std::string page = automation::UCase(Runtime()->DecisionName(Runtime()->CurrentDecision()));
  // A link may lead to a decision that shares the page, so for these two lists the group is not
  // taken out.
  if (page == "LINKTO" || page == "LINKFROM" || !mobjDecision) return names;
  const auto group = GroupOf(*mobjDecision);
  std::erase_if(names, [&](const std::string& n) { return std::find(group.begin(), group.end(), n) != group.end(); });
  return names;
}

// Reads the value the runtime holds under the name, whichever page is on screen; Shown reads the
// current page only.
Variant CcDecisionBuilder::Page(const std::string& name) {
  if (!Runtime()) automation::Raise91();
  return Runtime()->Value(Variant(name));
}

void CcDecisionBuilder::setPage(const std::string& name, const Variant& value) {
  if (!Runtime()) automation::Raise91();
  Runtime()->setValue(Variant(name), value);
}

bool CcDecisionBuilder::Shows(const std::string& name) {
  // The pointer is only compared with nullptr and not kept, so the page's answers need no local
  // variable here.
  return Runtime() && FindAnswer(Runtime()->CurrentDecisions(), name) != nullptr;
}

// Raises when the current page does not show the name. The callers run it inside a step, so a
// request sent from another page changes nothing.
Variant CcDecisionBuilder::Shown(const std::string& name) {
  if (!Runtime()) automation::Raise91();
  // Kept in a local variable because answer points into it until Data has been returned.
  const auto page = Runtime()->CurrentDecisions();
  const IWizardRuntime::PageAnswer* answer = FindAnswer(page, name);
  if (!answer) automation::Raise(automation::errInvalidCall, kEvent, "The page shows no \"" + name + "\".");
  return answer->Data;
}

void CcDecisionBuilder::Reload() {
  if (Runtime()) Runtime()->ReloadPage();
}

}  // namespace designer
