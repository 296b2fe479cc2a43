// The input control of any number of choices out of a list: a frame with the
// caption in a rich label over its top edge and a list box of simple multiple
// selection inside; each row has its actions, and actions given before the
// first row belong to the control.
#pragma once

#include <string>

#include "inputcontrols/FramedList.h"

namespace pagewell {

class MultiList : public FramedList {
  PAGEWELL_FRAMED_LIST_KIND(MultiList)
};

}  // namespace pagewell
