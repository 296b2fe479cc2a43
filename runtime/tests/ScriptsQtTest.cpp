// The example wizard with its texts in five scripts (Latin with accents,
// CJK, emoji, Hebrew, Arabic) in the real window: the title, the options, an
// answer set beforehand, one typed with key events and the selector's rows
// read back from the widgets as they were written; the heading and the
// captions, which the page draws itself, show them rather than the "?" of a
// code page that lacks them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <fstream>
#include <sstream>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "runtime/DecisionItemM.h"
#include "runtime/DecisionsM.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "scripting/TextCodec.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::Variant;

const std::string kTitle =
    "Urlop \xE2\x80\x93 \xC5\x81\xC3\xB3"
    "d\xC5\xBA \xC2\xB7 \xE5\x81\x87\xE6\x9C\x9F \xF0\x9F\x8C\x8D "
    "\xD7\x97\xD7\x95\xD7\xA4\xD7\xA9\xD7\x94 \xD8\xB9\xD8\xB7\xD9\x84\xD8\xA9";
const std::string kWelcome =
    "Witaj w \xC5\x81odzi! \xE6\xAC\xA2\xE8\xBF\x8E \xF0\x9F\x8F\x96 \xD7\x91\xD7\xA8\xD7\x95\xD7\x9B\xD7\x99\xD7\x9D "
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";
const std::string kBeach =
    "Pla\xC5\xBC"
    "a \xC2\xB7 \xE6\xB5\xB7\xE6\xBB\xA9 \xF0\x9F\x8C\x8A \xD7\x97\xD7\x95\xD7\xA3 "
    "\xD8\xB4\xD8\xA7\xD8\xB7\xD8\xA6";
const std::string kSpring = "Wiosna \xC5\x9Bwi\xC4\x99ta";                                        // Polish
const std::string kSummer = "\xE5\xA4\x8F\xE5\xA4\xA9 \xF0\x9F\x8C\x9E";                          // CJK, emoji
const std::string kWinter = "\xD7\x97\xD7\x95\xD7\xA8\xD7\xA3 \xD8\xB4\xD8\xAA\xD8\xA7\xD8\xA1";  // Hebrew, Arabic
const std::string kNameCaption =
    "Imi\xC4\x99 \xC2\xB7 \xE5\x90\x8D\xE5\x89\x8D \xC2\xB7 \xD7\xA9\xD7\x9D \xC2\xB7 \xD8\xA7\xD8\xB3\xD9\x85";
// Typed one character to a key event, as the window system sends them.
const std::string kName =
    "Zo\xC3\xAB \xC5\x81ukasz \xE6\x9D\x8E \xF0\x9F\x99\x82 \xD7\x93\xD7\xA0\xD7\x94 \xD9\x84\xD9\x8A\xD9\x84\xD9\x89";
// The answer that page 4 gives page 5 beforehand.
const std::string kDefault =
    "Ewa \xE7\x8E\x8B \xF0\x9F\x8C\xB8 \xD7\xA8\xD7\x95\xD7\xAA \xD8\xB3\xD9\x84\xD9\x85\xD9\x89";
// Two trips of the selector, the two left for a weekend at a beach.
const std::string kBaltic =
    "Gda\xC5\x84sk \xE6\xB3\xA2\xE7\xBD\x97\xE7\x9A\x84\xE6\xB5\xB7 \xE2\x9A\x93 "
    "\xD7\x91\xD7\x9C\xD7\x98\xD7\x99 \xD8\xA8\xD9\x84\xD8\xB7\xD9\x8A\xD9\x82";
