// The File commands' save question and the Save and Save As commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/tests/FileFakes.h"
#include "document/tests/OpenFileFakes.h"
#include "forms/CommandBars.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "forms/Printer.h"

namespace designer::test {
namespace {

// The document's flows answer as told and, with the views, record the calls
// in order; the New and Open dialog is answered by the test.
class FakeCommandHost : public IFileCommandHost {
 public:
  // Both flags start true, so a test that wants no save question must set dirty to false before it
  // runs a command.
  bool dirty = true, canvasDirty = true;
  // saveAnswers is the result of both SaveFile and SaveFileAs; neither touches dirty, so a flag
  // that changes after a save was changed by the command under test.
  bool saveAnswers = true, openAnswers = true, closeAnswers = true;
  // Makes OpenDocument raise the permission error instead of returning a result, which takes
  // precedence over openAnswers.
  bool fileInUse = false;
  // -1 means that no type has been set yet; NewDocument puts 0 here.
  int32_t fileType = -1;
  bool fileTypeSet = false;
  std::vector<std::string> calls;
  // Runs inside ShowOpenFile while the dialog exists. When it is empty, ShowOpenFile returns
  // without a click.
  std::function<void(frmOpenFile&)> answerDialog;
  FakeOpenFileHost dialogHost;
  // Not owned. The fixture points it at host.path so that a successful open changes the path the
  // rest of the test sees; null leaves the path alone.
  std::string* documentPath = nullptr;

  bool DocumentDirty() override { return dirty; }
  void setDocumentDirty(bool v) override { dirty = v; }
  // The value is part of the recorded text, so a test can check both which type was set and when,
  // as with "FileType 2".
  void setFileType(int32_t v) override {
    note("FileType " + std::to_string(v));
    fileType = v;
  }
  void setFileTypeSet(bool v) override { fileTypeSet = v; }
  // The call is recorded before the error is raised, so a failed attempt still shows in calls. The
  // path changes only when the open succeeds.
  bool OpenDocument(const std::string& file) override {
    note("OpenDocument " + file);
    if (fileInUse) automation::Raise(automation::errPermissionDenied);
    if (openAnswers && documentPath) *documentPath = file;
    return openAnswers;
  }
  bool CloseDocument() override {
    note("CloseDocument");
    return closeAnswers;
  }
  // Resets the type and its flag, so a type chosen in the dialog survives only if the command sets
  // it after this call.
  void NewDocument() override {
    note("NewDocument");
    fileType = 0;
    fileTypeSet = false;
  }
  void ShowPropertiesForm() override { note("ShowPropertiesForm"); }
  bool SaveFile() override {
    note("SaveFile");
    return saveAnswers;
  }
  bool SaveFileAs() override {
    note("SaveFileAs");
    return saveAnswers;
  }
  // Only clearing the flag is recorded. Setting it to true changes canvasDirty but leaves no entry
  // in calls.
  void setCanvasDirty(bool v) override {
    canvasDirty = v;
    if (!v) note("CanvasDirty False");
  }
  void UnloadCanvas() override { note("UnloadCanvas"); }
  void NewProject() override { note("NewProject"); }
  void ClearModel() override { note("ClearModel"); }
  void CloseSelectorEditors() override { note("CloseSelectorEditors"); }
  void ClearDocumentViews() override { note("ClearDocumentViews"); }
  void ClearUndo() override { note("ClearUndo"); }
  void ResetCompile() override { note("ResetCompile"); }
  void setProjectExplorerVisible(bool) override {}
  void setMainCaption(const std::string& c) override { note("Caption " + c); }
  void ShowDocumentCaption() override { note("Document caption"); }
  void LoadDevData() override { note("LoadDevData"); }
  void ClearLog() override { note("ClearLog"); }
  void UpdateAllBands() override { note("UpdateAllBands"); }
  void ExitProgram() override { note("ExitProgram"); }
  // The mode is recorded before the answer runs, so the entry is there even if the answer cancels
  // the dialog.
  void ShowOpenFile(frmOpenFile& dialog) override {
    note(dialog.NewFileMode() ? "ShowOpenFile new" : "ShowOpenFile open");
    if (answerDialog) answerDialog(dialog);
  }
  IOpenFileHost& OpenFileHost() override { return dialogHost; }

  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  // Where the call stands in the record; -1 when it is not there.
  int At(const std::string& call) const {
    // Finds the first occurrence, so a call made twice is placed by its earlier entry. Since -1 is
    // below every real index, EXPECT_GT fails when the call on its left was not made.
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : int(it - calls.begin());
  }

