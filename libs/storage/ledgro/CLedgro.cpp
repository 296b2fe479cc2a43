/*
 * Creates, opens, saves, reverts and closes one compound-file document and gives access to its
 * properties. The open storage sits in a DocumentState shared with the image, file and help
 * helpers, so replacing it there reaches them all. A new document lives in a backing handle until
 * its first save, when SaveToPath copies it into a real file and carries on in that file. NewFile
 * and OpenFile first go through CloseFile, which offers to save and raises ioCancel when the user
 * backs out. Loaded streams are let go before the storage they belong to is replaced or closed.
 */
#include "ledgro/CLedgro.h"

#include <chrono>
#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Screen.h"
#include "ledgro/GBytes.h"
#include "ledgro/GCommonDialog.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"
#include "ledgro/frmProperties.h"

namespace ledgro {

using automation::Variant;
using structured::Storage;
using structured::SummaryInformation;

namespace {

const char kFilter[] = "Runvale Files (*.rvq)|*.rvq|All (*.*)|*.*";
// The storages NewFile puts into each new document. CImagesIO and CHelpIO open "Images" and "Help"
// directly in several methods, without creating them.
const char* const kStorages[] = {"Databases", "DecisionTreeData", "Help", "Images", "Settings"};
// The order matters: NewFile adds the properties in this order, and UserText and SetUserText find
// the last three by position, not by name.
const char* const kUserProperties[] = {"AppVersion", "Email", "WebPage", "PhoneNum"};

// The arrow with hourglass while a file operation runs.
class BusyPointer {
 public:
  // Keeps the pointer it finds, so nested use works: SaveToPath calls SaveFile, whose own
  // BusyPointer puts back the hourglass, and the outer one then restores the user's pointer.
  BusyPointer() : saved_(forms::TheScreen().MousePointer()) { forms::TheScreen().setMousePointer(13); }
  ~BusyPointer() { forms::TheScreen().setMousePointer(saved_); }

