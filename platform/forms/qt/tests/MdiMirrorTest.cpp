#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "forms/MDIForm.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::MdiAreaOf;
using forms_qt::SubWindowOf;

namespace {

using MdiMirrorTest = forms_qt_testing::QtTest;

// A shown main window with three child windows tagged "1" to "3".
struct MainWithChildren {
  MDIForm main;
  std::shared_ptr<Form> child[3] = {std::make_shared<Form>(), std::make_shared<Form>(), std::make_shared<Form>()};
  MainWithChildren() {
    main.setCaption("Designer");
    main.setClientSize(900 * 15, 600 * 15);
    for (int i = 0; i < 3; ++i) {
      child[i]->setCaption("Child " + std::to_string(i + 1));
      child[i]->setTag(std::to_string(i + 1));
      child[i]->Move(600.0f * float(i), 450.0f * float(i), 4500, 3000);
      main.AddChild(*child[i]);
      child[i]->Show();
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(forms_qt::MainWindowOf(main)));
  }
  QRect modelRect(int i) const {
    const Form& f = *child[i];
    return QRect(int(f.Left() / 15), int(f.Top() / 15), int(f.Width() / 15), int(f.Height() / 15));
  }
};

}  // namespace

TEST_F(MdiMirrorTest, ArrangedChildWindowsHaveTheModelsRectangles) {
  MainWithChildren m;
  QMdiArea* area = MdiAreaOf(m.main);
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->subWindowList().size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SubWindowOf(*m.child[i])->geometry(), m.modelRect(i)) << "shown " << i;
  for (int16_t arrangement : {vbCascade, vbTileHorizontal, vbTileVertical}) {
    m.main.Arrange(arrangement);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(SubWindowOf(*m.child[i])->geometry(), m.modelRect(i)) << "arrangement " << arrangement << " child " << i;
      EXPECT_TRUE(SubWindowOf(*m.child[i])->isVisible());
    }
  }
  // Tiled vertically, the three lie side by side across the area.
  EXPECT_LT(m.modelRect(2).left(), m.modelRect(1).left());
  EXPECT_LT(m.modelRect(1).left(), m.modelRect(0).left());
}

TEST_F(MdiMirrorTest, AClickInAChildWindowMakesItTheActiveForm) {
  MainWithChildren m;
  m.main.Arrange(vbTileVertical);
  QApplication::processEvents();
  EXPECT_EQ(MdiAreaOf(m.main)->activeSubWindow(), SubWindowOf(*m.child[2])) << "the last shown is active";
  EXPECT_EQ(m.main.ActiveForm(), m.child[2].get());
  int changes = 0;
  m.main.ActiveFormChanged.connect([&] { ++changes; });
  QWidget* inner = forms_qt::WidgetOf(*m.child[0]);
  QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
  QApplication::processEvents();
  ASSERT_EQ(m.main.ActiveForm(), m.child[0].get());
  EXPECT_EQ(m.main.ActiveForm()->Tag(), "1");
  EXPECT_EQ(changes, 1);
  // Activated from code, the Qt child window follows.
  m.main.ActivateChild(*m.child[1]);
  EXPECT_EQ(MdiAreaOf(m.main)->activeSubWindow(), SubWindowOf(*m.child[1]));
  // Closing a child window unloads its form; the one active before it takes over.
  SubWindowOf(*m.child[1])->close();
  QApplication::processEvents();
  EXPECT_FALSE(m.child[1]->Loaded());
  EXPECT_EQ(m.main.ActiveForm(), m.child[0].get());
  EXPECT_EQ(MdiAreaOf(m.main)->subWindowList().size(), 2);
}

TEST_F(MdiMirrorTest, WindowStatesGoBothWays) {
  MainWithChildren m;
  QMdiSubWindow* sub = SubWindowOf(*m.child[0]);
  m.child[0]->setWindowState(vbMaximized);
  QApplication::processEvents();
  EXPECT_TRUE(sub->isMaximized());
  m.child[0]->setWindowState(vbNormal);
  QApplication::processEvents();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_EQ(sub->geometry(), m.modelRect(0)) << "restored to its normal place";
  sub->showMinimized();  // as the window's own button does
  QApplication::processEvents();
  EXPECT_EQ(m.child[0]->WindowState(), vbMinimized);
  EXPECT_EQ(sub->pos(), QPoint(int(m.child[0]->IconLeft() / 15), int(m.child[0]->IconTop() / 15)));

  Form single;
  single.setClientSize(3000, 2000);
  single.Show();
  single.setWindowState(vbMinimized);
  EXPECT_TRUE(forms_qt::WidgetOf(single)->windowState() & Qt::WindowMinimized);
  single.setWindowState(vbNormal);
  EXPECT_FALSE(forms_qt::WidgetOf(single)->windowState() & Qt::WindowMinimized);
}
