/*
 * Builds a dialog with two option buttons, whose outcome is read from its public members after it
 * has hidden. The constructor places the controls and connects the buttons, Form_Load fills in the
 * texts and stacks the controls under the description, and the click handlers set Cancelled and
 * hide the form. Hiding instead of unloading keeps the chosen option readable for the caller.
 */
#include "selectors/frmCLType.h"

#include "forms/FormLayout.h"
#include "model/ErrorReporter.h"
#include "resources/StringTable.h"

namespace designer {

namespace {
constexpr float kDescriptionWidth = 4335;
}

frmCLType::frmCLType() {
  DesignDialog(*this, "frmCLType", 3, 4575, 3600);
  lblDescription = Place<forms::Label>(*this, "lblDescription", 120, 120, kDescriptionWidth, 1800);
  lblDescription->setWordWrap(true);
  lblDescription->setAutoSize(true);
  frameCLType = Place<forms::Frame>(*this, "frameCLType", 120, 2040, kDescriptionWidth, 1035);
  PlaceAll(*frameCLType, {
                             {optCL, "optCL", 240, 300, 3855, 300},
                             {optExternal, "optExternal", 240, 630, 3855, 300},
                         });
  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 2040, 3180, 1095, 375},
                      {cmdCancel, "cmdCancel", 3360, 3180, 1095, 375},
                  });
  cmdOK->setDefault(true);
  cmdCancel->setCancel(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
}

void frmCLType::Form_Load() {
  using resources::LoadResString;
  Trap("frmCLType.Form_Load", [&] {
    setCaption(LoadResString(10950));
    lblDescription->setCaption(LoadResString(10951));
    frameCLType->setCaption(LoadResString(10952));
    optCL->setCaption(LoadResString(10953));
    optExternal->setCaption(LoadResString(10954));
    cmdOK->setCaption(LoadResString(13000));
    cmdCancel->setCaption(LoadResString(13001));
    optCL->setValue(true);
    // The description keeps its width and takes the height of its text.
    lblDescription->setWidth(kDescriptionWidth);
    // Frame and buttons follow the real height of the description, so a longer text pushes them
    // down. A label ending at 1500 puts the frame at 1700 and, with its height of 1035, the
    // buttons at 2835.
    frameCLType->setTop(lblDescription->Top() + lblDescription->Height() + 200);
    const float buttons = frameCLType->Top() + frameCLType->Height() + 100;
    cmdOK->setTop(buttons);
    cmdCancel->setTop(buttons);
    setHeight(buttons + cmdOK->Height() + 500);
  });
  // Until OK, the dialog counts as cancelled: the close box too.
  Cancelled = true;
  forms::Form::Form_Load();
}

void frmCLType::cmdOK_Click() {
  // Set before Hide, so the answer is already in place once the form is hidden.
  Cancelled = false;
  Hide();
}

void frmCLType::cmdCancel_Click() {
  Cancelled = true;
  Hide();
}

}  // namespace designer
