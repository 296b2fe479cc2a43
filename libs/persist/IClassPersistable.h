// What every class that the bag stores implements. A stored object is an
// automation::Dispatch that also derives from this interface.
#pragma once

#include <cstdint>

namespace keepsack {

class CKeepsack;

class IClassPersistable {
 public:
  virtual ~IClassPersistable() = default;
  // Calls ABag.WriteProperty once for every value the object stores, in a fixed order.
  virtual void WriteProperties(CKeepsack& ABag) = 0;
  // Calls ABag.ReadProperty for the same names, in the same order, and takes the values.
  virtual void ReadProperties(CKeepsack& ABag) = 0;
  // The class number within its factory, 0 or above.
  virtual int32_t UCID() const = 0;
};

}  // namespace keepsack
