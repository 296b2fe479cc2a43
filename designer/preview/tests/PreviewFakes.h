// A page host made from the input-control library's own controls, the
// application fakes of the data model, and decisions built for a test.
#pragma once

#include <memory>
#include <string>

#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Pagewell.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "pictures/PictureStore.h"
#include "preview/PreviewServices.h"

namespace designer::test {

// A decision of a type with its option lines, default and range.
inline std::shared_ptr<CmDecisionItem> Typed(int16_t number, const std::string& name, int16_t type,
                                             std::initializer_list<const char*> lines = {},
                                             const std::string& defaultValue = {}, const std::string& min = {},
                                             const std::string& max = {}) {
  auto d = Decision(number, name);
  d->setIntControl(type);
  d->setCaption(name);
  if (lines.size()) d->setOptsAndActs(Col(lines));
  if (!defaultValue.empty()) d->setDefaultValue(Variant(defaultValue));
  d->setMin(min);
  d->setMax(max);
  return d;
}

// A main window whose command bars hold the two preview bands, each with
// its tool for the hosted window; the band calls are recorded.
class FakeShell : public IPreviewShell {
 public:
  FakeShell() {
    main.setCaption("Designer");
    main.setClientSize(12000, 7000);
    bars = main.Add<forms::CommandBars>("abQTD");
    int32_t id = 9100;
    for (const auto& [band, tool] :
         {std::pair{"barPreview", "frmPreview"}, std::pair{"barCtlPreview", "frmCtlPreview"}}) {
      auto& b = bars->AddBand(band, forms::cbPane);
      b.setDockingArea(forms::cbDockLeft);
      b.AddTool(id++, tool, forms::cbCustom);
      b.setVisible(false);
    }
  }
  forms::CommandBars& Bars() override { return *bars; }
  void ShowToolBar(const std::string& band) override {
    calls.push_back("ShowToolBar " + band);
    bars->Bands(band).setVisible(true);
  }
  void HideToolBar(const std::string& band) override {
    calls.push_back("HideToolBar " + band);
    bars->Bands(band).setVisible(false);
  }
  forms::Form main;
  std::shared_ptr<forms::CommandBars> bars;
  std::vector<std::string> calls;
};

// Pictures by name, as the document's store would hand them out.
class FakePictures : public IPictureStore {
 public:
  std::shared_ptr<ledgro::PictureObject> Load(const std::string& name) override {
    asked.push_back(name);
    auto it = stored.find(name);
    return it == stored.end() ? nullptr : it->second;
  }
  void Store(const std::string& name, const std::string& pngBytes) {
    stored[name] =
        std::make_shared<ledgro::PictureObject>(structured::Picture(structured::Picture::Format::Png, pngBytes));
  }
  std::map<std::string, std::shared_ptr<ledgro::PictureObject>> stored;
  std::vector<std::string> asked;
};

class PreviewTest : public ModelTest {
 protected:
  PreviewTest() {
    pagewell::RegisterClasses();
    host = std::make_shared<pagewell::ControlPort>();
    host->InitNew();
    host->Move(0, 0, 4935, 2615);
  }
  // Adds the decisions to the application's manager.
  void Add(std::initializer_list<std::shared_ptr<CmDecisionItem>> items) {
    for (const auto& d : items) app.decisions.add(d);
  }
  // The reports the error log holds.
  std::string Log() { return log().Value(); }
  lexicor::CString& log() { return app.log; }
  std::shared_ptr<pagewell::ControlPort> host;
};

}  // namespace designer::test
