// The windows of the common controls: the tree view and the list view on
// QTreeWidget, the folder list on a QTreeWidget of one branch, the image
// list on a widget that never shows, the toolbar on a QToolBar.
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "forms/AeEntryBox.h"
#include "forms/DirListBox.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/MessageHook.h"
#include "forms/Toolbar.h"
#include "forms/TreeView.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "forms/qt/QtPicture.h"

namespace forms_qt {

namespace {

// The mouse over the rows of an item view, as the control's mouse events,
// in twips of the control: the rows lie in the view's viewport.
class ViewportMouse : public QObject {
 public:
  ViewportMouse(Mirror& mirror, QAbstractScrollArea& view) : QObject(&view), mirror_(mirror), view_(view) {
    view.viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    forms::Control* c = mirror_.Model();
    if (!c) return false;
    auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonDblClick)
      return false;
    auto* e = static_cast<QMouseEvent*>(event);
    const QPointF p = view_.viewport()->mapTo(&view_, e->position());
    const float x = Twips(p.x()), y = Twips(p.y());
    const int16_t shift = ShiftOf(e->modifiers());
    if (type == QEvent::MouseButtonPress) {
      c->UserMouseDown(ButtonOf(e->button()), shift, x, y);
    } else if (type == QEvent::MouseButtonRelease) {
      c->UserMouseUp(ButtonOf(e->button()), shift, x, y);
      if (mirror_.Model() && view_.viewport()->rect().contains(e->position().toPoint())) mirror_.Model()->UserClick();
    } else if (type == QEvent::MouseMove) {
      c->UserMouseMove(ButtonsOf(e->buttons()), shift, x, y);
    } else {
      c->UserDblClick();
    }
    return false;
  }

 private:
  Mirror& mirror_;
  QAbstractScrollArea& view_;
};

// An item view that remembers which revisions of its control it shows, and
// whether the current row moves because of a key (Qt also moves it itself,
// to the first row when the view gets the focus).
class ItemTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  uint64_t structure = ~uint64_t(0), state = ~uint64_t(0), images = ~uint64_t(0);
  const void* imageList = nullptr;
  QHash<quint64, QTreeWidgetItem*> items;  // by the id of what the row shows
  bool keyMoves = false;
  // A label edit is open; how it ended goes to endEdit (escaped, text).
  bool editing = false;
  std::function<void(bool, const QString&)> endEdit;
  // A report list scrolls a row into view up and down only, as a list view
  // does: a click on a cell that the list shows in part, or Qt's scroll to
  // the clicked cell a moment after the press, leaves the columns where they
  // stand (the model places its editors over them).
  bool keepsAcross = false;

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
    if (!keepsAcross) return QTreeWidget::scrollTo(index, hint);
    QScrollBar* across = horizontalScrollBar();
    const int at = across->value();
    QSignalBlocker still(across);
    QTreeWidget::scrollTo(index, hint);
    across->setValue(at);
  }

 protected:
  // A report list whose rows and columns fit the room it has without scroll
  // bars shows none: Qt would keep both once each took room from the other.
  // Columns that overflow only by the width of the vertical bar scroll no
  // further across: that bar would cost a row for a sliver of the last column.
  void updateGeometries() override {
    QTreeWidget::updateGeometries();
    if (!keepsAcross) return;
    // The room below the header, as the viewport has it without the bars.
    const QSize room = maximumViewportSize();
    const int rows = topLevelItemCount();
    const int high = rows ? rows * indexRowSizeHint(model()->index(0, 0)) : 0;
    const bool fitsAcross = header()->length() <= room.width();
    const auto policy = [](bool off) { return off ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded; };
    if (horizontalScrollBarPolicy() != policy(fitsAcross)) setHorizontalScrollBarPolicy(policy(fitsAcross));
    if (const bool fits = fitsAcross && high <= room.height(); verticalScrollBarPolicy() != policy(fits))
      setVerticalScrollBarPolicy(policy(fits));
  }
  void keyPressEvent(QKeyEvent* e) override {
    keyMoves = true;
    QTreeWidget::keyPressEvent(e);
    keyMoves = false;
  }
  // The edited text goes to the model, never into the item: the model
  // decides, and the row shows its text again.
  void commitData(QWidget* editor) override {
    if (!editing) return;
    editing = false;
    auto* line = qobject_cast<QLineEdit*>(editor);
    finish(false, line ? line->text() : QString());
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    const bool open = editing;
    editing = false;
    QTreeWidget::closeEditor(editor, hint);
    if (open) finish(true, {});
  }

 private:
  // After the editor has gone: the model may rebuild the rows.
  void finish(bool escaped, const QString& text) {
    QMetaObject::invokeMethod(
        this,
        [this, escaped, text] {
          if (endEdit) endEdit(escaped, text);
        },
        Qt::QueuedConnection);
  }
};

