// The real designer on a long interview: a chain of decisions, each leading
// to the next, saves through File › Save and opens again as it was.
#include "ProgramFixture.h"

#include "forms/qt/testing/QtTest.h"

namespace designer {
namespace {

class ProgramLongChainQtTest : public ProgramQtTest {
 protected:
  // A design with only its rules text: decisions 1 to n, each going on to
  // the next.
  std::string MakeChain(const std::string& name, int n) {
    std::vector<std::string> rules = {"BEGIN"};
    for (int i = 1; i <= n; ++i) {
      std::string line =
          std::to_string(i) + "\t\tStep" + std::to_string(i) + "\t\t0\t\"\"\t" + (i < n ? "Info" : "Done") + "\t";
      if (i < n) line += "!GO Step" + std::to_string(i + 1) + "\t";
      rules.push_back(std::move(line));
    }
    return MakeCompiled(name, rules);
  }
  // The numbers of the entities the decision's entity links to.
  std::vector<int32_t> LinkedFrom(int n) {
    std::vector<int32_t> ids;
    plotboard::CDrwEntities& entities = *Canvas().Board().Entities();
    const std::string key = std::to_string(n);
    if (!entities.HasKey(key)) return ids;
    for (int32_t id : entities.Item(Variant(key))->GetLinkChildren())
      if (id) ids.push_back(id);
    return ids;
  }
  // A chain of n decisions opened from its rules text alone, rebuilt and
  // unchanged; File › Save stores its layout, and the next run opens it
  // from that layout, every link in place.
  void SaveAndOpenAgain(const std::string& name, int n) {
    const std::string path = MakeChain(name, n);
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_EQ(gApp->Decisions()->Count(), n);
    ASSERT_EQ(Canvas().Board().Entities()->Count(), n) << "the rebuild drew the chain";
    ASSERT_FALSE(Doc().Dirty()) << "reading the design changes nothing";
    ASSERT_TRUE(Canvas().LayoutUnstored()) << "rebuilt from its rules text";

    ClickMenuTool("&File", "mnuFile", "104");
    EXPECT_TRUE(messages.empty()) << messages.front().prompt;
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(gApp->Log().Value(), "");
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    EXPECT_TRUE(messages.empty()) << messages.front().prompt;
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_FALSE(Canvas().LayoutUnstored()) << "opened from its saved layout, not rebuilt";
    ASSERT_EQ(gApp->Decisions()->Count(), n);
    EXPECT_EQ(Canvas().Board().Entities()->Count(), n);
    EXPECT_EQ(LinkedFrom(1), std::vector<int32_t>{2});
    EXPECT_EQ(LinkedFrom(n - 1), std::vector<int32_t>{n});
    EXPECT_TRUE(LinkedFrom(n).empty());
  }
};

TEST_F(ProgramLongChainQtTest, ALongChainSavesAndOpensAgain) {
  // Four element levels a decision: far past the old 256-level limit.
  SaveAndOpenAgain("chain.pwv", 300);
}

TEST_F(ProgramLongChainQtTest, AChainOfTwentyThousandDecisionsSavesItsLayoutAndOpensFromIt) {
  // About four element levels a decision: far deeper than the layout of a
  // chain of 8,000 decisions, which once could not be saved. The address
  // sanitizer clears the marks of frames an exception unwinds only within
  // 64 MB of the stack's top, which its frames pass at a few thousand
  // decisions; the optimised build takes the whole chain.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kSteps = 2000;
#else
  constexpr int kSteps = 20000;
#endif
  SaveAndOpenAgain("long.pwv", kSteps);
}

// Decision numbers are 16-bit: records whose numbers a design cannot hold
// are left out of the open, and the user is told once, in one message and
// one log line, how many.
TEST_F(ProgramLongChainQtTest, DecisionsPastTheNumbersADesignHoldsAreLeftOutAndToldOnce) {
  const std::string path =
      MakeCompiled("past.pwv", {"BEGIN", "1\t\tStart\t\t0\t\"\"\tInfo\t!GO Next\t", "40000\t\tFar\t\t0\t\"\"\tDone\t",
                                "2\t\tNext\t\t0\t\"\"\tDone\t", "32768\t\tPast\t\t0\t\"\"\tDone\t",
                                "32767\t\tLast\t\t0\t\"\"\tDone\t", "-40000\t\tBelow\t\t0\t\"\"\tDone\t"});
  const std::string left = "The design holds more decisions than a design can hold (32767): 3 decisions were left out.";
  ExpectLogged(left);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().prompt, left);
  EXPECT_EQ(gApp->Decisions()->Count(), 3);
  EXPECT_EQ(Canvas().Board().Entities()->Count(), 3);
  EXPECT_EQ(gApp->Decisions()->Item(Variant(int16_t(32767)))->strID(), "Last");
  EXPECT_FALSE(gApp->Decisions()->Exists(Variant(int16_t(0))));
  EXPECT_EQ(LinkedFrom(1), std::vector<int32_t>{2});
  // The one line, in the file and in the program's log.
  EXPECT_EQ(ReadErrorLog(), std::vector<std::string>{"CmDecisionManager: " + left});
  EXPECT_EQ(gApp->Log().Value(), "CmDecisionManager: " + left + "\r\n");
}

// Decision numbers are 16-bit: a design of 40,000 opens with the first
// 32,767, and the user is told once, in one message and one log line, how
// many were left out.
TEST_F(ProgramLongChainQtTest, ADesignOfMoreDecisionsThanADesignHoldsOpensWithTheRestLeftOutToldOnce) {
  constexpr int kSteps = 40000, kHeld = 32767;
  // Each decision after the first goes back to the one of half its number,
  // so that no decision held leads to one left out.
  std::vector<std::string> rules = {"BEGIN"};
  for (int i = 1; i <= kSteps; ++i)
    rules.push_back(std::to_string(i) + "\t\tStep" + std::to_string(i) + "\t\t0\t\"\"\t" + (i > 1 ? "Info" : "Done") +
                    "\t" + (i > 1 ? "!GO Step" + std::to_string(i / 2) + "\t" : ""));
  const std::string path = MakeCompiled("many.pwv", rules);
  const std::string left = "The design holds more decisions than a design can hold (32767): 7233 decisions were left out.";
  ExpectLogged(left);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().prompt, left);
  EXPECT_EQ(gApp->Decisions()->Count(), kHeld);
  EXPECT_EQ(Canvas().Board().Entities()->Count(), kHeld);
  EXPECT_EQ(gApp->Decisions()->Item(Variant(int16_t(kHeld)))->strID(), "Step32767");
  EXPECT_FALSE(gApp->Decisions()->Exists(Variant("Step32768")));
  EXPECT_EQ(LinkedFrom(kHeld), std::vector<int32_t>{kHeld / 2});
  // The one line, in the file and in the program's log.
  EXPECT_EQ(ReadErrorLog(), std::vector<std::string>{"CmDecisionManager: " + left});
  EXPECT_EQ(gApp->Log().Value(), "CmDecisionManager: " + left + "\r\n");
}

}  // namespace
}  // namespace designer