 private:
  int16_t saved_;
};

// True for an empty string as well as for one of only spaces and tabs.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Whether the stored total editing time can be true: no longer than the
// document has existed (a day more for clocks that differ), or than 50 years
// when its creation time is not known.
bool PlausibleEditTime(const SummaryInformation& si) {
  constexpr int64_t kTicksPerSecond = 10000000;
  constexpr int64_t kUnixEpoch = 116444736000000000;  // 1970 as a file time
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  double longest = 50 * 365.25 * 86400;
  // File times count units of 100 nanoseconds. A creation time at or before 1970 is taken as not
  // known and leaves the limit of 50 years, 1577880000 seconds.
  if (const int64_t created = si.CreateTime(); created > kUnixEpoch) {
    const double age = now - double(created - kUnixEpoch) / double(kTicksPerSecond);
    // A document created an hour ago has an age of 3600 and may claim up to 90000 seconds. A
    // creation time in the future gives a negative age, and the 50-year limit stays.
    if (age >= 0) longest = age + 86400;
  }
  return double(si.EditTime()) <= longest;
}

}  // namespace

// The image, file and help helpers are given state_ itself, not the storage in it, so they follow
// each later change of document.
CLedgro::CLedgro()
    : id_(NextInstance()),
      images_(std::make_shared<ledgro::CImagesIO>(state_)),
      files_(std::make_shared<ledgro::CFilesIO>(state_)),
      objects_(std::make_shared<ledgro::CObjectsIO>()),
      help_(std::make_shared<ledgro::CHelpIO>(state_)) {
  ThreadState& s = State();
  // The thread's helpers live as long as any document object does: made by
  // the first, released by the last.
  if (s.owners++ == 0) {
    s.utility = std::make_shared<GUtility>();
    s.dialog = std::make_shared<GCommonDialog>();
    s.bytes = std::make_shared<GBytes>();
    s.root = std::make_shared<structured::Root>();
  }
  // Each document object has its own root besides the thread's. The backing handle is made and
  // released through this one.
  root_ = std::make_shared<structured::Root>();
  ConnectFiles();
}

CLedgro::~CLedgro() {
  // The loaded stream goes first, then the storages, then the backing handle the document may live
  // in. The thread's helpers go last, once no document object is left to use them.
  if (files_) files_->Release();
  state_->scratch.reset();
  state_->document.reset();
  ReleaseBacking();
  if (--State().owners == 0) ReleaseThreadState();
}

// Passes the file helper's progress events on as this object's own. The connections are kept so
// that setCFilesIO can undo them; without a helper there is nothing to connect.
void CLedgro::ConnectFiles() {
  if (!files_) return;
  startConnection_ = files_->StartOperation.connect([this] { StartOperation(); });
  finishConnection_ = files_->FinishOperation.connect([this] { FinishOperation(); });
  percentConnection_ = files_->PercentDone.connect([this](int16_t& x) { PercentDone(x); });
}

// Binding makes the new helper work on this object's document instead of the thread's current one.
// Null is accepted and leaves the object without a help helper.
void CLedgro::setCHelpIO(std::shared_ptr<ledgro::CHelpIO> v) {
  if (v) v->Bind(state_);
  help_ = std::move(v);
}

void CLedgro::setCImagesIO(std::shared_ptr<ledgro::CImagesIO> v) {
  if (v) v->Bind(state_);
  images_ = std::move(v);
}

void CLedgro::setCFilesIO(std::shared_ptr<ledgro::CFilesIO> v) {
  if (v) v->Bind(state_);
  // Others may still hold the old helper. Without the disconnect its operations would go on
  // raising this object's events.
  if (files_) {
    files_->StartOperation.disconnect(startConnection_);
    files_->FinishOperation.disconnect(finishConnection_);
    files_->PercentDone.disconnect(percentConnection_);
  }
  files_ = std::move(v);
  ConnectFiles();
}

void CLedgro::ReleaseBacking() {
  // -1 means that there is no backing handle: the document lives in a file, or none is open.
  if (backing_ == -1) return;
  try {
    root_->ReleaseHandle(backing_);
  } catch (const automation::Error&) {}
  // Cleared even when the release raised, so the same handle is not released again.
  backing_ = -1;
}

void CLedgro::ReadAppInfo(Storage& storage) {
  int32_t count = storage.ReadUserProperties();
  storage.ReadSummaryInfo();
  storage.ReadDocSummaryInfo();
  int16_t found = -1;
  // The position is kept as an int16_t, so the search goes no further than INT16_MAX.
  for (int32_t k = 0; k < count && k <= INT16_MAX; ++k)
    if (storage.UserProperties().Name(k) == "AppVersion") {
      found = int16_t(k);
      break;
    }
  appName_ = storage.SummaryInfo().AppName();
  // Without the property only the position is reset; appVersion_ keeps the text it had before.
  if (found >= 0) {
    appVersion_ = automation::CStr(storage.UserProperties().Value(found));
    versionPos_ = found;
  } else {
    versionPos_ = -1;
  }
}

// Brings the name and version texts back in line with the document still open after an open was
// given up. With no document, nothing changes; a storage error is swallowed.
void CLedgro::ReadOpenAppInfo() {
  if (Storage* doc = state_->document.get()) {
    try {
      ReadAppInfo(*doc);
    } catch (const automation::Error&) {}
  }
}

bool CLedgro::NewFile() {
  BusyPointer busy;
  // A cancel raises from here, before anything of the open document has been replaced.
  CloseFile();
  structured::Root& root = *root_;
  // From here until the first save backing_ is not -1, which is how CloseFile and SaveToPath tell
  // a document without a file of its own.
  backing_ = root.NewBackingHandle();
  std::shared_ptr<Storage> doc = root.CreateRootStorage("DocumentRoot", kModeCreate, backing_);
  state_->document = doc;
  state_->readOnly = false;
  MakeCurrent(state_);
  for (const char* name : kStorages) doc->CreateStorage(name, kModeCreate);
  doc->ReadUserProperties();
  versionPos_ = int16_t(doc->UserProperties().Add(kUserProperties[0], Variant(AppVersion())));
  // Added empty, so that the positions used by DocEmail, DocWebPage and DocPhoneNum exist from the
  // start.
  for (int k = 1; k < 4; ++k) doc->UserProperties().Add(kUserProperties[k], Variant(std::string()));
  doc->CommitUserProperties();
  SummaryInformation& si = doc->SummaryInfo();
  si.setAppName(AppName());
  si.StatsOnCreate();
  si.setEditTime(0);
  doc->WriteSummaryInfo();
  doc->Commit(0);
  // Follows the write and the commit, so what it sets in memory is not in the stored document yet.
  si.StatsOnOpen();
  setDirty(false);
  return true;
}

bool CLedgro::OpenFile(const std::string& file) {
  BusyPointer busy;
  GUtility& u = *GUtility::Instance();
  std::string path, name;
  // A given path that does not exist returns false without a message; an empty one asks the user
  // with the dialog.
  if (!file.empty()) {
    if (!u.ExistFileDir(file)) return false;
    path = u.GetFullPath(file);
    name = u.GetFileBaseExt(file);
  } else {
    FileDialogArgs a;
    a.FileMustExist = true;
    a.HideReadOnly = true;
    a.Filter = kFilter;
    a.FilterIndex = 1;
    a.DlgTitle = "Open Project";
    a.Owner = DialogBoxParentHwnd();
    if (!GCommonDialog::Instance()->VBGetOpenFileName(a)) {
      ReadOpenAppInfo();
      return false;
    }
    path = a.FileName;
    name = a.FileTitle;
  }
  structured::Root& root = *root_;
  // Tested while the present document is still open, so that a wrong file costs the user nothing.
  if (!root.IsCompoundFile(path)) {
    forms::MsgBox("BadFile!", forms::vbOKOnly);
    return false;
  }
  // 2 means read and write, and other values open read-only. Taken now, because CloseFile below
  // sets openMode_ back to 2.
  const uint32_t mode = openMode_ == 2 ? kModeOpen : kModeOpenReadOnly;
  DocumentState& s = *state_;
  // A refused candidate gives back the texts it replaced (no document to re-read them from).
  const std::string priorName = appName_, priorVersion = appVersion_;
  const int16_t priorPosition = versionPos_;
  auto restore = [&] {
    appName_ = priorName;
    appVersion_ = priorVersion;
    versionPos_ = priorPosition;
    ReadOpenAppInfo();
  };
  // The file is opened twice. This first open only reads the name and version for the type check,
  // with the present document untouched; the real open follows once the file is accepted and the
  // old document is closed.
  s.scratch = root.OpenCompoundFile(path, mode);
  try {
    ReadAppInfo(*s.scratch);
  } catch (...) {
    s.scratch.reset();
    restore();
    throw;
  }
  s.scratch.reset();
  // The file counts as accepted unless the call below sets the flag to false.
  bool correct = true;
  IsCorrectFileType(correct);
  if (!correct) {
    restore();
    return false;
  }
  // CloseFile resets openMode_, and the fields already describe the candidate, so both are held
  // over the close. After OpenFileReadOnly, for example, keep is 0, CloseFile makes openMode_ 2,
  // and putting back 0 makes readOnly true below.
  const uint8_t keep = openMode_;
  const std::string version = appVersion_;
  const std::string appName = appName_;
  const int16_t position = versionPos_;
  try {
    CloseFile();
  } catch (const automation::Error& e) {
    // Only the user's cancel becomes a plain false, with the old document still open and its texts
    // restored. Other errors go on to the caller.
    if (e.Number() != ioCancel) throw;
    openMode_ = keep;
    restore();
    return false;
  }
  openMode_ = keep;
  appVersion_ = version;
  appName_ = appName;
  versionPos_ = position;
  std::shared_ptr<Storage> doc = root.OpenCompoundFile(path, mode);
  s.document = doc;
  s.readOnly = openMode_ != 2;
  MakeCurrent(state_);
  // Set after CloseFile, which empties both names.
  fileName_ = name;
  filePath_ = path;
  doc->ReadSummaryInfo();
  doc->ReadDocSummaryInfo();
  doc->ReadUserProperties();
  doc->SummaryInfo().StatsOnOpen();
  // A document opened read-only gets its opening statistics in memory only; nothing is written to
  // it.
  if (!s.readOnly) {
    doc->WriteSummaryInfo();
    // A document without a version property gets one with the current text.
    if (versionPos_ < 0) {
      try {
        versionPos_ = int16_t(doc->UserProperties().Add("AppVersion", Variant(AppVersion())));
        doc->CommitUserProperties();
      } catch (const automation::Error&) {
        // A failed add does not fail the open. The document just counts as having no version
        // property, and setAppVersion adds one later.
        versionPos_ = -1;
      }
    }
  }
  setDirty(false);
  return true;
}

void CLedgro::setScratchFile(bool value) { state_->Document()->setScratchFile(value); }

bool CLedgro::OpenFileReadOnly(const std::string& file) {
  // OpenFile carries this value across its own CloseFile, so the document really opens read-only.
  openMode_ = 0;
  return OpenFile(file);
}

Variant CLedgro::SaveToPath(const std::string& strPath) {
  BusyPointer busy;
  GUtility& u = *GUtility::Instance();
  const std::string name = u.GetFileBaseExt(strPath);
  const std::string full = u.GetFullPath(strPath);
  // Saving under the name the document already has is a save.
  if (!filePath_.empty() && full == filePath_ && backing_ == -1) {
    SaveFile();
    return Variant();
  }
  // Created before the state changes, so when the file cannot be made the open document stays as
  // it was.
  std::shared_ptr<Storage> file = root_->CreateCompoundFile(full, kModeSaveNew);
  // The loaded stream's changes reach the document before it is copied.
  if (files_) files_->CloseLoadedFile();
  state_->Document()->CopyTo(*file);
  // The editing session goes on in the copy, from when the document was
  // created or opened.
  file->SummaryInfo() = state_->Document()->SummaryInfo();
  // The loaded stream was already closed above. This drops what the helper still holds of the old
  // storage before the document is swapped.
  if (files_) files_->Release();
  state_->document = file;
  state_->readOnly = false;
  MakeCurrent(state_);
  file->ReadSummaryInfo();
  file->ReadDocSummaryInfo();
  file->ReadUserProperties();
  // Has to wait until state_ refers to the new file, because the old document lives in this
  // handle.
  ReleaseBacking();
  // Must be set before SaveFile, which turns to SaveAsFile while the name is empty; that leads
  // back here and would ask the user again without end.
  fileName_ = name;
  filePath_ = full;
  SaveFile();
  return Variant();
}

void CLedgro::SaveAsFile() {
  BusyPointer busy;
  FileDialogArgs a;
  a.OverWritePrompt = true;
  a.Filter = kFilter;
  a.FilterIndex = 1;
  a.InitDir = filePath_;
  a.DlgTitle = "Save Project";
  a.DefaultExt = ".rvq";
  a.Owner = DialogBoxParentHwnd();
  // A cancel raises instead of returning, so that CloseFile, which may have called this, stops
  // before it lets go of an unsaved document.
  if (!GCommonDialog::Instance()->VBGetSaveFileName(a)) automation::Raise(ioCancel, kProject);
  SaveToPath(a.FileName);
}

void CLedgro::SaveFile() {
  BusyPointer busy;
  if (fileName_.empty()) {
    SaveAsFile();
    return;
  }
  // Puts the loaded stream's changes into the document, so that the commit at the end includes
  // them.
  if (files_) files_->CloseLoadedFile();
  Storage& doc = *state_->Document();
  doc.ReadSummaryInfo();
  doc.ReadDocSummaryInfo();
  doc.ReadUserProperties();
  SummaryInformation& si = doc.SummaryInfo();
  // A damaged or absurd total is not carried on.
  if (!PlausibleEditTime(si)) si.setEditTime(0);
  const int32_t before = si.EditTime();
  si.StatsAddEditTime();
  si.StatsNextRevision();
  const int32_t after = si.EditTime();
  // One save may add at most 100000 seconds, a little under 28 hours. From 500 to 150500 is a step
  // of 150000, so the total is replaced by the length of the session. The subtraction is done in
  // 64 bits, so it cannot overflow.
  if (int64_t(after) - before > 100000) si.setEditTime(int32_t(std::lround(si.SessionEnd() - si.SessionStart())));
  si.StatsOnSaved();
  doc.WriteSummaryInfo();
  doc.WriteDocSummaryInfo();
  doc.CommitUserProperties();
  // Comes after the property sets are written, so that they are part of the same commit.
  doc.Commit(0);
  setDirty(false);
}

void CLedgro::CloseFile() {
  BusyPointer busy;
  // Happens even if the user then cancels, which is why OpenFile keeps its own copy.
  openMode_ = 2;
  // Dirty also asks the helpers, so a change made only through one of them brings up the question
  // too.
  if (state_->document && Dirty()) {
    int16_t answer = forms::MsgBox("Would you like to save your changes?", forms::vbYesNoCancel | forms::vbQuestion,
                                   "Save Changes?");
    if (answer == forms::vbCancel) automation::Raise(ioCancel, kProject);
    if (answer == forms::vbYes) {
      // A document in a backing handle has no file yet and needs a name first. A cancel in that
      // dialog raises as well, and the document stays open.
      if (backing_ == -1) SaveFile();
      else SaveAsFile();
    }
  }
  fileName_.clear();
  filePath_.clear();
  // Lets go without committing, so after the answer No the loaded stream's changes are dropped. It
  // comes before the document reset because the stream lies in that storage.
  if (files_) files_->Release();
  state_->scratch.reset();
  state_->document.reset();
  state_->readOnly = false;
  ReleaseBacking();
}

void CLedgro::Revert() {
  BusyPointer busy;
  state_->Document()->Revert();
  // A CFilesIO keeps such a count with its loaded stream, so one other than files_ can notice that
  // the document was reverted under it.
  ++state_->reverts;
  if (files_) files_->Release();
  setDirty(false);
}

void CLedgro::EditProperties() {
  // The form shows the statistics of the thread's current document.
  if (state_->document) MakeCurrent(state_);
  auto form = std::make_shared<frmProperties>();
  form->Load();
  // shared_from_this needs this object to be owned by a shared_ptr; on an object made on the stack
  // the call throws.
  form->setDocument(std::static_pointer_cast<CLedgro>(shared_from_this()));
  // With no parent window, a handle of 0 or less, the form is shown modeless.
  form->Show(DialogBoxParentHwnd() >= 1 ? forms::vbModal : forms::vbModeless);
}

// A failure to read the summary reaches the caller here, while DocTitle swallows it and returns an
// empty text.
std::string CLedgro::GetTitle() const {
  Storage& doc = *state_->Document();
  doc.ReadSummaryInfo();
  return doc.SummaryInfo().Title();
}

// Not const, because a blank name is replaced by the product name and that choice is kept.
std::string CLedgro::AppName() {
  if (Blank(appName_)) appName_ = kProductName;
  return appName_;
}

// The text is kept in this object even with no document open or when writing it fails. The
// document is marked dirty only after the write went through.
void CLedgro::setAppName(const std::string& v) {
  appName_ = v;
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadSummaryInfo();
      doc->SummaryInfo().setAppName(v);
      doc->WriteSummaryInfo();
      dirty_ = true;
    }
  } catch (const automation::Error&) {}
}

