/*
 * Checks the error log, which is kept both in memory, in the application object, and in a file
 * under the state folder. Reports and plain writes append to both, while SaveLog rewrites the file
 * from the memory log or from a text it is given. The tests also take away the application or the
 * folder to show that one half works without the other.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"

namespace designer::test {
namespace {

using automation::Error;

class ErrorLog : public ModelTest {};

TEST_F(ErrorLog, ReportGoesToMemoryAndFileAlike) {
  ReportError(Error(5, "X", "Bad"), "CmDecisionItem.Store");
  // The handler is joined to the error's own source with a bar; if one of the two is empty, the
  // other stands alone without the bar.
  const std::string line = "Error:5\tSource:X|CmDecisionItem.Store\tDescription:Bad\r\n";
  EXPECT_EQ(app.log.Value(), line);
  EXPECT_EQ(FileText(), line);  // the missing file was created
}

TEST_F(ErrorLog, ReportLines) {
  struct Case {
    Error error;
    std::string handler, line;
  } cases[] = {
      {Error(5, "", "Bad"), "CmDecisionItem.Store", "Error:5\tSource:CmDecisionItem.Store\tDescription:Bad\r\n"},
      {Error(5, "X", "Bad"), "", "Error:5\tSource:X\tDescription:Bad\r\n"},
      {Error(-2147221504, "Y", "Neg"), "M.P", "Error:-2147221504\tSource:Y|M.P\tDescription:Neg\r\n"},
  };
  for (const Case& c : cases) {
    // The memory log grows with each report, so it is emptied to compare one line at a time.
    app.log.Clear();
    ReportError(c.error, c.handler);
    EXPECT_EQ(app.log.Value(), c.line);
  }
}

TEST_F(ErrorLog, WithoutApplicationOnlyTheFile) {
  SetApplication(nullptr);
  ReportError(Error(9, "S", "D"), "H");
  ClearLog();
  SaveLog();  // no application: nothing to take the text from, the file is rewritten empty
  SetApplication(&app);
  EXPECT_EQ(app.log.Value(), "");
  EXPECT_EQ(FileText(), "\r\n");
}

TEST_F(ErrorLog, SaveLogReplacesTheFileOnlyWhenThereIsALog) {
  // Nothing has been logged yet, so the folder has to be made before a file can be put in it.
  scripting::CreateFolder((state / "pwqDesigner").string());
  scripting::WriteTextFile(LogFile(), "old");
  // The memory log is empty here, so the old file stays as it is.
  SaveLog();
  EXPECT_EQ(FileText(), "old");
  WriteLog("a");
  WriteLog("b");
  // WriteLog adds no line end and appends to what the file already held.
  EXPECT_EQ(FileText(), "oldab");
  SaveLog();
  // Now the file holds the memory log alone, "ab", closed by a line end; "old" is gone.
  EXPECT_EQ(FileText(), "ab\r\n");
  SaveLog("given");
  EXPECT_EQ(FileText(), "given\r\n");
  ClearLog();
  EXPECT_EQ(app.log.Length(), 0);
  WriteLog("x");
  CopyLogToView();
  EXPECT_EQ(app.rec.calls.back(), "AddLog x");
}

TEST_F(ErrorLog, AnUnwritableFileLeavesTheMemoryLog) {
  // The state folder is a plain file: no log folder can be made in it.
  std::filesystem::remove_all(state);
  scripting::WriteTextFile(state.string(), "not a folder");
  ReportError(Error(5, "X", "Bad"), "P");
  SaveLog();
  EXPECT_EQ(app.log.Value(), "Error:5\tSource:X|P\tDescription:Bad\r\n");
  std::filesystem::remove(state);
}

TEST_F(ErrorLog, LogPathFollowsTheStateFolder) {
  EXPECT_EQ(ErrorLogPath(), LogFile());
  // The fixture points XDG_STATE_HOME at this folder, so its path is also the value to put back at
  // the end.
  std::string saved = state.string();
  const char* home = std::getenv("HOME");
  std::string savedHome = home ? home : "";
  ::unsetenv("XDG_STATE_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(ErrorLogPath(), "/home/someone/.local/state/pwqDesigner/QTDERR.LOG");
  ::setenv("HOME", savedHome.c_str(), 1);
  ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

TEST_F(ErrorLog, TrapReportsAndGoesOn) {
  bool after = false;
  // Trap catches the error, logs it under the given name and returns false; a body that ends
  // normally returns true and adds no line.
  EXPECT_FALSE(Trap("M.P", [] { automation::Raise(13, "Lib"); }));
  after = Trap("M.Q", [] {});
  EXPECT_TRUE(after);
  EXPECT_EQ(app.log.Value(), "Error:13\tSource:Lib|M.P\tDescription:Type mismatch\r\n");
}

}  // namespace
}  // namespace designer::test
