// The designer as the program assembles it, on real (offscreen) windows:
// start-up on a design, a save through the real Save button, shut-down, and
// a second start-up that finds the change; a second instance; the log file.
#include "ControlWizardFixture.h"
#include "ProgramFixture.h"

namespace designer {
namespace {

// Three starts of the program on one file carry the proof: the first run adds a decision and
// saves, the second reads it back and changes its caption, the third reads the change. The first
// two runs sit in blocks of their own so that their pointers to decisions end with the run that
// made them.
TEST_F(ProgramQtTest, ACaptionSavedWithTheSaveButtonIsThereInTheNextRun) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  {
    // ASSERT rather than EXPECT, because the lines below dereference gApp and the window, which
    // are there only after a successful start.
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    // A design without design data has no name to caption the window with yet.
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Pathwise Designer");
    // The open put "Start" on the canvas as decision 1.
    ASSERT_NE(gApp->Decisions()->Item(Variant("Start")), nullptr);
    // The decision goes straight into the manager, without a square on the canvas. It takes number
    // 2 because the open has already used 1 for "Start"; the name "Cost" is what the later runs
    // look it up by.
    auto cost = std::make_shared<CmDecisionItem>();
    cost->setIntID(2);
    cost->setStrID("Cost");
    cost->setCaption("How much?");
    gApp->Decisions()->add(cost);
    EXPECT_TRUE(RunGettingStarted()) << "no settings saved yet";
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
    // gApp is null from here on, so whatever the test wants to know about the running program has
    // to be read before ExitProgram.
    EXPECT_EQ(gApp, nullptr);
    EXPECT_FALSE(RunGettingStarted()) << "the exit saved the settings";
  }
  {
    ASSERT_TRUE(Main(Run(), path));
    // The manager belongs to the new run and was filled from the file, so finding "Cost" here
    // shows that the save wrote the decision and not merely that it stayed in memory.
    std::shared_ptr<CmDecisionItem> cost = gApp->Decisions()->Item(Variant("Cost"));
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->Caption(), "How much?");
    // The name part appears now because the first run's save gave the file the design data that
    // the caption is taken from; before that save the title was the program's name alone.
    EXPECT_EQ(Window()->windowTitle().toStdString(), "tree - Pathwise Designer");
    cost->setCaption("How much in all?");
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
  }
  // The path comes in double quotes this time, as a shell's file association may pass it. The
  // caption and title checked below show that the quoted path opens the same design as the bare
  // one did.
  ASSERT_TRUE(Main(Run(), "\"" + path + "\""));
  QMainWindow* window = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  std::shared_ptr<CmDecisionItem> cost = gApp->Decisions()->Item(Variant("Cost"));
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->Caption(), "How much in all?");
  EXPECT_EQ(window->windowTitle().toStdString(), "tree - Pathwise Designer");

  // The window with its menu, standard toolbar and status bar.
  forms::CommandBars& bars = View().ActiveBar();
  // The bars are a model of bands and tools; the mirror leads from a band to the Qt widget that
  // shows it. A null toolbar is ruled out with ASSERT before its visibility is read.
  auto* mirror = forms_qt::MirrorOfBars(bars);
  ASSERT_NE(window->menuBar(), nullptr);
  EXPECT_TRUE(window->menuBar()->isVisible());
  ASSERT_NE(mirror->ToolBarOf(bars.Bands("barStandard")), nullptr);
  EXPECT_TRUE(mirror->ToolBarOf(bars.Bands("barStandard"))->isVisible());
  EXPECT_TRUE(bars.Bands("sb").Visible());
  window->resize(900, 600);
  QApplication::processEvents();
  // The picture is taken after the resize and a round of events, so that it shows the layout at
  // 900 by 600 and not the one before.
  QImage shot = window->grab().toImage();
  ASSERT_TRUE(shot.save(
      QString::fromStdString((std::filesystem::path(testing::TempDir()) / "pwqdesigner.png").string()), "PNG"));
  // Message boxes raised by the program end up in messages instead of on the screen, so an empty
  // list means that none of the three runs had something to ask or report.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(gApp->Log().Value(), "") << "a run without faults reports nothing";
}

// A modal dialog keeps the menu click from returning, so the checks on the open dialog have to run
// from inside its event loop. A timer does that: it finds the dialog by caption, notes what the
// test needs, and clicks Cancel, after which the click returns and the notes are compared.
TEST_F(ProgramQtTest, MenuToolsShowTheirDialogsModalOverTheDisabledWindow) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const struct {
    const char* menu;
    const char* band;
    const char* tool;
    const char* title;
  } table[] = {
      {"&Project", "mnuProject", "1309", "Test Options"},
      {"&Edit", "mnuEdit", "213", "Spell Check"},
      {"&File", "mnuFile", "106", "Print Settings"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.title);
    // While the dialog is up: its caption and the main window disabled; then Cancel.
    std::string caption;
    // Starts as true so that a dialog that was not found fails the EXPECT_FALSE below; the timer
    // alone can set it to false.
    bool mainEnabled = true;
    // The timer and the variables its lambda refers to live in the same pass of the loop, so a
    // tick cannot reach variables of an earlier row.
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (forms::Form* f : forms::Form::LoadedForms()) {
        QWidget* dialog = f->Caption() == c.title ? forms_qt::WidgetOf(*f) : nullptr;
        forms::Control* cancel = f->FindChild("cmdCancel");
        // A form can be loaded before its window is up, and other loaded forms have other captions
        // or no cmdCancel. Those are passed over, and the next tick looks again.
        if (!dialog || !dialog->isVisible() || !cancel) continue;
        // Caption and enabled state are noted before the click, because Cancel closes the dialog
        // and hands the main window back.
        caption = dialog->windowTitle().toStdString();
        mainEnabled = View().MainWindow().Enabled();
        poll.stop();
        QTest::mouseClick(forms_qt::WidgetOf(*cancel), Qt::LeftButton);
        // Leaves at once, since the click may have unloaded the form on which the loop over the
        // loaded forms is standing.
        return;
      }
      // Gives up on the 101st fruitless tick, about five seconds at 50 ms a tick. The caption then
      // stays empty and the comparison below reports the row by its title.
      if (++polls > 100) poll.stop();
    });
    poll.start(50);
    // Returns when the dialog has been closed by the timer; the timer must be running before this
    // call, as nothing after it is reached while the dialog is up.
    ClickMenuTool(c.menu, c.band, c.tool);
    EXPECT_EQ(caption, c.title);
    EXPECT_FALSE(mainEnabled);
    // The counterpart to mainEnabled: disabled while the dialog was up, enabled once it has gone.
    // A main window left disabled would also swallow the clicks of the next row.
    EXPECT_TRUE(View().MainWindow().Enabled());
    for (forms::Form* f : forms::Form::LoadedForms()) EXPECT_NE(f->Caption(), c.title) << "unloaded";
  }
}

// The current dialog service is wrapped for the length of one command. The wrapper passes file,
// colour, font and print dialogs on and answers the page setup itself, so that no native dialog
// waits for a person.
TEST_F(ProgramQtTest, PageSetupInTheFileMenuShowsThePageSetupDialogOfThePrinter) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // The window system's dialogs, but the page setup is answered here.
  struct PageSetupOnly : forms::DialogService {
    // The service that was in force before the swap. The wrapper shares its ownership, so it stays
    // alive while the wrapper is installed and can be put back afterwards.
    std::shared_ptr<forms::DialogService> real;
    int shown = 0;
    forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override { return real->FileDialog(r); }
    forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest& r) override { return real->ColorDialog(r); }
    forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest& r) override { return real->FontDialog(r); }
    forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest& r) override { return real->PrintDialog(r); }
    // Counts the call and returns a value-initialized answer without showing a window, so the
    // command goes on at once.
    forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override {
      ++shown;
      return {};
    }
  };
  auto service = std::make_shared<PageSetupOnly>();
  // Must be read before SetDialogService: taken afterwards it would be the wrapper itself, and a
  // forwarded dialog would call itself without end.
  service->real = forms::CurrentDialogService();
  ASSERT_NE(service->real, nullptr);
  forms::SetDialogService(service);
  ClickMenuTool("&File", "mnuFile", "108");
  // Put back before the checks, so that their outcome does not decide which service later code
  // gets.
  forms::SetDialogService(service->real);
  EXPECT_EQ(service->shown, 1);
  EXPECT_TRUE(View().MainWindow().Enabled());
}

TEST_F(ProgramQtTest, FindInTheEditMenuShowsTheFindPane) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  // Without this the check after the click would prove nothing, since a band that was visible from
  // the start would pass it too.
  EXPECT_FALSE(bars.Bands("barFind").Visible());
  ClickMenuTool("&Edit", "mnuEdit", "209");
  EXPECT_TRUE(bars.Bands("barFind").Visible());
  EXPECT_TRUE(View().MainWindow().Enabled()) << "enabled again after the command";
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The close box of the main window ends the program with every pane still
// loaded, the Find pane among them, which goes after the main window's bars.
TEST_F(ProgramQtTest, TheMainWindowsCloseBoxEndsTheProgramWithTheFindPaneShown) {
  // The run is left open here; it is the close of the window further down, and not ExitProgram,
  // that has to bring it to an end.
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ClickMenuTool("&Edit", "mnuEdit", "209");
  ASSERT_TRUE(View().ActiveBar().Bands("barFind").Visible());
  // The answer given to a message box. With No, a question about saving cannot keep the window
  // open.
  answer = forms::vbNo;
  Window()->close();
  // The shut-down is awaited through the event loop for up to ten seconds, and the wait ends as
  // soon as gApp is null. Nothing of the program may be used after that.
  ASSERT_TRUE(QTest::qWaitFor([] { return gApp == nullptr; }, 10000)) << "the program ended";
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The tree is a bare local control and not part of a window. Filling it through MTreeViewUtil must
// give it the main window's image list, which is compared by identity, so an equal copy would not
// pass.
TEST_F(ProgramQtTest, OptionTreesShowTheMainWindowsOptionAndActionPictures) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  forms::TreeView tree;
  auto lines = std::make_shared<automation::Collection>();
  // One line of each kind: a leading ^ marks an option, and !GO is an action that names the
  // decision to go to.
  lines->Add(Variant("^Yes"));
  lines->Add(Variant("!GO End"));
  MTreeViewUtil::LoadOptionsAndActions(&tree, lines);
  ASSERT_NE(View().MainWindow().imgOptAct, nullptr);
  EXPECT_EQ(tree.ImageList(), View().MainWindow().imgOptAct);
  EXPECT_EQ(tree.ImageList()->Count(), 4);
}

// The first run draws a row of linked squares and saves; the second has nothing but the file to
// rebuild it from. The restored layout is then checked twice, in the board's entities and in the
// pixels of the drawn control.
TEST_F(ProgramQtTest, OpeningADesignOfThreeLinkedDecisionsShowsThemOnTheCanvasWindow) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  {
    ASSERT_TRUE(Main(Run(), path));
    // The view hands out a reference to an interface. The cast through a pointer gives null for
    // another implementation, which ASSERT reports, where a reference cast would throw.
    auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->Tree(), nullptr);
    // The open of a design without a drawing showed the canvas with "Start".
    ASSERT_TRUE(canvas->EditorLoaded());
    ASSERT_NE(gApp->Decisions()->Item(Variant("Start")), nullptr);
    // The tree commands make the other decisions and their squares.
    ASSERT_NO_FATAL_FAILURE(DrawARowFromStartAndSave());
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  // Fetched again because the canvas of the first run went with that run; the block above keeps
  // the old pointer out of reach.
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(canvas->EditorLoaded()) << "the open shows the canvas window";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(canvas->EditorForm());
  QWidget* control = forms_qt::WidgetOf(canvas->Board());
  ASSERT_TRUE(window && control);
  ASSERT_TRUE(window->isVisible());
  // A control without a real size would give a grab with nothing to count, so a minimum extent is
  // required before the pixels are looked at.
  ASSERT_GT(control->width(), 100);
  ASSERT_GT(control->height(), 100);
  EXPECT_TRUE(Window()->isAncestorOf(window)) << "a child window of the main window";

  // The restored layout: three squares labelled with the names, Start linked to B, B to C.
  std::vector<std::string> labels;
  std::vector<int32_t> tops;
  plotboard::CDrwEntities& entities = *canvas->Board().Entities();
  // Entities are numbered from 1, so the loop runs up to and including Count().
  for (int32_t n = 1; n <= entities.Count(); ++n) labels.push_back(entities.EntityAt(n).Label());
  // Sorted because the order in which the squares were restored is not part of what is checked,
  // only which labels there are.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"B", "C", "Start"}));
  // Squares are keyed by their decision's number written as text. This leads from a name to that
  // number and fits decisions known to exist, as a missing one would be dereferenced as null.
  auto number = [](const char* name) { return gApp->Decisions()->Item(Variant(name))->intID(); };
  auto children = [&](const char* name) {
    std::vector<int32_t> ids;
    // The child list may hold zeros where there is no link. They are left out, so that {2, 0}
    // counts as the one child 2.
    for (int32_t id : entities.Item(Variant(std::to_string(number(name))))->GetLinkChildren())
      if (id) ids.push_back(id);
    return ids;
  };
  // Together the three checks fix the chain and its direction: Start leads to B, B to C, and C to
  // nothing. A link restored backwards would show up as a child in the wrong place.
  EXPECT_EQ(children("Start"), std::vector<int32_t>{number("B")});
  EXPECT_EQ(children("B"), std::vector<int32_t>{number("C")});
  EXPECT_TRUE(children("C").empty());

  // The grab: each square drawn in the entity colour with its white label.
  const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  auto file = std::filesystem::path(testing::TempDir()) / "program_canvas.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  forms_qt::WidgetOf(canvas->EditorForm())
      ->grab()
      .save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "program_canvas_window.png").string()));
  // Exact comparison works because the grab was converted to RGB32, where a pixel of this colour
  // has one value.
  const QRgb blue = qRgb(0, 0, 255);
  // The bound is 1200 pixels in total, an average of 400 for a square, or as much as a block of 20
  // by 20. It leaves room for labels and borders that cover part of the fill.
  EXPECT_GT(CountOf(shot, shot.rect(), blue), 3 * 400) << "three filled squares";
}

