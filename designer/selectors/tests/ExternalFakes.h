// A host of the external selector dialogs on a new in-memory document with
// a recorded project tree, and a key store in memory.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "protect/Protect.h"
#include "selectors/ExternalServices.h"

namespace designer::test {

class FakeExternalHost : public IExternalSelectorHost {
 public:
  ledgro::CLedgro document;
  std::vector<std::string> tree;  // the external entries, in order
  std::vector<std::string> calls;
  bool dirty = false;

  ledgro::CLedgro* StorageFile() override { return &document; }
  void MarkDirty() override { dirty = true; }
  bool ExternalCLExists(const std::string& name) override {
    return std::find(tree.begin(), tree.end(), name) != tree.end();
  }
  void RenameExternalCL(const std::string& from, const std::string& to) override {
    calls.push_back("Rename " + from + " " + to);
    std::replace(tree.begin(), tree.end(), from, to);
  }
  void AddExternalCL(const std::string& name, bool expand) override {
    calls.push_back("Add " + name + (expand ? " True" : " False"));
    tree.push_back(name);
  }

  bool Exists(const std::string& path) { return document.CFilesIO()->Exists(path); }
  // The stream's bytes as stored.
  std::string Text(const std::string& path) {
    auto files = document.CFilesIO();
    files->Load(path);
    automation::Variant text(std::string(files->LoadedSize(), ' '));
    files->GetFromFile(text, 0);
    files->CloseLoadedFile();
    return text.String();
  }
  void Put(const std::string& path, const std::string& text) {
    auto files = document.CFilesIO();
    files->Load(path);
    files->PutInFile(automation::Variant(text), 0);
    files->CloseLoadedFile();
  }
};

// A key store in memory, unreachable when reachable is False.
struct MemoryKeys : protect::KeyStore {
  std::string key;
  bool reachable = true;
  bool Load(std::string& out) override {
    out = key;
    return reachable;
  }
  bool Store(const std::string& k) override {
    if (reachable) key = k;
    return reachable;
  }
};

}  // namespace designer::test
