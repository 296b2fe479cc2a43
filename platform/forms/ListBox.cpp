/*
 * Runs a list box: its entries live in ListItems, while this class keeps the current entry, the
 * anchor of a range, the first row shown and a count of selection changes. Those indexes must move
 * whenever an entry is added or removed before them. Keys and typed characters go through moveTo,
 * which picks the effect by selection mode and hands over to setListIndex or UserSelect. State is
 * changed before Click is raised, so a handler reads the new selection.
 */
#include "forms/ListBox.h"

#include <algorithm>
#include <cmath>

#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {
constexpr int32_t kBorder = 2;
}

ListBox::ListBox() : ListBox("ListBox") {}

ListBox::ListBox(std::string className) : Control(std::move(className)) {
  setDefaultColors(vbWindowText, vbWindowBackground);
}

int32_t ListBox::ItemHeightPixels() const { return Metrics().Height(ToGdiFont(Font()->Spec())); }

// Whole rows only, and 0 in a very low box; callers that page or scroll raise that to 1.
int32_t ListBox::VisibleRows() const {
  int32_t h = int32_t(std::lround(Height() / kTwipsPerPixel)) - 2 * kBorder - barPixels();
  return std::max(0, h / std::max(1, ItemHeightPixels()));
}

int32_t ListBox::barPixels() const { return ScrollsAcross() ? kScrollBarPixels : 0; }

// Cuts the height down to whole rows, but never below one. With rows of 13 pixels and no scroll
// bar, 100 pixels leave 96 inside the borders, so 7 rows and a height of 91 + 4 = 95.
void ListBox::AdjustSize(float&, float& height) const {
  if (!l_.integralHeight) return;
  int32_t row = std::max(1, ItemHeightPixels());
  int32_t px = int32_t(std::lround(height / kTwipsPerPixel)) - 2 * kBorder - barPixels();
  int32_t rows = std::max(1, px / row);
  height = float((rows * row + 2 * kBorder + barPixels()) * kTwipsPerPixel);
}

void ListBox::setIntegralHeight(bool v) {
  // Hands the present height back to setHeight so that the changed setting bears on it at once.
  if (Assign(l_.integralHeight, v)) setHeight(Height());
}

void ListBox::AddItem(const std::string& item, int32_t index) {
  int32_t at = items_.Add(item, index, l_.sorted);
  newIndex_ = at;
  // Keeps the same entry current: with entry 2 current, an insertion at 1 makes it 3. A -1 stays,
  // as the place is never negative.
  if (listIndex_ >= at) ++listIndex_;
  if (anchor_ >= at) ++anchor_;
  EntriesAdded();
}

