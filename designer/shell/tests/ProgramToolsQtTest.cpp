// One tool of each family of the menus and toolbars, clicked in the real
// program in the window it acts in, and what it did there: the handlers the
// areas register as the program is wired are the ones a click reaches.
#include <QTreeWidget>

#include "ProgramFixture.h"
#include "forms/Clipboard.h"
#include "selectors/CcCriteriaList.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"

namespace designer {
namespace {

class ToolsProgramQtTest : public ProgramQtTest {
 protected:
  // The base SetUp goes first because dir and the application's path are read right after it; the
  // old path is kept for TearDown to put back.
  void SetUp() override {
    ProgramQtTest::SetUp();
    // An empty program folder: no help pages and no wizard files.
    folder = forms::TheApp().Path();
    std::filesystem::create_directories(dir / "program");
    forms::TheApp().setPath((dir / "program").string());
  }
  void TearDown() override {
    // Copied before the base TearDown, so that the wait below does not depend on the state of dir
    // afterwards.
    const std::filesystem::path run = dir / "run";
    ProgramQtTest::TearDown();
    forms::TheApp().setPath(folder);
    // Waits until no runtime of this run folder is left, at most 3000 turns of 10 ms, about 30
    // seconds. Running out of time is not reported as a failure.
    for (int i = 0; i < 3000 && !designer::Runtimes(run).empty(); ++i) QTest::qWait(10);
  }
  // Needs the selector to be loaded, as the pointer is dereferenced unchecked; the test asserts
  // that before its first row runs.
  CvCriteriaList& Cars() { return *SelectorParts().manager->Item("Cars"); }
  forms::Tool& Tool(const char* band, const char* key) { return View().ActiveBar().Bands(band).Tools().Item(key); }
  QWidget* BarWidget(const char* band) {
    forms::CommandBars& bars = View().ActiveBar();
    return forms_qt::MirrorOfBars(bars)->ToolBarOf(bars.Bands(band));
  }
  // Row and column are those of the Qt model, counted from 0 without the heading row: ClickCell(0,
  // 1) hits the cell that Grid().TextMatrix(1, 1) reads. The click goes to the viewport because
  // visualRect is in its coordinates.
  void ClickCell(int row, int col) {
    auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(Cars().Grid()));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    QApplication::processEvents();
  }
  std::string folder;
};

// Runs a table of commands in one program session. The rows share the design, the clipboards and
// the toolbars, and several rely on what an earlier one left, so their order matters.
TEST_F(ToolsProgramQtTest, OneToolOfEachFamilyDoesItsCommandInTheWindowItActsIn) {
  const std::string path = MakeDesign("tools.pwv", "tools", {{"Cars", "Make,Price,\r\nabc,10,\r\n"}});
  ASSERT_TRUE(Main(Run(), path));
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_TRUE(Canvas().EditorLoaded());
  std::shared_ptr<CmDecisionItem> start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  // A second square, so that Select All has more than Start to select.
  Canvas().Tree()->AddNew(300, 0, 1, "B");
  Canvas().Tree()->ZoomExtents();
  SelectorParts().commands->EditList("Cars");
  QApplication::processEvents();
  ASSERT_NE(SelectorParts().manager->Item("Cars"), nullptr);

  // Declared outside the table because one row's act stores the column count and its check
  // compares with it.
  int32_t cols = 0;
  // From here on this name hides the fixture's Window() inside the test, so calls to that method
  // have to come earlier.
  enum Window { kCanvas, kSelector };
  struct Row {
    const char* what;
    Window window;
    std::function<void()> act;
    std::function<void()> check;
  };
  // The lambdas capture the locals by reference and run in the loop below, not here.
  const std::vector<Row> rows = {
      {"Edit: Select All selects every square", kCanvas,
       [&] {
         // Starts from B alone, so that finding Start as the selected decision afterwards shows
         // the command did it.
         gApp->Decisions()->setSelected(gApp->Decisions()->Item(Variant("B")));
         ClickMenuTool("&Edit", "mnuEdit", "207");
       },
       [&] {
         EXPECT_EQ(gApp->Decisions()->Selected(), start);
         for (const char* name : {"Start", "B"}) {
           auto d = gApp->Decisions()->Item(Variant(name));
           EXPECT_TRUE(Canvas().Board().Entities()->Item(Variant(std::to_string(d->intID())))->Selected()) << name;
         }
       }},
      {"Edit: Copy in the canvas window holds the decision for Paste", kCanvas,
       [&] {
         // Paste must be off before the first copy, or its being on in the check would prove
         // nothing. A row that copies in the canvas can therefore not go before this one.
         ASSERT_FALSE(Tool("barStandard", "205").Enabled());
         ClickMenuTool("&Edit", "mnuEdit", "204");
       },
       [&] {
         EXPECT_NE(Canvas().Tree()->mobjClipboard, nullptr);
         EXPECT_TRUE(Tool("mnuEdit", "205").Enabled());
       }},
      {"Edit: Copy and Paste in a selector editor's window copy cells", kSelector,
       [&] {
         // Emptied so that the "abc" read below can come from this copy alone.
         forms::Clipboard::SetText("");
         ClickCell(0, 0);
         ClickMenuTool("&Edit", "mnuEdit", "204");
         // Checked here, between the two commands, to tell a failed copy from a failed paste.
         EXPECT_EQ(forms::Clipboard::GetText(), "abc");
         ClickCell(0, 1);
         ClickMenuTool("&Edit", "mnuEdit", "205");
       },
       [&] {
         EXPECT_EQ(Cars().Grid().TextMatrix(1, 1), "abc");
         // Start is there from the row before, where Select All had left it as the selected
         // decision.
         EXPECT_EQ(Canvas().Tree()->mobjClipboard->strID(), "Start") << "the canvas's clipboard is not touched";
       }},
      {"Solution Set Selector: Insert Property adds a column", kSelector,
       [&] {
         cols = Cars().Grid().Cols();
         ClickButton("barCriteriaList", "905");
       },
       [&] { EXPECT_EQ(Cars().Grid().Cols(), cols + 1); }},
      {"Window: Tile Vertically sets the two windows side by side", kCanvas,
       [&] { ClickMenuTool("&Window", "mnuWindow", "602"); },
       [&] {
         forms::Form& canvas = Canvas().EditorForm();
         forms::Form& editor = Cars().EditorForm();
         EXPECT_EQ(canvas.Top(), editor.Top());
         EXPECT_NE(canvas.Left(), editor.Left());
         // The widths may differ by up to 30, since tiling need not split the area evenly.
         EXPECT_NEAR(canvas.Width(), editor.Width(), 30);
       }},
      {"View: Standard Toolbar hides its toolbar and unchecks itself", kCanvas,
       [&] {
         ASSERT_TRUE(BarWidget("barStandard")->isVisible());
         ClickMenuTool("&View", "mnuView", "301");
       },
       [&] {
         EXPECT_FALSE(BarWidget("barStandard")->isVisible());
         EXPECT_FALSE(Tool("mnuView", "301").Checked());
         // The second click tests the way back and also restores the toolbar, whose Save button
         // the last row clicks.
         ClickMenuTool("&View", "mnuView", "301");
         EXPECT_TRUE(BarWidget("barStandard")->isVisible());
         EXPECT_TRUE(Tool("mnuView", "301").Checked());
       }},
      {"Decision tree: Pan Screen sets the canvas's left-click mode", kCanvas,
       [&] { ClickButton("barDecisionTree", "1003"); },
       [&] {
         EXPECT_EQ(Canvas().LeftClickCommand(), 1003);
         EXPECT_TRUE(Tool("barDecisionTree", "1003").Checked());
         EXPECT_FALSE(Tool("barDecisionTree", "1001").Checked());
       }},
      {"Format: Italic on the page header's selected text", kCanvas,
       [&] {
         start->setHeading("Choose a car");
         QTextEdit* edit = OpenPageHeader(start).second;
         ASSERT_NE(edit, nullptr);
         auto& properties = dynamic_cast<CvProperties&>(View().Properties());
         QTest::keyClick(edit, Qt::Key_End);
         // From the end of "Choose a car", three steps left with Shift held select "car".
         for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
         ASSERT_EQ(properties.RTFObject().SelText(), "car");
         ASSERT_FALSE(Tool("barFormat", "505").Checked());
         ClickButton("barFormat", "505");
       },
       [&] {
         auto& properties = dynamic_cast<CvProperties&>(View().Properties());
         auto* edit = qobject_cast<QTextEdit*>(forms_qt::WidgetOf(*properties.Window().rtbHeading));
         EXPECT_TRUE(Tool("barFormat", "505").Checked());
         QTextCursor inCar(edit->document());
         // A cursor's charFormat is that of the character before it. "Choose a " fills positions 0
         // to 8, so position 10 reads the "c" at 9, while position 9 would read the space, which
         // is not italic.
         inCar.setPosition(10);
         EXPECT_TRUE(inCar.charFormat().fontItalic());
       }},
      {"Project: Open Decision Tree shows the hidden canvas window", kCanvas,
       [&] {
         // Hidden but still loaded, so the command has to show the existing window again.
         Canvas().EditorForm().Hide();
         QApplication::processEvents();
         ASSERT_FALSE(forms_qt::WidgetOf(Canvas().EditorForm())->isVisible());
         ClickMenuTool("&Project", "mnuProject", "1301");
       },
       [&] {
         EXPECT_TRUE(forms_qt::WidgetOf(Canvas().EditorForm())->isVisible());
         EXPECT_EQ(View().ActiveFormTag(), 1);
       }},
      {"Help: Contents without the help pages says they are not installed, with no path", kCanvas,
       [&] {
         // Cleared so that the count of one in the check covers this command's message and no
         // earlier one.
         messages.clear();
         ClickMenuTool("&Help", "mnuHelp", "701");
       },
       [&] {
         ASSERT_EQ(messages.size(), 1u);
         EXPECT_EQ(messages[0].prompt, "The help pages of Pathwise Designer are not installed on this computer.");
         EXPECT_EQ(messages[0].prompt.find('/'), std::string::npos);
       }},
      {"Wizards: the Action Wizard looks for its wizard file", kCanvas,
       [&] {
         messages.clear();
         gApp->Decisions()->setSelected(start);
         ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1400");
       },
       [&] {
         ASSERT_EQ(messages.size(), 1u);
         EXPECT_EQ(messages[0].title, "Error running wizard");
         // The path lies in the empty folder that SetUp made the program's own, so the file cannot
         // be found and the wizard must not be left running.
         EXPECT_NE(messages[0].prompt.find((dir / "program" / "ActionBuilder.rvq").string()), std::string::npos)
             << messages[0].prompt;
         EXPECT_FALSE(gApp->ActionBuilder()->Running());
       }},
      // Last: the design and the changed selector saved, the designer ends
      // with nothing to save.
      {"File: the Save button writes the design and the changed selector", kCanvas,
       [&] {
         // Changes the design; the selector is already changed by the paste and the added column,
         // so one click has both to write.
         start->setCaption("Which car?");
         ClickButton("barStandard", "104");
       },
       [&] {
         EXPECT_NE(SavedDesign(path).find("Which car?"), std::string::npos);
         EXPECT_FALSE(Cars().Dirty());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The casts give both branches the common base type, so that the reference binds to the window
    // itself.
    forms::Form& window = row.window == kCanvas ? static_cast<forms::Form&>(Canvas().EditorForm())
                                                : static_cast<forms::Form&>(Cars().EditorForm());
    // Menu and toolbar commands act on the active window, and the row before may have left the
    // other one active.
    window.UserActivate();
    QApplication::processEvents();
    // The tag is 1 for the canvas and 2 for a selector's editor. A mismatch ends the test, as
    // later commands would reach the wrong window.
    ASSERT_EQ(View().ActiveFormTag(), row.window == kCanvas ? 1 : 2);
    // A failed ASSERT inside a row leaves just that lambda, so check still runs after an act that
    // stopped early and may report failures that follow from it.
    row.act();
    row.check();
    EXPECT_TRUE(View().MainWindow().Enabled()) << "enabled again after the command";
  }
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
