// The real pieces behind two of the find interfaces: the view root's bands
// and the selector streams of a document's storage.
#pragma once

#include "shell/FindServices.h"

namespace ledgro {
class CFilesIO;
}

namespace designer {

class CView;

class ViewFindBands : public IFindBands {
 public:
  explicit ViewFindBands(CView& view) : view_(view) {}
  void ShowToolBar(const std::string& band) override;
  void HideToolBar(const std::string& band) override;
  void RecalcLayout() override;

 private:
  CView& view_;
};

// The streams under "\Databases\", read and written whole, their double
// quotes kept.
class StoredSelectors : public ISelectorStore {
 public:
  explicit StoredSelectors(ledgro::CFilesIO& files) : files_(files) {}
  std::vector<std::string> Names() override;
  std::optional<std::string> Read(const std::string& name) override;
  void Write(const std::string& name, const std::string& bytes) override;

 private:
  ledgro::CFilesIO& files_;
};

}  // namespace designer
