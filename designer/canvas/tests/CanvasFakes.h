// The canvas view on the designer's real command bars and a real design
// storage, with the properties window, project explorer and main window as
// recording fakes, and the model's fake application object around it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasServices.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "canvas/frmThumbNail.h"
#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "ledgro/CLedgro.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "shell/BandCatalogue.h"

namespace designer::test {

class FakeCanvasProperties : public ICanvasProperties {
 public:
  explicit FakeCanvasProperties(Recorder& r) : r_(r) {}
  void LoadProperties() override { r_.note("Canvas.LoadProperties"); }
  // The key code comes by reference and is left unchanged, so the caller goes on with the same
  // key. Down without a shift key is noted as "KeyDown 40 0".
  void KeyDown(int16_t& keyCode, int16_t shift) override {
    r_.note("KeyDown " + std::to_string(keyCode) + " " + std::to_string(shift));
  }
  void ChangeListValue(int32_t row, const automation::Variant& value) override {
    r_.note("ChangeListValue " + std::to_string(row) + " " + automation::CStr(value));
  }

 private:
  Recorder& r_;
};

class FakeCanvasHost : public ICanvasHost {
 public:
  explicit FakeCanvasHost(Recorder& r) : properties(r), r_(r) {
    bars = std::make_shared<forms::CommandBars>();
    BuildCommandBars(*bars, DesignBands());
    // A new document gives the host the storage that Layout and PutLayout work on. EXPECT is used
    // because a fatal ASSERT returns from its function and cannot stand in a constructor.
    EXPECT_TRUE(document.NewFile());
  }
  std::shared_ptr<forms::CommandBars> bars;
  ledgro::CLedgro document;
  FakeCanvasProperties properties;
  // Not owned. Null means a canvas window without a main window around it.
  forms::MDIForm* parent = nullptr;
  bool clipboard = false;
  bool enabled = true;
  // When false, DocumentFiles answers null, as for a design without storage.
  bool withFiles = true;

  forms::CommandBars* ActiveBar() override { return bars.get(); }
  forms::MDIForm* MDIParent() override { return parent; }
  void ShowToolBar(const std::string& band) override {
    r_.note("ShowToolBar " + band);
    // The real band changes along with the note, so a test can check either the bar or the record.
    bars->Bands(band).setVisible(true);
  }
  void HideToolBar(const std::string& band) override {
    r_.note("HideToolBar " + band);
    bars->Bands(band).setVisible(false);
  }
  void HideProgressBar() override { r_.note("HideProgressBar"); }
  void setMainWindowEnabled(bool on) override {
    enabled = on;
    r_.note(std::string("MainWindowEnabled ") + (on ? "True" : "False"));
  }
  ICanvasProperties* Properties() override { return &properties; }
  void setActiveNode(const std::string& text) override { r_.note("ActiveNode " + text); }
  bool HasClipboardDecision() override { return clipboard; }
  ledgro::CFilesIO* DocumentFiles() override { return withFiles ? document.CFilesIO().get() : nullptr; }
  // Optional. Runs inside SaveDevData after the note, so a test can act in the middle of a save.
  std::function<void()> onSave;
  void SaveDevData() override {
    r_.note("SaveDevData");
    if (onSave) onSave();
  }

  forms::Tool& Tool(const std::string& band, int32_t id) const {
    // Tools are looked up by their number as text, a key and not a position.
    return bars->Bands(band).Tools().Item(std::to_string(id));
  }
  bool Checked(const std::string& band, int32_t id) const { return Tool(band, id).Checked(); }

  // The layout stream's text, as the document's reader takes it.
  std::string Layout() {
    auto files = document.CFilesIO();
    files->Load(kCanvasLayoutStream);
    // The text is given the length of the loaded stream before the read, so that there is room for
    // all of it.
    automation::Variant text(std::string(size_t(files->LoadedSize()), '\0'));
    files->GetFromFile(text, -1);
    files->CloseLoadedFile();
    return text.String();
  }
  // Writes the stream that Layout reads, so a test can lay down a saved layout before the canvas
  // loads it.
  void PutLayout(const std::string& text) {
    auto files = document.CFilesIO();
    files->Load(kCanvasLayoutStream);
    files->PutInFile(automation::Variant(text), 0);
    files->CloseLoadedFile();
  }

