// The New, Open and Recent dialog on the forms model: what it loads from the
// document and the recent files, its two modes, and the answer it leaves.
#include <gtest/gtest.h>

#include <string>

#include "document/tests/OpenFileFakes.h"
#include "forms/Forms.h"
#include "model/tests/Fakes.h"

namespace designer::test {
namespace {

// Runs the dialog without windows: events are raised through the model's User methods or by
// calling the handlers, and a hook stands in for the person during a modal showing.
class OpenFileTest : public ModelTest {
 protected:
  // The folder carries the name of the running test, so tests do not see each other's files.
  OpenFileTest() : folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    folder.Touch("a.pwv");
    folder.Touch("b.txt");
    host.currentPath = folder.Str();
    app.mainWindow = &main;
  }
  ~OpenFileTest() override {
    if (dialog.Loaded()) dialog.Unload();
    // The hook is shared by all forms, so one left behind would be run by the next test's modal
    // showing.
    forms::SetModalHook({});
  }
  // Shows the dialog modally in a mode; act plays the person's part.
  void ShowModal(bool newMode, const std::function<void(frmOpenFile&)>& act) {
    dialog.Load();
    if (newMode) {
      dialog.setNewFileMode(true);
      dialog.Position();
    } else {
      dialog.setOpenFileMode(true);
    }
    // The hook holds act by reference, so it is valid only during this call. The next ShowModal
    // replaces it and the destructor clears it.
    forms::SetModalHook([&](forms::Form&) { act(dialog); });
    // With the hook in place this runs act and returns, so the answer can be checked right
    // afterwards.
    dialog.Show(forms::vbModal);
  }
  // Joins the captions in tab order, for example "Open|Recent", so one comparison covers the
  // number, the texts and the order.
  std::string TabCaptions() {
    std::string out;
    for (int16_t k = 0; k < dialog.TabStrip1->Tabs(); ++k) out += (k ? "|" : "") + dialog.TabStrip1->TabCaption(k);
    return out;
  }
  // A name that is not listed leaves the selection as it was.
  void SelectFile(const std::string& name) {
    for (int32_t i = 0; i < dialog.File1->ListCount(); ++i)
      if (dialog.File1->List(i) == name) dialog.File1->setListIndex(i);
  }

