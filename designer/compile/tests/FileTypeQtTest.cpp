// The target file type dialog and the web settings dialog on real
// (offscreen) windows, driven by mouse and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FileTypeFakes.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

// Drives the two dialogs through their real Qt widgets and checks that what the user sees and what
// the model holds agree. The Qt window system is installed for each test and taken away after it,
// so a form becomes widgets only between those two points. A test fills the design or the compile
// settings, loads and shows a form, gets the widgets behind its controls, and waits until the
// window is exposed before sending clicks and keys. It then compares the widgets, the form's
// controls, the document and the log.
class FileTypeQtTest : public FileTypeTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override { forms_qt::Install(); }
  // Pending events are handled while the Qt window system is still installed; after Uninstall they
  // would run without it.
  void TearDown() override {
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
  template <class W>
  W* Shown(forms::Control& c) {
    // qobject_cast gives null when the widget is of another class than W, so the tests assert
    // these pointers before using them.
    return qobject_cast<W*>(forms_qt::WidgetOf(c));
  }
};

// A control's place inside its parent, in pixels of 15 twips.
QRect Pixels(const forms::Control& c) {
  // The casts drop fractions: 360 twips give 24 pixels, and so do 370.
  return QRect(int(c.Left() / 15), int(c.Top() / 15), int(c.Width() / 15), int(c.Height() / 15));
}

TEST_F(FileTypeQtTest, TheWebSettingsShowHostAndPortApartAndOkWritesThemBack) {
  compile.mstrURL = "http://host:8080";
  compile.mblnEarlyFinish = true;
  CompileWebSettings store(compile);
  frmPwqCompile dialog(store, doc);
  dialog.Load();
  dialog.Show();
  auto* host = Shown<QLineEdit>(*dialog.txtHostURL);
  auto* port = Shown<QLineEdit>(*dialog.txtPort);
  auto* early = Shown<QCheckBox>(*dialog.chkEarlyFinish);
  auto* ok = Shown<QPushButton>(*dialog.cmdOK);
  ASSERT_TRUE(host && port && early && ok);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ok->window()));
  EXPECT_EQ(ok->window()->windowTitle(), "Pathwise Web Server Component Settings");
  EXPECT_EQ(host->text(), "http://host");
  EXPECT_EQ(port->text(), "8080");
  EXPECT_TRUE(early->isChecked());
  forms_qt_testing::SaveGrab(ok->window(), "designer_web_settings.png");
  // Cleared so that the Dirty check below shows the work of OK alone: it marks the document even
  // when the same URL is written back.
  doc.setDirty(false);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_EQ(compile.mstrURL, "http://host:8080");
  EXPECT_TRUE(doc.Dirty());

  // A port typed over the old one, the switch cleared by a click.
  dialog.Load();
  dialog.Show();
  // OK unloaded the form, so the widgets are fetched again instead of using the pointers from the
  // first showing.
  port = Shown<QLineEdit>(*dialog.txtPort);
  early = Shown<QCheckBox>(*dialog.chkEarlyFinish);
  ok = Shown<QPushButton>(*dialog.cmdOK);
  ASSERT_TRUE(port && early && ok);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ok->window()));
  port->setFocus();
  QTest::keyClick(port, Qt::Key_End);
  // End puts the cursor behind the last digit; four backspaces then remove exactly "8080".
  for (int k = 0; k < 4; ++k) QTest::keyClick(port, Qt::Key_Backspace);
  QTest::keyClicks(port, "9090");
  // The click lands near the left edge, on the box itself; the default is the middle of the
  // widget, which a short caption may not reach.
  QTest::mouseClick(early, Qt::LeftButton, {}, QPoint(8, early->height() / 2));
  // The controls follow the widgets at once, while compile still holds the old URL until OK.
  EXPECT_EQ(dialog.txtPort->Text(), "9090");
  EXPECT_EQ(dialog.chkEarlyFinish->Value(), 0);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(compile.mstrURL, "http://host:9090");
  EXPECT_FALSE(compile.mblnEarlyFinish);
}

