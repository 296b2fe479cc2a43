/*
 * Checks the status bar, the progress bar and the log pane through the form objects alone, without
 * looking at widgets. ViewFixture makes a view root with a main window 8000 wide and no child view
 * factories. The status tests follow two separate states, whether the progress bar itself is
 * visible and whether the tool that hosts it holds a place, because the width of the status text
 * depends on the second. The log tests follow entries from the view root's store into the pane.
 * The last test builds its own bars for the selector values pane, without a view root.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/ProgressBar.h"
#include "shell/CView.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"

namespace designer {
namespace {

using forms::Tool;

struct ViewFixture : ::testing::Test {
  std::unique_ptr<CView> view;
  // Borrowed from the view root, which holds the window; valid only while view lives.
  frmQTD* main = nullptr;
  ViewFixture() {
    ViewFactories factories;
    factories.mainWindow = [] {
      auto window = std::make_shared<frmQTD>();
      window->Move(0, 0, 8000, 6000);
      return window;
    };
    view = std::make_unique<CView>(factories);
    main = &view->MainWindow();
  }
  Tool& Status(const char* key) const { return view->ActiveBar().Bands("sb").Tools().Item(key); }
  forms::ProgressBar& Bar() const { return view->ProgressBar(); }
  std::string PaneText() const { return view->LogPane().txtLog->Text(); }
};

TEST_F(ViewFixture, ANewViewShowsReadyWithoutAProgressBarYetKeepsItsPlace) {
  EXPECT_EQ(Status("miStatus").Caption(), "Ready");
  EXPECT_FALSE(Bar().Visible());
  EXPECT_TRUE(Status("ccrpProgress1").Visible());
  EXPECT_EQ(Status("ccrpProgress1").Custom().get(), &Bar());
  EXPECT_EQ(view->ActiveBar().Bands("sb").Width(), 8000);
  // The window's 8000 less 3000 gives 5000, and the bar's place takes 1500 plus 100 more, which
  // leaves 3400.
  EXPECT_EQ(Status("miStatus").Width(), 3400);
}

TEST_F(ViewFixture, StatusTextShowsAsGivenAndEmptyShowsReady) {
  view->SetStatus("Saving the design...");
  EXPECT_EQ(Status("miStatus").Caption(), "Saving the design...");
  view->SetStatus("");
  EXPECT_EQ(Status("miStatus").Caption(), "Ready");
}

TEST_F(ViewFixture, ProgressShowsTheValueCappedAt100AndEndsWithoutLosingItsPlace) {
  struct Case {
    int16_t percent, value;
    const char* text;
  } cases[] = {{150, 100, "100%"}, {0, 0, "0%"}, {42, 42, "42%"}, {100, 100, "100%"}};
  // Going through 0 and 150 shows that zero is a running progress with the bar visible, and that
  // values above 100 are cut for both the value and the text.
  for (const Case& c : cases) {
    view->SetProgress(c.percent);
    EXPECT_TRUE(Bar().Visible()) << c.percent;
    EXPECT_EQ(Bar().Value(), c.value) << c.percent;
    EXPECT_EQ(Bar().Text(), c.text) << c.percent;
  }

  view->SetProgress(50);
  const float narrowed = Status("miStatus").Width();
  // A negative value ends the progress: the bar is hidden, its value goes back to 0 and its text
  // is emptied, while the hosting tool stays visible.
  view->SetProgress(-1);
  EXPECT_FALSE(Bar().Visible());
  EXPECT_EQ(Bar().Value(), 0);
  EXPECT_EQ(Bar().Text(), "");
  EXPECT_TRUE(Status("ccrpProgress1").Visible());
  EXPECT_EQ(Status("miStatus").Width(), narrowed) << "the status bar is not laid out again";

  view->HideProgressBar();
  EXPECT_FALSE(Status("ccrpProgress1").Visible());
  // With the place gone the text gets the 1600 back: 3400 becomes 5000.
  EXPECT_EQ(Status("miStatus").Width(), 5000);

  // Progress with its place hidden gives the place back and narrows the text.
  view->SetProgress(10);
  EXPECT_TRUE(Status("ccrpProgress1").Visible());
  EXPECT_EQ(Status("miStatus").Width(), 3400);
}

// The text never gets less than 550 before the bar's share is taken: a window of 3400 would leave
// 400 and gives 550, while 3551 gives 551. The bar then takes 1600, so 8000 gives 5000 and then
// 3400.
TEST_F(ViewFixture, TheStatusTextTakesTheWindowsWidthLess3000AndGivesUpTheBarsWidth) {
  view->HideProgressBar();
  struct Case {
    float window;
    bool bar;
    float status, band;
  } cases[] = {
      {3400, false, 550, 3400},     {3550, false, 550, 3550}, {3551, false, 551, 3551}, {8000, false, 5000, 8000},
      {8000, true, 3400, 8000},     {3400, true, 1050, 3400},  // |550 - 1500 - 100|, kept as the layout gives it
      {4600.5f, true, 0, 4600},                                // halves round to the even neighbour: 1600 less 1600
      {4601.5f, false, 1602, 4602},
  };
  for (const Case& c : cases) {
    // Switches the hosting tool and not the progress bar, which stays hidden throughout; the
    // layout goes by the tool.
    Status("ccrpProgress1").setVisible(c.bar);
    main->setWidth(c.window);
    view->ResizeStatusBar();
    EXPECT_EQ(Status("miStatus").Width(), c.status) << c.window << (c.bar ? " with the bar" : "");
    EXPECT_EQ(view->ActiveBar().Bands("sb").Width(), c.band);
  }
}

TEST_F(ViewFixture, TheLogReachesThePaneWhenShownAndEntriesGoAtTheEnd) {
  ASSERT_FALSE(view->ActiveBar().Bands("barLog").Visible());
  view->AddLog("first");
  view->AddLog("second");
  EXPECT_EQ(PaneText(), "") << "a hidden pane is not touched";
  view->ShowLog();
  EXPECT_TRUE(view->ActiveBar().Bands("barLog").Visible());
  // Showing writes the stored entries into the pane, each followed by a line break.
  EXPECT_EQ(PaneText(), "first\r\nsecond\r\n");

  // The caret inside an older entry does not split it.
  view->LogPane().txtLog->setSelStart(2);
  view->AddLog("third");
  view->AddLog("fourth");
  // Entries added while the pane is shown carry their break in front, so "\r\nthird" after the
  // closing break of "second" leaves an empty line.
  EXPECT_EQ(PaneText(), "first\r\nsecond\r\n\r\nthird\r\nfourth");

  view->HideLog();
  EXPECT_FALSE(view->ActiveBar().Bands("barLog").Visible());
  view->ShowLog();
  // Showing again rewrites the pane from the store, so the empty line is gone and the last entry
  // ends with a break too.
  EXPECT_EQ(PaneText(), "first\r\nsecond\r\nthird\r\nfourth\r\n");

  view->ClearLog();
  EXPECT_EQ(PaneText(), "");
  // Showing once more proves that the stored entries were cleared and not just the pane's text.
  view->ShowLog();
  EXPECT_EQ(PaneText(), "");
}

TEST_F(ViewFixture, TheLogPaneIsDockedInItsBandWhetherShownOrNotAndFillsIt) {
  forms::Band& band = view->ActiveBar().Bands("barLog");
  EXPECT_EQ(band.Caption(), "Log");
  EXPECT_EQ(view->LogPane().Caption(), "Log");
  // Checked before ShowLog, because the pane is docked when the view root is made and not when it
  // is first shown.
  EXPECT_EQ(band.Tools().Item("frmLog").Custom().get(), &view->LogPane());
  view->ShowLog();
  EXPECT_EQ(band.Tools().Item("frmLog").Custom().get(), &view->LogPane());

  frmLog& pane = view->LogPane();
  pane.setClientSize(5000, 1200);
  EXPECT_EQ(pane.txtLog->Left(), 0);
  EXPECT_EQ(pane.txtLog->Top(), 0);
  EXPECT_EQ(pane.txtLog->Width(), pane.ScaleWidth());
  EXPECT_EQ(pane.txtLog->Height(), pane.ScaleHeight());

  pane.txtLog->UserType("abc\r");
  EXPECT_EQ(pane.txtLog->Text(), "") << "typing changes nothing";

  // Unloading must empty the tool's slot, so that the band no longer refers to a pane that is
  // gone.
  pane.Unload();
  EXPECT_EQ(band.Tools().Item("frmLog").Custom(), nullptr);
}

TEST(SelectorValuesPane, DocksInItsBandAndPutsTheListBelowTheCombo) {
  forms::Form main;
  auto bars = main.Add<forms::CommandBars>("abQTD");
  forms::Band& band = bars->AddBand("barCLValues", forms::cbPane);
  // The band and this tool have to exist before the pane loads, since loading puts the pane into
  // the tool's Custom slot.
  band.AddTool(6203, "frmCLValues", forms::cbCustom);
  auto pane = std::make_shared<frmCLValues>(*bars);
  pane->Load();
  EXPECT_EQ(band.Caption(), "Solution Set Selector Values Window");
  EXPECT_EQ(pane->Caption(), "Solution Set Selector Values Window");
  EXPECT_EQ(band.Tools().Item("frmCLValues").Custom().get(), pane.get());

  pane->cboCL->setStyle(1);  // a simple combo box takes the height it is given
  pane->cboCL->setHeight(300);
  pane->setClientSize(4000, 1000);
  EXPECT_EQ(pane->cboCL->Top(), 0);
  EXPECT_EQ(pane->cboCL->Width(), 4000);
  EXPECT_EQ(pane->cboCL->Height(), 300);
  EXPECT_EQ(pane->lstCLItems->Left(), 0);
  // The list starts 50 below the combo box, 300 + 50, and its height is the pane's less the
  // combo's, 1000 - 300 = 700.
  EXPECT_EQ(pane->lstCLItems->Top(), 350);
  EXPECT_EQ(pane->lstCLItems->Height(), 700);
  EXPECT_EQ(pane->lstCLItems->Width(), 4000);

  // 200 - 300 would be negative, so the height stops at 0.
  pane->setClientSize(4000, 200);
  EXPECT_EQ(pane->lstCLItems->Height(), 0) << "a pane lower than its combo box leaves the list no height";

  pane->Unload();
  EXPECT_EQ(band.Tools().Item("frmCLValues").Custom(), nullptr);
  main.Unload();
}

}  // namespace
}  // namespace designer
