/*
 * Exercises a device context that records its drawing calls, by issuing calls and then reading
 * back what CallsNamed returns for a call name. Expected positions and sizes follow from fixed
 * text metrics: a regular glyph is 7 px wide, a bold one 8 px, and a line is 13 px high. Text
 * drawn through either DrawText or DrawTextEx is looked up as "DrawTextEx", with its format,
 * parameter block and laid out lines. Two tests reuse one context on purpose, because they check
 * what it carries over from one text drawing to the next. The rest cover measuring, saved states,
 * the state attached to a call, and bitmap transfers.
 */
#include <gtest/gtest.h>

#include "gdi/RecordingDeviceContext.h"

namespace gdi {
namespace {

// The two format sets differ in how a box that is too small is handled: this one shortens the line
// with dots, the other drops a last line that does not fit whole.
constexpr uint32_t kSingleLine = DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr uint32_t kMultiLine = DT_EXPANDTABS | DT_TABSTOP | DT_NOPREFIX | DT_EDITCONTROL;

TEST(RecordingDeviceContext, RecordsTextDrawingWithFlagsRectangleAndParameterBlock) {
  // A box that fits the text gives simple numbers: five glyphs of 7 px make a width of 35, and the
  // returned height is one line of 13.
  RecordingDeviceContext dc({100, 20});
  EXPECT_EQ(kSingleLine, 0x88E0u);
  EXPECT_EQ(kMultiLine, 0x28C0u);
  Rect box{2, 1, 98, 19};
  DrawTextParams params;
  EXPECT_EQ(13, dc.DrawTextEx("Hello", box, kSingleLine, &params));

  const auto calls = dc.CallsNamed("DrawTextEx");
  ASSERT_EQ(1u, calls.size());
  // This refers into the local calls vector, so calls has to stay in scope for as long as call is
  // used.
  const RecordedCall& call = calls[0];
  EXPECT_EQ("Hello", call.text);
  EXPECT_EQ(0x88E0u, call.format);
  EXPECT_EQ((Rect{2, 1, 98, 19}), call.rect);
  // Without DT_CALCRECT the rectangle is input only, so the result equals the box that was passed
  // in.
  EXPECT_EQ(call.rect, call.result);
  ASSERT_TRUE(call.hasParams);
  // Five fields of 4 bytes each; the size is filled in by default, as the test never sets it.
  EXPECT_EQ(20u, call.params.cbSize);
  EXPECT_EQ(0, call.params.iTabLength);
  EXPECT_EQ(0, call.params.iLeftMargin);
  EXPECT_EQ(0, call.params.iRightMargin);
  // Read from the caller's own block, not the recorded one: the drawn length is written back
  // through the pointer.
  EXPECT_EQ(5u, params.uiLengthDrawn);
  ASSERT_EQ(1u, call.lines.size());
  EXPECT_EQ("Hello", call.lines[0].text);
  EXPECT_EQ((Point{2, 1}), call.lines[0].origin);
  EXPECT_EQ(35, call.lines[0].width);
}

TEST(RecordingDeviceContext, EndEllipsisCutsWhatDoesNotFit) {
  struct Case {
    const char* text;
    bool bold;
    const char* shown;
    int32_t width;
  };
  // The dots are paid for first, then whole glyphs fill the rest. For the bold row, 7 glyphs need
  // 56 px in a box of 50; the dots take 24, the remaining 26 hold three glyphs, and the line ends
  // up 48 wide.
  const Case cases[] = {
      {"abcdefghij", false, "abcd...", 49},  // 70 px in 50: 4 glyphs and the dots
      {"abcdefg", false, "abcdefg", 49},     // fits
      {"abcdefg", true, "abc...", 48},       // bold glyphs are 8 px
      {"ab", false, "ab", 14},
  };
  for (const Case& c : cases) {
    RecordingDeviceContext dc({100, 20});
    Font font;
    font.bold = c.bold;
    dc.SelectFont(font);
    Rect box{0, 0, 50, 20};
    dc.DrawTextEx(c.text, box, kSingleLine);
    // Plain auto copies the vector, so it stays valid even if CallsNamed hands back a temporary.
    const auto lines = dc.CallsNamed("DrawTextEx").at(0).lines;
    ASSERT_EQ(1u, lines.size()) << c.text;
    EXPECT_EQ(c.shown, lines[0].text) << c.text;
    EXPECT_EQ(c.width, lines[0].width) << c.text;
  }
}

TEST(RecordingDeviceContext, EmptyTextDrawsNoLine) {
  RecordingDeviceContext dc({100, 20});
  Rect box{0, 0, 50, 20};
  // Empty text needs no height, unlike a blank line between two line feeds, which still takes up
  // 13 px.
  EXPECT_EQ(0, dc.DrawTextEx("", box, kSingleLine));
  EXPECT_TRUE(dc.CallsNamed("DrawTextEx").at(0).lines.empty());
}

TEST(RecordingDeviceContext, TabsExpandToTabStops) {
  struct Case {
    uint32_t format;
    // DrawText has no parameter block, so its tab length travels in bits 8 to 15 of the format
    // instead.
    int32_t tabLength;  // in the parameter block, -1 for none
    bool viaDrawText;
    std::vector<TextRun> runs;
    int32_t width;
  };
  // A tab moves the next run to the following stop, counted in glyph widths: length 2 puts "b" at
  // 14 and the line ends at 21, length 4 puts it at 28. A length of 0 falls back to the default of
  // 8, the same as passing no block.
  const Case cases[] = {
      {DT_SINGLELINE | DT_EXPANDTABS, -1, false, {{"a", 0}, {"b", 56}}, 63},  // 8 average widths
      {DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, 2, false, {{"a", 0}, {"b", 14}}, 21},
      {DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4u << 8), -1, true, {{"a", 0}, {"b", 28}}, 35},
      {DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, 0, false, {{"a", 0}, {"b", 56}}, 63},
      {DT_SINGLELINE, -1, false, {{"a\tb", 0}}, 21},  // not expanded: a tab is a glyph
  };
  for (const Case& c : cases) {
    RecordingDeviceContext dc({200, 20});
    Rect box{0, 0, 200, 20};
    DrawTextParams params;
    params.iTabLength = c.tabLength;
    if (c.viaDrawText) {
      dc.DrawText("a\tb", box, c.format);
    } else {
      // With -1 the block is withheld altogether, so that value never reaches the context.
      dc.DrawTextEx("a\tb", box, c.format, c.tabLength >= 0 ? &params : nullptr);
    }
    const auto lines = dc.CallsNamed("DrawTextEx").at(0).lines;
    ASSERT_EQ(1u, lines.size());
    // The loop indexes both vectors by one counter, so the sizes must agree first. A failed ASSERT
    // leaves the whole test, not just this case.
    ASSERT_EQ(c.runs.size(), lines[0].runs.size()) << c.format;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(c.runs[i].text, lines[0].runs[i].text);
      EXPECT_EQ(c.runs[i].x, lines[0].runs[i].x) << c.format;
    }
    EXPECT_EQ(c.width, lines[0].width);
  }
}

