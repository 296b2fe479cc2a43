/*
 * Follows the mouse over the application's widgets, decides which registered tool lies under it
 * and draws that tool's tip in a top-level popup. An event filter passes mouse events to hover(),
 * which starts a delay timer; when it fires, the model window is asked to show the tip. Sync()
 * then brings the popup in line with whatever the model reports as shown, so the model, not the
 * popup, holds the tip's state. attach() has to tie the tracker to the current tooltip window
 * before Sync() can show anything, and Detach() drops that tie together with the pending timers.
 */
#include "forms/qt/ToolTipPopup.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStyle>
#include <QWidget>

#include "forms/Control.h"
#include "forms/TextMetrics.h"
#include "forms/qt/Mirror.h"
#include "gdi/qt/QtTextMetrics.h"

namespace forms_qt {

namespace {

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
QColor FromRgb(uint32_t rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }

// The model's right and bottom edges are exclusive: left 10 and right 30 give a width of 20, while
// QRect::right() then answers 29.
QRect ToQRect(const gdi::Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The control a widget shows, or nullptr.
// (A mirror is a child object of its widget; it has no meta-object of its
// own, so it is told apart from the widget's other children by its type.)
forms::Control* ControlOf(QWidget* w) {
  for (QObject* child : w->children())
    if (auto* m = dynamic_cast<Mirror*>(child); m && m->Widget() == w) return m->Model();
  return nullptr;
}

// The tool under a point of a widget: a control that is a tool itself, or a
// rectangle tool of the control that the widget shows.
std::optional<forms::ToolKey> ToolAt(const forms::ToolTipWindow& window, QWidget* widget, QPoint pos) {
  // Rectangle tools count just for the nearest widget that shows a control; plain Qt widgets on
  // the way up, having no mirror, leave the flag set. Tools that are whole controls match at any
  // level, so a child inside such a control still finds its tip.
  bool innermost = true;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    forms::Control* c = ControlOf(w);
    if (!c) continue;
    for (const auto& t : window.Tools()) {
      if (t.idIsWindow && t.key.id == c->hWnd()) return t.key;
      if (!t.idIsWindow && innermost && t.key.owner == c->hWnd() && ToQRect(t.rect).contains(widget->mapTo(w, pos)))
        return t.key;
    }
    innermost = false;
  }
  return std::nullopt;
}

// The widget of a tool, where a centred tip goes below.
QWidget* ToolWidget(const forms::ToolTipTool& t) {
  forms::Control* c = forms::FindControl(t.idIsWindow ? t.key.id : t.key.owner);
  return c ? WidgetOf(*c) : nullptr;
}

// Holds the address of the tracker's window pointer, not the pointer itself, so the popup sees at
// once when the tracker detaches or attaches to another window. The tracker must therefore outlive
// it, and deletes it in its destructor.
class TipPopup : public QWidget {
 public:
  explicit TipPopup(forms::ToolTipWindow** window)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), window_(window) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName("toolTipWindow");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!*window_ || !(*window_)->Shown()) return;
    const forms::ShownTip& tip = *(*window_)->Shown();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, tip.balloon);
    // The half-pixel inset centres the one-pixel outline on whole pixels: a plain tip 100 wide
    // gets a body from 0.5 to 99.5. A balloon's body starts lower and is shorter by the stem's
    // height.
    const QRectF body(0.5, tip.balloon ? forms::ToolTipWindow::kBalloonStemPixels + 0.5 : 0.5, tip.size.cx - 1,
                      tip.size.cy - 1 - (tip.balloon ? forms::ToolTipWindow::kBalloonStemPixels : 0));
    QPainterPath path;
    if (tip.balloon) {
      path.addRoundedRect(body, 6, 6);
      // The stem's base reaches one pixel into the body, so uniting the two leaves a single
      // outline with no line between them.
      QPolygonF stem({QPointF(14, body.top() + 1), QPointF(14, 0.5), QPointF(26, body.top() + 1)});
      QPainterPath s;
      s.addPolygon(stem);
      path = path.united(s);
    } else {
      path.addRect(body);
    }
    p.fillPath(path, FromRgb(tip.backColor));
    p.setPen(FromRgb(tip.foreColor));
    p.drawPath(path);
    const auto& tipFont = (*window_)->TipFont();
    auto titleFont = tipFont;
    titleFont.bold = true;
    const QFont font = gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(tipFont));
    const QFont bold = gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(titleFont));
    const QRect text = ToQRect(tip.textRect);
    if (!tip.title.empty()) {
      int x = text.left();
      const int top = text.top() - tip.titleHeight;
      static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                                     QStyle::SP_MessageBoxCritical};
      // Icons count from 1, with 0 for none: 2 picks the warning symbol. The title then moves
      // right by the icon's 16 pixels and a gap of 4.
      if (tip.icon > 0) {
        style()->standardIcon(icons[tip.icon - 1]).paint(&p, QRect(x, top, 16, 16));
        x += 20;
      }
      p.setFont(bold);
      p.drawText(QRect(x, top, text.right() - x + 1, tip.titleHeight), Qt::AlignLeft | Qt::AlignTop,
                 QString::fromStdString(tip.title));
    }
    p.setFont(font);
    Qt::Alignment across = (tip.alignment & forms::DT_CENTER)  ? Qt::AlignHCenter
                           : (tip.alignment & forms::DT_RIGHT) ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    const int lineHeight = forms::Metrics().Height(forms::ToGdiFont(tipFont));
    for (size_t i = 0; i < tip.lines.size(); ++i)
      p.drawText(QRect(text.left(), text.top() + int(i) * lineHeight, text.width(), lineHeight), across | Qt::AlignTop,
                 QString::fromStdString(tip.lines[i]));
  }

 private:
  forms::ToolTipWindow** window_;
};

