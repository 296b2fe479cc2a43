// The accessor of the document that keeps no elements of its own: a changed
// flag and an instance number.
#pragma once

#include "automation/Dispatch.h"

namespace ledgro {

class CObjectsIO : public automation::Dispatch {
 public:
  CObjectsIO();
  bool Dirty() const { return dirty_; }
  void setDirty(bool v) { dirty_ = v; }
  automation::Variant ClassDebugID() const { return automation::Variant(id_); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CObjectsIO"; }

 private:
  bool dirty_ = false;
  int32_t id_;
};

}  // namespace ledgro