TEST(RecordingDeviceContext, DrawTextWithTabLengthInTheFormatClearsThoseBits) {
  RecordingDeviceContext dc({200, 20});
  Rect box{0, 0, 200, 20};
  // 0x08 shifted left by 8 is the same bit as DT_NOPREFIX. DrawText has to move it into iTabLength
  // and clear it before the layout runs; otherwise the ampersand would be kept and the text would
  // read "a&b".
  dc.DrawText("a&b", box, DT_SINGLELINE | DT_TABSTOP | (0x08u << 8));  // 0x800 read as tab length, not no-prefix
  const RecordedCall call = dc.CallsNamed("DrawTextEx").at(0);
  EXPECT_EQ(uint32_t(DT_SINGLELINE | DT_TABSTOP), call.format);
  EXPECT_EQ(8, call.params.iTabLength);
  EXPECT_EQ("ab", call.lines.at(0).text);
}

TEST(RecordingDeviceContext, CalcRectGivesTheNeededRectangleAndDrawsNothing) {
  struct Case {
    const char* text;
    uint32_t format;
    Rect in;
    Rect out;
    int32_t height;
  };
  // Left and top stay put while right and bottom shrink or grow to the text. In the second row 50
  // px hold "aaa bbb" at 49 px, so right is 5 + 49 = 54, and two lines make bottom 5 + 26 = 31. In
  // the third, a carriage return with line feed counts as one break, giving three lines and 39 px.
  const Case cases[] = {
      {"ab cd", DT_CALCRECT | DT_SINGLELINE, {0, 0, 1000, 0}, {0, 0, 35, 13}, 13},
      {"aaa bbb ccc", DT_CALCRECT | DT_WORDBREAK, {5, 5, 55, 5}, {5, 5, 54, 31}, 26},
      {"ab\ncd\r\nef", DT_CALCRECT, {0, 0, 100, 0}, {0, 0, 14, 39}, 39},
      {"ab\ncd", DT_CALCRECT | DT_SINGLELINE, {0, 0, 100, 0}, {0, 0, 35, 13}, 13},  // line feed is a glyph
  };
  for (const Case& c : cases) {
    RecordingDeviceContext dc({200, 200});
    // Works on a copy, because the call writes the needed rectangle back into its argument.
    Rect rect = c.in;
    EXPECT_EQ(c.height, dc.DrawTextEx(c.text, rect, c.format)) << c.text;
    EXPECT_EQ(c.out, rect) << c.text;
  }
}