// Returned by reference so that the constructor and destructor can assign the pointer through it.
ToolTipTracker*& Installed() {
  static ToolTipTracker* tracker = nullptr;
  return tracker;
}

}  // namespace

ToolTipTracker* CurrentToolTipTracker() { return Installed(); }

ToolTipTracker::ToolTipTracker() {
  Installed() = this;
  showTimer_.setSingleShot(true);
  popTimer_.setSingleShot(true);
  connect(&showTimer_, &QTimer::timeout, this, [this] {
    // The window and the hovered tool are looked up when the delay ends, as either may have gone
    // since the timer started.
    if (forms::ToolTipWindow* w = attach(); w && hover_) w->ShowTip(*hover_);
  });
  connect(&popTimer_, &QTimer::timeout, this, [this] {
    if (window_) window_->HideTip();
  });
  qApp->installEventFilter(this);
}

ToolTipTracker::~ToolTipTracker() {
  // A tracker made later may have taken the slot; it must stay registered.
  if (Installed() == this) Installed() = nullptr;
  qApp->removeEventFilter(this);
  if (window_ && window_->View() == this) window_->setView(nullptr);
  delete popup_;
}

forms::ToolTipWindow* ToolTipTracker::attach() {
  forms::ToolTipWindow* w = forms::ToolTipWindow::Current();
  if (w && w->View() != this) {
    w->setView(this);
    window_ = w;
  }
  return w;
}

void ToolTipTracker::Detach() {
  window_ = nullptr;
  hover_.reset();
  showTimer_.stop();
  popTimer_.stop();
  if (popup_) popup_->hide();
}

// Needs window_ to be set, which Sync() checks first. A centred tip goes under its tool: for an
// area 100 x 20 at the origin and a tip 60 wide, the centre is 49 and the bottom 19, so the tip
// starts at 19, 21. If the tool or its widget is gone, the pointer decides the place.
QRect ToolTipTracker::placement(const forms::ShownTip& tip) const {
  QRect r(QPoint(0, 0), QSize(tip.size.cx, tip.size.cy));
  const auto tool = window_->GetToolInfo(tip.key);
  QWidget* widget = tool ? ToolWidget(*tool) : nullptr;
  if (tip.centered && widget) {
    QRect area = tool->idIsWindow ? widget->rect() : ToQRect(tool->rect);
    QPoint below = widget->mapToGlobal(QPoint(area.center().x(), area.bottom() + 2));
    r.moveTo(below.x() - r.width() / 2, below.y());
  } else if (tip.balloon) {
    r.moveTo(mouse_.x() - 20, mouse_.y());  // the stem points at the pointer
  } else {
    r.moveTo(mouse_.x(), mouse_.y() + 20);  // below the pointer
  }
  return r;
}

