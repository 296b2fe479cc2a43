#include "forms/qt/CommandBarsMirror.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "forms/ControlView.h"
#include "forms/Form.h"
#include "forms/MDIForm.h"
#include "forms/Picture.h"
#include "forms/qt/Input.h"
#include "gdi/Types.h"

namespace forms_qt {

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

Qt::ToolBarArea ToolBarArea(int16_t area) {
  switch (area) {
    case forms::cbDockBottom: return Qt::BottomToolBarArea;
    case forms::cbDockLeft: return Qt::LeftToolBarArea;
    case forms::cbDockRight: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;  // a toolbar floats only where a person drags it
  }
}

Qt::DockWidgetArea DockArea(int16_t area) {
  switch (area) {
    case forms::cbDockTop: return Qt::TopDockWidgetArea;
    case forms::cbDockBottom: return Qt::BottomDockWidgetArea;
    case forms::cbDockRight: return Qt::RightDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
  }
}

int16_t AreaOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::TopDockWidgetArea: return forms::cbDockTop;
    case Qt::BottomDockWidgetArea: return forms::cbDockBottom;
    case Qt::RightDockWidgetArea: return forms::cbDockRight;
    default: return forms::cbDockLeft;
  }
}

// A picture of a tool as a pixmap: its pixels of the mask colour are not drawn.
QPixmap PixmapOf(const forms::Picture& p, forms::OleColor mask) {
  const uint32_t m = forms::TranslateColor(mask);
  const QRgb masked = qRgb(gdi::RedOf(m), gdi::GreenOf(m), gdi::BlueOf(m));
  QImage img(p.WidthPixels(), p.HeightPixels(), QImage::Format_ARGB32);
  for (int y = 0; y < p.HeightPixels(); ++y)
    for (int x = 0; x < p.WidthPixels(); ++x) {
      const QRgb px = p.Pixels()[size_t(y) * size_t(p.WidthPixels()) + size_t(x)];
      img.setPixel(x, y, (px & 0xFFFFFF) == (masked & 0xFFFFFF) ? 0 : px);
    }
  return QPixmap::fromImage(img);
}

// A tool's own pictures as an icon that makes a pixmap when it is first
// drawn at a size that picture serves, so that the tools of menus nobody
// opens hold none and a button keeps only its small one. It answers as the
// icon of both pixmaps does: at each size it draws the one that icon would.
class ToolIconEngine : public QIconEngine {
 public:
  ToolIconEngine(std::shared_ptr<forms::Picture> small, std::shared_ptr<forms::Picture> large, forms::OleColor mask)
      : pictures_(std::make_shared<Pictures>()) {
    Pictures& p = *pictures_;
    for (auto* picture : {&small, &large})
      if (*picture) {
        p.sizes.push_back(QSize((*picture)->WidthPixels(), (*picture)->HeightPixels()));
        p.pictures.push_back(std::move(*picture));
      }
    p.mask = mask;
  }

  QIconEngine* clone() const override { return new ToolIconEngine(*this); }
  QString key() const override { return QStringLiteral("forms_qt::ToolIconEngine"); }
  bool isNull() override { return false; }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    Made(rect.size() * dpr).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made(size).pixmap(size, 1.0, mode, state);
  }
  // In every mode and state, the size of the picture drawn, scaled down to fit.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize best = pictures_->sizes[Best(size)];
    if (best.width() > size.width() || best.height() > size.height()) best.scale(size, Qt::KeepAspectRatio);
    return best;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return mode == QIcon::Normal && state == QIcon::Off ? pictures_->sizes : QList<QSize>();
  }

 private:
  struct Pictures {
    std::vector<std::shared_ptr<forms::Picture>> pictures;  // each until its pixmap is made
    QList<QSize> sizes;
    forms::OleColor mask = 0;
    QIcon made;
  };
  // The picture drawn at a size: the smallest at least as large, else the largest.
  qsizetype Best(const QSize& size) const {
    const QList<QSize>& sizes = pictures_->sizes;
    if (sizes.size() < 2) return 0;
    const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
    const qint64 a = area(sizes[0]), b = area(sizes[1]);
    const qint64 want = std::min(a, b) >= area(size) ? std::min(a, b) : std::max(a, b);
    return want == a ? 0 : 1;
  }
  const QIcon& Made(const QSize& size) {
    Pictures& p = *pictures_;
    std::shared_ptr<forms::Picture>& picture = p.pictures[size_t(Best(size))];
    if (picture) p.made.addPixmap(PixmapOf(*std::exchange(picture, nullptr), p.mask));
    return p.made;
  }
  std::shared_ptr<Pictures> pictures_;  // shared by the copies a QIcon makes
};

// The icon of a tool: the desktop theme's picture of its command where the
// theme has one, else its own pictures.
QIcon IconOf(const forms::Tool& tool) {
  if (!tool.IconName().empty() && QIcon::hasThemeIcon(Qs(tool.IconName())))
    return QIcon::fromTheme(Qs(tool.IconName()));
  const auto drawn = [](const std::shared_ptr<forms::Picture>& p) {
    return p && p->WidthPixels() > 0 && p->HeightPixels() > 0 ? p : nullptr;
  };
  std::shared_ptr<forms::Picture> small = drawn(tool.Picture()), large = drawn(tool.LargePicture());
  if (!small && !large) return QIcon();
  return QIcon(new ToolIconEngine(std::move(small), std::move(large), tool.MaskColor()));
}

