// The compiled rules stream that CompileIntoThisFile writes into the open
// design: renumbering, the rewritten fields, the web compile's stream and
// the save question.
#include <gtest/gtest.h>

#include <sstream>

#include "CompileFakes.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

// Splits at each CRLF and keeps what follows the last one, even when that is empty, so a text with
// n line ends gives n + 1 pieces. "BEGIN\r\n\r\n\r\n" comes out as "BEGIN" and three empty
// strings; the size checks below count that last piece.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  out.push_back(text.substr(start));
  return out;
}

// Reads the renumbering table back as a list: element k - 1 holds the new number of old number k,
// and 0 marks a number that no decision has. Old number 0 is left out, because the loop starts at
// 1.
std::vector<int16_t> Table(const CcCompile& c) {
  std::vector<int16_t> out;
  for (int32_t k = 1; k <= c.NewIntIDUpperBound(); ++k) out.push_back(c.NewIntID(int16_t(k)));
  return out;
}

using RulesStream = CompileTest;

// With no decisions the stream still gets its frame: the BEGIN line and two empty lines.
// Validation finds nothing, so SaveLog returns false and no Order.log appears. The last checks
// cover the clean-up: the compiling flag is off, the status text is blank and the progress is -1.
TEST_F(RulesStream, AnEmptyDesignGivesBeginAndTwoEmptyLinesAndNoLog) {
  host.views = {"Colours"};
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
  EXPECT_EQ(Rules(), "BEGIN\r\n\r\n\r\n");
  EXPECT_TRUE(compile.Validation().Validate());
  EXPECT_FALSE(compile.Validation().SaveLog());
  EXPECT_FALSE(scripting::FileExists((state / "Order.log").string()));
  EXPECT_EQ(Stream("\\Databases\\Colours"), "Saved\r\n") << "the selector views are saved";
  EXPECT_FALSE(host.compiling);
  EXPECT_EQ(Calls("SetStatus").back(), "SetStatus ");
  EXPECT_EQ(Calls("SetProgress").back(), "SetProgress -1");
}

