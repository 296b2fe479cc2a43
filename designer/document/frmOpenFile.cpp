/*
 * Builds a modal dialog whose three page frames lie over each other in the same spot, with a tab
 * strip choosing the one shown. The constructor makes and wires the controls, and loading then
 * fills in texts, the file type, folders and recent paths. The keys in tabKeys_ follow the tabs
 * position by position, so tab changes and the Open button find their page by key, not by a fixed
 * number. Each answer is stored in public members before the dialog hides, for the caller to read
 * afterwards.
 */
#include "document/frmOpenFile.h"

#include <algorithm>

#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "forms/Picture.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kSource = "frmOpenFile";
constexpr const char* kDesignPattern = "*.pwv";
constexpr const char* kAllPattern = "*.*";
constexpr int32_t kCaption = 13340;
constexpr int32_t kDescription = 13347;
constexpr int32_t kBoth = 13342, kPWQ = 13343, kRVQ = 13344;
// The order fixes the list positions that cboFileFilter_Change tests: entry 0 goes with
// kDesignPattern and entry 1 with kAllPattern.
constexpr int32_t kFilters[] = {12020, 12028};
// The icon of each compile target, from the tool bitmaps.
constexpr int32_t kTargetIcon = 1303;

struct Tab {
  const char* key;
  int32_t caption;
};
// Supplies captions only. The order of the tabs on the strip comes from tabKeys_.
constexpr Tab kTabs[] = {{"new", 13362}, {"open", 13363}, {"recent", 13364}};

std::string Res(int32_t id) { return resources::LoadResString(id); }

// A key without a table entry becomes its own caption.
std::string TabCaption(const std::string& key) {
  for (const Tab& t : kTabs)
    if (key == t.key) return Res(t.caption);
  return key;
}

std::shared_ptr<forms::Frame> Page(forms::Control& parent, const char* name) {
  return Panel(parent, name, 360, 600, 5535, 3615);
}

// The folder of a path on the platform; no separator is doubled.
std::string Join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Whether the folder lies on the mount point.
bool OnDrive(const std::string& drive, const std::string& folder) {
  // The root needs its own test: for "/home" the general one would look for a "/" after the first
  // character, find "h" and answer false.
  if (drive == "/") return !folder.empty() && folder[0] == '/';
  // The prefix must end at a folder boundary: "/mnt/usb" holds "/mnt/usb" and "/mnt/usb/a" but not
  // "/mnt/usb2".
  return folder.rfind(drive, 0) == 0 && (folder.size() == drive.size() || folder[drive.size()] == '/');
}

}  // namespace