QKeySequence::StandardKey StandardKeyOf(int16_t key) {
  switch (key) {
    case forms::skNew: return QKeySequence::New;
    case forms::skOpen: return QKeySequence::Open;
    case forms::skSave: return QKeySequence::Save;
    case forms::skPrint: return QKeySequence::Print;
    case forms::skClose: return QKeySequence::Close;
    case forms::skUndo: return QKeySequence::Undo;
    case forms::skRedo: return QKeySequence::Redo;
    case forms::skCut: return QKeySequence::Cut;
    case forms::skCopy: return QKeySequence::Copy;
    case forms::skPaste: return QKeySequence::Paste;
    case forms::skSelectAll: return QKeySequence::SelectAll;
    case forms::skFind: return QKeySequence::Find;
    case forms::skFindNext: return QKeySequence::FindNext;
    case forms::skReplace: return QKeySequence::Replace;
    default: return QKeySequence::UnknownKey;
  }
}

// A text panel of the status bar: as wide as the model says while the window
// has room, narrower when it has not, so that the panels never make Qt widen
// the window behind the model's back.
class StatusLabel : public QLabel {
 public:
  void setWant(int width) {
    if (want_ == width) return;
    want_ = width;
    setMaximumWidth(width);
    updateGeometry();
  }
  QSize sizeHint() const override {
    QSize s = QLabel::sizeHint();
    if (want_ > 0) s.setWidth(want_);
    return s;
  }
  QSize minimumSizeHint() const override {
    return want_ > 0 ? QSize(0, QLabel::minimumSizeHint().height()) : QLabel::minimumSizeHint();
  }

 private:
  int want_ = 0;
};

// The place a tool gives to the control or form it hosts: the hosted widget
// fills it, and a hosted form is told its new inner size, once Qt's show or
// layout that gave it is over.
class HostBox : public QWidget {
 public:
  explicit HostBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void host(QWidget* w, std::weak_ptr<forms::Form> form) {
    hosted_ = w;
    form_ = std::move(form);
    fit();
  }
  void fit() {
    if (!hosted_) return;
    hosted_->setGeometry(rect());
    if (telling_) return;
    telling_ = true;
    SyncScope::Later([self = QPointer<HostBox>(this)] {
      if (!self) return;
      self->telling_ = false;
      auto form = self->form_.lock();
      const int width = self->width(), height = self->height();
      if (self->hosted_ && form && form->Loaded() &&
          (form->ClientWidthPixels() != width || form->ClientHeightPixels() != height))
        form->setClientSize(Twips(width), Twips(height));
    });
  }
  QSize sizeHint() const override { return hosted_ ? hosted_->size() : QSize(0, 0); }
  // A hosted form keeps its minimum client area: the pane is never made
  // smaller than the form's content needs.
  QSize minimumSizeHint() const override {
    auto form = form_.lock();
    if (!hosted_ || !form) return QSize(0, 0);
    return QSize(Px(form->MinClientWidth()), Px(form->MinClientHeight()));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    fit();
  }

 private:
  QPointer<QWidget> hosted_;
  std::weak_ptr<forms::Form> form_;
  bool telling_ = false;  // a size is waiting to be told
};

// Guards a flag for the life of a scope.
class Flag {
 public:
  explicit Flag(bool& f) : f_(f), old_(f) { f_ = true; }
  ~Flag() { f_ = old_; }
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;

 private:
  bool& f_;
  bool old_;
};

}  // namespace

forms::BarMetrics QtBarMetrics() {
  forms::BarMetrics m;
  QMenuBar menuBar;
  menuBar.addMenu("&File");
  m.menuBar = Twips(menuBar.sizeHint().height());
  // A row holds buttons with 16 x 16 icons and combo boxes.
  QToolBar toolBar;
  toolBar.setIconSize(QSize(16, 16));
  QPixmap icon(16, 16);
  icon.fill(Qt::gray);
  toolBar.addAction(QIcon(icon), "New");
  toolBar.addWidget(new QComboBox());
  m.toolBarRow = Twips(toolBar.sizeHint().height());
  QStatusBar statusBar;
  statusBar.setSizeGripEnabled(false);
  statusBar.addWidget(new QLabel("Ready"));
  statusBar.addWidget(new QProgressBar());
  m.statusBar = Twips(statusBar.sizeHint().height());
  m.paneSeparator = Twips(QApplication::style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent));
  return m;
}

void MirrorCommandBars(forms::CommandBars& bars, QMainWindow* window, QObject* parent) {
  new CommandBarsMirror(bars, window, parent);
}

CommandBarsMirror* MirrorOfBars(const forms::CommandBars& bars) {
  return dynamic_cast<CommandBarsMirror*>(bars.BarsView());
}

CommandBarsMirror::CommandBarsMirror(forms::CommandBars& bars, QMainWindow* window, QObject* parent)
    : QObject(parent), bars_(&bars), window_(window) {
  bars.setBarsView(this);
  build();
}

CommandBarsMirror::~CommandBarsMirror() {
  SyncScope scope;
  if (bars_ && bars_->BarsView() == this) bars_->setBarsView(nullptr);
  // Hosted windows go back where they stood; they are not the bars' to end.
  for (auto& [tool, v] : tools_)
    if (v.hosted) {
      v.hosted->setProperty(kHostedProperty, false);
      v.hosted->hide();
      v.hosted->setParent(v.hostedHome);
    }
  // Without a main window nothing took the menus and the status-bar tools.
  for (auto& [tool, v] : tools_)
    if (v.widget && !v.widget->parent() && !v.action) delete v.widget;
  for (auto& [band, v] : bands_)
    if (v.menu && !v.menu->parent()) delete v.menu;
}

