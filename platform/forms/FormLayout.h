// Laying out the controls of a dialog in code, at their design positions.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Frame.h"

namespace forms {

// A dialog as designed: its name, its border style and its client area
// in twips, hidden until it is shown.
inline void DesignDialog(forms::Form& form, const char* name, int16_t borderStyle, float clientWidth,
                         float clientHeight) {
  form.setName(name);
  form.setBorderStyle(borderStyle);
  form.setVisible(false);
  form.setClientSize(clientWidth, clientHeight);
}

// A new control of the parent, moved to its design place (twips).
template <class T>
std::shared_ptr<T> Place(forms::Control& parent, const char* name, float left, float top, float width, float height) {
  auto c = parent.Add<T>(name);
  c->Move(left, top, width, height);
  return c;
}

// A frame without a border, at its design place: a tab's page or a panel
// that a choice shows; hidden when shown is false.
inline std::shared_ptr<forms::Frame> Panel(forms::Control& parent, const char* name, float left, float top, float width,
                                           float height, bool shown = true) {
  auto f = Place<forms::Frame>(parent, name, left, top, width, height);
  f->setBorderStyle(0);
  if (!shown) f->setVisible(false);
  return f;
}

// One row of a frame's placement table: the member that receives the new
// control (of the member's own class), the control's name, its design place
// in twips and, for a kind with a caption, the caption set once it is placed.
class Placement {
 public:
  template <class T>
  Placement(std::shared_ptr<T>& slot, const char* name, float left, float top, float width, float height)
      : place_([&slot, name, left, top, width, height](forms::Control& parent) {
          slot = Place<T>(parent, name, left, top, width, height);
        }) {}

  template <class T>
  requires requires(T& c) { c.setCaption(std::string()); }
  Placement(std::shared_ptr<T>& slot, const char* name, float left, float top, float width, float height,
            const char* caption)
      : place_([&slot, name, left, top, width, height, caption](forms::Control& parent) {
          slot = Place<T>(parent, name, left, top, width, height);
          slot->setCaption(caption);
        }) {}

  void In(forms::Control& parent) const { place_(parent); }

 private:
  std::function<void(forms::Control&)> place_;
};

// Places the table's controls in the parent, in the table's order.
inline void PlaceAll(forms::Control& parent, std::initializer_list<Placement> table) {
  for (const Placement& p : table) p.In(parent);
}

}  // namespace forms
