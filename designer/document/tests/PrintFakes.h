// A host for printing: the settings dialog answered by a step the test
// gives, the status texts recorded, a real storage object, and a canvas
// whose thumbnail is one rectangle over the box it is given. The printer of
// the thread prints on a fresh recording target for each test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/CcFilePrint.h"
#include "document/PrintServices.h"
#include "document/frmPrintSettings.h"
#include "forms/CommonDialogs.h"
#include "forms/Printer.h"
#include "forms/RecordingPrintTarget.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/tests/Fakes.h"

namespace designer::test {

class FakePrintHost : public IPrintHost {
 public:
  explicit FakePrintHost(Recorder& rec, CmDecisionManager& decisions) : rec_(rec), decisions_(decisions) {}

  ledgro::CLedgro document;
  bool canvasLoaded = true;
  // What the settings dialog does; by default it leaves every choice.
  std::function<void(CcFilePrint&)> settings;
  std::vector<std::string> statuses;
  std::vector<gdi::Rect> thumbnails;
  float ratio = 0;

  void ShowPrintSettings(CcFilePrint& print) override {
    rec_.note("ShowPrintSettings");
    if (settings) settings(print);
  }
  void SetStatus(const std::string& text) override { statuses.push_back(text.empty() ? "Ready" : text); }
  CmDecisionManager* Decisions() override { return &decisions_; }
  ledgro::CLedgro* StorageFile() override { return &document; }
  bool CanvasLoaded() override { return canvasLoaded; }
  void LoadPlotboard() override {
    rec_.note("LoadPlotboard");
    canvasLoaded = true;
  }
  void DrawThumbnail(float r, gdi::DeviceContext* dc, const gdi::Rect& box) override {
    ratio = r;
    thumbnails.push_back(box);
    dc->Rectangle(box.left, box.top, box.right, box.bottom);
  }

 private:
  Recorder& rec_;
  CmDecisionManager& decisions_;
};

// Answers the Print dialog with OK on the device given, or Cancel.
class FakePrintDialogs : public forms::DialogService {
 public:
  bool ok = true;
  forms::PrinterDevice device;
  int shown = 0;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override { return {}; }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override {
    ++shown;
    forms::PrintDialogAnswer a;
    a.ok = ok;
    a.device = device;
    return a;
  }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
};

class PrintTest : public ModelTest {
 protected:
  PrintTest() : host(app.rec, app.decisions), print(host) {
    EXPECT_TRUE(host.document.NewFile());
    forms::SetDialogService(dialogs);
    forms::SetPrintTargetFactory([this](const forms::PrinterDevice& device) {
      auto made = std::make_unique<forms::RecordingPrintTarget>(device);
      target = made.get();
      if (failNext) made->FailNext();
      return made;
    });
    // A device of its own drops the target an earlier test left.
    static int run = 0;
    printer()->SelectDevice({"recording " + std::to_string(++run), ""});
    dialogs->device = printer()->Device();
  }
  ~PrintTest() override {
    // A section printed alone leaves the run's document open.
    try {
      printer()->KillDoc();
    } catch (const automation::Error&) {}
    forms::SetPrintTargetFactory(nullptr);
    forms::SetDialogService(nullptr);
  }
  static std::shared_ptr<forms::Printer> printer() { return forms::CurrentPrinter(); }
  const std::vector<forms::RecordingPrintTarget::Document>& Documents() {
    static const std::vector<forms::RecordingPrintTarget::Document> none;
    return target ? target->Documents() : none;
  }
  // The texts of every page of the document, pages in order.
  std::vector<std::vector<std::string>> Pages(size_t document) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : Documents().at(document).pages) pages.push_back(forms::RecordingPrintTarget::Texts(page));
    return pages;
  }
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t type = 2) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(number);
    d->setStrID(name);
    d->setIntControl(type);
    app.decisions.add(d);
    return d;
  }
  // Writes the stream whole.
  void Put(const std::string& path, const std::string& text) {
    auto files = host.document.CFilesIO();
    files->Load(path);
    files->PutInFile(automation::Variant(text), 0);
    files->CloseLoadedFile();
  }

  std::shared_ptr<FakePrintDialogs> dialogs = std::make_shared<FakePrintDialogs>();
  forms::RecordingPrintTarget* target = nullptr;
  bool failNext = false;  // the next target made fails at its first step
  FakePrintHost host;
  CcFilePrint print;
};

}  // namespace designer::test

namespace designer::test {

// The project explorer and the view root as the settings dialog reads them.
class FakeSettingsView : public IPrintSettingsView {
 public:
  int16_t tag = 0;
  std::vector<std::string> lists, externals, pictures;
  std::string selectedParent;  // "" for no selected node
  std::string active;
  int16_t ActiveFormTag() override { return tag; }
  int16_t CriteriaListCount() override { return int16_t(lists.size()); }
  int16_t ExternalCLCount() override { return int16_t(externals.size()); }
  int16_t PicturesCount() override { return int16_t(pictures.size()); }
  std::vector<std::string> CriteriaLists() override { return lists; }
  std::vector<std::string> ExternalCLs() override { return externals; }
  std::vector<std::string> Pictures() override { return pictures; }
  bool HasSelectedNode() override { return !selectedParent.empty(); }
  std::string SelectedNodeParentText() override { return selectedParent; }
  std::string ActiveNode() override { return active; }
};

}  // namespace designer::test