void CommandBarsMirror::build() {
  SyncScope scope;
  Flag guard(syncing_);
  for (auto& band : bars_->AllBands()) addBand(*band);
  for (auto& band : bars_->AllBands())
    for (auto& tool : band->Tools()) addTool(*tool);
  for (auto& band : bars_->AllBands()) syncBand(*band);
  MenuBarChanged();
  if (!unbuilt_.empty()) QTimer::singleShot(0, this, [this] { buildMenus(); });
}

void CommandBarsMirror::buildMenu(const forms::Band& band) {
  auto it = std::find(unbuilt_.begin(), unbuilt_.end(), &band);
  if (it == unbuilt_.end() || !bars_) return;
  forms::Band& b = **it;
  unbuilt_.erase(it);
  SyncScope scope;
  Flag guard(syncing_);
  for (auto& tool : b.Tools()) addTool(*tool);
}

void CommandBarsMirror::buildMenus() {
  while (!unbuilt_.empty() && bars_) buildMenu(*unbuilt_.front());
}

void CommandBarsMirror::addBand(forms::Band& band) {
  BandView& v = bands_[&band];
  forms::Band* b = &band;
  if (band.IsMenu()) {
    v.menu = new QMenu(window_);
    v.menu->setObjectName(Qs(band.Name()));
    // Before the menu shows, the handlers set its tools' states; a window
    // list lists the windows open now.
    unbuilt_.push_back(b);
    connect(v.menu, &QMenu::aboutToShow, this, [this, b] {
      buildMenu(*b);
      if (bars_) bars_->UserOpenBand(*b);
      if (!bars_) return;
      for (auto& tool : b->Tools())
        if (tool->ControlType() == forms::cbWindowList)
          if (auto it = tools_.find(tool.get()); it != tools_.end()) syncWindowList(*tool, it->second);
    });
    if (band.Type() == forms::cbPopup)
      connect(v.menu, &QMenu::aboutToHide, this, [this, b] {
        if (bars_) bars_->UserCloseBand(*b);
      });
    return;
  }
  if (!window_) return;
  switch (band.Type()) {
    case forms::cbToolbar:
      v.toolBar = new QToolBar(Qs(band.Caption().empty() ? band.Name() : band.Caption()), window_);
      v.toolBar->setObjectName(Qs(band.Name()));
      v.toolBar->setMovable(false);
      // Tool pictures are 16 x 16 (32 x 32 on dense screens).
      v.toolBar->setIconSize(QSize(16, 16));
      v.toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
      window_->addToolBar(ToolBarArea(band.DockingArea()), v.toolBar);
      // The tools that do not fit show below the row while its "»" is
      // pressed: the row's fixed size gives way for as long.
      if (auto* more = v.toolBar->findChild<QToolButton*>("qt_toolbar_ext_button"))
        connect(more, &QToolButton::toggled, this, [this, b] {
          if (bars_) syncBand(*b);
        });
      break;
    case forms::cbPane:
      v.dock = new QDockWidget(Qs(band.Caption()), window_);
      v.dock->setObjectName(Qs(band.Name()));
      v.dock->setContextMenuPolicy(Qt::PreventContextMenu);
      v.dock->installEventFilter(this);
      // A floating pane is placed in the area it docks back to.
      window_->addDockWidget(DockArea(band.DockingArea() == forms::cbFloating ? band.DockedArea() : band.DockingArea()),
                             v.dock);
      // A person docked the pane elsewhere or let it float.
      connect(v.dock, &QDockWidget::dockLocationChanged, this, [this, b](Qt::DockWidgetArea area) {
        if (syncing_ || !bars_ || area == Qt::NoDockWidgetArea) return;
        Flag guard(syncing_);
        bars_->UserDockBand(*b, AreaOf(area), 0, b->Left(), b->Top(), b->Width(), b->Height());
      });
      connect(v.dock, &QDockWidget::topLevelChanged, this, [this, b](bool floating) {
        QDockWidget* dock = bands_[b].dock;
        if (syncing_ || !bars_ || !floating || !dock) return;
        Flag guard(syncing_);
        const QRect g = dock->geometry();
        bars_->UserDockBand(*b, forms::cbFloating, 0, Twips(g.x()), Twips(g.y()), Twips(g.width()), Twips(g.height()));
      });
      break;
    case forms::cbStatusBar:
      v.statusBar = new QStatusBar(window_);
      v.statusBar->setObjectName(Qs(band.Name()));
      v.statusBar->setSizeGripEnabled(false);
      window_->setStatusBar(v.statusBar);
      break;
    default: break;  // a menu bar shows through the window's one
  }
}

QMenu* CommandBarsMirror::menuFor(forms::Band& band) {
  BandView& v = bands_[&band];
  if (v.menu) return v.menu;
  // A toolbar that a tool opens as a drop-down shows its tools as a menu.
  v.menu = new QMenu(window_);
  v.menu->setObjectName(Qs(band.Name()));
  forms::Band* b = &band;
  connect(v.menu, &QMenu::aboutToShow, this, [this, b] {
    if (bars_) bars_->UserOpenBand(*b);
  });
  for (auto& tool : band.Tools())
    if (QAction* a = ActionOf(*tool); a && !qobject_cast<QWidgetAction*>(a)) v.menu->addAction(a);
  return v.menu;
}