std::string CLedgro::AppVersion() {
  // A major version of 3 and a minor one of 1 give "3.1".
  if (Blank(appVersion_)) appVersion_ = std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor);
  return appVersion_;
}

void CLedgro::setAppVersion(const std::string& v) {
  appVersion_ = v;
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadUserProperties();
      // The remembered position is trusted only while it is in range and still carries this name.
      // Otherwise SetValue could overwrite another property, so a new one is added instead.
      if (versionPos_ >= 0 && versionPos_ < doc->UserProperties().Count() &&
          doc->UserProperties().Name(versionPos_) == "AppVersion")
        doc->UserProperties().SetValue(versionPos_, "AppVersion", Variant(v));
      else versionPos_ = int16_t(doc->UserProperties().Add("AppVersion", Variant(v)));
      doc->CommitUserProperties();
      dirty_ = true;
    }
  } catch (const automation::Error&) {}
}

// A missing helper counts as unchanged.
bool CLedgro::Dirty() const {
  return dirty_ || (images_ && images_->Dirty()) || (files_ && files_->Dirty()) || (objects_ && objects_->Dirty()) ||
         (help_ && help_->Dirty());
}

// Reaches the helpers as well: a flag left set in one of them would keep Dirty true after a save.
void CLedgro::setDirty(bool v) {
  dirty_ = v;
  if (images_) images_->setDirty(v);
  if (files_) files_->setDirty(v);
  if (objects_) objects_->setDirty(v);
  if (help_) help_->setDirty(v);
}

