/*
 * Checks how an MDI form keeps track of its child windows: which one is active, how they are
 * arranged, where minimised ones go and what size a maximised one sees. Activation order is the
 * state behind most of it, since it decides who takes over when the active child is hidden and
 * where each child lands in a cascade or tiling. Positions are kept in twips, and the tests
 * convert at 15 twips to the pixel to make the expected numbers readable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "forms/MDIForm.h"

using namespace forms;

namespace {

// A main window 800 x 600 pixels of client area with three child windows
// tagged "1", "2" and "3".
struct Frame {
  // Declared before the forms so that it is destroyed after them; a handler that runs while they
  // are torn down still finds it alive.
  std::vector<std::string> log;
  MDIForm main;
  std::shared_ptr<Form> child[3] = {std::make_shared<Form>(), std::make_shared<Form>(), std::make_shared<Form>()};
  Frame() {
    main.setClientSize(800 * 15, 600 * 15);
    for (int i = 0; i < 3; ++i) {
      child[i]->setTag(std::to_string(i + 1));
      child[i]->Move(0, 0, 3000, 2000);
      main.AddChild(*child[i]);
      // The handlers capture this, so a Frame must stay where it was built and not be copied or
      // moved.
      child[i]->Activate.connect([this, i] { log.push_back("Activate " + std::to_string(i + 1)); });
      child[i]->Deactivate.connect([this, i] { log.push_back("Deactivate " + std::to_string(i + 1)); });
    }
    main.ActiveFormChanged.connect([this] { log.push_back("changed"); });
  }
  std::vector<int> rect(int i) const {
    const Form& f = *child[i];
    return {int(f.Left() / 15), int(f.Top() / 15), int(f.Width() / 15), int(f.Height() / 15)};
  }
};

// Reads the active form through the by-name interface, as late-bound callers do, and answers
// "none" both for a value that is not an object and for an empty object.
std::string ActiveTag(MDIForm& m) {
  auto v = m.Get("ActiveForm");
  return v.IsObject() && v.Object() ? automation::CStr(v.Object()->Get("Tag")) : "none";
}

}  // namespace

TEST(MDIForm, TheLastShownOrActivatedChildIsActiveUntilItIsHidden) {
  Frame f;
  EXPECT_EQ(f.main.ActiveForm(), nullptr);
  EXPECT_EQ(ActiveTag(f.main), "none");
  f.child[0]->Show();
  EXPECT_TRUE(f.main.Visible()) << "showing a child shows its MDI form";
  f.child[1]->Show();
  EXPECT_EQ(ActiveTag(f.main), "2");
  f.child[0]->UserActivate();
  EXPECT_EQ(f.main.ActiveForm(), f.child[0].get());
  EXPECT_EQ(ActiveTag(f.main), "1");
  f.child[2]->UserActivate();  // hidden: not activated
  EXPECT_EQ(f.main.ActiveForm(), f.child[0].get());
  f.child[0]->Hide();  // the one active before it takes over
  EXPECT_EQ(ActiveTag(f.main), "2");
  f.child[1]->Unload();
  EXPECT_EQ(f.main.ActiveForm(), nullptr);
  // Each change runs in the order old child's Deactivate, new child's Activate, then "changed".
  // The refused activation of the hidden third child leaves no entry, and the final unload has no
  // successor, so "changed" follows "Deactivate 2" directly.
  EXPECT_EQ(f.log, (std::vector<std::string>{"Activate 1", "changed", "Deactivate 1", "Activate 2", "changed",
                                             "Deactivate 2", "Activate 1", "changed", "Deactivate 1", "Activate 2",
                                             "changed", "Deactivate 2", "changed"}));
}

TEST(MDIForm, AChildThatEndsLeavesNoActiveFormBehind) {
  MDIForm main;
  {
    // The child ends while its MDI form lives on, and must take itself out of both the active form
    // and the child list, or they would point at a dead object.
    Form child;
    main.AddChild(child);
    child.Show();
    EXPECT_EQ(main.ActiveForm(), &child);
    EXPECT_TRUE(child.MDIChild());
  }
  EXPECT_EQ(main.ActiveForm(), nullptr);
  EXPECT_TRUE(main.Children().empty());
  Form orphan;
  {
    MDIForm other;
    // The opposite order: the MDI form ends first and has to release a child that outlives it.
    other.AddChild(orphan);
  }
  EXPECT_FALSE(orphan.MDIChild());
}

TEST(MDIForm, ArrangeCascadesAndTilesTheShownChildren) {
  Frame f;
  for (auto& c : f.child) c->Show();  // 3 active, then 2, then 1
  // Maximising from code does not make this child the active one; the third still comes out in
  // front below.
  f.child[1]->setWindowState(vbMaximized);
  f.main.Arrange(vbCascade);
  EXPECT_EQ(f.child[1]->WindowState(), vbNormal) << "arranging restores a maximised child";
  // The least recently active at the back, the active one in front.
  EXPECT_EQ(f.rect(0), (std::vector<int>{0, 0, 748, 548}));
  // Each window is 26 pixels further right and down than the one behind it. The size leaves room
  // for two such steps, 800 - 52 = 748 and 600 - 52 = 548, so the third window ends exactly at the
  // edge.
  EXPECT_EQ(f.rect(1), (std::vector<int>{26, 26, 748, 548}));
  EXPECT_EQ(f.rect(2), (std::vector<int>{52, 52, 748, 548}));
  f.main.Arrange(vbTileHorizontal);  // stacked, the active one on top
  EXPECT_EQ(f.rect(2), (std::vector<int>{0, 0, 800, 200}));
  EXPECT_EQ(f.rect(1), (std::vector<int>{0, 200, 800, 200}));
  EXPECT_EQ(f.rect(0), (std::vector<int>{0, 400, 800, 200}));
  f.main.Arrange(vbTileVertical);
  EXPECT_EQ(f.rect(2), (std::vector<int>{0, 0, 266, 600}));
  EXPECT_EQ(f.rect(1), (std::vector<int>{266, 0, 266, 600}));
  // 800 / 3 is 266 with 2 left over; the last column takes the remainder and is 268 wide, so no
  // gap stays at the right.
  EXPECT_EQ(f.rect(0), (std::vector<int>{532, 0, 268, 600}));
  EXPECT_EQ(ErrorOf([&] { f.main.Arrange(4); }), 5);
  EXPECT_EQ(ErrorOf([&] { f.main.Arrange(-1); }), 5);
}

TEST(MDIForm, TilingFiveFillsTwoColumnsAndLeavesMinimisedOnesToTheIcons) {
  MDIForm main;
  main.setClientSize(600 * 15, 600 * 15);
  // With no bars, the full 600 by 600 pixels are there to arrange in.
  main.setBarEdges(0, 0, 0, 0);
  std::vector<std::unique_ptr<Form>> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(std::make_unique<Form>());
    main.AddChild(*kids.back());
    kids.back()->Show();
  }
  kids[0]->setWindowState(vbMinimized);
  EXPECT_EQ(kids[0]->IconLeft(), 0);
  EXPECT_EQ(kids[0]->IconTop(), (600 - 30) * 15) << "a minimised child goes to the first free icon place";
  main.Arrange(vbTileHorizontal);
  // Five windows: two columns, two stacked on the left and three on the right.
  auto px = [](const Form& f) {
    return std::vector<int>{int(f.Left() / 15), int(f.Top() / 15), int(f.Width() / 15), int(f.Height() / 15)};
  };
  // The latest shown comes first, filling the left column from the top and then the right. Two
  // windows share 600 pixels at 300 each, three at 200 each; kids[0] is minimised and takes no
  // tile.
  EXPECT_EQ(px(*kids[5]), (std::vector<int>{0, 0, 300, 300}));
  EXPECT_EQ(px(*kids[4]), (std::vector<int>{0, 300, 300, 300}));
  EXPECT_EQ(px(*kids[3]), (std::vector<int>{300, 0, 300, 200}));
  EXPECT_EQ(px(*kids[1]), (std::vector<int>{300, 400, 300, 200}));
  EXPECT_EQ(kids[0]->WindowState(), vbMinimized);
  kids[2]->setWindowState(vbMinimized);
  // The first icon place is still held by kids[0], so this one goes one icon width, 160 pixels, to
  // the right.
  EXPECT_EQ(kids[2]->IconLeft(), 160 * 15);
  kids[0]->setWindowState(vbNormal);
  main.Arrange(vbArrangeIcons);
  EXPECT_EQ(kids[2]->IconLeft(), 0) << "the icons close up from the left";
  EXPECT_EQ(kids[2]->IconTop(), (600 - 30) * 15);
  // The icons are as large as the window system makes a minimised window.
  MDIForm::SetIconSize(200, 24);
  // Minimised later than kids[2], yet it comes first once the icons are arranged; kids[2] moves
  // one new icon width along, to 200 pixels.
  kids[1]->setWindowState(vbMinimized);
  main.Arrange(vbArrangeIcons);
  EXPECT_EQ(kids[1]->IconLeft(), 0);
  EXPECT_EQ(kids[2]->IconLeft(), 200 * 15);
  EXPECT_EQ(kids[2]->IconTop(), (600 - 24) * 15);
  EXPECT_EQ(ErrorOf([] { MDIForm::SetIconSize(0, 24); }), 380);
  // The icon size is static and shared by all MDI forms, so the default is put back for later
  // tests.
  MDIForm::SetIconSize(MDIForm::kIconWidthPixels, MDIForm::kIconHeightPixels);
}

TEST(MDIForm, TheBarEdgesShrinkTheAreaThatIsArranged) {
  MDIForm main;
  main.setClientSize(800 * 15, 600 * 15);
  // The second and fourth edges come off the height, 600 - 50 - 25 = 525 pixels, while the width
  // stays whole.
  main.setBarEdges(0, 50 * 15, 0, 25 * 15);
  Form a;
  main.AddChild(a);
  a.Show();
  main.Arrange(vbTileVertical);
  EXPECT_EQ(a.Width(), 800 * 15);
  EXPECT_EQ(a.Height(), 525 * 15);
}

TEST(Form, WindowStateTakesNormalMinimisedAndMaximised) {
  Form f;
  for (int16_t s : {vbMinimized, vbMaximized, vbNormal}) {
    f.setWindowState(s);
    EXPECT_EQ(automation::CInt(f.Get("WindowState")), s);
  }
  EXPECT_EQ(ErrorOf([&] { f.setWindowState(3); }), 380);
  EXPECT_EQ(ErrorOf([&] { f.setWindowState(-1); }), 380);
  // A refused value leaves the last accepted state in place.
  EXPECT_EQ(f.WindowState(), vbNormal);
}

// A maximised child's client area is the MDI area, and its resize handler
// runs when it is maximised or restored and when that area changes; its
// normal placement stays in Left, Top, Width and Height.
TEST(MDIForm, AMaximisedChildHasTheMdiAreaAsItsClientArea) {
  Frame f;
  Form& child = *f.child[0];
  child.Show();
  std::vector<std::pair<float, float>> resized;
  // Records the client size seen inside the handler, which shows that the new size is already in
  // force when Resize is raised.
  child.Resize.connect([&] { resized.emplace_back(child.ScaleWidth(), child.ScaleHeight()); });
  const float normalWidth = child.ScaleWidth(), normalHeight = child.ScaleHeight();
  f.main.setBarEdges(0, 600, 0, 300);
  EXPECT_TRUE(resized.empty()) << "a normal child keeps its size";

  child.UserWindowState(vbMaximized);
  EXPECT_EQ(child.ScaleWidth(), 12000);
  // 600 pixels are 9000 twips, less the bars of 600 and 300: 8100 twips, or 540 pixels.
  EXPECT_EQ(child.ScaleHeight(), 9000 - 900);
  EXPECT_EQ(child.ClientWidthPixels(), 800);
  EXPECT_EQ(child.ClientHeightPixels(), 540);
  EXPECT_EQ(child.Width(), 3000) << "the normal placement stays";
  // The third edge narrows the area from 12000 to 10500 twips. Widening the main window to 900
  // pixels, 13500 twips, then brings it back to 12000, so each of the two calls raises one resize.
  f.main.setBarEdges(0, 600, 1500, 300);
  f.main.setClientSize(900 * 15, 600 * 15);
  child.UserWindowState(vbNormal);
  EXPECT_EQ(resized, (std::vector<std::pair<float, float>>{
                         {12000, 8100}, {10500, 8100}, {12000, 8100}, {normalWidth, normalHeight}}));
  EXPECT_EQ(child.ScaleWidth(), normalWidth);
}
