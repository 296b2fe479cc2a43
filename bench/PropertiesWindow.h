// A shown properties window over the decisions of a bare application object
// (no canvas, previews, undo or document), for the properties benchmarks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "properties/CvProperties.h"
#include "strings/CString.h"

namespace bench {

class PropertiesApp : public designer::IApplication {
 public:
  lexicor::CString log;
  designer::CmDecisionManager decisions;
  lexicor::CString& mcstErrLog() override { return log; }
  designer::CmDecisionManager* Decisions() override { return &decisions; }
  designer::IDocument* Document() override { return nullptr; }
  designer::IUndo* Undo() override { return nullptr; }
  designer::IView* View() override { return nullptr; }
};

// A desktop project without command bars or pictures.
class PropertiesHost : public designer::IPropertiesHost {
 public:
  forms::CommandBars* Bars() override { return nullptr; }
  void ShowToolBar(const std::string&) override {}
  void HideToolBar(const std::string&) override {}
  int32_t FileType() override { return 2; }
  std::vector<std::string> PictureNodes() override { return {}; }
  forms::Form* MainWindow() override { return nullptr; }
};

// An option and two actions of it, a third of the lines each.
inline std::shared_ptr<automation::Collection> OptionLines(int64_t count) {
  auto lines = std::make_shared<automation::Collection>();
  for (int64_t i = 0; i < count; ++i)
    lines->Add(automation::Variant((i % 3 == 0   ? "^Option "
                                    : i % 3 == 1 ? "!SET [[Total]] = "
                                                 : "!GO Next ") +
                                   std::to_string(i)));
  return lines;
}

struct PropertiesWindow {
  PropertiesApp app;
  PropertiesHost host;
  std::unique_ptr<designer::CvProperties> view;
  PropertiesWindow() {
    designer::LoadKeywords();
    designer::SetApplication(&app);
    view = std::make_unique<designer::CvProperties>(host);
    view->Show();
  }
  ~PropertiesWindow() {
    view.reset();
    designer::SetApplication(nullptr);
  }
};

}  // namespace bench