 private:
  Recorder& r_;
};

// Builders that record their showing and answer as set.
class FakeOptionBuilder : public IOptionBuilder {
 public:
  std::shared_ptr<CmDecisionItem> loaded;
  std::string addLine;
  void LoadDecision(const std::shared_ptr<CmDecisionItem>& decision) override { loaded = decision; }
  // Adds the line to the very decision handed to LoadDecision, which must come first because
  // loaded is null until then.
  void ShowModal(forms::Form*) override { loaded->OptsAndActs()->Add(automation::Variant(addLine)); }
};

class FakeExpressionBuilder : public ILinkExpressionBuilder {
 public:
  std::string answer;
  // Showing does nothing; the outcome is whatever answer holds. An empty answer stands for a
  // builder closed without an expression.
  void ShowModal(forms::Form*) override {}
  std::string Expression() override { return answer; }
};

class FakePropertiesDialog : public ICanvasPropertiesDialog {
 public:
  explicit FakePropertiesDialog(Recorder& r) : r_(r) {}
  // Reads the decision's name at once, so it needs a decision and not null.
  void setDecision(const std::shared_ptr<CmDecisionItem>& d) override { r_.note("PropertiesDialog " + d->strID()); }
  void ShowModal() override { r_.note("PropertiesDialog.ShowModal"); }
  void Unload() override { r_.note("PropertiesDialog.Unload"); }

 private:
  Recorder& r_;
};

class FakeCanvasDialogs : public ICanvasDialogs, public ICanvasTest {
 public:
  explicit FakeCanvasDialogs(Recorder& r) : properties(r) {}
  // One builder for the whole test: the New methods hand out the same object every time, so a test
  // can prepare it before the press and look at it afterwards.
  std::shared_ptr<FakeOptionBuilder> options = std::make_shared<FakeOptionBuilder>();
  std::shared_ptr<FakeExpressionBuilder> expression = std::make_shared<FakeExpressionBuilder>();
  FakePropertiesDialog properties;
  bool running = false;
  std::shared_ptr<IOptionBuilder> NewOptionBuilder() override { return options; }
  std::shared_ptr<ILinkExpressionBuilder> NewExpressionBuilder() override { return expression; }
  ICanvasPropertiesDialog* PropertiesDialog() override { return &properties; }
  // The same object also plays the running test; setting running is enough to change what the view
  // is told.
  ICanvasTest* DecisionTest() override { return this; }
  bool Running() const override { return running; }
};

class FakeCanvasShell : public ICanvasShell {
 public:
  explicit FakeCanvasShell(Recorder& r) : r_(r) {}
  int32_t tools = 0;
  std::string tipText, tipTitle;
  bool builderOnNew = false;
  void ShowPopupMenu(const std::string& band) override { r_.note("Popup " + band); }
  void CallToolID(int32_t tool) override { r_.note("CallToolID " + std::to_string(tool)); }
  forms::Form* MainForm() override { return nullptr; }
  int32_t ToolTipCount() override { return tools; }
  void AddToolTip(const std::string& text, const std::string& title) override {
    // Sets the count to 1 instead of adding to it, so tools is either 0 or 1 however often a tip
    // is shown.
    tipText = text, tipTitle = title, tools = 1;
  }
  // The last text and title stay, so only tools tells whether a tip is up.
  void RemoveToolTip() override { tools = 0; }
  bool StartDecisionBuilderOnNew() override { return builderOnNew; }

