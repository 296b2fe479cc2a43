// The tree commands: names of new decisions, adding with its undo steps,
// cut, copy and paste, the zooms, selecting with the pan, and rename with
// its refusals and rewrites.
#include <gtest/gtest.h>

#include "CanvasFakes.h"

namespace designer::test {
namespace {

using automation::Variant;

using TreeCommands = TreeTest;

// GetNextDecisionName tries the count of decisions plus one and moves up while the name is taken.
// With A, B and Control4 the count is 3, so Control4 is tried, found taken, and Control5 is
// returned; an empty model gives Control1.
TEST_F(TreeCommands, TheNextNameStartsAtTheCountPlusOneAndSkipsTakenNames) {
  struct Case {
    std::vector<std::string> names;
    std::string next;
  } cases[] = {
      {{"A", "B", "Control4"}, "Control5"},
      {{"Control2", "Control3"}, "Control4"},
      {{"A", "B", "C"}, "Control4"},
      {{}, "Control1"},
  };
  for (const auto& c : cases) {
    app.decisions.Clear();
    // Numbering restarts with each case, so the decisions are numbered from 1 as in a freshly
    // filled model.
    int16_t n = 0;
    for (const auto& name : c.names) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(++n);
      d->setStrID(name);
      app.decisions.add(d);
    }
    EXPECT_EQ(tree->GetNextDecisionName(), c.next) << c.names.size();
  }
}

TEST_F(TreeCommands, AddingDecisionOneRecordsNoStepAndEveryLaterOneStepOfKindFour) {
  LoadCanvas();
  tree->AddNew(0, 0, 1, "Start");
  EXPECT_TRUE(app.undo.empty());
  // An empty name asks for a generated one: with Start already there the count is 1, which gives
  // Control2.
  tree->AddNew(100, 200, 1, "");
  // This must stop the test on failure, because the first undo step is read by index below.
  ASSERT_EQ(app.undo.size(), 1u);
  auto second = app.decisions.Item(Variant(int16_t(2)));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->strID(), "Control2");
  EXPECT_EQ(app.undo[0].kind, 4);
  // The step holds the number, the stored record and the position twice, all as text. The record
  // is compared with Store() of the live decision, so nothing may change that decision between
  // AddNew and this check.
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"2", second->Store(), "100,200,75", "100,200,75"}));
  auto entity = pb().Entities()->Item(Variant("2"));
  EXPECT_EQ(entity->Label(), "Control2");
  // The entity's tag leads to the very object held in the model, not to an equal copy.
  EXPECT_EQ(automation::ObjectAs<CmDecisionItem>(entity->TagVariant()), second);
  EXPECT_EQ(app.decisions.Selected(), nullptr);  // AddNew leaves the selection
  EXPECT_TRUE(view->CanvasDirty());

  // add of a decision numbered 3: selected, step with a plain 0.
  auto third = std::make_shared<CmDecisionItem>();
  third->setIntID(3);
  third->setStrID("Third");
  tree->add(300, 50, 1, third);
  EXPECT_EQ(app.decisions.Selected(), third);
  ASSERT_EQ(app.undo.size(), 2u);
  EXPECT_EQ(app.undo[1].kind, 4);
  EXPECT_EQ(app.undo[1].values, (std::vector<std::string>{"3", "0", "300,50,75", "300,50,75"}));
}

TEST_F(TreeCommands, CutOfTheFirstControlIsRefusedAndAnotherBecomesTheClipboard) {
  LoadCanvas();
  auto first = AddDecision(1, "Start", 0, 0);
  auto second = AddDecision(2, "Next", 100, 0);
  tree->SelectDecision(Variant(int16_t(1)));
  // The refusal has to come before anything is touched: the clipboard stays empty and both the
  // entity and the decision remain.
  tree->CutEntity();
  EXPECT_EQ(messages, (std::vector<std::string>{"Cannot delete the first control."}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Cannot Delete"}));
  EXPECT_EQ(tree->mobjClipboard, nullptr);
  EXPECT_EQ(pb().Entities()->Count(), 2);
  EXPECT_EQ(app.decisions.Count(), 2);

  tree->CopyEntity();
  // Copying puts a separate object of the same name on the clipboard, whereas the cut further down
  // moves the decision itself there. Later edits to the original therefore don't reach a copied
  // one.
  EXPECT_NE(tree->mobjClipboard, first);
  EXPECT_EQ(tree->mobjClipboard->strID(), "Start");
  EXPECT_TRUE(host.Tool("barStandard", 205).Enabled());
  tree->SelectDecision(Variant(int16_t(2)));
  tree->CutEntity();
  EXPECT_EQ(tree->mobjClipboard, second);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));
  EXPECT_EQ(pb().Entities()->Count(), 1);
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  // Steps are counted by kind, so the check holds whatever other steps the log contains.
  EXPECT_EQ(std::count_if(app.undo.begin(), app.undo.end(), [](const auto& s) { return s.kind == 5; }), 1);
}

