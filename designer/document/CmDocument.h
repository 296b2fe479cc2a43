// The designer's one open document: its names and paths, its changed and busy
// flags, its compile target and the storage object of its working copy, the
// file beside the design whose extension is "tmp", which is what the designer
// edits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/Event.h"
#include "document/DocumentServices.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GCommonDialog.h"
#include "model/Services.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"
#include "scripting/FileLock.h"

namespace designer {

// Compile targets held in FileType.
enum DocumentFileType : int32_t {
  kFileTypeBoth = 0,        // the desktop and the web runtime file
  kFileTypeWeb = 1,         // the web runtime file only
  kFileTypeStandAlone = 2,  // the desktop runtime file, run on its own
  kFileTypeCalled = 3,      // the desktop runtime file, called from another application
};

// The name of a document that was never saved.
inline constexpr const char* kUntitledName = "DecisionTree1";

// The name a document takes when it is saved as target: the new file's name
// without its extension, unless the name is a title of its own, neither the
// untitled name nor the name of the file it had (oldFileName, with or
// without its extension); such a title stays.
std::string SavedAsName(const std::string& name, const std::string& oldFileName, const std::string& target);

// What a failed save of the design tells the author: that it was not saved,
// that the file is its previous save and whole, why (the error's number
// said in words, with the system's reason when the description ends with
// one; never the working copy's name), and what to do next.
std::string SaveFailedText(const std::string& design, const automation::Error& e);

class CmDocument : public automation::Dispatch, public keepsack::IClassPersistable, public IDocument {
 public:
  // Holds a new storage object. Without a host, the steps that reach the
  // main window, the project tree, the canvas, the progress bar or the
  // compile settings fail and are reported where the step is trapped.
  explicit CmDocument(IDocumentHost* host = nullptr);
  // Clears the storage object's changed flag and closes its file, so nothing
  // asks to save; the working copy stays.
  ~CmDocument() override;
  CmDocument(const CmDocument&) = delete;
  CmDocument& operator=(const CmDocument&) = delete;

  IDocumentHost* Host() const { return host_; }
  void setHost(IDocumentHost* host) { host_ = host; }

  const std::string& Name() const { return name_; }
  // Stores the name, then sets the storage title, the project tree's root,
  // the main window's caption ("<name> - Pathwise Designer") and, only while
  // the canvas window is loaded, the canvas view's name. A step that fails is
  // reported as "CmDocument.Name(Let)" and the next one still runs.
  void setName(const std::string& value);
  const std::string& FileName() const { return fileName_; }
  void setFileName(std::string value) { fileName_ = std::move(value); }
  // The design file's full path; empty while the document was never saved.
  const std::string& Path() const { return path_; }
  // Another path leaves the old one's working copy, read-only state and
  // lock behind.
  void setPath(std::string value) {
    if (value != path_) {
      workingCopy_.clear();
      readOnly_.clear();
      lock_.reset();
    }
    path_ = std::move(value);
  }
  const std::string& CurrentPath() const { return currentPath_; }
  void setCurrentPath(std::string value) { currentPath_ = std::move(value); }
  bool Dirty() const { return dirty_; }
  // Stores the flag and gives it to the storage object when one is held.
  void setDirty(bool value) override;
  // True only inside the open, save and save-as flows.
  bool Busy() const { return busy_; }
  bool FileTypeSet() const { return fileTypeSet_; }
  void setFileTypeSet(bool value) { fileTypeSet_ = value; }
  // Any value is taken; see DocumentFileType.
  int32_t FileType() const { return fileType_; }
  void setFileType(int32_t value) { fileType_ = value; }

  // Why the open design cannot be saved back to its file, in words that
  // follow "because" ("it is read-only", "it is open in Pathwise Designer by
  // ..."); empty when it can. Save then says so and offers Save As.
  const std::string& ReadOnlyReason() const { return readOnly_; }
  bool ReadOnly() const { return !readOnly_.empty(); }
  // Why a save would not write the design file now: ReadOnlyReason, else
  // why the file cannot be replaced since it was opened (made read-only);
  // empty when it can, and for a design never saved.
  std::string WhyNotSavable() const;
  // The working copy the storage is open on: beside the design, or a private
  // one (mode 0600) in the user's own folder when the design is open
  // read-only or no working copy can be made beside it. Empty without one.
  const std::string& WorkingCopy() const { return workingCopy_; }

  // The storage object of the working copy, or nullptr. Setting it moves the
  // progress handlers to the new object; the old one's events no longer reach them.
  const std::shared_ptr<ledgro::CLedgro>& StorageFile() const { return storage_; }
  void setStorageFile(std::shared_ptr<ledgro::CLedgro> storage);

