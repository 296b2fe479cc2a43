#include "model/ControlKinds.h"

namespace designer {

int16_t GetControlID(int16_t code) {
  static const int16_t kinds[16] = {7, 0, 4, 5, 4, 1, 1, 6, 8, 9, 3, 10, 2, 0, 0, 11};
  return code >= 0 && code < 16 ? kinds[code] : 0;
}

int16_t GetControlType(int16_t controlID) {
  static const int16_t codes[12] = {1, 5, 12, 10, 2, 3, 7, 0, 8, 9, 11, 15};
  return controlID >= 0 && controlID < 12 ? codes[controlID] : 0;
}

}  // namespace designer
