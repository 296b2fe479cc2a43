// The designer's selectors, test runs and validation as an author meets them
// in the real program: saves around a test run, the items a selector keeps
// through KILL actions in test mode and in runvale3, typing into a
// selector's cells, the validation log and the page header's markup.
#include <QTabBar>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "TestRunFixture.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"

namespace designer {
namespace {

TEST_F(TestRunQtTest, EverySaveKeepsTheEditsDuringAndAfterATestRunEndedInTheRuntimeWindow) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  Open(path);
  ASSERT_TRUE(Canvas().EditorLoaded());
  // The compile before the run asks to save the changed design first.
  answer = forms::vbYes;
  const gdi::Point start = StartCentre();
  DragSelectedSquare(60, 0);
  ASSERT_NE(StartCentre().x, start.x) << "the drag moved the square";
  ClickButton("barStandard", "104");
  EXPECT_FALSE(Doc().Dirty());

  ASSERT_TRUE(StartTestRun(false)) << Reports();
  // The runtime copies the file on a tick of its own; the start follows, and
  // with it the designer takes its working copy back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().StorageFile() != nullptr; }, 20000)) << Reports();
  ASSERT_TRUE(Tool("1302").Enabled());
  // An edit saved while the run goes on.
  DragSelectedSquare(0, 40);
  ClickButton("barStandard", "104");
  EXPECT_EQ(SaveFailures(), 0) << Reports();
  EXPECT_FALSE(Doc().Dirty());

  // Cancel in the runtime's page window ends the run from there.
  const std::vector<pid_t> runtimes = Runtimes(dir / "run");
  ASSERT_EQ(runtimes.size(), 1u);
  if (std::getenv("DISPLAY")) {
    ASSERT_EQ(InWindowOf(runtimes[0], "key Escape"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tool("1303").Enabled(); }, 20000)) << Reports();
  } else {
    ClickMenuTool("&Project", "mnuProject", "1302");
  }
  EXPECT_FALSE(Tool("1302").Enabled());
  DragSelectedSquare(40, 0);
  const gdi::Point moved = StartCentre();
  ClickButton("barStandard", "104");
  EXPECT_EQ(SaveFailures(), 0) << Reports();
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(Reports(), "");
  ASSERT_TRUE(ExitProgram());

  // The design holds the last move.
  Open(path);
  ASSERT_TRUE(Canvas().EditorLoaded());
  EXPECT_EQ(StartCentre().x, moved.x);
  EXPECT_EQ(StartCentre().y, moved.y);
  EXPECT_EQ(Reports(), "");
}

// A selector as a spreadsheet saves it (a byte-order mark first), with names
// that begin in five scripts beyond ASCII.
const char kCars[] =
    "\xEF\xBB\xBFName,Price,Seats\r\n"
    "\xC5\xA0koda Fabia,12500,5\r\n"  // Škoda
    "Mini,14000,4\r\n"
    "\xC5\xA0koda Octavia,13500,5\r\n"
    "Roadster,11000,2\r\n"
    "\xC3\x89"
    "clair,9000,5\r\n"                                             // Éclair
    "\xC3\x96lfilter,20000,5\r\n"                                  // Ölfilter
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1,8000,4\r\n"  // Ελλάδα
    "\xE6\x9D\xB1\xE4\xBA\xAC,10000,5\r\n"                         // 東京
    "Limo,40000,5\r\n";

const std::vector<std::string> kAllCars = {"\xC5\xA0koda Fabia",
                                           "Mini",
                                           "\xC5\xA0koda Octavia",
                                           "Roadster",
                                           "\xC3\x89"
                                           "clair",
                                           "\xC3\x96lfilter",
                                           "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                                           "\xE6\x9D\xB1\xE4\xBA\xAC",
                                           "Limo"};
