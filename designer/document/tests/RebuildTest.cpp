#include <gtest/gtest.h>

#include "FileFakes.h"
#include "document/MUpdateUtil.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

class Rebuild : public FileTest {
 protected:
  void Load(const std::vector<std::string>& records) {
    Put(kRulesFileStream, Rules(records));
    file.LoadRulesFile();
  }
  std::vector<Placed> Row(std::initializer_list<int32_t> ids) {
    std::vector<Placed> out;
    for (int32_t id : ids) out.push_back(host.canvas.At(id));
    return out;
  }
};

TEST_F(Rebuild, RecordsAfterBeginBecomeDecisionsLevelUnderLevel) {
  Load({Record(1, "A", "Info", "!GO B\t!GO C\t!GO D\t"), Record(2, "B", "Done"), Record(3, "C", "Done"),
        Record(4, "D", "Done")});
  EXPECT_FALSE(file.Loading());
  ASSERT_EQ(app.decisions.Count(), 4);
  EXPECT_EQ(Row({1, 2, 3, 4}), std::vector<Placed>({{1, 112, 0}, {2, 338, -225}, {3, 112, -225}, {4, -112, -225}}));
  auto entity = host.canvas.Of(3);
  EXPECT_EQ(entity->Label(), "C");
  ASSERT_TRUE(entity->TagVariant().IsObject());
  EXPECT_EQ(entity->TagVariant().Object(), app.decisions.Item(Variant(int16_t(3))));
  for (const char* call :
       {"SetStatus Loading decision tree from rules file...", "SetStatus Loading controls from file...",
        "SetStatus Positioning controls...", "SetStatus Updating links...", "DrawLink 1 B", "DrawLink 1 D",
        "ZoomExtents", "SetProgress -1", "HideProgressBar"})
    EXPECT_TRUE(Noted(call)) << call;
  // The links are drawn after every entity is there, and the zoom comes last.
  auto at = [&](const std::string& c) { return std::find(app.rec.calls.begin(), app.rec.calls.end(), c); };
  EXPECT_LT(at("SetStatus Positioning controls..."), at("DrawLink 1 B"));
  EXPECT_LT(at("DrawLink 1 D"), at("ZoomExtents"));
  EXPECT_TRUE(messages.empty());
}

// A file host that shows the steps and holds the decisions itself.
class OwnViewHost : public FakeHost {
 public:
  using FakeHost::FakeHost;
  std::vector<std::string> shown;
  CmDecisionManager decisions;
  void SetStatus(const std::string& text) override { shown.push_back("SetStatus " + text); }
  void SetProgress(int16_t percent) override { shown.push_back("SetProgress " + std::to_string(percent)); }
  CmDecisionManager* Decisions() override { return &decisions; }
};

// The file commands reach the decisions and the status and progress bars
// through their host alone: with no application object at all, the rebuild
// loads the records into the host's decisions and shows its steps there.
TEST_F(Rebuild, TheStepsAndTheDecisionsGoThroughTheFileHost) {
  Calls own;
  OwnViewHost other(own);
  ASSERT_TRUE(other.document.NewFile());
  other.tree.decisions = &other.decisions;
  auto files = other.document.CFilesIO();
  files->Load(kRulesFileStream);
  files->PutInFile(Variant(Rules({Record(1, "A", "Info", "!GO B\t"), Record(2, "B", "Done")})), 0);
  files->CloseLoadedFile();
  SetApplication(nullptr);
  CcFile commands(other);
  commands.LoadRulesFile();
  SetApplication(&app);
  EXPECT_EQ(other.decisions.Count(), 2);
  EXPECT_EQ(app.decisions.Count(), 0);
  ASSERT_TRUE(other.canvas.Of(2));
  EXPECT_EQ(other.canvas.Of(2)->Label(), "B");
  // The layout walk found B through A's GO on the host's decisions: a row below A.
  EXPECT_EQ(other.canvas.At(1).y, 0);
  EXPECT_EQ(other.canvas.At(2).y, -225);
  for (const char* call :
       {"SetStatus Loading decision tree from rules file...", "SetStatus Loading controls from file...",
        "SetStatus Positioning controls...", "SetStatus Updating links...", "SetProgress -1"})
    EXPECT_NE(std::find(other.shown.begin(), other.shown.end(), call), other.shown.end()) << call;
  EXPECT_FALSE(Noted("SetStatus Loading decision tree from rules file..."));
  EXPECT_TRUE(messages.empty());
}