void ListBox::RemoveItem(int32_t index) {
  // Comes first because it raises on a bad index, before any of the indexes below have moved.
  items_.Remove(index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  // An anchor at 4 becomes 3 when entry 2 goes, and -1 when entry 4 itself goes.
  if (anchor_ >= index) anchor_ = anchor_ == index ? -1 : anchor_ - 1;
  newIndex_ = -1;
  clampTop();
  Changed();
}

void ListBox::Clear() {
  items_.Clear();
  listIndex_ = newIndex_ = anchor_ = -1;
  topIndex_ = 0;
  Changed();
}

// Unlike items_.At, gives "" outside the entries; Text() relies on this when no entry is current.
std::string ListBox::List(int32_t index) const {
  if (index < 0 || index >= items_.Count()) return {};
  return items_.At(index).text;
}

void ListBox::setList(int32_t index, std::string text) {
  items_.setText(index, std::move(text));
  Changed();
}

void ListBox::setListIndex(int32_t v) {
  if (v < -1 || v >= items_.Count()) automation::Raise(automation::errInvalidProperty);
  // In single selection the current entry can be unselected, for instance after a change from a
  // multiple mode. Setting it again must then go on and select it.
  if (v == listIndex_ && (l_.multiSelect || v < 0 || items_.At(v).selected)) return;
  listIndex_ = v;
  if (l_.multiSelect == 0) {
    // With v at -1 no index matches, so this clears the selection. In the multiple modes the
    // selected marks stay and only the current entry moves.
    for (int32_t i = 0; i < items_.Count(); ++i) items_.At(i).selected = i == v;
    ++selectionRevision_;
  }
  showEntry(v);
  Changed();
  Click();
}

// Scrolls no further than needed: with 5 rows from entry 0, showing entry 7 makes 3 the first, so
// 3 to 7 are in view. A negative index is ignored.
void ListBox::showEntry(int32_t index) {
  if (index < 0) return;
  if (index < topIndex_) topIndex_ = index;
  int32_t rows = std::max(1, VisibleRows());
  if (index >= topIndex_ + rows) topIndex_ = index - rows + 1;
}

void ListBox::setSelected(int32_t index, bool v) {
  auto& item = items_.At(index);
  if (l_.multiSelect == 0) {
    // Single selection goes through setListIndex, which unselects the other entries and raises
    // Click itself.
    if (v) setListIndex(index);
    else if (item.selected) {
      item.selected = false;
      ++selectionRevision_;
      listIndex_ = -1;
      Changed();
      Click();
    }
    return;
  }
  if (item.selected == v) return;
  item.selected = v;
  ++selectionRevision_;
  // The entry becomes current even when it is being unselected.
  listIndex_ = index;
  Changed();
  Click();
}

// Counted afresh on each call, so no stored total has to follow the selection.
int32_t ListBox::SelCount() const {
  return int32_t(std::count_if(items_.Items().begin(), items_.Items().end(), [](auto& i) { return i.selected; }));
}

void ListBox::setMultiSelect(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  Assign(l_.multiSelect, v);
}

void ListBox::clampTop() {
  // With 10 entries and 4 rows the last allowed top is 6; with 3 entries it is 0, which keeps the
  // bounds of clamp in order.
  int32_t last = std::max(0, items_.Count() - std::max(1, VisibleRows()));
  topIndex_ = std::clamp(topIndex_, 0, last);
}

void ListBox::setTopIndex(int32_t v) {
  // 0 is accepted in an empty list. With 10 entries and 4 rows, 9 is accepted and cut to 6, while
  // 10 raises.
  if (v < 0 || (v > 0 && v >= items_.Count())) automation::Raise(automation::errInvalidProperty);
  topIndex_ = v;
  clampTop();
  Changed();
}

void ListBox::setHorizontalExtent(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(l_.horizontalExtent, v);
}

// A disabled list or an index outside the entries is ignored rather than raised.
void ListBox::UserSelect(int32_t index, int16_t shift) {
  if (!Enabled() || index < 0 || index >= items_.Count()) return;
  if (l_.multiSelect == 1) {
    setSelected(index, !items_.At(index).selected);
  } else if (l_.multiSelect == 2) {
    int32_t from = (shift & vbShiftMask) && anchor_ >= 0 ? anchor_ : index;
    // A plain click or any click with Shift replaces the selection by the range; Ctrl alone
    // toggles one entry. Without Shift or an anchor the range is the entry itself.
    if (!(shift & (vbShiftMask | vbCtrlMask)) || (shift & vbShiftMask)) {
      for (int32_t i = 0; i < items_.Count(); ++i)
        items_.At(i).selected = i >= std::min(from, index) && i <= std::max(from, index);
    } else {
      items_.At(index).selected = !items_.At(index).selected;
    }
    ++selectionRevision_;
    // Shift leaves the anchor, so ranges can be redrawn from it: from anchor 2, a click at 5
    // selects 2 to 5 and a next one at 1 selects 1 to 2.
    if (!(shift & vbShiftMask)) anchor_ = index;
    listIndex_ = index;
    Changed();
    Click();
  } else {
    setListIndex(index);
  }
}

// The list must not be empty, or clamp would get an upper bound of -1; both callers check this.
void ListBox::moveTo(int32_t index, int16_t shift) {
  index = std::clamp(index, 0, items_.Count() - 1);
  const bool focusOnly = l_.multiSelect == 1 || (l_.multiSelect == 2 && (shift & vbCtrlMask) && !(shift & vbShiftMask));
  if (l_.multiSelect == 0) {
    setListIndex(index);
  } else if (focusOnly) {
    if (index == listIndex_) return;
    listIndex_ = index;
    showEntry(index);
    // Moving the focus alone selects nothing, so no Click is raised.
    Changed();
  } else {
    // Ctrl is dropped here, so Ctrl+Shift extends the range as Shift does. UserSelect does not
    // scroll, hence the call after it.
    UserSelect(index, int16_t(shift & vbShiftMask));
    showEntry(index);
  }
}

bool ListBox::UserNavigate(int16_t keyCode, int16_t shift) {
  const int32_t count = items_.Count();
  const int32_t at = listIndex_, page = std::max(1, VisibleRows() - 1);
  int32_t to = 0;
  switch (keyCode) {
    case vbKeyUp:
    case vbKeyLeft: to = at - 1; break;
    case vbKeyDown:
    case vbKeyRight: to = at + 1; break;
    case vbKeyHome: to = 0; break;
    case vbKeyEnd: to = count - 1; break;
    case vbKeyPageUp: to = at - page; break;
    case vbKeyPageDown: to = at + page; break;
    case vbKeySpace:
      if (!Enabled() || at < 0 || at >= count) return true;
      if (l_.multiSelect == 1) setSelected(at, !items_.At(at).selected);
      else if (l_.multiSelect == 2) UserSelect(at, int16_t(shift & vbCtrlMask));
      return true;
    default: return false;
  }
  // With no current entry, every moving key but End goes to the first. Targets past either end are
  // cut by moveTo. A disabled or empty list still reports the key as handled.
  if (Enabled() && count > 0) moveTo(at < 0 && keyCode != vbKeyEnd ? 0 : to, shift);
  return true;
}

void ListBox::UserSeek(const std::string& ch) {
  const int32_t count = items_.Count();
  if (!Enabled() || ch.empty() || count == 0) return;
  // Folds ASCII letters only; other bytes must match exactly.
  auto fold = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
  };
  const std::string want = fold(ch);
  for (int32_t k = 1; k <= count; ++k) {
    // With 5 entries and 3 current, the order is 4, 0, 1, 2, 3, so the current entry is tried
    // last.
    const int32_t i = ((listIndex_ < 0 ? -1 : listIndex_) + k) % count;
    if (fold(items_.At(i).text.substr(0, want.size())) == want) {
      moveTo(i, 0);
      return;
    }
  }
}

