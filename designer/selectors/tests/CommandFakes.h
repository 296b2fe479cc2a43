// The selector commands' surroundings for tests: the project tree with its
// pick dialog, the main window's bands, and the undo replay reaching the
// real commands and manager.
#pragma once

#include <deque>
#include <optional>

#include "SelectorFakes.h"
#include "forms/MDIForm.h"
#include "selectors/CcCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"
#include "shell/AppServices.h"

namespace designer::test {

// Keeps the project tree in plain vectors that tests fill and read directly. It implements the
// shell as well, so one object can fill both places in SelectorParts.
struct FakeTree : ISelectorTree, ISelectorShell {
  // ISelectorTree
  int16_t CriteriaListCount() override { return int16_t(internal.size()); }
  bool CLExists(const std::string& n) override {
    return std::find(internal.begin(), internal.end(), n) != internal.end();
  }
  bool ExternalCLExists(const std::string& n) override {
    return std::find(external.begin(), external.end(), n) != external.end();
  }
  // Internal names come first, then the external ones, each group in the order added.
  std::vector<std::string> Names() override {
    std::vector<std::string> all = internal;
    all.insert(all.end(), external.begin(), external.end());
    return all;
  }
  void AddCriteriaList(const std::string& n, bool) override { internal.push_back(n); }
  // Removes the name from both lists and keeps the order of the rest; an unknown name changes
  // nothing.
  void RemoveNode(const std::string& n) override {
    internal.erase(std::remove(internal.begin(), internal.end(), n), internal.end());
    external.erase(std::remove(external.begin(), external.end(), n), external.end());
  }
  // External names stay.
  void ClearCriteriaLists() override { internal.clear(); }
  // Logs the word it was called with and uses up one queued pick. An empty queue answers like a
  // cancelled dialog.
  std::optional<std::vector<std::string>> Pick(const std::string& word) override {
    words.push_back(word);
    if (picks.empty()) return std::nullopt;
    auto p = picks.front();
    picks.pop_front();
    return p;
  }
  // An empty name asks for a new selector and is logged as "<new>", so tests can tell the two
  // calls apart.
  void ShowExternal(const std::string& name) override { externalShown.push_back(name.empty() ? "<new>" : name); }
  std::string CurrentPath() override { return path; }
  void setCurrentPath(const std::string& p) override { path = p; }
  // ISelectorShell
  forms::MDIForm* MainWindow() override { return &main; }
  // The menu, band and node calls leave no trace; tests look at the tree, the streams and the
  // editors instead.
  void RegisterMenu(const std::string&, int32_t) override {}
  void ShowToolBar(const std::string&) override {}
  void HideToolBar(const std::string&) override {}
  void setToolEnabled(const std::string&, int32_t, bool) override {}
  void SetActiveNode(const std::string&) override {}
  std::string SpellCheck(const std::string& text) override { return text; }

  std::vector<std::string> internal, external, words, externalShown;
  std::deque<std::optional<std::vector<std::string>>> picks;
  std::string path;
  forms::MDIForm main;
};

// The document's streams as the undo replay writes a deleted selector back.
struct DocStreams : IDesignStreams {
  explicit DocStreams(FakeApp& a) : app(a) {}
  // Asks the document again on each call, so no handle outlives a change of app.doc, which must be
  // set.
  ledgro::CFilesIO& f() { return *app.doc->CFilesIO(); }
  void CloseLoadedFile() override { f().CloseLoadedFile(); }
  bool Load(const std::string& path) override { return f().Load(path); }
  void Delete(const std::string& path) override { f().Delete(path); }
  void setFilterQuotes(bool v) override { f().setFilterQuotes(v); }
  // Reads the stream that Load opened before.
  std::string GetText() override {
    automation::Variant v;
    f().GetFromFile(v);
    return automation::CStr(v);
  }
  void PutText(const std::string& text) override { f().PutInFile(automation::Variant(text)); }
  FakeApp& app;
};

// The undo replay over the real commands and manager.
struct CommandReplay : IEditSelectors {
  CommandReplay(CcCriteriaList& c, CvCriteriaListManager& m, FakeTree& t) : commands(c), manager(m), tree(t) {}
  void DeleteList(const std::string& name) override { commands.DeleteList(name); }
  void RenameList(const std::string& o, const std::string& n) override { commands.RenameList(o, n); }
  bool Exists(const std::string& name) override { return manager.Exists(name); }
  void EditList(const std::string& name) override { commands.EditList(name); }
  // Wraps the active view in a new adapter owned by this object. The returned pointer lasts until
  // the next call that finds an active view, which replaces the adapter.
  ISelectorEditor* ActiveList() override {
    CvCriteriaList* v = manager.ActiveList();
    if (!v) return nullptr;
    editor = std::make_unique<SelectorViewEditor>(*v);
    return editor.get();
  }
  void AddCriteriaList(const std::string& name) override { tree.AddCriteriaList(name, true); }
  CcCriteriaList& commands;
  CvCriteriaListManager& manager;
  FakeTree& tree;
  std::unique_ptr<SelectorViewEditor> editor;
};

// A document with the selector commands, their manager and tree in place.
struct CommandsWorld {
  CommandsWorld() {
    // The parts are global, so one CommandsWorld can be in place at a time. The tree appears
    // twice, as tree and as shell.
    SelectorParts() = {&manager, &commands, &tree, &tree};
    EditServices s;
    s.selectors = &replay;
    s.streams = &streams;
    s.tools = &app;
    app.undo.setServices(s);
    app.editors = &manager;
  }
  ~CommandsWorld() {
    // The editors are closed while SelectorParts still points at live objects, since their windows
    // look the shell and manager up there. The parts are emptied afterwards so that no pointer to
    // this world remains.
    manager.Clear();
    SelectorParts() = {};
  }
  // Members are destroyed in reverse order, so streams and replay, which hold references to the
  // others, must stay declared last.
  FakeApp app;
  FakeTree tree;
  CvCriteriaListManager manager;
  CcCriteriaList commands;
  DocStreams streams{app};
  CommandReplay replay{commands, manager, tree};
};

}  // namespace designer::test
