// The web runtime file made from a real design: the golden file, its
// validation against the document type, the pictures beside it, and the ways
// the command ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "WebFakes.h"
#include "WebXml.h"
#include "compile/PwqDocument.h"
#include "compile/WebCompileServices.h"
#include "document/tests/FakeFileDialogs.h"
#include "forms/CommonDialogs.h"
#include "pictures/CcPictures.h"
#include "pictures/PictureServices.h"
#include "project/CvProject.h"
#include "pictures/tests/JpegTestSupport.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

using resources::LoadResString;

// The folder comes from the build and holds the golden file and the document type that the tests
// below compare and validate against.
const std::string kData = PW_WEB_TEST_DATA;

// Stands in for the project and writes no pictures. It notes each export as the picture's name and
// folder, so a test can tell which pictures were asked for, how often and where to.
class RecordingWebHost : public IWebCompileHost {
 public:
  // One picture by default, which makes the image path matter: with pictures and no path the
  // compile shows its settings dialog.
  int16_t pictures = 1;
  std::vector<std::string> lists, exports;
  int16_t PicturesCount() override { return pictures; }
  std::vector<std::string> CriteriaListNames() override { return lists; }
  void ExportPicture(const std::string& picture, const std::string& folder) override {
    exports.push_back(picture + " " + folder);
  }
};

// The file's text with the path of its second line made "PATH".
std::string WithoutPath(std::string text, const std::string& path) {
  const size_t at = text.find(path);
  // Only the first occurrence is replaced. A text without the path comes back unchanged and then
  // differs from the golden file.
  if (at != std::string::npos) text.replace(at, path.size(), "PATH");
  return text;
}

class WebFile : public WebTest {
 protected:
  // Builds a small design that touches most parts of the file: a radio decision with options, a
  // number box with ranges and an IF block, and a final decision with a kill expression. The
  // design numbers 5, 7 and 9 become 1, 2 and 3 in the compiled file.
  WebFile() {
    forms::SetDialogService(dialogs);
    compile.setWebHost(&web);
    doc.setName("My Tree.pwv");
    // The markup characters are there to be seen escaped in the WizardTitle element.
    doc.StorageFile()->setDocTitle("Trips & <Tours>");
    auto files = doc.StorageFile()->CFilesIO();
    files->Load("\\Images\\logo");
    files->PutLine("picture bytes");
    files->CloseLoadedFile();
    // The blank line and the line without a name must give no item, and the quoted name keeps its
    // comma. That leaves Apple and "Pear, ripe" from four data lines.
    Selector("Fruit", {"Name,Price", "Apple,3", "", ",9", "\"Pear, ripe\",4.5"});
    host.lists.insert("Fruit");
    // These names decide which selectors are written. With none, the file has no CriteriaLists
    // element.
    web.lists = {"Fruit"};

    auto colour = MakeDecision(5, "Colour", ctlRadio, {"^Red", "!GO 7", "^Blue & <Green>", "!GO 9"});
    colour->setCaption("Pick a colour");
    colour->setHeading("Colours\r\nfor [[Count]]");
    colour->setPicture("logo");
    colour->setPwqHelpID("help1");
    colour->Group()->Add(Variant("Count"));
    colour->Group()->Add(Variant("FinishLink"));
    Add(colour);
    // The order of the lines carries the meaning: the SET ahead of the first range belongs to the
    // decision itself, and each later action belongs to the range line above it.
    auto count = MakeDecision(
        7, "Count", ctlNumBox,
        {"!SET [[9]]=2", "^1-5", "!GO 9", "^6-10", "!IF [[5]]=Red", "!GO 9", "!ELSE", "!GO FinishLink", "!ENDIF"});
    count->setCaption("How many?");
    count->setMin("1");
    count->setMax("10");
    Add(count);
    auto done = MakeDecision(9, "Done", ctlDone, {"!KILL Fruit:Price > 4"});
    done->setCaption("Thank you");
    Add(done);
    compile.mstrImagePath = "images";
    // Clears the changed mark behind the last edit, so that each test starts from an unmodified
    // document.
    doc.setDirty(false);
  }
  // The dialog service is set for the whole program, so it is taken back before the next test.
  ~WebFile() override { forms::SetDialogService(nullptr); }

  std::string Written() { return scripting::ReadBinaryFile(target); }

  std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
  RecordingWebHost web;
  std::string target = (state / "MyTree.pwq").string();
};

