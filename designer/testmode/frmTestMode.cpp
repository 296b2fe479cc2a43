#include "testmode/frmTestMode.h"

#include "document/FormLayout.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "testmode/CcDecisionTest.h"

namespace designer {

frmTestMode::frmTestMode(CcDecisionTest& test) : test_(test) {
  setName("frmTestMode");
  setBorderStyle(3);
  setVisible(false);
  setClientSize(5610, 5025);
  lblDescription = Place<forms::Label>(*this, "lblDescription", 120, 120, 5370, 1095);
  lblDescription->setWordWrap(true);
  optRun = Place<forms::OptionButton>(*this, "optRun", 120, 1260, 5370, 315);
  optStep = Place<forms::OptionButton>(*this, "optStep", 120, 1620, 5370, 315);
  frameStep = Place<forms::Frame>(*this, "frameStep", 120, 2040, 5370, 2340);
  lstDecision = Place<forms::ListBox>(*frameStep, "lstDecision", 120, 300, 5130, 1035);
  frameValues = Place<forms::Frame>(*frameStep, "frameValues", 120, 1440, 5130, 780);
  optUseDefault = Place<forms::OptionButton>(*frameValues, "optUseDefault", 120, 240, 4890, 255);
  optPromptUser = Place<forms::OptionButton>(*frameValues, "optPromptUser", 120, 495, 4890, 255);
  cmdOK = Place<forms::CommandButton>(*this, "cmdOK", 3120, 4500, 1095, 375);
  cmdCancel = Place<forms::CommandButton>(*this, "cmdCancel", 4395, 4500, 1095, 375);
  optRun->Click.connect([this] { ChooseStep(false); });
  optStep->Click.connect([this] { ChooseStep(true); });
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
    if (!d || d->intID() == -1) continue;
    lstDecision->AddItem(GetDecisionName(std::to_string(d->intID())));
  }
  int32_t chosen = 0;
  const auto& selected = decisions ? decisions->Selected() : nullptr;
  if (!test_.mblnFromFirst && selected) {
    const std::string name = GetDecisionName(std::to_string(selected->intID()));
    for (int32_t i = 0; i < lstDecision->ListCount(); ++i)
      if (lstDecision->List(i) == name) chosen = i;
  }
  if (lstDecision->ListCount() > 0) lstDecision->setListIndex(chosen);
  lstDecision->setEnabled(optStep->Value());
  Form::Form_Load();
}

void frmTestMode::ChooseStep(bool step) {
  optRun->setValue(!step);
  optStep->setValue(step);
  lstDecision->setEnabled(step);
  optPromptUser->setEnabled(step);
  optUseDefault->setEnabled(step);
}

void frmTestMode::cmdOK_Click() {
  Hide();
  test_.mstrFromDecision = lstDecision->ListIndex() >= 0 ? lstDecision->Text() : std::string();
  test_.mblnPromptUser = optPromptUser->Value();
  test_.mblnStepThrough = optStep->Value();
  test_.mblnFromSelected = false;
  test_.mblnFromFirst = false;
  Unload();
}

// Run stops the test once it sees the flag.
void frmTestMode::cmdCancel_Click() {
  test_.mblnCancel = true;
  Unload();
}

}  // namespace designer
