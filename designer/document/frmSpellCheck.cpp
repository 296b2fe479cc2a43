/*
 * Lets the user choose between the decision tree and the selectors, and passes the choice to the
 * checker. Form_Load sets the captions, fills the list and then calls the click handlers itself,
 * so that the controls agree with the starting values. chkCL_Click and optAllCL_Click both end in
 * optSelectCL_Click, the one place that sets the state of the list. The form stays loaded after a
 * check, so another can follow.
 */
#include "document/frmSpellCheck.h"

#include "document/CcSpellCheck.h"
#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

frmSpellCheck::frmSpellCheck(CcSpellCheck& checker, ISpellHost& host) : checker_(checker), host_(host) {
  DesignDialog(*this, "frmSpellCheck", 3, 5385, 3600);
  frameSpellCheck = Place<forms::Frame>(*this, "frameSpellCheck", 120, 120, 5175, 2895);
  PlaceAll(*frameSpellCheck, {
                                 {chkDT, "chkDT", 240, 240, 2535, 255},
                                 {chkCL, "chkCL", 240, 480, 2415, 255},
                                 {frameCL, "frameCL", 240, 840, 4875, 1935},
                             });
  chkDT->setValue(1);
  PlaceAll(*frameCL, {
                         {optAllCL, "optAllCL", 120, 240, 3735, 255},
                         {optSelectCL, "optSelectCL", 120, 480, 3735, 255},
                         {lstCL, "lstCL", 360, 840, 4095, 960},
                     });
  optAllCL->setValue(true);
  lstCL->setMultiSelect(1);
  PlaceAll(*this, {
                      {cmdSpellCheck, "cmdSpellCheck", 2760, 3120, 1215, 375},
                      {cmdCancel, "cmdCancel", 4080, 3120, 1215, 375},
                  });
  // Connected after the starting values are set, so no handler runs while the form is being built.
  chkCL->Click.connect([this] { chkCL_Click(); });
  optAllCL->Click.connect([this] { optAllCL_Click(); });
  optSelectCL->Click.connect([this] { optSelectCL_Click(); });
  cmdSpellCheck->Click.connect([this] { cmdSpellCheck_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
}

void frmSpellCheck::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(13600));
  frameSpellCheck->setCaption(LoadResString(13601));
  chkDT->setCaption(LoadResString(13602));
  chkCL->setCaption(LoadResString(13603));
  frameCL->setCaption(LoadResString(13604));
  optAllCL->setCaption(LoadResString(13605));
  optSelectCL->setCaption(LoadResString(13606));
  cmdSpellCheck->setCaption(LoadResString(13607));
  cmdCancel->setCaption(LoadResString(13001));
  // The list must be filled before the handlers below run, because they select its entries.
  LoadSelectorList();
  chkCL_Click();
  optAllCL_Click();
}

void frmSpellCheck::LoadSelectorList() {
  for (const std::string& name : host_.GetCLNames()) lstCL->AddItem(name);
}

void frmSpellCheck::chkCL_Click() {
  const bool on = chkCL->Value() != 0;
  optAllCL->setEnabled(on);
  optSelectCL->setEnabled(on);
  optSelectCL_Click();
}

void frmSpellCheck::optAllCL_Click() { optSelectCL_Click(); }

void frmSpellCheck::optSelectCL_Click() {
  lstCL->setEnabled(optSelectCL->Value());
  // With all selectors chosen each entry is marked, so switching to the selection starts from the
  // full list and the user takes entries away.
  if (optAllCL->Value())
    for (int32_t i = 0; i < lstCL->ListCount(); ++i) lstCL->setSelected(i, true);
}

void frmSpellCheck::cmdSpellCheck_Click() {
  // The host may have no decision manager; the check then goes on without clearing a selection.
  if (CmDecisionManager* decisions = host_.Decisions()) decisions->setSelected(nullptr);
  forms::DoEvents();
  if (chkDT->Value() != 0) checker_.SpellCheckAllDecisions();
  if (chkCL->Value() != 0) {
    if (optAllCL->Value()) {
      // Leaves the choice of names to the checker, so the entries of the list are not read here.
      checker_.SpellCheckAllCL();
    } else if (optSelectCL->Value()) {
      for (int32_t i = 0; i < lstCL->ListCount(); ++i)
        if (lstCL->Selected(i)) checker_.SpellCheckCL(lstCL->List(i));
    }
  }
  // Called once after all the checks, also when the user cancelled or nothing was chosen.
  checker_.QuitWord();
  forms::DoEvents();
  host_.SetStatus("");
  host_.SetProgress(-1);
  // After a cancelled check neither the message nor the new button caption appears.
  if (!checker_.Cancelled()) {
    forms::MsgBox(resources::LoadResString(13608), forms::vbOKOnly, resources::LoadResString(13600));
    cmdCancel->setCaption(resources::LoadResString(13015));
  }
}

void frmSpellCheck::cmdCancel_Click() { Unload(); }

}  // namespace designer
