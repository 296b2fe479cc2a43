// The selector stream queries: existence of a selector and of a property,
// whether a property is numeric, free names of a series and the names the
// project tree lists; none of them leaves a stream behind or loaded.
#include <gtest/gtest.h>

#include "SelectorFakes.h"
#include "selectors/MCriteriaListUtil.h"

namespace designer::test {
namespace {

class QueriesTest : public ::testing::Test {
 protected:
  // Nothing loaded and no stream of the name.
  void ExpectUntouched(const std::string& name) {
    EXPECT_EQ(app.doc->CFilesIO()->LoadedPath(), "") << name;
    EXPECT_EQ(app.Stream(name), "<none>") << name;
  }
  FakeApp app;
};

TEST_F(QueriesTest, CLExistsCreatesNothing) {
  EXPECT_FALSE(CLExists("Cars"));
  ExpectUntouched("Cars");
  app.Store("Cars", "A,\r\n");
  EXPECT_TRUE(CLExists("Cars"));
  EXPECT_EQ(app.doc->CFilesIO()->LoadedPath(), "");
  // A name the storage refuses is reported, and the answer is False.
  EXPECT_FALSE(CLExists(std::string(40, 'x')));
  EXPECT_NE(app.log.Value().find("MCriteriaListUtil.CLExists"), std::string::npos);
}

TEST_F(QueriesTest, CLFieldExistsTrimsBlanksAndComparesInCapitals) {
  app.Store("Cars", "Make, Price,\"Size, m\",caf\xc3\xa9,\r\nFord,1,2,3,\r\n");
  struct Case {
    const char* field;
    bool found;
  } cases[] = {{"Price", true}, {"price ", true},       {"MAKE", true}, {"Size, m", true},
               {"Ford", false}, {"caf\xc3\xa9", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(CLFieldExists("Cars", c.field), c.found) << c.field;
  EXPECT_EQ(app.doc->CFilesIO()->LoadedPath(), "");
  EXPECT_FALSE(CLFieldExists("Boats", "Make"));
  ExpectUntouched("Boats");
}

TEST_F(QueriesTest, GetCLFieldTypeIsTwoForNumbersAndEmptiesAndZeroForText) {
  app.Store("Cars", "Make,Price, Size,Kind,Empty,\r\nFord,1.5,3,x,,\r\nAudi,-2e3,4,7,,\r\nKia, 12 ,5,8,,\r\n");
  struct Case {
    const char* field;
    int16_t type;
  } cases[] = {
      {"Price", 2},               // numbers with sign, exponent and blanks
      {"price", 2},               // capitals on both sides
      {"Make", 0},  {"Kind", 0},  // text in the first item only
      {"Empty", 2},               // all cells empty
      {" Size", 2},               // blanks kept on both sides
      {"Size", 0},                // no such column: blanks are not removed
  };
  for (const Case& c : cases) EXPECT_EQ(GetCLFieldType("Cars", c.field), c.type) << c.field;
  EXPECT_EQ(app.doc->CFilesIO()->LoadedPath(), "");
}

TEST_F(QueriesTest, GetCLFieldTypeOfAHeaderOnlyOrMissingSelector) {
  app.Store("Head", "A,B,\r\n");
  EXPECT_EQ(GetCLFieldType("Head", "A"), 2);
  EXPECT_EQ(GetCLFieldType("Head", "B"), 2);
  // Accented letters are capitals on the asked side only.
  app.Store("Acc", "caf\xc3\xa9,\r\nx,\r\n");
  EXPECT_EQ(GetCLFieldType("Acc", "caf\xc3\xa9"), 0);
  EXPECT_EQ(GetCLFieldType("Missing", "A"), 0);
  app.Store("Empty", "");
  EXPECT_EQ(GetCLFieldType("Empty", "A"), 0) << "no header, no such property";
  ExpectUntouched("Missing");
}

TEST_F(QueriesTest, GetUniqueCLNameCountsTheSeriesUp) {
  EXPECT_EQ(GetUniqueCLName("Cars"), "Cars");
  app.Store("Cars", "A,\r\n");
  app.Store("Cars1", "A,\r\n");
  EXPECT_EQ(GetUniqueCLName("Cars"), "Cars2");
  app.Store("SSS9", "A,\r\n");
  EXPECT_EQ(GetUniqueCLName("SSS9"), "SSS10");
  ExpectUntouched("Cars2");
  ExpectUntouched("SSS10");
}

TEST_F(QueriesTest, GetCLNamesListsInternalThenExternalNames) {
  EXPECT_TRUE(GetCLNames().empty());
  app.internal = {"Cars", "Boats"};
  app.external = {"db.table"};
  EXPECT_EQ(GetCLNames(), (std::vector<std::string>{"Cars", "Boats", "db.table"}));
  app.internal.clear();
  EXPECT_EQ(GetCLNames(), (std::vector<std::string>{"db.table"}));
}

}  // namespace
}  // namespace designer::test
