// The canvas view on the model: decisions as entities, links, the full
// refresh, the stored layout, and the settings with their tools.
#include <gtest/gtest.h>

#include "CanvasFakes.h"

namespace designer::test {
namespace {

using automation::Variant;

// Reads the corners out in stored order, so a test can compare a whole outline at once. The point
// collection counts from 1, and the cast is there because pts() is called on a non-const entity.
std::vector<std::pair<int32_t, int32_t>> Points(const plotboard::CDrwEntity& e) {
  std::vector<std::pair<int32_t, int32_t>> out;
  const auto& pts = *const_cast<plotboard::CDrwEntity&>(e).pts();
  for (int32_t k = 1; k <= pts.Count(); ++k) out.emplace_back(pts.PointAt(k).x(), pts.PointAt(k).y());
  return out;
}

using CanvasView = CanvasTest;

// The identifier is passed by reference: 0 asks for the next free number, which is written back,
// and another value is used as given. The point passed in is the lower left corner, since y grows
// upward.
TEST_F(CanvasView, AddEntityTakesTheNextIdentifierOrTheOneGivenAndTheShapesCorners) {
  LoadCanvas();
  int16_t id = 0;
  auto first = view->AddEntity(100, 200, uint8_t(1), id);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ID(), 1);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(first->Type_(), plotboard::deRectangle);
  // The standard edge is 75: x runs from 100 to 175, and the opposite corner lies at y 200 - 75 =
  // 125.
  EXPECT_EQ(Points(*first), (std::vector<std::pair<int32_t, int32_t>>{{100, 200}, {175, 125}}));
  int16_t seven = 7;
  auto second = view->AddEntity(0, 0, uint8_t(1), seven);
  EXPECT_EQ(second->ID(), 7);
  EXPECT_EQ(pb().Entities()->Item(Variant("7")), second);

  // Size tool 1155 stands for an edge of 150. The triangle's base runs from x 10 to 160, and its
  // third corner sits at the middle, x 85, and 150 away in y, 20 - 150 = -130.
  view->setEntitySize(1155);
  int16_t next = 0;
  auto triangle = view->AddEntity(10, 20, uint8_t(0), next);
  EXPECT_EQ(triangle->Type_(), plotboard::dePolygon);
  EXPECT_EQ(Points(*triangle), (std::vector<std::pair<int32_t, int32_t>>{{10, 20}, {160, 20}, {85, -130}}));
  EXPECT_EQ(pb().Entities()->Count(), 3);
}

// Resizing has to move the stored points and also what the control's hit test searches. Checking
// the points alone would miss an entity that is drawn large but still found only at its old size.
TEST_F(CanvasView, ChangeEntitySizeKeepsTheCornerAndAHitOnTheGrownPartFindsIt) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 100, 200);
  view->ChangeEntitySize(a, 150);
  auto e = pb().Entities()->Item(Variant("1"));
  // The first point stays at (100, 200); only the opposite one is recomputed, to 100 + 150 and 200
  // - 150.
  EXPECT_EQ(Points(*e), (std::vector<std::pair<int32_t, int32_t>>{{100, 200}, {250, 50}}));
  // (200, 100) lies outside the old square (100..175 by 125..200).
  EXPECT_EQ(pb().HitTest(200, 100), e);
  // A null decision is passed over without a report.
  view->ChangeEntitySize(nullptr, 50);
  EXPECT_EQ(Reported("CvDecisionTree.ChangeEntitySize"), 0);
}

// The dirty flag is cleared after Show, so nothing done while setting up counts as a change. Any
// write would replace the marker text.
TEST_F(CanvasView, HideOfAnUnchangedCanvasWritesNothing) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  view->Show();
  host.bars->Bands("barPreview").setVisible(true);
  host.PutLayout("the stored layout");
  view->setCanvasDirty(false);
  view->Hide();
  EXPECT_EQ(host.Layout(), "the stored layout");
  EXPECT_TRUE(host.bars->Bands("barPreview").Visible());
  EXPECT_FALSE(view->EditorForm().Visible());
  // The view's own Visible is separate from the window's: without a change to store, it stays true
  // although the window is hidden, and the preview band stays up too.
  EXPECT_TRUE(view->Visible());
}

