// What an author reads and meets in the real program's menus and windows:
// a command offered in two menus has one state, the selector grid's columns
// are widened by their header borders, and no text names the Windows
// platform or carries a misspelling.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

#include <fstream>
#include <regex>

#include "TestRunFixture.h"
#include "compile/frmFileType.h"
#include "compile/frmRVQCompile.h"
#include "decisiondialogs/frmList.h"
#include "document/frmOpenFile.h"
#include "document/frmPrintSettings.h"
#include "pictures/frmPicPreview.h"
#include "selectors/frmCLType.h"

namespace designer {
namespace {

using ProgramMenusQtTest = ProgramQtTest;

// Answers the next list of pictures or selectors with OK, on what it offers.
void AnswerListWithOK(bool& shown) {
  WhenFormShown<frmList>([](frmList& list) { ClickWidget(*list.cmdOK); }, shown);
}

// File › Export offers Export Picture and Export Solution Set Selector as
// the Project menu does: enabled once the design holds a picture and a
// selector, and each writes its file.
TEST_F(ProgramMenusQtTest, TheFileMenusExportCommandsHaveTheStateOfTheProjectMenusAndWork) {
  ASSERT_TRUE(Main(Run(), MakeDesign("laptops.pwv", "laptops", {{"Laptops", "NAME,PRICE\r\nAtlas,900\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // A picture imported with File › Import › Import Picture...
  const std::string png = (dir / "Logo.png").string();
  {
    QImage logo(30, 40, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(QString::fromStdString(png)));
  }
  {
    ScriptedSaves opens({png});
    ClickSubmenuTool("&File", "mnuFile", "120", "mnuImport", "1304");
  }
  ASSERT_EQ(View().Project().PicturesCount(), 1);

  const std::string picture = (dir / "Logo.jpg").string(), selector = (dir / "Laptops.csv").string();
  {
    ScriptedSaves saves({picture});
    bool listed = false;
    AnswerListWithOK(listed);
    ClickSubmenuTool("&File", "mnuFile", "130", "mnuExport", "1307");
    EXPECT_TRUE(listed);
    ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  }
  EXPECT_TRUE(std::filesystem::exists(picture));
  {
    ScriptedSaves saves({selector});
    bool listed = false;
    AnswerListWithOK(listed);
    ClickSubmenuTool("&File", "mnuFile", "130", "mnuExport", "914");
    ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  }
  ASSERT_TRUE(std::filesystem::exists(selector));
  std::ifstream csv(selector, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("Atlas,900"), std::string::npos) << written;

  // The same commands in the Project menu show the same state.
  forms::CommandBars& bars = View().ActiveBar();
  for (const char* key : {"1307", "914"}) {
    QAction* project = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuProject").Tools().Item(key));
    QAction* file = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuExport").Tools().Item(key));
    ASSERT_TRUE(project && file);
    EXPECT_TRUE(project->isEnabled() && file->isEnabled()) << key;
  }
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
