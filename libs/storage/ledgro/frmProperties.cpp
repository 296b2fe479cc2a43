/*
 * Builds and runs the dialog that shows a document's properties on three pages and writes the
 * edited ones back. Loading clears the fields and shows the statistics of whatever Shown() finds,
 * and setDocument then binds a CLedgro and fills the remaining fields from it. OK passes the typed
 * texts to that CLedgro and writes its property sets, while Cancel just unloads. The form holds a
 * share of the CLedgro until it unloads, and KeepOpen holds the form itself while it is open.
 */
#include "ledgro/frmProperties.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

namespace {

// Adds a control to the parent, then captions and places it. A TextBox is left out of the caption
// step at compile time, so the caption passed for one is ignored.
template <class T>
std::shared_ptr<T> Place(forms::Control& parent, const char* name, const char* caption, float left, float top,
                         float width, float height) {
  auto c = parent.Add<T>(name);
  if constexpr (!std::is_same_v<T, forms::TextBox>) c->setCaption(caption);
  c->Move(left, top, width, height);
  return c;
}

// The control is not kept in a member, so these captions stay fixed once made, and they all share
// one name.
void CaptionLabel(forms::Control& parent, const char* text, float top, float width = 1300) {
  Place<forms::Label>(parent, "lblCaption", text, 120, top, width, 255);
}

}  // namespace

// Formats a file time as, for example, "Thursday, January 01, 1970 12:00 AM". A zero serial counts
// as no time and gives an empty text, which leaves the label blank.
std::string PropertiesTimeText(int64_t fileTime) {
  automation::Date d = structured::Root::FileTimeToDate(fileTime);
  if (d.serial == 0) return {};
  static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  const int64_t whole = int64_t(std::floor(d.serial));
  // Days since 30 December 1899 to a civil date.
  int64_t z = whole - 25569 + 719468;  // 25569: 1 January 1970
  // Eras are blocks of 400 years, or 146097 days. The shift for negative z makes the division
  // round down, so doe stays within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Years here start on 1 March, which puts the leap day last. For serial 25569, z is 719468, era
  // 4, doe 135080, yoe 369 and doy 306.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Counts months from March as 0. With doy 306, mp is 10, so the day is 1 and the month 10 - 9 =
  // 1.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, hence the added 1: 369 + 1600 + 1
  // = 1970.
  const int64_t year = int64_t(yoe) + era * 400 + (month <= 2);
  // Adding 7 before the second remainder keeps the index from going negative for serials below 1.
  // Serial 25569 gives 4, Thursday.
  const int weekday = int(((whole - 1) % 7 + 7) % 7);  // serial 1 was a Sunday
  int seconds = int(std::lround((d.serial - double(whole)) * 86400.0));
  // Rounding can reach 86400 in the last half second of a day. Without the limit the hour would be
  // 24 and print as 12:00 PM of the same day.
  if (seconds >= 86400) seconds = 86399;
  int hour = seconds / 3600, minute = seconds / 60 % 60;
  char text[96];
  // Hours 0 and 12 both show as 12, and hour 13 shows as 01 PM.
  std::snprintf(text, sizeof text, "%s, %s %02u, %lld %02d:%02d %s", days[weekday], months[month - 1], day,
                static_cast<long long>(year), hour % 12 == 0 ? 12 : hour % 12, minute, hour < 12 ? "AM" : "PM");
  return text;
}

std::string PropertiesSizeText(uint64_t length) {
  std::string digits = std::to_string(length), grouped;
  for (size_t k = 0; k < digits.size(); ++k) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 has 6 left at k = 1 and
    // 3 at k = 4, giving "1,234,567 bytes".
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
    grouped += digits[k];
  }
  return grouped + " bytes";
}