TEST_F(Rebuild, WithoutAnExactBeginNothingChanges) {
  auto kept = std::make_shared<CmDecisionItem>();
  kept->setIntID(1);
  kept->setStrID("Kept");
  app.decisions.add(kept);
  host.canvas.AddEntity(0, 0, 1, 1);
  for (const char* text : {"rules\r\nbegin\r\n1\t\tA\t\t0\t\"\"\tDone\t\r\n", "BEGIN \r\n1\t\tA\t\t0\t\"\"\tDone\t\r\n",
                           "no marker at all", ""}) {
    messages.clear();
    Put(kRulesFileStream, text);
    file.LoadRulesFile();
    EXPECT_EQ(messages,
              std::vector<std::string>({"This file is corrupt. The Pathwise Designer cannot open this file."}))
        << text;
    EXPECT_EQ(app.decisions.Count(), 1) << text;
    EXPECT_EQ(host.canvas.Entities().Count(), 1) << text;
    EXPECT_FALSE(Noted("Cls")) << text;
    EXPECT_FALSE(file.Loading());
  }
}

TEST_F(Rebuild, FiftyDecisionsTakeTheSmallerUnit) {
  for (int n : {49, 50}) {
    std::vector<std::string> records = {Record(1, "D1", "Info", "!GO D2\t")};
    for (int k = 2; k <= n; ++k) records.push_back(Record(k, "D" + std::to_string(k), "Done"));
    Load(records);
    int s = n < 50 ? 75 : 50;
    EXPECT_EQ(host.canvas.At(1), (Placed{1, n < 50 ? 112 : 75, 0})) << n;
    EXPECT_EQ(host.canvas.At(2).y, -3 * s) << n;
    EXPECT_EQ(host.canvas.Entities().Count(), n);
  }
}

TEST_F(Rebuild, UnreachedAndGappedDecisionsAllGetAPlace) {
  Load({Record(1, "A", "Info", "!GO B\t!GO C\t!GO D\t"), Record(2, "B", "Done"), Record(5, "C", "Done"),
        Record(9, "D", "Done"), Record(10, "Alone", "Done")});
  EXPECT_EQ(Row({1, 2, 5, 9, 10}),
            std::vector<Placed>({{1, 112, 0}, {2, 338, -225}, {5, 112, -225}, {9, -112, -225}, {10, 0, 0}}));
}

TEST_F(Rebuild, DecisionsShownWithTheFirstLeaveItsSpotFree) {
  struct Case {
    std::string group;
    std::vector<Placed> expected;
  } cases[] = {
      {"B", {{2, 225, 0}}},
      {"\"B,C\"", {{2, 225, 0}, {3, 0, 0}}},
      {"\"B,C,D\"", {{2, 450, 0}, {3, 225, 0}, {4, 0, 0}}},
  };
  for (const Case& c : cases) {
    Load({Record(1, "A", "Done", "", c.group), Record(2, "B", "Done"), Record(3, "C", "Done"), Record(4, "D", "Done")});
    std::vector<Placed> got;
    for (const Placed& p : c.expected) got.push_back(host.canvas.At(p.id));
    EXPECT_EQ(got, c.expected) << c.group;
    EXPECT_EQ(host.canvas.At(1), (Placed{1, 112, 0}));
  }
}