 private:
  void note(const std::string& call) { calls.push_back(call); }
};

// Connects the file object, host and app that come from FileTest to the recording command host, a
// main window and a real menu band.
class FileCommandsTest : public FileTest {
 protected:
  FileCommandsTest() {
    file.setCommandHost(&commands);
    commands.documentPath = &host.path;
    app.mainWindow = &main;
    host.bars = frmQTD.Add<forms::CommandBars>("abQTD");
    // The separator starts hidden, so a test can tell that adding a recent file is what made it
    // visible.
    host.bars->AddBand("mnuFile", forms::cbMenu).AddTool(6001, "miFMRUSep", forms::cbSeparator).setVisible(false);
  }
  // The form is unloaded here, in the destructor body, while the other members and the FileTest
  // base still exist.
  ~FileCommandsTest() override { frmQTD.Unload(); }
  // Answers each message box with the same button and keeps its text as "title: prompt". Calling
  // it again changes the answer but keeps the questions already in asked.
  void Answer(int16_t answer) {
    forms::SetMessageBoxHook([this, answer](const forms::MessageBoxRequest& r) {
      asked.push_back(r.title + ": " + r.prompt);
      buttons = r.buttons;
      return answer;
    });
  }
  FakeCommandHost commands;
  FakeMainWindow main;
  forms::Form frmQTD;
  std::vector<std::string> asked;
  // The button style of the latest message box; -1 until one has been shown.
  int32_t buttons = -1;
};

TEST_F(FileCommandsTest, TheSaveQuestionClearsBothChangedFlagsOnlyOnNo) {
  for (int16_t answer : {forms::vbYes, forms::vbNo, forms::vbCancel}) {
    // The No pass clears both flags, so they are set again for each answer; otherwise the Cancel
    // pass would start from an unchanged document.
    commands.dirty = commands.canvasDirty = true;
    asked.clear();
    Answer(answer);
    EXPECT_EQ(file.FileSaveDlg(), answer);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "Save File: This file has been modified. All changes will be lost unless you save. Do you wish to "
              "save this file?");
    // The low three bits of a message box style hold the button set; the mask drops icon and
    // default button bits.
    EXPECT_EQ(buttons & 7, forms::vbYesNoCancel);
    EXPECT_EQ(commands.dirty, answer != forms::vbNo) << answer;
    EXPECT_EQ(commands.canvasDirty, answer != forms::vbNo) << answer;
    // Even on Yes the question only returns the answer; saving is left to the caller.
    EXPECT_FALSE(commands.Called("SaveFile"));
  }
}

TEST_F(FileCommandsTest, SaveClearsTheChangedFlagOnlyWhenTheSaveSucceeded) {
  for (bool succeeds : {true, false}) {
    commands.dirty = true;
    commands.saveAnswers = succeeds;
    // Empties the record so that the second pass, where the save fails, is not judged by entries
    // of the first.
    app.rec.calls.clear();
    file.FileSave();
    EXPECT_EQ(commands.calls.back(), "SaveFile");
    // A successful save leaves dirty false, a failed one leaves it true. The progress and status
    // entries are expected in both cases.
    EXPECT_EQ(commands.dirty, !succeeds) << succeeds;
    EXPECT_TRUE(Noted("SetStatus Saving file..."));
    EXPECT_TRUE(Noted("SetProgress -1"));
    EXPECT_TRUE(Noted("HideProgressBar"));
    EXPECT_EQ(app.rec.calls.back(), "SetStatus ");
  }
  // A plain save adds nothing to the recent files, even when it succeeded.
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "");
}

TEST_F(FileCommandsTest, SaveAsChangesTheFlagAndTheRecentFilesOnlyWhenItSaved) {
  host.path = "/d/plan.pwv";
  commands.saveAnswers = false;
  file.FileSaveAs();
  EXPECT_TRUE(commands.dirty);
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "");
  EXPECT_FALSE(host.bars->Bands("mnuFile").Tools().Item("miFMRUSep").Visible());

  commands.saveAnswers = true;
  // The fake SaveFileAs does not change the path, so the test does. The new name shows that the
  // recent entry is the path as it stands at the second, successful save.
  host.path = "/d/plan2.pwv";
  file.FileSaveAs();
  EXPECT_FALSE(commands.dirty);
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "/d/plan2.pwv");
  EXPECT_TRUE(host.bars->Bands("mnuFile").Tools().Item("miFMRUSep").Visible());
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"SaveFileAs", "SaveFileAs"}));
}

