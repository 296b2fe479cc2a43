// What the web runtime file's tests share: the selector streams of the open
// document as the selector queries read them, and a numbering of design
// numbers to compiled numbers in a web compile.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CompileFakes.h"
#include "model/SelectorServices.h"

namespace designer::test {

class DocumentSelectors : public ISelectorServices {
 public:
  CmDocument* doc = nullptr;
  ledgro::CLedgro* StorageFile() override { return doc ? doc->StorageFile().get() : nullptr; }
  ISelectorEditors* CriteriaLists() override { return nullptr; }
  ISelectorProject* Project() override { return nullptr; }
};

// Design numbers to compiled numbers while the web runtime file is written.
class Numbering : public ICompileState {
 public:
  std::map<int16_t, int16_t> table;
  int16_t NewIntID(int16_t old) const override {
    auto it = table.find(old);
    return it == table.end() ? int16_t(0) : it->second;
  }
  bool CompilingPWQ() const override { return true; }
  bool CompilingRVQ() const override { return false; }
};

class WebTest : public CompileTest {
 protected:
  WebTest() {
    selectors.doc = &doc;
    app.selectors = &selectors;
  }
  ~WebTest() override {
    app.selectors = nullptr;
    SetCompileState(&compile);
  }
  // The stream "\Databases\<name>" holding the lines.
  void Selector(const std::string& name, const std::vector<std::string>& lines) {
    auto files = doc.StorageFile()->CFilesIO();
    files->Load("\\Databases\\" + name);
    for (const auto& l : lines) files->PutLine(l);
    files->CloseLoadedFile();
  }
  // Compiled numbers by design number, read by the converters from now on.
  void Number(std::map<int16_t, int16_t> table) {
    numbering.table = std::move(table);
    SetCompileState(&numbering);
  }
  DocumentSelectors selectors;
  Numbering numbering;
};

}  // namespace designer::test