TEST_F(Rebuild, OlderDocumentsHaveTheirQuoteEscapesRepaired) {
  const std::string record = Record(1, "A", "Info", "!SET X = \"\\\\\"\t");
  auto lineOf = [](const std::string& text) {
    CmDecisionItem item;
    item.Load(text);
    return EntryText(item.OptsAndActs()->Item(Variant(1)));
  };
  ASSERT_NE(lineOf(record), lineOf(UpdateQE(record)));
  for (const char* version : {"1.0", "1.1"}) {
    host.document.setAppVersion(version);
    Load({record});
    std::string line = EntryText(app.decisions.Item(Variant(int16_t(1)))->OptsAndActs()->Item(Variant(1)));
    EXPECT_EQ(line, lineOf(std::string(version) == "1.0" ? UpdateQE(record) : record)) << version;
  }
}

TEST_F(Rebuild, BeginWithoutRecordsAndUnreadableRecords) {
  Load({});
  EXPECT_EQ(host.canvas.Entities().Count(), 0);
  EXPECT_EQ(app.decisions.Count(), 0);
  EXPECT_FALSE(file.Loading());
  EXPECT_TRUE(messages.empty());

  Load({Record(1, "A", "Info", "!GO B\t"), "not a record", Record(2, "B", "Done")});
  EXPECT_EQ(messages, std::vector<std::string>({resources::LoadResString(12011)}));
  EXPECT_TRUE(app.decisions.Exists(Variant(int16_t(0))));
  EXPECT_EQ(host.canvas.At(2), (Placed{2, 112, -225}));
}

