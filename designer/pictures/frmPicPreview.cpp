#include "pictures/frmPicPreview.h"

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"

namespace designer {

namespace {
// The stretched box and the room kept under the controls.
constexpr float kBoxWidth = 2325, kBoxHeight = 3945, kBottom = 450, kMinWidth = 2925;
constexpr forms::OleColor kApplicationWorkspace = 0x8000000C;
}  // namespace

frmPicPreview::frmPicPreview(bool& stretched, std::function<void(const std::string&)> closing,
                             forms::CommandBars* bars)
    : stretched_(stretched), closing_(std::move(closing)), bars_(bars) {
  imgDisplay = Add<forms::Image>("imgDisplay");
  chkStretch = Add<forms::CheckBox>("chkStretch");
  cmdClose = Add<forms::CommandButton>("cmdClose");
  imgDisplay->Move(240, 120, kBoxWidth, kBoxHeight);
  chkStretch->Move(240, 4200, 4500, 255);
  cmdClose->Move(240, 4500, 1215, 375);
  cmdClose->setCaption("&Close");
  setBackColor(kApplicationWorkspace);
  chkStretch->Click.connect([this] { chkStretch_Click(); });
  cmdClose->Click.connect([this] { CloseWindow(); });
  imgDisplay->Click.connect([this] { CloseWindow(); });
  Click.connect([this] { CloseWindow(); });
  KeyPress.connect([this](int16_t&) { CloseWindow(); });
}

void frmPicPreview::CloseWindow() {
  Unload();
}

void frmPicPreview::Form_Load() {
  loading_ = true;
  chkStretch->setCaption(resources::LoadResString(13110));
  chkStretch->setValue(stretched_ ? 1 : 0);
  loading_ = false;
  setTag("3");
  Move(Left(), Top(), 2445, cmdClose->Height() + kBoxHeight + kBottom);
  Form::Form_Load();
}

void frmPicPreview::Form_Resize() {
  Layout();
  Form::Form_Resize();
}

void frmPicPreview::Form_Activate() {
  if (bars_)
    for (const char* band : {"barStandard", "mnuEdit"})
      for (const char* tool : {"203", "204", "205"})
        PassOver([&] {
          if (forms::Tool* t = bars_->Bands(band).Tools().Find(tool)) t->setEnabled(false);
        });
  Form::Form_Activate();
}

void frmPicPreview::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  Form::Form_QueryUnload(cancel, unloadMode);
  if (!cancel && closing_) closing_(PictureName);
}

void frmPicPreview::chkStretch_Click() {
  if (loading_) return;
  stretched_ = chkStretch->Value() == 1;
  imgDisplay->setStretch(stretched_);
  // The second run places the box with the size the first gave it.
  Layout();
  Layout();
}

void frmPicPreview::Layout() {
  if (WindowState() == forms::vbMinimized) return;
  float w = Width(), h = Height();
  const float chk = chkStretch->Height(), close = cmdClose->Height();
  if (imgDisplay->Height() + close + kBottom > h) h = imgDisplay->Height() + close + chk + 50 + kBottom;
  if (w < kMinWidth) w = kMinWidth;
  if (chkStretch->Value() == 0) {
    if (close + chk + 200 + kBottom > h) h = close + chk + 200 + kBottom;
    imgDisplay->Move(50, 50, w - 120, h - close - chk - 100 - kBottom);
  } else {
    const float left = (w - 120) / 2 - imgDisplay->Width() / 2;
    const float top = (h - close - chk - kBottom) / 2 - imgDisplay->Height() / 2;
    imgDisplay->Move(left, top, kBoxWidth, kBoxHeight);
  }
  chkStretch->Move((w - chkStretch->Width()) / 2, h - chk - close - kBottom);
  cmdClose->Move((w - cmdClose->Width()) / 2, h - close - kBottom);
  if (w != Width() || h != Height()) Move(Left(), Top(), w, h);
}

}  // namespace designer
