// The designer as the program assembles it, on real (offscreen) windows:
// the fixture of the real-program tests and the helpers they share.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTimer>
#include <QToolBar>

#include "automation/Collection.h"
#include "forms/App.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "forms/TreeView.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmAddLink.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "compile/frmRVQCompile.h"
#include "compile/frmViewer.h"
#include "decisiondialogs/frmDecisionProperties.h"
#include "decisiondialogs/DecisionPropertiesServices.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/frmOptionBuilder.h"
#include "decisiondialogs/frmList.h"
#include "document/tests/FakeFileDialogs.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "document/CcFile.h"
#include "document/CmDocument.h"
#include "document/CRegistry.h"
#include "document/MRegistry.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "project/CvProject.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "preview/CvCtlPreview.h"
#include "preview/CvPreview.h"
#include "preview/MPreviewUtil.h"
#include "resources/StringTable.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/DesignerWiring.h"
#include "shell/frmLog.h"
#include "testmode/qt/RuntimeWatch.h"
#include "wizards/CcDecisionBuilder.h"
#include "wizards/ClientWizardRuntime.h"
#include "runtime/client/Client.h"
#include "shell/DesignDocument.h"
#include "shell/InstanceLock.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"
#include "shell/qt/ProgramDialogs.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"

namespace designer {
namespace {

using automation::Variant;

class ProgramQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    InstallProgramDialogs();
    // Short: the instance lock's socket lives under it (a socket path is
    // at most 107 bytes).
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = std::filesystem::temp_directory_path() /
          ("pw_program_" + std::to_string(::getpid()) + "_" + std::to_string(std::hash<std::string>{}(test) % 1000000));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "run");
    ::chmod((dir / "run").c_str(), 0700);
    for (const auto& [name, sub] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_STATE_HOME", "state"},
                                    std::pair{"XDG_RUNTIME_DIR", "run"}}) {
      saved.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
      ::setenv(name, (dir / sub).c_str(), 1);
    }
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r);
      return int16_t(answer);
    });
    if (!FirstStart()) {
      // A designer that ran before, with the canvas opening on open and the
      // Control Wizard not starting for a new tree.
      CRegistry reg;
      reg.setSection(kRegistryRoot);
      reg.setKey("RegistryDataSet");
      reg.setValue(Variant(int32_t(1)));
      reg.setSection(std::string(kRegistryRoot) + "View");
      reg.setKey("StartDTEditorOnOpen");
      reg.setValue(Variant(true));
      reg.setKey("StartDecisionBuilderOnNew");
      reg.setValue(Variant(false));
    }
  }
  // Whether the designer starts as it does the first time on a machine.
  virtual bool FirstStart() const { return false; }
  void TearDown() override {
    if (gApp) ExitProgram();
    wiring.reset();
    CheckErrorLog();
    forms::SetMessageBoxHook({});
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    std::filesystem::remove_all(dir);
    UninstallProgramDialogs();
    QtTest::TearDown();
  }
  // A design file with this title and these selectors (name, CSV text).
  std::string MakeDesign(const std::string& name, const std::string& title,
                         const std::vector<std::pair<std::string, std::string>>& selectors = {}) {
    const std::string path = (dir / name).string();
    auto storage = std::make_shared<ledgro::CLedgro>();
    EXPECT_TRUE(storage->NewFile());
    storage->setDocTitle(title);
    auto files = storage->CFilesIO();
    for (const auto& [selector, text] : selectors) {
      files->Load("\\Databases\\" + selector);
      files->PutInFile(Variant(text));
      files->CloseLoadedFile();
    }
    storage->SaveToPath(path);
    storage->setDirty(false);
    storage->CloseFile();
    return path;
  }
  CView& View() { return dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View(); }
  CmDocument& Doc() { return dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document(); }
  CvDecisionTree& Canvas() { return dynamic_cast<CvDecisionTree&>(View().DecisionTree()); }
  // A compiled file in the test folder: the title and the rules text, one
  // line each, nothing of the designer.
  std::string MakeCompiled(const std::string& name, const std::vector<std::string>& rules) {
    const std::string path = (dir / name).string();
    ledgro::CLedgro storage;
    EXPECT_TRUE(storage.NewFile());
    storage.setDocTitle("compiled");
    auto files = storage.CFilesIO();
    files->Load(kRulesFileStream);
    for (const std::string& line : rules) files->PutLine(line);
    files->CloseLoadedFile();
    storage.SaveToPath(path);
    storage.setDirty(false);
    storage.CloseFile();
    return path;
  }
  QMainWindow* Window() { return qobject_cast<QMainWindow*>(forms_qt::WidgetOf(View().MainWindow())); }
  // In the open design: decisions B and C after Start, linked Start, B, C by
  // their GO actions and lines, then saved with the Save button.
  void DrawARowFromStartAndSave() {
    ASSERT_NE(Canvas().Tree(), nullptr);
    Canvas().Tree()->AddNew(200, 0, 1, "B");
    Canvas().Tree()->AddNew(400, 0, 1, "C");
    for (auto [from, to] : {std::pair{"Start", "B"}, std::pair{"B", "C"}}) {
      gApp->Decisions()->Item(Variant(from))->OptsAndActs()->Add(Variant(std::string("!GO ") + to));
      Canvas().DrawLink(Variant(from), Variant(to));
    }
    ClickButton("barStandard", "104");
  }
  // Clicks the tool's button on the real toolbar of the band.
  void ClickButton(const char* band, const char* key) {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    QToolBar* bar = mirror->ToolBarOf(bars.Bands(band));
    ASSERT_NE(bar, nullptr);
    QAction* action = mirror->ActionOf(bars.Bands(band).Tools().Item(key));
    ASSERT_NE(action, nullptr);
    QWidget* button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Opens the menu of the menu bar captioned title with a click; menu is
  // the popup that shows, nullptr when none does.
  void OpenMenu(const char* title, QMenu*& menu) {
    menu = nullptr;
    QMenuBar* menuBar = Window()->menuBar();
    QAction* entry = nullptr;
    for (QAction* a : menuBar->actions())
      if (a->text() == title) entry = a;
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(entry).center());
    QApplication::processEvents();
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // Opens the menu of the menu bar with a click, then clicks its tool.
  void ClickMenuTool(const char* title, const char* band, const char* key) {
    forms::CommandBars& bars = View().ActiveBar();
    QMenu* menu = nullptr;
    OpenMenu(title, menu);
    ASSERT_NE(menu, nullptr);
    QAction* tool = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands(band).Tools().Item(key));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
    QApplication::processEvents();
  }

  // Opens the menu, then the submenu of its tool opener, and clicks the
  // submenu's tool.
  void ClickSubmenuTool(const char* title, const char* band, const char* opener, const char* subBand, const char* key) {
    forms::CommandBars& bars = View().ActiveBar();
    QMenu* menu = nullptr;
    OpenMenu(title, menu);
    ASSERT_NE(menu, nullptr);
    QAction* open = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands(band).Tools().Item(opener));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->menu(), nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(open).center());
    QMenu* sub = open->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == sub; }, 2000))
        << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName().toStdString() : "none");
    QAction* tool = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands(subBand).Tools().Item(key));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(tool).center());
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
  // Starts the designer on a new design, designPath, whose Start decision
  // is of the type, with these lines.
  std::shared_ptr<CmDecisionItem> StartOn(int16_t type, const std::vector<std::string>& lines = {}) {
    designPath = MakeDesign("dialogs.pwv", "dialogs");
    EXPECT_TRUE(Main(Run(), designPath));
    auto start = gApp->Decisions()->Item(Variant("Start"));
    EXPECT_NE(start, nullptr);
    if (!start) return nullptr;
    start->setIntControl(type);
    auto col = std::make_shared<automation::Collection>();
    for (const auto& line : lines) col->Add(Variant(line));
    start->setOptsAndActs(col);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QApplication::processEvents();
    return start;
  }
  // The project explorer's tree as Qt shows it, or nullptr.
  QTreeWidget* ExplorerTree() {
    auto* project = dynamic_cast<CvProject*>(&View().Project());
    return project ? qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1)) : nullptr;
  }
  // Double-clicks Start on the canvas and runs act on the dialog it opens.
  void WithProperties(const std::function<void(frmDecisionProperties&)>& act);
  // The Properties pane shown, decision selected and the pane's Page Header
  // tab clicked: the tab strip and the header's editor, each nullptr when
  // it is not shown.
  std::pair<QTabBar*, QTextEdit*> OpenPageHeader(const std::shared_ptr<CmDecisionItem>& decision);
  // A line of the error log holding text is one this test causes on purpose;
  // at least one such line must be logged. Every other line fails the test.
  void ExpectLogged(std::string text) { expectedLog.push_back({std::move(text), false}); }
  // The lines of the error log so far (the runs ended and the one running).
  std::vector<std::string> LoggedLines() {
    std::vector<std::string> all = logged;
    for (std::string& line : ReadErrorLog()) all.push_back(std::move(line));
    return all;
  }

  // Main and ExitProgram run on it; a new one for each run of the designer.
  // The tutorial of a first start-up runs only where a test asks for it.
  StartUpServices Run() {
    TakeErrorLog();
    wiring = std::make_unique<DesignerWiring>();
    StartUpServices s = wiring->Services();
    if (!tutorialAtStartUp) s.runGettingStarted = [] { return false; };
    return s;
  }

  std::filesystem::path ErrorLogFile() const { return dir / "state" / "pwqDesigner" / "QTDERR.LOG"; }
  std::vector<std::string> ReadErrorLog() const {
    std::ifstream in(ErrorLogFile(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // A run saves its whole log over the file when it ends, so the lines of
  // each run are taken before the next one starts.
  void TakeErrorLog() {
    for (std::string& line : ReadErrorLog()) logged.push_back(std::move(line));
    std::filesystem::remove(ErrorLogFile());
  }
  void CheckErrorLog() {
    TakeErrorLog();
    for (const std::string& line : logged) {
      bool meant = false;
      for (ExpectedLine& e : expectedLog)
        if (line.find(e.text) != std::string::npos) meant = e.met = true;
      if (!meant) ADD_FAILURE() << "the error log gained: " << line;
    }
    for (const ExpectedLine& e : expectedLog)
      if (!e.met) ADD_FAILURE() << "the error log lacks the expected line with: " << e.text;
  }
  bool tutorialAtStartUp = false;

  std::unique_ptr<DesignerWiring> wiring;
  struct ExpectedLine {
    std::string text;
    bool met;
  };
  std::vector<ExpectedLine> expectedLog;
  // The lines earlier runs of this test wrote to the error log.
  std::vector<std::string> logged;
  std::filesystem::path dir;
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<forms::MessageBoxRequest> messages;
  int answer = forms::vbOK;
  std::string designPath;
};

// The runvale3 processes that still run with the runtime folder.
inline std::vector<pid_t> Runtimes(const std::filesystem::path& run) {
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

inline int CountOf(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// Runs act on the first shown form of class F within about three seconds,
// from the event loop (a modal form runs its own).
template <class F>
void WhenFormShown(std::function<void(F&)> act, bool& ran) {
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [act = std::move(act), &ran, weak = std::weak_ptr(poll)](int left) {
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* d = dynamic_cast<F*>(f); d && forms_qt::WidgetOf(*d) && forms_qt::WidgetOf(*d)->isVisible()) {
        ran = true;
        act(*d);
        return;
      }
    if (auto next = weak.lock(); next && left > 0) QTimer::singleShot(10, [next, left] { (*next)(left - 1); });
  };
  QTimer::singleShot(0, [poll] { (*poll)(300); });
}

// The log viewer that a failed compile shows, answered when it comes up:
// its text and its window's title are kept and it is closed.
class ViewedLog {
 public:
  ViewedLog() {
    WhenFormShown<frmViewer>(
        [this](frmViewer& viewer) {
          text = viewer.Text1->Text();
          caption = forms_qt::WidgetOf(viewer)->windowTitle().toStdString();
          viewer.UserClose();
        },
        shown);
  }
  ViewedLog(const ViewedLog&) = delete;
  ViewedLog& operator=(const ViewedLog&) = delete;
  std::string text, caption;
  bool shown = false;
};

// The file dialogs answered in turn for one test; the service before it comes back.
class ScriptedSaves {
 public:
  explicit ScriptedSaves(std::deque<std::string> answers) : before_(forms::CurrentDialogService()) {
    dialogs->answers = std::move(answers);
    forms::SetDialogService(dialogs);
  }
  ~ScriptedSaves() { forms::SetDialogService(before_); }
  std::shared_ptr<test::FakeFileDialogs> dialogs = std::make_shared<test::FakeFileDialogs>();

 private:
  std::shared_ptr<forms::DialogService> before_;
};

inline void ClickWidget(forms::Control& c) {
  QWidget* w = forms_qt::WidgetOf(c);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << c.Name();
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  QApplication::processEvents();
}

inline std::vector<std::string> Lines(const std::shared_ptr<automation::Collection>& lines) {
  std::vector<std::string> texts;
  if (lines)
    for (const auto& e : *lines) texts.push_back(automation::CStr(e.item));
  return texts;
}

// The centre of the one square (selected, so teal rather than blue), found
// on the grab by its colour; a null point when the grab shows none.
inline QPoint SelectedSquare(QWidget* control, const char* grab) {
  const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shot.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / grab).string()));
  int64_t sx = 0, sy = 0, n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qRed(shot.pixel(x, y)) < 60 && qBlue(shot.pixel(x, y)) > 100) sx += x, sy += y, ++n;
  if (n <= 100) return {};
  return {int(sx / n), int(sy / n)};
}

