/*
 * Keeps a control's drawing in an image that dc_ paints on, and shows it on the widget. SetSize
 * swaps in a new image and marks it as needing paint; PaintUserControl then clears it, runs the
 * paint handler and copies the result to the widget.
 */
#include "forms/qt/QtPaintTarget.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <utility>

#include "forms/TextMetrics.h"
#include "forms/UserControl.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtPicture.h"

namespace forms_qt {

QtPaintTarget::QtPaintTarget() : metrics_(forms::SharedMetrics()), dc_(image_, *metrics_) {}

void QtPaintTarget::SetSize(int32_t width, int32_t height) {
  // An unchanged size leaves both the drawing and needsPaint_ alone.
  if (image_.width() == width && image_.height() == height) return;
  // What was drawn stays at the top left; the rest shows the background.
  QImage old = std::exchange(image_, QImage(width, height, QImage::Format_RGB32));
  Clear();
  if (!old.isNull() && !image_.isNull()) {
    QPainter painter(&image_);
    painter.drawImage(0, 0, old);
  }
  needsPaint_ = true;
}

void QtPaintTarget::Clear() {
  const uint32_t back = Background();
  image_.fill(QColor(gdi::RedOf(back), gdi::GreenOf(back), gdi::BlueOf(back)));
}

std::shared_ptr<forms::Picture> QtPaintTarget::Snapshot(int32_t width, int32_t height) {
  // An image of another size is left to the base class.
  if (image_.width() != width || image_.height() != height) return PaintTarget::Snapshot(width, height);
  return FromQImage(image_);
}

void PaintUserControl(forms::UserControl& control, QPainter& painter) {
  auto* target = dynamic_cast<QtPaintTarget*>(control.Target());
  if (!target) {
    auto own = std::make_unique<QtPaintTarget>();
    // The raw pointer is taken first, since the move leaves own empty.
    target = own.get();
    control.setPaintTarget(std::move(own));
  }
  // A control with a persistent image shows it as drawn: no Paint event.
  if (target->NeedsPaint() && !control.AutoRedraw()) {
    target->Clear();
    control.UserPaint();
  }
  int border = 0;
  QWidget* widget = WidgetOf(control);
  if (widget && control.BorderStyle()) {
    // Half the spare width serves both directions: a widget 104 wide with an image 100 wide puts
    // the image at (2, 2).
    border = (widget->width() - target->Image().width()) / 2;
    qDrawWinPanel(&painter, widget->rect(), widget->palette(), true);
  }
  painter.drawImage(border, border, target->Image());
}

}  // namespace forms_qt
