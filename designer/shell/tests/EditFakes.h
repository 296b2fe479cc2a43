// Recording stand-ins for what the undo manager and the edit commands reach,
// and a model application object whose undo manager is real.
#pragma once

#include <algorithm>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "model/CmDecisionItem.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "model/tests/FakeEntities.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "model/PropertyServices.h"
#include "shell/AppServices.h"
#include "shell/CcUndo.h"
#include "shell/EditServices.h"

namespace designer::edittest {

using automation::Variant;

// Gives the undo manager and the edit commands partners held in memory: a canvas of squares, a
// grid of texts, pictures, tools and streams. Each does as much real work as its callers can
// observe and notes selected calls in a Recorder. UndoApp ties them together. It owns one Recorder
// and one decision manager, passes them by reference to its parts, and lends out the parts'
// addresses through Services(). Entries from model views and edit parts thus share one log in call
// order, and a decision removed on the canvas is gone from the application's model too.
struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

using test::FakePts;
using test::FakeSquares;

class FakeObject : public automation::Dispatch {};

// The views of the model's application object, as far as selection and the
// lines of a decision use them; they only record.
class ModelViews : public ICanvasView, public IPlotboard, public IPropertiesView, public IPagePreview {
 public:
  explicit ModelViews(Recorder& r) : r_(r) {}
  // The canvas view and its control are one object, so a caller that goes through the control
  // reaches the same log.
  IPlotboard* PlotboardControl() override { return this; }
  // The overload that takes a number is recorded; the one further down that takes an object does
  // nothing.
  void SelectEntity(int16_t n) override { r_.note("Canvas.SelectEntity " + std::to_string(n)); }
  void ClearLinks(const Variant&) override {}
  void DrawLink(const Variant& s, const Variant& d) override {
    // Both ends are converted to text, so numbers and names can be compared in the same way.
    r_.note("DrawLink " + automation::CStr(s) + " " + automation::CStr(d));
  }
  void UpdateCanvas() override {}
  // Any name gets a new, empty object. The result is not null, but two calls with one name give
  // two different objects.
  automation::ObjectPtr Entity(const std::string&) override { return std::make_shared<FakeObject>(); }
  void SelectEntity(const automation::ObjectPtr&, bool, bool, bool, bool) override {}
  void HilightEntity(const automation::ObjectPtr&, bool, bool, bool, bool) override {}
  void DeSelectEntities() override {}
  void DeHilightEntities() override {}
  // Callers that ask are told the view is hidden.
  bool Visible() const override { return false; }
  void SaveCurrProperty() override {}
  void SaveHeading() override {}
  void SaveOptsAndActs() override {}
  void Clear() override {}
  void SetCaption(const std::string&) override {}
  void LoadProperties() override { r_.note("LoadProperties"); }
  void LoadOptionsAndActions() override {}
  std::string GetHeadingPlainText() override { return {}; }
  void Update() override {}
  void setLoading(bool) override {}

 private:
  Recorder& r_;
};

// The application object and its view and document at once: Document() and View() return the
// object itself. Status, progress, log lines and tool bar changes are dropped without a record.
class ModelApp : public IApplication, public IView, public IDocument {
 public:
  // Must stay above views, which is constructed with a reference to it.
  Recorder rec;
  lexicor::CString log;
  CmDecisionManager decisions;
  ModelViews views{rec};
  // Not owned, and null until it is set from outside.
  IUndo* undo = nullptr;
  IPropertyEdit* propertyEdit = nullptr;
  // Holds the last value given to setDirty; UndoApp's setCanvasDirty writes to it as well.
  bool dirty = false;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return this; }
  IUndo* Undo() override { return undo; }
  IView* View() override { return this; }
  IPropertyEdit* PropertyEdit() override { return propertyEdit; }
  void setDirty(bool v) override { dirty = v; }
  void SetStatus(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  // Ten units for each byte, so "Start" is 50 wide. size() counts bytes, so a letter of two bytes
  // in UTF-8 counts as 20.
  float TextWidth(const std::string& text) override { return float(text.size() * 10); }
  void SetFormatTools(bool, bool, bool) override {}
  void setToolEnabled(const std::string&, int32_t, bool) override {}
  void HideToolBar(const std::string&) override {}
  ICanvasView* DecisionTree() override { return &views; }
  IPropertiesView* Properties() override { return &views; }
  IPagePreview* Preview() override { return &views; }
  IPreview* CtlPreview() override { return &views; }
  // There is no selector here; callers get null.
  IDecisionSelector* DecisionSelector() override { return nullptr; }
};

// A null collection and an empty one both give an empty list, so tests cannot tell them apart with
// this.
inline std::vector<std::string> Texts(const std::shared_ptr<automation::Collection>& c) {
  std::vector<std::string> out;
  if (c)
    for (const auto& e : *c) out.push_back(EntryText(e.item));
  return out;
}

// The other direction: Col({"a", "b"}) makes a new collection with two text entries in that order,
// added without keys.
inline std::shared_ptr<automation::Collection> Col(std::initializer_list<const char*> lines) {
  auto c = std::make_shared<automation::Collection>();
  for (const char* l : lines) c->Add(Variant(l));
  return c;
}

class FakeTools : public IEditTools {
 public:
  explicit FakeTools(Recorder& r) : r_(r) {}
  // "band tool" -> enabled.
  std::map<std::string, bool> enabled;
  // Bands the bars do not hold.
  std::vector<std::string> missing;
  void setToolEnabled(const std::string& band, const std::string& tool, bool on) override {
    // Raised before anything is stored, so a refused band leaves no trace in enabled.
    if (std::find(missing.begin(), missing.end(), band) != missing.end()) automation::Raise(automation::errInvalidCall);
    enabled[band + " " + tool] = on;
  }
  void RecalcLayout() override { r_.note("RecalcLayout"); }
  // The count comes first because operator[] would add an entry for an unknown key. A tool that
  // was not set thus reads the same as a disabled one.
  bool On(const std::string& key) { return enabled.count(key) && enabled[key]; }

