/*
 * Checks CvProject's tree through the forms model, with a recording host in place of the designer.
 * The first tests call the project's methods and compare child texts, folder order and counts. The
 * stored-form tests write a project with Stored, or made-up entries with Hand, and read them into
 * a fresh project with Restored. The event tests reuse the fixture with a filled tree, play mouse
 * and key events on fixed row numbers and compare the calls the host logged. Several tests also
 * compare the application log, where the project's reported errors land, with an empty string.
 */
#include <gtest/gtest.h>

#include "ProjectFakes.h"
#include "forms/Forms.h"
#include "model/tests/Fakes.h"
#include "persist/CKeepsack.h"
#include "project/CvProject.h"

namespace designer {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

// A null node gives an empty list, so a folder that does not exist shows up as a failed comparison
// instead of a crash.
Strings Children(const std::shared_ptr<forms::Node>& node) {
  Strings texts;
  if (node)
    for (auto child = node->Child(); child; child = child->Next()) texts.push_back(child->Text());
  return texts;
}

class ProjectTreeTest : public test::ModelTest {
 protected:
  ProjectTreeTest() { project.setHost(&host); }
  // at(0) throws when the tree has no top node, for example after Clear.
  std::shared_ptr<forms::Node> Root() { return project.Tree().TopNodes().at(0); }
  std::string Log() { return app.log.Value(); }
  CvProject project;
  test::RecordingProjectHost host;
};

// An empty name falls back to "DecisionTree1", both for the root's text and for Name(). Folders
// come only with their first item.
TEST_F(ProjectTreeTest, ANewProjectIsARootOverTheDecisionTreeWithoutFolders) {
  project.NewProj("");
  ASSERT_EQ(project.Tree().TopNodes().size(), 1u);
  EXPECT_EQ(Root()->Text(), "DecisionTree1");
  EXPECT_TRUE(Root()->Expanded());
  EXPECT_EQ(Children(Root()), Strings{"Decision Tree"});
  EXPECT_EQ(project.PicturesCount(), 0);
  EXPECT_EQ(project.CriteriaListCount(), 0);
  EXPECT_EQ(project.ExternalCLCount(), 0);
  EXPECT_EQ(project.Name(), "DecisionTree1");
}

// The folder order does not follow the order of the calls. The selector folder is made first, yet
// the external folder is then put directly behind Decision Tree and pushes it down; Pictures goes
// behind the selector folder. The bool decides whether the folder is left open: true for Remote,
// false for Trips.
TEST_F(ProjectTreeTest, FoldersGoBehindTheNodeTheyAreMadeAfter) {
  project.NewProj("Plan");
  project.AddCriteriaList("Trips", false);
  project.AddExternalCL("Remote", true);
  project.AddPicture("Logo", false);
  EXPECT_EQ(Children(Root()),
            (Strings{"Decision Tree", "External Solution Set Selectors", "Solution Set Selectors", "Pictures"}));
  EXPECT_EQ(Children(project.GetPicturesNode()), (Strings{"Add Picture", "Logo"}));
  EXPECT_EQ(Children(project.GetCriteriaListsNode()), (Strings{"Add Solution Set Selector", "Trips"}));
  EXPECT_EQ(Children(project.GetExternalCLNode()), (Strings{"Add External Solution Set Selector", "Remote"}));
  EXPECT_TRUE(project.GetExternalCLNode()->Expanded());
  EXPECT_FALSE(project.GetCriteriaListsNode()->Expanded());
  // Without the selector folder the pictures come straight after the Decision Tree.
  project.NewProj("Plan");
  project.AddPicture("Logo", false);
  EXPECT_EQ(Children(Root()), (Strings{"Decision Tree", "Pictures"}));
}

// The text of a folder's own Add entry is refused as an item name before a folder is made. The
// count of 2 is the root and Decision Tree.
TEST_F(ProjectTreeTest, AddEntryTextsAddNothing) {
  project.NewProj("Plan");
  project.AddPicture("Add Picture", true);
  project.AddCriteriaList("Add Solution Set Selector", true);
  project.AddExternalCL("Add External Solution Set Selector", true);
  EXPECT_EQ(Children(Root()), Strings{"Decision Tree"});
  EXPECT_EQ(project.Tree().Nodes().Count(), 2);
}

// Names compare without regard to case, so "LOGO" is a duplicate of "Logo" and is dropped without
// a log entry. "logo" is still free in the selector folder, because each folder is checked by
// itself.
TEST_F(ProjectTreeTest, NamesAreUniqueWithinTheirFolderOnly) {
  project.NewProj("Plan");
  project.AddPicture("Logo", false);
  project.AddPicture("LOGO", false);
  project.AddCriteriaList("logo", false);
  // A name made of digits must be found as a text and not be taken for a position in the node
  // list; the checks and the removal below use it the same way.
  project.AddPicture("2005", false);
  EXPECT_EQ(Children(project.GetPicturesNode()), (Strings{"Add Picture", "Logo", "2005"}));
  EXPECT_EQ(Children(project.GetCriteriaListsNode()), (Strings{"Add Solution Set Selector", "logo"}));
  EXPECT_TRUE(project.PicExists("logo"));
  EXPECT_TRUE(project.PicExists("2005"));
  EXPECT_TRUE(project.CLExists("LOGO"));
  EXPECT_FALSE(project.ExternalCLExists("logo"));
  EXPECT_FALSE(project.PicExists(""));
  EXPECT_EQ(project.PicturesCount(), 2);
  project.RemoveNode("2005", ProjectFolder::Pictures);
  EXPECT_FALSE(project.PicExists("2005"));
  EXPECT_EQ(Log(), "");
}

// "logo" removes "Logo", and the folder goes with it although its Add entry was still there. The
// next picture makes the folder anew behind the selector folder.
TEST_F(ProjectTreeTest, RemovingTheLastItemRemovesItsFolder) {
  project.NewProj("Plan");
  project.AddPicture("Logo", false);
  project.AddCriteriaList("Trips", false);
  project.RemoveNode("logo", ProjectFolder::Pictures);
  EXPECT_EQ(Children(Root()), (Strings{"Decision Tree", "Solution Set Selectors"}));
  EXPECT_EQ(project.PicturesCount(), 0);
  project.AddPicture("Face", false);
  EXPECT_EQ(Children(Root()), (Strings{"Decision Tree", "Solution Set Selectors", "Pictures"}));
  project.RemoveNode("Trips", ProjectFolder::CriteriaLists);
  EXPECT_EQ(Children(Root()), (Strings{"Decision Tree", "Pictures"}));
  // A name the folder does not hold is reported and changes nothing.
  project.RemoveNode("Face", ProjectFolder::CriteriaLists);
  EXPECT_NE(Log().find("CvProject.RemoveNode"), std::string::npos) << Log();
  EXPECT_TRUE(project.PicExists("Face"));
}

// Clearing differs from removing the last item: the selector and picture folders stay with their
// Add entry alone, and that entry is not counted, so the counts are 0. The external folder
// disappears altogether.
TEST_F(ProjectTreeTest, ClearingKeepsTheSelectorAndPictureFoldersAndDropsTheExternalOne) {
  project.NewProj("Plan");
  project.AddCriteriaList("A", false);
  project.AddCriteriaList("B", false);
  project.AddExternalCL("X", false);
  project.AddPicture("P", false);
  project.ClearCriteriaLists();
  project.ClearExternalCriteriaLists();
  project.ClearPictures();
  EXPECT_EQ(Children(project.GetCriteriaListsNode()), Strings{"Add Solution Set Selector"});
  EXPECT_EQ(project.CriteriaListCount(), 0);
  EXPECT_FALSE(project.CLExists("A"));
  EXPECT_EQ(Children(Root()), (Strings{"Decision Tree", "Solution Set Selectors", "Pictures"}));
  EXPECT_EQ(project.PicturesCount(), 0);
}

// On an empty project RenameFile builds the root and Decision Tree and sets the name. A later call
// changes only the root's text: after "Plan" and then "Other" the root reads "Other" while Name()
// is still "Plan".
TEST_F(ProjectTreeTest, RenameFileBuildsAnEmptyTreeAndKeepsTheFirstName) {
  project.RenameFile("Plan");
  EXPECT_EQ(Root()->Text(), "Plan");
  EXPECT_EQ(Children(Root()), Strings{"Decision Tree"});
  project.RenameFile("Other");
  EXPECT_EQ(Root()->Text(), "Other");
  EXPECT_EQ(project.Name(), "Plan");
  project.Clear();
  EXPECT_EQ(project.Tree().Nodes().Count(), 0);
  EXPECT_EQ(project.PicturesCount(), 0);
}

TEST_F(ProjectTreeTest, ActiveNodeSelectsTheFirstNodeOfThatTextOnly) {
  project.NewProj("Plan");
  project.AddCriteriaList("Trips", false);
  project.setActiveNode("Trips");
  EXPECT_EQ(project.ActiveNode(), "Trips");
  ASSERT_NE(project.SelectedNode(), nullptr);
  EXPECT_EQ(project.SelectedNode()->Text(), "Trips");
  // This lookup respects case, unlike PicExists and CLExists. "trips" matches no node, so both the
  // active name and the selection stay at "Trips".
  project.setActiveNode("trips");
  EXPECT_EQ(project.ActiveNode(), "Trips");
  EXPECT_EQ(project.SelectedNode()->Text(), "Trips");
}

// ---- stored form ----

// Hands the one project back for class 11.
class OneProject : public keepsack::IClassLookup {
 public:
  explicit OneProject(std::shared_ptr<CvProject> p) : p_(std::move(p)) {}
  // Handing out an object that exists already lets Restore fill the very project the test holds.
  // 11 is the id that the helper classes below return from UCID; any other id gives null.
  automation::ObjectPtr CreateClass(int32_t& id) override { return id == 11 ? p_ : nullptr; }

