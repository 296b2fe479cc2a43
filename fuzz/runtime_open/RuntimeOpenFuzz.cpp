// A whole wizard file run as the runtime runs it: the described file is
// started (the document, the model, the page flow), and its pages are built
// on the real page controls and answered and left with Next and Back as a
// person would, pictures shown through the window system's own decoder with
// its size limit. A part "answers" of the description holds the answer of
// each page in turn, one line a page. Error dialogs are answered Ignore, then
// Abort; whatever the file holds, the runtime ends the wizard when asked.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DescribedFile.h"
#include "automation/Conversions.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Picture.h"
#include "forms/qt/QtPicture.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/frmError.h"
#include "runtime/frmView.h"

namespace {

using namespace runvale;
using automation::Variant;
namespace fs = std::filesystem;

const fs::path kHome = fs::temp_directory_path() / ("pw_fuzz_runtime_open-" + std::to_string(::getpid()));
// Error dialogs of one input answered Ignore before the rest are answered Abort.
constexpr int kIgnored = 8;
constexpr int kSteps = 40;
int gErrors = 0;

void Start() {
  fs::create_directories(kHome);
  ::setenv("TMPDIR", kHome.c_str(), 1);
  ::setenv("XDG_STATE_HOME", kHome.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(kHome, ignored);
  });
  forms::SetPictureDecoder(forms_qt::DecodePictureFile);
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
  forms::SetModalHook([](forms::Form& f) {
    if (auto* e = dynamic_cast<frmError*>(&f)) {
      if (++gErrors <= kIgnored && e->cmdIgnore->Enabled()) e->cmdIgnore->UserClick();
      else e->cmdAbort->UserClick();
    }
    if (f.Visible()) f.Hide();
  });
}

std::vector<std::string> AnswersOf(std::string_view in) {
  std::vector<std::string> answers;
  for (const fuzzing::Part& part : fuzzing::PartsOf(in)) {
    if (part.name != "answers") continue;
    size_t from = 0;
    while (from < part.bytes.size()) {
      size_t end = part.bytes.find('\n', from);
      if (end == std::string::npos) end = part.bytes.size();
      std::string line = part.bytes.substr(from, end - from);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      answers.push_back(std::move(line));
      from = end + 1;
    }
  }
  return answers;
}

void Press(View& view, int16_t button) {
  forms::CommandButton& b = *view.Form().cmdNav[size_t(button)];
  if (b.Visible() && b.Enabled()) b.UserClick();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (Start(), true);
  (void)started;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string path = (kHome / "w.rvq").string();
  std::error_code ignored;
  fs::remove(path, ignored);
  if (!fuzzing::WriteDescribed(in, path)) return 0;
  const std::vector<std::string> answers = AnswersOf(in);
  gErrors = 0;
  auto app = Application::Create();
  try {
    app->setRulesFile(path);
    app->StartWizard();
    if (app->Started()) {
      if (!std::dynamic_pointer_cast<View>(app->View())) std::abort();
      app->Controller()->NextPage();
      // A press may end the wizard: the page view is taken anew for each step.
      for (int step = 0; step < kSteps && app->Controller(); ++step) {
        const auto view = std::dynamic_pointer_cast<View>(app->View());
        if (!view) break;
        const std::string answer = answers.empty() ? std::string() : answers[size_t(step) % answers.size()];
        for (const auto& control : view->VisibleControls()) {
          try {
            control->Call("SetSelectedOption", Variant(answer));
          } catch (const automation::Error&) {}
        }
        // Now and then a step back, as a person checks an answer.
        Press(*view, step % 5 == 4 ? frmView::NavBack : frmView::NavNext);
        if (view->DoneShown()) break;
      }
    }
  } catch (const automation::Error&) {}
  try {
    app->AbortWizard();
  } catch (const automation::Error&) {}
  if (app->Controller()) std::abort();
  app.reset();
  return 0;
}
