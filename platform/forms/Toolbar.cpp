/*
 * Passes changes of the buttons on to the toolbar that shows them: a setter stores its value, then
 * calls contentChanged through the button's raw bar_ pointer, which raises the revision and calls
 * Changed. That pointer is nulled when a button is removed or the toolbar is destroyed, so a
 * button still held elsewhere goes on storing values without touching the toolbar. A click enters
 * through UserButtonClick, which flips a check button and then raises ButtonClick.
 */
#include "forms/Toolbar.h"

#include "automation/Error.h"

namespace forms {

ToolbarButton::ToolbarButton(Toolbar* bar, std::string key, std::string caption, int16_t style,
                             automation::Variant image)
    : KeyedItem(std::move(key)), bar_(bar), caption_(std::move(caption)), style_(style), image_(std::move(image)) {}

void ToolbarButton::setCaption(std::string v) {
  caption_ = std::move(v);
  if (bar_) bar_->contentChanged();
}

void ToolbarButton::setValue(int16_t v) {
  if (v != tbrUnpressed && v != tbrPressed) automation::Raise(automation::errInvalidProperty);
  value_ = v;
  if (bar_) bar_->contentChanged();
}

void ToolbarButton::setEnabled(bool v) {
  enabled_ = v;
  if (bar_) bar_->contentChanged();
}

void ToolbarButton::setToolTipText(std::string v) {
  toolTip_ = std::move(v);
  if (bar_) bar_->contentChanged();
}

std::shared_ptr<ToolbarButton> ToolbarButtons::Add(int32_t index, const std::string& key, const std::string& caption,
                                                   int16_t style, automation::Variant image) {
  if (style != tbrDefault && style != tbrCheck && style != tbrSeparator)
    automation::Raise(automation::errInvalidProperty);
  const int32_t at = index == 0 ? all_.Count() + 1 : index;
  // Checked before the button is made, so a refused position or key leaves the buttons and the
  // revision as they were. With 3 buttons, index 0 becomes position 4.
  all_.CheckInsert(at, key);
  auto button = std::make_shared<ToolbarButton>(&bar_, key, caption, style, std::move(image));
  all_.Insert(at, button);
  bar_.contentChanged();
  return button;
}

void ToolbarButtons::Remove(const automation::Variant& indexOrKey) {
  all_.Erase(all_.Item(indexOrKey)->Index())->bar_ = nullptr;
  bar_.contentChanged();
}

Toolbar::Toolbar() : Control("Toolbar") {}

Toolbar::~Toolbar() {
  for (const auto& b : buttons_.All()) b->bar_ = nullptr;
}

void Toolbar::contentChanged() {
  ++revision_;
  Changed();
}

void Toolbar::setImageList(std::shared_ptr<forms::ImageList> list) {
  imageList_ = std::move(list);
  contentChanged();
}

std::shared_ptr<forms::Picture> Toolbar::PictureOf(const ToolbarButton& button) const {
  return imageList_ ? imageList_->PictureOf(button.Image()) : nullptr;
}

void Toolbar::UserButtonClick(ToolbarButton& button) {
  if (!Enabled() || !button.Enabled() || button.Style() == tbrSeparator || button.bar_ != this) return;
  // The value flips before the event, so a ButtonClick handler already reads the new state.
  if (button.Style() == tbrCheck) button.setValue(button.Value() == tbrPressed ? tbrUnpressed : tbrPressed);
  ButtonClick(button);
}

}  // namespace forms