// Two modal dialogs are nested here. The handler for the link dialog arms the one for the
// expression builder before it clicks the button that opens it, and results travel outward through
// variables of the test.
TEST_F(ProgramQtTest, TheAddLinkDialogsBuilderButtonOpensTheExpressionBuilderAndTakesItsText) {
  ASSERT_TRUE(Main(Run(), MakeDesign("link.pwv", "link")));
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->Tree());
  canvas->Tree()->AddNew(200, 0, 1, "B");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  // Finds a square by the name of its decision, going through the number that the board uses as
  // key.
  auto entity = [&](const char* name) {
    return canvas->Board().Entities()->Item(Variant(std::to_string(gApp->Decisions()->Item(Variant(name))->intID())));
  };
  bool linkShown = false, builderShown = false;
  std::string taken;
  // Registered before the link is completed, because the call that opens the dialog does not come
  // back until the handler has closed it.
  WhenFormShown<frmAddLink>(
      [&](frmAddLink& link) {
        QWidget* dots = forms_qt::WidgetOf(link.aeeLinkExpr->Button());
        ASSERT_TRUE(dots && dots->isEnabled()) << "the builder button is enabled";
        ClickWidget(*link.optLinkOnlyWhen);
        ClickWidget(*link.chkLinkExpression);
        // Has to be armed before the click on the builder button below; that click stays inside
        // the builder's modal loop until cmdOK.
        WhenFormShown<frmExpressionBuilder>(
            [&](frmExpressionBuilder& b) {
              forms_qt_testing::SaveGrab(forms_qt::WidgetOf(b), "program_expression_builder.png");
              ClickWidget(*b.cmdAddDecision);
              EXPECT_EQ(b.cboDecision->Text(), "Start");
              ClickWidget(*b.cmdDecisionAccept);
              ClickWidget(*b.cmdGreaterThan);
              // Puts the caret behind what the buttons have inserted, so that the typed digit
              // lands at the end: "[[Start]] > " followed by 3 gives "[[Start]] > 3".
              b.txtExpr->setSelStart(int32_t(b.txtExpr->Text().size()));
              QTest::keyClicks(forms_qt::WidgetOf(*b.txtExpr), "3");
              ClickWidget(*b.cmdOK);
            },
            builderShown);
        ClickWidget(link.aeeLinkExpr->Button());
        // The builder has been closed by now, so the entry already holds the text that its OK
        // handed back.
        taken = link.aeeLinkExpr->Text();
        forms_qt_testing::SaveGrab(forms_qt::WidgetOf(link), "program_add_link_expression.png");
        ClickWidget(*link.cmdOK);
      },
      linkShown);
  // Calls the canvas's handler for a finished link directly, with Start as source and B as target,
  // in place of dragging a link with the mouse.
  canvas->mPlotboard_LinkComplete(entity("Start"), entity("B"));
  QApplication::processEvents();
  // The two flags tell a dialog that did not open from one that opened and returned the wrong
  // text.
  EXPECT_TRUE(linkShown);
  EXPECT_TRUE(builderShown);
  EXPECT_EQ(taken, "[[Start]] > 3");
  std::string lines;
  // The lines are joined into one string so that a failed search can print them together; the bar
  // keeps neighbouring lines apart.
  for (const auto& e : *gApp->Decisions()->Item(Variant("Start"))->OptsAndActs())
    lines += automation::CStr(e.item) + "|";
  EXPECT_NE(lines.find("[[Start]] > 3"), std::string::npos) << lines;
  EXPECT_NE(lines.find("!GO B"), std::string::npos) << lines;
}

// The whole path of an edit is followed: a double click on the square, the properties dialog with
// the option builder opened from it, and OK. Afterwards the decision itself is read, with the
// dialog out of the picture.
TEST_F(ProgramQtTest, ADoubleClickOnADecisionOpensItsPropertiesAndOkRenamesItAndItsOwnReferences) {
  ASSERT_TRUE(Main(Run(), MakeDesign("props.pwv", "props")));
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->EditorLoaded());
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  // A reference of the decision to itself. The rename has to rewrite it too, which is why the line
  // is expected to read "!GO OtherName" at the end.
  start->OptsAndActs()->Add(Variant("!GO Start"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  QWidget* control = forms_qt::WidgetOf(canvas->Board());
  ASSERT_NE(control, nullptr);
  const QPoint square = SelectedSquare(control, "program_props_canvas.png");
  // A null point means that no square was found in the grab, and a double click there would hit
  // the wrong place.
  ASSERT_FALSE(square.isNull());

  bool shown = false, builderShown = false;
  std::vector<std::string> builderLines;
  WhenFormShown<frmDecisionProperties>(
      [&](frmDecisionProperties& dialog) {
        EXPECT_EQ(dialog.txtName->Text(), "Start");
        EXPECT_EQ(forms_qt::WidgetOf(dialog)->windowTitle().toStdString(), "Decision Properties [Start]");
        EXPECT_TRUE(forms_qt::WidgetOf(dialog)->isModal());
        // A new design's Start is a Check; Radio has the option builder.
        ClickWidget(*dialog.SSRibbon1[0]);
        // The option builder works on the dialog's tree.
        auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*dialog.tabProperties));
        ASSERT_NE(tabs, nullptr);
        // The option builder's button is on the fourth tab, index 3, and must be visible to take a
        // mouse click. The events that follow let the page change before the click.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QApplication::processEvents();
        WhenFormShown<frmOptionBuilder>(
            [&](frmOptionBuilder& builder) {
              // Reads the builder's own tree back into lines, then cancels, so that the dialog's
              // options stay as they were for the checks after OK.
              builderLines = Lines(MTreeViewUtil::SaveOptionsAndActions(builder.tvwOptions.get()));
              ClickWidget(*builder.cmdCancel);
            },
            builderShown);
        // Blocks until the handler above has cancelled the builder; then the test goes back to the
        // first tab, where the name is typed.
        ClickWidget(*dialog.cmdOptionBuilder);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QApplication::processEvents();
        auto* name = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(*dialog.txtName));
        ASSERT_NE(name, nullptr);
        // With the old name selected, the first key replaces it; otherwise the new text would be
        // added to "Start".
        name->selectAll();
        // Typed with a space on purpose: the stored name is expected as "OtherName", so the dialog
        // takes the space out before it writes the name.
        QTest::keyClicks(name, "Other Name");
        // The element index is the control number that is stored, as the check of intControl()
        // against 12 shows.
        ClickWidget(*dialog.SSRibbon1[12]);
        forms_qt_testing::SaveGrab(forms_qt::WidgetOf(dialog), "program_decision_properties.png");
        ClickWidget(*dialog.cmdOK);
      },
      shown);
  // Comes back when the dialog's OK has ended the modal loop, so from here on the decision holds
  // the new values.
  DoubleClickSquare(control, square);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(builderShown);
  // The test expects no message box here; one that came up fails the test with its own words.
  for (const auto& m : messages) ADD_FAILURE() << m.prompt;
  std::ifstream log(dir / "state" / "pwqDesigner" / "QTDERR.LOG");
  std::stringstream logText;
  // Should the log file not exist, nothing is inserted and the text stays empty, which counts as
  // no report from the dialog.
  logText << log.rdbuf();
  EXPECT_EQ(logText.str().find("frmDecisionProperties"), std::string::npos) << logText.str();
  EXPECT_EQ(builderLines, (std::vector<std::string>{"!GO Start"}));
  EXPECT_EQ(start->strID(), "OtherName");
  EXPECT_EQ(start->intControl(), 12);
  // The order matters: the line that was there comes first with its target renamed, and the two
  // options that go with the newly chosen control follow it.
  EXPECT_EQ(Lines(start->OptsAndActs()), (std::vector<std::string>{"!GO OtherName", "^Pushed", "^Not Pushed"}));
  // The manager must find the same object under the new name. A rename that changed the decision
  // but not the lookup would fail here.
  EXPECT_EQ(gApp->Decisions()->Item(Variant("OtherName")), start);
  EXPECT_TRUE(start->mblnDirty);
}

// The dialog's close box (the close event on its window) writes nothing and
// ends the modal dialog; the next double click opens a new dialog, and the
// program exits after a close box.
TEST_F(ProgramQtTest, TheDecisionPropertiesCloseBoxWritesNothingAndTheNextDoubleClickOpensItAgain) {
  // The decision is left as the open made it, so a changed name later on can come from the dialog
  // alone.
  ASSERT_TRUE(Main(Run(), MakeDesign("props.pwv", "props")));
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->EditorLoaded());
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  QWidget* control = forms_qt::WidgetOf(canvas->Board());
  ASSERT_NE(control, nullptr);
  const QPoint square = SelectedSquare(control, "program_close_box_canvas.png");
  ASSERT_FALSE(square.isNull());
  // The second round shows that the first close really ended the modal state and that no typed
  // text was kept: the name box must show "Start" again.
  for (int round = 0; round < 2; ++round) {
    bool shown = false, closed = false;
    WhenFormShown<frmDecisionProperties>(
        [&](frmDecisionProperties& dialog) {
          EXPECT_EQ(dialog.txtName->Text(), "Start");
          auto* name = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(*dialog.txtName));
          ASSERT_NE(name, nullptr);
          name->selectAll();
          QTest::keyClicks(name, "Not Kept");
          // close() on the widget sends the same close event as the close box of the window's
          // frame.
          forms_qt::WidgetOf(dialog)->close();
          // Closing may unload the form and leave it without a widget, or merely hide it. Either
          // counts as closed, and the null test has to come first.
          closed = !forms_qt::WidgetOf(dialog) || !forms_qt::WidgetOf(dialog)->isVisible();
        },
        shown);
    DoubleClickSquare(control, square);
    QApplication::processEvents();
    ASSERT_TRUE(shown) << round;
    EXPECT_TRUE(closed) << round;
    // Reads the decision and not the dialog: "Not Kept" was typed but must not have been written
    // on closing.
    EXPECT_EQ(start->strID(), "Start");
    EXPECT_EQ(gApp->Decisions()->Item(Variant("Start")), start);
  }
  for (const auto& m : messages) ADD_FAILURE() << m.prompt;
  EXPECT_EQ(gApp->Log().Value(), "");
  // An exit that got stuck on a dialog's leftover modal state would fail here.
  ASSERT_TRUE(ExitProgram());
}

// No save is clicked in the first run, so the grid spacing and link colour of the second run have
// to come from the settings that the exit stores.
TEST_F(ProgramQtTest, TheCanvasHoldsTheCanvasSettingsTheProgramStoresBetweenRuns) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  {
    ASSERT_TRUE(Main(Run(), path));
    auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_NE(canvas, nullptr);
    // Fixes the starting value, so that 250 in the second run can be told from a default.
    EXPECT_EQ(canvas->GridSpacing(), 100);
    canvas->setGridSpacing(250);
    canvas->setLinkColor(0x0000FF);
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GridSpacing(), 250);
  EXPECT_EQ(canvas->LinkColor(), 0x0000FF);
  EXPECT_EQ(canvas->Board().GridX(), 250) << "the shown canvas draws with them";
}

// Start is made a radio decision with two options, and both previews are then followed through the
// View menu: shown, hidden, shown again, and for the page preview closed from one of its own
// buttons. The state of the tools in the menu has to keep step with the bands.
TEST_F(ProgramQtTest, TheViewMenuShowsBothPreviewsOfTheSelectedDecisionAndAPageButtonClosesThePagePreview) {
  const std::string path = MakeDesign("preview.pwv", "preview");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::shared_ptr<CmDecisionItem> start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  start->setIntControl(ctlRadio);
  start->setCaption("Drink");
  start->setHeading("Choose a drink");
  auto lines = std::make_shared<automation::Collection>();
  lines->Add(Variant("^Tea"));
  lines->Add(Variant("^Coffee"));
  start->setOptsAndActs(lines);
  start->setDefaultValue(Variant("Coffee"));
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);

  // The input-interface preview is up at a first start and follows the selection.
  auto* control = dynamic_cast<CvCtlPreview*>(&View().CtlPreview());
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(mirror->DockOf(bars.Bands("barCtlPreview"))->isVisible());
  // Clearing the selection first makes the next call a real change, whatever was selected before;
  // the preview follows changes of the selection.
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  QWidget* controlPane = forms_qt::WidgetOf(control->Pane());
  ASSERT_TRUE(controlPane && controlPane->isVisible());
  EXPECT_TRUE(mirror->DockOf(bars.Bands("barCtlPreview"))->isAncestorOf(controlPane));
  // Counts visible radio buttons alone, because the control may keep hidden ones ready. Two are
  // expected, for Tea and Coffee.
  int radios = 0;
  for (QRadioButton* b : forms_qt::WidgetOf(*control->Pane().ControlPort1)->findChildren<QRadioButton*>())
    if (b->isVisible()) ++radios;
  EXPECT_EQ(radios, 2);
  forms_qt_testing::SaveGrab(controlPane, "program_control_preview.png");

  // Tool 314 hides the band and shows it again with the window back in it.
  ClickMenuTool("&View", "mnuView", "314");
  EXPECT_FALSE(mirror->DockOf(bars.Bands("barCtlPreview"))->isVisible());
  ClickMenuTool("&View", "mnuView", "314");
  EXPECT_TRUE(mirror->DockOf(bars.Bands("barCtlPreview"))->isVisible());
  // Compared by identity: the band must hold the preview's own window again, not an empty tool or
  // a new window.
  EXPECT_EQ(bars.Bands("barCtlPreview").Tools().Item("frmCtlPreview").Custom(), control->Window());
  EXPECT_TRUE(control->Visible());

  // The texts of the two tools are checked side by side, as the descriptions of tools 309 and 314
  // differ by little more than the words that name the window.
  const forms::Tool& pageTool = bars.Bands("mnuView").Tools().Item("309");
  EXPECT_EQ(pageTool.Caption(), "Pr&eview Window");
  EXPECT_EQ(pageTool.Category(), "Show/Hide Preview Window");
  EXPECT_EQ(pageTool.Description(), "Shows or hides the preview window");
  const forms::Tool& controlTool = bars.Bands("mnuView").Tools().Item("314");
  EXPECT_EQ(controlTool.Category(), "Show/Hide Input Interface Preview Window");
  EXPECT_EQ(controlTool.Description(), "Shows or hides the Input Interface Preview Window");

  // Tool 309 docks the page preview with the selected decision's page.
  auto* page = dynamic_cast<CvPreview*>(&View().Preview());
  ASSERT_NE(page, nullptr);
  ClickMenuTool("&View", "mnuView", "309");
  QApplication::processEvents();
  ASSERT_TRUE(page->Visible());
  QDockWidget* pageDock = mirror->DockOf(bars.Bands("barPreview"));
  ASSERT_TRUE(pageDock && pageDock->isVisible());
  QWidget* pagePane = forms_qt::WidgetOf(page->Pane());
  ASSERT_TRUE(pagePane && pageDock->isAncestorOf(pagePane));
  EXPECT_EQ(page->Pane().Heading->Caption(0), "Choose a drink");
  // Looks in the page's host for the control that belongs to Start's number, so a page that shows
  // the heading without its control would fail.
  EXPECT_NE(ControlOfDecision(*page->Pane().ControlPort, start->intID()), nullptr);
  forms_qt_testing::SaveGrab(pagePane, "program_page_preview.png");
  // The pane has room for the whole page: picture, heading, host and buttons.
  EXPECT_GE(pagePane->height(), 338);
  QWidget* finish = forms_qt::WidgetOf(*page->Pane().cmdFinish);
  // The button's rectangle is moved into the pane's coordinates first; contains then holds only if
  // the whole button lies within the pane and nothing is cut off.
  EXPECT_TRUE(pagePane->rect().contains(QRect(finish->mapTo(pagePane, QPoint(0, 0)), finish->size())));
  auto* next = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*page->Pane().cmdNext));
  ASSERT_TRUE(next && next->isVisible());
  EXPECT_EQ(next->text(), "Next");

  // The Next button of the preview does not lead to another page: it closes the preview, hides its
  // dock and takes the check mark off tool 309.
  QTest::mouseClick(next, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(page->Visible());
  EXPECT_FALSE(pageDock->isVisible());
  EXPECT_FALSE(bars.Bands("mnuView").Tools().Item("309").Checked());
}

}  // namespace
}  // namespace designer

