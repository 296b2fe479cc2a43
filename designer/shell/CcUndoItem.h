// One recorded undo step: its kind and four values whose meaning depends on
// the kind. A value holding an object holds it by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "model/UndoKind.h"

namespace designer {

class CcUndoItem : public automation::Dispatch {
 public:
  int16_t Category = 0;
  automation::Variant DataName, DataItem, Data, OldData;

  // A new record with the same values; objects are shared, not copied.
  std::shared_ptr<CcUndoItem> Copy() const { return std::make_shared<CcUndoItem>(*this); }

  std::string ClassName() const override { return "CcUndoItem"; }
};

}  // namespace designer
