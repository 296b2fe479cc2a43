// An empty control of the library: it has no members of its own.
#pragma once

#include <string>

#include "forms/UserControl.h"

namespace pagewell {

class dCombo : public forms::UserControl {
 public:
  dCombo() : forms::UserControl("dCombo") {}
  std::string ClassName() const override { return "dCombo"; }
};

}  // namespace pagewell
