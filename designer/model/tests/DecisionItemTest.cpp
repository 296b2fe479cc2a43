/*
 * Checks a decision item alone and through a keepsack round trip. The fixture's fake application
 * records undo steps, view calls and the error log, and the tests read these to see the side
 * effects of the setters. Reread carries an item through one bag's contents into a second bag, so
 * what it returns was built only from stored values.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "persist/CKeepsack.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

class DecisionItem : public ModelTest {};

TEST_F(DecisionItem, NewDecision) {
  CmDecisionItem d;
  EXPECT_EQ(d.intControl(), 0);
  EXPECT_EQ(d.strControl(), "Radio");
  EXPECT_TRUE(Texts(d.OptsAndActs()).empty());
  EXPECT_EQ(d.Min(), "");
  EXPECT_EQ(d.Max(), "");
  EXPECT_EQ(d.strGroup(), "");
  // The same class id that the lookup in Reread answers to; if the two differ, restoring creates
  // no item.
  EXPECT_EQ(d.UCID(), 5);
}

TEST_F(DecisionItem, TypeChangesConvertLines) {
  CmDecisionItem check, command;
  check.setIntControl(1);
  EXPECT_EQ(Texts(check.OptsAndActs()), (Lines{"^Checked", "^Not Checked"}));
  command.setStrControl("command");
  EXPECT_EQ(Texts(command.OptsAndActs()), (Lines{"^Pushed", "^Not Pushed"}));
  check.OptsAndActs()->Add(Variant("!GO A"));
  check.setIntControl(1);  // unchanged type: nothing moves
  EXPECT_EQ(Texts(check.OptsAndActs()), (Lines{"^Checked", "^Not Checked", "!GO A"}));
  check.setStrControl("Nothing");
  // The control's name sets the numeric type as well: "Nothing" gives 16, and the name of that
  // type reads back empty.
  EXPECT_EQ(check.intControl(), 16);
  EXPECT_EQ(check.strControl(), "");
  // The properties window reloads only while the canvas is loaded.
  EXPECT_TRUE(app.rec.calls.empty());
  app.canvas.mblnLoaded = true;
  check.setIntControl(2);
  EXPECT_EQ(app.rec.calls, (Lines{"LoadOptionsAndActions"}));
}

TEST_F(DecisionItem, DefaultValueOfTextAndNumberTypes) {
  CmDecisionItem text, number;
  text.setIntControl(11);
  number.setIntControl(7);
  // The two untouched defaults differ in kind: type 11 holds a string of length zero, type 7 an
  // Empty variant, so comparing texts alone would not tell them apart.
  EXPECT_TRUE(text.DefaultValue().IsString());
  EXPECT_EQ(text.DefaultValue().String(), "");
  EXPECT_TRUE(number.DefaultValue().IsEmpty());
}

TEST_F(DecisionItem, GroupDropsEmptyEntriesAndItself) {
  CmDecisionItem d;
  // The name and number come before the group because the group drops entries that match either of
  // them.
  d.setStrID("Self");
  d.setIntID(3);
  d.setStrGroup("A,,b");
  EXPECT_EQ(Texts(d.Group()), (Lines{"A", "b"}));
  d.setStrGroup("A,self,3");
  // "self" goes because it matches the name "Self" with case ignored, and "3" because it is the
  // item's own number.
  EXPECT_EQ(Texts(d.Group()), (Lines{"A"}));
  auto group = std::make_shared<automation::Collection>();
  for (Variant v : {Variant(""), Variant("X"), Variant("SELF"), Variant(int16_t(3))}) group->Add(v);
  d.setGroup(group);
  EXPECT_EQ(Texts(d.Group()), (Lines{"X"}));
  // The item keeps the very collection it was given, so the caller's own collection has lost the
  // dropped entries too.
  EXPECT_EQ(d.Group(), group);
  d.setStrGroup("A,B");
  EXPECT_EQ(d.strGroup(), "A,B");
}

TEST_F(DecisionItem, SettingLinesRecordsUndoAndRefreshesPreviews) {
  CmDecisionItem d;
  d.setIntID(4);
  // Adding through the collection records no undo step, as the single step below shows, yet the
  // line appears there as the old state.
  d.OptsAndActs()->Add(Variant("^Old"));
  app.preview.visible = true;
  d.setOptsAndActs(Col({"^A", "!GO B"}));
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].kind, 2);
  // The second value is the decision's number; the third holds the new lines and the fourth the
  // old ones, with a tab after each line, the last included.
  EXPECT_EQ(app.undo[0].values, (Lines{"0", "4", "^A\t!GO B\t", "^Old\t"}));
  EXPECT_EQ(app.rec.calls, (Lines{"Preview.Update"}));
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^A", "!GO B"}));
}

// Stores the item under "D" and restores it from the contents alone, in a fresh bag. The result is
// nullptr when the restored object is not a decision item.
std::shared_ptr<CmDecisionItem> Reread(const std::shared_ptr<CmDecisionItem>& d) {
  struct Lookup : keepsack::IClassLookup {
    automation::ObjectPtr CreateClass(int32_t& id) override {
      return id == 5 ? std::make_shared<CmDecisionItem>() : nullptr;
    }
  };
  keepsack::CKeepsack out;
  out.Store(d, "D");
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<Lookup>());
  in.setContents(out.Contents());
  return std::dynamic_pointer_cast<CmDecisionItem>(in.Restore("D"));
}

TEST_F(DecisionItem, PersistsItsCurrentLinesAndFields) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(8);
  d->setStrID("Age");
  d->setIntControl(7);
  d->setRvqHelpID(12);
  d->setPwqHelpID("http://x");
  d->setCaption("How old?");
  d->setHeading("<B>Age</B>");
  d->setPicture("age.jpg");
  d->setDefaultValue(Variant(int16_t(30)));
  // An empty minimum must survive as stored; a key that is missing altogether reads as "-32767"
  // instead, as the next test shows.
  d->setMin("");
  d->setMax("120");
  d->mblnDirty = true;
  d->setOptsAndActs(Col({"^0-17", "", "!GO Child"}));  // an empty line is kept
  // The item's number is 8, so "5" stays and only the empty entry goes. Lines differ from groups
  // here, since the empty line above is kept.
  d->setStrGroup("Name,,5");
  auto back = Reread(d);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->intID(), 8);
  EXPECT_EQ(back->strID(), "Age");
  EXPECT_EQ(back->intControl(), 7);
  EXPECT_EQ(back->rvqHelpID(), 12);
  EXPECT_EQ(back->pwqHelpID(), "http://x");
  EXPECT_EQ(back->Caption(), "How old?");
  EXPECT_EQ(back->Heading(), "<B>Age</B>");
  EXPECT_EQ(back->Picture(), "age.jpg");
  EXPECT_EQ(automation::CInt(back->DefaultValue()), 30);
  EXPECT_EQ(back->Min(), "");
  EXPECT_EQ(back->Max(), "120");
  EXPECT_TRUE(back->mblnDirty);
  EXPECT_EQ(Texts(back->OptsAndActs()), (Lines{"^0-17", "", "!GO Child"}));
  EXPECT_EQ(back->strGroup(), "Name,5");
  // Only the current family is stored: the others come back as new.
  back->setIntControl(0);
  EXPECT_TRUE(Texts(back->OptsAndActs()).empty());
  // An empty log shows that reading met no missing key that lacks a default.
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(DecisionItem, MissingKeysReadTheirDefaults) {
  struct Empty : automation::Dispatch, keepsack::IClassPersistable {
    void WriteProperties(keepsack::CKeepsack& bag) override { bag.WriteProperty("intIdentifier", int16_t(4)); }
    void ReadProperties(keepsack::CKeepsack&) override {}
    int32_t UCID() const override { return 5; }
  };
  struct Lookup : keepsack::IClassLookup {
    // Creates a decision item whatever id is asked for, which makes the item's own reading code
    // run on the sparse bag.
    automation::ObjectPtr CreateClass(int32_t&) override { return std::make_shared<CmDecisionItem>(); }
  };
  keepsack::CKeepsack out;
  out.Store(std::make_shared<Empty>(), "D");
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<Lookup>());
  in.setContents(out.Contents());
  auto back = std::dynamic_pointer_cast<CmDecisionItem>(in.Restore("D"));
  ASSERT_TRUE(back);
  // The one stored key is still read, so the failure on "Default" does not cost the item its
  // number.
  EXPECT_EQ(back->intID(), 4);
  EXPECT_EQ(back->Min(), "-32767");
  EXPECT_EQ(back->Max(), "32767");
  // "Default" has no default: the failure is reported and reading goes on.
  EXPECT_NE(app.log.Value().find("CmDecisionItem.IClassPersistable_ReadProperties"), std::string::npos);
  EXPECT_FALSE(back->mblnDirty);
}

}  // namespace
}  // namespace designer::test
