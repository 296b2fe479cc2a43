// Recording stand-ins for the parts of the designer that the data model
// calls, and a fixture that installs them as the application object.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "model/CanvasGeometry.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/PropertyServices.h"
#include "model/tests/FakeEntities.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "scripting/FileSystem.h"

namespace designer::test {

using automation::Variant;

// One list shared by the fakes of an application, so a test can check the order of calls across
// different parts, not just within one.
struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

// Puts its name before each note, which tells the page preview and the control preview apart in
// the shared list.
class FakePreview : public IPagePreview {
 public:
  FakePreview(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
  bool visible = false;
  bool Visible() const override { return visible; }
  void Update() override { r_.note(name_ + ".Update"); }
  void setLoading(bool v) override { r_.note(name_ + ".Loading " + (v ? "True" : "False")); }

 private:
  Recorder& r_;
  std::string name_;
};

// Keeps the entries as a plain list counted from 0. Only showing an entry and the layout call are
// noted; changes to the entries are checked through the list itself.
class FakeSelector : public IDecisionSelector {
 public:
  explicit FakeSelector(Recorder& r) : r_(r) {}
  std::vector<std::string> entries;
  float width = 0;
  // The index shown last, or -1 as long as none has been shown.
  int32_t shown = -1;
  // Stands for the combo event that showing an entry raises.
  std::function<void()> onShow;
  void setListIndex(int32_t index) override {
    shown = index;
    r_.note("Selector.ListIndex " + std::to_string(index));
    // Called after the index is stored and noted, so whatever the event does sees the new index
    // and its notes follow this one. It may be left unset.
    if (onShow) onShow();
  }
  void RecalcLayout() override { r_.note("RecalcLayout"); }
  int32_t ListCount() const override { return int32_t(entries.size()); }
  std::string List(int32_t index) const override { return entries.at(size_t(index)); }
  void AddItem(const std::string& text) override { entries.push_back(text); }
  // The index must be that of an existing entry, because erase does not check it.
  void RemoveItem(int32_t index) override { entries.erase(entries.begin() + index); }
  void Clear() override { entries.clear(); }
  float DropDownWidth() const override { return width; }
  void setDropDownWidth(float w) override { width = w; }

 private:
  Recorder& r_;
};

// An entity of the fake canvas, named by its key.
class FakeEntity : public automation::Dispatch {
 public:
  explicit FakeEntity(std::string k) : key(std::move(k)) {}
  std::string key;
};

// Canvas and plotboard in one object, so PlotboardControl returns the object itself. Both sides
// have a SelectEntity; the notes begin with "Plotboard." or "Canvas." to tell which one was
// called.
class FakeCanvas : public ICanvasView, public IPlotboard {
 public:
  explicit FakeCanvas(Recorder& r) : r_(r) {}
  IPlotboard* PlotboardControl() override { return this; }
  void ClearLinks(const Variant& n) override { r_.note("ClearLinks " + automation::CStr(n)); }
  void DrawLink(const Variant& s, const Variant& d) override {
    r_.note("DrawLink " + automation::CStr(s) + " " + automation::CStr(d));
  }
  void UpdateCanvas() override { r_.note("UpdateCanvas"); }
  void RefreshThumbNail() override { r_.note("RefreshThumbNail"); }
  // Keys that have no entity.
  std::vector<std::string> missing;
  // Makes a new entity at each call, so two entities of one key are different objects and are
  // compared by key. A key listed in missing raises an error instead.
  automation::ObjectPtr Entity(const std::string& key) override {
    if (std::find(missing.begin(), missing.end(), key) != missing.end()) automation::Raise(automation::errInvalidCall);
    return std::make_shared<FakeEntity>(key);
  }
  void SelectEntity(const automation::ObjectPtr& e, bool toggle, bool value, bool noMove, bool noUpdate) override {
    r_.note("Plotboard.SelectEntity " + Marks(e, toggle, value, noMove, noUpdate));
  }
  void HilightEntity(const automation::ObjectPtr& e, bool toggle, bool value, bool noMove, bool noUpdate) override {
    r_.note("Plotboard.HilightEntity " + Marks(e, toggle, value, noMove, noUpdate));
  }
  void DeSelectEntities() override { r_.note("DeSelectEntities"); }
  void DeHilightEntities() override { r_.note("DeHilightEntities"); }
  void SelectEntity(int16_t number) override { r_.note("Canvas.SelectEntity " + std::to_string(number)); }

