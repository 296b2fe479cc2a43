// How the real designer's windows look: the tools' pictures, the program's
// own picture on its windows, the lists in its menus and its toolbars' ends.
#include "ProgramFixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QWidgetAction>

#include "forms/qt/Input.h"
#include "resources/Bitmaps.h"

namespace designer {
namespace {

using ProgramLookQtTest = ProgramQtTest;

// The picture a tool's action shows at 16 pixels, as an image.
QImage IconImage(const QAction* action) {
  return action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The designer's own bitmap of a number, as the tools show it.
QImage OwnBitmap(int32_t bitmap) {
  const std::string png = resources::LoadResPicture(bitmap);
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()))
      .convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ProgramLookQtTest, TheZoomAndFormatToolsShowTheDesignersOwnPicturesAt16Pixels) {
  StartOn(1);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  struct Case {
    const char* band;
    int32_t tool, bitmap;
  } cases[] = {
      {"barDecisionTree", 1007, 1007}, {"barDecisionTree", 1008, 1008}, {"barDecisionTree", 1020, 1020},
      {"barDecisionTree", 1021, 1021}, {"mnuZoom", 311, 1007},          {"mnuZoom", 312, 1008},
      {"mnuZoom", 313, 1020},          {"barFormat", 502, 502},         {"barFormat", 503, 503},
      {"barFormat", 504, 504},         {"barFormat", 505, 505},         {"barFormat", 506, 506},
      {"barFormat", 507, 507},         {"barFormat", 512, 512},
  };
  for (const Case& c : cases) {
    QAction* action = mirror->ActionOf(bars.Bands(c.band).Tools().Item(std::to_string(c.tool)));
    ASSERT_NE(action, nullptr) << c.band << " " << c.tool;
    ASSERT_FALSE(action->icon().isNull()) << c.band << " " << c.tool << " has no picture";
    const QImage shown = IconImage(action), own = OwnBitmap(c.bitmap);
    ASSERT_EQ(own.size(), QSize(16, 16)) << c.bitmap;
    // The transparent pixels aside, what the tool shows is the designer's picture.
    int differ = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (qAlpha(own.pixel(x, y)) == 255 && shown.pixel(x, y) != own.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0) << c.band << " " << c.tool;
    // And it is drawn in full colour, not the pale grey of a disabled tool.
    int dark = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) dark += qAlpha(shown.pixel(x, y)) > 200 && qGray(shown.pixel(x, y)) < 100;
    EXPECT_GE(dark, 10) << c.band << " " << c.tool;
  }
  // The Format toolbar shows its tools as pictures, not as their captions.
  QToolBar* format = mirror->ToolBarOf(bars.Bands("barFormat"));
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(ProgramLookQtTest, WindowsInsideTheMainWindowShowTheProgramsOwnPicture) {
  StartOn(1);
  const std::shared_ptr<forms::Picture>& own = View().MainWindow().Icon();
  ASSERT_NE(own, nullptr);
  const QImage program = Window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  auto* area = Window()->findChild<QMdiArea*>("mdiArea");
  ASSERT_NE(area, nullptr);
  ASSERT_FALSE(area->subWindowList().isEmpty()) << "the canvas window is open";
  const QImage qtLogo = area->style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16, 16).toImage();
  for (QMdiSubWindow* sub : area->subWindowList()) {
    ASSERT_FALSE(sub->windowIcon().isNull()) << sub->windowTitle().toStdString();
    const QImage shown = sub->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, program) << sub->windowTitle().toStdString();
    EXPECT_NE(sub->windowIcon().pixmap(16, 16).toImage(), qtLogo) << sub->windowTitle().toStdString();
  }
  forms_qt_testing::SaveGrab(Window(), "sub_window_picture.png");
}