// The rows are as high as the model counts them, inside a frame as wide.
constexpr int kRowPixels = int(forms::TreeView::kRowHeight / 15);

constexpr int kIdRole = Qt::UserRole;
quint64 IdOf(const QTreeWidgetItem* item) { return item ? item->data(0, kIdRole).toULongLong() : 0; }

// Tree view ---------------------------------------------------------------

std::shared_ptr<forms::Node> NodeOf(forms::TreeView& tree, const QTreeWidgetItem* item) {
  const quint64 id = IdOf(item);
  for (const auto& n : tree.Nodes().All())
    if (n->Id() == id) return n;
  return nullptr;
}

QWidget* BuildTree(Mirror& mirror, QWidget* parent) {
  auto* t = new ItemTree(parent);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setIconSize(QSize(16, 16));
  t->setUniformRowHeights(true);
  t->setFrameStyle(QFrame::Box | QFrame::Plain);
  t->setLineWidth(int(forms::TreeView::kBorderTwips / 15));
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  new ViewportMouse(mirror, *t);
  auto tree = [&mirror] { return static_cast<forms::TreeView*>(mirror.Model()); };
  t->endEdit = [tree](bool escaped, const QString& text) {
    if (tree()) tree()->UserEndLabelEdit(escaped, text.toStdString());
  };
  QObject::connect(t->verticalScrollBar(), &QScrollBar::valueChanged, &mirror, [tree](int row) {
    if (tree()) tree()->UserScroll(row);
  });
  QObject::connect(t, &QTreeWidget::itemPressed, &mirror, [tree](QTreeWidgetItem* item) {
    if (QApplication::mouseButtons() != Qt::LeftButton || !tree()) return;
    if (auto node = NodeOf(*tree(), item)) tree()->UserNodeClick(*node);
  });
  // The keys move the selection: the node reached is clicked, as the mouse
  // does.
  QObject::connect(t, &QTreeWidget::currentItemChanged, &mirror, [tree, t](QTreeWidgetItem* item) {
    if (!t->keyMoves || !tree() || !item) return;
    if (auto node = NodeOf(*tree(), item)) tree()->UserNodeClick(*node);
  });
  QObject::connect(t, &QTreeWidget::itemExpanded, &mirror, [tree](QTreeWidgetItem* item) {
    if (!tree()) return;
    if (auto node = NodeOf(*tree(), item)) tree()->UserExpand(*node, true);
  });
  QObject::connect(t, &QTreeWidget::itemCollapsed, &mirror, [tree, t](QTreeWidgetItem* item) {
    if (!tree()) return;
    auto node = NodeOf(*tree(), item);
    if (node) tree()->UserExpand(*node, false);
    // A handler may have opened it again.
    if (node && node->Expanded() && !item->isExpanded()) {
      QSignalBlocker block(t);
      item->setExpanded(true);
    }
  });
  return t;
}

// A picture of an image list, with the list's mask colour transparent.
QIcon IconOf(const forms::ImageList& list, const std::shared_ptr<forms::Picture>& picture) {
  if (!picture) return {};
  if (list.UseMaskColor()) return QIcon(MaskedPixmap(*picture, forms::TranslateColor(list.MaskColor())));
  return QIcon(QPixmap::fromImage(ToQImage(*picture)));
}

QIcon IconOf(const forms::TreeView& tree, const forms::Node& node) {
  return tree.ImageList() ? IconOf(*tree.ImageList(), tree.PictureOf(node)) : QIcon();
}

void AddNodes(ItemTree& t, const forms::TreeView& tree, const std::vector<std::shared_ptr<forms::Node>>& nodes,
              QTreeWidgetItem* parent) {
  for (const auto& n : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&t);
    item->setText(0, QString::fromStdString(n->Text()));
    item->setIcon(0, IconOf(tree, *n));
    item->setData(0, kIdRole, quint64(n->Id()));
    item->setSizeHint(0, QSize(0, kRowPixels));
    t.items.insert(n->Id(), item);
    AddNodes(t, tree, n->ChildNodes(), item);
  }
}

