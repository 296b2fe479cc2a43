/*
 * Checks which addresses, files and paths are accepted, and what would be started for them. In
 * most tests a recording launcher replaces the real one, so the exact argument vectors can be
 * compared and no desktop program opens. Files are made in a temporary folder whose "wizard"
 * subfolder plays the folder that names must not leave. The handler test replaces the query as
 * well, while the last test removes the launcher and runs real programs.
 */
#include "shell/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "shellXXXXXX").string();
    ASSERT_TRUE(::mkdtemp(t.data()));
    root = t;
    fs::create_directory(root / "wizard");
    // Reports success for whatever it is given, so a false from OpenWebAddress or OpenDocument
    // comes from their own checks.
    shell::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The launcher holds this fixture's address, so it must be removed before the fixture is
    // destroyed; queries set by a test may refer to its locals in the same way.
    shell::SetLauncher({});
    shell::SetQuery({});
    fs::remove_all(root);
  }
  // Creates the file with mode 0600 unless told otherwise, so by default no execute bit decides
  // the outcome. The folder that holds it must exist already.
  fs::path File(const fs::path& relative, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    fs::path p = root / relative;
    std::ofstream(p) << "x";
    fs::permissions(p, perms);
    return p;
  }

  fs::path root;
  std::vector<std::vector<std::string>> launched;
};

TEST_F(ShellTest, OnlyWebAddressesAreOpenedAsAddresses) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"http://example.org/help", true},
      {"https://example.org", true},
      {"HTTP://example.org", false},
      {"mailto:a@example.org", false},
      {"file:///etc/passwd", false},
      {"http://", false},
      {"http://a b", false},
      {"http://a\nb", false},
      {"javascript:alert(1)", false},
      {"-http://example.org", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::IsWebAddress(c.address), c.web) << c.address;
    // Cleared for each case, so the record holds just what this address caused.
    launched.clear();
    EXPECT_EQ(shell::OpenWebAddress(c.address), c.web) << c.address;
    if (c.web) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.address}));
    } else {
      EXPECT_TRUE(launched.empty()) << c.address;
    }
  }
}

TEST_F(ShellTest, DocumentsAreFilesThatNoOneRuns) {
  EXPECT_TRUE(shell::IsDocument(File("wizard/manual.htm")));
  EXPECT_TRUE(shell::IsDocument(File("wizard/Manual.PDF")));
  // Refused for its execute bit alone, as the name has no extension. The next three have mode 0600
  // and are refused for their extension, which is compared in lower case.
  EXPECT_FALSE(shell::IsDocument(File("wizard/tool", fs::perms::owner_all)));
  EXPECT_FALSE(shell::IsDocument(File("wizard/setup.sh")));
  EXPECT_FALSE(shell::IsDocument(File("wizard/app.DESKTOP")));
  EXPECT_FALSE(shell::IsDocument(File("wizard/a.jar")));
  EXPECT_FALSE(shell::IsDocument((root / "wizard").string()));
  EXPECT_FALSE(shell::IsDocument((root / "wizard/missing.htm").string()));

  EXPECT_TRUE(shell::OpenDocument(File("wizard/page.txt")));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0][0], "xdg-open");
  // The path is absolute already, so OpenDocument passes it on unchanged.
  EXPECT_EQ(launched[0][1], (root / "wizard/page.txt").string());
  EXPECT_FALSE(shell::OpenDocument(File("wizard/run.sh")));
  // Still the one launch of page.txt: the refused script started nothing.
  EXPECT_EQ(launched.size(), 1u);
}

TEST_F(ShellTest, PathsStayInsideTheFolder) {
  File("wizard/manual.htm");
  File("outside.htm");
  // The link lies inside the folder but its target does not, and the resolved target is what
  // counts.
  fs::create_symlink(root / "outside.htm", root / "wizard/link.htm");
  const std::string folder = (root / "wizard").string();
  EXPECT_EQ(shell::PathInside(folder, "manual.htm"), (root / "wizard/manual.htm").string());
  // Resolving walks through every part, so the missing "sub" makes this fail although the ".."
  // after it would cancel it out.
  EXPECT_EQ(shell::PathInside(folder, "./sub/../manual.htm"), "");  // no such folder on the way
  EXPECT_EQ(shell::PathInside(folder, "../outside.htm"), "");
  EXPECT_EQ(shell::PathInside(folder, (root / "outside.htm").string()), "");
  EXPECT_EQ(shell::PathInside(folder, "link.htm"), "");
  EXPECT_EQ(shell::PathInside(folder, "."), "");
  EXPECT_EQ(shell::PathInside(folder, "missing.htm"), "");
  EXPECT_EQ(shell::PathInside("", "manual.htm"), "");
}