// The member pointer picks the property, so the text getters share one error rule: no document and
// a storage error both give "", the same as an empty property.
std::string CLedgro::SummaryText(std::string (SummaryInformation::*get)() const) const {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadSummaryInfo();
      return (doc->SummaryInfo().*get)();
    }
  } catch (const automation::Error&) {}
  return {};
}

void CLedgro::SetSummaryText(std::string (SummaryInformation::*get)() const,
                             void (SummaryInformation::*set)(const std::string&), const std::string& v) {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadSummaryInfo();
      // Setting the text it already has neither writes nor marks the document dirty.
      if ((doc->SummaryInfo().*get)() == v) return;
      dirty_ = true;
      (doc->SummaryInfo().*set)(v);
      doc->WriteSummaryInfo();
    }
  } catch (const automation::Error&) {}
}

// Position counts within the user properties as stored, so it relies on the order in which NewFile
// added them.
std::string CLedgro::UserText(int32_t position) const {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadUserProperties();
      return automation::CStr(doc->UserProperties().Value(position));
    }
  } catch (const automation::Error&) {}
  return {};
}

void CLedgro::SetUserText(int32_t position, const char* name, const std::string& v) {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadUserProperties();
      if (automation::CStr(doc->UserProperties().Value(position)) == v) return;
      dirty_ = true;
      doc->UserProperties().SetValue(position, name, Variant(v));
      doc->CommitUserProperties();
    }
  } catch (const automation::Error&) {}
}

