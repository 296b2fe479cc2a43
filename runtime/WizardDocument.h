// The streams of a compiled wizard file opened through the document storage
// library, as the rules engine reads them.
#pragma once

#include <memory>

#include "ledgro/CLedgro.h"
#include "runtime/IWizardDocument.h"

namespace runvale {

class WizardDocument : public IWizardDocument {
 public:
  explicit WizardDocument(std::shared_ptr<ledgro::CLedgro> document) : document_(std::move(document)) {}

  bool Load(const std::string& name) override;
  int32_t GetNumLines() override;
  std::string GetLineByNum(int32_t lngLineNum) override;
  std::vector<std::string> EnumStreams(const std::string& strStorage) override;
  void setFilterQuotes(bool filter) override;
  void CloseLoadedFile() override;

 private:
  ledgro::CFilesIO& Files() const;
  std::shared_ptr<ledgro::CLedgro> document_;
};

}  // namespace runvale
