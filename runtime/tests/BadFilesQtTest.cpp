// The runtime program on wizard files it cannot start and without a display,
// and a step that ends in a page cycle, on real (offscreen) windows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/qt/Program.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

// A page window counts as shown if either its form or its real widget says so, which catches the
// two being out of step. Other forms are skipped, and a page form that has no widget yet is judged
// by its own flag.
bool PageWindowShown() {
  for (forms::Form* f : forms::Form::LoadedForms()) {
    if (!dynamic_cast<frmView*>(f)) continue;
    QWidget* w = forms_qt::WidgetOf(*f);
    if (f->Visible() || (w && w->isVisible())) return true;
  }
  return false;
}

// Sends a real mouse click to the widget and then runs the pending events, so that what the click
// sets off has been handled on return. A missing widget fails the test and leaves only this
// function; the caller goes on.
void ClickOn(const forms::Control& control) {
  QWidget* w = forms_qt::WidgetOf(control);
  ASSERT_NE(w, nullptr) << control.Name();
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

// Everything the user is told, as "title: text"; error dialogs are answered
// by a click on the real button named by answer (3 Abort, 5 Ignore).
class Told {
 public:
  // Both hooks write to one list, so the order and the total number of messages can be checked
  // whichever way the program speaks. An error dialog is recorded as, for example, "Error DT1: Not
  // a Runvale File."
  explicit Told(int32_t answer = kAnswerIgnore) {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.title + ": " + r.prompt);
      // Once true this stays true, so a page window seen behind any message is remembered even if
      // it is gone at the end.
      pageShown = pageShown || PageWindowShown();
      return int16_t(forms::vbOK);
    });
    forms::SetModalHook([this, answer](forms::Form& f) {
      auto* e = dynamic_cast<frmError*>(&f);
      ASSERT_NE(e, nullptr) << "a modal form that is no error dialog";
      messages.push_back(e->lblError->Caption() + ": " + e->lblDescription->Caption());
      pageShown = pageShown || PageWindowShown();
      ClickOn(answer == kAnswerAbort ? *e->cmdAbort : *e->cmdIgnore);
      // The dialog must not stay open after its answer, so it is hidden here if the click has not
      // done so.
      if (f.Visible()) f.Hide();
    });
  }
  // Both hooks capture this object and have to be cleared before it goes.
  ~Told() {
    forms::SetMessageBoxHook({});
    forms::SetModalHook({});
  }
  std::vector<std::string> messages;
  bool pageShown = false;
};

class BadFilesQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    Application::Register();
  }
  // Qt allows one application object in a process, so each run has to use the existing one instead
  // of making its own.
  QApplication& qapp() { return *static_cast<QApplication*>(QApplication::instance()); }
  Scratch scratch;
};

// Runs the whole program for each file. A missing file and one without decisions speak through a
// message box, a file that is no wizard through the error dialog, and each must do so exactly
// once. The empty file runs with both Ignore and Abort, as neither answer may change the status or
// add a message.
TEST_F(BadFilesQtTest, AWizardThatCannotStartSaysWhyOnceShowsNoWindowAndEndsWithStatusOne) {
  const std::string missing = scratch / "missing.rvq";
  const std::string empty = scratch / "empty.rvq";
  const std::string plain = scratch / "plain.rvq";
  const std::string noDecisions = scratch / "begin.rvq";
  WriteBytes(empty, "");
  WriteBytes(plain, "1,,A,,,,CHECK\r\n");
  MakeWizard(noDecisions, {"BEGIN"});
  // The answer matters for the error dialog cases; a message box is answered with OK whatever
  // stands here.
  const struct {
    std::string file;
    int32_t answer;
    std::string told;
  } cases[] = {
      {missing, kAnswerIgnore, "Runvale Error: Could not find rules file: \"" + missing + "\""},
      {empty, kAnswerIgnore, "Error DT1: Not a Runvale File."},
      {empty, kAnswerAbort, "Error DT1: Not a Runvale File."},
      {plain, kAnswerIgnore, "Error DT1: Not a Runvale File."},
      {noDecisions, kAnswerIgnore, "Runvale Error: The file " + noDecisions + " is an empty Rules File."},
  };
  for (const auto& c : cases) {
    Told told(c.answer);
    // A page window that comes up anyway is closed, so that the run ends.
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
      for (forms::Form* f : forms::Form::LoadedForms())
        if (auto* page = dynamic_cast<frmView*>(f); page && PageWindowShown()) page->Unload();
    });
    // The timer repeats, so a page that comes up late is closed as well.
    close.start(500);
    EXPECT_EQ(runvale_qt::RunStandAlone(qapp(), {c.file}), 1) << c.file;
    // Comparing with a list of one entry checks the wording and that nothing else was said.
    EXPECT_EQ(told.messages, std::vector<std::string>{c.told}) << c.file << " answered " << c.answer;
    EXPECT_FALSE(told.pageShown) << c.file;
    // Forms left loaded would also be found by PageWindowShown in the next case.
    EXPECT_TRUE(forms::Form::LoadedForms().empty()) << c.file;
  }
}