// The host is kept by reference, so it must outlive the dialog.
frmOpenFile::frmOpenFile(IOpenFileHost& host) : host_(host) {
  setName("frmOpenFile");
  setBorderStyle(3);
  setVisible(false);
  setStartUpPosition(1);
  setClientSize(6240, 5025);
  TabStrip1 = Place<forms::TabStrip>(*this, "TabStrip1", 120, 120, 6015, 4335);
  TabStrip1->Click.connect([this] { TabStrip1_Click(); });
  TabStrip1->KeyUp.connect([this](int16_t& key, int16_t shift) { TabStrip1_KeyUp(key, shift); });

  frameNew = Page(*this, "frameNew");
  PlaceAll(*frameNew, {
                          {lblDescription, "lblDescription", 120, 0, 5295, 975},
                          {frameFileType, "frameFileType", 0, 1200, 5535, 2415},
                      });
  lblDescription->setWordWrap(true);
  PlaceAll(*frameFileType, {
                               {optBoth, "optBoth", 840, 360, 4455, 615},
                               {optPWQ, "optPWQ", 840, 1080, 4455, 495},
                               {optRVQ, "optRVQ", 840, 1680, 4455, 495},
                           });
  optBoth->setValue(true);
  optBoth->KeyUp.connect([this](int16_t& key, int16_t shift) { optBoth_KeyUp(key, shift); });
  PlaceAll(*frameFileType, {
                               {imgBoth, "imgBoth", 240, 360, 480, 480},
                               {imgPWQ, "imgPWQ", 240, 1080, 240, 240},
                               {imgRVQ, "imgRVQ", 240, 1800, 240, 240},
                           });
  imgBoth->setStretch(true);
  for (auto* img : {imgBoth.get(), imgPWQ.get(), imgRVQ.get()}) {
    // The size is read before the picture is set and restored by Move, so the image keeps its
    // layout size whatever the picture measures. A picture that can't be loaded or decoded is
    // skipped and the dialog is still built.
    const float w = img->Width(), h = img->Height();
    try {
      img->setPicture(forms::DecodePicture(resources::LoadResPicture(kTargetIcon)));
    } catch (...) {}
    img->Move(img->Left(), img->Top(), w, h);
  }

  frameOpen = Page(*this, "frameOpen");
  PlaceAll(*frameOpen, {
                           {lblDrive, "lblDrive", 120, 120, 495, 255, "Disk:"},
                           {Drive1, "Drive1", 720, 120, 1500, 315},
                       });
  Drive1->Change.connect([this] { Drive1_Change(); });
  PlaceAll(*frameOpen, {
                           {lblFilter, "lblFilter", 2280, 150, 1080, 255, "Files of Type:"},
                           {cboFileFilter, "cboFileFilter", 3390, 120, 2145, 315},
                       });
  cboFileFilter->setStyle(2);
  cboFileFilter->Click.connect([this] { cboFileFilter_Click(); });
  cboFileFilter->Change.connect([this] { cboFileFilter_Change(); });
  Dir1 = Place<forms::DirListBox>(*frameOpen, "Dir1", 0, 480, 2415, 2790);
  Dir1->Change.connect([this] { Dir1_Change(); });
  File1 = Place<forms::FileListBox>(*frameOpen, "File1", 2520, 480, 3015, 2820);
  File1->DblClick.connect([this] { File1_DblClick(); });

  frameRecent = Page(*this, "frameRecent");
  lvwRecent = Place<forms::ListView>(*frameRecent, "lvwRecent", 0, 0, 5535, 3615);
  lvwRecent->setView(forms::lvwReport);
  lvwRecent->setHideColumnHeaders(true);
  // Starts as wide as the list; a wider path widens it.
  lvwRecent->ColumnHeaders().Add(0, "", "", lvwRecent->Width());
  lvwRecent->DblClick.connect([this] { lvwRecent_DblClick(); });

  cmdOpen = Place<forms::CommandButton>(*this, "cmdOpen", 3840, 4560, 1095, 375);
  cmdOpen->setDefault(true);
  cmdOpen->Click.connect([this] { cmdOpen_Click(); });
  cmdCancel = Place<forms::CommandButton>(*this, "cmdCancel", 5040, 4560, 1095, 375);
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  // Shares the place of cmdCancel and stays hidden, yet Position takes the height of the form from
  // its lower edge.
  cmdHelp = Place<forms::CommandButton>(*this, "cmdHelp", 5040, 4560, 1095, 375);
  cmdHelp->setVisible(false);

  // Must be filled before ShowTabs, which takes the number of tabs and their captions from it.
  tabKeys_ = {"new", "open", "recent"};
  ShowTabs("new");
}

void frmOpenFile::Form_Load() {
  Trap(kSource, [&] {
    setCaption(Res(kCaption));
    cmdOpen->setCaption(Res(13012));
    cmdCancel->setCaption(Res(13001));
    cmdHelp->setCaption(Res(13020));
    frameFileType->setCaption(Res(13341));
    optBoth->setCaption(Res(kBoth));
    optPWQ->setCaption(Res(kPWQ));
    optRVQ->setCaption(Res(kRVQ));
    lblDescription->setCaption(Res(kDescription));
    for (size_t k = 0; k < tabKeys_.size(); ++k) TabStrip1->setTabCaption(int16_t(k), TabCaption(tabKeys_[k]));
  });
  Trap(kSource, [&] {
    // All three are cleared first, so a file type outside 0 to 3 leaves none chosen; SetFileType
    // then reads that as 0. Types 2 and 3 share optRVQ, which SetFileType gives back as 2.
    for (auto* opt : {optBoth.get(), optPWQ.get(), optRVQ.get()}) opt->setValue(false);
    switch (host_.FileType()) {
      case 0: optBoth->setValue(true); break;
      case 1: optPWQ->setValue(true); break;
      case 2:
      case 3: optRVQ->setValue(true); break;
      default: break;
    }
    for (auto* opt : {optBoth.get(), optPWQ.get(), optRVQ.get()}) opt->setEnabled(true);
  });
  Trap(kSource, [&] {
    cboFileFilter->Clear();
    for (int32_t id : kFilters) {
      const std::string filter = Res(id);
      // Keeps the part before the first bar, so "Text|*.x" shows as "Text". Without a bar, find
      // gives npos and substr keeps the whole text.
      cboFileFilter->AddItem(filter.substr(0, filter.find('|')));
    }
    cboFileFilter->setListIndex(0);
  });
  const std::string folder = host_.CurrentPath();
  // Without a current folder the lists stay at the process's own.
  if (!folder.empty()) {
    // The folder is set before the drive, so that Drive1_Change finds it on that drive and leaves
    // it; the other way round the list could jump to the mount point.
    Trap(kSource, [&] { Dir1->setPath(folder); });
    Trap(kSource, [&] { File1->setPattern(kDesignPattern); });
    Trap(kSource, [&] { File1->setPath(folder); });
    Trap(kSource, [&] { Drive1->setDrive(folder); });
  } else {
    Trap(kSource, [&] { File1->setPattern(kDesignPattern); });
  }
  Trap(kSource, [&] {
    lvwRecent->ListItems().Clear();
    auto column = lvwRecent->ColumnHeaders().Item(automation::Variant(int32_t(1)));
    for (const std::string& path : host_.GetMRU()) {
      // The first empty entry ends the list, so entries must be filled from the front without
      // gaps.
      if (path.empty()) break;
      lvwRecent->ListItems().Add(0, "", path);
      // The column only grows, ending at the widest path plus 100. From 5535, a path measuring
      // 6000 widens it to 6100, and a later one of 5400 changes nothing.
      const float wide = float(GetTextWidth(path) + 100);
      if (wide > column->Width()) column->setWidth(wide);
    }
  });
  forms::Form::Form_Load();
}