#include <QBuffer>
#include <QScreen>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include "document/frmPrintSettings.h"
#include "forms/ListBox.h"
#include "ledgro/CImagesIO.h"
#include "project/CvProject.h"
#include "shell/CcEdit.h"
#include "forms/qt/Input.h"

namespace designer {
namespace {

// Searches the first column at all depths for the exact text and returns the first match, or null
// when there is none. Names should therefore be unique in the tree, and callers need the row to
// exist before they ask for its rectangle.
QTreeWidgetItem* Row(QTreeWidget* t, const char* text) {
  auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// A design holding pictures of these names (Logo alone by default), each a
// blue PNG of 30 by 40 pixels.
std::string MakePictureDesign(const std::filesystem::path& dir, const std::vector<std::string>& names = {"Logo"},
                              const char* file = "pics.pwv") {
  // Builds the design file directly with the storage library, without starting the program, and
  // returns its path. The pictures share the same PNG bytes and differ in name alone.
  const std::string path = (dir / file).string();
  QImage blue(30, 40, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  QByteArray png;
  // The buffer writes into png, which therefore has to be declared before it and outlive it. The
  // bytes are read further down, once the image has been saved.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  blue.save(&buffer, "PNG");
  auto storage = std::make_shared<ledgro::CLedgro>();
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in a
  // function that returns a string.
  EXPECT_TRUE(storage->NewFile());
  storage->setDocTitle("pics");
  for (const std::string& name : names)
    storage->CImagesIO()->Store(
        ledgro::PictureObject(structured::Picture(structured::Picture::Format::Png, png.toStdString())), name);
  storage->SaveToPath(path);
  storage->setDirty(false);
  storage->CloseFile();
  return path;
}

// One picture is taken through its life in the explorer: listed, opened by a double click, removed
// with the Delete key and restored by Undo. The removal and its undoing are checked both in the
// project and in the design's storage.
TEST_F(ProgramQtTest, TheProjectExplorerShowsTheDesignsPicturesAndOpensAndRemovesThem) {
  const std::string path = MakePictureDesign(dir);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(View().ActiveBar().Bands("barProject").Visible());
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1));
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(tree->isVisible()) << "the explorer band shows the tree";
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "Decision Tree");
  EXPECT_EQ(root->child(1)->text(0), "Pictures");
  // Rows under a closed parent have no rectangle on the screen. The folder is opened and the
  // events are run before a position is asked for.
  root->child(1)->setExpanded(true);
  QApplication::processEvents();
  QTreeWidgetItem* logo = root->child(1)->child(1);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->text(0), "Logo");
  forms_qt_testing::SaveGrab(Window(), "pwqdesigner_project.png");

  // A double click on the picture opens its viewer over the main window.
  const QPoint at = tree->visualItemRect(logo).center();
  // A double click by hand begins with a plain click, which also selects the row; then comes the
  // double-click event at the same point.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  // Viewers are told from other forms by caption and tag, and counted, so that the two mouse
  // events opening two windows would be noticed.
  int viewers = 0;
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Caption() == "Logo" && f->Tag() == "3") {
      QWidget* w = forms_qt::WidgetOf(*f);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->isVisible());
      ++viewers;
    }
  EXPECT_EQ(viewers, 1) << "a viewer of Logo is open";
  forms_qt_testing::SaveGrab(Window(), "pwqdesigner_viewer.png");

  // The Delete key removes it from the design; Undo brings it back.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Row(tree, "Logo")).center());
  QTest::keyClick(tree, Qt::Key_Delete);
  QApplication::processEvents();
  // After the key the picture must be gone from the project, and further down from the stored
  // images as well; a removal from the tree alone would leave it in the saved file.
  EXPECT_FALSE(project->PicExists("Logo"));
  // This is the document's own working storage, not a copy read from the path, so it shows changes
  // that have not been saved to the design file.
  auto storage = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().StorageFile();
  EXPECT_EQ(storage->CImagesIO()->Load("Logo"), nullptr);
  ClickButton("barStandard", "201");
  EXPECT_TRUE(project->PicExists("Logo"));
  // ASSERT guards the next line, which dereferences what Load returns; a picture that was not
  // restored comes back as null, as it did after the removal.
  ASSERT_NE(storage->CImagesIO()->Load("Logo"), nullptr);
  EXPECT_EQ(storage->CImagesIO()->Load("Logo")->Picture().Type(), structured::Picture::Format::Png);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The command is given from the menu and not from the tree, so the picture must be carried over:
// the row selected in the tree has to be the one already picked in the list that opens.
TEST_F(ProgramQtTest, ViewPictureInTheProjectMenuOffersThePicturesWithTheTreesChoicePicked) {
  const std::string path = MakePictureDesign(dir);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QTreeWidget* tree = ExplorerTree();
  ASSERT_NE(tree, nullptr);
  tree->topLevelItem(0)->child(1)->setExpanded(true);
  QApplication::processEvents();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Row(tree, "Logo")).center());

  // The list shows the pictures, captioned with the command's word, the
  // tree's picture picked; OK opens its viewer.
  std::string caption, okCaption;
  std::vector<std::string> entries, picked;
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (forms::Form* f : forms::Form::LoadedForms()) {
      // The list dialog is recognized by its type, because its caption is one of the things under
      // test. Other loaded forms give null and are passed over.
      auto* list = dynamic_cast<frmList*>(f);
      QWidget* dialog = list ? forms_qt::WidgetOf(*list) : nullptr;
      if (!dialog || !dialog->isVisible()) continue;
      // Stopped before the work below, so that events run by the grab or the click cannot start
      // this handler a second time.
      poll.stop();
      caption = dialog->windowTitle().toStdString();
      okCaption = list->cmdOK->Caption();
      // The list box counts from 0 and stops before ListCount(), while the collection of chosen
      // entries counts from 1 and includes Count(). Mixing the two up would drop or overrun an
      // entry.
      for (int32_t i = 0; i < list->List1->ListCount(); ++i) entries.push_back(list->List1->List(i));
      auto chosen = list->Selected();
      for (int32_t i = 1; i <= chosen->Count(); ++i)
        picked.push_back(automation::CStr(chosen->Item(automation::Variant(i))));
      forms_qt_testing::SaveGrab(dialog, "pwqdesigner_pick_picture.png");
      QTest::mouseClick(forms_qt::WidgetOf(*list->cmdOK), Qt::LeftButton);
      return;
    }
    if (++polls > 100) poll.stop();
  });
  poll.start(50);
  // Does not return until the timer has clicked OK in the list; the strings compared below were
  // filled in the meantime.
  ClickMenuTool("&Project", "mnuProject", "1305");
  EXPECT_EQ(caption, "View");
  EXPECT_EQ(okCaption, "View");
  EXPECT_EQ(entries, std::vector<std::string>{"Logo"});
  EXPECT_EQ(picked, std::vector<std::string>{"Logo"});
  QApplication::processEvents();
  int viewers = 0;
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Caption() == "Logo" && forms_qt::WidgetOf(*f) && forms_qt::WidgetOf(*f)->isVisible()) ++viewers;
  EXPECT_EQ(viewers, 1);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The picture tools of the explorer's right-click menu act on the picture
// clicked, and a removal asks first, naming the picture and the decisions
// that show it.
TEST_F(ProgramQtTest, TheExplorersPicturePopupActsOnThePictureClickedAndRemovalAsksFirst) {
  // Four pictures, so that acting on the one clicked can be told from acting on the first or the
  // last in the list.
  const std::string path = MakePictureDesign(dir, {"odd1", "odd2", "odd3", "odd4"}, "odd.pwv");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // Gives odd4 a user. The question asked before its removal must name this decision as well as
  // the picture.
  gApp->Decisions()->Item(Variant("Start"))->setPicture("odd4");
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_NE(project, nullptr);
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1));
  ASSERT_NE(tree, nullptr);
  Row(tree, "Pictures")->setExpanded(true);
  QApplication::processEvents();
  // Picks from the list when it shows: notes what it offers chosen, then OK.
  std::vector<std::string> picked;
  // Starts a timer that answers the list dialog and returns it; the caller keeps the pointer for
  // as long as the watch should last. Tools of the popup open the list modally, so the watch has
  // to be started before the tool is clicked.
  const auto answerList = [&] {
    auto poll = std::make_shared<QTimer>();
    // The lambda gets the bare pointer to the timer. Capturing the shared pointer would make the
    // timer own itself through its own connection, and it would not be freed when the caller lets
    // go.
    QObject::connect(poll.get(), &QTimer::timeout, [&picked, timer = poll.get()] {
      for (forms::Form* f : forms::Form::LoadedForms()) {
        auto* list = dynamic_cast<frmList*>(f);
        QWidget* dialog = list ? forms_qt::WidgetOf(*list) : nullptr;
        if (!dialog || !dialog->isVisible()) continue;
        timer->stop();
        // Emptied on each answer, so that picked holds the choice of the latest list and not that
        // of an earlier one.
        picked.clear();
        auto chosen = list->Selected();
        for (int32_t i = 1; i <= chosen->Count(); ++i)
          picked.push_back(automation::CStr(chosen->Item(automation::Variant(i))));
        QTest::mouseClick(forms_qt::WidgetOf(*list->cmdOK), Qt::LeftButton);
        return;
      }
    });
    poll->start(20);
    return poll;
  };
  // A right click on the picture, then the popup's entry.
  const auto popupTool = [&](const char* picture, const QString& entry) {
    // Assertions in this lambda leave the lambda alone and not the test; the checks that follow
    // the call are what show a tool that was not reached.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(Row(tree, picture)).center());
    // The popup may come up a little after the click, so it is awaited for up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* tool = nullptr;
    // Compared with the text as stored, the & of the access key included, so callers have to write
    // the entry the same way.
    for (QAction* a : menu->actions())
      if (a->text() == entry) tool = a;
    ASSERT_NE(tool, nullptr) << entry.toStdString();
    // Clicks the place where the entry is drawn instead of triggering the action, so the popup's
    // own mouse handling takes part in the test.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
    QApplication::processEvents();
  };

  {
    // The watch ends with this block, so the timer cannot answer a list opened by a later step.
    auto poll = answerList();
    popupTool("odd2", "&View Picture...");
    EXPECT_EQ(picked, std::vector<std::string>{"odd2"});
  }
  // Earlier messages are dropped so that the count below covers this removal alone. The first
  // attempt is answered with Cancel, the second with OK.
  messages.clear();
  answer = forms::vbCancel;
  {
    auto poll = answerList();
    popupTool("odd4", "&Remove Picture...");
    EXPECT_EQ(picked, std::vector<std::string>{"odd4"});
  }
  // The size is asserted because the next lines read the first message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].prompt.find("\"odd4\""), std::string::npos) << messages[0].prompt;
  EXPECT_NE(messages[0].prompt.find("Start"), std::string::npos) << messages[0].prompt;
  EXPECT_TRUE(project->PicExists("odd4")) << "a cancelled removal removes nothing";

  messages.clear();
  answer = forms::vbOK;
  {
    auto poll = answerList();
    popupTool("odd4", "&Remove Picture...");
  }
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(project->PicExists("odd4"));
  // The neighbours are checked too: a removal that took the wrong picture, or more than one, would
  // pass the test of odd4 by itself.
  for (const char* kept : {"odd1", "odd2", "odd3"}) EXPECT_TRUE(project->PicExists(kept)) << kept;
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The explorer's right-click menu opens where the pointer is, and a
// picture's window goes with the design it shows.
TEST_F(ProgramQtTest, TheExplorersMenuOpensAtThePointerAndPictureWindowsCloseWithTheDesign) {
  ASSERT_TRUE(Main(Run(), MakePictureDesign(dir)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // The whole window on the screen, so that the menu can open at the pointer.
  const QRect screen = Window()->screen()->availableGeometry();
  // The forms library measures in twips and Qt in pixels, so the values are converted. The window
  // is kept 40 pixels narrower and 60 lower than the usable screen, which leaves room for its
  // frame.
  View().MainWindow().Move(forms_qt::Twips(screen.left()), forms_qt::Twips(screen.top()),
                           forms_qt::Twips(screen.width() - 40), forms_qt::Twips(screen.height() - 60));
  QApplication::processEvents();
  QTreeWidget* tree = ExplorerTree();
  ASSERT_NE(tree, nullptr);
  Row(tree, "Pictures")->setExpanded(true);
  QApplication::processEvents();
  const QPoint at = tree->visualItemRect(Row(tree, "Logo")).center();
  ASSERT_TRUE(screen.contains(tree->viewport()->mapToGlobal(at)));
  // Moves the pointer there first, since a click event sent by the test need not move the pointer
  // that the menu is placed by.
  QTest::mouseMove(tree->viewport(), at);
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  // Kept as a copy while the popup is open; it is hidden before the test goes on.
  const QRect shown = QApplication::activePopupWidget()->geometry();
  const QPoint pointer = tree->viewport()->mapToGlobal(at);
  // The menu opens at the pointer (moved to keep it on the screen).
  EXPECT_TRUE(shown.left() <= pointer.x() && pointer.x() <= shown.right())
      << shown.left() << "-" << shown.right() << " for " << pointer.x();
  // Near the lower edge a menu opens upward, so either its top or its bottom has to meet the
  // pointer, within 2 pixels. QRect::bottom() is the last row inside: a menu at 100 that is 50
  // high has bottom 149, hence the + 1.
  EXPECT_TRUE(std::abs(shown.top() - pointer.y()) <= 2 || std::abs(shown.bottom() + 1 - pointer.y()) <= 2)
      << shown.top() << "-" << shown.bottom() << " for " << pointer.y();
  // An open popup would take the next mouse clicks, which are meant for the tree.
  QApplication::activePopupWidget()->hide();
  QApplication::processEvents();

  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  // A guarded pointer: it turns null when the widget is deleted, so the check after the close can
  // be made whether the viewer was hidden or destroyed.
  QPointer<QWidget> viewer;
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Caption() == "Logo" && forms_qt::WidgetOf(*f) && forms_qt::WidgetOf(*f)->isVisible())
      viewer = forms_qt::WidgetOf(*f);
  ASSERT_NE(viewer, nullptr) << "the double click shows the picture";
  EXPECT_TRUE(messages.empty());
  answer = forms::vbNo;  // should the close ask to save
  ClickMenuTool("&File", "mnuFile", "103");
  QApplication::processEvents();
  EXPECT_TRUE(!viewer || !viewer->isVisible()) << "the picture's window closed with its design";
  // Hiding would not be enough: no loaded form may carry the picture's caption after its design is
  // closed.
  for (forms::Form* f : forms::Form::LoadedForms()) EXPECT_NE(f->Caption(), "Logo");
}

// The first run selects the picture, changes a decision and saves; the second must find the tree
// as stored, with the same active name and the picture listed once.
TEST_F(ProgramQtTest, TheProjectTreeIsStoredWithTheDesignAndReadBackWithoutDuplicates) {
  const std::string path = MakePictureDesign(dir);
  {
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    auto* project = dynamic_cast<CvProject*>(&View().Project());
    ASSERT_NE(project, nullptr);
    auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1));
    ASSERT_NE(tree, nullptr);
    Row(tree, "Pictures")->setExpanded(true);
    QApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Row(tree, "Logo")).center());
    // Fixes what is active at the time of the save, since that name is what the next run should
    // read back.
    EXPECT_EQ(project->ActiveNode(), "Logo");
    // A change to store: the decision "Start" gets a caption.
    gApp->Decisions()->Item(Variant("Start"))->setCaption("Begin");
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->ActiveNode(), "Logo");
  // The comparison is with the whole list. If the stored tree and the pictures found in the design
  // were both added, Logo would be there twice.
  EXPECT_EQ(project->Names(ProjectFolder::Pictures), std::vector<std::string>{"Logo"});
  EXPECT_EQ(project->Tree().TopNodes().at(0)->Text(), "pics");
  // The active name is restored without a node being selected, so ActiveNode and SelectedNode may
  // differ right after the open.
  EXPECT_EQ(project->SelectedNode(), nullptr);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The list is read while the modal dialog is up, from a timer, because its entries go with the
