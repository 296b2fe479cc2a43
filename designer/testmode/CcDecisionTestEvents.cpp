// The runtime's listener calls of a test run.
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "strings/CString.h"
#include "strings/CToken.h"
#include "testmode/CcDecisionTest.h"
#include "testmode/TestModeText.h"
#include "testmode/frmDecisionValues.h"

namespace designer {

using automation::Variant;
using resources::LoadResString;

namespace {

namespace tools = resources::tools;

// Empty text is ruled out before IsNumeric is asked, so a key that is empty, or only "_", never
// passes for a decision number.
bool IsNumberText(const std::string& s) { return !s.empty() && automation::IsNumeric(Variant(s)); }

}  // namespace

// The rules record of a decision with its key as the name field.
std::string RecordWithKey(CmDecisionItem& item, const std::string& key) {
  // The decision's stored record goes through a token, and field 3 is overwritten with the key the
  // caller resolved, so the reply carries that key whatever the record held there. Separators and
  // quote matching are set before the text they apply to.
  lexicor::CToken token;
  token.setFS(Variant(std::string("\t,")));
  token.setMatchQuotes(true);
  token.setValue(item.Store());
  token.setF(3, Variant(key));
  return token.Value();
}

// Only evActionsExecuted can make the result true; the other events answer through rparam or by
// side effect and return false. An automation::Error thrown by a handler also ends in false, since
// result is assigned only when the handler returns normally. Other exception types are not caught
// here.
bool CcDecisionTest::HandleEvent(int32_t vEventMask, const std::vector<std::string>&, const std::string& vparam,
                                 std::string& rparam) {
  bool result = false;
  try {
    switch (vEventMask) {
      case evButtonNext: OnButtonNext(rparam); break;
      case evNewPage: OnNewPage(); break;
      case evAbort: OnAbort(); break;
      case evError: OnError(vparam); break;
      case evGetDecision: OnGetDecision(vparam, rparam); break;
      case evGetDecisionValue: OnGetDecisionValue(vparam, rparam); break;
      case evFileCopyDone:
        // StartWizard only recorded the start while the copy was running, so it is called again
        // here with the remembered key. Without a pending start the event does nothing.
        if (mblnStartPending && mobjRuntime) StartWizard(mobjRuntime->TestMode(), Variant(mstrStartKey));
        break;
      case evActionsExecuted: result = OnActionsExecuted(vparam, rparam); break;
      // Mask bits without a case, evGetList among them, are accepted and leave rparam as it came.
      default: break;
    }
  } catch (const automation::Error& e) {
    // The abort has its own guard so that a failure in it cannot keep the first error, e, from
    // being reported.
    PassOver("a runtime gone already needs no aborting", [&] {
      if (mobjRuntime) mobjRuntime->AbortWizard();
    });
    ReportError(e, "CcDecisionTest.HandleEvent");
  }
  return result;
}

// There are three outcomes: a known decision sends its own record, an unknown number sends a
// made-up Done page, and any other unknown key shows a message and leaves rparam unchanged.
void CcDecisionTest::OnGetDecision(const std::string& vparam, std::string& rparam) {
  CmDecisionManager& decisions = Decisions();
  std::string key = decisions.GetKey(Variant(vparam));
  std::shared_ptr<CmDecisionItem> item = decisions.Exists(Variant(key)) ? decisions.Item(Variant(key)) : nullptr;
  if (!item) {
    // One leading underscore is dropped before the number test, so "_7" and "7" both give "7", and
    // the key sent back is "_7" in either case.
    const std::string rest = !key.empty() && key[0] == '_' ? key.substr(1) : key;
    if (!IsNumberText(rest)) {
      HideView();
      forms::MsgBox(LoadResString(12504) + "(" + key + ")", forms::vbOKOnly);
      return;
    }
    // This item exists only for the reply. It is not added to the decision manager, so the edited
    // design does not gain a decision.
    item = std::make_shared<CmDecisionItem>();
    item->setIntControl(ctlDone);
    item->setIntID(int16_t(automation::CInt(Variant(rest))));
    item->setHeading(LoadResString(kDonePageHeading));
    key = "_" + rest;
  }
  rparam = RecordWithKey(*item, key);
}

// Moves the pane from the old page to the new one. Either the page is recorded and followed, or,
// when Next was pressed without a GO, the runtime is sent to the Done page instead.
void CcDecisionTest::OnNewPage() {
  const std::string source = "CcDecisionTest.HandleEvent";
  Trap(source, [&] { host_.DeHilightEntities(); });
  ShowView();
  // Rows still marked as current belong to the page just left. They must change before the loop
  // below marks the new page, or its rows would become visited too. Rows with another status keep
  // it.
  const std::string current = LoadResString(kCurrent), visited = LoadResString(kVisited);
  for (const auto& row : mfrmDecisionValues->lvwDecisions->ListItems().All())
    if (row->SubItems(2) == current) row->setSubItems(2, visited);
  std::vector<ITestRuntime::PageDecision> page;
  if (mobjRuntime) page = mobjRuntime->CurrentDecisions();
  if (mblnNextWithoutGo) {
    // Once per page: the redirect builds the Done page re-entrantly, which
    // must not find the flag still set.
    mblnNextWithoutGo = false;
    // The array is reset before GotoDecision because the nested page event writes its own numbers
    // into it; a reset afterwards would wipe them.
    maryPageIDs.assign(page.size() + 1, 0);
    if (mobjRuntime) mobjRuntime->GotoDecision(-1);
    host_.AddLog(LoadResString(14200));
    host_.AddLog(LoadResString(14209));
    mblnAwaitingGo = true;
    return;
  }
  // Position 0 stays unused so that indexes match page positions: two decisions give three zeros,
  // of which positions 1 and 2 are filled below.
  maryPageIDs.assign(page.size() + 1, 0);
  // The step's KILL and SORT actions have run: the pane shows what is left.
  Trap(source, [&] { ListCLItems(); });
  CmDecisionManager& decisions = Decisions();
  for (size_t i = 1; i <= page.size(); ++i) {
    const auto& d = page[i - 1];
    const std::string line = i == 1 ? LoadResString(14202) : std::string("\t");
    Trap(source, [&] { host_.AddLog(line + d.strIdentifier); });
    // A decision the design does not hold is logged but keeps the number 0 in maryPageIDs, which
    // OnButtonNext then passes over.
    if (!decisions.Exists(Variant(d.strIdentifier))) continue;
    auto item = decisions.Item(Variant(d.strIdentifier));
    maryPageIDs[i] = item->intID();
    // Only the first decision of the page is selected on the canvas.
    if (i == 1) Trap(source, [&] { host_.SelectDecision(item->intID()); });
    SetDecisionList(d.strIdentifier, d.Data, current);
    ShowView();
  }
  // From here until a GO is seen, a Next counts as one without a GO. AddActions clears both flags
  // when it meets a GO.
  mblnAwaitingGo = true;
  mblnNextWithoutGo = false;
}

// Records the answers of the page being left, matching them by position with the numbers OnNewPage
// stored. The reply text is not read.
void CcDecisionTest::OnButtonNext(const std::string&) {
  // The answers come per decision from the page, so that an answer holding
  // "|" shifts nothing.
  std::vector<ITestRuntime::PageDecision> page;
  if (mobjRuntime) page = mobjRuntime->CurrentDecisions();
  CmDecisionManager& decisions = Decisions();
  const std::string visited = LoadResString(kVisited);
  // Both bounds are needed because the runtime's page is read anew and may be shorter or longer
  // than the one recorded; without a runtime it is empty and nothing is stored.
  for (size_t i = 1; i < maryPageIDs.size() && i <= page.size(); ++i) {
    const std::string key = automation::UCase(decisions.GetKey(Variant(maryPageIDs[i])));
    if (key.empty() || key == "_0") continue;
    SetDecisionList(key, page[i - 1].Data, visited);
  }
  // The next OnNewPage acts on this flag unless a GO arrives first and clears it.
  if (mblnAwaitingGo) mblnNextWithoutGo = true;
}

// Handles one executed action. True is returned only for a GO whose target exists and is not being
// stepped over. SET and DEFAULT are merely recorded, and text that does not start with "!" after
// its quotes are stripped is ignored.
bool CcDecisionTest::OnActionsExecuted(const std::string& vparam, std::string& rparam) {
  const std::string text = lexicor::CString::QuotesStripped(vparam);
  if (text.empty() || text[0] != '!') return false;
  // This runs before the action is sorted out, so each action is logged and a GO clears the
  // waiting flags even when its target proves unknown below.
  AddActions(text);
  const std::string word = automation::UCase(text.substr(0, text.find(' ')));
  // Splits "name=value" at the first equals sign, so "X=a=b" stores "a=b" for X. Text without an
  // equals sign, or with nothing before it, is dropped.
  const auto record = [&](size_t skip, const std::string& status) {
    const std::string rest = text.size() > skip ? text.substr(skip) : std::string();
    const size_t eq = rest.find('=');
    if (eq == std::string::npos || eq == 0) return;
    const std::string name = lexicor::CString::New(TrimText(rest.substr(0, eq)))->GetVarName()->Value();
    const std::string value = TrimText(lexicor::CString::QuotesStripped(rest.substr(eq + 1)));
    SetDecisionList(TrimText(name), Variant(value), status);
  };
  namespace kw = resources::keywords;
  // SET's name starts after its blank, DEFAULT's after its keyword.
  if (word == kw::Bang(kw::Word::kSet)) {
    record(kw::BangBlank(kw::Word::kSet).size(), LoadResString(kSet));
    return false;
  }
  if (word == kw::Bang(kw::Word::kDefault)) {
    // The empty status matters: SkipDecision looks for the SET status, so a defaulted value does
    // not cause its decision to be skipped.
    record(kw::Bang(kw::Word::kDefault).size(), std::string());
    return false;
  }
  if (word != kw::Bang(kw::Word::kGo)) return false;
  const size_t from = kw::BangBlank(kw::Word::kGo).size();
  const std::string rest = TrimText(text.size() > from ? text.substr(from) : std::string());
  std::string target;
  // A target in double brackets is a reference whose value names the decision. For "[[AGE]]",
  // seven characters long, the middle three are taken. The name is upper-cased because the test
  // values are stored under upper-case keys.
  if (rest.size() > 2 && rest.compare(0, 2, "[[") == 0 && rest.compare(rest.size() - 2, 2, "]]") == 0) {
    const std::string name = automation::UCase(TrimText(rest.substr(2, rest.size() - 4)));
    // A stored test value wins and leaves rparam alone. Only when there is none is the runtime's
    // page searched, and a value found there is both stored and returned in rparam.
    if (mdicTestValues->Exists(Variant(name))) {
      target = automation::CStr(mdicTestValues->Item(Variant(name)));
    } else if (mobjRuntime) {
      for (const auto& d : mobjRuntime->CurrentDecisions())
        if (automation::UCase(d.strIdentifier) == name) {
          target = automation::CStr(d.Data);
          SetDecisionList(name, d.Data, LoadResString(kReferenced));
          rparam = target;
          break;
        }
    }
  }
  // A plain target, or a reference that gave nothing, is looked up as written, so the message
  // below can name it.
  if (target.empty()) target = rest;
  CmDecisionManager& decisions = Decisions();
  if (!decisions.Exists(Variant(target))) {
    HideView();
    forms::MsgBox(LoadResString(14205) + target + ". " + LoadResString(14206), forms::vbOKOnly);
    rparam = "-1";
    return false;
  }
  auto item = decisions.Item(Variant(target));
  // A decision that needs no skipping is left to the runtime. One that could be skipped is logged
  // in either mode, but only step-through replaces the target.
  if (!SkipDecision(item)) return true;
  const std::string name = GetDecisionName(std::to_string(item->intID()));
  host_.AddLog(name + LoadResString(14207) + name + LoadResString(14208));
  if (!mblnStepThrough) return true;
  // The number is 0 when the skipped decision has no GO to a known decision.
  rparam = std::to_string(GetNextDecision(item));
  return false;
}

void CcDecisionTest::OnAbort() {
  const std::string source = "CcDecisionTest.HandleEvent";
  Trap(source, [&] { Decisions().setSelected(nullptr); });
  // Cleared so that a file copy finishing after the abort does not start the wizard.
  mblnStartPending = false;
  AbortRuntime();
  // Test values last for one run, so they go when it ends.
  mdicTestValues->RemoveAll();
  Trap(source, [&] { host_.DeHilightEntities(); });
  Trap(source, [&] { host_.setToolEnabled("mnuProject", tools::kStopTest, false); });
  Trap(source, [&] { host_.setToolEnabled("mnuProject", tools::kRunTest, true); });
  Trap(source, [&] { host_.RefreshCanvas(); });
  HideDecisionValues();
  HideCLValues();
}

// Code 321 only shows a message and leaves the run alone, the runtime's own error ends the run,
// and other codes are ignored. The code arrives as text, so the constant is compared in its signed
// decimal form, "-2147220991".
void CcDecisionTest::OnError(const std::string& vparam) {
  if (vparam == "321") {
    forms::MsgBox(LoadResString(12502) + ". " + LoadResString(14204), forms::vbOKOnly);
  } else if (vparam == std::to_string(kRuntimeOwnError)) {
    HideView();
    PassOver("a runtime gone already needs no aborting", [&] {
      if (mobjRuntime) mobjRuntime->AbortWizard();
    });
    HideDecisionValues();
    HideCLValues();
    forms::MsgBox(LoadResString(12504) + ". " + LoadResString(14204), forms::vbOKOnly);
    // The aborted wizard ends the test as Abort does.
    OnAbort();
  }
}

bool CcDecisionTest::SkipDecision(const std::shared_ptr<CmDecisionItem>& item) {
  bool skip = false;
  Trap("CcDecisionTest.SkipDecision", [&] {
    // Without options, a choice control has nothing to pick and is skipped, while other controls
    // are still shown.
    if (!HasOptions(item)) {
      switch (item->intControl()) {
        case ctlRadio:
        case ctlList:
        case ctlMultiList:
        case ctlDList:
        case ctlCombo:
        case ctlDCombo:
        case ctlSlide: skip = true; break;
        default: break;
      }
      return;
    }
    // With options, the decision is skipped only if its row in the pane carries the SET status,
    // that is, an action has already answered it.
    const std::string key = automation::UCase(Decisions().GetKey(Variant(item->intID())));
    for (const auto& row : mfrmDecisionValues->lvwDecisions->ListItems().All())
      if (automation::UCase(row->Key()) == key) skip = row->SubItems(2) == LoadResString(kSet);
  });
  return skip;
}

int16_t CcDecisionTest::GetNextDecision(const std::shared_ptr<CmDecisionItem>& item) {
  int16_t next = 0;
  Trap("CcDecisionTest.GetNextDecision", [&] {
    CmDecisionManager& decisions = Decisions();
    // The loop does not stop at the first match, so the last GO with a known target decides: GO A
    // followed by GO B gives B's number. A GO to an unknown name does not change an earlier find.
    for (const auto& e : *item->OptsAndActs()) {
      const std::string line = EntryText(e.item);
      const std::string& go = resources::keywords::BangBlank(resources::keywords::Word::kGo);
      if (line.compare(0, go.size(), go) != 0) continue;
      const std::string name = TrimText(line.substr(go.size()));
      if (!name.empty() && decisions.Exists(Variant(name))) next = decisions.Item(Variant(name))->intID();
    }
  });
  return next;
}

}  // namespace designer
