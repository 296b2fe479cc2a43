// The windows of lists: list boxes and combo boxes. They show the model's
// entries, adding those added at the end without reading the rest again.
#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "forms/ComboBox.h"
#include "forms/ListBox.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"

namespace forms_qt {

namespace {

// The rows of a list box: all as high as the first one, as the model's rows
// are, so that laying the rows out measures one text instead of every one.
// A row is as wide as the first one or the model's horizontal extent, the
// range the horizontal scroll bar moves over.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize first = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(first.width(), extent_), first.height()};
  }
  void setExtent(int pixels) {
    if (pixels == extent_) return;
    extent_ = pixels;
    emit sizeHintChanged(QModelIndex());
  }

 private:
  int extent_ = 0;
};

// A list box's horizontal scroll bar: as high as the model counts it.
class ListScrollBar : public QScrollBar {
 public:
  ListScrollBar() : QScrollBar(Qt::Horizontal) {}
  QSize sizeHint() const override { return {QScrollBar::sizeHint().width(), forms::ListBox::kScrollBarPixels}; }
};

// What the widget of a list box or combo box shows of the model's entries,
// so that a sync adds only the entries added at the end since the last one
// and reads the rest again only when the model's revisions moved.
struct ShownEntries {
  int32_t count = -1;  // -1 until the widget shows entries
  uint64_t revision = 0, selection = 0;
  int32_t top = -1, current = -1;
};

class ListWidget : public FocusFramed<QListWidget> {
 public:
  explicit ListWidget(QWidget* parent) : FocusFramed<QListWidget>(parent, 0) {}
  ShownEntries shown;
};

class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  ShownEntries shown;
};

// A drag over a list's rows selects nothing: the press chose through the
// model, and Qt would select the rows passed over in the widget alone.
class NoDragSelection : public QObject {
 public:
  NoDragSelection(Mirror& mirror, QWidget& viewport) : QObject(&viewport), mirror_(&mirror) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (mirror_ && mirror_->Model() && event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent*>(event)->buttons())
      return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<Mirror> mirror_;
};

// The widget's entries become the model's: all of them when an entry was
// changed, inserted or removed, else only those added at the end, in one
// step each (a widget filled row by row lays out its rows again each time).
template <class Entries, class View>
bool SyncEntries(const Entries& m, View& q, ShownEntries& shown) {
  const int32_t count = m.ListCount();
  const bool whole =
      shown.count < 0 || m.Revision() != shown.revision || count < shown.count || q.count() != shown.count;
  if (whole) q.clear();
  QStringList added;
  added.reserve(count - (whole ? 0 : shown.count));
  for (int32_t i = whole ? 0 : shown.count; i < count; ++i) added.append(QString::fromStdString(m.List(i)));
  if (!added.isEmpty()) q.addItems(added);
  shown.count = count;
  shown.revision = m.Revision();
  return whole;
}

