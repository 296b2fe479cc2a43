// A rules text of any bytes rebuilt into decisions and a canvas on stand-ins
// and an in-memory document, then put through the design-data upgrades.
// The first byte chooses the document's version, so older texts go through
// the quote-escape repair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/CcFile.h"
#include "document/MUpdateUtil.h"
#include "document/tests/FileDoubles.h"
#include "forms/Forms.h"
#include "model/MGlobals.h"

namespace {

using namespace designer;

const std::filesystem::path kState = std::filesystem::temp_directory_path() / "pw_fuzz_rules_rebuild";

void Once() {
  static bool done = false;
  if (done) return;
  done = true;
  std::filesystem::create_directories(kState);
  ::setenv("XDG_STATE_HOME", kState.c_str(), 1);
  // OK to every upgrade's warning; No to saving a changed document.
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest& r) {
    return int16_t(r.prompt == "Would you like to save your changes?" ? forms::vbNo : forms::vbOK);
  });
  LoadKeywords();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Once();
  test::Calls calls;
  calls.off = true;
  test::QuietApp app;
  SetApplication(&app);
  {
    test::FakeHost host(calls);
    host.tree.decisions = &app.decisions;
    if (!host.document.NewFile()) std::abort();
    host.document.setAppVersion(size > 0 && data[0] % 2 ? "1.0" : "1.1");
    auto files = host.document.CFilesIO();
    files->Load(kRulesFileStream);
    files->PutInFile(automation::Variant(std::string(reinterpret_cast<const char*>(data), size)), 0);
    files->CloseLoadedFile();

    CcFile file(host);
    file.LoadRulesFile();
    if (file.Loading()) std::abort();
    // Every entity stands for a decision the manager holds, under its number.
    for (int32_t k = 1; k <= host.canvas.Entities().Count(); ++k) {
      const plotboard::CDrwEntity& entity = host.canvas.Entities().EntityAt(k);
      if (!entity.TagVariant().IsObject()) std::abort();
      auto item = app.decisions.Item(automation::Variant(int16_t(entity.ID())));
      if (!item || entity.TagVariant().Object() != item) std::abort();
    }
    if (host.canvas.Entities().Count() > app.decisions.Count()) std::abort();

    // Each upgrade run a second time finds nothing more to rewrite. (A sort
    // line that UpdateSort rewrites can make a decision one UpdateControls
    // may then convert, so each is checked against itself.)
    UpdateControls(host, 1);
    UpdateControls(host, 12);
    if (UpdateControls(host, 1) != 0 || UpdateControls(host, 12) != 0) std::abort();
    auto records = [&] {
      std::string all;
      for (int32_t k = 1; k <= app.decisions.Count(); ++k)
        if (auto d = app.decisions.ItemByIndex(k)) all += d->Store() + "\n";
      return all;
    };
    UpdateSort(host);
    const std::string sorted = records();
    UpdateSort(host);
    if (records() != sorted) std::abort();
    host.document.setDirty(false);
  }
  SetApplication(nullptr);
  std::error_code ignored;
  std::filesystem::remove(kState / "pwqDesigner" / "QTDERR.LOG", ignored);
  return 0;
}
