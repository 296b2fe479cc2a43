/*
 * Holds a grid of cells with its column widths and row heights, a current cell (row_, col_) and a
 * selection that spans from it to the corner rowSel_, colSel_. The cell, width and height vectors
 * must stay in step with rows_ and cols_, so the methods that add or remove lines change them
 * together. Changes to the layout, the cells or the marks each move their own counter in
 * revisions_ before the view is told. Mouse and arrow keys either go through MoveTo, which raises
 * the cell events, or move only the selection corner.
 */
#include "forms/FlexGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/TextMetrics.h"

namespace forms {

namespace {
constexpr int32_t kErrBadIndex = 381;

// The parts of text between separators; one empty text gives one empty part.
template <class F>
void Split(std::string_view text, char separator, F&& each) {
  size_t start = 0;
  // The callback gets the number and text of each part and returns false to stop early. Two
  // separators in a row give an empty part between them, so the numbers still match the columns.
  for (int32_t k = 0;; ++k) {
    size_t cut = text.find(separator, start);
    if (!each(k, text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start))) return;
    if (cut == std::string_view::npos) return;
    start = cut + 1;
  }
}
}  // namespace

FlexGrid::FlexGrid() : Control("MSFlexGrid") {
  setDefaultColors(vbWindowText, vbWindowBackground);
  Resize(rows_, cols_);
  setCanGetFocus(true);
}

void FlexGrid::LayoutChanged() {
  ++revisions_.layout;
  Changed();
}
// Names the one cell that changed; methods that touch several cells call it without arguments.
void FlexGrid::CellsChanged(int32_t row, int32_t col) {
  ++revisions_.cells;
  revisions_.row = row;
  revisions_.col = col;
  Changed();
}
void FlexGrid::MarksChanged() {
  ++revisions_.marks;
  Changed();
}

// This name hides the inherited Resize event inside the class. Cells that remain keep their
// contents and sizes, new ones get the defaults, and lines are cut from the end. The fixed counts
// shrink with the grid, and the current cell and selection are pulled back inside it.
void FlexGrid::Resize(int32_t rows, int32_t cols) {
  cells_.resize(size_t(rows));
  for (auto& row : cells_) row.resize(size_t(cols));
  rows_ = rows;
  cols_ = cols;
  colWidths_.resize(size_t(cols), kDefaultColWidth);
  rowHeights_.resize(size_t(rows), kDefaultRowHeight);
  fixedRows_ = std::min(fixedRows_, rows);
  fixedCols_ = std::min(fixedCols_, cols);
  const auto inRows = [&](int32_t v) {
    // The lower bound is itself capped by the last row, since std::clamp needs low <= high. With 3
    // rows and 1 fixed the range is 1 to 2; with 1 row, also fixed, it is 0 to 0. An empty grid
    // keeps 0, which names no cell, so Check must still guard it.
    return std::clamp(v, std::min(fixedRows_, std::max(rows - 1, 0)), std::max(rows - 1, 0));
  };
  const auto inCols = [&](int32_t v) {
    return std::clamp(v, std::min(fixedCols_, std::max(cols - 1, 0)), std::max(cols - 1, 0));
  };
  row_ = inRows(row_), rowSel_ = inRows(rowSel_);
  col_ = inCols(col_), colSel_ = inCols(colSel_);
  LayoutChanged();
}

void FlexGrid::setRows(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Resize(v, cols_);
}
void FlexGrid::setCols(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Resize(rows_, v);
}
void FlexGrid::setFixedRows(int32_t v) {
  if (v < 0 || v > rows_) automation::Raise(automation::errInvalidProperty);
  fixedRows_ = v;
  LayoutChanged();
}
void FlexGrid::setFixedCols(int32_t v) {
  if (v < 0 || v > cols_) automation::Raise(automation::errInvalidProperty);
  fixedCols_ = v;
  LayoutChanged();
}

void FlexGrid::Check(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
}

void FlexGrid::MoveTo(int32_t row, int32_t col) {
  // Comes first, so a bad target raises 381 with no event and no change.
  Check(row, col);
  if (row != row_ || col != col_) {
    // Raised while row_ and col_ still name the old cell; EnterCell follows when they name the new
    // one and the selection has collapsed onto it.
    LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row, colSel_ = col;
    MarksChanged();
    EnterCell();
  } else if (rowSel_ != row || colSel_ != col) {
    // The current cell stays, so only the selection collapses and no cell event is raised.
    rowSel_ = row, colSel_ = col;
    MarksChanged();
  }
}