TEST(RecordingDeviceContext, WordBreakKeepsLongWordsWholeUnlessEditControl) {
  struct Case {
    const char* text;
    uint32_t format;
    std::vector<std::string> lines;
  };
  // A box of 50 px holds seven glyphs. A word of ten therefore runs past the edge under plain word
  // breaking, and is split into seven and three with DT_EDITCONTROL. Line feeds break lines even
  // with a format of 0, and two in a row leave an empty line.
  const Case cases[] = {
      {"aaa bbb ccc", DT_WORDBREAK, {"aaa bbb", "ccc"}},
      {"abcdefghij", DT_WORDBREAK, {"abcdefghij"}},
      {"abcdefghij", DT_WORDBREAK | DT_EDITCONTROL, {"abcdefg", "hij"}},
      {"ab   cdefgh", DT_WORDBREAK, {"ab", "cdefgh"}},  // blanks at a break are dropped
      {"ab\n\ncd", 0, {"ab", "", "cd"}},
  };
  for (const Case& c : cases) {
    RecordingDeviceContext dc({200, 200});
    Rect box{0, 0, 50, 200};
    dc.DrawTextEx(c.text, box, c.format);
    const auto lines = dc.CallsNamed("DrawTextEx").at(0).lines;
    ASSERT_EQ(c.lines.size(), lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(c.lines[i], lines[i].text) << c.text;
      // Empty lines advance the position too, so line i starts at i times 13.
      EXPECT_EQ(int32_t(i) * 13, lines[i].origin.y);
    }
  }
}

