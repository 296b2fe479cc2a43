/*
 * Edits one decision in a tabbed dialog, from its input type and name to its options, picture and
 * help, with an example of the resulting control under the tabs. LoadDecision copies the decision
 * into the controls, the handlers work on those controls, and cmdOK_Click writes them back and
 * records the change for undo. mInputType is the type on view and can differ from the decision's
 * stored type until OK. The tree tvwOptions is the working copy of the option, action and help
 * lines, from which UpdateExCtrl rebuilds the example. Setting a control from code can raise its
 * event again, so selecting_, mRangeCheckBusy and clamping_ mark work in progress and the handlers
 * test them. The steps of a handler mostly run in separate Trap calls, so that one failing step
 * does not keep the later ones from running.
 */
#include "decisiondialogs/frmDecisionProperties.h"

#include <cmath>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "decisiondialogs/DecisionPropertiesRules.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Guards.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"
#include "inputcontrols/Pagewell.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "resources/StringTable.h"
#include "strings/CToken.h"

namespace designer {

namespace tv = MTreeViewUtil;
namespace rules = DecisionPropertiesRules;
using automation::Variant;
using resources::LoadResString;

namespace {

// Gives the name a failure is reported under, such as "frmDecisionProperties.cmdOK_Click".
std::string Src(const char* procedure) { return std::string("frmDecisionProperties.") + procedure; }

// The type numbers run from 0 to 15, and a type's number is also the index of its button in
// SSRibbon1. Code that indexes the buttons with mInputType has to check this range first, as
// LoadDecision does.
constexpr int16_t kTypes = 16;
// The width of one type button; the panels' widths, the scroll range and the scroll steps are all
// worked out from it.
constexpr float kTypeWidth = 1200;
constexpr int16_t kVbKeyTab = 9, kCtrlMask = 2;

// The dialog made by the factory, and the factory.
std::shared_ptr<IDecisionProperties>& Made() {
  // A static inside a function is built at the first call, so other static objects may use the
  // holder during start-up whatever order they are built in.
  static std::shared_ptr<IDecisionProperties> dialog;
  return dialog;
}
std::function<std::shared_ptr<IDecisionProperties>()>& Factory() {
  static std::function<std::shared_ptr<IDecisionProperties>()> factory;
  // An empty function is a valid state and means that DecisionProperties builds the real form
  // itself.
  return factory;
}
IDecisionPropertiesHost*& Host() {
  // The host is borrowed, not owned: whoever registers it has to set null before it is destroyed.
  static IDecisionPropertiesHost* host = nullptr;
  return host;
}

// The focus moves only to a control on screen; elsewhere it stays.
void FocusIfShown(forms::Control& control) {
  PassOver("a control not shown yet takes no focus", [&] { control.SetFocus(); });
}

// The start is set before the length because the length counts from it. An empty box ends with an
// empty selection.
void SelectAll(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.Text().size()));
}

// Tabs with keys in place of the strip's one unkeyed tab; the first selected.
void KeyedTabs(forms::TabStrip& strip, std::initializer_list<std::pair<const char*, const char*>> tabs) {
  // Positions count from 1 here, so the new tabs go in front of the unkeyed one. With three tabs
  // the strip holds four after the loop, and setTabs(3) drops the last, which is the unkeyed one.
  int16_t at = 1;
  for (const auto& [key, caption] : tabs) strip.Add(at++, key, caption);
  strip.setTabs(int16_t(tabs.size()));
  strip.setTab(0);
}

// The first character of a line gives its kind: ^ for an option, ! for an action, ? for a help
// line. The empty test has to come first, since an empty line has no first character to judge.
bool IsOptionLine(const std::string& line) { return !line.empty() && line[0] == '^'; }

// Without editor services the file type counts as 0, so callers need no null test of their own.
int32_t FileType() {
  IEditorServices* services = EditorServices();
  return services ? services->FileType() : 0;
}

// Raises when there is no decision manager, so callers can use the reference at once; they call it
// inside a Trap, which takes the error.
CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectRequired);
  return *decisions;
}

}  // namespace

// ---- the one dialog ----

IDecisionProperties& DecisionProperties() {
  // A window closed by its close box is made anew once its unload returned.
  if (auto* form = dynamic_cast<frmDecisionProperties*>(Made().get()); form && form->Unloaded() && !form->Loaded())
    Made().reset();
  // The dialog is made on first demand and then kept, so a hidden dialog is found again with its
  // controls as they were left.
  if (!Made()) {
    auto& factory = Factory();
    Made() = factory ? factory() : std::make_shared<frmDecisionProperties>();
  }
  // The reference is borrowed from the holder. ReleaseDecisionProperties, or a later call after
  // the dialog was closed by its close box, can destroy the object behind it.
  return *Made();
}

// Gives null instead of making a dialog, for callers that want to reach only one that exists
// already.
IDecisionProperties* DecisionPropertiesIfMade() { return Made().get(); }

void ReleaseDecisionProperties() {
  // Moving empties the holder before the unload starts, so code that runs during the unload does
  // not find the dialog that is going away. The local pointer keeps the form alive until Unload
  // has returned.
  auto dialog = std::move(Made());
  if (auto* form = dynamic_cast<frmDecisionProperties*>(dialog.get()); form && form->Loaded()) form->Unload();
}

// A new factory takes effect at the next creation; a dialog that is already held stays.
void SetDecisionPropertiesFactory(std::function<std::shared_ptr<IDecisionProperties>()> factory) {
  Factory() = std::move(factory);
}

IDecisionPropertiesHost* DecisionPropertiesHost() { return Host(); }
// Null is allowed: each use of the host in the form tests for it, and renaming, picture work and
// the action wizard are then left out.
void SetDecisionPropertiesHost(IDecisionPropertiesHost* host) { Host() = host; }

// ---- the form ----

frmDecisionProperties::frmDecisionProperties() {
  setName("frmDecisionProperties");
  setBorderStyle(3);
  setVisible(false);
  // Build comes before Connect because the handlers are attached to controls that Build creates.
  // It also means that the texts Build sets run no handler.
  Build();
  Connect();
  SetDecisionPropertiesDialog(this);
}

frmDecisionProperties::~frmDecisionProperties() {
  // A newer form may have registered itself in the meantime; the test keeps this destructor from
  // wiping out that form's entry.
  if (DecisionPropertiesDialog() == this) SetDecisionPropertiesDialog(nullptr);
}

