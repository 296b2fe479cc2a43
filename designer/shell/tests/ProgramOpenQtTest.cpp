// The real designer opening a large design: the decision selector lists
// every decision, in order, once, whether the design is rebuilt from its
// rules text or opened from its saved layout; a person's Ctrl+S during the
// open saves nothing, and the open can be cancelled.
#include "ProgramFixture.h"

#include <QLabel>

#include "document/frmOpening.h"
#include "forms/qt/testing/QtTest.h"
#include "resources/ToolIds.h"

namespace designer {
namespace {

class ProgramOpenQtTest : public ProgramQtTest {
 protected:
  // A design with only its rules text: decisions Node1 to Noden, each
  // leading to its two children 2k and 2k + 1.
  std::string MakeTree(const std::string& name, int n) {
    std::vector<std::string> rules = {"BEGIN"};
    for (int i = 1; i <= n; ++i) {
      std::string links;
      for (int to : {2 * i, 2 * i + 1})
        if (to <= n) links += "!GO Node" + std::to_string(to) + "\t";
      rules.push_back(std::to_string(i) + "\t\tNode" + std::to_string(i) + "\t\t0\t\"\"\t" +
                      (links.empty() ? "Done" : "Info") + "\t" + links);
    }
    return MakeCompiled(name, rules);
  }
  // What each Qt combo box of the decision selector lists: the toolbar's
  // first, then the "Decision Tree" menu's.
  std::vector<std::vector<std::string>> SelectorLists() {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    forms::Tool& tool = bars.Bands("barDecisionTree").Tools().Item(resources::tools::Key(resources::tools::kControlSelector));
    std::vector<forms::Tool*> placements = {&tool};
    for (forms::Tool* p : tool.Master().Placements())
      if (p != &tool) placements.push_back(p);
    std::vector<std::vector<std::string>> lists;
    for (forms::Tool* p : placements) {
      auto* box = qobject_cast<QComboBox*>(mirror->WidgetOfTool(*p));
      if (!box) continue;
      std::vector<std::string> texts;
      for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
      lists.push_back(std::move(texts));
    }
    return lists;
  }
  // What the status bar's text panel shows on the real window.
  std::string StatusShown() {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    auto* label = mirror ? qobject_cast<QLabel*>(mirror->WidgetOfTool(bars.Bands("sb").Tools().Item("miStatus"))) : nullptr;
    return label ? label->text().toStdString() : std::string();
  }
  // The opening window while it shows, else nullptr.
  static frmOpening* OpeningShown() {
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* w = dynamic_cast<frmOpening*>(f); w && forms_qt::WidgetOf(*w) && forms_qt::WidgetOf(*w)->isVisible())
        return w;
    return nullptr;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // While the designer opens the design at start-up: once the status bar
  // reads "Loading controls from file...", a person presses Ctrl+S on the
  // main window; then, with cancel, waits for the opening window and presses
  // Cancel in it as soon as it shows. What happened, as the events were handled.
  struct During {
    bool saveSent = false, cancelClicked = false;
    std::string statusAtSave;
  };
  During OpenPressing(const std::string& path, bool cancel) {
    During seen;
    bool waiting = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!gApp || !gApp->ViewRoot() || !Window() || !Window()->isVisible()) return;
      // The person works in the main window.
      if (QApplication::activeWindow() != Window()) {
        Window()->activateWindow();
        return;
      }
      if (!seen.saveSent && StatusShown() == "Loading controls from file...") {
        seen.statusAtSave = StatusShown();
        QTest::keySequence(Window(), QKeySequence(QKeySequence::Save));
        seen.saveSent = true;
      }
      if (seen.saveSent && cancel && !seen.cancelClicked && !waiting) {
        // The person waits for the window that comes up when an open lasts,
        // the open held where it is, however fast it would end.
        waiting = true;
        const bool shown = QTest::qWaitFor([&] { return OpeningShown() != nullptr; }, 5000);
        waiting = false;
        if (frmOpening* opening = shown ? OpeningShown() : nullptr) {
          QWidget* button = forms_qt::WidgetOf(*opening->cmdCancel);
          QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
          seen.cancelClicked = true;
        }
      }
    });
    poll.start(5);
    EXPECT_TRUE(Main(Run(), path));
    poll.stop();
    return seen;
  }
  static constexpr int kLong = 10000;
};

TEST_F(ProgramOpenQtTest, CtrlSPressedDuringALongOpenSavesNothing) {
  const std::string path = MakeTree("long.pwv", kLong);
  const std::string before = Bytes(path);
  const During seen = OpenPressing(path, false);
  ASSERT_TRUE(seen.saveSent) << "the status showed the records being read";
  EXPECT_EQ(Bytes(path), before) << "the key saved nothing of the half-read design";
  ASSERT_EQ(gApp->Decisions()->Count(), kLong) << "the open went on to its end";
  EXPECT_EQ(Canvas().Board().Entities()->Count(), kLong);
  EXPECT_FALSE(Doc().Dirty()) << "reading the design changes nothing";
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_EQ(OpeningShown(), nullptr) << "the opening window went with the open";

  // Once open, the same key saves the whole design.
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  QTest::keySequence(Window(), QKeySequence(QKeySequence::Save));
  QApplication::processEvents();
  EXPECT_FALSE(Doc().Dirty());
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  EXPECT_EQ(gApp->Decisions()->Count(), kLong);
  EXPECT_FALSE(Doc().Dirty()) << "opened from the layout the key saved";
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
}

TEST_F(ProgramOpenQtTest, CancelInTheOpeningWindowClosesTheDesignUnsaved) {
  const std::string path = MakeTree("long.pwv", kLong);
  const std::string before = Bytes(path);
  const During seen = OpenPressing(path, true);
  ASSERT_TRUE(seen.saveSent);
  ASSERT_TRUE(seen.cancelClicked) << "the opening window showed while the design opened";
  EXPECT_EQ(OpeningShown(), nullptr);
  EXPECT_EQ(gApp->Decisions()->Count(), 0) << "nothing half-read stays";
  EXPECT_TRUE(Doc().Path().empty()) << "the design is closed";
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_EQ(SelectorLists().at(0), std::vector<std::string>{});
  EXPECT_TRUE(Window()->isEnabled());

  // The designer goes on: the design opens whole when asked again.
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  EXPECT_EQ(gApp->Decisions()->Count(), kLong);
}

TEST_F(ProgramOpenQtTest, TheDecisionSelectorListsEveryDecisionInOrderOnce) {
  constexpr int kDecisions = 3000;
  std::vector<std::string> names;
  for (int i = 1; i <= kDecisions; ++i) names.push_back("Node" + std::to_string(i));
  const std::string path = MakeTree("large.pwv", kDecisions);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), kDecisions);
  auto lists = SelectorLists();
  ASSERT_FALSE(lists.empty()) << "the toolbar shows the selector";
  for (const auto& list : lists) EXPECT_EQ(list, names) << "rebuilt from the rules text";

  // Saved, then opened again from its layout.
  ClickMenuTool("&File", "mnuFile", "104");
  ASSERT_FALSE(Doc().Dirty());
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), kDecisions);
  EXPECT_FALSE(Doc().Dirty()) << "opened from its saved layout";
  lists = SelectorLists();
  ASSERT_FALSE(lists.empty());
  for (const auto& list : lists) EXPECT_EQ(list, names) << "opened from the saved design";
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
}

}  // namespace
}  // namespace designer