 private:
  std::shared_ptr<CvProject> p_;
};

// A bag holding the project stored under "Project".
std::string Stored(const std::shared_ptr<CvProject>& p) {
  keepsack::CKeepsack bag;
  bag.setClassLookup(std::make_shared<OneProject>(p));
  bag.Store(p, "Project");
  return bag.Contents();
}

// The target already has a "Plan" tree before the read, so a test can tell what the restore
// replaced and what it left alone.
std::shared_ptr<CvProject> Restored(const std::string& contents) {
  auto fresh = std::make_shared<CvProject>();
  fresh->NewProj("Plan");
  keepsack::CKeepsack bag;
  bag.setClassLookup(std::make_shared<OneProject>(fresh));
  bag.setContents(contents);
  bag.Restore("Project");
  return fresh;
}

// The active node comes back as a name only: ActiveNode() is "Trips" while no node is selected.
// Nothing external was stored, and the external node still has one child, its Add entry.
TEST_F(ProjectTreeTest, TheStoredTreeHoldsEachFolderWithItsAddEntryAndReadsBack) {
  auto p = std::make_shared<CvProject>();
  p->NewProj("Plan");
  p->AddPicture("Logo", false);
  p->AddCriteriaList("Trips", false);
  p->setActiveNode("Trips");
  const std::string xml = Stored(p);
  for (const char* text : {"Add Picture", "Logo", "Trips", "Add Solution Set Selector"})
    EXPECT_NE(xml.find(text), std::string::npos) << text;
  auto back = Restored(xml);
  EXPECT_EQ(back->Names(ProjectFolder::Pictures), Strings{"Logo"});
  EXPECT_EQ(back->Names(ProjectFolder::CriteriaLists), Strings{"Trips"});
  EXPECT_EQ(back->ActiveNode(), "Trips");
  EXPECT_EQ(back->SelectedNode(), nullptr);
  EXPECT_EQ(back->Name(), "Plan");
  EXPECT_EQ(back->GetExternalCLNode()->Children(), 1);
  EXPECT_EQ(Log(), "");
}

TEST_F(ProjectTreeTest, TheStoredEntriesAreNamedAndCountedAsTheFileHasThem) {
  auto p = std::make_shared<CvProject>();
  p->NewProj("Plan");
  p->AddPicture("Logo", false);
  // Read the entries back through a restore into a recording object.
  class Entries : public automation::Dispatch, public keepsack::IClassPersistable {
   public:
    std::vector<std::pair<std::string, Variant>> seen;
    void WriteProperties(keepsack::CKeepsack&) override {}
    void ReadProperties(keepsack::CKeepsack& bag) override {
      for (const char* key : {"ActiveNode", "Name", "Picture1", "Picture2", "PictureCount", "CLCount",
                              "ExternalCLCount", "Picture3", "CL1"})
        seen.emplace_back(key, bag.ReadProperty(key, Variant("<none>")));
    }
    int32_t UCID() const override { return 11; }
    std::string ClassName() const override { return "Entries"; }
  };
  auto entries = std::make_shared<Entries>();
  keepsack::CKeepsack bag;
  bag.setClassLookup(std::make_shared<OneProject>(p));
  bag.Store(p, "Project");
  class Give : public keepsack::IClassLookup {
   public:
    explicit Give(automation::ObjectPtr o) : o_(std::move(o)) {}
    // The id is ignored, so whatever class the bag asks for, it gets the recording object.
    automation::ObjectPtr CreateClass(int32_t&) override { return o_; }
    automation::ObjectPtr o_;
  };
  // The lookup is swapped between Store and Restore: the bag was written from the project and is
  // now read into entries.
  bag.setClassLookup(std::make_shared<Give>(entries));
  bag.Restore("Project");
  ASSERT_EQ(entries->seen.size(), 9u);
  EXPECT_EQ(automation::CStr(entries->seen[0].second), "");
  EXPECT_EQ(automation::CStr(entries->seen[1].second), "Plan");
  EXPECT_EQ(automation::CStr(entries->seen[2].second), "Add Picture");
  EXPECT_EQ(automation::CStr(entries->seen[3].second), "Logo");
  // The count must be stored as a 16-bit integer, not merely with the right value. It is 2 for one
  // picture, because "Add Picture" is stored and counted as Picture1 and "Logo" as Picture2. An
  // empty folder is written as count 0 without entries.
  EXPECT_EQ(entries->seen[4].second.VarType(), Variant(int16_t(2)).VarType());
  EXPECT_EQ(automation::CLng(entries->seen[4].second), 2);
  EXPECT_EQ(automation::CLng(entries->seen[5].second), 0);
  EXPECT_EQ(automation::CLng(entries->seen[6].second), 0);
  EXPECT_EQ(automation::CStr(entries->seen[7].second), "<none>");
  EXPECT_EQ(automation::CStr(entries->seen[8].second), "<none>");
}

// A stored tree written by hand: entries and counts as given.
std::string Hand(const std::vector<std::pair<std::string, Variant>>& entries) {
  // It writes the given pairs in order and nothing else, under id 11, so the data can be read back
  // into a CvProject even when its counts and entries disagree.
  class Writer : public automation::Dispatch, public keepsack::IClassPersistable {
   public:
    std::vector<std::pair<std::string, Variant>> e;
    void WriteProperties(keepsack::CKeepsack& bag) override {
      for (auto& [k, v] : e) bag.WriteProperty(k, v);
    }
    void ReadProperties(keepsack::CKeepsack&) override {}
    int32_t UCID() const override { return 11; }
    std::string ClassName() const override { return "CvProject"; }
  };
  auto w = std::make_shared<Writer>();
  w->e = entries;
  keepsack::CKeepsack bag;
  bag.Store(w, "Project");
  return bag.Contents();
}

// Counts are upper bounds here. CLCount is 5 but only CL1 and CL2 exist, and the three absent
// entries are passed over without a log entry. CL1 holds another wording of the Add entry; it is
// not taken for a list, and the folder shows the current wording instead. A picture count of 1
// that covers only "Add Picture" gives no Pictures folder.
TEST_F(ProjectTreeTest, OldAddEntriesAndMissingEntriesRestoreOnlyRealItems) {
  auto back = Restored(Hand({{"ActiveNode", Variant("")},
                             {"Name", Variant("Plan")},
                             {"Picture1", Variant("Add Picture")},
                             {"PictureCount", Variant(int16_t(1))},
                             {"CL1", Variant("Add Criteria List")},
                             {"CL2", Variant("Trips")},
                             {"CLCount", Variant(int16_t(5))},
                             {"ExternalCL1", Variant("Add External Solution Set Selector")},
                             {"ExternalCL2", Variant("Remote")},
                             {"ExternalCLCount", Variant(int16_t(2))}}));
  EXPECT_EQ(back->PicturesCount(), 0);
  EXPECT_EQ(Children(back->Tree().TopNodes()[0]),
            (Strings{"Decision Tree", "External Solution Set Selectors", "Solution Set Selectors"}));
  EXPECT_EQ(Children(back->GetCriteriaListsNode()), (Strings{"Add Solution Set Selector", "Trips"}));
  EXPECT_EQ(back->Names(ProjectFolder::ExternalCL), Strings{"Remote"});
  EXPECT_EQ(Log(), "");
  // Without any entries the tree stays as it is.
  auto empty = Restored(Hand({}));
  EXPECT_EQ(empty->Name(), "Plan");
  EXPECT_EQ(empty->Tree().Nodes().Count(), 2);
  EXPECT_EQ(Log(), "");
}

// ---- events on the model ----

class ProjectEventsTest : public ProjectTreeTest {
 protected:
  // Each item is added with true, so all folders are open and the eleven rows are visible in the
  // order given at the end of the class. Closing a folder or adding an item shifts the row numbers
  // the tests use.
  ProjectEventsTest() {
    project.NewProj("Plan");
    project.AddCriteriaList("Trips", true);
    project.AddExternalCL("Remote", true);
    project.AddPicture("Logo", true);
    project.Window().Move(0, 0, 3000, 6000);
  }
  // The node of the row (0-based) in the model's own hit test.
  float RowY(int row) { return forms::TreeView::kBorderTwips + forms::TreeView::kRowHeight * float(row) + 100; }
  std::shared_ptr<forms::Node> At(int row) { return project.Tree().HitTest(100, RowY(row)); }
  // Replays the order of events of a real click: down, node click, up. The node click is sent for
  // the left button only. The row must exist in that case, since the result of At is dereferenced.
  void Click(int row, int16_t button = forms::vbLeftButton) {
    auto& t = project.Tree();
    t.UserMouseDown(button, 0, 100, RowY(row));
    if (button == forms::vbLeftButton) t.UserNodeClick(*At(row));
    t.UserMouseUp(button, 0, 100, RowY(row));
  }
  // UserDblClick carries no position, so the full click before it is what tells the project which
  // node is meant.
  void DoubleClick(int row) {
    Click(row);
    project.Tree().UserDblClick();
  }
  // Only the key release is sent; the project acts on that event with the node that is selected.
  void Key(int16_t code) { project.Tree().UserKeyUp(code, 0); }
  // Rows: 0 Plan, 1 Decision Tree, 2 External folder, 3 its Add, 4 Remote,
  // 5 selector folder, 6 its Add, 7 Trips, 8 Pictures, 9 Add Picture, 10 Logo.
};

// NewList carries the kind of list: 24 from the external Add entry, 18 from the selector one.
// Decision Tree asks for the plotboard only while the canvas is not loaded, and the root and the
// folders open nothing.
TEST_F(ProjectEventsTest, DoubleClicksOpenWhatTheNodeStandsFor) {
  // Guards the row table: if the layout shifts, the test stops here instead of failing in each
  // case.
  ASSERT_EQ(At(10)->Text(), "Logo");
  struct Case {
    int row;
    bool canvasLoaded;
    Strings calls;
  } cases[] = {
      {0, true, {}},
      {1, true, {}},
      {1, false, {"LoadPlotboard"}},
      {2, true, {}},
      {3, true, {"NewList 24"}},
      {4, true, {"EditList Remote"}},
      {5, true, {}},
      {6, true, {"NewList 18"}},
      {7, true, {"EditList Trips"}},
      {8, true, {}},
      {9, true, {"ImportPictures"}},
      {10, true, {"ViewPicture Logo"}},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    host.canvasLoaded = c.canvasLoaded;
    DoubleClick(c.row);
    Strings calls;
    for (auto& s : host.calls)
      if (s != "BringBuilderForward") calls.push_back(s);
    EXPECT_EQ(calls, c.calls) << "row " << c.row;
  }
  // Over empty space nothing opens.
  host.calls.clear();
  // Row 30 lies below the last row, 10. The mouse release over empty space must clear the node
  // left from the previous case, or the double click would open "Logo" again; its position is
  // still recorded.
  project.Tree().UserMouseUp(forms::vbLeftButton, 0, 100, RowY(30));
  project.Tree().UserDblClick();
  EXPECT_EQ(host.calls, Strings{});
  EXPECT_EQ(project.MouseY(), RowY(30));
}

// Losing the focus empties ActiveNode, and the next click must set it again before the double
// click is handled.
TEST_F(ProjectEventsTest, AFocusLossForgetsTheClickedNodeUntilTheNextClick) {
  Click(10);
  EXPECT_EQ(project.ActiveNode(), "Logo");
  project.Tree().LostFocus();
  EXPECT_EQ(project.ActiveNode(), "");
  host.calls.clear();
  DoubleClick(10);
  EXPECT_EQ(host.calls.back(), "ViewPicture Logo");
}

// 46 is the Delete key, 45 Insert and 13 Return. Add entries, folders, the root and Decision Tree
// ignore them. Insert on the list "Trips" asks for kind 0, whereas a double click on its folder's
// Add entry asks for 18.
TEST_F(ProjectEventsTest, DeleteAndInsertActOnItemsOnly) {
  struct Case {
    int row;
    int16_t key;
    Strings calls;
  } cases[] = {
      {9, 46, {}},
      {8, 46, {}},
      {0, 46, {}},
      {1, 45, {}},
      {10, 46, {"RemovePicture Logo"}},
      {10, 45, {"ImportPictures"}},
      {7, 46, {"DeleteList Trips"}},
      {7, 45, {"NewList 0"}},
      {4, 46, {"DeleteList Remote"}},
      {6, 46, {}},
      {10, 13, {}},
  };
  for (const Case& c : cases) {
    // The selection is set directly, so the key handling cannot lean on an earlier click.
    project.Tree().setSelectedItem(At(c.row));
    host.calls.clear();
    Key(c.key);
    EXPECT_EQ(host.calls, c.calls) << "row " << c.row << " key " << c.key;
  }
}

// Each right click first brings the builder forward; a popup follows only for a picture or a
// selector. "Remote" in row 4 is an item too but has no popup.
TEST_F(ProjectEventsTest, ARightClickOnAPictureOrSelectorOpensItsPopup) {
  struct Case {
    int row;
    Strings calls;
  } cases[] = {{10, {"BringBuilderForward", "ShowPopup mnuProjPicPopup"}},
               {7, {"BringBuilderForward", "ShowPopup mnuProjCLPopup"}},
               {4, {"BringBuilderForward"}},
               {9, {"BringBuilderForward"}},
               {8, {"BringBuilderForward"}},
               {0, {"BringBuilderForward"}}};
  for (const Case& c : cases) {
    host.calls.clear();
    Click(c.row, forms::vbRightButton);
    EXPECT_EQ(host.calls, c.calls) << "row " << c.row;
  }
}

TEST_F(ProjectEventsTest, TheRootAndDecisionTreeStayOpenAndLabelsCannotBeEdited) {
  // UserExpand with false plays the user closing a node. The project has to undo that for the root
  // and Decision Tree, while Pictures in row 8 does close.
  project.Tree().UserExpand(*At(0), false);
  EXPECT_TRUE(project.Tree().TopNodes()[0]->Expanded());
  auto decisionTree = At(1);
  // Opened by hand first, so the check after the close attempt shows a refusal and not merely the
  // starting state.
  decisionTree->setExpanded(true);
  project.Tree().UserExpand(*decisionTree, false);
  EXPECT_TRUE(decisionTree->Expanded());
  auto pictures = At(8);
  project.Tree().UserExpand(*pictures, false);
  EXPECT_FALSE(pictures->Expanded());
  project.Tree().setSelectedItem(project.Tree().TopNodes()[0]->Child());
  project.Tree().StartLabelEdit();
  EXPECT_EQ(project.Tree().EditingNode(), nullptr);
  EXPECT_EQ(project.Tree().TopNodes()[0]->Child()->Text(), "Decision Tree");
}

}  // namespace
}  // namespace designer