// ---- New ----

TEST_F(FileCommandsTest, NewOnAChangedDocumentStopsAtCancelInTheFirstQuestion) {
  Answer(forms::vbCancel);
  file.FileNew();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(commands.Called("ShowOpenFile new"));
  EXPECT_FALSE(commands.Called("CloseDocument"));
  EXPECT_FALSE(commands.Called("NewDocument"));
  EXPECT_TRUE(commands.dirty);
}

TEST_F(FileCommandsTest, SilentNewMakesAnEmptyDocumentWithoutTheDialog) {
  commands.dirty = false;
  // With dirty false and SilentNew set, neither the save question nor the dialog stands between
  // the command and the new document.
  file.SilentNew = true;
  file.FileNew();
  EXPECT_FALSE(commands.Called("ShowOpenFile new"));
  const std::vector<std::string> order = {"CloseDocument", "UnloadCanvas", "NewProject",    "NewDocument",
                                          "ClearModel",    "ClearLog",     "UpdateAllBands"};
  // Compares each step with the one before it, starting at index 1: seven steps give six
  // comparisons, the first being CloseDocument before UnloadCanvas.
  for (size_t k = 1; k < order.size(); ++k)
    EXPECT_LT(commands.At(order[k - 1]), commands.At(order[k])) << order[k - 1] << " before " << order[k];
  EXPECT_TRUE(Noted("Enabled mnuProject 1303 True"));
  EXPECT_TRUE(Noted("Enabled mnuProject 1302 False"));
  EXPECT_FALSE(commands.dirty);
  EXPECT_FALSE(commands.fileTypeSet);
}

TEST_F(FileCommandsTest, TheCompileTargetChosenOnTheNewPageIsTheNewDocumentsOwn) {
  commands.dirty = false;
  // The dialog's host holds 3 and the command passes on 2, one less, as the checks below show.
  commands.dialogHost.fileType = 3;
  commands.answerDialog = [](frmOpenFile& d) { d.cmdOpen->UserClick(); };
  file.FileNew();
  EXPECT_TRUE(commands.Called("ShowOpenFile new"));
  // The type has to be set after NewDocument, which resets it to 0 and clears fileTypeSet.
  EXPECT_GT(commands.At("FileType 2"), commands.At("NewDocument"));
  EXPECT_EQ(commands.fileType, 2);
  EXPECT_TRUE(commands.fileTypeSet);
}

TEST_F(FileCommandsTest, NewEndsAtTheDialogsCancelOrOpensTheFileChosenThere) {
  commands.dirty = false;
  commands.answerDialog = [](frmOpenFile& d) { d.cmdCancel->UserClick(); };
  file.FileNew();
  EXPECT_FALSE(commands.Called("CloseDocument"));

  // Drops the entries of the cancelled run so that the checks below see only the second run.
  commands.calls.clear();
  commands.dialogHost.mru[0] = "/d/recent.pwv";
  commands.answerDialog = [](frmOpenFile& d) {
    // The answer goes the way a user would: the tab with the recent files, its first item (the
    // path put in mru[0]), then Open.
    d.TabStrip1->UserClickTab(2);
    d.lvwRecent->UserItemClick(*d.lvwRecent->ListItems().All()[0]);
    d.cmdOpen->UserClick();
  };
  file.FileNew();
  EXPECT_TRUE(commands.Called("OpenDocument /d/recent.pwv"));
  // A file chosen in the New dialog turns the command into an open, so no empty document is made.
  EXPECT_FALSE(commands.Called("NewDocument"));
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "/d/recent.pwv");
}

// ---- Open ----

