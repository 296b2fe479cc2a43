// File > Make Pathwise File as the author runs it: the real designer (its
// main window, command bars and panes on offscreen Qt windows) opened on a
// design file with every action kind, captions and compound conditions, and
// the menu's tool 1320 triggered: validate, compile, save, write the runtime
// file and leave the design open as saved. The goal is at most 4 us a
// decision at 20,000 decisions, the same at 1,000; "us_per_decision" gives
// the cost, "of_limit" the cost over the 4 us (at most 1 meets it) and
// "of_1k" the cost a decision over that at 1,000 (at most 1.5 is linear).
// BM_MakePathwiseFileAfterEdit runs the author's own cycle: before each
// command a square is dragged on the canvas with the mouse and a decision's
// caption changed, so the save writes the layout as well as the design data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Paired.h"
#include "RichDesignFile.h"
#include "canvas/CvDecisionTree.h"
#include "compile/frmViewer.h"
#include "document/CRegistry.h"
#include "document/MRegistry.h"
#include "document/tests/FakeFileDialogs.h"
#include "forms/Forms.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"
#include "shell/CView.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"
#include "shell/qt/ProgramDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace designer;

constexpr double kLimitMicroseconds = 4.0;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "bench_make_pathwise_file";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QApplication(argc, argv);
}

// The designer started on a rich design of n decisions in a folder of its
// own, with settings, state and runtime folders there too, as a designer
// that ran before (the canvas opening with the design).
class Program {
 public:
  explicit Program(int n) {
    EnsureApplication();
    dir_ = fs::temp_directory_path() / ("pw_bench_compile_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    for (const char* sub : {"config", "state"}) fs::create_directories(dir_ / sub);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    CRegistry reg;
    reg.setSection(kRegistryRoot);
    reg.setKey("RegistryDataSet");
    reg.setValue(automation::Variant(int32_t(1)));
    reg.setSection(std::string(kRegistryRoot) + "View");
    reg.setKey("StartDTEditorOnOpen");
    reg.setValue(automation::Variant(true));
    reg.setKey("StartDecisionBuilderOnNew");
    reg.setValue(automation::Variant(false));
    design_ = (dir_ / "rich.pwv").string();
    target_ = (dir_ / "rich.rvq").string();
    if (!bench::WriteRichDesign(design_, "rich", n)) return;
    forms_qt::Install();
    InstallProgramDialogs();
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      prompts.push_back(r.prompt);
      return int16_t(forms::vbYes);
    });
    forms::SetDialogService(dialogs_);
    // The log viewer of a failed compile is kept and closed.
    forms::SetModalHook([this](forms::Form& f) {
      if (auto* viewer = dynamic_cast<frmViewer*>(&f)) failedLog = viewer->Text1->Text();
      f.Hide();
    });
    wiring_ = std::make_unique<DesignerWiring>();
    started_ = Main(wiring_->Services(), design_);
  }
  ~Program() {
    if (gApp) ExitProgram();
    wiring_.reset();
    forms::SetDialogService(nullptr);
    forms::SetMessageBoxHook({});
    forms::SetModalHook({});
    UninstallProgramDialogs();
    forms_qt::Uninstall();
    fs::remove_all(dir_);
  }
  bool Started() const { return started_; }
  // File > Compile > Make Pathwise File for the Desktop... as the menu runs it.
  bool MakePathwiseFile() {
    forms::CommandBars& bars = dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View().ActiveBar();
    QAction* tool = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuCompile").Tools().Item("1320"));
    if (!tool || !tool->isEnabled()) return false;
    prompts.clear();
    dialogs_->answers = {target_};
    tool->trigger();
    QApplication::processEvents();
    return !prompts.empty() && (prompts.back() == resources::LoadResString(12513) ||
                                prompts.back() == resources::LoadResString(12512));
  }
  // The author's edit: the first decision's square dragged down or up by a
  // few pixels with the mouse (zoomed in first until the square is large
  // enough to take), and the last decision's caption changed. False when
  // the drag did not move the square.
  bool Edit(int round) {
    auto& canvas = dynamic_cast<CvDecisionTree&>(dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View().DecisionTree());
    plotboard::Plotboard& board = canvas.Board();
    QWidget* control = forms_qt::WidgetOf(board);
    auto first = gApp->Decisions()->ItemByIndex(1);
    auto last = gApp->Decisions()->ItemByIndex(int16_t(gApp->Decisions()->Count()));
    if (!control || !first || !last) return false;
    const plotboard::CDrwEntityPtr square = board.Entities()->Item(automation::Variant(std::to_string(first->intID())));
    const auto pixel = [&](int32_t x, int32_t y) {
      return QPoint(int(double(x - board.MinX()) / double(board.MaxX() - board.MinX()) * control->width()),
                    int(double(board.MaxY() - y) / double(board.MaxY() - board.MinY()) * control->height()));
    };
    const gdi::Point centre = square->Center();
    for (int zoom = 0; zoom < 12 && (pixel(centre.x + 40, centre.y) - pixel(centre.x, centre.y)).x() < 20; ++zoom) {
      const plotboard::CPtPtr at = plotboard::MakePt(centre.x, centre.y);
      board.ZoomIn(3, at.get());
    }
    QApplication::processEvents();
    const QPoint from = pixel(centre.x, centre.y), to = from + QPoint(0, round % 2 ? -8 : 8);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), button, held, {});
      QApplication::sendEvent(control, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    // The canvas turns the first move into a move of the square on its next tick.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (board.EditMode() != plotboard::emMoveEntity && std::chrono::steady_clock::now() < deadline)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    last->setCaption(round % 2 ? "Which one, then?" : "Which one?");
    return square->Center().y != centre.y;
  }
  // The decision records of the compiled rules in the runtime file.
  int32_t CompiledRecords() const {
    ledgro::CLedgro storage;
    int32_t n = 0;
    if (!storage.OpenFileReadOnly(target_)) return -1;
    auto files = storage.CFilesIO();
    if (files->Load("\\DecisionTreeData\\Basic\\RulesFile")) {
      for (int32_t k = 1; k <= files->GetNumLines(); ++k) {
        const std::string line = files->GetLineByNum(k);
        n += !line.empty() && line[0] >= '1' && line[0] <= '9';
      }
      files->CloseLoadedFile();
    }
    storage.CloseFile();
    return n;
  }
  // The error log's first line; empty when the log is.
  std::string ErrorLogged() const {
    std::ifstream in(dir_ / "state" / "pwqDesigner" / "QTDERR.LOG", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (line.find_first_not_of("\r\n") != std::string::npos) return line;
    return {};
  }
  std::vector<std::string> prompts;
  std::string failedLog;

 private:
  fs::path dir_;
  std::string design_, target_;
  std::unique_ptr<DesignerWiring> wiring_;
  // The save dialog answered with the target.
  std::shared_ptr<test::FakeFileDialogs> dialogs_ = std::make_shared<test::FakeFileDialogs>();
  bool started_ = false;
};

