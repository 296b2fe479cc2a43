// The design streams of a document's storage object on its stream accessor.
#pragma once

#include <string>

#include "ledgro/CFilesIO.h"
#include "shell/AppServices.h"

namespace designer {

class DesignStreams : public IDesignStreams {
 public:
  explicit DesignStreams(ledgro::CFilesIO& files) : files_(files) {}
  void CloseLoadedFile() override { files_.CloseLoadedFile(); }
  bool Load(const std::string& path) override { return files_.Load(path); }
  void Delete(const std::string& path) override { files_.Delete(path); }
  void setFilterQuotes(bool value) override { files_.setFilterQuotes(value); }
  // Reads as many characters as the stream holds, in one read.
  std::string GetText() override;
  void PutText(const std::string& text) override;

 private:
  ledgro::CFilesIO& files_;
};

}  // namespace designer