void FlexGrid::setRow(int32_t v) { MoveTo(v, col_); }
void FlexGrid::setCol(int32_t v) { MoveTo(row_, v); }
void FlexGrid::setRowSel(int32_t v) {
  // The current cell does not move; the selection now stretches from it to this row.
  Check(v, 0);
  rowSel_ = v;
  MarksChanged();
}
void FlexGrid::setColSel(int32_t v) {
  Check(0, v);
  colSel_ = v;
  MarksChanged();
}

bool FlexGrid::IsSelected(int32_t row, int32_t col) const {
  return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_) &&
         col <= std::max(col_, colSel_);
}

const std::string& FlexGrid::TextMatrix(int32_t row, int32_t col) const {
  Check(row, col);
  return cells_[size_t(row)][size_t(col)].text;
}

void FlexGrid::setTextMatrix(int32_t row, int32_t col, std::string v) {
  Check(row, col);
  cells_[size_t(row)][size_t(col)].text = std::move(v);
  CellsChanged(row, col);
}

const std::string& FlexGrid::TextArray(int32_t index) const {
  // Cells are numbered row by row: with 4 columns, index 6 is row 1, column 2. Without columns the
  // division below would be by zero; an index past the last row is caught by the check in
  // TextMatrix.
  if (cols_ == 0 || index < 0) automation::Raise(kErrBadIndex);
  return TextMatrix(index / cols_, index % cols_);
}

void FlexGrid::setTextArray(int32_t index, std::string v) {
  if (cols_ == 0 || index < 0) automation::Raise(kErrBadIndex);
  setTextMatrix(index / cols_, index % cols_, std::move(v));
}

