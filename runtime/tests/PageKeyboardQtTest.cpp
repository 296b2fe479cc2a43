// The page window from the keyboard: the first control has the focus on the
// first page, a Next that would clamp a typed number shows the clamped
// number and stays, a focused slider shows that it has the
// focus and the value of a continuous slide stands under its thumb.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include "automation/Conversions.h"
#include "forms/Forms.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "richlabel/UGlowtag.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/List.h"
#include "inputcontrols/NumBox.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class PageKeyboardQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override { return PW_LAPTOP_WIZARD; }
  void SetUp() override {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      told.push_back(r.title + ": " + r.prompt);
      return int16_t(forms::vbOK);
    });
    PageWindowQtTest::SetUp();
    window()->activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    PageWindowQtTest::TearDown();
    forms::SetMessageBoxHook({});
  }
  template <class T>
  T* PageControl() {
    for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls())
      if (auto* c = dynamic_cast<T*>(object.get())) return c;
    return nullptr;
  }
  QWidget* Nav(int index) { return forms_qt::WidgetOf(*form().cmdNav[size_t(index)]); }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  // A key pressed where the focus is.
  static void Key(Qt::Key key) {
    QWidget* at = Focus();
    ASSERT_NE(at, nullptr) << "nothing has the focus";
    QTest::keyClick(at, key);
    QApplication::processEvents();
  }
  std::vector<std::string> told;
};

TEST_F(PageKeyboardQtTest, TheFirstPagesFirstControlHasTheFocusAndTypedKeysReachIt) {
  auto* list = PageControl<pagewell::List>();
  ASSERT_NE(list, nullptr);
  QWidget* rows = forms_qt::WidgetOf(list->ListBox());
  ASSERT_EQ(Focus(), rows) << "the first page's list has the focus";
  // The arrow keys choose at once, with no Tab first.
  Key(Qt::Key_Down);
  EXPECT_EQ(list->GetSelectedOption(), "Games");
  Key(Qt::Key_Down);
  EXPECT_EQ(list->GetSelectedOption(), "Travel");
  // Enter in the list is Next, with the choice typed.
  Key(Qt::Key_Return);
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_EQ(automation::CStr(app->Model()->Decisions()->Item(automation::Variant("Use"))->Data()), "Travel");
}

TEST_F(PageKeyboardQtTest, EnterOnANumberBeyondTheRangeShowsTheClampedNumberAndTheNextEnterGoesOn) {
  QTest::mouseClick(Nav(frmView::NavNext), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  auto* box = PageControl<pagewell::NumBox>();
  ASSERT_NE(box, nullptr);
  auto* field = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(box->Field()));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QApplication::processEvents();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, "9999");
  ASSERT_EQ(field->text(), "9999");
  QTest::keyClick(field, Qt::Key_Return);
  QApplication::processEvents();
  // The page stays, the box shows what it would answer, and the user is told.
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_EQ(field->text(), "5000");
  EXPECT_EQ(field->selectedText(), "5000");
  EXPECT_EQ(Focus(), field);
  EXPECT_EQ(told, std::vector<std::string>{"Invalid Value: The value you have entered is out the allowed range. "
                                           "Please enter a valid number"});
  // The number shown is the one that goes on.
  QTest::keyClick(field, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(app->Model()->CurrentDecision(), 3);
  EXPECT_EQ(told.size(), 1u);
  QTest::mouseClick(Nav(frmView::NavBack), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_EQ(field->text(), "5000");

  // Below the range and Next clicked with the mouse: the same, told once.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, "50");
  QTest::mouseClick(Nav(frmView::NavNext), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_EQ(field->text(), "100");
  EXPECT_EQ(told.size(), 2u);
  QTest::mouseClick(Nav(frmView::NavNext), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(app->Model()->CurrentDecision(), 3);
}

TEST_F(PageKeyboardQtTest, AFocusedSliderShowsItsFocusAndTheValueStandsUnderTheThumb) {
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(Nav(frmView::NavNext), Qt::LeftButton);
    QApplication::processEvents();
  }
  ASSERT_EQ(app->Model()->CurrentDecision(), 3);
  auto* slide = PageControl<pagewell::ContinuousSlide>();
  ASSERT_NE(slide, nullptr);
  auto* slider = qobject_cast<QSlider*>(forms_qt::WidgetOf(slide->Slider()));
  ASSERT_NE(slider, nullptr);
  QWidget* value = forms_qt::WidgetOf(slide->TickCaptionLabel());
  ASSERT_NE(value, nullptr);
  // Away from the slider, then to it with Tab from Cancel (Help after it
  // is disabled).
  QWidget* cancel = Nav(frmView::NavCancel);
  cancel->setFocus();
  QApplication::processEvents();
  const QImage unfocused = forms_qt_testing::SaveGrab(slider, "slider_unfocused.png");
  QTest::keyClick(cancel, Qt::Key_Tab);
  QApplication::processEvents();
  QWidget* focus = Focus();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus == slider || focus == forms_qt::WidgetOf(*slide)) << "the slide has the focus";
  const QImage focused = forms_qt_testing::SaveGrab(slider, "slider_focused.png");
  EXPECT_NE(focused, unfocused) << "the focused slider looks focused";

  // The value's label stands under the thumb, at the left end and further on.
  const auto centreOf = [&](QWidget* w) { return w->mapTo(window(), w->rect().center()).x(); };
  const auto thumb = [&] { return slider->mapTo(window(), forms_qt_testing::SliderHandleRect(slider).center()).x(); };
  EXPECT_EQ(value->isVisible(), true);
  EXPECT_NEAR(centreOf(value), thumb(), 2);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  EXPECT_GT(slide->GetSelectedOption(), 0.5f);
  EXPECT_EQ(slide->TickCaptionLabel().Text(), automation::FormatDouble(slide->GetSelectedOption()));
  EXPECT_NEAR(centreOf(value), thumb(), 2);
  focus->clearFocus();
  QApplication::processEvents();
  EXPECT_NE(forms_qt_testing::SaveGrab(slider, "slider_unfocused_again.png"), focused);
}

}  // namespace
}  // namespace runvale
