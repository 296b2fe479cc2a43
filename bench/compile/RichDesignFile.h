// A design file of the rich design (compile/tests/RichDesign.h) of n
// decisions, each with its square and links on the canvas, and its
// selector, written as the designer saves one: the designer's own objects
// on the forms model, with no window shown.
#pragma once

#include <memory>
#include <string>

#include "automation/Variant.h"
#include "compile/tests/RichDesign.h"
#include "document/CmDocument.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"
#include "shell/DesignerWiring.h"
#include "shell/ViewRoot.h"
#include "canvas/CvDecisionTree.h"
#include "shell/wiring/ProjectWiring.h"

namespace bench {

// The rich design of n decisions named name, made as gApp on the wiring's
// objects, with its squares on the canvas and its selector; false when a
// square could not be added.
inline bool MakeRichDesign(designer::DesignerWiring& wiring, const std::string& name, int n) {
  using namespace designer;
  LoadKeywords();
  gApp = std::make_shared<CApplication>(wiring.Services().makers);
  SetApplication(gApp.get());
  gApp->Init();
  CmDocument& document = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  document.setName(name);
  // Only the rich design's decisions: none of a new design's own.
  gApp->Decisions()->Clear();
  // Each decision's square on the canvas, a hundred to a row, with its links.
  auto& canvas = dynamic_cast<CvDecisionTree&>(dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View().DecisionTree());
  canvas.Init();
  canvas.Show();
  int k = 0;
  for (const auto& d : test::RichDesign(n)) {
    gApp->Decisions()->add(d);
    auto entity = canvas.AddEntity(int32_t(k % 100) * 1500, int32_t(k / 100) * 1500, int16_t(1), int32_t(d->intID()));
    if (!entity) return false;
    entity->setLabel(d->strID());
    entity->setTagVariant(automation::Variant(automation::ObjectPtr(d)));
    ++k;
  }
  canvas.Relink();
  canvas.setCanvasDirty(true);
  auto files = document.StorageFile()->CFilesIO();
  files->Load(std::string("\\Databases\\") + test::kRichSelector);
  files->PutInFile(automation::Variant(std::string(test::kRichSelectorText)));
  files->CloseLoadedFile();
  // Listed in the project as an imported selector is.
  if (wiring::ProgramProject* project = wiring::ProjectOrNone()) project->AddCriteriaList(test::kRichSelector, false);
  return true;
}

// Ends the design MakeRichDesign made, saving nothing more.
inline void EndRichDesign() {
  using namespace designer;
  CmDocument& document = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  document.StorageFile()->setDirty(false);
  document.StorageFile()->CloseFile();
  SetApplication(nullptr);
  gApp.reset();
}

// False when the design data could not be saved.
inline bool WriteRichDesign(const std::string& path, const std::string& name, int n) {
  using namespace designer;
  DesignerWiring wiring;
  bool saved = MakeRichDesign(wiring, name, n) && gApp->SaveDevData();
  if (saved) dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().StorageFile()->SaveToPath(path);
  if (gApp) EndRichDesign();
  return saved;
}

}  // namespace bench