 private:
  Recorder& r_;
};

// Keeps the squares of FakeSquares in step with the decision manager it is given. Squares are
// filed under the decision's number as text, so decision 7 has the key "7".
class FakeEditCanvas : public IEditCanvas, public FakeSquares {
 public:
  FakeEditCanvas(Recorder& r, CmDecisionManager& m) : r_(r), m_(m) {}
  bool loaded = true;
  // Sets, so selecting an entity twice keeps one entry. Changes to them are not logged; tests read
  // them directly.
  std::set<std::string> selected, hilighted;
  int16_t sizeClass = 1154;
  bool Loaded() const override { return loaded; }
  void LoadPlotboard() override {
    r_.note("LoadPlotboard");
    loaded = true;
  }
  void BringToFront() override { r_.note("Canvas.BringToFront"); }
  IPts* EntityPts(const std::string& key) override { return PtsOf(key); }
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override {
    r_.note("MoveEntity " + key + " " + std::to_string(dx) + " " + std::to_string(dy));
    // Moves the square as well as logging, so positions read through EntityPts afterwards include
    // the shift.
    Offset(key, dx, dy);
  }
  void UpdateCanvas() override { r_.note("UpdateCanvas"); }
  void Refresh() override { r_.note("Refresh"); }
  void RefreshThumbNail() override { r_.note("RefreshThumbNail"); }
  // The canvas's deletion handling takes the decision out of the model.
  void Remove(int16_t number) override {
    r_.note("Remove " + std::to_string(number));
    // The square and the decision go together; leaving either behind would let later lookups by
    // that number disagree.
    entities.erase(std::to_string(number));
    m_.Remove(Variant(number));
  }
  void add(const std::shared_ptr<CmDecisionItem>& item, int32_t left, int32_t top, int16_t shape) override {
    r_.note("add " + item->strID() + " " + std::to_string(shape));
    // Class 1153 gives a side of 50 and 1155 gives 150; every other value, the starting 1154
    // included, gives 75. The shape number is logged but does not affect the size.
    int16_t side = sizeClass == 1153 ? 50 : sizeClass == 1155 ? 150 : 75;
    AddEntity(std::to_string(item->intID()), left, top, side);
    m_.add(item);
  }
  int16_t EntitySize() const override { return sizeClass; }
  void setEntitySize(int16_t v) override { sizeClass = v; }
  void DeSelectEntities() override { selected.clear(); }
  void DeHilightEntities() override { hilighted.clear(); }
  void SelectEntity(const std::string& key) override {
    // The result is not used. The lookup comes first so that, if it raises for an unknown key, the
    // key does not enter the set.
    EntityPts(key);
    selected.insert(key);
  }
  void HilightEntity(const std::string& key) override {
    EntityPts(key);
    hilighted.insert(key);
  }
  void CopyEntity() override { r_.note("CopyEntity"); }
  void CutEntity() override { r_.note("CutEntity"); }
  void PasteEntity() override { r_.note("PasteEntity"); }