void frmOpenFile::setNewFileMode(bool value) {
  newFileMode_ = value;
  if (value) BringToFront(*frameNew);
  // Repeated calls add no second "new" tab; {"open", "recent"} becomes {"new", "open", "recent"}.
  if (tabKeys_.empty() || tabKeys_.front() != "new") tabKeys_.insert(tabKeys_.begin(), "new");
  ShowTabs("new");
  // Called directly so that the page in front matches the selected tab without relying on a click
  // event.
  TabStrip1_Click();
}

void frmOpenFile::setOpenFileMode(bool value) {
  openFileMode_ = value;
  if (value) BringToFront(*frameOpen);
  // Removing the first key moves "open" from position 1 to 0, so the strip has to be rebuilt
  // afterwards and the tab found again by key.
  if (!tabKeys_.empty() && tabKeys_.front() == "new") tabKeys_.erase(tabKeys_.begin());
  ShowTabs("open");
  TabStrip1_Click();
}

// Works from top to bottom: each position uses heights set just before it, so the order of the
// steps matters.
void frmOpenFile::Position() {
  constexpr int32_t kGap = 150;
  lblDescription->setHeight(float(GetTextHeight(Res(kDescription), 5295)));
  // The text is measured 360 narrower than the 4455 wide button, which counts extra lines early
  // rather than too late.
  optBoth->setHeight(float(GetTextHeight(Res(kBoth), 4095)));
  // With optBoth at 360 and a text height of 600, optPWQ starts at 360 + 600 + 150 = 1110.
  optPWQ->setTop(optBoth->Top() + optBoth->Height() + kGap);
  imgPWQ->setTop(optPWQ->Top());
  optPWQ->setHeight(float(GetTextHeight(Res(kPWQ), 4095)));
  optRVQ->setTop(optPWQ->Top() + optPWQ->Height() + kGap);
  imgRVQ->setTop(optRVQ->Top());
  optRVQ->setHeight(float(GetTextHeight(Res(kRVQ), 4095)));
  frameFileType->setHeight(optRVQ->Top() + optRVQ->Height() + kGap);
  frameFileType->setTop(lblDescription->Top() + lblDescription->Height() + kGap);
  frameNew->setHeight(frameFileType->Top() + frameFileType->Height());
  // The other pages take the height of the New page, so one strip height fits all three.
  frameOpen->setHeight(frameNew->Height());
  File1->setHeight(frameOpen->Height() - File1->Top());
  Dir1->setTop(File1->Top() + 30);
  // Computed after the top has moved, so both lists end at the lower edge of the page.
  Dir1->setHeight(frameOpen->Height() - Dir1->Top());
  frameRecent->setHeight(frameNew->Height());
  lvwRecent->setHeight(frameRecent->Height() - lvwRecent->Top());
  // A page at 600 that is 3615 high gives 4365; with the strip starting at 120, it ends at 4485,
  // which is 270 below the page.
  TabStrip1->setHeight(frameOpen->Top() + frameOpen->Height() + kGap);
  cmdOpen->setTop(TabStrip1->Top() + TabStrip1->Height() + 105);
  cmdCancel->setTop(cmdOpen->Top());
  cmdHelp->setTop(cmdOpen->Top());
  setHeight(cmdHelp->Top() + cmdHelp->Height() + 465);
}

// The tab count comes first, since captions and selection need the tabs to exist. Captions are all
// written again because a key may have changed position.
void frmOpenFile::ShowTabs(const std::string& selected) {
  TabStrip1->setTabs(int16_t(tabKeys_.size()));
  for (size_t k = 0; k < tabKeys_.size(); ++k) TabStrip1->setTabCaption(int16_t(k), TabCaption(tabKeys_[k]));
  SelectTab(selected);
}

void frmOpenFile::SelectTab(const std::string& key) {
  auto it = std::find(tabKeys_.begin(), tabKeys_.end(), key);
  // An unknown key leaves the selection as it was.
  if (it != tabKeys_.end()) TabStrip1->setTab(int16_t(it - tabKeys_.begin()));
}

