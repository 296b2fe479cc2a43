// What the designer's start makes: nothing that waits for a use, such as
// the spelling dictionary or the canvas's picture, before that use.
#include "ProgramFixture.h"

#include <algorithm>
#include <vector>

#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "forms/Picture.h"
#include "spell/Spell.h"

namespace designer {
namespace {

using ProgramStartQtTest = ProgramQtTest;

// The start is checked twice: first with the canvas closed, when no dictionary, editor or paint
// target may exist, then after a Project menu click has opened the canvas, which brings the paint
// target but still no dictionary.
TEST_F(ProgramStartQtTest, AStartLoadsNoDictionaryAndMakesTheCanvasPictureOnlyWhenTheCanvasShows) {
  // As a fresh process has it.
  spell::SetDictionary("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  {
    // Written before Main runs, so that the start finds the setting off; the check below that no
    // editor is loaded depends on it.
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + "View");
    reg.setKey("StartDTEditorOnOpen");
    reg.setValue(Variant(false));
  }
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", {"BEGIN", "1,,Start,,0,Where to?,INFO"})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // Lets work queued by the start run first, or the checks that nothing was loaded could pass
  // merely because it had not happened yet.
  QApplication::processEvents();
  EXPECT_FALSE(spell::DictionaryLoaded());
  EXPECT_FALSE(Canvas().EditorLoaded());
  EXPECT_FALSE(Canvas().Board().HasPaintTarget());
  ClickMenuTool("&Project", "mnuProject", "1301");
  ASSERT_TRUE(Canvas().EditorLoaded());
  QWidget* board = forms_qt::WidgetOf(Canvas().Board());
  ASSERT_TRUE(board && QTest::qWaitForWindowExposed(board));
  // The window being exposed does not mean the board has painted, so this polls for up to 3
  // seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Canvas().Board().HasPaintTarget(); }, 3000));
  EXPECT_FALSE(spell::DictionaryLoaded());
  ASSERT_TRUE(ExitProgram());
}

// Whether the tool shows a picture of its own, not the desktop theme's.
bool OwnPicture(const forms::Tool& tool) {
  // A tool with an icon name still counts when the current theme lacks that icon, so the answer
  // can differ between desktops.
  return tool.Picture() && !(!tool.IconName().empty() && QIcon::hasThemeIcon(QString::fromStdString(tool.IconName())));
}

TEST_F(ProgramStartQtTest, AStartDecodesThePicturesOfTheButtonsItShowsAndAMenusPicturesWhenItOpens) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", {"BEGIN", "1,,Start,,0,Where to?,INFO"})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  // Borrowed pointers into the bands' tools, used up before ExitProgram.
  std::vector<forms::Tool*> shown, waiting;
  for (const auto& band : bars.AllBands())
    for (const auto& t : band->Tools()) {
      if (!OwnPicture(*t)) continue;
      if (band->IsMenu()) {
        waiting.push_back(t.get());
        continue;
      }
      QToolBar* bar = mirror->ToolBarOf(*band);
      QAction* action = mirror->ActionOf(*t);
      // Null when the band has no toolbar or the tool no button there; such tools go into neither
      // list.
      auto* button = bar && action ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
      if (button && button->isVisible()) shown.push_back(t.get());
    }
  // all_of is true for an empty list, so without these two checks the test could pass having
  // looked at nothing.
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(waiting.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::all_of(shown.begin(), shown.end(), [](forms::Tool* t) { return t->Picture()->PixelsMade(); });
  }));
  for (forms::Tool* t : waiting) EXPECT_FALSE(t->Picture()->PixelsMade()) << t->Parent()->Name() << " " << t->Name();

  QMenu* menu = nullptr;
  OpenMenu("&Project", menu);
  ASSERT_NE(menu, nullptr);
  std::vector<forms::Tool*> opened;
  // Hidden tools are left out, as opening the menu gives them no reason to decode.
  for (const auto& t : bars.Bands("mnuProject").Tools())
    if (OwnPicture(*t) && t->Visible()) opened.push_back(t.get());
  ASSERT_FALSE(opened.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::all_of(opened.begin(), opened.end(), [](forms::Tool* t) { return t->Picture()->PixelsMade(); });
  }));
  // The other menus still wait.
  for (forms::Tool* t : waiting)
    if (t->Parent()->Name() != "mnuProject") {
      EXPECT_FALSE(t->Picture()->PixelsMade()) << t->Parent()->Name() << " " << t->Name();
    }
  menu->close();
  ASSERT_TRUE(ExitProgram());
}

}  // namespace
}  // namespace designer