TEST_F(TreeCommands, PasteFromThePopupTakesTheNextFreeNameOfTheSeries) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  auto three = AddDecision(2, "Control3", 100, 0);
  AddDecision(3, "Control4", 200, 0);
  // A text Variant finds a decision by its name, an int16_t one by its number.
  tree->SelectDecision(Variant("Control3"));
  tree->CopyEntity();
  view->setMouse(40, -300);
  // With this flag set, PasteEntity places the decision at once at the mouse position and clears
  // the flag. The copied Control3 becomes Control5 because Control4 is taken as well.
  view->mblnPopupMenu = true;
  tree->PasteEntity();
  EXPECT_FALSE(view->mblnPopupMenu);
  auto pasted = app.decisions.Item(Variant("Control5"));
  ASSERT_TRUE(pasted) << app.log.Value();
  EXPECT_EQ(pasted->intID(), 4);
  EXPECT_EQ(app.decisions.Selected(), pasted);
  EXPECT_EQ(PositionText(*pb().Entities()->Item(Variant("4"))), "40,-300,75");

  // Outside the popup the next click places it, then the command before returns.
  view->setLeftClickCommand(1002);
  tree->PasteEntity();
  EXPECT_EQ(view->LeftClickCommand(), 1011);
  EXPECT_EQ(messages.back(), "Please click where you wish to paste the control.");
  // The click position is rounded to whole units, not cut off: 500.4 becomes 500 and 100.6 becomes
  // 101.
  view->mPlotboard_MouseUp(1, 0, 500.4f, 100.6f);
  auto placed = app.decisions.Item(Variant("Control6"));
  ASSERT_TRUE(placed);
  EXPECT_EQ(PositionText(*pb().Entities()->Item(Variant(std::to_string(placed->intID())))), "500,101,75");
  EXPECT_EQ(view->LeftClickCommand(), 1002);
}

TEST_F(TreeCommands, ZoomPercentMakesASquareOfTheSmallerSideFromTheLowerLeftCorner) {
  LoadCanvas();
  AddDecision(1, "A", 0, 400);
  // An entity is 75 units square and reaches right and down from its position. B therefore ends at
  // x 925 + 75 = 1000 and y 75 - 75 = 0, while A gives the left edge 0 and the top 400.
  AddDecision(2, "B", 925, 75);  // extents 0..1000 by 0..400
  ASSERT_EQ(pb().ExMaxX() - pb().ExMinX(), 1000);
  ASSERT_EQ(pb().ExMaxY() - pb().ExMinY(), 400);
  pb().setMinX(-100);
  pb().setMinY(-100);
  pb().setMaxX(900);
  pb().setMaxY(900);
  // The smaller side of the extents is 400, and 50 percent of it is 200, so both axes run from the
  // unchanged corner at -100 to 100.
  tree->Zoom50();
  EXPECT_EQ(pb().MinX(), -100);
  EXPECT_EQ(pb().MaxX(), 100);
  EXPECT_EQ(pb().MinY(), -100);
  EXPECT_EQ(pb().MaxY(), 100);
  // The percentage is taken from the extents and not from the current view: 25 percent of 400 is
  // 100, which ends at 0. Were zooms compounded, the side would be 50.
  tree->Zoom(25);
  EXPECT_EQ(pb().MaxX(), 0);

  tree->Zoom100();
  const int32_t box[] = {pb().MinX(), pb().MaxX(), pb().MinY(), pb().MaxY()};
  // The view is disturbed first, so ZoomExtents has to bring back the box of Zoom100 and can't
  // pass by doing nothing.
  pb().setMinX(-5000);
  tree->ZoomExtents();
  EXPECT_EQ((std::vector<int32_t>{pb().MinX(), pb().MaxX(), pb().MinY(), pb().MaxY()}),
            (std::vector<int32_t>(std::begin(box), std::end(box))));
}

