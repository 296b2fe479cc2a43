/*
 * Runs the properties pane: a list of captions and values for the selected decision, with one
 * editor shared by the rows. LoadProperties fills the list from the decision, and ChangeProperty
 * writes one value back and then shows what the decision really holds. While mblnLoading is set,
 * ChangeProperty and ChangeListValue return at once, so values the pane fills in itself are not
 * taken for user edits. Rows are found by caption, and their tag holds the row number. Most steps
 * are trapped one by one, so a failure in one does not stop those after it.
 */
#include "properties/CvProperties.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "properties/PropertyRows.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "resources/StringTable.h"

namespace designer {

using automation::CStr;
using automation::Variant;

namespace {

constexpr const char* kBand = "barProperties";
constexpr int32_t kWindowCaption = 11;
constexpr int32_t kAddPicture = 16;
// Place in the list, counted from 1, directly behind Default Value, the eighth row the constructor
// adds. It has to move if rows are put in or taken out above it.
constexpr int32_t kHelpPosition = 9;

// A row constant is also the id of its caption in the string table, so the two must be changed
// together.
std::string Caption(int32_t row) { return resources::LoadResString(row); }

std::string Src(const char* name) { return std::string("CvProperties.") + name; }

// Runs f; error 35601 (no such row) is passed over, any other is reported.
template <class F>
void SkipMissingRow(const std::string& source, F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    if (e.Number() != 35601) ReportError(e, source);
  } catch (const std::exception& e) {
    // Exceptions that are not automation errors carry no number of their own and are reported as
    // 51.
    ReportError(automation::Error(51, "", e.what()), source);
  }
}

}  // namespace

// Null both without a decision manager and without a selection, so callers must check before use.
std::shared_ptr<CmDecisionItem> SelectedDecision() {
  CmDecisionManager* decisions = ApplicationDecisions();
  return decisions ? decisions->Selected() : nullptr;
}

std::string RowText(CmDecisionItem& d, int32_t row) { return GetRowTexts(d, row).display; }

CvProperties::CvProperties(IPropertiesHost& host) : host_(host) {
  const std::string source = Src("Class_Initialize");
  Trap(source, [&] {
    // The pointer is set before Load runs, so a failed Load still leaves a form to work with. Only
    // a form that could not be created leads to the raise below.
    frmProperties_ = std::make_shared<frmProperties>(host_.Bars());
    frmProperties_->Load();
  });
  if (!frmProperties_) automation::Raise(automation::errObjectNotSet);
  frmProperties& w = *frmProperties_;
  mTab = w.TabStrip1;
  mTimer = w.tmrTick;
  mlvwProp = w.lvwProp;
  mcmdApply = w.cmdApply;
  mrtbHeading = w.rtbHeading;
  mtvwOptions = w.tvwOptions;
  maeeEdit = w.aeeEdit;
  Trap(source, [&] { maeeEdit->setBorderStyle(0); });
  mcmdAdd = w.cmdAdd;
  mcmdRemove = w.cmdRemove;
  txtSpace = w.txtSpace;
  mlvwProp->setVisible(false);

  mTab->Click.connect([this] { mTab_Click(); });
  mTab->BeforeClick.connect([this](int16_t& cancel) { mTab_BeforeClick(cancel); });
  mTab->KeyDown.connect([this](int16_t& k, int16_t s) { mTab_KeyDown(k, s); });
  mTab->MouseDown.connect([this](int16_t, int16_t, float, float) { mTab_MouseDown(); });
  // A user's click goes through RowClicked, which also moves the focus to the editor.
  // SelectProperty calls mlvwProp_ItemClick directly and leaves the focus alone.
  mlvwProp->ItemClick.connect([this](forms::ListItem& item) { RowClicked(item); });
  mlvwProp->GotFocus.connect([this] { mlvwProp_GotFocus(); });
  mlvwProp->KeyUp.connect([this](int16_t& k, int16_t s) { mlvwProp_KeyUp(k, s); });
  mlvwProp->MouseDown.connect([this](int16_t, int16_t, float, float) { mlvwProp_MouseDown(); });
  maeeEdit->KeyedButtonClick.connect([this](const forms::EntryButton& b) { maeeEdit_ButtonClick(b); });
  maeeEdit->Click.connect([this] { maeeEdit_Click(); });
  maeeEdit->KeyDown.connect([this](int16_t& k, int16_t s) { maeeEdit_KeyDown(k, s); });
  maeeEdit->KeyPress.connect([this](int16_t& k) { maeeEdit_KeyPress(k); });
  maeeEdit->MouseDown.connect([](int16_t, int16_t, float, float) {
    PassOver("without the control wizard there is no window to bring up", [] { IsBuilderRunning(true); });
  });
  ConnectHeadingAndOptions();
  w.GTMsgHook1->ScrollMessage.connect([this](int32_t m, int32_t p) { GTMsgHook1_Message(m, p); });
  mTimer->TimerEvent.connect([this] { ICcrpTimerNotify_Timer(); });

  // This order is the order of the list, and kHelpPosition relies on it. Minimum and Maximum are
  // left out because LoadProperties adds them for numeric controls only.
  for (int32_t row : {rowBuild, rowInputInterface, rowID, rowControlName, rowDisplayedControls, rowControlCaption,
                      rowPicture, rowDefaultValue, rowHelpID, rowHelpURL, rowLeft, rowTop, rowSize}) {
    const std::string value = row == rowInputInterface ? gstrRadio : row == rowHelpID ? "0" : "";
    AddProperty(Caption(row), row, value, 0);
  }
  Trap(source, [&] { frmProperties_->Resize(); });
  ClearTreeView();
}

