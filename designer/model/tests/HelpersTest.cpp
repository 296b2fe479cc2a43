/*
 * Checks the free functions around the data model: names and numbers of decisions, defaults and
 * ranges, copying, paths, text search, entity geometry, links and file copies. Those that look up
 * other decisions find them through the installed application, so the tests fill its manager
 * first. Results are compared directly, and side effects through the recorded calls, messages and
 * log.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/CanvasGeometry.h"
#include "model/DecisionLinks.h"
#include "model/FileCopies.h"
#include "model/MDecisionDataUtil.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "model/WorkingCopy.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

class Helpers : public ModelTest {
 protected:
  // Fills the decision completely before handing it to the manager, so that it is filed under its
  // final number and name.
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t type = 2, Lines lines = {}) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(number);
    d->setStrID(name);
    d->setIntControl(type);
    for (const auto& l : lines) d->OptsAndActs()->Add(Variant(l));
    app.decisions.add(d);
    return d;
  }
};

TEST_F(Helpers, DecisionNamesAndNumbers) {
  Add(7, "Age");
  Add(8, "");
  EXPECT_EQ(GetDecisionName("7"), "Age");
  // A decision without a name goes by its number, while an unknown name gives an empty text.
  EXPECT_EQ(GetDecisionName("8"), "8");
  EXPECT_EQ(GetDecisionName("Nobody"), "");
  // Names are matched without regard to case; 0 stands for no match.
  EXPECT_EQ(GetDecisionID("age"), 7);
  EXPECT_EQ(GetDecisionID("Nobody"), 0);
  EXPECT_EQ(GetNextIntID(), 9);
  EXPECT_EQ(GetNewDecisionName(), "1");  // the last one has no name
}

TEST_F(Helpers, NewDecisionNames) {
  EXPECT_EQ(GetNextIntID(), 0);
  // A new name is derived from the last decision, so with none there is nothing to start from and
  // an error is raised.
  EXPECT_THROW(GetNewDecisionName(), automation::Error);
  Add(1, "Control1");
  EXPECT_EQ(GetNewDecisionName(), "Control2");
  Add(4, "Color7");
  Add(2, "B");
  // One more than the highest number, 4, although the decision added last has number 2.
  EXPECT_EQ(GetNextIntID(), 5);
  app.decisions.Remove(Variant(int16_t(2)));
  // With B removed, Color7 is the last decision, and its trailing number is raised by one.
  EXPECT_EQ(GetNewDecisionName(), "Color8");
}

TEST_F(Helpers, DataKindsAndDefaults) {
  EXPECT_EQ(GetDataType(1), 1);
  EXPECT_EQ(GetDataType(12), 1);
  EXPECT_EQ(GetDataType(8), 2);
  EXPECT_EQ(GetDataType(11), 0);
  struct Case {
    int16_t type;
    Variant value;
    std::string expected;
    uint16_t varType;
  } cases[] = {
      {7, Variant("abc"), "0", automation::vbLong},          {7, Variant("41"), "41", automation::vbLong},
      {1, Variant("yes"), "False", automation::vbBoolean},   {12, Variant("true"), "True", automation::vbBoolean},
      {2, Variant(int16_t(12)), "12", automation::vbString}, {8, Variant("2.5"), "2.5", automation::vbSingle},
      {10, Variant(""), "", automation::vbString},
  };
  for (const Case& c : cases) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntControl(c.type);
    d->setDefaultValue(c.value);
    // Both text and type are compared, since the text "41" and the Long 41 print alike. A value
    // that does not fit its control falls back: "abc" becomes 0 for type 7 and "yes" becomes False
    // for type 1.
    Variant v = GetDefault(d);
    EXPECT_EQ(automation::CStr(v), c.expected);
    EXPECT_EQ(v.VarType(), c.varType);
  }
  EXPECT_TRUE(GetDefault(nullptr).IsEmpty());
}

TEST_F(Helpers, NumericRanges) {
  EXPECT_FALSE(WithinNumericRange(Variant(int32_t(40000)), 10, true));
  // Stops the test here if there is no message, because the next check reads the first one.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The NumSlide control can hold a minimum value of -32768 and a maximum value of 32767."
            "Please enter number within the specified range.");
  EXPECT_TRUE(WithinNumericRange(Variant(int32_t(40000)), 7, true));
  EXPECT_FALSE(WithinNumericRange(Variant(5e38), 8, false));
  EXPECT_TRUE(WithinNumericRange(Variant(0.0), 8, false));
  // RealNumBox takes the value as a single-precision number: too small a
  // magnitude reads as 0, which it holds.
  for (double real : {1e-46, -1.5e-45, 3.4e38, -3.402823e38, 1.401298e-45})
    EXPECT_TRUE(WithinNumericRange(Variant(real), 8, false)) << real;
  // The largest single-precision number is about 3.402823e38, so 3.5e38 no longer fits.
  for (double real : {3.5e38, -1e39, 1e300}) EXPECT_FALSE(WithinNumericRange(Variant(real), 8, false)) << real;
  EXPECT_TRUE(WithinNumericRange(Variant(""), 2, true));
  // Type 2 accepts only the empty value here, and refuses the 5 without a message even though
  // messages are asked for: the count below stays at 1.
  EXPECT_FALSE(WithinNumericRange(Variant(int16_t(5)), 2, true));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Helpers, ValidNames) {
  for (const char* good : {"A", "a_1", "Z9"}) EXPECT_TRUE(IsValidName(good)) << good;
  // A name must begin with a letter and go on with letters, digits or underscores; accented
  // letters do not count.
  for (const char* bad : {"1A", "_a", "a-b", "", "\xC3\xA9t\xC3\xA9"}) EXPECT_FALSE(IsValidName(bad)) << bad;
}

TEST_F(Helpers, NotIncludedAndOptions) {
  auto self = Add(1, "Self");
  Add(2, "A");
  Add(3, "");
  Add(0, "Zero");
  self->setStrGroup("2");
  // Left out are the decision itself, number 2, which is in its group, and the one numbered 0. The
  // nameless one is listed by its number.
  EXPECT_EQ(Texts(GetNotIncluded(self)), (Lines{"3"}));
  EXPECT_FALSE(HasOptions(self));
  self->OptsAndActs()->Add(Variant("^X"));
  EXPECT_TRUE(HasOptions(self));
}

TEST_F(Helpers, CopyDecisionFilesTheTargetUnderTheSourceName) {
  // A snapshot copied back onto the decision of its number.
  auto target = Add(5, "Old", 2, {"^Gone"});
  auto source = std::make_shared<CmDecisionItem>();
  source->setIntID(5);
  source->setStrID("Src");
  source->setIntControl(7);
  source->OptsAndActs()->Add(Variant("^1-2"));
  source->OptsAndActs()->Add(Variant("!GO A"));
  source->setCaption("Cap");
  source->setMin("1");
  source->setMax("2");
  source->setStrGroup("X");
  CopyDecision(source, target);
  EXPECT_EQ(target->strID(), "Src");
  // The manager now finds the target under the new name, in any case, and the selector no longer
  // lists "Old".
  EXPECT_EQ(app.decisions.Item(Variant("SRC")), target);
  EXPECT_EQ(app.selector.entries, (Lines{"Src"}));
  EXPECT_EQ(target->intControl(), 7);
  EXPECT_EQ(Texts(target->OptsAndActs()), (Lines{"^1-2", "!GO A"}));
  // The lines are equal but the collections are not the same object, so a later edit of one leaves
  // the other alone.
  EXPECT_NE(target->OptsAndActs(), source->OptsAndActs());
  EXPECT_EQ(target->strGroup(), "X");
  EXPECT_EQ(target->Caption(), "Cap");
  EXPECT_EQ(target->Max(), "2");
  // A null source changes nothing.
  CopyDecision(nullptr, target);
  EXPECT_EQ(target->strID(), "Src");
}

TEST_F(Helpers, PathsAndNames) {
  EXPECT_EQ(GetFileName("\\only"), "\\only");
  EXPECT_EQ(GetFileName("C:\\d\\f.pwv"), "f.pwv");
  EXPECT_EQ(GetFileName("/home/u/f.pwv"), "f.pwv");
  EXPECT_EQ(GetPath("name"), "");
  EXPECT_EQ(GetPath("/home/u/f.pwv"), "/home/u/");
  EXPECT_EQ(GetName(".hidden"), ".hidden");
  // The name ends at the first dot, not the last, except that a leading dot belongs to the name.
  EXPECT_EQ(GetName("/x/a.b.c"), "a");
  EXPECT_EQ(GetTempFile("/x/design.pwv").String(), "/x/design.tmp");
  // Refused are a path that already ends in .tmp in any case, and one whose file name has no
  // extension; the dot in the folder "a.b" does not count.
  for (const char* refused : {"/x/design.tmp", "/x/design.TMP", "/x/design", "/x/a.b/cd", "ab"}) {
    try {
      GetTempFile(refused);
      ADD_FAILURE() << refused;
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 52);
      EXPECT_NE(e.Description().find(refused), std::string::npos);
    }
  }
  struct Case {
    const char* name;
    const char* next;
  } series[] = {{"Control1", "Control2"}, {"Control9", "Control10"}, {"Picture007", "Picture8"},
                {"List", "List1"},        {"2019", "2020"},          {"Item40000", "Item1"}};
  // The trailing digits are read as a number, so leading zeros are lost: 007 becomes 8. A name
  // without digits gets 1, and so does one whose number overflows.
  for (const Case& c : series) EXPECT_EQ(GetNextID(c.name), c.next);
  EXPECT_NE(app.log.Value().find("MCommonUtil.GetNextID"), std::string::npos);  // the overflow was reported
  // Brackets with nothing between them are returned whole.
  EXPECT_EQ(GetKey("[[]]"), "[[]]");
  EXPECT_EQ(GetKey("[[Age]]"), "Age");
  EXPECT_EQ(GetKey("Age"), "Age");
}

TEST_F(Helpers, FindAndReplace) {
  // The flags are whole word, then match case, and the last argument is the position, counted from
  // 1, where the search starts. "cat" begins at the fifth character.
  EXPECT_EQ(Find("the cat_x", "CAT", false, false, 1), 5);
  EXPECT_EQ(Find("the cat_x", "CAT", false, true, 1), 0);
  EXPECT_EQ(Find("a cat_", "cat", true, true, 1), 3);
  // -1 means the text occurs but not as a whole word, whereas 0 means it does not occur. An
  // underscore ends a word, a digit does not.
  EXPECT_EQ(Find("concatenate", "cat", true, true, 1), -1);
  EXPECT_EQ(Find("cat9", "cat", true, true, 1), -1);
  EXPECT_EQ(Find("cat cat", "cat", false, true, 2), 5);
  EXPECT_EQ(Find("concatenate cat", "cat", true, true, 1), 13);
  EXPECT_EQ(Find("cats, a cat", "CAT", true, false, 1), 9);
  EXPECT_EQ(Find("anything", "", false, false, 1), 0);
  // The replaced text is not searched again: the two pairs give "aa", which is not shortened to
  // "a".
  EXPECT_EQ(Replace("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(Replace("x-y-z", "-", "+-"), "x+-y+-z");
  EXPECT_TRUE(IsAlphaNumeric('z'));
  EXPECT_FALSE(IsAlphaNumeric('_'));
  EXPECT_FALSE(IsAlphaNumeric(0xE9));
  EXPECT_EQ(GetTextWidth("abc"), 30);
}

// A point list counted from 1, as the geometry functions expect; an index outside the list throws.
struct Points : IPts {
  std::vector<std::pair<int32_t, int32_t>> p;
  int32_t Count() const override { return int32_t(p.size()); }
  int32_t x(int32_t i) const override { return p.at(size_t(i) - 1).first; }
  int32_t y(int32_t i) const override { return p.at(size_t(i) - 1).second; }
  void setX(int32_t i, int32_t v) override { p.at(size_t(i) - 1).first = v; }
  void setY(int32_t i, int32_t v) override { p.at(size_t(i) - 1).second = v; }
};

TEST_F(Helpers, EntityGeometry) {
  Points square;
  square.p = {{100, 250}, {175, 175}};
  // Left, top and side. The y axis points up, so the second corner has the smaller y: 250 - 75 =
  // 175.
  EXPECT_EQ(GetPtsData(&square), "100,250,75");
  square.p = {{0, 0}, {150, -150}};
  EXPECT_EQ(GetPtsData(&square), "0,0,150");
  SetEntityPts(&square, 0, 0, 150);
  EXPECT_EQ(square.p, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {150, -150}}));
  Points triangle;
  triangle.p = {{0, 0}, {0, 0}, {0, 0}};
  SetEntityPts(&triangle, 10, 20, 75);
  // The third point is the tip below the middle of the top edge: 10 + 37.5 gives 47.5, stored as
  // 48, and 20 - 75 gives -55.
  EXPECT_EQ(triangle.p, (std::vector<std::pair<int32_t, int32_t>>{{10, 20}, {85, 20}, {48, -55}}));
  EXPECT_EQ(GetPtsData(&triangle), "10,20,75");
  EXPECT_EQ(GetLeftCoordinate(nullptr), 0);
  EXPECT_EQ(GetTopCoordinate(nullptr), 0);
  EXPECT_EQ(GetEntitySize(nullptr), 0);
}

TEST_F(Helpers, Links) {
  // The decision after number 1, to which a path without a !GO leads.
  Add(2, "Next");
  struct Case {
    int16_t type;
    Lines lines;
    Lines links;
  } cases[] = {
      {2, {"!GO B", "^X", "!SET [[A]]=1"}, {"B"}},
      {2, {"^X", "!GO B", "^Y", "!GO C"}, {"B", "C"}},
      {2, {"^X", "!SET [[A]]=1"}, {"Next"}},
      {2, {"!IF [[A]]=1", "!GO B", "!ENDIF"}, {"B"}},
      {2, {"^X", "!IF [[A]]=1", "!GO B", "!ELSE", "!SET [[C]]=1", "!ENDIF"}, {"B"}},
      {7, {"^0-10", "!GO B"}, {"B"}},
      {14, {"!GO B"}, {}},
  };
  // The cases show that a !GO before the options stands for all of them, that each option can have
  // its own, and that Next is linked only if no !GO is found. Type 14 has no links even with a
  // !GO.
  for (const Case& c : cases) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(1);
    d->setIntControl(c.type);
    for (const auto& l : c.lines) d->OptsAndActs()->Add(Variant(l));
    // Emptied for each case, so that the first call noted is the one of this case.
    app.rec.calls.clear();
    EXPECT_EQ(Texts(GetLinks(d, false)), c.links) << c.lines.size();
    EXPECT_EQ(app.rec.calls.front(), "ClearLinks 1");
  }
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(1);
  d->OptsAndActs()->Add(Variant("!GO B"));
  app.rec.calls.clear();
  GetLinks(d, true);
  // With drawing on, the old links are cleared first and the canvas is updated once, after the new
  // link is drawn.
  EXPECT_EQ(app.rec.calls, (Lines{"ClearLinks 1", "DrawLink 1 B", "UpdateCanvas"}));
  EXPECT_EQ(GetLinks(nullptr, true), nullptr);
}

TEST_F(Helpers, FileCopies) {
  std::string a = (state / "a.pwv").string(), b = (state / "b.pwv").string();
  scripting::WriteTextFile(a, "design");
  scripting::WriteTextFile(b, "old");
  EXPECT_TRUE(ShellCopy(a, b));
  EXPECT_EQ(scripting::ReadTextFile(b), "design");
  // A missing source is reported by the result, not by an exception, and so is a target folder
  // that does not exist.
  EXPECT_FALSE(ShellCopy((state / "missing").string(), b));
  EXPECT_FALSE(FsoCopy(a, (state / "no" / "folder" / "x").string()));
  EXPECT_TRUE(FsoCopy(a, (state / "c.pwv").string()));
}

}  // namespace
}  // namespace designer::test