// Creates every control before the form is loaded, so the other methods can use the members
// without testing for null.
frmProperties::frmProperties() {
  setName("frmProperties");
  setCaption("File Properties");
  setBorderStyle(3);
  setVisible(false);
  setClientSize(6000, 6300);
  tabProperties = Add<forms::TabStrip>("tabProperties");
  tabProperties->Move(120, 60, 5760, 360);
  tabProperties->setTabs(3);
  const char* const tabCaptions[] = {"General", "Summary", "Statistics"};
  for (int16_t k = 0; k < 3; ++k) tabProperties->setTabCaption(k, tabCaptions[k]);
  tabProperties->Click.connect([this] { ShowPage(); });
  // The three frames cover the same rectangle, so ShowPage must leave just one of them visible.
  fraGeneral = Place<forms::Frame>(*this, "fraGeneral", "General", 120, 420, 5760, 5200);
  fraSummary = Place<forms::Frame>(*this, "fraSummary", "Summary", 120, 420, 5760, 5200);
  fraStatistics = Place<forms::Frame>(*this, "fraStatistics", "Statistics", 120, 420, 5760, 5200);

  forms::Frame& g = *fraGeneral;
  lblFileTitle = Place<forms::Label>(g, "lblFileTitle", "", 840, 240, 4800, 255);
  const char* const generalCaptions[] = {
      "Type:", "Location:", "Size:", "Created:", "Modified:", "Accessed:", "Printed:"};
  const char* const generalNames[] = {"lblType",     "lblLocation", "lblSize",   "lblCreated",
                                      "lblModified", "lblAccessed", "lblPrinted"};
  std::shared_ptr<forms::Label>* generalValues[] = {&lblType,     &lblLocation, &lblSize,   &lblCreated,
                                                    &lblModified, &lblAccessed, &lblPrinted};
  // The caption, name and member arrays run in parallel, so a new row must be added at the same
  // place in all three and in the count. The last row sits at 720 + 360 * 6 = 2880, above the
  // attributes at 3360.
  for (int k = 0; k < 7; ++k) {
    float top = 720 + 360 * float(k);
    CaptionLabel(g, generalCaptions[k], top);
    *generalValues[k] = Place<forms::Label>(g, generalNames[k], "", 1500, top, 4100, 255);
  }
  CaptionLabel(g, "Attributes:", 3360);
  chkReadOnly = Place<forms::CheckBox>(g, "chkReadOnly", "&Read Only", 1500, 3360, 1300, 255);
  chkHidden = Place<forms::CheckBox>(g, "chkHidden", "Hi&dden", 2900, 3360, 1300, 255);
  chkArchive = Place<forms::CheckBox>(g, "chkArchive", "&Archive", 1500, 3720, 1300, 255);
  chkSystem = Place<forms::CheckBox>(g, "chkSystem", "System", 2900, 3720, 1300, 255);

  forms::Frame& s = *fraSummary;
  const char* const summaryCaptions[] = {"&Title:",    "&Subject:", "&Author:",   "&Company:",  "&Keywords:",
                                         "C&omments:", "&E-mail:",  "&Web Page:", "&Phone No.:"};
  const char* const summaryNames[] = {"txtTitle",    "txtSubject", "txtAuthor",  "txtCompany", "txtKeywords",
                                      "txtComments", "txtEmail",   "txtWebPage", "txtPhoneNum"};
  std::shared_ptr<forms::TextBox>* boxes[] = {&txtTitle,    &txtSubject, &txtAuthor,  &txtCompany, &txtKeywords,
                                              &txtComments, &txtEmail,   &txtWebPage, &txtPhoneNum};
  // Nine rows from three parallel arrays; the last box starts at 4080 and ends at 4395, inside the
  // frame's height of 5200.
  for (int k = 0; k < 9; ++k) {
    float top = 240 + 480 * float(k);
    CaptionLabel(s, summaryCaptions[k], top);
    *boxes[k] = Place<forms::TextBox>(s, summaryNames[k], "", 1500, top, 4100, 315);
  }

  forms::Frame& t = *fraStatistics;
  const char* const statCaptions[] = {
      "Created:", "Last Saved:", "Last Printed:", "Total Edit Time:", "Revision Number:", "Application:"};
  const char* const statNames[] = {"lblDCreated", "lblDSaved", "lblDPrinted",
                                   "lblEditTime", "lblRevNum", "lblApplication"};
  std::shared_ptr<forms::Label>* stats[] = {&lblDCreated, &lblDSaved, &lblDPrinted,
                                            &lblEditTime, &lblRevNum, &lblApplication};
  // The last of the six rows ends at 240 + 1800 + 255 = 2295, which leaves room for the button at
  // 2520.
  for (int k = 0; k < 6; ++k) {
    float top = 240 + 360 * float(k);
    // "Revision Number:" takes more room than the summary's captions.
    CaptionLabel(t, statCaptions[k], top, 1470);
    *stats[k] = Place<forms::Label>(t, statNames[k], "", 1620, top, 3980, 255);
  }
  cmdResetTime = Place<forms::CommandButton>(t, "cmdResetTime", "Reset Time", 1500, 2520, 1300, 375);
  cmdResetTime->Click.connect([this] { cmdResetTime_Click(); });

  cmdOK = Place<forms::CommandButton>(*this, "cmdOK", "&OK", 3360, 5760, 1215, 375);
  cmdOK->setDefault(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel = Place<forms::CommandButton>(*this, "cmdCancel", "Cancel", 4680, 5760, 1215, 375);
  cmdCancel->setCancel(true);
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
}

// A page outside 0 to 2 selects the first one. ShowPage is called directly, so the frames follow
// the tab even if setting it raises no Click.
void frmProperties::setTab(int16_t page) {
  tabProperties->setTab(page < 0 || page > 2 ? 0 : page);
  ShowPage();
}

void frmProperties::ShowPage() {
  const int16_t tab = tabProperties->Tab();
  fraGeneral->setVisible(tab == 0);
  fraSummary->setVisible(tab == 1);
  fraStatistics->setVisible(tab == 2);
}

// Fields that a later step cannot fill stay blank or unchecked, so a control added to the form
// belongs in one of these lists too.
void frmProperties::ClearFields() {
  for (auto* l : {&lblFileTitle, &lblType, &lblLocation, &lblSize, &lblCreated, &lblModified, &lblAccessed, &lblPrinted,
                  &lblDCreated, &lblDSaved, &lblDPrinted, &lblEditTime, &lblRevNum, &lblApplication})
    (*l)->setCaption("");
  for (auto* t : {&txtTitle, &txtSubject, &txtAuthor, &txtCompany, &txtKeywords, &txtComments, &txtEmail, &txtWebPage,
                  &txtPhoneNum})
    (*t)->setText("");
  for (auto* c : {&chkReadOnly, &chkHidden, &chkArchive, &chkSystem}) (*c)->setValue(0);
}

// Clearing must come before ShowStatistics, or it would wipe the values just shown. It also wipes
// texts that setDocument filled earlier, and of those only the statistics are filled again here.
void frmProperties::Form_Load() {
  ClearFields();
  setTab(0);
  // The lock gives null for a form that no shared_ptr owns; such a form is not put in the list.
  if (auto self = weak_from_this().lock()) KeepOpen(std::static_pointer_cast<frmProperties>(self));
  if (!Shown()) {
    forms::MsgBox("No File Loaded.", forms::vbExclamation | forms::vbOKOnly, "Can't show properties");
  } else {
    ShowStatistics();
  }
  forms::Form::Form_Load();
}

// All three property sets are read before any label changes, so a failing read leaves the labels
// as they were. The error is swallowed, and the form still opens.
void frmProperties::ShowStatistics() {
  try {
    structured::Storage* shown = Shown();
    if (!shown) return;
    structured::Storage& doc = *shown;
    doc.ReadSummaryInfo();
    doc.ReadDocSummaryInfo();
    doc.ReadUserProperties();
    const structured::SummaryInformation& si = doc.SummaryInfo();
    lblCreated->setCaption(PropertiesTimeText(doc.Created()));
    lblModified->setCaption(PropertiesTimeText(doc.Modified()));
    lblAccessed->setCaption(PropertiesTimeText(doc.Accessed()));
    lblPrinted->setCaption(PropertiesTimeText(si.LastPrinted()));
    lblDCreated->setCaption(PropertiesTimeText(si.CreateTime()));
    lblDSaved->setCaption(PropertiesTimeText(si.LastSaveTime()));
    // Copies the label set above, so it has to come after lblPrinted.
    lblDPrinted->setCaption(lblPrinted->Caption());
    lblEditTime->setCaption(std::to_string(si.EditTime()));
    lblRevNum->setCaption(std::to_string(si.RevisionNumber()));
    lblApplication->setCaption(si.AppName());
  } catch (const automation::Error&) {}
}

// Passing null releases the bound document and leaves the fields as they are. Otherwise document_
// is set first, because Shown() then returns this document's storage to the steps below.
void frmProperties::setDocument(std::shared_ptr<CLedgro> doc) {
  document_ = std::move(doc);
  if (!document_) return;
  // The statistics of the document's own storage, whichever the form loaded with.
  ShowStatistics();
  // Errors are swallowed here so that a storage with unreadable properties does not keep the
  // fields below from being filled.
  if (structured::Storage* storage = Shown()) {
    try {
      storage->ReadSummaryInfo();
      storage->ReadDocSummaryInfo();
      storage->ReadUserProperties();
    } catch (const automation::Error&) {}
  }
  CLedgro& d = *document_;
  txtTitle->setText(d.DocTitle());
  txtSubject->setText(d.DocSubject());
  txtAuthor->setText(d.DocAuthor());
  txtCompany->setText(d.DocCompany());
  txtKeywords->setText(d.DocKeywords());
  txtComments->setText(d.DocComments());
  txtEmail->setText(d.DocEmail());
  txtWebPage->setText(d.DocWebPage());
  txtPhoneNum->setText(d.DocPhoneNum());
  lblFileTitle->setCaption(d.strFileName());
  GUtility& u = *GUtility::Instance();
  const std::string path = d.strFilePath();
  std::string location = path.empty() ? std::string() : u.GetFileDir(path);
  // "/docs/" becomes "/docs", while the root "/" is kept by the size test.
  if (location.size() > 1 && location.back() == '/') location.pop_back();
  lblLocation->setCaption(location);
  std::string ext = path.empty() ? std::string() : u.GetFileExt(path);
  // Drops the first character of the extension, so ".txt" shows as "TXT File".
  lblType->setCaption(automation::UCase(ext.empty() ? ext : ext.substr(1)) + " File");
  struct stat st;
  // When there is no path or stat fails, the size and the check boxes keep their earlier values.
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
    // Read-only: the file cannot be written; hidden: its name starts with a dot.
    chkReadOnly->setValue(::access(path.c_str(), W_OK) != 0 ? 1 : 0);
    chkHidden->setValue(d.strFileName().rfind('.', 0) == 0 ? 1 : 0);
    chkSystem->setValue(S_ISREG(st.st_mode) ? 0 : 1);
    lblSize->setCaption(PropertiesSizeText(uint64_t(st.st_size)));
  }
}

