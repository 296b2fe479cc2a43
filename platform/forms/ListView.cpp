/*
 * Keeps the columns and rows of a list view, its selection and its row geometry. An edit to a
 * column or row goes through its back pointer to contentChanged(), which raises the revision and
 * calls Changed(); the selection has a counter of its own. Callers may hold a column or row after
 * it has left the list, so each path that drops one clears its back pointer, and a dropped row
 * then answers as unselected, with no height.
 */
#include "forms/ListView.h"

#include <algorithm>

#include "automation/Error.h"

namespace forms {

ColumnHeader::ColumnHeader(ListView* view, std::string key, std::string text, float width)
    : KeyedItem(std::move(key)), view_(view), text_(std::move(text)), width_(width) {}

void ColumnHeader::setText(std::string v) {
  text_ = std::move(v);
  if (view_) view_->contentChanged();
}

void ColumnHeader::setWidth(float v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  width_ = v;
  if (view_) view_->contentChanged();
}

ListItem::ListItem(ListView* view, std::string key, std::string text)
    : KeyedItem(std::move(key)), view_(view), text_(std::move(text)) {}

void ListItem::setText(std::string v) {
  text_ = std::move(v);
  if (view_) view_->contentChanged();
}

// Column 1 shows the row's own text, so with three columns the indexes 1 and 2 pass. A removed row
// counts as having no columns and raises for every index, which is why setSubItems() can use view_
// unchecked afterwards.
void ListItem::checkSubItem(int32_t index) const {
  const int32_t columns = view_ ? view_->ColumnHeaders().Count() : 0;
  if (index < 1 || index >= columns) automation::Raise(automation::errInvalidProperty);
}

std::string ListItem::SubItems(int32_t index) const {
  checkSubItem(index);
  // subItems_ grows only when a text is written, so a valid index may lie past its end and reads
  // as empty.
  return size_t(index) <= subItems_.size() ? subItems_[size_t(index - 1)] : std::string();
}

void ListItem::setSubItems(int32_t index, std::string text) {
  checkSubItem(index);
  if (subItems_.size() < size_t(index)) subItems_.resize(size_t(index));
  subItems_[size_t(index - 1)] = std::move(text);
  view_->contentChanged();
}

bool ListItem::Selected() const { return view_ && view_->SelectedItem().get() == this; }

// Clearing acts only on the row that is selected now, so it can't drop another row's selection.
void ListItem::setSelected(bool v) {
  if (!view_) return;
  if (v) view_->setSelectedItem(shared_from_this());
  else if (Selected()) view_->setSelectedItem(nullptr);
}

std::shared_ptr<ColumnHeader> ColumnHeaders::Add(int32_t index, const std::string& key, const std::string& text,
                                                 float width) {
  if (width < 0) automation::Raise(automation::errInvalidProperty);
  // Position 0 becomes the place after the last: 4 when there are three columns.
  const int32_t at = index == 0 ? all_.Count() + 1 : index;
  all_.CheckInsert(at, key);
  auto column = std::make_shared<ColumnHeader>(&view_, key, text, width);
  all_.Insert(at, column);
  view_.contentChanged();
  return column;
}

void ColumnHeaders::Remove(const automation::Variant& indexOrKey) {
  // Item() resolves an index or a key, and Index() turns the result into the position that Erase()
  // takes.
  all_.Erase(all_.Item(indexOrKey)->Index())->view_ = nullptr;
  view_.contentChanged();
}

void ColumnHeaders::Clear() {
  for (auto& c : all_.All()) c->view_ = nullptr;
  all_.Clear();
  view_.contentChanged();
}

std::shared_ptr<ListItem> ListViewItems::Add(int32_t index, const std::string& key, const std::string& text) {
  const int32_t at = index == 0 ? all_.Count() + 1 : index;
  all_.CheckInsert(at, key);
  // An empty key is let through; "12" is refused when the view refuses number keys. This must come
  // before Insert() so that a refused row leaves the list untouched.
  if (view_.NumberKeysRefused() && !key.empty() && automation::IsNumeric(automation::Variant(key)))
    automation::Raise(automation::errInvalidKey);
  auto item = std::make_shared<ListItem>(&view_, key, text);
  all_.Insert(at, item);
  view_.contentChanged();
  return item;
}

void ListViewItems::Remove(const automation::Variant& indexOrKey) {
  auto item = all_.Erase(all_.Item(indexOrKey)->Index());
  // The weak pointer alone would not do: it keeps finding the row for as long as a caller holds
  // it.
  if (view_.selected_.lock() == item) {
    view_.selected_.reset();
    ++view_.selection_;
  }
  item->view_ = nullptr;
  view_.contentChanged();
}

void ListViewItems::Clear() {
  for (auto& i : all_.All()) i->view_ = nullptr;
  all_.Clear();
  view_.selected_.reset();
  ++view_.selection_;
  view_.contentChanged();
}

ListView::ListView() : Control("ListView") { setDefaultColors(vbWindowText, vbWindowBackground); }

// Rows and columns held elsewhere outlive the view and must not keep a pointer to it.
ListView::~ListView() {
  for (auto& i : items_.All()) i->view_ = nullptr;
  for (auto& c : columns_.All()) c->view_ = nullptr;
}

void ListView::setView(int16_t v) {
  if (v < lvwIcon || v > lvwReport) automation::Raise(automation::errInvalidProperty);
  if (Assign(view_, v)) ++revision_;
}

void ListView::setHideColumnHeaders(bool v) {
  if (Assign(hideHeaders_, v)) ++revision_;
}

// A removed row has no view and raises like another view's row. Choosing the current row again, or
// nullptr with none selected, leaves the counter alone.
void ListView::setSelectedItem(const std::shared_ptr<ListItem>& item) {
  if (item && item->view_ != this) automation::Raise(automation::errInvalidCall);
  if (selected_.lock() == item) return;
  selected_ = item;
  ++selection_;
  Changed();
}

void ListView::UserItemClick(ListItem& item) {
  if (!Enabled() || item.view_ != this) return;
  setSelectedItem(item.shared_from_this());
  ItemClick(item);
}

void ListView::contentChanged() {
  ++revision_;
  Changed();
}

void ListView::setRowHeight(float v) {
  if (v <= 15) automation::Raise(automation::errInvalidProperty);
  if (Assign(rowHeight_, v)) ++revision_;
}

// Clamped again on reading, as rows may have gone since it was set: a stored 40 reads as 10 with
// ten rows left, and as 1 with none.
int32_t ListView::TopIndex() const { return std::clamp(topIndex_, 1, std::max(1, items_.Count())); }

void ListView::setTopIndex(int32_t v) { Assign(topIndex_, std::clamp(v, 1, std::max(1, items_.Count()))); }

void ListView::SetHScroll(int32_t minimum, int32_t maximum, int32_t position, int32_t page) {
  hMin_ = minimum;
  hMax_ = maximum;
  hPos_ = position;
  hPage_ = page;
}

float ListItem::Top() const { return view_ ? view_->RowTop(Index()) : 0; }

namespace {
// One value shared by all list views.
float& Chrome() {
  static float chrome = ListView::kReportChrome;
  return chrome;
}
}  // namespace

float ListView::ReportChrome() { return Chrome(); }
void ListView::SetReportChrome(float twips) { Chrome() = twips; }

float ListItem::Height() const { return view_ ? view_->RowHeight() : 0; }

std::shared_ptr<ListItem> ListView::HitTest(float y) const {
  if (y < HeaderHeight()) return nullptr;
  // With a header of 330, rows of 285 and first visible row 5, y = 1000 gives 670 / 285, cut to 2,
  // so row 7, whose RowTop() is 900. The check above keeps the quotient from going negative.
  const auto row = int32_t((y - HeaderHeight()) / rowHeight_) + TopIndex();
  return row <= items_.Count() ? items_.All()[size_t(row - 1)] : nullptr;
}

}  // namespace forms
