#include "document/CmDocument.h"

#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "ledgro/GCommonDialog.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"
#include "model/ErrorReporter.h"
#include "model/FileCopies.h"
#include "model/Services.h"
#include "model/WorkingCopy.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"

namespace designer {

using automation::Variant;

namespace {

const char kNameSource[] = "CmDocument.Name(Let)";
const char kReOpenSource[] = "CmDocument.ReOpenFile";
const char kOpenSource[] = "CmDocument.OpenDocument";
const char kNewSource[] = "CmDocument.NewDocument";
const char kSaveSource[] = "CmDocument.SaveFile";
const char kSaveAsSource[] = "CmDocument.SaveFileAs";
const char kKeepSource[] = "CmDocument.KeepChanges";
const char kCloseSource[] = "CmDocument.CloseDocument";
const char kRVQSource[] = "CmDocument.SaveRVQDlg";
const char kPwqSource[] = "CmDocument.SavePwqDlg";
const char kPropertiesSource[] = "CmDocument.ShowPropertiesForm";
constexpr int32_t kLoadingStatus = 14001;  // "Loading File..."
constexpr int32_t kSavingStatus = 14008;   // "Saving file..."
const char kWriteSource[] = "CmDocument.IClassPersistable_WriteProperties";
const char kReadSource[] = "CmDocument.IClassPersistable_ReadProperties";

// String-table entries.
constexpr int32_t kAppTitle = 2;        // "Pathwise Designer"
constexpr int32_t kFileInUse = 12005;   // "This File is currently in use. Cannot open this file."
constexpr int32_t kCannotOpen = 12006;  // "Cannot Open File"
constexpr int32_t kSaveTitle = 12000;   // "Save File"
constexpr int32_t kSaveQuestion = 12001;
constexpr int32_t kCompileTitle = 12004;  // "Compile File To..."
constexpr int32_t kDesignFilter = 12020;  // "Pathwise Files(*.pwv)|*.pwv"
constexpr int32_t kSaveAsTitle = 12022;   // "Save File As"
constexpr int32_t kPwqFilter = 12024;     // "Webvale Files(*.pwq)|*.pwq"
constexpr int32_t kRVQFilter = 12025;     // "Runvale Files(*.rvq)|*.rvq"
constexpr int32_t kOpenTitle = 13012;     // "Open"
const char kAppVersion[] = "1.1";

std::string Res(int32_t id) { return resources::LoadResString(id); }

// Busy set and the main window disabled until the scope ends, then both
// as they were (a save inside a save leaves them to the outer one).
class BusyScope {
 public:
  BusyScope(bool& flag, forms::Form* main) : flag_(flag), was_(flag), main_(main), enabled_(main && main->Enabled()) {
    flag_ = true;
    if (main_) main_->setEnabled(false);
  }
  ~BusyScope() {
    flag_ = was_;
    if (main_) main_->setEnabled(enabled_);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
  bool was_;
  forms::Form* main_;
  bool enabled_;
};

// A save tells what it does in the status bar while it works and leaves
// "Ready" there however it ends, whoever started it.
class SavingStatus {
 public:
  explicit SavingStatus(IDocumentHost* host) : host_(host) {}
  ~SavingStatus() {
    try {
      if (host_) host_->SetStatus("");
    } catch (...) {}
  }
  SavingStatus(const SavingStatus&) = delete;
  SavingStatus& operator=(const SavingStatus&) = delete;