TEST_F(TreeCommands, SelectingADecisionOutOfViewPansItsCentreToTheViewsCentre) {
  LoadCanvas();
  AddDecision(1, "A", 0, 75);
  AddDecision(2, "B", 1000, 575);
  // C covers x 20 to 95 and y -15 to 60, which lies wholly inside the window set below.
  AddDecision(3, "C", 20, 60);
  pb().setMinX(-100);
  pb().setMaxX(100);
  pb().setMinY(-100);
  pb().setMaxY(100);
  tree->SelectDecision(Variant("C"));
  EXPECT_EQ(pb().MinX(), -100);  // in view: no pan
  EXPECT_TRUE(pb().Entities()->Item(Variant("3"))->Selected());
  tree->SelectDecision(Variant("B"));
  // B's centre comes to the middle of the 200-unit window.
  EXPECT_EQ(app.decisions.Selected()->strID(), "B");
  const auto centre = pb().Entities()->Item(Variant("2"))->CenterPt();
  EXPECT_EQ(pb().MinX() + 100, centre->x());
  EXPECT_EQ(pb().MinY() + 100, centre->y());
  // Half of 75 is 37.5, so the tolerance admits a centre held as a whole number, either 1037 or
  // 1038.
  EXPECT_NEAR(centre->x(), 1037.5, 0.5);
  EXPECT_TRUE(pb().Entities()->Item(Variant("2"))->Selected());
  EXPECT_FALSE(pb().Entities()->Item(Variant("3"))->Selected());
  EXPECT_EQ(pb().SelectedEntities()->Count(), 1);

  const int32_t minX = pb().MinX();
  // An unknown name leaves both the view and the earlier selection as they were.
  tree->SelectDecision(Variant("Nobody"));
  EXPECT_EQ(pb().MinX(), minX);
  EXPECT_TRUE(pb().Entities()->Item(Variant("2"))->Selected());
}

TEST_F(TreeCommands, SelectingWithTheCanvasNotLoadedSelectsInTheModelOnly) {
  // LoadCanvas is deliberately not called here, so the decision has no entity and selecting it
  // must not depend on one.
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(1);
  d->setStrID("A");
  app.decisions.add(d);
  tree->SelectDecision(Variant("A"));
  EXPECT_EQ(app.decisions.Selected(), d);
  EXPECT_EQ(pb().Entities()->Count(), 0);
}

TEST_F(TreeCommands, DeSelectHandsTheSelectionToTheNextSelectedEntityAndClearEmptiesTheModel) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  auto b = AddDecision(2, "B", 100, 0);
  tree->SelectDecision(Variant("A"));
  // B is selected on the board directly, since SelectDecision would drop A. That leaves a second
  // selected entity for the selection to pass to.
  pb().SelectEntity(pb().Entities()->Item(Variant("2")), false, true, false, false);
  tree->DeSelectDecision();
  EXPECT_FALSE(pb().Entities()->Item(Variant("1"))->Selected());
  EXPECT_EQ(app.decisions.Selected(), b);

  // The editor is shown first so that its hiding by Clear can be observed.
  view->EditorForm().Show();
  tree->Clear();
  EXPECT_EQ(app.decisions.Count(), 0);
  EXPECT_FALSE(view->EditorForm().Visible());
}

