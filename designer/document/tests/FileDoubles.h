// Recording stand-ins for the canvas, the tree commands, the project
// explorer and the host of the file commands, on a new in-memory document,
// and a quiet application object. Used by the tests, the fuzzer and the
// benchmark, so they do without the test framework.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "document/FileServices.h"
#include "model/ApplicationForwarding.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "drawing/CDrwEntities.h"
#include "drawing/CDrwEntity.h"
#include "drawing/Plotboard.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "model/ShellServices.h"

namespace designer::test {

// The calls the stand-ins saw, as texts, kept in own or another list; off
// keeps none.
struct Calls {
  // This is the default target of note. A fixture can point into at another list, so that these
  // calls and another recorder's calls land in one list in the order they were made.
  std::vector<std::string> own;
  std::vector<std::string>* into = &own;
  bool off = false;
  void note(std::string s) {
    // The flag is read at each call, so recording can be switched off and on in the middle of a
    // run without losing what is already listed.
    if (!off) into->push_back(std::move(s));
  }
};

// Where the fake canvas put an entity.
struct Placed {
  int32_t id, x, y;
  bool operator==(const Placed&) const = default;
};
// Lets a test framework print a Placed in a failed comparison, for example {3, 150, 0}, while this
// header stays free of that framework.
inline std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.id << ", " << p.x << ", " << p.y << "}";
}

// Entities are kept twice: in held, the collection the file commands work on, and in placed, a
// plain list of coordinates for comparisons. Add writes both and Cls empties both, so a new way of
// adding or clearing has to touch the two together.
class FakeFileCanvas : public IFileCanvas {
 public:
  explicit FakeFileCanvas(Calls& r) : r_(r) {}
  bool loaded = false;
  int16_t size = 75;
  std::vector<Placed> placed;
  // AddEntity raises for this identifier.
  int32_t failOn = INT32_MIN;
  // Cls puts a new collection here instead of emptying the old one, so a reference got from
  // Entities() before a Cls must be fetched again after it.
  std::shared_ptr<plotboard::CDrwEntities> held = std::make_shared<plotboard::CDrwEntities>();

  bool EditorLoaded() const override { return loaded; }
  void Init() override { r_.note("Canvas.Init"); }
  void Show() override {
    r_.note("Canvas.Show");
    // From here on EditorLoaded answers true. Init leaves the flag alone, and nothing in this
    // class sets it back.
    loaded = true;
  }
  void LoadSettings() override { r_.note("Canvas.LoadSettings"); }
  void UpdateScrollBars() override { r_.note("Canvas.UpdateScrollBars"); }
  void setCanvasChanged(bool v) override { r_.note(std::string("Canvas.CanvasChanged ") + (v ? "True" : "False")); }
  void RefreshThumbNail() override { r_.note("Canvas.RefreshThumbNail"); }
  bool unstored = false;
  // This one is kept as a flag and not noted, so it does not show up in a comparison of the
  // recorded calls.
  void setLayoutUnstored(bool v) override { unstored = v; }
  // The fake layout: one "id,label" per line; a line "garbage" cannot be read.
  void RestoreFromXML(const std::string& xml) override {
    r_.note("RestoreFromXML");
    size_t from = 0;
    while (from < xml.size()) {
      size_t end = xml.find('\n', from);
      if (end == std::string::npos) end = xml.size();
      std::string line = xml.substr(from, end - from);
      // For a last line without a line feed, end is the size of the text, so from passes it and
      // the loop ends.
      from = end + 1;
      if (line.empty()) continue;
      size_t comma = line.find(',');
      // Lines before the unreadable one are already placed at this point and stay so, which leaves
      // a half-restored canvas for the caller to deal with.
      if (comma == std::string::npos) automation::Raise(automation::errInvalidFormat);
      int32_t id = std::stoi(line.substr(0, comma));
      // The x comes from the number of entities before this one is added. On an empty canvas
      // "3,Loan" and "5,Rate" give 3 at (0, 0) and 5 at (150, 0). Calling Add directly also passes
      // by failOn, which concerns AddEntity alone.
      auto e = Add(int32_t(placed.size()) * 150, 0, id);
      e->setLabel(line.substr(comma + 1));
      // The tag is 16 bits wide, so identifiers in a test layout have to fit an int16_t for the
      // tag to equal the ID.
      e->setTagVariant(automation::Variant(int16_t(id)));
    }
  }
  plotboard::CDrwEntities& Entities() override { return *held; }
  plotboard::CDrwEntityPtr AddEntity(int32_t x, int32_t y, int16_t kind, int32_t id) override {
    if (kind != 1) r_.note("AddEntity of kind " + std::to_string(kind));
    // Raised before Add, so a failed entity leaves neither held nor placed changed.
    if (id == failOn) automation::Raise(automation::errInvalidCall);
    return Add(x, y, id);
  }
  void Cls() override {
    r_.note("Cls");
    held = std::make_shared<plotboard::CDrwEntities>();
    placed.clear();
  }
  int32_t MinX() override { return -10; }
  int32_t MaxX() override { return 10; }
  void SquareGridByX(int32_t a, int32_t b) override {
    r_.note("SquareGridByX " + std::to_string(a) + " " + std::to_string(b));
  }
  void ZoomExtents() override { r_.note("Plotboard.ZoomExtents"); }
  void ZoomOut() override { r_.note("ZoomOut"); }
  void Relink() override { r_.note("Canvas.Relink"); }
  void ListDecisions() override { r_.note("Canvas.ListDecisions"); }
  // Releasing the hold is noted under another name, so a hold and its release can be told apart in
  // the list.
  void HoldRedraw(bool hold) override { r_.note(hold ? "Canvas.HoldRedraw" : "Canvas.Redraw"); }