void CommandBarsMirror::addTool(forms::Tool& tool) {
  forms::Band& band = *tool.Parent();
  BandView& bv = bands_[&band];
  ToolView& v = tools_[&tool];
  forms::Tool* t = &tool;
  const int16_t type = tool.ControlType();
  if (std::find(unbuilt_.begin(), unbuilt_.end(), &band) != unbuilt_.end()) {
    syncKey(tool, v);
    return;
  }
  if (band.Type() == forms::cbStatusBar || band.Type() == forms::cbPane) {
    if (type == forms::cbCustom) v.widget = new HostBox();
    else v.widget = bv.statusBar ? new StatusLabel() : new QLabel();
    if (bv.statusBar) bv.statusBar->addWidget(v.widget);
    if (bv.dock && type == forms::cbCustom && !bv.dock->widget()) bv.dock->setWidget(v.widget);
    if (!v.widget->parent()) v.widget->setParent(window_);  // a second pane tool shows nowhere
    syncTool(tool);
    return;
  }
  if (type == forms::cbComboBox && band.IsMenu()) {
    // A list in a menu is a submenu of its entries, as desktop menus show
    // one; the entry chosen is the one the list selects.
    v.action = new QAction(this);
    v.entries = new QMenu(window_);
    v.entries->setObjectName(Qs(band.Name()) + "_" + QString::number(tool.ToolID()));
    connect(v.entries, &QMenu::aboutToShow, this, [this, t, list = v.entries] {
      list->clear();
      if (!bars_) return;
      // The command's list as the program keeps it: the placement that holds
      // entries, where the menu's own holds none.
      forms::Tool* from = t;
      if (from->Entries().empty())
        if (forms::Tool* command = bars_->Tools().Find(std::to_string(t->ToolID())))
          for (forms::Tool* p : command->Placements())
            if (!p->Entries().empty()) from = p;
      const auto& entries = from->Entries();
      for (size_t i = 0; i < entries.size(); ++i) {
        QAction* entry = list->addAction(Qs(entries[i]));
        entry->setCheckable(true);
        entry->setChecked(int(i) == from->ListIndex());
        connect(entry, &QAction::triggered, this, [this, from, i] {
          if (!bars_ || syncing_) return;
          bars_->UserSelectCombo(*from, int(i));
          syncTool(*from);
        });
      }
    });
  } else if (type == forms::cbComboBox || type == forms::cbCustom) {
    auto* wa = new QWidgetAction(this);
    if (type == forms::cbComboBox) {
      auto* box = new QComboBox();
      box->setMinimumContentsLength(16);
      connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, t](int i) {
        if (!bars_ || syncing_) return;
        bars_->UserSelectCombo(*t, i);
        syncTool(*t);
      });
      v.widget = box;
    } else {
      v.widget = new HostBox();
    }
    wa->setDefaultWidget(v.widget);
    v.action = wa;
  } else {
    v.action = new QAction(this);
    // Before the toolbar takes it: an action it holds as a button stays a
    // (blank) button when it turns into a separator later.
    v.action->setSeparator(tool.ControlType() == forms::cbSeparator);
    connect(v.action, &QAction::triggered, this, [this, t] {
      if (!bars_ || syncing_) return;
      bars_->UserClickTool(*t);
      // Qt flipped the check of its own; the model's check is the one shown.
      if (bars_) syncTool(*t);
    });
  }
  if (bv.menu) bv.menu->addAction(v.action);
  if (bv.toolBar) {
    bv.toolBar->addAction(v.action);
    if (bv.menu && !qobject_cast<QWidgetAction*>(v.action.data())) bv.menu->addAction(v.action);
  }
  syncTool(tool);
  if (band.Type() == forms::cbMenuBar && &band == bars_->ActiveMenuBar()) MenuBarChanged();
}

namespace {
// What the view of a band or tool holds in one of its fields, nullptr for none.
template <class Map, class Field>
auto Shown(const Map& views, const void* key, Field field) -> decltype((views.begin()->second.*field).data()) {
  auto it = views.find(static_cast<typename Map::key_type>(key));
  return it == views.end() ? nullptr : (it->second.*field).data();
}
}  // namespace

QAction* CommandBarsMirror::ActionOf(const forms::Tool& tool) const {
  if (tool.Parent()) const_cast<CommandBarsMirror*>(this)->buildMenu(*tool.Parent());
  return Shown(tools_, &tool, &ToolView::action);
}
QAction* CommandBarsMirror::KeyActionOf(const forms::Tool& tool) const { return Shown(tools_, &tool, &ToolView::key); }
QWidget* CommandBarsMirror::WidgetOfTool(const forms::Tool& tool) const {
  if (tool.Parent()) const_cast<CommandBarsMirror*>(this)->buildMenu(*tool.Parent());
  return Shown(tools_, &tool, &ToolView::widget);
}
QMenu* CommandBarsMirror::MenuOf(const forms::Band& band) const {
  const_cast<CommandBarsMirror*>(this)->buildMenu(band);
  return Shown(bands_, &band, &BandView::menu);
}
QToolBar* CommandBarsMirror::ToolBarOf(const forms::Band& band) const {
  return Shown(bands_, &band, &BandView::toolBar);
}
QDockWidget* CommandBarsMirror::DockOf(const forms::Band& band) const { return Shown(bands_, &band, &BandView::dock); }
QStatusBar* CommandBarsMirror::StatusBarOf(const forms::Band& band) const {
  return Shown(bands_, &band, &BandView::statusBar);
}

