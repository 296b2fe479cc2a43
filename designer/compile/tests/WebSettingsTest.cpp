// The web compile settings dialog on the forms model: the address split and
// joined again, the switches, OK and Cancel, and the two browsers.
#include <gtest/gtest.h>

#include "CompileFakes.h"
#include "compile/frmPwqCompile.h"
#include "document/tests/FakeFileDialogs.h"
#include "forms/CommonDialogs.h"

namespace designer::test {
namespace {

using namespace std::string_literals;

// Answers the folder picker with a path; "" cancels.
class FakeDialogs : public FakeFileDialogs {
 public:
  std::string folder;
  // Requests are kept in the order asked, cancelled ones included, so a test can check how often
  // the picker opened and with what title, start and owner.
  std::vector<forms::FolderDialogRequest> folderAsked;
  std::string FolderDialog(const forms::FolderDialogRequest& r) override {
    folderAsked.push_back(r);
    return folder;
  }
};

// The fake serves as the dialog service for the length of one test; the destructor puts nullptr
// back, so no later test is answered by it.
class WebSettingsTest : public CompileTest {
 protected:
  WebSettingsTest() {
    dialogs = std::make_shared<FakeDialogs>();
    forms::SetDialogService(dialogs);
  }
  ~WebSettingsTest() override { forms::SetDialogService(nullptr); }

  // Set compile and doc before calling this, as the boxes are filled by the time it returns.
  // Nothing is shown modally, so the test keeps control and works the controls itself.
  std::unique_ptr<frmPwqCompile> Open() {
    auto dialog = std::make_unique<frmPwqCompile>(store, doc);
    dialog->Load();
    return dialog;
  }