// The old layout is 50000 characters long so that a write which only overwrote the beginning would
// leave a tail of x behind.
TEST_F(CanvasView, HideOfAChangedCanvasReplacesTheWholeLayoutAndLeavesNumbersInTheTags) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 200, 0);
  host.PutLayout(std::string(50000, 'x'));
  view->Show();
  host.bars->Bands("barPreview").setVisible(true);
  view->setCanvasDirty(true);
  view->Hide();
  const std::string stored = host.Layout();
  EXPECT_EQ(stored, pb().SaveToXML());
  // Eleven x in a row can only come from the old text, so finding none shows that nothing of it
  // remains.
  EXPECT_EQ(stored.find('x' + std::string(10, 'x')), std::string::npos);
  for (int32_t k = 1; k <= pb().Entities()->Count(); ++k) {
    // Tags must end as plain numbers, not objects. The decisions were added as 1 and 2, so the
    // entity at position k carries the number k.
    const Variant& tag = pb().Entities()->At(k)->TagVariant();
    EXPECT_FALSE(tag.IsObject()) << k;
    EXPECT_EQ(automation::CInt(tag), k);
  }
  EXPECT_FALSE(view->Visible());
  EXPECT_FALSE(host.bars->Bands("barPreview").Visible());
  EXPECT_FALSE(host.Tool("mnuView", 309).Enabled());
  EXPECT_FALSE(view->SettingsApplied());
  EXPECT_EQ(Reported("CvDecisionTree.Hide"), 0);
}

// The error strikes while the XML is being built. The stored text must therefore stay untouched
// until the new one is complete, and the window must still be hidden after the error.
TEST_F(CanvasView, AHideWhoseLayoutCannotBeBuiltKeepsTheStoredOne) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  // The store of the drawing fails part way (a host's handler of its first event).
  pb().StartOperation.connect([](std::string) { automation::Raise(automation::errOutOfMemory); });
  host.PutLayout("the stored layout");
  view->Show();
  view->setCanvasDirty(true);
  view->Hide();
  EXPECT_EQ(host.Layout(), "the stored layout");
  EXPECT_GE(Reported("CvDecisionTree.Hide"), 1);
  EXPECT_FALSE(view->EditorForm().Visible());
}

TEST_F(CanvasView, AHideWithoutAStorageIsReportedAndStillHidesTheWindow) {
  LoadCanvas();
  view->Show();
  // The storage is taken away only after Show, so the failure falls into Hide, which needs it
  // because the canvas is dirty.
  host.withFiles = false;
  view->setCanvasDirty(true);
  view->Hide();
  EXPECT_GE(Reported("CvDecisionTree.Hide"), 1);
  EXPECT_FALSE(view->EditorForm().Visible());
  EXPECT_FALSE(view->Visible());
}

// Decision 1 carries two jump lines separated by a tab, one naming its target by name and one by
// number. Decision 3 has no name, so the selector lists it under its number.
TEST_F(CanvasView, RefreshWithRelinkKeepsTheSelectionAndRefillsTheControlSelector) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 0, 0, "!GO B\t!GO 3");
  auto b = AddDecision(2, "B", 200, 0);
  auto c = AddDecision(3, "", 400, 0);
  app.decisions.setSelected(b);
  view->setCanvasDirty(false);
  view->Refresh(true);
  EXPECT_EQ(app.decisions.Selected(), b);
  EXPECT_EQ(app.selector.entries, (std::vector<std::string>{"A", "B", "3"}));
  auto links = pb().Entities()->Item(Variant("1"))->GetLinkChildren();
  // The child list ends with a 0 after the real identifiers, so two links give three elements.
  EXPECT_EQ(links, (std::vector<int32_t>{2, 3, 0}));
  // Links rebuilt from the decisions' lines leave the layout unchanged.
  EXPECT_FALSE(view->CanvasDirty());
  EXPECT_EQ(pb().Entities()->Item(Variant("2"))->Label(), "B");
  EXPECT_EQ(pb().MousePointer(), 1);

  // An empty selection is kept as well: the refresh must not leave some decision selected from its
  // walk through them.
  app.decisions.setSelected(nullptr);
  view->Refresh(true);
  EXPECT_FALSE(app.decisions.Selected());
}

