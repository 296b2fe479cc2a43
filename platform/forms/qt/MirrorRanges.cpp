// The windows of ranges: progress bars, scroll bars, sliders, tab strips and
// up-downs. Steps and drags go to the model, which decides the value shown.
#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QResizeEvent>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include "forms/ProgressBar.h"
#include "forms/ScrollBar.h"
#include "forms/Slider.h"
#include "forms/TabStrip.h"
#include "forms/UpDown.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"

namespace forms_qt {

namespace {

// Home and End move the thumb to an end, as a drag there would.
void MoveTo(forms::Slider& m, int32_t v) { m.UserDrag(v); }
void MoveTo(forms::ScrollBar& m, int32_t v) {
  m.UserDrag(v);
  m.UserDragEnd();
}

// The thumb moved to a position without a drag: the wheel, or a click that
// sets it in place. A scroll bar's value goes there; a slider's wheel notch
// is one small step towards it, as an arrow key.
void MovedTo(forms::ScrollBar& m, int position) { MoveTo(m, position); }
void MovedTo(forms::Slider& m, int position) {
  if (QApplication::mouseButtons() != Qt::NoButton) return m.UserDrag(position);
  if (position == m.Value()) return;
  m.UserStep((position > m.Value()) == (m.Max() >= m.Min()) ? 1 : -1, false);
}

// Arrow and page steps of a slider or scroll bar go to the model, which
// decides the value the widget then shows.
template <class M>
void StepAction(M* m, QAbstractSlider* s, int action) {
  if (!m) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: m->UserStep(1, false); break;
    case QAbstractSlider::SliderSingleStepSub: m->UserStep(-1, false); break;
    case QAbstractSlider::SliderPageStepAdd: m->UserStep(1, true); break;
    case QAbstractSlider::SliderPageStepSub: m->UserStep(-1, true); break;
    case QAbstractSlider::SliderToMinimum: MoveTo(*m, m->Min()); break;
    case QAbstractSlider::SliderToMaximum: MoveTo(*m, m->Max()); break;
    case QAbstractSlider::SliderMove:
      if (s->isSliderDown()) return;  // a drag: sliderMoved tells the model
      MovedTo(*m, s->sliderPosition());
      break;
    default: return;
  }
  s->setSliderPosition(m->Value());
}

QWidget* BuildProgressBar(Mirror&, QWidget* parent) {
  auto b = new QProgressBar(parent);
  b->setRange(0, 100);
  b->setAlignment(Qt::AlignCenter);
  return b;
}

void SyncProgressBar(forms::Control& c, QWidget& w) {
  auto& p = static_cast<forms::ProgressBar&>(c);
  auto& q = static_cast<QProgressBar&>(w);
  q.setFixedWidth(Px(p.Width()));  // also in a status bar's layout
  const QString text = Qs(p.Text());
  if (q.value() == p.Value() && q.format() == text && q.isTextVisible() == !text.isEmpty()) return;
  // Qt draws a bar whose value changed at once; a long task that reports
  // each of its steps would spend its time drawing. The bar is drawn with
  // the window's next paint instead (enabling updates asks for it).
  const bool updates = q.updatesEnabled();
  q.setUpdatesEnabled(false);
  q.setValue(p.Value());
  q.setFormat(text);
  q.setTextVisible(!text.isEmpty());
  q.setUpdatesEnabled(updates);
}

QWidget* BuildScrollBar(Mirror& mirror, QWidget* parent) {
  auto s = new FocusFramed<QScrollBar>(parent, 1);
  s->setOrientation(Is<forms::HScrollBar>(*mirror.Model()) ? Qt::Horizontal : Qt::Vertical);
  QObject::connect(s, &QScrollBar::sliderMoved, &mirror, [&mirror](int v) {
    if (auto* m = static_cast<forms::ScrollBar*>(mirror.Model())) m->UserDrag(v);
  });
  QObject::connect(s, &QScrollBar::sliderReleased, &mirror, [&mirror] {
    if (auto* m = static_cast<forms::ScrollBar*>(mirror.Model())) m->UserDragEnd();
  });
  QObject::connect(s, &QScrollBar::actionTriggered, &mirror,
                   [&mirror, s](int action) { StepAction(static_cast<forms::ScrollBar*>(mirror.Model()), s, action); });
  return s;
}

void SyncScrollBar(forms::Control& c, QWidget& w) {
  auto& s = static_cast<forms::ScrollBar&>(c);
  auto& q = static_cast<QScrollBar&>(w);
  QSignalBlocker block(&q);
  q.setInvertedAppearance(s.Min() > s.Max());
  q.setRange(std::min(s.Min(), s.Max()), std::max(s.Min(), s.Max()));
  q.setSingleStep(s.SmallChange());
  q.setPageStep(s.LargeChange());
  q.setValue(s.Value());
  q.setSliderPosition(s.Value());
}

// A slider that shows a dotted focus frame while it, or the control of the
// system's own that holds it, has the focus: the style draws none.
class FocusFramedSlider : public QSlider {
 public:
  explicit FocusFramedSlider(QWidget* parent) : QSlider(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (Frames(old) != Frames(now)) update();
    });
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QSlider::paintEvent(e);
    if (!Frames(QApplication::focusWidget())) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
  }

 private:
  // The focus on w is the slider's: on it, or on the control around it (its
  // frame's owner, as a slide input control holds it).
  bool Frames(const QWidget* w) const {
    if (!w || w->isWindow()) return false;
    const QWidget* p = parentWidget();
    return w == this || (p && !p->isWindow() && (w == p || w == p->parentWidget()));
  }
};

