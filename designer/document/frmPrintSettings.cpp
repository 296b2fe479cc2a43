/*
 * Fills a tabbed dialog from the print object and the explorer view, and copies the choices back
 * on OK. tabKeys_ is the master list of the tabs: the strip is redrawn from it, and a strip
 * position has meaning only as an index into it. The section check boxes insert or remove keys,
 * and a click on the strip turns the key at its position into the page in front. Form_Load fills
 * the lists and draws the strip before it preselects a section. Form_Unload relies on written_ to
 * tell OK from the other ways out.
 */
#include "document/frmPrintSettings.h"

#include <algorithm>

#include "document/CcFilePrint.h"
#include "forms/FormLayout.h"
#include "model/DecisionRows.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kLoad = "frmPrintSettings.Form_Load";
constexpr int16_t kEscape = 27;

// The property boxes: index (the string number of the summary's label, or
// one of two extra numbers), caption string and print-object member.
struct PropertyBox {
  int16_t index;
  int32_t caption;
  bool CcFilePrint::*member;
};
// The order fixes each box's place on the page, and each index must be unique because it addresses
// the box in chkProp. Captions, loading and writing back all walk this table, so a row added here
// takes part in all three.
constexpr PropertyBox kProperties[] = {
    {rowID, rowID, &CcFilePrint::mblnPrint_intID},
    {rowControlName, rowControlName, &CcFilePrint::mblnPrint_strID},
    {rowInputInterface, rowInputInterface, &CcFilePrint::mblnPrint_Control},
    {rowDisplayedControls, rowDisplayedControls, &CcFilePrint::mblnPrint_Group},
    {rowPicture, rowPicture, &CcFilePrint::mblnPrint_Picture},
    {rowControlCaption, rowControlCaption, &CcFilePrint::mblnPrint_Caption},
    {1, 11301, &CcFilePrint::mblnPrint_Heading},
    {0, 11302, &CcFilePrint::mblnPrint_Options},
    {rowMinimum, 13509, &CcFilePrint::mblnPrint_Min},
    {rowMaximum, 13510, &CcFilePrint::mblnPrint_Max},
    {rowHelpID, 13511, &CcFilePrint::mblnPrint_HelpID},
    {rowHelpURL, 13512, &CcFilePrint::mblnPrint_HelpURL},
    {rowDefaultValue, rowDefaultValue, &CcFilePrint::mblnPrint_Default},
};

struct Tab {
  const char* key;
  int32_t caption;  // 0: "General"
};
constexpr Tab kTabs[] = {{"general", 0}, {"dt", 13502}, {"cl", 13503}, {"picture", 13504}};

// A key that is not in kTabs comes back unchanged as its own caption.
std::string TabCaption(const std::string& key) {
  for (const Tab& t : kTabs)
    if (key == t.key) return t.caption ? resources::LoadResString(t.caption) : "General";
  return key;
}

bool Checked(const forms::CheckBox& box) { return box.Value() != 0; }

}  // namespace

