// Recording stand-ins for what find and replace reaches, and a fixture with
// an edit command object whose pane docks in real command bars.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "shell/CcEdit.h"
#include "shell/FindServices.h"
#include "shell/frmFind.h"
#include "shell/tests/UndoFixture.h"

namespace designer::edittest {

// Plays the properties window: Find gives the answer the test has set, whatever the text, and
// Replace does not touch the text of the decisions. What reached it is read from the recorder.
class FakeFindProperties : public IFindProperties {
 public:
  explicit FakeFindProperties(Recorder& r) : r_(r) {}
  // What Find answers, and how many replacements it says it made.
  bool answer = false;
  int32_t replaced = 0;
  int32_t Replacements() const override { return replaced; }
  bool Find(const std::string& text, bool, bool, bool replaceAll, const std::string&, bool restart) override {
    // The note names only the text and two of the flags: a replace-all search for cat that
    // restarts gives "Properties.Find cat all restart".
    r_.note("Properties.Find " + text + (replaceAll ? " all" : "") + (restart ? " restart" : ""));
    return answer;
  }
  void Replace(const std::string& replacement) override { r_.note("Properties.Replace " + replacement); }

 private:
  Recorder& r_;
};

// Selecting a decision on the canvas selects it in the model too.
class FakeFindCanvas : public IFindCanvas {
 public:
  FakeFindCanvas(Recorder& r, CmDecisionManager& m) : r_(r), m_(m) {}
  bool loaded = true;
  bool Loaded() const override { return loaded; }
  void LoadPlotboard() override {
    r_.note("LoadPlotboard");
    loaded = true;
  }
  void SelectDecision(int16_t n) override {
    // Noted before the model changes. The move of the selection matters, as the next search starts
    // from the selected decision.
    r_.note("SelectDecision " + std::to_string(n));
    m_.SetSelectedDecision(automation::Variant(n));
  }
  void BringToFront() override { r_.note("Canvas.BringToFront"); }

 private:
  Recorder& r_;
  CmDecisionManager& m_;
};

class FakeFindSelector : public IFindSelector {
 public:
  // The parameter cells hides the member of that name, so the move empties the parameter into the
  // member.
  FakeFindSelector(Recorder& r, std::string name, std::vector<std::vector<std::string>> cells)
      : name_(std::move(name)), cells(std::move(cells)), r_(r) {}
  std::string name_;
  // Row 0 holds the property names, the rows after it the values.
  std::vector<std::vector<std::string>> cells;
  int32_t row = 0, col = 0;
  bool dirty = false;
  std::string Name() const override { return name_; }
  int32_t Rows() const override { return int32_t(cells.size()); }
  // The first row sets the width, so the rows should be equally long; a cell beyond a shorter row
  // makes at() throw in TextMatrix.
  int32_t Cols() const override { return cells.empty() ? 0 : int32_t(cells[0].size()); }
  int32_t Row() const override { return row; }
  int32_t Col() const override { return col; }
  void setRow(int32_t v) override { row = v; }
  void setCol(int32_t v) override { col = v; }
  std::string TextMatrix(int32_t r, int32_t c) const override { return cells.at(size_t(r)).at(size_t(c)); }
  void setTextMatrix(int32_t r, int32_t c, const std::string& text) override {
    cells.at(size_t(r)).at(size_t(c)) = text;
  }
  void setDirty(bool v) override { dirty = v; }
  void BringToFront() override { r_.note("Editor.BringToFront " + name_); }

 private:
  Recorder& r_;
};

// Stored selectors by name, in order; reads and writes counted.
class FakeSelectorStore : public ISelectorStore {
 public:
  std::vector<std::pair<std::string, std::string>> streams;
  std::vector<std::string> reads, writes;
  std::vector<std::string> Names() override {
    std::vector<std::string> out;
    for (auto& [name, bytes] : streams) out.push_back(name);
    return out;
  }
  std::optional<std::string> Read(const std::string& name) override {
    // Logged before the lookup, so a read of a name that is not stored counts too.
    reads.push_back(name);
    for (auto& [n, bytes] : streams)
      if (n == name) return bytes;
    return std::nullopt;
  }
  void Write(const std::string& name, const std::string& bytes) override {
    writes.push_back(name);
    for (auto& [n, b] : streams)
      if (n == name) b = bytes;
  }
};

// The open editors; EditList opens a stored selector from its lines.
class FakeFindSelectors : public IFindSelectors {
 public:
  FakeFindSelectors(Recorder& r, FakeSelectorStore& store) : r_(r), store_(store) {}
  // Held by pointer so that a FakeFindSelector& from Open stays valid when later editors make the
  // vector grow.
  std::vector<std::unique_ptr<FakeFindSelector>> views;
  int32_t active = -1;  // index into views
  FakeFindSelector& Open(const std::string& name, std::vector<std::vector<std::string>> cells) {
    views.push_back(std::make_unique<FakeFindSelector>(r_, name, std::move(cells)));
    active = int32_t(views.size()) - 1;
    return *views.back();
  }
  IFindSelector* ActiveList() override { return active >= 0 ? views[size_t(active)].get() : nullptr; }
  int32_t Count() override { return int32_t(views.size()); }
  // Counts from 1 while active counts from 0: Item(1) is views[0], and Item(0) or anything above
  // Count() gives null.
  IFindSelector* Item(int32_t i) override { return i >= 1 && i <= Count() ? views[size_t(i) - 1].get() : nullptr; }
  void EditList(const std::string& name) override {
    r_.note("EditList " + name);
    // An editor that is already open becomes the active one with its cells as they are, so unsaved
    // edits are kept and the store is not read.
    for (size_t i = 0; i < views.size(); ++i)
      if (views[i]->Name() == name) {
        active = int32_t(i);
        return;
      }
    std::vector<std::vector<std::string>> cells;
    auto bytes = store_.Read(name);
    std::string text = bytes.value_or("");
    // Each round takes one line. For "Name\r\ncat\r\n", 11 characters long, from goes 0, 6, 11 and
    // the loop ends, so the closing line break makes no empty row. An empty or missing stream
    // gives an editor without rows.
    for (size_t from = 0; from < text.size();) {
      size_t nl = text.find("\r\n", from);
      std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
      std::vector<std::string> row;
      // "Beetle,cat" gives "Beetle" with the comma at 6, then "cat" from 7 on, where no comma is
      // left; an empty line gives one empty cell.
      for (size_t f = 0;;) {
        size_t c = line.find(',', f);
        row.push_back(line.substr(f, c == std::string::npos ? std::string::npos : c - f));
        if (c == std::string::npos) break;
        f = c + 1;
      }
      cells.push_back(row);
      from = nl == std::string::npos ? text.size() : nl + 2;
    }
    Open(name, cells);
  }

