// What the tests on real windows share: the application, where the model
// put a control and where its widget shows it, and the ink in a rectangle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"

namespace pagewell_test {

using forms_qt_testing::QtTest;

// The control's rectangle in the form's pixels, from the model alone: each
// container's offset in whole pixels.
inline QRect ModelRect(const forms::Control& c) {
  auto px = [](float twips) { return int(std::lround(twips / 15)); };
  QPoint at(px(c.Left()), px(c.Top()));
  for (const forms::Control* p = c.Container(); p && !dynamic_cast<const forms::Form*>(p); p = p->Container())
    at += QPoint(px(p->Left()), px(p->Top()));
  return QRect(at, QSize(px(c.Width()), px(c.Height())));
}

// Where the control's widget stands in the form's window.
inline QRect ShownRect(const forms::Control& c, QWidget* form) {
  QWidget* w = forms_qt::WidgetOf(c);
  if (!w) return {};
  return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}

// Dark pixels in a rectangle of the image.
inline int Ink(const QImage& image, QRect r) {
  int n = 0;
  r = r.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 110;
  return n;
}

}  // namespace pagewell_test