// Copies settings only: entries, selection and scroll position stay as they are. The other control
// must be a ListBox.
void ListBox::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  l_ = dynamic_cast<const ListBox&>(other).l_;
  Changed();
}

const automation::MemberTable& ListBox::Members() const {
  using automation::Arg;
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<ListBox>()
          .inherit(Control::Members())
          .sub("AddItem", 1,
               [](ListBox& c, Args& a) {
                 // A left out or empty index becomes -1, which lets the list choose the place: the
                 // end, or the sorted position.
                 Variant i = automation::OptArg(a, 1);
                 c.AddItem(CStr(Arg(a, 0)), i.IsEmpty() || i.IsMissing() ? -1 : CLng(i));
               })
          .sub("RemoveItem", 2, [](ListBox& c, Args& a) { c.RemoveItem(CLng(Arg(a, 0))); })
          .sub("Clear", 3, [](ListBox& c, Args&) { c.Clear(); })
          .readonly("ListCount", 4, [](ListBox& c) { return c.ListCount(); })
          .indexed(
              "List", 5, [](ListBox& c, Args& a) { return c.List(CLng(Arg(a, 0))); },
              [](ListBox& c, Args& a) { c.setList(CLng(Arg(a, 0)), CStr(Arg(a, 1))); })
          .indexed(
              "ItemData", 6, [](ListBox& c, Args& a) { return c.ItemData(CLng(Arg(a, 0))); },
              [](ListBox& c, Args& a) { c.setItemData(CLng(Arg(a, 0)), CLng(Arg(a, 1))); })
          .indexed(
              "Selected", 7, [](ListBox& c, Args& a) { return c.Selected(CLng(Arg(a, 0))); },
              [](ListBox& c, Args& a) { c.setSelected(CLng(Arg(a, 0)), CBool(Arg(a, 1))); })
          .prop(
              "ListIndex", 8, [](ListBox& c) { return c.ListIndex(); },
              [](ListBox& c, const Variant& v) { c.setListIndex(CLng(v)); })
          .prop(
              "TopIndex", 9, [](ListBox& c) { return c.TopIndex(); },
              [](ListBox& c, const Variant& v) { c.setTopIndex(CLng(v)); })
          .readonly("NewIndex", 10, [](ListBox& c) { return c.NewIndex(); })
          .readonly("SelCount", 11, [](ListBox& c) { return c.SelCount(); })
          .readonly("Text", 0, [](ListBox& c) { return c.Text(); })
          .prop(
              "MultiSelect", 12, [](ListBox& c) { return c.MultiSelect(); },
              [](ListBox& c, const Variant& v) { c.setMultiSelect(CInt(v)); })
          .prop(
              "IntegralHeight", 13, [](ListBox& c) { return c.IntegralHeight(); },
              [](ListBox& c, const Variant& v) { c.setIntegralHeight(CBool(v)); })
          .build();
  return table;
}

}  // namespace forms