// A context lays out a text again only when the box size, format or font
// changes; every call must show what a fresh context lays out for it.
TEST(RecordingDeviceContext, TextDrawnAgainInAnotherBoxIsLaidOutAsIfNew) {
  struct Case {
    const char* text;
    Rect box;
    uint32_t format;
    bool bold;
  };
  // The order of the rows matters, since each one meets whatever the earlier ones left in the
  // shared context. Rows one and two share the size 50 by 200 at different positions, the third
  // narrows the width to 30, and the fourth returns to the first size but centres the text. Later
  // rows change only the font, the vertical alignment or the height. A new row should be placed
  // with its neighbours in mind.
  const Case cases[] = {
      {"aaa bbb ccc", {0, 0, 50, 200}, DT_WORDBREAK, false},
      {"aaa bbb ccc", {30, 40, 80, 240}, DT_WORDBREAK, false},
      {"aaa bbb ccc", {30, 40, 60, 240}, DT_WORDBREAK, false},
      {"aaa bbb ccc", {-7, 5, 43, 205}, DT_WORDBREAK | DT_CENTER, false},
      {"aaa bbb ccc", {-7, 5, 43, 205}, DT_WORDBREAK | DT_RIGHT, false},
      {"aaa bbb ccc", {100, 9, 150, 209}, DT_WORDBREAK, true},
      {"aaa bbb ccc", {3, 3, 53, 203}, DT_WORDBREAK | DT_CALCRECT, false},
      {"&Save as", {0, 0, 120, 30}, DT_SINGLELINE | DT_VCENTER, false},
      {"&Save as", {11, 50, 131, 80}, DT_SINGLELINE | DT_VCENTER, false},
      {"&Save as", {11, 50, 131, 80}, DT_SINGLELINE | DT_BOTTOM, false},
      {"one two three four", {0, 0, 40, 30}, DT_WORDBREAK | DT_EDITCONTROL, false},
      {"one two three four", {20, 100, 60, 130}, DT_WORDBREAK | DT_EDITCONTROL, false},
      {"one two three four", {20, 100, 60, 150}, DT_WORDBREAK | DT_EDITCONTROL, false},
      // Boxes of two sizes by turns (a view moved by a fraction of a pixel),
      // then a third size, then the first again.
      {"xx yy zz", {0, 0, 50, 200}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {0, 0, 51, 200}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {7, 3, 57, 203}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {8, 3, 59, 203}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {0, 0, 30, 201}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {1, 1, 51, 201}, DT_WORDBREAK | DT_CENTER, false},
      {"xx yy zz", {1, 1, 51, 201}, DT_WORDBREAK | DT_RIGHT, false},
  };
  // Lives across all the cases, while fresh is built anew for each one and supplies the expected
  // values.
  RecordingDeviceContext dc({300, 300});
  for (const Case& c : cases) {
    RecordingDeviceContext fresh({300, 300});
    Font font;
    font.bold = c.bold;
    dc.SelectFont(font);
    fresh.SelectFont(font);
    // Drops the earlier cases' records, so that at(0) below is the call of this case.
    dc.ClearCalls();
    // Each context gets its own box, as the DT_CALCRECT row changes it in place.
    Rect box = c.box, freshBox = c.box;
    DrawTextParams params, freshParams;
    EXPECT_EQ(fresh.DrawTextEx(c.text, freshBox, c.format, &freshParams), dc.DrawTextEx(c.text, box, c.format, &params))
        << c.text << " in " << c.box.left << ", " << c.box.top;
    EXPECT_EQ(freshBox, box) << c.text;
    EXPECT_EQ(freshParams.uiLengthDrawn, params.uiLengthDrawn) << c.text;
    const auto expected = fresh.CallsNamed("DrawTextEx").at(0).lines;
    const auto lines = dc.CallsNamed("DrawTextEx").at(0).lines;
    ASSERT_EQ(expected.size(), lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(expected[i].text, lines[i].text) << c.text;
      EXPECT_EQ(expected[i].origin, lines[i].origin) << c.text << " in " << c.box.left << ", " << c.box.top;
      EXPECT_EQ(expected[i].width, lines[i].width) << c.text;
      // Visibility depends on the box height, so a layout kept for the same width but another
      // height would be wrong. "one two three four" in 40 px breaks into four lines; a height of
      // 30 has room for two whole lines, a height of 50 for three.
      EXPECT_EQ(expected[i].visible, lines[i].visible) << c.text;
      EXPECT_EQ(expected[i].underlineX, lines[i].underlineX) << c.text;
      EXPECT_EQ(expected[i].underlineWidth, lines[i].underlineWidth) << c.text;
    }
  }
}

// What a painting context keeps with a layout stays with the layouts of the
// last two box sizes of a text, so drawing in boxes a pixel apart by turns
// keeps both.
TEST(RecordingDeviceContext, TheLayoutsOfATextInTheLastTwoBoxSizesAreKept) {
  // The using declarations make LastTextLayout public here and take over the constructors, so the
  // test can reach the layout behind the latest text call.
  struct Probe : RecordingDeviceContext {
    using RecordingDeviceContext::LastTextLayout;
    using RecordingDeviceContext::RecordingDeviceContext;
  };
  Probe dc({300, 300});
  // Text, format and height stay fixed, so the width alone decides which layout is found. The
  // return value is whatever is attached to the layout just used, null for a new one.
  auto draw = [&](int32_t width) {
    Rect box{10, 10, 10 + width, 40};
    dc.DrawTextEx("E123", box, DT_SINGLELINE | DT_CENTER, nullptr);
    return dc.LastTextLayout().painted;
  };
  draw(20);
  const auto kept = std::make_shared<int>(1);
  // Marks the layout for width 20. The marker comes back only if that same layout is used again,
  // since shared pointers compare by address.
  dc.LastTextLayout().painted = kept;
  draw(21);
  EXPECT_EQ(draw(20), kept);
  // The draw just before made 20 the most recently used, so 22 pushes out 21. Dropping the layout
  // that was created first would lose 20 here and fail the next check.
  draw(22);
  EXPECT_EQ(draw(20), kept);
  draw(23);
  // Now 23 and 24 are the last two sizes, with no draw of 20 in between, so its layout and the
  // marker are gone.
  draw(24);
  EXPECT_EQ(draw(20), nullptr);
}

