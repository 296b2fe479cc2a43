// The windows that the mirror draws itself: lines, shapes, images, picture
// boxes, and the surface of user controls (drawn by the installed painter).
#include <algorithm>
#include <functional>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Line.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/UserControl.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "forms/qt/QtPicture.h"

namespace forms_qt {

namespace {

// A widget drawn by a function.
class PaintedWidget : public QWidget {
 public:
  PaintedWidget(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

void DrawShape(QPainter& p, const forms::Shape& s, QRect r) {
  QPen pen(ToQColor(s.BorderColor()), s.BorderWidth());
  if (s.BorderStyle() == 0) pen.setStyle(Qt::NoPen);
  p.setPen(pen);
  if (s.FillStyle() == 0) p.setBrush(ToQColor(s.FillColor()));
  else if (s.BackStyle() == 1) p.setBrush(ToQColor(s.BackColor()));
  else p.setBrush(Qt::NoBrush);
  r = r.adjusted(0, 0, -1, -1);
  int k = s.ShapeKind();
  if (k == 1 || k == 3 || k == 5) {  // square kinds: centred squares
    int side = std::min(r.width(), r.height());
    r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
  }
  if (k == 2 || k == 3) p.drawEllipse(r);
  else if (k == 4 || k == 5) p.drawRoundedRect(r, 8, 8);
  else p.drawRect(r);
}

QWidget* BuildLine(Mirror& mirror, QWidget* parent) {
  auto w = new PaintedWidget(parent, [&mirror](QPainter& p) {
    auto* l = static_cast<forms::Line*>(mirror.Model());
    if (!l || l->BorderStyle() == 0) return;
    p.setPen(QPen(ToQColor(l->BorderColor()), l->BorderWidth()));
    QPoint origin = mirror.Widget()->pos();
    p.drawLine(QPoint(Px(l->X1()), Px(l->Y1())) - origin, QPoint(Px(l->X2()), Px(l->Y2())) - origin);
  });
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  return w;
}

// A line's widget covers the line and its width round it.
void PlaceLine(Mirror&, forms::Control& c, QWidget& w) {
  auto& l = static_cast<forms::Line&>(c);
  int pad = l.BorderWidth();
  QRect r = QRect(QPoint(Px(l.X1()), Px(l.Y1())), QPoint(Px(l.X2()), Px(l.Y2()))).normalized();
  w.setGeometry(r.adjusted(-pad, -pad, pad, pad));
  w.setVisible(c.Visible());
}

QWidget* BuildShape(Mirror& mirror, QWidget* parent) {
  auto w = new PaintedWidget(parent, [&mirror](QPainter& p) {
    if (auto* s = static_cast<forms::Shape*>(mirror.Model())) DrawShape(p, *s, mirror.Widget()->rect());
  });
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  return w;
}

void DrawPicture(QPainter& p, const QWidget& w, const std::shared_ptr<forms::Picture>& pic, bool stretch) {
  if (!pic) return;
  QImage img = ToQImage(*pic);
  if (stretch) p.drawImage(w.rect(), img);
  else p.drawImage(0, 0, img);
}

QWidget* BuildImage(Mirror& mirror, QWidget* parent) {
  return new PaintedWidget(parent, [&mirror](QPainter& p) {
    if (auto* i = static_cast<forms::Image*>(mirror.Model()))
      DrawPicture(p, *mirror.Widget(), i->Picture(), i->Stretch());
  });
}

QWidget* BuildPictureBox(Mirror& mirror, QWidget* parent) {
  return new PaintedWidget(parent, [&mirror](QPainter& p) {
    auto* b = static_cast<forms::PictureBox*>(mirror.Model());
    if (!b) return;
    p.fillRect(mirror.Widget()->rect(), ToQColor(b->BackColor()));
    std::shared_ptr<forms::Picture> pic = b->Picture();
    b->Paint();
    DrawPicture(p, *mirror.Widget(), pic, false);
  });
}

QWidget* BuildUserControl(Mirror& mirror, QWidget* parent) {
  return new FocusFramed<PaintedWidget>(parent, 0, [&mirror](QPainter& p) {
    auto* u = static_cast<forms::UserControl*>(mirror.Model());
    if (!u) return;
    if (const UserControlPainter& paint = CurrentUserControlPainter()) paint(*u, p);
    else p.fillRect(mirror.Widget()->rect(), ToQColor(u->BackColor()));
  });
}

// The surface's custom mouse pointer; its lock stops the widget's updates;
// its capture grabs the mouse (only a shown widget can hold the grab).
void SyncUserControl(forms::Control& c, QWidget& w) {
  auto& u = static_cast<forms::UserControl&>(c);
  if (u.MousePointer() == forms::vbCustom && u.MouseIcon() && u.MouseIcon()->WidthPixels() > 0) {
    const QPixmap icon = QPixmap::fromImage(ToQImage(*u.MouseIcon()));
    w.setCursor(QCursor(icon, icon.width() / 2, icon.height() / 2));
  }
  w.setUpdatesEnabled(!u.UpdatesLocked());
  if (u.HasCapture() && w.isVisible()) {
    if (QWidget::mouseGrabber() != &w) w.grabMouse();
  } else if (QWidget::mouseGrabber() == &w) {
    w.releaseMouse();
  }
  w.update();
}

// The system's own controls take no keys from Qt, and the form has already
// previewed this one: it ends here, after the dialog keys, rather than
// reaching the form's window as a key of its own.
bool UserControlPress(Mirror& mirror, QKeyEvent& e, int16_t code) {
  PressCharacter(mirror, e);
  forms::Control* c = mirror.Model();
  if (!c) return false;
  if (forms::Form* form = c->Parent(); form && code) form->HandleDialogKey(code);
  return true;
}

}  // namespace

KindTable DrawnKinds() {
  return {
      {Is<forms::Line>, {.build = BuildLine, .sync = Repaint, .place = PlaceLine}},
      {Is<forms::Shape>, {.build = BuildShape, .sync = Repaint}},
      {Is<forms::Image>, {.build = BuildImage, .sync = Repaint, .keys = true}},
      {Is<forms::PictureBox>, {.build = BuildPictureBox, .sync = Repaint, .keys = true}},
      {Is<forms::UserControl>,
       {.build = BuildUserControl, .sync = SyncUserControl, .keys = true, .press = UserControlPress}},
  };
}

}  // namespace forms_qt
