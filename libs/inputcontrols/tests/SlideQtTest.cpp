// The slides on a real window: a person dragging the thumb of the shown
// slider answers with the tick or the value where the thumb is let go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include "QtFixture.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/Slide.h"
#include "richlabel/UGlowtag.h"

namespace {

using SlideQtTest = pagewell_test::QtTest;

QSlider* SliderOf(const forms::Control& c) {
  auto* s = qobject_cast<QSlider*>(forms_qt::WidgetOf(c));
  EXPECT_TRUE(s);
  return s;
}

// Presses the thumb, drags it to where the style puts `value` and lets go;
// gives the slider's value while the button was still down.
int DragThumbTo(QSlider* slider, int value) {
  const QRect handle = forms_qt_testing::SliderHandleRect(slider);
  const QRect groove = forms_qt_testing::SliderGrooveRect(slider);
  const int span = groove.width() - handle.width();
  const QPoint from = handle.center();
  const QPoint to(groove.left() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span),
                  from.y());
  QTest::mousePress(slider, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), slider->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(slider, &move);
  const int whileDown = slider->value();
  QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  return whileDown;
}

}  // namespace

TEST_F(SlideQtTest, LettingGoOfTheThumbSnapsItDownToItsTick) {
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto slide = form.Add<pagewell::Slide>("sld");
  slide->Clear();
  for (const char* tick : {"Low", "Mid", "High"}) slide->AddOption(tick);
  slide->Move(150, 150);
  form.Show();
  QApplication::processEvents();
  QSlider* slider = SliderOf(slide->Slider());
  ASSERT_TRUE(slider);
  ASSERT_EQ(slider->maximum(), 1000);

  const int dragged = DragThumbTo(slider, 720);
  ASSERT_GT(dragged, 500) << "the drag must end between Mid and High";
  ASSERT_LT(dragged, 1000);
  EXPECT_EQ(slide->Slider().Value(), 500);
  EXPECT_EQ(slider->value(), 500) << "the shown thumb follows the snap";
  EXPECT_EQ(slide->GetSelectedOption(), "Mid");
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "Mid");

  DragThumbTo(slider, 1000);
  EXPECT_EQ(slide->Slider().Value(), 1000);
  EXPECT_EQ(slide->GetSelectedOption(), "High");
  form.Unload();
}

TEST_F(SlideQtTest, AContinuousSlideAnswersTheValueUnderTheThumb) {
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto slide = form.Add<pagewell::ContinuousSlide>("csl");
  slide->Clear();
  slide->SetDecimalPlace(2);
  slide->setMin(0);
  slide->setMax(500);
  slide->Move(150, 150);
  form.Show();
  QApplication::processEvents();
  QSlider* slider = SliderOf(slide->Slider());
  ASSERT_TRUE(slider);

  DragThumbTo(slider, 500);
  EXPECT_EQ(slide->Slider().Value(), 500);
  EXPECT_FLOAT_EQ(slide->GetSelectedOption(), 5.0f);
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "5.00");
  DragThumbTo(slider, 0);
  EXPECT_FLOAT_EQ(slide->GetSelectedOption(), 0.0f);
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "0.00");
  form.Unload();
}
