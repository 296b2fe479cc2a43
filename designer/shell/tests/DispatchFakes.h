// Recording stand-ins for everything the command dispatcher calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "shell/DispatchServices.h"

namespace designer::dispatchtest {

// Turns what a command dispatcher does into a flat list of strings, and answers its questions from
// public fields that a test sets beforehand. FakeCommands implements all ten command interfaces on
// one object and All() hands that object out for each of them, so calls to different services land
// in one log in the order they happened. Calls owns the log and a one-shot error that can be
// planted on a chosen entry. FakeCommands keeps just a reference to it, so the Calls object must
// be created first and outlive it. Plain state queries leave no entry in the log.
class Calls {
 public:
  std::vector<std::string> calls;
  void note(const std::string& s) { calls.push_back(s); }
  // The call raises this number once, when set.
  std::string failOn;
  // Zero means no error is raised, even when failOn matches. The number stays set after a raise;
  // it is the cleared failOn that stops a second one.
  int32_t failWith = 0;
  // Compares the whole entry, arguments included, so failOn "UpdateControls 1" does not match
  // "UpdateControls 12".
  void maybeFail(const std::string& s) {
    if (s == failOn && failWith) {
      // Cleared before the raise, because control does not come back here afterwards; the same
      // call then succeeds the next time.
      failOn.clear();
      automation::Raise(failWith);
    }
  }
  // The entry is noted before the error is raised, so a call that fails still shows in the log. A
  // command that changes a field after this returns leaves the field as it was when the call
  // fails.
  void call(const std::string& s) {
    note(s);
    maybeFail(s);
  }
};

// Two names are shared between interfaces and told apart by their parameters: Remove takes a
// number for the canvas and a name for pictures, and Export takes one string for selectors and two
// for pictures.
class FakeCommands : public IDispatchDocument,
                     public IDispatchFile,
                     public IDispatchEdit,
                     public IDispatchCanvas,
                     public IDispatchTest,
                     public IDispatchPanes,
                     public IDispatchSelectors,
                     public IDispatchPictures,
                     public IDispatchDialogs,
                     public IDispatchWizards {
 public:
  explicit FakeCommands(Calls& c) : c_(c) {}
  // The defaults describe an idle designer: canvas loaded and visible, no test running, the
  // heading editor shown.
  bool busy = false, loaded = true, visible = true, running = false, headingShown = true, spellRan = true;
  int32_t leftClick = 1001, mouseX = 0, mouseY = 0;
  // The count UpdateControls returns, whatever code it is given.
  int16_t updated = 0;
  // These start as the opposite of what tool 1023 must set, so a handler that skips one of them is
  // noticed.
  bool startFromFirst = true, startFromSelected = false, stepThrough = false;
  // Runs inside FileExit, after the entry is logged, which lets a test look at the window or fire
  // another tool in the middle of a command.
  std::function<void()> onExit;
  // Each this converts to whichever of the ten interfaces stands at that position. The edit canvas
  // and selector editor pointers of DispatchServices are not among them and have to be set by the
  // caller.
  DispatchServices All() { return {this, this, this, this, this, this, this, this, this, this}; }

  bool Busy() const override { return busy; }
  bool opening = false;
  bool Opening() const override { return opening; }
  void CancelOpen() override { c_.call("CancelOpen"); }
  // File
  void FileNew() override { c_.call("FileNew"); }
  // No brackets around the name here, so an empty one leaves the entry "FileOpen " with its
  // trailing space.
  void FileOpen(const std::string& f) override { c_.call("FileOpen " + f); }
  void FileClose() override { c_.call("FileClose"); }
  void FileSave() override { c_.call("FileSave"); }
  void FileSaveAs() override { c_.call("FileSaveAs"); }
  void PrintFile() override { c_.call("PrintFile"); }
  void FilePrintPreview() override { c_.call("FilePrintPreview"); }
  void FilePageSetup() override { c_.call("FilePageSetup"); }
  void FileExit() override {
    c_.call("FileExit");
    if (onExit) onExit();
  }
  void ShowPropertiesForm() override { c_.call("ShowPropertiesForm"); }
  void LoadPlotboard() override {
    c_.call("LoadPlotboard");
    // Later Loaded() queries answer true, so a second command in the same test skips the loading
    // step.
    loaded = true;
  }
  int16_t UpdateControls(int16_t code) override {
    c_.call("UpdateControls " + std::to_string(code));
    return updated;
  }
  void UpdateSort() override { c_.call("UpdateSort"); }
  void CompileToRVQ() override { c_.call("CompileToRVQ"); }
  void CompileToPWQ() override { c_.call("CompileToPWQ"); }
  // Edit
  void UndoCommand() override { c_.call("UndoCommand"); }
  void RedoCommand() override { c_.call("RedoCommand"); }
  void Clear() override { c_.call("Clear"); }
  void SelectAll() override { c_.call("SelectAll"); }
  void DeSelectAll() override { c_.call("DeSelectAll"); }
  void Find() override { c_.call("Find"); }
  void FindNext() override { c_.call("FindNext"); }
  void Replace() override { c_.call("Replace"); }
  // The result tells whether the check ran, not whether the text was correct; the entry is logged
  // in both cases.
  bool SpellCheckDecision(CmDecisionItem& d) override {
    c_.call("SpellCheckDecision " + d.strID());
    return spellRan;
  }
  // Canvas
  bool Loaded() const override { return loaded; }
  bool Visible() const override { return visible; }
  void Show() override { c_.call("Show"); }
  int32_t LeftClickCommand() const override { return leftClick; }
  void setLeftClickCommand(int32_t t) override {
    c_.call("LeftClickCommand " + std::to_string(t));
    // Stored after logging, so LeftClickCommand() reads back the new mode and a test can check the
    // field as well as the log.
    leftClick = t;
  }
  void ShowThumbNail() override { c_.call("ShowThumbNail"); }
  void HideThumbNail() override { c_.call("HideThumbNail"); }
  void HideThumbNailPicture() override { c_.call("HideThumbNailPicture"); }
  // std::to_string turns the bool into an int, so entries end in 1 or 0, as in "ShowGridLines 1".
  void setShowGridLines(bool v) override { c_.call("ShowGridLines " + std::to_string(v)); }
  void setSnapToGrid(bool v) override { c_.call("SnapToGrid " + std::to_string(v)); }
  void setControl(int32_t t) override { c_.call("Control " + std::to_string(t)); }
  void setLineStyle(int32_t t) override { c_.call("LineStyle " + std::to_string(t)); }
  void setEntitySize(int32_t t) override { c_.call("EntitySize " + std::to_string(t)); }
  void Refresh(bool f) override { c_.call("Refresh " + std::to_string(f)); }
  int32_t MouseX() const override { return mouseX; }
  int32_t MouseY() const override { return mouseY; }
  void RestoreView() override { c_.call("RestoreView"); }
  void ZoomExtents() override { c_.call("ZoomExtents"); }
  void Remove(int16_t d) override { c_.call("Remove " + std::to_string(d)); }
  void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) override {
    // kind is promoted to int and prints as digits, not as a character. The brackets make an empty
    // name visible: "AddNew 40 -70 1 []".
    c_.call("AddNew " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind) + " [" + name + "]");
  }
  void Zoom(int16_t p) override { c_.call("Zoom " + std::to_string(p)); }
  // Test
  bool Running() const override { return running; }
  void Run() override { c_.call("Run"); }
  void StopWizard() override { c_.call("StopWizard"); }
  // This setter and the next two store the option without logging, so tests read the fields, and
  // the log of a run holds just "Run".
  void setStartFromFirst(bool v) override { startFromFirst = v; }
  void setStartFromSelected(bool v) override { startFromSelected = v; }
  void setStepThrough(bool v) override { stepThrough = v; }
  void setAutoShowDecisionValues(bool v) override { c_.call("AutoShowDecisionValues " + std::to_string(v)); }
  void setAutoShowCLValues(bool v) override { c_.call("AutoShowCLValues " + std::to_string(v)); }
  void ShowDecisionValues() override { c_.call("ShowDecisionValues"); }
  void HideDecisionValues() override { c_.call("HideDecisionValues"); }
  void ShowCLValues() override { c_.call("ShowCLValues"); }
  void HideCLValues() override { c_.call("HideCLValues"); }
  // Panes
  void ShowProject() override { c_.call("ShowProject"); }
  void HideProject() override { c_.call("HideProject"); }
  void ShowProperties() override { c_.call("ShowProperties"); }
  void HideProperties() override { c_.call("HideProperties"); }
  void ShowCtlPreview() override { c_.call("ShowCtlPreview"); }
  void HideCtlPreview() override { c_.call("HideCtlPreview"); }
  void ShowPreview() override { c_.call("ShowPreview"); }
  void HidePreview() override { c_.call("HidePreview"); }
  void RefreshSelectors() override { c_.call("RefreshSelectors"); }
  bool HeadingShown() override { return headingShown; }
  void setHeadingBold(bool v) override { c_.call("HeadingBold " + std::to_string(v)); }
  void setHeadingItalic(bool v) override { c_.call("HeadingItalic " + std::to_string(v)); }
  void setHeadingUnderline(bool v) override { c_.call("HeadingUnderline " + std::to_string(v)); }
  void ChooseHeadingFont() override { c_.call("ChooseHeadingFont"); }
  void ChooseHeadingColor() override { c_.call("ChooseHeadingColor"); }
  void setHeadingAlignment(int16_t v) override { c_.call("HeadingAlignment " + std::to_string(v)); }
  void setHeadingBullet(bool v) override { c_.call("HeadingBullet " + std::to_string(v)); }
  void FocusHeading() override { c_.call("FocusHeading"); }
  // Selectors
  void NewList() override { c_.call("NewList"); }
  void EditList(const std::string& n) override { c_.call("EditList [" + n + "]"); }
  void DeleteList(const std::string& n) override { c_.call("DeleteList [" + n + "]"); }
  void RenameColumn() override { c_.call("RenameColumn"); }
  void InsertColumn() override { c_.call("InsertColumn"); }
  void DeleteColumn() override { c_.call("DeleteColumn"); }
  void InsertRow() override { c_.call("InsertRow"); }
  void DeleteRow() override { c_.call("DeleteRow"); }
  void RenameList(const std::string& a, const std::string& b) override {
    c_.call("RenameList [" + a + "] [" + b + "]");
  }
  // Logged as ImportList, and the export below as ExportList, so that entries for selectors cannot
  // be mistaken for those of pictures.
  void Import(const std::string& f) override { c_.call("ImportList [" + f + "]"); }
  void Export(const std::string& n) override { c_.call("ExportList [" + n + "]"); }
  // Pictures
  void add(const std::string& f) override { c_.call("AddPicture [" + f + "]"); }
  void View(const std::string& n) override { c_.call("ViewPicture [" + n + "]"); }
  // The word Picture keeps this apart from the canvas's "Remove 7" in the shared log.
  void Remove(const std::string& n) override { c_.call("RemovePicture [" + n + "]"); }
  void Export(const std::string& n, const std::string& f) override { c_.call("ExportPicture [" + n + "] [" + f + "]"); }
  void Rename(const std::string& a, const std::string& b) override { c_.call("RenamePicture [" + a + "] [" + b + "]"); }
  // Dialogs
  void ShowPreferences() override { c_.call("ShowPreferences"); }
  void ShowSpellCheck() override { c_.call("ShowSpellCheck"); }
  void ShowOptions() override { c_.call("ShowOptions"); }
  void ShowTestModeOptions() override { c_.call("ShowTestModeOptions"); }
  void ShowPwqCompile() override { c_.call("ShowPwqCompile"); }
  void ShowFileType() override { c_.call("ShowFileType"); }
  void ShowRVQCompile() override { c_.call("ShowRVQCompile"); }
  void OpenHelp(const std::string& page) override { c_.call("OpenHelp " + page); }
  // Wizards
  void StartActionWizard() override { c_.call("StartActionWizard"); }
  void StartControlWizard() override { c_.call("StartControlWizard"); }
  void StartGettingStarted(const std::string& f) override { c_.call("StartGettingStarted " + f); }

 private:
  Calls& c_;
};

}  // namespace designer::dispatchtest