frmPrintSettings::frmPrintSettings(CcFilePrint& print, IPrintSettingsView& view) : print_(print), view_(view) {
  DesignDialog(*this, "frmPrintSettings", 3, 5625, 4410);
  TabStrip1 = Place<forms::TabStrip>(*this, "TabStrip1", 120, 120, 5415, 3735);
  TabStrip1->Click.connect([this] { TabStrip1_Click(); });
  auto page = [&](const char* name) { return Panel(*this, name, 240, 480, 5175, 3255); };
  frameGeneral = page("frameGeneral");
  frameDTSummary = page("frameDTSummary");
  frameCL = page("frameCL");
  framePictures = page("framePictures");
  frameSection = Place<forms::Frame>(*frameGeneral, "frameSection", 0, 0, 5175, 3255);
  frameProperties = Place<forms::Frame>(*frameDTSummary, "frameProperties", 0, 0, 5175, 3255);
  frameCLSelect = Place<forms::Frame>(*frameCL, "frameCLSelect", 0, 0, 5175, 3255);
  framePictureSelect = Place<forms::Frame>(*framePictures, "framePictureSelect", 0, 0, 5175, 3255);

  PlaceAll(*frameSection, {
                              {chkDTThumbNail, "chkDTThumbNail", 240, 360, 4200, 315},
                              {chkDTSummary, "chkDTSummary", 240, 780, 4200, 315},
                              {chkCL, "chkCL", 240, 1200, 4200, 315},
                              {chkPictures, "chkPictures", 240, 1620, 4200, 315},
                          });
  // As designed: the summary checked, the other sections not.
  chkDTSummary->setValue(1);
  // Connected after the box is checked, so building the form changes no tabs. chkDTThumbNail gets
  // no handler because it has no tab of its own.
  chkDTSummary->Click.connect([this] { chkDTSummary_Click(); });
  chkCL->Click.connect([this] { chkCL_Click(); });
  chkPictures->Click.connect([this] { chkPictures_Click(); });

  // Two columns of property boxes, in the order of the table.
  chkProp = std::make_unique<forms::ControlArray<forms::CheckBox>>(*frameProperties, "chkProp");
  int k = 0;
  for (const PropertyBox& p : kProperties) {
    // Element 0 is there from the start; the others must be created by Load before they can be
    // used.
    forms::CheckBox& box = p.index == 0 ? (*chkProp)(0) : chkProp->Load(p.index);
    // Seven boxes to a column: rowMinimum has k = 8, so it stands in the second column at 300 +
    // 390 * 1 = 690. There is room for fourteen rows, as k = 14 would land on the box with k = 7.
    box.Move(k < 7 ? 120.f : 2100.f, 300.f + 390.f * float(k % 7), k < 7 ? 1950.f : 3045.f, 315);
    box.setVisible(true);
    ++k;
  }
  (*chkProp)(rowID).setEnabled(false);

  lstCL = Place<forms::ListBox>(*frameCLSelect, "lstCL", 120, 300, 4935, 2775);
  lstCL->setMultiSelect(1);
  lstPictures = Place<forms::ListBox>(*framePictureSelect, "lstPictures", 120, 300, 4935, 2775);
  lstPictures->setMultiSelect(1);

  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 3240, 3960, 1095, 375},
                      {cmdCancel, "cmdCancel", 4440, 3960, 1095, 375},
                  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdOK->KeyUp.connect([this](int16_t& key, int16_t shift) { cmdOK_KeyUp(key, shift); });
  // The general key is never removed and stays first, so position 0 can serve as the fallback.
  tabKeys_ = {"general"};
}

void frmPrintSettings::Form_Load() {
  using resources::LoadResString;
  Trap(kLoad, [&] {
    cmdOK->setCaption(LoadResString(13000));
    cmdCancel->setCaption(LoadResString(13001));
    setCaption(LoadResString(13500));
    chkDTThumbNail->setCaption(LoadResString(13501));
    chkDTSummary->setCaption(LoadResString(13502));
    chkCL->setCaption(LoadResString(13503));
    chkPictures->setCaption(LoadResString(13504));
    for (const PropertyBox& p : kProperties) (*chkProp)(p.index).setCaption(LoadResString(p.caption));
    frameSection->setCaption("What do you want to print?");
    frameProperties->setCaption("What Control properties do you want printed?");
    frameCLSelect->setCaption(LoadResString(13507));
    framePictureSelect->setCaption(LoadResString(13508));
  });
  Trap(kLoad, [&] { LoadPreferences(); });
  Trap(kLoad, [&] { LoadCL(); });
  Trap(kLoad, [&] { LoadPics(); });
  // The strip must match tabKeys_ before the preselection, since InsertTab and RemoveTab read the
  // current key through the strip's position.
  Trap(kLoad, [&] { ShowTabs("general"); });
  Trap(kLoad, [&] {
    // A changed box runs its click handler, which keeps the tabs in step.
    auto only = [&](forms::CheckBox* a, forms::CheckBox* b) {
      // The loop may run several click handlers, each changing the tabs. A null b matches no box,
      // so just a is checked.
      for (forms::CheckBox* box : {chkDTThumbNail.get(), chkDTSummary.get(), chkCL.get(), chkPictures.get()})
        box->setValue(box == a || box == b ? 1 : 0);
    };
    switch (view_.ActiveFormTag()) {
      case 1:
        only(chkDTThumbNail.get(), chkDTSummary.get());
        // The summary box is already checked from the constructor, so setting it to 1 is no change
        // and may run no handler. The direct call makes sure the tab exists before SelectTab looks
        // for it; a repeated call does nothing.
        chkDTSummary_Click();
        SelectTab("dt");
        break;
      case 2:
        only(chkCL.get(), nullptr);
        chkCL_Click();
        SelectTab("cl");
        break;
      case 3:
        only(chkPictures.get(), nullptr);
        chkPictures_Click();
        SelectTab("picture");
        break;
      default: break;
    }
  });
  // Brings the page in line with the selected tab even when the steps above left the strip at
  // position 0; this is also what gives front_ its first value in that case.
  Trap(kLoad, [&] { TabStrip1_Click(); });
}