std::string CLedgro::DocTitle() const { return SummaryText(&SummaryInformation::Title); }
void CLedgro::setDocTitle(const std::string& v) {
  SetSummaryText(&SummaryInformation::Title, &SummaryInformation::setTitle, v);
}
std::string CLedgro::DocAuthor() const { return SummaryText(&SummaryInformation::Author); }
void CLedgro::setDocAuthor(const std::string& v) {
  SetSummaryText(&SummaryInformation::Author, &SummaryInformation::setAuthor, v);
}
std::string CLedgro::DocSubject() const { return SummaryText(&SummaryInformation::Subject); }
void CLedgro::setDocSubject(const std::string& v) {
  SetSummaryText(&SummaryInformation::Subject, &SummaryInformation::setSubject, v);
}
std::string CLedgro::DocComments() const { return SummaryText(&SummaryInformation::Comments); }
void CLedgro::setDocComments(const std::string& v) {
  SetSummaryText(&SummaryInformation::Comments, &SummaryInformation::setComments, v);
}
std::string CLedgro::DocKeywords() const { return SummaryText(&SummaryInformation::Keywords); }
void CLedgro::setDocKeywords(const std::string& v) {
  SetSummaryText(&SummaryInformation::Keywords, &SummaryInformation::setKeywords, v);
}

