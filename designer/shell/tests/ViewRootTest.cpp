/*
 * Tests the life of the view root with fake child views: construction, Init, the active child
 * window's tag, storing and restoring a design, and release. The fakes write what happens to them
 * into rec.calls, so a test compares whole sequences and catches a wrong order as well as a lost
 * step. Make builds the view root from factories; Install comes before steps whose failures are to
 * be read back through Errors. The persistence tests write the view root into one CKeepsack and
 * read edited or handwritten text through another, with ViewLookup supplying the objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/ProgressBar.h"
#include "persist/CKeepsack.h"
#include "shell/CView.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"
#include "shell/tests/ViewFakes.h"

namespace designer::viewtest {
namespace {

using automation::Variant;
using Calls = std::vector<std::string>;

// The class factory of a design: the running view root and its persisted
// child views, filled in place.
class ViewLookup : public keepsack::IClassLookup {
 public:
  ViewLookup(std::shared_ptr<CView> view, std::shared_ptr<FakeProject> project,
             std::shared_ptr<FakeProperties> properties)
      : view_(std::move(view)), project_(std::move(project)), properties_(std::move(properties)) {}
  // Gives back objects that already exist instead of making new ones, so Restore writes into the
  // running views. The ids are those in the CLASS ID attributes of the stored text: 7 for the view
  // root, 11 for the project and 12 for the properties. An id outside these gives null.
  automation::ObjectPtr CreateClass(int32_t& id) override {
    switch (id) {
      case 7: return view_;
      case 11: return project_;
      case 12: return properties_;
      default: return nullptr;
    }
  }

 private:
  std::shared_ptr<CView> view_;
  std::shared_ptr<FakeProject> project_;
  std::shared_ptr<FakeProperties> properties_;
};

// The designer's bands without the format bar or without tool 703.
std::vector<BandSpec> Catalogue(bool withFormat, bool with703) {
  // A copy for the caller to cut down. Each flag removes its entry when false, so Catalogue(true,
  // false) keeps the format bar and drops tool 703 from every band that has it.
  std::vector<BandSpec> bands = DesignBands();
  std::erase_if(bands, [&](const BandSpec& b) { return !withFormat && b.name == "barFormat"; });
  for (BandSpec& b : bands) std::erase_if(b.tools, [&](const ToolSpec& t) { return !with703 && t.id == 703; });
  return bands;
}

// The main menus, the format bar and the tools Init shows and hides, set the
// other way before Init.
void InitLayout(forms::CommandBars& bars) {
  // Each value is the opposite of what the Init test expects afterwards, so a step that Init
  // leaves out shows up as a failure. FindBand and Find with a null check serve the entries that
  // Catalogue or the layout may lack.
  bars.Bands("mnuMain").setVisible(false);
  bars.Bands("mnuCriteriaListMain").setVisible(true);
  bars.Bands("mnuDecisionTreeMain").setVisible(true);
  if (forms::Band* format = bars.FindBand("barFormat")) format->setVisible(true);
  for (const char* key : {"703", "704", "107"})
    if (forms::Tool* tool = bars.Tools().Find(key)) tool->setVisible(true);
  bars.Bands("sb").Tools().Item("ccrpProgress1").setVisible(false);
}

// Construction loads the main window without showing it, and the child views are made in one fixed
// order that the release test expects again. The progress bar starts hidden although the tool that
// hosts it is already set up.
TEST_F(ViewRootTest, ConstructionLoadsTheMainWindowCreatesTheChildViewsInOrderAndHostsTheProgressBar) {
  view = std::make_shared<CView>(Factories());
  EXPECT_EQ(rec.calls, (Calls{"new DecisionTree", "new CriteriaLists", "new Project", "new Properties", "new Pictures",
                              "new Preview", "new CtlPreview"}));
  frmQTD& main = view->MainWindow();
  EXPECT_TRUE(main.Loaded());
  EXPECT_FALSE(main.Visible());
  EXPECT_EQ(main.View(), view.get());
  EXPECT_EQ(view->mAB, main.abQTD);
  EXPECT_EQ(&view->ActiveBar(), main.abQTD.get());
  EXPECT_FALSE(view->mblnToolChanging);

  forms::Tool& host = view->ActiveBar().Bands("sb").Tools().Item("ccrpProgress1");
  EXPECT_EQ(host.ControlType(), forms::cbCustom);
  EXPECT_EQ(host.Custom(), main.ccrpProgressBar1);
  EXPECT_EQ(&view->ProgressBar(), main.ccrpProgressBar1.get());
  EXPECT_FALSE(view->ProgressBar().Visible());
  EXPECT_EQ(view->ActiveBar().Bands("sb").Tools().Item("miStatus").Caption(), "Ready");
  EXPECT_TRUE(view->LogPane().Loaded());

  // Each property gives the view that was made, every time.
  EXPECT_EQ(&view->Project(), project.get());
  EXPECT_EQ(&view->Project(), &view->Project());
  EXPECT_EQ(&view->Properties(), properties.get());
  EXPECT_EQ(&view->DecisionTree(), tree.get());
}

TEST_F(ViewRootTest, AFailingStepOfTheConstructionIsReportedAndTheOthersRun) {
  Install();  // the reports go to the application's log
  ViewFactories f = Factories();
  // Two kinds of failure: a factory that raises, and one that is not there at all. Neither may
  // stop the construction, so the expected calls lack just "new Project" and "new Pictures".
  f.project = []() -> std::shared_ptr<IProjectView> { automation::Raise(automation::errOutOfMemory); };
  f.pictures = nullptr;
  view = std::make_shared<CView>(std::move(f));
  EXPECT_NE(Errors().find("Error:7\tSource:CView.Class_Initialize\t"), std::string::npos) << Errors();
  EXPECT_EQ(rec.calls,
            (Calls{"new DecisionTree", "new CriteriaLists", "new Properties", "new Preview", "new CtlPreview"}));
  EXPECT_EQ(view->ActiveBar().Bands("sb").Tools().Item("miStatus").Caption(), "Ready");
  // The plus sign turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one list otherwise. Reading a view that was never made has to raise
  // "object not set" rather than hand out a null reference.
  for (auto get : {+[](CView& v) { v.Project(); }, +[](CView& v) { v.Pictures(); }}) {
    try {
      get(*view);
      ADD_FAILURE() << "a view its factory did not give";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), automation::errObjectNotSet);
    }
  }
}

TEST_F(ViewRootTest, InitLoadsTheSettingsClearsTheViewsAndShowsOnlyTheMainMenu) {
  struct Case {
    const char* name;
    bool withFormat, with703;
  } cases[] = {{"whole layout", true, true}, {"no barFormat", false, true}, {"no tool 703", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(Factories(InitLayout, Catalogue(c.withFormat, c.with703)));
    Install();
    // Drops whatever was logged before this point, so the checks below see only what Init reports.
    app.errors.Clear();
    if (!c.withFormat) {
      // Makes sure the catalogue really lacks the band; otherwise the case would repeat the whole
      // layout without anyone noticing.
      ASSERT_EQ(view->ActiveBar().FindBand("barFormat"), nullptr);
    }
    if (!c.with703) {
      ASSERT_EQ(view->ActiveBar().Tools().Find("703"), nullptr);
    }
    view->Init();
    // The list starts with the settings, not with the "new" entries of the construction, so Make
    // has to leave an empty record behind. CriteriaLists is cleared last here although it is made
    // second.
    EXPECT_EQ(rec.calls, (Calls{"LoadFromRegistry", "Clear Project", "Clear Properties", "Clear Pictures",
                                "Clear CriteriaLists"}));
    forms::CommandBars& bars = view->ActiveBar();
    EXPECT_TRUE(bars.Bands("mnuMain").Visible());
    EXPECT_FALSE(bars.Bands("mnuCriteriaListMain").Visible());
    EXPECT_FALSE(bars.Bands("mnuDecisionTreeMain").Visible());
    if (c.withFormat) {
      EXPECT_FALSE(bars.Bands("barFormat").Visible());
    }
    EXPECT_TRUE(bars.Tools().Item("ccrpProgress1").Visible());
    if (c.with703) {
      EXPECT_FALSE(bars.Tools().Item("703").Visible());
    }
    EXPECT_FALSE(bars.Tools().Item("704").Visible());
    EXPECT_FALSE(bars.Tools().Item("107").Visible());
    EXPECT_TRUE(view->MainWindow().Loaded());
    EXPECT_FALSE(view->MainWindow().Visible()) << "Show shows it";
    // Only the band operation reports what is missing; Init's own steps pass it over.
    EXPECT_EQ(Errors().find("CView.HideToolBar") != std::string::npos, !c.withFormat) << Errors();
    // Neither the missing band nor the missing tool 703 may show up as a failure of Init itself.
    EXPECT_EQ(Errors().find("CView.Init"), std::string::npos) << Errors();
    // Each pass installs the application after making its view root, so it is taken away before
    // the next pass starts.
    SetApplication(nullptr);
  }
  // Works on the view root of the last case, the one without tool 703.
  view->Show();
  EXPECT_TRUE(view->MainWindow().Visible());
}

TEST_F(ViewRootTest, ActiveFormTagIsTheActiveChildWindowsTagAsANumber) {
  Make(Factories());
  frmQTD& main = view->MainWindow();
  EXPECT_EQ(view->ActiveFormTag(), 0) << "no child window";
  struct Case {
    const char* tag;
    int32_t value;
  } cases[] = {{"1", 1}, {"2", 2}, {"3", 3}};
  // Holds the child windows for the whole test, since AddChild is given only a reference to each.
  std::vector<std::shared_ptr<forms::Form>> children;
  for (const Case& c : cases) {
    auto child = std::make_shared<forms::Form>();
    child->setTag(c.tag);
    main.AddChild(*child);
    child->Show();
    children.push_back(child);
    EXPECT_EQ(view->ActiveFormTag(), c.value) << c.tag;
  }
  // The window shown last was active with tag 3; activating the first must bring the answer back
  // to 1, so the tag follows activation and not the order of showing.
  main.ActivateChild(*children[0]);
  EXPECT_EQ(view->ActiveFormTag(), 1);

  // The tag is read again at each call: text that is no number raises a type mismatch instead of
  // counting as 0, the answer for no child window.
  children[1]->setTag("editor");
  main.ActivateChild(*children[1]);
  try {
    view->ActiveFormTag();
    ADD_FAILURE() << "a tag that is no number";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), automation::errTypeMismatch);
  }
  for (auto& child : children) child->Unload();
  EXPECT_EQ(view->ActiveFormTag(), 0);
}

TEST_F(ViewRootTest, TheDesignKeepsActiveFormOnlyWhenItWasReadAndFillsTheChildViewsInPlace) {
  Make(Factories());
  project->name = "Loan";
  keepsack::CKeepsack bag;
  bag.Store(view, "View");
  const std::string written = bag.Contents();
  // ActiveForm was never read from a design here, so storing must leave it out altogether rather
  // than write a zero.
  EXPECT_EQ(written.find("ACTIVEFORM"), std::string::npos) << written;
  // ASSERT, because the insertion below uses the position of this element, and std::string::insert
  // throws when given npos.
  ASSERT_NE(written.find("<PROP N=\"PROJECT\" T=\"9\"><CLASS ID=\"11\">"), std::string::npos) << written;
  ASSERT_NE(written.find("<PROP N=\"PROPERTIES\" T=\"9\"><CLASS ID=\"12\">"), std::string::npos) << written;

  // The same design with "ActiveForm" 5, read into a running view root.
  std::string five = written;
  five.insert(five.find("<PROP N=\"PROJECT\""), "<PROP N=\"ACTIVEFORM\" T=\"3\"><V>5</V></PROP>");
  // Emptied so that "Loan" can come back only from the stored text.
  project->name = "";
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<ViewLookup>(view, project, properties));
  in.setContents(five);
  const std::shared_ptr<FakeProject> before = project;
  EXPECT_EQ(in.Restore("View"), view);
  EXPECT_EQ(&view->Project(), before.get()) << "the same project explorer, filled";
  EXPECT_EQ(project->name, "Loan");

  // A fresh keepsack shows that the 5 is now held by the view root and is written again.
  keepsack::CKeepsack again;
  again.Store(view, "View");
  EXPECT_NE(again.Contents().find("<PROP N=\"ACTIVEFORM\" T=\"3\"><V>5</V></PROP>"), std::string::npos)
      << again.Contents();
}

TEST_F(ViewRootTest, ADesignWithoutItsViewsKeepsTheViewsThereAre) {
  Make(Factories());
  Install();
  // No "Project"; "Properties" holds a number, not a view.
  const std::string design =
      "<?xml version=\"1.0\"?>\n<PERSIST><PROP N=\"VIEW\" T=\"9\"><CLASS ID=\"7\"><RC>0</RC><ADDR>1</ADDR>"
      "<PROP N=\"PROPERTIES\" T=\"3\"><V>12</V></PROP></CLASS></PROP></PERSIST>\n";
  // Addresses taken before the restore; afterwards they must still match, which shows that neither
  // failed read replaced or dropped a view.
  const IProjectView* explorer = &view->Project();
  const IPropertiesView* window = &view->Properties();
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<ViewLookup>(view, project, properties));
  in.setContents(design);
  EXPECT_EQ(in.Restore("View"), view);
  EXPECT_EQ(&view->Project(), explorer);
  EXPECT_EQ(&view->Properties(), window);
  const std::string errors = Errors();
  const size_t missing = errors.find("Property not found");
  const size_t mismatch = errors.find("Error:13\t");
  EXPECT_NE(missing, std::string::npos) << errors;
  EXPECT_NE(mismatch, std::string::npos) << errors;
  // This comparison would also hold if the mismatch were not found, since npos is the largest
  // value; the two checks above rule that out.
  EXPECT_LT(missing, mismatch) << "each key in its order";
  EXPECT_NE(errors.find("CView.IClassPersistable_ReadProperties\t"), std::string::npos) << errors;
}

TEST_F(ViewRootTest, ReleasingTheViewRootReleasesTheChildViewsInOrderThenUnloadsTheMainWindow) {
  Make(Factories());
  // Drops the test's own references, which would otherwise keep these three views alive after the
  // view root is gone.
  tree.reset();
  project.reset();
  properties.reset();
  std::weak_ptr<CView> gone = view;
  view.reset();
  // Proves that no other owner keeps the view root alive, a cycle through the main window or a
  // child view included. The main window comes last because the child views are released while it
  // is still loaded.
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(rec.calls, (Calls{"release DecisionTree", "release CriteriaLists", "release Project", "release Properties",
                              "release Pictures", "release Preview", "release CtlPreview", "Unload frmQTD"}));
}

}  // namespace
}  // namespace designer::viewtest