// Left by Budget 15000 (PRICE > [[Budget]] goes, and NAME = "Roadster").
const std::vector<std::string> kWithinBudget = {"\xC5\xA0koda Fabia",
                                                "Mini",
                                                "\xC5\xA0koda Octavia",
                                                "\xC3\x89"
                                                "clair",
                                                "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                                                "\xE6\x9D\xB1\xE4\xBA\xAC"};
// Left by "5 seats" after that (SEATS < 5 goes).
const std::vector<std::string> kFiveSeats = {"\xC5\xA0koda Fabia", "\xC5\xA0koda Octavia",
                                             "\xC3\x89"
                                             "clair",
                                             "\xE6\x9D\xB1\xE4\xBA\xAC"};

class SelectorRunQtTest : public TestRunQtTest {
 protected:
  // The car chooser: Start, Budget (its KILLs actions of the decision, one by
  // the first column),
  // Seats (the KILL under its option "5 seats", the decision named like the
  // column), Result showing the selector, Finish.
  void OpenCarChooser() {
    path = MakeDesign("cars.pwv", "cars", {{"Cars", kCars}});
    Open(path);
    CvDecisionTree& canvas = Canvas();
    ASSERT_TRUE(canvas.Tree());
    canvas.Tree()->AddNew(200, 0, 1, "Budget");
    canvas.Tree()->AddNew(400, 0, 1, "Seats");
    canvas.Tree()->AddNew(600, 0, 1, "Result");
    canvas.Tree()->AddNew(800, 0, 1, "Finish");
    CmDecisionManager& decisions = *gApp->Decisions();
    SetDecision("Start", ctlCheck, {"!GO Budget"});
    SetDecision("Budget", ctlNumBox, {"!KILL Cars:PRICE > [[Budget]]", "!KILL Cars:NAME = \"Roadster\"", "!GO Seats"});
    decisions.Item(Variant("Budget"))->setMin("0");
    decisions.Item(Variant("Budget"))->setMax("100000");
    SetDecision("Seats", ctlRadio, {"^2 seats", "!GO Result", "^5 seats", "!KILL Cars:SEATS < 5", "!GO Result"});
    SetDecision("Result", ctlInfo, {"!GO Finish"});
    decisions.Item(Variant("Result"))->setHeading("Your cars: <<Cars>>");
    SetDecision("Finish", ctlDone, {});
    ClickButton("barStandard", "104");
    ASSERT_FALSE(Doc().Dirty());
  }
  // The item names the runtime's selector holds now.
  static std::vector<std::string> Left(const runvale::client::Application& app) {
    return app.Model()->KillList()->GetList("Cars");
  }
  // Answers the runtime's page as its user does and presses Next there.
  static void Answer(const runvale::client::Application& app, const std::string& page, const Variant& value) {
    ASSERT_EQ(PageOf(app), automation::UCase(page));
    auto shown = app.View()->CurrentDecisions();
    ASSERT_GE(shown->Count(), 1);
    if (!value.IsEmpty()) shown->Item(Variant(int32_t(1)))->setData(value);
    app.View()->setCurrentDecisions(*shown);
    app.Controller()->NextPage(true);
    QApplication::processEvents();
  }
  // The name of the runtime's page (a test run knows it by its key, in upper case).
  static std::string PageOf(const runvale::client::Application& app) {
    auto model = app.Model();
    return automation::UCase(model->Decisions()->Item(Variant(int32_t(model->CurrentDecision())))->strIdentifier());
  }
  std::string path;
};

TEST_F(SelectorRunQtTest, AStepThroughTestAppliesEveryKillAndThePaneListsWhatIsLeftAfterEachPage) {
  // The runtime reports only the pages its user turns in its own window.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the runtime's page window on a display";
  OpenCarChooser();
  std::shared_ptr<ClientRuntime> runtime;
  wiring->setTestRuntimes([&]() -> TestRuntimePtr {
    runtime = std::make_shared<ClientRuntime>(QtRuntimeWatch());
    return runtime;
  });
  ASSERT_TRUE(StartTestRun(true)) << Reports();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().StorageFile() != nullptr && runtime; }, 20000)) << Reports();
  auto app = runtime->App();
  const pid_t pid = pid_t(runtime->ProcessID());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageOf(*app) == "START"; }, 20000)) << PageOf(*app) << Reports();
  ShowPane("Cars");
  EXPECT_EQ(PaneItems(), kAllCars) << "the pane lists every item, whatever its first letter";

  // Each page answered in the page window and Next pressed there (Alt+N).
  // The designer marks the decision of the page shown "Current" once the
  // page window has it.
  const auto shown = [&](const char* name) {
    return QTest::qWaitFor([&] { return CurrentDecisions() == std::vector<std::string>{name}; }, 20000);
  };
  const auto turn = [&](const char* typed, const char* keys, const char* next) {
    if (*typed) {
      ASSERT_EQ(InWindowOf(pid, std::string("type --delay 40 ") + typed), 0) << typed;
    }
    ASSERT_EQ(InWindowOf(pid, std::string("key ") + keys), 0) << keys;
    ASSERT_TRUE(shown(next)) << ::testing::PrintToString(CurrentDecisions()) << Reports();
  };
  ASSERT_TRUE(shown("Start"));
  turn("", "alt+n", "Budget");
  // The number box where the page shows it, its 0 replaced.
  ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 340 96 click 1 key End BackSpace"), 0);
  turn("15000", "alt+n", "Seats");
  EXPECT_EQ(Left(*app), kWithinBudget);
  EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kWithinBudget; }, 5000))
      << ::testing::PrintToString(PaneItems());
  // "5 seats", the second option where the page shows it.
  ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 360 118 click 1"), 0);
  turn("", "alt+n", "Result");
  EXPECT_EQ(Left(*app), kFiveSeats);
  EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kFiveSeats; }, 5000))
      << ::testing::PrintToString(PaneItems());
  ClickMenuTool("&Project", "mnuProject", "1302");
  EXPECT_EQ(Reports(), "");
}

