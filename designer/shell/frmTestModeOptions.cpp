#include "shell/frmTestModeOptions.h"

#include "document/RegistryServices.h"
#include "forms/CommandBars.h"
#include "forms/FormLayout.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr const char* kDescription =
    "There are two different modes in which this decision tree can be tested. In normal mode, the Runvale will "
    "launch normally. In Step-Through mode, Runvale will start from the selected decision and report every action "
    "carried out, as well as highlight the current decision.";

bool Ticked(const forms::CheckBox& box) { return box.Value() != 0; }

}  // namespace

frmTestModeOptions::frmTestModeOptions(TestModeOptions& options, bool& testCancelled, forms::CommandBars* bars)
    : options_(options), cancelled_(testCancelled), bars_(bars) {
  DesignDialog(*this, "frmTestModeOptions", 3, 5535, 4950);
  TabStrip1 = Place<forms::TabStrip>(*this, "TabStrip1", 120, 120, 5295, 3855);
  TabStrip1->setTabs(3);
  TabStrip1->Click.connect([this] { TabStrip1_Click(); });
  const auto page = [&](const char* name) { return Panel(*this, name, 360, 600, 4770, 2865); };
  frameTestMode = page("frameTestMode");
  frameDebug = page("frameDebug");
  frameStep = page("frameStep");

  PlaceAll(*frameTestMode, {
                               {lblTestModeDescription, "lblTestModeDescription", 120, 120, 4530, 1335},
                               {frameMode, "frameMode", 120, 1560, 4530, 1185},
                           });
  lblTestModeDescription->setWordWrap(true);
  PlaceAll(*frameMode, {
                           {optTestNormal, "optTestNormal", 240, 300, 3000, 315},
                           {optStep, "optStep", 240, 720, 3000, 315},
                       });

  frameDebugSettings = Place<forms::Frame>(*frameDebug, "frameDebugSettings", 120, 120, 4530, 1305);
  PlaceAll(*frameDebugSettings, {
                                    {chkShowDValues, "chkShowDValues", 240, 360, 4170, 315},
                                    {chkShowCLValues, "chkShowCLValues", 240, 780, 4170, 315},
                                });

  frameStart = Place<forms::Frame>(*frameStep, "frameStart", 0, 0, 2535, 2865);
  PlaceAll(*frameStart, {
                            {optStartFirst, "optStartFirst", 120, 300, 2295, 315},
                            {optStartSelected, "optStartSelected", 120, 660, 2295, 315},
                            {optStartDecision, "optStartDecision", 120, 1020, 2295, 315},
                            {lstDecision, "lstDecision", 120, 1380, 2295, 1365},
                        });
  frameReference = Place<forms::Frame>(*frameStep, "frameReference", 2655, 0, 2115, 1185);
  PlaceAll(*frameReference, {
                                {optUseDefault, "optUseDefault", 120, 300, 1875, 315},
                                {optAskValues, "optAskValues", 120, 720, 1875, 315},
                            });
  for (auto* opt : {optStartFirst.get(), optStartSelected.get(), optStartDecision.get()})
    opt->Click.connect([this] { lstDecision->setEnabled(optStartDecision->Value()); });

  PlaceAll(*this, {
                      {chkAskTestMode, "chkAskTestMode", 120, 4050, 5295, 315},
                      {cmdOK, "cmdOK", 2040, 4470, 1095, 375, "OK"},
                      {cmdCancel, "cmdCancel", 3180, 4470, 1095, 375, "Cancel"},
                      {cmdApply, "cmdApply", 4320, 4470, 1095, 375, "Apply"},
                  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdApply->Click.connect([this] { cmdApply_Click(); });
}

void frmTestModeOptions::Form_Load() {
  using resources::LoadResString;
  setCaption("Test Options");
  TabStrip1->setTabCaption(0, "Test Mode");
  TabStrip1->setTabCaption(1, "Debug Windows");
  TabStrip1->setTabCaption(2, "Step Through Options");
  frameMode->setCaption("Test Mode");
  lblTestModeDescription->setCaption(kDescription);
  optTestNormal->setCaption(LoadResString(11555));
  optStep->setCaption(LoadResString(11556));
  frameStart->setCaption(LoadResString(11557));
  optStartFirst->setCaption(LoadResString(11558));
  optStartSelected->setCaption(LoadResString(11559));
  optStartDecision->setCaption(LoadResString(11560));
  frameReference->setCaption(LoadResString(11561));
  optUseDefault->setCaption(LoadResString(11562));
  optAskValues->setCaption(LoadResString(11563));
  chkAskTestMode->setCaption(LoadResString(11564));
  chkShowDValues->setCaption(LoadResString(11565));
  chkShowCLValues->setCaption(LoadResString(11566));
  frameDebugSettings->setCaption(LoadResString(11568));

  cancelled_ = false;
  chkShowDValues->setValue(options_.AutoShowDecisionValues ? 1 : 0);
  chkShowCLValues->setValue(options_.AutoShowCLValues ? 1 : 0);
  chkAskTestMode->setValue(options_.ShowTestModeDlg ? 1 : 0);
  (options_.StepThrough ? optStep : optTestNormal)->setValue(true);
  (options_.StartFromSelected ? optStartSelected
   : options_.StartFromFirst  ? optStartFirst
                              : optStartDecision)
      ->setValue(true);
  lstDecision->setEnabled(optStartDecision->Value());

  lstDecision->Clear();
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions) {
    for (const auto& item : decisions->Items())
      if (item && item->intID() > 0) lstDecision->AddItem(GetDecisionName(std::to_string(item->intID())));
    int32_t pick = lstDecision->ListCount() > 0 ? 0 : -1;
    if (const auto& selected = decisions->Selected()) {
      const std::string name = GetDecisionName(std::to_string(selected->intID()));
      for (int32_t i = 0; i < lstDecision->ListCount(); ++i)
        if (lstDecision->List(i) == name) {
          pick = i;
          break;
        }
    }
    lstDecision->setListIndex(pick);
  }
  (options_.PromptUserForValue ? optAskValues : optUseDefault)->setValue(true);

  // The first tab and its page in front.
  TabStrip1->setTab(0);
  BringForward(*frameTestMode);
  Form::Form_Load();
}

void frmTestModeOptions::BringForward(forms::Frame& page) {
  page.ZOrder(0);
  page.setVisible(true);
  front_ = &page;
}

void frmTestModeOptions::TabStrip1_Click() {
  static const char* const kKeys[] = {"mode", "debug", "step"};
  const int16_t tab = TabStrip1->Tab();
  if (tab < 0 || tab > 2) return;
  const std::string key = kKeys[tab];
  if (key == "mode") BringForward(*frameTestMode);
  if (key == "debug") BringForward(*frameDebug);
  if (key == "step") BringForward(*frameStep);
}

void frmTestModeOptions::cmdApply_Click() {
  options_.StepThrough = optStep->Value();
  options_.ShowTestModeDlg = Ticked(*chkAskTestMode);
  options_.StartFromSelected = optStartSelected->Value();
  options_.StartFromFirst = optStartFirst->Value();
  options_.PromptUserForValue = optAskValues->Value();
  options_.StartDecision = lstDecision->ListIndex() >= 0 ? lstDecision->Text() : std::string();
  options_.AutoShowDecisionValues = Ticked(*chkShowDValues);
  options_.AutoShowCLValues = Ticked(*chkShowCLValues);
  if (!bars_) return;
  forms::Band& view = bars_->Bands("mnuView");
  view.Tools().Item(tools::Key(tools::kControlValuesWindow)).setChecked(Ticked(*chkShowDValues));
  view.Tools().Item(tools::Key(tools::kSelectorValuesWindow)).setChecked(Ticked(*chkShowCLValues));
}

void frmTestModeOptions::cmdOK_Click() {
  cmdApply_Click();
  Unload();
}

void frmTestModeOptions::cmdCancel_Click() {
  cancelled_ = true;
  Unload();
}

}  // namespace designer