// The order matters: the sets are read, the typed values set, and then the sets written, so that
// the writes come after the last change. With no bound document nothing is saved, even when the
// form shows the thread's current one.
void frmProperties::cmdOK_Click() {
  if (document_) {
    structured::Storage* storage = Shown();
    // Wraps each step on its own, so that one failing set does not stop the others. Only
    // automation errors are swallowed; other exceptions pass through.
    auto quietly = [](auto step) {
      try {
        step();
      } catch (const automation::Error&) {}
    };
    if (storage) {
      quietly([&] { storage->ReadSummaryInfo(); });
      quietly([&] { storage->ReadDocSummaryInfo(); });
      quietly([&] { storage->ReadUserProperties(); });
    }
    CLedgro& d = *document_;
    // The setters run outside quietly, so an error from one leaves this method before anything is
    // written and before the form unloads.
    d.setDocTitle(txtTitle->Text());
    d.setDocAuthor(txtAuthor->Text());
    d.setDocCompany(txtCompany->Text());
    d.setDocSubject(txtSubject->Text());
    d.setDocEmail(txtEmail->Text());
    d.setDocPhoneNum(txtPhoneNum->Text());
    d.setDocWebPage(txtWebPage->Text());
    d.setDocComments(txtComments->Text());
    d.setDocKeywords(txtKeywords->Text());
    if (storage) {
      quietly([&] { storage->CommitUserProperties(); });
      quietly([&] { storage->WriteDocSummaryInfo(); });
      quietly([&] { storage->WriteSummaryInfo(); });
    }
  }
  Unload();
}