TEST_F(CanvasView, RefreshOfADesignWithoutDecisionsEmptiesTheSelector) {
  LoadCanvas();
  // A stale entry is put in first; otherwise an untouched selector would pass as an emptied one.
  app.selector.entries = {"old"};
  view->Refresh(false);
  EXPECT_TRUE(app.selector.entries.empty());
  EXPECT_EQ(pb().Entities()->Count(), 0);
}

// Both ends may be given as a number or as a name. The two dirty flags are reset first so that
// each call's effect on them can be told apart from that of the setup.
TEST_F(CanvasView, DrawLinkLinksKnownDecisionsOnlyAndMarksTheLayoutChanged) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 200, 0);
  view->setCanvasDirty(false);
  app.dirty = false;
  view->DrawLink(Variant(int16_t(1)), Variant("Nowhere"));
  EXPECT_TRUE(pb().Entities()->Item(Variant("1"))->GetLinkChildren().empty());
  EXPECT_FALSE(view->CanvasDirty());
  // A link that is really drawn raises three marks: the layout needs storing, the design needs
  // saving, and the overview needs a new picture. The call with the unknown name above left the
  // layout mark down.
  view->DrawLink(Variant(int16_t(1)), Variant("B"));
  EXPECT_EQ(pb().Entities()->Item(Variant("1"))->GetLinkChildren(), (std::vector<int32_t>{2, 0}));
  EXPECT_TRUE(view->CanvasDirty());
  EXPECT_TRUE(app.dirty);
  EXPECT_TRUE(view->CanvasChanged());
  // The link was drawn from number 1 and is removed by the name A, so both forms must lead to the
  // same entity. With no link left the list is empty, without the closing 0.
  view->RemoveLink(Variant("A"), Variant("B"));
  EXPECT_TRUE(pb().Entities()->Item(Variant("1"))->GetLinkChildren().empty());
}

// Entity 3 is selected beforehand to show that the new selection replaces the old one. The group
// names B, which exists, and Gone, which does not and is skipped without a report.
TEST_F(CanvasView, SelectEntityMarksTheDecisionAndHighlightsItsPageSkippingDeletedOnes) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 200, 0);
  AddDecision(3, "C", 400, 0);
  auto group = std::make_shared<automation::Collection>();
  group->Add(Variant("B"));
  group->Add(Variant("Gone"));
  a->setGroup(group);
  pb().SelectEntity(pb().Entities()->Item(Variant("3")), false, true);
  view->SelectEntity(1);
  EXPECT_EQ(pb().SelectedEntities()->Count(), 1);
  EXPECT_EQ(pb().SelectedEntities()->At(1)->ID(), 1);
  std::vector<int32_t> hilighted;
  for (int32_t k = 1; k <= pb().HilightedEntities()->Count(); ++k)
    hilighted.push_back(pb().HilightedEntities()->At(k)->ID());
  // The order of highlighting is not part of the rule, so the identifiers are sorted before the
  // comparison.
  std::sort(hilighted.begin(), hilighted.end());
  EXPECT_EQ(hilighted, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Reported("CvDecisionTree.SelectEntity"), 0);
}

