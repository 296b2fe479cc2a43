// One recorded undo step: its kind and four values whose meaning depends on
// the kind. A value holding an object holds it by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace designer {

// The command kinds of the undo steps.
enum UndoKind : int16_t {
  undoDecision = 0,
  undoHeading = 1,
  undoOptsAndActs = 2,
  undoProperty = 3,
  undoDecisionAdded = 4,
  undoDecisionDeleted = 5,
  undoDecisionMoved = 6,
  undoPictureAdded = 7,
  undoPictureRemoved = 8,
  undoPictureRenamed = 9,
  undoListCreated = 10,
  undoListDeleted = 11,
  undoUnused = 12,
  undoListRenamed = 13,
  undoColumnInserted = 14,
  undoRowInserted = 15,
  undoCellEdited = 16,
  undoColumnDeleted = 17,
  undoRowDeleted = 18,
  undoColumnRenamed = 19,
};

class CcUndoItem : public automation::Dispatch {
 public:
  int16_t Category = 0;
  automation::Variant DataName, DataItem, Data, OldData;

  // A new record with the same values; objects are shared, not copied.
  std::shared_ptr<CcUndoItem> Copy() const { return std::make_shared<CcUndoItem>(*this); }

  std::string ClassName() const override { return "CcUndoItem"; }
};

}  // namespace designer
