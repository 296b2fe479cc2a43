// The input control of one choice out of a list: a frame with the caption in
// a rich label over its top edge and a single-selection list box inside.
#pragma once

#include <string>

#include "inputcontrols/FramedList.h"

namespace pagewell {

class List : public FramedList {
  PAGEWELL_FRAMED_LIST_KIND(List)
  // Sets the text of the first entry, creating it on an empty list, and selects it.
  void FillFirst(const std::string& text);
};

}  // namespace pagewell