TEST(RecordingDeviceContext, PrefixCharactersUnlessNoPrefix) {
  struct Case {
    const char* text;
    uint32_t format;
    const char* shown;
    int32_t underlineX, underlineWidth;
  };
  // A single ampersand is removed and underlines the glyph after it: in "Sa&ve" two glyphs of 7 px
  // come first, so the underline starts at 14. A doubled one shows as one ampersand, and one at
  // the end of the text disappears; neither leaves an underline.
  const Case cases[] = {
      {"&File", DT_SINGLELINE, "File", 0, 7},
      {"Sa&ve", DT_SINGLELINE, "Save", 14, 7},
      {"a&&b", DT_SINGLELINE, "a&b", 0, 0},
      {"ab&", DT_SINGLELINE, "ab", 0, 0},
      {"&File", DT_SINGLELINE | DT_NOPREFIX, "&File", 0, 0},
  };
  for (const Case& c : cases) {
    RecordingDeviceContext dc({200, 20});
    Rect box{0, 0, 200, 20};
    dc.DrawTextEx(c.text, box, c.format);
    const TextLine line = dc.CallsNamed("DrawTextEx").at(0).lines.at(0);
    EXPECT_EQ(c.shown, line.text) << c.text;
    EXPECT_EQ(c.underlineX, line.underlineX) << c.text;
    EXPECT_EQ(c.underlineWidth, line.underlineWidth) << c.text;
  }
}

TEST(RecordingDeviceContext, UpdateCurrentPositionAlignmentDrawsFromAndMovesTheCurrentPosition) {
  RecordingDeviceContext dc({200, 100});
  // SetTextAlign returns the previous alignment, which also shows the default here.
  EXPECT_EQ(uint32_t(TA_NOUPDATECP), dc.SetTextAlign(TA_UPDATECP));
  dc.MoveToEx(10, 5);
  Rect box{0, 0, 200, 100};
  dc.DrawTextEx("abc", box, kMultiLine);
  Point cp;
  ASSERT_TRUE(dc.GetCurrentPositionEx(cp));
  // The position advances by the text width and keeps its height: 10 + 21 = 31, then 31 + 14 = 45
  // after the second text.
  EXPECT_EQ((Point{31, 5}), cp);
  dc.DrawTextEx("de", box, kMultiLine);
  ASSERT_TRUE(dc.GetCurrentPositionEx(cp));
  EXPECT_EQ((Point{45, 5}), cp);
  const auto calls = dc.CallsNamed("DrawTextEx");
  EXPECT_EQ((Point{10, 5}), calls[0].lines.at(0).origin);
  EXPECT_EQ((Point{31, 5}), calls[1].lines.at(0).origin);
  EXPECT_EQ(uint32_t(TA_UPDATECP), dc.SetTextAlign(TA_NOUPDATECP));

  // Without the alignment the rectangle is used and the position stays.
  dc.DrawTextEx("x", box, kMultiLine);
  ASSERT_TRUE(dc.GetCurrentPositionEx(cp));
  EXPECT_EQ((Point{45, 5}), cp);
  EXPECT_EQ((Point{0, 0}), dc.CallsNamed("DrawTextEx").at(2).lines.at(0).origin);
  // An alignment value that is not accepted gives the error value instead of the previous
  // alignment.
  EXPECT_EQ(kGdiError, dc.SetTextAlign(0x400));
}

