// A fixture that puts a real properties view into the model's recording
// application: its rows answer the property edit, its host records what the
// window asks of the shell.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decisiondialogs/DecisionPropertiesServices.h"
#include "forms/CommandBars.h"
#include "forms/TreeView.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "properties/CvProperties.h"
#include "resources/StringTable.h"

namespace designer::test {

class FakePropertiesHost : public IPropertiesHost {
 public:
  explicit FakePropertiesHost(Recorder& r) : r_(r) {
    bars.AddBand("barProperties", forms::cbPane).AddTool(1, "frmProperties", forms::cbCustom);
  }
  forms::CommandBars bars;
  int32_t fileType = 2;
  std::vector<std::string> pictures;
  bool withBars = true;
  forms::CommandBars* Bars() override { return withBars ? &bars : nullptr; }
  void ShowToolBar(const std::string& band) override { r_.note("ShowToolBar " + band); }
  void HideToolBar(const std::string& band) override { r_.note("HideToolBar " + band); }
  int32_t FileType() override { return fileType; }
  std::vector<std::string> PictureNodes() override { return pictures; }
  forms::Form* MainWindow() override { return &main; }
  forms::Form main;

 private:
  Recorder& r_;
};

// The decision properties dialog, recording how it is opened.
class FakeDecisionDialog : public IDecisionProperties {
 public:
  explicit FakeDecisionDialog(Recorder& r) : r_(r) {}
  void setDecision(const std::shared_ptr<CmDecisionItem>& d) override {
    decision = d;
    r_.note("Dialog.Decision " + (d ? d->strID() : std::string("<none>")));
  }
  std::shared_ptr<CmDecisionItem> Decision() const override { return decision; }
  void SelectTab(const std::string& key) override { r_.note("Dialog.SelectTab " + key); }
  void ShowModal(forms::Form* owner) override { r_.note(owner ? "Dialog.ShowModal owned" : "Dialog.ShowModal"); }
  std::string GetOptions() override { return {}; }
  void AddOptions(const automation::Collection&) override {}
  void SaveActions(const std::string&) override {}
  forms::TreeView& OptionsTree() override { return tree; }
  int16_t InputType() override { return 16; }
  std::shared_ptr<CmDecisionItem> decision;
  forms::TreeView tree;

 private:
  Recorder& r_;
};

// The property edit's rows go to the real view; the canvas parts stay fakes.
class ViewPropertyEdit : public FakePropertyEdit {
 public:
  using FakePropertyEdit::FakePropertyEdit;
  CvProperties* view = nullptr;
  bool HasMinMax() override { return view->HasMinMax(); }
  void setHasMinMax(bool v) override { view->setHasMinMax(v); }
  void AddRow(int32_t n, const Variant& v) override {
    view->AddProperty(resources::LoadResString(n), n, automation::CStr(v), 0);
  }
  void RemoveRow(int32_t n) override { view->RemoveProperty(resources::LoadResString(n)); }
  void Resize() override { view->Resize(0, 0); }
  void ChangeListValue(int32_t n, const Variant& v) override { view->ChangeListValue(n, v); }
};

class PropertiesApp : public FakeApp {
 public:
  CvProperties* view = nullptr;
  IPropertiesView* Properties() override { return view ? static_cast<IPropertiesView*>(view) : &properties; }
};

class PropertiesTest : public ::testing::Test {
 protected:
  PropertiesTest() {
    LoadKeywords();
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
    SetApplication(&app);
    SetDecisionPropertiesFactory([this] { return std::make_shared<FakeDecisionDialog>(app.rec); });
    app.propertyEdit = &edit;
    app.builder = &builder;
    edit.decisions = &app.decisions;
    view = std::make_unique<CvProperties>(host);
    app.view = view.get();
    edit.view = view.get();
  }
  ~PropertiesTest() override {
    view.reset();
    ReleaseDecisionProperties();
    SetDecisionPropertiesFactory({});
    SetApplication(nullptr);
    forms::SetMessageBoxHook({});
  }

  // A decision of the number, name and input interface in the manager, on
  // the canvas at (100, 200) with the side 75.
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t control) {
    auto d = Decision(number, name);
    d->setIntControl(control);
    app.decisions.add(d);
    edit.AddEntity(std::to_string(number), 100, 200, 75);
    return d;
  }
  // Selects the decision and loads it, as the selection does.
  void Select(const std::shared_ptr<CmDecisionItem>& d) {
    app.decisions.setSelected(d);
    view->LoadProperties();
  }
  // The row captions in list order.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& item : view->Window().lvwProp->ListItems().All()) out.push_back(item->Text());
    return out;
  }
  forms::ListItem& Row(const std::string& caption) const {
    return *view->Window().lvwProp->ListItems().Item(Variant(caption));
  }
  std::string Value(const std::string& caption) const { return Row(caption).SubItems(1); }
  forms::AeEntryBox& Editor() const { return *view->Window().aeeEdit; }
  // A person clicks the row of the caption.
  void Click(const std::string& caption) { view->Window().lvwProp->UserItemClick(Row(caption)); }
  int16_t Key(int16_t code) {
    view->maeeEdit_KeyDown(code, 0);
    return code;
  }
  std::vector<int16_t> Kinds() const {
    std::vector<int16_t> out;
    for (const auto& s : app.undo) out.push_back(s.kind);
    return out;
  }

  PropertiesApp app;
  // The control wizard, not running unless a test says so.
  FakeBuilder builder{app.rec};
  ViewPropertyEdit edit{app.rec};
  FakePropertiesHost host{app.rec};
  std::unique_ptr<CvProperties> view;
  std::vector<std::string> messages;
};

}  // namespace designer::test
