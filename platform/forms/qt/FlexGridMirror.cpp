// The window of the grid: a QTableView over a table model that reads the
// cells from the grid (no widget per cell). The grid's fixed first row is
// the view's column header, so it stays in place; the sizes, the colours,
// the current cell and the selection all come from the grid. The mouse and
// the keys go to the grid, never to Qt's own selection.
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "forms/FlexGrid.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "gdi/Types.h"

namespace forms_qt {

namespace {

QColor ColorOf(forms::OleColor c) {
  const uint32_t rgb = forms::TranslateColor(c);
  return QColor(gdi::RedOf(rgb), gdi::GreenOf(rgb), gdi::BlueOf(rgb));
}

// The grid's cells below its header row as the view's rows.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

  void setGrid(forms::FlexGrid* g) { grid_ = g; }
  forms::FlexGrid* grid() const { return grid_; }
  // The grid rows above the view's first row: the header row, when there is one.
  int offset() const { return grid_ && grid_->FixedRows() > 0 ? 1 : 0; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return grid_ && !parent.isValid() ? std::max(0, int(grid_->Rows()) - offset()) : 0;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return grid_ && !parent.isValid() ? int(grid_->Cols()) : 0;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!grid_ || !index.isValid()) return {};
    const int32_t r = index.row() + offset(), c = index.column();
    if (r >= grid_->Rows() || c >= grid_->Cols()) return {};
    switch (role) {
      case Qt::DisplayRole: return QString::fromStdString(grid_->TextMatrix(r, c));
      case Qt::BackgroundRole: return ColorOf(selected(r, c) ? grid_->BackColorSel() : grid_->CellBackColorAt(r, c));
      case Qt::ForegroundRole: return selected(r, c) ? QColor(Qt::white) : ColorOf(grid_->ForeColor());
      default: return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (!grid_ || o != Qt::Horizontal || offset() == 0 || section >= grid_->Cols()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_->TextMatrix(0, section));
    return {};
  }
  // The block is shown apart from the current cell, which keeps its own
  // colour, as the grid's highlight mode allows.
  bool selected(int32_t r, int32_t c) const {
    if (grid_->HighLight() == forms::FlexGrid::flexHighlightNever) return false;
    if (grid_->HighLight() == forms::FlexGrid::flexHighlightWithFocus && !grid_->HasFocus()) return false;
    if (r == grid_->Row() && c == grid_->Col()) return false;
    return r >= grid_->FixedRows() && c >= grid_->FixedCols() && grid_->IsSelected(r, c);
  }

  void reset() {
    beginResetModel();
    endResetModel();
  }
  void cell(int32_t r, int32_t c) {
    if (r < offset()) {
      headerDataChanged(Qt::Horizontal, c, c);
      return;
    }
    const QModelIndex i = index(r - offset(), c);
    dataChanged(i, i);
  }
  void all() {
    if (rowCount() > 0 && columnCount() > 0) dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  }

  forms::FlexGrid::Revisions shown;

 private:
  forms::FlexGrid* grid_ = nullptr;
};

// Draws the frame of the current cell as the focus-rectangle mode says.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(GridModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    p->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    forms::FlexGrid* g = model_.grid();
    if (!g || g->FocusRect() == forms::FlexGrid::flexFocusNone) return;
    if (index.row() + model_.offset() != g->Row() || index.column() != g->Col()) return;
    p->setPen(QPen(Qt::black, g->FocusRect() == forms::FlexGrid::flexFocusHeavy ? 2 : 1,
                   g->FocusRect() == forms::FlexGrid::flexFocusHeavy ? Qt::SolidLine : Qt::DotLine));
    p->drawRect(option.rect.adjusted(1, 1, -1, -1));
  }

 private:
  GridModel& model_;
};

