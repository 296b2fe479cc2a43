#include <gtest/gtest.h>

#include "model/EntitySizes.h"

namespace designer::test {
namespace {

// Each size's tool, caption and side, and the numbers and texts that are no size.
TEST(EntitySizes, ToolCaptionAndSideConvertEachWay) {
  struct Case {
    int32_t tool;
    const char* caption;
    int32_t side;
  };
  const Case sizes[] = {{1153, "Small", 50}, {1154, "Medium", 75}, {1155, "Large", 150}};
  for (const Case& c : sizes) {
    EXPECT_EQ(SideOfSizeTool(c.tool), c.side) << c.caption;
    EXPECT_EQ(SizeToolOfSide(c.side), c.tool) << c.caption;
    EXPECT_EQ(SizeCaptionOfSide(c.side), c.caption);
    EXPECT_EQ(SideOfSizeCaption(c.caption), c.side) << c.caption;
  }
  for (int32_t tool : {0, 1152, 1156, 1053}) EXPECT_EQ(SideOfSizeTool(tool), 0) << tool;
  for (int32_t side : {0, 49, 60, 151}) {
    EXPECT_EQ(SizeToolOfSide(side), 0) << side;
    EXPECT_EQ(SizeCaptionOfSide(side), "") << side;
  }
  // The caption is compared exactly.
  for (const char* text : {"", "small", "Medium ", "Huge"}) EXPECT_EQ(SideOfSizeCaption(text), 0) << text;
}

}  // namespace
}  // namespace designer::test
