// The kinds of the undo steps, which every area that records a step names:
// a step's Category. The four values a step holds mean what its kind says.
#pragma once

#include <cstdint>

namespace designer {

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

}  // namespace designer
