// An empty control of the library: it has no members of its own.
#pragma once

#include <string>

#include "forms/UserControl.h"

namespace pagewell {

class Focus : public forms::UserControl {
 public:
  // Given the focus by code only; Tab passes it by.
  Focus() : forms::UserControl("Focus") { setTabStop(false); }
  std::string ClassName() const override { return "Focus"; }
};

}  // namespace pagewell