// Says why on the standard error too: the reporter keeps only the first line.
void Fail(benchmark::State& state, const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  state.SkipWithError(why.c_str());
}

// Runs the command in each iteration, after the author's edit when edit is
// set (the edit is not timed).
void MakePathwiseFile(benchmark::State& state, bool edit) {
  const int n = int(state.range(0));
  Program program(n);
  if (!program.Started()) return Fail(state, "the designer did not start on the design");
  // The first run saves nothing new; each run ends with the design open again.
  if (!program.MakePathwiseFile())
    return Fail(state, ("the command failed: " + (program.prompts.empty() ? "" : program.prompts.back()) +
                                "\n" + program.failedLog.substr(0, 2000)));
  std::vector<double> seconds;
  bool made = true;
  int round = 0;
  for (auto _ : state) {
    if (edit && !program.Edit(round++)) return Fail(state, "the drag did not move the square");
    const auto t0 = std::chrono::steady_clock::now();
    made = program.MakePathwiseFile() && made;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    seconds.push_back(s);
    state.SetIterationTime(s);
  }
  if (!made) return Fail(state, "a run of the command failed");
  if (const int32_t records = program.CompiledRecords(); records != n)
    return Fail(state, "the runtime file holds " + std::to_string(records) + " records");
  if (const std::string line = program.ErrorLogged(); !line.empty())
    return Fail(state, "the error log gained: " + line);
  const double perDecision = bench::Median(seconds) * 1e6 / double(n);
  state.counters["us_per_decision"] = perDecision;
  state.counters["of_limit"] = perDecision / kLimitMicroseconds;
  // The cost a decision at 1,000, from that run of this binary.
  static double atThousand[2] = {0, 0};
  if (n == 1000) atThousand[edit] = perDecision;
  else if (atThousand[edit] > 0) state.counters["of_1k"] = perDecision / atThousand[edit];
  state.SetComplexityN(n);
}

void BM_MakePathwiseFile(benchmark::State& state) { MakePathwiseFile(state, false); }
void BM_MakePathwiseFileAfterEdit(benchmark::State& state) { MakePathwiseFile(state, true); }

// 1,000, 5,000 and 20,000 decisions, five runs of the command each.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(5000)->Arg(20000);
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Complexity(benchmark::oN);
}

BENCHMARK(BM_MakePathwiseFile)->Apply(Sizes);
BENCHMARK(BM_MakePathwiseFileAfterEdit)->Apply(Sizes);

}  // namespace