void SyncTree(forms::Control& c, QWidget& w) {
  auto& tree = static_cast<forms::TreeView&>(c);
  auto& t = static_cast<ItemTree&>(w);
  QSignalBlocker block(&t);
  const auto& list = tree.ImageList();
  const uint64_t images = list ? list->Revision() : 0;
  if (t.structure != tree.StructureRevision() || t.imageList != list.get() || t.images != images) {
    t.clear();
    t.items.clear();
    AddNodes(t, tree, tree.TopNodes(), nullptr);
    t.structure = tree.StructureRevision();
    t.imageList = list.get();
    t.images = images;
    t.state = ~uint64_t(0);
  }
  if (t.state == tree.StateRevision()) return;
  auto editing = tree.EditingNode();
  if (editing && !t.editing)
    if (QTreeWidgetItem* item = t.items.value(editing->Id())) {
      item->setFlags(item->flags() | Qt::ItemIsEditable);
      t.editing = true;
      t.editItem(item);
    }
  for (const auto& n : tree.Nodes().All())
    if (QTreeWidgetItem* item = t.items.value(n->Id())) item->setExpanded(n->Expanded());
  auto selected = tree.SelectedItem();
  QTreeWidgetItem* current = selected ? t.items.value(selected->Id()) : nullptr;
  t.setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect);
  if (!current) t.clearSelection();
  if (t.verticalScrollBar()->value() != tree.TopRow()) {
    QSignalBlocker still(t.verticalScrollBar());
    t.verticalScrollBar()->setValue(tree.TopRow());
  }
  t.state = tree.StateRevision();
}

// List view ---------------------------------------------------------------

std::shared_ptr<forms::ListItem> RowOf(forms::ListView& view, const QTreeWidget& t, QTreeWidgetItem* item) {
  const int row = item ? t.indexOfTopLevelItem(item) : -1;
  if (row < 0 || row >= view.ListItems().Count()) return nullptr;
  return view.ListItems().All()[size_t(row)];
}

QWidget* BuildListView(Mirror& mirror, QWidget* parent) {
  auto* t = new ItemTree(parent);
  t->keepsAcross = true;
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setAllColumnsShowFocus(true);
  t->header()->setStretchLastSection(false);
  t->header()->setSectionsMovable(false);
  // Rows and headers as high as the model says, so that what the model
  // places over a row lies on it.
  t->setUniformRowHeights(true);
  t->header()->setFixedHeight(Px(forms::ListView::kHeaderHeight));
  new ViewportMouse(mirror, *t);
  auto view = [&mirror] { return static_cast<forms::ListView*>(mirror.Model()); };
  QObject::connect(t, &QTreeWidget::itemPressed, &mirror, [view, t](QTreeWidgetItem* item) {
    if (QApplication::mouseButtons() != Qt::LeftButton || !view()) return;
    if (auto row = RowOf(*view(), *t, item)) view()->UserItemClick(*row);
  });
  QObject::connect(t, &QTreeWidget::currentItemChanged, &mirror, [view, t](QTreeWidgetItem* item) {
    if (!t->keyMoves || !view() || !item) return;
    if (auto row = RowOf(*view(), *t, item)) view()->UserItemClick(*row);
  });
  // The scroll bars tell the model where the list stands, then the hooks
  // hear the scroll message: 5 while the thumb is dragged, else the
  // request's code (0 line up, 1 line down, 2 page up, 3 page down, 4 the
  // thumb let go at a position).
  t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  const auto watch = [view](QScrollBar* bar, bool vertical) {
    auto request = std::make_shared<int32_t>(8);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [request](int action) {
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: *request = 0; break;
        case QAbstractSlider::SliderSingleStepAdd: *request = 1; break;
        case QAbstractSlider::SliderPageStepSub: *request = 2; break;
        case QAbstractSlider::SliderPageStepAdd: *request = 3; break;
        case QAbstractSlider::SliderMove: *request = forms::SB_THUMBTRACK; break;
        default: *request = 8; break;
      }
    });
    const auto tell = [view, bar, vertical](int32_t code) {
      forms::ListView* v = view();
      if (!v) return;
      if (vertical) v->setTopIndex(bar->value() + 1);
      else v->SetHScroll(bar->minimum(), bar->maximum(), bar->value(), bar->pageStep());
      forms::SendScrollMessage(*v, vertical ? forms::WM_VSCROLL : forms::WM_HSCROLL, code);
    };
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar, request, tell](int) {
      tell(bar->isSliderDown() ? forms::SB_THUMBTRACK : *request);
      *request = 8;
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [tell] { tell(4); });
    QObject::connect(bar, &QAbstractSlider::rangeChanged, bar, [view, bar, vertical](int, int) {
      if (forms::ListView* v = view(); v && !vertical)
        v->SetHScroll(bar->minimum(), bar->maximum(), bar->value(), bar->pageStep());
    });
  };
  watch(t->verticalScrollBar(), true);
  watch(t->horizontalScrollBar(), false);
  return t;
}

