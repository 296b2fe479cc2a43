// What the tests of the input controls share: late-bound calls, the error a
// call raises, and captions of a known drawn width under the fixed metric
// (7 pixels a glyph, 8 bold; 15 twips a pixel).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "inputcontrols/Pagewell.h"

namespace pagewell_test {

// The error a call raises; number 0 when it raises none.
inline automation::Error ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  return automation::Error(0);
}

// A caption whose label is exactly twips wide, made of bold glyphs (120
// twips each) and plain ones (105); empty when no mix reaches the width.
inline std::string CaptionOfWidth(int twips) {
  for (int m = 0; m * 105 <= twips; ++m)
    if ((twips - m * 105) % 120 == 0)
      return "<B>" + std::string(size_t((twips - m * 105) / 120), 'b') + "</B>" + std::string(size_t(m), 'p');
  return {};
}

// A page control made by its programmatic identifier, "Pagewell2." and its kind.
inline std::shared_ptr<automation::Dispatch> CreateKind(const std::string& kind) {
  pagewell::RegisterClasses();
  return std::dynamic_pointer_cast<automation::Dispatch>(automation::CreateObject("Pagewell2." + kind));
}

}  // namespace pagewell_test
