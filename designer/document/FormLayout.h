// Laying out the controls of a dialog in code, at their design positions.
#pragma once

#include <memory>

#include "forms/Control.h"

namespace designer {

// A new control of the parent, moved to its design place (twips).
template <class T>
std::shared_ptr<T> Place(forms::Control& parent, const char* name, float left, float top, float width,
                         float height) {
  auto c = parent.Add<T>(name);
  c->Move(left, top, width, height);
  return c;
}

}  // namespace designer
