#include "pictures/frmPicPreview.h"

#include <algorithm>
#include <limits>

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/MDIForm.h"
#include "forms/TextMetrics.h"
#include "model/ErrorReporter.h"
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
  // A thin strip keeps at least one pixel across, so that it still shows.
  return {std::max(w * scale, kTwipsPerPixel), std::max(h * scale, kTwipsPerPixel)};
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
        PassOver("a band without the tool has nothing to disable", [&] {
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
  const bool stretched = chkStretch->Value() != 0;
  const auto picture = imgDisplay->Picture();
  // The picture as this run shows it: in the stretched box, or at its own size.
  StretchedSize shown{kBoxWidth, kBoxHeight};
  if (stretched && picture)
    shown = StretchedBox(picture->WidthPixels(), picture->HeightPixels());
  else if (!stretched)
    shown = picture ? StretchedSize{float(picture->WidthPixels()) * kTwipsPerPixel,
                                    float(picture->HeightPixels()) * kTwipsPerPixel}
                    : StretchedSize{0, 0};
  // The window grows until the picture stands whole above the tick box and
  // the button (a tall one ran over the caption, a wide one was cut), as far
  // as the main window's area reaches.
  float roomWidth = std::numeric_limits<float>::max(), roomHeight = roomWidth;
  if (const forms::MDIForm* main = MDIParent())
    roomWidth = std::max(w, main->MDIClientWidth()), roomHeight = std::max(h, main->MDIClientHeight());
  const float below = close + chk + 100 + kBottom;
  if (imgDisplay->Height() + close + kBottom > h) h = imgDisplay->Height() + close + chk + 50 + kBottom;
  if (shown.height + 50 + below > h) h = std::max(h, std::min(shown.height + 50 + below, roomHeight));
  if (!stretched && shown.width + 120 > w) w = std::max(w, std::min(shown.width + 120, roomWidth));
  // Narrower than its check box, the window would cut the centred caption at both ends.
  w = std::max({w, kMinWidth, FitCheckBox()});
  if (!stretched) {
    if (close + chk + 200 + kBottom > h) h = close + chk + 200 + kBottom;
    imgDisplay->Move(50, 50, w - 120, h - close - chk - 100 - kBottom);
  } else {
    // Centred by its new size, so that one run places it.
    imgDisplay->Move((w - 120) / 2 - shown.width / 2, (h - close - chk - kBottom) / 2 - shown.height / 2, shown.width,
                     shown.height);
  }
  chkStretch->Move((w - chkStretch->Width()) / 2, h - chk - close - kBottom);
  cmdClose->Move((w - cmdClose->Width()) / 2, h - close - kBottom);
  if (w != Width() || h != Height()) Move(Left(), Top(), w, h);
}

}  // namespace designer
