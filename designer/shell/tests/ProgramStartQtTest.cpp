// What the designer's start makes: nothing that waits for a use, such as
// the spelling dictionary or the canvas's picture, before that use.
#include "ProgramFixture.h"

#include "spell/Spell.h"

namespace designer {
namespace {

using ProgramStartQtTest = ProgramQtTest;

TEST_F(ProgramStartQtTest, AStartLoadsNoDictionaryAndMakesTheCanvasPictureOnlyWhenTheCanvasShows) {
  // As a fresh process has it.
  spell::SetDictionary("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  {
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + "View");
    reg.setKey("StartDTEditorOnOpen");
    reg.setValue(Variant(false));
  }
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", {"BEGIN", "1,,Start,,0,Where to?,INFO"})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  EXPECT_FALSE(spell::DictionaryLoaded());
  EXPECT_FALSE(Canvas().EditorLoaded());
  EXPECT_FALSE(Canvas().Board().HasPaintTarget());
  ClickMenuTool("&Project", "mnuProject", "1301");
  ASSERT_TRUE(Canvas().EditorLoaded());
  QWidget* board = forms_qt::WidgetOf(Canvas().Board());
  ASSERT_TRUE(board && QTest::qWaitForWindowExposed(board));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Canvas().Board().HasPaintTarget(); }, 3000));
  EXPECT_FALSE(spell::DictionaryLoaded());
  ASSERT_TRUE(ExitProgram());
}

}  // namespace
}  // namespace designer
