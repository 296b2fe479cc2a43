/*
 * Lays out the dialog in code, fills it from the test controller's settings and writes the user's
 * choices back. The constructor makes the controls and connects their clicks; Form_Load sets the
 * captions, lets FitStepCaption measure one of them, then sets the options and lists the model's
 * decisions. OK copies the choices to the controller, while Cancel raises its cancel flag. The
 * dialog holds the controller by reference, so the controller must outlive it.
 */
#include "testmode/frmTestMode.h"

#include <algorithm>

#include "forms/Font.h"
#include "forms/FormLayout.h"
#include "forms/TextMetrics.h"
#include "forms/ToolTipWindow.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "testmode/CcDecisionTest.h"

namespace designer {

namespace {

// What an option button's round indicator and the gap after it take of its
// width, in pixels, with room to spare for the window system's style.
constexpr int32_t kIndicatorPixels = 26;
constexpr float kTwipsPerPixel = 15;
// The design's sizes and places that the step caption's lines move.
constexpr float kClientWidth = 5610, kClientHeight = 5025;
constexpr float kStepHeight = 315, kFrameTop = 2040, kButtonsTop = 4500;

// The height an option button needs to show its caption whole: its own when
// the caption fits on one line, else a line of the font for each line the
// caption wraps to, and a little room.
float CaptionHeight(const forms::OptionButton& option) {
  const gdi::Font font = forms::ToGdiFont(option.Font()->Spec());
  // Twips become pixels here because the text is measured in pixels: a width of 5370 is 358
  // pixels, less 26 for the indicator leaves 332 for the caption.
  const int32_t room = int32_t(option.Width() / kTwipsPerPixel) - kIndicatorPixels;
  const size_t lines = forms::WrapText(forms::Metrics(), font, option.Caption(), room).size();
  if (lines <= 1) return option.Height();
  // Two lines of a 13 pixel font need (2 * 13 + 6) * 15 = 480 twips. The max keeps the option from
  // ever getting lower than it is.
  return std::max(option.Height(), float(int32_t(lines) * forms::Metrics().Height(font) + 6) * kTwipsPerPixel);
}

}  // namespace

frmTestMode::frmTestMode(CcDecisionTest& test) : test_(test) {
  DesignDialog(*this, "frmTestMode", 3, kClientWidth, kClientHeight);
  PlaceAll(*this, {
                      {lblDescription, "lblDescription", 120, 120, 5370, 1095},
                      {optRun, "optRun", 120, 1260, 5370, 315},
                  });
  lblDescription->setWordWrap(true);
  optStep = Place<forms::OptionButton>(*this, "optStep", 120, 1620, 5370, kStepHeight);
  // Controls within a frame are placed relative to it, so moving frameStep later takes the list
  // and the value options along.
  frameStep = Place<forms::Frame>(*this, "frameStep", 120, kFrameTop, 5370, 2340);
  PlaceAll(*frameStep, {
                           {lstDecision, "lstDecision", 120, 300, 5130, 1035},
                           {frameValues, "frameValues", 120, 1440, 5130, 780},
                       });
  PlaceAll(*frameValues, {
                             {optUseDefault, "optUseDefault", 120, 240, 4890, 255},
                             {optPromptUser, "optPromptUser", 120, 495, 4890, 255},
                         });
  cmdOK = Place<forms::CommandButton>(*this, "cmdOK", 3120, kButtonsTop, 1095, 375);
  cmdCancel = Place<forms::CommandButton>(*this, "cmdCancel", 4395, kButtonsTop, 1095, 375);
  optRun->Click.connect([this] { ChooseStep(false); });
  optStep->Click.connect([this] { ChooseStep(true); });
  // Both value options write to the test at the click, not at OK, so Cancel does not take this
  // choice back.
  optUseDefault->Click.connect([this] {
    optUseDefault->setValue(true);
    optPromptUser->setValue(false);
    test_.mblnPromptUser = false;
  });
  optPromptUser->Click.connect([this] {
    optUseDefault->setValue(false);
    optPromptUser->setValue(true);
    test_.mblnPromptUser = true;
  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
}

void frmTestMode::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(13220));
  lblDescription->setCaption(LoadResString(13221));
  optRun->setCaption(LoadResString(13222));
  optStep->setCaption(LoadResString(13223));
  frameStep->setCaption(LoadResString(13224));
  frameValues->setCaption(LoadResString(13225));
  optUseDefault->setCaption(LoadResString(13226));
  optPromptUser->setCaption(LoadResString(13227));
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));
  // Must follow the captions, since it measures the one just given to optStep.
  FitStepCaption();
  optRun->setValue(!test_.mblnStepThrough);
  optStep->setValue(!optRun->Value());
  optUseDefault->setValue(!test_.mblnPromptUser);
  optPromptUser->setValue(!optUseDefault->Value());
  optUseDefault->setEnabled(!optRun->Value());
  optPromptUser->setEnabled(!optRun->Value());
  CmDecisionManager* decisions = ApplicationDecisions();
  const int32_t n = decisions ? decisions->Count() : 0;
  for (int32_t i = 1; i <= n; ++i) {
    auto d = decisions->ItemByIndex(int16_t(i));
    // Empty places and the decision numbered -1 get no row, so a row's index says nothing about a
    // decision's number.
    if (!d || d->intID() == -1) continue;
    lstDecision->AddItem(GetDecisionName(std::to_string(d->intID())));
  }
  // Row 0 stays chosen when the run is to start from the first decision, when nothing is selected,
  // or when the selected decision has no row.
  int32_t chosen = 0;
  const auto& selected = decisions ? decisions->Selected() : nullptr;
  if (!test_.mblnFromFirst && selected) {
    const std::string name = GetDecisionName(std::to_string(selected->intID()));
    // The row is found by its name, the one thing the list keeps of a decision. Should two rows
    // have the same name, the last one wins.
    for (int32_t i = 0; i < lstDecision->ListCount(); ++i)
      if (lstDecision->List(i) == name) chosen = i;
  }
  // An empty list has no row 0 to choose; cmdOK_Click then finds no index and stores an empty
  // start name.
  if (lstDecision->ListCount() > 0) lstDecision->setListIndex(chosen);
  lstDecision->setEnabled(optStep->Value());
  Form::Form_Load();
}

