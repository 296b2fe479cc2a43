// A real design document in a scratch folder, the decision model's recording
// application object, and a recording stand-in for what the compile reaches
// of the file commands, the selector views and the project explorer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
#include "document/CmDocument.h"
#include "document/tests/DocumentFakes.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "scripting/FileSystem.h"

namespace designer::test {

// The save flow's stores: the object graph and the canvas layout are two
// small streams, so that a desktop runtime file can be seen without them.
class CompileFlowHost : public IDocumentFlowHost {
 public:
  CmDocument* doc = nullptr;
  bool compiling = false;
  void SaveSelectorEditors() override {}
  bool SaveDevData() override {
    auto files = doc->StorageFile()->CFilesIO();
    for (const char* stream : {kDevFileStream, kCompiledLayoutStream}) {
      files->Load(stream);
      files->PutLine("designer only");
      files->CloseLoadedFile();
    }
    return true;
  }
  void ClearUndo() override {}
  bool CompileInProgress() override { return compiling; }
  void NewCompileProject(const std::string&) override {}
};

class FakeCompileHost : public ICompileHost {
 public:
  CmDocument* doc = nullptr;
  bool compiling = false;
  std::vector<std::string> calls;
  // The selector views: their names; the stream each Save writes holds "Saved".
  std::vector<std::string> views;
  bool selectorSaveFails = false;
  std::set<std::string> lists;
  forms::Form main;

  CmDocument* Document() override { return doc; }
  void setCompiling(bool v) override { compiling = v; }
  bool FileOpen(const std::string& path) override {
    calls.push_back("FileOpen " + path);
    return doc->OpenDocument(path);
  }
  int32_t SelectorCount() override { return int32_t(views.size()); }
  void SaveSelector(int32_t k) override {
    calls.push_back("SaveSelector " + views.at(size_t(k - 1)));
    if (selectorSaveFails) automation::Raise(75);
    auto files = doc->StorageFile()->CFilesIO();
    files->Load("\\Databases\\" + views.at(size_t(k - 1)));
    files->PutLine("Saved");
    files->CloseLoadedFile();
  }
  bool CLExists(const std::string& name) override { return lists.count(name) > 0; }
  forms::Form* MainWindow() override { return &main; }
};

// A decision of the kind with exactly the given lines.
inline std::shared_ptr<CmDecisionItem> MakeDecision(int16_t number, const std::string& name, int16_t code,
                                                    const std::vector<std::string>& lines = {}) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  d->setIntControl(code);
  // Only the given lines, without those a new decision of the kind starts with.
  d->OptsAndActs()->Clear();
  for (const auto& l : lines) d->OptsAndActs()->Add(Variant(l));
  return d;
}

class CompileTest : public ModelTest {
 protected:
  CompileTest() {
    LoadKeywords();
    design = (state / "Order.pwv").string();
    {
      auto storage = std::make_shared<ledgro::CLedgro>();
      storage->NewFile();
      storage->setDocTitle("Order");
      storage->SaveToPath(design);
      storage->setDirty(false);
      storage->CloseFile();
    }
    flows.doc = &doc;
    doc.setFlowHost(&flows);
    host.doc = &doc;
    EXPECT_TRUE(doc.OpenDocument(design));
    doc.setFileType(kFileTypeStandAlone);
    doc.setDirty(false);
    // Message boxes are recorded with their title and answered in turn.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      titles.push_back(r.title);
      if (replies.empty()) return int16_t(forms::vbOK);
      const int16_t reply = replies.front();
      replies.erase(replies.begin());
      return reply;
    });
    // The log viewer is closed as soon as it shows.
    forms::SetModalHook([this](forms::Form& f) {
      shownForms.push_back(f.Name() + " " + f.Caption());
      f.Hide();
    });
  }
  ~CompileTest() override { forms::SetModalHook({}); }

  void Add(const std::shared_ptr<CmDecisionItem>& d) { app.decisions.add(d); }

  // The whole text of a stream of the open document.
  std::string Stream(const std::string& name) {
    auto files = doc.StorageFile()->CFilesIO();
    files->CloseLoadedFile();
    const std::string out = (state / "stream.out").string();
    std::filesystem::remove(out);
    files->Export(name, out);
    return scripting::ReadBinaryFile(out);
  }
  std::string Rules() { return Stream(kCompiledRulesStream); }

  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : app.rec.calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::string design;
  FakeDocumentHost docHost;
  CmDocument doc{&docHost};
  CompileFlowHost flows;
  FakeCompileHost host;
  CcCompile compile{&host};
  std::vector<std::string> titles, shownForms;
  std::vector<int16_t> replies;
};

}  // namespace designer::test
