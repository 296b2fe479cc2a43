// The designer's selectors, test runs and validation as an author meets them
// in the real program: saves around a test run, the items a selector keeps
// through KILL actions in test mode and in runvale3, typing into a
// selector's cells, the validation log and the page header's markup.
#include "ProgramFixture.h"

namespace designer {
namespace {

// The runvale3 processes started with the runtime folder that still run.
std::vector<pid_t> RuntimesOf(const std::filesystem::path& run) {
  const std::string mine = "XDG_RUNTIME_DIR=" + run.string() + std::string(1, '\0');
  std::vector<pid_t> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string pid, comm, state;
    if (!(stat >> pid >> comm >> state) || comm != "(runvale3)" || state == "Z") continue;
    std::ifstream environ(e.path() / "environ", std::ios::binary);
    const std::string env((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
    if (env.find(mine) != std::string::npos) out.push_back(pid_t(std::stoi(pid)));
  }
  return out;
}

// Keys pressed in the shown window of the process on the virtual display.
int KeysInProcess(pid_t pid, const std::string& keys) {
  const std::string command = "id=$(xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                              " | head -1) && xdotool windowfocus --sync $id key " + keys;
  return std::system(command.c_str());
}

class TestRunQtTest : public ProgramQtTest {
 protected:
  void TearDown() override {
    const std::filesystem::path run = dir / "run";
    ProgramQtTest::TearDown();
    for (int i = 0; i < 3000 && !RuntimesOf(run).empty(); ++i) QTest::qWait(10);
  }
  void Open(const std::string& path) {
    ASSERT_TRUE(Main(Run(), path));
    wiring->setRuntimeWatch(QtRuntimeWatch());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QApplication::processEvents();
  }
  CvDecisionTree& Canvas() { return dynamic_cast<CvDecisionTree&>(View().DecisionTree()); }
  CmDocument& Doc() { return dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document(); }
  forms::Tool& Tool(const char* key) { return View().ActiveBar().Bands("mnuProject").Tools().Item(key); }
  std::string Reports() { return gApp ? gApp->Log().Value() : std::string(); }
  // The square of decision 1 on the canvas, where it is drawn.
  gdi::Point StartCentre() { return Canvas().Board().Entities()->Item(Variant("1"))->Center(); }
  // Drags the selected square by (dx, dy) pixels with the mouse.
  void DragSelectedSquare(int dx, int dy) {
    QWidget* control = forms_qt::WidgetOf(Canvas().Board());
    ASSERT_NE(control, nullptr);
    const QPoint square = SelectedSquare(control, "testrun_canvas.png");
    ASSERT_FALSE(square.isNull());
    const auto dragTo = [&](QPoint to) {
      QMouseEvent drag(QEvent::MouseMove, QPointF(to), control->mapToGlobal(QPointF(to)), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(control, &drag);
    };
    QTest::mousePress(control, Qt::LeftButton, {}, square);
    // A square dragged from the selection turns the press into a move on the
    // canvas's next tick.
    dragTo(square + QPoint(1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas().Board().EditMode() == plotboard::emMoveEntity; }, 2000));
    dragTo(square + QPoint(dx / 2, dy / 2));
    dragTo(square + QPoint(dx, dy));
    QTest::mouseRelease(control, Qt::LeftButton, {}, square + QPoint(dx, dy));
    QApplication::processEvents();
  }
  // Project › Run…, then OK (a normal run) or a step-through run in the
  // Test Mode dialog; true when the dialog showed.
  bool StartTestRun(bool stepThrough) {
    bool shown = false;
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (forms::Form* f : forms::Form::LoadedForms()) {
        QWidget* dialog = f->Caption() == "Test Mode" ? forms_qt::WidgetOf(*f) : nullptr;
        if (!dialog || !dialog->isVisible()) continue;
        shown = true;
        poll.stop();
        if (stepThrough) QTest::mouseClick(forms_qt::WidgetOf(*f->FindChild("optStep")), Qt::LeftButton);
        QTest::mouseClick(forms_qt::WidgetOf(*f->FindChild("cmdOK")), Qt::LeftButton);
        return;
      }
      if (++polls > 200) poll.stop();
    });
    poll.start(50);
    ClickMenuTool("&Project", "mnuProject", "1303");
    return shown;
  }
  // The messages shown so far that say a save failed.
  int SaveFailures() const {
    int n = 0;
    for (const auto& m : messages) n += m.prompt.rfind("An error occurred while saving", 0) == 0;
    return n;
  }
};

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
  const std::vector<pid_t> runtimes = RuntimesOf(dir / "run");
  ASSERT_EQ(runtimes.size(), 1u);
  if (std::getenv("DISPLAY")) {
    ASSERT_EQ(KeysInProcess(runtimes[0], "Escape"), 0);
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

}  // namespace
}  // namespace designer
