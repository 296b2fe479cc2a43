#include "document/CmDocument.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "ledgro/GUtility.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"

namespace designer {

using automation::Variant;

namespace {

const char kNameSource[] = "CmDocument.Name(Let)";
const char kReOpenSource[] = "CmDocument.ReOpenFile";
const char kOpenSource[] = "CmDocument.OpenDocument";
constexpr int32_t kLoadingStatus = 14001;  // "Loading File..."
const char kWriteSource[] = "CmDocument.IClassPersistable_WriteProperties";
const char kReadSource[] = "CmDocument.IClassPersistable_ReadProperties";

// String-table entries.
constexpr int32_t kAppTitle = 2;        // "Pathwise Designer"
constexpr int32_t kFileInUse = 12005;   // "This File is currently in use. Cannot open this file."
constexpr int32_t kCannotOpen = 12006;  // "Cannot Open File"

// Runs f and drops whatever it raises.
template <class F>
void Quietly(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

void Status(const std::string& text) {
  if (IView* view = ApplicationView()) view->SetStatus(text);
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

}  // namespace

CmDocument::CmDocument(IDocumentHost* host)
    : host_(host),
      copies_{[](const std::string& s, const std::string& t) { scripting::CopyFile(s, t, true); },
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
  Trap(kNameSource, [&] {
    forms::Form* main = TheHost().MainWindow();
    if (!main) automation::Raise(automation::errObjectNotSet);
    main->setCaption(value + " - " + resources::LoadResString(kAppTitle));
  });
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
    automation::Error failure(0);
    try {
      f();
      return;
    } catch (const automation::Error& e) {
      failure = e;
    } catch (const std::exception& e) {
      failure = automation::Error(51, "", e.what());
    }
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
  if (!Trap(kReOpenSource, [&] { workingCopy = automation::CStr(GetTempFile(path_)); })) return false;
  step([&] {
    if (!storage_) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  step([&] { Storage().CloseFile(); });
  step([&] {
    if (!ledgro::GUtility().ExistFile(workingCopy)) copies_.copy(path_, workingCopy);
  });
  step([&] { Storage().setDirty(false); });
  step([&] { opened = Storage().OpenFile(workingCopy); });
  step([&] { Storage().setstrFileName(fileName_); });
  return opened;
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

bool CmDocument::OpenDocument(const std::string& file) {
  std::string workingCopy;
  if (!file.empty()) {
    try {
      workingCopy = automation::CStr(GetTempFile(file));
    } catch (const automation::Error& e) {
      // Opening it would copy the design onto itself or onto a stranger's file.
      forms::MsgBox(e.Description(), forms::vbExclamation, resources::LoadResString(kCannotOpen));
      return false;
    }
  }
  // Busy and the main window's state are restored on every way out.
  struct Busy {
    Busy(bool& flag, forms::Form* main) : flag_(flag), main_(main), enabled_(main && main->Enabled()) {
      flag_ = true;
      if (main_) main_->setEnabled(false);
    }
    ~Busy() {
      flag_ = false;
      if (main_) main_->setEnabled(enabled_);
    }
    bool& flag_;
    forms::Form* main_;
    bool enabled_;
  };
  forms::Form* main = nullptr;
  Quietly([&] { main = TheHost().MainWindow(); });
  Busy busy(busy_, main);

  std::string previous;
  Trap(kOpenSource, [&] {
    if (!storage_) setStorageFile(std::make_shared<ledgro::CLedgro>());
  });
  Trap(kOpenSource, [&] {
    Storage().setDirty(false);
    previous = Storage().strFilePath();
    if (auto files = Storage().CFilesIO()) files->CloseLoadedFile();
    Storage().CloseFile();
  });
  // Back to what was open before: its working copy, or an untitled document.
  auto restore = [&] {
    Status("");
    if (previous.empty() || path_.empty())
      Trap(kOpenSource, [&] { Storage().NewFile(); });
    else
      ReOpenFile();
  };
  if (file.empty()) {
    restore();
    return false;
  }

  Trap(kOpenSource, [&] { Status(resources::LoadResString(kLoadingStatus)); });
  bool copied = false;
  try {
    copies_.copy(file, workingCopy);
    copied = true;
  } catch (const automation::Error& e) {
    if (e.Number() == automation::errPermissionDenied) {
      Quietly([&] { copied = copies_.fallback(file, workingCopy); });
      if (!copied)
        forms::MsgBox(resources::LoadResString(kFileInUse), forms::vbOKOnly, resources::LoadResString(kCannotOpen));
    } else {
      ReportError(e, kOpenSource);
    }
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), kOpenSource);
  }
  // Without a fresh copy a leftover one would be opened, and a later save
  // would write it over the design.
  if (!copied) {
    restore();
    return false;
  }
  bool opened = false;
  Trap(kOpenSource, [&] { opened = Storage().OpenFile(workingCopy); });
  if (!opened) {
    restore();
    return false;
  }
  const std::string oldPath = path_;
  Trap(kOpenSource, [&] {
    fileName_ = FileNameOf(file);
    const std::string title = Storage().GetTitle();
    name_ = title.empty() ? fileName_ : title;
    path_ = file;
    currentPath_ = FolderOf(file);
  });
  // The design moved to its new file: the old working copy goes.
  if (!oldPath.empty() && oldPath != file) {
    Quietly([&] {
      const std::string oldCopy = automation::CStr(GetTempFile(oldPath));
      if (oldCopy != workingCopy && ledgro::GUtility().ExistFile(oldCopy)) scripting::DeleteFile(oldCopy);
    });
  }
  Status("");
  return true;
}

}  // namespace designer