// A folder named as the wizard says so, in the one message of a start that
// cannot go on.
TEST_F(BadFilesQtTest, AFolderNamedAsTheWizardSaysItIsAFolder) {
  // The path exists, so it must not be reported as a missing file, and the name ends like a
  // wizard's, so the name gives no hint.
  const std::string folder = scratch / "folder.rvq";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  Told told;
  EXPECT_EQ(runvale_qt::RunStandAlone(qapp(), {folder}), 1);
  EXPECT_EQ(told.messages,
            std::vector<std::string>{"Runvale Error: The rules file \"" + folder + "\" is a folder, not a file."});
  EXPECT_FALSE(told.pageShown);
  EXPECT_TRUE(forms::Form::LoadedForms().empty());
}

TEST_F(BadFilesQtTest, AWizardThatStartsRunsUntilItsWindowClosesAndEndsWithStatusZero) {
  const std::string file = scratch / "a.rvq";
  MakeWizard(file, {"BEGIN", "1,,A,,,,CHECK,$Tick", ""}, "", "Started wizard");
  Told told;
  bool cancelled = false;
  // Once the window is up and the program waits for the user, the user
  // presses Cancel.
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    // The level is 0 while no event loop runs. The timer can also fire when start-up code
    // processes events, and a press at that moment would come before the program waits for the
    // user.
    if (QThread::currentThread()->loopLevel() < 1) return;
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* page = dynamic_cast<frmView*>(f); page && PageWindowShown() && !cancelled) {
        // Set before the click, because ClickOn processes events and the repeating timer could
        // fire again inside it and press a second time.
        cancelled = true;
        EXPECT_EQ(forms_qt::WidgetOf(*page)->windowTitle().toStdString(), "Started wizard");
        ClickOn(*page->cmdNav[frmView::NavCancel]);
        return;
      }
  });
  press.start(50);
  // Returns once the window has closed. The timer set above is what ends the run, so without the
  // press this call would go on waiting.
  EXPECT_EQ(runvale_qt::RunStandAlone(qapp(), {file}), 0);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(told.messages.empty());
  EXPECT_TRUE(forms::Form::LoadedForms().empty());
}