  // Closes the storage object's file and opens the working copy again,
  // copying the design file there first when no working copy exists (an
  // existing one is opened as it is). Returns what the open answered; False
  // for a never-saved document, which changes nothing. A failing step is
  // reported as "CmDocument.ReOpenFile" and the next one runs; a design file
  // that cannot be read (70) is copied once more with the fallback copy,
  // and when that fails too "This File is currently in use. Cannot open this
  // file." is shown. The save flow calls it before and after it copies the
  // working copy over the design.
  bool ReOpenFile();

  // The flows' other reaches. Without one a save fails (reported as error
  // 91), and there are no undo lists to empty and no compile running.
  IDocumentFlowHost* FlowHost() const { return flows_; }
  void setFlowHost(IDocumentFlowHost* flows) { flows_ = flows; }

  // A changed document asks AskSaveDlg first: Cancel changes nothing, Yes
  // saves and a failed save stops. Then the storage starts a new untitled
  // document named "DecisionTree1", with no file, FileType 0 and
  // FileTypeSet False, and the undo lists are emptied.
  void NewDocument();

  // Opens a design file through its working copy: the file is copied beside
  // itself with the extension "tmp" (replacing a leftover copy) and the copy
  // is opened; the design file is not touched. An empty file shows the Open
  // dialog ("Open", "Pathwise Files(*.pwv)|*.pwv", from CurrentPath); its
  // Cancel reopens the previous working copy (an untitled document when there
  // was none) and returns False. On success Name is the storage's title (the
  // file name when it has none), Path the file, CurrentPath its folder, and
  // the previous design's working copy is deleted; during a compile the
  // project tree, properties window and model start again. A file without a
  // three-letter extension or with the working copy's own is refused with a
  // message naming it before anything changes. The leftovers of killed saves
  // beside the design and its working copy are removed first. A copy or open
  // that fails is reported and shown ("The design <file> could not be
  // opened: " and the reason, such as a full disk or the damage found; a file
  // another program holds gets the fallback copy first, then "This File is
  // currently in use."); the previous working copy is opened again, or, when
  // no design was open, no document is left open. True when the design was
  // opened. The main window is disabled and Busy set meanwhile.
  //
  // A design another process holds (its lock beside it, seen by every user
  // and host that shares the folder) is not taken over: the author is told
  // who has it and where, and can open it read-only (OK) or leave it
  // (Cancel, the previous design staying). A design that cannot be saved
  // back (WhyNotReplaceable) opens read-only with a word why. A read-only
  // design's working copy is private; so is one that cannot be made beside
  // the design, which the author is told once. A design opened read-write
  // holds its lock until it is closed or another design is opened.
  bool OpenDocument(const std::string& file);
  // The open of the design just closed again, as the File command's open
  // does once it cleared the views: the author's answer about it holds and
  // nothing is asked or said again while its state is what it was.
  bool OpenDocumentAgain(const std::string& file);

  // Saves the selector editors and the object graph into the working copy,
  // stamps it "AppName" "Pathwise Designer" and "AppVersion" "1.1" with the
  // Name as its title, commits it, copies it over the design file and opens
  // it again; the undo lists are emptied. An untitled document asks for a
  // file first (SaveFileAs; its Cancel writes nothing). True when saved.
  // A failure is reported and shows message 15000; Dirty, the working copy
  // with what it held and the design file's old content stay, and the
  // working copy is open again. Dirty itself is left to the caller.
  // A design that cannot be saved back (read-only, open elsewhere, made
  // read-only since it was opened) is not written: the author is told why
  // and asked whether to save it under another name (Yes runs SaveFileAs).
  bool SaveFile();
  // Asks for a new design file ("Save File As", default extension "pwv"),
  // writes the whole document there directly and makes its working copy
  // from it (a leftover copy there is replaced); the document takes the
  // name SavedAsName gives (title, caption and project tree) before it is
  // written, and the previous working copy is deleted. Nothing asks to save
  // what was just written. A
  // name without a working copy of its own is refused with a message. The
  // undo lists are emptied whatever the answer. True when saved; a failure
  // is reported, says why (SaveFailedText) and keeps the document on its
  // old file. A target another process holds, or an existing one that
  // cannot be replaced, is refused with a message saying why; a saved
  // document is read-write on its new file and holds its lock.
  bool SaveFileAs();
  // Writes the whole document, with what the selector editors and the
  // drawing hold, to a new design file "<design> (unsaved changes).pwv"
  // ("... changes 2).pwv" and on when taken) beside the design, or in
  // otherFolder when the design has no folder or it takes no file; asks
  // nothing and leaves the design file and its working copy as they are.
  // The document is no longer Dirty, and goes on in the file written.
  // Returns that file, or "" when none could be written (reported as
  // "CmDocument.KeepChanges").
  std::string KeepChanges(const std::string& otherFolder);
  // A changed document asks AskSaveDlg first: Cancel returns False with
  // nothing changed; Yes saves, and a failed save returns False keeping the
  // document and its working copy. Then the storage is closed and released,
  // the working copy deleted, and Name, FileName, Path and FileType emptied;
  // FileTypeSet and CurrentPath stay; the design's lock is released. True
  // when closed.
  bool CloseDocument();
  // The Save dialogs of the compiled desktop ("Runvale Files(*.rvq)|*.rvq",
  // "Save File", "rvq") and web ("Webvale Files(*.pwq)|*.pwq", "Compile File
  // To...", "pwq") runtime files, proposing file: True with the chosen path
  // in file, False when cancelled (file unchanged). Either way CurrentPath
  // becomes the folder of file.
  bool SaveRVQDlg(std::string& file);
  bool SavePwqDlg(std::string& file);
  // The save question (string 12001, Yes, No and Cancel, "Save File"): 6, 7 or 2.
  int16_t AskSaveDlg();
  // The storage library's properties dialog over the main window. A title
  // changed there renames the document and marks it changed; other changed
  // fields only mark it changed; filling in a missing title is no change.
  void ShowPropertiesForm();