TEST_F(CanvasView, AStoredLayoutDropsEntitiesOfNoDecisionAndABadOneLeavesTheCanvasEmpty) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 200, 0);
  int16_t stray = 9;
  view->AddEntity(400, 0, uint8_t(1), stray);
  // This entity is built directly on the control because the view's AddEntity takes a 16-bit
  // identifier, which cannot hold 40000.
  pb().CreateNewEntity()->pts()->Add(Variant(600), Variant(0));
  pb().CurrentEntity()->pts()->Add(Variant(675), Variant(-75));
  pb().AddEntity(40000);
  // The tags are set to plain numbers before saving, the same state in which Hide leaves them.
  for (int32_t k = 1; k <= pb().Entities()->Count(); ++k)
    pb().Entities()->At(k)->setTagVariant(Variant(pb().Entities()->At(k)->ID()));
  const std::string layout = pb().SaveToXML();
  pb().Cls();

  view->RestoreFromXML(layout);
  std::vector<int32_t> ids;
  for (int32_t k = 1; k <= pb().Entities()->Count(); ++k) ids.push_back(pb().Entities()->At(k)->ID());
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
  EXPECT_NE(app.log.Value().find("entity 9 names no decision"), std::string::npos);
  EXPECT_NE(app.log.Value().find("entity 40000 names no decision"), std::string::npos);
  // (430, -30) lies inside the square of the dropped entity 9, which covered x 400 to 475 and y
  // -75 to 0. A hit here would mean it was removed from the list but not from the search.
  EXPECT_EQ(pb().HitTest(430, -30), nullptr);

  try {
    // Unlike the setters, which report and carry on, a restore passes its error to the caller,
    // with the method's name in the source. The two entities restored before are gone afterwards.
    view->RestoreFromXML("<PERSIST><broken");
    ADD_FAILURE() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_NE(e.Source().find("CvDecisionTree.RestoreFromXML"), std::string::npos) << e.Source();
  }
  EXPECT_EQ(pb().Entities()->Count(), 0);
}

// ---- settings ----

TEST_F(CanvasView, GridAndSnapStepsBelowOneStoreOneAndTooLargeOnesAreReported) {
  LoadCanvas();
  // The lower limit applies to the property and to the control alike, so both read 1 after a 0.
  view->setGridSpacing(0);
  EXPECT_EQ(view->GridSpacing(), 1);
  EXPECT_EQ(pb().GridX(), 1);
  view->setSnapDistance(-5);
  EXPECT_EQ(view->SnapDistance(), 1);
  EXPECT_EQ(pb().SnapY(), 1);
  // 40000 exceeds the 16-bit range of the control's step. The property keeps the value, while the
  // control stays at its last valid step of 1.
  view->setGridSpacing(40000);
  EXPECT_EQ(view->GridSpacing(), 40000);
  EXPECT_EQ(Reported("CvDecisionTree.GridSpacing(Let)"), 2);
  EXPECT_EQ(pb().GridX(), 1);
}

TEST_F(CanvasView, SnapToGridSnapsToHalfTheGrid) {
  LoadCanvas();
  pb().setGridX(25);
  pb().setGridY(40);
  view->setSnapToGrid(true);
  EXPECT_TRUE(pb().SnapToGrid());
  // The halves are whole numbers: 25 gives 12, and 40 gives 20.
  EXPECT_EQ(pb().SnapX(), 12);
  EXPECT_EQ(pb().SnapY(), 20);
}