void frmPrintSettings::LoadPreferences() {
  // The box of rowID is checked whatever the print object says, matching cmdOK_Click, which sets
  // mblnPrint_intID regardless.
  for (const PropertyBox& p : kProperties) (*chkProp)(p.index).setValue(p.index == rowID || print_.*p.member ? 1 : 0);
}

// Lists the criteria lists first and the external ones after them, in one list box. The active
// node is preselected only if its parent's text is string 17; every entry with its name is then
// selected, so a name found in both sources is marked twice.
void frmPrintSettings::LoadCL() {
  lstCL->Clear();
  if (view_.CriteriaListCount() > 0)
    for (const std::string& name : view_.CriteriaLists()) lstCL->AddItem(name);
  if (view_.ExternalCLCount() > 0)
    for (const std::string& name : view_.ExternalCLs()) lstCL->AddItem(name);
  // HasSelectedNode is asked first, so the parent's text is read only when a node is selected.
  if (view_.HasSelectedNode() && view_.SelectedNodeParentText() == resources::LoadResString(17)) {
    const std::string active = view_.ActiveNode();
    for (int32_t i = 0; i < lstCL->ListCount(); ++i)
      if (lstCL->List(i) == active) lstCL->setSelected(i, true);
  }
}

// Works as LoadCL does, with string 15 as the parent's text, but stops at the first entry of that
// name and makes it the current item too.
void frmPrintSettings::LoadPics() {
  lstPictures->Clear();
  if (view_.PicturesCount() > 0)
    for (const std::string& name : view_.Pictures()) lstPictures->AddItem(name);
  if (view_.HasSelectedNode() && view_.SelectedNodeParentText() == resources::LoadResString(15)) {
    const std::string active = view_.ActiveNode();
    for (int32_t i = 0; i < lstPictures->ListCount(); ++i)
      if (lstPictures->List(i) == active) {
        // The current item of a multi-select list is chosen too.
        lstPictures->setListIndex(i);
        lstPictures->setSelected(i, true);
        break;
      }
  }
}

bool frmPrintSettings::HasTab(const std::string& key) const {
  return std::find(tabKeys_.begin(), tabKeys_.end(), key) != tabKeys_.end();
}

// Strip position k always stands for tabKeys_[k], so each change to the keys must be followed by
// this call. A selected key that is not shown falls back to position 0.
void frmPrintSettings::ShowTabs(const std::string& selected) {
  TabStrip1->setTabs(int16_t(tabKeys_.size()));
  for (size_t k = 0; k < tabKeys_.size(); ++k) TabStrip1->setTabCaption(int16_t(k), TabCaption(tabKeys_[k]));
  auto it = std::find(tabKeys_.begin(), tabKeys_.end(), selected);
  TabStrip1->setTab(int16_t(it == tabKeys_.end() ? 0 : it - tabKeys_.begin()));
}

// Keeps the selection by key, not by position: with general and cl shown and cl selected at 1,
// inserting dt at 1 moves cl to 2, and ShowTabs finds it there. A key already shown is left where
// it is, and a position past the end means the end.
void frmPrintSettings::InsertTab(const std::string& key, size_t position) {
  if (HasTab(key)) return;
  const std::string selected = tabKeys_.at(size_t(TabStrip1->Tab()));
  tabKeys_.insert(tabKeys_.begin() + std::ptrdiff_t(std::min(position, tabKeys_.size())), key);
  ShowTabs(selected);
}