// dialog. The seen flag tells an empty list from a dialog that did not appear.
TEST_F(ProgramQtTest, ThePrintSettingsListTheProjectsPictures) {
  ASSERT_TRUE(Main(Run(), MakePictureDesign(dir)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::vector<std::string> listed;
  bool seen = false;
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (forms::Form* f : forms::Form::LoadedForms()) {
      auto* settings = dynamic_cast<frmPrintSettings*>(f);
      forms::Control* cancel = f->FindChild("cmdCancel");
      // Type, Cancel button, widget and visibility are tested in this order, so that the form's
      // list is not read until the dialog is on the screen.
      if (!settings || !cancel || !forms_qt::WidgetOf(*f) || !forms_qt::WidgetOf(*f)->isVisible()) continue;
      forms::ListBox* list = settings->lstPictures.get();
      seen = true;
      for (int32_t i = 0; i < list->ListCount(); ++i) listed.push_back(list->List(i));
      poll.stop();
      QTest::mouseClick(forms_qt::WidgetOf(*cancel), Qt::LeftButton);
      return;
    }
    if (++polls > 100) poll.stop();
  });
  poll.start(50);
  ClickMenuTool("&File", "mnuFile", "106");
  EXPECT_TRUE(seen);
  EXPECT_EQ(listed, std::vector<std::string>{"Logo"});
}

// Two selector editors are opened from the tree, and one of them is taken through typing, undo, a
// new row, a rename and closing, each by way of the real tools. An import in between adds a third
// selector. At the end the stored file is read to see that the rename and the undo reached it.
TEST_F(ProgramQtTest, TheSelectorToolsAndTheProjectTreeReachTwoEditorsInTheMainWindow) {
  const std::string path =
      MakeDesign("sel.pwv", "sel", {{"Cars", "Make,Price,\r\nabc,10,\r\n"}, {"Boats", "Hull,\r\nWood,\r\n"}});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(project->CLExists("Cars") && project->CLExists("Boats"));
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1));
  ASSERT_NE(tree, nullptr);
  // Opens the folders of the project, as the selectors' rows have no place on the screen before
  // that.
  for (int k = 0; k < tree->topLevelItem(0)->childCount(); ++k) tree->topLevelItem(0)->child(k)->setExpanded(true);
  QApplication::processEvents();

  // A double click on a selector's node opens its editor.
  for (const char* name : {"Cars", "Boats"}) {
    QTreeWidgetItem* node = Row(tree, name);
    ASSERT_NE(node, nullptr) << name;
    // The position is taken just before the clicks on that row, after the events of the previous
    // editor have run.
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  CvCriteriaListManager& manager = *SelectorParts().manager;
  ASSERT_EQ(manager.NewEnum(), (std::vector<std::string>{"Cars", "Boats"}));
  // The reference stays good through the rename, which changes the editor's name and not the
  // object. It is not used after the editor has been closed.
  CvCriteriaList& cars = *manager.Item("Cars");
  EXPECT_EQ(&View().MainWindow(), cars.EditorForm().MDIParent());
  // Boats was opened last and is in front; Cars has to be active for the band's tools to work on
  // it.
  cars.EditorForm().UserActivate();
  QApplication::processEvents();
  EXPECT_EQ(View().ActiveFormTag(), 2);
  EXPECT_TRUE(View().ActiveBar().Bands("barCriteriaList").Visible());

  // Typing and Enter write the cell; the Undo button puts it back.
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(cars.Grid()));
  ASSERT_NE(grid, nullptr);
  // The Qt model has no row for the headings while the grid counts them as row 0. So index (0, 0)
  // in the model is TextMatrix(1, 0) in the grid, the cell that holds "abc".
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  // Keys go to the widget with the focus, asked for anew each time: the first key can open a cell
  // editor, and Return must reach that editor and not the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(cars.Grid().TextMatrix(1, 0), "x");
  forms_qt_testing::SaveGrab(Window(), "pwqdesigner_selectors.png");
  ClickButton("barStandard", "201");
  // Undo goes back to the imported text, and this value is also what the close will store.
  EXPECT_EQ(cars.Grid().TextMatrix(1, 0), "abc");

  // Insert Item and Rename Solution Set Selector from the selector band.
  const int32_t rows = cars.Grid().Rows();
  ClickButton("barCriteriaList", "907");
  EXPECT_EQ(cars.Grid().Rows(), rows + 1);
  // Answers the input box of the rename with OK and "Autos". The hook is taken out right after the
  // command, so that a later input box is not answered by it.
  forms::SetInputBoxHook([](const forms::InputBoxRequest&) { return forms::InputBoxAnswer{true, "Autos"}; });
  ClickButton("barCriteriaList", "912");
  forms::SetInputBoxHook({});
  EXPECT_EQ(cars.Name(), "Autos");
  EXPECT_EQ(cars.EditorForm().Caption(), "Autos");
  // The project has to follow the editor's rename: the new name is there and the old one gone, not
  // both.
  EXPECT_TRUE(project->CLExists("Autos"));
  EXPECT_FALSE(project->CLExists("Cars"));

  // Import Solution Set Selector takes a CSV file chosen in the Open dialog.
  struct OpenOnly : forms::DialogService {
    // The path returned as the chosen file; the remaining dialogs get value-initialized answers,
    // as the import is expected to ask for a file and nothing else.
    std::string file;
    forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override { return {true, file, {}, 1, 0}; }
    forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
    forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
    forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
    forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
  };
  auto dialogs = std::make_shared<OpenOnly>();
  dialogs->file = (dir / "Trains.csv").string();
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // import reads it.
  std::ofstream(dialogs->file, std::ios::binary) << "Line,\r\nRed,\r\n";
  forms::SetDialogService(dialogs);
  ClickButton("barCriteriaList", "913");
  forms::SetDialogService(nullptr);
  // The selector is named after the file without its extension: Trains.csv becomes "Trains".
  EXPECT_TRUE(project->CLExists("Trains"));

  // Closing the renamed editor saves it under its new name; Boats comes forward.
  cars.EditorForm().UserClose();
  QApplication::processEvents();
  // Comparing the whole list shows that the closed editor is gone and that closing it did not take
  // the other one along.
  EXPECT_EQ(manager.NewEnum(), std::vector<std::string>{"Boats"});
  EXPECT_EQ(manager.ActiveList(), manager.Item("Boats"));
  auto storage = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().StorageFile();
  auto files = storage->CFilesIO();
  // The storage gives access to one loaded file at a time, so a file still loaded is let go before
  // another is read, and the test lets go of its own when done.
  files->CloseLoadedFile();
  ASSERT_TRUE(files->Exists("\\Databases\\Autos"));
  files->Load("\\Databases\\Autos");
  // Lines are counted from 1, so this is the heading row, found under the new name.
  EXPECT_EQ(files->GetLineByNum(1), "Make,Price,");
  files->CloseLoadedFile();
  forms_qt_testing::SaveGrab(Window(), "pwqdesigner_selectors_closed.png");
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The lines of a stream of a compound file, read by the storage library;
// none when the file has no such stream.
std::vector<std::string> StreamLines(const std::string& file, const std::string& stream) {
  // Opens the file read only and with a storage object of its own, so a finished file can be
  // examined without changing it. A file that does not open gives an empty list too; where
  // emptiness is the point, callers first make sure that the file exists.
  ledgro::CLedgro storage;
  std::vector<std::string> lines;
  if (!storage.OpenFileReadOnly(file)) return lines;
  auto files = storage.CFilesIO();
  if (files->Exists(stream) && files->Load(stream)) {
    // Numbered from 1 up to and including GetNumLines(); the loaded stream is closed before the
    // storage itself.
    for (int32_t n = 1; n <= files->GetNumLines(); ++n) lines.push_back(files->GetLineByNum(n));
    files->CloseLoadedFile();
  }
  storage.CloseFile();
  return lines;
}

// A changed design is compiled from the File menu: first the question about saving, then the save
// dialog for the target, then the outcome. The log is compared while the program runs, the written
// file after it has ended.
TEST_F(ProgramQtTest, MakePathwiseFileForWindowsSavesTheChangedDesignAndWritesItsRuntimeFile) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // The Log pane is brought up before the compile, because its text is read from the widget
  // afterwards.
  View().ShowLog();
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_NE(canvas, nullptr);
  canvas->Tree()->AddNew(200, 0, 1, "B");
  // Links Start to the new decision by a line of its own; B is left without such a line, so the
  // compile has something to warn about.
  gApp->Decisions()->Item(Variant("Start"))->OptsAndActs()->Add(Variant(std::string("!GO B")));
  CmDocument& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  // The question about saving depends on this: with an unchanged design the first of the two
  // expected messages would not come.
  ASSERT_TRUE(doc.Dirty());
  const std::string target = (dir / "tree.rvq").string();
  // Answers the save dialog with the target path and records what was asked in dialogs->asked,
  // from which the proposed name is read below.
  ScriptedSaves saves({target});
  answer = forms::vbYes;  // save the changed design first
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  // The windows the open of the design again let go are deleted while their controls live.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The count comes first as ASSERT, since the next line reads the first request.
  ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  EXPECT_EQ(saves.dialogs->asked[0].fileName, "tree");
  // The save question, then the outcome.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].prompt, resources::LoadResString(12001));
  // The canvas's new decisions are check boxes without a !GO under each option.
  EXPECT_EQ(messages[1].prompt, resources::LoadResString(12512));
  EXPECT_FALSE(doc.Dirty());
  // The Log pane shows the command and its outcome.
  auto* log = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*View().LogPane().txtLog));
  ASSERT_NE(log, nullptr);
  const std::string shown = log->toPlainText().toStdString();
  EXPECT_NE(shown.find(resources::LoadResString(14009)), std::string::npos) << shown;
  EXPECT_NE(shown.find("Warning. Missing !GO. This control has one or more options that do not have !GO actions."),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Compile completed with warnings."), std::string::npos) << shown;
  // The program ends before the files are opened, so that the reads below see what it left on the
  // disk.
  ASSERT_TRUE(ExitProgram());
  // The runtime file holds the compiled rules and none of the designer's streams.
  ASSERT_TRUE(std::filesystem::exists(target));
  const auto rules = StreamLines(target, "\\DecisionTreeData\\Basic\\RulesFile");
  ASSERT_GE(rules.size(), 3u);
  EXPECT_EQ(rules[0], "BEGIN");
  // An empty result means here that the stream is missing and not the file, whose existence was
  // asserted just above. The same stream must still be in the design, or the compile would have
  // damaged its source.
  EXPECT_TRUE(StreamLines(target, "\\DecisionTreeData\\Basic\\DevFile").empty());
  EXPECT_FALSE(StreamLines(design, "\\DecisionTreeData\\Basic\\DevFile").empty()) << "the design keeps it";
}

// No to saving a changed design first: nothing is compiled or saved, the
// author is told so, and the changes stay marked.
TEST_F(ProgramQtTest, NoToSavingFirstMakesNoPathwiseFileAndSaysSo) {
  // The same command as in the test before, answered with No. What counts is what stays as it was:
  // no target, the design's bytes unchanged, the document still marked as changed.
  const std::string design = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // The whole file is kept as bytes, so a rewrite that altered anything in it would be noticed,
  // not just a change in its decisions.
  const std::string savedBefore = scripting::ReadBinaryFile(design);
  Canvas().Tree()->AddNew(200, 0, 1, "B");
  ASSERT_TRUE(Doc().Dirty());
  const std::string target = (dir / "tree.rvq").string();
  {
    ScriptedSaves saves({target});
    answer = forms::vbNo;
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  }
  // The prompts are gathered in order and compared as a list: the question first, then the notice,
  // and no third message.
  std::vector<std::string> told;
  for (const auto& m : messages) told.push_back(m.prompt);
  EXPECT_EQ(told, (std::vector<std::string>{resources::LoadResString(12001), resources::LoadResString(12543)}));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(scripting::ReadBinaryFile(design), savedBefore);
  EXPECT_TRUE(Doc().Dirty()) << "the changes stay marked";
  // Start and B are both still in the open design; declining the save must not throw away the work
  // either.
  EXPECT_EQ(gApp->Decisions()->Count(), 2);
}

