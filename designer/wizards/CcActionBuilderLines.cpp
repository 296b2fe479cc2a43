// The Action Wizard's "SAVEACTION" and "SAVEALL": rule lines composed from
// the wizard's answers and merged into the design.
#include <algorithm>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "wizards/ActionBuilderLists.h"
#include "wizards/CcActionBuilder.h"

namespace designer {

using automation::Variant;

namespace {

constexpr const char* kHandleEvent = "CcActionBuilder.HandleEvent";

// A TAB would split the entry in two.
std::string Entry(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

// The value between the double quotes of a condition.
std::string Quoted(const std::string& text) {
  std::string out;
  // Entry runs first, so a TAB is a blank by now; then 5" pipe becomes 5\" pipe and cannot close
  // the condition's quotes early.
  for (char c : Entry(text)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out;
}

// A subSortNum of 0 gives one sort key, 1 gives two and more than 1 gives three. With sortCL S,
// expressions X and Y, orders A and D and subSortNum 1 the result is "S:X,Y;A,D".
std::string SortParameter(const ActionAnswers& a) {
  const int n = a.subSortNum > 1 ? 3 : a.subSortNum > 0 ? 2 : 1;
  std::string exprs, orders;
  for (int i = 0; i < n; ++i) {
    if (i) {
      exprs += ",";
      orders += ",";
    }
    exprs += Entry(a.sortExpr[i]);
    orders += Entry(a.sortOrder[i]);
  }
  return Entry(a.sortCL) + ":" + exprs + ";" + orders;
}

}  // namespace

// Option Red with when_value "always", keyword K and parameter P gives "^Red", a TAB and "K P".
// With a condition, its line stands between those two and the closing line follows.
std::string ActionGroup(const ActionAnswers& a) {
  namespace kw = resources::keywords;
  std::string group = a.preaction ? "_PREACTION" : "^" + Entry(a.option);
  group += "\t";
  // when_value holds a single text, so at most one of the two blocks below applies. A condition
  // without its control name or expression is dropped, and no closing line is written for it.
  bool condition = false;
  if (a.when_value == "another control's value" && !a.existingDecisions.empty()) {
    group += kw::BangBlank(kw::Word::kIf) + "[[" + Entry(a.existingDecisions) + "]]=\"" + Quoted(a.dvalue) + "\"\t";
    condition = true;
  }
  if (a.when_value == "expression" && !a.expression.empty()) {
    group += kw::BangBlank(kw::Word::kIf) + Entry(a.expression) + "\t";
    condition = true;
  }
  const std::string keyword = Entry(a.actionKeyword);
  group += keyword + " ";
  // Compares the beginning of the keyword only: one that starts with the sort keyword takes its
  // parameter from the sort answers, any other from actionParam.
  group += keyword.compare(0, kw::Bang(kw::Word::kSort).size(), kw::Bang(kw::Word::kSort)) == 0 ? SortParameter(a)
                                                                                                : Entry(a.actionParam);
  if (condition) group += "\t" + kw::Bang(kw::Word::kEndIf);
  return group;
}

std::string SelectorNameProblem(const std::string& name) {
  if (name.empty()) return "A Solution Set Selector needs a name.";
  // A name of exactly 31 characters passes.
  if (forms::CharCount(name) > 31)
    return "The Solution Set Selector name \"" + name + "\" is longer than 31 characters.";
  if (name.find_first_of("\\/:!") != std::string::npos)
    return "The Solution Set Selector name \"" + name + "\" may not hold \\, /, : or !.";
  return {};
}

// Reads the answers, appends one action to mcstActions and notes which decision gets the new
// options. A new selector goes to the host at once; the rest waits in members until SaveAll.
void CcActionBuilder::SaveAction() {
  ActionAnswers a;
  a.actionKeyword = Text("actionKeyword");
  const std::string newCL = Text("NewCL");
  if (!newCL.empty()) {
    std::vector<std::string> names;
    Trap(kHandleEvent, [&] { names = host_.SelectorNames(); });
    // Compared without regard to case. A name already present is neither checked nor added again.
    const bool exists = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return automation::UCase(n) == automation::UCase(newCL);
    });
    if (!exists) {
      if (const std::string problem = SelectorNameProblem(newCL); !problem.empty()) {
        // Refused: nothing of this action is saved.
        forms::MsgBox(problem + " The action was not saved.", forms::vbOKOnly | forms::vbExclamation);
        return;
      }
    }
    if (!exists) Trap(kHandleEvent, [&] { host_.AddSelector(newCL); });
  }
  // Set after the name check, so a refused action leaves the keyword of the last saved one.
  mcstKeyword = a.actionKeyword;
  Trap(kHandleEvent, [&] {
    const std::string preaction = Text("preaction");
    // Text that is no Boolean makes CBool raise, and Trap then leaves preaction false, so the
    // action is placed under its option.
    a.preaction = !preaction.empty() && automation::CBool(Variant(preaction));
  });
  a.option = Text("option");
  a.when_value = Text("when_value");
  a.existingDecisions = Text("existingDecisions");
  a.dvalue = Text("dvalue");
  a.expression = Text("expression");
  a.actionParam = Text("actionParam");
  // The selector page's list starts with its first entry chosen: a name
  // typed into its New box is the selector the author means.
  a.sortCL = newCL.empty() ? Text("sortCL") : newCL;
  for (int i = 0; i < 3; ++i) {
    a.sortExpr[i] = Text("sortExpr" + std::to_string(i + 1));
    a.sortOrder[i] = Text("sortOrder" + std::to_string(i + 1));
  }
  Trap(kHandleEvent, [&] {
    const std::string n = Text("subSortNum");
    // No answer counts as 0, which means one sort key.
    a.subSortNum = n.empty() ? 0 : automation::CDbl(Variant(n));
  });