// A person's drag of a square of the canvas from one point of its control to
// another: the press, a first move that the canvas turns into a move of the
// square on its next tick, then the moves and the release; held runs while
// the button is still down at the end of the drag.
inline void DragOnCanvas(CvDecisionTree& canvas, QPoint from, QPoint to, const std::function<void()>& held = {}) {
  QWidget* control = forms_qt::WidgetOf(canvas.Board());
  ASSERT_NE(control, nullptr);
  const auto dragTo = [&](QPoint at) {
    QMouseEvent drag(QEvent::MouseMove, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(control, &drag);
  };
  QTest::mousePress(control, Qt::LeftButton, {}, from);
  dragTo(from + QPoint(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.Board().EditMode() == plotboard::emMoveEntity; }, 2000));
  dragTo((from + to) / 2);
  dragTo(to);
  QApplication::processEvents();
  if (held) held();
  QTest::mouseRelease(control, Qt::LeftButton, {}, to);
  QApplication::processEvents();
}

// A person's double click: a click, then the second press as a double click.
inline void DoubleClickSquare(QWidget* control, QPoint square) {
  QTest::mouseMove(control, square);
  QTest::mouseClick(control, Qt::LeftButton, {}, square);
  QTest::mouseDClick(control, Qt::LeftButton, {}, square);
  QApplication::processEvents();
}

