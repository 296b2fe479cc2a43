// The Action Wizard against a recording runtime, on the data model's
// decisions: start and end of a run, its lists and requests, and the rule
// lines it composes and merges.
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "wizards/CcActionBuilder.h"
#include "wizards/tests/WizardFakes.h"

namespace designer::test {
namespace {

// The fixture plays the runtime's side of a run: Raise sends an event to the controller, List asks
// it for the entries of a list, and Decide and page supply the answers it reads back. Results show
// in the runtime's values and recorded calls and in the builder's own state.
class ActionBuilderTest : public WizardTest {
 protected:
  ActionBuilderTest() {
    // Runs on a new fake runtime before the wizard starts in it, so the decisions the controller
    // reads or sets are there from the first event on.
    host.prepare = [](FakeWizardRuntime& r) {
      for (const char* name : {"InputType", "no_available_decisions", "when_value", "changeDecision",
                               "ExistingDecisions", "new_min", "new_max"})
        r.Decide(name);
    };
  }
  // A decision of the design; the first one added is selected.
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t code,
                                      std::initializer_list<const char*> lines = {}) {
    auto d = Decision(number, name);
    d->setIntControl(code);
    // Cleared so that the decision holds the lines passed in and nothing else.
    d->OptsAndActs()->Clear();
    for (const char* l : lines) d->OptsAndActs()->Add(Variant(l));
    app.decisions.add(d);
    // Later decisions leave the selection alone, so the order of the Add calls decides which
    // decision a test works on.
    if (!app.decisions.Selected()) app.decisions.setSelected(d);
    return d;
  }
  // The caller's name matters: "frmDecisionProperties" makes the run work for that dialog, as the
  // tests that pass it show. An ASSERT in a helper leaves the helper, not the test that called it.
  void Start(const std::string& caller = "frmQTD") {
    builder->StartWizard(std::make_shared<FakeCaller>(rec, caller));
    ASSERT_TRUE(host.runtime);
  }
  // The runtime of the latest start. A test that needs an earlier one keeps its own pointer to it
  // before starting again.
  FakeWizardRuntime& Runtime() { return *host.runtime; }
  // 8 is wevCallApp, a request named by its tag. The reply is the runtime's veto, so False is
  // expected even for a tag the controller does not know.
  void Call(const std::string& tag) { EXPECT_FALSE(Runtime().Raise(8, tag)) << tag; }

