// The pictures of the document: one stream each in the storage "Images".
#pragma once

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "ledgro/Ledgro.h"
#include "ledgro/PictureObject.h"

namespace ledgro {

class CImagesIO : public automation::Dispatch {
 public:
  // Works on the thread's current document (the one opened last).
  CImagesIO() : CImagesIO(nullptr) {}
  // Works on that document: a CLedgro's own accessors are made so.
  explicit CImagesIO(std::shared_ptr<DocumentState> document);
  // From now on works on that document (none: the thread's current one).
  void Bind(std::shared_ptr<DocumentState> document) { document_ = std::move(document); }
  bool Dirty() const { return dirty_; }
  void setDirty(bool v) { dirty_ = v; }
  // Writes the picture in the component's picture layout; a picture of that
  // name is replaced.
  void Store(const PictureObject& ImageObj, const std::string& Name);
  // The picture of that name, or nullptr when there is none.
  std::shared_ptr<PictureObject> Load(const std::string& Name);
  // Does nothing when NewName is empty or the same as OldName.
  void Rename(const std::string& OldName, const std::string& NewName);
  automation::Variant EnumStreams();
  automation::Variant ClassDebugID() const { return automation::Variant(id_); }
  // Copies a picture file's bytes unchanged; false when it could not be read.
  bool StoreFile(std::string strFile, const std::string& Name);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CImagesIO"; }

 private:
  const DocumentState& Doc() const { return DocumentOf(document_); }

  bool dirty_ = false;
  int32_t id_;
  std::shared_ptr<DocumentState> document_;
};

}  // namespace ledgro