// Creates and places the controls. Positions are relative to the parent control, and most captions
// are left empty for LoadCaptions. Frames that belong to one tab strip share one rectangle, and
// the strip's click handler shows the right one.
void frmDecisionProperties::Build() {
  setClientSize(9000, 7350);
  tabProperties = Place<forms::TabStrip>(*this, "tabProperties", 120, 120, 8760, 4560);
  KeyedTabs(*tabProperties,
            {{"control", ""}, {"include", ""}, {"heading", ""}, {"optsandacts", ""}, {"picture", ""}, {"help", ""}});
  // One frame for each main tab, in the order of the keys above: tabProperties_Click shows the
  // frame whose index equals the selected tab's, so both orders have to change together.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "frameTab" + std::to_string(i);
    frameTab.push_back(Panel(*this, name.c_str(), 180, 480, 8640, 4140));
  }

  // Control Data.
  forms::Frame& control = *frameTab[0];
  PlaceAll(control, {
                        {lblControlType, "lblControlType", 120, 120, 4000, 255},
                        {lblControl, "lblControl", 4200, 120, 4000, 255},
                        {SSScroll1, "SSScroll1", 120, 420, 8400, 840},
                    });
  SSScroll1->setBorderStyle(0);
  // The type buttons lie on two panels side by side, nine on the first and seven on the second.
  // The first panel is 9 * 1200 = 10800 wide, which is also where the second one starts.
  SSPanel1 = Place<forms::PictureBox>(*SSScroll1, "SSPanel1", 0, 0, 9 * kTypeWidth, 840);
  SSPanel2 = Place<forms::PictureBox>(*SSScroll1, "SSPanel2", 9 * kTypeWidth, 0, 7 * kTypeWidth, 840);
  SSPanel1->setBorderStyle(0);
  SSPanel2->setBorderStyle(0);
  // The panels only lay out the type buttons: Tab passes over them.
  for (auto* panel : {SSScroll1.get(), SSPanel1.get(), SSPanel2.get()}) panel->setTabStop(false);
  for (int16_t i = 0; i < kTypes; ++i) {
    forms::PictureBox& panel = i < 9 ? *SSPanel1 : *SSPanel2;
    // The offset restarts on the second panel: button 10 stands at (10 - 9) * 1200 = 1200 on
    // SSPanel2.
    const float left = float(i < 9 ? i : i - 9) * kTypeWidth;
    auto button = Place<forms::CheckBox>(panel, ("SSRibbon1" + std::to_string(i)).c_str(), left, 0, kTypeWidth, 840);
    // Style 1 draws the check box as a push button that stays down while its value is 1.
    button->setStyle(1);
    SSRibbon1.push_back(button);
  }
  PlaceAll(control, {
                        {hsbTypes, "hsbTypes", 120, 1275, 8400, 255},
                        {lblDecisionName, "lblDecisionName", 120, 1800, 1500, 255},
                        {txtName, "txtName", 1700, 1760, 6800, 315},
                        {lblCaption, "lblCaption", 120, 2280, 1500, 255},
                        {txtCaption, "txtCaption", 1700, 2240, 6800, 315},
                    });
  // The range is what does not fit in the visible 8400: 16 * 1200 - 8400 = 10800. At that value
  // the last button's right edge meets the edge of the scroll box.
  hsbTypes->setMax(int16_t(kTypes * kTypeWidth - 8400));
  hsbTypes->setSmallChange(int16_t(kTypeWidth));
  hsbTypes->setLargeChange(8400);

  // Displayed Controls.
  forms::Frame& include = *frameTab[1];
  PlaceAll(include, {
                        {lblInclude, "lblInclude", 120, 60, 8400, 1000},
                        {ssfIncludeAvailable, "ssfIncludeAvailable", 120, 1120, 3400, 2900},
                    });
  lblInclude->setWordWrap(true);
  lstAvailableDecisions = Place<forms::ListBox>(*ssfIncludeAvailable, "lstAvailableDecisions", 120, 260, 3160, 2520);
  PlaceAll(include, {
                        {cmdIncludeAdd, "cmdIncludeAdd", 3620, 1500, 1000, 375},
                        {cmdIncludeRemove, "cmdIncludeRemove", 3620, 1980, 1000, 375},
                        {cmdIncludeNew, "cmdIncludeNew", 3620, 2460, 1000, 375},
                        {ssfInclude, "ssfInclude", 4720, 1120, 3800, 2900},
                    });
  lvwInclude = Place<forms::ListView>(*ssfInclude, "lvwInclude", 120, 260, 3060, 2520);
  lvwInclude->setView(forms::lvwReport);
  lvwInclude->setNumberKeysRefused(true);
  lvwInclude->ColumnHeaders().Add(0, "", "Decision", 1500);
  lvwInclude->ColumnHeaders().Add(0, "", "Control Type", 1500);
  PlaceAll(*ssfInclude, {
                            {cmdIncludeMoveUp, "cmdIncludeMoveUp", 3260, 260, 420, 375, "^"},
                            {cmdIncludeMoveDown, "cmdIncludeMoveDown", 3260, 700, 420, 375, "v"},
                        });
  cmdIncludeMoveUp->setEnabled(false);
  cmdIncludeMoveDown->setEnabled(false);

  // Page Header.
  forms::Frame& heading = *frameTab[2];
  PlaceAll(heading, {
                        {lblHeading, "lblHeading", 120, 60, 8400, 800},
                        {barFormat, "barFormat", 120, 900, 8400, 390},
                    });
  lblHeading->setWordWrap(true);
  // The keys Bold, Italic and Underline are how barFormat_ButtonClick, rtbHeading_KeyDown and
  // rtbHeading_SelChange tell the buttons apart, so they must stay the same in all four places.
  barFormat->Buttons().Add(0, "Bold", "B", forms::tbrCheck);
  barFormat->Buttons().Add(0, "Italic", "I", forms::tbrCheck);
  barFormat->Buttons().Add(0, "Underline", "U", forms::tbrCheck);
  rtbHeading = Place<forms::RichTextBox>(heading, "rtbHeading", 120, 1340, 8400, 2680);

  // Options and Actions.
  forms::Frame& options = *frameTab[3];
  tabOptions = Place<forms::TabStrip>(options, "tabOptions", 0, 0, 8640, 4140);
  KeyedTabs(*tabOptions, {{"wizard", ""}, {"options", ""}, {"actions", ""}});
  // frameWizard, frameManual and frameMinMax cover the same area. The wizard frame starts visible
  // because its tab is the one KeyedTabs selects.
  frameWizard = Panel(options, "frameWizard", 60, 380, 8520, 3700);
  frameOptionWiz = Place<forms::Frame>(*frameWizard, "frameOptionWiz", 120, 60, 8280, 1600);
  PlaceAll(*frameOptionWiz, {
                                {lblOptionBuilder, "lblOptionBuilder", 120, 300, 5800, 1100},
                                {cmdOptionBuilder, "cmdOptionBuilder", 6200, 300, 1900, 375},
                            });
  lblOptionBuilder->setWordWrap(true);
  frameActionWiz = Place<forms::Frame>(*frameWizard, "frameActionWiz", 120, 1800, 8280, 1600);
  PlaceAll(*frameActionWiz, {
                                {lblActionWizard, "lblActionWizard", 120, 300, 5800, 1100},
                                {cmdActionWizard, "cmdActionWizard", 6200, 300, 1900, 375},
                            });
  lblActionWizard->setWordWrap(true);

  frameManual = Panel(options, "frameManual", 60, 380, 8520, 3700, false);
  // frameOptions and frameRange share this place in the manual frame: the first holds the free
  // text and action fields, the second the low and high bounds of a numeric option.
  frameOptions = Panel(*frameManual, "frameOptions", 0, 0, 3600, 3300);
  PlaceAll(*frameOptions, {
                              {lblAction, "lblAction", 60, 0, 3480, 240},
                              {cboAction, "cboAction", 60, 240, 3480, 315},
                              {lblParam1, "lblParam1", 60, 755, 3000, 255},
                              {cboActionParam, "cboActionParam", 60, 1060, 3480, 315},
                              {lblParam2, "lblParam2", 60, 1575, 3000, 255},
                              {txtParam, "txtParam", 60, 1880, 3000, 315},
                              {cmdExpressionBuilder, "cmdExpressionBuilder", 3120, 1910, 420, 285, "..."},
                          });
  // Style 2 is a list without free typing, so ListIndex identifies the chosen action keyword.
  cboAction->setStyle(2);
  for (auto* label : {&lblParam1, &lblParam2}) (*label)->setWordWrap(true);
  frameRange = Panel(*frameManual, "frameRange", 0, 0, 3600, 3300, false);
  PlaceAll(*frameRange, {
                            {lblRangeLow, "lblRangeLow", 60, 150, 1200, 255, "Range Low:"},
                            {txtRangeLow, "txtRangeLow", 60, 450, 1500, 315},
                            {updRangeLow, "updRangeLow", 1560, 450, 255, 315},
                            {lblRangeHigh, "lblRangeHigh", 60, 900, 1200, 255, "Range High:"},
                            {txtRangeHigh, "txtRangeHigh", 60, 1200, 1500, 315},
                            {updRangeHigh, "updRangeHigh", 1560, 1200, 255, 315},
                        });
  txtRangeLow->setText("0");
  txtRangeHigh->setText("100");
  PlaceAll(*frameManual, {
                             {cmdAdd, "cmdAdd", 3700, 600, 900, 375, ">>"},
                             {cmdRemove, "cmdRemove", 3700, 1080, 900, 375},
                             {tvwOptions, "tvwOptions", 4700, 0, 3300, 3200},
                             {cmdUp, "cmdUp", 8060, 0, 400, 375, "^"},
                             {cmdDown, "cmdDown", 8060, 440, 400, 375, "v"},
                             {cmdAdvanced, "cmdAdvanced", 4700, 3260, 3300, 375},
                         });

  frameMinMax = Panel(options, "frameMinMax", 60, 380, 8520, 3700, false);
  PlaceAll(*frameMinMax, {
                             {lblMinMax, "lblMinMax", 120, 60, 8280, 1300},
                             {chkMin, "chkMin", 120, 1500, 1500, 315},
                             {txtMin, "txtMin", 1700, 1500, 2400, 315},
                             {updMin, "updMin", 4100, 1500, 255, 315},
                             {chkMax, "chkMax", 120, 2000, 1500, 315},
                             {txtMax, "txtMax", 1700, 2000, 2400, 315},
                             {updMax, "updMax", 4100, 2000, 255, 315},
                         });
  lblMinMax->setWordWrap(true);

  // Picture.
  forms::Frame& picture = *frameTab[4];
  ssfPicture = Place<forms::Frame>(picture, "ssfPicture", 120, 60, 3600, 3960);
  PlaceAll(*ssfPicture, {
                            {lstPicture, "lstPicture", 120, 260, 3360, 2900},
                            {cmdImportPic, "cmdImportPic", 120, 3300, 1600, 375},
                            {cmdExportPic, "cmdExportPic", 1880, 3300, 1600, 375},
                        });
  ssfPicturePreview = Place<forms::Frame>(picture, "ssfPicturePreview", 3840, 60, 4680, 3960);
  imgPicture = Place<forms::Image>(*ssfPicturePreview, "imgPicture", 120, 260, 4440, 3580);
  imgPicture->setStretch(true);

  // Help.
  forms::Frame& help = *frameTab[5];
  tabHelp = Place<forms::TabStrip>(help, "tabHelp", 0, 0, 8640, 4140);
  KeyedTabs(*tabHelp, {{"helpurl", ""}, {"helpid", ""}});
  frameWebvHelp = Panel(help, "frameWebvHelp", 60, 380, 8520, 3700);
  PlaceAll(*frameWebvHelp, {
                               {lblPWQHelpDescription, "lblPWQHelpDescription", 120, 120, 8280, 800},
                               {lblPWQHelpURL, "lblPWQHelpURL", 120, 1100, 1500, 255},
                               {txtPWQHelp, "txtPWQHelp", 1700, 1060, 6700, 315},
                           });
  lblPWQHelpDescription->setWordWrap(true);
  frameRunvHelp = Panel(help, "frameRunvHelp", 60, 380, 8520, 3700, false);
  ssfHelp = Place<forms::Frame>(*frameRunvHelp, "ssfHelp", 120, 60, 8280, 800);
  txtHelpContext = Place<forms::TextBox>(*ssfHelp, "txtHelpContext", 120, 300, 2000, 315);
  ssfHelpAvailable = Place<forms::Frame>(*frameRunvHelp, "ssfHelpAvailable", 120, 960, 8280, 2600);
  PlaceAll(*ssfHelpAvailable, {
                                  {lstHelpAvailable, "lstHelpAvailable", 120, 260, 6600, 2200},
                                  {cmdHelpTest, "cmdHelpTest", 6900, 260, 1180, 375},
                              });

  // Below the tabs.
  pagewell::RegisterClasses();
  cpExPort = std::make_shared<pagewell::ControlPort>();
  cpExPort->setName("cpExPort");
  Adopt(cpExPort);
  cpExPort->InitNew();
  cpExPort->Move(195, 4770, 6450, 1905);
  cpExPort->setVisible(false);
  // lblInfoControl covers the same rectangle as cpExPort. UpdateExCtrl shows the label where a
  // text has to take the place of an example control.
  PlaceAll(*this, {
                      {lblInfoControl, "lblInfoControl", 195, 4770, 6450, 1905},
                      {cmdShow, "cmdShow", 195, 6875, 1200, 375},
                      {cmdRefresh, "cmdRefresh", 1500, 6875, 1200, 375},
                      {cmdOK, "cmdOK", 6300, 6875, 1200, 375},
                      {cmdCancel, "cmdCancel", 7600, 6875, 1200, 375},
                  });
  lblInfoControl->setWordWrap(true);
  lblInfoControl->setVisible(false);
  // Makes Esc press this button.
  cmdCancel->setCancel(true);
}