TEST_F(SelectorRunQtTest, TheCompiledWizardInRunvale3KeepsTheItemsThatEveryKillOfTheDesignLeaves) {
  OpenCarChooser();
  // The designer's editor shows the same items, under the property names.
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Cars");
  ASSERT_NE(editor, nullptr);
  std::vector<std::string> names = {"Name"};
  names.insert(names.end(), kAllCars.begin(), kAllCars.end());
  EXPECT_EQ(GridColumn(*editor, 0), names);
  EXPECT_EQ(GridColumn(*editor, 2), (std::vector<std::string>{"Seats", "5", "4", "5", "2", "5", "5", "4", "5", "5"}));
  const std::string target = (dir / "cars.rvq").string();
  {
    auto dialogs = std::make_shared<test::FakeFileDialogs>();
    dialogs->answers = {target};
    auto before = forms::CurrentDialogService();
    forms::SetDialogService(dialogs);
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
    forms::SetDialogService(before);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(std::filesystem::exists(target)) << Reports();
  auto wizard = runvale::client::Application::Create();
  wizard->setRulesFile(target);
  wizard->StartWizard();
  wizard->Controller()->NextPage();
  EXPECT_EQ(Left(*wizard), kAllCars) << "every item, whatever its first letter";
  Answer(*wizard, "Start", Variant());
  Answer(*wizard, "Budget", Variant("15000"));
  EXPECT_EQ(Left(*wizard), kWithinBudget);
  Answer(*wizard, "Seats", Variant("5 seats"));
  ASSERT_EQ(PageOf(*wizard), "RESULT");
  EXPECT_EQ(Left(*wizard), kFiveSeats);
  wizard->AbortWizard();
  wizard.reset();
  EXPECT_EQ(Reports(), "");
}

// A spreadsheet's CSV with quoted fields: doubled quotes, a comma.
const char kLaptopsCsv[] =
    "Name,Price\r\n"
    "\"The \"\"Beast\"\" 009\",1200\r\n"
    "\"Mini, \"\"S\"\"\",900\r\n"
    "\"Plain\",800\r\n";

TEST_F(TestRunQtTest, DoubledQuotesOfAnImportedCsvAreOneQuoteInTheEditorInRunvale3AndInTheExportedFile) {
  Open(MakeDesign("laptops.pwv", "laptops"));
  const std::filesystem::path csv = dir / "Laptops.csv";
  std::ofstream(csv, std::ios::binary) << kLaptopsCsv;
  {
    ScriptedSaves open({csv.string()});
    ClickSubmenuTool("&File", "mnuFile", "120", "mnuImport", "913");
  }
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Laptops");
  ASSERT_NE(editor, nullptr) << Reports();
  const std::vector<std::string> names = {"The \"Beast\" 009", "Mini, \"S\"", "Plain"};
  std::vector<std::string> column = {"Name"};
  column.insert(column.end(), names.begin(), names.end());
  EXPECT_EQ(GridColumn(*editor, 0), column);
  EXPECT_EQ(GridColumn(*editor, 1), (std::vector<std::string>{"Price", "1200", "900", "800"}));

  // Project › Export Solution Set Selector writes the file imported.
  bool picked = false;
  WhenFormShown<frmList>([&](frmList& list) { ClickWidget(*list.cmdOK); }, picked);
  {
    ScriptedSaves save({(dir / "out.csv").string()});
    ClickMenuTool("&Project", "mnuProject", "914");
  }
  EXPECT_TRUE(picked);
  std::ifstream in(dir / "out.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kLaptopsCsv);

  // Compiled and run: runvale3's list has the same names.
  SetDecision("Start", ctlInfo, {});
  gApp->Decisions()->Item(Variant("Start"))->setHeading("<<Laptops>>");
  const std::string target = (dir / "laptops.rvq").string();
  {
    ScriptedSaves saves({target});
    answer = forms::vbYes;
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(std::filesystem::exists(target)) << Reports();
  auto wizard = runvale::client::Application::Create();
  wizard->setRulesFile(target);
  wizard->StartWizard();
  wizard->Controller()->NextPage();
  EXPECT_EQ(wizard->Model()->KillList()->GetList("Laptops"), names);
  wizard->AbortWizard();
  wizard.reset();

  // The web file names the items as the editor shows them.
  Doc().setFileType(1);
  Doc().setDirty(false);
  const std::string web = (dir / "laptops.pwq").string();
  {
    ScriptedSaves saves({web});
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::ifstream page(web, std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(page)), {});
  for (const char* item : {"<CriteriaItem Name='The &quot;Beast&quot; 009'>", "<CriteriaItem Name='Mini, &quot;S&quot;'>"})
    EXPECT_NE(xml.find(item), std::string::npos) << item << "\n" << xml;
  EXPECT_EQ(Reports(), "");
}

// A selector whose items have more fields than it has column names cannot
// go into the web file whole: the compile fails, its log names the selector
// and each line, and the web file made before stays.
TEST_F(TestRunQtTest, AWebCompileOfItemsWithoutColumnNamesFailsNamingEachLineAndKeepsTheOlderFile) {
  for (int line = 2; line <= 4; ++line) ExpectLogged("Selector Tests line " + std::to_string(line) + " has more fields");
  Open(MakeDesign("tests.pwv", "tests", {{"Tests", ",,\r\nx,1,a\r\ny,2,b\r\nz,3,c\r\n"}}));
  // The one page leads on to itself: nothing else to report.
  SetDecision("Start", ctlCheck, {".^Checked", "!GO Start", ".^Unchecked", "!GO Start"});
  Doc().setFileType(1);
  View().ShowLog();
  const std::filesystem::path web = dir / "tests.pwq";
  std::ofstream(web, std::ios::binary) << "made before";
  {
    ScriptedSaves saves({web.string()});
    answer = forms::vbYes;  // the changed design saved first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().title, resources::LoadResString(12500)) << messages.back().prompt;
  std::ifstream kept(web, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "made before");
  std::ifstream log(dir / "tests.log", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  for (const char* line : {"x,1,a", "y,2,b", "z,3,c"}) {
    const std::string entry = "Error. This line has more fields than the selector has column names.\r\n\tSource: Tests.Line " +
                              std::to_string(line[0] - 'x' + 2) + ": " + line + "\r\n";
    EXPECT_NE(text.find(entry), std::string::npos) << entry << text;
  }
  const std::string pane = View().LogPane().txtLog->Text();
  EXPECT_NE(pane.find("Source: Tests.Line 4: z,3,c"), std::string::npos) << pane;
  EXPECT_NE(pane.find(resources::LoadResString(14021)), std::string::npos) << pane;
}

// Two controls drawn with the control tool and never linked: the compile's
// log names each as a decision nothing leads to.
TEST_F(TestRunQtTest, TheCompileLogNamesEachDecisionThatNothingLeadsTo) {
  Open(MakeDesign("drawn.pwv", "drawn"));
  QWidget* board = forms_qt::WidgetOf(Canvas().Board());
  ASSERT_NE(board, nullptr);
  ClickButton("barDecisionTree", "1002");
  for (QPoint at : {QPoint(board->width() / 8, board->height() / 8), QPoint(board->width() * 7 / 8, board->height() / 8)})
    QTest::mouseClick(board, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  ClickButton("barDecisionTree", "1001");
  ASSERT_EQ(gApp->Decisions()->Count(), 3);
  SetDecision("Start", ctlDone, {});
  View().ShowLog();
  const std::string target = (dir / "drawn.rvq").string();
  {
    ScriptedSaves saves({target});
    answer = forms::vbYes;  // the changed design saved first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12512));
  const std::string pane = View().LogPane().txtLog->Text();
  for (int k = 2; k <= 3; ++k) {
    const std::string entry = "Warning. This decision is not reached.\r\n\tSource: Control" + std::to_string(k) +
                              ".Options and Actions: \r\n\tIt is not the first decision, no !GO action of any "
                              "decision names it, and no decision displays it.\r\n";
    EXPECT_NE(pane.find(entry), std::string::npos) << entry << pane;
  }
  EXPECT_EQ(pane.find("Source: Start."), std::string::npos) << pane;
  EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(TestRunQtTest, ValidationReportsTheConditionsTheRuntimeCannotReadWithTheirDecisionAndLine) {
  Open(MakeDesign("cond.pwv", "cond"));
  CvDecisionTree& canvas = Canvas();
  ASSERT_TRUE(canvas.Tree());
  canvas.Tree()->AddNew(200, 0, 1, "Budget");
  canvas.Tree()->AddNew(400, 0, 1, "Finish");
  SetDecision("Start", ctlCheck, {"!GO Budget"});
  SetDecision("Budget", ctlNumBox, {"!IF [[Budget]] >> = 3 +", "!GO Finish", "!ELSE", "!GO Nowhere", "!ENDIF"});
  SetDecision("Finish", ctlDone, {});
  View().ShowLog();
  const std::string target = (dir / "cond.rvq").string();
  auto dialogs = std::make_shared<test::FakeFileDialogs>();
  dialogs->answers = {target};
  auto before = forms::CurrentDialogService();
  forms::SetDialogService(dialogs);
  answer = forms::vbYes;  // save the changed design first
  ViewedLog viewed;
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  forms::SetDialogService(before);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(viewed.shown) << "the log viewer shows the validation's log";
  const std::string entry =
      "Error. Invalid Expression.\r\n\tSource: Budget.Options and Actions: .!IF [[Budget]] >> = 3 +\r\n"
      "\tInvalid Expression: [[Budget]] >> = 3 +\r\n";
  EXPECT_NE(viewed.text.find(entry), std::string::npos) << viewed.text;
  EXPECT_NE(viewed.text.find("Invalid control reference: Nowhere"), std::string::npos) << viewed.text;
  // The Log pane and the log file beside the target hold it too, and no
  // runtime file is made.
  auto* log = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*View().LogPane().txtLog));
  ASSERT_NE(log, nullptr);
  EXPECT_NE(log->toPlainText().toStdString().find("Source: Budget.Options and Actions: .!IF [[Budget]] >> = 3 +"),
            std::string::npos);
  std::ifstream file(dir / "cond.log", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(entry), std::string::npos) << saved;
  EXPECT_FALSE(std::filesystem::exists(target));
  // The message names the log, on a line of its own; the viewer is titled
  // with the log's name.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12501));
  EXPECT_EQ(messages.back().detail, (dir / "cond.log").string());
  EXPECT_EQ(viewed.caption, "cond.log");
}

// Types the text into the widget that has the focus, one key a character,
// each carrying its character as a keyboard of that script sends it.
void TypeIntoFocus(const QString& text) {
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::sendKeyEvent(QTest::Click, focus, c == ' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
  }
}

TEST_F(TestRunQtTest, TextTypedIntoASelectorCellIsKeptInEveryScript) {
  Open(MakeDesign("cells.pwv", "cells", {{"Cars", "Name,Place\r\nMini,x\r\n"}}));
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Cars");
  ASSERT_NE(editor, nullptr);
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(editor->Grid()));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  const char* typed[] = {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 car",  // Ελλάδα car
                         "\xCE\x95\xCE\xBB\xE6\x9D\xB1",                          // Ελ東
                         "Z\xC3\xBCrich \xE2\x82\xAC",                            // Zürich €
                         "\xC3\x9C"
                         "ber"};  // Über
  for (int k = 0; k < int(std::size(typed)); ++k) {
    // A click on the cell of row k + 1, column Place, then the typing and Enter.
    const QRect cell = grid->visualRect(grid->model()->index(k, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    TypeIntoFocus(QString::fromUtf8(typed[k]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(editor->Grid().TextMatrix(k + 1, 1), typed[k]) << typed[k];
    EXPECT_EQ(grid->model()->index(k, 1).data().toString().toStdString(), typed[k]);
  }
  // Saved with the design, the stream holds what was typed.
  ClickButton("barStandard", "104");
  auto files = Doc().StorageFile()->CFilesIO();
  files->CloseLoadedFile();
  files->Load("\\Databases\\Cars");
  std::vector<std::string> lines;
  for (int32_t n = 1; n <= files->GetNumLines(); ++n) lines.push_back(files->GetLineByNum(n));
  files->CloseLoadedFile();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, lines[1].find_last_not_of(',') + 1), std::string("Mini,") + typed[0]);
  EXPECT_EQ(lines[2].substr(0, lines[2].find_last_not_of(',') + 1), std::string(",") + typed[1]);
}

TEST_F(TestRunQtTest, ThePagePreviewShowsTheHeaderMarkupAsTheHeaderEditorDoes) {
  Open(MakeDesign("head.pwv", "head"));
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  // "<<Cars>>" and "<b>Bold</b>" typed as text in the header editor, which
  // stores each "<" typed as "\<", then a bold word set in the editor.
  start->setHeading("\\<\\<Cars>> \\<b>Bold\\</b> <B>strong</B>");
  auto* page = dynamic_cast<CvPreview*>(&View().Preview());
  ASSERT_NE(page, nullptr);
  ClickMenuTool("&View", "mnuView", "309");
  QApplication::processEvents();
  ASSERT_TRUE(page->Visible());
  glowtag::UGlowtag& label = page->Pane().Heading->Label(0);
  std::vector<std::pair<std::string, bool>> runs;
  for (const auto& r : label.Runs()) runs.push_back({r.Text, r.Bold});
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, bool>>{
                      {"<<Cars>> <b>Bold</b> ", false}, {"strong", true}, {"", false}}));
  forms_qt_testing::SaveGrab(forms_qt::WidgetOf(page->Pane()), "program_header_markup.png");
}

// Angle brackets typed in the page header editor are text on the web page
// as on the desktop page: the web file's header, read as the HTML the web
// page makes of it, shows what was typed.
TEST_F(TestRunQtTest, AnglesTypedInThePageHeaderAreTextOnTheWebPage) {
  Open(MakeDesign("head.pwv", "head"));
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  const auto [tabs, edit] = OpenPageHeader(start);
  ASSERT_TRUE(tabs && edit);
  const QString typed = "<<Laptops>> and <b>Bold</b>";
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->viewport()->rect().center());
  QTest::keyClicks(edit, typed);
  // Stored on leaving the tab.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  QApplication::processEvents();
  ASSERT_EQ(start->Heading(), "\\<\\<Laptops>> and \\<b>Bold\\</b>");

  Doc().setFileType(1);
  const std::string web = (dir / "head.pwq").string();
  {
    ScriptedSaves saves({web});
    answer = forms::vbYes;  // the changed design saved first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::ifstream in(web, std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  const size_t open = xml.find("<PageHeader>"), close = xml.find("</PageHeader>");
  ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << xml;
  QXmlStreamReader reader(QString::fromStdString("<h>" + xml.substr(open + 12, close - open - 12) + "</h>"));
  reader.readNextStartElement();
  const QString html = reader.readElementText();
  ASSERT_FALSE(reader.hasError()) << xml;
  QTextDocument page;
  page.setHtml(html);
  EXPECT_EQ(page.toPlainText(), typed) << html.toStdString();
  EXPECT_EQ(Reports(), "");
}

}  // namespace
}  // namespace designer
