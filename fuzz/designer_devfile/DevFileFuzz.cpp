// Design data read from a DevFile stream in memory into the designer's
// roots through the application object's class factory, then stored again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AppFakes.h"
#include "forms/Forms.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"

namespace {

using namespace designer;

const std::filesystem::path kState = std::filesystem::temp_directory_path() / "pw_fuzz_devfile";

void Once() {
  static bool done = false;
  if (done) return;
  done = true;
  // Reports go to a log file of the fuzzer's own, emptied after each input.
  std::filesystem::create_directories(kState);
  ::setenv("XDG_STATE_HOME", kState.c_str(), 1);
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
  LoadKeywords();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Once();
  test::Parts parts;
  auto app = std::make_shared<CApplication>(parts.Makers());
  SetApplication(app.get());
  app->Init();
  parts.view->canvas.loaded = true;
  parts.document->memory.streams[kDevFilePath] = std::string(reinterpret_cast<const char*>(data), size);
  auto model = app->ModelRoot();
  auto decisions = app->Model().Decisions();
  app->LoadDevData();
  // Whatever the text held, the roots stay what they were.
  if (app->ModelRoot() != model || app->Model().Decisions() != decisions) std::abort();
  app->Model().Clear();
  if (!app->SaveDevData()) std::abort();
  app->LoadDevData();
  app->Log().setValue("");
  SetApplication(nullptr);
  std::error_code ignored;
  std::filesystem::remove(kState / "pwqDesigner" / "QTDERR.LOG", ignored);
  return 0;
}