  TempFolder folder;
  FakeOpenFileHost host;
  FakeMainWindow main;
  frmOpenFile dialog{host};
};

TEST_F(OpenFileTest, LoadingFillsTheTextsTheFilterTheFoldersAndTheRecentList) {
  host.mru[0] = "/d/one.pwv";
  host.mru[1] = "/d/two.pwv";
  // Entry 2 is left empty, so this one lies behind a gap and must not be listed: two rows are
  // expected, not three.
  host.mru[3] = "/d/after-a-gap.pwv";
  dialog.Load();
  EXPECT_EQ(dialog.Caption(), "Open Pathwise Project File");
  EXPECT_EQ(dialog.cmdOpen->Caption(), "Open");
  EXPECT_TRUE(dialog.cmdOpen->Default());
  EXPECT_FALSE(dialog.cmdCancel->Cancel());
  EXPECT_FALSE(dialog.cmdHelp->Visible());
  EXPECT_EQ(TabCaptions(), "New|Open|Recent");
  ASSERT_EQ(dialog.cboFileFilter->ListCount(), 2);
  EXPECT_EQ(dialog.cboFileFilter->List(0), "Pathwise Files(*.pwv)");
  EXPECT_EQ(dialog.cboFileFilter->List(1), "All Files (*.*)");
  EXPECT_EQ(dialog.Dir1->Path(), folder.Str());
  EXPECT_EQ(dialog.File1->Path(), folder.Str());
  ASSERT_EQ(dialog.File1->ListCount(), 1);
  EXPECT_EQ(dialog.File1->List(0), "a.pwv");
  // The list stops at the first empty entry.
  ASSERT_EQ(dialog.lvwRecent->ListItems().Count(), 2);
  EXPECT_EQ(dialog.lvwRecent->ListItems().All()[1]->Text(), "/d/two.pwv");
  EXPECT_EQ(dialog.Cancelled, false);
  EXPECT_EQ(dialog.FileName, "");
  EXPECT_EQ(app.log.Value(), "");

  // The second filter shows a.pwv and b.txt, and going back to the first leaves one, so the list
  // is refilled at each change.
  dialog.cboFileFilter->UserSelect(1);
  EXPECT_EQ(dialog.File1->Pattern(), "*.*");
  EXPECT_EQ(dialog.File1->ListCount(), 2);
  dialog.cboFileFilter->UserSelect(0);
  EXPECT_EQ(dialog.File1->ListCount(), 1);
}

TEST_F(OpenFileTest, TheFileTypeSelectsItsOptionAndOpenOnTheNewPageWritesTheTarget) {
  struct Case {
    int32_t fileType;
    const char* selected;  // B, P, R or none
    int32_t written;
  } cases[] = {{0, "B", 0}, {1, "P", 1}, {2, "R", 2}, {3, "R", 2}, {7, "", 0}};
  for (const Case& c : cases) {
    // A new host and dialog for each case, so no option stays selected from the case before.
    FakeOpenFileHost h;
    h.fileType = c.fileType;
    frmOpenFile d(h);
    d.Load();
    // All selected options are put together, so two at once would show up as "BP" and fail.
    std::string selected =
        std::string(d.optBoth->Value() ? "B" : "") + (d.optPWQ->Value() ? "P" : "") + (d.optRVQ->Value() ? "R" : "");
    EXPECT_EQ(selected, c.selected) << c.fileType;
    d.setNewFileMode(true);
    // Open on the New page has to empty the file name, as a name left there would look like a file
    // to open.
    d.FileName = "left over";
    d.cmdOpen_Click();
    EXPECT_FALSE(d.Cancelled);
    EXPECT_EQ(d.FileName, "");
    EXPECT_EQ(h.fileType, c.written) << c.fileType;
    EXPECT_EQ(d.ChosenFileType, c.written) << c.fileType;
    EXPECT_TRUE(h.fileTypeSet);
    d.Unload();
  }
}

TEST_F(OpenFileTest, OpenModeShowsOpenAndRecentWithOpenInFrontAndNewModeBringsNewBack) {
  dialog.Load();
  dialog.setOpenFileMode(true);
  EXPECT_EQ(TabCaptions(), "Open|Recent");
  EXPECT_EQ(dialog.TabStrip1->Tab(), 0);
  EXPECT_EQ(dialog.FrontPage(), dialog.frameOpen.get());
  EXPECT_FALSE(dialog.frameNew->Visible());

  dialog.setNewFileMode(true);
  // Tab numbers depend on the mode: 0 is Open in open mode but New here, and Recent moves from 1
  // to 2.
  EXPECT_EQ(TabCaptions(), "New|Open|Recent");
  EXPECT_EQ(dialog.TabStrip1->Tab(), 0);
  EXPECT_EQ(dialog.FrontPage(), dialog.frameNew.get());
  EXPECT_TRUE(dialog.frameNew->Visible());

  dialog.TabStrip1->UserClickTab(2);
  EXPECT_EQ(dialog.FrontPage(), dialog.frameRecent.get());
}

TEST_F(OpenFileTest, CtrlTabMovesToTheNextTabAndWrapsOtherShiftStatesDoNothing) {
  dialog.Load();
  dialog.setOpenFileMode(true);
  dialog.TabStrip1->UserClickTab(1);  // Recent
  int16_t tab = forms::vbKeyTab;
  // Only Ctrl by itself moves on. Starting at Recent, the two other states leave the tab at 1,
  // then Ctrl wraps it to 0 and a second Ctrl brings it to 1.
  dialog.TabStrip1_KeyUp(tab, forms::vbCtrlMask | forms::vbShiftMask);
  EXPECT_EQ(dialog.TabStrip1->Tab(), 1);
  dialog.TabStrip1_KeyUp(tab, 0);
  EXPECT_EQ(dialog.TabStrip1->Tab(), 1);
  dialog.TabStrip1_KeyUp(tab, forms::vbCtrlMask);
  EXPECT_EQ(dialog.TabStrip1->Tab(), 0);
  EXPECT_EQ(dialog.FrontPage(), dialog.frameOpen.get());
  dialog.TabStrip1_KeyUp(tab, forms::vbCtrlMask);
  EXPECT_EQ(dialog.TabStrip1->Tab(), 1);
}

TEST_F(OpenFileTest, OpenAnswersTheChosenFileOrNothingWithoutCancelling) {
  host.mru[0] = "/d/one.pwv";
  // Nothing is selected, yet Open closes the dialog uncancelled with no name. A caller therefore
  // has to look at both Cancelled and FileName.
  ShowModal(false, [&](frmOpenFile& d) { d.cmdOpen->UserClick(); });
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, "");
  EXPECT_FALSE(dialog.Visible());