 private:
  Recorder& r_;
};

class CanvasApp : public FakeApp {
 public:
  // Not owned; null until a fixture points it at its view.
  ICanvasView* canvasView = nullptr;
  ICanvasView* DecisionTree() override { return canvasView; }
};

// A loaded canvas of a design with the decisions given, each with its entity.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    LoadKeywords();
    // Message boxes never wait: each prompt is kept in order and answered with OK.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
    app.builder = &builder;
    SetApplication(&app);
    // The parent and the application are in place before the view is made, so it finds both from
    // its constructor on.
    host.parent = &mdi;
    view = std::make_unique<CvDecisionTree>(host);
    app.canvasView = view.get();
  }
  ~CanvasTest() override {
    // The window is unloaded while its view still exists, and the view goes before the application
    // is taken away. The hook is cleared last because it holds this fixture.
    if (view->EditorForm().Loaded()) view->EditorForm().Unload();
    view.reset();
    SetApplication(nullptr);
    forms::SetMessageBoxHook({});
  }
  plotboard::Plotboard& pb() { return view->Board(); }
  // Loads the canvas window (as the view's Show does) without showing it.
  // The settings' tools are checked first, as the settings store does at start-up.
  void LoadCanvas() {
    view->Init();
    view->EditorForm().Load();
    // A failed ASSERT leaves only this method; the test that called it runs on.
    ASSERT_TRUE(view->mblnLoaded);
  }
  // A decision and its entity, upper-left corner at (x, y).
  std::shared_ptr<CmDecisionItem> AddDecision(int16_t number, const std::string& name, int32_t x, int32_t y,
                                              const std::string& lines = {}) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(number);
    d->setStrID(name);
    if (!lines.empty()) d->setOptsAndActs(OptsAndActsToCol(lines));
    app.decisions.add(d);
    int16_t id = number;
    auto e = view->AddEntity(x, y, uint8_t(1), id);
    e->setLabel(name);
    // The entity's tag and the model's collection share one decision object, so a change to it
    // shows on both sides.
    e->setTagVariant(automation::Variant(std::static_pointer_cast<automation::Dispatch>(d)));
    return d;
  }
  // Error log lines naming the source.
  int Reported(const std::string& source) const {
    const std::string log = app.log.Value();
    int n = 0;
    // Steps on by one character, so overlapping matches count as well: "aa" is found twice in
    // "aaa".
    for (size_t at = log.find(source); at != std::string::npos; at = log.find(source, at + 1)) ++n;
    return n;
  }
  bool Noted(const std::string& call) const {
    // Compares whole calls: "SetProgress 4" does not match a noted "SetProgress 40".
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) != app.rec.calls.end();
  }

  // The order of these members matters. The builder and the host keep references into app.rec, so
  // app comes before them, and the view comes after the host it is built on.
  CanvasApp app;
  FakeBuilder builder{app.rec};
  forms::MDIForm mdi;
  FakeCanvasHost host{app.rec};
  std::unique_ptr<CvDecisionTree> view;
  std::vector<std::string> messages;
};

// A loaded canvas with its tree commands, dialogs and main window.
class TreeTest : public CanvasTest {
 protected:
  TreeTest() {
    tree = std::make_unique<CcDecisionTree>(*view, &dialogs);
    view->setDialogs(&dialogs);
    view->setShell(&shell);
    // Replaces the base fixture's hook, so the prompts are still kept here and the titles are kept
    // beside them at the same index.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      titles.push_back(r.title);
      return int16_t(forms::vbOK);
    });
  }
  // The tree works on the view, so it goes first; the base destructor unloads the window and drops
  // the view afterwards.
  ~TreeTest() override { tree.reset(); }
  // The decisions' names in key order.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& d : app.decisions.Items()) out.push_back(d->strID());
    return out;
  }
  static std::vector<std::string> Lines(const CmDecisionItem& d) {
    std::vector<std::string> out;
    for (const auto& e : *d.OptsAndActs()) out.push_back(automation::CStr(e.item));
    return out;
  }

  FakeCanvasDialogs dialogs{app.rec};
  FakeCanvasShell shell{app.rec};
  std::unique_ptr<CcDecisionTree> tree;
  std::vector<std::string> titles;
};

}  // namespace designer::test
