#include <gtest/gtest.h>

#include "gdi/TextLayout.h"

namespace gdi {
namespace {

// A metric whose extents do not match the characters must not break the layout.
class ShortMetrics : public TextMetrics {
 public:
  std::vector<int32_t> Extents(const Font&, std::string_view text) const override {
    return text.size() > 1 ? std::vector<int32_t>{5} : std::vector<int32_t>{};
  }
  int32_t Height(const Font&) const override { return 10; }
};

TEST(TextLayout, SplitsUtf8IntoCharacters) {
  const auto chars = SplitCharacters("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFFz\xE2\x82");
  ASSERT_EQ(8u, chars.size());
  EXPECT_EQ("\xC3\xA9", chars[1]);
  EXPECT_EQ("\xF0\x9F\x98\x80", chars[3]);
  EXPECT_EQ("\xFF", chars[4]);  // not a lead byte: one character
  EXPECT_EQ("\xE2", chars[6]);  // cut sequence: byte by byte
}

TEST(TextLayout, CentredRightAndVerticallyPlacedLines) {
  const FixedTextMetrics metrics;
  const Font font;
  const Rect box{0, 0, 100, 33};
  struct Case {
    uint32_t format;
    Point origin;
  };
  const Case cases[] = {
      {DT_SINGLELINE, {0, 0}},
      {DT_SINGLELINE | DT_CENTER, {36, 0}},
      {DT_SINGLELINE | DT_RIGHT, {72, 0}},
      {DT_SINGLELINE | DT_VCENTER, {0, 10}},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {72, 20}},
      {DT_VCENTER, {0, 0}},  // only single lines are placed vertically
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutText(metrics, font, "abcd", box, c.format, kDefaultTabLength);
    ASSERT_EQ(1u, layout.lines.size());
    EXPECT_EQ(c.origin, layout.lines[0].origin) << c.format;
  }
}

TEST(TextLayout, WithstandsMetricsThatMiscount) {
  const ShortMetrics metrics;
  const TextLayout layout =
      LayoutText(metrics, Font{}, "abc\tdef gh", {0, 0, 8, 100}, DT_WORDBREAK | DT_EXPANDTABS | DT_END_ELLIPSIS, 4);
  EXPECT_FALSE(layout.lines.empty());
}

}  // namespace
}  // namespace gdi