TEST_F(TreeCommands, RenameRewritesReferencesTargetsHeadingsAndGroupsAndLeavesTheRest) {
  LoadCanvas();
  // Of these lines only the first is rewritten. A target counts when the keyword is in capitals,
  // one blank follows it and nothing trails the name; lines starting with ^ or ? keep even their
  // bracketed references.
  AddDecision(1, "Start", 0, 0,
              "!GO Control2\t!go Control2\t!GO  Control2\t!GO Control2 \t^[[Control2]]\t?See [[Control2]]");
  // The renamed decision's own lines are rewritten too. In !SET only the bracketed form counts as
  // a reference, so the bare Control2 stays.
  auto target =
      AddDecision(2, "Control2", 100, 0,
                  "!SET [[Control2]]=5\t!SET Control2=5\t!IF [[Control2]] = 1\t!DEFAULT Control2\t!GO Control2");
  auto other = AddDecision(3, "Other", 200, 0);
  // References in a heading are matched by exact case, so the lower-case one stays.
  app.decisions.Item(Variant("Start"))->setHeading("See [[Control2]] and [[control2]]");
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("Start"));
  // Group entries, unlike headings, match without regard to case: this one becomes Next. Order and
  // the repeated Start are kept.
  group->Add(Variant("control2"));
  group->Add(Variant("Start"));
  other->setGroup(group);
  // The flag and the undo list are reset after the setup, so what is checked at the end comes from
  // Rename alone.
  view->setCanvasDirty(false);
  app.undo.clear();

  tree->Rename("Control2", "Next", 2);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(target->strID(), "Next");
  EXPECT_EQ(app.decisions.Item(Variant("Next")), target);
  EXPECT_EQ(pb().Entities()->Item(Variant("2"))->Label(), "Next");
  EXPECT_EQ(Lines(*app.decisions.Item(Variant("Start"))),
            (std::vector<std::string>{"!GO Next", "!go Control2", "!GO  Control2", "!GO Control2 ", "^[[Control2]]",
                                      "?See [[Control2]]"}));
  EXPECT_EQ(Lines(*target), (std::vector<std::string>{"!SET [[Next]]=5", "!SET Control2=5", "!IF [[Next]] = 1",
                                                      "!DEFAULT Next", "!GO Next"}));
  EXPECT_EQ(app.decisions.Item(Variant("Start"))->Heading(), "See [[Next]] and [[control2]]");
  std::vector<std::string> entries;
  for (const auto& e : *other->Group()) entries.push_back(automation::CStr(e.item));
  EXPECT_EQ(entries, (std::vector<std::string>{"Start", "Next", "Start"}));
  EXPECT_TRUE(view->CanvasDirty());
  EXPECT_TRUE(app.undo.empty());
}

// The running test is checked before the name itself, as 123 shows: it gets the message about
// testing while a test runs and the one about the first character otherwise. Names are compared
// without regard to case, so control1 clashes even with the decision being renamed.
TEST_F(TreeCommands, RenameRefusesWithTheMessageOfTheFirstRuleBrokenAndChangesNothing) {
  LoadCanvas();
  AddDecision(1, "Control1", 0, 0);
  AddDecision(2, "Control2", 100, 0, "!GO Control1");
  const std::string invalid = "The Control Name you have entered is invalid. ";
  struct Case {
    std::string newName;
    bool testing;
    std::string message;
  } cases[] = {
      {"control1", false, "The Control Name you have entered already exists, please choose another Control Name."},
      {"Control2", false, "The Control Name you have entered already exists, please choose another Control Name."},
      {"123", false, invalid + "Control Names must start with an alphabetic character."},
      {"1abc", false,
       invalid + "Control Names can only contain alphanumeric characters and the underscore character (_)."},
      {"_a", false,
       invalid + "Control Names can only contain alphanumeric characters and the underscore character (_)."},
      {"a b", false,
       invalid + "Control Names can only contain alphanumeric characters and the underscore character (_)."},
      {"", false, invalid + "Control Names can only contain alphanumeric characters and the underscore character (_)."},
      {"Fine", true,
       "You cannot change control names while testing this decision tree. If you would like to make any changes, "
       "please stop this test first."},
      {"123", true,
       "You cannot change control names while testing this decision tree. If you would like to make any changes, "
       "please stop this test first."},
  };
  for (const auto& c : cases) {
    messages.clear();
    dialogs.running = c.testing;
    tree->Rename("Control1", c.newName, 1);
    // Comparing the whole list also proves that a refusal shows one message and no second one.
    EXPECT_EQ(messages, (std::vector<std::string>{c.message})) << c.newName;
    EXPECT_EQ(app.decisions.Item(Variant(int16_t(1)))->strID(), "Control1") << c.newName;
    EXPECT_EQ(Lines(*app.decisions.Item(Variant(int16_t(2)))), (std::vector<std::string>{"!GO Control1"}));
  }
  // The flag must be off again, or the last rename would meet the refusal for a running test.
  dialogs.running = false;
  messages.clear();
  view->setCanvasDirty(false);
  // Exactly the same name is accepted silently as no change, unlike control1 above, and the canvas
  // stays unmarked.
  tree->Rename("Control1", "Control1", 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(view->CanvasDirty());
}

}  // namespace
}  // namespace designer::test