void ToolTipTracker::Sync() {
  if (!window_ || !window_->Shown()) {
    if (opening_) opening_->stop();
    if (popup_) popup_->hide();
    popTimer_.stop();
    return;
  }
  const forms::ShownTip& tip = *window_->Shown();
  if (!popup_) popup_ = new TipPopup(&window_);
  popup_->setAttribute(Qt::WA_TransparentForMouseEvents, tip.transparent);
  const QRect full = placement(tip);
  // An earlier animation still running would go on moving the popup away from its new place.
  if (opening_) opening_->stop();
  if (tip.animation) {
    const gdi::Rect start = forms::AnimationStart(
        tip.animation, {full.left(), full.top(), full.left() + full.width(), full.top() + full.height()});
    auto* a = new QPropertyAnimation(popup_, "geometry", popup_);
    a->setDuration(tip.animationMs);
    a->setStartValue(ToQRect(start));
    a->setEndValue(full);
    // Set before show(), so the popup doesn't appear first at its previous place.
    popup_->setGeometry(ToQRect(start));
    popup_->show();
    a->start(QAbstractAnimation::DeleteWhenStopped);
    opening_ = a;
  } else {
    popup_->setGeometry(full);
    popup_->show();
  }
  popup_->raise();
  popup_->update();
  recentlyShown_ = true;
  if (window_->DelayTime(forms::TTDT_AUTOPOP) > 0) popTimer_.start(window_->DelayTime(forms::TTDT_AUTOPOP));
}

void ToolTipTracker::hover(forms::ToolTipWindow& window, std::optional<forms::ToolKey> key, QWidget* widget) {
  // Moves within one tool end here; otherwise each would restart the delay and the tip would not
  // come while the mouse moves.
  if (key == hover_) return;
  // Read before HideTip(), which ends the shown state.
  const bool wasShown = window.Shown().has_value();
  hover_ = key;
  hoverWidget_ = widget;
  if (wasShown) window.HideTip();
  showTimer_.stop();
  if (!key) {
    // Leaving a tool while its tip shows keeps the short delay for the next tool; leaving after
    // the tip has gone brings back the initial one.
    recentlyShown_ = wasShown;
    return;
  }
  // Moving on from a tip that showed waits the shorter reshow time.
  showTimer_.start(
      std::max(0, recentlyShown_ ? window.DelayTime(forms::TTDT_RESHOW) : window.DelayTime(forms::TTDT_INITIAL)));
}

bool ToolTipTracker::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::Enter && type != QEvent::Leave && type != QEvent::MouseButtonPress &&
      type != QEvent::Wheel)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  forms::ToolTipWindow* window = forms::ToolTipWindow::Current();
  // Events of the popup itself are ignored, or a tip under the pointer would count as leaving its
  // tool.
  if (!widget || !window || (popup_ && widget->window() == popup_)) return false;
  attach();
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::Enter: {
      // Mouse move and enter events share this base class, so one cast serves both.
      auto* e = static_cast<QSinglePointEvent*>(event);
      // The owner of rectangle tools reports every move over it.
      if (forms::Control* c = type == QEvent::Enter ? ControlOf(widget) : nullptr)
        for (const auto& t : window->Tools())
          if (!t.idIsWindow && t.key.owner == c->hWnd()) widget->setMouseTracking(true);
      const QPoint pos = e->position().toPoint();
      std::optional<forms::ToolKey> key = ToolAt(*window, widget, pos);
      if (key) mouse_ = e->globalPosition().toPoint();
      hover(*window, key, widget);
      break;
    }
    case QEvent::Leave:
      // A Leave from some other widget must not clear the hover that a newer widget has set.
      if (widget == hoverWidget_) hover(*window, std::nullopt, nullptr);
      break;
    default:  // a click or the wheel hides the tip until the mouse moves on
      // hover_ is kept, so further moves over the same tool don't start the delay again.
      showTimer_.stop();
      window->HideTip();
      break;
  }
  return false;
}

}  // namespace forms_qt