void CommandBarsMirror::syncTool(forms::Tool& tool) {
  auto it = tools_.find(&tool);
  if (it == tools_.end()) return;
  SyncScope scope;
  Flag guard(syncing_);
  ToolView& v = it->second;
  if (!v.action && !v.widget) {
    // A tool of a menu not built yet: only its key shows its state.
    if (std::find(unbuilt_.begin(), unbuilt_.end(), tool.Parent()) != unbuilt_.end()) syncKey(tool, v);
    return;
  }
  if (v.action) syncAction(tool, v);
  if (auto* label = qobject_cast<QLabel*>(v.widget.data())) {
    QString text = Qs(tool.Caption());
    if (label->text() != text) label->setText(text);
  }
  if (auto* box = qobject_cast<QComboBox*>(v.widget.data())) syncCombo(tool, v, *box);
  if (dynamic_cast<HostBox*>(v.widget.data())) syncHosted(tool, v);
  if (v.widget && !v.action) {
    // Status-bar tools: their width, when they have one, is the model's.
    forms::Band& band = *tool.Parent();
    if (band.Type() == forms::cbStatusBar) {
      float width = tool.Width();
      if (width <= 0)
        if (auto c = tool.Custom()) width = c->Width();
      if (auto* panel = dynamic_cast<StatusLabel*>(v.widget.data()); panel && width > 0) panel->setWant(Px(width));
      else if (width > 0 && v.widget->width() != Px(width)) v.widget->setFixedWidth(Px(width));
      // While the bar shows a tool's description, Qt keeps the panels hidden
      // and shows them again when it goes; one shown now would draw over it.
      QStatusBar* statusBar = bands_[&band].statusBar;
      const bool message = statusBar && !statusBar->currentMessage().isEmpty();
      // One hidden now stays hidden when the message goes: Qt shows again
      // every panel that it hid for the message and no one hid since.
      const bool shown = tool.Visible();
      if (message && shown && v.widget->isHidden())
        v.widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);  // Qt shows it after the message
      else if (v.widget->isHidden() == shown || (!shown && !v.widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        v.widget->setVisible(shown);
    }
    v.widget->setEnabled(tool.Enabled());
  }
}

void CommandBarsMirror::syncAction(forms::Tool& tool, ToolView& v) {
  QAction& a = *v.action;
  syncKey(tool, v);
  // A menu shows the key in its column beside the caption.
  QString text = Qs(tool.Caption());
  if (v.key && tool.Parent()->IsMenu() && !v.key->shortcuts().isEmpty())
    text += '\t' + v.key->shortcuts().first().toString(QKeySequence::NativeText);
  a.setText(text);
  a.setStatusTip(Qs(tool.Description()));
  a.setEnabled(tool.Enabled());
  a.setVisible(tool.Visible() && tool.ControlType() != forms::cbWindowList);
  a.setSeparator(tool.ControlType() == forms::cbSeparator);
  // Only a checked tool is checkable, so that menus keep no room for marks.
  a.setCheckable(tool.Checked());
  a.setChecked(tool.Checked());
  const void* pic = tool.Picture().get();
  const void* large = tool.LargePicture().get();
  if (pic != v.picture || large != v.largePicture || tool.MaskColor() != v.mask || tool.IconName() != v.iconName) {
    a.setIcon(IconOf(tool));
    v.picture = pic;
    v.largePicture = large;
    v.mask = tool.MaskColor();
    v.iconName = tool.IconName();
  }
  QMenu* sub = v.entries.data();
  if (!sub && !tool.SubBand().empty())
    if (forms::Band* b = bars_->FindBand(tool.SubBand()); b && b != tool.Parent()) sub = menuFor(*b);
  if (a.menu<QMenu*>() != sub) {
    a.setMenu(sub);
    if (QToolBar* tb = ToolBarOf(*tool.Parent()))
      if (auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(&a)))
        button->setPopupMode(sub ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
  }
}

// A window list shows in its menu's place as one checkable entry per
// window, numbered as desktop programs number them, the active one checked,
// after a separator; the tool's own action stays hidden.
void CommandBarsMirror::syncWindowList(forms::Tool& tool, ToolView& v) {
  QMenu* menu = MenuOf(*tool.Parent());
  for (QPointer<QAction>& a : v.windows) delete a.data();
  v.windows.clear();
  if (!menu || !v.action || !tool.Visible()) return;
  const std::vector<forms::Form*> windows = bars_->WindowList();
  if (windows.empty()) return;
  auto* frame = dynamic_cast<forms::MDIForm*>(bars_->Parent());
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  menu->insertAction(v.action, separator);
  v.windows.emplace_back(separator);
  int n = 0;
  for (forms::Form* form : windows) {
    QString caption = Qs(form->Caption());
    caption.replace('&', "&&");
    auto* entry = new QAction((++n < 10 ? QString("&%1 ").arg(n) : QString("%1 ").arg(n)) + caption, this);
    entry->setCheckable(true);
    entry->setChecked(frame && frame->ActiveForm() == form);
    std::weak_ptr<automation::Dispatch> weak = form->weak_from_this();
    connect(entry, &QAction::triggered, this, [this, weak] {
      auto held = weak.lock();
      if (bars_ && held) bars_->UserPickWindow(static_cast<forms::Form&>(*held));
    });
    menu->insertAction(v.action, entry);
    v.windows.emplace_back(entry);
  }
}

// The key lives on an action of the window rather than on the menu's one,
// which Qt matches only while its menu hangs in the shown menu bar: one
// window-wide key per placement that has one, enabled with the placement.
void CommandBarsMirror::syncKey(forms::Tool& tool, ToolView& v) {
  const QKeySequence::StandardKey standard = StandardKeyOf(tool.Shortcut());
  const QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
  if (!window_ || keys.isEmpty()) {
    delete v.key.data();
    return;
  }
  if (!v.key) {
    v.key = new QAction(window_);
    v.key->setObjectName(QStringLiteral("key") + QString::number(tool.ToolID()));
    v.key->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(v.key);
    forms::Tool* t = &tool;
    connect(v.key, &QAction::triggered, this, [this, t] {
      if (bars_ && !syncing_ && t->Enabled() && t->Visible()) bars_->UserClickTool(*t);
    });
  }
  if (v.key->shortcuts() != keys) v.key->setShortcuts(keys);
  v.key->setEnabled(tool.Enabled() && tool.Visible());
}

// The entries go over as the tool changed them: those it added since the
// last sync are appended, and only another change (or an entry the box took
// of its own) fills the box anew, so that listing n entries one by one
// costs n, not n squared.
void CommandBarsMirror::syncCombo(forms::Tool& tool, ToolView& v, QComboBox& box) {
  const bool editable = tool.ComboStyle() != 2;
  if (box.isEditable() != editable) box.setEditable(editable);
  const auto& entries = tool.Entries();
  const int held = int(entries.size());
  const bool kept = box.count() == v.entriesShown;
  if (!kept || v.entriesRevision != tool.EntriesRevision() || v.entriesShown != held) {
    const bool append = kept && tool.EntriesOnlyAddedSince(v.entriesRevision) && v.entriesShown <= held;
    if (!append) box.clear();
    QStringList added;
    added.reserve(held - box.count());
    for (size_t i = size_t(box.count()); i < entries.size(); ++i) added.append(Qs(entries[i]));
    if (!added.isEmpty()) box.addItems(added);
    v.entriesRevision = tool.EntriesRevision();
    v.entriesShown = held;
  }
  if (box.currentIndex() != tool.ListIndex()) box.setCurrentIndex(tool.ListIndex());
  if (editable && box.currentText() != Qs(tool.Text())) box.setEditText(Qs(tool.Text()));
  if (box.view()->minimumWidth() != Px(tool.DropDownWidth())) box.view()->setMinimumWidth(Px(tool.DropDownWidth()));
}

void CommandBarsMirror::syncHosted(forms::Tool& tool, ToolView& v) {
  auto* host = static_cast<HostBox*>(v.widget.data());
  std::shared_ptr<forms::Control> c = tool.Custom();
  std::shared_ptr<forms::Form> hostedForm = std::dynamic_pointer_cast<forms::Form>(c);
  forms::Form* form = hostedForm.get();
  QWidget* w = c ? WidgetOf(*c) : nullptr;
  // A form shows in its pane without being shown on its own.
  if (!w && form) w = MirrorControl(*form, nullptr);
  if (!w && c) {
    // A control of the window whose widget comes after the bars' own.
    QPointer<CommandBarsMirror> self(this);
    forms::Tool* t = &tool;
    QMetaObject::invokeMethod(
        this,
        [self, t] {
          if (self && self->bars_) self->syncTool(*t);
        },
        Qt::QueuedConnection);
    return;
  }
  if (w == v.hosted) return;
  if (v.hosted) {
    QWidget* old = v.hosted;
    old->setProperty(kHostedProperty, false);
    old->hide();
    old->setParent(v.hostedHome);
    host->host(nullptr, {});
    // What was hosted stands again where the model places it.
    if (auto m = v.hostedControl.lock(); m && m->View()) m->View()->Sync();
  }
  v.hosted = w;
  v.hostedHome = w ? w->parentWidget() : nullptr;
  v.hostedControl = c;
  if (!w) return;
  w->setProperty(kHostedProperty, true);
  w->setParent(host);
  // A form's window has the model's fixed size; in the band the band's size holds.
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  host->host(w, hostedForm);
  if (c->View()) c->View()->Sync();
  w->setVisible(form ? true : c->Visible());
  host->updateGeometry();
}

void CommandBarsMirror::syncBand(forms::Band& band) {
  auto it = bands_.find(&band);
  if (it == bands_.end() || !window_) return;
  SyncScope scope;
  Flag guard(syncing_);
  BandView& v = it->second;
  const bool shown = band.Visible();
  if (v.toolBar) {
    QString title = Qs(band.Caption().empty() ? band.Name() : band.Caption());
    if (v.toolBar->windowTitle() != title) v.toolBar->setWindowTitle(title);
    const Qt::ToolBarArea area = ToolBarArea(band.DockingArea());
    if (window_->toolBarArea(v.toolBar) != area) window_->addToolBar(area, v.toolBar);
    // Rows as the model counts them, each as high as the model says, but
    // while the row shows the tools that did not fit.
    const int row = Px(forms::CurrentBarMetrics().toolBarRow);
    auto* more = v.toolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
    if (more && more->isChecked()) {
      v.toolBar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea) {
      if (v.toolBar->minimumWidth() != row || v.toolBar->maximumWidth() != row) {
        v.toolBar->setMinimumHeight(0), v.toolBar->setMaximumHeight(QWIDGETSIZE_MAX);
        v.toolBar->setFixedWidth(row);
      }
    } else if (v.toolBar->minimumHeight() != row || v.toolBar->maximumHeight() != row) {
      v.toolBar->setMinimumWidth(0), v.toolBar->setMaximumWidth(QWIDGETSIZE_MAX);
      v.toolBar->setFixedHeight(row);
    }
    if (const bool line = bars_->StartsToolbarRow(band); window_->toolBarBreak(v.toolBar) != line) {
      if (line) window_->insertToolBarBreak(v.toolBar);
      else window_->removeToolBarBreak(v.toolBar);
    }
    if (v.toolBar->isHidden() == shown) v.toolBar->setVisible(shown);
  } else if (v.dock) {
    QString title = Qs(band.Caption());
    if (v.dock->windowTitle() != title) v.dock->setWindowTitle(title);
    if (band.DockingArea() == forms::cbFloating) {
      if (!v.dock->isFloating()) {
        // Qt docks a floating pane back where it stood before it floated.
        if (const Qt::DockWidgetArea back = DockArea(band.DockedArea()); window_->dockWidgetArea(v.dock) != back)
          window_->addDockWidget(back, v.dock);
        v.dock->setFloating(true);
      }
      const QRect want(Px(band.Left()), Px(band.Top()), Px(band.Width()), Px(band.Height()));
      if (want.width() > 0 && want.height() > 0 && v.dock->geometry() != want) v.dock->setGeometry(want);
    } else {
      const Qt::DockWidgetArea area = DockArea(band.DockingArea());
      if (v.dock->isFloating()) v.dock->setFloating(false);
      if (window_->dockWidgetArea(v.dock) != area || !v.docked) {
        window_->addDockWidget(area, v.dock);
        v.docked = true;
        v.sized = false;
      }
    }
    if (v.dock->isHidden() == shown) {
      v.dock->setVisible(shown);
      // A pane that comes or goes changes the height the panes stacked
      // beside it share.
      QTimer::singleShot(0, this, [this] {
        shareSide(Qt::LeftDockWidgetArea);
        shareSide(Qt::RightDockWidgetArea);
      });
    }
    // A pane docked at a side takes the band's width, at the top or bottom its
    // height, once it shows (a hidden dock keeps no size).
    if (shown && !v.sized && band.DockingArea() != forms::cbFloating) {
      const Qt::DockWidgetArea area = window_->dockWidgetArea(v.dock);
      const bool side = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
      int size = Px(side ? band.Width() : band.Height());
      // Panes side by side at the top or bottom share one height: the area
      // takes the most that a shown pane there asks for, so that a smaller
      // pane shown after a larger one cuts neither. Panes stacked at a side
      // keep the width each asks for: the overview's view rectangle follows it.
      if (!side)
        for (auto& [other, view] : bands_)
          if (view.dock && view.dock != v.dock && view.dock->isVisible() && !view.dock->isFloating() &&
              window_->dockWidgetArea(view.dock) == area)
            size = std::max(size, Px(other->Height()));
      // Never less than what the pane's content needs.
      const QSize least = v.dock->minimumSizeHint();
      if (size > 0) size = std::max(size, side ? least.width() : least.height());
      if (size > 0) window_->resizeDocks({v.dock}, {size}, side ? Qt::Horizontal : Qt::Vertical);
      v.sized = true;
      // Any pane that shows changes the height the sides have to share.
      QTimer::singleShot(0, this, [this] {
        shareSide(Qt::LeftDockWidgetArea);
        shareSide(Qt::RightDockWidgetArea);
      });
    }
  } else if (v.statusBar) {
    const int height = Px(forms::CurrentBarMetrics().statusBar);
    if (v.statusBar->height() != height || v.statusBar->minimumHeight() != height) v.statusBar->setFixedHeight(height);
    if (v.statusBar->isHidden() == shown) v.statusBar->setVisible(shown);
  }
}

// A pane stacked at a side is not squeezed below the height its band asks
// for, nor below what its content needs, while the panes beside it have more
// than theirs (one that asks none keeps half an equal part): the height it
// lacks comes from them, in proportion to what each has to spare.
void CommandBarsMirror::shareSide(Qt::DockWidgetArea area) {
  if (!window_) return;
  QList<QDockWidget*> docks;
  QList<int> sizes;
  std::vector<int> asks;
  for (auto& [band, view] : bands_)
    if (view.dock && view.dock->isVisible() && !view.dock->isFloating() && window_->dockWidgetArea(view.dock) == area) {
      docks << view.dock.data();
      sizes << view.dock->height();
      asks.push_back(Px(band->Height()));
    }
  int total = 0;
  for (int size : sizes) total += size;
  (area == Qt::LeftDockWidgetArea ? sharedLeft_ : sharedRight_) = total;
  if (docks.size() < 2) return;
  for (int i = 0; i < docks.size(); ++i) {
    int& ask = asks[size_t(i)];
    if (ask <= 0) ask = total / int(2 * docks.size());
    ask = std::max(ask, docks[i]->minimumSizeHint().height());
  }
  int lacking = 0, spare = 0;
  for (int i = 0; i < docks.size(); ++i) {
    lacking += std::max(0, asks[i] - sizes[i]);
    spare += std::max(0, sizes[i] - asks[i]);
  }
  if (lacking == 0 || spare == 0) return;
  const double part = std::min(1.0, double(spare) / lacking), take = std::min(1.0, double(lacking) / spare);
  for (int i = 0; i < docks.size(); ++i)
    sizes[i] += asks[i] > sizes[i] ? int((asks[i] - sizes[i]) * part) : -int((sizes[i] - asks[i]) * take);
  window_->resizeDocks(docks, sizes, Qt::Vertical);
}

void CommandBarsMirror::shareChangedSides() {
  sharePending_ = false;
  if (!window_) return;
  for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
    int total = 0;
    for (auto& [band, view] : bands_)
      if (view.dock && view.dock->isVisible() && !view.dock->isFloating() && window_->dockWidgetArea(view.dock) == area)
        total += view.dock->height();
    if (total != (area == Qt::LeftDockWidgetArea ? sharedLeft_ : sharedRight_)) shareSide(area);
  }
}