// The example wizard that comes with the system, opened in the designer as
// an author may open it to learn from, compiles again as it stands.
TEST_F(ProgramQtTest, TheExampleWizardOpenedInTheDesignerCompilesForWindowsAgain) {
  // Works on a copy, because the design is saved before the compile and the example itself must
  // stay as it came.
  const std::filesystem::path example = dir / "Holiday.rvq";
  std::filesystem::copy_file(PW_EXAMPLE_WIZARD, example);
  ASSERT_TRUE(Main(Run(), example.string()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  View().ShowLog();
  const std::string target = (dir / "again.rvq").string();
  ScriptedSaves saves({target});
  answer = forms::vbYes;  // the rebuilt design saved first
  // A failed compile shows its log in the viewer.
  ViewedLog viewed;
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The viewer's text goes into the failure message, so a failed compile explains itself in the
  // test's output.
  EXPECT_FALSE(viewed.shown) << viewed.text;

  auto* log = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*View().LogPane().txtLog));
  ASSERT_NE(log, nullptr);
  const std::string shown = log->toPlainText().toStdString();
  // Searches for the word that error lines begin with; warnings are allowed here, and one is
  // expected below.
  EXPECT_EQ(shown.find("Error."), std::string::npos) << shown;
  // The last page ends the wizard by having no !GO, which the compile notes.
  EXPECT_NE(shown.find("Warning. There is no !GO action in this decision."), std::string::npos) << shown;
  ASSERT_FALSE(messages.empty());
  // The last message is the outcome. Earlier ones are not counted, as the save may have asked
  // first.
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12512));
  ASSERT_TRUE(ExitProgram());
  const auto rules = StreamLines(target, "\\DecisionTreeData\\Basic\\RulesFile");
  ASSERT_GE(rules.size(), 7u);
  EXPECT_EQ(rules[0], "BEGIN");
  // Eleven characters are compared: the digit, two tabs, the six letters of "Result" and two tabs.
  // The rest of the line is left open.
  EXPECT_EQ(rules[6].substr(0, 11), "6\t\tResult\t\t");
}

// The settings dialog is answered from a handler inside its modal loop. The choice is then read
// from the document, not from the dialog, which is expected to be unloaded by that time.
TEST_F(ProgramQtTest, WindowsDesktopComponentSettingsStoreTheChosenRuntimeMode) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  CmDocument& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  // mainEnabled begins as true, so a handler that did not run cannot pass for a disabled main
  // window.
  bool shown = false, mainEnabled = true;
  WhenFormShown<frmRVQCompile>(
      [&](frmRVQCompile& d) {
        mainEnabled = View().MainWindow().Enabled();
        ClickWidget(*d.optFromOtherApp);
        ClickWidget(*d.cmdOK);
      },
      shown);
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1324");
  ASSERT_TRUE(shown);
  EXPECT_FALSE(mainEnabled) << "modal over the main window";
  // The number stored for the option optFromOtherApp, read from the document after OK.
  EXPECT_EQ(doc.FileType(), 3);
  for (forms::Form* f : forms::Form::LoadedForms()) EXPECT_EQ(dynamic_cast<frmRVQCompile*>(f), nullptr) << "unloaded";
}

// The web compile of a project with a picture runs through three dialogs in a row: the web
// settings, the question about saving and the choice of the target. Then both files it writes are
// examined.
TEST_F(ProgramQtTest, MakePathwiseFileForTheWebWritesTheWebFileAndItsPicturesBesideTheDesign) {
  ASSERT_TRUE(Main(Run(), MakePictureDesign(dir)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  CmDocument& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  doc.setFileType(1);
  gApp->Decisions()->Item(Variant("Start"))->setPicture("Logo");
  // Cleared after the two changes above, so the question about saving can arise only from the OK
  // in the web settings.
  doc.setDirty(false);
  const std::string target = (dir / "pics.pwq").string();
  ScriptedSaves saves({target});
  // The project has a picture and no image folder is set: the web settings
  // come first, and their OK marks the design changed: it is saved first.
  answer = forms::vbYes;
  bool settingsShown = false;
  WhenFormShown<frmPwqCompile>([&](frmPwqCompile& d) { ClickWidget(*d.cmdOK); }, settingsShown);
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(settingsShown);
  ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  EXPECT_EQ(saves.dialogs->asked[0].fileName, "pics");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].prompt, resources::LoadResString(12001));
  EXPECT_EQ(messages[1].prompt, resources::LoadResString(12512));
  ASSERT_TRUE(std::filesystem::exists(target));
  // Opened as binary so that line ends arrive as written, which the comparison of the last
  // characters relies on.
  std::ifstream in(target, std::ios::binary);
  // The inner parentheses make the first argument an expression; without them the line would be
  // read as the declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("<Name>Start</Name>"), std::string::npos) << text;
  EXPECT_NE(text.find("<LeftImg>Logo.jpg</LeftImg>"), std::string::npos) << text;
  // Fourteen characters: eleven for the closing tag, then a line feed and a carriage return with
  // line feed.
  EXPECT_EQ(text.substr(text.size() - 14), "</TreeFile>\n\r\n");
  // The project's picture, exported beside the web file as a JPEG.
  const QImage logo(QString::fromStdString((dir / "Logo.jpg").string()), "JPG");
  // Decoding the file and comparing its size with the 30 by 40 pixels of the source shows that a
  // readable picture was written and not just a file of that name.
  EXPECT_EQ(logo.size(), QSize(30, 40));
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// A step-through run is started and stopped by the menu; then a second one is started and left for
// the program's exit to end. The states of tools 1302 and 1303 must swap at each change, and the
// working copy of the design has to come back to the document.
TEST_F(ProgramQtTest, RunInTheProjectMenuStartsATestInTheRuntimeAndStopEndsIt) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  // The wiring is set up by Run(), so the watch can be installed once the program has started, but
  // it must be there before the first runtime is launched.
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  // Looks the tool up on each call, so a check reads the state of that moment.
  auto tool = [&](const char* key) -> forms::Tool& { return bars.Bands("mnuProject").Tools().Item(key); };
  ASSERT_TRUE(tool("1303").Enabled());
  View().ShowLog();
  // The open put "Start" on the canvas: the compile asks to save first.
  answer = forms::vbYes;
  // The Test Mode dialog: a step-through run from the first entry.
  const bool shown = StartTestRun(true);
  const auto log = [&] { return View().LogPane().txtLog->Text(); };
  ASSERT_TRUE(shown) << gApp->Log().Value() << log() << (messages.empty() ? "" : messages.front().prompt);
  EXPECT_NE(log().find("Loading file into the Pathwise Desktop Component..."), std::string::npos)
      << log() << gApp->Log().Value();
  EXPECT_TRUE(tool("1302").Enabled());
  EXPECT_FALSE(tool("1303").Enabled());
  // The runtime copies the file on a tick of its own; the start follows, and
  // with it the designer takes its working copy back.
  auto& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  // Waits up to 1000 times 10 ms, ten seconds in all, for the document to have its storage again.
  // The event loop runs meanwhile, which the handover needs.
  for (int i = 0; i < 1000 && !doc.StorageFile(); ++i) QTest::qWait(10);
  ASSERT_NE(doc.StorageFile(), nullptr) << log();
  EXPECT_EQ(doc.StorageFile()->strFilePath(), (dir / "tree.tmp").string());
  ClickMenuTool("&Project", "mnuProject", "1302");
  EXPECT_NE(log().find("Closing Pathwise Desktop Component..."), std::string::npos) << log();
  EXPECT_TRUE(tool("1303").Enabled());
  EXPECT_FALSE(tool("1302").Enabled());
  // The working copy is the document's again.
  ASSERT_NE(doc.StorageFile(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "tree.tmp"));
  EXPECT_EQ(gApp->Log().Value(), "") << "the run reports nothing";
  // One message for the first run: the save question. It was answered Yes, so the run that follows
  // has no changes to ask about.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt,
            "This file has been modified. All changes will be lost unless you save. Do you wish to save this file?");

  // A test still running when the designer ends is stopped first.
  ASSERT_TRUE(StartTestRun(true));
  const auto runtimes = [&] {
    // The runvale3 processes started from this test (they have its runtime
    // folder) that still run.
    const std::string mine = "XDG_RUNTIME_DIR=" + (dir / "run").string() + std::string(1, '\0');
    int n = 0;
    // On Linux each process has a folder in /proc. Entries that are not processes, or that vanish
    // during the walk, fail to read a stat file and are skipped.
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(e.path() / "stat");
      std::string pid, comm, state;
      // The first three fields are the process number, the program's name in parentheses and the
      // state. A process in state Z has already ended and waits to be collected, so it does not
      // count as running.
      if (!(stat >> pid >> comm >> state) || comm != "(runvale3)" || state == "Z") continue;
      std::ifstream environ(e.path() / "environ", std::ios::binary);
      // The environment is a run of entries that end in a zero byte. The text searched for ends in
      // that byte too, so the folder ".../run" does not match a longer one such as ".../run2".
      const std::string env((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
      if (env.find(mine) != std::string::npos) ++n;
    }
    return n;
  };
  ASSERT_EQ(runtimes(), 1);
  ASSERT_TRUE(ExitProgram());
  // A sanitizer build checks its leaks on the way out, which takes a while.
  for (int i = 0; i < 3000 && runtimes() > 0; ++i) QTest::qWait(10);
  // The exit has to end the runtime it started; a process left over would show here after the wait
  // of up to thirty seconds.
  EXPECT_EQ(runtimes(), 0);
}

// An edit is made in a selector's editor and not saved, and then the design is compiled for the
// web. The written file must hold the new text, so the compile has to collect open editors by
// itself.
TEST_F(ProgramQtTest, MakePathwiseFileForTheWebTakesTheItemsOfAnOpenSelectorEditor) {
  const std::string path = MakeDesign("sel.pwv", "sel", {{"Cars", "Make,Price,\r\nabc,10,\r\n"}});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QTreeWidget* tree = ExplorerTree();
  ASSERT_NE(tree, nullptr);
  for (int k = 0; k < tree->topLevelItem(0)->childCount(); ++k) tree->topLevelItem(0)->child(k)->setExpanded(true);
  QApplication::processEvents();
  QTreeWidgetItem* node = Row(tree, "Cars");
  ASSERT_NE(node, nullptr);
  const QPoint at = tree->visualItemRect(node).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  CvCriteriaList* cars = SelectorParts().manager->Item("Cars");
  ASSERT_NE(cars, nullptr);
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(cars->Grid()));
  ASSERT_NE(grid, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  // A precondition: if the typing had not reached the cell, a missing 'x' in the web file would
  // say nothing about the compile.
  ASSERT_EQ(cars->Grid().TextMatrix(1, 0), "x");
  // Only the compile's own saving of the open editors can bring the edit along.
  CmDocument& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  doc.setFileType(1);
  doc.setDirty(false);
  const std::string target = (dir / "sel.pwq").string();
  ScriptedSaves saves({target});
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The item appears under its new name, and the search for "abc" below shows that the old one was
  // replaced and not kept beside it.
  EXPECT_NE(text.find("<CriteriaItem Name='x'>"), std::string::npos) << text;
  EXPECT_EQ(text.find("abc"), std::string::npos) << text;
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Leads to the document of the program now running. Another kind of document would make the cast
// throw. The reference ends with the run, so it is asked for again after a restart and not kept.
CmDocument& ProgramDocument() { return dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document(); }

// Runs act once on the shown dialog of the caption, from inside its modal
// loop, and sets ran; the watch lasts as long as the timer returned.
std::unique_ptr<QTimer> WhenDialogShown(const std::string& caption, bool& ran, std::function<void(forms::Form&)> act) {
  // Reset here so that one flag can serve several watches in turn; a true left by the first would
  // otherwise hide a second dialog that did not appear.
  ran = false;
  auto poll = std::make_unique<QTimer>();
  // The lambda uses this bare pointer, as ownership goes to the caller with the return value.
  // Destroying the timer also ends the connection and frees the captured action.
  QTimer* timer = poll.get();
  // The counter must outlive this function, which returns before the first tick; the lambda's copy
  // of the shared pointer keeps it alive.
  auto polls = std::make_shared<int>(0);
  // The caption and the action are stored in the lambda, but ran is a reference: the caller's
  // variable must last as long as the returned timer.
  QObject::connect(timer, &QTimer::timeout, [timer, polls, caption, &ran, act = std::move(act)] {
    for (forms::Form* f : forms::Form::LoadedForms()) {
      QWidget* w = f->Caption() == caption ? forms_qt::WidgetOf(*f) : nullptr;
      if (!w || !w->isVisible()) continue;
      // Stopped before act runs, since act clicks in the dialog and runs events, in which another
      // tick would start it over.
      timer->stop();
      ran = true;
      act(*f);
      return;
    }
    // After 101 ticks without the dialog, about five seconds, the watch stops and ran stays false.
    if (++*polls > 100) timer->stop();
  });
  timer->start(50);
  return poll;
}

template <class W = QWidget>
W* Shown(forms::Control& c) {
  // The Qt widget of a control as type W, or null when it has none or is of another type. Without
  // a type given it is a plain QWidget, which is enough for a mouse click.
  return qobject_cast<W*>(forms_qt::WidgetOf(c));
}

TEST_F(ProgramQtTest, TheFileTypeCommandConvertsTheDesignForTheWebAndReportsInTheLog) {
  // The conversion report is written to the error log file too.
  for (const char* line : {"Converting file type...", "Making file compatible with ", "\tSource: Size.Input Interface",
                           "\tThe Input Interface was changed to Radio"})
    ExpectLogged(line);
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // A decision with a control that the web does not take. It should be reported at the first
  // choice of file type and be changed only at the second.
  auto size = std::make_shared<CmDecisionItem>();
  size->setIntID(2);
  size->setStrID("Size");
  size->setIntControl(9);
  gApp->Decisions()->add(size);
  CmDocument& doc = ProgramDocument();
  // Type 0 is also what a choice of both components stores, so the number cannot tell an untouched
  // design from a chosen one; FileTypeSet() does.
  ASSERT_EQ(doc.FileType(), 0);
  ASSERT_FALSE(doc.FileTypeSet());

  // A first choice: the web, by mouse; nothing is asked or converted.
  bool bothShown = true, webShown = false, ran = false;
  auto watch = WhenDialogShown("Convert File Type", ran, [&](forms::Form& f) {
    auto& d = dynamic_cast<frmFileType&>(f);
    // Visibility is noted inside the dialog and compared outside it, after the dialog has gone.
    bothShown = Shown(*d.optBoth)->isVisible();
    QWidget* web = Shown(*d.optPWQ);
    webShown = web->isVisible();
    forms_qt_testing::SaveGrab(web->window(), "pwqdesigner_file_type.png");
    // Clicks near the left edge at half height, where an option button has its mark; the middle of
    // a wide control may lie beyond its text.
    QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(8, web->height() / 2));
    QTest::mouseClick(Shown(*d.cmdConvert), Qt::LeftButton);
  });
  ClickMenuTool("&File", "mnuFile", "1323");
  EXPECT_TRUE(ran);
  EXPECT_FALSE(bothShown);
  EXPECT_TRUE(webShown);
  EXPECT_EQ(doc.FileType(), 1);
  EXPECT_TRUE(doc.FileTypeSet());
  EXPECT_TRUE(messages.empty());
  // The first choice stores the type and logs what does not fit, but leaves the control itself
  // alone.
  EXPECT_EQ(size->intControl(), 9);
  EXPECT_NE(gApp->Log().Value().find("Converting file type...\r\nMaking file compatible with the Web Server "
                                     "Component.\tThe Web Server Component does not allow Slide\r\n"),
            std::string::npos)
      << gApp->Log().Value();

  // Again from the Project menu: the question answered Yes converts.
  answer = forms::vbYes;
  // Assigning the new watch destroys the earlier timer. The flag is reset and the new timer
  // started before the menu is used again.
  watch = WhenDialogShown("Convert File Type", ran, [&](forms::Form& f) {
    auto& d = dynamic_cast<frmFileType&>(f);
    webShown = Shown(*d.optPWQ)->isVisible();
    QWidget* both = Shown(*d.optBoth);
    QTest::mouseClick(both, Qt::LeftButton, {}, QPoint(8, both->height() / 2));
    QTest::mouseClick(Shown(*d.cmdConvert), Qt::LeftButton);
  });
  ClickMenuTool("&Project", "mnuProject", "1323");
  EXPECT_TRUE(ran);
  EXPECT_FALSE(webShown);
  EXPECT_EQ(doc.FileType(), 0);
  // Now the control has changed from 9 to 0, matching the change to Radio that the log reports.
  EXPECT_EQ(size->intControl(), 0);
  // Both messages are from the second command, as the list was empty after the first: the
  // question, then the notice that the file was modified.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].title, "Auto Convert");
  EXPECT_EQ(messages[1].prompt, "This file has been modified for compatibility.");
  EXPECT_TRUE(View().MainWindow().Enabled());
}