TEST_F(ProgramLookQtTest, TheDecisionTreeMenuListsTheControlsAsASubmenuAndChoosingOneSelectsIt) {
  StartOn(1);
  Canvas().Tree()->AddNew(300, 0, 1, "Age");
  QApplication::processEvents();
  QMenu* menu = nullptr;
  OpenMenu("&Decision Tree", menu);
  ASSERT_NE(menu, nullptr);
  forms_qt_testing::SaveGrab(menu, "decision_tree_menu.png");
  // No box stands inside the menu: the last entry opens a list of the controls.
  for (QAction* a : menu->actions()) {
    auto* wa = qobject_cast<QWidgetAction*>(a);
    EXPECT_TRUE(!wa || !wa->defaultWidget() || !wa->defaultWidget()->isVisible()) << a->text().toStdString();
  }
  QAction* last = nullptr;
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) last = a;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), "Control Selector");
  ASSERT_NE(last->menu(), nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(last).center());
  QMenu* list = last->menu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == list; }, 2000));
  QStringList names;
  QAction* age = nullptr;
  for (QAction* a : list->actions()) {
    names << a->text();
    if (a->text() == "Age") age = a;
  }
  EXPECT_TRUE(names.contains("Start")) << names.join(",").toStdString();
  ASSERT_NE(age, nullptr) << names.join(",").toStdString();
  QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(age).center());
  QApplication::processEvents();
  auto selected = gApp->Decisions()->Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->strID(), "Age");
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramLookQtTest, TheDecisionTreeToolbarsMoreButtonShowsTheToolsThatDidNotFit) {
  StartOn(1);
  Window()->showNormal();
  Window()->resize(1280, 900);
  QApplication::processEvents();
  forms::CommandBars& bars = View().ActiveBar();
  QToolBar* bar = forms_qt::MirrorOfBars(bars)->ToolBarOf(bars.Bands("barDecisionTree"));
  ASSERT_NE(bar, nullptr);
  auto hidden = [&] {
    QStringList out;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || a->isSeparator()) continue;
      QWidget* w = bar->widgetForAction(a);
      if (!w || !w->isVisible() || !bar->rect().contains(w->geometry())) out << a->text();
    }
    return out;
  };
  auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
  if (!more || !more->isVisible()) {
    EXPECT_TRUE(hidden().isEmpty()) << hidden().join(", ").toStdString();
    return;
  }
  QTest::mouseClick(more, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hidden().isEmpty(); }, 2000))
      << "the toolbar keeps hidden: " << hidden().join(", ").toStdString();
  forms_qt_testing::SaveGrab(Window(), "decision_tree_toolbar_more.png");
  // Pressed again, the row is one row high again.
  QTest::mouseClick(more, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->height() == forms_qt::Px(forms::CurrentBarMetrics().toolBarRow); }, 2000))
      << bar->height();
}

// The status bar's key panels show their whole texts after a save that
// showed its progress while a tool's description was in the status bar:
// the progress bar, hidden again during the save, stays hidden once the
// description goes and takes none of the panels' room.
TEST_F(ProgramLookQtTest, TheKeyPanelsShowTheirWholeTextsAfterASaveWhileAToolsDescriptionShows) {
  StartOn(1);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  forms::Band& sb = bars.Bands("sb");
  QStatusBar* statusBar = mirror->StatusBarOf(sb);
  ASSERT_NE(statusBar, nullptr);
  QWidget* progress = mirror->WidgetOfTool(sb.Tools().Item("ccrpProgress1"));
  ASSERT_NE(progress, nullptr);
  std::vector<QLabel*> panels;
  for (const char* key : {"tInsertStatus", "tCAPSStatus", "tNUMStatus"}) {
    panels.push_back(qobject_cast<QLabel*>(mirror->WidgetOfTool(sb.Tools().Item(key))));
    ASSERT_NE(panels.back(), nullptr) << key;
  }

  // The pointer rests on the Refresh button, whose description shows, and
  // the design is saved with Ctrl+S meanwhile.
  QToolBar* standard = mirror->ToolBarOf(bars.Bands("barStandard"));
  ASSERT_NE(standard, nullptr);
  QWidget* refresh = standard->widgetForAction(mirror->ActionOf(bars.Bands("barStandard").Tools().Item("330")));
  ASSERT_NE(refresh, nullptr);
  QTest::mouseMove(refresh);
  QTest::mouseClick(refresh, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return statusBar->currentMessage() == "Draws the active window again"; }, 2000))
      << statusBar->currentMessage().toStdString();
  // The save shows its progress, under the description, while it runs
  // its events.
  bool progressShown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (sb.Tools().Item("ccrpProgress1").Visible() && !statusBar->currentMessage().isEmpty()) progressShown = true;
  });
  poll.start(0);
  QTest::keySequence(Window(), QKeySequence(QKeySequence::Save));
  QApplication::processEvents();
  poll.stop();
  ASSERT_TRUE(progressShown);
  ASSERT_FALSE(sb.Tools().Item("ccrpProgress1").Visible());

  // The pointer goes to the File menu, which opens and closes: the
  // description goes.
  QMenuBar* menuBar = Window()->menuBar();
  QTest::mouseMove(menuBar, menuBar->actionGeometry(menuBar->actions().front()).center());
  QMenu* menu = nullptr;
  OpenMenu("&File", menu);
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  QTest::keyClick(menuBar, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return statusBar->currentMessage().isEmpty() && panels[0]->isVisible(); }, 2000));
  QApplication::processEvents();
  EXPECT_FALSE(progress->isVisible());
  for (QLabel* panel : panels) {
    EXPECT_TRUE(panel->isVisible()) << panel->text().toStdString();
    EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->margin())
        << panel->text().toStdString();
    EXPECT_LE(panel->mapTo(Window(), QPoint(panel->width(), 0)).x(), Window()->width());
  }
}

}  // namespace
}  // namespace designer
