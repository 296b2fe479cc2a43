// The target of a user control on the screen: a QPainter device context over
// an image of the control's client area, which the control's widget shows.
#pragma once

#include <memory>

#include <QImage>

#include "forms/PaintTarget.h"
#include "gdi/qt/QtDeviceContext.h"

class QPainter;

namespace forms {
class UserControl;
}

namespace forms_qt {

class QtPaintTarget : public forms::PaintTarget {
 public:
  QtPaintTarget();
  gdi::QtDeviceContext* DC() override { return &dc_; }
  // A new size starts a new image in the background colour, to be painted.
  void SetSize(int32_t width, int32_t height) override;
  void Clear() override;
  void Painted() override { needsPaint_ = false; }
  std::shared_ptr<forms::Picture> Snapshot(int32_t width, int32_t height) override;

  const QImage& Image() const { return image_; }
  // True until the paint handler has drawn the image at its present size.
  bool NeedsPaint() const { return needsPaint_; }

 private:
  std::shared_ptr<const gdi::TextMetrics> metrics_;  // outlives dc_
  QImage image_;
  gdi::QtDeviceContext dc_;
  bool needsPaint_ = true;
};

// Shows a user control's surface on its widget: gives the control a target of
// this kind if it has another; when the image needs it, clears it to the
// background colour and runs the paint handler; draws the image inside the
// control's border.
void PaintUserControl(forms::UserControl& control, QPainter& painter);

}  // namespace forms_qt