// The dialog shows address and port in two boxes while the settings keep one string. The first
// opening checks the joining, the second the splitting.
TEST_F(ProgramQtTest, TheWebSettingsCommandEditsTheHostAndPortThatTheDesignKeeps) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // File, then the compile submenu, then its tool.
  auto clickWebSettings = [&] { ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1322"); };
  // Cleared so that the flag read after OK tells of the dialog's change and not of the open.
  ProgramDocument().setDirty(false);
  bool ran = false;
  auto watch = WhenDialogShown("Pathwise Web Server Component Settings", ran, [&](forms::Form& f) {
    auto& d = dynamic_cast<frmPwqCompile&>(f);
    auto* host = Shown<QLineEdit>(*d.txtHostURL);
    auto* port = Shown<QLineEdit>(*d.txtPort);
    host->setFocus();
    QTest::keyClicks(host, "http://host");
    port->setFocus();
    QTest::keyClicks(port, "8080");
    QTest::mouseClick(Shown(*d.cmdOK), Qt::LeftButton);
  });
  clickWebSettings();
  EXPECT_TRUE(ran);
  WebCompileSettings* web = ProgramDocument().Host()->CompileSettings();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->HostUrl, "http://host:8080");
  EXPECT_TRUE(ProgramDocument().Dirty());

  // Opened again, it shows the address and the port apart.
  std::string shownHost, shownPort;
  watch = WhenDialogShown("Pathwise Web Server Component Settings", ran, [&](forms::Form& f) {
    auto& d = dynamic_cast<frmPwqCompile&>(f);
    shownHost = Shown<QLineEdit>(*d.txtHostURL)->text().toStdString();
    shownPort = Shown<QLineEdit>(*d.txtPort)->text().toStdString();
    forms_qt_testing::SaveGrab(forms_qt::WidgetOf(f), "pwqdesigner_web_settings.png");
    // Left with Cancel, since this time the dialog is opened for reading alone.
    QTest::mouseClick(Shown(*d.cmdCancel), Qt::LeftButton);
  });
  clickWebSettings();
  EXPECT_TRUE(ran);
  EXPECT_EQ(shownHost, "http://host");
  EXPECT_EQ(shownPort, "8080");
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The wizard runs in a separate runtime and is led page by page to a finished decision. The table
// gives the pages in the order the tree should show them; afterwards the design, the canvas and
// the control preview are compared with the answers given.
TEST_F(ControlWizardQtTest, ThePagesAddADecisionWithItsSquareGroupAndLinkAndTheControlPreviewShowsIt) {
  // A new tree starts the wizard on its Start decision.
  Open();
  ASSERT_TRUE(wizard->Running()) << Reports();
  ASSERT_TRUE(runtime);
  // With a real display the page window is looked for and later closed by keys sent from outside.
  // Without one there is no window to send keys to, and the run is stopped by a call.
  const bool display = std::getenv("DISPLAY") != nullptr;
  if (display) {
    // The search waits for a visible window with exactly this title and gives 0 once it is found,
    // so the exit code is the check.
    EXPECT_EQ(std::system("xdotool search --sync --onlyvisible --name '^Control Wizard$' >/dev/null"), 0);
  }
  // Each page as the tree shows it, and the answer given there (none: Next only).
  const struct {
    const char* page;
    // An empty value stands for a page that is left with Next and no answer.
    Variant answer;
  } steps[] = {
      {"Start", Variant(true)},
      {"pwq_rvq", Variant("Desktop Component Only")},
      {"rvq_settings", Variant("Stand Alone")},
      {"Task", Variant("Add a new control")},
      // A name the design has is refused: the tree goes to its Rename page.
      {"DecisionName", Variant("Start")},
      {"Rename", Variant()},
      {"DecisionName", Variant("Age")},
      {"CTLType", Variant("StringBox")},
      {"TextDefaultValue", Variant("none")},
      {"Caption", Variant("Your age")},
      {"PicturesList", Variant()},
      {"help_rvq", Variant()},
      {"IncludeDecisionList", Variant()},
      {"IncludeAvailable", Variant("Start")},
      {"IncludeThisList", Variant()},
      {"AddLinkValue", Variant("LinkFrom")},
      {"LinkFrom", Variant("Start")},
      {"Save", Variant()},
  };
  for (const auto& step : steps) {
    // Checked before answering, so a wrong turn in the tree stops the test at the page where it
    // happened and not several pages later.
    ASSERT_EQ(PageOf(), step.page) << Reports();
    // This page takes two entries. The heading is set directly in the runtime's decision first,
    // because answering the caption moves on to the next page.
    if (std::string(step.page) == "Caption") {
      runtime->App()->Model()->Decisions()->Item(Variant("Heading"))->setData(Variant("How old are you?"));
    }
    if (step.answer.IsEmpty()) {
      Next();
    } else {
      Answer(step.page, step.answer);
    }
    // The choice of a stand-alone desktop component must reach the open design while the wizard is
    // still running, not at its end.
    if (std::string(step.page) == "rvq_settings") {
      EXPECT_EQ(dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().FileType(), 2);
    }
  }
  ASSERT_EQ(PageOf(), "Again") << Reports();

  CmDecisionManager& decisions = *gApp->Decisions();
  ASSERT_TRUE(decisions.Exists(Variant("Age"))) << Reports();
  auto age = decisions.Item(Variant("Age"));
  auto start = decisions.Item(Variant("Start"));
  // Number 2, as Start has 1. The square on the board and the control in the preview are found by
  // this number further down.
  EXPECT_EQ(age->intID(), 2);
  EXPECT_EQ(age->strControl(), "StringBox");
  EXPECT_EQ(age->Caption(), "Your age");
  EXPECT_EQ(age->Heading(), "How old are you?");
  EXPECT_EQ(automation::CStr(age->DefaultValue()), "none");
  // The group is named after the decision whose page the new one shares, which follows from
  // "Start" given on the page IncludeAvailable.
  EXPECT_EQ(age->strGroup(), "Start");
  // Asserted before the first line is read; the collection counts from 1.
  ASSERT_GE(start->OptsAndActs()->Count(), 1);
  EXPECT_EQ(automation::CStr(start->OptsAndActs()->Item(Variant(int32_t(1)))), "!GO Age");
  auto square = canvas->Board().Entities()->Item(Variant("2"));
  ASSERT_TRUE(square);
  EXPECT_EQ(square->Label(), "Age");
  EXPECT_TRUE(wizard->Running());

  Answer("Again", Variant("Finish"));
  if (display) {
    // Close (the Finish button of the end page) in the page window ends the
    // run from there.
    ASSERT_EQ(KeysIn("Control Wizard", "alt+c"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard->Running(); }, 20000));
  } else {
    // Without a window to close, the run is ended from the designer's side; the checks that follow
    // hold for both ways.
    wizard->StopWizard();
  }
  EXPECT_FALSE(wizard->Running());
  EXPECT_FALSE(canvas->Disabled());

  // The control preview shows the new decision with the one it shares its page with.
  auto& preview = dynamic_cast<CvCtlPreview&>(View().CtlPreview());
  preview.Show();
  decisions.SetSelectedDecision(Variant("Age"));
  QApplication::processEvents();
  // Events waiting from the change of selection are handled first, then the preview is drawn anew
  // and given another round to settle before its controls are looked up.
  preview.Update();
  QApplication::processEvents();
  auto control = ControlOfDecision(*preview.Pane().ControlPort1, 2);
  ASSERT_TRUE(control) << preview.Pane().lblStatus->Caption();
  EXPECT_EQ(automation::CStr(control->Get("Caption", Variant(int16_t(0)))), "Your age");
  EXPECT_TRUE(ControlOfDecision(*preview.Pane().ControlPort1, 1)) << "Start shares the page";
  QWidget* pane = forms_qt::WidgetOf(preview.Pane());
  ASSERT_NE(pane, nullptr);
  forms_qt_testing::SaveGrab(pane, "control_wizard_preview.png");
  EXPECT_EQ(Reports(), "");
}

TEST_F(ControlWizardQtTest, OpeningADesignWithoutATreeStartsTheWizardOnItsStartDecisionAtAFirstStart) {
  // A first start of the designer turns "StartDecisionBuilderOnNew" on.
  Open();
  // The report of the runtime and the first message box go into the failure text, since either can
  // hold the reason why the wizard did not start.
  ASSERT_TRUE(wizard->Running()) << Reports() << (messages.empty() ? "" : messages.front().prompt);
  EXPECT_NE(wizard->hWnd(), 0);
  EXPECT_TRUE(canvas->Disabled());
  ASSERT_TRUE(wizard->WorkingDecision());
  // The wizard has taken Start as its subject although nobody selected it or called a tool, which
  // is what sets this start apart from one by the menu.
  EXPECT_EQ(wizard->WorkingDecision()->strID(), "Start");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Reports(), "");
  // Exit stops it.
  ASSERT_TRUE(ExitProgram());
  // The wizard object is still there after the exit and can be asked: the run is over and no
  // window handle is left.
  EXPECT_FALSE(wizard->Running());
  EXPECT_EQ(wizard->hWnd(), 0);
}

// Started from the Help menu, the wizard must work on the selected decision, but on a copy of it,
// so that the design's own decision is not changed while the run is under way.
TEST_F(ControlWizardQtTest, TheControlWizardToolStartsTheWizardOnACopyOfTheSelectedDecision) {
  Open();
  // The first start has already set the wizard going on Start; that run must be over before the
  // tool can begin one of its own.
  StopFirstRun();
  canvas->Tree()->AddNew(200, 0, 1, "B");
  gApp->Decisions()->SetSelectedDecision(Variant("B"));
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1401");
  ASSERT_TRUE(wizard->Running()) << Reports() << (messages.empty() ? "" : messages.front().prompt);
  EXPECT_NE(wizard->hWnd(), 0);
  EXPECT_TRUE(canvas->Disabled());
  EXPECT_TRUE(wizard->StartedWithSelection());
  ASSERT_TRUE(wizard->WorkingDecision());
  EXPECT_EQ(wizard->WorkingDecision()->strID(), "B");
  // The name is equal and the pointer is not: the same decision by content, in an object of its
  // own.
  EXPECT_NE(wizard->WorkingDecision(), gApp->Decisions()->Item(Variant("B"))) << "a copy";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Reports(), "");
}

// The wizard's page window, a window of its own runvale3, opens centred over
// the designer's main window wherever that stands, not over the screen.
TEST_F(ControlWizardQtTest, TheWizardsWindowOpensCentredOverTheMainWindow) {
  Open();
  StopFirstRun();
  forms::Form& main = View().MainWindow();
  // Puts the window in the upper left corner with a size of 620 by 460 pixels. Its centre, near
  // (310, 230), then differs from the centre of a larger screen, so centring over the screen would
  // be noticed.
  main.Move(0, 0, forms_qt::Twips(620), forms_qt::Twips(460));
  QApplication::processEvents();
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1401");
  ASSERT_TRUE(wizard->Running()) << Reports() << (messages.empty() ? "" : messages.front().prompt);
  auto page = runtime->App()->View();
  // One pixel in twips is the tolerance, because positions are rounded to whole pixels on the way
  // between the two processes.
  const float pixel = forms_qt::Twips(1);
  EXPECT_NEAR(page->Left() + page->Width() / 2, main.Left() + main.Width() / 2, pixel);
  EXPECT_NEAR(page->Top() + page->Height() / 2, main.Top() + main.Height() / 2, pixel);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Reports(), "");
}

