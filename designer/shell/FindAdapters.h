// The real pieces behind two of the find interfaces: the view root's bands
// and the selector streams of a document's storage.
#pragma once

#include <functional>

#include "shell/AppServices.h"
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

// The selector streams of the document open at each call; raises 91 while
// no document (or no storage) is open.
class DocumentSelectors : public ISelectorStore {
 public:
  explicit DocumentSelectors(std::function<ledgro::CFilesIO*()> files) : files_(std::move(files)) {}
  std::vector<std::string> Names() override;
  std::optional<std::string> Read(const std::string& name) override;
  void Write(const std::string& name, const std::string& bytes) override;

 private:
  StoredSelectors Stored();
  std::function<ledgro::CFilesIO*()> files_;
};

// The streams of the document open at each call; raises 91 while none is.
class DocumentStreams : public IDesignStreams {
 public:
  explicit DocumentStreams(std::function<IDesignStreams*()> streams) : streams_(std::move(streams)) {}
  void CloseLoadedFile() override { Streams().CloseLoadedFile(); }
  bool Load(const std::string& path) override { return Streams().Load(path); }
  void Delete(const std::string& path) override { Streams().Delete(path); }
  void setFilterQuotes(bool value) override { Streams().setFilterQuotes(value); }
  std::string GetText() override { return Streams().GetText(); }
  void PutText(const std::string& text) override { Streams().PutText(text); }

 private:
  IDesignStreams& Streams();
  std::function<IDesignStreams*()> streams_;
};

}  // namespace designer
