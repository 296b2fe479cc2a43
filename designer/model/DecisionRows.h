// The rows of a decision's properties, as the properties window lists them,
// the printout and the test values name them and MDecisionDataUtil reads and
// writes them.
#pragma once

#include <cstdint>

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

}  // namespace designer
