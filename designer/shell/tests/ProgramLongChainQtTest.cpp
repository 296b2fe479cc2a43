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
};

TEST_F(ProgramLongChainQtTest, ALongChainSavesAndOpensAgain) {
  // Four element levels a decision: far past the old 256-level limit.
  constexpr int kSteps = 300;
  const std::string path = MakeChain("chain.pwv", kSteps);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), kSteps);
  ASSERT_EQ(Canvas().Board().Entities()->Count(), kSteps) << "the rebuild drew the chain";
  ASSERT_TRUE(Doc().Dirty());

  ClickMenuTool("&File", "mnuFile", "104");
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(gApp->Log().Value(), "");

  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty()) << "opened from its saved layout, not rebuilt";
  ASSERT_EQ(gApp->Decisions()->Count(), kSteps);
  EXPECT_EQ(Canvas().Board().Entities()->Count(), kSteps);
  EXPECT_EQ(LinkedFrom(1), std::vector<int32_t>{2});
  EXPECT_EQ(LinkedFrom(kSteps - 1), std::vector<int32_t>{kSteps});
  EXPECT_TRUE(LinkedFrom(kSteps).empty());
}

}  // namespace
}  // namespace designer
