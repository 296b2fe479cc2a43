// A new author's car chooser in the real program: a selector imported from a
// UTF-8 CSV file, a budget added by the Control Wizard and sorted by the
// Action Wizard, KILL actions typed in Decision Properties, a bad condition
// the validation log names, a step-through test run watched in the selector
// pane, the compiled wizard answered in runvale3's page window, with a Back,
// and opened in the designer again.
#include <QComboBox>
#include <QTreeWidget>

#include "ControlWizardFixture.h"
#include "TestRunFixture.h"

namespace designer {
namespace {

// The cars, their names in five scripts (Latin, Greek, Cyrillic, Han,
// Arabic), as a spreadsheet saves them: a byte-order mark first, and a name
// with quotes in a quoted field, doubled.
const char kCarsCsv[] =
    "\xEF\xBB\xBFName,Price,Seats\r\n"
    "\xC5\xA0koda Fabia,12500,5\r\n"                               // Škoda Fabia
    "Mini,14000,4\r\n"                                             //
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1,8000,4\r\n"  // Ελλάδα
    "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0,9500,5\r\n"  // Москва
    "\xE6\x9D\xB1\xE4\xBA\xAC,10000,5\r\n"                         // 東京
    "\xD8\xAF\xD8\xA8\xD9\x8A,11000,2\r\n"                         // دبي
    "\"\xC5\xA0koda \"\"Octavia\"\" RS\",13500,5\r\n"                // Škoda "Octavia" RS
    "Limo,40000,5\r\n";
const std::string kFabia = "\xC5\xA0koda Fabia", kOctavia = "\xC5\xA0koda \"Octavia\" RS",
                  kHellas = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                  kMoscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC",
                  kDubai = "\xD8\xAF\xD8\xA8\xD9\x8A";
const std::vector<std::string> kAll = {kFabia, "Mini", kHellas, kMoscow, kTokyo, kDubai, kOctavia, "Limo"};
// Budget 15000: sorted by price, the dearer ones gone.
const std::vector<std::string> kWithinBudget = {kHellas, kMoscow, kTokyo, kDubai, kFabia, kOctavia, "Mini"};
// "5 seats" then: those with fewer seats gone.
const std::vector<std::string> kFiveSeats = {kMoscow, kTokyo, kFabia, kOctavia};

// A click on the node of the options tree whose text is this.
void ClickNode(forms::TreeView& view, const char* text) {
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(view));
  ASSERT_NE(tree, nullptr);
  tree->expandAll();
  QApplication::processEvents();
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << text;
  tree->scrollToItem(found.front());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
  QApplication::processEvents();
  ASSERT_NE(view.SelectedItem(), nullptr);
  ASSERT_EQ(view.SelectedItem()->Text(), text);
}

class SelectorJourneyQtTest : public TestRunQtTest {
 protected:
  QWidget* Board() { return forms_qt::WidgetOf(Canvas().Board()); }
  std::shared_ptr<CmDecisionItem> Decision(const std::string& name) {
    return gApp->Decisions()->Exists(Variant(name)) ? gApp->Decisions()->Item(Variant(name)) : nullptr;
  }
  std::vector<std::string> LinesOf(const std::string& name) { return Lines(Decision(name)->OptsAndActs()); }
  // Where the square of the decision is drawn on the canvas's control.
  QPoint CentreOf(const std::string& name) {
    plotboard::Plotboard& pb = Canvas().Board();
    const gdi::Point c = pb.Entities()->Item(Variant(std::to_string(Decision(name)->intID())))->Center();
    return QPoint(int(double(c.x - pb.MinX()) / double(pb.MaxX() - pb.MinX()) * Board()->width()),
                  int(double(pb.MaxY() - c.y) / double(pb.MaxY() - pb.MinY()) * Board()->height()));
  }
  void Click(QPoint at) {
    QTest::mouseClick(Board(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // A double click on the square opens Decision Properties; act ends it.
  void InDialog(const std::string& name, const std::function<void(frmDecisionProperties&)>& act) {
    bool shown = false;
    WhenFormShown<frmDecisionProperties>(act, shown);
    DoubleClickSquare(Board(), CentreOf(name));
    ASSERT_TRUE(shown) << name;
  }
  // The type, name and caption typed on the Control tab.
  static void Name(frmDecisionProperties& dialog, int16_t type, const char* name, const char* caption) {
    ClickWidget(*dialog.SSRibbon1[size_t(type)]);
    TypeInto(*dialog.txtName, name);
    TypeInto(*dialog.txtCaption, caption);
  }
  // An action picked and typed on the Actions tab, added with ">>".
  static void AddAction(frmDecisionProperties& dialog, const char* keyword, const char* param, const char* text) {
    ClickTab(*dialog.tabOptions, "actions");
    Pick(*dialog.cboAction, keyword);
    if (*param) Pick(*dialog.cboActionParam, param);
    if (*text) TypeInto(*dialog.txtParam, text);
    ClickWidget(*dialog.cmdAdd);
  }
  // The page of the wizard run on screen: the name of its current decision.
  static std::string PageOf(const runvale::client::Application& app) {
    auto model = app.Model();
    return model->Decisions()->Item(Variant(int32_t(model->CurrentDecision())))->strIdentifier();
  }
  // Answers the wizard's page as its user would and presses Next.
  static void Answer(const runvale::client::Application& app, const std::string& page, const Variant& value) {
    ASSERT_EQ(PageOf(app), page);
    if (!value.IsEmpty()) app.Model()->Decisions()->Item(Variant(page))->setData(value);
    app.View()->setCurrentDecisions(*app.Model()->Decisions());
    app.Controller()->NextPage(true);
    QApplication::processEvents();
  }
  static void SetAnswer(const runvale::client::Application& app, const char* name, const Variant& value) {
    app.Model()->Decisions()->Item(Variant(name))->setData(value);
  }
  // File › Compile › Make Pathwise File for Windows, into the target.
  void Compile(const std::string& target) {
    ScriptedSaves saves({target});
    answer = forms::vbYes;  // the changed design saved first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.prompt);
    return out;
  }
  std::shared_ptr<ClientWizardRuntime> wizardRuntime;
  std::shared_ptr<ClientRuntime> testRuntime;
};

TEST_F(SelectorJourneyQtTest, ACarChooserIsBuiltValidatedTestedCompiledAndRunWithItsSelector) {
  // The runtimes' page windows are answered on the display.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the runtime's page windows on a display";
  forms::TheApp().setPath(PW_PROGRAM_DIR);
  const std::string path = MakeDesign("cars.pwv", "cars");
  Open(path);
  ASSERT_TRUE(Canvas().EditorLoaded());
  const auto wizards = [this]() -> WizardRuntimePtr {
    wizardRuntime = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
    return wizardRuntime;
  };
  wiring->setControlWizardRuntimes(wizards);
  wiring->setHelpWizardRuntimes(wizards);
  wiring->setTestRuntimes([this]() -> TestRuntimePtr {
    testRuntime = std::make_shared<ClientRuntime>(QtRuntimeWatch());
    return testRuntime;
  });

  // File › Import › Import Solution Set Selector: Cars.csv.
  const std::filesystem::path csv = dir / "Cars.csv";
  std::ofstream(csv, std::ios::binary) << kCarsCsv;
  {
    ScriptedSaves open({csv.string()});
    ClickSubmenuTool("&File", "mnuFile", "120", "mnuImport", "913");
  }
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Cars");
  ASSERT_NE(editor, nullptr) << "the import makes the selector Cars";
  std::vector<std::string> names = {"Name"};
  names.insert(names.end(), kAll.begin(), kAll.end());
  EXPECT_EQ(GridColumn(*editor, 0), names) << "every name, whatever its script";
  EXPECT_EQ(GridColumn(*editor, 1),
            (std::vector<std::string>{"Price", "12500", "14000", "8000", "9500", "10000", "11000", "13500", "40000"}));

  // Help › Help Wizards › Control Wizard adds Budget, a NumBox of 5000 to
  // 60000 that Start leads to.
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1401");
  ASSERT_TRUE(QTest::qWaitFor([&] { return wizardRuntime != nullptr; }, 20000)) << Reports();
  {
    auto app = wizardRuntime->App();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PageOf(*app) == "Start"; }, 20000)) << Reports();
    // Not started again for each control drawn later.
    Answer(*app, "Start", Variant(false));
    Answer(*app, "pwq_rvq", Variant("Desktop Component Only"));
    Answer(*app, "rvq_settings", Variant("Stand Alone"));
    Answer(*app, "Task", Variant("Add a new control"));
    Answer(*app, "DecisionName", Variant("Budget"));
    Answer(*app, "CTLType", Variant("NumBox"));
    ASSERT_EQ(PageOf(*app), "NumOptions") << Reports();
    // The range typed into the page window: From (it has the focus), To, then Add.
    ASSERT_EQ(std::system("id=$(xdotool search --sync --onlyvisible --name '^Control Wizard$' | head -1) && "
                          "xdotool mousemove --window $id 80 150 click 1"),
              0);
    ASSERT_EQ(KeysIn("Control Wizard", "5 0 0 0 Tab 6 0 0 0 0 Tab space"), 0);
    auto* builder = dynamic_cast<CcDecisionBuilder*>(gApp->DecisionBuilder());
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Lines(builder->WorkingDecision()->OptsAndActs()).empty(); }, 20000));
    Answer(*app, "NumOptions", Variant());
    SetAnswer(*app, "Max", Variant("60000"));
    Answer(*app, "Min", Variant("5000"));
    Answer(*app, "IntDefault", Variant(int32_t(20000)));
    Answer(*app, "Caption", Variant("What may the car cost?"));
    // Passed with Next, nothing picked (the pages with Remove do not come:
    // no control shares the page).
    for (const char* page : {"PicturesList", "help_rvq", "IncludeAvailable"})
      Answer(*app, page, Variant());
    Answer(*app, "AddLinkValue", Variant("LinkFrom"));
    Answer(*app, "LinkFrom", Variant("Start"));
    Answer(*app, "Save", Variant());
    ASSERT_EQ(PageOf(*app), "Again") << Reports();
    Answer(*app, "Again", Variant("Finish"));
    // Close, the end page's Finish, in the page window.
    ASSERT_EQ(KeysIn("Control Wizard", "alt+c"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !builder->Running(); }, 20000)) << Reports();
  }
  wizardRuntime.reset();
  ASSERT_NE(Decision("Budget"), nullptr) << Reports();
  EXPECT_EQ(Decision("Budget")->intControl(), ctlNumBox);
  EXPECT_EQ(Decision("Budget")->Min(), "5000");
  EXPECT_EQ(Decision("Budget")->Max(), "60000");
  EXPECT_EQ(LinesOf("Budget"), std::vector<std::string>{"^5000-60000"});
  EXPECT_EQ(LinesOf("Start"), (std::vector<std::string>{"!GO Budget", "^Checked", "^Not Checked"}));
  // No page shares its controls: the include pages were passed with Next.
  EXPECT_EQ(Lines(Decision("Start")->Group()), std::vector<std::string>{});
  EXPECT_EQ(Lines(Decision("Budget")->Group()), std::vector<std::string>{});

  // Budget selected on the canvas, Help › Help Wizards › Action Wizard adds
  // a sort by price before its first option.
  ClickButton("barDecisionTree", "1021");  // Zoom Extents
  Click(CentreOf("Budget"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("Budget"));
  ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1400");
  ASSERT_TRUE(QTest::qWaitFor([&] { return wizardRuntime != nullptr; }, 20000)) << Reports();
  {
    auto app = wizardRuntime->App();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PageOf(*app) == "Start"; }, 20000)) << Reports();
    Answer(*app, "Start", Variant());
    Answer(*app, "WHEN", Variant("Always"));
    Answer(*app, "preaction", Variant(true));
    Answer(*app, "actionKeyword", Variant("!SORT"));
    Answer(*app, "CL", Variant("Cars"));
    SetAnswer(*app, "sortOrder1", Variant("Ascending"));
    SetAnswer(*app, "subSortNum", Variant(int32_t(0)));
    Answer(*app, "sortExpr1", Variant("PRICE"));
    Answer(*app, "More", Variant("Save the actions"));
    // Close, the end page's Finish, in the page window.
    ASSERT_EQ(KeysIn("Action Wizard", "alt+c"), 0);
    IWizardCommand* action = gApp->ActionBuilder();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !action->Running(); }, 20000)) << Reports();
  }
  wizardRuntime.reset();
  EXPECT_EQ(LinesOf("Budget"), (std::vector<std::string>{"!SORT Cars:PRICE;Ascending", "^5000-60000"}));
  // (The designer's record keeps a range option equal to the decision's own
  // range as the range alone: it leaves the lines with the first save.)

  // Three controls drawn with the control tool where the canvas is empty.
  std::vector<QPoint> taken = {CentreOf("Start"), CentreOf("Budget")};
  ClickButton("barDecisionTree", "1002");
  const int w = Board()->width(), h = Board()->height();
  for (int k = 0, y = 1; y < 5 && k < 3; ++y)
    for (int x = 1; x < 6 && k < 3; ++x) {
      const QPoint at(x * w / 6, y * h / 5);
      if (std::any_of(taken.begin(), taken.end(), [&](QPoint p) { return (p - at).manhattanLength() < w / 5; }))
        continue;
      Click(at);
      taken.push_back(at);
      ++k;
    }
  ClickButton("barDecisionTree", "1001");
  ClickButton("barDecisionTree", "1021");
  ASSERT_EQ(gApp->Decisions()->Count(), 5);
  const std::string seats = gApp->Decisions()->ItemByIndex(3)->strID(),
                    result = gApp->Decisions()->ItemByIndex(4)->strID(),
                    finish = gApp->Decisions()->ItemByIndex(5)->strID();

  // In Decision Properties: Budget's KILL and its way on, Seats' options
  // with a KILL under "5 seats", Result listing the cars, with a condition
  // the runtime cannot read, and the end page.
  InDialog("Budget", [&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    AddAction(dialog, "KILL", "Cars", "PRICE > [[Budget]]");
    AddAction(dialog, "GO", seats.c_str(), "");
    ClickWidget(*dialog.cmdOK);
  });
  InDialog(seats, [&](frmDecisionProperties& dialog) {
    Name(dialog, ctlRadio, "Seats", "How many seats?");
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    for (const char* option : {"2 seats", "5 seats"}) {
      TypeInto(*dialog.txtParam, option);
      ClickWidget(*dialog.cmdAdd);
    }
    ClickNode(*dialog.tvwOptions, "^2 seats");
    AddAction(dialog, "GO", result.c_str(), "");
    ClickNode(*dialog.tvwOptions, "^5 seats");
    AddAction(dialog, "KILL", "Cars", "SEATS < 5");
    AddAction(dialog, "GO", result.c_str(), "");
    ClickWidget(*dialog.cmdOK);
  });
  InDialog(result, [&](frmDecisionProperties& dialog) {
    Name(dialog, ctlDList, "Result", "Your cars");
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    TypeInto(*dialog.txtParam, "<<Cars>>");
    ClickWidget(*dialog.cmdAdd);
    AddAction(dialog, "IF", "", "[[Budget]] >> = 3 +");
    AddAction(dialog, "GO", finish.c_str(), "");
    AddAction(dialog, "ENDIF", "", "");
    ClickWidget(*dialog.cmdOK);
  });
  InDialog(finish, [&](frmDecisionProperties& dialog) {
    Name(dialog, ctlDone, "Finish", "Thank you");
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(LinesOf("Budget"),
            (std::vector<std::string>{"!KILL Cars : PRICE > [[Budget]]", "!GO Seats", "!SORT Cars:PRICE;Ascending"}));
  EXPECT_EQ(Decision("Budget")->Min(), "5000");
  EXPECT_EQ(Decision("Budget")->Max(), "60000");
  EXPECT_EQ(LinesOf("Seats"),
            (std::vector<std::string>{"^2 seats", "!GO Result", "^5 seats", "!KILL Cars : SEATS < 5", "!GO Result"}));
  EXPECT_EQ(LinesOf("Result"),
            (std::vector<std::string>{"^<<Cars>>", "!IF [[Budget]] >> = 3 +", "!GO Finish", "!ENDIF "}));

  // The compile validates first: the log names the decision and the line.
  const std::string target = (dir / "cars.rvq").string();
  ViewedLog viewed;
  Compile(target);
  ASSERT_TRUE(viewed.shown) << Reports();
  EXPECT_NE(
      viewed.text.find("Error. Invalid Expression.\r\n\tSource: Result.Options and Actions: .!IF [[Budget]] >> = 3 +"),
      std::string::npos)
      << viewed.text;
  EXPECT_FALSE(std::filesystem::exists(target));
  // Mended: the condition and its ENDIF removed in the dialog.
  InDialog("Result", [&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickNode(*dialog.tvwOptions, "!ENDIF ");
    ClickWidget(*dialog.cmdRemove);
    ClickNode(*dialog.tvwOptions, "!IF [[Budget]] >> = 3 +");
    ClickWidget(*dialog.cmdRemove);
    AddAction(dialog, "GO", "Finish", "");
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(LinesOf("Result"), (std::vector<std::string>{"!GO Finish", "^<<Cars>>"}));
  ClickButton("barStandard", "104");
  ASSERT_FALSE(Doc().Dirty());

  // Project › Run… stepping through: the selector pane lists every car.
  ASSERT_TRUE(StartTestRun(true)) << Reports();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().StorageFile() != nullptr && testRuntime; }, 20000)) << Reports();
  {
    const pid_t pid = pid_t(testRuntime->ProcessID());
    const auto shown = [&](const char* name) {
      return QTest::qWaitFor([&] { return CurrentDecisions() == std::vector<std::string>{name}; }, 20000);
    };
    ASSERT_TRUE(shown("Start")) << ::testing::PrintToString(CurrentDecisions()) << Reports();
    ShowPane("Cars");
    EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kAll; }, 5000)) << ::testing::PrintToString(PaneItems());
    ASSERT_EQ(InWindowOf(pid, "key alt+n"), 0);
    ASSERT_TRUE(shown("Budget")) << ::testing::PrintToString(CurrentDecisions()) << Reports();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kAll; }, 5000)) << ::testing::PrintToString(PaneItems());
    // The number box where the page shows it, its default replaced.
    ASSERT_EQ(InWindowOf(pid,
                         "mousemove --window $id 340 96 click 1 key End BackSpace BackSpace BackSpace "
                         "BackSpace BackSpace type 15000"),
              0);
    ASSERT_EQ(InWindowOf(pid, "key alt+n"), 0);
    ASSERT_TRUE(shown("Seats")) << ::testing::PrintToString(CurrentDecisions()) << Reports();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kWithinBudget; }, 5000))
        << ::testing::PrintToString(PaneItems());
    // "5 seats", the second option where the page shows it.
    ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 360 118 click 1 key alt+n"), 0);
    ASSERT_TRUE(shown("Result")) << ::testing::PrintToString(CurrentDecisions()) << Reports();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PaneItems() == kFiveSeats; }, 5000))
        << ::testing::PrintToString(PaneItems());
  }
  ClickMenuTool("&Project", "mnuProject", "1302");
  testRuntime.reset();

  // Compiled now without a word, and run in runvale3.
  messages.clear();
  Compile(target);
  ASSERT_TRUE(std::filesystem::exists(target)) << Reports();
  auto run = runvale::client::Application::Create();
  run->setRulesFile(target);
  run->StartWizard();
  run->Controller()->NextPage();
  const pid_t pid = run->ProcessID();
  const auto on = [&](const char* name) {
    return QTest::qWaitFor([&] { return automation::UCase(PageOf(*run)) == automation::UCase(name); }, 20000);
  };
  ASSERT_TRUE(on("Start")) << PageOf(*run);
  EXPECT_EQ(run->Model()->KillList()->GetList("Cars"), kAll);
  ASSERT_EQ(InWindowOf(pid, "key alt+n"), 0);
  ASSERT_TRUE(on("Budget")) << PageOf(*run);
  ASSERT_EQ(InWindowOf(pid,
                       "mousemove --window $id 340 96 click 1 key End BackSpace BackSpace BackSpace "
                       "BackSpace BackSpace type 15000"),
            0);
  ASSERT_EQ(InWindowOf(pid, "key alt+n"), 0);
  ASSERT_TRUE(on("Seats")) << PageOf(*run);
  EXPECT_EQ(run->Model()->KillList()->GetList("Cars"), kWithinBudget);
  ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 360 118 click 1 key alt+n"), 0);
  ASSERT_TRUE(on("Result")) << PageOf(*run);
  EXPECT_EQ(run->Model()->KillList()->GetList("Cars"), kFiveSeats);
  // Back to Seats brings the cars "5 seats" took out back where they stood,
  // and the same answer takes them out again.
  ASSERT_EQ(InWindowOf(pid, "key alt+b"), 0);
  ASSERT_TRUE(on("Seats")) << PageOf(*run);
  EXPECT_EQ(run->Model()->KillList()->GetList("Cars"), kWithinBudget);
  ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 360 118 click 1 key alt+n"), 0);
  ASSERT_TRUE(on("Result")) << PageOf(*run);
  // The last page lists the cars left, sorted by price: each row clicked
  // where the page's list shows it is the page's answer.
  EXPECT_EQ(run->Model()->KillList()->GetList("Cars"), kFiveSeats);
  const auto answer = [&] {
    auto shown = run->View()->CurrentDecisions();
    return shown->Count() > 0 ? automation::CStr(shown->Item(Variant(int32_t(1)))->Data()) : std::string();
  };
  EXPECT_EQ(answer(), kFiveSeats.front()) << "the first car chosen at first";
  std::vector<std::string> rows;
  for (int row = 0; row < int(kFiveSeats.size()); ++row) {
    ASSERT_EQ(InWindowOf(pid, "mousemove --window $id 300 " + std::to_string(90 + 13 * row) + " click 1"), 0);
    const std::string before = rows.empty() ? std::string() : rows.back();
    (void)QTest::qWaitFor([&] { return answer() != before; }, 3000);
    rows.push_back(answer());
  }
  EXPECT_EQ(rows, kFiveSeats);
  const std::string shot = (std::filesystem::path(testing::TempDir()) / "selector_journey_last_page.png").string();
  EXPECT_EQ(InWindowOf(pid, "&& import -window $id " + shot), 0);
  run->AbortWizard();
  run.reset();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Compile Complete"});
  EXPECT_EQ(Reports(), "");

  // The compiled wizard opens in the designer again, its tree rebuilt, with
  // nothing asked and nothing logged (the fixture reads the error log).
  ASSERT_TRUE(ExitProgram());
  messages.clear();
  Open(target);
  ASSERT_TRUE(Canvas().EditorLoaded());
  std::vector<std::string> decisions;
  for (const auto& d : gApp->Decisions()->Items()) decisions.push_back(d->strID());
  EXPECT_EQ(decisions, (std::vector<std::string>{"Start", "Budget", "Seats", "Result", "Finish"}));
  EXPECT_EQ(LinesOf("Seats"),
            (std::vector<std::string>{"^2 seats", "!GO Result", "^5 seats", "!KILL Cars : SEATS < 5", "!GO Result"}));
  EXPECT_EQ(Prompts(), std::vector<std::string>{});
  EXPECT_EQ(Reports(), "");
}

}  // namespace
}  // namespace designer