QWidget* BuildSlider(Mirror& mirror, QWidget* parent) {
  auto s = new FocusFramedSlider(parent);
  QObject::connect(s, &QSlider::sliderMoved, &mirror, [&mirror](int v) {
    if (auto* m = static_cast<forms::Slider*>(mirror.Model())) m->UserDrag(v);
  });
  QObject::connect(s, &QSlider::actionTriggered, &mirror,
                   [&mirror, s](int action) { StepAction(static_cast<forms::Slider*>(mirror.Model()), s, action); });
  return s;
}

void SyncSlider(forms::Control& c, QWidget& w) {
  auto& s = static_cast<forms::Slider&>(c);
  auto& q = static_cast<QSlider&>(w);
  QSignalBlocker block(&q);
  q.setOrientation(s.Orientation() ? Qt::Vertical : Qt::Horizontal);
  q.setInvertedAppearance(s.Min() > s.Max());
  q.setRange(std::min(s.Min(), s.Max()), std::max(s.Min(), s.Max()));
  q.setSingleStep(s.SmallChange());
  q.setPageStep(s.LargeChange());
  q.setTickInterval(s.TickFrequency());
  static const QSlider::TickPosition ticks[] = {QSlider::TicksBelow, QSlider::TicksAbove, QSlider::TicksBothSides,
                                                QSlider::NoTicks};
  q.setTickPosition(ticks[std::clamp<int>(s.TickStyle(), 0, 3)]);
  q.setValue(s.Value());
  q.setSliderPosition(s.Value());
  if (q.isSliderDown()) q.setToolTip(Qs(s.Text()));
}

// A strip is as high as its pages: its tabs stand at the top, and the scroll
// buttons of tabs too wide for a narrow strip are as high as the tabs, not
// as the strip.
class StripBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    if (count() == 0) return;
    const int height = tabRect(0).height();
    for (auto* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (button->height() != height) button->resize(button->width(), height);
  }
  void resizeEvent(QResizeEvent* e) override {
    QTabBar::resizeEvent(e);
    tabLayoutChange();
  }
};

