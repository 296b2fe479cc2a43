/*
 * Fills a window with one tree, loads the node bitmaps and hosts the window as the custom control
 * of a tool in a command bar band. The bars given last are remembered, so that unloading can take
 * the control out again.
 */
#include "project/frmProject.h"

#include "forms/CommandBars.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"

namespace designer {

namespace {
const char kBand[] = "barProject";
const char kTool[] = "frmProject";
// The bitmaps the nodes show (root, Decision Tree, Pictures, picture,
// selector folders, selector).
const int32_t kBitmaps[] = {1, 13, 15, 16, 17, 18};
}  // namespace

frmProject::frmProject(forms::CommandBars* bars) : bars_(bars) {
  ImageList1 = Add<forms::ImageList>("ImageList1");
  TreeView1 = Add<forms::TreeView>("TreeView1");
}

// Bitmap 13 has the key "b13"; nodes and image list must both build it here to match.
std::string frmProject::ImageKey(int32_t bitmap) { return "b" + std::to_string(bitmap); }

void frmProject::Form_Load() {
  const std::string caption = resources::LoadResString(10);
  setCaption(caption);
  for (int32_t id : kBitmaps) {
    // Without a window system no picture decodes; the nodes then show none.
    auto picture = forms::DecodePicture(resources::LoadResPicture(id));
    if (picture) ImageList1->Add(0, ImageKey(id), picture);
  }
  // Comes after setCaption, because Dock copies the caption to the band.
  Dock(bars_);
  Form::Form_Load();
}

void frmProject::Dock(forms::CommandBars* bars) {
  bars_ = bars;
  if (!bars_) return;
  Trap("frmProject.Form_Load", [&] {
    forms::Band& band = bars_->Bands(kBand);
    band.setCaption(Caption());
    // shared_from_this needs a window owned by a shared_ptr.
    band.Tools().Item(kTool).setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
  });
}

void frmProject::Form_Resize() {
  TreeView1->Move(0, 0, ScaleWidth(), ScaleHeight());
  Form::Form_Resize();
}

void frmProject::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  // A cancelled unload leaves the window docked.
  if (!cancel && bars_)
    PassOver("bars gone with the main window host nothing",
             [&] { bars_->Bands(kBand).Tools().Item(kTool).setCustom(nullptr); });
}

}  // namespace designer
