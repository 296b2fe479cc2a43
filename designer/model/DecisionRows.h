// The rows of a decision's properties, as the properties window lists them,
// the printout and the test values name them and MDecisionDataUtil reads and
// writes them; what each row shows for a decision; and the one way another
// area puts a new value into a row.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"

namespace designer {

// The row numbers, which are also the string numbers of the captions.
enum PropertyRow : int32_t {
  rowBuild = 8000,
  rowID = 8001,
  rowControlName = 8002,
  rowInputInterface = 8003,
  rowDisplayedControls = 8004,
  rowPicture = 8005,
  rowControlCaption = 8006,
  rowMinimum = 8007,
  rowMaximum = 8008,
  rowDefaultValue = 8009,
  rowHelpID = 8010,
  rowTop = 8011,
  rowLeft = 8012,
  rowSize = 8013,
  rowHelpURL = 8014,
};

// The rows a decision's properties are read and written by, rowID to rowHelpURL.
constexpr int32_t kFirstDecisionRow = rowID, kLastDecisionRow = rowHelpURL;

class CmDecisionItem;

// What a row's value comes from beside the decision itself.
struct RowSources {
  // The decision's name as GetDecisionName gives it for its number (the
  // Displayed Controls row).
  std::string ownName;
  // Its square on the canvas (the Top, Left and Size rows); without one
  // those rows hold "".
  bool placed = false;
  int32_t top = 0, left = 0, side = 0;
};

// A row's value for a decision, in each form it takes.
struct RowTexts {
  // What the row holds: MDecisionDataUtil::GetProperty's value, which an
  // undo step records.
  automation::Variant value;
  // The properties list's value column.
  std::string display;
  // The value editor's text when the row is selected.
  std::string edit;
};

// A function of the decision and the sources alone. The list and the editor
// agree except where the list shows a word for the stored value: Control
// Caption is blank in the list for Info and Done, and a Check's or
// Command's Default Value "True" or "False" is listed as "Checked", "Not
// Checked", "Pushed" or "Not Pushed" while the editor starts with the value
// stored. Displayed Controls is the own name, then the displayed decisions,
// joined by ","; Size is the size's caption, its value Empty for a side that
// is no size. The Build row and any other number hold "".
RowTexts DecisionRowTexts(CmDecisionItem& decision, int32_t row, const RowSources& sources);

// The properties window's rows as the other areas show a new value in them.
class IPropertyRowValue {
 public:
  virtual ~IPropertyRowValue() = default;
  // Shows the value in the row (and its open editor) without writing it
  // into the decision.
  virtual void ChangeListValue(int32_t row, const automation::Variant& value) = 0;
};

}  // namespace designer