TEST(RecordingDeviceContext, EditControlLeavesOutAPartialLastLine) {
  // The cast gives both list entries one type, which the loop over a braced list needs.
  for (uint32_t format : {kMultiLine, uint32_t(DT_NOPREFIX)}) {
    RecordingDeviceContext dc({200, 100});
    Rect box{0, 0, 200, 20};
    DrawTextParams params;
    dc.DrawTextEx("ab\ncd", box, format, &params);
    const auto lines = dc.CallsNamed("DrawTextEx").at(0).lines;
    // The second line would span 13 to 26 in a box 20 high. It is still recorded with
    // DT_EDITCONTROL, only marked as not visible, so the line count is the same for both formats.
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(lines[0].visible);
    const bool edit = (format & DT_EDITCONTROL) != 0;
    EXPECT_EQ(!edit, lines[1].visible);
    // The drawn length stops where the first hidden line begins: "ab" and the line feed make 3,
    // the whole text makes 5.
    EXPECT_EQ(edit ? 3u : 5u, params.uiLengthDrawn);
  }
}

TEST(RecordingDeviceContext, TextExtentsPerCharacter) {
  RecordingDeviceContext dc({100, 20});
  std::vector<int32_t> extents;
  int32_t fit = -1;
  Size size;
  // The limit affects only the fit count: two glyphs take 14 of the 15 px and a third would need
  // 21. The extents and the size still cover the whole text.
  ASSERT_TRUE(dc.GetTextExtentExPoint("abc", 15, &fit, &extents, size));
  EXPECT_EQ((std::vector<int32_t>{7, 14, 21}), extents);
  EXPECT_EQ(2, fit);
  EXPECT_EQ((Size{21, 13}), size);

  Font bold;
  bold.bold = true;
  dc.SelectFont(bold);
  // The bytes are UTF-8 sequences of one, two and three bytes, and the extents go by character,
  // not by byte. The vector from the previous call is refilled, not appended to.
  ASSERT_TRUE(dc.GetTextExtentExPoint("a\xC3\xA9\xE2\x82\xAC", -1, nullptr, &extents, size));  // three characters
  EXPECT_EQ((std::vector<int32_t>{8, 16, 24}), extents);
  ASSERT_TRUE(dc.GetTextExtentPoint32("", size));
  // Empty text has no width but keeps the line height.
  EXPECT_EQ((Size{0, 13}), size);
  EXPECT_EQ(2u, dc.CallsNamed("GetTextExtentExPoint").size());
  EXPECT_EQ(1u, dc.CallsNamed("GetTextExtentPoint32").size());
}

TEST(RecordingDeviceContext, DrawingCallsCarryTheStateTheyCameWith) {
  RecordingDeviceContext dc({100, 100});
  EXPECT_EQ(R2_COPYPEN, dc.SetROP2(R2_XORPEN));
  // Raster operation codes run from 1 to 16, so 17 is refused with 0, and the XOR mode set above
  // stays in force, as the recorded line shows.
  EXPECT_EQ(0, dc.SetROP2(17));
  dc.SelectPen({PS_DOT, 1, Rgb(255, 0, 0)});
  EXPECT_EQ(Brush{}, dc.SelectBrush(Brush::Hatched(HS_BDIAGONAL, Rgb(0, 0, 255))));
  EXPECT_EQ(OPAQUE, dc.SetBkMode(TRANSPARENT));
  EXPECT_EQ(Rgb(255, 255, 255), dc.SetBkColor(Rgb(1, 2, 3)));
  EXPECT_EQ(kInvalidColor, dc.SetBkColor(0x8000000F));  // a system colour is no RGB value
  EXPECT_EQ(Rgb(1, 2, 3), dc.GetBkColor());
  dc.MoveToEx(1, 2);
  dc.LineTo(30, 40);
  const Point triangle[] = {{0, 0}, {10, 0}, {5, 8}};
  dc.Polygon(triangle, 3);
  dc.Ellipse(25, 75, 75, 125);

  const RecordedCall line = dc.CallsNamed("LineTo").at(0);
  EXPECT_EQ((std::vector<int64_t>{30, 40}), line.args);
  EXPECT_EQ(R2_XORPEN, line.state.rop2);
  EXPECT_EQ((Pen{PS_DOT, 1, Rgb(255, 0, 0)}), line.state.pen);
  // The state is the one from before the line was drawn, so this is the start point, not the end
  // at 30, 40.
  EXPECT_EQ((Point{1, 2}), line.state.currentPosition);
  EXPECT_EQ(TRANSPARENT, line.state.bkMode);
  const RecordedCall polygon = dc.CallsNamed("Polygon").at(0);
  EXPECT_EQ((std::vector<Point>{{0, 0}, {10, 0}, {5, 8}}), polygon.points);
  EXPECT_EQ(HS_BDIAGONAL, polygon.state.brush.hatch);
  // The ellipse reaches below the context's 100 px, yet its rectangle is recorded unclipped.
  EXPECT_EQ((Rect{25, 75, 75, 125}), dc.CallsNamed("Ellipse").at(0).rect);
  // One point makes no polygon, so the call reports failure.
  EXPECT_FALSE(dc.Polygon(triangle, 1));
}

