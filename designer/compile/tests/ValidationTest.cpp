// The validation pass and its log, the checks of each decision and of its
// option and action lines, on a real design document.
#include <gtest/gtest.h>

#include "CompileFakes.h"
#include "model/MCompileUtil.h"
#include "resources/StringTable.h"
#include "strings/CToken.h"

namespace designer::test {
namespace {

using Entries = std::vector<std::string>;

// Each entry as one text: its lines joined by "|", without the line ends.
Entries EntriesOf(const std::string& log) {
  // A line that starts with a tab continues the entry before it; any other line opens a new one.
  // "Warning. Hm.", "\tSource: " and "\tMore." become "Warning. Hm.|Source: |More.". The log must
  // not begin with a tab line, because back() needs an entry to add to.
  Entries out;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find("\r\n", start);
    const std::string line = log.substr(start, end - start);
    // Without a further line end the rest of the text is the last line, and start moves to the end
    // so that the loop stops.
    start = end == std::string::npos ? log.size() : end + 2;
    if (!line.empty() && line[0] == '\t') out.back() += "|" + line.substr(1);
    else out.push_back(line);
  }
  return out;
}

// Works on the validation object that belongs to the fixture's compile, not on one of its own, so
// flags and log are those a compile would use. The reference can be bound here because the base
// class, and with it compile, is built first.
class Validation : public CompileTest {
 protected:
  CcValidation& v = compile.Validation();
  // Runs one validation pass and returns its entries in order. Pass false when at least one Error
  // is expected: warnings alone leave the result true. The tests compare the complete list, so an
  // extra entry or a changed order fails as well as a missing one.
  Entries Run(bool expected = true) {
    EXPECT_EQ(v.Validate(), expected) << v.Log();
    return EntriesOf(v.Log());
  }
  // A selector needs both halves: its name in the host's list and its CSV text in the stream under
  // \Databases\. The first row of the text holds the property names and the rows below it the
  // items.
  void Selector(const std::string& name, const std::string& text) {
    host.lists.insert(name);
    auto files = doc.StorageFile()->CFilesIO();
    files->Load("\\Databases\\" + name);
    files->PutInFile(Variant(text));
    files->CloseLoadedFile();
  }
  // The label ends with a colon and a blank, and what follows differs by check. Most entries that
  // name a line add a period and the line, as in "Start.Options and Actions: .!CALL"; an invalid
  // GO target adds the line without the period.
  const std::string oa = ".Options and Actions: ";
  // The entry of a decision that nothing leads to.
  std::string unreached(const std::string& name) const {
    return "Warning. This decision is not reached.|Source: " + name + oa +
           "|It is not the first decision, no !GO action of any decision names it, and no decision displays it.";
  }
};

// The first argument chooses between Error and Warning, and the third line appears only when there
// is a detail text. An empty source still gets its line.
TEST_F(Validation, EntriesHaveTwoOrThreeLinesAndTheLogIsSavedBesideTheCompiledFile) {
  v.AppendToLog(true, "Bad.", "D.Picture");
  v.AppendToLog(false, "Hm.", "", "More.");
  const std::string log = "Error. Bad.\r\n\tSource: D.Picture\r\nWarning. Hm.\r\n\tSource: \r\n\tMore.\r\n";
  EXPECT_EQ(v.Log(), log);
  const std::string rvq = (state / "Out.rvq").string();
  EXPECT_TRUE(v.SaveLog(rvq));
  // The extension .rvq is replaced by .log, and the file gets one more line end than the text in
  // memory. The Log pane, checked next, receives the text without it.
  EXPECT_EQ(scripting::ReadBinaryFile((state / "Out.log").string()), log + "\r\n");
  EXPECT_EQ(Calls("AddLog"), (std::vector<std::string>{"AddLog " + log}));
  EXPECT_TRUE(v.SaveLog());
  EXPECT_EQ(scripting::ReadBinaryFile((state / "Order.log").string()), log + "\r\n") << "beside the design";
  // A path without an extension gets .log added.
  EXPECT_TRUE(v.SaveLog((state / "Plain").string()));
  EXPECT_TRUE(scripting::FileExists((state / "Plain.log").string()));
  v.Clear();
  EXPECT_FALSE(v.SaveLog(rvq));
  EXPECT_EQ(scripting::ReadBinaryFile((state / "Out.log").string()), log + "\r\n") << "an empty log writes nothing";
}

TEST_F(Validation, ALogThatCannotBeWrittenIsShownWithItsPathAndStillCounts) {
  v.AppendToLog(false, "Hm.", "S");
  // The folder "missing" does not exist, so the file cannot be opened. SaveLog still returns true,
  // since its result says that there was something to log, not that the file was written.
  const std::string target = (state / "missing" / "Out.rvq").string();
  EXPECT_TRUE(v.SaveLog(target));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find((state / "missing" / "Out.log").string()), std::string::npos) << messages[0];
  EXPECT_EQ(Calls("AddLog").size(), 1u) << "the Log pane still gets the text";
}