  // Works on the fixture's compile, so what OK accepts can be read there after the dialog has
  // unloaded.
  CompileWebSettings store{compile};
  std::shared_ptr<FakeDialogs> dialogs;
};

TEST_F(WebSettingsTest, TheAddressOpensSplitIntoHostAndPortAndOkJoinsThemAgain) {
  struct Case {
    std::string stored, host, port, written;
  };
  const Case cases[] = {
      {"http://host:8080", "http://host", "8080", "http://host:8080"},
      {"host:8080", "host:8080", "", "host:8080"},
      // An address without ":" shows whole and is kept.
      {"intranet", "intranet", "", "intranet"},
      {"http://host", "http://host", "", "http://host"},
      {"", "", "", ""},
      {"http://host:8080:9", "http://host", "8080", "http://host:8080"},
  };
  for (const Case& c : cases) {
    compile.mstrURL = c.stored;
    // The OK of the round before left the flag set; unless it is cleared, the check after the
    // click would pass by itself.
    doc.setDirty(false);
    auto dialog = Open();
    EXPECT_EQ(dialog->txtHostURL->Text(), c.host) << c.stored;
    EXPECT_EQ(dialog->txtPort->Text(), c.port) << c.stored;
    dialog->cmdOK->UserClick();
    EXPECT_EQ(compile.mstrURL, c.written) << c.stored;
    // OK marks the document changed even when nothing was edited.
    EXPECT_TRUE(doc.Dirty()) << c.stored;
    EXPECT_FALSE(dialog->Loaded());
  }
}

TEST_F(WebSettingsTest, OkTakesEveryBoxAsTypedAndCancelOrEscapeTakesNothing) {
  compile.mstrURL = "http://host:8080";
  compile.mblnEarlyFinish = true;
  compile.mblnAutoDetermineURL = false;
  compile.mstrTemplate = "page.pwqt";
  compile.mstrImagePath = "img";
  auto dialog = Open();
  EXPECT_EQ(dialog->Caption(), "Pathwise Web Server Component Settings");
  EXPECT_EQ(dialog->lblURL->Caption(), "Host URL:");
  EXPECT_EQ(dialog->lblPort->Caption(), "Host Port:");
  EXPECT_EQ(dialog->chkAutoDetermineURL->Caption(), "Auto Determine URL");
  EXPECT_EQ(dialog->chkEarlyFinish->Caption(), "Early Finish Enabled");
  EXPECT_EQ(dialog->lblTemplate->Caption(), "Template:");
  EXPECT_EQ(dialog->cmdOK->Caption(), "OK");
  EXPECT_EQ(dialog->cmdCancel->Caption(), "Cancel");
  EXPECT_EQ(dialog->chkEarlyFinish->Value(), 1);
  EXPECT_EQ(dialog->chkAutoDetermineURL->Value(), 0);
  EXPECT_EQ(dialog->txtTemplate->Text(), "page.pwqt");
  EXPECT_EQ(dialog->txtImagePath->Text(), "img");

  // The same edits serve the Escape run and the OK run, so those two differ only in how the dialog
  // is closed. They include a port that is no number and a check value of 2.
  auto edit = [](frmPwqCompile& d) {
    d.txtHostURL->setText("web.example");
    d.txtPort->setText("eighty");
    d.chkEarlyFinish->setValue(0);
    d.chkAutoDetermineURL->setValue(2);
    d.txtTemplate->setText("");
    d.txtImagePath->setText("pics/big");
  };
  edit(*dialog);
  // Escape on OK, and Cancel, close without a change.
  dialog->cmdOK->UserKeyDown(13, 0);
  // Key 13, Enter, leaves the dialog open when it arrives as a key down alone; 27, Escape, unloads
  // it.
  EXPECT_TRUE(dialog->Loaded());
  dialog->cmdOK->UserKeyDown(27, 0);
  EXPECT_FALSE(dialog->Loaded());
  EXPECT_EQ(compile.mstrURL, "http://host:8080");
  EXPECT_FALSE(doc.Dirty());
  dialog = Open();
  dialog->txtPort->setText("");
  dialog->cmdCancel->UserClick();
  EXPECT_FALSE(dialog->Loaded());
  EXPECT_EQ(compile.mstrURL, "http://host:8080");
  EXPECT_FALSE(doc.Dirty());

  dialog = Open();
  edit(*dialog);
  dialog->cmdOK->UserClick();
  // Host and port are joined as text with no check for digits, and further down the check value 2
  // is stored as true.
  EXPECT_EQ(compile.mstrURL, "web.example:eighty");
  EXPECT_FALSE(compile.mblnEarlyFinish);
  EXPECT_TRUE(compile.mblnAutoDetermineURL);
  EXPECT_EQ(compile.mstrTemplate, "");
  EXPECT_EQ(compile.mstrImagePath, "pics/big");
  EXPECT_TRUE(doc.Dirty());
}

TEST(RelativePath, IsTakenPartByPartFromTheCurrentFolder) {
  struct Case {
    const char *base, *target, *relative;
  };
  // Shared leading parts are dropped, each base part left over becomes "../", and the rest of the
  // target follows. From "/d/Designs/Tree" to "/d/page.pwqt" only "d" is shared, so Designs and
  // Tree give "../../page.pwqt". A target without a leading slash, or an empty base, leaves the
  // target unchanged.
  const Case cases[] = {
      {"/d/Designs", "/d/Designs/Templates/page.pwqt", "Templates/page.pwqt"},
      {"/d/Designs/", "/d/Designs/page.pwqt", "page.pwqt"},
      {"/d/Designs/Tree", "/d/Designs/img", "../img"},
      {"/d/Designs/Tree", "/d/Designs/Tree", ""},
      {"/d/Designs/Tree/", "/d/Designs/Tree/", ""},
      {"/d/Designs/Tree", "/d/page.pwqt", "../../page.pwqt"},
      {"/d/Designs/Tree", "/d", "../../"},
      {"/d/Designs/Tree", "/e/web/img", "../../../e/web/img"},
      // Parts compare exactly, letter case included.
      {"/d/Designs", "/d/designs/img", "../designs/img"},
      {"/d/Designs", "web/img", "web/img"},
      {"", "/d/img", "/d/img"},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativePath(c.base, c.target), c.relative) << c.base << " " << c.target;
}

TEST_F(WebSettingsTest, TheBrowsersPutTheChoiceRelativeToTheCurrentFolderAndCancelKeepsTheBox) {
  doc.setCurrentPath("/d/Designs/Tree");
  compile.mstrImagePath = "/d/Designs/stored";
  auto dialog = Open();
  dialog->txtTemplate->setText("before.pwqt");
  // One answer is queued, so the second click on this browser finds none left and counts as a
  // cancel.
  dialogs->answers = {"/d/Designs/Tree/Templates/page.pwqt"};
  dialog->cmdTemplateBrowse->UserClick();
  EXPECT_EQ(dialog->txtTemplate->Text(), "Templates/page.pwqt");
  ASSERT_EQ(dialogs->asked.size(), 1u);
  const forms::FileDialogRequest& asked = dialogs->asked[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.title, "Template File");
  EXPECT_EQ(asked.initialDir, "/d/Designs/Tree");
  EXPECT_EQ(asked.filterIndex, 1);
  // The s suffix keeps the embedded zero characters; as a plain C string the expected text would
  // end after "Template Files(*.pwqt)".
  EXPECT_EQ(asked.filter, "Template Files(*.pwqt)\0*.pwqt\0All(*.*)\0*.*\0\0"s);
  EXPECT_EQ(asked.defaultExt, "");
  dialog->cmdTemplateBrowse->UserClick();  // cancelled
  EXPECT_EQ(dialog->txtTemplate->Text(), "Templates/page.pwqt");

  dialog->txtImagePath->setText("typed");
  dialogs->folder = "/d/Designs/img";
  dialog->cmdImageDirBrowse->UserClick();
  EXPECT_EQ(dialog->txtImagePath->Text(), "../img");
  ASSERT_EQ(dialogs->folderAsked.size(), 1u);
  EXPECT_EQ(dialogs->folderAsked[0].title, "Image URL SubDir");
  // The stored value, not the box, is preselected.
  EXPECT_EQ(dialogs->folderAsked[0].start, "/d/Designs/stored");
  EXPECT_EQ(dialogs->folderAsked[0].owner, dialog->hWnd());
  // Picking the current folder itself gives an empty relative path and clears the box. A cancel is
  // also "", but as the picker's raw answer, and then the box keeps its text.
  dialogs->folder = "/d/Designs/Tree";
  dialog->cmdImageDirBrowse->UserClick();
  EXPECT_EQ(dialog->txtImagePath->Text(), "");
  dialog->txtImagePath->setText("kept");
  dialogs->folder = "";
  dialog->cmdImageDirBrowse->UserClick();
  EXPECT_EQ(dialog->txtImagePath->Text(), "kept");
  dialog->cmdOK->UserClick();
  EXPECT_EQ(compile.mstrImagePath, "kept");
  EXPECT_EQ(compile.mstrTemplate, "Templates/page.pwqt");
}

}  // namespace
}  // namespace designer::test