TEST_F(CanvasView, LeftClickCommandsSetTheEditModeAndTheirTools) {
  LoadCanvas();
  // Command 1007 comes first so that the next one has a checked tool to release and a previous
  // command to remember for ResumeCommand.
  view->setLeftClickCommand(1007);
  EXPECT_TRUE(host.Checked("mnuZoom", 311));
  view->setLeftClickCommand(1003);
  EXPECT_EQ(pb().EditMode(), plotboard::emPan);
  EXPECT_TRUE(host.Checked("mnuView", 310));
  EXPECT_FALSE(host.Checked("mnuZoom", 311));
  EXPECT_FALSE(host.Checked("mnuZoom", 312));
  EXPECT_TRUE(host.Checked("barDecisionTree", 1003));
  EXPECT_FALSE(host.Checked("barDecisionTree", 1007));
  EXPECT_EQ(view->ResumeCommand(), 1007);

  view->setLeftClickCommand(1011);
  EXPECT_EQ(pb().EditMode(), plotboard::emFixedStretchedRect);
  // Command 1011 lies outside the tools 1001 to 1010, so after it none of them may stay pressed in
  // either band.
  for (int32_t tool = 1001; tool <= 1010; ++tool) {
    EXPECT_FALSE(host.Checked("mnuDecisionTree", tool)) << tool;
    EXPECT_FALSE(host.Checked("barDecisionTree", tool)) << tool;
  }
  EXPECT_FALSE(host.Checked("mnuView", 310));
  view->setLeftClickCommand(1001);
  EXPECT_EQ(pb().EditMode(), plotboard::emSelectPoly);
  EXPECT_TRUE(host.Checked("mnuDecisionTree", 1001));
  EXPECT_EQ(Reported("CvDecisionTree.LeftClickCommand(Let)"), 0);
}

// The decision list and the control each hold a selection of their own, and the control also has
// highlights; all three are filled first and must be empty after the command.
TEST_F(CanvasView, MultiSelectLeavesNothingSelected) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 0, 0);
  app.decisions.setSelected(a);
  pb().SelectEntity(pb().Entities()->At(1), false, true);
  pb().HilightEntity(pb().Entities()->At(1), false, true);
  view->setLeftClickCommand(1010);
  EXPECT_EQ(pb().EditMode(), plotboard::emMultiSelect);
  EXPECT_EQ(pb().SelectedEntities()->Count(), 0);
  EXPECT_EQ(pb().HilightedEntities()->Count(), 0);
  EXPECT_FALSE(app.decisions.Selected());
}

TEST_F(CanvasView, ControlZeroActsAsRadio) {
  // Another control is chosen first so that the fallback has a pressed tool to release. The main
  // bar's tool number is the control's number less 100: 1141 goes with 1041, 1135 with 1035.
  view->setControl(1135);
  view->setControl(0);
  EXPECT_EQ(view->Control(), 1141);
  EXPECT_TRUE(host.Checked("mnuControls", 1141));
  EXPECT_TRUE(host.Checked("barControls", 1141));
  EXPECT_TRUE(host.Checked("barDecisionTree", 1041));
  EXPECT_FALSE(host.Checked("mnuControls", 1135));
  EXPECT_FALSE(host.Checked("barDecisionTree", 1035));
}

TEST_F(CanvasView, AnEntitySizeFromThePopupResizesOnlyTheSelectedDecision) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 200, 0);
  app.decisions.setSelected(a);
  // This flag turns the same setter into a resize of the selected decision. It is used up by one
  // call, and the general size stays at 1154, so the entity placed later is again 75 wide.
  view->mblnPopupMenu = true;
  view->setEntitySize(1155);
  EXPECT_EQ(Points(*pb().Entities()->Item(Variant("1"))),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {150, -150}}));
  EXPECT_EQ(Points(*pb().Entities()->Item(Variant("2"))),
            (std::vector<std::pair<int32_t, int32_t>>{{200, 0}, {275, -75}}));
  EXPECT_FALSE(view->mblnPopupMenu);
  EXPECT_EQ(view->EntitySize(), 1154);
  EXPECT_TRUE(host.Checked("mnuDTSize", 1154));
  EXPECT_FALSE(host.Checked("mnuDTSize", 1155));
  EXPECT_TRUE(Noted("Canvas.LoadProperties"));
  int16_t id = 0;
  auto placed = view->AddEntity(500, 0, uint8_t(1), id);
  EXPECT_EQ(Points(*placed), (std::vector<std::pair<int32_t, int32_t>>{{500, 0}, {575, -75}}));
}