void frmPrintSettings::RemoveTab(const std::string& key) {
  auto it = std::find(tabKeys_.begin(), tabKeys_.end(), key);
  if (it == tabKeys_.end()) return;
  // Copied before the erase, which shifts the positions and would make a later lookup find another
  // key.
  std::string selected = tabKeys_.at(size_t(TabStrip1->Tab()));
  tabKeys_.erase(it);
  // Removing the selected tab goes back to the general one; removing another keeps the selection.
  if (selected == key) selected = "general";
  ShowTabs(selected);
}

bool frmPrintSettings::SelectTab(const std::string& key) {
  auto it = std::find(tabKeys_.begin(), tabKeys_.end(), key);
  if (it == tabKeys_.end()) return false;
  TabStrip1->setTab(int16_t(it - tabKeys_.begin()));
  return true;
}

// The section handlers go on past any error without reporting it.
void frmPrintSettings::chkDTSummary_Click() {
  try {
    if (Checked(*chkDTSummary)) InsertTab("dt", 1);
    else RemoveTab("dt");
  } catch (...) {}
}

void frmPrintSettings::chkCL_Click() {
  try {
    // With three tabs shown and cl not among them, they are general, dt and picture, so position 2
    // puts cl ahead of picture. With fewer tabs it goes at the end.
    if (Checked(*chkCL)) InsertTab("cl", tabKeys_.size() == 3 ? 2 : tabKeys_.size());
    else RemoveTab("cl");
  } catch (...) {}
}

void frmPrintSettings::chkPictures_Click() {
  try {
    if (Checked(*chkPictures)) InsertTab("picture", tabKeys_.size());
    else RemoveTab("picture");
  } catch (...) {}
}

void frmPrintSettings::TabStrip1_Click() {
  const int16_t tab = TabStrip1->Tab();
  // A position outside tabKeys_ leaves the page in front as it is.
  if (tab < 0 || size_t(tab) >= tabKeys_.size()) return;
  const std::string& key = tabKeys_[size_t(tab)];
  forms::Frame* page = key == "general"   ? frameGeneral.get()
                       : key == "dt"      ? frameDTSummary.get()
                       : key == "cl"      ? frameCL.get()
                       : key == "picture" ? framePictures.get()
                                          : nullptr;
  if (!page) return;
  page->ZOrder(0);
  // The pages' group boxes would show through one another.
  for (forms::Frame* p : {frameGeneral.get(), frameDTSummary.get(), frameCL.get(), framePictures.get()})
    p->setVisible(p == page);
  // A plain pointer to a frame that the form's own shared pointers keep alive.
  front_ = page;
}

void frmPrintSettings::cmdOK_Click() {
  print_.mblnPrint_DTSummary = Checked(*chkDTSummary);
  print_.mblnPrint_DT_Thumbnail = Checked(*chkDTThumbNail);
  for (const PropertyBox& p : kProperties) print_.*p.member = Checked((*chkProp)(p.index));
  print_.mblnPrint_intID = true;
  // Both lists are emptied first, so a section left unchecked prints no names even if entries are
  // still selected in its list.
  print_.mcolPrintCL.clear();
  if (Checked(*chkCL))
    for (int32_t i = 0; i < lstCL->ListCount(); ++i)
      if (lstCL->Selected(i)) print_.mcolPrintCL.push_back(lstCL->List(i));
  print_.mcolPrintPics.clear();
  if (Checked(*chkPictures))
    for (int32_t i = 0; i < lstPictures->ListCount(); ++i)
      if (lstPictures->Selected(i)) print_.mcolPrintPics.push_back(lstPictures->List(i));
  // Must be set before Unload, or Form_Unload would take this for a cancel.
  written_ = true;
  Unload();
}

void frmPrintSettings::cmdCancel_Click() {
  print_.mblnCancelled = true;
  Unload();
}

void frmPrintSettings::cmdOK_KeyUp(int16_t& keyCode, int16_t) {
  // Sets no flag itself: written_ is still false, so Form_Unload marks the run cancelled.
  if (keyCode == kEscape) Unload();
}

void frmPrintSettings::Form_Unload(int16_t& cancel) {
  // The base handler runs first because it may refuse the unload; a form that stays open must not
  // mark the run cancelled.
  forms::Form::Form_Unload(cancel);
  // Escape on OK and the close box count as Cancel: printing must not go
  // on with the previous run's choices unasked.
  if (!cancel && !written_) print_.mblnCancelled = true;
}

}  // namespace designer
