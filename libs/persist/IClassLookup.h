// The class factory of a bag's owner, used when a graph is rebuilt.
#pragma once

#include <cstdint>

#include "automation/Variant.h"

namespace keepsack {

class IClassLookup {
 public:
  virtual ~IClassLookup() = default;
  // An object implementing IClassPersistable for the class number: a new one,
  // or one the owner already has, which the bag then fills in place; nullptr
  // for a number the factory does not know.
  virtual automation::ObjectPtr CreateClass(int32_t& lUCID) = 0;
};

}  // namespace keepsack