// Switching one target on switches the other off, but switching one off leaves the other alone.
// That is why the last call, which sets the web flag to false, keeps the desktop flag. Both flags
// off means a test run.
TEST_F(Validation, TheTargetFlagsExcludeEachOther) {
  v.setCompileRVQ(true);
  v.setCompilePWQ(true);
  EXPECT_TRUE(v.CompilePWQ());
  EXPECT_FALSE(v.CompileRVQ());
  v.setCompileRVQ(true);
  v.setCompilePWQ(false);
  EXPECT_TRUE(v.CompileRVQ());
}

// Without a document the pass returns false before it touches the log. With a document each pass
// starts from an empty log, which the tests that call Run several times depend on.
TEST_F(Validation, WithoutADesignTheLogKeepsItsText) {
  v.AppendToLog(false, "Old.", "S");
  host.doc = nullptr;
  EXPECT_FALSE(v.Validate());
  EXPECT_EQ(EntriesOf(v.Log()), (Entries{"Warning. Old.|Source: S"}));
}

TEST_F(Validation, DisplayedControlsPicturesAndFinishLink) {
  auto a = MakeDecision(1, "Start", ctlInfo, {"!GO 2"});
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("Nowhere"));
  group->Add(Variant("FinishLink"));
  a->setGroup(group);
  a->setPicture("Gone.jpg");
  Add(a);
  Add(MakeDecision(2, "", ctlDone));
  const std::string bad = "Error. Invalid control reference: ";
  // A bad name in the displayed group gives two entries, one with an empty source and one that
  // names the decision and the field. Both are expected, in this order.
  const Entries common = {"Error. Invalid picture. Gone.jpg|Source: Start.Picture",
                          bad + "Nowhere|Source: ", bad + "Nowhere|Source: Start.Displayed Controls"};
  // FinishLink depends on the target: the web compile accepts it, the desktop compile has a
  // message of its own for it, and a test run treats it as an unknown name like any other.
  struct Target {
    bool pwq, rvq;
    Entries finish;
  } targets[] = {
      {true, false, {}},
      {false,
       true,
       {"Error. FinishLink reference found. The FinishLink is not available in Runvale.|Source: ",
        bad + "FinishLink|Source: Start.Displayed Controls"}},
      {false, false, {bad + "FinishLink|Source: ", bad + "FinishLink|Source: Start.Displayed Controls"}},
  };
  for (const auto& t : targets) {
    // Setting both flags in this order is enough for each row, because a false value does not
    // disturb the other flag and no row asks for both.
    v.setCompilePWQ(t.pwq);
    v.setCompileRVQ(t.rvq);
    Entries expected = common;
    expected.insert(expected.end(), t.finish.begin(), t.finish.end());
    EXPECT_EQ(Run(false), expected) << "web " << t.pwq << " desktop " << t.rvq;
  }
}