inline QLineEdit* EditOf(forms::Control& c) { return qobject_cast<QLineEdit*>(forms_qt::WidgetOf(c)); }

inline void ClickTab(forms::TabStrip& strip, const std::string& key) {
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(strip));
  ASSERT_NE(tabs, nullptr);
  for (int16_t i = 0; i < strip.Tabs(); ++i)
    if (strip.TabKey(i) == key) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      QApplication::processEvents();
      return;
    }
  ADD_FAILURE() << "no tab " << key;
}

// Opens the drop-down list of the box with a click and clicks the entry.
inline void Pick(forms::ComboBox& box, const char* entry) {
  auto* combo = qobject_cast<QComboBox*>(forms_qt::WidgetOf(box));
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << box.Name();
  const int index = combo->findText(entry);
  ASSERT_GE(index, 0) << entry;
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000));
  QAbstractItemView* list = combo->view();
  list->scrollTo(combo->model()->index(index, 0));
  const QPoint item = list->visualRect(combo->model()->index(index, 0)).center();
  // The list passes over a release that comes too soon after it opened (as
  // the opening click's own), which a loaded machine can make of the click
  // on the entry; a person then clicks the entry again.
  for (int attempt = 0; attempt < 5 && combo->view()->isVisible(); ++attempt) {
    QTest::mouseMove(list->viewport(), item - QPoint(0, 1));
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    if (QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 2000)) break;
  }
  ASSERT_FALSE(combo->view()->isVisible());
  QApplication::processEvents();
  ASSERT_EQ(combo->currentText().toStdString(), entry);
}

