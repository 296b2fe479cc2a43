// Two selector editors in a real (offscreen) main window: the grab shows
// title, grid and the highlighted cell; typing and Enter write a cell; a
// double click on the title renames the selector; closing one window saves
// its stream and brings the other forward.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "CommandFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

using WindowsQtTest = forms_qt_testing::QtTest;

TEST_F(WindowsQtTest, TwoEditorsInTheMainWindowEditRenameAndCloseEachOnItsOwn) {
  CommandsWorld w;
  w.app.Store("Cars", "Make,Price,\r\nabc,10,\r\n");
  w.app.Store("Boats", "Hull,\r\nWood,\r\n");
  w.tree.internal = {"Cars", "Boats"};
  w.tree.main.setClientSize(9000, 6000);
  w.tree.main.Show();
  w.commands.EditList("Cars");
  w.commands.EditList("Boats");
  CvCriteriaList* cars = w.manager.Item("Cars");
  CvCriteriaList* boats = w.manager.Item("Boats");
  ASSERT_TRUE(cars && boats);
  QApplication::processEvents();
  QWidget* main = forms_qt::WidgetOf(w.tree.main);
  ASSERT_TRUE(main);

  cars->EditorForm().UserActivate();
  QApplication::processEvents();
  EXPECT_EQ(w.manager.ActiveList(), cars);
  auto* table = qobject_cast<QTableView*>(forms_qt::WidgetOf(cars->Grid()));
  ASSERT_TRUE(table);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(0, 0)).center());
  QApplication::processEvents();
  const QImage shot = forms_qt_testing::SaveGrab(main, "selector-two-editors.png");
  const QPoint cell =
      table->viewport()->mapTo(main, table->visualRect(table->model()->index(0, 0)).center() + QPoint(20, 0));
  EXPECT_EQ(shot.pixelColor(cell), QColor(128, 128, 255)) << "the current cell is highlighted";
  auto* title = qobject_cast<QLabel*>(forms_qt::WidgetOf(cars->EditorForm().SSTitle()));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Cars");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
  QApplication::processEvents();
  auto* box = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(cars->EditorForm().txtEdit()));
  ASSERT_TRUE(box && box->isVisible());
  EXPECT_EQ(box->text(), "x");
  forms_qt_testing::SaveGrab(main, "selector-two-editors-typing.png");
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(cars->Grid().TextMatrix(1, 0), "x");
  EXPECT_EQ(cars->Grid().Row(), 2);

  // The title's double click asks for the new name.
  forms::SetInputBoxHook([](const forms::InputBoxRequest& r) {
    EXPECT_EQ(r.defaultText, "Cars");
    return forms::InputBoxAnswer{true, "Autos"};
  });
  QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  QApplication::processEvents();
  forms::SetInputBoxHook(nullptr);
  EXPECT_EQ(cars->Name(), "Autos");
  EXPECT_EQ(cars->EditorForm().Caption(), "Autos");
  EXPECT_EQ(title->text(), "Autos");
  EXPECT_EQ(w.manager.NewEnum(), (std::vector<std::string>{"Autos", "Boats"}));
  EXPECT_EQ(w.tree.internal, (std::vector<std::string>{"Boats", "Autos"}));

  // Closing the renamed editor saves its stream and activates the other.
  cars->EditorForm().UserClose();
  QApplication::processEvents();
  EXPECT_EQ(w.app.Stream("Autos").substr(0, 18), "Make,Price,\r\nx,10,");
  EXPECT_EQ(w.manager.Count(), 1);
  EXPECT_EQ(w.manager.ActiveList(), boats);
  EXPECT_EQ(w.tree.main.ActiveForm(), &boats->EditorForm());
  forms_qt_testing::SaveGrab(main, "selector-one-editor-left.png");
  w.manager.Clear();
  w.tree.main.Unload();
}

}  // namespace
}  // namespace designer::test