 private:
  Recorder& r_;
  FakeSelectorStore& store_;
};

class FakeFindBands : public IFindBands {
 public:
  FakeFindBands(Recorder& r, forms::CommandBars& bars) : r_(r), bars_(bars) {}
  void ShowToolBar(const std::string& band) override { bars_.Bands(band).setVisible(true); }
  void HideToolBar(const std::string& band) override { bars_.Bands(band).setVisible(false); }
  void RecalcLayout() override { r_.note("RecalcLayout"); }

 private:
  Recorder& r_;
  forms::CommandBars& bars_;
};

// Command bars with the hidden band "barFind" and its pane tool.
inline std::shared_ptr<forms::CommandBars> FindBars() {
  auto bars = std::make_shared<forms::CommandBars>();
  forms::Band& band = bars->AddBand("barFind", forms::cbPane);
  band.AddTool(6001, "frmFind", forms::cbCustom);
  band.setVisible(false);
  return bars;
}

// Message boxes answered and kept.
struct Messages {
  std::vector<std::string> shown;
  Messages() {
    // The hook holds this object's address, so the object must stay where it was built until the
    // destructor takes the hook away.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      shown.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  ~Messages() { forms::SetMessageBoxHook({}); }
};

class FindTest : public UndoTest {
 protected:
  FindTest() {
    app.undo = edit.Undo();
    // The edit member took its services before app.undo was set above, so it is given a newly
    // taken set.
    edit.setServices(app.Services());
    FindServices s;
    s.bars = bars.get();
    s.bands = &bands;
    s.properties = &properties;
    s.canvas = &canvas;
    s.selectors = &selectors;
    s.store = &store;
    edit.setFindServices(s);
  }
  // Decisions numbered as given, named "D<n>", each with the caption.
  void Decisions(std::initializer_list<std::pair<int16_t, const char*>> list) {
    for (auto [n, caption] : list) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(n);
      d->setStrID("D" + std::to_string(n));
      d->setIntControl(ctlList);
      d->setCaption(caption);
      app.decisions.add(d);
    }
  }
  std::shared_ptr<CmDecisionItem> Item(int16_t n) { return app.decisions.Item(automation::Variant(n)); }
  frmFind& Pane() { return *edit.FindPane(); }
  // Find with the texts typed in and the direction and area chosen.
  void Setup(const std::string& find, int32_t direction, int32_t area, const std::string& replace = {}) {
    // Comes first, because Find puts both lists back to their defaults and would undo the choices
    // made below.
    edit.Find();
    Pane().txtFind->setText(find);
    Pane().txtReplace->setText(replace);
    Pane().cboSearch->setListIndex(direction);
    Pane().cboArea->setListIndex(area);
  }
  std::vector<std::string> Selections() {
    std::vector<std::string> out;
    // The prefix is 15 characters long, so "SelectDecision 12" gives "12". Calls made before the
    // last clear of the record are not seen.
    for (auto& c : app.rec.calls)
      if (c.rfind("SelectDecision ", 0) == 0) out.push_back(c.substr(15));
    return out;
  }

  // The order of these members matters: bands refers to the bars and selectors to the store, and
  // edit, which is given pointers to the fakes, stands last and so is destroyed first.
  std::shared_ptr<forms::CommandBars> bars = FindBars();
  FakeFindBands bands{app.rec, *bars};
  FakeFindProperties properties{app.rec};
  FakeFindCanvas canvas{app.rec, app.decisions};
  FakeSelectorStore store;
  FakeFindSelectors selectors{app.rec, store};
  Messages messages;
  CcEdit edit{app.Services()};
};

}  // namespace designer::edittest