 private:
  IDocumentHost* host_;
};

// SaveDevData answered False: it reported its failure itself.
struct DevDataUnsaved {};

std::string WorkingCopyOf(const std::string& path) { return automation::CStr(GetTempFile(path)); }

bool IsWorkingCopyOf(const std::string& copy, const std::string& design) {
  try {
    return copy == WorkingCopyOf(design);
  } catch (const automation::Error&) {
    return false;
  }
}

// What killed saves left beside the design and its working copy, and what
// killed compiles (the runtime file, its log) and selector exports left in
// the design's folder.
void RemoveLeftoversOf(const std::string& design) {
  scripting::RemoveLeftovers(design);
  scripting::RemoveLeftovers(WorkingCopyOf(design));
  for (const char* made : {".rvq", ".log", ".csv"})
    scripting::RemoveLeftoversIn(scripting::GetParentFolderName(design), made);
}

// Runs f and drops whatever it raises.
template <class F>
void Quietly(F&& f) {
  try {
    f();
  } catch (...) {}
}

void Status(IDocumentHost* host, const std::string& text) {
  if (host) host->SetStatus(text);
}

// The folder part of a path: "/" for a file in the root, "" without one.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first sentence of a message of the string table.
std::string FirstSentence(const std::string& text) {
  const size_t end = text.find(". ");
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

// Who holds a design, in words that follow "because".
std::string HeldBy(const scripting::LockOwner& o) {
  const std::string where = o.user + " on " + (o.host.empty() ? std::string("an unknown host") : o.host);
  const std::string process = o.pid > 0 ? " (process " + std::to_string(o.pid) : " (";
  if (o.stale)
    return "it was left open in Pathwise Designer by " + where + process +
           (o.pid > 0 ? ", which has ended" : "no longer running") + "), and only " + o.user + " may clear that";
  return "it is open in Pathwise Designer by " + where + (o.pid > 0 ? process + ")" : std::string());
}

// A number that no earlier private working copy of this process took.
int NextPrivateCopy() {
  static int n = 0;
  return ++n;
}

// Takes target's lock into taken; why it was not taken otherwise (the
// holder, with inUse set), or a lock that cannot be made, in failure.
std::string TakeLock(const std::string& target, std::unique_ptr<scripting::FileLock>& taken, bool& inUse,
                     std::string& failure) {
  auto lock = std::make_unique<scripting::FileLock>();
  scripting::LockOwner holder;
  try {
    if (lock->Acquire(target, holder)) {
      taken = std::move(lock);
      return {};
    }
  } catch (const std::system_error& e) {
    failure = e.code().message();
    return {};
  }
  inUse = true;
  return HeldBy(holder);
}

// The private working copies that designers which ended left in folder
// ("<name>.<process>-<n>.tmp").
void RemoveEndedCopies(const std::string& folder) {
  for (const std::string& name : scripting::FolderEntries(folder, false)) {
    const size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || name.size() < 4 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string pid = name.substr(dot + 1, dash - dot - 1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
    if (!scripting::ProcessRuns(std::stoll(pid))) Quietly([&] { scripting::DeleteFile(folder + "/" + name); });
  }
}

}  // namespace

std::string SaveFailedText(const std::string& design, const automation::Error& e) {
  // The system's own reason ends the description in parentheses; the rest
  // names the working copy or a file beside it, which the author never chose.
  const std::string& text = e.Description();
  const size_t open = text.rfind('(');
  const std::string system =
      !text.empty() && text.back() == ')' && open != std::string::npos ? text.substr(open) : std::string();
  const auto says = [&](const char* words) { return system.find(words) != std::string::npos; };
  std::string reason;
  if (e.Number() == 61 || says("No space left") || says("quota")) reason = "the disk is full";
  else if (e.Number() == automation::errPermissionDenied || says("Permission denied") || says("not permitted"))
    reason = "permission was denied";
  else if (says("Read-only file system")) reason = "its file system is read-only";
  else if (e.Number() == 0) reason = "its data could not be stored";
  else reason = "the file could not be written";
  if (!system.empty()) reason += " " + system;
  return "The design " + design + " was not saved: " + reason +
         ".\r\n\r\nThe file on disk is the previous save and is whole; your changes are still open here. Free some "
         "space, or use Save As to save them elsewhere, then save again.";
}

std::string SavedAsName(const std::string& name, const std::string& oldFileName, const std::string& target) {
  const auto stem = [](const std::string& file) {
    const std::string base = FileNameOf(file);
    const size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
  };
  const bool fromFile = name.empty() || name == kUntitledName ||
                        (!oldFileName.empty() && (name == oldFileName || name == stem(oldFileName)));
  return fromFile ? stem(target) : name;
}

namespace {}  // namespace

CmDocument::CmDocument(IDocumentHost* host)
    : host_(host),
      copies_{[this](const std::string& s, const std::string& t) {
                // The working copy is the author's alone, made again at every
                // open, so it is not flushed; a design keeps its mode.
                const bool design = t == path_ && !IsWorkingCopyOf(t, s);
                scripting::CopyFile(s, t, true, design ? scripting::FileMode::Kept : scripting::FileMode::Scratch);
              },
              [](const std::string& s, const std::string& t) { return ShellCopy(s, t); }} {
  setStorageFile(std::make_shared<ledgro::CLedgro>());
}

CmDocument::~CmDocument() {
  if (!storage_) return;
  Disconnect();
  // Cleared first, the storage object does not ask whether to save.
  Quietly([&] {
    storage_->setDirty(false);
    storage_->CloseFile();
  });
  storage_.reset();
}

IDocumentHost& CmDocument::TheHost() const {
  if (!host_) automation::Raise(automation::errObjectNotSet);
  return *host_;
}

WebCompileSettings& CmDocument::Settings() const {
  WebCompileSettings* settings = TheHost().CompileSettings();
  if (!settings) automation::Raise(automation::errObjectNotSet);
  return *settings;
}

ledgro::CLedgro& CmDocument::Storage() const {
  if (!storage_) automation::Raise(automation::errObjectNotSet);
  return *storage_;
}

void CmDocument::setName(const std::string& value) {
  name_ = value;
  Trap(kNameSource, [&] { Storage().setDocTitle(value); });
  Trap(kNameSource, [&] { TheHost().RenameProject(value); });
  Trap(kNameSource, [&] { ShowCaption(); });
  Trap(kNameSource, [&] {
    if (TheHost().CanvasLoaded()) TheHost().setCanvasName(value);
  });
}

void CmDocument::setDirty(bool value) {
  dirty_ = value;
  if (storage_) storage_->setDirty(value);
}

void CmDocument::setStorageFile(std::shared_ptr<ledgro::CLedgro> storage) {
  Disconnect();
  storage_ = std::move(storage);
  Connect();
}

void CmDocument::Connect() {
  if (!storage_) return;
  finishConnection_ = storage_->FinishOperation.connect([this] { OnFinishOperation(); });
  percentConnection_ = storage_->PercentDone.connect([this](int16_t& percent) { OnPercentDone(percent); });
}

void CmDocument::Disconnect() {
  if (!storage_) return;
  storage_->FinishOperation.disconnect(finishConnection_);
  storage_->PercentDone.disconnect(percentConnection_);
}

void CmDocument::OnFinishOperation() {
  Quietly([&] { TheHost().SetProgress(-1); });
  Quietly([] { forms::DoEvents(); });
}

void CmDocument::OnPercentDone(int16_t percent) {
  Quietly([&] { TheHost().SetProgress(percent); });
  Quietly([&] { TheHost().RecalcBars(); });
  Quietly([] { forms::DoEvents(); });
}

bool CmDocument::ReOpenFile() {
  if (path_.empty()) return false;
  bool opened = false;
  std::string workingCopy;
  // One handler for every step: a design file held by another program gets
  // the fallback copy, which settles the step when it succeeds; anything
  // else is reported and the next step runs.
  auto step = [&](auto&& f) {
    const std::optional<automation::Error> caught = Failure(f);
    if (!caught) return;
    const automation::Error& failure = *caught;
    if (failure.Number() == automation::errPermissionDenied) {
      bool copied = false;
      Quietly([&] { copied = copies_.fallback(path_, workingCopy); });
      if (copied) return;
      forms::MsgBox(resources::LoadResString(kFileInUse), forms::vbOKOnly, resources::LoadResString(kCannotOpen));
    }
    ReportError(failure, kReOpenSource);
  };
  // A path that has no working copy (no three-letter extension, or the
  // working copy's own) leaves the storage object as it is.
  // A folder standing at the working copy's name (since the open, or
  // before a Save As) gives way to a private copy, said once.
  if (!Trap(kReOpenSource, [&] {
        if (workingCopy_.empty() || scripting::FolderExists(workingCopy_))
          workingCopy_ = ChooseWorkingCopy(path_, false, true);
        workingCopy = workingCopy_;
      }))
    return false;
  step([&] {
    if (!storage_) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  step([&] { Storage().CloseFile(); });
  step([&] {
    if (!scripting::FileExists(workingCopy)) copies_.copy(path_, workingCopy);
  });
  step([&] { Storage().setDirty(false); });
  step([&] { opened = OpenWorkingCopy(workingCopy); });
  step([&] { Storage().setstrFileName(fileName_); });
  return opened;
}

void CmDocument::ShowCaption() {
  forms::Form* main = TheHost().MainWindow();
  if (!main) automation::Raise(automation::errObjectNotSet);
  main->setCaption(name_ + (ReadOnly() ? " (Read-Only)" : "") + " - " + resources::LoadResString(kAppTitle));
}

bool CmDocument::OpenWorkingCopy(const std::string& copy) {
  if (!Storage().OpenFile(copy)) return false;
  // Made again from the design at every open and never read after a crash:
  // a save flushes the design it copies the working copy to.
  Storage().setScratchFile(true);
  return true;
}

std::string CmDocument::CurrentWorkingCopy() const {
  return workingCopy_.empty() ? WorkingCopyOf(path_) : workingCopy_;
}

void CmDocument::DeleteWorkingCopy(const std::string& copy) {
  Quietly([&] {
    if (!copy.empty() && scripting::FileExists(copy)) scripting::DeleteFile(copy);
  });
}

bool CmDocument::Decide(const std::string& chosen, bool again, std::string& why,
                        std::unique_ptr<scripting::FileLock>& taken) {
  why = scripting::WhyNotReplaceable(chosen);
  bool inUse = false;
  if (why.empty() && !(lock_ && lock_->Target() == chosen)) {
    std::string failure;
    why = TakeLock(chosen, taken, inUse, failure);
    if (!failure.empty()) why = "no lock that others see could be made beside it (" + failure + ")";
  }
  // The open again after the File command's close: answered already.
  const bool told = again && answered_.path == chosen && answered_.why == why;
  answered_ = {chosen, why, told ? answered_.beside : std::string()};
  if (why.empty() || told) return true;
  if (inUse) {
    const int16_t answer =
        forms::MsgBox(FirstSentence(Res(kFileInUse)) + " The design " + chosen + " cannot be opened for changes because " +
                          why + ".\r\n\r\nChoose OK to open it read-only, or Cancel to leave it.",
                      forms::vbOKCancel | forms::vbExclamation, Res(kOpenTitle));
    if (answer == forms::vbOK) return true;
    answered_ = {};
    return false;
  }
  forms::MsgBox("The design " + chosen + " is opened read-only because " + why +
                    ".\r\n\r\nUse Save As to keep changes under another name.",
                forms::vbInformation, Res(kOpenTitle));
  return true;
}

std::string CmDocument::ChooseWorkingCopy(const std::string& design, bool privateCopy, bool again) {
  std::string blocker;
  if (!privateCopy) {
    const std::string beside = WorkingCopyOf(design);
    if (!scripting::FolderExists(beside)) return beside;
    blocker = beside + " is a folder";
  }
  const std::string folder = scripting::PrivateFolder("pwqDesigner");
  RemoveEndedCopies(folder);
  std::string stem = FileNameOf(design);
  if (stem.size() > 4) stem.resize(stem.size() - 4);
  const std::string copy = folder + "/" + stem + "." + std::to_string(scripting::FileLock::Me().pid) + "-" +
                           std::to_string(NextPrivateCopy()) + ".tmp";
  if (!blocker.empty() && !(again && answered_.path == design && answered_.beside == blocker)) {
    answered_.beside = blocker;
    Quietly([&] {
      forms::MsgBox("The working copy of the design " + design + " cannot be made beside it: " + blocker +
                        ".\r\n\r\nThe design is edited in a private copy instead and saves to its file as usual.",
                    forms::vbInformation, Res(kOpenTitle));
    });
  }
  return copy;
}

std::string CmDocument::MakeWorkingCopy(const std::string& chosen, bool privateCopy, bool again, bool& copied) {
  const std::string copy = ChooseWorkingCopy(chosen, privateCopy, again);
  try {
    copies_.copy(chosen, copy);
    copied = true;
    return copy;
  } catch (const automation::Error& e) {
    if (e.Number() != automation::errPermissionDenied) throw;
    Quietly([&] { copied = copies_.fallback(chosen, copy); });
    if (copied) return copy;
    if (privateCopy || copy != WorkingCopyOf(chosen)) throw;
  }
  // The folder takes no working copy at that name (another user's, in a
  // folder that lets only owners replace files): a private one.
  const std::string mine = ChooseWorkingCopy(chosen, true, again);
  copies_.copy(chosen, mine);
  copied = true;
  return mine;
}

bool CmDocument::RefusedSave(const std::string& why) {
  const int16_t answer =
      forms::MsgBox("The design " + path_ + " was not saved because " + why + ".\r\n\r\nSave it under another name?",
                    forms::vbYesNo | forms::vbExclamation, Res(kSaveTitle));
  if (answer != forms::vbYes) return false;
  Trap(kSaveSource, [&] { Flows().SaveSelectorEditors(); });
  return SaveFileAs();
}

void CmDocument::WriteProperties(keepsack::CKeepsack& bag) {
  Trap(kWriteSource, [&] { bag.WriteProperty("DocumentName", Variant(name_)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("FileTypeSet", Variant(fileTypeSet_)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("FileType", Variant(fileType_)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("PWQAutoDetermineURL", Variant(Settings().AutoDetermineURL)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("PWQEarlyFinish", Variant(Settings().EarlyFinish)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("PWQHostUrl", Variant(Settings().HostUrl)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("PWQTemplate", Variant(Settings().Template)); });
}

void CmDocument::ReadProperties(keepsack::CKeepsack& bag) {
  Trap(kReadSource, [&] { setName(automation::CStr(bag.ReadProperty("DocumentName"))); });
  Trap(kReadSource, [&] { fileTypeSet_ = automation::CBool(bag.ReadProperty("FileTypeSet")); });
  Trap(kReadSource, [&] { fileType_ = automation::CLng(bag.ReadProperty("FileType")); });
  Trap(kReadSource, [&] {
    const bool value = automation::CBool(bag.ReadProperty("PWQAutoDetermineURL"));
    Settings().AutoDetermineURL = value;
  });
  Trap(kReadSource, [&] {
    const bool value = automation::CBool(bag.ReadProperty("PWQEarlyFinish"));
    Settings().EarlyFinish = value;
  });
  Trap(kReadSource, [&] {
    const std::string value = automation::CStr(bag.ReadProperty("PWQHostUrl"));
    Settings().HostUrl = value;
  });
  Trap(kReadSource, [&] {
    const std::string value = automation::CStr(bag.ReadProperty("PWQTemplate"));
    Settings().Template = value;
  });
}

IDocumentFlowHost& CmDocument::Flows() const {
  if (!flows_) automation::Raise(automation::errObjectNotSet);
  return *flows_;
}

forms::Form* CmDocument::MainOrNull() const {
  forms::Form* main = nullptr;
  Quietly([&] { main = TheHost().MainWindow(); });
  return main;
}

ledgro::FileDialogArgs CmDocument::DialogArgs(int32_t filter, int32_t title, const char* ext) const {
  ledgro::FileDialogArgs a;
  a.Filter = Res(filter);
  a.FilterIndex = 1;
  a.InitDir = currentPath_;
  a.DlgTitle = Res(title);
  a.DefaultExt = ext;
  if (forms::Form* main = MainOrNull()) a.Owner = main->hWnd();
  return a;
}

void CmDocument::CloseStorage() {
  Storage().setDirty(false);
  if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
  Storage().CloseFile();
}

void CmDocument::ClearUndo(const char* source) {
  if (flows_) Trap(source, [&] { flows_->ClearUndo(); });
}

int16_t CmDocument::AskSaveDlg() { return forms::MsgBox(Res(kSaveQuestion), forms::vbYesNoCancel, Res(kSaveTitle)); }

void CmDocument::NewDocument() {
  if (dirty_) {
    int16_t answer = forms::vbCancel;
    Trap(kNewSource, [&] { answer = AskSaveDlg(); });
    if (answer == forms::vbCancel) return;
    // The changes stay marked while a failed save kept them.
    if (answer == forms::vbYes && !SaveFile()) return;
    setDirty(false);
  }
  Trap(kNewSource, [&] {
    if (!storage_) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  Trap(kNewSource, [&] {
    CloseStorage();
    Storage().NewFile();
  });
  workingCopy_.clear();
  readOnly_.clear();
  lock_.reset();
  Trap(kNewSource, [&] { setName(kUntitledName); });
  fileName_.clear();
  path_.clear();
  fileTypeSet_ = false;
  fileType_ = kFileTypeBoth;
  ClearUndo(kNewSource);
}

bool CmDocument::OpenDocument(const std::string& file) { return Open(file, false); }

bool CmDocument::OpenDocumentAgain(const std::string& file) { return Open(file, true); }

bool CmDocument::Open(const std::string& file, bool again) {
  BusyScope busy(busy_, MainOrNull());
  std::string previous;
  Trap(kOpenSource, [&] {
    if (!storage_) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  // Back to what was open before: its working copy, or an untitled document.
  auto restore = [&] {
    Status(host_, "");
    if (previous.empty() || path_.empty()) Trap(kOpenSource, [&] { Storage().NewFile(); });
    else ReOpenFile();
  };
  // After a design that could not be opened: what was open before, or no
  // document at all rather than an empty one in its place.
  auto notOpened = [&] {
    if (!previous.empty() && !path_.empty()) return restore();
    Status(host_, "");
    Quietly([&] { CloseStorage(); });
    setStorageFile(nullptr);
  };
  auto refused = [&](const std::string& name) {
    try {
      (void)WorkingCopyOf(name);
      return false;
    } catch (const automation::Error& e) {
      // Opening it would copy the design onto itself or onto a stranger's file.
      forms::MsgBox(e.Description(), forms::vbExclamation, Res(kCannotOpen));
      return true;
    }
  };
  // A given name is checked before the open design is touched.
  if (!file.empty() && refused(file)) return false;
  Trap(kOpenSource, [&] {
    Storage().setDirty(false);
    previous = Storage().strFilePath();
    if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
    Storage().CloseFile();
  });
  Quietly([] { forms::DoEvents(); });

  std::string chosen = file;
  if (chosen.empty()) {
    Trap(kOpenSource, [&] {
      ledgro::FileDialogArgs a = DialogArgs(kDesignFilter, kOpenTitle, "");
      a.FileMustExist = true;
      a.MultiSelect = false;
      a.ReadOnly = false;
      a.HideReadOnly = false;
      if (ledgro::GCommonDialog::Instance()->VBGetOpenFileName(a)) chosen = a.FileName;
    });
    if (chosen.empty() || refused(chosen)) {
      restore();
      return false;
    }
  }
  // Reported, and the author told why the design is not open.
  auto cannotOpen = [&](const automation::Error& e) {
    ReportError(e, kOpenSource);
    Quietly([&] {
      forms::MsgBox("The design " + chosen + " could not be opened: " + e.Description(), forms::vbExclamation,
                    Res(kCannotOpen));
    });
  };

  Trap(kOpenSource, [&] { Status(host_, Res(kLoadingStatus)); });
  std::string why;
  std::unique_ptr<scripting::FileLock> taken;
  if (!Decide(chosen, again, why, taken)) {
    notOpened();
    return false;
  }
  Quietly([&] { RemoveLeftoversOf(chosen); });
  bool copied = false;
  std::string workingCopy;
  try {
    workingCopy = MakeWorkingCopy(chosen, !why.empty(), again, copied);
  } catch (const automation::Error& e) {
    cannotOpen(e);
  } catch (const std::system_error& e) {
    cannotOpen(automation::Error(75, "", e.code().message()));
  } catch (const std::exception& e) {
    cannotOpen(automation::Error(51, "", e.what()));
  }
  // Without a fresh copy a leftover one would be opened, and a later save
  // would write it over the design.
  if (!copied) {
    notOpened();
    return false;
  }
  bool opened = false;
  if (auto failure = Failure([&] { opened = OpenWorkingCopy(workingCopy); })) cannotOpen(*failure);
  if (!opened) {
    // A copy of a design that is not open is no working copy.
    Quietly([&] { scripting::DeleteFile(workingCopy); });
    notOpened();
    return false;
  }
  const std::string oldPath = path_, oldCopy = workingCopy_;
  workingCopy_ = workingCopy;
  readOnly_ = why;
  // The lock taken for it, or the one held already; a read-only design holds none.
  if (taken) lock_ = std::move(taken);
  else if (!why.empty() || !lock_ || lock_->Target() != chosen) lock_.reset();
  Trap(kOpenSource, [&] {
    fileName_ = FileNameOf(chosen);
    const std::string title = Storage().GetTitle();
    name_ = title.empty() ? fileName_ : title;
    path_ = chosen;
    currentPath_ = FolderOf(chosen);
  });
  // The design moved to its new file, or to a new copy: the old working copy goes.
  if (!oldPath.empty()) {
    std::string old = oldCopy;
    Quietly([&] {
      if (old.empty()) old = WorkingCopyOf(oldPath);
    });
    if (old != workingCopy) DeleteWorkingCopy(old);
  }
  Trap(kOpenSource, [&] {
    if (flows_ && flows_->CompileInProgress()) flows_->NewCompileProject(name_);
  });
  Status(host_, "");
  return true;
}

std::string CmDocument::WhyNotSavable() const {
  if (path_.empty()) return {};
  if (!readOnly_.empty()) return readOnly_;
  std::string why;
  Quietly([&] { why = scripting::WhyNotReplaceable(path_); });
  return why;
}

bool CmDocument::SaveFile() {
  // Read-only when it was opened, or made so since.
  if (const std::string why = WhyNotSavable(); !why.empty()) return RefusedSave(why);
  bool ready = true;
  Trap(kSaveSource, [&] {
    if (storage_ && !storage_->strFilePath().empty()) return;
    ready = path_.empty() ? SaveFileAs() : ReOpenFile();
  });
  if (!ready) return false;
  BusyScope busy(busy_, MainOrNull());
  SavingStatus status(host_);
  try {
    SaveSteps();
    return true;
  } catch (const automation::Error& e) {
    SaveFailed(e, kSaveSource, path_);
  } catch (const DevDataUnsaved&) {
    SaveFailed(automation::Error(0), kSaveSource, path_);
  } catch (const std::system_error& e) {
    SaveFailed(automation::Error(75, "", "(" + e.code().message() + ")"), kSaveSource, path_);
  } catch (const std::exception& e) {
    SaveFailed(automation::Error(51, "", e.what()), kSaveSource, path_);
  }
  return false;
}

void CmDocument::SaveSteps() {
  Flows().SaveSelectorEditors();
  if (!Flows().SaveDevData()) throw DevDataUnsaved();
  if (path_.empty()) {
    Storage().setDirty(false);
    if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
    if (!SaveFileAs()) automation::Raise(ledgro::ioCancel);
  }
  fileName_ = FileNameOf(path_);
  const std::string workingCopy = CurrentWorkingCopy();
  Quietly([&] { RemoveLeftoversOf(path_); });
  Quietly([&] { scripting::RemoveLeftovers(workingCopy); });
  Storage().setstrFileName(FileNameOf(workingCopy));
  Storage().setstrFilePath(workingCopy);
  currentPath_ = FolderOf(path_);
  Storage().setDocTitle(name_);
  Storage().setAppName(Res(kAppTitle));
  Storage().setAppVersion(kAppVersion);
  Storage().SaveFile();
  if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
  Storage().CloseFile();
  setStorageFile(nullptr);
  if (ledgro::GUtility().ExistFile(workingCopy)) {
    try {
      copies_.copy(workingCopy, path_);
    } catch (const automation::Error& e) {
      if (e.Number() != automation::errPermissionDenied) throw;
      bool copied = false;
      Quietly([&] { copied = copies_.fallback(workingCopy, path_); });
      if (!copied) {
        forms::MsgBox(Res(kFileInUse), forms::vbOKOnly, Res(kCannotOpen));
        throw;
      }
    }
  }
  ReOpenFile();
  ClearUndo(kSaveSource);
  if (storage_) storage_->setstrFileName(fileName_);
}

void CmDocument::SaveFailed(const automation::Error& e, const char* source, const std::string& design) {
  // The storage library's own Save As dialog was cancelled: no error.
  if (e.Number() != ledgro::ioCancel) {
    if (e.Number() != 0) ReportError(e, source);
    // Not the system's message 15000, which sends the author away to lose
    // the changes that a second save keeps.
    const std::string named = design.empty() ? name_ : design;
    Quietly([&] { forms::MsgBox(SaveFailedText(named, e), forms::vbOKOnly | forms::vbExclamation); });
  }
  // A storage still on the working copy keeps what the copy does not hold
  // yet; otherwise the working copy (or an untitled document) is opened again.
  std::string expected;
  Quietly([&] { expected = path_.empty() ? std::string() : CurrentWorkingCopy(); });
  if (storage_ && storage_->strFilePath() == expected) return;
  Quietly([&] { CloseStorage(); });
  if (!path_.empty()) ReOpenFile();
  else Trap(source, [&] { Storage().NewFile(); });
}

bool CmDocument::SaveFileAs() {
  Trap(kSaveAsSource, [&] {
    if (!storage_ && !ReOpenFile()) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  BusyScope busy(busy_, MainOrNull());
  SavingStatus status(host_);
  bool saved = false;
  const std::string oldPath = path_, oldFileName = fileName_;
  // Back on the old file, the author told why the new one was not written.
  auto failed = [&](const automation::Error& e) {
    const std::string attempted = path_;
    path_ = oldPath;
    fileName_ = oldFileName;
    SaveFailed(e, kSaveAsSource, attempted);
  };
  try {
    saved = SaveAsSteps();
  } catch (const automation::Error& e) {
    failed(e);
  } catch (const DevDataUnsaved&) {
    failed(automation::Error(0));
  } catch (const std::system_error& e) {
    failed(automation::Error(75, "", "(" + e.code().message() + ")"));
  } catch (const std::exception& e) {
    failed(automation::Error(51, "", e.what()));
  }
  ClearUndo(kSaveAsSource);
  return saved;
}

bool CmDocument::SaveAsSteps() {
  ledgro::FileDialogArgs a = DialogArgs(kDesignFilter, kSaveAsTitle, "pwv");
  a.OverWritePrompt = true;
  // Nothing is saved while the author chooses the name.
  Status(host_, "");
  if (!ledgro::GCommonDialog::Instance()->VBGetSaveFileName(a)) return false;
  Status(host_, Res(kSavingStatus));
  const std::string target = a.FileName;
  std::string workingCopy;
  try {
    workingCopy = WorkingCopyOf(target);
  } catch (const automation::Error& e) {
    // Its working copy would be the design itself or a stranger's file.
    forms::MsgBox(e.Description(), forms::vbExclamation, Res(kSaveAsTitle));
    return false;
  }
  // A file that cannot be replaced, or that another process holds, is
  // refused before anything is written.
  std::string why = target == path_ ? readOnly_ : std::string();
  if (why.empty()) why = scripting::WhyNotReplaceable(target);
  std::unique_ptr<scripting::FileLock> taken;
  if (why.empty() && !(lock_ && lock_->Target() == target)) {
    // Without a lock there (none can be made), the save itself says what fails.
    bool inUse = false;
    std::string failure;
    why = TakeLock(target, taken, inUse, failure);
  }
  if (!why.empty()) {
    forms::MsgBox("The design was not saved as " + target + " because " + why + ".", forms::vbExclamation,
                  Res(kSaveAsTitle));
    return false;
  }
  const std::string oldPath = path_;
  std::string oldCopy = workingCopy_;
  Quietly([&] {
    if (oldCopy.empty() && !oldPath.empty()) oldCopy = WorkingCopyOf(oldPath);
  });
  Quietly([&] { RemoveLeftoversOf(target); });
  const std::string newName = SavedAsName(name_, fileName_, target);
  fileName_ = FileNameOf(target);
  path_ = target;
  if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
  // The storage keeps its own path: given the new one, it would take
  // SaveToPath for a save in place and write nothing there.
  Storage().setstrFileName(fileName_);
  // Named before it is written, so that the new file holds its title.
  Trap(kSaveAsSource, [&] { setName(newName); });
  Storage().setAppName(Res(kAppTitle));
  Storage().setAppVersion(kAppVersion);
  if (!Flows().SaveDevData()) throw DevDataUnsaved();
  Storage().SaveToPath(target);
  currentPath_ = FolderOf(target);
  // The new file is the author's to change, under its own lock.
  readOnly_.clear();
  if (taken) lock_ = std::move(taken);
  // What was written is the new file: nothing is left to ask about.
  CloseStorage();
  setStorageFile(nullptr);
  workingCopy_ = workingCopy;
  Quietly([&] { workingCopy_ = ChooseWorkingCopy(target, false, false); });
  // The copy is made from the file just written, not taken from a leftover.
  if (scripting::FileExists(workingCopy_)) scripting::DeleteFile(workingCopy_);
  ReOpenFile();
  if (oldCopy != workingCopy_) DeleteWorkingCopy(oldCopy);
  Trap(kSaveAsSource, [&] { ShowCaption(); });
  return true;
}

std::string CmDocument::KeepChanges(const std::string& otherFolder) {
  if (!storage_) return {};
  try {
    Flows().SaveSelectorEditors();
    if (!Flows().SaveDevData()) return {};
  } catch (const automation::Error& e) {
    ReportError(e, kKeepSource);
    return {};
  }
  std::string stem = path_.empty() ? name_ : FileNameOf(path_);
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0 && !path_.empty()) stem.resize(dot);
  if (stem.empty()) stem = kUntitledName;
  std::vector<std::string> folders;
  if (!path_.empty()) folders.push_back(FolderOf(path_));
  if (!otherFolder.empty()) folders.push_back(otherFolder);
  automation::Error last(automation::errPathNotFound, kKeepSource, "No folder to keep the changes in");
  for (const std::string& folder : folders) {
    for (int n = 1; n <= 100; ++n) {
      const std::string target = scripting::BuildPath(
          folder, stem + " (unsaved changes" + (n > 1 ? " " + std::to_string(n) : std::string()) + ").pwv");
      if (scripting::FileExists(target)) continue;
      try {
        Quietly([&] {
          if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
        });
        Storage().SaveToPath(target);
        setDirty(false);
        return target;
      } catch (const automation::Error& e) {
        last = e;
      }
      break;  // this folder takes no file: the next one
    }
  }
  ReportError(last, kKeepSource);
  return {};
}

bool CmDocument::CloseDocument() {
  if (storage_) {
    if (dirty_) {
      int16_t answer = forms::vbCancel;
      Trap(kCloseSource, [&] { answer = AskSaveDlg(); });
      if (answer == forms::vbCancel) return false;
      // The working copy is the only copy of changes a failed save kept.
      if (answer == forms::vbYes && !SaveFile()) return false;
    }
    setDirty(false);
    Trap(kCloseSource, [&] { CloseStorage(); });
  }
  Trap(kCloseSource, [&] {
    if (path_.empty()) return;
    const std::string workingCopy = CurrentWorkingCopy();
    if (scripting::FileExists(workingCopy)) scripting::DeleteFile(workingCopy);
  });
  workingCopy_.clear();
  readOnly_.clear();
  lock_.reset();
  name_.clear();
  fileName_.clear();
  path_.clear();
  fileType_ = kFileTypeBoth;
  setStorageFile(nullptr);
  return true;
}

bool CmDocument::CompileDialog(std::string& file, int32_t filter, int32_t title, const char* ext, const char* source) {
  bool chosen = false;
  Trap(source, [&] {
    ledgro::FileDialogArgs a = DialogArgs(filter, title, ext);
    a.FileName = file;
    a.OverWritePrompt = true;
    chosen = ledgro::GCommonDialog::Instance()->VBGetSaveFileName(a);
    if (chosen) file = a.FileName;
  });
  currentPath_ = FolderOf(file);
  return chosen;
}

bool CmDocument::SaveRVQDlg(std::string& file) {
  return CompileDialog(file, kRVQFilter, kSaveTitle, "rvq", kRVQSource);
}

bool CmDocument::SavePwqDlg(std::string& file) {
  return CompileDialog(file, kPwqFilter, kCompileTitle, "pwq", kPwqSource);
}

void CmDocument::ShowPropertiesForm() {
  Trap(kPropertiesSource, [&] {
    if (!Storage().GetTitle().empty()) return;
    Storage().setDocTitle(name_);
    Storage().setDirty(false);
  });
  std::string before, keptName, keptPath;
  Trap(kPropertiesSource, [&] {
    keptName = Storage().strFileName();
    keptPath = Storage().strFilePath();
    Storage().setstrFileName(fileName_);
    Storage().setstrFilePath(path_);
  });
  Trap(kPropertiesSource, [&] {
    before = Storage().GetTitle();
    if (forms::Form* main = MainOrNull()) Storage().setDialogBoxParentHwnd(main->hWnd());
    Storage().EditProperties();
  });
  // The dialog names the design; the storage goes on with its working copy.
  Quietly([&] {
    Storage().setstrFileName(keptName);
    Storage().setstrFilePath(keptPath);
  });
  Trap(kPropertiesSource, [&] {
    const std::string after = Storage().GetTitle();
    if (after != before) {
      setName(after);
      setDirty(true);
    } else if (Storage().Dirty()) {
      setDirty(true);
    }
  });
}

}  // namespace designer
