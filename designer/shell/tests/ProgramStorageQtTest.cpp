// The design's storage where the author meets it: another reader of the
// design file, in the same program, leaves the open design as it was.
#include "ProgramFixture.h"

namespace designer {
namespace {

class ProgramStorageQtTest : public ProgramQtTest {};

// Between two saves the design file is read, and closed, by a second storage
// object: the second save still writes the design, and the program ends with
// nothing left to save.
TEST_F(ProgramStorageQtTest, ASaveAfterAnotherReaderClosedTheDesignFileWritesTheDesign) {
  const std::string path = MakeDesign("read.pwv", "read", {{"Cars", "Make,Model\r\nAudi,A4\r\n"}});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);

  start->setCaption("Which car?");
  ClickButton("barStandard", "104");
  EXPECT_NE(SavedDesign(path).find("Which car?"), std::string::npos);

  start->setCaption("Which colour?");
  ClickButton("barStandard", "104");
  const std::string saved = SavedDesign(path);
  EXPECT_NE(saved.find("Which colour?"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Which car?"), std::string::npos) << saved;
  EXPECT_TRUE(messages.empty()) << messages[0].title << ": " << messages[0].prompt;

  ASSERT_TRUE(ExitProgram());
  EXPECT_TRUE(messages.empty()) << messages[0].title << ": " << messages[0].prompt;
  EXPECT_NE(SavedDesign(path).find("Which colour?"), std::string::npos);
}

}  // namespace
}  // namespace designer