// runvale3 started where no display can be reached.
TEST(NoDisplay, TheProgramSaysItNeedsADisplayAndEndsWithStatusOne) {
  Scratch scratch;
  const std::string out = scratch / "stderr.txt";
  // Covers both ways of having no display: the variable is not set, or it names a display that
  // does not answer. Both forms are valid arguments of env.
  for (const std::string display : {"-u DISPLAY", "DISPLAY=:4711"}) {
    // The other variables are removed too, since an inherited Wayland session or Qt platform name,
    // such as offscreen, could let the program start without DISPLAY. The wizard file is not
    // created, so the display has to be reported before the file is looked at.
    const std::string command = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE " + display + " '" +
                                PW_RUNVALE3 + "' '" + (scratch / "a.rvq") + "' 2>'" + out + "'";
    const int status = std::system(command.c_str());
    // system returns a wait status, and an exit code can be read from it only after a normal end.
    ASSERT_TRUE(WIFEXITED(status)) << display << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1) << display;
    const std::string printed = ReadBytes(out);
    EXPECT_NE(printed.find("runvale3 needs a display"), std::string::npos) << printed;
    EXPECT_NE(printed.find("xvfb-run -a runvale3 <wizard file>"), std::string::npos) << printed;
  }
  EXPECT_EQ(runvale_qt::NoDisplayText("runvale3"),
            "runvale3 needs a display to show its windows, and none could be reached (DISPLAY is not set, or its "
            "display does not answer).\nStart it from a desktop session, or under a virtual display:\n"
            "  xvfb-run -a runvale3 <wizard file>\n");
}

// After Ignore on the error of a step whose pages lead in a circle, the
// window shows the page the step left, as real widgets draw it.
class CycleQtTest : public PageWindowQtTest {
 protected:
  // Next on decision 1 goes to 2, 2 goes to 3 and 3 goes back to 2. The two SET entries give Two
  // and Three their answers beforehand, so the step passes through them without a page to stop at.
  std::string Wizard() override {
    const std::string file = scratch / "cycle.rvq";
    MakeWizard(file, {"BEGIN", "1,,One,,,\"Start here\",COMMAND,$Go round,!SET Two=True,!SET Three=True,!GO 2",
                      "2,,Two,,,,COMMAND,$Two,!GO 3", "3,,Three,,,,COMMAND,$Three,!GO 2"});
    return file;
  }
  // The captions of the page's command buttons that show on the screen.
  std::vector<std::string> ShownButtons() {
    // Returns an empty list when the page area is not on the screen, whatever the buttons report
    // about themselves.
    std::vector<std::string> captions;
    QWidget* page = forms_qt::WidgetOf(*form().ControlPort);
    if (!page || !page->isVisible()) return captions;
    for (const auto& c : std::dynamic_pointer_cast<View>(app->View())->CommandControls()) {
      QWidget* w = forms_qt::WidgetOf(dynamic_cast<forms::Control&>(*c));
      if (w && w->isVisible()) captions.push_back(automation::CStr(c->Get("Caption")));
    }
    return captions;
  }
  Scratch scratch;
};

TEST_F(CycleQtTest, IgnoringTheCycleShowsTheLastGoodPageAgain) {
  ASSERT_EQ(ShownButtons(), std::vector<std::string>{"Go round"});
  QWidget* heading = forms_qt::WidgetOf(*form().Heading);
  ASSERT_NE(heading, nullptr);
  // Taken before the step, to be compared with the window after it.
  const QImage before = forms_qt::WidgetOf(form())->grab().toImage();

  Told told(kAnswerIgnore);
  ClickOn(*form().cmdNav[frmView::NavNext]);
  ASSERT_EQ(told.messages.size(), 1u);
  // The walk visits 2 and 3 and meets 2 again, so the message names decision 2 and not the page
  // where the step began.
  EXPECT_EQ(told.messages[0], "Error DT7: The wizard's decisions lead back to decision 2 without showing a page.");
  QApplication::processEvents();
  // The model must go back together with the window; otherwise the next press would start from a
  // decision that is not on display.
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Go round"});
  EXPECT_TRUE(heading->isVisible());
  EXPECT_TRUE(forms_qt::WidgetOf(*form().cmdNav[frmView::NavNext])->isEnabled());
  EXPECT_FALSE(forms_qt::WidgetOf(*form().cmdNav[frmView::NavBack])->isEnabled()) << "no step was taken";
  // Compares the image pixel by pixel, which also finds leftovers that the checks above do not ask
  // about.
  EXPECT_TRUE(forms_qt::WidgetOf(form())->grab().toImage() == before) << "the window looks as before the step";
}

}  // namespace
}  // namespace runvale
