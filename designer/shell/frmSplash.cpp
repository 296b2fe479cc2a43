#include "shell/frmSplash.h"

#include <string>

#include "forms/App.h"
#include "resources/StringTable.h"

namespace designer {

namespace {
constexpr int32_t kCopyright = 43;
constexpr int32_t kCompany = 44;
constexpr int32_t kVersion = 49;

void Both(forms::ControlArray<forms::Label>& labels, const std::string& caption) {
  for (int16_t i = 0; i < 2; ++i) labels(i).setCaption(caption);
}
}  // namespace

frmSplash::frmSplash()
    : Image1(Add<forms::Image>("Image1")),
      Frame1(Add<forms::Frame>("Frame1")),
      lblCompany(*Frame1, "lblCompany"),
      lblCopyright(*Frame1, "lblCopyright"),
      lblVersion(*Frame1, "lblVersion") {
  setCaption("");
  setKeyPreview(true);
  Move(0, 0, 6000, 3000);
  Frame1->Move(120, 120, 5760, 2760);
  for (auto* labels : {&lblCompany, &lblCopyright, &lblVersion}) labels->Load(1);
  int32_t top = 240;
  for (auto* labels : {&lblCompany, &lblCopyright, &lblVersion}) {
    // The shown one across the frame: the copyright runs long.
    (*labels)(0).Move(240, top, 5280, 300);
    (*labels)(1).Move(2880, top, 2640, 300);
    top += 600;
  }
  Frame1->Click.connect([this] { Frame1_Click(); });
  KeyPress.connect([this](int16_t& key) { Form_KeyPress(key); });
}

void frmSplash::Form_Load() {
  const forms::App& app = forms::TheApp();
  Both(lblCompany, resources::LoadResString(kCompany));
  Both(lblCopyright, resources::LoadResString(kCopyright));
  Both(lblVersion, resources::LoadResString(kVersion) + " " + std::to_string(app.Major()) + "." +
                       std::to_string(app.Minor()) + "." + std::to_string(app.Revision()));
  Form::Form_Load();
}

void frmSplash::Frame1_Click() { Unload(); }

void frmSplash::Form_KeyPress(int16_t&) { Unload(); }

}  // namespace designer
