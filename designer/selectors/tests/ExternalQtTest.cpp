// The external selector dialogs on real (offscreen) windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ExternalFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "selectors/frmCLType.h"
#include "selectors/frmExternalDB.h"

namespace designer::test {
namespace {

// The base SetUp runs first and the base TearDown last, so the document and the key store live
// inside the time in which Qt is ready.
class ExternalQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ASSERT_TRUE(host.document.NewFile());
    // The store is set for the whole process, not handed to a dialog, so TearDown has to take it
    // out again.
    protect::SetKeyStore(std::make_shared<MemoryKeys>());
  }
  void TearDown() override {
    protect::SetKeyStore(nullptr);
    QtTest::TearDown();
  }
  FakeExternalHost host;
};

TEST_F(ExternalQtTest, ThePasswordShowsAsStarsAndCannotBeCopiedFromTheBox) {
  frmExternalDB dialog(host);
  dialog.Load();
  dialog.Show();
  auto* box = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(*dialog.txtPassword));
  ASSERT_NE(box, nullptr);
  // Focus, keys and the grabbed picture need a window that is really shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
  box->setFocus();
  QTest::keyClicks(box, "hunter2");
  EXPECT_EQ(dialog.txtPassword->Text(), "hunter2");
  EXPECT_EQ(box->displayText(), "*******");

  // A known text goes in first: a copy or cut that got through would replace "before". Ctrl+A
  // comes before both, since without a selection neither would have anything to take.
  QApplication::clipboard()->setText("before");
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(dialog.txtPassword->Text(), "hunter2");

  EXPECT_FALSE(forms_qt_testing::SaveGrab(box->window(), "designer_external_settings.png").isNull());
  dialog.Unload();
}

TEST_F(ExternalQtTest, TheTypeDialogOpensWithInternalChosen) {
  frmCLType dialog;
  dialog.Load();
  dialog.Show();
  auto* internal = qobject_cast<QRadioButton*>(forms_qt::WidgetOf(*dialog.optCL));
  auto* external = qobject_cast<QRadioButton*>(forms_qt::WidgetOf(*dialog.optExternal));
  ASSERT_TRUE(internal && external);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(internal->window()));
  EXPECT_TRUE(internal->isChecked());
  EXPECT_FALSE(external->isChecked());
  EXPECT_EQ(internal->text(), "Internal Solution Set Selector");
  // A radio button reacts on its circle and label only, so the click goes 8 pixels from the left
  // edge, not to the centre of a possibly wider widget.
  QTest::mouseClick(external, Qt::LeftButton, {}, QPoint(8, external->height() / 2));
  // Read from the form's controls, not the widgets: the click has to arrive there and clear the
  // other option too.
  EXPECT_TRUE(dialog.optExternal->Value());
  EXPECT_FALSE(dialog.optCL->Value());
  forms_qt_testing::SaveGrab(internal->window(), "designer_selector_type.png");
  dialog.UserClose();
  EXPECT_TRUE(dialog.Cancelled);
}

}  // namespace
}  // namespace designer::test