TEST_F(FileTypeQtTest, AWebDesignOffersTheOtherTwoTargetsLaidOutByItsTextAndConvertsByMouse) {
  // The jump is what the desktop check refuses, so this web design brings up the check box and the
  // description for a file that needs changes.
  Add(MakeDecision(1, "Ask", 0, {"^A", "!JUMP 2"}));
  doc.setFileType(kFileTypeWeb);
  doc.setFileTypeSet(true);
  frmFileType dialog(doc, types);
  dialog.Load();
  dialog.Show();
  auto* both = Shown<QRadioButton>(*dialog.optBoth);
  auto* web = Shown<QRadioButton>(*dialog.optPWQ);
  auto* desktop = Shown<QRadioButton>(*dialog.optRVQ);
  auto* convert = Shown<QPushButton>(*dialog.cmdConvert);
  auto* autoConvert = Shown<QCheckBox>(*dialog.chkAutoConvert);
  auto* description = Shown<QLabel>(*dialog.lblDescription);
  auto* frame = forms_qt::WidgetOf(*dialog.frameFileType);
  ASSERT_TRUE(both && web && desktop && convert && autoConvert && description && frame);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(convert->window()));
  EXPECT_EQ(convert->window()->windowTitle(), "Convert File Type");
  EXPECT_TRUE(both->isVisible());
  EXPECT_FALSE(web->isVisible());
  EXPECT_TRUE(desktop->isVisible());
  EXPECT_TRUE(autoConvert->isVisible());
  EXPECT_TRUE(both->isChecked());
  EXPECT_EQ(description->text().toStdString(), resources::LoadResString(13263));
  // The captions wrap inside the heights measured for them.
  for (QRadioButton* b : {both, desktop}) EXPECT_TRUE(b->text().contains('\n')) << b->text().toStdString();
  // Turning the line breaks back into spaces gives the resource text, so wrapping changes no word.
  EXPECT_EQ(desktop->text().replace('\n', ' ').toStdString(), resources::LoadResString(13344));
  // With flags 0 boundingRect does no word wrapping of its own, so the height measured is that of
  // the line breaks already in the caption.
  EXPECT_LE(desktop->fontMetrics().boundingRect(QRect(0, 0, desktop->width(), 1000), 0, desktop->text()).height(),
            desktop->height());

  // The model's arithmetic, measured with the window's own font, is where
  // the widgets stand.
  const float bothHeight = float(GetTextHeight(resources::LoadResString(13342), 4095));
  // The hidden web option between the two takes no room: only the height of the first and a gap of
  // 150 twips count.
  EXPECT_EQ(dialog.optRVQ->Top(), dialog.optBoth->Top() + bothHeight + 150);
  EXPECT_EQ(dialog.frameFileType->Top(), dialog.chkAutoConvert->Top() + dialog.chkAutoConvert->Height());
  EXPECT_EQ(dialog.Height(), dialog.cmdConvert->Top() + dialog.cmdConvert->Height() + 450);
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           dialog.optBoth.get(), dialog.optRVQ.get(), dialog.frameFileType.get(), dialog.chkAutoConvert.get(),
           dialog.lblDescription.get(), dialog.cmdConvert.get(), dialog.cmdHelp.get()})
    EXPECT_EQ(forms_qt::WidgetOf(*c)->geometry(), Pixels(*c)) << c->Name();
  // The description's wrapped lines fit above the check box, the frame's
  // options inside it, and the buttons below it.
  EXPECT_LE(description->geometry().bottom(), autoConvert->geometry().top());
  // The option's geometry is relative to the frame, hence the frame's height as limit; the button
  // and the frame are compared in the window's coordinates.
  EXPECT_LE(desktop->geometry().bottom(), frame->height());
  EXPECT_GT(convert->geometry().top(), frame->geometry().bottom());
  EXPECT_LE(convert->geometry().bottom(), convert->window()->height());
  const QImage shot = forms_qt_testing::SaveGrab(convert->window(), "designer_file_type_web.png");
  EXPECT_FALSE(shot.isNull());

  QTest::mouseClick(desktop, Qt::LeftButton, {}, QPoint(8, desktop->height() / 2));
  EXPECT_TRUE(dialog.optRVQ->Value());
  // No declines the conversion but not the new type: the jump stays and is logged, the type still
  // changes, and the second message tells the outcome.
  replies = {forms::vbNo};
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(doc.FileType(), kFileTypeStandAlone);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_NE(app.log.Value().find("\tThe Desktop Component does not allow !JUMP"), std::string::npos);
}

}  // namespace
}  // namespace designer::test
