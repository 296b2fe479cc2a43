#include "shell/frmPreferences.h"

#include "automation/Conversions.h"
#include "document/RegistryServices.h"
#include "forms/FormLayout.h"
#include "inputcontrols/Check.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"

namespace designer {

using automation::Variant;

namespace {

bool Ticked(const forms::CheckBox& box) { return box.Value() != 0; }
int16_t Tick(bool on) { return on ? 1 : 0; }

}  // namespace

frmPreferences::frmPreferences(PreferencesServices services) : s_(std::move(services)) {
  DesignDialog(*this, "frmPreferences", 3, 4935, 4500);
  PlaceAll(*this, {
                      {TabStrip1, "TabStrip1", 120, 120, 4695, 3855},
                      {frameGeneral, "frameGeneral", 240, 600, 4455, 3255},
                  });
  TabStrip1->setTabs(1);
  frameGeneral->setBorderStyle(0);
  PlaceAll(*frameGeneral, {
                              {chkDTEditor, "chkDTEditor", 120, 60, 4320, 315},
                              {frameDecisionBuilder, "frameDecisionBuilder", 120, 480, 4215, 1095},
                          });
  PlaceAll(*frameDecisionBuilder, {
                                      {chkDecisionBuilder, "chkDecisionBuilder", 120, 270, 3975, 315},
                                      {cboDecision, "cboDecision", 120, 660, 2895, 315},
                                      {cmdDecisionBuilder, "cmdDecisionBuilder", 3120, 630, 975, 345},
                                  });
  cboDecision->setStyle(2);
  frameSpellCheck = Place<forms::Frame>(*frameGeneral, "frameSpellCheck", 120, 1680, 4215, 1455);
  PlaceAll(*frameSpellCheck, {
                                 {chkSpellCheckProp, "chkSpellCheckProp", 120, 300, 3975, 315},
                                 {chkSpellCheckCL, "chkSpellCheckCL", 120, 660, 3975, 315},
                                 {chkSpellCheckCompile, "chkSpellCheckCompile", 120, 1020, 3975, 315},
                             });
  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 1440, 4050, 1095, 375},
                      {cmdCancel, "cmdCancel", 2580, 4050, 1095, 375},
                      {cmdApply, "cmdApply", 3720, 4050, 1095, 375},
                  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdApply->Click.connect([this] { cmdApply_Click(); });
  cmdDecisionBuilder->Click.connect([this] { cmdDecisionBuilder_Click(); });
}

void frmPreferences::Form_Load() {
  setCaption("Preferences");
  TabStrip1->setTabCaption(0, "General");
  chkDTEditor->setCaption("Open Decision Tree Editor when a file is opened.");
  frameDecisionBuilder->setCaption("Control Wizard");
  chkDecisionBuilder->Let("Caption", Variant("Start Control Wizard when control is created"));
  cmdDecisionBuilder->setCaption("Build");
  frameSpellCheck->setCaption("Spell Check Preferences");
  chkSpellCheckProp->setCaption("Automatically spell check control properties");
  chkSpellCheckCL->setCaption("Auto spell check solution set selectors");
  chkSpellCheckCompile->setCaption("Auto spell check before compiling");
  cmdOK->setCaption("OK");
  cmdCancel->setCaption("Cancel");
  cmdApply->setCaption("Apply");

  if (s_.file) {
    chkDTEditor->setValue(Tick(s_.file->mblnDTEditorOnOpen));
    chkDecisionBuilder->Let("Value", Variant(s_.file->mblnStartDecisionBuilderOnNew));
  }
  cboDecision->Clear();
  if (CmDecisionManager* decisions = ApplicationDecisions()) {
    const auto items = decisions->Items();
    for (const auto& item : items) cboDecision->AddItem(item ? item->strID() : std::string());
    if (const auto& selected = decisions->Selected())
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->intID() == selected->intID()) cboDecision->setListIndex(int32_t(i));
  }
  if (s_.properties) chkSpellCheckProp->setValue(Tick(s_.properties->AutoSpellCheck()));
  if (s_.criteriaLists) chkSpellCheckCL->setValue(Tick(s_.criteriaLists->AutoSpellCheck()));
  if (s_.compile) chkSpellCheckCompile->setValue(Tick(s_.compile->AutoSpellCheck()));
  const bool spelling = s_.spellCheckEnabled && s_.spellCheckEnabled();
  for (auto* box : {chkSpellCheckProp.get(), chkSpellCheckCL.get(), chkSpellCheckCompile.get()})
    box->setEnabled(spelling);
  Form::Form_Load();
}

void frmPreferences::cmdApply_Click() {
  if (s_.file) {
    s_.file->mblnStartDecisionBuilderOnNew = automation::CBool(chkDecisionBuilder->Get("Value"));
    s_.file->mblnDTEditorOnOpen = Ticked(*chkDTEditor);
  }
  if (s_.properties) s_.properties->setAutoSpellCheck(Ticked(*chkSpellCheckProp));
  if (s_.criteriaLists) s_.criteriaLists->setAutoSpellCheck(Ticked(*chkSpellCheckCL));
  if (s_.compile) s_.compile->setAutoSpellCheck(Ticked(*chkSpellCheckCompile));
}

void frmPreferences::cmdOK_Click() {
  cmdApply_Click();
  Unload();
}

void frmPreferences::cmdCancel_Click() { Unload(); }

void frmPreferences::cmdDecisionBuilder_Click() {
  if (CmDecisionManager* decisions = ApplicationDecisions())
    decisions->SetSelectedDecision(Variant(cboDecision->Text()));
  if (s_.startWizard) s_.startWizard();
}

}  // namespace designer