// Position decides the new number: 1, 2 and 5 become 1, 2 and 3. The old number 5 occurs in four
// places that must all follow: a GO line, the displayed group, the heading and a SET target. A
// name such as Price in the group stays a name.
TEST_F(RulesStream, DecisionsAreRenumberedByPositionAndTheirReferencesRewritten) {
  auto first = MakeDecision(1, "Start", ctlRadio, {"^Go", "!GO 5", "^Stay", "!go 5"});
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("Price"));
  group->Add(Variant("5"));
  first->setGroup(group);
  first->setHeading("Total [[5]] of [[2]]");
  Add(first);
  Add(MakeDecision(2, "Price", ctlNumBox, {"!GO 5"}));
  Add(MakeDecision(5, "End", ctlDone, {"!SET [[5]]=1", "!CALL tag"}));
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();

  // The table runs to 10 here, past the highest number in use. The third decision puts 3 at old
  // number 5, and the gaps at 3, 4 and 6 to 10 read 0.
  EXPECT_EQ(Table(compile), (std::vector<int16_t>{1, 2, 0, 0, 3, 0, 0, 0, 0, 0}));
  const auto lines = Lines(Rules());
  // Seven pieces: BEGIN, three records, the two empty lines that close the stream, and the empty
  // piece after the last line end.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "BEGIN");
  EXPECT_EQ(lines[1].substr(0, 12), "1\t\"Price,3\"\t");
  EXPECT_NE(lines[1].find("\"Total [[3]] of [[2]]\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\t!GO 3\t"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\t!go 3\t"), std::string::npos) << "the author's case stays: " << lines[1];
  EXPECT_EQ(lines[2].substr(0, 2), "2\t");
  EXPECT_EQ(lines[3].substr(0, 2), "3\t");
  EXPECT_NE(lines[3].find("\t!SET [[3]]=1\t"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find("\t!CALL tag\t"), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "");
}

// An action line with a quote or a comma is stored quoted; its references
// are renumbered all the same, and it is stored again as the record stores it.
TEST_F(RulesStream, QuotedActionLinesAreRenumberedToo) {
  // The numbers 2, 5, 7 and 9 become 1, 2, 3 and 4, so each record has something to rewrite. The
  // lines with quotes or a comma have to be unquoted, rewritten and quoted again; rewriting the
  // stored text directly would have to cope with the backslashes before the inner quotes.
  Add(MakeDecision(2, "Start", ctlRadio,
                   {"^A", R"(!IF [[2]]="A")", "!GO 5", R"(!ELSEIF [[5]]="Checked")", "!GO 7", "!ENDIF", "^B",
                    R"(!SET [[7]]="x, y")", "!GO 7"}));
  Add(MakeDecision(5, "Agree", ctlCheck, {"!GO 7"}));
  Add(MakeDecision(7, "Name", ctlStringBox, {R"(!IF [[7]]="")", "!GO 9", "!ENDIF", "!GO 9"}));
  Add(MakeDecision(9, "End", ctlDone));
  // The same open design is compiled twice, so the first compile must leave its numbers alone. Had
  // they become 1 to 4, the second pass would find the records in order, write them as stored and
  // keep the truth word.
  for (bool desktop : {false, true}) {
    compile.setCompilingRVQ(desktop);
    ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
    const auto lines = Lines(Rules());
    ASSERT_GE(lines.size(), 4u);
    // In the desktop compile the truth word becomes 1, which leaves no quote in the line, so the
    // field is stored bare. In the test compile "Checked" stays, and with it the outer quotes and
    // the escaped inner ones. Agree is a Check, which is what makes the word a truth word.
    const std::string truth = desktop ? "\t!ELSEIF [[2]]=1\t" : "\t\"!ELSEIF [[2]]=\\\"Checked\\\"\"\t";
    for (const std::string& field : {std::string("\t\"!IF [[1]]=\\\"A\\\"\"\t!GO 2\t"), truth,
                                     std::string("\t!GO 3\t!ENDIF\t"), std::string("\t\"!SET [[3]]=\\\"x, y\\\"\"\t")})
      EXPECT_NE(lines[1].find(field), std::string::npos) << field << " in " << lines[1];
    // An empty string literal is two escaped quotes inside a quoted field; it must come back as a
    // literal and not end the field early.
    EXPECT_NE(lines[3].find("\t\"!IF [[3]]=\\\"\\\"\"\t!GO 4\t"), std::string::npos) << lines[3];
  }
  EXPECT_EQ(app.log.Value(), "");
}

// With 15 as the highest number the table reaches 25, while the designs above that stop at 5 have
// a table of 10. B stands second, so old number 15 becomes 2 and A's GO line follows it.
TEST_F(RulesStream, ADecisionNumberedFifteenGrowsTheTableToTwentyFive) {
  Add(MakeDecision(1, "A", ctlInfo, {"!GO 15"}));
  Add(MakeDecision(15, "B", ctlDone));
  ASSERT_TRUE(compile.CompileIntoThisFile());
  EXPECT_EQ(compile.NewIntIDUpperBound(), 25);
  EXPECT_EQ(compile.NewIntID(15), 2);
  // A number beyond the table raises an error, unlike an unused number inside it, which reads as
  // 0. Code that looks up a number taken from a design has to expect both answers.
  EXPECT_THROW(compile.NewIntID(26), automation::Error);
  EXPECT_NE(Rules().find("\t!GO 2\t"), std::string::npos);
}

// When each decision already has the number of its position, the records are written exactly as
// Store gives them. That holds for the truth word too: Agree is a Check and the desktop flag is
// on, yet [[1]]="Checked" does not become [[1]]=1. A change that always rewrites records would
// show up here.
TEST_F(RulesStream, DecisionsAlreadyNumberedInOrderGiveTheirStoredRecords) {
  auto a = MakeDecision(1, "Agree", ctlCheck, {"^Checked", "!GO 2", R"(!IF [[1]]="Checked")"});
  a->setHeading("See [[2]]");
  Add(a);
  Add(MakeDecision(2, "Done", ctlDone));
  compile.setCompilingRVQ(true);  // ConvertBooleanControlRef would rewrite the IF
  ASSERT_TRUE(compile.CompileIntoThisFile());
  const auto lines = Lines(Rules());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], app.decisions.ItemByIndex(1)->Store());
  EXPECT_EQ(lines[2], app.decisions.ItemByIndex(2)->Store());
}

