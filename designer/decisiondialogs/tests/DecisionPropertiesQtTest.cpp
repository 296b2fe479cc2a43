// The Decision Properties dialog on a real (offscreen) window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmDecisionProperties.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "forms/Forms.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "inputcontrols/ControlPort.h"
#include "model/MGlobals.h"
#include "shell/ToolImages.h"

namespace designer::test {
namespace {

namespace tv = MTreeViewUtil;
using forms_qt::WidgetOf;

// Several rounds let events posted while handling earlier ones get their turn, and the fixed
// number keeps it from running on without end.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::vector<std::string> TabTexts(QTabBar& bar) {
  std::vector<std::string> texts;
  for (int i = 0; i < bar.count(); ++i) texts.push_back(bar.tabText(i).toStdString());
  return texts;
}

// The click goes through the real mouse path at the tab's centre, then waits for the page to
// change, so the caller can check its controls at once.
void ClickTab(QTabBar& bar, int index) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
  Settle();
}

// Holds the surroundings a real dialog window needs: the application, the tree's images and a
// message box that answers itself. Tests either use Show, which keeps the window modeless in
// dialog, or go through DecisionProperties(), in which case dialog stays null.
class DecisionPropertiesQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ::setenv("XDG_STATE_HOME", testing::TempDir().c_str(), 1);
    LoadKeywords();
    SetApplication(&app);
    images = std::make_shared<forms::ImageList>();
    LoadOptActImages(*images);
    tv::SetOptActImages([this] { return images; });
    // Answering OK at once keeps a message from blocking the test run; the prompts are collected
    // in messages.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  // The dialog goes first, while the application, images and hook are still in place for its
  // unloading. The hooks capture this and must be cleared before the fixture ends.
  void TearDown() override {
    if (dialog && dialog->Loaded()) dialog->Unload();
    dialog.reset();
    forms::SetMessageBoxHook({});
    tv::SetOptActImages({});
    SetApplication(nullptr);
    QtTest::TearDown();
  }
  // The decision is selected in the application as well as given to the dialog. The window is
  // shown modeless, so control returns to the test, and must be exposed before simulated clicks
  // can be relied on.
  frmDecisionProperties& Show(const std::shared_ptr<CmDecisionItem>& d) {
    app.decisions.SetSelectedDecision(automation::Variant(d->intID()));
    dialog = std::make_shared<frmDecisionProperties>();
    dialog->setDecision(d);
    dialog->Show();
    Settle();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*dialog)));
    return *dialog;
  }
  // The cast is unchecked, so it relies on the strip being mirrored by a QTabBar and on the window
  // having been made by Show.
  QTabBar& Bar(forms::TabStrip& strip) { return *static_cast<QTabBar*>(WidgetOf(strip)); }

  EditorApp app;
  std::shared_ptr<forms::ImageList> images;
  std::shared_ptr<frmDecisionProperties> dialog;
  std::vector<std::string> messages;
};

TEST_F(DecisionPropertiesQtTest, ANumSlideDecisionShowsItsTabsItsPressedTypeAndASlideAsExample) {
  app.fileType = 2;
  auto d = app.Add(1, "Level", 10, {"^1-10"});
  d->setCaption("How much?");
  Show(d);
  QTabBar& tabs = Bar(*dialog->tabProperties);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Control Data", "Displayed Controls", "Page Header",
                                                      "Options and Actions", "Picture", "Help"}));
  auto* numSlide = qobject_cast<QAbstractButton*>(WidgetOf(*dialog->SSRibbon1[10]));
  ASSERT_NE(numSlide, nullptr);
  EXPECT_TRUE(numSlide->isChecked());
  EXPECT_EQ(numSlide->text(), "NumSlide");
  // Visibility relative to the scroll area says nothing about the scroll position, so the
  // rectangles are compared as well.
  EXPECT_TRUE(numSlide->isVisibleTo(WidgetOf(*dialog->SSScroll1)));
  // The strip is scrolled so that the pressed button is in view.
  const QRect shown(numSlide->mapTo(WidgetOf(*dialog->SSScroll1), QPoint(0, 0)), numSlide->size());
  EXPECT_TRUE(WidgetOf(*dialog->SSScroll1)->rect().intersects(shown));
  // The decision's type 10 is also the button's index, and the 16 buttons exclude each other: no
  // other one may be pressed.
  for (int i = 0; i < 16; ++i) {
    if (i == 10) continue;
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(WidgetOf(*dialog->SSRibbon1[size_t(i)]))->isChecked()) << i;
  }
  QSlider* slider = nullptr;
  // The example area can hold more than one slider, so the visible one is taken.
  for (QSlider* s : WidgetOf(*dialog->cpExPort)->findChildren<QSlider*>())
    if (s->isVisible()) slider = s;
  ASSERT_NE(slider, nullptr);
  forms_qt_testing::SaveGrab(WidgetOf(*dialog), "decision_properties_numslide.png");

  // Tab indexes count from 0: 3 is "Options and Actions" here, and "Input Range" in the inner
  // strip below.
  ClickTab(tabs, 3);
  EXPECT_EQ(TabTexts(Bar(*dialog->tabOptions)), (std::vector<std::string>{"Options and Actions Wizard", "Options",
                                                                          "Actions", "Input Range", "ToolTip Help"}));
  ClickTab(Bar(*dialog->tabOptions), 3);
  EXPECT_TRUE(WidgetOf(*dialog->txtMin)->isVisible());
  forms_qt_testing::SaveGrab(WidgetOf(*dialog), "decision_properties_range.png");
}

