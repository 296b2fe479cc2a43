#include "forms/qt/testing/QtTest.h"

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "forms/qt/QtWindowSystem.h"

// Fontconfig and the printing system keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libcups\n"; }

namespace forms_qt_testing {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "pw_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

namespace {

QRect SliderPart(const QSlider* slider, QStyle::SubControl part) {
  QStyleOptionSlider opt;
  opt.initFrom(slider);
  opt.orientation = slider->orientation();
  opt.minimum = slider->minimum();
  opt.maximum = slider->maximum();
  opt.sliderPosition = slider->sliderPosition();
  opt.sliderValue = slider->value();
  return slider->style()->subControlRect(QStyle::CC_Slider, &opt, part, slider);
}

}  // namespace

QRect SliderHandleRect(const QSlider* slider) { return SliderPart(slider, QStyle::SC_SliderHandle); }
QRect SliderGrooveRect(const QSlider* slider) { return SliderPart(slider, QStyle::SC_SliderGroove); }

void QtTest::SetUp() { forms_qt::Install(); }

void QtTest::TearDown() {
  QApplication::processEvents();
  forms_qt::Uninstall();
}

}  // namespace forms_qt_testing
