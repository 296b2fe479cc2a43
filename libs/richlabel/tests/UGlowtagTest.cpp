/*
 * Drives a label through its setters, persistence and late-bound calls, then checks the styled
 * runs, the calls left on a recording device context, the control's size and the errors raised.
 * Setters such as setText redraw at once, so many tests assign a property and read the recording
 * without asking for a paint. The recording builds up during a test: LastDrawing looks behind the
 * last background fill, while tests that count fills empty it first with ClearCalls. Glyph sizes
 * are fixed, so expected numbers are exact; control sizes are in twips, drawing coordinates in
 * pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/PropertyBag.h"
#include "gdi/RecordingDeviceContext.h"
#include "richlabel/Glowtag.h"
#include "richlabel/UGlowtag.h"

using namespace glowtag;
using automation::Variant;

namespace {

// Fixed metric: 7 pixels a glyph, 8 bold, 13 high; 15 twips a pixel.
constexpr float kTwips = 15;

// The expected tables fill the members by position: {"c", true} is bold, {"w2", false, true}
// italic. Swapping two of the flags would still compile and silently change what the tables mean.
struct Styled {
  std::string text;
  bool bold = false, italic = false, underline = false;
  friend bool operator==(const Styled&, const Styled&) = default;
};

// Leaves out Extents, which the multi-line layout fills in, so a comparison depends on the markup
// alone and not on how the label was last drawn.
std::vector<Styled> RunsOf(const UGlowtag& g) {
  std::vector<Styled> out;
  for (const TextRun& r : g.Runs()) out.push_back({r.Text, r.Bold, r.Italic, r.Underline});
  return out;
}

// Used in failure messages; a bold "c" reads {"c" B}, and a plain run shows no letter after its
// text.
std::string Show(const std::vector<Styled>& runs) {
  std::string s;
  for (const Styled& r : runs)
    s += "{\"" + r.text + "\"" + (r.bold ? " B" : "") + (r.italic ? " I" : "") + (r.underline ? " U" : "") + "} ";
  return s;
}

// The cast fails when the label's surface is not a recording one; the exception then ends the test
// with a reason instead of a null dereference.
gdi::RecordingDeviceContext& Recording(UGlowtag& g) {
  auto* dc = dynamic_cast<gdi::RecordingDeviceContext*>(g.hDC());
  if (!dc) throw std::logic_error("not a recording context");
  return *dc;
}

// The text calls of the last drawing: those after its last Cls.
std::vector<gdi::RecordedCall> LastDrawing(UGlowtag& g) {
  // Clearing the label is recorded as a FillRect, so the start moves on past each one and ends
  // behind the last. With no fill on record it stays 0 and the whole log counts.
  const auto& calls = Recording(g).Calls();
  size_t from = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].name == "FillRect") from = i + 1;
  // The calls are copied, so a result stays usable after the label draws again or the log is
  // emptied.
  std::vector<gdi::RecordedCall> out;
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].name == "DrawTextEx") out.push_back(calls[i]);
  return out;
}

std::vector<std::string> TextsOf(const std::vector<gdi::RecordedCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.text);
  return out;
}

// A label as a container places it, sized in pixels.
struct Label {
  UGlowtag g;
  explicit Label(int32_t widthPx = 200, int32_t heightPx = 100) {
    // InitNew sets the defaults the tests build on, among them MultiLine on, which is why the
    // single-line tests switch it off themselves.
    g.InitNew();
    // Move takes twips: the default 200 by 100 pixels becomes 3000 by 1500.
    g.Move(0, 0, float(widthPx) * kTwips, float(heightPx) * kTwips);
  }
};

// Gives the number of the automation error that f raises, or 0 when it returns normally. Other
// exception types pass through, so they fail the test and are not taken for the expected error.
int32_t ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace

// An unescaped "<" starts a new run even when no known tag follows: "one < two" gives two runs of
// the same style. A known tag, in either letter case, is taken out of the text; an unknown one
// stays. Empty runs are kept, so "<B><I>" gives three. A backslash is dropped only before "<", and
// there the run goes on.
TEST(ParseMarkup, RunsAndStyles) {
  struct Case {
    const char* text;
    std::vector<Styled> runs;
  } cases[] = {
      {"", {{""}}},
      {"no markup at all", {{"no markup at all"}}},
      {"a<B>c", {{"a"}, {"c", true}}},
      {"a<X>c", {{"a"}, {"<X>c"}}},
      {"a<b>c", {{"a"}, {"c", true}}},
      {"a< B>c", {{"a"}, {"< B>c"}}},
      {"one < two", {{"one "}, {"< two"}}},
      {"<B>w1</B><I>w2</I>", {{""}, {"w1", true}, {""}, {"w2", false, true}, {""}}},
      {"<u>under<i>both", {{""}, {"under", false, false, true}, {"both", false, true, true}}},
      {"open<B>to the end", {{"open"}, {"to the end", true}}},
      {"x</B>y", {{"x"}, {"y"}}},
      {"<B><I>", {{""}, {"", true}, {"", true, true}}},
      {"a<B>b<bad>c</b>d", {{"a"}, {"b", true}, {"<bad>c", true}, {"d"}}},
      // A "<" after a backslash is text, as the page-header editor stores a typed one.
      {"\\<b>Bold\\</b>", {{"<b>Bold</b>"}}},
      {"\\<\\<Cars>> and <B>real</B>", {{"<<Cars>> and "}, {"real", true}, {""}}},
      {"a\\b c\\", {{"a\\b c\\"}}},
  };
  for (const Case& c : cases) {
    UGlowtag g;
    g.setText(c.text);
    EXPECT_EQ(RunsOf(g), c.runs) << c.text << " gave " << Show(RunsOf(g));
    EXPECT_EQ(g.Text(), c.text);  // kept as given
  }
}

TEST(ParseMarkup, TabsBecomeTabStopBlanksWhenTheTextIsAssigned) {
  UGlowtag g;
  g.InitNew();
  EXPECT_EQ(g.TabStop(), 4);
  g.setText("a\tb<B>\t\t");
  // TabStop is a count of blanks, not a column: each tab becomes four wherever it stands, so the
  // two after <B> make eight.
  EXPECT_EQ(RunsOf(g), (std::vector<Styled>{{"a    b"}, {"        ", true}}));
  // TabStop alone changes nothing until the text comes again.
  g.setTabStop(0);
  EXPECT_EQ(g.Runs()[0].Text, "a    b");
  // With a TabStop of 0 a tab simply vanishes, leaving "ab".
  g.setText("a\tb\t");
  EXPECT_EQ(RunsOf(g), (std::vector<Styled>{{"ab"}}));
  g.setTabStop(1);
  g.setText("\t\t\t");
  EXPECT_EQ(g.Runs()[0].Text, "   ");
  // A negative TabStop cannot expand a tab; a text without one is fine.
  g.setTabStop(-1);
  EXPECT_EQ(ErrorOf([&] { g.setText("a\tb"); }), automation::errInvalidCall);
  g.setText("ab");
  EXPECT_EQ(g.Runs()[0].Text, "ab");
}

TEST(ParseMarkup, NewInstanceHasOneEmptyRunAndNothingIsDrawn) {
  Label l;
  ASSERT_EQ(l.g.Runs().size(), 1u);
  EXPECT_EQ(l.g.Runs()[0].Text, "");
  l.g.Refresh();
  EXPECT_TRUE(LastDrawing(l.g).empty());
  // Three runs come out of this text, all empty, and drawing passes over empty runs without a text
  // call.
  l.g.setText("<B></B>");
  EXPECT_TRUE(LastDrawing(l.g).empty());
}

TEST(SingleLine, AutoSizeFitsTheRunsMarginsAndBorder) {
  Label l(10, 10);
  UGlowtag& g = l.g;
  g.setMultiLine(false);
  g.setLeftMargin(2);
  g.setRightMargin(3);
  g.setTopMargin(1);
  g.setBottomMargin(4);
  g.setAutoSize(true);
  g.setText("<B>ab</B>cd");
  // Margins, bold "ab" (2 x 8) and plain "cd" (2 x 7); margins and one line high.
  EXPECT_FLOAT_EQ(g.Width(), (5 + 16 + 14) * kTwips);
  // One line of 13 pixels and 1 + 4 of margins make 18 pixels, or 270 twips.
  EXPECT_FLOAT_EQ(g.Height(), (13 + 5) * kTwips);

  g.setBorder(true);  // no auto-size of its own
  EXPECT_FLOAT_EQ(g.Width(), (5 + 16 + 14) * kTwips);
  // Assigning the same text must still run the auto-size; a setter that skipped unchanged values
  // would leave the border's 60 twips out. The width goes from 525 to 585 twips.
  g.setText(g.Text());
  EXPECT_FLOAT_EQ(g.Width(), (5 + 16 + 14) * kTwips + 60);
  EXPECT_FLOAT_EQ(g.Height(), (13 + 5) * kTwips + 60);

  // All runs empty: margins and border only.
  g.setText("<I></I>");
  // Without text not even a line height is counted: 5 x 15 + 60 = 135 twips in both directions.
  EXPECT_FLOAT_EQ(g.Width(), 5 * kTwips + 60);
  EXPECT_FLOAT_EQ(g.Height(), 5 * kTwips + 60);

  // Multi-line labels are not sized here.
  g.setBorder(false);
  g.setMultiLine(true);
  const float width = g.Width();
  g.setText("<B>ab</B>cd and much more");
  EXPECT_FLOAT_EQ(g.Width(), width);
}

TEST(SingleLine, RunsDrawSideBySideInTheirFonts) {
  Label l(200, 20);
  UGlowtag& g = l.g;
  g.setMultiLine(false);
  g.setLeftMargin(2);
  g.setTopMargin(1);
  g.setRightMargin(3);
  // The markup gives five runs, but the one before <B> and the one between <I> and <U> are empty,
  // so three calls are expected.
  g.setText("<B>ab</B>cd<I><U>ef");
  const auto calls = LastDrawing(g);
  ASSERT_EQ(TextsOf(calls), (std::vector<std::string>{"ab", "cd", "ef"}));
  // Each run starts where the one before ended: 2, then 18 after two bold glyphs, then 32 after
  // two plain ones. The right edge stays at 200 - 3 = 197 for all three.
  const int32_t lefts[] = {2, 2 + 16, 2 + 16 + 14};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].format, UGlowtag::kSingleLineFormat);
    EXPECT_EQ(calls[i].format, 0x88E0u);
    EXPECT_EQ(calls[i].rect, (gdi::Rect{lefts[i], 1, 197, 20}));
    ASSERT_TRUE(calls[i].hasParams);
    // The size of DRAWTEXTPARAMS, five fields of four bytes, which DrawTextEx expects in cbSize.
    EXPECT_EQ(calls[i].params.cbSize, 20u);
    EXPECT_EQ(calls[i].params.iTabLength, 0);
    EXPECT_EQ(calls[i].state.font.bold, i == 0);
    EXPECT_EQ(calls[i].state.font.italic, i == 2);
    EXPECT_EQ(calls[i].state.font.underline, i == 2);
  }
}

TEST(SingleLine, TooNarrowEndsWithAnEllipsis) {
  Label l(50, 20);
  l.g.setMultiLine(false);
  l.g.setText("abcdefghijkl");
  const auto calls = LastDrawing(l.g);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].lines.size(), 1u);
  // Twelve glyphs need 84 pixels. The 50 available hold seven (49 pixels), which are four letters
  // and the three dots.
  EXPECT_EQ(calls[0].lines[0].text, "abcd...");
}

TEST(MultiLine, WrapsAfterTheLastBlankThatFits) {
  Label l(60, 40);
  l.g.setText("aaa bbb ccc");
  const auto calls = LastDrawing(l.g);
  // 8 characters (56 pixels) fit; the blank stays on the upper line.
  ASSERT_EQ(TextsOf(calls), (std::vector<std::string>{"aaa bbb ", "ccc"}));
  EXPECT_EQ(calls[0].format, UGlowtag::kMultiLineFormat);
  EXPECT_EQ(calls[0].format, 0x28C0u);
  // Under TA_UPDATECP text starts at the current position and not at the rectangle's corner, so
  // the multi-line tests check currentPosition to see where a piece went.
  EXPECT_EQ(calls[0].state.textAlign & gdi::TA_UPDATECP, gdi::TA_UPDATECP);
  EXPECT_EQ(calls[0].state.currentPosition, (gdi::Point{0, 0}));
  EXPECT_EQ(calls[1].state.currentPosition, (gdi::Point{0, 13}));
  EXPECT_EQ(calls[0].rect, (gdi::Rect{0, 0, 60, 40}));
  // The previous alignment comes back.
  EXPECT_EQ(Recording(l.g).GetTextAlign(), uint32_t(gdi::TA_NOUPDATECP));
}

TEST(MultiLine, LineFeedBreaksAndRunsContinueOnTheLine) {
  Label l(200, 60);
  l.g.setText("ab\ncd<B>ef\r\ngh");
  const auto calls = LastDrawing(l.g);
  // Break characters stay at the end of the piece they close, and "\r\n" counts as one break.
  ASSERT_EQ(TextsOf(calls), (std::vector<std::string>{"ab\n", "cd", "ef\r\n", "gh"}));
  EXPECT_EQ(calls[1].state.currentPosition, (gdi::Point{0, 13}));
  EXPECT_EQ(calls[2].state.currentPosition, (gdi::Point{14, 13}));  // after plain "cd"
  EXPECT_TRUE(calls[2].state.font.bold);
  EXPECT_EQ(calls[3].state.currentPosition, (gdi::Point{0, 26}));
}

TEST(MultiLine, AWordLongerThanTheLineIsCutOnTheNextLine) {
  Label l(40, 80);
  l.g.setText("abcdefghij");
  // Nothing on the first line; continuation lines count an "A" as used.
  const auto calls = LastDrawing(l.g);
  // No blank allows a break on the first line, so the word begins on the second. There 40 - 7 = 33
  // pixels hold four glyphs, and ten letters take 4 + 4 + 2 over the lines at 13, 26 and 39.
  ASSERT_EQ(TextsOf(calls), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(calls[0].state.currentPosition, (gdi::Point{0, 13}));
  EXPECT_EQ(calls[2].state.currentPosition, (gdi::Point{0, 39}));
}

TEST(MultiLine, WithoutAutoSizeStopsAtTheFirstLineThatDoesNotFit) {
  Label l(60, 20);
  l.g.setText("aaa bbb ccc ddd eee");
  // The second line would end at 26 pixels, past the height of 20.
  EXPECT_EQ(TextsOf(LastDrawing(l.g)), (std::vector<std::string>{"aaa bbb "}));
  EXPECT_FLOAT_EQ(l.g.Height(), 20 * kTwips);
}

TEST(MultiLine, AutoSizeGrowsTheHeightAndDrawsAgain) {
  Label l(60, 15);
  UGlowtag& g = l.g;
  g.setAutoSize(true);
  // Switching auto-size on has already redrawn the label; that fill must not enter the count
  // below.
  Recording(g).ClearCalls();
  g.setText("aaa bbb ccc ddd eee");
  EXPECT_FLOAT_EQ(g.Height(), 39 * kTwips);  // three lines
  EXPECT_FLOAT_EQ(g.Width(), 60 * kTwips);
  int clears = 0;
  for (const auto& c : Recording(g).Calls()) clears += c.name == "FillRect";
  // One fill belongs to the pass that runs out of height and grows the control, the other to the
  // repeat on the new size.
  EXPECT_EQ(clears, 2);
  const auto calls = LastDrawing(g);
  // A continuation line has 60 - 7 = 53 pixels, room for seven glyphs. "ccc ddd" would fit, but
  // its last blank is the fourth character, so the line breaks there; "ddd eee" is the rest and
  // fits whole.
  ASSERT_EQ(TextsOf(calls), (std::vector<std::string>{"aaa bbb ", "ccc ", "ddd eee"}));
  EXPECT_EQ(calls[2].state.currentPosition, (gdi::Point{0, 26}));
  // Drawing again on the grown control keeps its height; it never shrinks.
  g.Refresh();
  EXPECT_FLOAT_EQ(g.Height(), 39 * kTwips);
  g.setText("a");
  EXPECT_FLOAT_EQ(g.Height(), 39 * kTwips);
}

TEST(MultiLine, FirstLineGrowthCountsMarginsAndBorder) {
  Label l(200, 5);
  UGlowtag& g = l.g;
  g.setAutoSize(true);
  g.setTopMargin(2);
  g.setBottomMargin(3);
  g.setBorder(true);
  g.setText("abc");
  // Even a single line makes the control grow: 18 pixels are 270 twips, and the border brings them
  // to 330.
  EXPECT_FLOAT_EQ(g.Height(), (13 + 5) * kTwips + 60);
}

TEST(MultiLine, OnePixelWideLabelEnds) {
  Label l(1, 1);
  l.g.setAutoSize(true);
  l.g.setText("abc de");
  // One character a line once the first line stays empty.
  EXPECT_EQ(TextsOf(LastDrawing(l.g)), (std::vector<std::string>{"a", "b", "c", " ", "d", "e"}));
  // One empty line, six lines of one character and the break after the last make eight lines, 104
  // pixels. Each continuation line must take at least one character, or the layout would never
  // end.
  EXPECT_FLOAT_EQ(l.g.Height(), 8 * 13 * kTwips);  // the last cut breaks the line too
  l.g.setLeftMargin(5);                            // a box narrower than nothing
  EXPECT_EQ(LastDrawing(l.g).size(), 6u);
}

TEST(MultiLine, ALineBreakLeftAloneOnANarrowLineIsSkipped) {
  Label l(1, 1);
  l.g.setAutoSize(true);
  l.g.setText("a\r\n<B>b");
  EXPECT_EQ(TextsOf(LastDrawing(l.g)), (std::vector<std::string>{"a", "b"}));
}

TEST(MultiLine, AutoSizeWithANegativeTopMarginGrowsAndDrawsAgainOnce) {
  Label l(60, 15);
  UGlowtag& g = l.g;
  g.setAutoSize(true);
  g.setTopMargin(-5);
  Recording(g).ClearCalls();
  g.setText("aaa bbb ccc ddd eee");
  int clears = 0;
  for (const auto& c : Recording(g).Calls()) clears += c.name == "FillRect";
  // Exactly two fills: the growth may cause one repeat, and that repeat must not start another,
  // whatever the margin does to the computed height.
  EXPECT_EQ(clears, 2);
  EXPECT_GT(g.Height(), 15 * kTwips);
}

TEST(Layout, AFailedLayoutLetsTheLabelDrawAgain) {
  Label l(200, 20);
  UGlowtag& g = l.g;
  g.setMultiLine(false);
  g.setText("abc");
  g.setAutoSize(true);
  // This margin is the largest a 16-bit value holds, so adding the right margin of 1 overflows the
  // sum.
  g.setLeftMargin(32767);
  EXPECT_EQ(ErrorOf([&] { g.setRightMargin(1); }), automation::errOverflow);
  EXPECT_EQ(g.RightMargin(), 1);  // stored before the failing step
  // These setters can only resize and redraw if the failed layout has cleared its "drawing" state;
  // were it left set, later drawings would be skipped.
  g.setLeftMargin(0);
  g.setRightMargin(0);
  EXPECT_FLOAT_EQ(g.Width(), 21 * kTwips);
  EXPECT_EQ(TextsOf(LastDrawing(g)), (std::vector<std::string>{"abc"}));

  // A size the surface refuses (negative) ends the layout with its error.
  EXPECT_EQ(ErrorOf([&] { g.setLeftMargin(-100); }), automation::errInvalidProperty);
  // The margin of -100 asked for 21 - 100 = -79 pixels. Back in range, 1 + 21 gives 22.
  g.setLeftMargin(1);
  EXPECT_FLOAT_EQ(g.Width(), 22 * kTwips);
}

TEST(Properties, LetSequenceNotifiesAndColoursRedrawOnlyWhenTheyChange) {
  Label l;
  UGlowtag& g = l.g;
  std::vector<std::string> changed;
  g.PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  g.setText("x");
  g.setLeftMargin(1);
  g.setRightMargin(1);
  g.setTopMargin(1);
  g.setBottomMargin(1);
  // MultiLine is already on and AutoSize already off, yet both must notify: the container is told
  // of each assignment, not just of changes.
  g.setMultiLine(true);
  g.setAutoSize(false);
  g.setTabStop(2);
  g.setBorder(true);
  g.setForeColor(0x0000FF);
  g.setBackColor(0xFFFFFF);
  g.setFont(forms::Font());
  EXPECT_EQ(changed,
            (std::vector<std::string>{"Text", "LeftMargin", "RightMargin", "TopMargin", "BottomMargin", "MultiLine",
                                      "AutoSize", "TabStop", "Border", "ForeColor", "BackColor", "Font"}));
  EXPECT_TRUE(g.Border());
  EXPECT_EQ(g.BorderStyle(), 1);

  // A redraw begins by clearing the background, so counting fills counts redraws.
  auto clears = [&] {
    int n = 0;
    for (const auto& c : Recording(g).Calls()) n += c.name == "FillRect";
    return n;
  };
  Recording(g).ClearCalls();
  g.setForeColor(0x0000FF);
  g.setBackColor(0xFFFFFF);
  EXPECT_EQ(clears(), 0);
  g.setForeColor(0x00FF00);
  EXPECT_EQ(clears(), 1);
  EXPECT_EQ(LastDrawing(g).at(0).state.textColor, 0x00FF00u);
}

TEST(Properties, ResizeAndMouseEventsReachTheContainer) {
  Label l(10, 10);
  UGlowtag& g = l.g;
  g.setMultiLine(false);
  std::vector<float> widths;
  g.Resize.connect([&] { widths.push_back(g.Width()); });
  int clicks = 0;
  std::vector<float> downs;
  g.Click.connect([&] { ++clicks; });
  g.MouseDown.connect([&](int16_t b, int16_t s, float x, float y) { downs = {float(b), float(s), x, y}; });
  g.setAutoSize(true);
  g.setText("ab");
  ASSERT_FALSE(widths.empty());
  // The handler reads the width while the event runs, so the last entry shows that the new size, 2
  // x 7 x 15 = 210 twips, was already in place.
  EXPECT_FLOAT_EQ(widths.back(), 14 * kTwips);  // raised after the auto-size
  g.UserClick();
  g.UserMouseDown(1, 2, 30, 45);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, (std::vector<float>{1, 2, 30, 45}));
}

TEST(Persistence, RoundTripLeavesOutDefaultsAndRestoresTheLabel) {
  UGlowtag fresh;
  fresh.InitNew();
  forms::PropertyBag empty;
  fresh.Save(empty);
  // TabStop 4, MultiLine True and a white background are the defaults; the
  // surface's own text colour is not black.
  for (const char* key : {"Text", "BackColor", "TabStop", "MultiLine", "Border", "AutoSize", "LeftMargin"})
    EXPECT_FALSE(empty.Contains(key)) << key;

  UGlowtag g;
  g.InitNew();
  g.Move(0, 0, 3000, 600);
  g.setTabStop(2);
  g.setText("a\tb <B>bold</B> <U>u");
  // Black counts as the default when saving, so ForeColor is missing from the keys below and must
  // still come back as 0 on loading.
  g.setForeColor(0);
  g.setBackColor(0x8000000F);
  g.setBorder(true);
  g.setMultiLine(false);
  g.setLeftMargin(3);
  g.setRightMargin(-2);
  g.setTopMargin(1);
  g.setBottomMargin(7);
  g.setAutoSize(true);
  forms::PropertyBag bag;
  g.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Text", "BackColor", "TabStop", "Border", "AutoSize", "MultiLine",
                                            "LeftMargin", "RightMargin", "TopMargin", "BottomMargin"}));
  // The top bit is set, so the stored signed value is negative, -2147483633; loading has to give
  // the same bits back as an unsigned colour.
  EXPECT_EQ(automation::CLng(bag.ReadProperty("BackColor")), int32_t(0x8000000F));

  UGlowtag back;
  back.Load(bag);
  EXPECT_EQ(back.Text(), g.Text());
  // Text stands before TabStop in the bag, so loading must have TabStop in place before it parses
  // the text, whatever the stored order.
  EXPECT_EQ(RunsOf(back), RunsOf(g));  // the tab expanded with the stored TabStop
  EXPECT_EQ(back.Runs()[0].Text, "a  b ");
  EXPECT_EQ(back.TabStop(), 2);
  EXPECT_EQ(back.ForeColor(), 0u);
  EXPECT_EQ(back.BackColor(), 0x8000000Fu);
  EXPECT_TRUE(back.Border());
  EXPECT_FALSE(back.MultiLine());
  EXPECT_TRUE(back.AutoSize());
  EXPECT_EQ(back.LeftMargin(), 3);
  EXPECT_EQ(back.RightMargin(), -2);
  EXPECT_EQ(back.TopMargin(), 1);
  EXPECT_EQ(back.BottomMargin(), 7);
  EXPECT_FALSE(back.IsDirty());
  // Loading draws nothing; the next paint does.
  EXPECT_TRUE(LastDrawing(back).empty());
  back.Refresh();
  // The runs are "a  b ", "bold", the blank between the tags and "u"; a run holding only a blank
  // is drawn too.
  EXPECT_EQ(TextsOf(LastDrawing(back)).size(), 4u);

  forms::PropertyBag again;
  // Saving the loaded label must give the same keys in the same order, so a load and save cycle
  // neither adds defaults nor loses values.
  back.Save(again);
  ASSERT_EQ(again.Contents().size(), bag.Contents().size());
  for (size_t i = 0; i < bag.Contents().size(); ++i) {
    EXPECT_EQ(again.Contents()[i].first, bag.Contents()[i].first);
    EXPECT_TRUE(automation::Equals(again.Contents()[i].second, bag.Contents()[i].second)) << bag.Contents()[i].first;
  }
}

TEST(Persistence, BadStoredValuesRaiseAndLeaveTheLabelWorking) {
  forms::PropertyBag bag;
  bag.WriteProperty("Text", "abc");
  bag.WriteProperty("LeftMargin", "wide");
  UGlowtag g;
  EXPECT_EQ(ErrorOf([&] { g.Load(bag); }), automation::errTypeMismatch);
  g.Move(0, 0, 1500, 300);
  // The load broke off halfway; this text is drawn only if the loading state that holds drawing
  // back was ended despite the error.
  g.setText("abc");
  EXPECT_EQ(TextsOf(LastDrawing(g)), (std::vector<std::string>{"abc"}));
}

TEST(LateBinding, MembersByDispatchIdAndByName) {
  RegisterClasses();
  auto obj = automation::CreateObject("vmcGlowtag2.UGlowtag");
  auto g = automation::ObjectAs<UGlowtag>(Variant(obj));
  g->InitNew();
  using automation::MemberKind;
  automation::Args args{Variant("a<B>c")};
  g->Invoke(UGlowtag::dispidText, MemberKind::PropertyLet, args);
  EXPECT_EQ(RunsOf(*g), (std::vector<Styled>{{"a"}, {"c", true}}));
  automation::Args none;
  EXPECT_EQ(automation::CStr(g->Invoke(0x68030005, MemberKind::PropertyGet, none)), "a<B>c");

  struct IdCase {
    automation::DispId id;
    Variant value;
  } cases[] = {
      {0x6803000B, int16_t(1)}, {0x6803000A, int16_t(2)}, {0x68030009, int16_t(3)},    {0x68030008, int16_t(4)},
      {0x68030007, false},      {0x68030006, true},       {0x68030004, int32_t(0xFF)}, {0x68030003, int32_t(0xFF00)},
      {0x68030001, int16_t(8)}, {0x68030000, true},
  };
  // The ids are given as plain numbers, so a change to the enum fails here instead of breaking
  // callers that hold the numbers. Values such as MultiLine false and TabStop 8 differ from the
  // defaults, so an assignment without effect shows.
  for (const IdCase& c : cases) {
    automation::Args a{c.value};
    g->Invoke(c.id, MemberKind::PropertyLet, a);
    automation::Args n;
    EXPECT_TRUE(automation::Equals(g->Invoke(c.id, MemberKind::PropertyGet, n), c.value)) << std::hex << c.id;
  }
  EXPECT_EQ(g->LeftMargin(), 1);
  EXPECT_EQ(g->TabStop(), 8);
  // By name, in any case, the label's own TabStop answers (an Integer).
  g->Let("tabstop", int16_t(3));
  EXPECT_EQ(g->TabStop(), 3);
  // The type tells the label's 16-bit TabStop from any member of the same name that the surface
  // might answer with.
  EXPECT_EQ(g->Get("TABSTOP").VarType(), automation::vbInteger);

  auto font = std::make_shared<forms::Font>();
  font->setName("Arial");
  automation::Args f{Variant(font)};
  g->Invoke(0x68030002, MemberKind::PropertySet, f);
  EXPECT_EQ(g->Font()->Name(), "Arial");
  EXPECT_NE(g->Font(), font);  // the surface keeps a copy
  automation::Args r;
  // Refresh has its id in another range than the properties, 0x6003 and not 0x6803, and is called
  // as a method without arguments.
  g->Invoke(0x6003000C, MemberKind::Method, r);
  EXPECT_EQ(TextsOf(LastDrawing(*g)), (std::vector<std::string>{"a", "c"}));
  // The surface's own members stay reachable.
  EXPECT_FLOAT_EQ(automation::CSng(g->Get("Width")), g->Width());
}