 private:
  // "5 False False False True": the key, then toggle, value, noMoveToTop and noUpdateCanvas.
  static std::string Marks(const automation::ObjectPtr& e, bool toggle, bool value, bool noMove, bool noUpdate) {
    auto* entity = dynamic_cast<FakeEntity*>(e.get());
    std::string out = entity ? entity->key : "<none>";
    for (bool b : {toggle, value, noMove, noUpdate}) out += b ? " True" : " False";
    return out;
  }
  Recorder& r_;
};

// Notes the calls that save, load or clear the properties window. Saving a property and loading
// the properties also note the decision selected at that moment, which shows whether the selection
// changed before or after the call.
class FakeProperties : public IPropertiesView {
 public:
  explicit FakeProperties(Recorder& r) : r_(r) {}
  std::string plain;
  bool visible = false;
  // The caption as the window shows it.
  std::string caption = "Properties Window";
  bool Visible() const override { return visible; }
  // Notes the decision the edit goes into.
  void SaveCurrProperty() override { r_.note("SaveCurrProperty " + SelectedName()); }
  void SaveHeading() override { r_.note("SaveHeading"); }
  void SaveOptsAndActs() override { r_.note("SaveOptsAndActs"); }
  void Clear() override { r_.note("Properties.Clear"); }
  void SetCaption(const std::string& name) override {
    // An empty name gives the bare window title; "Age" gives "Properties Window : Age".
    caption = name.empty() ? "Properties Window" : "Properties Window : " + name;
    r_.note("SetCaption " + name);
  }
  void LoadProperties() override { r_.note("LoadProperties " + SelectedName()); }
  void LoadOptionsAndActions() override { r_.note("LoadOptionsAndActions"); }
  std::string GetHeadingPlainText() override { return plain; }

 private:
  static std::string SelectedName() {
    CmDecisionManager* m = ApplicationDecisions();
    return m && m->Selected() ? m->Selected()->strID() : "<none>";
  }
  Recorder& r_;
};

class FakeBuilder : public IDecisionBuilder {
 public:
  explicit FakeBuilder(Recorder& r) : r_(r) {}
  bool running = false;
  bool Running() const override { return running; }
  void ShowWizard() override { r_.note("ShowWizard"); }

 private:
  Recorder& r_;
};

// Owns the form and the label and hands out references to them, so it must outlive the code that
// uses those.
class FakeMainWindow : public IMainWindow {
 public:
  forms::Form form;
  forms::Label label;
  forms::Form& Window() override { return form; }
  forms::Label& lblTextHeight() override { return label; }
};

// The canvas entities, properties-window rows, previews, rename and spell
// check that the property edit reaches, recording every call.
class FakePropertyEdit : public IPropertyEdit, public FakeSquares {
 public:
  explicit FakePropertyEdit(Recorder& r) : r_(r) {}
  // Bands are hidden unless a test sets them: looking up an unknown one adds it as false.
  std::map<std::string, bool> bands;
  bool hasMinMax = false;
  // The row numbers now present, in the order they were added. A number added twice stands here
  // twice.
  std::vector<int32_t> rows;
  bool dirty = false;
  // What the spell check gives back; the text unchanged when empty.
  std::string spelled;
  // The rename refuses when set.
  bool refuse = false;
  // The manager in which a rename is carried out; while it is null the rename is only noted.
  CmDecisionManager* decisions = nullptr;

