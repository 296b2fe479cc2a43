// Decision number to the name the decision manager files it under.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"

namespace designer {

class CmNameLookUp : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  CmNameLookUp();

  // Back to upper bound 10, every name empty, mark 0.
  void Clear();
  // Empties the name of a number; 9 above the upper bound.
  void Remove(int16_t i);
  // The name of a number, or ""; a number above the upper bound grows the table.
  std::string Index(int16_t i);
  void setIndex(int16_t i, const std::string& name);

  // The name of a number within the upper bound, without growing the table;
  // nullptr outside it.
  const std::string* Find(int16_t i) const {
    return i >= 0 && size_t(i) < names_.size() ? &names_[size_t(i)] : nullptr;
  }
  // Changes whenever a name, the upper bound or the mark may have changed;
  // no two tables ever share a value, so a copy of it tells whether what was
  // read from this table still holds.
  uint64_t Generation() const { return generation_; }

  int32_t UpperBound() const { return int32_t(names_.size()) - 1; }
  // The highest number that grew the table or received a name.
  int16_t Mark() const { return mark_; }

  int32_t UCID() const override { return 6; }
  void ReadProperties(keepsack::CKeepsack& bag) override;
  void WriteProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CmNameLookUp"; }

 private:
  void Grow(int16_t i);
  void Changed();
  std::vector<std::string> names_;
  uint64_t generation_ = 0;
  int16_t mark_ = 0;
};

}  // namespace designer
