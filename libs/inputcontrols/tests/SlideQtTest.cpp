// The slides on a real window: a person dragging the thumb of the shown
// slider, pressing an arrow key on it or clicking its track answers with the
// tick or the value where the thumb stops, and the caption under the slider
// shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include "QtFixture.h"
#include "forms/Font.h"
#include "gdi/qt/QtTextMetrics.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/Slide.h"
#include "richlabel/UGlowtag.h"

namespace {

using SlideQtTest = pagewell_test::QtTest;

// A failed cast is only noted here, since a function that returns a value cannot use a fatal
// assertion; the tests assert on the pointer themselves.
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
  // The thumb's centre can travel only the groove's width less the thumb's own. With a groove of
  // 200 pixels starting at 0, a thumb of 20 and a range of 0 to 1000, the value 720 lies 130 along
  // a span of 180, so the pointer goes to 10 + 130 = 140.
  const int span = groove.width() - handle.width();
  const QPoint from = handle.center();
  const QPoint to(groove.left() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span),
                  from.y());
  QTest::mousePress(slider, Qt::LeftButton, {}, from);
  // A move event names no button as its cause but lists the left one as held, which is what makes
  // the slider treat it as a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), slider->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(slider, &move);
  // Read before the release, because letting go may snap the slider to another value.
  const int whileDown = slider->value();
  QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  return whileDown;
}

QImage GrabOf(QWidget* window) { return window->grab().toImage(); }

void Key(QSlider* slider, Qt::Key key) {
  QTest::keyClick(slider, key);
  QApplication::processEvents();
}

// A caption of the slide shows its whole text inside the control.
void ExpectShownWhole(QWidget* window, const forms::Control& control, const glowtag::UGlowtag& label,
                      const std::string& text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(label.Text(), text);
  QWidget* w = forms_qt::WidgetOf(label);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  const QRect shown = pagewell_test::ShownRect(label, window);
  // Being in the right place is not enough for a whole caption: the label must be at least as wide
  // as its text in the widget's own font, it must not pass the control's left or right edge, and
  // the text must really be painted.
  EXPECT_EQ(shown, pagewell_test::ModelRect(label));
  EXPECT_GE(shown.width(), QFontMetrics(w->font()).horizontalAdvance(QString::fromStdString(text)))
      << "the label is narrower than its text";
  const QRect inside = pagewell_test::ShownRect(control, window);
  EXPECT_LE(shown.right(), inside.right()) << "the control cuts the label";
  EXPECT_GE(shown.left(), inside.left()) << "the control cuts the label";
  // The window is grabbed anew for each caption, so the pixels belong to the text it shows now.
  EXPECT_GT(pagewell_test::Ink(GrabOf(window), shown), 5) << "the window shows the text";
}

}  // namespace

// Three ticks divide the slider's range of 1000 into halves, so Low stands at 0, Mid at 500 and
// High at 1000.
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
  // The drag works in whole pixels and may miss 720 by a little. These two checks make sure that
  // the thumb was really between two ticks, so that the 500 below comes from the snap.
  ASSERT_GT(dragged, 500) << "the drag must end between Mid and High";
  ASSERT_LT(dragged, 1000);
  EXPECT_EQ(slide->Slider().Value(), 500);
  EXPECT_EQ(slider->value(), 500) << "the shown thumb follows the snap";
  EXPECT_EQ(slide->GetSelectedOption(), "Mid");
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "Mid");

  // The last tick is reached only at the very end of the range, and there is nothing to snap back
  // from.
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
  // With two decimals a position counts hundredths, so the limits 0 and 500 stand for 0.00 to
  // 5.00.
  slide->SetDecimalPlace(2);
  slide->setMin(0);
  slide->setMax(500);
  slide->Move(150, 150);
  form.Show();
  QApplication::processEvents();
  QSlider* slider = SliderOf(slide->Slider());
  ASSERT_TRUE(slider);

  // The thumb is dragged to the two ends, where rounding to pixels cannot shift the value and
  // exact results can be expected.
  DragThumbTo(slider, 500);
  EXPECT_EQ(slide->Slider().Value(), 500);
  EXPECT_FLOAT_EQ(slide->GetSelectedOption(), 5.0f);
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "5.00");
  DragThumbTo(slider, 0);
  EXPECT_FLOAT_EQ(slide->GetSelectedOption(), 0.0f);
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "0.00");
  form.Unload();
}