// An absolute path and one that climbs out with ".." are reported like a picture that is missing,
// with the text as the author wrote it. The pass goes on to the next decision, so both are listed.
TEST_F(Validation, APictureNameOutsideTheDesignIsAnInvalidPictureOfItsDecision) {
  auto a = MakeDecision(1, "Start", ctlInfo, {"!GO 2"});
  a->setPicture("/etc/passwd");
  Add(a);
  auto b = MakeDecision(2, "Up", ctlInfo, {"!GO 3"});
  b->setPicture("../../x");
  Add(b);
  Add(MakeDecision(3, "", ctlDone));
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid picture. /etc/passwd|Source: Start.Picture",
                                 "Error. Invalid picture. ../../x|Source: Up.Picture"}));
  EXPECT_EQ(app.log.Value(), "") << "a finding, not a failure";
}

TEST_F(Validation, PageHeaderReferencesAreLookedUpWithTheNumberAsSource) {
  Selector("Colors", "Name,Shade\r\nRed,Dark\r\n");
  Selector("Empty", "");
  auto a = MakeDecision(1, "Start", ctlInfo, {"!GO 2"});
  // References that resolve give no entry: [[Size]] by name, [[2]] by number, the property Shade,
  // the item Red, and the selector Empty, which exists without any content. Name is refused as an
  // item because it stands in the heading row, and as a property of Empty because that has no
  // heading row. The unclosed [[open is still looked up, while the unclosed <<Colors gives
  // nothing.
  a->setHeading(
      "[[Size]] <<Colors:Shade>> <<Colors:Tint>> <<Colors:Shade:Red>> <<Colors:Shade:Blue>> "
      "<<Colors:Shade:Name>> <<Sizes>> [[2]] <<Empty>> <<Empty:Name>> [[open <<Colors");
  Add(a);
  Add(MakeDecision(2, "Size", ctlDone));
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid Solution Set Selector property reference: Tint|Source: 1",
                                 "Error. Invalid Solution Set Selector item reference: Blue|Source: 1",
                                 "Error. Invalid Solution Set Selector item reference: Name|Source: 1",
                                 "Error. Invalid Solution Set Selector reference: Sizes|Source: 1",
                                 "Error. Invalid Solution Set Selector property reference: Name|Source: 1",
                                 "Error. Invalid control reference: open|Source: 1"}));
  EXPECT_EQ(doc.StorageFile()->CFilesIO()->LoadedPath(), "") << "no stream stays loaded";
}

// Decision Properties writes a KILL or SORT as "Cars : expression"; the
// runtime finds the selector with the blanks around its name trimmed.
TEST_F(Validation, KillAndSortNameTheirSelectorWithBlanksAroundIt) {
  Selector("Cars", "Name,Price,Seats\r\nMini,14000,4\r\n");
  // Vans has no selector and is there to show that such lines are checked at all; the two
  // spellings of Cars must pass without an entry.
  Add(MakeDecision(1, "Start", ctlInfo,
                   {"!KILL Cars : Price > 100", "!SORT  Cars :Price;A", "!KILL Vans : Price > 1", "!GO 2"}));
  Add(MakeDecision(2, "End", ctlDone));
  EXPECT_EQ(Run(false),
            (Entries{"Error. Invalid Solution Set Selector reference: Vans|Source: Start.Options and Actions: "}));
}

TEST_F(Validation, NumberRanges) {
  struct Case {
    int16_t code;
    const char *min, *max, *def;
    Entries entries;
  } cases[] = {
      {ctlNumSlide, "-40000", "", "", {"Error. Invalid number range. |Source: N.Minimum"}},
      {ctlNumBox, "10", "5", "", {"Error. The minimum is greater than the maximum.|Source: N"}},
      {ctlNumBox,
       "1",
       "5",
       "0",
       {"Error. The default value is not within the minimum and maximum. |Source: N.Default Value"}},
      {ctlNumBox,
       "1",
       "5",
       "9",
       {"Error. The default value is not within the minimum and maximum. |Source: N.Default Value"}},
      {ctlNumBox, "", "5", "9", {}},
      {ctlRealNumBox,
       "x",
       "1e39",
       "",
       {"Error. Invalid number range. |Source: N.Minimum", "Error. Invalid number range. |Source: N.Maximum"}},
      {ctlNumBox, "1", "5", "3", {}},
  };
  for (const auto& c : cases) {
    // Each row builds decision 1 anew, so the one from the row before has to go first. Its GO line
    // leads back to itself, which keeps warnings about a missing GO out of the results.
    app.decisions.Clear();
    auto n = MakeDecision(1, "N", c.code, {"!GO 1"});
    n->setMin(c.min);
    n->setMax(c.max);
    if (*c.def) n->setDefaultValue(Variant(std::string(c.def)));
    Add(n);
    EXPECT_EQ(Run(c.entries.empty()), c.entries) << c.min << "/" << c.max << "/" << c.def;
  }
}