  // How the working copy is made: the plain copy (raises the platform's
  // file errors) and the fallback copy (False when it failed). Tests replace
  // them to stand for a file that another program holds.
  struct FileCopies {
    std::function<void(const std::string& source, const std::string& target)> copy;
    std::function<bool(const std::string& source, const std::string& target)> fallback;
  };
  void setFileCopies(FileCopies copies) { copies_ = std::move(copies); }

  // Writes, and reads in the same order without defaults, "DocumentName",
  // "FileTypeSet", "FileType", "PWQAutoDetermineURL", "PWQEarlyFinish",
  // "PWQHostUrl" and "PWQTemplate"; the last four are the compile object's
  // web settings. A key that fails is reported and the next one is done, so
  // a missing key leaves its value as it was.
  int32_t UCID() const override { return 3; }
  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CmDocument"; }

  // The main window's caption names the document: its name, " (Read-Only)"
  // when it is open read-only, " - " and the program's title; 91 without
  // a main window.
  void ShowCaption();

 private:
  void Connect();
  void Disconnect();
  void OnFinishOperation();
  void OnPercentDone(int16_t percent);
  bool Open(const std::string& file, bool again);
  // Read-only, the lock taken, or the author's Cancel (False) for chosen.
  bool Decide(const std::string& chosen, bool again, std::string& why, std::unique_ptr<scripting::FileLock>& taken);
  // Makes the working copy of chosen and returns its path: beside it unless
  // private; a private one when beside fails (told once). Raises what the
  // copy raised; False in copied when a file in use was said so already.
  std::string MakeWorkingCopy(const std::string& chosen, bool privateCopy, bool again, bool& copied);
  // The working copy for design: beside it, unless privateCopy or something
  // that is no file stands at that name (the author told once why).
  std::string ChooseWorkingCopy(const std::string& design, bool privateCopy, bool again);
  // The working copy's path for path_: the one in use, else beside it.
  std::string CurrentWorkingCopy() const;
  // Opens the storage on a working copy, whose saves are not flushed.
  bool OpenWorkingCopy(const std::string& copy);
  void DeleteWorkingCopy(const std::string& copy);
  // A save the design refuses: the reason and the offer of Save As.
  bool RefusedSave(const std::string& why);
  // The host and the compile settings; 91 when missing.
  IDocumentHost& TheHost() const;
  WebCompileSettings& Settings() const;
  IDocumentFlowHost& Flows() const;
  ledgro::CLedgro& Storage() const;
  forms::Form* MainOrNull() const;
  // The save steps after the first; raise what fails.
  void SaveSteps();
  bool SaveAsSteps();
  // A file dialog's settings that every dialog of the document shares:
  // filter index 1, CurrentPath first, owned by the main window.
  ledgro::FileDialogArgs DialogArgs(int32_t filter, int32_t title, const char* ext) const;
  // After a failed save: the message, then the working copy open again.
  // design names the file that was not written.
  void SaveFailed(const automation::Error& e, const char* source, const std::string& design);
  bool CompileDialog(std::string& file, int32_t filter, int32_t title, const char* ext, const char* source);
  // The storage set unchanged, its loaded stream closed and its file closed.
  void CloseStorage();
  // Empties the undo lists; without a flow host there are none.
  void ClearUndo(const char* source);

  IDocumentHost* host_ = nullptr;
  IDocumentFlowHost* flows_ = nullptr;
  std::string name_, fileName_, path_, currentPath_;
  bool dirty_ = false;
  bool busy_ = false;
  int32_t fileType_ = kFileTypeBoth;
  bool fileTypeSet_ = false;
  std::shared_ptr<ledgro::CLedgro> storage_;
  automation::Event<>::Connection finishConnection_ = 0;
  automation::Event<int16_t&>::Connection percentConnection_ = 0;
  FileCopies copies_;
  std::string workingCopy_, readOnly_;
  std::unique_ptr<scripting::FileLock> lock_;
  // The author's answer about the design last opened, for OpenDocumentAgain.
  struct Answered {
    std::string path, why, beside;
  } answered_;
};

}  // namespace designer