  bool BandVisible(const std::string& band) override { return bands[band]; }
  void UpdatePreview(bool page, PreviewPart part) override {
    // Indexed by the number of the PreviewPart, so the order of these names must follow that
    // enumeration.
    static const char* names[] = {"Update", "UpdatePicture", "UpdateCaption", "UpdateDefault"};
    r_.note(std::string(page ? "Preview." : "CtlPreview.") + names[int(part)]);
  }
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override {
    r_.note("Rename " + oldName + " " + newName + " " + std::to_string(number));
    // The note comes first, so a refused rename is still recorded although no name changes.
    if (!refuse && decisions) decisions->Rename(oldName, newName, number);
  }
  std::string SpellCheck(const std::string& text, bool quit) override {
    r_.note("SpellCheck " + text + (quit ? " True" : " False"));
    return spelled.empty() ? text : spelled;
  }
  bool HasMinMax() override { return hasMinMax; }
  void setHasMinMax(bool v) override { hasMinMax = v; }
  void AddRow(int32_t number, const Variant& value) override {
    rows.push_back(number);
    r_.note("AddRow " + std::to_string(number) + " " + automation::CStr(value));
  }
  void RemoveRow(int32_t number) override {
    // Takes out all entries of the number; if there are none, the list stays as it is but the call
    // is still noted.
    rows.erase(std::remove(rows.begin(), rows.end(), number), rows.end());
    r_.note("RemoveRow " + std::to_string(number));
  }
  void Resize() override { r_.note("Properties.Resize"); }
  void ChangeListValue(int32_t number, const Variant& value) override {
    r_.note("ChangeListValue " + std::to_string(number) + " " + automation::CStr(value));
  }
  // Gives the stored points themselves, not a copy, so what the caller writes to them moves the
  // entity. An unknown key raises error 5.
  IPts* EntityPts(const std::string& key) override { return PtsOf(key); }
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override {
    r_.note("MoveEntity " + key + " " + std::to_string(dx) + " " + std::to_string(dy));
    // Shifts both corners by the same amounts, which keeps the side unchanged.
    Offset(key, dx, dy);
  }
  void Refresh() override { r_.note("Refresh"); }
  void ChangeEntitySize(const std::string& key, int16_t side) override {
    r_.note("ChangeEntitySize " + key + " " + std::to_string(side));
    FakePts& pts = entities.at(key);
    // The left and top are read before the points are rewritten, so the upper-left corner stays
    // put. A square from 100,250 to 175,175 resized to 150 ends at 250,100.
    SetEntityPts(&pts, GetLeftCoordinate(&pts), GetTopCoordinate(&pts), side);
  }
  void RefreshThumbNail() override { r_.note("RefreshThumbNail"); }
  void setCanvasDirty(bool v) override { dirty = v; }

 private:
  Recorder& r_;
};

// Plays the application and also its view, document and undo list, so those accessors return the
// object itself. The other parts are members that write to one recorder, or pointers that stay
// null until a test sets them.
class FakeApp : public IApplication, public IView, public IDocument, public IUndo {
 public:
  // Stands before the fakes that are given a reference to it.
  Recorder rec;
  lexicor::CString log;
  CmDecisionManager decisions;
  FakeSelector selector{rec};
  FakeCanvas canvas{rec};
  FakeProperties properties{rec};
  FakePreview preview{rec, "Preview"}, ctlPreview{rec, "CtlPreview"};
  // An undo step with its four values as texts, so a number 5 and a text "5" look the same here.
  struct Step {
    int16_t kind;
    std::vector<std::string> values;
  };
  std::vector<Step> undo;
  // Holds the last value set; setting it leaves no note in the recorder.
  bool dirty = false;
  // The three flags of the last SetFormatTools call, in the order of its arguments.
  bool format[3] = {false, false, false};

  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return this; }
  IUndo* Undo() override { return this; }
  IView* View() override { return this; }
  // Set by the tests that use them.
  IDecisionBuilder* builder = nullptr;
  IMainWindow* mainWindow = nullptr;
  IDecisionBuilder* DecisionBuilder() override { return builder; }
  IMainWindow* MainWindow() override { return mainWindow; }
  IPropertyEdit* propertyEdit = nullptr;
  IPropertyEdit* PropertyEdit() override { return propertyEdit; }
  ISelectorServices* selectors = nullptr;
  ISelectorServices* Selectors() override { return selectors; }

