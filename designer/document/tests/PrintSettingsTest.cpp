// The print settings dialog on the forms model: its starting state by the
// active window, the tabs kept in step with the section boxes, and what OK,
// Cancel, Escape and the close box write into the print object.
#include <gtest/gtest.h>

#include "PrintFakes.h"

namespace designer::test {
namespace {

using Strings = std::vector<std::string>;

class PrintSettings : public PrintTest {
 protected:
  // Loads the form without showing it; the tests then call its handlers themselves. The tag is set
  // first because the starting state depends on the active window.
  std::shared_ptr<frmPrintSettings> Open(int16_t tag) {
    view.tag = tag;
    auto form = std::make_shared<frmPrintSettings>(print, view);
    form->Load();
    return form;
  }
  // The order is thumbnail, summary, selectors, pictures, and the sections in the case table are
  // written in the same order.
  static std::vector<int16_t> Sections(const frmPrintSettings& f) {
    return {f.chkDTThumbNail->Value(), f.chkDTSummary->Value(), f.chkCL->Value(), f.chkPictures->Value()};
  }
  // Turns the strip's selected position into a key. at() throws if keys and tabs are out of step,
  // so a mismatch fails the test instead of reading past the end.
  static std::string SelectedKey(const frmPrintSettings& f) { return f.TabKeys().at(size_t(f.TabStrip1->Tab())); }
  FakeSettingsView view;
};

TEST_F(PrintSettings, TheActiveWindowPreselectsItsSection) {
  view.lists = {"Sizes", "Colours"};
  view.pictures = {"Logo"};
  struct Case {
    int16_t tag;
    std::vector<int16_t> sections;
    Strings tabs;
    std::string selected;
  } cases[] = {
      {1, {1, 1, 0, 0}, {"general", "dt"}, "dt"},
      {2, {0, 0, 1, 0}, {"general", "cl"}, "cl"},
      {3, {0, 0, 0, 1}, {"general", "picture"}, "picture"},
      {0, {0, 1, 0, 0}, {"general"}, "general"},
  };
  // Each pass opens a new form on the same print object, but none is left through OK, so no choice
  // carries over to the next case.
  for (const Case& c : cases) {
    auto f = Open(c.tag);
    EXPECT_EQ(Sections(*f), c.sections) << c.tag;
    EXPECT_EQ(f->TabKeys(), c.tabs) << c.tag;
    EXPECT_EQ(SelectedKey(*f), c.selected) << c.tag;
    forms::Frame* front = c.selected == "dt"        ? f->frameDTSummary.get()
                          : c.selected == "cl"      ? f->frameCL.get()
                          : c.selected == "picture" ? f->framePictures.get()
                                                    : f->frameGeneral.get();
    EXPECT_EQ(f->FrontPage(), front) << c.tag;
    // The tab of the active section is the last one: with tag 2 there are two keys, so position 1
    // is read. With tag 0, position 0 is General itself.
    EXPECT_EQ(f->TabStrip1->TabCaption(int16_t(f->TabKeys().size() - 1)), c.tag == 1   ? "Decision Tree Summary"
                                                                          : c.tag == 2 ? "Solution Set Selectors"
                                                                          : c.tag == 3 ? "Pictures"
                                                                                       : "General");
  }
}

TEST_F(PrintSettings, PropertyBoxesShowTheStoredChoicesAndIdStaysChecked) {
  print.mblnPrint_Heading = true;  // index 1
  print.mblnPrint_Max = true;      // index 8008
  // Stored as false, yet box 8001 is expected checked and disabled, and OK writes true whatever
  // the box says.
  print.mblnPrint_intID = false;
  auto f = Open(1);
  EXPECT_EQ((*f->chkProp)(1).Value(), 1);
  EXPECT_EQ((*f->chkProp)(1).Caption(), "Page Header");
  EXPECT_EQ((*f->chkProp)(8008).Value(), 1);
  EXPECT_EQ((*f->chkProp)(8008).Caption(), "Max (Numeric Controls Only)");
  EXPECT_EQ((*f->chkProp)(0).Value(), 0);
  EXPECT_EQ((*f->chkProp)(8001).Value(), 1);
  EXPECT_FALSE((*f->chkProp)(8001).Enabled());
  (*f->chkProp)(8001).setValue(0);  // only code can; OK still sets the member
  (*f->chkProp)(0).setValue(1);
  (*f->chkProp)(1).setValue(0);
  f->cmdOK_Click();
  EXPECT_TRUE(print.mblnPrint_intID);
  EXPECT_TRUE(print.mblnPrint_Options);
  EXPECT_FALSE(print.mblnPrint_Heading);
  // Its box was not touched after loading, so this shows that OK keeps a stored choice, while the
  // two boxes changed above are written with their new values.
  EXPECT_TRUE(print.mblnPrint_Max);
  EXPECT_TRUE(print.mblnPrint_DTSummary);
  EXPECT_TRUE(print.mblnPrint_DT_Thumbnail);
  EXPECT_FALSE(print.mblnCancelled);
  EXPECT_FALSE(f->Loaded());
}

TEST_F(PrintSettings, TabsFollowTheSectionBoxes) {
  auto f = Open(0);
  // With tag 0 the summary box starts at 1 without a tab. Clearing it must cope with having no tab
  // to remove, and it makes the later setValue(1) a real change.
  f->chkDTSummary->setValue(0);
  EXPECT_EQ(f->TabKeys(), Strings{"general"});
  f->chkCL->setValue(1);
  f->chkDTSummary->setValue(1);  // back in second place
  EXPECT_EQ(f->TabKeys(), (Strings{"general", "dt", "cl"}));
  f->chkPictures->setValue(1);
  EXPECT_EQ(f->TabKeys(), (Strings{"general", "dt", "cl", "picture"}));
  // Selectors checked while pictures show without the summary.
  f->chkCL->setValue(0);
  // Leaves General and Pictures only. Selectors then land behind Pictures, although they stood
  // ahead of them a moment ago, so code must find a tab by its key and not by a fixed position.
  f->chkDTSummary->setValue(0);
  f->chkCL->setValue(1);
  EXPECT_EQ(f->TabKeys(), (Strings{"general", "picture", "cl"}));
  ASSERT_TRUE(f->SelectTab("cl"));
  f->TabStrip1_Click();
  EXPECT_EQ(f->FrontPage(), f->frameCL.get());
  // The page of a removed selected tab goes; General comes to the front.
  f->chkCL->setValue(0);
  // The removed tab was the selected one, so the selection must move to a tab that still exists.
  EXPECT_EQ(SelectedKey(*f), "general");
}

TEST_F(PrintSettings, SelectorListHoldsInternalThenExternalWithTheExplorersChoice) {
  view.lists = {"Sizes", "Colours"};
  view.externals = {"Remote"};
  view.pictures = {"Logo", "Map"};
  view.selectedParent = "Solution Set Selectors";
  view.active = "Colours";
  auto f = Open(2);
  ASSERT_EQ(f->lstCL->ListCount(), 3);
  EXPECT_EQ(f->lstCL->List(0), "Sizes");
  EXPECT_EQ(f->lstCL->List(2), "Remote");
  EXPECT_FALSE(f->lstCL->Selected(0));
  EXPECT_TRUE(f->lstCL->Selected(1));
  // Selects a picture while the pictures box is off, to show that a selection alone does not reach
  // the print object.
  f->lstPictures->setSelected(1, true);
  f->cmdOK_Click();
  EXPECT_EQ(print.mcolPrintCL, Strings{"Colours"});
  EXPECT_TRUE(print.mcolPrintPics.empty());  // the pictures box is unchecked

  // OK with the selectors box unchecked hands over an empty list.
  print.mcolPrintCL = {"Old"};
  // Colours is selected again from the explorer and Sizes is added by hand, so two rows are
  // selected when the box is cleared; "Old" must still give way to an empty list.
  auto g = Open(2);
  g->lstCL->setSelected(0, true);
  g->chkCL->setValue(0);
  g->cmdOK_Click();
  EXPECT_TRUE(print.mcolPrintCL.empty());

  view.selectedParent = "Pictures";
  view.active = "Map";
  auto h = Open(3);
  // The explorer's node now has the pictures' heading as its parent, so the match is made in the
  // other list: "Map" is row 1.
  EXPECT_EQ(h->lstPictures->ListIndex(), 1);
  h->cmdOK_Click();
  EXPECT_EQ(print.mcolPrintPics, Strings{"Map"});
}

TEST_F(PrintSettings, EveryWayOutButOkCancelsAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(frmPrintSettings&)> leave;
  } cases[] = {
      {"Cancel", [](frmPrintSettings& f) { f.cmdCancel_Click(); }},
      {"Escape on OK", [](frmPrintSettings& f) { f.cmdOK->UserKeyUp(27, 0); }},
      {"the close box", [](frmPrintSettings& f) { f.UserClose(); }},
  };
  for (const Case& c : cases) {
    // The print object is shared by all cases, so the flag is reset; otherwise the true left by
    // one case would satisfy the next.
    print.mblnCancelled = false;
    // Tag 1 checks the summary box on loading, so a stray write on the way out would turn this
    // into true and be noticed.
    print.mblnPrint_DTSummary = false;
    print.mcolPrintCL = {"Old"};
    auto f = Open(1);
    c.leave(*f);
    EXPECT_FALSE(f->Loaded()) << c.what;
    EXPECT_TRUE(print.mblnCancelled) << c.what;
    EXPECT_FALSE(print.mblnPrint_DTSummary) << c.what;
    EXPECT_EQ(print.mcolPrintCL, Strings{"Old"}) << c.what;
  }
  // Another key on OK leaves the dialog open.
  auto f = Open(1);
  // Key 13 is Enter. On this path the release of a key closes the dialog for 27 but not for 13.
  f->cmdOK->UserKeyUp(13, 0);
  EXPECT_TRUE(f->Loaded());
}

}  // namespace
}  // namespace designer::test
