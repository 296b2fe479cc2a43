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

// The pointer moved over the widget with no button held.
void Hover(QWidget* on, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(on, &move);
  QApplication::processEvents();
}

// A person's drag with the left button held, on the widget, from one point
// to another.
void DragWith(QWidget* on, QPoint from, QPoint to) {
  Hover(on, from);
  QTest::mousePress(on, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    QMouseEvent move(QEvent::MouseMove, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(on, &move);
    QApplication::processEvents();
  }
  QTest::mouseRelease(on, Qt::LeftButton, {}, to);
  QApplication::processEvents();
}

using SelectorGridQtTest = TestRunQtTest;

// The selector grid's columns widen by a drag of their header border and
// fit their widest name by a double click there; neither selects a column
// nor opens the rename of the property.
TEST_F(SelectorGridQtTest, ASelectorGridColumnIsWidenedByItsHeaderBorderAndFittedByADoubleClick) {
  const std::string longName = "Ölbrand Atlas Pro 16 Ultra Edition";
  Open(MakeDesign("widths.pwv", "widths", {{"Laptops", "NAME,PRICE\r\n" + longName + ",900\r\nMini,300\r\n"}}));
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Laptops");
  ASSERT_NE(editor, nullptr);
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(editor->Grid()));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  QHeaderView* header = grid->horizontalHeader();
  QWidget* bar = header->viewport();
  ASSERT_TRUE(QTest::qWaitFor([&] { return header->count() >= 2; }, 2000));
  const auto border = [&](int column) {
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
  };
  forms::FlexGrid& model = editor->Grid();
  const int before = grid->columnWidth(0);
  const int32_t row = model.Row(), rowSel = model.RowSel(), col = model.Col(), colSel = model.ColSel();

  // Over the border the pointer shows a resize; a drag of 80 px widens.
  Hover(bar, border(0));
  EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
  DragWith(bar, border(0), border(0) + QPoint(80, 0));
  EXPECT_NEAR(grid->columnWidth(0), before + 80, 2);
  EXPECT_NEAR(model.ColWidth(0), float((before + 80) * forms::kTwipsPerPixel), 2 * forms::kTwipsPerPixel);
  EXPECT_EQ(std::make_tuple(model.Row(), model.RowSel(), model.Col(), model.ColSel()),
            std::make_tuple(row, rowSel, col, colSel))
      << "a drag of the border selects nothing";
  Hover(bar, QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  EXPECT_NE(bar->cursor().shape(), Qt::SplitHCursor);

  // A double click on the border fits the longest name, whole.
  std::vector<std::string> asked;
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    asked.push_back(r.prompt);
    return forms::InputBoxAnswer{};
  });
  const QPoint at = border(0);
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  forms::SetInputBoxHook({});
  const int fitted = grid->columnWidth(0);
  const int text = grid->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
  EXPECT_GE(fitted, text + 5) << "the name shows whole, inside the cell's margins";
  EXPECT_LE(fitted, text + 30) << "and no wider than it needs";
  EXPECT_TRUE(asked.empty()) << "the border's double click renames no property: " << asked.front();
  // Elsewhere on the header the double click still renames the property.
  const QPoint name(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    asked.push_back(r.prompt);
    return forms::InputBoxAnswer{};
  });
  QTest::mouseClick(bar, Qt::LeftButton, {}, name);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, name);
  QApplication::processEvents();
  forms::SetInputBoxHook({});
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(model.TextMatrix(0, 0), "NAME");
  EXPECT_EQ(Reports(), "");
}

}  // namespace
}  // namespace designer
