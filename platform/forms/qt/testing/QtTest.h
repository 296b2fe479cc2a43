// What every test on real (offscreen) windows shares: one application for the
// process and the Qt window system installed around each test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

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

// A grab of the shown widget, saved as name in the test's temporary folder
// for a person to look at, in 32-bit RGB for reading pixels.
QImage SaveGrab(QWidget* widget, const char* name);

// Turns the mouse wheel by notches (towards the user, scrolling down, when
// positive) with the pointer at a point of a shown top-level window, as the
// window system does: the widget under the pointer gets the event and passes
// it to its parents until one takes it. Then runs the events it queued.
void WheelAt(QWidget* window, QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Runs act on the first shown top-level widget of class D (a modal dialog
// shows inside its own event loop) within about five seconds; the flag tells
// whether it ran.
template <class D>
std::shared_ptr<bool> WhenShown(std::function<void(D&)> act, int tries = 500) {
  auto ran = std::make_shared<bool>(false);
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [ran, act = std::move(act), weak = std::weak_ptr(poll)](int left) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
        *ran = true;
        act(*d);
        return;
      }
    if (auto next = weak.lock(); next && left > 0) QTimer::singleShot(10, [next, left] { (*next)(left - 1); });
  };
  QTimer::singleShot(0, [poll, tries] { (*poll)(tries); });
  return ran;
}

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override;
  void TearDown() override;
};

}  // namespace forms_qt_testing
