// What every test on real (offscreen) windows shares: one application for the
// process and the Qt window system installed around each test.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QStyle>

class QScrollBar;
class QSlider;
class QWidget;

namespace forms_qt_testing {

// Makes the process's application once.
void EnsureApplication();

// Where the style draws a shown slider's thumb and its groove.
QRect SliderHandleRect(const QSlider* slider);
QRect SliderGrooveRect(const QSlider* slider);
// Where the style draws a part (an arrow, the track, the thumb) of a shown
// scroll bar, in its own pixels.
QRect ScrollBarPartRect(const QScrollBar* bar, QStyle::SubControl part);

// Turns the mouse wheel by notches (towards the user, scrolling down, when
// positive) with the pointer at a point of a shown top-level window, as the
// window system does: the widget under the pointer gets the event and passes
// it to its parents until one takes it. Then runs the events it queued.
void WheelAt(QWidget* window, QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override;
  void TearDown() override;
};

}  // namespace forms_qt_testing