  // The order of these members matters: host is built on rec and builder on host, and destruction
  // runs in reverse, so the builder goes while both are still there.
  Recorder rec;
  FakeActionHost host{rec};
  std::shared_ptr<CcActionBuilder> builder = std::make_shared<CcActionBuilder>(host);
};

TEST_F(ActionBuilderTest, AStartRegistersMask93AndSetsInputTypeFromTheSelectedDecision) {
  struct Case {
    int16_t code;
    const char* type;
  } cases[] = {{ctlInfo, "none"},     {ctlDone, "none"},       {ctlCheck, "options"},    {ctlNumBox, "integer"},
               {ctlNumSlide, "real"}, {ctlRealNumBox, "real"}, {ctlStringBox, "string"}, {ctlRadio, "options"}};
  for (const Case& c : cases) {
    app.decisions.Clear();
    // Clearing the collection does not stand in for this: Add selects a decision only when none is
    // selected, so a leftover selection would keep the next one from being picked.
    app.decisions.setSelected(nullptr);
    Add(1, "Age", c.code);
    rec.calls.clear();
    // From the second case on, this starts over a run that is still under way, so the checks below
    // look at the newest runtime.
    Start();
    EXPECT_EQ(Runtime().Get("InputType"), c.type) << c.code;
    // The rules file has to be the first call, ahead of the registration and the start.
    EXPECT_EQ(Runtime().calls.front(), "RulesFile /opt/pw/ActionBuilder.rvq");
    // 93 is 1 + 4 + 8 + 16 + 64: ButtonNext, Abort, CallApp, FillList and Error.
    EXPECT_EQ(Runtime().mask, 93);
    EXPECT_TRUE(Runtime().Called("NextPage False"));
    EXPECT_TRUE(builder->Running());
    EXPECT_TRUE(host.canvasDisabled);
    EXPECT_EQ(builder->hWnd(), 4242);
  }
  EXPECT_FALSE(builder->Visible());
}

TEST_F(ActionBuilderTest, AMissingWizardFileShowsTheRuntimesTextAndALaterStartIsNotAffected) {
  Add(1, "Age", ctlNumBox);
  // Replaces the fixture's prepare, so this runtime gets no decisions, just a start that fails
  // with the given text.
  host.prepare = [](FakeWizardRuntime& r) { r.startError = "The file /opt/pw/ActionBuilder.rvq was not found."; };
  Start();
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Error running wizard: The file /opt/pw/ActionBuilder.rvq was not found."}));
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
  // A failed start still has a runtime to abort, but must not go on to its first page.
  EXPECT_TRUE(Runtime().Called("AbortWizard"));
  EXPECT_FALSE(Runtime().Called("NextPage False"));
  EXPECT_EQ(builder->hWnd(), 0);

  // Without prepare the new runtime has no start error. The empty Error() at the end shows that
  // the text of the failed start is not carried over.
  host.prepare = nullptr;
  boxes.clear();
  Start();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(builder->Running());
  EXPECT_EQ(builder->Error(), "");
}

TEST_F(ActionBuilderTest, FinishEndsTheRunAndASecondRunStartsClean) {
  Add(1, "Age", ctlRadio, {"^Yes"});
  Start();
  Runtime().Decide("NEWOPTION");
  // ADDNEWOPTION takes the new option from the answers of the page on screen, which is why page is
  // set besides the decision.
  Runtime().page = {{"NEWOPTION", Variant(std::string("Maybe"))}};
  Call("ADDNEWOPTION");
  Runtime().Decide("actionKeyword", Variant(std::string("!GO")));
  Runtime().Decide("actionParam", Variant(std::string("Summary")));
  Runtime().Decide("option", Variant(std::string("Yes")));
  Runtime().setValue(Variant(std::string("when_value")), Variant(std::string("this control's value")));
  Call("SAVEACTION");
  Call("ANOTHERACTION");
  // These two make sure there is something to lose; otherwise the empty values after the second
  // start would prove nothing.
  ASSERT_FALSE(builder->ActionText().empty());
  ASSERT_EQ(builder->Changed().size(), 1u);
  // Keeps the first runtime alive once the second start has replaced host.runtime, so that it can
  // still raise an event.
  auto first = host.runtime;
  // 4 is wevAbort, here with the text "Finish". The run ends as the runtime asked, so the page is
  // hidden and the canvas is given back.
  EXPECT_FALSE(first->Raise(4, "Finish"));
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
  EXPECT_TRUE(first->Called("Hide"));
  EXPECT_TRUE(builder->NewOptions().empty());

  Start();
  EXPECT_TRUE(builder->NewOptions().empty());
  EXPECT_TRUE(builder->Changed().empty());
  EXPECT_EQ(builder->ActionText(), "");
  EXPECT_FALSE(builder->AnotherAction());
  // The first run's runtime no longer reaches the controller.
  first->Raise(4, "Cancel");
  EXPECT_TRUE(builder->Running());
}

TEST_F(ActionBuilderTest, AStartWhileARunIsUnderWayAbortsTheOldRunFirst) {
  Add(1, "Age", ctlRadio, {"^Yes"});
  Start();
  auto first = host.runtime;
  // Sets the flag that the next start has to clear again.
  Call("ANOTHERACTION");
  Start();
  EXPECT_TRUE(first->Called("AbortWizard"));
  EXPECT_NE(host.runtime, first);
  EXPECT_TRUE(builder->Running());
  EXPECT_TRUE(host.canvasDisabled);
  EXPECT_FALSE(builder->AnotherAction());
  // The listener compares its own runtime with the one of the current run; they differ, so the
  // event is answered False and goes no further.
  EXPECT_FALSE(first->Raise(4, "Cancel"));
  EXPECT_TRUE(builder->Running()) << "the old run's late Abort ends nothing";
  EXPECT_FALSE(host.runtime->Called("AbortWizard"));
}

// The input entry depends on the selected decision, the other controls' entry on the design as a
// whole. An Info beside a Done leaves two entries, Always and the expression; a Radio beside an
// Info gives four, as the Radio itself counts as available; an Info beside a NumBox gives three,
// without the input entry.
TEST_F(ActionBuilderTest, WhenListsWhatTheSelectedDecisionAndTheDesignAllow) {
  const std::string always = "Always", input = "Depends on user input for this control",
                    others = "Depends on the value of other controls", expr = "Depends on an expression";
  struct Case {
    int16_t selected;
    int16_t other;
    const char* noAvailable;
    std::string when;
  } cases[] = {
      {ctlInfo, ctlDone, "True", always + "|" + expr},
      {ctlRadio, ctlInfo, "false", always + "|" + input + "|" + others + "|" + expr},
      {ctlInfo, ctlNumBox, "false", always + "|" + others + "|" + expr},
  };
  for (const Case& c : cases) {
    app.decisions.Clear();
    app.decisions.setSelected(nullptr);
    Add(1, "First", c.selected);
    Add(2, "Second", c.other);
    Start();
    Call("SETUPWHEN");
    EXPECT_EQ(Runtime().Get("no_available_decisions"), c.noAvailable) << c.selected << " " << c.other;
    EXPECT_EQ(Runtime().List("WHEN"), c.when) << c.selected << " " << c.other;
  }
}

TEST_F(ActionBuilderTest, TheListsOfDecisionsOptionsAndSelectors) {
  // The lines mix two options with an action and an empty line, so the option lists below must
  // pick out the "^" lines and drop the mark: "Yes|No".
  Add(1, "Age", ctlRadio, {"^Yes", "!GO 2", "", "^No"});
  Add(2, "Size", ctlNumBox);
  Add(3, "Note", ctlInfo);
  Add(4, "Colour", ctlList);  // no options
  Start();
  // The selected Age and the Info are missing here. CHANGEDECISION takes Age but leaves out
  // Colour, a list without options, and BRANCH takes the four of them.
  EXPECT_EQ(Runtime().List("EXISTINGDECISIONS"), "Size|Colour");
  EXPECT_EQ(Runtime().List("CHANGEDECISION"), GetDecisionName("1") + "|" + GetDecisionName("2"));
  EXPECT_EQ(Runtime().List("BRANCH"), GetDecisionName("1") + "|" + GetDecisionName("2") + "|" + GetDecisionName("3") +
                                          "|" + GetDecisionName("4"));
  EXPECT_EQ(Runtime().List("CL"), "");
  host.selectors = {"Trips", "Hotels"};
  EXPECT_EQ(Runtime().List("CL"), "Trips|Hotels");
  // An unknown list name gives an empty list, not an error.
  EXPECT_EQ(Runtime().List("NOSUCHLIST"), "");

  // OPTION: only the options, then the run's new options; the preset flag
  // only for a Check or Command control.
  Runtime().page = {{"NEW_MIN", Variant(int32_t(1))}, {"NEW_MAX", Variant(int32_t(10))}};
  // The page answers and the model's decisions are both set, under names that differ in case. The
  // minimum 1 and the maximum 10 become the one option "1-10".
  Runtime().Decide("new_min", Variant(int32_t(1)));
  Runtime().Decide("new_max", Variant(int32_t(10)));
  Call("ADDNEWRANGE");
  EXPECT_EQ(builder->NewOptions(), (std::vector<std::string>{"1-10"}));
  EXPECT_EQ(Runtime().calls.back(), "ReloadPage");
  EXPECT_EQ(Runtime().List("OPTION"), "Yes|No|1-10");
  EXPECT_EQ(Runtime().calls.back(), "SetDecision addnewoption = 0 False");
  Add(5, "Agree", ctlCheck, {"^TRUE", "^FALSE"});
  // Naming another decision switches the list to that decision's options, while "1-10" stays at
  // the end because it belongs to the run and not to Age.
  Runtime().Decide("ExistingDecisions", Variant(std::string("Agree")));
  EXPECT_EQ(Runtime().List("OPTION"), "TRUE|FALSE|1-10");
  // For the Check control newoption is emptied first and addnewoption then set with the preset
  // flag True; for the Radio above the flag was False.
  EXPECT_EQ(std::vector<std::string>(Runtime().calls.end() - 2, Runtime().calls.end()),
            (std::vector<std::string>{"SetDecision newoption =  True", "SetDecision addnewoption = 0 True"}));
  Runtime().Decide("changeDecision", Variant(GetDecisionName("1")));
  EXPECT_EQ(Runtime().List("DECISIONVALUEOPTIONS"), "Yes|No");
  // A name that matches no decision gives an empty list.
  Runtime().Decide("changeDecision", Variant(std::string("Nothing")));
  EXPECT_EQ(Runtime().List("DECISIONVALUEOPTIONS"), "");
}

// A list is one string with "|" between its entries, so "A|B" would arrive as two options. The
// entry is dropped, the others stay in order, and the report names it.
TEST_F(ActionBuilderTest, AnEntryHoldingTheSeparatorIsLeftOutAndReported) {
  Add(1, "Age", ctlRadio, {"^Yes", "^A|B", "^No"});
  Start();
  EXPECT_EQ(Runtime().List("OPTION"), "Yes|No");
  EXPECT_NE(FileText().find("A|B"), std::string::npos) << FileText();
}

TEST_F(ActionBuilderTest, TheRunFromTheDecisionPropertiesDialogTakesTheDialogsOptions) {
  Add(1, "Age", ctlRadio, {"^Yes"});
  auto dialog = std::make_shared<FakeCaller>(rec, "frmDecisionProperties");
  // These differ from the design's "^Yes" and Radio on purpose: "Red|Green" and a preset flag of
  // True can come from the dialog alone.
  dialog->options = {"Red", "Green"};
  dialog->code = ctlCommand;
  builder->StartWizard(dialog);
  EXPECT_EQ(Runtime().List("OPTION"), "Red|Green");
  EXPECT_EQ(Runtime().calls.back(), "SetDecision addnewoption = 0 True");
  // Even a request that names the decision itself gets the dialog's options, not the stored ones.
  Runtime().Decide("changeDecision", Variant(GetDecisionName("1")));
  EXPECT_EQ(Runtime().List("DECISIONVALUEOPTIONS"), "Red|Green");
}

TEST_F(ActionBuilderTest, RequestsSetTheWizardsValues) {
  Add(1, "Age", ctlInfo);
  Add(2, "Name", ctlStringBox);
  Start();
  // The page gives the wording of the When list and when_value gets the short form the rule
  // composer tests. Wording that is not known counts as an expression.
  struct Case {
    std::string answer;
    std::string when;
  } cases[] = {{"Always", "always"},
               {"Depends on user input for this control", "this control's value"},
               {"Depends on the value of other controls", "another control's value"},
               {"Depends on an expression", "expression"},
               {"Something else", "expression"}};
  for (const Case& c : cases) {
    Runtime().page = {{"WhenPage", Variant(c.answer)}};
    Call("SETWHENVALUE");
    EXPECT_EQ(Runtime().Get("when_value"), c.when) << c.answer;
  }
  Call("SETDECISIONVALUE");
  EXPECT_EQ(Runtime().Get("InputType"), "options") << "an Info selected";
  // The answer's name differs in case from the decision ExistingDecisions and must be found all
  // the same.
  Runtime().page = {{"existingDecisions", Variant(std::string("Name"))}};
  Call("SETUPINPUTTYPE");
  EXPECT_EQ(Runtime().Get("InputType"), "options") << "a StringBox chosen";
  // Set to a value the request would not produce for a StringBox, so that a change by the unknown
  // name "Nobody" would show.
  Runtime().setValue(Variant(std::string("InputType")), Variant(std::string("integer")));
  Runtime().page = {{"existingDecisions", Variant(std::string("Nobody"))}};
  Call("SETUPINPUTTYPE");
  EXPECT_EQ(Runtime().Get("InputType"), "integer");
  // Neither tag may touch the input type, which therefore still reads "integer".
  Call("SUBSORT");
  Call("NOSUCHTAG");
  EXPECT_EQ(Runtime().Get("InputType"), "integer");
}

TEST_F(ActionBuilderTest, TheExpressionBuilderHidesTheWizardAndStoresOnlyAConfirmedExpression) {
  Add(1, "Age", ctlNumBox);
  Start();
  Runtime().Decide("expression", Variant(std::string("old")));
  // Positions count from 1, so the number of names is the position of the last one, the expression
  // just added. The result is stored in the current decision.
  Runtime().current = int16_t(Runtime().names.size());
  // An empty result stands for a builder that was not confirmed: the page is hidden, reloaded and
  // shown again, with no Set among the calls and "old" kept.
  host.expression = "";
  Call("EXPRESSIONBUILDER");
  EXPECT_EQ(Runtime().Get("expression"), "old");
  EXPECT_EQ(std::vector<std::string>(Runtime().calls.end() - 3, Runtime().calls.end()),
            (std::vector<std::string>{"Hide", "ReloadPage", "Show"}));
  EXPECT_EQ(rec.calls.back(), "ExpressionBuilder, wizard hidden");
  // The designer's window activated meanwhile (its message hook shows the
  // wizard) leaves the wizard hidden until the builder has closed.
  host.expression = "[[Age]] > 3";
  // Runs while the expression builder is open. The single Show after ReloadPage proves that this
  // ShowWizard call had no effect.
  host.whileBuilding = [&] { builder->ShowWizard(); };
  Call("EXPRESSIONBUILDER");
  EXPECT_EQ(Runtime().Get("expression"), "[[Age]] > 3");
  EXPECT_EQ(std::vector<std::string>(Runtime().calls.end() - 4, Runtime().calls.end()),
            (std::vector<std::string>{"Hide", "Set expression = [[Age]] > 3", "ReloadPage", "Show"}));
  // Counted so that exactly one further call proves ShowWizard works again.
  const size_t calls = Runtime().calls.size();
  builder->ShowWizard();
  EXPECT_EQ(Runtime().calls.size(), calls + 1) << "shown again once the builder has closed";
}

TEST(ActionGroupTest, GroupsOfPlacementConditionActionAndEndif) {
  // The shared starting point, which a case changes in a few fields. A group is one string with
  // tabs between its lines: the placement "^Yes", an optional !IF, the action, and !ENDIF when
  // there was an !IF. A condition that names no decision, or an expression left empty, gives no
  // !IF at all.
  ActionAnswers go;
  go.actionKeyword = "!GO";
  go.actionParam = "Summary";
  go.option = "Yes";
  struct Case {
    std::function<void(ActionAnswers&)> set;
    std::string group;
  } cases[] = {
      {[](ActionAnswers& a) {
         a.when_value = "another control's value";
         a.existingDecisions = "Age";
         a.dvalue = "12";
       },
       "^Yes\t!IF [[Age]]=\"12\"\t!GO Summary\t!ENDIF"},
      {[](ActionAnswers& a) { a.when_value = "another control's value"; }, "^Yes\t!GO Summary"},
      {[](ActionAnswers& a) { a.when_value = "expression"; }, "^Yes\t!GO Summary"},
      {[](ActionAnswers& a) {
         a.when_value = "expression";
         a.expression = "[[Age]] > 3";
       },
       "^Yes\t!IF [[Age]] > 3\t!GO Summary\t!ENDIF"},
      {[](ActionAnswers& a) { a.preaction = true; }, "_PREACTION\t!GO Summary"},
      {[](ActionAnswers& a) {
         a.when_value = "another control's value";
         a.existingDecisions = "Name";
         // The quotes are escaped because the value stands between quotes, and the tab becomes a
         // space because a tab would split the !IF line in two.
         a.dvalue = "say \"hi\"\there";
       },
       "^Yes\t!IF [[Name]]=\"say \\\"hi\\\" here\"\t!GO Summary\t!ENDIF"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so the fields set by one case do not reach the next.
    ActionAnswers a = go;
    c.set(a);
    EXPECT_EQ(ActionGroup(a), c.group);
  }
}

TEST(ActionGroupTest, ASortHasAsManyExpressionsAsOrders) {
  ActionAnswers a;
  a.actionKeyword = "!SORT";
  a.preaction = true;
  a.sortCL = "Trips";
  a.sortExpr[0] = "PRICE";
  a.sortExpr[1] = "NIGHTS";
  a.sortExpr[2] = "NAME";
  a.sortOrder[0] = "A";
  a.sortOrder[1] = "D";
  a.sortOrder[2] = "A";
  // A sort builds its parameter from the selector, expressions and orders; this text must not turn
  // up in the result.
  a.actionParam = "ignored";
  // The number counts the further sort keys after the first: 0 gives one key, 1 gives two and 2
  // gives three. 5 also gives three, as there are three places to take keys from.
  const std::pair<double, std::string> cases[] = {{0, "Trips:PRICE;A"},
                                                  {1, "Trips:PRICE,NIGHTS;A,D"},
                                                  {2, "Trips:PRICE,NIGHTS,NAME;A,D,A"},
                                                  {5, "Trips:PRICE,NIGHTS,NAME;A,D,A"}};
  for (const auto& [n, parameter] : cases) {
    a.subSortNum = n;
    EXPECT_EQ(ActionGroup(a), "_PREACTION\t!SORT " + parameter) << n;
  }
}

TEST(ActionGroupTest, SelectorNamesTheStorageRefuses) {
  // The last name has 26 letters and 6 digits, 32 characters in all. The name accepted below is
  // one digit shorter, which puts the limit at 31.
  for (const char* bad : {"", "a\\b", "a/b", "a:b", "a!b", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"})
    EXPECT_NE(SelectorNameProblem(bad), "") << bad;
  EXPECT_EQ(SelectorNameProblem("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"), "");
}

class SaveTest : public ActionBuilderTest {
 protected:
  // Stores the answers as strings, numbers and flags included, so "0" and "False" have to be
  // understood as text.
  void Answer(std::initializer_list<std::pair<const char*, const char*>> answers) {
    for (const auto& [name, value] : answers) Runtime().Decide(name, Variant(std::string(value)));
  }
  // Not a gtest hook: a test calls it itself, or leaves it out when it needs another design or
  // caller. Age is added first and is thus the selected decision.
  void SetUpRun() {
    age = Add(1, "Age", ctlRadio, {"^Yes", "!GO 2", "^No"});
    Add(2, "Summary", ctlInfo);
    Start();
    Answer({{"actionKeyword", "!GO"},
            {"preaction", "False"},
            {"option", "Yes"},
            {"when_value", "always"},
            {"existingDecisions", ""},
            {"dvalue", ""},
            {"expression", ""},
            {"NewCL", ""},
            {"actionParam", "Summary"},
            {"sortCL", ""},
            {"subSortNum", "0"}});
  }
  std::shared_ptr<CmDecisionItem> age;
};

TEST_F(SaveTest, SaveActionComposesTheExampleAndAnotherActionAddsAGroup) {
  SetUpRun();
  Answer({{"when_value", "another control's value"}, {"existingDecisions", "Age"}, {"dvalue", "12"}});
  Call("SAVEACTION");
  EXPECT_EQ(builder->ActionText(), "^Yes\t!IF [[Age]]=\"12\"\t!GO Summary\t!ENDIF");
  EXPECT_EQ(builder->Actions(), "!GO");
  // Without the condition the group has two lines, the placement and the action.
  Answer({{"when_value", "always"}, {"option", "No"}, {"actionParam", "Age"}});
  Call("SAVEACTION");
  EXPECT_EQ(builder->ActionText(), "^No\t!GO Age") << "without ANOTHERACTION the group replaces";
  // The request makes the next save append its group instead of replacing the text. That save uses
  // up the flag, as the check after it shows.
  Call("ANOTHERACTION");
  Answer({{"option", "Yes"}, {"actionParam", "Summary"}});
  Call("SAVEACTION");
  EXPECT_EQ(builder->ActionText(), "^No\t!GO Age\t^Yes\t!GO Summary");
  EXPECT_FALSE(builder->AnotherAction());
  // Empties the list of action keywords, which the first save had filled with "!GO".
  Call("CLEAR");
  EXPECT_EQ(builder->Actions(), "");
}

TEST_F(SaveTest, SaveAllMergesTheActionsIntoTheSelectedDecision) {
  SetUpRun();
  Call("SAVEACTION");
  Call("SAVEALL");
  // "^Yes" is already there, so it is not added again: the new action goes directly below it,
  // ahead of the older "!GO 2".
  EXPECT_EQ(Texts(age->OptsAndActs()), (std::vector<std::string>{"^Yes", "!GO Summary", "!GO 2", "^No"}));
  EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "ReloadProperties"), rec.calls.end());
  EXPECT_EQ(rec.calls.back(), "Canvas.Refresh");
  EXPECT_EQ(builder->ActionText(), "^Yes\t!GO Summary") << "SAVEALL leaves the run's text";
}

TEST_F(SaveTest, NewOptionsReachTheDecisionWithoutUndoingEditsMadeMeanwhile) {
  SetUpRun();
  Runtime().page = {{"NEWOPTION", Variant(std::string("Maybe"))}};
  Call("ADDNEWOPTION");
  Answer({{"when_value", "this control's value"}, {"option", "Maybe"}});
  Call("SAVEACTION");
  // The save put one decision in Changed, because its condition is about the selected control and
  // uses an option that control does not have yet.
  ASSERT_EQ(builder->Changed().size(), 1u);
  // The author edits the decision while the wizard runs.
  auto edited = std::make_shared<automation::Collection>();
  for (const char* l : {"^Yes", "!GO 2", "^No", "^Later"}) edited->Add(Variant(l));
  age->setOptsAndActs(edited);
  Call("SAVEALL");
  // The four edited lines stay as they are; the missing option "^Maybe" is added at the end with
  // its action below it.
  EXPECT_EQ(Texts(age->OptsAndActs()),
            (std::vector<std::string>{"^Yes", "!GO 2", "^No", "^Later", "^Maybe", "!GO Summary"}));
}

TEST_F(SaveTest, ACopyOfADecisionNoLongerInTheDesignIsReportedAndSkipped) {
  SetUpRun();
  Runtime().page = {{"NEWOPTION", Variant(std::string("Maybe"))}};
  Call("ADDNEWOPTION");
  // The condition looks at Summary, so Summary is the decision that gets the new option and is
  // counted in Changed.
  Answer({{"when_value", "another control's value"}, {"existingDecisions", "Summary"}, {"dvalue", "x"}});
  Call("SAVEACTION");
  ASSERT_EQ(builder->Changed().size(), 1u);
  app.decisions.Remove(Variant(int16_t(2)));
  Call("SAVEALL");
  EXPECT_NE(FileText().find("CcActionBuilder.HandleEvent"), std::string::npos) << FileText();
  // Age still gets its lines: the 3 it had plus !IF, !GO and !ENDIF make 6, as "^Yes" is there
  // already.
  EXPECT_EQ(Texts(age->OptsAndActs()).size(), 6u) << ::testing::PrintToString(Texts(age->OptsAndActs()));
}

TEST_F(SaveTest, FromTheDialogSaveAllHandsTheDialogTheOptionsAndTheText) {
  // SetUpRun is left out, as this run needs the dialog as its caller and an Age with a single
  // line.
  age = Add(1, "Age", ctlRadio, {"^Yes"});
  builder->StartWizard(std::make_shared<FakeCaller>(rec, "frmDecisionProperties"));
  Answer({{"actionKeyword", "!GO"}, {"option", "Yes"}, {"when_value", "always"}, {"actionParam", "Summary"}});
  Runtime().page = {{"NEWOPTION", Variant(std::string("Maybe"))}};
  Call("ADDNEWOPTION");
  Call("SAVEACTION");
  Call("SAVEALL");
  // The dialog gets the new options first and then the action text; the decision in the design is
  // left unchanged.
  EXPECT_EQ(std::vector<std::string>(rec.calls.end() - 2, rec.calls.end()),
            (std::vector<std::string>{"AddOptions [Maybe]", "Caller.SaveActions ^Yes\t!GO Summary"}));
  EXPECT_EQ(Texts(age->OptsAndActs()), (std::vector<std::string>{"^Yes"})) << "the dialog takes the lines";
}

TEST_F(SaveTest, ANewSelectorIsCreatedAtOnceAnExistingOneIsUsedAndABadNameSavesNothing) {
  SetUpRun();
  host.selectors = {"Trips"};
  Answer({{"NewCL", "Hotels"}});
  // The selector exists after SAVEACTION, without waiting for SAVEALL.
  Call("SAVEACTION");
  EXPECT_EQ(host.selectors, (std::vector<std::string>{"Trips", "Hotels"}));
  // Differs from "Trips" in case alone and must be taken for the same selector, so the count stays
  // at 2.
  Answer({{"NewCL", "trips"}});
  Call("ANOTHERACTION");
  Call("SAVEACTION");
  EXPECT_EQ(host.selectors.size(), 2u);
  const std::string before = builder->ActionText();
  // The colon is refused: the text keeps the groups saved so far, no selector is created, and the
  // one message names the bad entry.
  Answer({{"NewCL", "Bad:Name"}});
  Call("ANOTHERACTION");
  Call("SAVEACTION");
  EXPECT_EQ(builder->ActionText(), before);
  EXPECT_EQ(host.selectors.size(), 2u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Bad:Name"), std::string::npos) << boxes[0];
}

// The selector page copies its list's choice into sortCL, and its list
// starts with its first entry chosen: a selector named in its New box is the
// one the sort works on; without one, the list's choice.
TEST_F(SaveTest, ASortWorksOnTheSelectorNamedNewElseOnTheOneChosen) {
  SetUpRun();
  host.selectors = {"Trips"};
  Answer({{"actionKeyword", "!SORT"}, {"preaction", "True"}, {"sortExpr1", "PRICE"}, {"sortOrder1", "Ascending"}});
  const struct {
    const char *newCL, *sortCL, *sorted;
  } cases[] = {{"Cars", "", "Cars"}, {"Vans", "Trips", "Vans"}, {"", "Trips", "Trips"}};
  for (const auto& c : cases) {
    Answer({{"NewCL", c.newCL}, {"sortCL", c.sortCL}});
    // No ANOTHERACTION comes before it, so the group replaces that of the previous case. The
    // subSortNum of "0" from SetUpRun gives one sort key.
    Call("SAVEACTION");
    EXPECT_EQ(builder->ActionText(), std::string("_PREACTION\t!SORT ") + c.sorted + ":PRICE;Ascending")
        << c.newCL << " / " << c.sortCL;
  }
}

TEST(InputTypeTest, EachPlaceHasItsColumn) {
  using U = InputTypeUse;
  // One row per control code, one column per place that asks. The places differ: a TextArea is
  // "options" for SetupInputType but "string" elsewhere, and a Done is "none" except for
  // SetDecisionValue. A null start stands for no answer, which the unknown code 99 gets at the
  // start alone.
  struct Case {
    int16_t code;
    const char* start;
    const char* when;
    const char* input;
    const char* value;
  } cases[] = {
      {ctlRadio, "options", "options", "options", "options"},  {ctlCommand, "options", "options", "options", "options"},
      {ctlNumBox, "integer", "integer", "integer", "integer"}, {ctlNumSlide, "real", "real", "real", "real"},
      {ctlTextArea, "string", "string", "options", "string"},  {ctlDone, "none", "none", "none", "options"},
      {99, nullptr, "options", "options", "options"}};
  for (const Case& c : cases) {
    const auto start = InputTypeFor(c.code, U::Start);
    EXPECT_EQ(start.has_value(), c.start != nullptr) << c.code;
    if (c.start) {
      EXPECT_EQ(*start, c.start) << c.code;
    }
    // These three places give an answer for every code in the table, so the result is read without
    // a check, unlike the start.
    EXPECT_EQ(*InputTypeFor(c.code, U::SetupWhen), c.when) << c.code;
    EXPECT_EQ(*InputTypeFor(c.code, U::SetupInputType), c.input) << c.code;
    EXPECT_EQ(*InputTypeFor(c.code, U::SetDecisionValue), c.value) << c.code;
  }
}

}  // namespace
}  // namespace designer::test