// Attaches the handlers. The lambdas hold this and raw pointers to controls that the form's
// members keep alive, so they are valid as long as the form is.
void frmDecisionProperties::Connect() {
  for (int16_t i = 0; i < kTypes; ++i) {
    forms::CheckBox* button = SSRibbon1[size_t(i)].get();
    // The handler gets the new state of the button. Click is raised for a value set by code as
    // well as for a person's click, which is why SSRibbon1_Click tests selecting_.
    button->Click.connect([this, i, button] { SSRibbon1_Click(i, button->Value() == 1); });
  }
  hsbTypes->Change.connect([this] {
    // Both panels move left together by the scroll value. At 1200 the first panel stands at -1200
    // and the second at 10800 - 1200 = 9600, so they stay edge to edge.
    const float left = -float(hsbTypes->Value());
    SSPanel1->setLeft(left);
    SSPanel2->setLeft(left + 9 * kTypeWidth);
  });
  tabProperties->Click.connect([this] { tabProperties_Click(); });
  tabHelp->Click.connect([this] { tabHelp_Click(); });
  tabOptions->Click.connect([this] { tabOptions_Click(); });
  txtName->KeyPress.connect([](int16_t& key) {
    // A key set to 0 is dropped, so a space typed into the name does not arrive.
    if (key == ' ') key = 0;
  });
  txtName->Change.connect([this] {
    PassOver("the caption is only shown", [&] {
      // The title follows the name while it is typed, and also when LoadDecision sets it.
      const std::string& name = txtName->Text();
      setCaption(name.empty() ? std::string("Decision Properties") : "Decision Properties [" + name + "]");
    });
  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdAdd->Click.connect([this] { cmdAdd_Click(); });
  cmdRemove->Click.connect([this] { cmdRemove_Click(); });
  cmdUp->Click.connect([this] { cmdUp_Click(); });
  cmdDown->Click.connect([this] { cmdDown_Click(); });
  cmdAdvanced->Click.connect([this] { cmdAdvanced_Click(); });
  cmdOptionBuilder->Click.connect([this] { cmdOptionBuilder_Click(); });
  cmdExpressionBuilder->Click.connect([this] { cmdExpressionBuilder_Click(); });
  cmdActionWizard->Click.connect([this] { cmdActionWizard_Click(); });
  cboAction->Click.connect([this] { cboAction_Click(); });
  tvwOptions->NodeClick.connect([this](forms::Node&) {
    PassOver("a tree being filled has no move buttons to set yet", [&] { SetMoveButtons(); });
  });
  tvwOptions->Collapse.connect([this](forms::Node& node) {
    PassOver("a tree being emptied has no root to keep open", [&] {
      // Node 1 is the root. Collapsing it is undone at once, because everything in the tree hangs
      // below it; the nodes are compared by address, so other nodes stay collapsible.
      if (tvwOptions->Nodes().Count() > 0 && &node == tvwOptions->Nodes().Item(Variant(int32_t(1))).get())
        node.setExpanded(true);
    });
  });
  cmdShow->Click.connect([this] { cmdShow_Click(); });
  cmdRefresh->Click.connect([this] { cmdRefresh_Click(); });
  barFormat->ButtonClick.connect([this](forms::ToolbarButton& b) { barFormat_ButtonClick(b); });
  rtbHeading->KeyDown.connect([this](int16_t& key, int16_t shift) { rtbHeading_KeyDown(key, shift); });
  rtbHeading->KeyPress.connect([this](int16_t& key) { rtbHeading_KeyPress(key); });
  rtbHeading->SelChange.connect([this] { rtbHeading_SelChange(); });
  lstPicture->Click.connect([this] { lstPicture_Click(); });
  cmdImportPic->Click.connect([this] { cmdImportPic_Click(); });
  cmdExportPic->Click.connect([this] { cmdExportPic_Click(); });
  lvwInclude->ItemClick.connect([this](forms::ListItem& item) { lvwInclude_ItemClick(item); });
  cmdIncludeAdd->Click.connect([this] { cmdIncludeAdd_Click(); });
  cmdIncludeRemove->Click.connect([this] { cmdIncludeRemove_Click(); });
  cmdIncludeNew->Click.connect([this] { cmdIncludeNew_Click(); });
  cmdIncludeMoveUp->Click.connect([this] { cmdIncludeMoveUp_Click(); });
  cmdIncludeMoveDown->Click.connect([this] { cmdIncludeMoveDown_Click(); });
  chkMin->Click.connect([this] { chkMin_Click(); });
  chkMax->Click.connect([this] { chkMax_Click(); });
  // Both limit boxes share one key filter, which judges by the type on view and not by the
  // decision's stored type.
  for (auto* box : {txtMin.get(), txtMax.get()}) {
    box->KeyPress.connect([this](int16_t& key) {
      PassOver("a key the rules cannot judge is typed as it is", [&] {
        if (!rules::LimitKeyPasses(mInputType, key)) key = 0;
      });
    });
  }
  txtMin->LostFocus.connect([this] { txtMin_LostFocus(); });
  txtMax->LostFocus.connect([this] { txtMax_LostFocus(); });
  updMin->UpClick.connect([this] { updMin_UpClick(); });
  updMin->DownClick.connect([this] { updMin_DownClick(); });
  updMax->UpClick.connect([this] { updMax_UpClick(); });
  updMax->DownClick.connect([this] { updMax_DownClick(); });
  // A change of an up-down's own value only checks its box against the capacity.
  updMin->Change.connect(
      [this] { Trap(Src("updMin_Change"), [&] { WithinNumericRange(Variant(txtMin->Text()), CheckType(), true); }); });
  updMax->Change.connect(
      [this] { Trap(Src("updMax_Change"), [&] { WithinNumericRange(Variant(txtMax->Text()), CheckType(), true); }); });
  for (auto* box : {txtRangeLow.get(), txtRangeHigh.get()}) {
    box->KeyPress.connect([this, box](int16_t& key) {
      Trap(Src(box == txtRangeLow.get() ? "txtRangeLow_KeyPress" : "txtRangeHigh_KeyPress"), [&] {
        switch (rules::RangeKeyFor(mInputType, key, box->Text())) {
          case rules::RangeKey::Pass: break;
          case rules::RangeKey::Refuse: key = 0; break;
          // The typed key is dropped and the whole text is replaced by its negated form, so the
          // sign can be changed with the caret anywhere in the box.
          case rules::RangeKey::Negate:
            key = 0;
            box->setText(rules::Negated(box->Text()));
            break;
        }
      });
    });
  }
  // Typed digits stay as typed; the range is checked when the box is left.
  txtRangeLow->LostFocus.connect([this] { txtRangeLow_LostFocus(); });
  txtRangeHigh->LostFocus.connect([this] { txtRangeHigh_LostFocus(); });
}

// Fills in the captions from the string table. The whole list is one step, so it has to run before
// code that reads a caption back, such as SSRibbon1_Click copying a button's caption into
// lblControl.
void frmDecisionProperties::LoadCaptions() {
  Trap(Src("LoadCaptions"), [&] {
    setCaption(LoadResString(11000));
    // The six tab captions have consecutive numbers, 11001 to 11006, in the order of the tabs.
    for (int16_t i = 0; i < 6; ++i) tabProperties->setTabCaption(i, LoadResString(11001 + i));
    cmdOK->setCaption(LoadResString(13000));
    cmdCancel->setCaption(LoadResString(13001));
    cmdRefresh->setCaption(LoadResString(13006));
    lblControlType->setCaption(LoadResString(11010));
    lblDecisionName->setCaption(LoadResString(11013));
    lblCaption->setCaption(LoadResString(11014));
    for (int16_t i = 0; i < kTypes; ++i) SSRibbon1[size_t(i)]->setCaption(LoadResString(rules::TypeCaptionString(i)));
    lblInclude->setCaption(LoadResString(11020));
    ssfIncludeAvailable->setCaption(LoadResString(11021));
    ssfInclude->setCaption(LoadResString(11022));
    cmdIncludeAdd->setCaption(">>");
    cmdIncludeNew->setCaption(LoadResString(11023));
    cmdIncludeRemove->setCaption(LoadResString(13003));
    lblHeading->setCaption(LoadResString(11025));
    frameOptionWiz->setCaption(LoadResString(11030));
    frameActionWiz->setCaption(LoadResString(11031));
    lblOptionBuilder->setCaption(LoadResString(11032));
    lblActionWizard->setCaption(LoadResString(11033));
    cmdOptionBuilder->setCaption(LoadResString(11034));
    cmdActionWizard->setCaption(LoadResString(11035));
    // The indexes follow the order wizard, options, actions given to KeyedTabs in Build. The range
    // and tooltip tabs get their captions when SSRibbon1_Click adds them.
    tabOptions->setTabCaption(0, LoadResString(11036));
    tabOptions->setTabCaption(1, LoadResString(11030));
    tabOptions->setTabCaption(2, LoadResString(11031));
    cmdRemove->setCaption(LoadResString(13003));
    cmdAdvanced->setCaption(LoadResString(11042));
    lblAction->setCaption(LoadResString(11043));
    lblMinMax->setCaption(LoadResString(11070));
    chkMin->setCaption(LoadResString(11071));
    chkMax->setCaption(LoadResString(11072));
    ssfPicturePreview->setCaption(LoadResString(11080));
    ssfPicture->setCaption(LoadResString(11005));
    cmdImportPic->setCaption(LoadResString(11083));
    cmdExportPic->setCaption(LoadResString(11084));
    ssfHelpAvailable->setCaption(LoadResString(11090));
    ssfHelp->setCaption(LoadResString(11091));
    cmdHelpTest->setCaption(LoadResString(11092));
    tabHelp->setTabCaption(0, LoadResString(11093));
    tabHelp->setTabCaption(1, LoadResString(11094));
    lblPWQHelpDescription->setCaption(LoadResString(11095));
    lblPWQHelpURL->setCaption(LoadResString(11096));
  });
}

// Prepares captions, placeholders and the action list before a decision is loaded, since loading
// uses all three.
void frmDecisionProperties::Form_Load() {
  const std::string source = Src("Form_Load");
  LoadCaptions();
  Trap(source, [&] {
    // The placeholders have to be known before LoadDecision: LoadLimits writes them into boxes
    // without a limit, and later checks tell "no limit" from a typed value by comparing with them.
    minPlaceholder_ = LoadResString(11015);
    maxPlaceholder_ = LoadResString(11016);
  });
  Trap(source, [&] {
    cboAction->Clear();
    // The items are added in keyword order, so that kFirstKeyword plus the list index gives the
    // keyword again in cboAction_Click and cmdAdd_Click.
    for (const auto& k : rules::kw::ActionKeywords()) cboAction->AddItem(LoadResString(k.stringId));
    cboAction->setListIndex(0);
  });
  // Shows the frame of the selected tab and hides the other five, which Build leaves as Panel made
  // them.
  Trap(source, [&] { tabProperties_Click(); });
  forms::Form::Form_Load();
  // Without a selection only the load is skipped.
  Trap(source, [&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    if (decisions && decisions->Selected()) LoadDecision(decisions->Selected());
  });
  Trap(source, [&] {
    // The key of the help tab that does not apply to this file type; an empty key means that both
    // tabs stay.
    const std::string key = rules::HelpTabRemoved(FileType());
    if (key.empty()) return;
    for (int16_t i = 0; i < tabHelp->Tabs(); ++i)
      if (tabHelp->TabKey(i) == key) {
        tabHelp->Remove(key);
        // The loop has to end here: after the removal the remaining tabs have new indexes.
        break;
      }
    // The removed tab may have been the selected one, so the frames are set again for the tab that
    // is selected now.
    tabHelp_Click();
  });
  // This call switches mShowExample over, so the dialog opens in the opposite of the field's
  // starting state. It also places the bottom buttons and sets the dialog's height.
  Trap(source, [&] { cmdShow_Click(); });
}

void frmDecisionProperties::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  PassOver("a decision gone meanwhile has no changes to drop", [&] {
    // An unload by code leaves the mark alone. Other ways of closing, such as the close box, count
    // as giving up the changes.
    if (unloadMode != forms::vbFormCode && mDecision) mDecision->mblnDirty = false;
  });
  forms::Form::Form_QueryUnload(cancel, unloadMode);
}

void frmDecisionProperties::Form_Unload(int16_t& cancel) {
  // The port is reset before mExCtrl is released below, so the example is cleared while its
  // control still exists.
  Trap(Src("Form_Unload"), [&] { cpExPort->NewCanvas(); });
  Trap(Src("Form_Unload"), [&] { cpExPort->setVisible(false); });
  mDecision.reset();
  mExCtrl.reset();
  forms::Form::Form_Unload(cancel);
  // An unload that was cancelled leaves the dialog in use. After a completed one
  // DecisionProperties replaces the form with a new one.
  if (!cancel) unloaded_ = true;
}

// ---- loading ----

void frmDecisionProperties::setDecision(const std::shared_ptr<CmDecisionItem>& decision) {
  // Loading comes first because Form_Load reads the placeholders and captions that LoadDecision
  // needs. Form_Load may load the selected decision itself; the one given here then takes its
  // place.
  if (!Loaded()) Load();
  // Null still loads the form but leaves its contents as they are.
  if (!decision) return;
  LoadDecision(decision);
}

// Brings the controls to an empty state before a decision is loaded, so that a loading step that
// fails leaves an empty field and not the previous decision's value.
void frmDecisionProperties::ClearForm() {
  Trap(Src("ClearForm"), [&] {
    lvwInclude->ListItems().Clear();
    txtHelpContext->setText("0");
    txtName->setText("");
    setCaption("Decision Properties");
    // Released by code: no button is kept down.
    selecting_ = true;
    // Without selecting_, releasing the button of the current type would make SSRibbon1_Click
    // press it again.
    for (auto& button : SSRibbon1) PassOver("a button not built yet is up already", [&] { button->setValue(0); });
    selecting_ = false;
    txtCaption->setText("");
    // The limit boxes stay closed unless LoadLimits opens them for a numeric type that has a
    // stored limit.
    txtMin->setEnabled(false);
    txtMax->setEnabled(false);
    tvwOptions->Nodes().Clear();
    // The tree gets its root back at once: several methods address node 1 as the root, and
    // UpdateExCtrl does nothing while the tree has no nodes.
    tvwOptions->Nodes().Add(nullptr, std::nullopt, "", tv::kRootText);
    cpExPort->NewCanvas();
    // A mark left over from the previous decision would switch off the range checks of the next
    // one.
    mRangeCheckBusy = false;
  });
}

// Shows the stored limits. A ticked box stands for "no limit".
void frmDecisionProperties::LoadLimits(const CmDecisionItem& decision) {
  // Each row ends in one of its two states whether or not the tick's Click ran.
  auto row = [](forms::CheckBox& tick, forms::UpDown& steps, forms::TextBox& box, const std::string& value,
                const std::string& placeholder) {
    // An empty stored value means no limit. With "5" stored the tick is off and the box holds 5,
    // open for typing; with "" the tick is on and the box shows the placeholder, closed.
    const bool limited = !value.empty();
    // The tick is set before the text, because its Click runs TickLimit, which may write or clear
    // the text. The two lines after it then settle the row.
    tick.setValue(limited ? 0 : 1);
    box.setText(limited ? value : placeholder);
    box.setEnabled(limited);
    steps.setEnabled(limited);
  };
  row(*chkMin, *updMin, *txtMin, decision.Min(), minPlaceholder_);
  row(*chkMax, *updMax, *txtMax, decision.Max(), maxPlaceholder_);
}

// Fills the dialog from a decision. The order matters: the type is applied before the options are
// loaded, and the example is built last from what the controls then hold.
void frmDecisionProperties::LoadDecision(const std::shared_ptr<CmDecisionItem>& decision) {
  const std::string source = Src("Decision(SET)");
  mDecision = decision;
  ClearForm();
  // Set before the type button is pressed below. SSRibbon1_Click then sees no change from a
  // non-numeric to a numeric type and does not load the limits, so they are loaded here.
  mInputType = decision->intControl();
  Trap(source, [&] {
    if (IsNumericControl(int16_t(mInputType))) LoadLimits(*decision);
  });
  Trap(source, [&] {
    const bool enabled = rules::DesktopTypesEnabled(FileType());
    // These three types depend on the file type; the other buttons are left as they are.
    for (int16_t i : {10, 9, 15}) SSRibbon1[size_t(i)]->setEnabled(enabled);
  });
  Trap(source, [&] {
    // A stored type outside 0 to 15 has no button, and then the scroll position stays as well.
    if (mInputType < 0 || mInputType >= kTypes) return;
    // Pressing the button raises its Click, and SSRibbon1_Click sets the tabs, the wizard buttons
    // and the type label for this type.
    SSRibbon1[size_t(mInputType)]->setValue(1);
    // Puts the button second in view, with its left neighbour still visible: type 5 scrolls to 4 *
    // 1200 = 4800. Type 15 would give 16800 and is held at the scroll bar's maximum, 10800.
    const int32_t scroll = mInputType == 0 ? 0 : int32_t(kTypeWidth) * (mInputType - 1);
    hsbTypes->setValue(int16_t(std::min<int32_t>(scroll, hsbTypes->Max())));
  });
  Trap(source, [&] {
    txtName->setText(decision->strID());
    txtCaption->setText(decision->Caption());
  });
  Trap(source, [&] {
    lstAvailableDecisions->Clear();
    // The result may be null, and the list then stays empty.
    if (auto names = GetNotIncluded(decision))
      for (const auto& entry : *names) lstAvailableDecisions->AddItem(automation::CStr(entry.item));
    lvwInclude->ListItems().Clear();
    if (const auto& group = decision->Group())
      for (const auto& entry : *group) {
        // A stored entry may be a name or a number. The row shows the decision's name, while the
        // control type is looked up by the stored entry itself.
        const std::string key = automation::CStr(entry.item);
        auto row = lvwInclude->ListItems().Add(0, "", GetDecisionName(key));
        if (!key.empty()) row->setSubItems(1, GetControlFor(entry.item));
      }
  });
  Trap(source, [&] { LoadHeading(*rtbHeading, decision->Heading()); });
  Trap(source, [&] {
    // Comes after the type button was pressed, since SSRibbon1_Click may put fixed options into
    // the tree. The stored lines replace them here.
    tv::LoadOptionsAndActions(tvwOptions.get(), decision->OptsAndActs());
    if (tvwOptions->Nodes().Count() > 0) tvwOptions->Nodes().Item(Variant(int32_t(1)))->setExpanded(true);
  });
  Trap(source, [&] { LoadPictures(); });
  Trap(source, [&] {
    txtHelpContext->setText(std::to_string(decision->rvqHelpID()));
    txtPWQHelp->setText(decision->pwqHelpID());
  });
  // The example built while the type button was pressed had neither the caption nor the stored
  // lines, so it is built again.
  Trap(source, [&] { UpdateExCtrl(); });
}

// ---- the input type ----

std::vector<std::string> frmDecisionProperties::TreeLines() {
  // Gives the tree as flat lines, each starting with its kind mark. Together with LoadTreeLines
  // this lets a rule rewrite the lines: read them, change the list, load it back.
  std::vector<std::string> lines;
  if (auto saved = tv::SaveOptionsAndActions(tvwOptions.get()))
    for (const auto& entry : *saved) lines.push_back(EntryText(entry.item));
  return lines;
}

// Replaces the contents of the tree, not only adds to it; the selection and the opened nodes are
// not carried over.
void frmDecisionProperties::LoadTreeLines(const std::vector<std::string>& lines) {
  auto col = std::make_shared<automation::Collection>();
  for (const auto& line : lines) col->Add(Variant(line));
  tv::LoadOptionsAndActions(tvwOptions.get(), col);
}

// Switches the dialog to another input type and makes the 16 buttons act as one group. Until
// mInputType is set near the end, it still holds the type being left, and the steps before that
// rely on it.
void frmDecisionProperties::SSRibbon1_Click(int16_t index, bool value) {
  // Values set by code come back here as clicks and must not start another switch.
  if (selecting_) return;
  if (!value) {
    // A person's click on the pressed button keeps it down.
    if (index == mInputType) {
      selecting_ = true;
      PassOver("a button not built yet cannot be kept down", [&] { SSRibbon1[size_t(index)]->setValue(1); });
      selecting_ = false;
    }
    // A release needs no more work: the press of the new button does the whole switch.
    return;
  }
  // Keeps selecting_ set until the method returns, so that releasing the other buttons below
  // causes no nested switch.
  pagewell::BusyFlag busy{selecting_};
  const std::string source = Src("SSRibbon1_Click");
  Trap(source, [&] {
    for (int16_t i = 0; i < kTypes; ++i)
      if (i != index) SSRibbon1[size_t(i)]->setValue(0);
  });
  Trap(source, [&] {
    // mInputType is still the old type: the options of types 1 and 12 are not carried over to the
    // new type, while the other lines stay.
    if (mInputType == 1 || mInputType == 12) LoadTreeLines(rules::WithoutOptions(TreeLines()));
  });
  // A type that becomes numeric starts from the stored limits; between the
  // numeric types the rows keep what the author typed.
  Trap(source, [&] {
    if (mDecision && IsNumericControl(index) && !IsNumericControl(int16_t(mInputType))) LoadLimits(*mDecision);
  });
  const rules::TypeEffects effects = rules::EffectsOf(index);
  Trap(source, [&] {
    // Tests by key whether a tab is there, so that switching between two types with the same tabs
    // neither adds one twice nor removes one that is missing.
    auto present = [&](const char* key) {
      for (int16_t i = 0; i < tabOptions->Tabs(); ++i)
        if (tabOptions->TabKey(i) == key) return true;
      return false;
    };
    if (effects.rangeTab && !present("range")) tabOptions->Add(0, "range", LoadResString(11037));
    if (!effects.rangeTab && present("range")) tabOptions->Remove("range");
    mRangeTabShown = effects.rangeTab;
    if (effects.toolTipTab && !present("tooltip")) tabOptions->Add(0, "tooltip", LoadResString(11038));
    if (!effects.toolTipTab && present("tooltip")) tabOptions->Remove("tooltip");
    mToolTipTabShown = effects.toolTipTab;
  });
  Trap(source, [&] {
    // The two buttons also serve as a record of what the type allows: tabOptions_Click copies
    // their state to the manual Add and Remove buttons.
    cmdOptionBuilder->setEnabled(effects.optionBuilder);
    cmdActionWizard->setEnabled(effects.actionWizard);
    // A string number of 0 means that the type has no fixed options, and the tree stays as it is.
    if (effects.fixedOption1)
      LoadTreeLines(rules::WithFixedOptions(TreeLines(), LoadResString(effects.fixedOption1),
                                            LoadResString(effects.fixedOption2)));
  });
  Trap(source, [&] {
    lblControl->setCaption(SSRibbon1[size_t(index)]->Caption());
    // Set only after the steps above have compared the old type with the new one. The calls below
    // read it as the new type.
    mInputType = index;
  });
  // The entry fields depend on the type, and the selected tab may just have been removed, so the
  // options page is set up again.
  Trap(source, [&] { tabOptions_Click(); });
  Trap(source, [&] { UpdateExCtrl(); });
}

// ---- tabs ----

void frmDecisionProperties::tabProperties_Click() {
  Trap(Src("tabProperties_Click"), [&] {
    // mRangeCheckBusy is set during the check so that CheckRange moves no tabs itself. CheckRange
    // clears it before it returns, so the early return leaves it clear too; the frames are then
    // not switched.
    if (!mRangeCheckBusy) {
      mRangeCheckBusy = true;
      if (!CheckNumberRange()) return;
      mRangeCheckBusy = false;
    }
    const int16_t selected = tabProperties->Tab();
    // Each frame is set, not just the old and the new one, so the result does not depend on which
    // was visible before.
    for (size_t i = 0; i < frameTab.size(); ++i) {
      frameTab[i]->setVisible(int16_t(i) == selected);
      if (int16_t(i) == selected) frameTab[i]->ZOrder(0);
    }
  });
}

void frmDecisionProperties::tabHelp_Click() {
  Trap(Src("tabHelp_Click"), [&] {
    // Goes by key and not by index, because Form_Load may have removed one of the two tabs.
    const std::string key = tabHelp->SelectedItem().Key;
    if (key == "helpurl") {
      frameRunvHelp->setVisible(false);
      frameWebvHelp->setVisible(true);
      frameWebvHelp->ZOrder(0);
    } else if (key == "helpid") {
      frameWebvHelp->setVisible(false);
      frameRunvHelp->setVisible(true);
      frameRunvHelp->ZOrder(0);
    }
  });
}

// Selects a tab by its key, whatever the case of its letters. A key that is not in the strip
// leaves the selection unchanged.
void frmDecisionProperties::SelectTabKey(forms::TabStrip& strip, const std::string& key) {
  for (int16_t i = 0; i < strip.Tabs(); ++i)
    if (automation::UCase(strip.TabKey(i)) == automation::UCase(key)) {
      strip.setTab(i);
      return;
    }
}

void frmDecisionProperties::SelectTab(const std::string& key) {
  // Form_Load may remove one of the help tabs, so the form is loaded before a tab is looked up.
  if (!Loaded()) Load();
  // These two keys belong to the inner help strip: the main strip is moved to "help" first, then
  // the inner one to the key.
  if (key == "helpid" || key == "helpurl") {
    SelectTabKey(*tabProperties, "help");
    SelectTabKey(*tabHelp, key);
    // Called directly, so the help frames match the key whether or not setTab raised a Click.
    tabHelp_Click();
    return;
  }
  SelectTabKey(*tabProperties, key);
}

void frmDecisionProperties::ShowDlg() {
  // The dialog opens on the first tab wherever it was left the last time.
  tabProperties->setTab(0);
  tabProperties_Click();
  Show(forms::vbModeless);
}

void frmDecisionProperties::ShowModal(forms::Form* owner) {
  // The holder may let go of the dialog while it runs (its close box, then the
  // next open or the release at exit); it is freed only after the show returned.
  std::shared_ptr<IDecisionProperties> keep = Made().get() == this ? Made() : nullptr;
  // The form is loaded only when needed, so a decision set beforehand through setDecision stays in
  // the controls.
  if (!Loaded()) Load();
  Show(forms::vbModal, owner);
}

// ---- OK and Cancel ----

void frmDecisionProperties::cmdOK_Click() {
  const std::string source = Src("cmdOK_Click");
  // A local owner keeps the decision alive to the end of the method, although mDecision is reset
  // before the dialog is hidden.
  std::shared_ptr<CmDecisionItem> decision = mDecision;
  if (!decision) Trap(source, [&] { decision = Decisions().Selected(); });
  if (!decision) return;
  // The limits are checked first, for the type being saved; a failure writes nothing.
  if (IsNumericControl(int16_t(mInputType))) {
    // Starts as false, so a check that ends in an error stops the OK just as a failed one does.
    bool passed = false;
    Trap(source, [&] { passed = CheckRange(int16_t(mInputType)); });
    if (!passed) return;
  }
  // The record before the change, as a copy of the decision would store it.
  std::string before;
  Trap(source, [&] { before = decision->Store(); });
  Trap(source, [&] { decision->setCaption(txtCaption->Text()); });
  Trap(source, [&] {
    // A default value belongs to the old type, so it is emptied when the type changes. This must
    // come before setIntControl, after which the two types would be equal.
    if (mInputType != decision->intControl()) decision->setDefaultValue(Variant(std::string()));
  });
  Trap(source, [&] { decision->setIntControl(int16_t(mInputType)); });
  Trap(source, [&] {
    auto group = std::make_shared<automation::Collection>();
    // The group is stored by the rows' texts in list order, so moving rows in the list is all it
    // takes to reorder it.
    for (const auto& row : lvwInclude->ListItems().All()) group->Add(Variant(row->Text()));
    decision->setGroup(group);
  });
  Trap(source, [&] { decision->setHeading(SaveHeading(rtbHeading->TextRTF())); });
  // CInt raises an error for text that is not a number or does not fit, and the stored help number
  // then stays.
  Trap(source, [&] { decision->setRvqHelpID(automation::CInt(Variant(txtHelpContext->Text()))); });
  Trap(source, [&] { decision->setPwqHelpID(txtPWQHelp->Text()); });
  // The picture chosen in the list; none chosen keeps the stored one.
  Trap(source, [&] {
    if (lstPicture->ListIndex() >= 0) decision->setPicture(lstPicture->Text());
  });
  // The lines go first, so that the rename rewrites the decision's own references too.
  Trap(source, [&] { decision->setOptsAndActs(tv::SaveOptionsAndActions(tvwOptions.get())); });
  Trap(source, [&] {
    // Copies: the rename changes the decision's name while it works.
    const std::string oldName = decision->strID(), newName = txtName->Text();
    // An unchanged name must not start a rename, which goes through the other references as well.
    if (oldName == newName) return;
    if (IDecisionPropertiesHost* host = DecisionPropertiesHost()) host->Rename(oldName, newName, decision->intID());
  });
  // The links are worked out once the lines and the name have been written.
  Trap(source, [&] { GetLinks(decision, true); });
  auto refreshThumbNail = [&] {
    Trap(source, [&] {
      if (ICanvasView* canvas = ApplicationCanvas()) canvas->RefreshThumbNail();
    });
  };
  refreshThumbNail();
  Trap(source, [&] {
    // For a type that is not numeric the stored limits are left untouched.
    if (!IsNumericControl(int16_t(mInputType))) return;
    // A closed box holds the placeholder and not a number, so "no limit" is stored as an empty
    // string.
    decision->setMin(txtMin->Enabled() ? txtMin->Text() : std::string());
    decision->setMax(txtMax->Enabled() ? txtMax->Text() : std::string());
  });
  Trap(source, [&] {
    // Comes after the last property is written, so that Store gives the finished record; before
    // holds the one from the start of the method.
    if (IUndo* undo = ApplicationUndo())
      undo->AddCommand(undoDecision, Variant(int16_t(0)), Variant(decision->intID()), Variant(decision->Store()),
                       Variant(before));
  });
  Trap(source, [&] {
    decision->mblnDirty = true;
    MarkDocumentDirty();
  });
  // Released before Hide: when hiding makes a limit box lose the focus, LeaveLimit finds no
  // decision and does nothing.
  mDecision.reset();
  Trap(source, [&] { Hide(); });
  Trap(source, [&] {
    // The properties view is reloaded once the decision has its final values and the dialog is out
    // of the way.
    if (IPropertiesView* properties = ApplicationProperties()) properties->LoadProperties();
  });
  // Refreshed a second time, now with the limits written and the dialog hidden.
  refreshThumbNail();
  Trap(source, [&] { UpdateShownPagePreview(); });
  Trap(source, [&] { tabProperties->setTab(0); });
}

// Leaves without writing the edited values: they exist only in the controls, and the next
// LoadDecision overwrites them.
void frmDecisionProperties::cmdCancel_Click() {
  // Hiding takes the focus from a limit box, and its LostFocus would check the limit. With this
  // mark LeaveLimit returns at once.
  PassOver("the cancel goes on whatever its steps do", [&] { mCancelling = true; });
  PassOver("a dialog hidden already needs no hiding", [&] { Hide(); });
  PassOver("a decision gone meanwhile has no changes to drop", [&] {
    if (!mDecision) return;
    mDecision->mblnDirty = false;
    mCancelling = false;
    mRangeCheckBusy = false;
    tabProperties->setTab(0);
  });
  // Cleared again here for the cases where the block above returned early or failed before it came
  // to its own reset. A mark left set would switch off the checks on leaving a limit box.
  mCancelling = false;
}

// ---- options and actions ----

void frmDecisionProperties::tabOptions_Click() {
  // Shows the page of the selected options tab and prepares its entry fields. The tabs options,
  // actions and tooltip share frameManual, and what differs is which fields are visible in it.
  const std::string source = Src("tabOptions_Click");
  bool stop = false;
  Trap(source, [&] {
    // While a check is running, the tab moves it makes come back here. The check is then skipped,
    // but the page is still shown.
    if (mRangeCheckBusy) return;
    mRangeCheckBusy = true;
    // CheckRange clears mRangeCheckBusy on its way out, so leaving with stop set does not block
    // later checks.
    if (!CheckNumberRange()) {
      stop = true;
      return;
    }
    mRangeCheckBusy = false;
  });
  if (stop) return;
  std::string key;
  Trap(source, [&] {
    // The labels size themselves while the captions change, so that their heights are right when
    // PositionOptionActionCtl places the fields under them. It is switched off again before that.
    lblParam1->setAutoSize(true);
    lblParam2->setAutoSize(true);
    key = tabOptions->SelectedItem().Key;
  });
  // Controls take the focus only when the dialog is on screen, not while a decision is loaded into
  // a hidden one.
  const bool shown = Visible();
  Trap(source, [&] {
    if (key == "wizard") {
      frameMinMax->setVisible(false);
      frameManual->setVisible(false);
      frameWizard->ZOrder(0);
      frameWizard->setVisible(true);
    } else if (key == "options") {
      frameMinMax->setVisible(false);
      frameWizard->setVisible(false);
      frameManual->ZOrder(0);
      frameManual->setVisible(true);
      // Whether cboAction is visible is also what tells PositionOptionActionCtl which set of
      // fields to lay out.
      cboAction->setVisible(false);
      // Adding by hand is allowed under the same condition as the option builder, which
      // SSRibbon1_Click sets for each type.
      cmdAdd->setEnabled(cmdOptionBuilder->Enabled());
      cmdRemove->setEnabled(cmdOptionBuilder->Enabled());
      const rules::OptionEntryFields entry = rules::OptionEntryFor(mInputType);
      // Numeric entry uses the two bound boxes in frameRange; other types get a caption and a
      // sample text in frameOptions.
      if (entry.kind == rules::OptionEntry::Range) {
        frameOptions->setVisible(false);
        frameRange->ZOrder(0);
        frameRange->setVisible(true);
      } else {
        frameRange->setVisible(false);
        frameOptions->ZOrder(0);
        frameOptions->setVisible(true);
        lblParam1->setCaption(entry.caption);
        txtParam->setText(entry.text);
      }
    } else if (key == "actions") {
      frameMinMax->setVisible(false);
      frameWizard->setVisible(false);
      frameRange->setVisible(false);
      frameManual->ZOrder(0);
      frameManual->setVisible(true);
      frameOptions->ZOrder(0);
      frameOptions->setVisible(true);
      cboAction->setVisible(true);
      // The actions tab takes its permission from the wizard's button, as the options tab does
      // from the builder's.
      cmdAdd->setEnabled(cmdActionWizard->Enabled());
      cmdRemove->setEnabled(cmdActionWizard->Enabled());
    } else if (key == "tooltip") {
      frameMinMax->setVisible(false);
      frameWizard->setVisible(false);
      frameRange->setVisible(false);
      frameManual->ZOrder(0);
      frameManual->setVisible(true);
      frameOptions->ZOrder(0);
      frameOptions->setVisible(true);
      cboAction->setVisible(false);
      lblParam1->setCaption(LoadResString(11073));
      txtParam->setText(LoadResString(11074));
    } else if (key == "range") {
      frameWizard->setVisible(false);
      frameManual->setVisible(false);
      frameMinMax->ZOrder(0);
      frameMinMax->setVisible(true);
    }
  });
  Trap(source, [&] {
    lblParam1->setAutoSize(false);
    lblParam2->setAutoSize(false);
  });
  // Runs after the captions are set and the automatic size is off, since it stacks the fields by
  // the labels' heights.
  Trap(source, [&] { PositionOptionActionCtl(); });
  Trap(source, [&] {
    if (key == "options" || key == "tooltip") {
      if (shown && txtParam->Visible()) FocusIfShown(*txtParam);
      // The text is selected so that typing replaces the sample at once.
      SelectAll(*txtParam);
      // Enter adds the entry, so several can be typed one after the other without the mouse.
      cmdAdd->setDefault(true);
      if (key == "options") tv::CollapseOptions(tvwOptions.get());
    } else if (key == "actions") {
      if (shown) FocusIfShown(*cboAction);
      cmdAdd->setDefault(true);
      // Actions hang below the options, so the tree is opened for them, while the options tab
      // folds it to the options alone.
      tv::ExpandActions(tvwOptions.get());
    }
  });
}

// Sets up the parameter fields for the chosen action keyword: first which are visible, then the
// list's items, then the positions, which depend on both the visible fields and the label heights.
void frmDecisionProperties::cboAction_Click() {
  const std::string source = Src("cboAction_Click");
  // The list index counts from 0, so index 2 gives kFirstKeyword + 2. Without a selection the
  // index is -1 and is raised to 0, which takes the first keyword.
  const int32_t keyword = rules::kFirstKeyword + std::max<int32_t>(0, cboAction->ListIndex());
  const rules::ActionFields fields = rules::FieldsFor(keyword);
  Trap(source, [&] {
    lblParam1->setAutoSize(true);
    lblParam2->setAutoSize(true);
    // The first label hangs below the keyword list. With the sizes from Build that is 240 + 315 +
    // 200 = 755.
    lblParam1->setTop(cboAction->Top() + cboAction->Height() + 200);
  });
  Trap(source, [&] {
    lblParam1->setVisible(fields.param1);
    lblParam2->setVisible(fields.param2);
    txtParam->setVisible(fields.text);
    cboActionParam->setVisible(fields.list);
    cmdExpressionBuilder->setVisible(fields.builder);
    // A string number of 0 means that the keyword sets no caption, and the label keeps its last
    // one.
    if (fields.param1Caption) lblParam1->setCaption(LoadResString(fields.param1Caption));
    if (fields.param2Caption) lblParam2->setCaption(LoadResString(fields.param2Caption));
    // A visible text box is reset on each change of keyword, so a parameter typed for one action
    // does not carry over to another.
    if (fields.text) txtParam->setText(fields.textString ? LoadResString(fields.textString) : std::string());
  });
  Trap(source, [&] {
    switch (fields.items) {
      // The items of the last keyword stay in the list.
      case rules::ParamList::Keep: break;
      case rules::ParamList::OnOff:
        cboActionParam->Clear();
        cboActionParam->AddItem(LoadResString(11050));
        cboActionParam->AddItem(LoadResString(11051));
        cboActionParam->setListIndex(0);
        break;
      case rules::ParamList::Decisions: {
        cboActionParam->Clear();
        // Raises when there is no decision manager; the Trap ends this step and the list stays
        // empty.
        CmDecisionManager& decisions = Decisions();
        for (int16_t i = 1; i <= decisions.Count(); ++i) {
          auto d = decisions.ItemByIndex(i);
          // A decision without a name is listed by its number, for example "12". GetControlFor
          // accepts both forms as a key.
          cboActionParam->AddItem(d->strID().empty() ? std::to_string(d->intID()) : d->strID());
        }
        break;
      }
      case rules::ParamList::Selectors: {
        cboActionParam->Clear();
        IDecisionPropertiesHost* host = DecisionPropertiesHost();
        IProjectExplorer* explorer = host ? host->Explorer() : nullptr;
        if (explorer && explorer->CriteriaListCount() > 0) {
          const auto& children = explorer->GetCriteriaListsNode()->ChildNodes();
          // The loop starts at the second child, as LoadPictures does for the pictures; the count
          // test before it keeps an empty tree from being read.
          for (size_t i = 1; i < children.size(); ++i) cboActionParam->AddItem(children[i]->Text());
        }
        break;
      }
    }
    // Set after the items, since clearing and filling the list would lose a text set earlier.
    if (fields.listString) cboActionParam->setText(LoadResString(fields.listString));
  });
  Trap(source, [&] {
    // The automatic size may have changed the labels' widths, so they are set back to the width of
    // the text box.
    lblParam1->setWidth(txtParam->Width());
    lblParam2->setWidth(txtParam->Width());
    lblParam1->setAutoSize(false);
    lblParam2->setAutoSize(false);
    const bool shown = Visible();
    // Puts one control d under the lower edge of another. It reads the upper one's current
    // position, so the calls have to go from top to bottom.
    auto below = [](forms::Control& c, const forms::Control& above, float d) {
      c.setTop(above.Top() + above.Height() + d);
    };
    if (txtParam->Visible() && cboActionParam->Visible()) {
      // With both fields visible and the sizes from Build the column becomes: label 755, list 755
      // + 255 + 50 = 1060, second label 1060 + 315 + 200 = 1575, text 1575 + 255 + 50 = 1880.
      below(*cboActionParam, *lblParam1, 50);
      below(*lblParam2, *cboActionParam, 200);
      below(*txtParam, *lblParam2, 50);
      if (shown) FocusIfShown(*cboActionParam);
    } else if (txtParam->Visible()) {
      below(*txtParam, *lblParam1, 50);
      if (shown) FocusIfShown(*txtParam);
    } else if (cboActionParam->Visible()) {
      below(*cboActionParam, *lblParam1, 50);
      if (shown) FocusIfShown(*cboActionParam);
    }
    // The builder button stands beside the text box and has to follow it, since its height on the
    // form changes with the keyword.
    if (txtParam->Visible()) cmdExpressionBuilder->setTop(txtParam->Top() + 30);
  });
}

// Lays out the fields of frameOptions, either for an action or for a single text.
void frmDecisionProperties::PositionOptionActionCtl() {
  const std::string source = Src("PositionOptionActionCtl");
  // cboAction is visible on the actions tab; tabOptions_Click hides it for options and tooltip.
  if (cboAction->Visible()) {
    Trap(source, [&] {
      for (forms::Control* c :
           {static_cast<forms::Control*>(lblAction.get()), static_cast<forms::Control*>(lblParam1.get()),
            static_cast<forms::Control*>(lblParam2.get()), static_cast<forms::Control*>(txtParam.get()),
            static_cast<forms::Control*>(cboActionParam.get())})
        c->setVisible(true);
      cmdExpressionBuilder->setVisible(false);
    });
    // All fields were made visible first because the other tabs hide some of them; this call then
    // hides those that the keyword does not use.
    Trap(source, [&] { cboAction_Click(); });
    return;
  }
  Trap(source, [&] {
    lblAction->setVisible(false);
    lblParam2->setVisible(false);
    cboActionParam->setVisible(false);
    cmdExpressionBuilder->setVisible(false);
    lblParam1->setVisible(true);
    // For a type that takes no typed option the caption says so, and the text box is hidden.
    txtParam->setVisible(lblParam1->Caption() != rules::kNotApplicable);
    lblParam1->setTop(150);
    // The box follows the label's height, which grows with a wrapped caption: with a height of 255
    // it stands at 150 + 255 + 50 = 455.
    txtParam->setTop(lblParam1->Top() + lblParam1->Height() + 50);
  });
}

// Adds the entry of the selected tab to the tree at the selected node, then gets the fields ready
// for the next entry and rebuilds the example.
void frmDecisionProperties::cmdAdd_Click() {
  const std::string source = Src("cmdAdd_Click");
  Trap(source, [&] {
    auto& nodes = tvwOptions->Nodes();
    // The steps below take node 1 as the root and need a selected node, so an empty tree gets its
    // root back here.
    if (nodes.Count() == 0) {
      auto root = nodes.Add(nullptr, std::nullopt, "", tv::kRootText, Variant("root"));
      tvwOptions->setSelectedItem(root);
    }
    if (!tvwOptions->SelectedItem()) tvwOptions->setSelectedItem(nodes.Item(Variant(int32_t(1))));
  });
  Trap(source, [&] {
    const std::string key = tabOptions->SelectedItem().Key;
    auto selected = tvwOptions->SelectedItem();
    // Node indexes count from 1; 0 stands for no position.
    const int32_t index = selected ? selected->Index() : 0;
    if (key == "options") {
      // Enter adds without leaving the range box: the box is checked as if left.
      if (txtRangeLow->HasFocus()) ClampRange(false);
      if (txtRangeHigh->HasFocus()) ClampRange(true);
      // The form follows the type on view.
      const std::string line = IsNumericControl(int16_t(mInputType))
                                   ? rules::RangeOptionLine(txtRangeLow->Text(), txtRangeHigh->Text())
                                   : "^" + txtParam->Text();
      tv::AddOption(tvwOptions.get(), line, index);
    } else if (key == "actions") {
      const int32_t keyword = rules::kFirstKeyword + std::max<int32_t>(0, cboAction->ListIndex());
      const std::string line = rules::ActionLine(keyword, cboAction->Text(), cboActionParam->Text(), txtParam->Text());
      auto root = tvwOptions->Nodes().Item(Variant(int32_t(1)));
      // While the root has no children there is no option to hang an action on, so no position is
      // passed.
      tv::AddAction(tvwOptions.get(), line, root->Children() == 0 ? 0 : index);
    } else if (key == "tooltip") {
      tv::AddHelp(tvwOptions.get(), "?" + txtParam->Text(), index);
    }
  });
  Trap(source, [&] {
    SelectAll(*txtParam);
    if (Visible()) {
      if (txtParam->Visible()) FocusIfShown(*txtParam);
      // Comes after the text box, so that on the actions tab the keyword list ends up with the
      // focus.
      if (cboAction->Visible()) FocusIfShown(*cboAction);
    }
    SetMoveButtons();
  });
  Trap(source, [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdRemove_Click() {
  Trap(Src("cmdRemove_Click"), [&] {
    auto selected = tvwOptions->SelectedItem();
    // The root is the one node without a parent, and it cannot be removed.
    if (!selected || !selected->Parent()) return;
    tvwOptions->Nodes().Remove(selected);
    SetMoveButtons();
  });
}

// The up and down buttons depend on the selected node, so this has to be called after each change
// of the tree or of its selection.
void frmDecisionProperties::SetMoveButtons() {
  cmdUp->setEnabled(tv::EnableUp(tvwOptions.get()));
  cmdDown->setEnabled(tv::EnableDown(tvwOptions.get()));
}

void frmDecisionProperties::cmdUp_Click() {
  Trap(Src("cmdUp_Click"), [&] {
    tv::MoveNodeUp(tvwOptions.get());
    // A node that has just moved up has a neighbour below it, so down is possible without a test.
    // Up has to be asked again, since the node may be first now.
    cmdDown->setEnabled(true);
    cmdUp->setEnabled(tv::EnableUp(tvwOptions.get()));
  });
  // The example shows the options in their new order.
  Trap(Src("cmdUp_Click"), [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdDown_Click() {
  PassOver("a tree without a selected option has nothing to move", [&] {
    tv::MoveNodeDown(tvwOptions.get());
    // The mirror of cmdUp_Click: up is certainly possible after a move down, and down is tested.
    cmdUp->setEnabled(true);
    cmdDown->setEnabled(tv::EnableDown(tvwOptions.get()));
  });
  Trap(Src("cmdDown_Click"), [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdAdvanced_Click() {
  const std::string source = Src("cmdAdvanced_Click");
  Trap(source, [&] {
    auto editor = std::make_shared<frmAdvancedEdit>();
    // The mode decides which of the editor's two text boxes mtxtEdit gives back, so it is set
    // before the text is filled in.
    editor->setOneLineMode(false);
    editor->Load();
    editor->mtxtEdit().setText(tv::TreeViewToAdvanced(tvwOptions.get()));
    editor->Show(forms::vbModal, this);
    // The text is read before the editor is unloaded. Cancelled is True unless OK was pressed, so
    // closing the window any other way keeps the tree.
    if (!editor->Cancelled) tv::AdvancedToTreeView(editor->mtxtEdit().Text(), tvwOptions.get());
    // The close box may have unloaded the editor already.
    if (editor->Loaded()) editor->Unload();
  });
  Trap(source, [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdOptionBuilder_Click() {
  Trap(Src("cmdOptionBuilder_Click"), [&] {
    auto builder = NewOptionBuilder();
    builder->LoadDecision(nullptr);
    builder->ShowModal(this);
    // Node 1 is the root; it is opened so that the new options can be seen.
    if (tvwOptions->Nodes().Count() > 0) tvwOptions->Nodes().Item(Variant(int32_t(1)))->setExpanded(true);
  });
  // The example shows the options the builder left in the tree.
  Trap(Src("cmdOptionBuilder_Click"), [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdExpressionBuilder_Click() {
  Trap(Src("cmdExpressionBuilder_Click"), [&] {
    auto builder = std::make_shared<frmExpressionBuilder>();
    builder->ShowModal(this);
    // Copied before the unload, after which the builder's contents are no longer to be relied on.
    const std::string expression = builder->Expression();
    if (builder->Loaded()) builder->Unload();
    // An empty expression leaves the text in the field as it was.
    if (!expression.empty()) txtParam->setText(expression);
  });
}

void frmDecisionProperties::cmdActionWizard_Click() {
  Trap(Src("cmdActionWizard_Click"), [&] {
    if (IDecisionPropertiesHost* host = DecisionPropertiesHost()) host->StartActionWizard(*this);
  });
}

std::string frmDecisionProperties::GetOptions() { return tv::GetOptions(tvwOptions.get()); }

// Adds the options at the end of the list without touching those already there. Empty entries are
// skipped, and the mark is added where it is missing: "Yes" becomes "^Yes" and "^No" stays. The
// example is not rebuilt here; cmdOptionBuilder_Click does that after the builder closes.
void frmDecisionProperties::AddOptions(const automation::Collection& options) {
  for (const auto& entry : options) {
    std::string text = automation::CStr(entry.item);
    if (text.empty()) continue;
    if (text[0] != '^') text = "^" + text;
    tv::AddOption(tvwOptions.get(), text, 0);
  }
}

// Takes one string of fields parted by tabs, in which an option's text is followed by its actions.
// For "_PREACTION, !A, !B, Yes, !C", !A and !B go in ahead of the options and !C goes in at the
// option ^Yes.
void frmDecisionProperties::SaveActions(const std::string& actions) {
  const std::string source = Src("SaveActions");
  lexicor::CToken token;
  std::vector<std::string> fields;
  Trap(source, [&] {
    token.setFS(Variant(std::string("\t")));
    token.setValue(actions);
    // CToken counts its fields from 1 to NF. They are copied out first, so that a field the tree
    // refuses stops neither the splitting nor the fields after it.
    for (int32_t i = 1; i <= token.NF(); ++i) fields.push_back(token.F(i)->Value());
  });
  // The node the next action is placed by: the last option named or the last action added. Null
  // means there is none yet.
  std::shared_ptr<forms::Node> anchor;
  bool beforeOptions = false;
  for (const auto& field : fields) {
    Trap(source, [&] {
      if (field == "_PREACTION") {
        // Dropping the anchor sends the following actions to the place ahead of the options. A
        // repeated mark changes nothing, so the actions already added there keep their order.
        if (!beforeOptions) {
          anchor.reset();
          beforeOptions = true;
        }
      } else if (!field.empty() && field[0] == '!') {
        std::shared_ptr<forms::Node> added;
        // The index is read for each action anew, because every added node can shift the ones
        // behind it.
        if (anchor) added = tv::AddAction(tvwOptions.get(), field, anchor->Index());
        else if (beforeOptions) added = tv::AddAction(tvwOptions.get(), field);
        // The new action becomes the anchor, so the next one follows it and the order of the
        // fields is kept.
        if (added) anchor = added;
      } else {
        const std::string option = IsOptionLine(field) ? field : "^" + field;
        // An option that is in the tree already is used again and not added a second time; a
        // missing one is added and then looked up to get its node.
        anchor = tv::GetNode(tvwOptions.get(), option);
        if (!anchor) {
          tv::AddOption(tvwOptions.get(), option, 0);
          anchor = tv::GetNode(tvwOptions.get(), option);
        }
        beforeOptions = false;
      }
    });
  }
}

// Gives the control type of a decision named by its number or its name, or "" when none matches. A
// numeric key such as "12" is compared with the number of each decision and not with the names.
std::string frmDecisionProperties::GetControlFor(const automation::Variant& key) {
  std::string result;
  Trap(Src("GetControlFor"), [&] {
    CmDecisionManager& decisions = Decisions();
    const bool numeric = automation::IsNumeric(key);
    const std::string text = automation::CStr(key);
    // The number is compared as a Double, so a key with a fraction matches no decision instead of
    // being rounded to one.
    const double number = numeric ? automation::CDbl(key) : 0;
    for (int16_t i = 1; i <= decisions.Count(); ++i) {
      auto d = decisions.ItemByIndex(i);
      if (numeric ? double(d->intID()) == number : d->strID() == text) {
        result = d->strControl();
        return;
      }
    }
  });
  return result;
}

// ---- the example ----

int32_t frmDecisionProperties::ConvertControl(int32_t& intControl) {
  // -1 stands for "no control" and is also what remains when the conversion fails; UpdateExCtrl
  // then builds none. The argument is passed by reference and may come back changed.
  int32_t id = -1;
  Trap(Src("ConvertControl"), [&] { id = rules::ConvertControl(intControl); });
  return id;
}

// Rebuilds the example from the type on view, the caption and the lines in the tree. It starts
// from an empty port on each call, so it can be called after any change without clearing up first.
void frmDecisionProperties::UpdateExCtrl() {
  const std::string source = Src("UpdateExCtrl");
  if (tvwOptions->Nodes().Count() == 0) return;
  Trap(source, [&] { cpExPort->NewCanvas(); });
  // A copy, since ConvertControl takes its argument by reference and mInputType must keep the type
  // on view.
  int32_t type = mInputType;
  const int32_t id = ConvertControl(type);
  // The old control is let go before the new one is asked for, so a failure leaves no example
  // instead of an outdated one.
  mExCtrl.reset();
  if (id >= 0) Trap(source, [&] { mExCtrl = cpExPort->GetNewControl(int16_t(id)); });
  // These four types have no example control and show a text in its place.
  if (mInputType == 13 || mInputType == 14 || mInputType == 4 || mInputType == 6) {
    const bool info = mInputType == 13 || mInputType == 14;
    Trap(source, [&] {
      cpExPort->setVisible(false);
      lblInfoControl->setCaption(LoadResString(info ? 11017 : 11018));
      const bool show = !info || mShowExample;
      lblInfoControl->setVisible(show);
      if (show) lblInfoControl->ZOrder(0);
    });
    return;
  }
  Trap(source, [&] {
    // The port is opened only while the example is switched on; the control is still built when it
    // is off, so switching it on later needs no special case.
    if (mShowExample) cpExPort->setVisible(true);
    lblInfoControl->setVisible(false);
  });
  if (mExCtrl) {
    Trap(source, [&] { mExCtrl->Call("AddCaption", txtCaption->Text()); });
    // The example gets no limits: it takes any number of its type and shows none yet.
    Trap(source, [&] {
      if (auto* whole = dynamic_cast<pagewell::NumBox*>(mExCtrl.get())) {
        whole->setMin(pagewell::NumBox::kOpenMin);
        whole->setMax(pagewell::NumBox::kOpenMax);
        whole->EmptyField();
      } else if (auto* real = dynamic_cast<pagewell::RealNumBox*>(mExCtrl.get())) {
        real->setMin(pagewell::RealNumBox::kOpenMin);
        real->setMax(pagewell::RealNumBox::kOpenMax);
        real->EmptyField();
      }
    });
    const bool numeric = IsNumericControl(int16_t(mInputType));
    // Each line is a step of its own, so a line the control refuses does not keep the following
    // ones out.
    for (const std::string& line : TreeLines()) {
      Trap(source, [&] {
        if (line.empty()) return;
        // Options and help are passed without their mark; an action below is passed as the whole
        // line.
        const std::string rest = line.substr(1);
        if (line[0] == '^') {
          // The options of a numeric type are ranges, not entries of a list, and are not passed
          // on.
          if (!numeric) mExCtrl->Call("AddOption", rest);
        } else if (line[0] == '?') {
          mExCtrl->Call("AddHelp", rest);
        } else if (line[0] == '!' && numeric) {
          // The controls take the limits first, then the action.
          if (mInputType == 7) mExCtrl->Call("SetConditionalAction", int32_t(0), int32_t(0), line);
          else mExCtrl->Call("SetConditionalAction", 0.0f, 0.0f, line);
        }
      });
    }
    // A control that a page would not show (a list without items, a slide
    // with fewer than two ticks) is explained as the Input Interface Preview
    // explains it, instead of being padded with empty entries.
    bool shows = true;
    // A control that cannot answer is taken as one that shows, because the flag keeps its starting
    // value.
    Trap(source, [&] { shows = automation::CBool(mExCtrl->Get("Show")); });
    if (!shows) {
      Trap(source, [&] {
        cpExPort->setVisible(false);
        lblInfoControl->setCaption(LoadResString(13242));
        lblInfoControl->setVisible(mShowExample);
        if (mShowExample) lblInfoControl->ZOrder(0);
      });
      // This path leaves before the common end of the method, so the move buttons have to be set
      // here as well.
      Trap(source, [&] { SetMoveButtons(); });
      return;
    }
    Trap(source, [&] {
      // Types 5 and 11 get a narrower port further to the right. The other branch is needed too,
      // since the port is the same one and keeps the last type's place. Top and height are equal
      // in both, which cmdShow_Click relies on.
      if (mInputType == 5 || mInputType == 11) cpExPort->Move(1800, 4770, 4000, 1905);
      else cpExPort->Move(195, 4770, 6450, 1905);
    });
    Trap(source, [&] {
      // The order is fixed: the control has to be in the port before Position can place it, and in
      // place before it is shown.
      cpExPort->AddControl(Variant(std::static_pointer_cast<automation::Dispatch>(mExCtrl)));
      cpExPort->Position();
      cpExPort->ShowControls();
    });
  }
  Trap(source, [&] { SetMoveButtons(); });
}

// Switches the example on or off and moves the bottom row of buttons, so the dialog is only as
// high as it needs to be.
void frmDecisionProperties::cmdShow_Click() {
  const std::string source = Src("cmdShow_Click");
  Trap(source, [&] {
    mShowExample = !mShowExample;
    if (!mShowExample) {
      cpExPort->setVisible(false);
      // Without the example the buttons move up to just below the tabs: 120 + 4560 + 200 = 4880.
      cmdShow->setTop(tabProperties->Top() + tabProperties->Height() + 200);
      cmdRefresh->setVisible(false);
      cmdShow->setCaption("&" + LoadResString(13004) + "    ");
    } else {
      cpExPort->setBorder(true);
      cpExPort->setVisible(true);
      // With the example they stand below the port: 4770 + 1905 + 200 = 6875, the place Build gave
      // them.
      cmdShow->setTop(cpExPort->Top() + cpExPort->Height() + 200);
      cmdRefresh->setVisible(true);
      cmdRefresh->setTop(cmdShow->Top());
      cmdShow->setCaption("&" + LoadResString(13005) + "    ");
    }
    cmdOK->setTop(cmdShow->Top());
    cmdCancel->setTop(cmdShow->Top());
    // The height follows the buttons, 6875 + 375 + 600 = 7850 with the example and 4880 + 375 +
    // 600 = 5855 without it. The width is kept.
    setClientSize(ScaleWidth(), cmdShow->Top() + cmdShow->Height() + 600);
  });
  // The rebuild decides again between port and label, so it has to run after mShowExample has
  // changed.
  Trap(source, [&] { UpdateExCtrl(); });
}

void frmDecisionProperties::cmdRefresh_Click() {
  PassOver("a preview that cannot be built keeps the last one", [&] { UpdateExCtrl(); });
}

// ---- page header ----

void frmDecisionProperties::barFormat_ButtonClick(forms::ToolbarButton& button) {
  PassOver("a heading without a selection takes no format", [&] {
    // The check button has already switched when its click arrives, so its value is the state
    // wanted for the selection.
    const bool pressed = button.Value() == forms::tbrPressed;
    const std::string& key = button.Key();
    if (key == "Bold") rtbHeading->setSelBold(pressed);
    else if (key == "Italic") rtbHeading->setSelItalic(pressed);
    else if (key == "Underline") rtbHeading->setSelUnderline(pressed);
  });
  PassOver("a heading not shown yet has nothing to redraw", [&] { rtbHeading->Refresh(); });
}

// Handles the formatting shortcuts with Ctrl. Toolbar and selection are both set here, so that
// they agree without waiting for a selection change.
void frmDecisionProperties::rtbHeading_KeyDown(int16_t& keyCode, int16_t& shift) {
  Trap(Src("rtbHeading_KeyDown"), [&] {
    // The Ctrl state is one bit of shift, so Ctrl together with Shift also gets past this test,
    // while keys without Ctrl go on to the editor.
    if (!(shift & kCtrlMask)) return;
    const char* key = keyCode == 'B' ? "Bold" : keyCode == 'I' ? "Italic" : keyCode == 'U' ? "Underline" : nullptr;
    if (key) {
      auto button = barFormat->Buttons().Item(Variant(key));
      // The toolbar button holds the current state, and the shortcut turns it round.
      const bool on = button->Value() != forms::tbrPressed;
      button->setValue(on ? forms::tbrPressed : forms::tbrUnpressed);
      if (keyCode == 'B') rtbHeading->setSelBold(on);
      if (keyCode == 'I') rtbHeading->setSelItalic(on);
      if (keyCode == 'U') rtbHeading->setSelUnderline(on);
    }
    // No other shortcut of the editor works here.
    keyCode = 0;
  });
}

void frmDecisionProperties::rtbHeading_KeyPress(int16_t& keyAscii) {
  // A typed tab arrives as a space and a typed double quote as a single one.
  if (keyAscii == kVbKeyTab) keyAscii = ' ';
  if (keyAscii == '"') keyAscii = '\'';
}

void frmDecisionProperties::rtbHeading_SelChange() {
  // Moving the caret brings the toolbar in line with the text there. rtbHeading_KeyDown depends on
  // this, because it takes the button's value as the current format.
  Trap(Src("rtbHeading_SelChange"), [&] {
    auto set = [&](const char* key, bool on) {
      barFormat->Buttons().Item(Variant(key))->setValue(on ? forms::tbrPressed : forms::tbrUnpressed);
    };
    set("Bold", rtbHeading->SelBold());
    set("Italic", rtbHeading->SelItalic());
    set("Underline", rtbHeading->SelUnderline());
  });
}

// ---- picture ----

void frmDecisionProperties::LoadPictures() {
  const std::string source = Src("LoadPictures");
  Trap(source, [&] { lstPicture->Clear(); });
  Trap(source, [&] {
    IDecisionPropertiesHost* host = DecisionPropertiesHost();
    IProjectExplorer* explorer = host ? host->Explorer() : nullptr;
    // Without a host, an explorer or any pictures the list stays empty, and the node is not asked
    // for.
    if (!explorer || explorer->PicturesCount() < 1) return;
    const auto& children = explorer->GetPicturesNode()->ChildNodes();
    for (size_t i = 1; i < children.size(); ++i) lstPicture->AddItem(children[i]->Text());
  });
  Trap(source, [&] {
    // Starts with nothing selected. If the stored picture is not in the list it stays that way,
    // and cmdOK_Click then keeps the stored name.
    lstPicture->setListIndex(-1);
    if (!mDecision || mDecision->Picture().empty()) return;
    for (int32_t i = 0; i < lstPicture->ListCount(); ++i)
      if (lstPicture->List(i) == mDecision->Picture()) lstPicture->setListIndex(i);
  });
}

void frmDecisionProperties::lstPicture_Click() {
  PassOver("a picture that cannot be read is shown empty", [&] {
    IDecisionPropertiesHost* host = DecisionPropertiesHost();
    // With no host or no selected picture a null picture is set, which empties the preview instead
    // of leaving the last image.
    imgPicture->setPicture(host && lstPicture->ListIndex() >= 0 ? host->LoadPicture(lstPicture->Text()) : nullptr);
  });
}

void frmDecisionProperties::cmdImportPic_Click() {
  Trap(Src("cmdImportPic_Click"), [&] {
    IDecisionPropertiesHost* host = DecisionPropertiesHost();
    // The list is read again only when a picture was really added.
    if (host && host->AddPicture()) LoadPictures();
  });
}

void frmDecisionProperties::cmdExportPic_Click() {
  PassOver("the export reports its own failures", [&] {
    if (IDecisionPropertiesHost* host = DecisionPropertiesHost()) host->ExportPicture(lstPicture->Text());
  });
}

// ---- displayed controls ----

void frmDecisionProperties::lvwInclude_ItemClick(forms::ListItem& item) {
  Trap(Src("lvwInclude_ItemClick"), [&] {
    const auto& rows = lvwInclude->ListItems().All();
    // A single row has nowhere to go, so both buttons are closed.
    if (rows.size() <= 1) {
      cmdIncludeMoveUp->setEnabled(false);
      cmdIncludeMoveDown->setEnabled(false);
      return;
    }
    // The first row cannot go up and the last cannot go down. The rows are compared by address,
    // since two of them could carry the same text.
    cmdIncludeMoveUp->setEnabled(rows.front().get() != &item);
    cmdIncludeMoveDown->setEnabled(rows.back().get() != &item);
  });
}

void frmDecisionProperties::cmdIncludeAdd_Click() {
  const std::string source = Src("cmdIncludeAdd_Click");
  // The index is -1 when nothing is selected; the name is then empty and nothing is added.
  const int32_t at = lstAvailableDecisions->ListIndex();
  const std::string name = at >= 0 ? lstAvailableDecisions->List(at) : std::string();
  if (!name.empty()) {
    bool added = false;
    Trap(source, [&] {
      // The list view refuses keys that read as numbers, as Build sets it to do, so a decision
      // listed by its number gets a row without a key.
      const std::string key = automation::IsNumeric(Variant(name)) ? std::string() : name;
      auto row = lvwInclude->ListItems().Add(0, key, name);
      // Set right after the Add: if a later step fails, such as looking up the type, the row still
      // exists and the name has to leave the available list.
      added = true;
      row->setSubItems(1, GetControlFor(Variant(name)));
      lvwInclude->setSelectedItem(row);
    });
    // The name leaves the available list only when its row was added.
    if (added) Trap(source, [&] { lstAvailableDecisions->RemoveItem(at); });
  }
  Trap(source, [&] {
    // The new row stands last and is selected, so from two rows on it can move up.
    if (lvwInclude->ListItems().Count() >= 2) cmdIncludeMoveUp->setEnabled(true);
  });
}

void frmDecisionProperties::cmdIncludeRemove_Click() {
  const std::string source = Src("cmdIncludedRemove_Click");
  Trap(source, [&] {
    auto row = lvwInclude->SelectedItem();
    if (!row) return;
    // The name goes back to the available list before the row is removed, while its text can still
    // be read.
    lstAvailableDecisions->AddItem(row->Text());
    lvwInclude->ListItems().Remove(Variant(row->Index()));
  });
  Trap(source, [&] {
    // With fewer than two rows there is nothing to reorder.
    if (lvwInclude->ListItems().Count() < 2) {
      cmdIncludeMoveUp->setEnabled(false);
      cmdIncludeMoveDown->setEnabled(false);
    }
  });
}

void frmDecisionProperties::cmdIncludeNew_Click() {
  const std::string source = Src("cmdIncludeNew_Click");
  Trap(source, [&] {
    const std::string name = forms::InputBox(LoadResString(11026), LoadResString(11022));
    // No control type is looked up for this row, so its second column stays empty.
    lvwInclude->ListItems().Add(0, name, name);
  });
  Trap(source, [&] {
    if (lvwInclude->ListItems().Count() >= 2) cmdIncludeMoveUp->setEnabled(true);
  });
}

namespace {

// Exchanges the text and the type of two rows; the keys stay.
void SwapRows(forms::ListItem& a, forms::ListItem& b) {
  // Both values of the first row are copied before they are overwritten. Since cmdOK_Click stores
  // the rows' texts, swapping texts is enough to change the stored order.
  const std::string text = a.Text(), type = a.SubItems(1);
  a.setText(b.Text());
  a.setSubItems(1, b.SubItems(1));
  b.setText(text);
  b.setSubItems(1, type);
}

}  // namespace

void frmDecisionProperties::cmdIncludeMoveUp_Click() {
  Trap(Src("cmdIncludeMoveUp_Click"), [&] {
    auto row = lvwInclude->SelectedItem();
    if (!row) automation::Raise(automation::errObjectNotSet);
    const auto& rows = lvwInclude->ListItems().All();
    if (row->Index() > 1) {
      // Index counts from 1 and the vector from 0: for row 3 the row above is rows[1].
      auto above = rows[size_t(row->Index() - 2)];
      SwapRows(*row, *above);
      // The selection moves along with the text, so repeated clicks carry the same decision
      // further up.
      lvwInclude->setSelectedItem(above);
    }
    // The selected row is asked for again, because the swap has just changed it.
    if (lvwInclude->SelectedItem()->Index() == 1) {
      cmdIncludeMoveUp->setEnabled(false);
      if (rows.size() >= 2) cmdIncludeMoveDown->setEnabled(true);
    }
  });
}

void frmDecisionProperties::cmdIncludeMoveDown_Click() {
  Trap(Src("cmdIncludeMoveDown"), [&] {
    auto row = lvwInclude->SelectedItem();
    if (!row) automation::Raise(automation::errObjectNotSet);
    const auto& rows = lvwInclude->ListItems().All();
    if (row->Index() < int32_t(rows.size())) {
      // The 1-based index of a row is also the 0-based position of the row after it: below row 2
      // lies rows[2].
      auto below = rows[size_t(row->Index())];
      SwapRows(*row, *below);
      lvwInclude->setSelectedItem(below);
    }
    // At the last row down is closed, and with two or more rows up is open.
    if (lvwInclude->SelectedItem()->Index() == int32_t(rows.size())) {
      cmdIncludeMoveDown->setEnabled(false);
      if (rows.size() >= 2) cmdIncludeMoveUp->setEnabled(true);
    }
  });
}

// ---- limits and ranges ----

void frmDecisionProperties::TickLimit(forms::CheckBox& tick, forms::UpDown& steps, forms::TextBox& box,
                                      const std::string& placeholder) {
  // Ticked means no limit: the box is closed and shows the placeholder. When the tick is taken
  // off, only a placeholder is cleared, so a number that is already there stays.
  const bool ticked = tick.Value() == 1;
  steps.setEnabled(!ticked);
  box.setEnabled(!ticked);
  if (ticked) box.setText(placeholder);
  else if (box.Text() == placeholder) box.setText("");
}

void frmDecisionProperties::chkMin_Click() {
  Trap(Src("chkMin_Click"), [&] { TickLimit(*chkMin, *updMin, *txtMin, minPlaceholder_); });
}

void frmDecisionProperties::chkMax_Click() {
  Trap(Src("chkMax_Click"), [&] { TickLimit(*chkMax, *updMax, *txtMax, maxPlaceholder_); });
}

// While a decision is being edited its stored type is the one checked against; the type on view
// serves only without a decision. cmdOK_Click passes the type on view itself.
int16_t frmDecisionProperties::CheckType() const { return mDecision ? mDecision->intControl() : int16_t(mInputType); }

void frmDecisionProperties::Focus(forms::TextBox& box, bool selectAll) {
  if (selectAll) SelectAll(box);
  // On a hidden dialog the text is still selected, but the focus is not moved.
  if (Visible()) FocusIfShown(box);
}

void frmDecisionProperties::LeaveLimit(forms::TextBox& box, forms::TextBox& other, const std::string& otherPlaceholder,
                                       bool isMax) {
  // An empty box has nothing to compare. A released decision or a running cancel means that the
  // dialog is closing, and the focus must not be pulled back.
  if (box.Text().empty() || !mDecision || mCancelling) return;
  WithinNumericRange(Variant(box.Text()), CheckType(), true);
  // The other limit counts as absent when it is empty or holds its placeholder.
  if (other.Text().empty() || other.Text() == otherPlaceholder) return;
  const auto a = rules::Number(box.Text()), b = rules::Number(other.Text());
  // Text that is not a number counts as crossed. For the numbers the roles depend on the box:
  // leaving Min with 10 while Max is 5 gives 10 > 5, and leaving Max with 5 while Min is 10 gives
  // the same. Equal limits pass.
  const bool greater = !a || !b || (isMax ? *b > *a : *a > *b);
  if (!greater) return;
  bool moved = false;
  // The tabs' own range check stays out of it: this check shows no message.
  pagewell::BusyFlag busy{mRangeCheckBusy};
  // Tab 3 is the options and actions page, where the limits are. The box gets the focus back only
  // if a tab had to be changed to show it again.
  if (tabProperties->Tab() != 3) {
    tabProperties->setTab(3);
    moved = true;
  } else if (tabOptions->SelectedItem().Key != "range") {
    SelectTabKey(*tabOptions, "range");
    moved = true;
  }
  if (moved) Focus(box, true);
}

void frmDecisionProperties::txtMin_LostFocus() {
  Trap(Src("txtMin_LostFocus"), [&] { LeaveLimit(*txtMin, *txtMax, maxPlaceholder_, false); });
}

void frmDecisionProperties::txtMax_LostFocus() {
  Trap(Src("txtMax_LostFocus"), [&] { LeaveLimit(*txtMax, *txtMin, minPlaceholder_, true); });
}

namespace {

// CStr writes a whole Double without decimals, so a step from 4 to 5 puts "5" into the box.
std::string NumberText(double value) { return automation::CStr(Variant(value)); }

}  // namespace

// A step away from the other limit goes as far as the type holds; a step
// towards it stops where the two would cross.
void frmDecisionProperties::StepOutward(forms::TextBox& box, double step) {
  // A box that holds no number, such as one with the placeholder, is not stepped. If the new value
  // does not fit the type the box stays as it is.
  const auto value = rules::Number(box.Text());
  if (!value) return;
  if (WithinNumericRange(Variant(*value + step), CheckType(), false)) box.setText(NumberText(*value + step));
}

void frmDecisionProperties::StepInward(forms::TextBox& box, forms::TextBox& other, double step) {
  const auto value = rules::Number(box.Text());
  if (!value) return;
  const auto limit = rules::Number(other.Text());
  // Without a number in the other box the step is free. With Min 4 and Max 5 a step of 1 reaches
  // 5, since 5 >= 5, and the next one is refused, since 5 < 6. A negative step tests the other way
  // round.
  if (!limit || (step > 0 ? *limit >= *value + step : *limit <= *value + step)) box.setText(NumberText(*value + step));
}

void frmDecisionProperties::updMax_UpClick() {
  Trap(Src("updMax_UpClick"), [&] { StepOutward(*txtMax, 1); });
}

void frmDecisionProperties::updMax_DownClick() {
  // Max going down moves towards Min and must not pass it; Max going up moves away from it and is
  // bounded by the type alone. The two handlers for Min mirror this.
  Trap(Src("updMax_DownClick"), [&] { StepInward(*txtMax, *txtMin, -1); });
}

void frmDecisionProperties::updMin_UpClick() {
  Trap(Src("updMin_UpClick"), [&] { StepInward(*txtMin, *txtMax, 1); });
}

void frmDecisionProperties::updMin_DownClick() {
  Trap(Src("updMin_DownClick"), [&] { StepOutward(*txtMin, -1); });
}

// The check used by the tab handlers while editing.
bool frmDecisionProperties::CheckNumberRange() { return CheckRange(CheckType()); }

// Checks the limits for the given type and says whether they may stand. On failure it leads the
// user to the box concerned, unless the caller has set mRangeCheckBusy. The result stays true if
// the check itself ends in an error before a limit was found bad.
bool frmDecisionProperties::CheckRange(int16_t type) {
  bool result = true;
  Trap(Src("CheckNumberRange"), [&] {
    bool minBad = false, maxBad = false;
    const bool capacity = IsNumericControl(type);
    // The capacity test applies to open boxes with a text; a closed box holds the placeholder and
    // stands for no limit.
    if (capacity && !txtMin->Text().empty() && txtMin->Enabled() &&
        !WithinNumericRange(Variant(txtMin->Text()), type, true))
      minBad = true;
    if (capacity && !txtMax->Text().empty() && txtMax->Enabled() &&
        !WithinNumericRange(Variant(txtMax->Text()), type, true))
      maxBad = true;
    // The two are compared only when both are real limits and each has passed on its own, so a
    // limit already found bad does not bring a second message here.
    if (txtMax->Text() != maxPlaceholder_ && txtMin->Text() != minPlaceholder_ && !txtMin->Text().empty() &&
        !txtMax->Text().empty() && txtMin->Enabled() && txtMax->Enabled() && !minBad && !maxBad) {
      const auto min = rules::Number(txtMin->Text()), max = rules::Number(txtMax->Text());
      // Equal limits are allowed: 5 and 5 pass, 6 and 5 do not.
      if (!min || !max || *min > *max) {
        forms::MsgBox(LoadResString(12523), forms::vbOKOnly);
        maxBad = true;
      }
    }
    if (minBad || maxBad) {
      result = false;
      // A tab handler sets the mark before it calls, and the tabs are then left alone. From
      // cmdOK_Click the mark is clear, and the page with the limits is brought up.
      if (!mRangeCheckBusy) {
        // Set while the tabs are moved, so that their click handlers show the pages without
        // checking the range again.
        mRangeCheckBusy = true;
        tabProperties->setTab(3);
        SelectTabKey(*tabOptions, "range");
        mRangeCheckBusy = false;
        // When both limits are bad, or the two are crossed, the upper box gets the focus.
        Focus(maxBad ? *txtMax : *txtMin, true);
      }
    }
  });
  // Cleared on each way out, including a failure. The tab handlers rely on this when they return
  // early.
  mRangeCheckBusy = false;
  return result;
}

// Brings a bound of a range option back between the other bound and the decision's limit. It runs
// when the box is left and, through cmdAdd_Click, when Enter adds the range without leaving it.
void frmDecisionProperties::ClampRange(bool high) {
  // Moving the text or the spinner may lead back here, and the inner call must not clamp a second
  // time.
  if (clamping_) return;
  forms::TextBox& box = high ? *txtRangeHigh : *txtRangeLow;
  if (box.Text().empty()) return;
  pagewell::BusyFlag busy{clamping_};
  const auto to = high ? rules::ClampHigh(txtRangeHigh->Text(), txtRangeLow->Text(), txtMax->Text(), maxPlaceholder_)
                       : rules::ClampLow(txtRangeLow->Text(), txtRangeHigh->Text(), txtMin->Text(), minPlaceholder_);
  // No value means that the bound is fine as typed, and its text is then left as it is.
  if (to) box.setText(*to);
  if (const auto value = rules::Number(box.Text())) {
    // The bound also limits the spinner of the other box: after a high bound of 50 the low spinner
    // stops at 50. It is rounded because the spinner takes whole numbers, so 49.6 gives 50.
    const int32_t bound = int32_t(std::lround(*value));
    PassOver("a bound outside the spinner's range keeps the last one", [&] {
      if (high) updRangeLow->setMax(bound);
      else updRangeHigh->setMin(bound);
    });
  }
}

void frmDecisionProperties::txtRangeLow_LostFocus() {
  Trap(Src("txtRangeLow_LostFocus"), [&] { ClampRange(false); });
}

void frmDecisionProperties::txtRangeHigh_LostFocus() {
  Trap(Src("txtRangeHigh_LostFocus"), [&] { ClampRange(true); });
}

}  // namespace designer
