// The log viewer and the desktop component settings dialog on real
// (offscreen) windows.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "CompileFakes.h"
#include "compile/frmRVQCompile.h"
#include "compile/frmViewer.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

// The text a multi-line box shows, whichever Qt editor mirrors it.
QString Shown(QWidget* w) {
  // A widget of none of the three kinds gives an empty string, which makes the viewer test's
  // startsWith check fail.
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
  return {};
}

class CompileQtTest : public forms_qt_testing::QtTest {};

TEST_F(CompileQtTest, TheLogViewerCopiesTheSelectionAndTakesNoEdits) {
  const std::string log = "Error. Invalid picture. Gone.jpg\r\n\tSource: Start.Picture\r\n";
  frmViewer viewer;
  viewer.Load();
  viewer.setCaption("Order.rvq");
  viewer.Text1->setText(log);
  viewer.Show();
  QWidget* box = forms_qt::WidgetOf(*viewer.Text1);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
  EXPECT_EQ(box->window()->windowTitle(), "Order.rvq");
  // The widget has its own form for line ends, so later checks compare it with this first reading,
  // while the model's text is compared with the log itself.
  const QString before = Shown(box);
  EXPECT_TRUE(before.startsWith("Error. Invalid picture. Gone.jpg")) << before.toStdString();
  box->setFocus();
  QWidget* target = box;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) target = area->viewport();
  (void)target;

  viewer.Text1->setSelStart(0);
  viewer.Text1->setSelLength(5);
  // A known clipboard text shows that the "Error" found next, characters 0 to 4 of the log, was
  // put there by this key press.
  QApplication::clipboard()->setText("before");
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Error");

  // Five characters are still selected and the clipboard holds "Error", so typing, Delete, cut or
  // paste would each have something to change. The model's text and the widget's are both checked,
  // as an edit could reach one without the other.
  QTest::keyClicks(box, "typed");
  for (auto key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Return})
    QTest::keyClick(box, key);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(viewer.Text1->Text(), log);
  EXPECT_EQ(Shown(box), before);
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_Home);
  EXPECT_EQ(viewer.Text1->Text(), log);

  // The box follows the form: its width less 100 twips, its height less 400.
  viewer.UserResize(7500, 4500);
  // The expected size is read back from the form, not taken from the 7500 by 4500 that was asked
  // for.
  EXPECT_FLOAT_EQ(viewer.Text1->Width(), viewer.Width() - 100);
  EXPECT_FLOAT_EQ(viewer.Text1->Height(), viewer.Height() - 400);
  EXPECT_FALSE(forms_qt_testing::SaveGrab(box->window(), "designer_log_viewer.png").isNull());
  viewer.Unload();
}

TEST_F(CompileQtTest, TheSettingsDialogShowsBothOptionsAndItsClickedChoice) {
  DocumentFixture files;
  FakeDocumentHost host;
  CmDocument doc(&host);
  // kFileTypeBoth matches neither option, so this also checks that the dialog falls back to
  // stand-alone.
  doc.setFileType(kFileTypeBoth);
  frmRVQCompile dialog(doc);
  dialog.Load();
  dialog.Show();
  auto* standAlone = qobject_cast<QRadioButton*>(forms_qt::WidgetOf(*dialog.optStandAlone));
  auto* other = qobject_cast<QRadioButton*>(forms_qt::WidgetOf(*dialog.optFromOtherApp));
  auto* ok = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*dialog.cmdOK));
  ASSERT_TRUE(standAlone && other && ok);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ok->window()));
  EXPECT_EQ(ok->window()->windowTitle(), "Desktop Component Settings");
  EXPECT_EQ(standAlone->text(), "Stand Alone");
  EXPECT_EQ(other->text(), "Called from another application");
  EXPECT_TRUE(standAlone->isChecked());
  EXPECT_TRUE(standAlone->isVisible() && other->isVisible());
  EXPECT_FALSE(forms_qt_testing::SaveGrab(ok->window(), "designer_rvq_settings.png").isNull());
  // A radio button reacts to clicks on its indicator and label only. The click lands 8 pixels from
  // the left edge, since the middle of a widget wider than its text could miss both.
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
  EXPECT_TRUE(dialog.optFromOtherApp->Value());
  // The type and the unloading checked next show that the real click went through cmdOK_Click,
  // with the value the mouse had set in the other option.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(doc.FileType(), kFileTypeCalled);
  EXPECT_FALSE(dialog.Loaded());
}

}  // namespace
}  // namespace designer::test