TEST_F(FileCommandsTest, OpenWithAPathShowsNoDialogAndReopensAfterClearingTheViews) {
  commands.dirty = false;
  EXPECT_TRUE(file.FileOpen("/srv/designs/tree.pwv"));
  EXPECT_FALSE(commands.Called("ShowOpenFile open"));
  // Called tells only whether a call is present, so the opens are collected to prove that there
  // are exactly two, both with the same path.
  std::vector<std::string> opens;
  for (const auto& c : commands.calls)
    if (c.starts_with("OpenDocument")) opens.push_back(c);
  EXPECT_EQ(opens,
            (std::vector<std::string>{"OpenDocument /srv/designs/tree.pwv", "OpenDocument /srv/designs/tree.pwv"}));
  EXPECT_LT(commands.At("CloseDocument"), commands.At("UpdateAllBands"));
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "/srv/designs/tree.pwv");
  // The folder of the opened file becomes the current path: /srv/designs/tree.pwv gives
  // /srv/designs.
  EXPECT_EQ(host.currentPath, "/srv/designs");
  EXPECT_FALSE(file.Loading());
  EXPECT_TRUE(Noted("Enabled mnuProject 1303 True"));
}

TEST_F(FileCommandsTest, OpenEndsFalseWhenTheDialogOrTheDocumentSaysNo) {
  commands.dirty = false;
  commands.answerDialog = [](frmOpenFile& d) { d.cmdCancel->UserClick(); };
  EXPECT_FALSE(file.FileOpen());
  EXPECT_TRUE(commands.Called("ShowOpenFile open"));
  EXPECT_FALSE(file.Loading());
  // Open with no file chosen must end like Cancel: FileOpen returns false and the current document
  // is not closed.
  commands.answerDialog = [](frmOpenFile& d) { d.cmdOpen->UserClick(); };  // nothing chosen
  EXPECT_FALSE(file.FileOpen());
  EXPECT_FALSE(commands.Called("CloseDocument"));

  // Now the dialog is skipped and the document itself refuses. The file must not enter the recent
  // files, and Loading must be false again.
  commands.openAnswers = false;
  EXPECT_FALSE(file.FileOpen("/d/broken.pwv"));
  EXPECT_FALSE(commands.Called("CloseDocument"));
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "");
  EXPECT_FALSE(file.Loading());
}

TEST_F(FileCommandsTest, OpenOnAChangedDocumentSavesOnYesAndStopsOnCancel) {
  Answer(forms::vbCancel);
  EXPECT_FALSE(file.FileOpen("/d/a.pwv"));
  EXPECT_FALSE(commands.Called("OpenDocument /d/a.pwv"));
  // The cancelled attempt left dirty true, so the second FileOpen asks again and this time gets
  // Yes.
  Answer(forms::vbYes);
  EXPECT_TRUE(file.FileOpen("/d/a.pwv"));
  EXPECT_LT(commands.At("SaveFile"), commands.At("OpenDocument /d/a.pwv"));
}

TEST_F(FileCommandsTest, AFileInUseIsReportedAndTheDocumentClosed) {
  commands.dirty = false;
  commands.fileInUse = true;
  Answer(forms::vbOK);
  EXPECT_FALSE(file.FileOpen("/d/held.pwv"));
  // Since dirty is false there is no save question, and the one message box is the report of the
  // raised error.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Cannot Open File: This File is currently in use. Cannot open this file.");
  // Unlike an open that merely returns false, one that raises the error is followed by closing the
  // document.
  EXPECT_TRUE(commands.Called("CloseDocument"));
  EXPECT_FALSE(file.Loading());
}

TEST_F(FileCommandsTest, OpenRestoresTheObjectGraphAndDropsTheLeftoverSelectorStream) {
  commands.dirty = false;
  // The presence of this stream is what makes the open call LoadDevData; the next test opens
  // without it.
  Put("\\DecisionTreeData\\Basic\\DevFile", "graph");
  Put("\\Databases\\Add Solution Set Selector", "x");
  // A second stream in the same storage, to show that only the leftover selector is removed.
  Put("\\Databases\\Rates", "y");
  EXPECT_TRUE(file.FileOpen("/d/a.pwv"));
  EXPECT_TRUE(commands.Called("LoadDevData"));
  std::string storage = "\\Databases";
  automation::Variant names = host.document.CFilesIO()->EnumStreams(storage);
  std::vector<std::string> left;
  // IsArray is tested first, so a result that is not an array leaves the list empty and fails the
  // comparison below instead of being read as one.
  for (size_t k = 0; names.IsArray() && k < names.Array().Size(); ++k)
    left.push_back(automation::CStr(names.Array().At({int32_t(k)})));
  EXPECT_EQ(left, (std::vector<std::string>{"Rates"}));
}

