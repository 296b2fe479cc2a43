// The toolbar: a row of keyed buttons showing pictures of an image list.
// A check button stays pressed until it is clicked again. A click on an
// enabled button of an enabled toolbar raises ButtonClick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "forms/Control.h"
#include "forms/ImageList.h"
#include "forms/KeyedItems.h"

namespace forms {

class Toolbar;

enum ButtonStyle : int16_t { tbrDefault = 0, tbrCheck = 1, tbrSeparator = 3 };
enum ButtonValue : int16_t { tbrUnpressed = 0, tbrPressed = 1 };

class ToolbarButton : public KeyedItem, public std::enable_shared_from_this<ToolbarButton> {
 public:
  ToolbarButton(Toolbar* bar, std::string key, std::string caption, int16_t style, automation::Variant image);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string v);
  int16_t Style() const { return style_; }
  // tbrUnpressed or tbrPressed (380 otherwise); setting it raises no event.
  int16_t Value() const { return value_; }
  void setValue(int16_t v);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(std::string v);
  // The picture's key or 1-based index in the toolbar's image list.
  const automation::Variant& Image() const { return image_; }
  // The toolbar the button is on; nullptr once it was removed.
  Toolbar* Bar() const { return bar_; }

 private:
  friend class ToolbarButtons;
  friend class Toolbar;
  Toolbar* bar_;
  std::string caption_;
  int16_t style_;
  int16_t value_ = tbrUnpressed;
  bool enabled_ = true;
  std::string toolTip_;
  automation::Variant image_;
};

class ToolbarButtons {
 public:
  explicit ToolbarButtons(Toolbar& bar) : bar_(bar) {}
  // At a 1-based position (0 for the end): 35600 outside 1..Count+1, 35602
  // for a key already used, 380 for a style other than tbrDefault, tbrCheck
  // and tbrSeparator.
  std::shared_ptr<ToolbarButton> Add(int32_t index = 0, const std::string& key = "", const std::string& caption = "",
                                     int16_t style = tbrDefault, automation::Variant image = {});
  int32_t Count() const { return all_.Count(); }
  std::shared_ptr<ToolbarButton> Item(const automation::Variant& indexOrKey) const { return all_.Item(indexOrKey); }
  void Remove(const automation::Variant& indexOrKey);
  const std::vector<std::shared_ptr<ToolbarButton>>& All() const { return all_.All(); }

 private:
  Toolbar& bar_;
  KeyedItems<ToolbarButton> all_;
};

class Toolbar : public Control {
 public:
  Toolbar();
  ~Toolbar() override;
  ToolbarButtons& Buttons() { return buttons_; }
  const ToolbarButtons& Buttons() const { return buttons_; }
  const std::shared_ptr<forms::ImageList>& ImageList() const { return imageList_; }
  void setImageList(std::shared_ptr<forms::ImageList> list);
  // The picture of a button, or nullptr (no list, no image, or one the
  // list does not hold).
  std::shared_ptr<forms::Picture> PictureOf(const ToolbarButton& button) const;

  automation::Event<ToolbarButton&> ButtonClick;

  // A person clicks a button: a check button changes its Value first.
  // Nothing happens for a separator or a disabled button or toolbar.
  void UserButtonClick(ToolbarButton& button);

  // Counts the changes of buttons, their texts, states and pictures.
  uint64_t Revision() const { return revision_; }

 private:
  friend class ToolbarButton;
  friend class ToolbarButtons;
  void contentChanged();
  ToolbarButtons buttons_{*this};
  std::shared_ptr<forms::ImageList> imageList_;
  uint64_t revision_ = 0;
};

}  // namespace forms