TEST_F(Validation, SetAndDefaultValuesAreCheckedAgainstTheirTarget) {
  auto numbers = MakeDecision(2, "Count", ctlNumBox, {"!GO 3"});
  numbers->setMax("10");
  // The target may stand with or without brackets, and an option matches in any letter case,
  // quoted or not, so red finds Red. Four lines are reported: 12 exceeds Count's maximum of 10,
  // Green is no option of Colour, "!SET Colour" has no value, and "(1+2" lacks its closing
  // bracket.
  Add(MakeDecision(1, "Start", ctlInfo,
                   {"!SET [[Count]]=12", "!SET Count=[[Count]]+1", "!SET Colour=red", "!DEFAULT [[Colour]]=\"red\"",
                    "!SET Colour=Green", "!SET Colour", "!SET Count=(1+2", "!GO 2"}));
  Add(numbers);
  Add(MakeDecision(3, "Colour", ctlRadio, {"^Red", "!GO 4", "^Blue", "!GO 4"}));
  Add(MakeDecision(4, "End", ctlDone));
  const std::string s = "Start" + oa;
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid control value. |Source: " + s +
                                     ".!SET [[Count]]=12|This value is not within the "
                                     "minimum and maximum values. ",
                                 "Error. Invalid control value. |Source: " + s + ".Colour=Green",
                                 "Warning. Syntax error. |Source: " + s + ".!SET Colour|Invalid action statement in ",
                                 "Error. Invalid Expression.|Source: " + s + ": (1+2"}));
}

TEST_F(Validation, ActionsOfOneRuntimeAndStatementsThatStandAlone) {
  Add(MakeDecision(1, "Start", ctlInfo,
                   {"!CALL", "!CALL tag", "!JUMP http://x", "!SUBMIT", "!EARLYFINISH On", "!EARLYFINISH", "!NOOP",
                    "!IF [[1]]=1", "!ELSE", "!ENDIF", "!GO 2"}));
  Add(MakeDecision(2, "End", ctlDone));
  const std::string s = "Warning. %|Source: Start" + oa + ".";
  // Builds a warning from the pattern above by putting the message in place of the percent sign,
  // then adds the line and, if there is one, the detail.
  auto w = [&](const std::string& msg, const std::string& line, const std::string& detail = {}) {
    std::string e = s;
    e.replace(e.find('%'), 1, msg);
    return e + line + (detail.empty() ? "" : "|" + detail);
  };
  const std::string w5 = "Syntax error. ", d5 = "Invalid action statement in ";
  v.setCompileRVQ(true);
  EXPECT_EQ(Run(), (Entries{w("Blank !CALL statement in ", "!CALL"),
                            w("The !LINK action is not available for the Runvale.", "!JUMP http://x"),
                            w(w5, "!SUBMIT", d5), w(w5, "!EARLYFINISH", d5)}));
  // This also switches the desktop flag off, so the same design is now judged for the web only.
  // !JUMP is no longer reported and !CALL is; a blank !CALL gets both its warning and an error,
  // which makes the result false.
  v.setCompilePWQ(true);
  EXPECT_EQ(Run(false),
            (Entries{w("Blank !CALL statement in ", "!CALL"),
                     "Error. The !CALL Action is not available for the Webvale.|Source: Start" + oa + ".!CALL",
                     w("The !CALL Action is not available for the Webvale.", "!CALL tag"), w(w5, "!SUBMIT", d5),
                     w(w5, "!EARLYFINISH", d5)}));
}