// Without a loaded window the values are held in the view and only the menu and bar tools change
// at once. Show then loads the window and passes the held values on to the control.
TEST_F(CanvasView, LetsBeforeTheWindowLoadsAreAppliedByShow) {
  view->setGridSpacing(40);
  view->setEntityColor(0x00FF00);
  view->setLineStyle(1152);
  view->setEntitySize(1153);
  view->setLeftClickCommand(1006);
  // The window's load takes the grid setting from its pressed tool.
  host.Tool("barDecisionTree", 1101).setChecked(true);
  EXPECT_FALSE(view->mblnLoaded);
  EXPECT_NE(pb().GridX(), 40);
  EXPECT_TRUE(host.Checked("mnuDTLine", 1152));
  EXPECT_TRUE(host.Checked("barDecisionTree", 1052));
  view->Show();
  ASSERT_TRUE(view->mblnLoaded);
  EXPECT_EQ(pb().GridX(), 40);
  EXPECT_EQ(pb().GridY(), 40);
  EXPECT_EQ(pb().ColorFill(), 0x00FF00);
  EXPECT_TRUE(pb().Orthogonal());
  EXPECT_TRUE(pb().VertTree());
  EXPECT_EQ(pb().FixedRectWidth(), 50);
  EXPECT_EQ(pb().EditMode(), plotboard::emDelete);
  EXPECT_TRUE(pb().GridDraw());
  EXPECT_EQ(pb().SnapX(), 50);
  EXPECT_EQ(pb().FixedStretchedRect(3), 150);
  EXPECT_TRUE(view->SettingsApplied());
  EXPECT_TRUE(view->Visible());
  EXPECT_TRUE(host.Tool("mnuView", 309).Enabled());
}

TEST_F(CanvasView, StoredSettingsOutOfRangeFallBack) {
  LoadCanvas();
  // An unknown size is kept and gives new entities no size.
  view->setEntitySize(1160);
  EXPECT_EQ(view->EntitySize(), 1160);
  EXPECT_EQ(pb().FixedRectWidth(), 0);
  // An unknown command is kept; the control stays in the tool it had.
  view->setLeftClickCommand(1003);
  view->setLeftClickCommand(1999);
  EXPECT_EQ(view->LeftClickCommand(), 1999);
  EXPECT_EQ(pb().EditMode(), plotboard::emPan);
  // Only a lower bound is checked, as the number of reports for an unknown command is not fixed
  // here.
  EXPECT_GE(Reported("CvDecisionTree.LeftClickCommand(Let)"), 1);
  // A tool number beyond 16 bits changes nothing and is reported.
  view->setLineStyle(70000);
  EXPECT_EQ(view->LineStyle(), 1150);
  EXPECT_EQ(Reported("CvDecisionTree.LineStyle(Let)"), 1);
  // 32767 is the largest 16-bit value and still reaches the control. One more is kept by the
  // property but reported, whereas the line style above kept its former value.
  view->setSnapDistance(32767);
  EXPECT_EQ(pb().SnapX(), 32767);
  view->setSnapDistance(32768);
  EXPECT_EQ(view->SnapDistance(), 32768);
  EXPECT_EQ(Reported("CvDecisionTree.SnapDistance(Let)"), 2);
}

TEST_F(CanvasView, DisabledGreysTheControlSelector) {
  view->setDisabled(true);
  EXPECT_FALSE(host.Tool("barDecisionTree", 1060).Enabled());
  view->setDisabled(false);
  EXPECT_TRUE(host.Tool("barDecisionTree", 1060).Enabled());
}

// The bars are replaced by an empty set, so every lookup of a band fails. Four reports with the
// new style still stored show that a failing statement does not end the setter.
TEST_F(CanvasView, AMissingBandIsReportedOncePerStatementAndTheRestRuns) {
  host.bars = std::make_shared<forms::CommandBars>();
  view->setLineStyle(1151);
  EXPECT_EQ(view->LineStyle(), 1151);
  EXPECT_EQ(Reported("CvDecisionTree.LineStyle(Let)"), 4);
}

}  // namespace
}  // namespace designer::test