TEST(RecordingDeviceContext, SavedStatesComeBackByLevel) {
  RecordingDeviceContext dc({100, 100});
  const int32_t first = dc.SaveDC();
  dc.SetROP2(R2_NOTXORPEN);
  dc.SelectPen({PS_SOLID, 3, Rgb(9, 9, 9)});
  const int32_t second = dc.SaveDC();
  dc.SetMapMode(MM_ANISOTROPIC);
  EXPECT_EQ(1, first);
  EXPECT_EQ(2, second);
  // A negative level counts back from the latest save, so -1 returns to the second one. That
  // undoes the map mode but keeps the raster operation, which was set before that save.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(MM_TEXT, dc.GetMapMode());
  EXPECT_EQ(R2_NOTXORPEN, dc.GetROP2());
  // A positive level is the number SaveDC returned. Restoring it consumes that level, which is why
  // the same call fails the second time.
  EXPECT_TRUE(dc.RestoreDC(first));
  EXPECT_EQ(R2_COPYPEN, dc.GetROP2());
  EXPECT_EQ(Pen{}, dc.GetPen());
  EXPECT_FALSE(dc.RestoreDC(first));  // used up
  EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(RecordingDeviceContext, TransfersRecordTheirSourceBitmap) {
  RecordingDeviceContext dc({400, 200});
  auto memory = dc.CreateCompatibleDC();
  ASSERT_TRUE(memory->IsMemoryDC());
  auto picture = dc.CreateCompatibleBitmap(64, 32);
  // Selecting returns the bitmap that was selected before; it is kept so that it can be put back
  // at the end.
  auto original = memory->SelectBitmap(picture);
  ASSERT_NE(nullptr, original);
  // The client area of a memory context follows the size of the selected bitmap.
  EXPECT_EQ((Rect{0, 0, 64, 32}), memory->GetClientRect());
  EXPECT_EQ(nullptr, dc.SelectBitmap(picture));  // not a memory context

  EXPECT_TRUE(dc.BitBlt(0, 68, 64, 32, memory.get(), 0, 0, SRCCOPY));
  // The negative height is a valid way to ask for a flipped picture, and it must reach the record
  // with its sign intact.
  EXPECT_TRUE(dc.StretchBlt(0, 100, 100, -100, memory.get(), 0, 0, 64, 32, SRCCOPY));
  EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(dc.PatBlt(0, 0, 10, 10, PATCOPY));
  EXPECT_FALSE(dc.PatBlt(0, 0, 10, 10, SRCCOPY));  // a pattern transfer has no source

  const auto blts = dc.CallsNamed("BitBlt");
  ASSERT_EQ(2u, blts.size());
  EXPECT_EQ((std::vector<int64_t>{0, 68, 64, 32, 0, 0, SRCCOPY}), blts[0].args);
  EXPECT_EQ(memory.get(), blts[0].source);
  // The record holds the bitmap that was selected in the source context, besides the pointer to
  // that context.
  EXPECT_EQ(picture, blts[0].bitmap);
  EXPECT_EQ((std::vector<int64_t>{0, 100, 100, -100, 0, 0, 64, 32, SRCCOPY}), dc.CallsNamed("StretchBlt").at(0).args);
  EXPECT_EQ(memory->SelectBitmap(original), picture);
  EXPECT_EQ(original, memory->GetBitmap());
}

}  // namespace
}  // namespace gdi