QWidget* BuildListBox(Mirror& mirror, QWidget* parent) {
  auto l = new ListWidget(parent);
  l->setUniformItemSizes(true);
  l->setItemDelegate(new RowDelegate(l));
  l->setHorizontalScrollBar(new ListScrollBar);
  QObject::connect(l, &QListWidget::itemPressed, &mirror, [&mirror, l](QListWidgetItem* item) {
    if (auto* lb = static_cast<forms::ListBox*>(mirror.Model()))
      lb->UserSelect(l->row(item), ShiftOf(QApplication::keyboardModifiers()));
    mirror.Sync();
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, &mirror, [&mirror] {
    if (forms::Control* c = mirror.Model()) c->UserDblClick();
  });
  l->viewport()->installEventFilter(new NoDragSelection(mirror, *l->viewport()));
  return l;
}

void SyncListBox(forms::Control& c, QWidget& w) {
  auto& l = static_cast<forms::ListBox&>(c);
  auto& q = static_cast<ListWidget&>(w);
  ShownEntries& shown = q.shown;
  q.setSelectionMode(l.MultiSelect() == 1   ? QAbstractItemView::MultiSelection
                     : l.MultiSelect() == 2 ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
  QSignalBlocker block(&q);
  const bool whole = SyncEntries(l, q, shown);
  if (whole || l.SelectionRevision() != shown.selection) {
    QItemSelection selected;
    const int32_t count = l.ListCount();
    for (int32_t i = 0; i < count; ++i) {
      if (!l.Selected(i)) continue;
      int32_t last = i;
      while (last + 1 < count && l.Selected(last + 1)) ++last;
      selected.select(q.model()->index(i, 0), q.model()->index(last, 0));
      i = last;
    }
    q.selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
    shown.selection = l.SelectionRevision();
  }
  if (l.ListIndex() >= 0 && (whole || l.ListIndex() != shown.current))
    q.setCurrentRow(l.ListIndex(), QItemSelectionModel::NoUpdate);
  shown.current = l.ListIndex();
  // Scrolling lays the rows out: only when the first row shown changes.
  if (l.ListCount() > 0 && (whole || l.TopIndex() != shown.top))
    q.scrollToItem(q.item(l.TopIndex()), QAbstractItemView::PositionAtTop);
  shown.top = l.TopIndex();
  static_cast<RowDelegate*>(q.itemDelegate())->setExtent(l.HorizontalExtent());
  // The model decides whether the bar shows, and counts its rows above it.
  const Qt::ScrollBarPolicy across = l.ScrollsAcross() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (q.horizontalScrollBarPolicy() != across) q.setHorizontalScrollBarPolicy(across);
}

// Every key that moves the highlight goes to the model, which the widget then
// shows: Qt never moves it on its own.
bool ListKey(Mirror& mirror, QKeyEvent& e) {
  if (IsTabKey(e) && !KeepsTab(*mirror.Model())) return false;  // moves the focus
  auto& l = static_cast<forms::ListBox&>(*mirror.Model());
  const int16_t code = KeyCodeOf(e.key()), shift = ShiftOf(e.modifiers());
  if (code && !l.UserKeyDown(code, shift)) return true;
  if (!mirror.Model()) return true;
  if (l.UserNavigate(code, shift)) {
    mirror.Sync();
    return true;
  }
  if (code == forms::vbKeyReturn || code == forms::vbKeyEscape) return false;  // the form's buttons answer them
  const QString text = e.text();
  if (!text.isEmpty() && !(shift & (forms::vbCtrlMask | forms::vbAltMask)) && text.at(0).isPrint() &&
      l.UserKeyPress(int16_t(text.at(0).unicode() & 0xFF)) && mirror.Model()) {
    l.UserSeek(text.toStdString());
    mirror.Sync();
  }
  return true;
}

QWidget* BuildComboBox(Mirror& mirror, QWidget* parent) {
  auto b = new ComboWidget(parent);
  b->setEditable(static_cast<forms::ComboBox*>(mirror.Model())->Style() != 2);
  QObject::connect(b, QOverload<int>::of(&QComboBox::activated), &mirror, [&mirror](int i) {
    if (auto* m = static_cast<forms::ComboBox*>(mirror.Model())) m->UserSelect(i);
    mirror.Sync();
  });
  if (b->lineEdit())
    QObject::connect(b->lineEdit(), &QLineEdit::textEdited, &mirror, [&mirror](const QString& s) {
      if (auto* m = static_cast<forms::ComboBox*>(mirror.Model())) m->UserEditText(s.toStdString());
    });
  return b;
}

void SyncComboBox(forms::Control& c, QWidget& w) {
  auto& cb = static_cast<forms::ComboBox&>(c);
  auto& q = static_cast<ComboWidget&>(w);
  QSignalBlocker block(&q);
  q.setEditable(cb.Style() != 2);
  SyncEntries(cb, q, q.shown);
  q.setCurrentIndex(cb.ListIndex());
  if (q.isEditable() && q.currentText() != QString::fromStdString(cb.Text()))
    q.setEditText(QString::fromStdString(cb.Text()));
}

// A drop-down list takes the wheel only while it has the focus: scrolling
// the page past it leaves its answer.
std::optional<bool> ComboBoxWheel(Mirror& mirror, QWheelEvent& e) {
  if (mirror.Widget()->hasFocus()) return std::nullopt;
  e.ignore();
  return true;
}

}  // namespace

KindTable ListKinds() {
  return {
      // The list's presses choose through the model (itemPressed), not as mouse events.
      {Is<forms::ListBox>, {.build = BuildListBox, .sync = SyncListBox, .keys = true, .key = ListKey, .mouse = false}},
      {Is<forms::ComboBox>, {.build = BuildComboBox, .sync = SyncComboBox, .wheel = ComboBoxWheel}},
  };
}

}  // namespace forms_qt
