#include <gtest/gtest.h>

#include "shell/tests/UndoFixture.h"

namespace designer::edittest {
namespace {

Variant Text(const std::string& s) { return Variant(s); }

class Undo : public UndoTest {
 protected:
  void Add(int16_t kind, const Variant& data, const Variant& old) {
    undo.AddCommand(kind, Variant(int16_t(0)), Variant(int16_t(0)), data, old);
  }
  static std::string Describe(const std::shared_ptr<CcUndoItem>& s) {
    return std::to_string(s->Category) + " " + automation::CStr(s->Data) + " " + automation::CStr(s->OldData);
  }
  std::string Stacks() {
    std::string out = "undo:";
    for (int32_t i = undo.UndoCount() - 1; i >= 0; --i) out += " " + Describe(undo.UndoStep(i));
    out += " | redo:";
    for (int32_t i = undo.RedoCount() - 1; i >= 0; --i) out += " " + Describe(undo.RedoStep(i));
    return out;
  }
  // The tools of both bands: Undo then Redo enabled.
  std::string Tools() {
    std::string out;
    for (const char* band : {"mnuEdit", "barStandard"})
      out += std::string(app.tools.On(std::string(band) + " 201") ? "U" : "-") +
             (app.tools.On(std::string(band) + " 202") ? "R" : "-") + " ";
    return out;
  }
};

TEST_F(Undo, KeepsTheLastTwentySteps) {
  for (int i = 1; i <= 25; ++i) Add(9, Text("n" + std::to_string(i)), Text("o" + std::to_string(i)));
  EXPECT_EQ(undo.UndoCount(), 20);
  EXPECT_EQ(automation::CStr(undo.UndoStep(19)->Data), "n6");
  for (int i = 0; i < 20; ++i) undo.UndoCommand();
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.RedoCount(), 20);
  undo.UndoCommand();
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.RedoCount(), 20);
  EXPECT_EQ(Tools(), "-R -R ");
}

TEST_F(Undo, EqualStatesAreDroppedExceptForTheAlwaysRecordedKinds) {
  for (int16_t kind = 0; kind <= 19; ++kind) {
    if (kind == 12) continue;
    undo.Clear();
    Add(kind, Text("same"), Text("same"));
    bool always =
        kind == 4 || kind == 5 || kind == 7 || kind == 8 || kind == 10 || kind == 11 || kind == 14 || kind == 15;
    EXPECT_EQ(undo.UndoCount(), always ? 1 : 0) << kind;
  }
  undo.Clear();
  Add(3, Text("ABC"), Text("abc"));
  EXPECT_EQ(undo.UndoCount(), 1);
  auto picture = std::make_shared<FakeObject>();
  Add(9, Variant(picture), Variant(picture));
  EXPECT_EQ(undo.UndoCount(), 1);
  Add(9, Variant(picture), Variant(std::make_shared<FakeObject>()));
  EXPECT_EQ(undo.UndoCount(), 2);
}

TEST_F(Undo, ToolsFollowTheStacks) {
  Add(9, Text("a"), Text("b"));
  Add(9, Text("c"), Text("d"));
  EXPECT_EQ(Tools(), "U- U- ");
  undo.UndoCommand();
  EXPECT_EQ(Tools(), "UR UR ");
  undo.UndoCommand();
  EXPECT_EQ(Tools(), "-R -R ");
  undo.RedoCommand();
  EXPECT_EQ(Tools(), "UR UR ");
  undo.RedoCommand();
  EXPECT_EQ(Tools(), "U- U- ");
  undo.UndoCommand();
  Add(9, Text("e"), Text("f"));
  EXPECT_EQ(undo.RedoCount(), 0);
  EXPECT_EQ(Tools(), "U- U- ");
  undo.RedoCommand();
  EXPECT_EQ(undo.UndoCount(), 2);
  undo.Clear();
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.RedoCount(), 0);
  EXPECT_EQ(Tools(), "-- -- ");
}

TEST_F(Undo, UndoThenRedoLeavesBothStacksAsBefore) {
  Add(9, Text("a"), Text("b"));
  Add(9, Text("c"), Text("d"));
  undo.UndoCommand();
  // The inverse of a renaming swaps the names and keeps the kind.
  EXPECT_EQ(Describe(undo.RedoStep(0)), "9 d c");
  const std::string before = Stacks();
  undo.UndoCommand();
  undo.RedoCommand();
  EXPECT_EQ(Stacks(), before);
  EXPECT_EQ(before, "undo: 9 a b | redo: 9 d c");
}

TEST_F(Undo, NothingIsRecordedWhileEnabledOrDuringAReplay) {
  undo.setEnabled(true);
  Add(9, Text("a"), Text("b"));
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_TRUE(app.tools.enabled.empty());
  EXPECT_TRUE(app.rec.calls.empty());
  undo.setEnabled(false);

  // The replay of a lines step sets the lines, which records a step of its own.
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(4);
  d->setStrID("Four");
  app.decisions.add(d);
  d->setOptsAndActs(Col({"^A"}));
  ASSERT_EQ(undo.UndoCount(), 1);
  undo.UndoCommand();
  EXPECT_TRUE(Texts(d->OptsAndActs()).empty());
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.RedoCount(), 1);
  EXPECT_FALSE(undo.Changing());
}

TEST_F(Undo, AMissingToolIsReportedAndTheCountsStillMove) {
  app.tools.missing = {"barStandard"};
  Add(9, Text("a"), Text("b"));
  EXPECT_EQ(undo.UndoCount(), 1);
  EXPECT_NE(Log().find("CcUndo.AddCommand"), std::string::npos);
  EXPECT_TRUE(app.tools.On("mnuEdit 201"));
}

}  // namespace
}  // namespace designer::edittest