  // The entity of an ID, nullptr when there is none.
  plotboard::CDrwEntityPtr Of(int32_t id) const {
    // The key is built by the same KeyOf that Add uses. HasKey is asked first so that a missing ID
    // gives nullptr and Item is never asked for it.
    std::string key = plotboard::KeyOf(id);
    return held->HasKey(key) ? held->Item(automation::Variant(key)) : nullptr;
  }
  // The place of an ID, or {0, INT32_MIN, INT32_MIN} when it has none.
  Placed At(int32_t id) const {
    // Searches in the order of adding, so the first place wins if an ID is listed twice.
    for (const Placed& p : placed)
      if (p.id == id) return p;
    return {0, INT32_MIN, INT32_MIN};
  }

 private:
  plotboard::CDrwEntityPtr Add(int32_t x, int32_t y, int32_t id) {
    auto e = std::make_shared<plotboard::CDrwEntity>();
    e->setID(id);
    e->pts()->Add(x, y);
    // The second point makes the entity a square of side size, with y going down. With size 75, an
    // entity at (150, 0) gets the points (150, 0) and (225, -75). Changing size affects later
    // entities only.
    e->pts()->Add(x + size, y - size);
    held->AddDirect(e, plotboard::KeyOf(id));
    placed.push_back({id, x, y});
    return e;
  }
  Calls& r_;
};

class FakeTree : public ITreeCommands {
 public:
  explicit FakeTree(Calls& r) : r_(r) {}
  // Adds a decision named as given with the next number, as the real command does.
  void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) override {
    // Noted before the check below, so the call is on record even when no decision manager is
    // attached.
    r_.note("AddNew " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind) + " " + name);
    if (!decisions) return;
    auto item = std::make_shared<CmDecisionItem>();
    // The number is the count plus one: with two decisions present the new one gets 3. It stays
    // unique only while the existing numbers run from 1 without gaps.
    item->setIntID(int16_t(decisions->Count() + 1));
    item->setStrID(name);
    decisions->add(item);
  }
  void ZoomExtents() override { r_.note("ZoomExtents"); }
  // Not owned. While it is null, AddNew records the call and adds nothing.
  CmDecisionManager* decisions = nullptr;

 private:
  Calls& r_;
};

