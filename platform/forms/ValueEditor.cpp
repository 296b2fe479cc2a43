/*
 * Combines a text box, three buttons and a list into one editor and passes their events on as its
 * own. Opening or closing the list changes the editor's height, and the resize then places the
 * parts through layout. The flag dropped_ and the saved box height must therefore be right before
 * the height changes.
 */
#include "forms/ValueEditor.h"

#include <algorithm>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

namespace {
constexpr float kListHeight = 1200;
constexpr int16_t kEscape = 27;
}  // namespace

ValueEditor::ValueEditor() : Control("ValueEditor") {
  entry_ = Add<TextBox>("txtValue");
  for (const char* key : {"drop", "minus", "plus"}) {
    auto b = Add<CommandButton>(std::string("cmd_") + key);
    b->setCaption(std::string(key) == "drop" ? "v" : std::string(key) == "minus" ? "-" : "+");
    // Tabbing stays with the text box; the buttons are left to the mouse.
    b->setTabStop(false);
    b->setVisible(false);
    const std::string k = key;
    // The key is captured by value, since the handler outlives the loop.
    b->Click.connect([this, k] { ButtonClick(k); });
    buttons_.emplace_back(key, b);
  }
  list_ = Add<ListBox>("lstDrop");
  list_->setVisible(false);
  list_->setIntegralHeight(false);
  list_->Click.connect([this] {
    // A click with no entry selected keeps the text but still closes the list.
    if (list_->ListIndex() >= 0) entry_->setText(list_->Text());
    CloseUp();
  });
  entry_->KeyDown.connect([this](int16_t& key, int16_t shift) {
    // Listeners come first and may set the key to 0, which also holds back Abandon for Esc.
    KeyDown(key, shift);
    if (key == kEscape) {
      key = 0;
      Abandon();
    }
  });
}

const std::string& ValueEditor::Text() const { return entry_->Text(); }

void ValueEditor::setText(std::string v) { entry_->setText(std::move(v)); }

CommandButton* ValueEditor::Button(const std::string& key) const {
  for (const auto& [k, b] : buttons_)
    if (k == key) return b.get();
  return nullptr;
}

void ValueEditor::setButtons(const std::vector<std::string>& keys) {
  // All keys are checked before anything changes, so an unknown one leaves the present buttons
  // alone.
  for (const auto& k : keys)
    if (!Button(k)) automation::Raise(380);
  shown_ = keys;
  for (const auto& [k, b] : buttons_) b->setVisible(std::find(keys.begin(), keys.end(), k) != keys.end());
  layout();
}

void ValueEditor::DropDown() {
  // A second call would save the grown height as that of the box.
  if (dropped_) return;
  boxHeight_ = Height();
  dropped_ = true;
  list_->setVisible(true);
  setHeight(boxHeight_ + kListHeight);
}

void ValueEditor::CloseUp() {
  if (!dropped_) return;
  dropped_ = false;
  list_->setVisible(false);
  setHeight(boxHeight_);
}

void ValueEditor::Clear() {
  // Closed first, so that setButtons lays out the box at its own height.
  CloseUp();
  entry_->setText("");
  setButtons({});
  list_->Clear();
}

void ValueEditor::SetFocusToEntry() { entry_->SetFocus(); }

void ValueEditor::layout() {
  const float box = dropped_ ? boxHeight_ : Height();
  const float side = std::min(box, Width());
  float right = Width();
  // Square buttons are placed from the right: at width 2000 and height 300, "minus", "plus" puts
  // plus at 1700, minus at 1400, and the box gets 1400.
  for (auto k = shown_.rbegin(); k != shown_.rend(); ++k) {
    right -= side;
    Button(*k)->Move(std::max(0.0f, right), 0, side, box);
  }
  entry_->Move(0, 0, std::max(0.0f, right), box);
  list_->Move(0, box, Width(), dropped_ ? kListHeight : 0);
}

void ValueEditor::OnResize() {
  layout();
  Control::OnResize();
}

const automation::MemberTable& ValueEditor::Members() const {
  using automation::CStr;
  using automation::Variant;
  static const automation::MemberTable table = forms::Members<ValueEditor>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Text", 0, [](ValueEditor& c) { return Variant(c.Text()); },
                                                       [](ValueEditor& c, const Variant& v) { c.setText(CStr(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
