#include "forms/qt/testing/QtTest.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <filesystem>

#include "forms/qt/QtWindowSystem.h"

// Fontconfig and the printing system keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libcups\n"; }

namespace forms_qt_testing {

QImage SaveGrab(QWidget* widget, const char* name) {
  QImage shot = widget->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / name;
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  return shot.convertToFormat(QImage::Format_RGB32);
}

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "pw_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

namespace {

// Where the style draws a part of a shown slider or scroll bar.
QRect PartOf(const QAbstractSlider* s, QStyle::ComplexControl kind, QStyle::SubControl part) {
  QStyleOptionSlider opt;
  opt.initFrom(s);
  opt.orientation = s->orientation();
  opt.minimum = s->minimum();
  opt.maximum = s->maximum();
  opt.sliderPosition = s->sliderPosition();
  opt.sliderValue = s->value();
  opt.singleStep = s->singleStep();
  opt.pageStep = s->pageStep();
  // A vertical slider counts from the bottom unless inverted; scroll bars from the top.
  const bool fromBottom = kind == QStyle::CC_Slider && s->orientation() == Qt::Vertical;
  opt.upsideDown = fromBottom != s->invertedAppearance();
  if (auto* slider = qobject_cast<const QSlider*>(s)) {
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
  }
  return s->style()->subControlRect(kind, &opt, part, s);
}

}  // namespace

QRect SliderHandleRect(const QSlider* slider) { return PartOf(slider, QStyle::CC_Slider, QStyle::SC_SliderHandle); }
QRect SliderGrooveRect(const QSlider* slider) { return PartOf(slider, QStyle::CC_Slider, QStyle::SC_SliderGroove); }
QRect ScrollBarPartRect(const QScrollBar* bar, QStyle::SubControl part) {
  return PartOf(bar, QStyle::CC_ScrollBar, part);
}

void WheelAt(QWidget* window, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
  const QPointF local(at);
  QWheelEvent e(local, window->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, modifiers,
                Qt::NoScrollPhase, false);
  // What the window system delivers is spontaneous: only such a wheel event
  // goes on to the parents of a widget that ignores it (sendEvent would make
  // it a program's own).
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(window->windowHandle(), &e);
  QApplication::processEvents();
}

void QtTest::SetUp() { forms_qt::Install(); }

void QtTest::TearDown() {
  QApplication::processEvents();
  forms_qt::Uninstall();
}

}  // namespace forms_qt_testing