// The wizard is started by adding a control with the mouse, with no menu involved. The second half
// checks the lock on the canvas while the wizard runs.
TEST_F(ControlWizardQtTest, AControlAddedWithTheMouseStartsTheWizardWhileTheStartSettingIsOn) {
  Open();
  StopFirstRun();
  ClickButton("barDecisionTree", "1002");
  // The count is taken after the tool is chosen and before the click, so the increase by one
  // belongs to the click.
  const int32_t before = gApp->Decisions()->Count();
  QWidget* board = forms_qt::WidgetOf(*canvas->EditorForm().Plotboard1);
  ASSERT_NE(board, nullptr);
  QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->rect().center());
  QApplication::processEvents();
  ASSERT_EQ(gApp->Decisions()->Count(), before + 1);
  ASSERT_TRUE(wizard->Running()) << Reports() << (messages.empty() ? "" : messages.front().prompt);
  EXPECT_TRUE(canvas->Disabled());
  auto added = gApp->Decisions()->Selected();
  ASSERT_TRUE(added);
  // Compared by name, as the wizard works on a copy and the pointers need not be equal.
  EXPECT_EQ(wizard->WorkingDecision()->strID(), added->strID());
  // While the wizard runs a click on the canvas adds nothing.
  QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->rect().center() + QPoint(60, 60));
  QApplication::processEvents();
  EXPECT_EQ(gApp->Decisions()->Count(), before + 1);
  EXPECT_EQ(Reports(), "");
}

// The design keeps its web settings; the web compile takes those of the
// design that is open, and a closed design's address is gone.
// A clean compile leaves no log of an earlier, failed compile beside the file.
TEST_F(ProgramQtTest, ACleanWebCompileRemovesTheLogOfTheFailedCompileBeforeIt) {
  // The design is arranged so that the compile finds nothing to warn about, and a log from an
  // earlier compile is placed beside it. The success message and the disappearance of that log are
  // the result.
  ASSERT_TRUE(Main(Run(), MakeDesign("laptops.pwv", "laptops")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // The one page leads on to itself: nothing to warn about.
  auto start = gApp->Decisions()->Item(Variant("Start"));
  // The options made by the open are dropped and both are given a !GO. The target is Start itself,
  // so no further decision is needed.
  start->EmptyOptsAndActs();
  for (const char* line : {".^Checked", "!GO Start", ".^Unchecked", "!GO Start"})
    start->OptsAndActs()->Add(Variant(std::string(line)));
  const std::filesystem::path log = dir / "laptops.log";
  {
    // Written in a block of its own so that the stream is closed and the file on the disk before
    // the compile begins.
    std::ofstream stale(log, std::ios::binary);
    stale << "Error. Invalid Expression\r\n\tSource: Start.Options and Actions: \r\n\r\n";
  }
  const std::string target = (dir / "laptops.pwq").string();
  {
    ScriptedSaves saves({target});
    answer = forms::vbYes;  // the design saved for the web first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  ASSERT_FALSE(messages.empty());
  // Another message than the 12512 with which compiles that had warnings end in the tests above.
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12513));
  EXPECT_TRUE(std::filesystem::exists(target));
  // Opened before the check so that a log still there can be printed with it; with the file gone,
  // the stream gives an empty text.
  std::ifstream left(log, std::ios::binary);
  EXPECT_FALSE(std::filesystem::exists(log)) << std::string((std::istreambuf_iterator<char>(left)), {});
}

// The first run enters web settings and saves them with the design, the second compiles with what
// it read from the file. Closing the design then has to empty them, so that they do not leak into
// the next one.
TEST_F(ProgramQtTest, TheWebCompileTakesTheOpenDesignsWebSettingsAndClosingForgetsItsAddress) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  auto showSettings = [&] { ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1322"); };
  {
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    // The type is set to the web so that the later compile for the web has nothing to convert.
    ProgramDocument().setFileType(1);
    bool ran = false;
    auto watch = WhenDialogShown("Pathwise Web Server Component Settings", ran, [&](forms::Form& f) {
      auto& d = dynamic_cast<frmPwqCompile&>(f);
      Shown<QLineEdit>(*d.txtHostURL)->setFocus();
      QTest::keyClicks(Shown<QLineEdit>(*d.txtHostURL), "http://host");
      Shown<QLineEdit>(*d.txtTemplate)->setFocus();
      QTest::keyClicks(Shown<QLineEdit>(*d.txtTemplate), "page.htm");
      QTest::mouseClick(Shown(*d.chkEarlyFinish), Qt::LeftButton);
      QTest::mouseClick(Shown(*d.cmdOK), Qt::LeftButton);
    });
    showSettings();
    ASSERT_TRUE(ran);
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // Checks that the settings came back from the file; otherwise a missing template in the web file
  // could be blamed on the compile.
  ASSERT_EQ(ProgramDocument().Host()->CompileSettings()->Template, "page.htm");
  const std::string target = (dir / "tree.pwq").string();
  {
    ScriptedSaves saves({target});
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("<EarlyFinish>On</EarlyFinish>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Template>page.htm</Template>"), std::string::npos) << text;

  // Closed, the design's address and early finish are gone from the settings
  // that the next design is saved and compiled with.
  ClickMenuTool("&File", "mnuFile", "103");
  // The settings belong to the host and can be read with no design open. They are asked for again
  // after the close and not through a pointer from before.
  WebCompileSettings* web = ProgramDocument().Host()->CompileSettings();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->HostUrl, "");
  EXPECT_FALSE(web->EarlyFinish);
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Fixture for wizards that run in a runtime process of their own. Tests choose the program folder
// in which the wizard file is looked for, and the fixture puts the process-wide path back and
// waits for runtimes to end, so that one test does not hand its state to the next.
class WizardProgramQtTest : public ProgramQtTest {
 protected:
  void SetUp() override {
    // The base sets up first; the path is remembered before a test can change it.
    ProgramQtTest::SetUp();
    folder = forms::TheApp().Path();
  }
  void TearDown() override {
    // The folder is copied to a local because the base's TearDown comes before its last use here.
    const std::filesystem::path run = dir / "run";
    ProgramQtTest::TearDown();
    forms::TheApp().setPath(folder);
    // Waits up to thirty seconds for runtimes of this test to end, with the event loop running. It
    // leaves as soon as none is left.
    for (int i = 0; i < 3000 && !designer::Runtimes(run).empty(); ++i) QTest::qWait(10);
  }
  // The program folder: where the built wizard files are, or an empty one.
  void ProgramFolder(bool built) {
    // True points to the folder with the built wizard files; false makes a folder without them
    // under the test's own directory, which brings about the missing-file report.
    if (built) {
      forms::TheApp().setPath(PW_PROGRAM_DIR);
    } else {
      std::filesystem::create_directories(dir / "program");
      forms::TheApp().setPath((dir / "program").string());
    }
  }
  // The qualified name is needed: inside the class, plain Runtimes means this member, which would
  // call itself.
  std::vector<pid_t> Runtimes() { return designer::Runtimes(dir / "run"); }
  forms::Tool& Tool(const char* band, const char* key) { return View().ActiveBar().Bands(band).Tools().Item(key); }
  // The application's path as it was before the test, held for TearDown.
  std::string folder;
};

// The same tool is used twice, first without the wizard's file and then with it. The failure must
// leave nothing running and the canvas usable; the success must disable the canvas and be ended by
// the program's exit.
TEST_F(WizardProgramQtTest, TheActionWizardOfTheHelpMenuRunsInItsOwnRuntimeAndAMissingFileIsReported) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  gApp->Decisions()->setSelected(gApp->Decisions()->Item(Variant("Start")));
  ASSERT_NE(gApp->ActionBuilder(), nullptr);

  // No wizard file in the program folder: the runtime's text, nothing running.
  ProgramFolder(false);
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1400");
  ASSERT_EQ(messages.size(), 1u) << gApp->Log().Value();
  EXPECT_EQ(messages[0].title, "Error running wizard");
  EXPECT_NE(messages[0].prompt.find((dir / "program" / "ActionBuilder.rvq").string()), std::string::npos)
      << messages[0].prompt;
  EXPECT_FALSE(gApp->ActionBuilder()->Running());
  EXPECT_FALSE(Canvas().Disabled());
  // The failed runtime is another process and takes its time to end, so it is polled before the
  // check.
  for (int i = 0; i < 3000 && !Runtimes().empty(); ++i) QTest::qWait(10);
  EXPECT_TRUE(Runtimes().empty()) << "the failed run's runtime ends";

  // The built file: the run is under way with the canvas disabled, and the
  // designer's shut-down stops it.
  ProgramFolder(true);
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1400");
  // The count still stands at one, from the first attempt: the second start added no message.
  EXPECT_EQ(messages.size(), 1u) << messages.back().prompt;
  EXPECT_TRUE(gApp->ActionBuilder()->Running());
  EXPECT_TRUE(Canvas().Disabled());
  EXPECT_EQ(Runtimes().size(), 1u);
  EXPECT_TRUE(Tool("barStandard", "104").Enabled()) << "only the canvas is off";
  ASSERT_TRUE(ExitProgram());
  for (int i = 0; i < 3000 && !Runtimes().empty(); ++i) QTest::qWait(10);
  EXPECT_TRUE(Runtimes().empty());
}

// Unlike the action wizard, the tutorial turns off the tools too. Its runtime is killed from
// outside to show that the designer notices the end by itself, brings the tools back and keeps the
// open design.
TEST_F(WizardProgramQtTest, TheTutorialOfTheHelpMenuDisablesTheToolsAndLeavesTheDocumentWhenItEnds) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), path));
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ProgramFolder(true);
  ASSERT_TRUE(Tool("barStandard", "104").Enabled());
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1402");
  ASSERT_NE(gApp->GettingStarted(), nullptr);
  EXPECT_TRUE(gApp->GettingStarted()->Running()) << (messages.empty() ? "" : messages[0].prompt);
  EXPECT_FALSE(Tool("barStandard", "104").Enabled());
  // The process number is needed for the kill below, and exactly one runtime must be there so that
  // the right one is hit.
  const std::vector<pid_t> runtimes = Runtimes();
  ASSERT_EQ(runtimes.size(), 1u);
  // The runtime goes away: the tutorial ends, the tools come back and the
  // document stays.
  ::kill(runtimes[0], SIGKILL);
  // The end is noticed through the runtime watch while events run, so it is awaited for up to
  // twenty seconds.
  ASSERT_TRUE(QTest::qWaitFor([] { return !gApp->GettingStarted()->Running(); }, 20000));
  EXPECT_TRUE(Tool("barStandard", "104").Enabled());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Error running wizard");
  EXPECT_EQ(dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().Path(), path);
}

TEST_F(WizardProgramQtTest, AtTheFirstStartUpTheTutorialRunsAndOpensTheCommandLinesDocumentAtItsEnd) {
  // Set before Run() puts the services together; the program folder is chosen early for the same
  // reason, as the tutorial starts within Main.
  tutorialAtStartUp = true;
  ProgramFolder(true);
  const std::string path = MakeDesign("tree.pwv", "tree");
  // Run() is called apart from Main here, so that the watch can be installed in between: this time
  // a runtime is launched during the start itself.
  StartUpServices services = Run();
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(Main(services, path));
  ASSERT_TRUE(gApp->GettingStarted()->Running()) << (messages.empty() ? "" : messages[0].prompt);
  auto& doc = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  EXPECT_NE(doc.Path(), path) << "the document opens when the tutorial ends";
  const std::vector<pid_t> runtimes = Runtimes();
  ASSERT_EQ(runtimes.size(), 1u);
  ::kill(runtimes[0], SIGKILL);
  ASSERT_TRUE(QTest::qWaitFor([] { return !gApp->GettingStarted()->Running(); }, 20000))
      << messages.size() << gApp->Log().Value() << Runtimes().size();
  // Asked for again and not read through doc, as opening the design may have changed which
  // document the model holds.
  EXPECT_EQ(dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().Path(), path);
}

// The wizard is started from inside a modal dialog. It must leave that dialog usable, go on
// running after the dialog is cancelled, and end with the program.
TEST_F(WizardProgramQtTest, TheDecisionPropertiesDialogsButtonStartsTheActionWizardForTheDialog) {
  ASSERT_TRUE(Main(Run(), MakeDesign("props.pwv", "props")));
  wiring->setRuntimeWatch(QtRuntimeWatch());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ProgramFolder(true);
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  gApp->Decisions()->setSelected(start);
  bool shown = false, running = false;
  WhenFormShown<frmDecisionProperties>(
      [&](frmDecisionProperties& dialog) {
        auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*dialog.tabProperties));
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QApplication::processEvents();
        ClickWidget(*dialog.cmdActionWizard);
        // Noted while the dialog is still up; the test reads it after ShowModal has returned.
        running = gApp->ActionBuilder()->Running();
        EXPECT_TRUE(forms_qt::WidgetOf(dialog)->isVisible()) << "the dialog stays usable";
        ClickWidget(*dialog.cmdCancel);
      },
      shown);
  // The dialog gets its decision and is shown directly, without the canvas; ShowModal comes back
  // when the handler has clicked Cancel.
  DecisionProperties().setDecision(start);
  DecisionProperties().ShowModal(&View().MainWindow());
  ASSERT_TRUE(shown);
  EXPECT_TRUE(running) << (messages.empty() ? gApp->Log().Value() : messages[0].prompt);
  EXPECT_EQ(Runtimes().size(), 1u);
  ASSERT_TRUE(ExitProgram());
  for (int i = 0; i < 3000 && !Runtimes().empty(); ++i) QTest::qWait(10);
  EXPECT_TRUE(Runtimes().empty());
}

}  // namespace
}  // namespace designer

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>

#include "decisiondialogs/frmDecisionProperties.h"
#include "properties/CvProperties.h"