 private:
  Recorder& r_;
  CmDecisionManager& m_;
};

class FakeEditProperties : public IEditProperties {
 public:
  explicit FakeEditProperties(Recorder& r) : r_(r) {}
  void AddHeading(const std::string& text) override { r_.note("AddHeading " + text); }
  void ShowTab(int16_t tab) override { r_.note("ShowTab " + std::to_string(tab)); }
  // The prefix separates this from calls made through the model's own properties view, which does
  // not record its method of the same name.
  void LoadOptionsAndActions() override { r_.note("Edit.LoadOptionsAndActions"); }
  void ChangeListValue(int32_t row, const Variant& v) override {
    r_.note("ChangeListValue " + std::to_string(row) + " " + automation::CStr(v));
  }
  void SelectProperty(const std::string& caption) override { r_.note("SelectProperty " + caption); }
  void CancelEdit() override { r_.note("CancelEdit"); }

 private:
  Recorder& r_;
};

class FakePictures : public IEditPictures {
 public:
  explicit FakePictures(Recorder& r) : r_(r) {}
  std::map<std::string, automation::ObjectPtr> pictures;
  void Remove(const std::string& name) override {
    // erase returns how many entries it removed, so 0 means there was no such picture and becomes
    // an error.
    if (!pictures.erase(name)) automation::Raise(automation::errInvalidCall);
  }
  // A picture already stored under this name is replaced without an error.
  void add(const automation::ObjectPtr& p, const std::string& name) override { pictures[name] = p; }
  void Rename(const std::string& from, const std::string& to) override {
    // Copied out before the erase, which destroys the map's own entry. An unknown name makes at()
    // throw std::out_of_range with the map unchanged, unlike Remove, which raises an automation
    // error. Renaming a picture to its own name leaves it in place.
    auto p = pictures.at(from);
    pictures.erase(from);
    pictures[to] = p;
    r_.note("Picture.Rename " + from + " " + to);
  }

 private:
  Recorder& r_;
};

// A selector editor over a grid of texts.
class FakeSelectorEditor : public ISelectorEditor {
 public:
  explicit FakeSelectorEditor(Recorder& r) : r_(r) {}
  // Rows of equal length. The width is read from the first row, so a test that fills this with
  // uneven rows breaks the column checks.
  std::vector<std::vector<std::string>> cells;
  int32_t row = 0, col = 0;
  int32_t Rows() const override { return int32_t(cells.size()); }
  int32_t Cols() const override { return cells.empty() ? 0 : int32_t(cells[0].size()); }
  void setRow(int32_t r) override {
    // Rows count from zero: with three rows 0 to 2 are accepted, and a refused index leaves the
    // current row unchanged. An empty grid refuses every index.
    if (r < 0 || r >= Rows()) automation::Raise(automation::errInvalidCall);
    row = r;
  }
  void setCol(int32_t c) override {
    if (c < 0 || c >= Cols()) automation::Raise(automation::errInvalidCall);
    col = c;
  }
  void setTextMatrix(int32_t r, int32_t c, const std::string& text) override {
    // at() throws on an index outside the grid. A negative one becomes a huge number in the cast
    // and is refused as well.
    cells.at(size_t(r)).at(size_t(c)) = text;
  }
  void InsertColumn() override {
    // The new column takes the current position and the old one moves right, so col now points at
    // the empty column.
    for (auto& line : cells) line.insert(line.begin() + col, "");
  }
  void AppendColumn() override {
    // Goes after the last column without moving col. A grid with no rows stays empty, since there
    // is no line to extend.
    for (auto& line : cells) line.push_back("");
  }
  // After the current row, as the grid does; at the end of an empty grid.
  void InsertRow() override {
    // With three rows and row 1 the new one goes in at index 2. In an empty grid the smaller
    // value, 0, wins, which keeps the insert position valid. The current row does not move to the
    // new one.
    const size_t at = std::min(cells.size(), size_t(row) + 1);
    cells.insert(cells.begin() + ptrdiff_t(at), std::vector<std::string>(size_t(Cols())));
  }
  // As the grid does: an index past the end is refused, and the current
  // column or row stays inside what is left.
  void DeleteColumn() override {
    if (col < 0 || col >= Cols()) automation::Raise(automation::errInvalidCall);
    for (auto& line : cells) line.erase(line.begin() + col);
    // Deleting column 2 of three leaves Cols() - 1 = 1, so col becomes 1. With no columns left
    // that value is -1 and the outer max brings it back to 0; the rows themselves remain, without
    // cells.
    col = std::max(0, std::min(col, Cols() - 1));
  }
  void DeleteRow() override {
    if (row < 0 || row >= Rows()) automation::Raise(automation::errInvalidCall);
    // Removing the last row also brings Cols() to 0, because the width is read from the first row.
    cells.erase(cells.begin() + row);
    row = std::max(0, std::min(row, Rows() - 1));
  }
  void BringToFront() override { r_.note("Editor.BringToFront"); }
  void CopyCells() override { r_.note("CopyCells"); }
  void CutCells() override { r_.note("CutCells"); }
  void PasteCells() override { r_.note("PasteCells"); }

