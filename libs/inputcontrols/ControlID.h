// The kinds of input control, by the number the page host makes them by.
#pragma once

#include <cstdint>

namespace pagewell {

// The kinds of input control.
enum class ControlID : int16_t {
  Check = 0,
  Combo = 1,
  CommandButton = 2,
  ContinuousSlide = 3,
  List = 4,
  MultiList = 5,
  NumBox = 6,
  Radio = 7,
  RealNumBox = 8,
  Slide = 9,
  StringBox = 10,
  TextArea = 11,
};

}  // namespace pagewell
