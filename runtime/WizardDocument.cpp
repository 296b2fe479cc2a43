/*
 * Passes calls for reading a wizard file on to the file object of the document it holds, and
 * raises error 91 when either is absent.
 */
#include "runtime/WizardDocument.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace runvale {

ledgro::CFilesIO& WizardDocument::Files() const {
  if (!document_ || !document_->CFilesIO()) automation::Raise91();
  return *document_->CFilesIO();
}

bool WizardDocument::Load(const std::string& name) { return Files().Load(name); }
int32_t WizardDocument::GetNumLines() { return Files().GetNumLines(); }
std::string WizardDocument::GetLineByNum(int32_t lngLineNum) { return Files().GetLineByNum(lngLineNum); }
void WizardDocument::setFilterQuotes(bool filter) { Files().setFilterQuotes(filter); }
void WizardDocument::CloseLoadedFile() { Files().CloseLoadedFile(); }

std::vector<std::string> WizardDocument::EnumStreams(const std::string& strStorage) {
  // The call gets a copy, so the caller's name stays as it was.
  std::string storage = strStorage;
  const automation::Variant names = Files().EnumStreams(storage);
  std::vector<std::string> result;
  // A result that is no array gives an empty list, not an error.
  if (!names.IsArray()) return result;
  const automation::SafeArray& a = names.Array();
  for (size_t i = 0; i < a.Size(); ++i) result.push_back(automation::CStr(a.Data()[i]));
  return result;
}

}  // namespace runvale