void SyncListView(forms::Control& c, QWidget& w) {
  auto& view = static_cast<forms::ListView&>(c);
  auto& t = static_cast<ItemTree&>(w);
  QSignalBlocker block(&t);
  if (t.structure != view.Revision()) {
    const bool report = view.View() == forms::lvwReport;
    const auto& columns = view.ColumnHeaders().All();
    const int count = report ? std::max<int>(1, int(columns.size())) : 1;
    t.clear();
    t.setColumnCount(count);
    t.setHeaderHidden(!report || columns.empty() || view.HideColumnHeaders());
    QStringList labels;
    for (const auto& col : columns) labels << QString::fromStdString(col->Text());
    t.setHeaderLabels(labels);
    for (int i = 0; report && i < int(columns.size()); ++i) t.setColumnWidth(i, Px(columns[size_t(i)]->Width()));
    QList<QTreeWidgetItem*> rows;
    for (const auto& item : view.ListItems().All()) {
      QStringList texts{QString::fromStdString(item->Text())};
      for (int i = 1; i < count; ++i) texts << QString::fromStdString(item->SubItems(i));
      rows << new QTreeWidgetItem(texts);
      rows.back()->setSizeHint(0, QSize(0, Px(view.RowHeight())));
    }
    t.addTopLevelItems(rows);
    t.structure = view.Revision();
    t.state = ~uint64_t(0);
  }
  if (t.state == view.SelectionRevision()) return;
  auto selected = view.SelectedItem();
  QTreeWidgetItem* current = selected ? t.topLevelItem(selected->Index() - 1) : nullptr;
  t.setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (!current) t.clearSelection();
  t.state = view.SelectionRevision();
}

// Folder list ---------------------------------------------------------------

QWidget* BuildDirList(Mirror& mirror, QWidget* parent) {
  auto* t = new ItemTree(parent);
  t->setHeaderHidden(true);
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setIndentation(12);
  new ViewportMouse(mirror, *t);
  auto dir = [&mirror] { return static_cast<forms::DirListBox*>(mirror.Model()); };
  auto choose = [dir](QTreeWidgetItem* item) {
    if (!dir() || !item) return;
    dir()->UserSelect(dir()->IndexOfRow(int(IdOf(item))));
  };
  QObject::connect(t, &QTreeWidget::itemPressed, &mirror, [choose](QTreeWidgetItem* item) {
    if (QApplication::mouseButtons() == Qt::LeftButton) choose(item);
  });
  QObject::connect(t, &QTreeWidget::currentItemChanged, &mirror, [choose, t](QTreeWidgetItem* item) {
    if (t->keyMoves) choose(item);
  });
  return t;
}

void SyncDirList(forms::Control& c, QWidget& w) {
  auto& dir = static_cast<forms::DirListBox&>(c);
  auto& t = static_cast<ItemTree&>(w);
  QSignalBlocker block(&t);
  if (t.structure != dir.Revision()) {
    t.clear();
    t.items.clear();
    const QIcon open = t.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = t.style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* branch = nullptr;
    int row = 0;
    for (const auto& e : dir.Entries()) {
      // Each open folder lies under the one above it, the subfolders under
      // the last.
      auto* item = branch ? new QTreeWidgetItem(branch) : new QTreeWidgetItem(&t);
      item->setText(0, QString::fromStdString(e.name));
      item->setIcon(0, e.open ? open : closed);
      item->setData(0, kIdRole, quint64(row));
      t.items.insert(quint64(row++), item);
      if (e.open) branch = item;
    }
    t.expandAll();
    t.structure = dir.Revision();
    t.state = ~uint64_t(0);
  }
  QTreeWidgetItem* current = t.items.value(quint64(dir.RowOf(dir.ListIndex())));
  if (current && t.currentItem() != current) {
    t.setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect);
    t.scrollToItem(current);
  }
}

// Image list ----------------------------------------------------------------

QWidget* BuildHidden(Mirror&, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAttribute(Qt::WA_DontShowOnScreen);
  return w;
}

void SyncHidden(forms::Control&, QWidget& w) { w.hide(); }

// The entry box: its text part and button are child mirrors inside a plain
// widget; its item list is a list view in a window of its own below it,
// which never takes the focus, so keys stay with the text part.
QListView* EntryListOf(QWidget& w) { return w.findChild<QListView*>("entryList", Qt::FindDirectChildrenOnly); }

