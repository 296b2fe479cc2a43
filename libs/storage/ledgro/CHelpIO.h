// The help file of the document: the stream "WizHelp.hlp" of the storage
// "Help", copied in from a disk file and out to one.
#pragma once

#include <string>

#include "automation/Dispatch.h"

namespace ledgro {

class CHelpIO : public automation::Dispatch {
 public:
  CHelpIO();
  bool Dirty() const { return dirty_; }
  void setDirty(bool v) { dirty_ = v; }
  // False when the file could not be read (the user was told).
  bool Import(std::string& FileLocation);
  void Export(const std::string& FileLocation);
  void Remove();
  bool ExistFile() const;
  automation::Variant ClassDebugID() const { return automation::Variant(id_); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CHelpIO"; }

 private:
  bool dirty_ = false;
  int32_t id_;
};

}  // namespace ledgro