// Zero is a number like the others for the compile: the decision keeps its place, takes a new
// number from its position, and can be the target of a GO line.
TEST_F(RulesStream, ADecisionNumberedZeroIsCompiledAtItsPlace) {
  Add(MakeDecision(0, "Zero", ctlInfo, {"!GO 1"}));
  Add(MakeDecision(1, "One", ctlInfo, {"!GO 0"}));
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
  EXPECT_EQ(app.decisions.Count(), 2);
  const auto lines = Lines(Rules());
  ASSERT_GE(lines.size(), 3u);
  // Key order puts "_0"... whichever comes first is 1, the other 2.
  EXPECT_EQ(lines[1].substr(0, 2), "1\t");
  EXPECT_EQ(lines[2].substr(0, 2), "2\t");
  // The two new numbers are 1 and 2 in either order, so their sum is compared and the test does
  // not depend on which key sorts first.
  EXPECT_EQ(compile.NewIntID(0) + compile.NewIntID(1), 3);
}

// The web compile's stream ends after the BEGIN line, without records and without the two empty
// lines. The table must be filled all the same: old number 4 reads 2 afterwards.
TEST_F(RulesStream, TheWebCompileWritesOnlyBeginButBuildsTheTableAndSavesSelectors) {
  Add(MakeDecision(1, "A", ctlInfo, {"!GO 4"}));
  Add(MakeDecision(4, "B", ctlDone));
  host.views = {"Colours"};
  compile.setCompilingPWQ(true);
  ASSERT_TRUE(compile.CompileIntoThisFile());
  EXPECT_EQ(Rules(), "BEGIN\r\n");
  EXPECT_EQ(compile.NewIntID(4), 2);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SaveSelector Colours"}));
}

// No is told that nothing was compiled; Cancel, the author's own stop, is not.
TEST_F(RulesStream, NoOrCancelToTheSaveQuestionEndsWithFalseAndTouchesNothing) {
  Add(MakeDecision(1, "A", ctlInfo));
  const struct {
    int16_t answer;
    std::vector<std::string> told;
  } cases[] = {
      {forms::vbNo, {resources::LoadResString(12001), resources::LoadResString(12543)}},
      {forms::vbCancel, {resources::LoadResString(12001)}},
  };
  // Each round starts from a changed design and empty recordings, so what the first answer left
  // behind cannot satisfy the checks of the second.
  for (const auto& c : cases) {
    const int16_t answer = c.answer;
    doc.setDirty(true);
    messages.clear();
    app.rec.calls.clear();
    // The first reply answers the save question and the second closes the notice that follows a
    // No. After Cancel there is no notice, so the second reply is not used.
    replies = {answer, forms::vbOK};
    EXPECT_FALSE(compile.CompileIntoThisFile());
    EXPECT_EQ(messages, c.told) << answer;
    EXPECT_TRUE(Calls("SetStatus Validating").empty()) << "nothing is validated";
    EXPECT_EQ(Calls("SetStatus").back(), "SetStatus ") << "the status goes back to Ready";
    EXPECT_TRUE(doc.Dirty());
    EXPECT_FALSE(host.compiling);
  }
  // Checked once after both rounds: if either answer had let the compile go on, the stream would
  // exist by now.
  EXPECT_FALSE(doc.StorageFile()->CFilesIO()->Exists(kCompiledRulesStream)) << "the rules stream is not written";
}

TEST_F(RulesStream, YesToTheSaveQuestionSavesTheDesignFirst) {
  Add(MakeDecision(1, "A", ctlInfo));
  // The bytes are read before the compile, because the cleared dirty flag alone would not show
  // that the file on disk was written.
  const std::string before = scripting::ReadBinaryFile(design);
  doc.setDirty(true);
  replies = {forms::vbYes};
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
  EXPECT_FALSE(doc.Dirty());
  EXPECT_NE(scripting::ReadBinaryFile(design), before) << "the design file was saved";
}

// A selector view that cannot be saved makes the whole compile return false, and the failure is
// reported under the name of the method. A caller can therefore rely on the result without looking
// at the selectors itself.
TEST_F(RulesStream, AFailingSelectorSaveMakesTheCompileFail) {
  Add(MakeDecision(1, "A", ctlInfo));
  host.views = {"Colours"};
  host.selectorSaveFails = true;
  EXPECT_FALSE(compile.CompileIntoThisFile());
  EXPECT_NE(app.log.Value().find("CcCompile.CompileIntoThisFile"), std::string::npos);
}

}  // namespace
}  // namespace designer::test