// The compiler ends the rules text with empty lines; blank lines between
// records are no decisions either.
TEST_F(Rebuild, EmptyLinesAreNoDecisions) {
  Load({Record(1, "A", "Info", "!GO B\t"), "", " \t", Record(2, "B", "Done"), "", ""});
  EXPECT_EQ(app.decisions.Count(), 2);
  EXPECT_FALSE(app.decisions.Exists(Variant(int16_t(0))));
  EXPECT_EQ(host.canvas.Entities().Count(), 2);
  EXPECT_EQ(host.canvas.At(2), (Placed{2, 112, -225}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(Rebuild, AnUnexpectedErrorEndsTheRebuildWithLoadingCleared) {
  host.canvas.failOn = 2;
  Load({Record(1, "A", "Info", "!GO B\t!GO C\t"), Record(2, "B", "Done"), Record(3, "C", "Done")});
  EXPECT_FALSE(file.Loading());
  EXPECT_NE(app.log.Value().find("CcFile.LoadRulesFile"), std::string::npos);
  EXPECT_TRUE(Noted("SetProgress -1"));
  EXPECT_FALSE(Noted("SetStatus Updating links..."));
  EXPECT_FALSE(Noted("ZoomExtents"));
  // The stream was closed: the next rebuild reads it again.
  host.canvas.failOn = INT32_MIN;
  file.LoadRulesFile();
  EXPECT_EQ(host.canvas.Entities().Count(), 3);
}

TEST_F(Rebuild, WithoutARulesStreamOnlyTheLinksAreRedrawn) {
  auto a = std::make_shared<CmDecisionItem>();
  a->setIntID(1);
  a->setStrID("A");
  a->setIntControl(ctlInfo);
  a->OptsAndActs()->Add(Variant("!GO B"));
  app.decisions.add(a);
  file.LoadRulesFile();
  EXPECT_EQ(app.decisions.Count(), 1);
  EXPECT_FALSE(Noted("Cls"));
  EXPECT_TRUE(Noted("DrawLink 1 B"));
  EXPECT_TRUE(Noted("ZoomExtents"));
  EXPECT_TRUE(Exists(kRulesFileStream));
}

// Numbers the number index cannot hold and keys the layout holds once: each
// decision the manager took is placed by the node of its key, and the
// errors the lookups raise are reported as they were. The index holds every
// number up to 32767, the highest a design holds.
TEST_F(Rebuild, OddNumbersAndKeysTakenTwiceArePlacedAsLookedUp) {
  Load({Record(1, "A", "Info", "!GO B\t!GO 5\t!GO Neg\t"), Record(2, "B", "Done"), Record(5, "", "Info", "!GO Big\t"),
        Record(6, "5", "Done"), Record(-5, "", "Done"), Record(-7, "Neg", "Done"), Record(32760, "Big", "Done"),
        Record(7, "b", "Done")});
  std::vector<Placed> got;
  for (int32_t id : {1, 2, 5, 6, -5, -7, 32760, 7}) got.push_back(host.canvas.At(id));
  const Placed none{0, INT32_MIN, INT32_MIN};
  // "5" (number 6) is placed by the node of number 5; a negative number
  // reads as "_-5", the key of a decision without a name, so a named one
  // has no entity; "b" is refused.
  EXPECT_EQ(got, std::vector<Placed>({{1, 112, 0},
                                      {2, 338, -225},
                                      {5, 112, -225},
                                      {6, -112, -225},
                                      {-5, 0, 0},
                                      none,
                                      {32760, 112, -450},
                                      none}));
  EXPECT_EQ(host.canvas.Entities().Count(), 6);
  const std::string taken = "\tDescription:This key is already associated with an element of this collection\r\n";
  const std::string subscript = "\tDescription:Subscript out of range\r\n";
  EXPECT_EQ(app.log.Value(),
            "Error:457\tSource:CmBreadthFirstSearch.Add" + taken +       // "5"
                "Error:9\tSource:CmNameLookUp.Index(Get)" + subscript +  // -5 added
                "Error:9\tSource:CmNameLookUp.Index(Let)" + subscript +  //
                "Error:9\tSource:CmNameLookUp.Index(Get)" + subscript +  // -7 added
                "Error:9\tSource:CmNameLookUp.Index(Let)" + subscript +  //
                "Error:457\tSource:CmDecisionManager.Add" + taken +      // "b"
                "Error:457\tSource:CmBreadthFirstSearch.Add" + taken +   //
                "Error:9\tSource:CmNameLookUp.Index(Get)" + subscript +  // -5 looked up
                "Error:9\tSource:CmNameLookUp.Index(Get)" + subscript);  // -7 looked up
}

// Records whose numbers a design cannot hold are left out of the open, and
// the user is told once how many: one message, one log line. None of them
// becomes a decision, number 0 or any other.
TEST_F(Rebuild, RecordsPastTheDecisionNumbersAreLeftOutAndToldOnce) {
  Load({Record(1, "A", "Info", "!GO B\t"), Record(40000, "Far", "Done"), Record(2, "B", "Done"),
        Record(-32769, "Below", "Done"), Record(32767, "Last", "Done"), "1e9\t\tHuge\t\t0\t\"\"\tDone\t"});
  const std::string told = "The design holds more decisions than a design can hold (32767): 3 decisions were left out.";
  EXPECT_EQ(messages, std::vector<std::string>{told});
  EXPECT_EQ(app.log.Value(), "CmDecisionManager: " + told + "\r\n");
  std::vector<std::string> keys;
  for (const auto& d : app.decisions.Items()) keys.push_back(d->strID());
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "Last"}));
  EXPECT_EQ(host.canvas.Entities().Count(), 3);
  EXPECT_EQ(host.canvas.At(32767).id, 32767) << "the highest number has its entity";
}

// A name that reads as a number is looked up as that number: the node of
// "1e1" is walked with the links of decision 10, not its own.
TEST_F(Rebuild, ANameThatReadsAsANumberIsWalkedByTheDecisionOfThatNumber) {
  Load({Record(1, "A", "Info", "!GO 1e1\t"), Record(3, "1e1", "Info", "!GO C\t"), Record(10, "", "Info", "!GO D\t"),
        Record(4, "C", "Done"), Record(5, "D", "Done")});
  std::vector<Placed> got;
  for (int32_t id : {1, 3, 10, 4, 5}) got.push_back(host.canvas.At(id));
  EXPECT_EQ(got, std::vector<Placed>({{1, 112, 0}, {3, 112, -225}, {10, 0, 0}, {4, -225, 0}, {5, 112, -450}}));
}

}  // namespace
}  // namespace designer::test