  ShowModal(false, [&](frmOpenFile& d) {
    SelectFile("a.pwv");
    d.cmdOpen->UserClick();
  });
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, folder.Str() + "/a.pwv");

  // The Recent page with nothing selected keeps the answer as it was.
  dialog.FileName.clear();
  ShowModal(false, [&](frmOpenFile& d) {
    d.TabStrip1->UserClickTab(1);
    d.cmdOpen->UserClick();
  });
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, "");
}

TEST_F(OpenFileTest, DoubleClicksAnswerOnlyWithAnEntry) {
  host.mru[0] = "/d/one.pwv";
  host.mru[1] = "/d/two.pwv";
  dialog.Load();
  dialog.setOpenFileMode(true);
  dialog.TabStrip1->UserClickTab(1);
  dialog.Show();
  // No row is selected yet, so the double click must neither close the dialog nor give a name.
  dialog.lvwRecent->UserDblClick();
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.FileName, "");

  dialog.lvwRecent->UserItemClick(*dialog.lvwRecent->ListItems().All()[1]);
  dialog.lvwRecent->UserDblClick();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, "/d/two.pwv");

  // The same loaded dialog is shown again, and the answer from the Recent page must give way to
  // that of the Open page.
  dialog.TabStrip1->UserClickTab(0);
  dialog.Show();
  SelectFile("a.pwv");
  dialog.File1->UserDblClick();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.FileName, folder.Str() + "/a.pwv");
}

TEST_F(OpenFileTest, CancelEscOnBothAndTheCloseBoxCancelEscElsewhereDoesNot) {
  ShowModal(true, [&](frmOpenFile& d) { d.cmdCancel->UserClick(); });
  EXPECT_TRUE(dialog.Cancelled);

  ShowModal(true, [&](frmOpenFile& d) {
    int16_t esc = forms::vbKeyEscape;
    // On the tab strip and the two lists Esc is ignored, so the dialog is still visible after
    // three of them. On an option button it cancels.
    d.TabStrip1->KeyUp(esc, 0);
    d.File1->KeyUp(esc, 0);
    d.lvwRecent->KeyUp(esc, 0);
    EXPECT_TRUE(d.Visible());
    d.optBoth->KeyUp(esc, 0);
  });
  EXPECT_TRUE(dialog.Cancelled);
  EXPECT_FALSE(dialog.Visible());

  ShowModal(true, [&](frmOpenFile& d) { d.UserClose(); });
  EXPECT_TRUE(dialog.Cancelled);
  EXPECT_FALSE(dialog.Visible());
  // Holds after all three ways of cancelling, since the flag is never reset in between.
  EXPECT_EQ(host.fileTypeSet, false);
}