// The company lies in the document summary set, not in the summary information, so SummaryText
// cannot serve it.
std::string CLedgro::DocCompany() const {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadDocSummaryInfo();
      return doc->DocSummaryInfo().Company();
    }
  } catch (const automation::Error&) {}
  return {};
}

void CLedgro::setDocCompany(const std::string& v) {
  try {
    if (Storage* doc = state_->document.get()) {
      doc->ReadDocSummaryInfo();
      if (doc->DocSummaryInfo().Company() == v) return;
      dirty_ = true;
      doc->DocSummaryInfo().setCompany(v);
      doc->WriteDocSummaryInfo();
    }
  } catch (const automation::Error&) {}
}

std::string CLedgro::DocEmail() const { return UserText(Email); }
void CLedgro::setDocEmail(const std::string& v) { SetUserText(Email, "Email", v); }
std::string CLedgro::DocWebPage() const { return UserText(WebPage); }
void CLedgro::setDocWebPage(const std::string& v) { SetUserText(WebPage, "WebPage", v); }
std::string CLedgro::DocPhoneNum() const { return UserText(PhoneNum); }
void CLedgro::setDocPhoneNum(const std::string& v) { SetUserText(PhoneNum, "PhoneNum", v); }

}  // namespace ledgro

namespace ledgro {

using automation::Arg;
using automation::Args;
using automation::OptArg;

namespace {
template <class P>
std::shared_ptr<P> Accessor(Args& a) {
  // The value being assigned is the last argument of a property put.
  return automation::ObjectAs<P>(a.back());
}
}  // namespace

const automation::MemberTable& CLedgro::Members() const {
  using T = CLedgro;
  auto text = [](Args& a) { return automation::CStr(a.back()); };
  // A left-out file name becomes "", which makes OpenFile show its dialog.
  auto file = [](Args& a) { return automation::CStr(OptArg(a, 0, Variant(std::string()))); };
  using Get = std::string (T::*)() const;
  using Set = void (T::*)(const std::string&);
  // The order gives the member numbers, from DocTitle as 22 to DocKeywords as 30. Moving or
  // inserting an entry changes the numbers of those after it.
  static const std::pair<const char*, std::pair<Get, Set>> docs[] = {
      {"DocTitle", {&T::DocTitle, &T::setDocTitle}},          {"DocAuthor", {&T::DocAuthor, &T::setDocAuthor}},
      {"DocSubject", {&T::DocSubject, &T::setDocSubject}},    {"DocCompany", {&T::DocCompany, &T::setDocCompany}},
      {"DocEmail", {&T::DocEmail, &T::setDocEmail}},          {"DocPhoneNum", {&T::DocPhoneNum, &T::setDocPhoneNum}},
      {"DocWebPage", {&T::DocWebPage, &T::setDocWebPage}},    {"DocComments", {&T::DocComments, &T::setDocComments}},
      {"DocKeywords", {&T::DocKeywords, &T::setDocKeywords}},
  };
  // Built on the first call and shared by all instances, so the handlers get their object as a
  // parameter. They capture text and file by value, because the table outlives this call.
  static const automation::MemberTable table = [&] {
    automation::MemberBuilder<T> b;
    b.method("NewFile", 1, [](T& s, Args&) { return Variant(s.NewFile()); })
        .method("OpenFile", 2, [=](T& s, Args& a) { return Variant(s.OpenFile(file(a))); })
        .method("SaveToPath", 3, [](T& s, Args& a) { return s.SaveToPath(automation::CStr(Arg(a, 0))); })
        .method("SaveAsFile", 4,
                [](T& s, Args&) {
                  s.SaveAsFile();
                  return Variant();
                })
        .method("SaveFile", 5,
                [](T& s, Args&) {
                  s.SaveFile();
                  return Variant();
                })
        .method("CloseFile", 6,
                [](T& s, Args&) {
                  s.CloseFile();
                  return Variant();
                })
        .method("Revert", 7,
                [](T& s, Args&) {
                  s.Revert();
                  return Variant();
                })
        .method("EditProperties", 8,
                [](T& s, Args&) {
                  s.EditProperties();
                  return Variant();
                })
        .method("GetTitle", 9, [](T& s, Args&) { return Variant(s.GetTitle()); })
        .get("CHelpIO", 10, [](T& s, Args&) { return Variant(s.CHelpIO()); })
        .set("CHelpIO", 10,
             [](T& s, Args& a) {
               s.setCHelpIO(Accessor<ledgro::CHelpIO>(a));
               return Variant();
             })
        .get("CObjectsIO", 11, [](T& s, Args&) { return Variant(s.CObjectsIO()); })
        .set("CObjectsIO", 11,
             [](T& s, Args& a) {
               s.setCObjectsIO(Accessor<ledgro::CObjectsIO>(a));
               return Variant();
             })
        .get("CFilesIO", 12, [](T& s, Args&) { return Variant(s.CFilesIO()); })
        .set("CFilesIO", 12,
             [](T& s, Args& a) {
               s.setCFilesIO(Accessor<ledgro::CFilesIO>(a));
               return Variant();
             })
        .get("CImagesIO", 13, [](T& s, Args&) { return Variant(s.CImagesIO()); })
        .set("CImagesIO", 13,
             [](T& s, Args& a) {
               s.setCImagesIO(Accessor<ledgro::CImagesIO>(a));
               return Variant();
             })
        .get("DialogBoxParentHwnd", 14, [](T& s, Args&) { return Variant(s.DialogBoxParentHwnd()); })
        .let("DialogBoxParentHwnd", 14,
             [](T& s, Args& a) {
               s.setDialogBoxParentHwnd(automation::CLng(a.back()));
               return Variant();
             })
        .get("strFilePath", 15, [](T& s, Args&) { return Variant(s.strFilePath()); })
        .let("strFilePath", 15,
             [=](T& s, Args& a) {
               s.setstrFilePath(text(a));
               return Variant();
             })
        .get("strFileName", 16, [](T& s, Args&) { return Variant(s.strFileName()); })
        .let("strFileName", 16,
             [=](T& s, Args& a) {
               s.setstrFileName(text(a));
               return Variant();
             })
        .get("AppName", 17, [](T& s, Args&) { return Variant(s.AppName()); })
        .let("AppName", 17,
             [=](T& s, Args& a) {
               s.setAppName(text(a));
               return Variant();
             })
        .get("AppVersion", 18, [](T& s, Args&) { return Variant(s.AppVersion()); })
        .let("AppVersion", 18,
             [=](T& s, Args& a) {
               s.setAppVersion(text(a));
               return Variant();
             })
        .get("Dirty", 19, [](T& s, Args&) { return Variant(s.Dirty()); })
        .let("Dirty", 19,
             [](T& s, Args& a) {
               s.setDirty(automation::CBool(a.back()));
               return Variant();
             })
        .get("ClassDebugID", 20, [](T& s, Args&) { return s.ClassDebugID(); })
        .method("OpenFileReadOnly", 21, [=](T& s, Args& a) { return Variant(s.OpenFileReadOnly(file(a))); });
    automation::DispId id = 22;
    for (const auto& [name, access] : docs) {
      Get get = access.first;
      Set set = access.second;
      b.get(name, id, [get](T& s, Args&) { return Variant((s.*get)()); });
      // The getter and setter of a property share one number, so it moves on only here, after both
      // have used it.
      b.let(name, id++, [set, text](T& s, Args& a) {
        (s.*set)(text(a));
        return Variant();
      });
    }
    return b.build();
  }();
  return table;
}

}  // namespace ledgro