TEST_F(SlideQtTest, TheCaptionsOfTheTicksShowWhole) {
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto slide = form.Add<pagewell::Slide>("sld");
  // The control keeps the place and width it had on an earlier page.
  slide->Move(150, 150, 4455);
  slide->Clear();
  slide->setCaption("Nights");
  for (const char* tick : {"Weekend", "A week", "Two weeks"}) slide->AddOption(tick);
  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  QSlider* slider = SliderOf(slide->Slider());
  ASSERT_TRUE(slider);

  struct Caption {
    const glowtag::UGlowtag* label;
    const char* text;
  };
  auto check = [&](const std::vector<Caption>& captions) {
    for (const Caption& c : captions) ExpectShownWhole(window, *slide, *c.label, c.text);
  };
  // Each tick is captioned under it; no other caption stands below the slider.
  ASSERT_NE(slide->InnerTickLabel(2), nullptr);
  // Run before and after the keys, because moving the thumb must neither shift the tick captions
  // nor bring up the caption that a slide without them would use. InnerTickLabel(2) is the second
  // of the three ticks.
  const auto captioned = [&] {
    check({{&slide->MinLabel(), "Weekend"}, {slide->InnerTickLabel(2), "A week"}, {&slide->MaxLabel(), "Two weeks"}});
    EXPECT_FALSE(forms_qt::WidgetOf(slide->TickCaptionLabel())->isVisible());
    const QRect tick = pagewell_test::ShownRect(*slide->InnerTickLabel(2), window);
    // Up to 8 pixels of difference between the two centres are allowed.
    EXPECT_NEAR(tick.center().x(), pagewell_test::ShownRect(slide->Slider(), window).center().x(), 8)
        << "the middle tick's caption under the middle of the slider";
  };
  captioned();

  slider->setFocus();
  // One key press moves a whole tick, from 0 to 500, and not a single position.
  Key(slider, Qt::Key_Right);
  EXPECT_EQ(slide->Slider().Value(), 500);
  EXPECT_EQ(slide->GetSelectedOption(), "A week");
  // The text of this caption follows the selection even while the label itself is hidden.
  EXPECT_EQ(slide->TickCaptionLabel().Text(), "A week");
  Key(slider, Qt::Key_Right);
  EXPECT_EQ(slide->GetSelectedOption(), "Two weeks");
  captioned();
  form.Unload();
}

TEST_F(SlideQtTest, ArrowKeysOnAContinuousSlideStepWithinItsRangeAndShowTheValue) {
  struct Case {
    int16_t decimals;
    int16_t min, max;  // positions
    int drag;          // where the thumb is let go
    int step;          // positions an arrow key moves
  };
  // A step is ten units if that fits the range, otherwise one unit, where a unit is 1 in the last
  // place of... whole positions: see the cases.
  const Case cases[] = {
      {0, 0, 100, 40, 10},    // ten units fit the range
      {1, 0, 500, 200, 100},  // ten units of 0.1
      {1, 5, 100, 50, 10},    // 0.5 to 10: ten units would pass the range
      {0, 1, 10, 5, 1},      {2, 0, 500, 250, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.decimals) + " decimals, " + std::to_string(c.min) + " to " + std::to_string(c.max));
    // The number of positions that make up 1: with two decimals it is 100, so position 250 is
    // expected as "2.50".
    const double unit = std::pow(10.0, c.decimals);
    auto text = [&](int position) { return QString::number(position / unit, 'f', c.decimals).toStdString(); };
    forms::Form form;
    form.setClientSize(6000, 2000);
    auto slide = form.Add<pagewell::ContinuousSlide>("csl");
    slide->Move(150, 150, 4455);
    slide->Clear();
    // The decimals are set before the limits, which are given as positions and not as values.
    slide->SetDecimalPlace(c.decimals);
    slide->setMin(c.min);
    slide->setMax(c.max);
    slide->setCaption("Speed");
    form.Show();
    QApplication::processEvents();
    QWidget* window = forms_qt::WidgetOf(form);
    QSlider* slider = SliderOf(slide->Slider());
    ASSERT_TRUE(slider);

    DragThumbTo(slider, c.drag);
    const int dragged = slide->Slider().Value();
    // The drag may land beside its aim by a fiftieth of the range, but at least by 1: 10 positions
    // for 0 to 500, 1 for 1 to 10. What follows is measured from where the thumb really stopped.
    ASSERT_NEAR(dragged, c.drag, std::max(1, (c.max - c.min) / 50));
    // There must be room for a full step to the right, or the end of the range would cut it short
    // and the next check would fail for the wrong reason.
    ASSERT_LE(dragged + c.step, int(c.max));

    Key(slider, Qt::Key_Right);
    EXPECT_EQ(slide->Slider().Value(), dragged + c.step);
    EXPECT_EQ(slider->value(), dragged + c.step) << "the shown thumb follows";
    ExpectShownWhole(window, *slide, slide->TickCaptionLabel(), text(dragged + c.step));
    ExpectShownWhole(window, *slide, slide->MinLabel(), text(c.min));
    ExpectShownWhole(window, *slide, slide->MaxLabel(), text(c.max));

    Key(slider, Qt::Key_Left);
    EXPECT_EQ(slide->Slider().Value(), dragged) << "Right then Left comes back";
    EXPECT_FLOAT_EQ(slide->GetSelectedOption(), float(dragged / unit));
    EXPECT_EQ(slide->TickCaptionLabel().Text(), text(dragged));
    // Up and Down are a pair like Right and Left, so together they change nothing.
    Key(slider, Qt::Key_Up);
    Key(slider, Qt::Key_Down);
    EXPECT_EQ(slide->Slider().Value(), dragged);
    // The page keys move by the same step as the arrows here.
    Key(slider, Qt::Key_PageUp);
    EXPECT_EQ(slide->Slider().Value(), dragged + c.step);
    Key(slider, Qt::Key_PageDown);
    EXPECT_EQ(slide->Slider().Value(), dragged);

    // A click on the track beside the thumb moves it one step towards the click.
    const QRect groove = forms_qt_testing::SliderGrooveRect(slider);
    // The click lands two pixels inside the groove's right end, well away from the thumb, and must
    // move it by one step instead of taking it there.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(slide->Slider().Value(), dragged + c.step) << "a click on the track";
    EXPECT_EQ(slide->TickCaptionLabel().Text(), text(dragged + c.step));
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.left() + 2, groove.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(slide->Slider().Value(), dragged) << "a click on the track";
    form.Unload();
  }
}