TEST_F(DecisionPropertiesQtTest, ClickingCommandShowsItsFixedOptionsInTheTree) {
  Show(app.Add(1, "Go", 0, {"^Red", "!SET A = 1"}));
  auto* command = qobject_cast<QAbstractButton*>(WidgetOf(*dialog->SSRibbon1[12]));
  ASSERT_NE(command, nullptr);
  QTest::mouseClick(command, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(command->isChecked());
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(WidgetOf(*dialog->SSRibbon1[0]))->isChecked());
  EXPECT_EQ(dialog->lblControl->Caption(), "Command");
  // The tree lies on an inner tab of an outer tab, so both have to be clicked in this order before
  // it is visible.
  ClickTab(Bar(*dialog->tabProperties), 3);
  ClickTab(Bar(*dialog->tabOptions), 2);
  auto& tree = *static_cast<QTreeWidget*>(WidgetOf(*dialog->tvwOptions));
  ASSERT_TRUE(tree.isVisible());
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  std::vector<std::string> texts;
  for (int i = 0; i < root->childCount(); ++i) texts.push_back(root->child(i)->text(0).toStdString());
  // The change of type replaces the option "^Red" by the two fixed ones, while the action is kept
  // and comes first.
  EXPECT_EQ(texts, (std::vector<std::string>{"!SET A = 1", "^Pushed", "^Not Pushed"}));
  EXPECT_FALSE(WidgetOf(*dialog->cmdOptionBuilder)->isEnabled());
  forms_qt_testing::SaveGrab(WidgetOf(*dialog), "decision_properties_command.png");
}

TEST_F(DecisionPropertiesQtTest, TypingANameDropsItsBlanksAndNamesTheWindow) {
  Show(app.Add(1, "", 0));
  EXPECT_EQ(WidgetOf(*dialog)->windowTitle().toStdString(), "Decision Properties");
  auto* name = qobject_cast<QLineEdit*>(WidgetOf(*dialog->txtName));
  ASSERT_NE(name, nullptr);
  QTest::mouseClick(name, Qt::LeftButton);
  // The keys reach the widget one by one, so the blank is dropped during typing. The checks then
  // cover the widget, the form's own control and the title, which must agree.
  QTest::keyClicks(name, "a b");
  Settle();
  EXPECT_EQ(name->text().toStdString(), "ab");
  EXPECT_EQ(dialog->txtName->Text(), "ab");
  EXPECT_EQ(WidgetOf(*dialog)->windowTitle().toStdString(), "Decision Properties [ab]");
}