void CommandBarsMirror::ToolChanged(forms::Tool& tool) { syncTool(tool); }

void CommandBarsMirror::ToolAdded(forms::Tool& tool) {
  SyncScope scope;
  Flag guard(syncing_);
  addTool(tool);
}

void CommandBarsMirror::BandAdded(forms::Band& band) {
  SyncScope scope;
  Flag guard(syncing_);
  addBand(band);
  syncBand(band);
  if (std::find(unbuilt_.begin(), unbuilt_.end(), &band) != unbuilt_.end())
    QTimer::singleShot(0, this, [this] { buildMenus(); });
}

void CommandBarsMirror::BandChanged(forms::Band& band) { syncBand(band); }

void CommandBarsMirror::MenuBarChanged() {
  if (!window_ || !bars_) return;
  SyncScope scope;
  QMenuBar* mb = window_->menuBar();
  forms::Band* band = bars_->ActiveMenuBar();
  QList<QAction*> want;
  if (band)
    for (auto& tool : band->Tools())
      if (QAction* a = ActionOf(*tool)) want.push_back(a);
  if (mb->actions() != want) {
    mb->clear();
    mb->addActions(want);
  }
  if (mb->isHidden() == (band != nullptr)) mb->setVisible(band != nullptr);
  if (const int height = Px(forms::CurrentBarMetrics().menuBar);
      mb->minimumHeight() != height || mb->maximumHeight() != height)
    mb->setFixedHeight(height);
}