  // Actions pile up only if ANOTHERACTION came before this save: G1 then becomes G1, a TAB and G2.
  // Without it the new action replaces the earlier text.
  if (!mcstActions.empty()) {
    if (mblnAnotherAction) mcstActions += "\t";
    else mcstActions.clear();
  }
  mcstActions += ActionGroup(a);

  // The decision that receives the run's new options.
  CmDecisionManager* decisions = ApplicationDecisions();
  std::shared_ptr<CmDecisionItem> target;
  if (decisions && a.when_value == "this control's value") {
    target = decisions->Selected();
  } else if (decisions && a.when_value == "another control's value") {
    Trap(kHandleEvent, [&] {
      if (decisions->Exists(Variant(a.existingDecisions))) target = decisions->Item(Variant(a.existingDecisions));
    });
  }
  if (target) {
    Trap(kHandleEvent, [&] {
      auto copy = std::make_shared<CmDecisionItem>();
      CopyDecision(target, copy);
      // The options go onto a copy, which SaveAll later compares with the decision in the design.
      for (const std::string& option : mcolNewOptions) copy->OptsAndActs()->Add(Variant("^" + option));
      mcolChanged.push_back(copy);
    });
  }
  // The flag holds for one save, so each further action needs its own ANOTHERACTION.
  mblnAnotherAction = false;
}

void CcActionBuilder::SaveAll() {
  CmDecisionManager* decisions = ApplicationDecisions();
  for (const auto& copy : mcolChanged) {
    // One Trap for each copy: a decision deleted meanwhile raises here, and the remaining copies
    // are still merged.
    Trap(kHandleEvent, [&] {
      if (!decisions || !decisions->Exists(Variant(copy->intID())))
        automation::Raise(automation::errInvalidCall, {},
                          "The decision " + std::to_string(copy->intID()) + " is no longer in the design.");
      auto item = decisions->Item(Variant(copy->intID()));
      // Only the option lines it lacks: what was edited meanwhile stays.
      std::vector<std::string> have;
      for (const auto& line : *item->OptsAndActs()) have.push_back(EntryText(line.item));
      // The lines are gathered in a new collection and set only if something was added, so a
      // decision that lacks nothing is not written to. A design with ^A and a copy with ^A and ^B
      // end as ^A, ^B.
      auto lines = std::make_shared<automation::Collection>();
      for (const auto& line : *item->OptsAndActs()) lines->Add(line.item);
      bool added = false;
      for (const auto& line : *copy->OptsAndActs()) {
        const std::string text = EntryText(line.item);
        if (text.empty() || text.front() != '^' || std::find(have.begin(), have.end(), text) != have.end()) continue;
        lines->Add(Variant(text));
        // Noting the added line keeps an option that was entered twice from being added twice.
        have.push_back(text);
        added = true;
      }
      if (added) item->setOptsAndActs(lines);
    });
  }
  // The copies are merged by now, so SaveActions works on a decision that already has its new
  // option lines. A run started by the dialog hands its options and actions to the dialog instead.
  if (!FromDialog()) {
    Trap(kHandleEvent, [&] {
      if (decisions && decisions->Selected()) SaveActions(decisions->Selected(), mcstActions);
    });
    Trap(kHandleEvent, [&] { host_.ReloadProperties(); });
    Trap(kHandleEvent, [&] { host_.RefreshCanvas(); });
  } else {
    Trap(kHandleEvent, [&] { mfrmCaller->AddOptions(mcolNewOptions); });
    Trap(kHandleEvent, [&] { mfrmCaller->SaveActions(mcstActions); });
  }
}

}  // namespace designer
