#include <gtest/gtest.h>

#include <filesystem>

#include "automation/Error.h"
#include "scripting/FileSystem.h"

using namespace scripting;
namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fs-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string P(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(FileSystemTest, AppendCreatesAndWriteReplacesWithoutLeftovers) {
  AppendTextFile(P("log.txt"), "one\r\n");
  AppendTextFile(P("log.txt"), "two\r\n");
  EXPECT_EQ(ReadTextFile(P("log.txt")), "one\r\ntwo\r\n");
  WriteTextFile(P("log.txt"), "new");
  EXPECT_EQ(ReadTextFile(P("log.txt")), "new");
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(FileSystemTest, CopyAndErrors) {
  WriteTextFile(P("a"), "A");
  CopyFile(P("a"), P("b"));
  EXPECT_EQ(ReadTextFile(P("b")), "A");
  WriteTextFile(P("a"), "A2");
  CopyFile(P("a"), P("b"), true);
  EXPECT_EQ(ReadTextFile(P("b")), "A2");
  EXPECT_EQ(ErrorOf([&] { CopyFile(P("a"), P("b"), false); }), 58);
  EXPECT_EQ(ErrorOf([&] { CopyFile(P("missing"), P("c")); }), 53);
  EXPECT_EQ(ErrorOf([&] { ReadTextFile(P("missing")); }), 53);
  EXPECT_EQ(ErrorOf([&] { WriteTextFile(P("nodir/x"), "x"); }), 76);
  EXPECT_EQ(ErrorOf([&] { DeleteFile(P("missing")); }), 53);
  DeleteFile(P("b"));
  EXPECT_FALSE(FileExists(P("b")));
}

TEST(FileSystemPaths, Parts) {
  EXPECT_EQ(GetExtensionName("/x/design.pwv"), "pwv");
  EXPECT_EQ(GetBaseName("/x/design.pwv"), "design");
  EXPECT_EQ(GetFileName("/x/design.pwv"), "design.pwv");
  EXPECT_EQ(GetParentFolderName("/x/design.pwv"), "/x");
  EXPECT_EQ(BuildPath("/x", "y"), "/x/y");
  EXPECT_EQ(BuildPath("/x/", "y"), "/x/y");
}

}  // namespace
