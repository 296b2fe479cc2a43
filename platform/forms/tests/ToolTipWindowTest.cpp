/*
 * Checks how tip text wraps, where an opening animation begins and how tools, found by key, drive
 * the tip on show. The first two are table tests of free functions; the third takes one window
 * through adding, showing, changing and removing a tool.
 */
#include <gtest/gtest.h>

#include "forms/TextMetrics.h"
#include "forms/ToolTipWindow.h"

using namespace forms;

// A width of zero or less leaves only the line breaks in the text itself. "one two" takes 7 * 7 =
// 49 pixels, so it fits at 49 and splits at 48; a word wider than the limit is cut, four
// characters to 28 pixels.
TEST(ToolTipWindow, WrapTextBreaksAtBlanksWithinTheWidth) {
  // The fixed metric: 7 pixels a character.
  struct Case {
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", -5, {"one two three"}},
      {"one two three", 49, {"one two", "three"}},
      {"one two three", 48, {"one", "two", "three"}},
      {"abcdefghij", 28, {"abcd", "efgh", "ij"}},
      {"line\r\nnext one", 0, {"line", "next one"}},
      {"", 100, {""}},
  };
  const gdi::Font font = ToGdiFont(FontSpec());
  for (const auto& c : cases)
    EXPECT_EQ(WrapText(Metrics(), font, c.text, c.width), c.lines) << c.text << " " << c.width;
}

TEST(ToolTipWindow, AnOpeningAnimationStartsFromTheCentreOrAnEdge) {
  const gdi::Rect full{100, 50, 300, 90};
  // Two directions combine, one per axis: the last case starts at the single point (100, 90), left
  // and bottom.
  struct Case {
    int32_t flags;
    gdi::Rect start;
  } cases[] = {
      {AW_CENTER, {200, 70, 200, 70}},
      {AW_HOR_POSITIVE, {100, 50, 100, 90}},
      {AW_HOR_NEGATIVE, {300, 50, 300, 90}},
      {AW_VER_POSITIVE, {100, 50, 300, 50}},
      {AW_VER_NEGATIVE | AW_HOR_POSITIVE, {100, 90, 100, 90}},
  };
  for (const auto& c : cases) EXPECT_EQ(AnimationStart(c.flags, full), c.start) << c.flags;
}

TEST(ToolTipWindow, ToolsByKeyAndTheTipThatShows) {
  ToolTipWindow w;
  ToolTipTool t;
  t.key = {8, 12};
  t.text = "Tip";
  t.width = 40000;  // taken as 32767
  EXPECT_TRUE(w.AddTool(t));
  EXPECT_FALSE(w.AddTool(t)) << "a key is one tool";
  w.ShowTip({8, 99});
  EXPECT_FALSE(w.Shown()) << "no such tool";
  int hidden = 0;
  w.Hiding.connect([&](const ToolKey& k) { hidden += k == t.key; });
  w.ShowTip(t.key);
  ASSERT_TRUE(w.Shown());
  EXPECT_EQ(w.Shown()->lines, (std::vector<std::string>{"Tip"}));
  t.text = "Changed tip";
  EXPECT_TRUE(w.SetToolInfo(t));
  w.Update();
  EXPECT_EQ(w.Shown()->lines, (std::vector<std::string>{"Changed tip"})) << "the shown tip follows its tool";
  w.DelTool(t.key);
  EXPECT_FALSE(w.Shown()) << "removing the tool hides its tip";
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(w.SetToolInfo(t));
  EXPECT_TRUE(w.Tools().empty());

  // A wrap width above 32767 wraps at 32767 pixels (7 pixels a character).
  std::string words;
  // 9000 characters need 63000 pixels, hence two lines. The first holds 1560 groups less the last
  // blank: 4679 characters, 32753 pixels. One more group would pass the limit.
  for (int i = 0; i < 3000; ++i) words += "ab ";
  t.text = words;
  w.AddTool(t);
  w.ShowTip(t.key);
  ASSERT_TRUE(w.Shown());
  ASSERT_EQ(w.Shown()->lines.size(), 2u);
  const int32_t first = Metrics().Width(ToGdiFont(w.TipFont()), w.Shown()->lines[0]);
  EXPECT_LE(first, 32767);
  EXPECT_GT(first, 32767 - 21);
}