CvProperties::~CvProperties() {
  PassOver("a window unloaded already needs no unloading", [&] {
    // The form may have been closed earlier, so only a loaded one is unloaded.
    if (frmProperties_ && frmProperties_->Loaded()) frmProperties_->Unload();
  });
}

// The caption serves as the key. A row that is not in the list raises an error, so callers wrap
// the call in a trap that reports it or passes it over.
std::shared_ptr<forms::ListItem> CvProperties::RowItem(int32_t row) const {
  return mlvwProp->ListItems().Item(Variant(Caption(row)));
}

std::shared_ptr<forms::ListItem> CvProperties::ItemAt(int16_t position) const {
  // A numeric Variant selects by position, where the string in RowItem selects by key.
  return mlvwProp->ListItems().Item(Variant(int32_t(position)));
}

void CvProperties::SetRowValue(int32_t row, const std::string& text) { RowItem(row)->setSubItems(1, text); }

// An absent row and an empty value both give "", so the result cannot tell them apart.
std::string CvProperties::RowValue(int32_t row) const {
  std::string value;
  PassOver("a row not in the list has no value", [&] { value = RowItem(row)->SubItems(1); });
  return value;
}

// Adds a row or updates the one already there. 35602 and 457 mean that the key exists and are
// passed over; the second part then finds the row by caption, old or new, and sets its tag and
// value. Positions below 1 are passed on as 0.
void CvProperties::AddProperty(const std::string& caption, int32_t row, const std::string& value, int16_t position) {
  const std::string source = Src("AddProperty");
  try {
    mlvwProp->ListItems().Add(position < 1 ? 0 : position, caption, caption);
  } catch (const automation::Error& e) {
    if (e.Number() != 35602 && e.Number() != 457) ReportError(e, source);
  }
  Trap(source, [&] {
    std::shared_ptr<forms::ListItem> item = mlvwProp->ListItems().Item(Variant(caption));
    item->setTag(std::to_string(row));
    item->setSubItems(1, value);
  });
}

void CvProperties::RemoveProperty(const std::string& caption) {
  try {
    mlvwProp->ListItems().Remove(Variant(caption));
  } catch (const automation::Error& e) {
    // Removing a row that is not there is no error, which lets LoadProperties take out both help
    // rows without looking first.
    if (e.Number() != 35601) ReportError(e, Src("RemoveProperty"));
  }
}

void CvProperties::Refresh() {
  PassOver("a pane not built yet has nothing to refresh", [&] { frmProperties_->Refresh(); });
}

void CvProperties::SetCaption(const std::string& name) {
  PassOver("the caption is only shown", [&] {
    const std::string window = resources::LoadResString(kWindowCaption);
    forms::CommandBars* bars = host_.Bars();
    if (!bars) return;
    // For a decision "Q1" the title reads "Q1 : " followed by the window's own caption; without a
    // name it is that caption alone.
    bars->Bands(kBand).setCaption(name.empty() ? window : name + " : " + window);
  });
}

void CvProperties::ClearProperties() {
  if (!mblnShown) return;
  Trap(Src("ClearProperties"), [&] {
    // Only the value column is emptied; the rows and their tags stay for the next load.
    for (const auto& item : mlvwProp->ListItems().All()) item->setSubItems(1, "");
  });
}

