// The list view in report view: column headers with texts and widths, and
// rows (list items) with a text, sub-item texts for the further columns and
// a tag. A click on a row selects it and raises ItemClick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/KeyedItems.h"

namespace forms {

class ListView;

enum ListViewView : int16_t { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };

class ColumnHeader : public KeyedItem {
 public:
  ColumnHeader(ListView* view, std::string key, std::string text, float width);
  const std::string& Text() const { return text_; }
  void setText(std::string v);
  // In twips; a negative width raises 380.
  float Width() const { return width_; }
  void setWidth(float v);

 private:
  friend class ColumnHeaders;
  friend class ListView;
  ListView* view_;
  std::string text_;
  float width_;
};

class ListItem : public KeyedItem, public std::enable_shared_from_this<ListItem> {
 public:
  ListItem(ListView* view, std::string key, std::string text);
  const std::string& Text() const { return text_; }
  void setText(std::string v);
  // The text of column index + 1 (1 up to the column count less one; 380
  // outside).
  std::string SubItems(int32_t index) const;
  void setSubItems(int32_t index, std::string text);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string v) { tag_ = std::move(v); }
  bool Selected() const;
  void setSelected(bool v);
  // The row's top in the list (twips from the control's top, less the rows
  // scrolled out above) and its height.
  float Top() const;
  float Height() const;
  // The list view the row is in; nullptr once it was removed.
  ListView* View() const { return view_; }

 private:
  friend class ListViewItems;
  friend class ListView;
  void checkSubItem(int32_t index) const;
  ListView* view_;
  std::string text_;
  std::vector<std::string> subItems_;
  std::string tag_;
};

class ColumnHeaders {
 public:
  explicit ColumnHeaders(ListView& view) : view_(view) {}
  // At a 1-based position (0 for the end), with a width in twips (380 when
  // negative).
  std::shared_ptr<ColumnHeader> Add(int32_t index = 0, const std::string& key = "", const std::string& text = "",
                                    float width = 1440);
  int32_t Count() const { return all_.Count(); }
  std::shared_ptr<ColumnHeader> Item(const automation::Variant& indexOrKey) const { return all_.Item(indexOrKey); }
  void Remove(const automation::Variant& indexOrKey);
  void Clear();
  const std::vector<std::shared_ptr<ColumnHeader>>& All() const { return all_.All(); }

 private:
  ListView& view_;
  KeyedItems<ColumnHeader> all_;
};

class ListViewItems {
 public:
  explicit ListViewItems(ListView& view) : view_(view) {}
  // At a 1-based position (0 for the end). A key already used raises 35602,
  // a key that reads as a number 35603 when the view refuses those; nothing
  // is added then.
  std::shared_ptr<ListItem> Add(int32_t index = 0, const std::string& key = "", const std::string& text = "");
  int32_t Count() const { return all_.Count(); }
  std::shared_ptr<ListItem> Item(const automation::Variant& indexOrKey) const { return all_.Item(indexOrKey); }
  void Remove(const automation::Variant& indexOrKey);
  void Clear();
  const std::vector<std::shared_ptr<ListItem>>& All() const { return all_.All(); }

 private:
  ListView& view_;
  KeyedItems<ListItem> all_;
};

class ListView : public Control {
 public:
  ListView();
  ~ListView() override;
  int16_t View() const { return view_; }
  void setView(int16_t v);
  // Report view without the row of column headers.
  bool HideColumnHeaders() const { return hideHeaders_; }
  void setHideColumnHeaders(bool v);
  // Whether row keys that read as numbers are refused (off at first).
  bool NumberKeysRefused() const { return numberKeysRefused_; }
  void setNumberKeysRefused(bool v) { numberKeysRefused_ = v; }
  forms::ColumnHeaders& ColumnHeaders() { return columns_; }
  const forms::ColumnHeaders& ColumnHeaders() const { return columns_; }
  ListViewItems& ListItems() { return items_; }
  const ListViewItems& ListItems() const { return items_; }
  // The selected row, or nullptr.
  std::shared_ptr<ListItem> SelectedItem() const { return selected_.lock(); }
  // Selects a row of this view (5 for another's), nullptr for none.
  void setSelectedItem(const std::shared_ptr<ListItem>& item);

  automation::Event<ListItem&> ItemClick;

  // Report rows are all RowHeight() high (kRowHeight unless set), under a
  // row of headers HeaderHeight() high (0 when hidden); twips from the
  // control's top.
  static constexpr float kRowHeight = 285;
  static constexpr float kHeaderHeight = 330;
  float RowHeight() const { return rowHeight_; }
  // A height of 15 twips or less raises 380.
  void setRowHeight(float v);
  float HeaderHeight() const { return hideHeaders_ ? 0 : kHeaderHeight; }
  // What a report list with headers takes beside its rows' height: the
  // header row and the frame above and below. The window system installs
  // its own; without one it is kReportChrome.
  static constexpr float kReportChrome = 340;
  static float ReportChrome();
  static void SetReportChrome(float twips);
  // The top of the row at a 1-based position, less the rows scrolled out above.
  float RowTop(int32_t index) const { return HeaderHeight() + float(index - TopIndex()) * rowHeight_; }

  // The 1-based position of the first visible row (1 when not scrolled, or
  // with no rows); set by the window as the list scrolls, kept within the rows.
  int32_t TopIndex() const;
  void setTopIndex(int32_t v);
  // The horizontal scroll bar's range and position, as the window reports
  // them (0, 0 and 0 while the columns fit), and the width the list shows
  // of its columns in the same units (the page; 0 when not told). The range
  // ends where the last page begins, so range plus page is the columns' width.
  int32_t HScrollMin() const { return hMin_; }
  int32_t HScrollMax() const { return hMax_; }
  int32_t HScrollPos() const { return hPos_; }
  int32_t HScrollPage() const { return hPage_; }
  void SetHScroll(int32_t minimum, int32_t maximum, int32_t position, int32_t page = 0);
  // The row at a height (twips from the control's top), or nullptr.
  std::shared_ptr<ListItem> HitTest(float y) const;

  // A person clicks a row: it becomes the selected one, then ItemClick.
  void UserItemClick(ListItem& item);

  // Counts the changes of columns, rows and texts (Revision) and of the
  // selection (SelectionRevision), for a view.
  uint64_t Revision() const { return revision_; }
  uint64_t SelectionRevision() const { return selection_; }

 private:
  friend class ColumnHeader;
  friend class ListItem;
  friend class forms::ColumnHeaders;
  friend class ListViewItems;
  void contentChanged();
  int16_t view_ = lvwIcon;
  bool hideHeaders_ = false;
  bool numberKeysRefused_ = false;
  forms::ColumnHeaders columns_{*this};
  ListViewItems items_{*this};
  std::weak_ptr<ListItem> selected_;
  uint64_t revision_ = 0, selection_ = 0;
  float rowHeight_ = kRowHeight;
  int32_t topIndex_ = 1;
  int32_t hMin_ = 0, hMax_ = 0, hPos_ = 0, hPage_ = 0;
};

}  // namespace forms
