// The error dialog on real (offscreen) windows, over the example wizard's
// page window: where it opens, its title, and the keys and the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class ErrorDialogQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override { return PW_EXAMPLE_WIZARD; }
  frmView& page() { return form(); }

  // What the shown dialog looked like.
  struct Seen {
    bool shown = false;
    QRect geometry;
    std::string title, titleLabel;
    bool aboveThePage = false;
  };
  // Hands an error to the error handler, as a failed step does, and once its
  // dialog is up looks at it and answers it with answer. A dialog still up
  // after that is answered Ignore, so that the test goes on.
  int32_t ShowError(const std::function<void(frmError&, QWidget&)>& answer, Seen& seen, bool noRetry = false) {
    frmError* dialog = nullptr;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (forms::Form* f : forms::Form::LoadedForms())
        if (auto* e = dynamic_cast<frmError*>(f)) dialog = e;
      QWidget* w = dialog ? forms_qt::WidgetOf(*dialog) : nullptr;
      if (!w) return;
      seen.shown = w->isVisible();
      seen.geometry = w->geometry();
      seen.title = w->windowTitle().toStdString();
      seen.titleLabel = dialog->lblError->Caption();
      QWidget* owner = forms_qt::WidgetOf(page());
      seen.aboveThePage = w->windowHandle() && owner && w->windowHandle()->transientParent() == owner->windowHandle();
      answer(*dialog, *w);
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
      for (forms::Form* f : forms::Form::LoadedForms())
        if (auto* e = dynamic_cast<frmError*>(f); e && e->Visible()) e->cmdIgnore->UserClick();
    });
    look.start(50);
    rescue.start(3000);
    return HandleError(app->apartment(),
                       automation::Error(9, "Runvale.Controller::NextPage", "Subscript out of range"), noRetry);
  }
};

TEST_F(ErrorDialogQtTest, TheDialogOpensCentredOverThePageWindowTitledAsItsTitle) {
  QWidget* window = forms_qt::WidgetOf(page());
  ASSERT_NE(window, nullptr);
  // The page window where a person has dragged it, in pixels.
  for (const QPoint at : {QPoint(200, 150), QPoint(20, 210)}) {
    page().UserMove(float(at.x() * 15), float(at.y() * 15));
    QApplication::processEvents();
    ASSERT_EQ(window->pos(), at);
    Seen seen;
    EXPECT_EQ(ShowError([](frmError& e, QWidget&) { e.cmdIgnore->UserClick(); }, seen), kAnswerIgnore);
    ASSERT_TRUE(seen.shown) << at.x() << "," << at.y();
    const QPoint offset = seen.geometry.center() - window->geometry().center();
    EXPECT_LE(std::abs(offset.x()), 1) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(offset.y()), 1) << at.x() << "," << at.y();
    EXPECT_EQ(seen.title, "Error 9");
    EXPECT_EQ(seen.titleLabel, "Error 9");
    EXPECT_TRUE(seen.aboveThePage);
  }
}

// Esc answers as the close box does: no choice, and the dialog is gone.
TEST_F(ErrorDialogQtTest, EscAnswersAsClosingTheDialog) {
  const struct {
    const char* how;
    std::function<void(frmError&, QWidget&)> answer;
  } ways[] = {
      {"Esc on the focused button",
       [](frmError&, QWidget& w) {
         QWidget* focused = QApplication::focusWidget();
         QTest::keyClick(focused && focused->window() == &w ? focused : &w, Qt::Key_Escape);
       }},
      {"Esc on the dialog", [](frmError&, QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"the close box", [](frmError&, QWidget& w) { w.close(); }},
  };
  for (const auto& way : ways) {
    Seen seen;
    EXPECT_EQ(ShowError(way.answer, seen), kAnswerNone) << way.how;
    EXPECT_TRUE(seen.shown) << way.how;
    for (forms::Form* f : forms::Form::LoadedForms()) EXPECT_EQ(dynamic_cast<frmError*>(f), nullptr) << way.how;
    EXPECT_NE(app->Controller(), nullptr) << "no choice does not end the wizard";
  }
}

// Return answers with the default button: Retry, or Ignore where Retry is
// off; the button shows as the default one.
TEST_F(ErrorDialogQtTest, ReturnAnswersWithTheDefaultButton) {
  for (const bool noRetry : {false, true}) {
    SCOPED_TRACE(noRetry ? "Retry off" : "Retry on");
    bool shownAsDefault = false;
    Seen seen;
    const int32_t answer = ShowError(
        [&](frmError& e, QWidget& w) {
          auto* button = qobject_cast<QPushButton*>(forms_qt::WidgetOf(noRetry ? *e.cmdIgnore : *e.cmdRetry));
          shownAsDefault = button && button->isDefault();
          QWidget* focused = QApplication::focusWidget();
          QTest::keyClick(focused && focused->window() == &w ? focused : &w, Qt::Key_Return);
        },
        seen, noRetry);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(shownAsDefault);
    EXPECT_EQ(answer, noRetry ? kAnswerIgnore : kAnswerRetry);
  }
}

}  // namespace
}  // namespace runvale
