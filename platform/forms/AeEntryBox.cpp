#include "forms/AeEntryBox.h"

#include <algorithm>

#include "automation/Error.h"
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

bool AeEntryBox::AllowTyping() const { return !entry_->Locked(); }
void AeEntryBox::setAllowTyping(bool v) { entry_->setLocked(!v); }
int32_t AeEntryBox::SelStart() const { return entry_->SelStart(); }
void AeEntryBox::setSelStart(int32_t v) { entry_->setSelStart(v); }
int32_t AeEntryBox::SelLength() const { return entry_->SelLength(); }
void AeEntryBox::setSelLength(int32_t v) { entry_->setSelLength(v); }
int16_t AeEntryBox::BorderStyle() const { return borderStyle_; }
void AeEntryBox::setBorderStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  entry_->setBorderStyle(v);
  Assign(borderStyle_, v);
}

void AeEntryBox::AddButton(const std::string& key, int16_t picture) {
  const size_t at = keyed_.size();
  keyed_.push_back({key, picture});
  // Buttons are kept once made and only hidden when removed, so a handler
  // that removes them while a click of one runs frees nothing under it.
  if (at == keyedButtons_.size()) {
    auto b = Add<CommandButton>("cmdKeyed" + std::to_string(at + 1));
    b->setTabStop(false);
    b->Click.connect([this, at] {
      if (at < keyed_.size()) UserButtonClick(keyed_[at].Key);
    });
    keyedButtons_.push_back(b);
  }
  CommandButton& b = *keyedButtons_[at];
  b.setCaption(picture == 31 ? "\u25be" : picture == 9 ? "..." : picture == 14 ? "-" : picture == 13 ? "+" : key);
  b.setVisible(true);
  button_->setVisible(false);
  OnResize();
  Changed();
}

void AeEntryBox::RemoveButtons() {
  keyed_.clear();
  for (auto& b : keyedButtons_) b->setVisible(false);
  button_->setVisible(false);
  OnResize();
  Changed();
}

CommandButton* AeEntryBox::KeyedButton(const std::string& key) const {
  for (size_t i = 0; i < keyed_.size(); ++i)
    if (keyed_[i].Key == key) return keyedButtons_[i].get();
  return nullptr;
}

void AeEntryBox::UserButtonClick(const std::string& key) {
  if (!Enabled()) return;
  for (const EntryButton& b : keyed_)
    if (b.Key == key) {
      const EntryButton clicked = b;  // the handler may remove the buttons
      KeyedButtonClick(clicked);
      return;
    }
}

int32_t AeEntryBox::FindItem(const std::string& text) const {
  auto it = std::find(items_.begin(), items_.end(), text);
  return it == items_.end() ? -1 : int32_t(it - items_.begin());
}

void AeEntryBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) automation::Raise(381);
  items_.erase(items_.begin() + index);
  listIndex_ = -1;
  ++itemsRevision_;
  Changed();
}

void AeEntryBox::setSorted(bool v) {
  if (!Assign(sorted_, v)) return;
  ++itemsRevision_;
  Changed();
}

std::vector<std::string> AeEntryBox::ShownItems() const {
  std::vector<std::string> shown = items_;
  if (sorted_) std::stable_sort(shown.begin(), shown.end());
  return shown;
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
  Click();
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
  if (keyed_.empty()) {
    entry_->Move(0, 0, Width() - side, Height());
    button_->Move(Width() - side, 0, side, Height());
  } else {
    const float row = std::min(Width(), side * float(keyed_.size()));
    entry_->Move(0, 0, Width() - row, Height());
    float left = Width() - row;
    for (size_t i = 0; i < keyed_.size(); ++i) {
      keyedButtons_[i]->Move(left, 0, side, Height());
      left += side;
    }
  }
  Control::OnResize();
}

const automation::MemberTable& AeEntryBox::Members() const {
  using automation::CStr;
  using automation::Variant;
  static const automation::MemberTable table =
      forms::Members<AeEntryBox>()
          .inherit(Control::Members())
          .prop(
              "Text", 0, [](AeEntryBox& c) { return Variant(c.Text()); },
              [](AeEntryBox& c, const Variant& v) { c.setText(CStr(v)); })
          .readonly("ListCount", 1, [](AeEntryBox& c) { return c.ListCount(); })
          .sub("Clear", 2, [](AeEntryBox& c, automation::Args&) { c.Clear(); })
          .sub("AddItem", 3, [](AeEntryBox& c, automation::Args& a) { c.AddItem(CStr(automation::Arg(a, 0))); })
          .build();
  return table;
}

}  // namespace forms