QWidget* BuildTabStrip(Mirror& mirror, QWidget* parent) {
  auto t = new StripBar(parent);
  t->setExpanding(false);
  // Tabs too wide for a narrow strip keep their captions whole and scroll.
  t->setUsesScrollButtons(true);
  t->setElideMode(Qt::ElideNone);
  QObject::connect(t, &QTabBar::currentChanged, &mirror, [&mirror](int i) {
    if (mirror.Syncing() || i < 0) return;
    if (auto* m = static_cast<forms::TabStrip*>(mirror.Model())) m->UserClickTab(int16_t(i));
    mirror.Sync();
  });
  return t;
}

void SyncTabStrip(forms::Control& c, QWidget& w) {
  auto& t = static_cast<forms::TabStrip&>(c);
  auto& q = static_cast<QTabBar&>(w);
  QSignalBlocker block(&q);
  while (q.count() > t.Tabs()) q.removeTab(q.count() - 1);
  while (q.count() < t.Tabs()) q.addTab(QString());
  for (int16_t i = 0; i < t.Tabs(); ++i) q.setTabText(i, Qs(t.TabCaption(i)));
  q.setCurrentIndex(t.Tab());
}

// The two buttons share the control: stacked, the up one on top, for a
// vertical one; side by side, the down one at the left, for a horizontal one.
QWidget* BuildUpDown(Mirror& mirror, QWidget* parent) {
  auto w = new QWidget(parent);
  auto layout = new QBoxLayout(QBoxLayout::TopToBottom, w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto up = new QToolButton(w);
  auto down = new QToolButton(w);
  up->setObjectName("up");
  down->setObjectName("down");
  for (QToolButton* b : {up, down}) {
    b->setFocusPolicy(Qt::NoFocus);  // a click steps the field and leaves the focus in it
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(b);
  }
  QObject::connect(up, &QToolButton::clicked, &mirror, [&mirror] {
    if (auto* m = static_cast<forms::UpDown*>(mirror.Model())) m->UserUp();
  });
  QObject::connect(down, &QToolButton::clicked, &mirror, [&mirror] {
    if (auto* m = static_cast<forms::UpDown*>(mirror.Model())) m->UserDown();
  });
  return w;
}

void SyncUpDown(forms::Control& c, QWidget& w) {
  const bool across = static_cast<forms::UpDown&>(c).Orientation() == 1;
  auto* layout = static_cast<QBoxLayout*>(w.layout());
  auto* up = w.findChild<QToolButton*>("up");
  auto* down = w.findChild<QToolButton*>("down");
  layout->setDirection(across ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
  up->setArrowType(across ? Qt::RightArrow : Qt::UpArrow);
  down->setArrowType(across ? Qt::LeftArrow : Qt::DownArrow);
  w.update();
}

std::optional<bool> UpDownWheel(Mirror& mirror, QWheelEvent& e) {
  return WheelSteps(mirror, static_cast<forms::UpDown&>(*mirror.Model()), e);
}

}  // namespace

bool WheelSteps(Mirror& mirror, forms::UpDown& u, QWheelEvent& e) {
  const QPoint delta = e.angleDelta();
  const bool across = std::abs(delta.x()) > std::abs(delta.y());
  int& turn = mirror.WheelTurn();
  turn += across ? -delta.x() : delta.y();
  for (; turn >= 120; turn -= 120) u.UserUp();
  for (; turn <= -120; turn += 120) u.UserDown();
  e.accept();
  return true;
}

KindTable RangeKinds() {
  return {
      {Is<forms::ProgressBar>, {.build = BuildProgressBar, .sync = SyncProgressBar}},
      {Is<forms::ScrollBar>, {.build = BuildScrollBar, .sync = SyncScrollBar}},
      // A slider's thumb let go is no Click.
      {Is<forms::Slider>, {.build = BuildSlider, .sync = SyncSlider, .keys = true, .clicks = false}},
      // Its keys reach the model: a dialog may turn the pages with Ctrl+Tab.
      {Is<forms::TabStrip>, {.build = BuildTabStrip, .sync = SyncTabStrip, .keys = true}},
      {Is<forms::UpDown>, {.build = BuildUpDown, .sync = SyncUpDown, .wheel = UpDownWheel}},
  };
}

}  // namespace forms_qt
