// The application object as the selector views and queries reach it: a new
// in-memory document, the status and tool texts they set, the open views,
// the project tree's selector names, and the real undo manager, which
// replays its steps on the active view through a small adapter.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "automation/Conversions.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/SelectorServices.h"
#include "model/Services.h"
#include "selectors/CvCriteriaList.h"
#include "shell/CcUndo.h"
#include "shell/EditServices.h"
#include "shell/SelectorViewEditor.h"

namespace designer::test {

class FakeApp : public IApplication,
                public IView,
                public IDocument,
                public ISelectorServices,
                public ISelectorEditors,
                public ISelectorProject,
                public IEditTools {
 public:
  FakeApp() {
    doc->NewFile();
    EditServices s;
    s.selectors = &replay;
    s.tools = this;
    undo.setServices(s);
    SetApplication(this);
  }
  ~FakeApp() override { SetApplication(nullptr); }

  // The view that the manager has in front (and the undo replay edits).
  void Activate(CvCriteriaList& v) {
    active = &v;
    editor = std::make_unique<SelectorViewEditor>(v);
  }

  // The stream's bytes as stored, "<none>" when it is missing.
  std::string Stream(const std::string& name) {
    auto files = doc->CFilesIO();
    files->CloseLoadedFile();
    if (!files->Exists("\\Databases\\" + name)) return "<none>";
    // A name of this process's own: the tests run side by side.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("selector-" + name + "-" + std::to_string(::getpid()) + ".out");
    std::filesystem::remove(out);
    std::string target = out.string();
    files->Export("\\Databases\\" + name, target);
    std::ifstream in(out, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(out);
    return bytes.str();
  }
  // Stores the bytes as the selector's stream, as an import does.
  void Store(const std::string& name, const std::string& bytes) {
    auto files = doc->CFilesIO();
    files->Load("\\Databases\\" + name);
    files->Clear();
    files->PutInFile(automation::Variant(bytes));
    files->CloseLoadedFile();
  }
  // The undo step on top, as "kind|value1|value2|value3|value4".
  std::string TopStep() {
    auto step = undo.UndoStep(0);
    if (!step) return "<none>";
    return std::to_string(step->Category) + "|" + automation::CStr(step->DataName) + "|" +
           automation::CStr(step->DataItem) + "|" + automation::CStr(step->Data) + "|" +
           automation::CStr(step->OldData);
  }

  std::shared_ptr<ledgro::CLedgro> doc = std::make_shared<ledgro::CLedgro>();
  bool hasDocument = true;
  bool dirty = false;
  std::vector<std::string> statuses, tools;
  lexicor::CString log;
  CcUndo undo;
  CvCriteriaList* active = nullptr;
  std::unique_ptr<SelectorViewEditor> editor;
  std::vector<std::string> internal, external;
  // The real manager, when a test has one.
  ISelectorEditors* editors = nullptr;

  // IApplication
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return nullptr; }
  IDocument* Document() override { return this; }
  IUndo* Undo() override { return &undo; }
  IView* View() override { return this; }
  ISelectorServices* Selectors() override { return this; }
  // IDocument
  void setDirty(bool v) override { dirty = v; }
  // IView
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  float TextWidth(const std::string& text) override { return float(text.size() * 10); }
  void SetFormatTools(bool, bool, bool) override {}
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    tools.push_back(band + " " + std::to_string(tool) + (enabled ? " on" : " off"));
  }
  void HideToolBar(const std::string&) override {}
  ICanvasView* DecisionTree() override { return nullptr; }
  IPropertiesView* Properties() override { return nullptr; }
  IPagePreview* Preview() override { return nullptr; }
  IPreview* CtlPreview() override { return nullptr; }
  IDecisionSelector* DecisionSelector() override { return nullptr; }
  // ISelectorServices
  ledgro::CLedgro* StorageFile() override { return hasDocument ? doc.get() : nullptr; }
  ISelectorEditors* CriteriaLists() override { return editors ? editors : this; }
  ISelectorProject* Project() override { return this; }
  // ISelectorEditors
  bool IsLoaded(const std::string& name) override { return active && active->Name() == name; }
  ISelectorView* Item(const std::string& name) override { return IsLoaded(name) ? active : nullptr; }
  ISelectorView* ActiveList() override { return active; }
  // ISelectorProject
  int16_t CriteriaListCount() override { return int16_t(internal.size()); }
  int16_t ExternalCLCount() override { return int16_t(external.size()); }
  std::vector<std::string> CriteriaListNames() override { return internal; }
  std::vector<std::string> ExternalCLNames() override { return external; }
  // The selector commands as the undo replay reaches them: the active view only.
  struct Replay : IEditSelectors {
    explicit Replay(FakeApp& a) : app(a) {}
    void DeleteList(const std::string&) override {}
    void RenameList(const std::string&, const std::string&) override {}
    bool Exists(const std::string& name) override { return app.IsLoaded(name); }
    void EditList(const std::string&) override {}
    ISelectorEditor* ActiveList() override { return app.editor.get(); }
    void AddCriteriaList(const std::string&) override {}
    FakeApp& app;
  } replay{*this};
  // IEditTools
  void setToolEnabled(const std::string&, const std::string&, bool) override {}
  void RecalcLayout() override {}
};

// The grid's cells row by row, cells joined by "|", rows by "/".
inline std::string Cells(forms::FlexGrid& g) {
  std::string out;
  for (int32_t r = 0; r < g.Rows(); ++r) {
    if (r) out += "/";
    for (int32_t c = 0; c < g.Cols(); ++c) out += (c ? "|" : "") + g.TextMatrix(r, c);
  }
  return out;
}

}  // namespace designer::test
