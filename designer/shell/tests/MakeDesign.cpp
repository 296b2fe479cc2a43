// Writes a design file as the designer saves one: its design data with the
// document's name, and the storage's title the same; empty, or with
// "linked" three decisions Start -> B -> C on the canvas. The settings become
// those of a designer that ran before (no tutorial, no Control Wizard for a
// new tree, the canvas opening with the design).
//   make_design <file> <name> [linked]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "document/CRegistry.h"
#include "document/CmDocument.h"
#include "document/MRegistry.h"
#include "model/CmDecisionManager.h"
#include "ledgro/CLedgro.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"
#include "shell/DesignerWiring.h"
#include "shell/ViewRoot.h"

int main(int argc, char** argv) {
  const bool linked = argc == 4 && std::strcmp(argv[3], "linked") == 0;
  if (argc != 3 && !linked) {
    std::fprintf(stderr, "usage: make_design <file> <name> [linked]\n");
    return 2;
  }
  designer::LoadKeywords();
  // The designer's own objects, on the forms model without windows.
  designer::DesignerWiring wiring;
  designer::gApp = std::make_shared<designer::CApplication>(wiring.Services().makers);
  designer::SetApplication(designer::gApp.get());
  designer::gApp->Init();
  designer::CmDocument& document =
      dynamic_cast<designer::DesignDocument&>(*designer::gApp->Model().Document()).Document();
  document.setName(argv[2]);
  if (linked) {
    auto& root = dynamic_cast<designer::ViewRoot&>(*designer::gApp->ViewRoot());
    auto& canvas = dynamic_cast<designer::CvDecisionTree&>(root.View().DecisionTree());
    canvas.Init();
    canvas.Show();
    const char* names[] = {"Start", "B", "C"};
    for (int k = 0; k < 3; ++k) canvas.Tree()->AddNew(200 * k, 0, 1, names[k]);
    for (int k = 0; k < 2; ++k) {
      auto from = designer::gApp->Decisions()->Item(automation::Variant(names[k]));
      from->OptsAndActs()->Add(automation::Variant(std::string("!GO ") + names[k + 1]));
      canvas.DrawLink(automation::Variant(names[k]), automation::Variant(names[k + 1]));
    }
    canvas.Tree()->ZoomExtents();
  }
  const bool saved = designer::gApp->SaveDevData();
  if (saved) document.StorageFile()->SaveToPath(argv[1]);
  document.StorageFile()->setDirty(false);
  document.StorageFile()->CloseFile();
  designer::SetApplication(nullptr);
  designer::gApp.reset();
  designer::CRegistry reg;
  reg.setSection(designer::kRegistryRoot);
  reg.setKey("RegistryDataSet");
  reg.setValue(automation::Variant(int32_t(1)));
  reg.setKey("NoGSRun");
  reg.setValue(automation::Variant(int32_t(1)));
  reg.setSection(std::string(designer::kRegistryRoot) + "View");
  reg.setKey("StartDTEditorOnOpen");
  reg.setValue(automation::Variant(true));
  reg.setKey("StartDecisionBuilderOnNew");
  reg.setValue(automation::Variant(false));
  return saved ? 0 : 1;
}
