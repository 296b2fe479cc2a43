// The class numbers of the drawing XML and a class factory for them.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"
#include "persist/IClassLookup.h"

namespace plotboard {

// A new object of the drawing class with that number (2 to 11), or nullptr.
// Number 1 is the control, which only the control itself can answer.
automation::ObjectPtr CreateDrawingClass(int32_t ucid);

// A factory of the drawing XML: the classes above and, for number 1, the
// given control (none when nullptr).
class DrawingLookup : public keepsack::IClassLookup {
 public:
  explicit DrawingLookup(automation::ObjectPtr control = nullptr) : control_(std::move(control)) {}
  automation::ObjectPtr CreateClass(int32_t& lUCID) override;

 private:
  automation::ObjectPtr control_;
};

}  // namespace plotboard
