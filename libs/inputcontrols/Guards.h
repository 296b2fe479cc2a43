// The page host's and the heading's guards: a busy flag set for a scope and
// cleared on every way out, and the trap that raises an error again under
// the procedure's own source.
#pragma once

#include "automation/Error.h"
#include "inputcontrols/modError.h"

namespace pagewell {

class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};

// Runs f; an error leaves with source in place of the one it carried,
// keeping its number, description and help.
template <class F>
decltype(auto) Trapped(const char* source, F&& f) {
  try {
    return f();
  } catch (const automation::Error& e) {
    ReRaise(source, e);
  }
}

}  // namespace pagewell
