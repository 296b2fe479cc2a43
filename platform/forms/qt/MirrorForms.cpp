// The windows of forms: a top-level window, a child window of an MDI form,
// and the main window of an MDI form with its MDI area.
#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>

#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/MDIForm.h"
#include "forms/MessageHook.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "forms/qt/QtPicture.h"

namespace forms_qt {

namespace {

// The widget a focused widget belongs to among those of the controls: the
// nearest one it lies in.
int TabPosition(const QHash<QWidget*, int>& positions, QWidget* focus, QWidget* window) {
  for (QWidget* w = focus; w && w != window; w = w->parentWidget())
    if (auto it = positions.find(w); it != positions.end()) return it.value();
  return -1;
}

// Tab and Shift+Tab go through the form's controls in the model's tab order,
// to the next one that is a tab stop, shown and enabled.
bool MoveFocus(forms::Form& form, QWidget* window, bool next) {
  const std::vector<forms::Control*> order = forms::TabOrder(form);
  const int n = int(order.size());
  QHash<QWidget*, int> positions;
  for (int i = 0; i < n; ++i)
    if (QWidget* w = WidgetOf(*order[size_t(i)])) positions.insert(w, i);
  const int at = TabPosition(positions, QApplication::focusWidget(), window);
  for (int k = 1; k <= n; ++k) {
    const int i = at < 0 ? (next ? k - 1 : n - k) : ((at + (next ? k : -k)) % n + n) % n;
    forms::Control& c = *order[size_t(i)];
    QWidget* w = WidgetOf(c);
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !forms::IsTabStop(c))
      continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return true;  // nothing to go to: the focus stays
}

int16_t ModelState(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return forms::vbMinimized;
  if (s & Qt::WindowMaximized) return forms::vbMaximized;
  return forms::vbNormal;
}

Qt::WindowStates QtState(int16_t s) {
  return s == forms::vbMinimized   ? Qt::WindowMinimized
         : s == forms::vbMaximized ? Qt::WindowMaximized
                                   : Qt::WindowNoState;
}

// The window of a form (top-level, or inside an MDI child window; a main
// window for an MDI form): closing it asks the model.
template <class Base>
class FormWindowOf : public Base, public FormHost {
 public:
  explicit FormWindowOf(forms::Form* form) : FormHost(form) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (form_) form_->UserClose();
  }
  // A key on the window itself (no control of it has the focus) is the
  // form's own, then its default or cancel button's.
  void keyPressEvent(QKeyEvent* e) override {
    if (const int16_t key = KeyCodeOf(e->key()); form_ && key) {
      const int16_t code = form_->UserKeyDown(key, ShiftOf(e->modifiers()));
      if (!form_ || !code || form_->HandleDialogKey(code)) return;
    }
    Base::keyPressEvent(e);
  }
  // The window system resized the window (a person dragged its frame or
  // maximised it): the model lays the form out for the new size.
  void resizeEvent(QResizeEvent* e) override {
    if (form_ && e->spontaneous() && this->isWindow()) form_->UserResize(Twips(this->width()), Twips(this->height()));
    Base::resizeEvent(e);
  }
  // The window system moved the window (a person dragged it).
  void moveEvent(QMoveEvent* e) override {
    if (form_ && e->spontaneous() && this->isWindow()) form_->UserMove(Twips(this->x()), Twips(this->y()));
    Base::moveEvent(e);
  }
  void changeEvent(QEvent* e) override {
    if (form_ && e->type() == QEvent::ActivationChange && this->isWindow() && !this->isActiveWindow())
      form_->UserDeactivate();
    if (form_ && e->type() == QEvent::WindowStateChange && this->isWindow() &&
        ModelState(this->windowState()) != form_->WindowState())
      form_->UserWindowState(ModelState(this->windowState()));
    Base::changeEvent(e);
  }
  bool focusNextPrevChild(bool next) override {
    return form_ ? MoveFocus(*form_, this, next) : Base::focusNextPrevChild(next);
  }
  // The messages that message hooks watch for a window.
  bool event(QEvent* e) override {
    const QEvent::Type type = e->type();
    const int32_t message = type == QEvent::WindowActivate || type == QEvent::WindowDeactivate ? forms::WM_ACTIVATE
                            : type == QEvent::Show || type == QEvent::Hide                     ? forms::WM_SHOWWINDOW
                                                                                               : 0;
    if (!message) return Base::event(e);  // the event may end the window
    const bool handled = Base::event(e);
    if (form_ && this->isWindow()) forms::SendWindowMessage(*form_, message);
    return handled;
  }
};
using FormWindow = FormWindowOf<QWidget>;
using MainWindow = FormWindowOf<QMainWindow>;

bool HoldsCommandBars(const forms::Form& f) {
  return std::any_of(f.Controls().begin(), f.Controls().end(),
                     [](auto& c) { return dynamic_cast<forms::CommandBars*>(c.get()) != nullptr; });
}

forms::Form& FormOf(Mirror& mirror) { return *static_cast<forms::Form*>(mirror.Model()); }

QWidget* BuildMdiForm(Mirror& mirror, QWidget*) {
  auto main = new MainWindow(static_cast<forms::MDIForm*>(&FormOf(mirror)));
  auto area = new QMdiArea(main);
  area->setObjectName("mdiArea");
  main->setCentralWidget(area);
  QObject::connect(area, &QMdiArea::subWindowActivated, &mirror, [&mirror](QMdiSubWindow* sub) {
    auto* host = sub ? dynamic_cast<FormHost*>(sub->widget()) : nullptr;
    if (!mirror.Syncing() && mirror.Model() && host && host->form()) host->form()->UserActivate();
  });
  return main;
}

// A minimised child window lies at its icon place, of the icon size.
void PlaceIcon(forms::Form& f, QMdiSubWindow& sub) {
  const QRect place(Px(f.IconLeft()), Px(f.IconTop()), forms::MDIForm::IconWidthPixels(),
                    forms::MDIForm::IconHeightPixels());
  if (sub.geometry() != place) sub.setGeometry(place);
}

// Qt lines minimised child windows up in an order of its own as one is
// minimised; the model's icon places hold: a minimised child window that Qt
// moved or sized goes back to its place on the next turn of the event loop.
class IconPlaceKeeper : public QObject {
 public:
  IconPlaceKeeper(Mirror& mirror, QMdiSubWindow& sub) : QObject(&sub), mirror_(mirror), sub_(sub) {
    sub.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && !pending_ && !mirror_.Syncing() &&
        sub_.isMinimized()) {
      pending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pending_ = false;
            auto* f = static_cast<forms::Form*>(mirror_.Model());
            if (f && sub_.isMinimized() && f->WindowState() == forms::vbMinimized && f->HasIconPosition())
              PlaceIcon(*f, sub_);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  Mirror& mirror_;
  QMdiSubWindow& sub_;
  bool pending_ = false;
};

QWidget* BuildMdiChild(Mirror& mirror, QWidget*) {
  forms::Form& f = FormOf(mirror);
  auto fw = new FormWindow(&f);
  if (QMdiArea* area = MdiAreaOf(*f.MDIParent())) {
    QMdiSubWindow* sub = area->addSubWindow(fw);
    mirror.SetSubWindow(sub);
    new IconPlaceKeeper(mirror, *sub);
    // The main window's menus own the keys (Close is File › Close): the
    // sub-window's own menu keeps its entries without theirs.
    if (QMenu* menu = sub->systemMenu())
      for (QAction* action : menu->actions()) action->setShortcuts({});
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, &mirror,
                     [&mirror](Qt::WindowStates, Qt::WindowStates now) {
                       auto* form = static_cast<forms::Form*>(mirror.Model());
                       if (!mirror.Syncing() && form && ModelState(now) != form->WindowState())
                         form->UserWindowState(ModelState(now));
                     });
  }
  return fw;
}

QWidget* BuildForm(Mirror& mirror, QWidget*) {
  forms::Form& f = FormOf(mirror);
  QWidget* w = nullptr;
  if (HoldsCommandBars(f)) {
    // The bars need a main window; the form's controls lie on its central widget.
    auto* main = new MainWindow(&f);
    main->setCentralWidget(new QWidget(main));
    w = main;
  } else {
    w = new FormWindow(&f);
  }
  Qt::WindowFlags flags = w->windowFlags();
  if (f.BorderStyle() == 0) flags |= Qt::FramelessWindowHint;
  if (f.TopMost()) {
    // A borderless one is a balloon over another window: it never takes
    // the activation (nor the keys) from the window under it.
    flags |= (f.BorderStyle() == 0 ? Qt::ToolTip : Qt::Tool) | Qt::WindowStaysOnTopHint;
    w->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  w->setWindowFlags(flags);
  return w;
}

// Gives the window the picture as its icon, converted once for each picture.
void SetIcon(QWidget& w, const std::shared_ptr<forms::Picture>& picture) {
  const QVariant key = QVariant::fromValue(quintptr(picture.get()));
  if (w.property("formIcon") == key) return;
  w.setProperty("formIcon", key);
  w.setWindowIcon(picture ? QIcon(QPixmap::fromImage(ToQImage(*picture))) : QIcon());
}

// A child window of an MDI form: the frame has the model's rectangle in the
// MDI area while the form is normal, lies at its icon place while minimised.
void PlaceSubWindow(forms::Form& f, QMdiSubWindow& sub) {
  sub.setWindowTitle(QString::fromStdString(f.Caption()));
  SetIcon(sub, f.Icon() ? f.Icon() : f.MDIParent()->Icon());
  if (ModelState(sub.windowState()) != f.WindowState())
    sub.setWindowState((sub.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | QtState(f.WindowState()));
  if (f.WindowState() == forms::vbNormal) sub.setGeometry(Px(f.Left()), Px(f.Top()), Px(f.Width()), Px(f.Height()));
  else if (f.WindowState() == forms::vbMinimized && f.HasIconPosition()) PlaceIcon(f, sub);
}

void PlaceForm(Mirror& mirror, forms::Control& c, QWidget& w) {
  auto& f = static_cast<forms::Form&>(c);
  if (QMdiSubWindow* sub = mirror.SubWindow()) return PlaceSubWindow(f, *sub);
  w.setWindowTitle(QString::fromStdString(f.Caption()));
  if (f.Icon()) SetIcon(w, f.Icon());
  const QSize client(f.ClientWidthPixels(), f.ClientHeightPixels());
  if (f.Sizable()) {
    // The person sizes it, within the model's minimum; the model follows.
    w.setMinimumSize(Px(f.MinClientWidth()), Px(f.MinClientHeight()));
    w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (f.WindowState() == forms::vbNormal && w.size() != client) w.resize(client);
  } else {
    w.setFixedSize(client);
  }
  w.move(Px(f.Left()), Px(f.Top()));
  if (ModelState(w.windowState()) != f.WindowState())
    w.setWindowState((w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | QtState(f.WindowState()));
}

void PlaceMdiForm(Mirror& mirror, forms::Control& c, QWidget& w) {
  PlaceForm(mirror, c, w);
  auto& m = static_cast<forms::MDIForm&>(c);
  // The program's windows without a picture of their own show the main window's.
  if (m.Icon() && QApplication::windowIcon().cacheKey() != w.windowIcon().cacheKey())
    QApplication::setWindowIcon(w.windowIcon());
  QMdiArea* area = MdiAreaOf(m);
  forms::Form* active = m.ActiveForm();
  QMdiSubWindow* sub = active ? SubWindowOf(*active) : nullptr;
  if (area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
}

bool IsMdiChild(const forms::Control& c) {
  auto* f = dynamic_cast<const forms::Form*>(&c);
  return f && f->MDIParent();
}

}  // namespace

KindTable FormKinds() {
  return {
      {Is<forms::MDIForm>, {.build = BuildMdiForm, .sync = Repaint, .place = PlaceMdiForm, .window = true}},
      {IsMdiChild, {.build = BuildMdiChild, .sync = Repaint, .place = PlaceForm, .window = true}},
      {Is<forms::Form>, {.build = BuildForm, .sync = Repaint, .place = PlaceForm, .window = true}},
  };
}

}  // namespace forms_qt
