// What a host model may offer besides its members by name, so that a prepared
// expression binds each decision reference once instead of asking for
// Decisions, the item and its Data at every evaluation.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Variant.h"

namespace lexicor {

// Where a decision keeps its number, so that a reader may take it without a
// call: while *kind equals singleKind the value is the Single at single,
// while it equals integerKind the Integer at integer; with any other kind the
// decision holds no number. No kind (nullptr): ask NumberData.
struct NumberCells {
  const int32_t* kind = nullptr;
  int32_t singleKind = -1;
  const float* single = nullptr;
  int32_t integerKind = -1;
  const int16_t* integer = nullptr;
};

// One decision as a bound reference reads it.
class IBoundDecision {
 public:
  virtual ~IBoundDecision() = default;
  // The cells, valid for as long as the decision lives; they read as
  // NumberData does.
  virtual NumberCells Cells() const { return {}; }
  // The value, as the decision's late-bound Data gives it.
  virtual automation::Variant Data() const = 0;
  // True, with the value as a Double, when Data gives a value of a number
  // type; false for any other value (then Data tells it).
  virtual bool NumberData(double& x) const = 0;
};

class IDecisionHost {
 public:
  virtual ~IDecisionHost() = default;
  // Changes whenever a key may come to name another decision or none (the
  // table replaced, a decision added); no two tables share a value.
  virtual uint64_t DecisionStamp() const = 0;
  // Where the host keeps a pointer to its stamp, so that a reader may take
  // it without a call: **StampCell() is DecisionStamp() for as long as the
  // host lives. nullptr: ask DecisionStamp.
  virtual const uint64_t* const* StampCell() const { return nullptr; }
  // The decision that Decisions(key) finds as things stand, or nullptr when
  // that call would fail or ask anyone else; a reference without a binding is
  // read by member name, with that call's errors.
  virtual std::shared_ptr<const IBoundDecision> BindDecision(const automation::Variant& key) const = 0;
};

}  // namespace lexicor