TEST_F(OpenFileTest, AWiderPathWidensTheColumnToItsWidthPlus100AndAShorterOneDoesNotNarrowIt) {
  // Ten units a character: the list is 5535 wide.
  const std::string wide = "/" + std::string(599, 'w');
  host.mru[0] = "/short.pwv";
  host.mru[1] = wide;
  host.mru[2] = "/s.pwv";
  dialog.Load();
  auto column = dialog.lvwRecent->ColumnHeaders().Item(automation::Variant(int32_t(1)));
  // The wide path has 600 characters, so it measures 6000 and the column becomes 6100. The short
  // path after it needs only 160 and must not pull the width back.
  EXPECT_FLOAT_EQ(column->Width(), 6100);

  FakeOpenFileHost narrow;
  narrow.mru[0] = "/short.pwv";
  frmOpenFile other(narrow);
  other.Load();
  // Ten characters need 100 + 100 = 200, less than the list's 5535, so the column keeps the width
  // of the list.
  EXPECT_FLOAT_EQ(other.lvwRecent->ColumnHeaders().Item(automation::Variant(int32_t(1)))->Width(), 5535);
  other.Unload();
}

TEST_F(OpenFileTest, AMissingCurrentFolderIsReportedAndTheRestOfTheDialogIsFilled) {
  // The folder was never made, so setting the path fails while loading. The checks below want the
  // error logged and the later steps, the recent list and the filter, still done.
  host.currentPath = folder.Str() + "/gone";
  host.mru[0] = "/d/one.pwv";
  dialog.Load();
  EXPECT_NE(app.log.Value().find("frmOpenFile"), std::string::npos) << app.log.Value();
  EXPECT_NE(dialog.Dir1->Path(), host.currentPath);
  EXPECT_EQ(dialog.lvwRecent->ListItems().Count(), 1);
  EXPECT_EQ(dialog.cboFileFilter->ListCount(), 2);
}

TEST_F(OpenFileTest, PositionStacksTheOptionsBelowTheDescription) {
  dialog.Load();
  dialog.setNewFileMode(true);
  dialog.Position();
  const auto& d = dialog;
  // Each option starts 150 below the end of the one above it, so the places follow from the
  // heights and a taller option pushes the rest down.
  EXPECT_FLOAT_EQ(d.optPWQ->Top(), d.optBoth->Top() + d.optBoth->Height() + 150);
  EXPECT_FLOAT_EQ(d.optRVQ->Top(), d.optPWQ->Top() + d.optPWQ->Height() + 150);
  EXPECT_FLOAT_EQ(d.imgRVQ->Top(), d.optRVQ->Top());
  EXPECT_FLOAT_EQ(d.frameFileType->Top(), d.lblDescription->Top() + d.lblDescription->Height() + 150);
  // The page ends exactly where the frame of options ends, so its height follows from the
  // description's height as well.
  EXPECT_FLOAT_EQ(d.frameNew->Height(), d.frameFileType->Top() + d.frameFileType->Height());
  // The file list keeps whole rows.
  EXPECT_LE(d.File1->Height(), d.frameOpen->Height() - d.File1->Top());
  // Together with the line above, this allows the list to be up to 300 shorter than the room it
  // has, which is what rounding down to whole rows may cost.
  EXPECT_GT(d.File1->Height(), d.frameOpen->Height() - d.File1->Top() - 300);
  EXPECT_FLOAT_EQ(d.Dir1->Top(), d.File1->Top() + 30);
  EXPECT_FLOAT_EQ(d.cmdOpen->Top(), d.TabStrip1->Top() + d.TabStrip1->Height() + 105);
  // The form's height is worked out from the Help button although that button is hidden, so its
  // place still matters.
  EXPECT_FLOAT_EQ(d.Height(), d.cmdHelp->Top() + d.cmdHelp->Height() + 465);
  EXPECT_GT(d.lblDescription->Height(), 0);
}

}  // namespace
}  // namespace designer::test
