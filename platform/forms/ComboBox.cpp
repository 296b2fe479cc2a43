#include "forms/ComboBox.h"

#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"

namespace forms {

using automation::Args;
using automation::Variant;

ComboBox::ComboBox() : ComboBox("ComboBox") {}

ComboBox::ComboBox(std::string className) : Control(std::move(className)) {
  setDefaultColors(vbWindowText, vbWindowBackground);
}

// The closed box is as high as its font allows.
void ComboBox::AdjustSize(float&, float& height) const {
  if (c_.style == 1) return;
  height = float((Metrics().Height(ToGdiFont(Font()->Spec())) + 8) * kTwipsPerPixel);
}

void ComboBox::setStyle(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  if (Assign(c_.style, v)) setHeight(Height());
}

void ComboBox::AddItem(const std::string& item, int32_t index) {
  int32_t at = items_.Add(item, index, c_.sorted);
  newIndex_ = at;
  if (listIndex_ >= at) ++listIndex_;
  EntriesAdded();
}

void ComboBox::RemoveItem(int32_t index) {
  items_.Remove(index);
  if (listIndex_ == index) {
    listIndex_ = -1;
    if (c_.style == 2) setTextValue("");
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  newIndex_ = -1;
  Changed();
}

void ComboBox::Clear() {
  items_.Clear();
  listIndex_ = newIndex_ = -1;
  setTextValue("");
  Changed();
}

std::string ComboBox::List(int32_t index) const {
  if (index < 0 || index >= items_.Count()) return {};
  return items_.At(index).text;
}

void ComboBox::setList(int32_t index, std::string text) {
  items_.setText(index, std::move(text));
  if (index == listIndex_) setTextValue(items_.At(index).text);
  Changed();
}

void ComboBox::setTextValue(std::string v) {
  if (v == text_) return;
  text_ = std::move(v);
  Changed();
  if (c_.style != 2) Change();
}

void ComboBox::setListIndex(int32_t v) {
  if (v < -1 || v >= items_.Count()) automation::Raise(automation::errInvalidProperty);
  if (v == listIndex_) return;
  listIndex_ = v;
  setTextValue(v < 0 ? std::string() : items_.At(v).text);
  Changed();
  Click();
}

void ComboBox::setText(const std::string& v) {
  if (c_.style == 2) {
    int32_t i = items_.FindExact(v);
    if (i < 0) automation::Raise(383, "", "'Text' property is read-only");
    setListIndex(i);
    return;
  }
  setTextValue(v);
  int32_t i = items_.FindExact(v);
  if (i >= 0 && items_.At(i).text == v) {
    listIndex_ = i;
    Changed();
  } else if (listIndex_ >= 0 && items_.At(listIndex_).text != v) {
    listIndex_ = -1;
    Changed();
  }
}

void ComboBox::UserSelect(int32_t index) {
  if (Enabled() && index >= 0 && index < items_.Count()) setListIndex(index);
}

void ComboBox::UserEditText(const std::string& text) {
  if (Enabled() && c_.style != 2) setText(text);
}

void ComboBox::UserDropDown() {
  if (Enabled()) DropDown();
}

void ComboBox::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  c_ = dynamic_cast<const ComboBox&>(other).c_;
  Changed();
}

const automation::MemberTable& ComboBox::Members() const {
  using automation::Arg;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<ComboBox>()
          .inherit(Control::Members())
          .prop(
              "Text", 0, [](ComboBox& c) { return c.Text(); },
              [](ComboBox& c, const Variant& v) { c.setText(CStr(v)); })
          .sub("AddItem", 1,
               [](ComboBox& c, Args& a) {
                 Variant i = automation::OptArg(a, 1);
                 c.AddItem(CStr(Arg(a, 0)), i.IsEmpty() || i.IsMissing() ? -1 : CLng(i));
               })
          .sub("RemoveItem", 2, [](ComboBox& c, Args& a) { c.RemoveItem(CLng(Arg(a, 0))); })
          .sub("Clear", 3, [](ComboBox& c, Args&) { c.Clear(); })
          .readonly("ListCount", 4, [](ComboBox& c) { return c.ListCount(); })
          .indexed(
              "List", 5, [](ComboBox& c, Args& a) { return c.List(CLng(Arg(a, 0))); },
              [](ComboBox& c, Args& a) { c.setList(CLng(Arg(a, 0)), CStr(Arg(a, 1))); })
          .indexed(
              "ItemData", 6, [](ComboBox& c, Args& a) { return c.ItemData(CLng(Arg(a, 0))); },
              [](ComboBox& c, Args& a) { c.setItemData(CLng(Arg(a, 0)), CLng(Arg(a, 1))); })
          .prop(
              "ListIndex", 8, [](ComboBox& c) { return c.ListIndex(); },
              [](ComboBox& c, const Variant& v) { c.setListIndex(CLng(v)); })
          .readonly("NewIndex", 10, [](ComboBox& c) { return c.NewIndex(); })
          .prop(
              "Style", 11, [](ComboBox& c) { return c.Style(); },
              [](ComboBox& c, const Variant& v) { c.setStyle(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
