// The File commands object: bringing a stored design back onto the canvas
// and into the project explorer, and rebuilding it from its rules text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "document/FileCommandServices.h"
#include "document/FileServices.h"

namespace designer {

class frmOpening;

inline constexpr const char* kPlotboardStream = "\\DecisionTreeData\\Basic\\Plotboard";
inline constexpr const char* kRulesFileStream = "\\DecisionTreeData\\Basic\\RulesFile";

class CcFile {
 public:
  explicit CcFile(IFileHost& host) : host_(host) {}

  bool CompileInProgress = false;
  // Starting a new tree also starts the control wizard.
  bool StartDecisionBuilderOnNew = false;
  bool SilentNew = false;
  bool StartDTEditorOnOpen = false;

  // True while the rules text's records are read and their entities placed.
  bool Loading() const { return loading_; }
  // True while FileOpen or LoadPlotboard runs; an open that lasts shows the
  // opening window, which offers Cancel.
  bool Opening() const { return opening_ > 0; }
  // Stops the open that runs at its next step: FileOpen closes the design
  // without saving any of it, and LoadPlotboard (alone) leaves the design as
  // it was before the rebuild from its rules text. Does nothing otherwise.
  void CancelOpen();

  // The document's flows and the views the commands clear; without one each
  // command step reports error 91.
  void setCommandHost(IFileCommandHost* host) { commands_ = host; }

  // ---- Commands. Each traps its errors, reports them as "CcFile." and its
  // name and goes on with the next step. ----
  // Asks string 12001 with Yes, No and Cancel under 12000 "Save File"; No
  // clears the document's and the canvas's changed flags. The answer.
  int16_t FileSaveDlg();
  // A changed document asks first (Cancel ends). Unless SilentNew, the New
  // dialog: Cancel ends, a file chosen on its Open or Recent page is opened
  // instead. Then the document is closed (the command ends when that
  // stops) and a new one made with the compile target chosen on the New
  // page; the views are cleared, Run on and Stop off, the recent tools
  // rebuilt; with StartDTEditorOnOpen the canvas opens.
  void FileNew();
  // Opens a design file, asking for one with the Open dialog when file is
  // empty; a changed document asks first (Yes saves it). True once the
  // document was opened: its path heads the recent files, its folder is the
  // CurrentPath, its object graph is restored (a leftover "\Databases\Add
  // Solution Set Selector" stream removed) or, without one, the project tree
  // filled from the streams. A file in use shows message 12005 and closes
  // the document. Loading is True during the command and False on every exit.
  bool FileOpen(const std::string& file = {});
  // Closes the document, asking first when it is changed: Cancel returns
  // False and keeps it; Yes saves first (unless a compile runs) and a failed
  // save also returns False, keeping the document and its working copy.
  // Then the views, the undo lists and the compile object are cleared.
  bool FileClose();
  // FileClose, then the designer's shut-down.
  void FileExit();
  void ShowPropertiesForm();
  // Saves the document; Dirty is cleared only when the save succeeded. A
  // design saved to a file for the first time heads the recent files.
  void FileSave();
  // Saves under a new name; Dirty and the recent files change only when
  // the save succeeded.
  void FileSaveAs();
  // The page setup dialog over the main window, starting from the paper
  // size, orientation, print quality and margins (in millimetres) of the
  // platform's printer object, paper choice disabled; its OK writes the
  // orientation and the margins back to that printer.
  void FilePageSetup();
  // Does nothing.
  void FilePrintPreview() {}

  // Opens the canvas for the open document: restores the stored layout and
  // binds its entities to their decisions (a decision without an entity gets
  // one on the top level, is logged and the document marked changed); an
  // empty layout, or none with a rules text, is rebuilt from the rules text;
  // with neither, a new tree of one decision "Start". A layout the grid
  // control cannot read shows message 6000 and closes the document. Then
  // enables Run, disables Stop and widens the Control Selector to the
  // widest name plus 300. Errors are reported and the next step runs; when
  // the layout or the rules text could not be read, a message tells the
  // author that the design is open without its canvas, and why.
  void LoadPlotboard();
  // Fills the project explorer: the document's name, the streams of
  // "\Databases\" as selectors and of "\Images\" as pictures.
  void LoadData();
  // Rebuilds the decisions and the canvas from the records after the line
  // "BEGIN" of the rules text, laid out by a breadth-first walk from the
  // first decision, then draws every decision's links and zooms to fit. A
  // text without lines or without an exact "BEGIN" line shows message 12007
  // and changes nothing; a missing rules stream reads nothing. An unexpected
  // error is reported and ends the rebuild. Loading is False afterwards.
  void LoadRulesFile();

  // ---- The recent-files list: 20 slots, slot 1 the most recent, empty
  // slots ("") after the filled ones. ----
  static constexpr int16_t kMRUSlots = 20;
  // Reads "File1" to "File20" of the settings key "MRU" into the slots (a
  // missing value as ""), then "Path" into the document's CurrentPath.
  // Errors are reported as "CcFile.LoadMRUFromReg" and the next step runs.
  void LoadMRUFromReg();
  // Shows slots 1 to 4 up to the first empty one as the tools 110 to 113 of
  // band "mnuRecent" (caption = path) and hides the rest; "miFMRUSep" and
  // "miRecent" of band "mnuFile" are visible when a slot was shown. Errors
  // are reported as "CcFile.LoadMRU" and the next step runs.
  void LoadMRU();
  // Puts the path (the document's Path when "") at the top: a path already
  // listed (compared case-sensitively) moves up and the slots above it move
  // down one; a new one pushes every entry down and the 20th falls out.
  // Then shows "miFMRUSep" and rebuilds the menu's recent tools (LoadMRU).
  // With no path at all nothing changes. Errors are reported as
  // "CcFile.AddToMRU".
  void AddToMRU(const std::string& path);
  // The text of slot i for 1 to 20, Empty for any other i.
  automation::Variant MRUFile(int16_t i) const;
  // A copy of the slots, slot 1 first.
  std::array<std::string, kMRUSlots> GetMRU() const { return mru_; }

 private:
  // FileSave's work: true when the document was saved.
  bool Save();
  // The outermost of them loads the opening window (the design's name
  // given), and the last one unloads it.
  class OpeningScope;
  void BeginOpening(const std::string& name);
  void EndOpening();
  // A cancelled FileOpen: the design is closed, nothing of it saved.
  void CloseCancelledOpen();

  IFileHost& host_;
  IFileCommandHost* commands_ = nullptr;
  bool loading_ = false;
  int opening_ = 0;
  bool cancelled_ = false;
  std::shared_ptr<frmOpening> openingWindow_;
  // Why the last rebuild from the rules text failed; empty when it did not.
  std::string rulesFailure_;
  std::array<std::string, kMRUSlots> mru_;
};

}  // namespace designer