void FlexGrid::Fill(const std::function<void(Cell&)>& f) {
  Check(row_, col_);
  // Only the repeat style with a selection of more than one cell changes the whole block;
  // otherwise the current cell alone changes and is reported by its position.
  if (fillStyle_ != flexFillRepeat || (rowSel_ == row_ && colSel_ == col_)) {
    f(cells_[size_t(row_)][size_t(col_)]);
    CellsChanged(row_, col_);
    return;
  }
  for (int32_t r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
    for (int32_t c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) f(cells_[size_t(r)][size_t(c)]);
  CellsChanged();
}

void FlexGrid::setText(std::string v) {
  // The text is copied, not moved, because the callback may run for many cells.
  Fill([&](Cell& cell) { cell.text = v; });
}

std::string FlexGrid::Clip() const {
  std::string out;
  if (rows_ == 0 || cols_ == 0) return out;
  // The current cell may be any corner of the selection, hence min and max. A block of two by two
  // gives a, tab, b, carriage return, c, tab, d, with no separator at the end.
  for (int32_t r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r) {
    if (r != std::min(row_, rowSel_)) out += '\r';
    for (int32_t c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) {
      if (c != std::min(col_, colSel_)) out += '\t';
      out += cells_[size_t(r)][size_t(c)].text;
    }
  }
  return out;
}

void FlexGrid::setClip(std::string_view v) {
  if (rows_ == 0 || cols_ == 0) return;
  // Pasting starts at the upper left corner of the selection and never leaves it. With 2 columns
  // selected, a line of three parts loses the third; cells for which the text has no part keep
  // what they had.
  const int32_t top = std::min(row_, rowSel_), left = std::min(col_, colSel_);
  const int32_t height = std::max(row_, rowSel_) - top + 1, width = std::max(col_, colSel_) - left + 1;
  Split(v, '\r', [&](int32_t r, std::string_view line) {
    if (r >= height) return false;
    Split(line, '\t', [&](int32_t c, std::string_view text) {
      if (c >= width) return false;
      cells_[size_t(top + r)][size_t(left + c)].text = std::string(text);
      return true;
    });
    return true;
  });
  CellsChanged();
}

void FlexGrid::AddItem(std::string_view item, int32_t index) {
  // -1 appends; an index equal to rows_ does the same, so it is still in range.
  if (index == -1) index = rows_;
  if (index < 0 || index > rows_) automation::Raise(kErrBadIndex);
  // Built at the full column count, so a short item leaves empty cells and surplus parts are
  // dropped.
  std::vector<Cell> row(static_cast<size_t>(cols_));
  Split(item, '\t', [&](int32_t c, std::string_view text) {
    if (c >= cols_) return false;
    row[size_t(c)].text = std::string(text);
    return true;
  });
  cells_.insert(cells_.begin() + index, std::move(row));
  rowHeights_.insert(rowHeights_.begin() + index, kDefaultRowHeight);
  ++rows_;
  LayoutChanged();
}

void FlexGrid::RemoveItem(int32_t index) {
  if (index < 0 || index >= rows_) automation::Raise(kErrBadIndex);
  cells_.erase(cells_.begin() + index);
  rowHeights_.erase(rowHeights_.begin() + index);
  // The row is already out of both vectors, so Resize cuts nothing more there; it sets the count
  // and pulls the fixed rows, current cell and selection back into range.
  Resize(rows_ - 1, cols_);
}

void FlexGrid::Clear() {
  // Only the texts go; colours, sizes, fixed lines and the selection stay.
  for (auto& row : cells_)
    for (auto& cell : row) cell.text.clear();
  CellsChanged();
}

void FlexGrid::InsertCol(int32_t col) {
  if (col < 0 || col > cols_) automation::Raise(kErrBadIndex);
  // Every row gets the cell and colWidths_ its width before cols_ goes up, because other methods
  // index by cols_ without looking at the vector sizes.
  for (auto& row : cells_) row.insert(row.begin() + col, Cell{});
  colWidths_.insert(colWidths_.begin() + col, kDefaultColWidth);
  ++cols_;
  LayoutChanged();
}

void FlexGrid::RemoveCol(int32_t col) {
  Check(0, col);
  for (auto& row : cells_) row.erase(row.begin() + col);
  colWidths_.erase(colWidths_.begin() + col);
  Resize(rows_, cols_ - 1);
}

float FlexGrid::ColWidth(int32_t col) const {
  if (col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
  return colWidths_[size_t(col)];
}
void FlexGrid::setColWidth(int32_t col, float v) {
  if (col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
  // A negative width restores the default; 0 is kept and makes a column that ColAt never finds.
  // The widths have a counter of their own, apart from the layout.
  colWidths_[size_t(col)] = v < 0 ? kDefaultColWidth : v;
  ++revisions_.widths;
  Changed();
}
float FlexGrid::RowHeight(int32_t row) const {
  if (row < 0 || row >= rows_) automation::Raise(kErrBadIndex);
  return rowHeights_[size_t(row)];
}
void FlexGrid::setRowHeight(int32_t row, float v) {
  if (row < 0 || row >= rows_) automation::Raise(kErrBadIndex);
  rowHeights_[size_t(row)] = v < 0 ? kDefaultRowHeight : v;
  LayoutChanged();
}

float FlexGrid::ColPos(int32_t col) const {
  float x = 0;
  // Adds up the columns before this one: widths 100, 200 and 300 put column 2 at 300. An index of
  // cols_ or more gives the total width.
  for (int32_t c = 0; c < col && c < cols_; ++c) x += colWidths_[size_t(c)];
  return x;
}
float FlexGrid::RowPos(int32_t row) const {
  float y = 0;
  for (int32_t r = 0; r < row && r < rows_; ++r) y += rowHeights_[size_t(r)];
  return y;
}

OleColor FlexGrid::CellBackColor() const {
  Check(row_, col_);
  return cells_[size_t(row_)][size_t(col_)].back;
}
void FlexGrid::setCellBackColor(OleColor v) {
  Fill([&](Cell& cell) { cell.back = v; });
}
OleColor FlexGrid::CellBackColorAt(int32_t row, int32_t col) const {
  Check(row, col);
  // A colour of 0 means the cell has none of its own, so the fixed or the general background
  // shows.
  if (OleColor own = cells_[size_t(row)][size_t(col)].back) return own;
  return row < fixedRows_ || col < fixedCols_ ? backColorFixed_ : BackColor();
}
void FlexGrid::setBackColorFixed(OleColor v) {
  backColorFixed_ = v;
  CellsChanged();
}
void FlexGrid::setBackColorSel(OleColor v) {
  backColorSel_ = v;
  CellsChanged();
}
void FlexGrid::setGridColor(OleColor v) {
  gridColor_ = v;
  CellsChanged();
}
void FlexGrid::setFocusRect(int16_t v) {
  focusRect_ = v;
  MarksChanged();
}
void FlexGrid::setHighLight(int16_t v) {
  highLight_ = v;
  MarksChanged();
}

int32_t FlexGrid::RowAt(float y) const {
  float top = 0;
  // A row owns its top edge but not its bottom one: with heights of 240 and 240, y = 240 is row 1.
  // The height must be added before r goes up.
  for (int32_t r = 0; r < rows_; top += rowHeights_[size_t(r)], ++r)
    if (y >= top && y < top + rowHeights_[size_t(r)]) return r;
  return -1;
}
int32_t FlexGrid::ColAt(float x) const {
  float left = 0;
  for (int32_t c = 0; c < cols_; left += colWidths_[size_t(c)], ++c)
    if (x >= left && x < left + colWidths_[size_t(c)]) return c;
  return -1;
}

void FlexGrid::setAllowUserResizing(int16_t v) {
  if (v != flexResizeNone && v != flexResizeColumns) automation::Raise(automation::errInvalidProperty);
  allowUserResizing_ = v;
}

int32_t FlexGrid::ResizeColAt(float x, float y) const {
  // Borders can be grabbed only within the fixed rows, so a grid without any offers none.
  if (allowUserResizing_ != flexResizeColumns || y < 0 || y >= RowPos(fixedRows_)) return -1;
  // The nearest border wins; a column narrower than the margin is still
  // reached from its right.
  int32_t best = -1;
  float right = 0, nearest = kResizeMargin;
  for (int32_t c = 0; c < cols_; ++c) {
    right += colWidths_[size_t(c)];
    const float d = std::abs(x - right);
    // On a tie the later column wins, so a column of width 0 can be pulled open again: with widths
    // 600 and 0, x = 600 gives column 1.
    if (d <= nearest) best = c, nearest = d;
  }
  return best;
}

void FlexGrid::AutoFitCol(int32_t col) {
  Check(0, col);
  // The cell's text stands 3 pixels in from its left edge and 2 from its
  // right; a few more keep the last letter off the grid line.
  constexpr int32_t kPaddingPx = 10;
  int32_t widest = 0;
  for (int32_t r = 0; r < rows_; ++r) {
    const std::string& text = cells_[size_t(r)][size_t(col)].text;
    if (!text.empty()) widest = std::max(widest, int32_t(MeasureLines(Font()->Spec(), text).cx));
  }
  // The padding is added in pixels before the sum becomes twips; a column without text still gets
  // the padding or the minimum width, whichever is larger.
  setColWidth(col, std::max(kMinResizedWidth, float((widest + kPaddingPx) * kTwipsPerPixel)));
}

void FlexGrid::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (!Enabled()) return;
  // Each press decides anew whether a border was hit; the answer outlives the release because
  // UserDblClick needs it.
  resizing_ = -1;
  dragging_ = false;
  if (button & vbLeftButton) resizing_ = ResizeColAt(x, y);
  if (resizing_ >= 0) {
    // The distance from the pointer to the border, so the border does not jump when the drag
    // starts. A border at 1000 grabbed at 980 gives 20; with the column starting at 400, moving to
    // 1100 makes it 720 wide.
    grabOffset_ = ColPos(resizing_) + colWidths_[size_t(resizing_)] - x;
    dragging_ = true;
    Control::UserMouseDown(button, shift, x, y);
    return;
  }
  const int32_t row = RowAt(y), col = ColAt(x);
  // A press outside the cells gives -1, which fails both tests and leaves the selection alone.
  if (row >= fixedRows_ && col >= fixedCols_) {
    MoveTo(row, col);
  } else if (row >= 0 && row < fixedRows_ && col >= fixedCols_ && rows_ > fixedRows_) {
    MoveTo(fixedRows_, col);
    // A press on a column heading selects the column below it. Set after MoveTo, which would
    // collapse it: 5 rows with 1 fixed select rows 1 to 4.
    rowSel_ = rows_ - 1;
    MarksChanged();
  }
  Control::UserMouseDown(button, shift, x, y);
}

void FlexGrid::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  // The column count may have dropped since the press, so the index is tested again.
  if (dragging_ && Enabled() && (button & vbLeftButton) && resizing_ < cols_) {
    const float width = std::max(kMinResizedWidth, x + grabOffset_ - ColPos(resizing_));
    if (width != colWidths_[size_t(resizing_)]) setColWidth(resizing_, width);
  } else if (Enabled() && (button & vbLeftButton) && rows_ > fixedRows_ && cols_ > fixedCols_) {
    // Beyond the edge the nearest cell is meant.
    int32_t row = RowAt(y), col = ColAt(x);
    if (row < 0) row = y < 0 ? fixedRows_ : rows_ - 1;
    if (col < 0) col = x < 0 ? fixedCols_ : cols_ - 1;
    // Over the fixed cells the first cell after them is meant. Only the corner moves, so dragging
    // raises no cell events.
    row = std::max(row, fixedRows_), col = std::max(col, fixedCols_);
    if (row != rowSel_ || col != colSel_) {
      rowSel_ = row, colSel_ = col;
      MarksChanged();
    }
  }
  Control::UserMouseMove(button, shift, x, y);
}

void FlexGrid::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  // resizing_ stays set for a double click that may follow.
  dragging_ = false;
  Control::UserMouseUp(button, shift, x, y);
}

