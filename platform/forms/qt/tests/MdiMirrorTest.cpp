/*
 * Checks that MDI forms, their child forms and a few controls agree with the Qt windows and
 * widgets that show them, whether the change starts in the model or in Qt. A shared fixture shows
 * a main window with three children and turns the model's twips into pixels, 15 to one, so that
 * rectangles can be compared directly. The tests change one side, run the event loop where the
 * change needs it, and read the other side. The last test listens through a hook to the numbers
 * that showing, hiding, activation and the application's focus produce.
 */
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>

#include "forms/Label.h"
#include "forms/MDIForm.h"
#include "forms/MessageHook.h"
#include "forms/ProgressBar.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::MdiAreaOf;
using forms_qt::SubWindowOf;

namespace {

using MdiMirrorTest = forms_qt_testing::QtTest;

// A shown main window with three child windows tagged "1" to "3".
struct MainWithChildren {
  // Members are destroyed in reverse order, so the fixture lets go of the children before main is
  // destroyed.
  MDIForm main;
  std::shared_ptr<Form> child[3] = {std::make_shared<Form>(), std::make_shared<Form>(), std::make_shared<Form>()};
  MainWithChildren() {
    main.setCaption("Designer");
    main.setClientSize(900 * 15, 600 * 15);
    for (int i = 0; i < 3; ++i) {
      child[i]->setCaption("Child " + std::to_string(i + 1));
      child[i]->setTag(std::to_string(i + 1));
      // Each child stands 40 pixels further right and 30 further down than the one before, 300 by
      // 200 pixels in size. These are whole pixels, so modelRect loses nothing.
      child[i]->Move(600.0f * float(i), 450.0f * float(i), 4500, 3000);
      main.AddChild(*child[i]);
      child[i]->Show();
    }
    // An ASSERT cannot be used in a constructor since it returns a value-less result, so a window
    // that never appears is recorded as a failure while the test runs on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(forms_qt::MainWindowOf(main)));
  }
  // Cuts fractions off instead of rounding: a Left of 610 twips would give 40 pixels.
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
  // The arrangements follow each other on the same children, so each starts from the places the
  // one before has left.
  for (int16_t arrangement : {vbCascade, vbTileHorizontal, vbTileVertical}) {
    m.main.Arrange(arrangement);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(SubWindowOf(*m.child[i])->geometry(), m.modelRect(i))
          << "arrangement " << arrangement << " child " << i;
      EXPECT_TRUE(SubWindowOf(*m.child[i])->isVisible());
    }
  }
  // Tiled vertically, the three lie side by side across the area.
  EXPECT_LT(m.modelRect(2).left(), m.modelRect(1).left());
  // The child shown last gets the leftmost place and the first child the rightmost.
  EXPECT_LT(m.modelRect(1).left(), m.modelRect(0).left());
}

TEST_F(MdiMirrorTest, AClickInAChildWindowMakesItTheActiveForm) {
  MainWithChildren m;
  // As first placed, child 2 begins at (80, 60) and would cover the centre of child 0 at (150,
  // 100). Tiling uncovers child 0 for the click below.
  m.main.Arrange(vbTileVertical);
  QApplication::processEvents();
  EXPECT_EQ(MdiAreaOf(m.main)->activeSubWindow(), SubWindowOf(*m.child[2])) << "the last shown is active";
  EXPECT_EQ(m.main.ActiveForm(), m.child[2].get());
  int changes = 0;
  // Connected only after the children were shown and arranged, so the activations during the
  // set-up are not counted.
  m.main.ActiveFormChanged.connect([&] { ++changes; });
  QWidget* inner = forms_qt::WidgetOf(*m.child[0]);
  QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
  QApplication::processEvents();
  ASSERT_EQ(m.main.ActiveForm(), m.child[0].get());
  EXPECT_EQ(m.main.ActiveForm()->Tag(), "1");
  EXPECT_EQ(changes, 1);
  // Activated from code, the Qt child window follows.
  m.main.ActivateChild(*m.child[1]);
  // Read without running the event loop: activation from code has to reach the Qt area within the
  // call.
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
  // The same sub-window is kept through all the state changes below, so maximising and restoring
  // must not replace it.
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
  // A minimised child is placed by IconLeft and IconTop, apart from the Left and Top of its normal
  // place.
  EXPECT_EQ(sub->pos(), QPoint(int(m.child[0]->IconLeft() / 15), int(m.child[0]->IconTop() / 15)));

  // A form outside any main window is a top-level window of its own. Its state is a set of flags,
  // hence the test of one bit, and it follows without the event loop.
  Form single;
  single.setClientSize(3000, 2000);
  single.Show();
  single.setWindowState(vbMinimized);
  EXPECT_TRUE(forms_qt::WidgetOf(single)->windowState() & Qt::WindowMinimized);
  single.setWindowState(vbNormal);
  EXPECT_FALSE(forms_qt::WidgetOf(single)->windowState() & Qt::WindowMinimized);
}