void frmTestMode::FitStepCaption() {
  // From the design's places, so that a second load grows nothing twice.
  optStep->setHeight(kStepHeight);
  // Zero for a caption of one line. A needed height of 480 gives 165: the frame goes to 2205, the
  // buttons to 4665 and the client height to 5190.
  const float grow = CaptionHeight(*optStep) - kStepHeight;
  optStep->setHeight(kStepHeight + grow);
  frameStep->setTop(kFrameTop + grow);
  cmdOK->setTop(kButtonsTop + grow);
  cmdCancel->setTop(kButtonsTop + grow);
  setClientSize(kClientWidth, kClientHeight + grow);
}

// Form_Load sets these same five properties from the stored settings, so a control that depends on
// the run mode has to be added in both places.
void frmTestMode::ChooseStep(bool step) {
  optRun->setValue(!step);
  optStep->setValue(step);
  lstDecision->setEnabled(step);
  optPromptUser->setEnabled(step);
  optUseDefault->setEnabled(step);
}

void frmTestMode::cmdOK_Click() {
  Hide();
  // The start name is stored for a normal run too, as a disabled list keeps its chosen row.
  test_.mstrFromDecision = lstDecision->ListIndex() >= 0 ? lstDecision->Text() : std::string();
  test_.mblnPromptUser = optPromptUser->Value();
  test_.mblnStepThrough = optStep->Value();
  test_.mblnFromSelected = false;
  // Form_Load reads this flag: once it is cleared, the next dialog on the same test preselects the
  // selected decision again.
  test_.mblnFromFirst = false;
  Unload();
}

// Run stops the test once it sees the flag.
void frmTestMode::cmdCancel_Click() {
  // The run mode and the start decision stay as they were before the dialog.
  test_.mblnCancel = true;
  Unload();
}

}  // namespace designer