TEST_F(FileCommandsTest, OpenWithoutAnObjectGraphFillsTheProjectTreeFromTheStreams) {
  commands.dirty = false;
  EXPECT_TRUE(file.FileOpen("/d/a.pwv"));
  EXPECT_FALSE(commands.Called("LoadDevData"));
  // Opening must not create the missing stream either.
  EXPECT_FALSE(Exists("\\DecisionTreeData\\Basic\\DevFile"));
  EXPECT_TRUE(Noted("RenameFile Loans.pwd"));
}

// ---- Close ----

TEST_F(FileCommandsTest, CloseCancelKeepsTheDocumentAndYesSavesBeforeTheStorageCloses) {
  Answer(forms::vbCancel);
  EXPECT_FALSE(file.FileClose());
  EXPECT_FALSE(commands.Called("CloseDocument"));
  EXPECT_TRUE(commands.dirty);

  Answer(forms::vbYes);
  EXPECT_TRUE(file.FileClose());
  // On Yes the canvas is unloaded first, then the file is saved, and only then is the document
  // closed.
  EXPECT_LT(commands.At("UnloadCanvas"), commands.At("SaveFile"));
  EXPECT_LT(commands.At("SaveFile"), commands.At("CloseDocument"));
  // The canvas flag is cleared only on the No path, so on Yes the unload still sees a changed
  // canvas.
  EXPECT_FALSE(commands.Called("CanvasDirty False"));
  EXPECT_TRUE(commands.Called("Caption Pathwise Designer"));
  // These steps must follow the close. A step that was left out has index -1 and fails here too.
  for (const char* step : {"ClearDocumentViews", "ClearUndo", "ResetCompile", "UpdateAllBands"})
    EXPECT_GT(commands.At(step), commands.At("CloseDocument")) << step;
  EXPECT_TRUE(Noted("Enabled mnuProject 1303 False"));
}

TEST_F(FileCommandsTest, CloseWithNoLeavesTheLayoutUnstoredAndACompileKeepsTheCanvas) {
  Answer(forms::vbNo);
  EXPECT_TRUE(file.FileClose());
  // The flag has to be cleared before the unload, so that the canvas no longer counts as changed
  // when it goes.
  EXPECT_LT(commands.At("CanvasDirty False"), commands.At("UnloadCanvas"));
  EXPECT_FALSE(commands.Called("SaveFile"));

  commands.calls.clear();
  // The No answer cleared dirty in the first close, so it is set again for the second.
  commands.dirty = true;
  // With this set, even a Yes neither saves nor unloads the canvas, yet the document is still
  // closed.
  file.CompileInProgress = true;
  Answer(forms::vbYes);
  EXPECT_TRUE(file.FileClose());
  EXPECT_FALSE(commands.Called("UnloadCanvas"));
  EXPECT_FALSE(commands.Called("SaveFile"));
  EXPECT_TRUE(commands.Called("CloseDocument"));
}

TEST_F(FileCommandsTest, AFailedSaveStopsTheCloseAndKeepsTheChangesAndTheCopy) {
  Answer(forms::vbYes);
  commands.saveAnswers = false;
  EXPECT_FALSE(file.FileClose());
  EXPECT_TRUE(commands.dirty);
  EXPECT_FALSE(commands.Called("CloseDocument"));

  // Cleared so that the checks below concern FileExit alone. It meets the same failed save, leaves
  // the document open and still reaches ExitProgram.
  commands.calls.clear();
  file.FileExit();
  EXPECT_FALSE(commands.Called("CloseDocument"));
  EXPECT_TRUE(commands.Called("ExitProgram"));
}

TEST_F(FileCommandsTest, WithoutTheDocumentsFlowsEachCommandReportsAndEndsWithTheReadyText) {
  // Without a command host each command must log an error under its own name and return normally;
  // FileSaveDlg still passes on the answer.
  file.setCommandHost(nullptr);
  Answer(forms::vbNo);
  EXPECT_EQ(file.FileSaveDlg(), forms::vbNo);
  file.FileSave();
  file.FileSaveAs();
  const std::string log = app.log.Value();
  for (const char* source : {"CcFile.FileSaveDlg", "CcFile.FileSave", "CcFile.FileSaveAs"})
    EXPECT_NE(log.find(source), std::string::npos) << source << "\n" << log;
  EXPECT_EQ(app.rec.calls.back(), "SetStatus ");
}

