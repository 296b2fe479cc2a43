/*
 * Measures text and compares numbers without keeping any state.
 */
#include "inputcontrols/SharedSubs.h"

#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Screen.h"

namespace pagewell {

int32_t TextWidthTwips(const gdi::DeviceContext& hDC, std::string_view strText) {
  gdi::Size size;
  hDC.GetTextExtentPoint32(strText, size);
  return automation::CLng(automation::Variant(double(size.cx) * forms::TheScreen().TwipsPerPixelX()));
}

int32_t MinLong(const int32_t& a, const int32_t& b) { return b < a ? b : a; }

float MinSingle(const float& a, const float& b) { return b < a ? b : a; }

// The subtraction runs in double, where two singles cannot overflow. A result too large for a
// single raises an overflow that the handler below turns into the cap, as with the lowest and
// highest single; other errors go on with this function's name added.
float Difference(const float& a, const float& b) {
  constexpr float kMaxSingle = 3.402823E+38f;
  try {
    const double d = double(a) - double(b);
    if (std::isinf(d) || std::fabs(d) > 3.4028234663852886e38) automation::Raise(automation::errOverflow);
    return float(std::fabs(d));
  } catch (automation::Error& e) {
    if (e.Number() == automation::errOverflow) return kMaxSingle;
    automation::Raise(e.Number(), e.Source() + "|Pagewell.SharedSubs::Difference", e.Description());
  }
}

}  // namespace pagewell