const std::string kRiviera =
    "C\xC3\xB4te d\xE2\x80\x99"
    "Azur \xE8\x94\x9A\xE8\x93\x9D \xF0\x9F\x8F\x96 "
    "\xD7\xA8\xD7\x99\xD7\x91\xD7\x99\xD7\x99\xD7\xA8\xD7\x94 \xD8\xB1\xD9\x8A\xD9\x81\xD9\x8A\xD9\x8A\xD8\xB1\xD8\xA7";

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The example's title, rules and selector with their texts changed, made
// into a wizard file as the example is.
void MakeScriptsExample(const std::string& path, const std::function<std::string(const std::string&)>& shown) {
  const std::string dir = PW_EXAMPLE_SOURCES;
  std::vector<std::string> rules = LinesOf(dir + "/Rules.txt");
  std::ostringstream all;
  for (const std::string& line : rules) all << line << "\n";
  std::string text = Replaced(all.str(), {{"Welcome to the holiday planner.", shown(kWelcome)},
                                          {"$I want to be near a beach", "$" + shown(kBeach)},
                                          {"^Spring", "^" + shown(kSpring)},
                                          {"^Summer", "^" + shown(kSummer)},
                                          {"^Winter", "^" + shown(kWinter)},
                                          {"$Your name", "$" + shown(kNameCaption)},
                                          {"$Nights,!GO 5", "$Nights,!DEFAULT Name=" + shown(kDefault) + ",!GO 5"}});
  std::vector<std::string> trips;
  for (std::string line : LinesOf(dir + "/Trips.csv")) {
    for (const auto& [name, renamed] :
         {std::pair{std::string("Baltic city break"), kBaltic}, {"Riviera weekend", kRiviera}})
      if (line.rfind(name, 0) == 0) line = shown(renamed) + line.substr(name.size());
    trips.push_back(line);
  }
  ledgro::CLedgro doc;
  doc.NewFile();
  doc.setDocTitle(shown(kTitle));
  auto write = [&](const std::string& stream, const std::vector<std::string>& lines) {
    auto files = doc.CFilesIO();
    files->Load(stream);
    for (const std::string& line : lines) files->PutLine(line);
    files->CloseLoadedFile();
  };
  std::vector<std::string> ruleLines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) ruleLines.push_back(line);
  write("\\DecisionTreeData\\Basic\\RulesFile", ruleLines);
  write("\\Databases\\Trips", trips);
  doc.SaveToPath(path);
  doc.setDirty(false);
  doc.CloseFile();
}

// What the window showed on a walk through the wizard.
struct Walk {
  std::string title;
  QImage heading, check;             // page 1, drawn by the page itself
  std::vector<std::string> seasons;  // page 2
  QImage nameBox;                    // page 5 before typing
  std::string preset, typed;
  QImage thanks;  // page 6, with the answer through its reference
  std::vector<std::string> trips;
  std::string answer;
};