void frmProperties::cmdCancel_Click() { Unload(); }

// Takes effect at once, without waiting for OK, and Cancel does not bring the old time back.
// Unlike the steps of OK, errors here reach the caller.
void frmProperties::cmdResetTime_Click() {
  structured::Storage* storage = Shown();
  if (!storage) return;
  storage->ReadSummaryInfo();
  storage->SummaryInfo().setEditTime(0);
  lblEditTime->setCaption("0");
  storage->WriteSummaryInfo();
}

// The base handler may set cancel, and the form then stays open and keeps its document. Otherwise
// the share is released here, since KeepOpen's list can hold the unloaded form for some time yet.
void frmProperties::Form_Unload(int16_t& cancel) {
  forms::Form::Form_Unload(cancel);
  if (cancel) return;
  document_.reset();
}

// A bound document wins even when it has no storage open: the result is then null, not the
// thread's current document. The pointer owns nothing, so fetch it anew in each method.
structured::Storage* frmProperties::Shown() const {
  if (document_) return document_->DocumentStorage().get();
  return CurrentDocument().document.get();
}

// Holds a share of each open form, so it survives when its creator lets go. Unloaded forms are
// dropped only at the next call, and the new form is added after that sweep, so its own Loaded()
// is not tested yet. Null just sweeps.
void frmProperties::KeepOpen(std::shared_ptr<frmProperties> form) {
  thread_local std::vector<std::shared_ptr<frmProperties>> open;
  std::erase_if(open, [](const std::shared_ptr<frmProperties>& f) { return !f->Loaded(); });
  if (form) open.push_back(std::move(form));
}

}  // namespace ledgro
