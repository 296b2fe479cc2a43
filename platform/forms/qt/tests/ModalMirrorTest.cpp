// Modal and owned forms on real (offscreen) windows: a dialog belongs to the
// window that opened it, opens centred over it, stays above it, and while a
// modal one is up no other window takes a click.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::WidgetOf;

namespace {

using ModalMirrorTest = forms_qt_testing::QtTest;

// A shown window with a button that counts its clicks.
struct Owner {
  std::shared_ptr<Form> form = std::make_shared<Form>();
  std::shared_ptr<CommandButton> button;
  int clicks = 0;
  Owner() {
    form->setCaption("Owner");
    form->Move(3000, 1500, 9000, 6000);
    button = form->Add<CommandButton>("cmdCount");
    button->Move(300, 300, 1500, 450);
    button->Click.connect([this] { ++clicks; });
    form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form)));
  }
  ~Owner() { form->Unload(); }
};

// A person's click on a widget: it goes through the window system to the
// window under the pointer, as QTest's widget clicks do not.
void Click(QWidget* w) {
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
  QApplication::processEvents();
}

// Runs check from inside the modal loop of the dialog, then hides it.
void ShowModalChecking(Form& dialog, Form* owner, const std::function<void()>& check) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    check();
    dialog.Hide();
  });
  dialog.Show(vbModal, owner);
  EXPECT_TRUE(ran);
}

}  // namespace

TEST_F(ModalMirrorTest, AModalDialogOpensOverItsOwnerStaysAboveItAndKeepsItsClicks) {
  Owner owner;
  auto dialog = std::make_shared<Form>();
  dialog->setCaption("Dialog");
  dialog->Move(0, 0, 4500, 3000);  // no code placed it
  ShowModalChecking(*dialog, owner.form.get(), [&] {
    QWidget* w = WidgetOf(*dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    EXPECT_EQ(w->windowType(), Qt::Dialog) << "a dialog, which the window system keeps above its owner";
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), WidgetOf(*owner.form)->windowHandle());
    // Centred over the owner: 3000 + 9000 / 2 - 4500 / 2, 1500 + 6000 / 2 - 3000 / 2.
    EXPECT_EQ(dialog->Left(), 5250);
    EXPECT_EQ(dialog->Top(), 3000);
    EXPECT_EQ(w->pos(), QPoint(350, 200));
    // A click on the owner's button does nothing while the dialog is up.
    Click(WidgetOf(*owner.button));
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_TRUE(w->isVisible());
  });
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  Click(WidgetOf(*owner.button));
  EXPECT_EQ(owner.clicks, 1) << "the owner takes clicks again once the dialog went";
  dialog->Unload();

  // Shown modeless with no owner, the same window is an ordinary one again.
  dialog->Show();
  EXPECT_EQ(WidgetOf(*dialog)->windowType(), Qt::Window);
  EXPECT_EQ(WidgetOf(*dialog)->windowModality(), Qt::NonModal);
  Click(WidgetOf(*owner.button));
  EXPECT_EQ(owner.clicks, 2);
  dialog->Unload();
}

TEST_F(ModalMirrorTest, AModalFormWithoutAnOwnerAndItsMessageBoxesBelongToTheWindowInFront) {
  Owner owner;
  WidgetOf(*owner.form)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*owner.form)));
  auto dialog = std::make_shared<Form>();
  dialog->Move(0, 0, 4500, 3000);
  QWindow* boxOwner = nullptr;
  ShowModalChecking(*dialog, nullptr, [&] {
    QWidget* w = WidgetOf(*dialog);
    EXPECT_EQ(w->windowHandle()->transientParent(), WidgetOf(*owner.form)->windowHandle());
    EXPECT_EQ(dialog->Left(), 5250) << "centred over the window in front";
    // A message box from the dialog is the dialog's.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxOwner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        box->reject();
      }
    });
    MsgBox("Saved.");
  });
  EXPECT_EQ(boxOwner, WidgetOf(*dialog)->windowHandle());
  dialog->Unload();
}

TEST_F(ModalMirrorTest, AFormThatCodePlacedOrThatIsModelessKeepsItsPlace) {
  Owner owner;
  auto placed = std::make_shared<Form>();
  placed->Move(600, 900, 4500, 3000);
  ShowModalChecking(*placed, owner.form.get(), [&] {
    EXPECT_EQ(placed->Left(), 600);
    EXPECT_EQ(WidgetOf(*placed)->pos(), QPoint(40, 60));
  });
  placed->Unload();
  auto modeless = std::make_shared<Form>();
  modeless->Move(0, 0, 4500, 3000);
  modeless->Show();
  EXPECT_EQ(modeless->Left(), 0) << "no owner to open over";
  modeless->Unload();
}

TEST_F(ModalMirrorTest, AMessageBoxShowsItsDetailUnderThePromptAndOnlyWhenItHasOne) {
  QString text, detail;
  auto read = [&] {
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        detail = box->informativeText();
        box->accept();
      }
    });
  };
  read();
  MsgBox(MessageBoxRequest{"The file could not be read.", vbOKOnly, {}, "The stream \\A\\B is cut short."});
  EXPECT_EQ(text, "The file could not be read.");
  EXPECT_EQ(detail, "The stream \\A\\B is cut short.");
  read();
  MsgBox("Saved.");
  EXPECT_EQ(text, "Saved.");
  EXPECT_EQ(detail, "");
}

// A short prompt under a long title: the box is wide enough for the whole
// title beside the title bar's icon and its three buttons.
TEST_F(ModalMirrorTest, AnInputBoxAndAMessageBoxAreWideEnoughForTheirTitles) {
  const std::string title = "Accessible Field of the External Solution Set Selector";
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int needed = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title)) + 4 * 24;
  int inputWidth = 0, messageWidth = 0;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      inputWidth = box->width();
      box->reject();
    }
  });
  EXPECT_EQ(InputBox("Enter Field Name", title), "");
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      messageWidth = box->width();
      box->reject();
    }
  });
  MsgBox("Saved.", vbOKOnly, title);
  EXPECT_GE(inputWidth, needed);
  EXPECT_GE(messageWidth, needed);
}
