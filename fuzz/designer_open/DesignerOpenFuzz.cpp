// A whole design file opened as the designer opens it: the program's own
// wiring, started once on its windows' models, opens each described file
// through its File > Open (the project tree, the layout onto the canvas, the
// rules text), then closes it without saving. Streams that disagree with each
// other (an entity naming no decision, a selector the design data names but
// the file lacks, rules naming missing pictures) meet here. Whatever the file
// holds, the designer stays up, and every square bound to a decision is bound
// to one the design holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DescribedFile.h"
#include "automation/Conversions.h"
#include "canvas/CvDecisionTree.h"
#include "document/CRegistry.h"
#include "document/MRegistry.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "drawing/CDrwEntities.h"
#include "drawing/CDrwEntity.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/DesignerWiring.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"

namespace {

using namespace designer;
using automation::Variant;
namespace fs = std::filesystem;

// The process's own: runs side by side keep apart.
const fs::path kHome = fs::temp_directory_path() / ("pw_fuzz_designer_open-" + std::to_string(::getpid()));

std::unique_ptr<DesignerWiring> gWiring;
StartUpServices gServices;

void Set(const std::string& section, const char* key, const Variant& value) {
  CRegistry reg;
  reg.setSection(std::string(kRegistryRoot) + section);
  reg.setKey(Variant(std::string(key)));
  reg.setValue(value);
}

void Start() {
  fs::create_directories(kHome / "run");
  fs::permissions(kHome / "run", fs::perms::owner_all);
  for (const auto& [name, sub] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_STATE_HOME", "state"},
                                  std::pair{"XDG_RUNTIME_DIR", "run"}, std::pair{"XDG_CACHE_HOME", "cache"}})
    ::setenv(name, (kHome / sub).c_str(), 1);
  // A designer that ran before: the canvas opens with the design.
  Set("", "RegistryDataSet", Variant(int32_t(1)));
  Set("View", "StartDTEditorOnOpen", Variant(true));
  Set("View", "StartDecisionBuilderOnNew", Variant(false));
  // Nobody answers: a question to save is No, any other box OK, a modal form closes.
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest& r) {
    const int32_t buttons = r.buttons & 7;
    return int16_t(buttons == forms::vbYesNo || buttons == forms::vbYesNoCancel ? forms::vbNo : forms::vbOK);
  });
  forms::SetModalHook([](forms::Form& f) { f.Hide(); });
  gWiring = std::make_unique<DesignerWiring>();
  gServices = gWiring->Services();
  gServices.instanceLock = nullptr;
  gServices.runGettingStarted = [] { return false; };
  const std::string first = (kHome / "first.pwv").string();
  fuzzing::WriteDescribed("@@title\nfirst\n", first);
  if (!Main(gServices, first) || !gApp) std::abort();
  // At the end the designer is kept as it is, never destroyed: the tables its
  // shut-down reads may be gone by then.
  std::atexit([] {
    static auto* const app = new std::shared_ptr<CApplication>(std::move(gApp));
    static auto* const wiring = gWiring.release();
    (void)app;
    (void)wiring;
    std::error_code ignored;
    fs::remove_all(kHome, ignored);
  });
}

CView& View() { return dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View(); }

// A square bound to a decision is bound to one the manager holds.
void CheckBindings() {
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  CmDecisionManager* decisions = gApp->Decisions();
  if (!canvas || !decisions || !canvas->EditorLoaded()) return;
  plotboard::CDrwEntities& entities = canvas->Entities();
  for (int32_t k = 1; k <= entities.Count(); ++k) {
    const Variant tag = entities.EntityAt(k).TagVariant();
    if (!tag.IsObject() || !tag.Object()) continue;
    auto item = std::dynamic_pointer_cast<CmDecisionItem>(tag.Object());
    if (!item) continue;
    bool held = false;
    for (const auto& d : decisions->Items()) held = held || d == item;
    if (!held) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (Start(), true);
  (void)started;
  const std::string path = (kHome / "d.pwv").string();
  std::error_code ignored;
  fs::remove(path, ignored);
  fs::remove(kHome / "d.tmp", ignored);
  if (!fuzzing::WriteDescribed(std::string_view(reinterpret_cast<const char*>(data), size), path)) return 0;
  gServices.fileOpen(path);
  if (!gApp) std::abort();
  CheckBindings();
  gServices.fileClose();
  gApp->Log().setValue("");
  fs::remove(kHome / "state" / "pwqDesigner" / "QTDERR.LOG", ignored);
  return 0;
}