  void setDirty(bool v) override { dirty = v; }
  void AddCommand(int16_t kind, const Variant& a, const Variant& b, const Variant& c, const Variant& d) override {
    undo.push_back({kind, {automation::CStr(a), automation::CStr(b), automation::CStr(c), automation::CStr(d)}});
  }

  void SetStatus(const std::string& text) override { rec.note("SetStatus " + text); }
  void SetProgress(int16_t p) override { rec.note("SetProgress " + std::to_string(p)); }
  void AddLog(const std::string& text) override { rec.note("AddLog " + text); }
  // Ten units a character.
  float TextWidth(const std::string& text) override { return float(text.size() * 10); }
  void SetFormatTools(bool b, bool i, bool u) override {
    format[0] = b;
    format[1] = i;
    format[2] = u;
  }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    rec.note("Enabled " + band + " " + std::to_string(tool) + (enabled ? " True" : " False"));
  }
  void HideToolBar(const std::string& band) override { rec.note("HideToolBar " + band); }
  ICanvasView* DecisionTree() override { return &canvas; }
  IPropertiesView* Properties() override { return &properties; }
  IPagePreview* Preview() override { return &preview; }
  IPreview* CtlPreview() override { return &ctlPreview; }
  IDecisionSelector* DecisionSelector() override { return &selector; }
};

// Every test runs with the keywords loaded, its own error log folder and a
// fresh application object; message boxes are answered and recorded.
class ModelTest : public ::testing::Test {
 protected:
  // The order matters: the keywords, the empty state folder and the message hook are in place
  // before the application is installed.
  ModelTest() {
    LoadKeywords();
    // The process number and the test name keep tests that run at the same time in different
    // processes out of each other's folders.
    state = std::filesystem::temp_directory_path() / ("pw_model_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an earlier run with the same process number may have left, since the tests
    // expect no log file at the start.
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Answers OK at once, so no test waits for a user, and keeps the prompt for the test to
    // compare.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
    SetApplication(&app);
  }
  ~ModelTest() override {
    // The application object is a member and the hook captures this fixture, so both are taken out
    // before the members are destroyed.
    SetApplication(nullptr);
    forms::SetMessageBoxHook({});
    std::filesystem::remove_all(state);
  }
  std::string LogFile() const { return (state / "pwqDesigner" / "QTDERR.LOG").string(); }
  std::string FileText() const {
    return scripting::FileExists(LogFile()) ? scripting::ReadBinaryFile(LogFile()) : std::string("<none>");
  }
  std::filesystem::path state;
  FakeApp app;
  std::vector<std::string> messages;
};

// Lines of a collection as texts.
inline std::vector<std::string> Texts(const std::shared_ptr<automation::Collection>& c) {
  // A null collection gives an empty list, so a test that must tell null from empty has to check
  // the pointer itself.
  std::vector<std::string> out;
  if (c)
    for (const auto& e : *c) out.push_back(EntryText(e.item));
  return out;
}

// A decision of the number and name, not yet in any manager.
inline std::shared_ptr<CmDecisionItem> Decision(int16_t number, const std::string& name = {}) {
  // Only the number and the name are set; the control type and the lines are left to the test.
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  return d;
}

inline std::shared_ptr<automation::Collection> Col(std::initializer_list<const char*> lines) {
  // Adds the lines as text entries without keys, in the order given.
  auto c = std::make_shared<automation::Collection>();
  for (const char* l : lines) c->Add(Variant(l));
  return c;
}

}  // namespace designer::test