// Clicks into the box, selects its text and types over it, as a person does.
inline void TypeInto(forms::TextBox& box, const char* text) {
  QLineEdit* edit = EditOf(box);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << box.Name();
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  QApplication::processEvents();
}

// The design data the save wrote into the file.
inline std::string SavedDesign(const std::string& path) {
  ledgro::CLedgro storage;
  std::string text;
  if (!storage.OpenFileReadOnly(path)) return text;
  auto files = storage.CFilesIO();
  if (files->Exists(kDevFilePath) && files->Load(kDevFilePath)) {
    for (int32_t n = 1; n <= files->GetNumLines(); ++n) text += files->GetLineByNum(n) + "\n";
    files->CloseLoadedFile();
  }
  storage.CloseFile();
  return text;
}

// Keys as a person types them, each to whatever holds the focus then.
inline void TypeAsAPerson(const QString& text) {
  for (QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (c == '\n') QTest::keyClick(focus, Qt::Key_Return);
    else if (c == '\t') QTest::keyClick(focus, Qt::Key_Tab);
    else QTest::keyClicks(focus, QString(c));
    QApplication::processEvents();
  }
}

inline std::pair<QTabBar*, QTextEdit*> ProgramQtTest::OpenPageHeader(const std::shared_ptr<CmDecisionItem>& decision) {
  if (!View().ActiveBar().Bands("barProperties").Visible()) ClickMenuTool("&View", "mnuView", "306");
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(decision);
  QApplication::processEvents();
  auto& properties = dynamic_cast<CvProperties&>(View().Properties());
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*properties.Window().TabStrip1));
  if (!tabs || !tabs->isVisible()) return {nullptr, nullptr};
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QApplication::processEvents();
  auto* edit = qobject_cast<QTextEdit*>(forms_qt::WidgetOf(*properties.Window().rtbHeading));
  return {tabs, edit && edit->isVisible() ? edit : nullptr};
}

inline void ProgramQtTest::WithProperties(const std::function<void(frmDecisionProperties&)>& act) {
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->EditorLoaded());
  QWidget* control = forms_qt::WidgetOf(canvas->Board());
  ASSERT_NE(control, nullptr);
  const QPoint square = SelectedSquare(control, "program_dialogs_canvas.png");
  ASSERT_FALSE(square.isNull());
  bool shown = false;
  WhenFormShown<frmDecisionProperties>(act, shown);
  DoubleClickSquare(control, square);
  ASSERT_TRUE(shown);
}

}  // namespace
}  // namespace designer
