// The input control of a choice from drop-down lists: list-only combo boxes
// stacked one below the other, each with an optional caption in a rich label
// to its left, and one action list per entry.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/ComboBox.h"
#include "inputcontrols/CaptionedFields.h"

namespace pagewell {

// The actions of one entry of one field.
struct ItemAction {
  int16_t idx = 0;
  int16_t idxItem = 0;
  std::string strAction;
};

class Combo : public CaptionedFields<forms::ComboBox> {
 public:
  Combo();

  int16_t CtlID() const override { return int16_t(ControlID::Combo); }
  void setElementHeight(int16_t v);
  void setElementWidth(int16_t v);
  std::string Caption(int16_t idx) const;
  void setCaption(int16_t idx, const std::string& text) override;
  // The widest entry's field, not the field column set.
  int16_t FieldWidth() const { return mintMaxItemWidth; }
  void setArrayCount(int16_t n);
  bool IsEmpty() const;
  std::string Selected(int16_t idx) const;
  void setSelected(int16_t idx, const std::string& text);
  std::string Action(int16_t idx, int16_t idxItem) const;
  void setAction(int16_t idx, int16_t idxItem, const std::string& text);
  void setForeColor(forms::OleColor v);
  void setBackColor(forms::OleColor v);
  bool Show() const { return fields_(0).ListCount() > 0; }

  void Clear();
  void AddItem(int16_t idx, const std::string& vNewData);
  int16_t ItemCount(int16_t idx) const;
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void SetSelectedOption(const std::string& strItem);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction() const;

  PAGEWELL_KIND_HANDLERS

 private:
  // What the layout in Paint reads and what it leaves: the control's size,
  // the widths it keeps, the font and caption the caption width is measured
  // from, and each field's and label's place, text and auto-size.
  struct Layout {
    struct Row {
      float fieldLeft, fieldTop, fieldWidth, fieldHeight;
      float labelLeft, labelTop, labelWidth, labelHeight;
      std::string text;
      bool autoSize;
      friend bool operator==(const Row&, const Row&) = default;
    };
    float width, height;
    int16_t captionWidth, fieldWidth, maxItemWidth, maxCaptionWidth;
    forms::FontSpec font;
    std::string captionTip;
    std::vector<Row> rows;
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  Layout LayoutNow() const;

  // keepSameLayout: a layout that still stands as the last Paint left it is
  // only repainted.
  void Paint(bool keepSameLayout = false);
  // Chooses every entry of list box i equal to text, so the last one ends chosen.
  void ChooseEqual(forms::ComboBox& list, const std::string& text);
  std::vector<ItemAction> mActions;
  int16_t mintActionCount = 0;
  bool mblnRecordUsed = false;
  bool mblnItemAdded = false;
  int16_t mintMaxItemWidth = 0;
  // The layout as the last Paint left it; none while a Paint is under way or
  // after one failed.
  std::optional<Layout> mLaidOut;
};

}  // namespace pagewell