TEST_F(MdiMirrorTest, AProgressBarShowsItsValueAndText) {
  Form form;
  form.setClientSize(4500, 1000);
  auto bar = form.Add<ProgressBar>("ccrpProgressBar1");
  bar->Move(150, 150, 3000, 300);
  bar->setValue(42);
  bar->setText("42%");
  form.Show();
  auto* q = qobject_cast<QProgressBar*>(forms_qt::WidgetOf(*bar));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->value(), 42);
  EXPECT_EQ(q->text(), "42%");
  EXPECT_TRUE(q->isTextVisible());
  // An empty text turns the bar's text off altogether, rather than leaving Qt's own percentage in
  // its place.
  bar->setText("");
  bar->setValue(0);
  EXPECT_EQ(q->value(), 0);
  EXPECT_FALSE(q->isTextVisible());
  bar->setWidth(1500);
  EXPECT_EQ(q->width(), 100);
  bar->setVisible(false);
  EXPECT_FALSE(q->isVisible());
}

TEST_F(MdiMirrorTest, AMainWindowWithChildWindowsAndAProgressBarInItsStatusBar) {
  MDIForm main;
  main.setCaption("pwqDesigner");
  main.setClientSize(900 * 15, 560 * 15);
  auto bar = main.Add<ProgressBar>("ccrpProgressBar1");
  bar->setWidth(1500);
  bar->setValue(42);
  bar->setText("42%");
  std::shared_ptr<Form> child[2] = {std::make_shared<Form>(), std::make_shared<Form>()};
  const char* captions[] = {"Decision Tree", "Solution Set Selector"};
  for (int i = 0; i < 2; ++i) {
    child[i]->setCaption(captions[i]);
    child[i]->setTag(std::to_string(i + 1));
    // The low byte is red, so 0x00F0E0D0 is a light blue with red 208, green 224 and blue 240.
    child[i]->setBackColor(i ? 0x00F0E0D0 : 0x00FFFFFF);
    auto l = child[i]->Add<Label>("lbl");
    l->Move(300, 300, 3000, 300);
    l->setCaption(std::string(captions[i]) + " window");
    main.AddChild(*child[i]);
    child[i]->Show();
  }
  main.Arrange(vbTileVertical);
  // The command bars host the progress bar in the status bar; here the
  // test puts it there.
  QMainWindow* window = forms_qt::MainWindowOf(main);
  ASSERT_NE(window, nullptr);
  auto* q = qobject_cast<QProgressBar*>(forms_qt::WidgetOf(*bar));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->parentWidget(), window) << "a control of the MDI form lives in its main window";
  window->statusBar()->addWidget(new QLabel("Ready"), 1);
  // Adding the bar to the status bar gives it a new parent, so its first parent has to be checked
  // before this.
  window->statusBar()->addPermanentWidget(q);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QApplication::processEvents();
  EXPECT_EQ(q->text(), "42%");
  EXPECT_EQ(q->width(), 100);
  // The picture has the client size in pixels, 900 by 560. The file saved from it is for looking
  // at; only the saving itself is checked.
  QImage shot = window->grab().toImage();
  EXPECT_EQ(shot.size(), QSize(900, 560));
  auto file = std::filesystem::path(testing::TempDir()) / "forms_mdi_main.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string())));
  // The two children lie side by side in the area, left of each other.
  EXPECT_EQ(SubWindowOf(*child[1])->geometry().left(), 0);
  EXPECT_GT(SubWindowOf(*child[0])->geometry().left(), 0);
}

TEST_F(MdiMirrorTest, AMessageHookHearsActivationShowingAndTheApplicationsFocus) {
  Form watched, other;
  watched.setClientSize(3000, 2000);
  other.setClientSize(3000, 2000);
  other.Move(6000, 0);
  // The hook belongs to watched alone, so got holds what concerns that form and nothing about
  // other being shown.
  auto hook = watched.Add<MessageHook>("GTMsgHook1");
  std::vector<int32_t> got;
  hook->Message.connect([&](int32_t m) { got.push_back(m); });
  watched.Show();
  QWidget* w = forms_qt::WidgetOf(watched);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(std::count(got.begin(), got.end(), 24), 1) << "shown";
  EXPECT_EQ(std::count(got.begin(), got.end(), 6), 1) << "activated";
  other.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(forms_qt::WidgetOf(other)));
  EXPECT_EQ(std::count(got.begin(), got.end(), 6), 2) << "deactivated";
  got.clear();
  // Other is the active window by now, so hiding watched brings the 24 alone, without a further 6
  // for losing activation.
  watched.Hide();
  QApplication::processEvents();
  EXPECT_EQ(got, (std::vector<int32_t>{24}));
  got.clear();
  // The offscreen platform keeps the application active: the test gives
  // the signal that Qt gives when another application takes the focus.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  emit qApp->applicationStateChanged(Qt::ApplicationHidden);  // still not active: no message
  // Only a change between active and not active counts: Inactive gives one 28, Hidden after it
  // none, and Active the second.
  EXPECT_EQ(got, (std::vector<int32_t>{28}));
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(got, (std::vector<int32_t>{28, 28}));

  got.clear();
  hook->setHookEnabled(false);
  watched.Show();
  other.Show();
  QApplication::processEvents();
  EXPECT_TRUE(got.empty()) << "switched off";
  hook->setHookEnabled(true);
  // Clear empties the hook. Although it is switched on again, the Hide below brings nothing,
  // because with a Count of 0 there is no message left to report.
  hook->Clear();
  EXPECT_EQ(hook->Count(), 0);
  watched.Hide();
  QApplication::processEvents();
  EXPECT_TRUE(got.empty());
}
