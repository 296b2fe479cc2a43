// The File commands' save question and the Save and Save As commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/tests/FileFakes.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"

namespace designer::test {
namespace {

// The document's save flows answer as told and record what they were asked.
class FakeCommandHost : public IFileCommandHost {
 public:
  bool dirty = true, canvasDirty = true;
  bool saveAnswers = true;
  std::vector<std::string> calls;
  void setDocumentDirty(bool v) override { dirty = v; }
  bool SaveFile() override {
    calls.push_back("SaveFile");
    return saveAnswers;
  }
  bool SaveFileAs() override {
    calls.push_back("SaveFileAs");
    return saveAnswers;
  }
  void setCanvasDirty(bool v) override { canvasDirty = v; }
};

class FileCommandsTest : public FileTest {
 protected:
  FileCommandsTest() {
    file.setCommandHost(&commands);
    host.bars = frmQTD.Add<forms::CommandBars>("abQTD");
    host.bars->AddBand("mnuFile", forms::cbMenu).AddTool(6001, "miFMRUSep", forms::cbSeparator).setVisible(false);
  }
  ~FileCommandsTest() override { frmQTD.Unload(); }
  void Answer(int16_t answer) {
    forms::SetMessageBoxHook([this, answer](const forms::MessageBoxRequest& r) {
      asked.push_back(r.title + ": " + r.prompt);
      buttons = r.buttons;
      return answer;
    });
  }
  FakeCommandHost commands;
  forms::Form frmQTD;
  std::vector<std::string> asked;
  int32_t buttons = -1;
};

TEST_F(FileCommandsTest, TheSaveQuestionClearsBothChangedFlagsOnlyOnNo) {
  for (int16_t answer : {forms::vbYes, forms::vbNo, forms::vbCancel}) {
    commands.dirty = commands.canvasDirty = true;
    asked.clear();
    Answer(answer);
    EXPECT_EQ(file.FileSaveDlg(), answer);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "Save File: This file has been modified. All changes will be lost unless you save. Do you wish to "
              "save this file?");
    EXPECT_EQ(buttons & 7, forms::vbYesNoCancel);
    EXPECT_EQ(commands.dirty, answer != forms::vbNo) << answer;
    EXPECT_EQ(commands.canvasDirty, answer != forms::vbNo) << answer;
    EXPECT_TRUE(commands.calls.empty());
  }
}

TEST_F(FileCommandsTest, SaveClearsTheChangedFlagOnlyWhenTheSaveSucceeded) {
  for (bool succeeds : {true, false}) {
    commands.dirty = true;
    commands.saveAnswers = succeeds;
    app.rec.calls.clear();
    file.FileSave();
    EXPECT_EQ(commands.calls.back(), "SaveFile");
    EXPECT_EQ(commands.dirty, !succeeds) << succeeds;
    EXPECT_TRUE(Noted("SetStatus Saving file..."));
    EXPECT_TRUE(Noted("SetProgress -1"));
    EXPECT_TRUE(Noted("HideProgressBar"));
    EXPECT_EQ(app.rec.calls.back(), "SetStatus ");
  }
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
  host.path = "/d/plan2.pwv";
  file.FileSaveAs();
  EXPECT_FALSE(commands.dirty);
  EXPECT_EQ(automation::CStr(file.MRUFile(1)), "/d/plan2.pwv");
  EXPECT_TRUE(host.bars->Bands("mnuFile").Tools().Item("miFMRUSep").Visible());
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"SaveFileAs", "SaveFileAs"}));
}

TEST_F(FileCommandsTest, WithoutTheDocumentsFlowsEachCommandReportsAndEndsWithTheReadyText) {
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

}  // namespace
}  // namespace designer::test
