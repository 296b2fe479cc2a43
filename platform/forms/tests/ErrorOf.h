// The error number a call raises, 0 when it raises none.
#pragma once

#include <functional>

#include "automation/Error.h"

inline int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e.Number();
  }
  return 0;
}
