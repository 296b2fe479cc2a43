// What the tools' handlers call: the command objects of the controller root,
// the canvas and its test controller, the panes, the selector and picture
// commands, the modal dialogs and the wizards. The program hands the real
// objects to the areas as they register their tools (WireTools); a piece
// left nullptr is reported once as not available and then raises 91 when a
// tool needs it, which the dispatcher passes over. Tests install recording
// fakes.
#pragma once

#include <cstdint>
#include <string>

#include "canvas/CanvasView.h"

namespace designer {

class CmDecisionItem;
class IEditCanvas;
class IEditSelectors;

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

// The Edit menu's commands (CcEdit) and its spell checker.
class IDispatchEdit {
 public:
  virtual ~IDispatchEdit() = default;
  virtual void UndoCommand() = 0;
  virtual void RedoCommand() = 0;
  virtual void Clear() = 0;
  virtual void SelectAll() = 0;
  virtual void DeSelectAll() = 0;
  virtual void Find() = 0;
  virtual void FindNext() = 0;
  virtual void Replace() = 0;
  // CcSpellCheck.SpellCheckDecision on CcEdit.SpellCheck: true when a check
  // ran to its end (spelling available and not cancelled).
  virtual bool SpellCheckDecision(CmDecisionItem& decision) = 0;
};

// The test controller (CcDecisionTest) of the tree commands.
class IDispatchTest {
 public:
  virtual ~IDispatchTest() = default;
  virtual bool Running() const = 0;
  virtual void Run() = 0;
  virtual void StopWizard() = 0;
  virtual void setStartFromFirst(bool value) = 0;
  virtual void setStartFromSelected(bool value) = 0;
  virtual void setStepThrough(bool value) = 0;
  virtual void setAutoShowDecisionValues(bool value) = 0;
  virtual void setAutoShowCLValues(bool value) = 0;
  virtual void ShowDecisionValues() = 0;
  virtual void HideDecisionValues() = 0;
  virtual void ShowCLValues() = 0;
  virtual void HideCLValues() = 0;
};

// The panes the View and Format tools switch and refresh.
class IDispatchPanes {
 public:
  virtual ~IDispatchPanes() = default;
  virtual void ShowProject() = 0;
  virtual void HideProject() = 0;
  virtual void ShowProperties() = 0;
  virtual void HideProperties() = 0;
  virtual void ShowCtlPreview() = 0;
  virtual void HideCtlPreview() = 0;
  // The page preview view: shown and brought up to date, or hidden.
  virtual void ShowPreview() = 0;
  virtual void HidePreview() = 0;
  // CvCriteriaListManager.RefreshAll.
  virtual void RefreshSelectors() = 0;
  // The page-header editor of the properties window is shown.
  virtual bool HeadingShown() = 0;
  // Bold, italic or underline of its selected text; the header is then
  // marked changed (HeadingChanged).
  virtual void setHeadingBold(bool value) = 0;
  virtual void setHeadingItalic(bool value) = 0;
  virtual void setHeadingUnderline(bool value) = 0;
  // The font and colour dialogs for its selected text (CvProperties), the
  // alignment (rtfLeft 0, rtfRight 1, rtfCenter 2) and the bullets of its
  // paragraphs; each marks the header changed.
  virtual void ChooseHeadingFont() = 0;
  virtual void ChooseHeadingColor() = 0;
  virtual void setHeadingAlignment(int16_t value) = 0;
  virtual void setHeadingBullet(bool value) = 0;
  virtual void FocusHeading() = 0;
};

// The Solution Set Selector commands (CcCriteriaList). Empty names ask the user.
class IDispatchSelectors {
 public:
  virtual ~IDispatchSelectors() = default;
  virtual void NewList() = 0;
  virtual void EditList(const std::string& name) = 0;
  virtual void DeleteList(const std::string& name) = 0;
  virtual void RenameColumn() = 0;
  virtual void InsertColumn() = 0;
  virtual void DeleteColumn() = 0;
  virtual void InsertRow() = 0;
  virtual void DeleteRow() = 0;
  virtual void RenameList(const std::string& oldName, const std::string& newName) = 0;
  virtual void Import(const std::string& file) = 0;
  virtual void Export(const std::string& name) = 0;
};

// The picture commands (CcPictures). Empty names ask the user.
class IDispatchPictures {
 public:
  virtual ~IDispatchPictures() = default;
  virtual void add(const std::string& file) = 0;
  virtual void View(const std::string& name) = 0;
  virtual void Remove(const std::string& name) = 0;
  virtual void Export(const std::string& name, const std::string& folder) = 0;
  virtual void Rename(const std::string& oldName, const std::string& newName) = 0;
};

// The dialogs the tools show modally over the main window, and the help pages.
class IDispatchDialogs {
 public:
  virtual ~IDispatchDialogs() = default;
  virtual void ShowPreferences() = 0;
  virtual void ShowSpellCheck() = 0;
  virtual void ShowOptions() = 0;
  virtual void ShowTestModeOptions() = 0;
  virtual void ShowPwqCompile() = 0;
  virtual void ShowFileType() = 0;
  virtual void ShowRVQCompile() = 0;
  // Opens the page of the designer's data folder ("help/p3.htm"); without
  // the page, or a program to show it, says so in words, with no path.
  virtual void OpenHelp(const std::string& page) = 0;
};

// The three built-in wizards' controllers.
class IDispatchWizards {
 public:
  virtual ~IDispatchWizards() = default;
  virtual void StartActionWizard() = 0;
  virtual void StartControlWizard() = 0;
  // CcGettingStarted.FileToOpen := file, then StartWizard.
  virtual void StartGettingStarted(const std::string& fileToOpen) = 0;
};

// The pieces as the view root holds them; nullptr for one not wired.
struct DispatchServices {
  IDispatchDocument* document = nullptr;
  IDispatchFile* file = nullptr;
  IDispatchEdit* edit = nullptr;
  IDispatchCanvas* canvas = nullptr;
  IDispatchTest* test = nullptr;
  IDispatchPanes* panes = nullptr;
  IDispatchSelectors* selectors = nullptr;
  IDispatchPictures* pictures = nullptr;
  IDispatchDialogs* dialogs = nullptr;
  IDispatchWizards* wizards = nullptr;
  // What Cut, Copy and Paste act on in the canvas window and in a selector
  // editor's window.
  IEditCanvas* canvasEdit = nullptr;
  IEditSelectors* selectorEdit = nullptr;
};

}  // namespace designer
