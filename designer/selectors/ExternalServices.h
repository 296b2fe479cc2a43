// What the external selector dialogs reach of the document and the project
// tree. The shell wires it; tests install fakes.
#pragma once

#include <string>

namespace ledgro {
class CLedgro;
}

namespace designer {

class IExternalSelectorHost {
 public:
  virtual ~IExternalSelectorHost() = default;
  // The document's storage object (CmDocument.StorageFile); nullptr without one.
  virtual ledgro::CLedgro* StorageFile() = 0;
  // CmDocument.Dirty = True.
  virtual void MarkDirty() = 0;
  // The project tree's entries under "External Solution Set Selectors".
  virtual bool ExternalCLExists(const std::string& name) = 0;
  // The entry whose text is exactly from gets the text to.
  virtual void RenameExternalCL(const std::string& from, const std::string& to) = 0;
  // A new entry, its branch expanded when expand is set.
  virtual void AddExternalCL(const std::string& name, bool expand) = 0;
};

}  // namespace designer
