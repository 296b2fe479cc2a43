/*
 * Lets the user move the open design to another target file type. The constructor creates and
 * wires the controls, Form_Load hides the current target and makes a dry run of ChangeFileType to
 * word the description, and Arrange then closes the gaps left by what is hidden. cmdConvert_Click
 * makes the real run through the same function and stores the result in the document. The
 * document's FileTypeSet flag, read before it is set at the end, decides whether the user is asked
 * and told about the outcome.
 */
#include "compile/frmFileType.h"

#include "compile/FileTypeCompat.h"
#include "document/CmDocument.h"
#include "forms/App.h"
#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "forms/Picture.h"
#include "model/CmDecisionManager.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr int16_t kEscape = 27;
constexpr float kGap = 150;
// The wrap width used to measure an option's caption; it is smaller than the 4455 given to the
// options themselves.
constexpr int32_t kOptionWrap = 4095;
// The icon of each compile target, from the tool bitmaps.
constexpr int32_t kTargetIcon = 1303;
// String table ids for Res. The kWeb and kDesktop pairs follow the type the design has now, not
// the one it would change to: a web design shows kWebConvertible or kWebNeedsChanges.
enum : int32_t {
  kCaption = 13260,
  kAlreadyBoth = 13261,
  kWebConvertible = 13262,
  kWebNeedsChanges = 13263,
  kDesktopConvertible = 13264,
  kDesktopNeedsChanges = 13265,
  kFrame = 13266,
  kBoth = 13342,
  kPWQ = 13343,
  kRVQ = 13344,
  kConvertButton = 13349,
  kAskConvert = 13350,
  kModified = 13359,
  kIncompatible = 13360,
  kAlreadyCompatible = 13361,
  kCancel = 13001,
  kHelp = 13020,
};

std::string Res(int32_t id) { return resources::LoadResString(id); }

}  // namespace

