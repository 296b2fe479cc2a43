// The page window of the example wizard on a real window: its first page
// grabbed to a picture, Enter pressing Next and Esc pressing Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "runtime/Controller.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class WindowQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    app = Application::Create();
    listener = std::make_shared<Listener>();
    app->RegisterEvent(listener, rvEventID::NewPage | rvEventID::Abort);
    app->setRulesFile(PW_EXAMPLE_WIZARD);
    app->StartWizard();
    ASSERT_TRUE(app->Started());
    app->Controller()->NextPage();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (app->Controller()) app->AbortWizard();
    QtTest::TearDown();
  }
  frmView& form() { return std::dynamic_pointer_cast<View>(app->View())->Form(); }
  QWidget* window() { return forms_qt::WidgetOf(form()); }
  // The place of a control in the window's pixels.
  QRect Shown(const forms::Control& c) {
    QWidget* w = forms_qt::WidgetOf(c);
    return w ? QRect(w->mapTo(window(), QPoint(0, 0)), w->size()) : QRect();
  }
  // Pixels in a rectangle that differ from its first pixel.
  static int Varied(const QImage& image, QRect r) {
    r = r.intersected(image.rect());
    if (r.isEmpty()) return 0;
    const QRgb first = image.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != first;
    return n;
  }
  void Key(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, Qt::Key(key));
    QApplication::processEvents();
  }

  Scratch scratch;
  std::shared_ptr<Application> app;
  std::shared_ptr<Listener> listener;
};

TEST_F(WindowQtTest, TheFirstPageIsGrabbedWithEachPartInItsPlace) {
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle().toStdString(), "Holiday planner");
  const QImage image = window()->grab().toImage();
  EXPECT_EQ(image.width(), 8085 / 15);
  EXPECT_EQ(image.height(), 5070 / 15);
  const std::string png = scratch / "example_first_page.png";
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  QImage read;
  ASSERT_TRUE(read.load(QString::fromStdString(png)));
  EXPECT_EQ(read.size(), image.size());
  // The picture, the heading, the check box and the buttons all show.
  for (const forms::Control* part : {static_cast<forms::Control*>(form().imgMain.get()),
                                     static_cast<forms::Control*>(form().Heading.get()),
                                     static_cast<forms::Control*>(form().cmdNav[frmView::NavNext].get()),
                                     static_cast<forms::Control*>(form().cmdNav[frmView::NavCancel].get())}) {
    const QRect r = Shown(*part);
    EXPECT_FALSE(r.isEmpty()) << part->Name();
    EXPECT_GT(Varied(read, r), 20) << part->Name();
  }
  auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_GT(Varied(read, Shown(dynamic_cast<forms::Control&>(*controls[0]))), 20) << "the check box";
}

TEST_F(WindowQtTest, EnterPressesNextAndEscPressesCancel) {
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  ASSERT_FALSE(listener->heard.empty());
  EXPECT_EQ(listener->heard.back().data, "Next");
  Key(Qt::Key_Escape);
  ASSERT_EQ(listener->heard.back().event, rvEventID::Abort);
  EXPECT_EQ(listener->heard.back().data, "Cancel");
  EXPECT_EQ(app->Controller(), nullptr) << "Cancel ended the wizard";
}

}  // namespace
}  // namespace runvale