// Answers the page setup dialog with the device mode given, or Cancel, and
// keeps what it was asked.
class FakePageSetup : public forms::DialogService {
 public:
  // False plays Cancel. The answer carries chosen and margins even then, so the command has to
  // look at ok before it uses them.
  bool ok = true;
  forms::DeviceMode chosen;
  forms::MarginRect margins;
  std::vector<forms::PageSetupRequest> asked;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override { return {}; }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest& r) override {
    asked.push_back(r);
    forms::PageSetupAnswer a;
    a.ok = ok;
    a.deviceMode = chosen;
    a.margins = margins;
    return a;
  }
};

TEST_F(FileCommandsTest, PageSetupStartsFromThePrinterAndWritesTheChoicesBackToIt) {
  // The test keeps its own pointer to the service, so it can change the answers between the two
  // runs.
  auto dialogs = std::make_shared<FakePageSetup>();
  forms::SetDialogService(dialogs);
  // Removes the service when the test ends, also when the ASSERT below returns early.
  struct Uninstall {
    ~Uninstall() { forms::SetDialogService(nullptr); }
  } uninstall;
  std::shared_ptr<forms::Printer> printer = forms::CurrentPrinter();
  // These values differ from the dialog's choices below, so each check shows whether a value came
  // from the printer or from the dialog.
  printer->setOrientation(2);
  printer->setPaperSize(9);
  printer->setPrintQuality(-3);
  // In thousandths of an inch, in the order left, top, right, bottom.
  printer->setMargins({1000, 500, 1000, 500});
  dialogs->chosen.orientation = 1;
  dialogs->chosen.paperSize = 5;
  dialogs->chosen.printQuality = -4;

  dialogs->ok = false;
  file.FilePageSetup();
  ASSERT_EQ(dialogs->asked.size(), 1u);
  // Refers to an element of asked, so it may be used only until the next FilePageSetup adds
  // another request and can move the elements.
  const forms::PageSetupRequest& r = dialogs->asked[0];
  EXPECT_EQ(r.deviceMode.orientation, 2);
  EXPECT_EQ(r.deviceMode.paperSize, 9);
  EXPECT_EQ(r.deviceMode.printQuality, -3);
  EXPECT_TRUE(r.flags & forms::PSD_DISABLEPAPER);
  EXPECT_FALSE(r.flags & (forms::PSD_DISABLEMARGINS | forms::PSD_DISABLEORIENTATION));
  // The printer's margins, in whole millimetres (hundredths of a millimetre
  // in the request): 1 inch and half an inch.
  EXPECT_TRUE(r.flags & forms::PSD_INHUNDREDTHSOFMILLIMETERS);
  // 1000 is 25.4 mm, rounded to 25 mm and so 2500; 500 is 12.7 mm, rounded to 13 mm and so 1300.
  EXPECT_EQ(r.margins.left, 2500);
  EXPECT_EQ(r.margins.top, 1300);
  EXPECT_EQ(r.margins.right, 2500);
  EXPECT_EQ(r.margins.bottom, 1300);
  EXPECT_EQ(r.minMargins.left, 0);
  EXPECT_EQ(r.minMargins.bottom, 0);
  EXPECT_EQ(r.owner, main.Window().hWnd());
  // chosen already held orientation 1 during the cancelled run, so the 2 shows that the answer was
  // not applied.
  EXPECT_EQ(printer->Orientation(), 2) << "Cancel changes nothing";
  EXPECT_EQ(printer->PaperSize(), 9);

  EXPECT_EQ(printer->Margins().left, 1000);

  dialogs->ok = true;
  dialogs->margins = {1000, 1000, 2000, 2000};  // 10 and 20 mm
  file.FilePageSetup();
  // The way back rounds to thousandths of an inch: 10 mm is 393.7, giving 394, and 20 mm is 787.4,
  // giving 787.
  EXPECT_EQ(printer->Margins().left, 394);
  EXPECT_EQ(printer->Margins().top, 394);
  EXPECT_EQ(printer->Margins().right, 787);
  EXPECT_EQ(printer->Margins().bottom, 787);
  EXPECT_EQ(printer->Orientation(), 1);
  EXPECT_EQ(printer->PaperSize(), 5);
  EXPECT_EQ(printer->PrintQuality(), -4);
  // Neither the cancelled nor the accepted run may have logged an error.
  EXPECT_EQ(app.log.Value(), "");
}

}  // namespace
}  // namespace designer::test
