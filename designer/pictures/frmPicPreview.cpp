#include "pictures/frmPicPreview.h"

#include <algorithm>

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/TextMetrics.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

namespace {

namespace tools = resources::tools;

// The stretched box and the room kept under the controls.
constexpr float kBoxWidth = 2325, kBoxHeight = 3945, kBottom = 450, kMinWidth = 2925;
constexpr forms::OleColor kApplicationWorkspace = 0x8000000C;
constexpr float kTwipsPerPixel = 15;
// The tick box and the gap before its caption, and the margin either side.
constexpr float kCheckIndicator = 450, kSideMargin = 240;
}  // namespace

StretchedSize StretchedBox(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return {kBoxWidth, kBoxHeight};
  const float w = float(width) * kTwipsPerPixel, h = float(height) * kTwipsPerPixel;
  const float scale = std::min(kBoxWidth / w, kBoxHeight / h);
  return {w * scale, h * scale};
}

frmPicPreview::frmPicPreview(bool& stretched, std::function<void(const std::string&)> closing, forms::CommandBars* bars)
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

void frmPicPreview::CloseWindow() { Unload(); }

void frmPicPreview::Form_Load() {
  loading_ = true;
  chkStretch->setCaption(resources::LoadResString(13110));
  FitCheckBox();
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
      for (int32_t tool : {tools::kCut, tools::kCopy, tools::kPaste})
        PassOver([&] {
          if (forms::Tool* t = bars_->Bands(band).Tools().Find(tools::Key(tool))) t->setEnabled(false);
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

float frmPicPreview::FitCheckBox() {
  const auto font = chkStretch->Font();
  const float text = float(forms::MeasureLines(font ? font->Spec() : forms::FontSpec{}, chkStretch->Caption()).cx);
  chkStretch->setWidth(text * kTwipsPerPixel + kCheckIndicator);
  return chkStretch->Width() + 2 * kSideMargin;
}

void frmPicPreview::Layout() {
  if (WindowState() == forms::vbMinimized) return;
  float w = Width(), h = Height();
  const float chk = chkStretch->Height(), close = cmdClose->Height();
  if (imgDisplay->Height() + close + kBottom > h) h = imgDisplay->Height() + close + chk + 50 + kBottom;
  // Narrower than its check box, the window would cut the centred caption at both ends.
  w = std::max({w, kMinWidth, FitCheckBox()});
  if (chkStretch->Value() == 0) {
    if (close + chk + 200 + kBottom > h) h = close + chk + 200 + kBottom;
    imgDisplay->Move(50, 50, w - 120, h - close - chk - 100 - kBottom);
  } else {
    const auto picture = imgDisplay->Picture();
    const StretchedSize box =
        picture ? StretchedBox(picture->WidthPixels(), picture->HeightPixels()) : StretchedSize{kBoxWidth, kBoxHeight};
    // Centred by its new size, so that one run places it.
    imgDisplay->Move((w - 120) / 2 - box.width / 2, (h - close - chk - kBottom) / 2 - box.height / 2, box.width,
                     box.height);
  }
  chkStretch->Move((w - chkStretch->Width()) / 2, h - chk - close - kBottom);
  cmdClose->Move((w - cmdClose->Width()) / 2, h - close - kBottom);
  if (w != Width() || h != Height()) Move(Left(), Top(), w, h);
}

}  // namespace designer