// Empties and hides the whole pane, the list included. The two change flags are dropped as well,
// so pending edits of the options or the heading do not count as changes of the next decision.
void CvProperties::Clear() {
  const std::string source = Src("Clear");
  ClearProperties();
  ClearTreeView();
  Trap(source, [&] {
    for (const std::shared_ptr<forms::Control>& c : std::initializer_list<std::shared_ptr<forms::Control>>{
             mlvwProp, maeeEdit, mtvwOptions, mcmdApply, mrtbHeading, mcmdAdd, mcmdRemove})
      c->setVisible(false);
  });
  Trap(source, [&] { maeeEdit->setText(""); });
  Trap(source, [&] { txtSpace->setVisible(false); });
  mblnOptsActsChanged = false;
  mblnHeadingChanged = false;
  if (mblnShown)
    Trap(source, [&] {
      maeeEdit->Clear();
      maeeEdit->RemoveButtons();
    });
}

void CvProperties::LoadProperties() {
  const std::string source = Src("LoadProperties");
  // Each step runs by itself, so a row that is missing does not keep the others from being filled.
  // A return inside a step leaves that step only.
  const auto step = [&](auto&& f) { SkipMissingRow(source, f); };
  mblnLoading = true;
  step([&] { maeeEdit->setText(""); });
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  if (!d) {
    Clear();
    step([&] { mlvwProp->setVisible(false); });
    return;
  }
  step([&] { SetCaption(d->strID()); });
  step([&] { SetRowValue(rowID, RowText(*d, rowID)); });
  step([&] { SetRowValue(rowControlName, RowText(*d, rowControlName)); });
  step([&] {
    // Info and Done pages have no caption.
    if (d->intControl() == ctlInfo || d->intControl() == ctlDone) d->setCaption("");
    SetRowValue(rowControlCaption, RowText(*d, rowControlCaption));
  });
  step([&] { SetRowValue(rowInputInterface, RowText(*d, rowInputInterface)); });
  step([&] { SetRowValue(rowDefaultValue, RowText(*d, rowDefaultValue)); });
  step([&] { SetRowValue(rowPicture, RowText(*d, rowPicture)); });
  step([&] { SetRowValue(rowDisplayedControls, RowText(*d, rowDisplayedControls)); });
  step([&] {
    if (IsNumericControl(d->intControl())) {
      // The flag mirrors whether the two rows are in the list and must change together with them.
      // The first numeric decision adds the rows, a following numeric one only gets new values,
      // and the next non-numeric one removes them.
      if (!mblnHasMinMax) {
        AddProperty(Caption(rowMinimum), rowMinimum, d->Min(), 0);
        AddProperty(Caption(rowMaximum), rowMaximum, d->Max(), 0);
        mblnHasMinMax = true;
      } else {
        SetRowValue(rowMinimum, d->Min());
        SetRowValue(rowMaximum, d->Max());
      }
    } else if (mblnHasMinMax) {
      RemoveProperty(Caption(rowMinimum));
      RemoveProperty(Caption(rowMaximum));
      mblnHasMinMax = false;
    }
  });
  step([&] {
    const int32_t target = host_.FileType();
    if (target < 0 || target > 3) return;
    // Both rows are taken out and put back at the same place, so the later insert ends up on top.
    // For target 0 the URL goes to 9, then the ID goes to 9 and moves the URL to 10, which is the
    // order the constructor used. Target 1 keeps the URL only, 2 and 3 the ID only. A target
    // outside 0 to 3 leaves the rows as they are.
    RemoveProperty(Caption(rowHelpID));
    RemoveProperty(Caption(rowHelpURL));
    // 3 is the desktop file for a calling application: it acts as 2.
    if (target == 0 || target == 1)
      AddProperty(Caption(rowHelpURL), rowHelpURL, RowText(*d, rowHelpURL), kHelpPosition);
    if (target == 0 || target >= 2) AddProperty(Caption(rowHelpID), rowHelpID, RowText(*d, rowHelpID), kHelpPosition);
  });
  for (int32_t row : {rowLeft, rowTop, rowSize}) step([&] { SetRowValue(row, RowText(*d, row)); });
  step([&] { LoadHeading(d->Heading()); });
  step([&] { LoadOptionsAndActions(); });
  // Reset after the heading is loaded, so that text put there by the load does not count as the
  // user's change.
  mblnHeadingChanged = false;
  step([&] { mTab_Click(); });
  step([&] { frmProperties_->Resize(); });
  mblnLoading = false;
}