TEST_F(WebFile, MatchesTheGoldenFileAndItsDocumentType) {
  // The answer must be in place before the compile, which asks for the target file while it runs.
  dialogs->answers = {target};
  compile.CompileToPWQ();
  ASSERT_EQ(dialogs->asked.size(), 1u);
  // The proposed name is made from "My Tree.pwv" without its blank and its extension.
  EXPECT_EQ(dialogs->asked[0].fileName, "MyTree");
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12513)})) << compile.Validation().Log();
  EXPECT_EQ(Calls("AddLog").front(), "AddLog Compiling file for use with the Pathwise Web Server Component...");
  EXPECT_EQ(Calls("AddLog").back(), "AddLog Compile completed successfully.");
  EXPECT_EQ(web.exports, (std::vector<std::string>{"logo " + state.string()}));
  // The compile must leave no state behind: no compiled file name is kept and the web mode is off
  // again.
  EXPECT_EQ(compile.CompiledFile(), "");
  EXPECT_FALSE(compile.CompilingPWQ());
  EXPECT_TRUE(compile.Validation().CompilePWQ());

  const std::string text = Written();
  const std::string golden = scripting::ReadBinaryFile(kData + "/MyTree.pwq");
  // The target lies in the test's own folder, so its path cannot stand in the golden file. The
  // next check looks for the real path separately.
  EXPECT_EQ(WithoutPath(text, target), golden);
  EXPECT_NE(text.find("tree='" + target + "'?>\n"), std::string::npos);
  // The 14 characters are the 11 of the closing tag, its line break and the CRLF behind it.
  EXPECT_EQ(text.substr(text.size() - 14), "</TreeFile>\n\r\n");

  WebXml xml(text, kData + "/pwq.dtd");
  EXPECT_EQ(xml.errors(), "");
  EXPECT_EQ(xml.Values("//Decision/Number"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(xml.Values("//Decision[Name='Colour']/DisplayedControls"), (std::vector<std::string>{"1", "2"}));
  // No default was set on Colour, so the text of its first option is used. The number box gets
  // none, although it has ranges.
  EXPECT_EQ(xml.Values("//Decision[Name='Colour']/Default"), (std::vector<std::string>{"Red"}));
  EXPECT_TRUE(xml.Values("//Decision[Name='Count']/Default").empty());
  EXPECT_EQ(xml.Values("//Decision[Name='Count']/Range/@To"), (std::vector<std::string>{"10"}));
  // The image path is joined to the file name with a slash, and the picture's name gets its .jpg
  // ending.
  EXPECT_EQ(xml.Values("//Decision[Name='Colour']/LeftImg"), (std::vector<std::string>{"images/logo.jpg"}));
  // The first text node reaches up to the Action element, so it also holds the line break and the
  // three tabs of that element's indent.
  EXPECT_EQ(xml.Values("//Decision[Name='Colour']/Option[2]/text()[1]"),
            (std::vector<std::string>{"Blue & <Green>\n\t\t\t"}));
  EXPECT_EQ(xml.Values("//CriteriaItem/@Name"), (std::vector<std::string>{"Apple", "Pear, ripe"}));
  EXPECT_EQ(xml.Values("//CriteriaItem[@Name='Pear, ripe']/Category[@Name='Price']"),
            (std::vector<std::string>{"4.5"}));
}

TEST_F(WebFile, SettingsShapeTheHeadAndThePictures) {
  compile.mblnEarlyFinish = true;
  compile.mstrTemplate = "page & more.htm";
  compile.mstrImagePath.clear();
  web.lists.clear();
  // With only three decisions, 9 can only be the design number and not a position.
  app.decisions.Item(Variant(int32_t(9)))->setPicture("logo");
  std::vector<std::string> shown;
  // The hook notes each modal form and hides it at once, since no user is there to close it and
  // the compile waits for it.
  forms::SetModalHook([&](forms::Form& f) {
    shown.push_back(f.Name());
    f.Hide();
  });
  dialogs->answers = {target};
  compile.CompileToPWQ();
  // Pictures and no image path: the settings dialog first.
  EXPECT_EQ(shown, (std::vector<std::string>{"frmPwqCompile"}));
  // A picture shown by two decisions is exported once.
  EXPECT_EQ(web.exports, (std::vector<std::string>{"logo " + state.string()}));
  const std::string text = Written();
  // One search across several elements fixes their order as well as their text, and shows that an
  // ampersand in the template name is escaped.
  EXPECT_NE(text.find("<EarlyFinish>On</EarlyFinish>\n<WizardTitle>Trips &amp; &lt;Tours&gt;</WizardTitle>\n"
                      "<Template>page &amp; more.htm</Template>\n<Decisions>\n"),
            std::string::npos);
  // With no image path the file name stands alone, without a leading slash.
  EXPECT_NE(text.find("\t\t<LeftImg>logo.jpg</LeftImg>\n"), std::string::npos);
  EXPECT_EQ(text.find("CriteriaLists"), std::string::npos);
  EXPECT_EQ(WebXml(text, kData + "/pwq.dtd").errors(), "");

  // Without pictures the dialog is not shown; an empty template writes none.
  shown.clear();
  // The test has still set no image path, so the missing pictures are what keeps the dialog away.
  web.pictures = 0;
  compile.mstrTemplate.clear();
  dialogs->answers = {target};
  compile.CompileToPWQ();
  EXPECT_TRUE(shown.empty());
  EXPECT_NE(Written().find("</WizardTitle>\n<Decisions>\n"), std::string::npos);
}

TEST_F(WebFile, EndsWithoutAFileWhenCancelledOrInvalid) {
  // An empty answer is how the fake dialog reports a cancel. It must end the compile without a
  // file, without a message and with the web mode off.
  dialogs->answers = {""};
  compile.CompileToPWQ();
  EXPECT_FALSE(scripting::FileExists(target));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(compile.CompilingPWQ());

  // A displayed control naming no decision fails the validation.
  app.decisions.Item(Variant(int32_t(9)))->Group()->Add(Variant("Nobody"));
  dialogs->answers = {target};
  compile.CompileToPWQ();
  EXPECT_FALSE(scripting::FileExists(target));
  // The pictures are left alone too, so a refused compile puts neither a web file nor a picture in
  // the target folder.
  EXPECT_TRUE(web.exports.empty());
  EXPECT_EQ(messages.at(0), LoadResString(12501));
}

TEST_F(WebFile, AFailedExpressionOrWriteIsNoSuccessAndKeepsAnOlderFile) {
  // The condition is added as the second line of Done, behind its KILL line. Remove(2) below takes
  // out this same line, since the positions count from 1.
  app.decisions.Item(Variant(int32_t(9)))->OptsAndActs()->Add(Variant("!IF [[5]] => 3"));
  dialogs->answers = {target};
  compile.CompileToPWQ();
  EXPECT_EQ(messages.back(), LoadResString(12501));
  // The validation already refuses the condition the converter could not
  // write: the Log pane and the log file the message names hold it with its line.
  const std::string log =
      "Error. Invalid Expression.\r\n\tSource: Done.Options and Actions: .!IF [[5]] => 3\r\n"
      "\tInvalid Expression: [[5]] => 3\r\n";
  EXPECT_EQ(Calls("AddLog").back(), "AddLog " + log);
  // The log file takes the target's name with a .log ending, and one more CRLF follows the text
  // shown in the Log pane.
  EXPECT_EQ(scripting::ReadBinaryFile((state / "MyTree.log").string()), log + "\r\n");
  EXPECT_FALSE(scripting::FileExists(target));

  app.decisions.Item(Variant(int32_t(9)))->OptsAndActs()->Remove(2);
  // The folder is never created, so the design is valid again but the file cannot be written.
  const std::string folder = (state / "missing").string();
  dialogs->answers = {folder + "/MyTree.pwq"};
  compile.CompileToPWQ();
  EXPECT_EQ(messages.back(), LoadResString(12501));
  EXPECT_EQ(Calls("AddLog").back(), "AddLog " + LoadResString(14021));
}

TEST_F(WebFile, ACompileFailingAtEachWriteKeepsTheOlderFileWholeWithItsMode) {
  // Two modes are tried, because a single one could match by chance what a newly created file
  // gets.
  for (const mode_t mode : {mode_t(0600), mode_t(0640)}) {
    scripting::WriteTextFile(target, "an older web file");
    ::chmod(target.c_str(), mode);
    // Each round makes a later file call fail. The loop has no count of its own: it ends in the
    // first round where n lies beyond the last call, so that nothing fails and the compile
    // succeeds.
    for (int n = 1;; ++n) {
      messages.clear();
      dialogs->answers = {target};
      scripting::FailFileBesideCall(n, ENOSPC);
      compile.CompileToPWQ();
      // Switched off directly after the compile, so that the checks below and the next round's
      // setup do not meet the failure.
      scripting::FailFileBesideCall(0, 0);
      struct stat st {};
      ASSERT_EQ(::stat(target.c_str(), &st), 0) << "call " << n;
      // The mask removes the file type bits, which stat returns in the same field. The check also
      // covers the successful round, where the contents are new but the mode must still be the
      // older file's.
      EXPECT_EQ(st.st_mode & 07777, mode) << "call " << n;
      // Has to be fatal, because the next line reads the last message.
      ASSERT_FALSE(messages.empty());
      if (messages.back() == LoadResString(12513)) {
        // Success in round 1 would mean that the failure never reached the compile and that the
        // loop had proved nothing.
        EXPECT_GT(n, 1) << "the first call of the file's write failed and yet the compile succeeded";
        break;
      }
      EXPECT_EQ(Written(), "an older web file") << "call " << n;
      // Ends the test should the compile never succeed, since the loop itself has no limit.
      ASSERT_LT(n, 100);
    }
    EXPECT_NE(Written().find("<TreeFile>"), std::string::npos) << Written().substr(0, 200);
  }
}

// Feeds markup, quotes and control characters into every field and builds the text directly,
// without the dialog and without the validation that would refuse some of these lines. The result
// must still parse, match the document type and give back the original names.
TEST_F(WebTest, HostileTextStaysWellFormedAndValid) {
  Number({{2, 1}, {4, 2}});
  auto odd = MakeDecision(2, "Name <b> & 'q' \"x\"", ctlRadio,
                          {"^Opt ?> ]]> \x01\x02", "!GO Name <b> & 'q' \"x\"", "!CALL \x07<script>", "!IF [[2]] => 1",
                           "!SORT L:a,b;x<y", "!SET [[2]]=\"it's\"", "!<!-- x", "^-5-<10'"});
  odd->setCaption("cap\x1b ?> <x/>");
  odd->setHeading("<?pi?> [[2]] &amp;");
  odd->setPicture("p'i<c>.x");
  odd->setPwqHelpID("h<&>");
  odd->Group()->Add(Variant("Missing"));
  auto num = MakeDecision(4, "N", ctlNumSlide, {"^a'-b<", "!GO 2"});
  num->setMin("'<");
  num->setMax("&");
  Add(odd);
  Add(num);
  PwqInputs in;
  // The target is written as a single-quoted value inside a processing instruction, so an
  // apostrophe in the path must not end it early.
  in.target = "/tmp/it's <here>.pwq";
  in.title = "t\x02itle ?>";
  in.templ = "]]> & '";
  in.imagePath = "im'g";
  in.withSelectors = true;
  // The header names three columns and the next line has five fields. A control character, a
  // quoted comma, a blank line and a line without a name follow.
  in.selectors.push_back({"L'<>", {"a,\"b'\",c<", "1,2,3,4,5", "x\x03,<y>,\"z, w\"", "", ",skip"}});
  const std::string text = PwqDocumentText(in, {odd, num});
  // The CRLF is added because the file on disk ends with it, so the parser sees the text in its
  // written form.
  WebXml xml(text + "\r\n", kData + "/pwq.dtd");
  EXPECT_EQ(xml.errors(), "") << text;
  EXPECT_EQ(xml.Values("//Decision[1]/Name"), (std::vector<std::string>{"Name <b> & 'q' \"x\""}));
  EXPECT_EQ(xml.Values("//CriteriaList/@Name"), (std::vector<std::string>{"L'<>"}));
  // The fields past the header are left out, and the line reported once.
  EXPECT_EQ(xml.Values("//CriteriaItem[@Name='1']/Category"), (std::vector<std::string>{"1", "2", "3"}));
  const std::string log = FileText();
  size_t reports = 0;
  // Each search starts one character past the last hit, so every occurrence is counted once. Two
  // surplus fields must give one report, for it is made by line and not by field.
  for (size_t at = log.find("more fields than columns"); at != std::string::npos;
       at = log.find("more fields than columns", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << log;
}

TEST_F(WebTest, DefaultsFollowTheKindAndEmptySelectorsStay) {
  // Each number maps to itself, so the numbers play no part in this test.
  Number({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  auto check = MakeDecision(1, "Agree", ctlCheck, {"^Checked"});
  check->setDefaultValue(Variant("True"));
  auto list = MakeDecision(2, "Pick", ctlList, {"?help", "!GO 1"});
  auto combo = MakeDecision(3, "Combo", ctlCombo, {"!GO 1", "^First <1>", "^Second"});
  auto box = MakeDecision(4, "Text", ctlStringBox, {"^Typed"});
  for (auto& d : {check, list, combo, box}) Add(d);
  PwqInputs in;
  in.withSelectors = true;
  in.selectors.push_back({"Header only", {"Name,Price"}});
  const std::string text = PwqDocumentText(in, {check, list, combo, box});
  WebXml xml(text, kData + "/pwq.dtd");
  EXPECT_EQ(xml.errors(), "");
  // The set value wins for the check box, and the combo takes its first option even behind an
  // action. The list has no option to take, and the string box gets no default from its "^Typed"
  // line.
  EXPECT_EQ(xml.Values("//Decision/Default"), (std::vector<std::string>{"True", "First <1>"}));
  // A selector with nothing below its header line still gets its element, only without items.
  EXPECT_NE(text.find("\t<CriteriaList Name='Header only'>\n\t</CriteriaList>\n"), std::string::npos);
}

// What the picture commands reach: the open document and a project tree.
class PicturesHost : public IPicturesHost {
 public:
  CmDocument* doc = nullptr;
  CvProject project;
  // The document is used without a check, so doc must be set before the picture commands run.
  ledgro::CLedgro* StorageFile() override { return doc->StorageFile().get(); }
  IProject* Project() override { return &project; }
  void ViewPicture(const std::string&) override {}
  std::string CurrentPath() override { return {}; }
  void setCurrentPath(const std::string&) override {}
  std::optional<std::vector<std::string>> PickPictures(const std::string&) override { return std::nullopt; }
};

TEST_F(WebFile, ThePicturesAreWrittenBesideTheFileAsJpegsOfTheirSize) {
  // The bytes name the size of the picture they decode to.
  forms::SetPictureDecoder([](const std::string& bytes) {
    // The two sizes differ in both directions, so mixed-up pictures or a swapped width and height
    // would show.
    const int w = bytes == "five" ? 5 : 4, h = bytes == "five" ? 3 : 2;
    return std::make_shared<forms::Picture>(w, h, std::vector<uint32_t>(size_t(w * h), 0xFF336699u));
  });
  PicturesHost picturesHost;
  picturesHost.doc = &doc;
  picturesHost.project.NewProj("My Tree");
  CcPictures pictures(picturesHost);
  using structured::Picture;
  pictures.add("big", std::make_shared<ledgro::PictureObject>(Picture(Picture::Format::Png, "five")));
  pictures.add("small", std::make_shared<ledgro::PictureObject>(Picture(Picture::Format::Png, "four")));
  ASSERT_EQ(picturesHost.project.PicturesCount(), 2);
  // Two decisions share one picture. Both must name the same file in their LeftImg elements, while
  // the other picture keeps its own.
  app.decisions.Item(Variant(int32_t(5)))->setPicture("big");
  app.decisions.Item(Variant(int32_t(7)))->setPicture("big");
  app.decisions.Item(Variant(int32_t(9)))->setPicture("small");
  // Replaces the recording host by the one that works on the project, so this compile really
  // writes the JPEG files.
  ProjectWebCompileHost project(picturesHost.project, pictures);
  compile.setWebHost(&project);
  // Pictures were added and assigned since the fixture cleared the mark, so it is cleared once
  // more before the compile.
  doc.setDirty(false);

  dialogs->answers = {target};
  compile.CompileToPWQ();
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12513)})) << compile.Validation().Log();
  const auto big = designer::testing::DecodeJpegFile((state / "big.jpg").string());
  const auto small = designer::testing::DecodeJpegFile((state / "small.jpg").string());
  EXPECT_EQ(std::make_pair(big.width, big.height), std::make_pair(5, 3));
  EXPECT_EQ(std::make_pair(small.width, small.height), std::make_pair(4, 2));
  // The blue part of 0xFF336699 is 0x99. JPEG is lossy, so a difference of up to 8 is allowed.
  EXPECT_NEAR(big.b(2, 1), 0x99, 8);
  WebXml xml(Written(), kData + "/pwq.dtd");
  EXPECT_EQ(xml.errors(), "");
  EXPECT_EQ(xml.Values("//LeftImg"),
            (std::vector<std::string>{"images/big.jpg", "images/big.jpg", "images/small.jpg"}));
  // The project tree holds no selector.
  EXPECT_TRUE(xml.Values("//CriteriaLists").empty());
  // The decoder is set for the whole program and would otherwise decode pictures in later tests.
  forms::SetPictureDecoder(nullptr);
}

}  // namespace
}  // namespace designer::test