class GridView : public QTableView {
 public:
  GridView(Mirror& mirror, QWidget* parent) : QTableView(parent), mirror_(mirror), model_(new GridModel(this)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new GridDelegate(*model_, this));
    model_->setGrid(grid());
    setModel(model_);
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->setMouseTracking(true);
    sync();
  }

  forms::FlexGrid* grid() const { return dynamic_cast<forms::FlexGrid*>(mirror_.Model()); }

  void sync() {
    forms::FlexGrid* g = grid();
    model_->setGrid(g);
    if (!g) return;
    const forms::FlexGrid::Revisions& now = g->Changes();
    forms::FlexGrid::Revisions& shown = model_->shown;
    if (now.layout != shown.layout) {
      // Rows added one by one are shown in one step on the next turn of
      // the event loop, so that a load stays linear while the window shows.
      if (!resetPending_) {
        resetPending_ = true;
        QTimer::singleShot(0, this, [this] {
          resetPending_ = false;
          model_->reset();
          if (forms::FlexGrid* now = grid()) layout(*now);
        });
      }
    } else if (!resetPending_ && now.widths != shown.widths) {
      widths(*g);
    }
    if (!resetPending_ && now.cells != shown.cells) {
      // One cell changed since the last look: only it is drawn again.
      if (now.cells == shown.cells + 1 && now.row >= 0) model_->cell(now.row, now.col);
      else model_->all();
    }
    if (now.marks != shown.marks) viewport()->update();
    shown = now;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool cells = watched == viewport(), header = watched == horizontalHeader()->viewport();
    if (!cells && !header) return QTableView::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::MouseButtonDblClick: break;
      default: return QTableView::eventFilter(watched, event);
    }
    forms::FlexGrid* g = grid();
    if (!g) return true;
    auto* e = static_cast<QMouseEvent*>(event);
    // Into the grid's own twips: the header is row 0, the cells lie below it.
    const QPointF at = e->position() + QPointF(horizontalOffset(), cells ? verticalOffset() : 0) +
                       QPointF(0, cells && model_->offset() ? horizontalHeader()->height() : 0);
    const float x = Twips(at.x()), y = Twips(at.y());
    const int16_t shift = ShiftOf(e->modifiers());
    QPointer<GridView> alive(this);
    // Over a border the grid resizes by, and through a drag from one, the
    // pointer says so.
    if (header && !(event->type() == QEvent::MouseMove && (e->buttons() & Qt::LeftButton)))
      showSizing(g->ResizeColAt(x, y) >= 0);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        setFocus(Qt::MouseFocusReason);
        if (alive && grid()) g->UserMouseDown(ButtonOf(e->button()), shift, x, y);
        break;
      case QEvent::MouseMove: g->UserMouseMove(ButtonsOf(e->buttons()), shift, x, y); break;
      case QEvent::MouseButtonRelease:
        g->UserMouseUp(ButtonOf(e->button()), shift, x, y);
        if (alive && grid() && static_cast<QWidget*>(watched)->rect().contains(e->position().toPoint())) g->UserClick();
        break;
      default: g->UserDblClick(); break;
    }
    return true;
  }
  void focusInEvent(QFocusEvent* e) override {
    QTableView::focusInEvent(e);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QTableView::focusOutEvent(e);
    viewport()->update();
  }

 private:
  void layout(forms::FlexGrid& g) {
    const int offset = model_->offset();
    horizontalHeader()->setVisible(offset > 0);
    if (offset > 0) horizontalHeader()->setFixedHeight(Px(g.RowHeight(0)));
    widths(g);
    for (int32_t r = offset; r < g.Rows(); ++r) setRowHeight(int(r - offset), Px(g.RowHeight(r)));
  }
  void widths(forms::FlexGrid& g) {
    for (int32_t c = 0; c < g.Cols() && c < model_->columnCount(); ++c) setColumnWidth(int(c), Px(g.ColWidth(c)));
  }
  void showSizing(bool on) {
    if (on == sizingPointer_) return;
    sizingPointer_ = on;
    if (on) horizontalHeader()->viewport()->setCursor(Qt::SplitHCursor);
    else horizontalHeader()->viewport()->unsetCursor();
  }

  Mirror& mirror_;
  GridModel* model_;
  bool resetPending_ = false;
  bool sizingPointer_ = false;
};

QWidget* BuildGrid(Mirror& mirror, QWidget* parent) { return new GridView(mirror, parent); }
void SyncGrid(forms::Control&, QWidget& w) {
  if (auto* v = dynamic_cast<GridView*>(&w)) v->sync();
}

// A character of any script is typed into the grid, not only a key code.
bool GridPress(Mirror& mirror, QKeyEvent& e, int16_t) {
  auto* grid = static_cast<forms::FlexGrid*>(mirror.Model());
  if (grid && !(ShiftOf(e.modifiers()) & forms::vbCtrlMask) && Printable(e.text()))
    grid->UserType(e.text().toStdString());
  else PressCharacter(mirror, e);
  return false;
}

}  // namespace

KindTable FlexGridKinds() {
  return {{Is<forms::FlexGrid>, {.build = BuildGrid, .sync = SyncGrid, .keys = true, .press = GridPress}}};
}

}  // namespace forms_qt