void CvProperties::LoadInputInterfaces() {
  PassOver("a list not built yet is filled when it is", [&] {
    maeeEdit->Clear();
    for (const std::string* name :
         {&gstrCheck, &gstrCombo, &gstrDCombo, &gstrCommand, &gstrDone, &gstrInfo, &gstrList, &gstrDList,
          &gstrMultiList, &gstrNumBox, &gstrRealNumBox, &gstrRadio, &gstrStringBox})
      maeeEdit->AddItem(*name);
    // File types 2 and 3 offer three more interfaces, the two sliders and the text area, at the
    // end of the list.
    const int32_t target = host_.FileType();
    if (target == 2 || target == 3)
      for (const std::string* name : {&gstrNumSlide, &gstrSlide, &gstrTextArea}) maeeEdit->AddItem(*name);
  });
}

// Fills the editor's list with the other members of the decision's group. Without a decision or a
// group the list is left empty, since it is cleared first.
void CvProperties::LoadIncluded() {
  Trap(Src("LoadIncluded"), [&] {
    maeeEdit->Clear();
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    if (!d || !d->Group()) return;
    CmDecisionManager* decisions = ApplicationDecisions();
    // The decision's own name is worked out by the same function as the names of the entries, so
    // the comparison that leaves it out of the list holds.
    const std::string self = GetDecisionName(std::to_string(d->intID()));
    for (const auto& entry : *d->Group()) {
      const std::string stored = EntryText(entry.item);
      const std::string name = GetDecisionName(stored);
      if (name == self) continue;
      // An entry whose decision no longer exists is shown with its stored text, so that it can
      // still be seen in the list.
      maeeEdit->AddItem(decisions && decisions->Exists(Variant(stored)) ? name : stored);
    }
  });
}

// Appends to the editor's list without clearing it, unlike LoadIncluded, so earlier entries stay
// in front.
void CvProperties::LoadNotIncluded() {
  Trap(Src("LoadNotIncluded"), [&] {
    LinesPtr names = GetNotIncluded(SelectedDecision());
    if (names)
      for (const auto& entry : *names) maeeEdit->AddItem(EntryText(entry.item));
  });
}

void CvProperties::LoadPictures() {
  Trap(Src("LoadPictures"), [&] {
    for (const std::string& text : host_.PictureNodes()) maeeEdit->AddItem(text);
    // The picture nodes can include the tree's Add entry, which is no picture. It is found by its
    // caption and taken out; a negative result means it was not there.
    const int32_t at = maeeEdit->FindItem(Caption(kAddPicture));
    if (at >= 0) maeeEdit->RemoveItem(at);
  });
}

// Does nothing during a load, for the ID row, or while another property is being set, which keeps
// a write from starting a second one through the pane's own events.
void CvProperties::ChangeProperty(int32_t row, const Variant& value) {
  if (mblnLoading || row == rowID || gblnSettingProperty) return;
  const std::string source = Src("ChangeProperty");
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  Trap(source, [&] { SetProperty(d, row, value); });
  if (!d) return;
  // The row shows what the decision holds: a refused or failed write shows
  // the stored value, not the typed text.
  Trap(source, [&] { SetRowValue(row, RowText(*d, row)); });
  // A new name shows in several places: the canvas, the editor, the pane's title and the displayed
  // controls. Each is read from the decision after the write, so a refused name brings the old one
  // back everywhere.
  if (row == rowControlName) {
    Trap(source, [&] {
      ICanvasView* canvas = ApplicationCanvas();
      if (canvas && canvas->mblnLoaded && canvas->PlotboardControl()) canvas->PlotboardControl()->UpdateCanvas();
    });
    Trap(source, [&] { maeeEdit->setText(d->strID()); });
    Trap(source, [&] { SetCaption(d->strID()); });
    Trap(source, [&] { SetRowValue(rowControlName, d->strID()); });
    Trap(source, [&] { SetRowValue(rowDisplayedControls, RowText(*d, rowDisplayedControls)); });
  } else if (row == rowInputInterface) {
    Trap(source, [&] {
      // value is the interface's display name and is turned into its code. Info and Done blank the
      // caption and default rows; the step below then shows whatever default the decision holds.
      const int16_t code = ControlStrToInt(CStr(value));
      if (code == ctlInfo || code == ctlDone) {
        SetRowValue(rowControlCaption, "");
        SetRowValue(rowDefaultValue, "");
      }
    });
    Trap(source, [&] { SetRowValue(rowDefaultValue, RowText(*d, rowDefaultValue)); });
  }
}