class ScriptsQtTest : public forms_qt_testing::QtTest {
 protected:
  void TearDown() override {
    if (app && app->Controller()) app->AbortWizard();
    QtTest::TearDown();
  }
  frmView& form() { return std::dynamic_pointer_cast<View>(app->View())->Form(); }
  QWidget* window() { return forms_qt::WidgetOf(form()); }
  QImage Grab(const forms::Control& c) {
    QWidget* w = forms_qt::WidgetOf(c);
    return w ? w->grab().toImage() : QImage();
  }
  QImage PageControl() {
    auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
    return controls.size() == 1 ? Grab(dynamic_cast<forms::Control&>(*controls[0])) : QImage();
  }
  void Next() {
    QTest::mouseClick(forms_qt::WidgetOf(*form().cmdNav[frmView::NavNext]), Qt::LeftButton);
    QApplication::processEvents();
  }
  QLineEdit* VisibleEdit() {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : window()->findChildren<QLineEdit*>())
      if (e->isVisible()) box = e;
    EXPECT_TRUE(box) << "an edit box on page " << app->Model()->CurrentDecision();
    return box;
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (QListWidget* l : window()->findChildren<QListWidget*>())
      if (l->isVisible())
        for (int i = 0; i < l->count(); ++i) rows.push_back(l->item(i)->text().toStdString());
    return rows;
  }
  // Types text into a widget one character to a key event, as the window
  // system sends keys (an emoji is one event of two UTF-16 units).
  static void Type(QWidget* w, const std::string& text) {
    for (const char32_t cp : QString::fromStdString(text).toUcs4()) {
      const QString one = QString::fromUcs4(&cp, 1);
      const int key = cp < 0x80 ? int(QChar(cp).toUpper().unicode()) : int(Qt::Key_unknown);
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
      QApplication::sendEvent(w, &release);
    }
    QApplication::processEvents();
  }

  // Runs the wizard file through its pages with the mouse and keys, typing
  // name as the answer of page 5.
  Walk WalkThrough(const std::string& file, const std::string& name) {
    Walk walk;
    app = Application::Create();
    app->setRulesFile(file);
    app->StartWizard();
    EXPECT_TRUE(app->Started());
    app->Controller()->NextPage();
    QApplication::processEvents();
    walk.title = window()->windowTitle().toStdString();
    walk.heading = Grab(*form().Heading);
    walk.check = PageControl();
    // A tick, so that the trips near a beach stay.
    auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
    if (QWidget* tick = controls.size() == 1
                            ? forms_qt::WidgetOf(*dynamic_cast<forms::Control&>(*controls[0]).Controls().front())
                            : nullptr)
      QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, QPoint(6, tick->height() / 2));
    Next();
    walk.seasons = Rows();
    Next();
    // Any trip may cost up to 5000, so the trips left are those the season
    // and the beach leave.
    EXPECT_EQ(app->Model()->CurrentDecision(), 3);
    if (QLineEdit* budget = VisibleEdit()) {
      QTest::mouseClick(budget, Qt::LeftButton);
      QTest::keyClick(budget, Qt::Key_End);
      for (int k = 0; k < 6; ++k) QTest::keyClick(budget, Qt::Key_Backspace);
      QTest::keyClicks(budget, "5000");
    }
    Next();
    Next();
    EXPECT_EQ(app->Model()->CurrentDecision(), 5);
    walk.nameBox = PageControl();
    if (QLineEdit* box = VisibleEdit()) {
      walk.preset = box->text().toStdString();
      QTest::mouseClick(box, Qt::LeftButton);
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      Type(box, name);
      walk.typed = box->text().toStdString();
    }
    Next();
    EXPECT_EQ(app->Model()->CurrentDecision(), 6);
    walk.thanks = Grab(*form().Heading);
    walk.trips = Rows();
    walk.answer = automation::CStr(app->Model()->Decisions()->Item(Variant("Name"))->Data());
    app->AbortWizard();
    return walk;
  }

  Scratch scratch;
  std::shared_ptr<Application> app;
};

TEST_F(ScriptsQtTest, TextInFiveScriptsShowsInTheWindowAsWritten) {
  const std::string file = scratch / "scripts.rvq";
  MakeScriptsExample(file, [](const std::string& t) { return t; });
  const Walk shown = WalkThrough(file, kName);
  EXPECT_EQ(shown.title, kTitle);
  EXPECT_EQ(shown.seasons, (std::vector<std::string>{kSpring, kSummer, kWinter}));
  EXPECT_EQ(shown.preset, kDefault);
  EXPECT_EQ(shown.typed, kName);
  EXPECT_EQ(shown.answer, kName);
  EXPECT_EQ(shown.trips, (std::vector<std::string>{kBaltic, kRiviera}));

  // The captions and the heading are drawn by the page: they show other
  // pixels than the same wizard with each character outside Windows-1252
  // written as the "?" that such a code page makes of it.
  const auto asQuestionMarks = [](const std::string& t) { return scripting::DecodeAnsi(scripting::EncodeAnsi(t)); };
  const std::string marked = scratch / "marked.rvq";
  MakeScriptsExample(marked, asQuestionMarks);
  const Walk marks = WalkThrough(marked, asQuestionMarks(kName));
  EXPECT_EQ(marks.title, asQuestionMarks(kTitle)) << "the same wizard in other characters";
  for (const auto& [part, a, b] : {std::tuple{"heading", shown.heading, marks.heading},
                                   {"check box caption", shown.check, marks.check},
                                   {"string box caption", shown.nameBox, marks.nameBox},
                                   {"answer in the heading", shown.thanks, marks.thanks}}) {
    EXPECT_FALSE(a.isNull()) << part;
    EXPECT_NE(a, b) << part;
  }
}

}  // namespace
}  // namespace runvale
