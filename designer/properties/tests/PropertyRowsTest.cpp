/*
 * Checks the list of rows in the properties window: which rows appear, in what order and with what
 * values, as the input interface, the compile target and the selection change. Tests mostly build
 * a decision with Add, which also places it on the fake canvas, then call Select to make it
 * current and load the view, and read the result back through Captions and Value. Changes to the
 * decision or the host are therefore made before the Select that should show them. A step that
 * fails inside the view ends up in the application's error log, so several tests compare that log
 * with the empty string.
 */
#include "properties/tests/PropertiesFakes.h"

namespace designer::test {
namespace {

// The full order for the fixture's default file type 2. The first twelve captions are the rows a
// Check has too; Minimum and Maximum, at indexes 12 and 13, come and go with the input interface.
const std::vector<std::string> kDesktopNumBox = {"Build",
                                                 "Input Interface",
                                                 "ID",
                                                 "Control Name",
                                                 "Displayed Controls",
                                                 "Control Caption",
                                                 "Picture",
                                                 "Default Value",
                                                 "Help ID",
                                                 "Left",
                                                 "Top",
                                                 "Size",
                                                 "Minimum",
                                                 "Maximum"};

TEST_F(PropertiesTest, ADesktopNumBoxShowsItsRowsInOrderAndLoadingTwiceDuplicatesNothing) {
  auto d = Add(4, "Age", ctlNumBox);
  d->setMin("1");
  d->setMax("10");
  Select(d);
  EXPECT_EQ(Captions(), kDesktopNumBox);
  Select(d);
  EXPECT_EQ(Captions(), kDesktopNumBox);
  EXPECT_EQ(Value("ID"), "4");
  EXPECT_EQ(Value("Control Name"), "Age");
  EXPECT_EQ(Value("Input Interface"), "NumBox");
  EXPECT_EQ(Value("Minimum"), "1");
  EXPECT_EQ(Value("Maximum"), "10");
  // Position and size come from the canvas entity that Add created at (100, 200) with side 75, not
  // from the decision; that side reads as "Medium".
  EXPECT_EQ(Value("Left"), "100");
  EXPECT_EQ(Value("Top"), "200");
  EXPECT_EQ(Value("Size"), "Medium");
  EXPECT_EQ(Value("Build"), "");
  EXPECT_FALSE(view->Loading());
  EXPECT_EQ(app.mcstErrLog().Value(), "");
}

TEST_F(PropertiesTest, MinimumAndMaximumFollowTheInputInterfaceAtTheEnd) {
  auto check = Add(1, "Agree", ctlCheck);
  auto number = Add(2, "Count", ctlNumBox);
  auto slide = Add(3, "Level", ctlNumSlide);
  Select(check);
  // Twelve is the fourteen captions of kDesktopNumBox without Minimum and Maximum.
  EXPECT_EQ(Captions().size(), 12u);
  Select(number);
  EXPECT_EQ(Captions(), kDesktopNumBox);
  EXPECT_TRUE(view->HasMinMax());
  Select(check);
  EXPECT_EQ(Captions().size(), 12u);
  EXPECT_FALSE(view->HasMinMax());
  // The Check before it took both rows away, so this shows them being added again, still at the
  // end and in the same order.
  Select(slide);
  EXPECT_EQ(Captions().back(), "Maximum");
  EXPECT_EQ(Captions()[12], "Minimum");
}

TEST_F(PropertiesTest, TheCompileTargetPlacesTheHelpRowsAfterDefaultValue) {
  struct Case {
    int32_t target;
    std::vector<std::string> at9;
  } cases[] = {{0, {"Help ID", "Help URL", "Left"}},
               {1, {"Help URL", "Left", "Top"}},
               {2, {"Help ID", "Left", "Top"}},
               {3, {"Help ID", "Left", "Top"}}};
  auto d = Add(1, "Q1", ctlRadio);
  for (const Case& c : cases) {
    host.fileType = c.target;
    Select(d);
    const auto captions = Captions();
    // Default Value is at index 7, so the slice from 8 up to but not including 11 holds the three
    // captions right after it.
    EXPECT_EQ(std::vector<std::string>(captions.begin() + 8, captions.begin() + 11), c.at9) << c.target;
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Help ID"), c.target == 1 ? 0 : 1) << c.target;
  }
}

// The words replace the stored text only on an exact, case-sensitive match: "true" on a Check
// stays as it is, and so does "True" on a Radio.
TEST_F(PropertiesTest, DefaultValuesOfCheckAndCommandShowTheirWords) {
  struct Case {
    int16_t control;
    const char* stored;
    const char* shown;
  } cases[] = {{ctlCheck, "True", "Checked"},       {ctlCheck, "False", "Not Checked"}, {ctlCommand, "True", "Pushed"},
               {ctlCommand, "False", "Not Pushed"}, {ctlCheck, "true", "true"},         {ctlRadio, "True", "True"}};
  int16_t n = 1;
  for (const Case& c : cases) {
    auto d = Add(n, "D" + std::to_string(n), c.control);
    ++n;
    d->setDefaultValue(Variant(c.stored));
    Select(d);
    EXPECT_EQ(Value("Default Value"), c.shown) << c.stored;
  }
}

TEST_F(PropertiesTest, DisplayedControlsShowTheNameThenTheGroup) {
  auto q1 = Add(1, "Q1", ctlRadio);
  Add(2, "Q2", ctlRadio);
  Add(3, "Q3", ctlRadio);
  q1->setStrGroup("Q2,Q3");
  Select(q1);
  EXPECT_EQ(Value("Displayed Controls"), "Q1,Q2,Q3");
  auto unnamed = Add(12, "", ctlRadio);
  Select(unnamed);
  // With no name, the decision's number stands in for it.
  EXPECT_EQ(Value("Displayed Controls"), "12");
  // A group naming a missing decision shows the name as stored.
  q1->setStrGroup("Gone");
  Select(q1);
  EXPECT_EQ(Value("Displayed Controls"), "Q1,Gone");
}

TEST_F(PropertiesTest, InfoAndDoneShowAnEmptyCaptionAndLoseIt) {
  auto info = Add(1, "Intro", ctlInfo);
  info->setCaption("Welcome");
  Select(info);
  EXPECT_EQ(Value("Control Caption"), "");
  // Loading writes to the model here: the stored caption is emptied, and no undo step is recorded
  // for it.
  EXPECT_EQ(info->Caption(), "");
  EXPECT_TRUE(app.undo.empty());
}

TEST_F(PropertiesTest, AddAndRemovePropertyKeepOneRowInPlace) {
  // No decision has been loaded yet, but the row already exists, so adding it again must replace
  // it at index 2 rather than append a second one.
  view->AddProperty("ID", 8001, "77", 1);
  EXPECT_EQ(Captions()[2], "ID");
  EXPECT_EQ(Value("ID"), "77");
  const auto before = Captions();
  EXPECT_EQ(std::count(before.begin(), before.end(), std::string("ID")), 1);
  view->RemoveProperty("Nowhere");
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(app.mcstErrLog().Value(), "");
}

TEST_F(PropertiesTest, WithoutASelectionTheListIsHiddenAndTheRowsStay) {
  auto d = Add(1, "Q1", ctlRadio);
  view->Show();
  Select(d);
  const auto rows = Captions();
  Select(nullptr);
  EXPECT_EQ(Captions(), rows);
  EXPECT_FALSE(view->Window().lvwProp->Visible());
  EXPECT_EQ(Value("Control Name"), "");
  // Without a decision the load leaves the loading flag set, unlike a completed load, which clears
  // it.
  EXPECT_TRUE(view->Loading());
}

TEST_F(PropertiesTest, AMissingRowIsPassedOverAndAFailingStepIsReportedUnderItsSource) {
  auto d = Add(1, "Q1", ctlRadio);
  view->RemoveProperty("Picture");
  Select(d);
  EXPECT_EQ(app.mcstErrLog().Value(), "");
  EXPECT_EQ(Value("Control Name"), "Q1");
  // Without the wizard's command object each step that asks for it fails and
  // is reported; the editor still opens.
  app.builder = nullptr;
  Click("Control Name");
  const std::string log = app.mcstErrLog().Value();
  EXPECT_NE(log.find("CvProperties.mlvwProp_ItemClick"), std::string::npos) << log;
  EXPECT_NE(log.find("CvProperties.ItemSelect"), std::string::npos) << log;
  EXPECT_TRUE(Editor().Visible());
  EXPECT_EQ(Editor().Text(), "Q1");
  // The fixture's destructor ends the view while the application is still set, so the builder is
  // put back first.
  app.builder = &builder;
}

TEST_F(PropertiesTest, SetCaptionNamesTheBand) {
  view->SetCaption("Q1");
  EXPECT_EQ(host.bars.Bands("barProperties").Caption(), "Q1 : Properties Window");
  view->SetCaption("");
  EXPECT_EQ(host.bars.Bands("barProperties").Caption(), "Properties Window");
  EXPECT_EQ(view->UCID(), 12);
}

TEST_F(PropertiesTest, TheWindowDocksInItsBandAndLetsGoWhenTheViewEnds) {
  auto& tool = host.bars.Bands("barProperties").Tools().Item("frmProperties");
  EXPECT_EQ(tool.Custom().get(), &view->Window());
  view.reset();
  // The application holds a plain pointer to the view; once it is cleared, Properties() falls back
  // to the fake instead of a destroyed object.
  app.view = nullptr;
  EXPECT_EQ(tool.Custom(), nullptr);
}

}  // namespace
}  // namespace designer::test
