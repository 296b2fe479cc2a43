// What every test on real (offscreen) windows shares: one application for the
// process and the Qt window system installed around each test.
#pragma once

#include <gtest/gtest.h>

#include <QRect>
#include <QStyle>

class QScrollBar;
class QSlider;

namespace forms_qt_testing {

// Makes the process's application once.
void EnsureApplication();

// Where the style draws a shown slider's thumb and its groove.
QRect SliderHandleRect(const QSlider* slider);
QRect SliderGrooveRect(const QSlider* slider);
// Where the style draws a part (an arrow, the track, the thumb) of a shown
// scroll bar, in its own pixels.
QRect ScrollBarPartRect(const QScrollBar* bar, QStyle::SubControl part);

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override;
  void TearDown() override;
};

}  // namespace forms_qt_testing
