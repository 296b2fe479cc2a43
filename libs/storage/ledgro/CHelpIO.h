// The help file of the document: the stream "WizHelp.hlp" of the storage
// "Help", copied in from a disk file and out to one.
#pragma once

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

class CHelpIO : public automation::Dispatch {
 public:
  // Works on the thread's current document (the one opened last).
  CHelpIO() : CHelpIO(nullptr) {}
  // Works on that document: a CLedgro's own accessors are made so.
  explicit CHelpIO(std::shared_ptr<DocumentState> document);
  // From now on works on that document (none: the thread's current one).
  void Bind(std::shared_ptr<DocumentState> document) { document_ = std::move(document); }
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
  const DocumentState& Doc() const { return DocumentOf(document_); }

  bool dirty_ = false;
  int32_t id_;
  std::shared_ptr<DocumentState> document_;
};

}  // namespace ledgro