TEST_F(DecisionPropertiesQtTest, CtrlBInThePageHeaderBoldsTheSelectionAndPressesBold) {
  auto d = app.Add(1, "Intro", 13);
  d->setHeading("Hello world");
  Show(d);
  ClickTab(Bar(*dialog->tabProperties), 2);
  auto* editor = qobject_cast<QTextEdit*>(WidgetOf(*dialog->rtbHeading));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
  // Ctrl+Home puts the caret at 0 wherever the click landed, so five steps right with Shift select
  // exactly "Hello".
  QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
  Settle();
  ASSERT_EQ(dialog->rtbHeading->SelLength(), 5);
  QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(dialog->rtbHeading->SelBold());
  auto* bar = qobject_cast<QToolBar*>(WidgetOf(*dialog->barFormat));
  ASSERT_NE(bar, nullptr);
  // The toolbar's actions are told apart by their text, so the bold one is found by its "B".
  QAction* bold = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == "B") bold = a;
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->isChecked());
  EXPECT_TRUE(editor->textCursor().charFormat().fontWeight() >= QFont::Bold);
  // Ctrl+C is discarded, and a typed double quote becomes an apostrophe.
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClicks(editor, "\"");
  Settle();
  EXPECT_EQ(dialog->rtbHeading->Text(), "Hello world'");
  forms_qt_testing::SaveGrab(WidgetOf(*dialog), "decision_properties_header.png");
  dialog->cmdOK_Click();
  // OK writes the heading back to the decision as markup, with the bold run between tags and the
  // apostrophe in its place.
  EXPECT_EQ(d->Heading(), "<B>Hello</B> world'");
}

// The held dialog shown modally and closed by its close box (the window's
// close event), then opened again and released as the program does at exit.
TEST_F(DecisionPropertiesQtTest, TheCloseBoxEndsTheModalDialogAndTheNextOpenMakesItAnew) {
  auto d = app.Add(1, "Colour", 0, {"^Red"});
  app.decisions.SetSelectedDecision(automation::Variant(d->intID()));
  // The second round shows that a dialog unloaded by the first is not handed out again.
  for (int round = 0; round < 2; ++round) {
    IDecisionProperties& held = DecisionProperties();
    auto* form = dynamic_cast<frmDecisionProperties*>(&held);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Unloaded()) << round;
    held.setDecision(d);
    bool closed = false;
    // ShowModal does not return until the dialog is closed, so the closing is queued beforehand
    // and runs inside the modal event loop.
    QTimer::singleShot(0, [&] {
      QWidget* w = WidgetOf(*form);
      ASSERT_TRUE(w && w->isVisible());
      EXPECT_EQ(w->windowTitle().toStdString(), "Decision Properties [Colour]");
      closed = w->close() || !w->isVisible();
    });
    held.ShowModal(nullptr);
    Settle();
    EXPECT_TRUE(closed) << round;
    EXPECT_EQ(DecisionPropertiesIfMade(), &held) << "the closed dialog is kept until the next open";
    EXPECT_TRUE(form->Unloaded()) << round;
    // Leaving by the close box must not mark the decision as changed.
    EXPECT_FALSE(d->mblnDirty);
  }
  IDecisionProperties& next = DecisionProperties();
  EXPECT_FALSE(dynamic_cast<frmDecisionProperties&>(next).Unloaded());
  // The release drops even a dialog that was made but never shown; afterwards there is none until
  // the next request.
  ReleaseDecisionProperties();
  Settle();
  EXPECT_EQ(DecisionPropertiesIfMade(), nullptr);
}

// The close box, then at once the next open (the canvas's double click or the
// properties window's build button) and the release at exit, while the closed
// dialog's modal show has not yet returned.
TEST_F(DecisionPropertiesQtTest, TheNextOpenAndTheReleaseRightAfterTheCloseBoxLeaveTheClosedDialogWhole) {
  auto d = app.Add(1, "Colour", 0, {"^Red"});
  app.decisions.SetSelectedDecision(automation::Variant(d->intID()));
  // The first pass opens the next dialog right after the close, the second releases it.
  for (const bool release : {false, true}) {
    IDecisionProperties& held = DecisionProperties();
    auto* form = dynamic_cast<frmDecisionProperties*>(&held);
    ASSERT_NE(form, nullptr);
    held.setDecision(d);
    IDecisionProperties* next = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget* w = WidgetOf(*form);
      ASSERT_TRUE(w && w->isVisible());
      // ShowModal is still on the call stack here, so the closed dialog has to stay alive until it
      // returns, even though the holder already lets go of it in the next step.
      w->close();
      if (release) ReleaseDecisionProperties();
      else next = &DecisionProperties();
    });
    // Neither held nor form is used after this call, since the holder has replaced or released
    // that dialog by then.
    held.ShowModal(nullptr);
    Settle();
    if (release) {
      EXPECT_EQ(DecisionPropertiesIfMade(), nullptr);
    } else {
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(DecisionPropertiesIfMade(), next);
      EXPECT_FALSE(dynamic_cast<frmDecisionProperties&>(*next).Unloaded());
    }
  }
}

}  // namespace
}  // namespace designer::test
