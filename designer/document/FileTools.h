// The open document and the File menu's commands as the tools reach them,
// and the File menu's tools.
#pragma once

#include <cstdint>
#include <string>

#include "model/ToolHandlers.h"

namespace designer {

// The open document (CmDocument).
class IDispatchDocument {
 public:
  virtual ~IDispatchDocument() = default;
  // A document is being opened: every tool is refused.
  virtual bool Busy() const = 0;
  // A design opens (the file commands' open, its canvas restored or
  // rebuilt): a person's tools are refused, File › Close stops the open.
  virtual bool Opening() const = 0;
  // Stops the open at its next step; it then closes the design unsaved.
  virtual void CancelOpen() = 0;
};

// The File menu's commands (CcFile) and the upgrades of design data.
class IDispatchFile {
 public:
  virtual ~IDispatchFile() = default;
  virtual void FileNew() = 0;
  // An empty file asks with the Open dialog.
  virtual void FileOpen(const std::string& file) = 0;
  virtual void FileClose() = 0;
  virtual void FileSave() = 0;
  virtual void FileSaveAs() = 0;
  // CcFile.FilePrint, then PrintFile on it.
  virtual void PrintFile() = 0;
  virtual void FilePrintPreview() = 0;
  virtual void FilePageSetup() = 0;
  // The designer may be gone when it returns.
  virtual void FileExit() = 0;
  virtual void ShowPropertiesForm() = 0;
  // Opens the canvas for the open document.
  virtual void LoadPlotboard() = 0;
  // MUpdateUtil.UpdateControls: the number of decisions updated.
  virtual int16_t UpdateControls(int16_t code) = 0;
  virtual void UpdateSort() = 0;
  // CcCompile on CcFile.Compile.
  virtual void CompileToRVQ() = 0;
  virtual void CompileToPWQ() = 0;
};

inline const char* PieceName(const IDispatchFile*) { return "file"; }

// The File menu's tools on the file commands: New to Exit, the recent
// files, File Properties, the two import and export entries not made yet,
// the updates of design data and the two compiles.
void RegisterFileTools(ToolHandlers& handlers, IDispatchFile* file);

}  // namespace designer
