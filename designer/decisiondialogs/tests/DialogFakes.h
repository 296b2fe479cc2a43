// Stand-ins for the project explorer and the Decision Properties dialog.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/TreeView.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/SelectorServices.h"
#include "model/tests/Fakes.h"

namespace designer::test {

// An explorer tree of the three groups, each with its adding node first.
class FakeExplorer : public IProjectExplorer {
 public:
  FakeExplorer() {
    auto& nodes = tree.Nodes();
    selectors = nodes.Add(nullptr, std::nullopt, "", "Solution Set Selectors");
    nodes.Add(selectors, forms::tvwChild, "", "Add Solution Set Selector");
    external = nodes.Add(nullptr, std::nullopt, "", "External Solution Set Selectors");
    nodes.Add(external, forms::tvwChild, "", "Add External Solution Set Selector");
    pictures = nodes.Add(nullptr, std::nullopt, "", "Pictures");
    nodes.Add(pictures, forms::tvwChild, "", "Add Picture");
  }
  std::shared_ptr<forms::Node> Add(const std::shared_ptr<forms::Node>& group, const std::string& name) {
    return tree.Nodes().Add(group, forms::tvwChild, "", name);
  }
  // The adding node is itself a child of the group, so it is taken off the count. A group holding
  // "CARS" and "Boats" has three children and counts 2; a fresh group counts 0.
  int32_t CriteriaListCount() override { return selectors->Children() - 1; }
  int32_t ExternalCLCount() override { return external->Children() - 1; }
  int32_t PicturesCount() override { return pictures->Children() - 1; }
  std::shared_ptr<forms::Node> GetCriteriaListsNode() override { return selectors; }
  std::shared_ptr<forms::Node> GetExternalCLNode() override { return external; }
  std::shared_ptr<forms::Node> GetPicturesNode() override { return pictures; }
  std::shared_ptr<forms::Node> SelectedNode() override { return tree.SelectedItem(); }
  // Returns the text a test has put in active, not the caption of the selected node. A test that
  // needs the two to agree sets both.
  std::string ActiveNode() override { return active; }

  forms::TreeView tree;
  std::shared_ptr<forms::Node> selectors, external, pictures;
  std::string active;
};

// Registers itself as the current properties dialog while it lives and clears the registration on
// destruction, so no pointer to a dead fake is left behind. A second instance would take over the
// registration from the first.
class FakePropertiesDialog : public IDecisionPropertiesDialog {
 public:
  FakePropertiesDialog() { SetDecisionPropertiesDialog(this); }
  ~FakePropertiesDialog() override { SetDecisionPropertiesDialog(nullptr); }
  forms::TreeView& OptionsTree() override { return tree; }
  int16_t InputType() override { return inputType; }
  forms::TreeView tree;
  int16_t inputType = 0;
};

// The model's application with a document's storage, open selector
// editors, the project tree's selector names and the compile target.
class EditorApp : public FakeApp, public ISelectorServices, public ISelectorEditors, public IEditorServices {
 public:
  EditorApp() {
    doc->NewFile();
    SetEditorServices(this);
  }
  ~EditorApp() override { SetEditorServices(nullptr); }
  ISelectorServices* Selectors() override { return this; }
  // Turning hasDocument off makes the storage disappear for callers, while doc and what was stored
  // in it stay intact.
  ledgro::CLedgro* StorageFile() override { return hasDocument ? doc.get() : nullptr; }
  ISelectorEditors* CriteriaLists() override { return this; }
  ISelectorProject* Project() override { return nullptr; }
  bool IsLoaded(const std::string& name) override { return open.count(name) > 0; }
  // Asks IsLoaded first because operator[] on the map would insert a null editor for an unknown
  // name, and IsLoaded would then report it as open. Names are matched exactly, case included.
  ISelectorView* Item(const std::string& name) override { return IsLoaded(name) ? open[name] : nullptr; }
  ISelectorView* ActiveList() override { return nullptr; }
  std::vector<std::string> SelectorNames() override { return selectorNames; }
  int32_t FileType() override { return fileType; }

  // Stores the bytes as the selector's stream.
  void Store(const std::string& name, const std::string& bytes) {
    // The stream is loaded by its path, emptied, written and closed, in that order. StreamExists
    // probes the same "\Databases\" prefix, so the two must change together.
    auto files = doc->CFilesIO();
    files->Load("\\Databases\\" + name);
    files->Clear();
    files->PutInFile(automation::Variant(bytes));
    files->CloseLoadedFile();
  }
  bool StreamExists(const std::string& name) {
    auto files = doc->CFilesIO();
    files->CloseLoadedFile();
    return files->Exists("\\Databases\\" + name);
  }
  // A decision of the design.
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t type,
                                      std::initializer_list<const char*> lines = {}) {
    // The type and the option lines are set before the item joins decisions, so whatever reads
    // that collection meets a finished item.
    auto d = Decision(number, name);
    d->setIntControl(type);
    d->setOptsAndActs(Col(lines));
    decisions.add(d);
    return d;
  }

  std::shared_ptr<ledgro::CLedgro> doc = std::make_shared<ledgro::CLedgro>();
  bool hasDocument = true;
  // Holds plain pointers and does not own the editors: a view put here by a test has to outlive
  // the lookups made through Item.
  std::map<std::string, ISelectorView*> open;
  std::vector<std::string> selectorNames;
  int32_t fileType = 0;
};

// A model test whose application is an EditorApp.
class EditorTest : public ModelTest {
 protected:
  // The ModelTest constructor and the editorApp member are both complete when this body runs, so
  // the application set here is a finished object and replaces one set by the base constructor.
  EditorTest() { SetApplication(&editorApp); }
  EditorApp editorApp;
};

}  // namespace designer::test
