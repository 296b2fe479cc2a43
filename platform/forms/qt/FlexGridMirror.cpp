// The window of the grid: a widget that draws the cells from the model (the
// fixed row and column shaded, the current cell framed); the mouse and the
// keys go to the model through the mirror.
#include <QPainter>
#include <QWidget>

#include "forms/FlexGrid.h"
#include "forms/qt/Input.h"
#include "forms/qt/Mirror.h"

namespace forms_qt {

namespace {

class GridWidget : public QWidget {
 public:
  GridWidget(Mirror& mirror, QWidget* parent) : QWidget(parent), mirror_(mirror) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    auto* g = dynamic_cast<forms::FlexGrid*>(mirror_.Model());
    if (!g) return;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QColor fixed = palette().color(QPalette::Button), lines = QColor(192, 192, 192);
    for (int32_t r = 0; r < g->Rows(); ++r)
      for (int32_t c = 0; c < g->Cols(); ++c) {
        const QRect cell(Px(g->ColPos(c)), Px(g->RowPos(r)), Px(g->ColWidth(c)), Px(g->RowHeight(r)));
        if (r < g->FixedRows() || c < g->FixedCols()) p.fillRect(cell, fixed);
        p.setPen(lines);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(g->TextMatrix(r, c)));
      }
    if (g->Rows() > g->Row() && g->Cols() > g->Col()) {
      const QRect current(Px(g->CellLeft()), Px(g->CellTop()), Px(g->CellWidth()), Px(g->CellHeight()));
      p.setPen(QPen(Qt::black, 2));
      p.drawRect(current.adjusted(1, 1, -1, -1));
    }
  }

 private:
  Mirror& mirror_;
};

QWidget* BuildGrid(Mirror& mirror, QWidget* parent) { return new GridWidget(mirror, parent); }
void SyncGrid(forms::Control&, QWidget& w) { w.update(); }

}  // namespace

const KindMirror* FlexGridMirror(const forms::Control& control) {
  static const KindMirror grid{BuildGrid, SyncGrid, true};
  return dynamic_cast<const forms::FlexGrid*>(&control) ? &grid : nullptr;
}

}  // namespace forms_qt
