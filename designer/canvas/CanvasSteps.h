// What the canvas's members share: steps run under one source text, the
// application's decisions, and recording an undo step.
#pragma once

#include <string>
#include <utility>

#include "automation/Error.h"
#include "automation/Variant.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"

namespace designer::canvas {

// Runs each step under the member's source: a failing step is reported and
// the next one runs.
struct Steps {
  std::string source;
  template <class F>
  bool operator()(F&& f) const {
    return Trap(source, std::forward<F>(f));
  }
};

// The application's decision manager; raises 424 without one.
inline CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectRequired);
  return *decisions;
}

// One undo step of the kind; raises 424 without an undo manager.
inline void RecordStep(int16_t kind, const automation::Variant& a, const automation::Variant& b,
                       const automation::Variant& c, const automation::Variant& d) {
  IUndo* undo = ApplicationUndo();
  if (!undo) automation::Raise(automation::errObjectRequired);
  undo->AddCommand(kind, a, b, c, d);
}

}  // namespace designer::canvas
