// What the File commands reach beyond the restore and rebuild steps: the
// open document's own flows and the views the commands clear. The
// application object implements this; tests install a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace designer {

class frmOpenFile;
class IOpenFileHost;

class IFileCommandHost {
 public:
  virtual ~IFileCommandHost() = default;
  // CmDocument: the changed flag, the compile target and the flows.
  virtual bool DocumentDirty() = 0;
  virtual void setDocumentDirty(bool value) = 0;
  virtual void setFileType(int32_t value) = 0;
  virtual void setFileTypeSet(bool value) = 0;
  // Opens the design file through its working copy; False when it could not
  // (reported), the design shown before staying. Raises 70 for a file in use.
  virtual bool OpenDocument(const std::string& file) = 0;
  // The open of the design just closed again: what the author answered
  // about it (read-only, or opened elsewhere) holds, and is not asked again.
  virtual bool OpenDocumentAgain(const std::string& file) { return OpenDocument(file); }
  // Closes the storage and deletes the working copy (asking its own save
  // question while the design is changed); False when it stopped and kept it.
  virtual bool CloseDocument() = 0;
  // A new untitled design: FileType 0, FileTypeSet False.
  virtual void NewDocument() = 0;
  // CmDocument.ShowPropertiesForm.
  virtual void ShowPropertiesForm() = 0;
  // Saves (an untitled design asks for a file); False when cancelled or failed.
  virtual bool SaveFile() = 0;
  // Asks for a file and saves the design there; False when cancelled or failed.
  virtual bool SaveFileAs() = 0;

  // The canvas's own changed flag (CvDecisionTree.CanvasDirty).
  virtual void setCanvasDirty(bool value) = 0;
  // Unloads the canvas window; its unload stores a changed layout and the
  // object graph into the document.
  virtual void UnloadCanvas() = 0;
  // An empty project in the project tree (CvProject.NewProj "").
  virtual void NewProject() = 0;
  // Clears the properties window, the model and the selector commands.
  virtual void ClearModel() = 0;
  // Closes every open selector editor.
  virtual void CloseSelectorEditors() = 0;
  // After a close, in this order: no selected decision, the decision
  // manager, project tree, properties window, canvas thumbnail, model and
  // picture windows cleared.
  virtual void ClearDocumentViews() = 0;
  // Empties the undo and redo lists.
  virtual void ClearUndo() = 0;
  // The compile object: CompiledFile and HostUrl empty, AutoDetermineURL and
  // EarlyFinish False.
  virtual void ResetCompile() = 0;
  // Shows or hides the project explorer tool "frmProject" of "barProject".
  virtual void setProjectExplorerVisible(bool visible) = 0;
  virtual void setMainCaption(const std::string& caption) = 0;
  // The main window's caption names the open document (CmDocument.ShowCaption).
  virtual void ShowDocumentCaption() = 0;
  // Restores the designer's object graph from the working copy's "DevFile".
  virtual void LoadDevData() = 0;
  virtual void ClearLog() = 0;
  // Recomputes every command bar's tool states.
  virtual void UpdateAllBands() = 0;
  // The designer's shut-down, which asks again while the design is changed.
  virtual void ExitProgram() = 0;
  // Shows the dialog modally over the main window.
  virtual void ShowOpenFile(frmOpenFile& dialog) = 0;
  // What the dialog reads of the document and the recent files.
  virtual IOpenFileHost& OpenFileHost() = 0;
};

}  // namespace designer