// Changes the pane only and writes nothing to the decision. It does not look at
// gblnSettingProperty, so it also works while a property is being set.
void CvProperties::ChangeListValue(int32_t row, const Variant& value) {
  if (mblnLoading || row == rowID) return;
  Trap(Src("ChangeListValue"), [&] {
    const std::string text = CStr(value);
    SetRowValue(row, text);
    if (maeeEdit->Visible()) maeeEdit->setText(text);
  });
}

void CvProperties::SaveCurrProperty() {
  PassOver("the commit reports its own failures", [&] {
    if (!maeeEdit->Visible()) return;
    // Commits by playing the Return key, so a value saved from code takes the same path as one the
    // user confirms. A hidden editor means there is nothing to commit.
    int16_t key = 13;
    maeeEdit_KeyDown(key, 0);
  });
}

void CvProperties::SelectProperty(const std::string& caption) {
  PassOver("a caption not in the list selects no row", [&] {
    std::shared_ptr<forms::ListItem> item = mlvwProp->ListItems().Item(Variant(caption));
    mlvwProp->setSelectedItem(item);
    mlvwProp_ItemClick(*item);
  });
}

void CvProperties::mlvwProp_ItemClick(forms::ListItem& item) {
  const std::string source = Src("mlvwProp_ItemClick");
  bool running = false;
  // Row clicks are ignored while the control wizard runs; false asks for its state without
  // bringing its window up.
  Trap(source, [&] { running = IsBuilderRunning(false); });
  if (running) return;
  mblnLoading = true;
  // This is the position in the list, not one of the row constants; the two differ, and positions
  // shift as rows come and go.
  mintCurrentRow = int16_t(item.Index());
  // ItemSelect fills the editor, which must not be taken for an edit. The trap makes sure that
  // mblnLoading is cleared even if this fails.
  Trap(source, [&] { ItemSelect(mintCurrentRow); });
  mblnLoading = false;
  Trap(source, [&] { mlvwProp->Refresh(); });
}

void CvProperties::RowClicked(forms::ListItem& item) {
  mlvwProp_ItemClick(item);
  // The keys typed after the click go to the value, not to the list, which
  // would move the selection to the row whose caption starts with the key.
  // The click shows that the list is on the screen, also in a pane that the
  // layout of the last run put there.
  PassOver("an editor not shown yet takes no focus", [&] {
    if (maeeEdit->Visible()) maeeEdit->SetFocus();
  });
}

// The row still holds the value last shown for the decision, so copying it back drops what was
// typed. Without a selected row the editor is only hidden.
void CvProperties::CancelEdit() {
  PassOver("an editor not shown has no edit to cancel", [&] {
    HideEditor();
    if (std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem()) maeeEdit->setText(selected->SubItems(1));
  });
}

void CvProperties::mlvwProp_GotFocus() {
  PassOver("an editor not shown yet takes no focus", [&] {
    // Passes the focus on to the editor, but not during a load, when the editor is still being
    // filled.
    if (maeeEdit->Visible() && !mblnLoading) maeeEdit->SetFocus();
  });
}

void CvProperties::mlvwProp_KeyUp(int16_t&, int16_t) {
  PassOver("an editor not shown yet takes no focus", [&] {
    std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
    if (!selected) return;
    // By the time a key is released the list has moved its selection, so the editor follows arrow
    // keys to the new row and then takes the focus.
    ItemSelect(int16_t(selected->Index()));
    maeeEdit->SetFocus();
  });
}

void CvProperties::mlvwProp_MouseDown() {
  PassOver("without the control wizard there is no window to bring up", [&] {
    // With the wizard running, true brings its window up. The editor is then hidden and the
    // pending events are handled at once, so the pane is up to date on the screen before the click
    // goes on.
    if (!IsBuilderRunning(true)) return;
    HideEditor();
    forms::DoEvents();
  });
}

// txtSpace is shown and hidden along with the editor, so both go together.
void CvProperties::HideEditor() {
  maeeEdit->setVisible(false);
  txtSpace->setVisible(false);
}

}  // namespace designer