class FakeProject : public IProjectTree {
 public:
  explicit FakeProject(Calls& r) : r_(r) {}
  void RenameFile(const std::string& name) override { r_.note("RenameFile " + name); }
  void AddCriteriaList(const std::string& name, bool e) override {
    r_.note("AddCriteriaList " + name + (e ? " True" : " False"));
  }
  void AddPicture(const std::string& name, bool e) override {
    r_.note("AddPicture " + name + (e ? " True" : " False"));
  }

 private:
  Calls& r_;
};

// The test's application object shows the status, progress, log and tool
// states and holds the decisions.
class FakeHost : public ApplicationForwarding<IFileHost> {
 public:
  // The parts are given r and not r_, because r_ is declared last and is not yet bound when they
  // are built. All of them share the one record, which must outlive the host.
  explicit FakeHost(Calls& r) : canvas(r), tree(r), project(r), r_(r) {}
  // The owner of the host calls NewFile on this before the file commands use it, as the test
  // fixture does in its constructor.
  ledgro::CLedgro document;
  FakeFileCanvas canvas;
  FakeTree tree;
  FakeProject project;
  std::map<std::string, float> widths;
  bool thumbNail = false;
  std::string path, currentPath;
  std::shared_ptr<forms::CommandBars> bars;

  ledgro::CLedgro* StorageFile() override { return &document; }
  std::string DocumentName() override { return "Loans.pwd"; }
  std::string DocumentPath() override { return path; }
  std::string CurrentPath() override { return currentPath; }
  void setCurrentPath(const std::string& folder) override { currentPath = folder; }
  forms::CommandBars* ActiveBar() override { return bars.get(); }
  IFileCanvas* Canvas() override { return &canvas; }
  ITreeCommands* TreeCommands() override { return &tree; }
  IProjectTree* Project() override { return &project; }
  void HideProgressBar() override { r_.note("HideProgressBar"); }
  // Band and tool number form one key, such as "barThumbNail 3". A width that was never set reads
  // as 0, and reading it also enters that 0 in the map.
  float ToolWidth(const std::string& band, int32_t tool) override { return widths[band + " " + std::to_string(tool)]; }
  void setToolWidth(const std::string& band, int32_t tool, float w) override {
    widths[band + " " + std::to_string(tool)] = w;
  }
  // No other band can be visible here, whatever thumbNail says.
  bool BandVisible(const std::string& band) override { return band == "barThumbNail" && thumbNail; }
  void CallToolID(int32_t tool) override { r_.note("CallToolID " + std::to_string(tool)); }
  void FileClose() override { r_.note("FileClose"); }

 private:
  Calls& r_;
};

// An application object of a decision manager and nothing else the file
// commands would show.
class QuietApp : public IApplication, public IView, public IDocument, public IUndo {
 public:
  lexicor::CString log;
  CmDecisionManager decisions;
  bool dirty = false;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  // The object is its own document, undo list and view, so a setDirty made through Document() ends
  // up in dirty below, and status or log texts sent to View() are dropped.
  IDocument* Document() override { return this; }
  IUndo* Undo() override { return this; }
  IView* View() override { return this; }
  void setDirty(bool v) override { dirty = v; }
  void AddCommand(int16_t, const automation::Variant&, const automation::Variant&, const automation::Variant&,
                  const automation::Variant&) override {}
  void SetStatus(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  // A fixed ten units for each byte makes widths predictable without a font: "Loan" is 40 wide.
  float TextWidth(const std::string& text) override { return float(text.size() * 10); }
  void SetFormatTools(bool, bool, bool) override {}
  void setToolEnabled(const std::string&, int32_t, bool) override {}
  void HideToolBar(const std::string&) override {}
  ICanvasView* DecisionTree() override { return nullptr; }
  IPropertiesView* Properties() override { return nullptr; }
  IPagePreview* Preview() override { return nullptr; }
  IPreview* CtlPreview() override { return nullptr; }
  IDecisionSelector* DecisionSelector() override { return nullptr; }
};

}  // namespace designer::test