namespace designer {
namespace {

// The row of the caption in the report list's widget.
QTreeWidgetItem* PropertyRow(QTreeWidget& t, const char* caption) {
  // Looks through the top level of the list alone and compares the first column exactly. Null
  // means that the decision's control has no such property row.
  for (int i = 0; i < t.topLevelItemCount(); ++i)
    if (t.topLevelItem(i)->text(0) == caption) return t.topLevelItem(i);
  return nullptr;
}

// Brings the row into view and clicks it as a user would. A missing row fails the test but leaves
// only this function, so the caller goes on.
void ClickPropertyRow(QTreeWidget& t, const char* caption) {
  QTreeWidgetItem* row = PropertyRow(t, caption);
  ASSERT_NE(row, nullptr) << caption;
  // A click on a row outside the viewport would miss it. The rectangle is asked for after the
  // scrolling has been carried out.
  t.scrollToItem(row);
  QApplication::processEvents();
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(row).center());
  QApplication::processEvents();
}

// One decision is followed through the docked properties window: its rows and tabs, a rename in
// the entry box, the editor vanishing when the list is scrolled, and the button that opens the
// properties dialog. The size of the window is changed in between and put back.
TEST_F(ProgramQtTest, ThePropertiesWindowDockedInItsBandEditsTheSelectedDecision) {
  ASSERT_TRUE(Main(Run(), MakeDesign("props.pwv", "props")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::shared_ptr<CmDecisionItem> start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  // A number box has the rows Minimum and Maximum, which the expected list ends with.
  start->setIntControl(ctlNumBox);
  start->setMin("1");
  start->setMax("10");
  // A desktop design.
  dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().setFileType(2);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  auto* properties = dynamic_cast<CvProperties*>(&View().Properties());
  ASSERT_NE(properties, nullptr);

  // Tool 306 shows the band with the window docked in it.
  if (!mirror->DockOf(bars.Bands("barProperties"))->isVisible()) ClickMenuTool("&View", "mnuView", "306");
  QDockWidget* dock = mirror->DockOf(bars.Bands("barProperties"));
  ASSERT_TRUE(dock && dock->isVisible());
  EXPECT_TRUE(bars.Bands("mnuView").Tools().Item("306").Checked());
  QWidget* pane = forms_qt::WidgetOf(properties->Window());
  ASSERT_TRUE(pane && dock->isAncestorOf(pane));
  EXPECT_TRUE(properties->Visible());
  // Selecting nothing first makes the second call a change, so the window fills itself with the
  // values set above.
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  EXPECT_EQ(bars.Bands("barProperties").Caption(), "Start : Properties Window");

  auto* list = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*properties->Window().lvwProp));
  ASSERT_TRUE(list && list->isVisible());
  std::vector<std::string> rows;
  // Rows are read in the order shown, and the comparison covers order and number as well as the
  // names.
  for (int i = 0; i < list->topLevelItemCount(); ++i) rows.push_back(list->topLevelItem(i)->text(0).toStdString());
  EXPECT_EQ(rows, (std::vector<std::string>{"Build", "Input Interface", "ID", "Control Name", "Displayed Controls",
                                            "Control Caption", "Picture", "Default Value", "Help ID", "Left", "Top",
                                            "Size", "Minimum", "Maximum"}));
  EXPECT_EQ(PropertyRow(*list, "Input Interface")->text(1), "NumBox");
  EXPECT_EQ(PropertyRow(*list, "Maximum")->text(1), "10");
  forms_qt_testing::SaveGrab(pane, "program_properties_numbox.png");
  // The tabs show their captions whole; a strip narrower than them scrolls.
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*properties->Window().TabStrip1));
  ASSERT_TRUE(tabs && tabs->isVisible());
  EXPECT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(1), "Page Header");
  for (int i = 0; i < 3; ++i)
    EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;

  // A click on Control Name opens the entry box over the value column.
  ClickPropertyRow(*list, "Control Name");
  QWidget* editor = forms_qt::WidgetOf(*properties->Window().aeeEdit);
  ASSERT_TRUE(editor && editor->isVisible());
  // Control Name has no buttons.
  EXPECT_FALSE(forms_qt::WidgetOf(properties->Window().aeeEdit->Button())->isVisible());
  const QRect row = list->visualItemRect(PropertyRow(*list, "Control Name"));
  // Both corners are expressed in the pane's coordinates and subtracted, which gives the editor's
  // place relative to the list.
  const QPoint at = editor->mapTo(pane, QPoint(0, 0)) - list->mapTo(pane, QPoint(0, 0));
  EXPECT_GE(at.x(), list->header()->sectionPosition(1));
  // A row's rectangle counts from below the header, so the header's height is added before
  // comparing. A few pixels are allowed for frames.
  EXPECT_NEAR(at.y(), row.top() + list->header()->height(), 6);
  auto* line = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(properties->Window().aeeEdit->Entry()));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Start");
  forms_qt_testing::SaveGrab(pane, "program_properties_editor.png");
  // Typing and Enter rename the decision.
  line->setFocus();
  // The caret goes to the end, so that "Here" is added to "Start" and the new name is "StartHere".
  QTest::keyClick(line, Qt::Key_End);
  QTest::keyClicks(line, "Here");
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(start->strID(), "StartHere");
  EXPECT_EQ(PropertyRow(*list, "Control Name")->text(1), "StartHere");
  EXPECT_EQ(bars.Bands("barProperties").Caption(), "StartHere : Properties Window");
  // Return closes the entry box as well as storing the text, so the next click on a row starts
  // without an editor open.
  EXPECT_FALSE(editor->isVisible());

  // In a window too low for the rows, dragging the list's thumb hides the editor.
  properties->Window().setClientSize(properties->Window().ScaleWidth(), 2400);
  QApplication::processEvents();
  ASSERT_TRUE(properties->Window().PropListScrollBar());
  ClickPropertyRow(*list, "Picture");
  ASSERT_TRUE(editor->isVisible());
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The bar's own method for filling the option is protected, so the values that decide where the
  // thumb lies are copied by hand. The style then gives the thumb's rectangle.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
  // Built by hand so that the left button counts as held: a move has no button of its own, and
  // without the held button the bar would not take it for a drag.
  QMouseEvent drag(QEvent::MouseMove, QPointF(thumb.center() + QPoint(0, 12)),
                   bar->mapToGlobal(thumb.center() + QPoint(0, 12)), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(bar, &drag);
  QApplication::processEvents();
  EXPECT_GT(bar->value(), 0);
  // Checked before the button is released: the editor must go with the first movement, or it would
  // stand over a row it does not belong to.
  EXPECT_FALSE(editor->isVisible());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 12));
  QApplication::processEvents();
  // Scrolled back and made high again, so that the steps below find the rows and the button where
  // they can be clicked.
  bar->setValue(0);
  properties->Window().setClientSize(properties->Window().ScaleWidth(), 4890);
  QApplication::processEvents();

  // "build" on Input Interface opens the decision properties dialog on "control".
  ClickPropertyRow(*list, "Input Interface");
  forms::CommandButton* build = properties->Window().aeeEdit->KeyedButton("build");
  ASSERT_NE(build, nullptr);
  auto* buildButton = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*build));
  ASSERT_TRUE(buildButton && buildButton->isVisible());
  std::string tab;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Asks for the dialog only if it exists already, so that looking for it does not create it.
    auto* dialog = dynamic_cast<frmDecisionProperties*>(DecisionPropertiesIfMade());
    QWidget* w = dialog ? forms_qt::WidgetOf(*dialog) : nullptr;
    if (!w || !w->isVisible()) return;
    poll.stop();
    // The key of the current tab is read while the dialog is open; it tells that the dialog was
    // opened on the page for the row's property.
    tab = dialog->tabProperties->TabKey(dialog->tabProperties->Tab());
    forms_qt_testing::SaveGrab(w, "program_properties_dialog.png");
    QTest::mouseClick(forms_qt::WidgetOf(*dialog->cmdCancel), Qt::LeftButton);
  });
  poll.start(50);
  // Stays in the dialog's modal loop until the timer has clicked Cancel.
  QTest::mouseClick(buildButton, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(tab, "control");
  // The dialog was cancelled, so the control is still the number box.
  EXPECT_EQ(start->intControl(), ctlNumBox);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The design is not saved between the runs, so the switch has to be kept with the program's
// settings when it exits. It is found off first, which makes true in the second run meaningful.
TEST_F(ProgramQtTest, ThePropertiesWindowKeepsItsAutomaticSpellCheckBetweenRuns) {
  const std::string path = MakeDesign("spell.pwv", "spell");
  {
    ASSERT_TRUE(Main(Run(), path));
    auto* properties = dynamic_cast<CvProperties*>(&View().Properties());
    ASSERT_NE(properties, nullptr);
    EXPECT_FALSE(properties->AutoSpellCheck());
    properties->setAutoSpellCheck(true);
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  auto* properties = dynamic_cast<CvProperties*>(&View().Properties());
  ASSERT_NE(properties, nullptr);
  EXPECT_TRUE(properties->AutoSpellCheck());
}

// A person's double click on a tree row: a click, then the second press.
void DoubleClickAt(QWidget* viewport, QPoint at) {
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// The heading is edited with keys and the Format band, the options tree by dialog and by label.
// Each edit is checked on the decision, where it arrives at its own time: the heading on leaving
// the tab, the options as they are changed.
TEST_F(ProgramQtTest, ThePageHeaderAndTheOptionsTreeAreEditedInTheDockedPropertiesWindow) {
  const std::string path = MakeDesign("header.pwv", "header");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::shared_ptr<CmDecisionItem> start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  start->setIntControl(ctlRadio);
  start->setHeading("Choose a drink");
  auto lines = std::make_shared<automation::Collection>();
  for (const char* line : {"^Tea", "!GO Next", "^Coffee"}) lines->Add(Variant(line));
  start->setOptsAndActs(lines);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  ClickMenuTool("&View", "mnuView", "306");
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  auto& properties = dynamic_cast<CvProperties&>(View().Properties());
  ASSERT_TRUE(mirror->DockOf(bars.Bands("barProperties"))->isVisible());
  auto* tabs = static_cast<QTabBar*>(forms_qt::WidgetOf(*properties.Window().TabStrip1));
  ASSERT_TRUE(tabs && tabs->isVisible());
  EXPECT_TRUE(mirror->DockOf(bars.Bands("barProperties"))->isAncestorOf(tabs));

  // Entering Page Header shows the Format band.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QApplication::processEvents();
  ASSERT_NE(mirror->ToolBarOf(bars.Bands("barFormat")), nullptr);
  EXPECT_TRUE(mirror->ToolBarOf(bars.Bands("barFormat"))->isVisible());

  // "drink" selected with keys, then tool 504: bold in the editor, the tool checked.
  auto* edit = static_cast<QTextEdit*>(forms_qt::WidgetOf(*properties.Window().rtbHeading));
  ASSERT_TRUE(edit && edit->isVisible());
  QTest::keyClick(edit, Qt::Key_End);
  // Five steps to the left with Shift held, one for each letter of "drink".
  for (int i = 0; i < 5; ++i) QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(properties.RTFObject().SelText(), "drink");
  const forms::Tool& bold = bars.Bands("barFormat").Tools().Item("504");
  EXPECT_FALSE(bold.Checked());
  ClickButton("barFormat", "504");
  QApplication::processEvents();
  EXPECT_TRUE(bold.Checked());
  QTextCursor inDrink(edit->document());
  // "Choose a " is nine characters long, and a cursor reports the format of the character before
  // it. Position 10 therefore tells about the "d", the first bold letter.
  inDrink.setPosition(10);
  EXPECT_EQ(inDrink.charFormat().fontWeight(), QFont::Bold);
  forms_qt_testing::SaveGrab(Window(), "program_page_header.png");
  // A selection partly bold checks the tool; a plain one unchecks it.
  QTest::keyClick(edit, Qt::Key_End);
  // Seven steps take in "a drink": two plain characters and five bold ones.
  for (int i = 0; i < 7; ++i) QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(bold.Checked());
  QTest::keyClick(edit, Qt::Key_Home);
  // One step from the start selects the "C" alone, which is plain, so the tool has to lose its
  // check.
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_FALSE(bold.Checked());

  // Options and Actions: the header was stored on leaving its tab.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  QApplication::processEvents();
  // The bold letters are stored as markup in the heading, and nothing outside the selection is
  // wrapped.
  EXPECT_EQ(start->Heading(), "Choose a <B>drink</B>");
  auto* tree = static_cast<QTreeWidget*>(forms_qt::WidgetOf(*properties.Window().tvwOptions));
  ASSERT_TRUE(tree && tree->isVisible());
  tree->expandAll();
  QApplication::processEvents();
  // Searches afresh on each call, because edits may replace rows and a kept pointer could refer to
  // one that is gone. Null when no row has exactly this text.
  auto item = [tree](const char* text) {
    auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  };

  // A double click on an action opens the one-line editor on it.
  std::optional<bool> oneLine;
  std::string shown;
  // Sets the reply to the next advanced editor: with a text it is entered and confirmed, without
  // one the editor is cancelled. The text is captured by value because the hook runs after this
  // lambda has returned; the notes go into variables of the test.
  auto answer = [&](std::optional<std::string> text) {
    forms::SetModalHook([&, text](forms::Form& f) {
      auto& d = dynamic_cast<frmAdvancedEdit&>(f);
      oneLine = d.OneLineMode();
      shown = d.mtxtEdit().Text();
      if (text) {
        d.mtxtEdit().setText(*text);
        d.cmdOK_Click();
      } else {
        d.cmdCancel_Click();
      }
    });
  };
  answer(std::string("!GO Last"));
  ASSERT_NE(item("!GO Next"), nullptr);
  DoubleClickAt(tree->viewport(), tree->visualItemRect(item("!GO Next")).center());
  // An empty optional means that no editor was opened, which a plain bool could not tell from the
  // full-text mode.
  ASSERT_TRUE(oneLine);
  EXPECT_TRUE(*oneLine);
  EXPECT_EQ(shown, "!GO Next");
  EXPECT_NE(item("!GO Last"), nullptr);

  // A label edit in the widget renames the node.
  properties.Window().tvwOptions->setSelectedItem(properties.Window().tvwOptions->TopNodes().front());
  ASSERT_TRUE(properties.Find("Coffee", false, false, false, "", false));
  QApplication::processEvents();
  auto* label = tree->findChild<QLineEdit*>();
  // The label being edited is a line editor inside the tree's widget, opened by the search for
  // "Coffee"; without it there is nothing to type into.
  ASSERT_NE(label, nullptr);
  label->selectAll();
  QTest::keyClicks(label, "^Cocoa");
  QTest::keyClick(label, Qt::Key_Return);
  // The new text reaches the tree after the key has been handled, so it is awaited for up to two
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return item("^Cocoa") != nullptr; }, 2000));
  std::vector<std::string> now;
  for (const auto& l : *start->OptsAndActs()) now.push_back(automation::CStr(l.item));
  // Both edits have reached the decision, "Next" to "Last" and "Coffee" to "Cocoa", and the
  // untouched option keeps its place.
  EXPECT_EQ(now, (std::vector<std::string>{"^Tea", "!GO Last", "^Cocoa"}));

  // A double click on the empty space opens the full-text editor.
  oneLine.reset();
  answer(std::nullopt);
  const QRect last = tree->visualItemRect(item("^Cocoa"));
  // A point 40 pixels below the last row is inside the viewport but on no row.
  DoubleClickAt(tree->viewport(), QPoint(last.left() + 5, last.bottom() + 40));
  ASSERT_TRUE(oneLine);
  EXPECT_FALSE(*oneLine);
  // In the text form options stand at the left, an action follows its option with a tab in front,
  // and each line ends in a carriage return and line feed.
  EXPECT_EQ(shown, "^Tea\r\n\t!GO Last\r\n^Cocoa\r\n");
  // The hook refers to variables of this test, so it must be gone before they are.
  forms::SetModalHook({});
  forms_qt_testing::SaveGrab(Window(), "program_options_tree.png");
}

}  // namespace
}  // namespace designer
