/*
 * Drives the help of a started wizard with recorded program launches and message boxes in place of
 * a real desktop. The fixture installs its own launcher and query functions before it creates the
 * application; Start then writes and runs a wizard file, with or without help bytes, and Help
 * sends a context through the running controller. What came of a call is read from the argument
 * lists in launched and from the boxes collected meanwhile. Both keep growing within a test, so
 * counts add up unless the test clears them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "runtime/Controller.h"
#include "runtime/HelpC.h"
#include "runtime/tests/AppSupport.h"
#include "shell/Shell.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::Variant;
namespace fs = std::filesystem;

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both functions capture the fixture by pointer, so they must not outlive it; TearDown
    // replaces them for that reason. Returning true reports the launch as done though nothing was
    // started.
    shell::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    shell::SetQuery([this](const std::vector<std::string>& argv) -> std::string {
      // The third argument tells the queries apart, so argv must hold at least three. Other
      // queries than "filetype" get handler, which starts empty: no program is known for the
      // format until a test names one.
      return argv[2] == "filetype" ? "application/winhlp" : handler;
    });
    app = Application::Create();
  }
  void TearDown() override {
    // The application goes first, so whatever it launches or asks while closing still meets the
    // fixture's functions.
    app.reset();
    shell::SetLauncher({});
    shell::SetQuery({});
  }
  void Start(const std::string& help) {
    file = scratch / "wizard/w.rvq";
    fs::create_directories(scratch / "wizard");
    MakeWizard(file, {"BEGIN", "1,,A,,,,CHECK", ""}, help);
    app->setRulesFile(file);
    app->StartWizard();
    // A failed ASSERT leaves only Start, not the calling test, which then runs on with a wizard
    // that did not start.
    ASSERT_TRUE(app->Started());
  }
  void Help(const Variant& context) {
    // HelpMe gets a copy, so the caller's constant context stays as it was.
    Variant c = context;
    app->Controller()->Help()->HelpMe(c);
  }

  Scratch scratch;
  std::string file;
  // Read when a query comes in, so a test may change it after the wizard has started.
  std::string handler;
  // One argument list for each launch, the program's name first.
  std::vector<std::vector<std::string>> launched;
  std::shared_ptr<Application> app;
};

TEST_F(HelpTest, TextContextsOpenAddressesAndDocumentsOfTheWizardsFolder) {
  Start("");
  HelpC& help = *app->Controller()->Help();
  EXPECT_EQ(help.HelpFile(), "");
  EXPECT_FALSE(help.HelpAvailable());
  EXPECT_EQ(help.BaseFolder(), (scratch / "wizard") + "/");
  WriteBytes(scratch / "wizard/manual.htm", "<p>help</p>");
  WriteBytes(scratch / "secret.txt", "no");
  WriteBytes(scratch / "wizard/run.sh", "rm -rf ~");

  MessageBoxes boxes;
  Help(Variant("manual.htm"));
  Help(Variant("http://example.org/help"));
  Help(Variant("https://example.org/help"));
  ASSERT_EQ(launched.size(), 3u);
  // The launched path has its links resolved, hence the comparison with the canonical path and not
  // with the one written above.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", fs::canonical(scratch / "wizard/manual.htm").string()}));
  EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "http://example.org/help"}));
  EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", "https://example.org/help"}));
  EXPECT_TRUE(boxes.shown.empty());

  // An upper-case scheme is a file name; none of these is opened.
  for (const char* refused : {"HTTP://example.org", "../secret.txt", "run.sh", "missing.htm", "javascript:x"})
    Help(Variant(refused));
  // Still the three launches from above: the five refused names added none, but one box each.
  EXPECT_EQ(launched.size(), 3u);
  ASSERT_EQ(boxes.shown.size(), 5u);
  // Boxes follow the order of the names, so index 1 is "../secret.txt" and index 3 "missing.htm".
  // A name outside the folder and a missing one inside it get different messages.
  EXPECT_EQ(boxes.shown[1].prompt,
            "The help \"../secret.txt\" cannot be shown: only documents in the wizard's folder are opened.");
  EXPECT_EQ(boxes.shown[3].prompt, "The help \"missing.htm\" was not found in the wizard's folder " +
                                       fs::absolute(scratch / "wizard").string() + ".");
  EXPECT_EQ(boxes.shown[3].title, "Runvale Help");

  // A name that leaves the folder is refused whether or not its file exists.
  fs::create_symlink(scratch / "secret.txt", scratch / "wizard/secret.txt");
  // With this link "up/secret.txt" looks like a path below the wizard's folder but resolves to the
  // secret file beside it. Comparing the text of the path alone would let it through.
  fs::create_symlink(scratch.path, scratch / "wizard/up");
  boxes.shown.clear();
  for (const char* outside : {"../missing.htm", "secret.txt", "up/secret.txt", "up/missing.htm"})
    Help(Variant(outside));
  EXPECT_EQ(launched.size(), 3u);
  ASSERT_EQ(boxes.shown.size(), 4u);
  // Two of these files exist and two do not. The same wording for all four keeps the message from
  // telling which files exist outside the folder.
  for (const auto& shown : boxes.shown)
    EXPECT_NE(shown.prompt.find("cannot be shown"), std::string::npos) << shown.prompt;
}

TEST_F(HelpTest, TheWizardsHelpFileIsExtractedPrivatelyWhileItRuns) {
  Start("help bytes");
  HelpC& help = *app->Controller()->Help();
  const std::string extracted = help.HelpFile();
  ASSERT_FALSE(extracted.empty());
  EXPECT_TRUE(help.HelpAvailable());
  // With a help file of its own the wizard gives no base folder; without one, as in the test
  // before, it gives the wizard's folder.
  EXPECT_EQ(help.BaseFolder(), "");
  const std::string name = fs::path(extracted).filename().string();
  // 14 characters are the 4 of "~rvq", 6 that vary and the 4 of ".hlp".
  EXPECT_EQ(name.size(), 14u);
  EXPECT_EQ(name.substr(0, 4), "~rvq");
  EXPECT_EQ(name.substr(10), ".hlp");
  EXPECT_EQ(ReadBytes(extracted), "help bytes");
  struct stat st;
  ASSERT_EQ(::stat(fs::path(extracted).parent_path().c_str(), &st), 0);
  // The mask keeps the permission bits alone; 0700 lets only the owner list or enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Without a handler of the format the user is told so.
  MessageBoxes boxes;
  Help(Variant(int32_t(12)));
  EXPECT_TRUE(launched.empty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt,
            "The help of this wizard is in a help format that cannot be shown on this system.");
  handler = "winhelp.desktop";
  // Text that is a number counts as a numeric context: "12" opens the extracted help file, not a
  // document named 12. The number itself is not among the launched arguments.
  Help(Variant("12"));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", extracted}));

  // Ending the wizard removes the extracted file and also the private folder made for it, while
  // the application object lives on.
  app->AbortWizard();
  EXPECT_FALSE(fs::exists(extracted));
  EXPECT_FALSE(fs::exists(fs::path(extracted).parent_path()));
}

TEST_F(HelpTest, ACallersHelpFileComesFirstAndNothingIsExtracted) {
  // Set before Start, since extraction is decided when the wizard starts. The wizard does carry
  // help bytes, so the empty ExtractedFile below comes from the caller's file taking precedence.
  app->setHelpFile("/opt/help/own.hlp");
  Start("help bytes");
  EXPECT_EQ(app->HelpFile(), "/opt/help/own.hlp");
  EXPECT_EQ(app->Controller()->Help()->ExtractedFile(), "");
}

TEST_F(HelpTest, ANumericContextWithoutAHelpFileSaysSo) {
  Start("");
  MessageBoxes boxes;
  Help(Variant(int32_t(3)));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "This wizard has no help file.");
  EXPECT_TRUE(launched.empty());
}

// Names made of the pieces a wizard's author or a damaged file may give: any
// of them opens a document inside the wizard's folder or is refused with a
// message, never anything outside it, a folder or a program.
TEST_F(HelpTest, AnyNameOpensADocumentInsideTheWizardsFolderOrIsRefused) {
  Start("");
  // Canonical, because the prefix check below compares it with resolved paths.
  const fs::path folder = fs::canonical(scratch / "wizard");
  fs::create_directories(folder / "sub" / "deeper");
  // "dots..htm" and "~" are plain file names here: two dots within a name are no step upwards, and
  // the tilde is not the home folder.
  for (const char* inside : {"manual.htm", "sub/page.htm", "sub/deeper/a b.htm", "dots..htm", "~"})
    WriteBytes((folder / inside).string(), "<p>help</p>");
  WriteBytes(scratch / "secret.txt", "no");
  WriteBytes((folder / "run.sh").string(), "#!/bin/sh\n");
  ::chmod((folder / "run.sh").c_str(), 0755);
  fs::create_symlink(scratch / "secret.txt", folder / "link.htm");
  // This link ends inside the folder, so opening it is allowed, unlike link.htm, which leads out.
  fs::create_symlink(folder / "manual.htm", folder / "sub" / "same.htm");
  fs::create_directory_symlink(scratch.path, folder / "up");
  // A loop back to the folder: "sub/home/sub/home/manual.htm" is a long way round to a document
  // that may be opened.
  fs::create_directory_symlink(folder, folder / "sub" / "home");
  const std::vector<std::string> pieces = {"..",
                                           ".",
                                           "",
                                           "sub",
                                           "deeper",
                                           "up",
                                           "home",
                                           "link.htm",
                                           "manual.htm",
                                           "page.htm",
                                           "a b.htm",
                                           "same.htm",
                                           "dots..htm",
                                           "secret.txt",
                                           "run.sh",
                                           "~",
                                           "missing",
                                           "%2e%2e",
                                           "wizard",
                                           "..\\secret.txt",
                                           " ",
                                           "manual.htm\n",
                                           scratch.path.string(),
                                           folder.string(),
                                           "/etc/passwd"};
  // The fixed seed gives the same names in each run, so a failure can be repeated.
  std::mt19937 random(20270102);
  MessageBoxes boxes;
  // About 600 of the 3000 names have a single piece, and 3 of the 25 pieces (manual.htm, dots..htm
  // and ~) are ordinary files directly in the folder. That alone gives some 72 openings, well
  // above the 30 asked for below.
  int opened = 0, refused = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string name;
    const int parts = 1 + int(random() % 5);
    for (int k = 0; k < parts; ++k) {
      if (k > 0) name += random() % 8 == 0 ? "//" : "/";
      name += pieces[random() % pieces.size()];
    }
    // Cleared for each name, so that an empty list means this name was refused.
    launched.clear();
    boxes.shown.clear();
    Help(Variant(name));
    if (launched.empty()) {
      EXPECT_EQ(boxes.shown.size(), 1u) << name;
      ++refused;
      continue;
    }
    ++opened;
    ASSERT_EQ(launched.size(), 1u) << name;
    ASSERT_EQ(launched[0].size(), 2u) << name;
    const fs::path real = fs::canonical(launched[0][1]);
    // The added slash keeps a neighbour such as "wizard2" from passing as the folder, and rfind
    // from position 0 matches at the start only.
    EXPECT_EQ(real.string().rfind(folder.string() + "/", 0), 0u) << name << " opened " << real;
    EXPECT_TRUE(fs::is_regular_file(real)) << name;
    EXPECT_NE(real.filename(), "run.sh") << name;
    EXPECT_TRUE(boxes.shown.empty()) << name;
  }
  // Both ways were taken many times, so the checks above did look at each.
  EXPECT_GT(opened, 30);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace runvale