void FlexGrid::UserDblClick() {
  // The second press of a double click comes as the double click itself:
  // the first one named the border.
  if (Enabled() && resizing_ >= 0 && resizing_ < cols_) {
    // Fits the column instead of passing the double click on to the base.
    AutoFitCol(resizing_);
    return;
  }
  Control::UserDblClick();
}

void FlexGrid::UserType(const std::string& text) {
  if (!Enabled()) return;
  ForEachTyped(
      text, [this](int16_t k) { UserKeyPress(k); }, [this](const std::string& ch) { KeyPressText(ch); });
}

int16_t FlexGrid::UserKeyDown(int16_t keyCode, int16_t shift) {
  // The handlers run first and may change or swallow the key; what is not an arrow key then goes
  // back to the caller.
  keyCode = Control::UserKeyDown(keyCode, shift);
  const bool extend = (shift & vbShiftMask) != 0;
  // With Shift the selection corner moves and the current cell stays.
  int32_t row = extend ? rowSel_ : row_, col = extend ? colSel_ : col_;
  switch (keyCode) {
    case vbKeyLeft: col = std::max(col - 1, fixedCols_); break;
    case vbKeyRight: col = std::min(col + 1, cols_ - 1); break;
    case vbKeyUp: row = std::max(row - 1, fixedRows_); break;
    case vbKeyDown: row = std::min(row + 1, rows_ - 1); break;
    default: return keyCode;
  }
  // Without rows, Down yields row -1, and Right does the same for columns: there is nowhere to go,
  // but the key counts as used.
  if (row < 0 || col < 0) return 0;
  if (extend) {
    rowSel_ = row, colSel_ = col;
    MarksChanged();
  } else {
    MoveTo(row, col);
  }
  return 0;
}

void FlexGrid::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  if (auto* g = dynamic_cast<const FlexGrid*>(&other)) {
    // The cells and sizes are copied along with their counts, so they still agree. The current
    // cell is set directly, without cell events, and one layout change tells the view about
    // everything.
    cells_ = g->cells_;
    colWidths_ = g->colWidths_;
    rowHeights_ = g->rowHeights_;
    rows_ = g->rows_, cols_ = g->cols_;
    fixedRows_ = g->fixedRows_, fixedCols_ = g->fixedCols_;
    row_ = g->row_, col_ = g->col_, rowSel_ = g->rowSel_, colSel_ = g->colSel_;
    fillStyle_ = g->fillStyle_, focusRect_ = g->focusRect_, highLight_ = g->highLight_;
    allowUserResizing_ = g->allowUserResizing_;
    backColorFixed_ = g->backColorFixed_, backColorSel_ = g->backColorSel_, gridColor_ = g->gridColor_;
    LayoutChanged();
  }
}

}  // namespace forms
