#include "forms/AeEntryBox.h"

#include <algorithm>

#include "forms/Members.h"

namespace forms {

AeEntryBox::AeEntryBox() : Control("AeEntryBox") {
  entry_ = Add<TextBox>("txtEntry");
  button_ = Add<CommandButton>("cmdButton");
  button_->setCaption("...");
  button_->setTabStop(false);
  button_->Click.connect([this] { ButtonClick(); });
}

const std::string& AeEntryBox::Text() const { return entry_->Text(); }

void AeEntryBox::setText(std::string v) { entry_->setText(std::move(v)); }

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
          .build();
  return table;
}

}  // namespace forms
