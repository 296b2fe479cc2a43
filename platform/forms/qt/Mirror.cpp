#include "forms/qt/Mirror.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include "forms/CommandBars.h"
#include "forms/ForeignOwner.h"
#include "forms/Form.h"
#include "forms/MDIForm.h"
#include "forms/Screen.h"
#include "forms/ScrollBar.h"
#include "forms/Timer.h"
#include "forms/UserControl.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "forms/qt/QtPicture.h"
#include "gdi/Types.h"
#include "gdi/qt/QtTextMetrics.h"

namespace forms_qt {

namespace {

UserControlPainter& Painter() {
  static UserControlPainter painter;
  return painter;
}

// The shown scroll bar of a container that scrolls it, in the wheel's direction.
QScrollBar* ScrollBarOf(const forms::Control& c, bool across) {
  for (auto& child : c.Controls()) {
    auto* bar = dynamic_cast<forms::ScrollBar*>(child.get());
    if (!bar || (dynamic_cast<forms::HScrollBar*>(bar) != nullptr) != across) continue;
    if (auto* w = qobject_cast<QScrollBar*>(WidgetOf(*bar)); w && w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

// The control's colours: its text colour while it is enabled, the system's
// grey text while it is disabled, its background in either state.
QPalette PaletteOf(QPalette pal, const forms::Control& c) {
  const QColor fore = ToQColor(c.ForeColor()), back = ToQColor(c.BackColor()), grey = ToQColor(forms::vbGrayText);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, role, fore);
    pal.setColor(QPalette::Disabled, role, grey);
  }
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  return pal;
}

// Forms and what cannot hold the focus take none; a user control that holds
// controls that can get it passes clicks and Tab on to them.
Qt::FocusPolicy FocusPolicyOf(const forms::Control& c, const KindMirror& kind) {
  if (!c.CanGetFocus() || kind.window) return Qt::NoFocus;
  if (dynamic_cast<const forms::UserControl*>(&c) && c.TabStop() && !forms::IsTabStop(c)) return Qt::NoFocus;
  return c.TabStop() ? Qt::StrongFocus : Qt::ClickFocus;
}

// The bars go onto the form's main window; the control's own widget shows nothing.
QWidget* BuildCommandBars(Mirror& mirror, QWidget* parent) {
  auto w = new QWidget(parent);
  w->setAttribute(Qt::WA_DontShowOnScreen);
  // It may cover the whole form: clicks go to the controls under it.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  MirrorCommandBars(static_cast<forms::CommandBars&>(*mirror.Model()),
                    qobject_cast<QMainWindow*>(parent ? parent->window() : nullptr), w);
  return w;
}

QWidget* BuildTimer(Mirror&, QWidget* parent) {
  auto w = new QWidget(parent);
  w->setAttribute(Qt::WA_DontShowOnScreen);
  return w;
}

// A timer's widget never shows.
void PlaceTimer(Mirror&, forms::Control& c, QWidget& w) {
  w.setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
}

QWidget* BuildEmpty(Mirror&, QWidget* parent) { return new QWidget(parent); }

bool AnyControl(const forms::Control&) { return true; }

}  // namespace

KindTable OtherKinds() {
  return {
      {Is<forms::CommandBars>, {.build = BuildCommandBars, .sync = Repaint}},
      {Is<forms::Timer>, {.build = BuildTimer, .sync = Repaint, .place = PlaceTimer}},
      {AnyControl, {.build = BuildEmpty, .sync = Repaint}},  // others that show nothing
  };
}

const KindMirror& KindOf(const forms::Control& control) {
  static const KindTable table = [] {
    KindTable all;
    for (KindTable (*family)() : {CommonControlKinds, FlexGridKinds, FormKinds, TextKinds, ButtonKinds, ListKinds,
                                  RangeKinds, DrawnKinds, OtherKinds}) {
      KindTable kinds = family();
      all.insert(all.end(), std::make_move_iterator(kinds.begin()), std::make_move_iterator(kinds.end()));
    }
    return all;
  }();
  for (const KindEntry& entry : table)
    if (entry.matches(control)) return entry.kind;
  return table.back().kind;
}

QColor ToQColor(forms::OleColor c) {
  uint32_t rgb = forms::TranslateColor(c);
  return QColor(gdi::RedOf(rgb), gdi::GreenOf(rgb), gdi::BlueOf(rgb));
}

int16_t KeyCodeOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return int16_t(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return int16_t(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return int16_t(forms::vbKeyF1 + (key - Qt::Key_F1));
  // Shift+1 of a US keyboard comes as "!": the key is the digit's.
  if (key == Qt::Key_Exclam) return int16_t('1');
  switch (key) {
    case Qt::Key_Backspace: return forms::vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return forms::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return forms::vbKeyReturn;
    case Qt::Key_Escape: return forms::vbKeyEscape;
    case Qt::Key_Space: return forms::vbKeySpace;
    case Qt::Key_PageUp: return forms::vbKeyPageUp;
    case Qt::Key_PageDown: return forms::vbKeyPageDown;
    case Qt::Key_End: return forms::vbKeyEnd;
    case Qt::Key_Home: return forms::vbKeyHome;
    case Qt::Key_Left: return forms::vbKeyLeft;
    case Qt::Key_Up: return forms::vbKeyUp;
    case Qt::Key_Right: return forms::vbKeyRight;
    case Qt::Key_Down: return forms::vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return forms::vbKeyDelete;
    default: return 0;
  }
}

bool ShowsFocus(const QWidget& w) { return w.hasFocus() && w.window()->testAttribute(Qt::WA_KeyboardFocusChange); }

void DrawFocusFrame(const QWidget& w, QWidget& surface, int inset) {
  if (!ShowsFocus(w) || surface.width() <= 2 * inset + 2 || surface.height() <= 2 * inset + 2) return;
  QPainter p(&surface);
  p.setPen(QPen(w.palette().color(QPalette::WindowText), 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(surface.rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

bool KeepsTab(const forms::Control& control) {
  if (control.TabStop()) return false;
  forms::Form* form = control.Parent();
  if (!form) return false;
  std::function<bool(const forms::Control&)> anyStop = [&](const forms::Control& c) {
    for (const auto& child : c.Controls()) {
      if (child.get() != &control && child->CanGetFocus() && child->TabStop() && child->Visible() && child->Enabled())
        return true;
      if (anyStop(*child)) return true;
    }
    return false;
  };
  return !anyStop(*form);
}

bool Printable(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return !points.isEmpty() && QChar::isPrint(char32_t(points.front()));
}

void Repaint(forms::Control&, QWidget& w) { w.update(); }

bool IsTabKey(const QKeyEvent& e) { return e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab; }

void PressCharacter(Mirror& mirror, const QKeyEvent& e) {
  if (forms::Control* c = mirror.Model(); c && !e.text().isEmpty() && e.text().at(0).unicode() < 256)
    c->UserKeyPress(int16_t(e.text().at(0).unicode()));
}

bool IsHosted(const QWidget& w) { return w.property(kHostedProperty).toBool(); }

void SetUserControlPainter(UserControlPainter painter) { Painter() = std::move(painter); }
const UserControlPainter& CurrentUserControlPainter() { return Painter(); }

QWidget* WidgetOf(const forms::Control& control) {
  auto* m = dynamic_cast<Mirror*>(control.View());
  return m ? m->Widget() : nullptr;
}

QMainWindow* MainWindowOf(const forms::MDIForm& form) { return qobject_cast<QMainWindow*>(WidgetOf(form)); }

QMdiArea* MdiAreaOf(const forms::MDIForm& form) {
  QMainWindow* main = MainWindowOf(form);
  return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

QWidget* FrontWindow() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (forms::Form* f = forms::TheScreen().ActiveForm())
    if (QWidget* w = WidgetOf(*f); w && w->window()->isVisible()) return w->window();
  return nullptr;
}

void BelongTo(QWidget& window, QWidget* owner) {
  if (owner) owner = owner->window();
  if (owner == &window) owner = nullptr;
  // Never one of the window's own dialogs, which would make a loop.
  if (owner && window.windowHandle())
    for (QWindow* up = owner->windowHandle(); up; up = up->transientParent())
      if (up == window.windowHandle()) owner = nullptr;
  // The window system keeps only a dialog above the window it belongs to.
  if (const Qt::WindowType type = window.windowType(); type == Qt::Window || type == Qt::Dialog)
    if (const Qt::WindowType want = owner ? Qt::Dialog : Qt::Window; type != want)
      window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | want);
  window.winId();
  if (owner) owner->winId();
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

QWindow* ForeignFront() {
  forms::ForeignOwner* owner = forms::ForeignOwner::Current();
  // Only X11 names the windows of other programs.
  if (!owner || QGuiApplication::platformName() != "xcb" || QApplication::activeModalWidget()) return nullptr;
  const int64_t id = owner->Id();
  if (id <= 0) return nullptr;
  std::shared_ptr<void>& handle = owner->Handle();
  if (!handle) handle = std::shared_ptr<void>(QWindow::fromWinId(WId(id)), [](void* w) { delete static_cast<QWindow*>(w); });
  return static_cast<QWindow*>(handle.get());
}

void BelongToFront(QWidget& window, QWidget* usual) {
  QWindow* foreign = ForeignFront();
  if (!foreign) return BelongTo(window, usual);
  if (const Qt::WindowType type = window.windowType(); type == Qt::Window)
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  window.winId();
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(foreign);
}

QMdiSubWindow* SubWindowOf(const forms::Form& form) {
  auto* m = dynamic_cast<Mirror*>(form.View());
  return m ? m->SubWindow() : nullptr;
}

Mirror::Mirror(forms::Control& control, QWidget* parent) : control_(&control), parent_(parent) {
  build();
  setParent(widget_);
  // A mirror of a window shown again replaces one whose widgets are still to
  // be deleted: that one lets go of the control, which may be gone by then.
  if (auto* old = dynamic_cast<Mirror*>(control.View()); old && old != this) old->control_ = nullptr;
  control.setView(this);
  Sync();
  addChildren();
}

Mirror::~Mirror() {
  if (control_ && control_->View() == this) control_->setView(nullptr);
}

namespace {
int syncDepth = 0;
std::vector<std::function<void()>>& Pending() {
  static std::vector<std::function<void()>> pending;
  return pending;
}
}  // namespace

SyncScope::SyncScope() { ++syncDepth; }

SyncScope::~SyncScope() {
  if (--syncDepth > 0) return;
  // Qt's show is over: events may run again in what is told now, which may
  // open scopes of its own.
  while (!Pending().empty()) {
    std::vector<std::function<void()>> now;
    now.swap(Pending());
    for (auto& tell : now) {
      try {
        tell();
      } catch (const std::exception& e) {
        qCritical("The window could not tell of its new size: %s", e.what());
      }
    }
  }
}

bool SyncScope::Active() { return syncDepth > 0; }

void SyncScope::Later(std::function<void()> tell) {
  if (syncDepth > 0) Pending().push_back(std::move(tell));
  else tell();
}

QWidget* MirrorControl(forms::Control& control, QWidget* parent) { return (new Mirror(control, parent))->Widget(); }

void Mirror::build() {
  kind_ = &KindOf(*control_);
  QWidget* w = kind_->build(*this, parent_);
  widget_ = w;
  paletteKey_ = 0;
  // Every widget tells the model where the focus went.
  w->installEventFilter(this);
}

void Mirror::Quietly(const std::function<void()>& tell) {
  const bool was = syncing_;
  syncing_ = true;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{syncing_, was};
  tell();
}

QWidget* Mirror::Frame() const { return subWindow_ ? static_cast<QWidget*>(subWindow_.data()) : widget_.data(); }

QWidget* Mirror::childParent() const {
  // The controls of a plain form with command bars; an MDI form's lie on its window.
  if (auto* main = qobject_cast<QMainWindow*>(widget_.data()); main && !qobject_cast<QMdiArea*>(main->centralWidget()))
    return main->centralWidget();
  return widget_;
}

void Mirror::addChildren() {
  for (auto& child : control_->Controls()) new Mirror(*child, childParent());
}

void Mirror::ChildAdded(forms::Control& child) {
  SyncScope scope;
  auto* m = new Mirror(child, childParent());
  if (m->Widget() && control_ && control_->Visible() && child.Visible()) m->Widget()->show();
}

bool Mirror::CaretPosition(int& x, int& y) const {
  QRect r;
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_.data())) r = p->cursorRect();
  else if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) r = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  else return false;
  x = r.left(), y = r.top();
  return true;
}

void Mirror::Focus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void Mirror::Repaint() {
  if (widget_) widget_->update();
}

void Mirror::Detach() {
  SyncScope scope;
  control_ = nullptr;
  if (widget_) {
    widget_->hide();
    if (auto* host = dynamic_cast<FormHost*>(widget_.data())) host->forget();
    widget_->deleteLater();
  }
  if (subWindow_) {
    subWindow_->hide();
    subWindow_->deleteLater();  // with the form's window in it
  }
}

void Mirror::Sync() {
  if (!control_ || !widget_ || syncing_) return;
  SyncScope scope;
  syncing_ = true;
  syncCommon();
  // Entries still to come: the list and its selection follow with them.
  if (!entriesPending_) syncKind();
  syncing_ = false;
}

void Mirror::EntriesAdded() {
  if (entriesPending_ || !widget_) return;
  entriesPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        entriesPending_ = false;
        Sync();
      },
      Qt::QueuedConnection);
}

namespace {

// Qt takes the keys from a window while it is disabled and gives them to no
// one when it is enabled again (a command runs with the main window
// disabled): a text editor that had them before gets them back, its caret
// where it stood, when the model's focus still stands on its control (code
// that moved the focus meanwhile decides). Buttons and lists are left to
// the tab order, as before.
QHash<QWidget*, QPointer<QWidget>>& KeysBeforeDisabled() {
  static QHash<QWidget*, QPointer<QWidget>> held;
  return held;
}

void HoldKeys(QWidget& w) {
  QWidget* now = QApplication::focusWidget();
  const bool editor = qobject_cast<QTextEdit*>(now) || qobject_cast<QPlainTextEdit*>(now) || qobject_cast<QLineEdit*>(now);
  if (editor && w.isAncestorOf(now)) KeysBeforeDisabled().insert(&w, now);
}

void GiveKeysBack(QWidget& w) {
  QPointer<QWidget> target = KeysBeforeDisabled().take(&w);
  if (!target || !w.isAncestorOf(target) || !target->isVisible() || !target->isEnabled()) return;
  forms::Control* focused = forms::FocusedControl();
  QWidget* holder = focused ? WidgetOf(*focused) : nullptr;
  if (!holder || (holder != target && !holder->isAncestorOf(target))) return;
  // Keys that went somewhere meanwhile (a dialog the command opened) stay there.
  if (QWidget* now = QApplication::focusWidget(); now && now != &w) return;
  target->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void Mirror::syncCommon() {
  forms::Control& c = *control_;
  QWidget& w = *widget_;
  if (IsHosted(w)) {
    if (!kind_->window) w.setVisible(c.Visible());
  } else if (kind_->place) {
    kind_->place(*this, c, w);
  } else {
    w.setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
    w.setVisible(c.Visible());
  }
  const bool enabling = !w.isEnabled() && c.Enabled(), disabling = w.isEnabled() && !c.Enabled();
  if (disabling) HoldKeys(w);
  w.setEnabled(c.Enabled());
  if (enabling) GiveKeysBack(w);
  w.setToolTip(QString::fromStdString(c.ToolTipText()));
  w.setFont(gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(c.Font()->Spec())));
  w.setFocusPolicy(FocusPolicyOf(c, *kind_));
  // Qt resolves a palette set against the parent's at every call: it is set
  // again only when its colours or the widget's palette changed since.
  const std::array<uint32_t, 3> colours{forms::TranslateColor(c.ForeColor()), forms::TranslateColor(c.BackColor()),
                                        forms::TranslateColor(forms::vbGrayText)};
  if (!w.testAttribute(Qt::WA_SetPalette) || w.palette().cacheKey() != paletteKey_ || colours != paletteColours_) {
    w.setPalette(PaletteOf(w.palette(), c));
    paletteKey_ = w.palette().cacheKey();
    paletteColours_ = colours;
  }
  switch (c.MousePointer()) {
    case forms::vbHourglass: w.setCursor(Qt::WaitCursor); break;
    case forms::vbIbeam: w.setCursor(Qt::IBeamCursor); break;
    case forms::vbCrosshair: w.setCursor(Qt::CrossCursor); break;
    case forms::vbArrow: w.setCursor(Qt::ArrowCursor); break;
    case forms::vbSizeAll: w.setCursor(Qt::SizeAllCursor); break;
    default: w.unsetCursor(); break;  // a custom pointer is the kind's
  }
  // Children keep the model's order: later ones lie on top.
  for (auto& child : c.Controls())
    if (QWidget* cw = WidgetOf(*child); cw && cw->parentWidget() == &w) cw->raise();
}

void Mirror::syncKind() { kind_->sync(*control_, *widget_); }

bool Mirror::wheel(QWheelEvent* e) {
  if (kind_->wheel)
    if (std::optional<bool> used = kind_->wheel(*this, *e)) return *used;
  // A container scrolls by its own scroll bar; the widgets that scroll
  // themselves (lists, text areas, sliders) have none and take the wheel as
  // Qt gives it, passing it on once they cannot scroll further.
  const QPoint delta = e->angleDelta();
  QScrollBar* bar = ScrollBarOf(*control_, std::abs(delta.x()) > std::abs(delta.y()));
  if (!bar) return false;
  e->ignore();
  QApplication::sendEvent(bar, e);
  return e->isAccepted();
}

bool Mirror::keyPress(QKeyEvent* e) {
  if (kind_->key) return kind_->key(*this, *e);
  if (IsTabKey(*e) && !KeepsTab(*control_)) return false;  // moves the focus
  const int16_t code = KeyCodeOf(e->key()), shift = ShiftOf(e->modifiers());
  if (code && !control_->UserKeyDown(code, shift)) return true;
  if (kind_->press) return kind_->press(*this, *e, code);
  PressCharacter(*this, *e);
  return false;
}

bool Mirror::mouse(QEvent* event) {
  if (!kind_->mouse) return false;
  auto* e = static_cast<QMouseEvent*>(event);
  float x = Twips(e->position().x()), y = Twips(e->position().y());
  int16_t shift = ShiftOf(e->modifiers());
  if (event->type() == QEvent::MouseButtonPress) {
    control_->UserMouseDown(ButtonOf(e->button()), shift, x, y);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    control_->UserMouseUp(ButtonOf(e->button()), shift, x, y);
    if (control_ && widget_ && widget_->rect().contains(e->position().toPoint()) && kind_->clicks)
      control_->UserClick();
  } else if (event->type() == QEvent::MouseMove) {
    control_->UserMouseMove(ButtonsOf(e->buttons()), shift, x, y);
  } else {
    control_->UserDblClick();
  }
  return false;
}

bool Mirror::eventFilter(QObject* watched, QEvent* event) {
  if (!control_ || watched != widget_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    control_->UserFocus();
    return false;
  }
  if (kind_->event)
    if (std::optional<bool> answer = kind_->event(*this, *event)) return *answer;
  if (event->type() == QEvent::Wheel) return wheel(static_cast<QWheelEvent*>(event));
  if (!kind_->keys) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      if (int16_t code = KeyCodeOf(e->key())) control_->UserKeyUp(code, ShiftOf(e->modifiers()));
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: return mouse(event);
    default: return QObject::eventFilter(watched, event);
  }
}

}  // namespace forms_qt
