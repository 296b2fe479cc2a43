/*
 * Answers the completion's questions from the running application: decision names and lines from
 * the decision manager, selector names and compile target from the editor services, selector rows
 * from the storage file. Each service is fetched anew on every call, so none is held between
 * calls, and where one is absent the answer is empty, zero or false.
 */
#include "decisiondialogs/DesignCompletionSource.h"

#include "automation/Collection.h"
#include "decisiondialogs/DecisionDialogServices.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/SelectorServices.h"
#include "model/Services.h"

namespace designer {

namespace {

IEditorServices*& Services() {
  static IEditorServices* services = nullptr;
  return services;
}

}  // namespace

IEditorServices* EditorServices() { return Services(); }
void SetEditorServices(IEditorServices* services) { Services() = services; }

std::vector<std::string> DesignCompletionSource::DecisionNames() {
  std::vector<std::string> out;
  if (CmDecisionManager* decisions = ApplicationDecisions())
    for (const auto& item : decisions->Items())
      if (item) out.push_back(GetDecisionName(std::to_string(item->intID())));
  return out;
}

bool DesignCompletionSource::FindDecision(const std::string& name, int16_t& inputType,
                                          std::vector<std::string>& lines) {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions || name.empty() || !decisions->Exists(automation::Variant(name))) return false;
  // Exists has been asked before Item, so an unknown name ends above as a plain false. On false,
  // inputType and lines keep what the caller had in them.
  auto item = decisions->Item(automation::Variant(name));
  if (!item) return false;
  inputType = item->intControl();
  // A decision without options and actions leaves lines empty, not filled from an earlier call.
  lines.clear();
  if (const auto& l = item->OptsAndActs())
    for (const auto& e : *l) lines.push_back(EntryText(e.item));
  return true;
}

std::vector<std::string> DesignCompletionSource::SelectorNames() {
  IEditorServices* s = EditorServices();
  return s ? s->SelectorNames() : std::vector<std::string>();
}

int32_t DesignCompletionSource::FileType() {
  IEditorServices* s = EditorServices();
  return s ? s->FileType() : 0;
}

void DesignCompletionSource::SelectorRows(const std::string& name, const std::function<void(std::string_view)>& row) {
  ISelectorServices* s = ApplicationSelectors();
  ledgro::CLedgro* storage = s ? s->StorageFile() : nullptr;
  std::shared_ptr<ledgro::CFilesIO> files = storage ? storage->CFilesIO() : nullptr;
  if (!files) return;
  const std::string path = "\\Databases\\" + name;
  if (!files->Exists(path)) return;
  // Whatever stream this CFilesIO still has loaded is closed before the filter is set and the
  // selector's stream is loaded.
  files->CloseLoadedFile();
  files->setFilterQuotes(true, true);
  if (!files->Load(path)) return;
  files->SeekInFile(0);
  files->GetLineView();  // the property names
  while (!files->EOFStream()) row(files->GetLineView());
  files->CloseLoadedFile();
}

}  // namespace designer