TEST_F(Validation, MissingGoActionsAndChoices) {
  // Decision 1 is reached; 2 is its target; 3 is displayed with 1; 5 is reached by nothing.
  auto start = MakeDecision(1, "Start", ctlRadio, {"^A", "!GO 2", "^B", "^C"});
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("3"));
  start->setGroup(group);
  Add(start);
  Add(MakeDecision(2, "Kind", ctlRadio, {}));
  Add(MakeDecision(3, "Shown", ctlRadio, {"^X", "^Y"}));
  Add(MakeDecision(4, "Press", ctlCommand, {"^Pushed", "?help", "!GO 1"}));
  Add(MakeDecision(5, "Alone", ctlList, {"^P", "^Q"}));
  auto w1 = [&](const std::string& d, const std::string& option) {
    return "Warning. Missing !GO. This control has one or more options that do not have !GO actions.|Source: " + d +
           oa + "." + option + "|You must use !GO actions to specify the next control for every scenario.";
  };
  // Start gets one entry for each option without a GO, and Kind, which has neither options nor a
  // GO, gets two different ones. Shown gets none, since it is displayed with Start and needs no
  // way on of its own. Alone is reported once as not reached, without entries for its options.
  // Press is warned about because the line right after ^Pushed is not an action.
  EXPECT_EQ(Run(), (Entries{w1("Start", "^B"), w1("Start", "^C"),
                            "Warning. There is no !GO action in this decision.|Source: Kind" + oa,
                            "Warning. This control does not have any end user choices.|Source: Kind" + oa +
                                "|Radio, Combo, List, and MultiList controls need to have end user choices if they "
                                "are to be viewable by the end user. This control will not be displayed.",
                            unreached("Press"),
                            "Warning. No Action for Pushed.|Source: Press" + oa +
                                "|Nothing will happen when the user presses the button.",
                            unreached("Alone")}));
}

TEST_F(Validation, ConditionsTheRuntimeCannotReadAreErrorsNamingTheirLine) {
  // The three broken conditions fail in different ways: an operator that cannot be read, a name no
  // decision has, and a bracket left open. The unknown name is reported as a control reference and
  // its source stops at the label, without the line. The nested IF with [[2]] is valid and must
  // not disturb the lines around it.
  Add(MakeDecision(1, "Start", ctlInfo,
                   {"!IF [[Budget]] >> = 3 +", "!GO 2", "!ELSEIF [[Budget]] > 3 & [[Nope]] = 1", "!GO 2", "!ELSEIF (1",
                    "!GO 2", "!ELSE", "!IF [[2]] = 5", "!GO 2", "!ENDIF", "!ENDIF", "!GO 2"}));
  Add(MakeDecision(2, "Budget", ctlNumBox, {"!GO 3"}));
  Add(MakeDecision(3, "End", ctlDone));
  const std::string s = "Start" + oa + ".";
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid Expression.|Source: " + s +
                                     "!IF [[Budget]] >> = 3 +|Invalid Expression: [[Budget]] >> = 3 +",
                                 "Error. Invalid control reference: Nope|Source: Start" + oa,
                                 "Error. Invalid Expression.|Source: " + s + "!ELSEIF (1|Invalid Expression: (1"}));
}

TEST_F(Validation, ConditionsAreCheckedInDecisionsNoPathReachesToo) {
  // Nothing leads to Lost, yet its condition is still read. The error comes first and the warning
  // that it is not reached closes the decision's entries.
  Add(MakeDecision(1, "Start", ctlInfo, {"!GO 2"}));
  Add(MakeDecision(2, "End", ctlDone));
  Add(MakeDecision(3, "Lost", ctlInfo, {"!IF 1 +", "!GO 2", "!ENDIF"}));
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid Expression.|Source: Lost" + oa + ".!IF 1 +|Invalid Expression: 1 +",
                                 unreached("Lost")}));
}