void CommandBarsMirror::ShowPopup(forms::Band& band, float x, float y) { menuFor(band)->popup(QPoint(Px(x), Px(y))); }
void CommandBarsMirror::ShowPopupAtPointer(forms::Band& band) { menuFor(band)->popup(QCursor::pos()); }

void CommandBarsMirror::Relayout() {
  if (!bars_) return;
  SyncScope scope;
  for (auto& band : bars_->AllBands()) syncBand(*band);
  MenuBarChanged();
}

void CommandBarsMirror::Repaint() {
  if (!window_) return;
  for (auto& [band, v] : bands_) {
    if (v.toolBar) v.toolBar->update();
    if (v.dock) v.dock->update();
    if (v.statusBar) v.statusBar->update();
  }
  if (window_->menuWidget()) window_->menuWidget()->update();
}

void CommandBarsMirror::BarsGone() { bars_ = nullptr; }

forms::Band* CommandBarsMirror::bandOf(QObject* widget) const {
  for (auto& [band, v] : bands_)
    if (v.dock == widget) return const_cast<forms::Band*>(band);
  return nullptr;
}

bool CommandBarsMirror::eventFilter(QObject* watched, QEvent* event) {
  // Only a pane's close, move and resize matter. Other events reach the
  // filter while a pane is destroyed (its children leaving it), when it is no
  // longer a QDockWidget that bandOf may look at.
  const QEvent::Type type = event->type();
  if (type != QEvent::Close && type != QEvent::Move && type != QEvent::Resize) return false;
  forms::Band* band = bars_ ? bandOf(watched) : nullptr;
  if (!band) return false;
  if (event->type() == QEvent::Close) {
    // The pane's own close button: the model hides it and says so.
    event->ignore();
    bars_->UserCloseBand(*band);
    return true;
  }
  if (type == QEvent::Resize && !static_cast<QDockWidget*>(watched)->isFloating() && !sharePending_) {
    sharePending_ = true;
    QTimer::singleShot(0, this, [this] { shareChangedSides(); });
  }
  // A floating pane keeps the place and size a person gives it (Qt sizes
  // its frameless window itself, so a resize need not be spontaneous).
  if (((type == QEvent::Move && event->spontaneous()) || type == QEvent::Resize) && !syncing_) {
    auto* dock = static_cast<QDockWidget*>(watched);
    if (dock->isFloating()) {
      Flag guard(syncing_);
      const QRect g = dock->geometry();
      bars_->UserDockBand(*band, forms::cbFloating, 0, Twips(g.x()), Twips(g.y()), Twips(g.width()), Twips(g.height()));
    }
  }
  return false;
}

}  // namespace forms_qt
