#include "forms/AeEntryBox.h"

#include <algorithm>

#include "forms/Members.h"

namespace forms {

AeEntryBox::AeEntryBox() : Control("AeEntryBox") {
  entry_ = Add<TextBox>("txtEntry");
  button_ = Add<CommandButton>("cmdButton");
  button_->setCaption("...");
  button_->setTabStop(false);
  button_->Click.connect([this] {
    ButtonClick();
    if (!items_.empty()) OpenList();
  });
  entry_->GotFocus.connect([this] { GotFocus(); });
  entry_->LostFocus.connect([this] {
    CloseList();
    LostFocus();
  });
  entry_->KeyDown.connect([this](int16_t& keyCode, int16_t shift) {
    KeyDown(keyCode, shift);
    StepList(keyCode);
  });
  entry_->KeyPress.connect([this](int16_t& keyAscii) { KeyPress(keyAscii); });
}

const std::string& AeEntryBox::Text() const { return entry_->Text(); }

void AeEntryBox::setText(std::string v) {
  entry_->setText(std::move(v));
  entry_->setSelStart(int32_t(CharCount(entry_->Text())));
}

void AeEntryBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  listOpen_ = false;
  ++itemsRevision_;
  Changed();
}

void AeEntryBox::AddItem(const std::string& text) {
  items_.push_back(text);
  ++itemsRevision_;
  Changed();
}

void AeEntryBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  listIndex_ = -1;
  listOpen_ = false;
  ++itemsRevision_;
  Changed();
}

void AeEntryBox::OpenList() {
  if (items_.empty()) return;
  auto it = std::find(items_.begin(), items_.end(), Text());
  listIndex_ = it == items_.end() ? 0 : int32_t(it - items_.begin());
  Assign(listOpen_, true);
  Changed();
}

void AeEntryBox::CloseList() { Assign(listOpen_, false); }

void AeEntryBox::SetFocus() { entry_->SetFocus(); }

void AeEntryBox::UserPick(int32_t index) {
  if (!Enabled() || index < 0 || index >= ListCount()) return;
  listIndex_ = index;
  listOpen_ = false;
  setText(items_[size_t(index)]);
  Changed();
}

void AeEntryBox::StepList(int16_t& keyCode) {
  if (!listOpen_ || (keyCode != vbKeyUp && keyCode != vbKeyDown)) return;
  const int32_t next = std::clamp(listIndex_ + (keyCode == vbKeyDown ? 1 : -1), 0, ListCount() - 1);
  listIndex_ = next;
  entry_->setText(items_[size_t(next)]);
  entry_->setSelStart(int32_t(CharCount(entry_->Text())));
  keyCode = 0;
  Changed();
}

void AeEntryBox::OnResize() {
  const float side = std::min(Height(), Width());
  entry_->Move(0, 0, Width() - side, Height());
  button_->Move(Width() - side, 0, side, Height());
  Control::OnResize();
}

const automation::MemberTable& AeEntryBox::Members() const {
  using automation::CStr;
  using automation::Variant;
  static const automation::MemberTable table =
      forms::Members<AeEntryBox>()
          .inherit(Control::Members())
          .prop("Text", 0, [](AeEntryBox& c) { return Variant(c.Text()); },
                [](AeEntryBox& c, const Variant& v) { c.setText(CStr(v)); })
          .readonly("ListCount", 1, [](AeEntryBox& c) { return c.ListCount(); })
          .sub("Clear", 2, [](AeEntryBox& c, automation::Args&) { c.Clear(); })
          .sub("AddItem", 3, [](AeEntryBox& c, automation::Args& a) { c.AddItem(CStr(automation::Arg(a, 0))); })
          .build();
  return table;
}

}  // namespace forms