// A decision that is not the first, that no !GO action names and that no
// decision displays is named, each one; the first decision is reached
// whatever its number, and one that a GO names by number or name, or that
// is displayed, is not named, even in a part no path reaches.
TEST_F(Validation, EveryDecisionNothingLeadsToIsNamed) {
  // Start has number 4 and is reached by being first. Shore counts as reached because Island names
  // it, although nothing leads to Island itself: one GO line anywhere is enough, and no path from
  // the start is followed.
  Add(MakeDecision(4, "Start", ctlInfo, {"!GO 5"}));
  Add(MakeDecision(5, "Next", ctlInfo, {"!GO end"}));
  Add(MakeDecision(6, "End", ctlDone));
  Add(MakeDecision(7, "Island", ctlInfo, {"!GO 8"}));
  Add(MakeDecision(8, "Shore", ctlInfo, {"!GO 6"}));
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("Beside"));
  // This local decision hides the fixture's host member until the end of the test.
  auto host = MakeDecision(9, "Host", ctlDone);
  host->setGroup(group);
  Add(host);
  Add(MakeDecision(10, "Beside", ctlDone));
  Add(MakeDecision(11, "Lonely", ctlDone));
  EXPECT_EQ(Run(), (Entries{unreached("Island"), unreached("Host"), unreached("Lonely")}));
}

// A GO names its target by the number as written or by the name in any
// letter case, as the check outside a pass reads it.
TEST_F(Validation, AGoReachesTheDecisionItsTextNames) {
  Add(MakeDecision(4, "Start", ctlInfo, {"!go 5", "!GO 08", "!GO  6", "!GO caf\xC3\xA9"}));
  const std::vector<std::shared_ptr<CmDecisionItem>> rest = {MakeDecision(5, "Next", ctlDone), MakeDecision(6, "Six", ctlDone),
                                         MakeDecision(7, "Caf\xC3\x89", ctlDone), MakeDecision(8, "Eight", ctlDone)};
  for (const auto& d : rest) Add(d);
  EXPECT_EQ(Run(), (Entries{unreached("Six"), unreached("Eight")}));
  // IsGoTarget answers the same question for one decision without a pass, and has to agree with
  // the entries just compared.
  for (const auto& d : rest) EXPECT_EQ(IsGoTarget(*d), d->strID() != "Six" && d->strID() != "Eight") << d->strID();
}

// Whether a decision is reached may turn on a decision checked after it:
// its warnings that turn on it stand in their place among its other entries.
TEST_F(Validation, WarningsOfADecisionReachedFromALaterOneKeepTheirPlace) {
  // Early is checked before Late, the only decision that names it, so at that moment it is not yet
  // known whether its options need a GO. Alone has much the same lines but nothing leads to it,
  // and its options get no such warning.
  Add(MakeDecision(1, "Start", ctlInfo, {"!GO 3"}));
  Add(MakeDecision(2, "Early", ctlRadio, {"^A", "!GO 9", "^B", "^C", "!CALL"}));
  Add(MakeDecision(3, "Late", ctlInfo, {"!GO early"}));
  Add(MakeDecision(4, "Alone", ctlRadio, {"^A", "^B", "!CALL"}));
  const std::string missing =
      "Warning. Missing !GO. This control has one or more options that do not have !GO actions.|Source: Early" + oa;
  const std::string detail = "|You must use !GO actions to specify the next control for every scenario.";
  // An option's missing GO is noted when the next option begins or the lines end. So ^B comes
  // before the blank !CALL, and ^C, whose lines include that !CALL, after it.
  EXPECT_EQ(Run(false), (Entries{"Error. Invalid control reference: 9|Source: Early" + oa + "!GO 9",
                                 missing + ".^B" + detail,
                                 "Warning. Blank !CALL statement in |Source: Early" + oa + ".!CALL",
                                 missing + ".^C" + detail,
                                 "Warning. Blank !CALL statement in |Source: Alone" + oa + ".!CALL",
                                 unreached("Alone")}));
}

TEST_F(Validation, AGoBeforeTheFirstOptionAndAPressWithItsActionNeedNoMore) {
  // A GO line ahead of the first option serves as the way on for all of them, so ^A and ^B need
  // none. In Press the action directly follows ^Pushed, which is what the button check looks for.
  Add(MakeDecision(1, "Start", ctlRadio, {"!GO 2", "^A", "^B"}));
  Add(MakeDecision(2, "Press", ctlCommand, {"^Pushed", "!GO 3"}));
  Add(MakeDecision(3, "End", ctlDone));
  EXPECT_EQ(Run(), Entries{});
}

}  // namespace
}  // namespace designer::test