frmFileType::frmFileType(CmDocument& document, IFileTypeHost& host) : document_(document), host_(host) {
  setName("frmFileType");
  setBorderStyle(3);
  setVisible(false);
  setStartUpPosition(1);
  setClientSize(6240, 4560);
  // PlaceAll fills the control members, so none of them may be used before its call. The frame has
  // to exist before its options and icons are placed in it below.
  PlaceAll(*this, {
                      {lblDescription, "lblDescription", 120, 120, 5895, 735},
                      {chkAutoConvert, "chkAutoConvert", 120, 960, 5895, 285,
                       "Auto Convert (Do not prompt for each change that is made)"},
                      {frameFileType, "frameFileType", 120, 1320, 5895, 2415},
                  });
  lblDescription->setWordWrap(true);
  lblDescription->setAutoSize(true);
  PlaceAll(*frameFileType, {
                               {optBoth, "optBoth", 840, 360, 4455, 615},
                               {optPWQ, "optPWQ", 840, 1080, 4455, 495},
                               {optRVQ, "optRVQ", 840, 1680, 4455, 495},
                               {imgBoth, "imgBoth", 240, 360, 480, 480},
                               {imgPWQ, "imgPWQ", 240, 1080, 480, 480},
                               {imgRVQ, "imgRVQ", 240, 1680, 480, 480},
                           });
  for (auto* img : {imgBoth.get(), imgPWQ.get(), imgRVQ.get()}) {
    img->setStretch(true);
    // The size is taken before the picture is loaded and set again afterwards, so the icon keeps
    // its 480 by 480 place whatever loading does to it.
    const float w = img->Width(), h = img->Height();
    try {
      img->setPicture(forms::DecodePicture(resources::LoadResPicture(kTargetIcon)));
    } catch (...) {
      // Without a window system there is no picture; the option stays.
    }
    img->Move(img->Left(), img->Top(), w, h);
  }
  optBoth->setValue(true);
  PlaceAll(*this, {
                      {cmdConvert, "cmdConvert", 2400, 3960, 1095, 375},
                      {cmdCancel, "cmdCancel", 3660, 3960, 1095, 375},
                      {cmdHelp, "cmdHelp", 4920, 3960, 1095, 375},
                  });
  cmdConvert->setDefault(true);
  cmdConvert->Click.connect([this] { cmdConvert_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  optBoth->KeyDown.connect([this](int16_t& keyCode, int16_t shift) { optBoth_KeyDown(keyCode, shift); });
}

void frmFileType::Form_Load() {
  setCaption(Res(kCaption));
  cmdConvert->setCaption(Res(kConvertButton));
  cmdCancel->setCaption(Res(kCancel));
  cmdHelp->setCaption(Res(kHelp));
  frameFileType->setCaption(Res(kFrame));
  optBoth->setCaption(Res(kBoth));
  optPWQ->setCaption(Res(kPWQ));
  optRVQ->setCaption(Res(kRVQ));
  chkAutoConvert->setVisible(false);

  // The option of the current target is hidden; a test run without report
  // or conversion tells whether the other target needs changes.
  auto offer = [&](forms::OptionButton& option, forms::Image& icon, int32_t other, int32_t convertible,
                   int32_t needsChanges) {
    option.setVisible(false);
    icon.setVisible(false);
    if (other < 0) {
      lblDescription->setCaption(Res(convertible));
      return;
    }
    // Neither converts nor reports, so opening the dialog leaves the decisions as they are. The
    // check box appears only when this run finds something to change.
    const bool compatible = ChangeFileType(other, false, false, host_);
    lblDescription->setCaption(Res(compatible ? convertible : needsChanges));
    if (!compatible) chkAutoConvert->setVisible(true);
  };
  // Stand-alone and called designs share the desktop case, and both are tested against the web
  // type. Any other value leaves all three options visible.
  switch (document_.FileType()) {
    case kFileTypeBoth: offer(*optBoth, *imgBoth, -1, kAlreadyBoth, 0); break;
    case kFileTypeWeb: offer(*optPWQ, *imgPWQ, kFileTypeStandAlone, kWebConvertible, kWebNeedsChanges); break;
    case kFileTypeStandAlone:
    case kFileTypeCalled: offer(*optRVQ, *imgRVQ, kFileTypeWeb, kDesktopConvertible, kDesktopNeedsChanges); break;
    default: break;
  }
  // Has to follow the captions and the visibility above, because the layout measures the caption
  // texts and skips hidden controls.
  Arrange();
  forms::Form::Form_Load();
}

void frmFileType::Arrange() {
  struct Row {
    forms::OptionButton& option;
    forms::Image& icon;
  };
  const Row rows[] = {{*optBoth, *imgBoth}, {*optPWQ, *imgPWQ}, {*optRVQ, *imgRVQ}};
  // The stack starts at optBoth's top even when that option is hidden, so the first visible row
  // takes its place. With two visible rows of height 240 the tops are 360 and 750, and the frame
  // becomes 1140 high, its lower gap included.
  float y = optBoth->Top();
  for (const Row& r : rows) {
    if (!r.option.Visible()) continue;
    r.option.setTop(y);
    r.icon.setTop(y);
    r.option.setHeight(float(GetTextHeight(r.option.Caption(), kOptionWrap)));
    y = r.option.Top() + r.option.Height() + kGap;
  }
  frameFileType->setHeight(y);
  // The width comes first: the label wraps and sizes itself, so its height, read on the next line,
  // depends on it.
  lblDescription->setWidth(Width() - 400);
  y = lblDescription->Top() + lblDescription->Height() + kGap;
  if (chkAutoConvert->Visible()) {
    chkAutoConvert->setTop(y);
    y = chkAutoConvert->Top() + chkAutoConvert->Height();
  }
  // Everything below hangs on the control above it, so the order is frame, buttons, then window
  // height. Changing a height later means calling Arrange again.
  frameFileType->setTop(y);
  cmdConvert->setTop(frameFileType->Top() + frameFileType->Height() + kGap);
  cmdCancel->setTop(cmdConvert->Top());
  cmdHelp->setTop(cmdConvert->Top());
  setHeight(cmdConvert->Top() + cmdConvert->Height() + 450);
}

void frmFileType::cmdConvert_Click() {
  bool convert = false;
  // A design whose type was never set gets no question: convert stays false, but the type is still
  // stored and the check still runs with its report. Cancel returns before anything is stored.
  if (document_.FileTypeSet()) {
    const int16_t answer = forms::MsgBox(Res(kAskConvert), forms::vbYesNoCancel, "Auto Convert");
    if (answer == forms::vbCancel) return;
    convert = answer == forms::vbYes;
  }
  const int32_t type = optRVQ->Value() ? kFileTypeStandAlone : optPWQ->Value() ? kFileTypeWeb : kFileTypeBoth;
  document_.setFileType(type);
  bool remaining = false;
  const bool compatible = ChangeFileType(type, convert, true, host_, &remaining);
  // Still the value from before this click, because the flag is set only at the end. Setting it
  // earlier would show the outcome message on the first choice too.
  if (document_.FileTypeSet()) {
    const std::string title = forms::TheApp().Title();
    if (compatible) {
      forms::MsgBox(Res(kAlreadyCompatible), forms::vbOKOnly, title);
    } else {
      forms::MsgBox(Res(remaining ? kIncompatible : kModified), forms::vbOKOnly, title);
      CmDecisionManager* decisions = ApplicationDecisions();
      IPropertiesView* properties = ApplicationProperties();
      // A conversion may have altered the selected decision, so its properties are loaded again.
      // Without a conversion, a selection or a properties view there is nothing to refresh.
      if (convert && decisions && decisions->Selected() && properties) properties->LoadProperties();
    }
  }
  document_.setFileTypeSet(true);
  Unload();
}

void frmFileType::cmdCancel_Click() { Unload(); }

// Connected to optBoth alone, so Escape closes the dialog this way only when that option receives
// the key.
void frmFileType::optBoth_KeyDown(int16_t& keyCode, int16_t) {
  if (keyCode == kEscape) cmdCancel_Click();
}

}  // namespace designer