QWidget* BuildEntryBox(Mirror& mirror, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* list = new QListView(w);
  list->setObjectName("entryList");
  list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  list->setAttribute(Qt::WA_ShowWithoutActivating);
  list->setFocusPolicy(Qt::NoFocus);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformItemSizes(true);
  list->setModel(new QStringListModel(list));
  QObject::connect(list, &QListView::clicked, list, [&mirror](const QModelIndex& index) {
    // The list may show the items sorted; the model counts them in adding order.
    if (auto* box = dynamic_cast<forms::AeEntryBox*>(mirror.Model()))
      box->UserPick(box->FindItem(index.data().toString().toStdString()));
  });
  return w;
}

void SyncEntryBox(forms::Control& c, QWidget& w) {
  auto& box = static_cast<forms::AeEntryBox&>(c);
  QListView* list = EntryListOf(w);
  if (!list) return;
  auto* model = static_cast<QStringListModel*>(list->model());
  const auto revision = QVariant::fromValue<qulonglong>(box.ItemsRevision());
  if (list->property("revision") != revision) {
    QStringList texts;
    texts.reserve(box.ListCount());
    for (const auto& item : box.ShownItems()) texts.append(QString::fromStdString(item));
    model->setStringList(texts);  // one reset, whatever the count
    list->setProperty("revision", revision);
  }
  const bool open = box.ListOpen() && box.Visible() && w.isVisible() && box.ListCount() > 0;
  if (!open) {
    list->hide();
    return;
  }
  if (box.ListIndex() >= 0) {
    const QStringList shown = model->stringList();
    const QModelIndex current =
        model->index(int(shown.indexOf(QString::fromStdString(box.Items()[size_t(box.ListIndex())]))));
    list->setCurrentIndex(current);
    list->scrollTo(current);
  }
  const int rows = std::min(box.ListCount(), 8);
  const int rowHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height());
  list->setGeometry(
      QRect(w.mapToGlobal(QPoint(0, w.height())), QSize(w.width(), rows * rowHeight + 2 * list->frameWidth())));
  list->show();
  list->raise();
}

// One action per button, named by its key; a click of one reaches the
// model as a click of the button at its place.
QWidget* BuildToolbar(Mirror& mirror, QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QObject::connect(bar, &QToolBar::actionTriggered, bar, [&mirror, bar](QAction* action) {
    auto* toolbar = static_cast<forms::Toolbar*>(mirror.Model());
    if (!toolbar || bar->property("syncing").toBool()) return;
    const int index = bar->actions().indexOf(action) + 1;
    if (index < 1 || index > toolbar->Buttons().Count()) return;
    std::shared_ptr<forms::ToolbarButton> button = toolbar->Buttons().Item(automation::Variant(int32_t(index)));
    toolbar->UserButtonClick(*button);
    mirror.Sync();
  });
  return bar;
}

void SyncToolbar(forms::Control& c, QWidget& w) {
  auto& toolbar = static_cast<forms::Toolbar&>(c);
  auto& bar = static_cast<QToolBar&>(w);
  const auto& list = toolbar.ImageList();
  // What the bar shows: the toolbar's and the image list's revisions.
  const QVariantList shown{qulonglong(toolbar.Revision()), qulonglong(list ? list->Revision() : 0),
                           qulonglong(quintptr(list.get()))};
  if (bar.property("shown").toList() == shown) return;
  bar.setProperty("syncing", true);
  bar.clear();
  if (list) bar.setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
  for (const auto& b : toolbar.Buttons().All()) {
    QAction* action =
        b->Style() == forms::tbrSeparator ? bar.addSeparator() : bar.addAction(QString::fromStdString(b->Caption()));
    action->setObjectName(QString::fromStdString(b->Key()));
    action->setToolTip(QString::fromStdString(b->ToolTipText()));
    action->setEnabled(b->Enabled());
    action->setCheckable(b->Style() == forms::tbrCheck);
    action->setChecked(b->Value() == forms::tbrPressed);
    if (list) action->setIcon(IconOf(*list, toolbar.PictureOf(*b)));
  }
  bar.setProperty("shown", shown);
  bar.setProperty("syncing", false);
}

}  // namespace

KindTable CommonControlKinds() {
  return {
      {Is<forms::Toolbar>, {BuildToolbar, SyncToolbar, false}},
      {Is<forms::AeEntryBox>, {BuildEntryBox, SyncEntryBox, false}},
      {Is<forms::TreeView>, {BuildTree, SyncTree, true}},
      {Is<forms::ListView>, {BuildListView, SyncListView, true}},
      {Is<forms::DirListBox>, {BuildDirList, SyncDirList, true}},
      {Is<forms::ImageList>, {BuildHidden, SyncHidden, false}},
  };
}

}  // namespace forms_qt