 private:
  Recorder& r_;
};

class FakeSelectors : public IEditSelectors {
 public:
  explicit FakeSelectors(Recorder& r) : r_(r), editor(r) {}
  // One flag stands for every list: Exists() ignores the name and ActiveList() depends on the same
  // value.
  bool open = true;
  void DeleteList(const std::string& name) override { r_.note("DeleteList " + name); }
  void RenameList(const std::string& from, const std::string& to) override { r_.note("RenameList " + from + " " + to); }
  bool Exists(const std::string&) override { return open; }
  void EditList(const std::string& name) override {
    r_.note("EditList " + name);
    // From here on ActiveList() returns the editor, as after opening a list in the program.
    open = true;
  }
  ISelectorEditor* ActiveList() override { return open ? &editor : nullptr; }
  void AddCriteriaList(const std::string& name) override { r_.note("AddCriteriaList " + name); }

 private:
  Recorder& r_;

 public:
  // A single editor whatever list is named, so its cells keep their content when open changes or
  // another list is edited. It is declared after r_, matching the order of the constructor's
  // initialisers.
  FakeSelectorEditor editor;
};

class FakeStreams : public IDesignStreams {
 public:
  explicit FakeStreams(Recorder& r) : r_(r) {}
  void CloseLoadedFile() override { r_.note("CloseLoadedFile"); }
  bool Load(const std::string& path) override {
    r_.note("Load " + path);
    // The attempt is logged and then reported as failed, so callers follow their path for a file
    // that did not load.
    return false;
  }
  void Delete(const std::string&) override {}
  void setFilterQuotes(bool) override {}
  // Text given to PutText is logged but not kept, so it cannot be read back here.
  std::string GetText() override { return {}; }
  void PutText(const std::string& text) override { r_.note("PutText " + text); }

 private:
  Recorder& r_;
};

// The model's application object with a real undo manager wired to fakes.
class UndoApp : public ModelApp, public IPropertyEdit {
 public:
  // The object is its own property editor, so the model's PropertyEdit() leads to the methods
  // below.
  UndoApp() { propertyEdit = this; }
  bool BandVisible(const std::string&) override { return false; }
  void UpdatePreview(bool, PreviewPart) override {}
  // Goes to the real manager, so a rename changes the model and not just a record of it.
  void Rename(const std::string& from, const std::string& to, int16_t n) override { decisions.Rename(from, to, n); }
  std::string SpellCheck(const std::string& text, bool) override { return text; }
  bool HasMinMax() override { return false; }
  void setHasMinMax(bool) override {}
  void AddRow(int32_t, const Variant&) override {}
  void RemoveRow(int32_t) override {}
  void Resize() override {}
  void ChangeListValue(int32_t, const Variant&) override {}
  // This and MoveEntity use the edit canvas, so the model and the edit commands see the same
  // square in the same place.
  IPts* EntityPts(const std::string& key) override { return editCanvas.EntityPts(key); }
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override { editCanvas.MoveEntity(key, dx, dy); }
  // Leaves no entry, unlike the edit canvas's own Refresh, so a logged "Refresh" comes from the
  // edit side.
  void Refresh() override {}
  void ChangeEntitySize(const std::string&, int16_t) override {}
  void RefreshThumbNail() override {}
  void setCanvasDirty(bool v) override { dirty = v; }

  // rec and decisions belong to the base class and exist before these members are constructed with
  // references to them.
  FakeTools tools{rec};
  FakeEditCanvas editCanvas{rec, decisions};
  FakeEditProperties editProperties{rec};
  FakePictures pictures{rec};
  FakeSelectors selectors{rec};
  FakeStreams streams{rec};
  int32_t activeTag = 1;
  // The pointers and the lambda refer to this object, so it must stay where it is for as long as
  // the returned services are used.
  EditServices Services() {
    EditServices s;
    s.tools = &tools;
    s.canvas = &editCanvas;
    s.properties = &editProperties;
    s.pictures = &pictures;
    s.selectors = &selectors;
    s.streams = &streams;
    // Reads the tag when it is called, so a test may change activeTag after the services have been
    // handed out.
    s.activeFormTag = [this] { return activeTag; };
    return s;
  }
};

}  // namespace designer::edittest