std::string frmOpenFile::SelectedKey() const {
  const int16_t tab = TabStrip1->Tab();
  // A position outside the keys gives "", which matches no page in TabStrip1_Click or
  // cmdOpen_Click.
  return tab >= 0 && size_t(tab) < tabKeys_.size() ? tabKeys_[size_t(tab)] : std::string();
}

void frmOpenFile::TabStrip1_Click() {
  const std::string key = SelectedKey();
  forms::Frame* page = nullptr;
  if (key == "new") {
    page = frameNew.get();
  } else if (key == "open") {
    page = frameOpen.get();
  } else if (key == "recent") {
    page = frameRecent.get();
  }
  if (!page) return;
  BringToFront(*page);
}

void frmOpenFile::BringToFront(forms::Frame& page) {
  page.ZOrder(0);
  // The pages are borderless frames that do not paint: the ones behind
  // would show through, so only the page in front is shown.
  for (auto* other : {frameNew.get(), frameOpen.get(), frameRecent.get()})
    if (other != &page) other->setVisible(false);
  // Needed because an earlier switch to another page may have hidden this one.
  page.setVisible(true);
  front_ = &page;
}

void frmOpenFile::TabStrip1_KeyUp(int16_t& keyCode, int16_t shift) {
  // The shift state must be Ctrl alone, so Ctrl+Shift+Tab does nothing. The test for no keys also
  // keeps the remainder below from dividing by zero.
  if (keyCode != forms::vbKeyTab || shift != forms::vbCtrlMask || tabKeys_.empty()) return;
  // Wraps after the last tab: with three tabs, 0, 1, 2 and then 0 again.
  const int16_t next = int16_t((TabStrip1->Tab() + 1) % int16_t(tabKeys_.size()));
  TabStrip1->setTab(next);
}

void frmOpenFile::cboFileFilter_Click() { cboFileFilter_Change(); }

void frmOpenFile::cboFileFilter_Change() {
  switch (cboFileFilter->ListIndex()) {
    case 0: File1->setPattern(kDesignPattern); break;
    case 1: File1->setPattern(kAllPattern); break;
    default: break;
  }
  File1->Refresh();
}

void frmOpenFile::Drive1_Change() {
  // The folder list stays where it is when it already shows that drive.
  const std::string drive = Drive1->Drive();
  if (!OnDrive(drive, Dir1->Path())) Dir1->setPath(drive);
}

// Drive1_Change sets only the folder list, so the file list follows a new drive through this
// handler.
void frmOpenFile::Dir1_Change() { File1->setPath(Dir1->Path()); }

void frmOpenFile::File1_DblClick() { cmdOpen_Click(); }

void frmOpenFile::lvwRecent_DblClick() {
  // A double click while no entry is selected leaves the dialog open.
  if (lvwRecent->SelectedItem()) cmdOpen_Click();
}

void frmOpenFile::optBoth_KeyUp(int16_t& keyCode, int16_t) {
  if (keyCode == forms::vbKeyEscape) cmdCancel_Click();
}

// Writes to the host at once, before the dialog hides. Only Open on the New page gets here, so
// cancelling leaves the host's file type alone.
void frmOpenFile::SetFileType() {
  ChosenFileType = optRVQ->Value() ? 2 : optPWQ->Value() ? 1 : 0;
  host_.setFileType(ChosenFileType);
  host_.setFileTypeSet(true);
}

// Closes the dialog even when no file is chosen: Cancelled is then false with an empty FileName,
// so the caller has to test both. After the New page the empty name is the normal result.
void frmOpenFile::cmdOpen_Click() {
  const std::string key = SelectedKey();
  if (key == "new") {
    SetFileType();
    FileName.clear();
  } else if (key == "open") {
    const std::string name = File1->FileName();
    FileName = name.empty() ? std::string() : Join(Dir1->Path(), name);
  } else if (key == "recent") {
    if (auto item = lvwRecent->SelectedItem()) FileName = item->Text();
  }
  Answer(false);
}

void frmOpenFile::cmdCancel_Click() { Answer(true); }

// Hides instead of unloading, so the caller can still read the members. Cancelled is set first
// because the caller may go on as soon as the dialog is hidden.
void frmOpenFile::Answer(bool cancelled) {
  Cancelled = cancelled;
  Hide();
}

void frmOpenFile::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  forms::Form::Form_QueryUnload(cancel, unloadMode);
  // The close box answers Cancel; the caller discards the dialog.
  if (!cancel && unloadMode == forms::vbFormControlMenu) {
    // Stops the unload so that the answer survives the close box. Other unload modes pass, which
    // lets the caller discard the dialog from code.
    cancel = 1;
    Answer(true);
  }
}

}  // namespace designer