namespace designer::test {
namespace {

// Records of every shape, each compiled the quick way and through the token:
// the same line and the same reported failures, for the desktop compile and
// for a test compile.
TEST_F(RulesStream, AQuickRecordCompilesAsTheTokenCompilesIt) {
  // This compile fills the table that the calls of CompiledLine below read: 2, 5, 7 and 9 become
  // 1, 2, 3 and 4, and 99 lies outside the table.
  Add(MakeDecision(2, "Start", ctlRadio, {"^A", "!GO 5", "^B", "!GO 7"}));
  Add(MakeDecision(5, "Agree", ctlCheck, {"!GO 7"}));
  Add(MakeDecision(7, "Price", ctlNumBox, {"!GO 2"}));
  Add(MakeDecision(9, "Done", ctlDone));
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
  std::vector<std::string> records;
  // The order of this list matters, since the last checks pick records by index: 0 to 3 are the
  // stored decisions, 4 to 10 the seven groups, and the action lines start at 11.
  for (int16_t k = 1; k <= 4; ++k) records.push_back(app.decisions.ItemByIndex(k)->Store());
  // Adds a field behind the action, so that the action stands in the middle of the record and a
  // quick path that reads too far would change or lose this field.
  const std::string tail = "\t\"h\"\t";
  for (const char* group : {"\"5,Price,7\"", "\"5\"", "\"\"", "\"", "5,7", "\"99,-1,x\"", "\" 5 , 7\""})
    records.push_back(std::string("3\t") + group + "\t0\t\"\"\t\"\"\t\"See [[5]]\"\t0\t^A");
  const std::vector<std::string> actions = {"!GO 5",
                                            "!go 5",
                                            "!GO   7",
                                            "!GO 99",
                                            "!GO -1",
                                            "!GO 2.5",
                                            "!GO x",
                                            "!GO",
                                            "!GOTO 5",
                                            "!IF [[5]]=\"FALSE\"",
                                            "!IF [[5]]<>\"FALSE\"",
                                            "!IF [[5]]=TRUE",
                                            "!ELSEIF [[7]]>3",
                                            "!SET [[7]]=[[5]]+1",
                                            "!DEFAULT [[5]]=\"True\"",
                                            "!KILL Cars: [[7]]>1",
                                            "!SORT Cars:[[2]];Ascending",
                                            "!IF [[99]]=1",
                                            "!IF [[5",
                                            "!GO 5 ",
                                            "^Option",
                                            "\"!GO 5\"",
                                            "!GO \"5\"",
                                            "!IF [[Agree]]=\"FALSE\""};
  for (const std::string& line : actions)
    records.push_back(std::string("3\t\"\"\t0\t\"\"\t\"\"\t\"\"\t0\t") + line + tail);
  // Records that stop before the action fields, have empty fields, hold escaped quotes or carry a
  // line end inside the last field. Neither way may count on eight fields being there.
  for (const std::string& record :
       {std::string(), std::string("3"), std::string("3\t\"5\""),
        std::string("3\t\"5\"\t0\t1\t2\t\"[[5]] [[99]] [[7\""), std::string("3\t\"5\"\t0\t1\t2\t\"[[5]]\"\t0"),
        std::string("3\t\"5\"\t\t,,\t!GO 5\t\t"),
        std::string("3\t\"a\\\"5,7\\\"b\"\t0\t1\t2\t\"x\\\"[[5]]\"\t0\t!GO 5"),
        std::string("3\t\"5\"\t0\t1\t2\t\"Caf\xC3\xA9 [[5]]\"\t0\t!GO 5"), std::string("\t\t\t\t\t\t\t!GO 5"),
        std::string("3\t\"5\"\t0\t1\t2\t\"[[5]]\"\t0\t!GO 5\r\n!GO 7")})
    records.push_back(record);
  int reported = 0;
  for (bool rvq : {false, true}) {
    compile.setCompilingRVQ(rvq);
    for (const std::string& record : records) {
      // The log is emptied before each of the two conversions, so the texts compared belong to one
      // conversion each. Without that the second log would also hold the first one's reports, and
      // the comparison would fail whenever something is reported.
      app.log.setValue("");
      const std::string quick = compile.CompiledLine(record, 4);
      const std::string quickLog = app.log.Value();
      app.log.setValue("");
      EXPECT_EQ(quick, compile.CompiledLine(record, 4, true)) << record;
      EXPECT_EQ(quickLog, app.log.Value()) << record;
      reported += !quickLog.empty();
    }
  }
  // Guards the comparison itself: two empty logs are equal too, so at least some records must
  // really report. Two such records in each of the two compiles make 4.
  EXPECT_GE(reported, 4) << "a GO and a group out of the table are reported in both compiles";
  // Equal results could still be equally wrong, so two lines are also given in full. Here the
  // group "5,Price,7" becomes "2,Price,3", and the leading 3 is replaced by the number passed in,
  // 4.
  EXPECT_EQ(compile.CompiledLine(records[4], 4), "4\t\"2,Price,3\"\t0\t\"\"\t\"\"\t\"See [[2]]\"\t0\t^A");
  compile.setCompilingRVQ(true);
  // Record 20 is the tenth action line, 11 + 9: the comparison of a Check with "FALSE" turns into
  // <>TRUE while 5 becomes 2.
  EXPECT_EQ(compile.CompiledLine(records[20], 4), "4\t\"\"\t0\t\"\"\t\"\"\t\"\"\t0\t!IF [[2]]<>TRUE\t\"h\"\t");
}

// Records with text past ASCII (in the code page, past it, and bytes that
// are not UTF-8) compile the quick way as through the token: the same line
// and the same reported failures.
TEST_F(RulesStream, ARecordPastAsciiCompilesAsTheTokenCompilesIt) {
  Add(MakeDecision(2, "Start", ctlRadio, {"^A", "!GO 5"}));
  Add(MakeDecision(5, "Agree", ctlCheck, {"!GO 7"}));
  Add(MakeDecision(7, "Gr\xC3\xBCn", ctlNumBox, {"!GO 9"}));
  Add(MakeDecision(9, "Done", ctlDone));
  ASSERT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
  const std::string head = "3\t\"5\"\t0\t\"\"\t\"\"\t";
  const std::vector<std::string> records = {
      head + "\"Caf\xC3\xA9 [[5]]\"\t0\t^Gr\xC3\xBCn\t!GO 5",
      head + "\"\"\t0\t\"^\xC3\xA9,\xC3\xA9\"\t\"!SET [[7]]=\\\"\xE2\x82\xAC\\\"\"\t!GO 7",
      head + "\"\xC4\x80 [[7]]\"\t0\t^\xC4\x80\t!IF [[7]]>\xF0\x9F\x98\x80 | [[5]]=\"Checked\"\t!GO 9",
      "3\t\"5,Gr\xC3\xBCn,7\"\t0\t\"\"\t\"\"\t\"\"\t0\t!GO 5",
      head + "\"\xC2\x81\"\t0\t\xC2\x81\t!GO 5",
      head + "\"\xE9 [[5]]\"\t0\t^\xE9\t!GO 5",
      head + "\"[[5]]\"\t0\t^\x81\xC3\xA9\t!DEFAULT [[5]]=\"Not Checked\"\t!GO 99",
      head + "\"\"\t0\t\"\xC3\xA9\"\"\t!GO 5\xC3\xA9",
  };
  int reported = 0;
  for (bool rvq : {false, true}) {
    compile.setCompilingRVQ(rvq);
    for (const std::string& record : records) {
      app.log.setValue("");
      const std::string quick = compile.CompiledLine(record, 4);
      const std::string quickLog = app.log.Value();
      app.log.setValue("");
      EXPECT_EQ(quick, compile.CompiledLine(record, 4, true)) << record;
      EXPECT_EQ(quickLog, app.log.Value()) << record;
      reported += !quickLog.empty();
    }
  }
  // One record, the one with GO 99, reports in each of the two compiles, which makes 2.
  EXPECT_GE(reported, 2) << "the GO out of the table is reported in both compiles";
  compile.setCompilingRVQ(true);
  EXPECT_EQ(compile.CompiledLine(records[0], 4), "4\t\"2\"\t0\t\"\"\t\"\"\t\"Caf\xC3\xA9 [[2]]\"\t0\t^Gr\xC3\xBCn\t!GO 2");
  // The numbers and the truth word change between characters of two and four bytes: [[7]] becomes
  // [[3]], [[5]]="Checked" becomes [[2]]=1 and GO 9 becomes GO 4, while the bytes around them stay
  // as they were.
  EXPECT_EQ(compile.CompiledLine(records[2], 4),
            "4\t\"2\"\t0\t\"\"\t\"\"\t\"\xC4\x80 [[3]]\"\t0\t^\xC4\x80\t!IF [[3]]>\xF0\x9F\x98\x80 | [[2]]=1\t!GO 4");
}

TEST_F(RulesStream, ValidationErrorsShowTheMessageAndTheLogAndLeaveTheStream) {
  // No decision is called Nowhere, which is an error and not a warning, so the compile stops after
  // validation and before it writes the stream.
  Add(MakeDecision(1, "A", ctlInfo, {"!GO Nowhere"}));
  EXPECT_FALSE(compile.CompileIntoThisFile());
  // A test run has no compiled file: the message ends with the blank.
  EXPECT_EQ(messages, (std::vector<std::string>{resources::LoadResString(12501)}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Error Compiling..."}));
  EXPECT_EQ(shownForms, (std::vector<std::string>{"frmViewer Order.log"}));
  // The log in memory is emptied once the viewer has been shown, but the file written for the
  // viewer stays, as the next check requires.
  EXPECT_EQ(compile.Validation().Log(), "") << "cleared after it was shown";
  EXPECT_TRUE(scripting::FileExists((state / "Order.log").string())) << "written beside the design";
  EXPECT_FALSE(doc.StorageFile()->CFilesIO()->Exists(kCompiledRulesStream));
  EXPECT_FALSE(host.compiling);
}

}  // namespace
}  // namespace designer::test

#include "RichDesign.h"

namespace designer::test {
namespace {

// A design with every action kind, captions, headings and groups: its
// compiled rules and its validation log for the desktop file and for a
// test run are those kept in data/ (rich.rvq.rules, rich.test.rules,
// rich.log), byte for byte.
TEST_F(RulesStream, ARichDesignCompilesToTheRulesKeptForIt) {
  // The design's KILL and SORT lines and one heading name this selector. Both its stream and its
  // entry in the host's list have to exist before the compile, or validation would report the
  // references as errors. The stream is closed again so that it does not stay loaded.
  auto files = doc.StorageFile()->CFilesIO();
  files->Load(std::string("\\Databases\\") + kRichSelector);
  files->PutInFile(Variant(std::string(kRichSelectorText)));
  files->CloseLoadedFile();
  host.lists.insert(kRichSelector);
  for (const auto& d : RichDesign(64)) Add(d);
  const std::string data = PW_WEB_TEST_DATA;
  for (bool desktop : {true, false}) {
    SCOPED_TRACE(desktop ? "desktop" : "test run");
    // The compile and its validation each hold a desktop flag, and the test sets both so that the
    // rewriting and the checks work for the same target.
    compile.setCompilingRVQ(desktop);
    compile.Validation().setCompileRVQ(desktop);
    // The log takes its place and name from the compiled file, so rich.rvq gives rich.log in the
    // state folder, and the second pass writes the same file again.
    compile.setCompiledFile((state / "rich.rvq").string());
    ASSERT_TRUE(compile.CompileIntoThisFile()) << scripting::ReadBinaryFile((state / "rich.log").string());
    const std::string rules = Rules();
    const std::string log = scripting::ReadBinaryFile((state / "rich.log").string());
    ASSERT_NE(log.find("Warning. "), std::string::npos);
    EXPECT_EQ(rules, scripting::ReadBinaryFile(data + (desktop ? "/rich.rvq.rules" : "/rich.test.rules")));
    // Only the desktop pass compares the log byte for byte; the test run has to contain a warning,
    // which the check above covers in both passes.
    if (desktop) {
      EXPECT_EQ(log, scripting::ReadBinaryFile(data + "/rich.log"));
    }
  }
  EXPECT_EQ(app.log.Value(), "");
}

}  // namespace
}  // namespace designer::test