// A name that leads nowhere is told apart from one that leaves the folder,
// however it would leave: through "..", an absolute path or a link.
TEST_F(ShellTest, AMissingNameInsideTheFolderIsToldApartFromOneOutside) {
  File("wizard/manual.htm");
  File("outside.htm");
  fs::create_directory(root / "elsewhere");
  fs::create_symlink(root / "outside.htm", root / "wizard/link.htm");
  fs::create_symlink(root / "elsewhere", root / "wizard/away");
  // The link's target does not exist, so the lookup reports Missing with the link's own name
  // rather than the target's.
  fs::create_symlink(root / "wizard/gone.htm", root / "wizard/dangling.htm");
  const std::string folder = (root / "wizard").string();
  using K = shell::Location;
  // The rows take different ways through LocateInside. "manual.htm/more" fails as not a directory
  // and still counts as missing. "sub/../../missing.htm" reduces to a name beside the folder, so
  // it is outside. In "away/missing.htm" the link exists and is resolved to elsewhere before the
  // missing rest is added, so that is outside too.
  const struct {
    std::string name;
    K::Kind kind;
    std::string path;
  } cases[] = {
      {"manual.htm", K::Inside, (root / "wizard/manual.htm").string()},
      {"missing.htm", K::Missing, (root / "wizard/missing.htm").string()},
      {"sub/missing.htm", K::Missing, (root / "wizard/sub/missing.htm").string()},
      {"manual.htm/more", K::Missing, (root / "wizard/manual.htm/more").string()},
      {"./sub/../manual.htm", K::Missing, (root / "wizard/manual.htm").string()},  // no such folder on the way
      {"dangling.htm", K::Missing, (root / "wizard/dangling.htm").string()},
      {(root / "wizard/missing.htm").string(), K::Missing, (root / "wizard/missing.htm").string()},
      {"../outside.htm", K::Outside, ""},
      {"../missing.htm", K::Outside, ""},
      {"sub/../../missing.htm", K::Outside, ""},
      {(root / "missing.htm").string(), K::Outside, ""},
      {"link.htm", K::Outside, ""},
      {"away/missing.htm", K::Outside, ""},
      {".", K::Outside, ""},
      {"", K::Outside, ""},
  };
  for (const auto& c : cases) {
    const shell::Location l = shell::LocateInside(folder, c.name);
    EXPECT_EQ(l.kind, c.kind) << c.name;
    EXPECT_EQ(l.path, c.path) << c.name;
  }
  EXPECT_EQ(shell::LocateInside("", "manual.htm").kind, K::Outside);
  // A folder that does not exist cannot be resolved, so nothing can be inside it or missing from
  // it.
  EXPECT_EQ(shell::LocateInside((root / "none").string(), "manual.htm").kind, K::Outside);
}

TEST_F(ShellTest, AHandlerIsKnownByTheFilesType) {
  std::vector<std::vector<std::string>> asked;
  shell::SetQuery([&](const std::vector<std::string>& argv) -> std::string {
    asked.push_back(argv);
    // argv[2] tells the two questions apart: first the type of the file, then the default handler
    // for that type.
    if (argv[2] == "filetype") return "application/winhlp";
    return argv[3] == "application/winhlp" ? "" : "viewer.desktop";
  });
  // The type is known but has no handler, so the answer is false only after the second question;
  // the record shows that the type from the first was passed on.
  EXPECT_FALSE(shell::HasHandlerFor("/tmp/a.hlp"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::vector<std::string>{"xdg-mime", "query", "filetype", "/tmp/a.hlp"}));
  EXPECT_EQ(asked[1], (std::vector<std::string>{"xdg-mime", "query", "default", "application/winhlp"}));
  shell::SetQuery([](const std::vector<std::string>& argv) -> std::string {
    return argv[2] == "filetype" ? "text/html" : "browser.desktop";
  });
  EXPECT_TRUE(shell::HasHandlerFor("/tmp/a.htm"));
}

TEST_F(ShellTest, RealProgramsRunWithoutAShell) {
  // An empty launcher brings back the real start of programs; no query is set in this test, so
  // RunQuery spawns as well.
  shell::SetLauncher({});
  // An argument that a shell would run stays one argument.
  const fs::path marker = root / "ran";
  // echo gives the text back with a newline, which RunQuery trims. Had a shell seen the semicolon,
  // touch would have made the marker.
  EXPECT_EQ(shell::RunQuery({"echo", "a; touch " + marker.string()}), "a; touch " + marker.string());
  EXPECT_FALSE(fs::exists(marker));
  // This program starts but exits with a status other than 0, which gives the same "" as one that
  // cannot be started.
  EXPECT_EQ(shell::RunQuery({"false"}), "");
  EXPECT_EQ(shell::RunQuery({"no-such-program-here"}), "");
  // The search through PATH finds nothing, so Launch returns false before it forks.
  EXPECT_FALSE(shell::Launch({"no-such-program-here"}));
  EXPECT_TRUE(shell::Launch({"true"}));
}

}  // namespace
