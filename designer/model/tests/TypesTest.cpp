/*
 * Checks the tables that relate control names, codes, resource numbers and page kinds, then the
 * conversion of page headers between tagged text and the editor's RTF. A header goes in through
 * LoadHeading, which fills a RichTextBox with styled characters, and comes back through
 * SaveHeading, which turns the box's RTF into tags again. Styled flattens the box into one string
 * so that a whole header can be compared at once. The tests also set and read app, which carries
 * the format flags, the plain header and the recorded calls. The last test covers the scan for the
 * end of an RTF control word.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/ControlKinds.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

class Types : public ModelTest {};

TEST_F(Types, KeywordsAndNamesComeFromTheTable) {
  EXPECT_EQ(gstrJUMP, "JUMP");
  EXPECT_EQ(gstrJUMPN, "JUMPN");
  EXPECT_EQ(gstrEARLYFINISH, "EARLYFINISH");
  EXPECT_EQ(gstrSUBMIT, "SUBMIT");
  EXPECT_EQ(gstrDCombo, "dCombo");
  EXPECT_EQ(gstrCommand, "Command");
  EXPECT_EQ(gstrDList, "dList");
  EXPECT_EQ(gstrRealNumBox, "RealNumBox");
}

// A code is a position in the names array, 0 to 15, and names match in any case: "numbox" gives 7.
// 16 is the answer for an unknown or empty name, and it turns back into the empty name.
TEST_F(Types, NamesCodesAndNumbers) {
  EXPECT_EQ(ControlStrToInt("numbox"), 7);
  EXPECT_EQ(ControlStrToInt("DLIST"), 4);
  EXPECT_EQ(ControlStrToInt("Spinner"), 16);
  EXPECT_EQ(ControlStrToInt(""), 16);
  EXPECT_EQ(ControlIntToStr(16), "");
  EXPECT_EQ(ControlIntToStr(-1), "");
  const char* names[] = {"Radio",      "Check", "List",     "MultiList", "dList",   "Combo", "dCombo", "NumBox",
                         "RealNumBox", "Slide", "NumSlide", "StringBox", "Command", "Info",  "Done",   "TextArea"};
  const int16_t numbers[] = {1141, 1130, 1136, 1138, 1137, 1131, 1132, 1139,
                             1142, 1143, 1140, 1144, 1133, 1135, 1134, 1145};
  for (int16_t code = 0; code < 16; ++code) {
    EXPECT_EQ(ControlIntToStr(code), names[code]);
    EXPECT_EQ(ControlStrToInt(names[code]), code);
    EXPECT_EQ(CtlRvqCtlToResID(code), numbers[code]);
    EXPECT_EQ(CtlResIDToRvqCtl(numbers[code]), code);
  }
  EXPECT_EQ(CtlResIDToRvqCtl(1132), 6);
  // An unknown resource number gives 0, which is also the code of Radio, so the result alone does
  // not tell 1150 from 1141.
  EXPECT_EQ(CtlResIDToRvqCtl(1150), 0);
  EXPECT_EQ(CtlRvqCtlToResID(16), 0);
}

TEST_F(Types, NamesAreUnknownUntilLoaded) {
  // ControlStrToInt compares with the current value of this global. It has to be put back because
  // other tests in the process read the same variable; a failing ASSERT in between would return
  // before the restore, where EXPECT goes on.
  std::string saved = gstrNumBox;
  gstrNumBox.clear();
  EXPECT_EQ(ControlStrToInt("NumBox"), 16);
  gstrNumBox = saved;
}

TEST_F(Types, PageControlKinds) {
  const int16_t kinds[] = {7, 0, 4, 5, 4, 1, 1, 6, 8, 9, 3, 10, 2, 0, 0, 11};
  for (int16_t code = 0; code < 16; ++code) EXPECT_EQ(GetControlID(code), kinds[code]) << code;
  EXPECT_EQ(GetControlID(16), 0);
  const int16_t codes[] = {1, 5, 12, 10, 2, 3, 7, 0, 8, 9, 11, 15};
  for (int16_t kind = 0; kind < 12; ++kind) EXPECT_EQ(GetControlType(kind), codes[kind]) << kind;
  EXPECT_EQ(GetControlType(12), 0);
  // Several codes share one kind, so the way back is not an exact inverse: List (2) and dList (4)
  // both have kind 4, which returns 2, and dCombo (6) has kind 1, which returns Combo's 5.
  EXPECT_EQ(GetControlType(GetControlID(4)), 2);
  EXPECT_EQ(GetControlType(GetControlID(6)), 5);
}

// ---- page header ----

// The editor's text as runs: each character's style as B, I, U letters.
std::string Styled(forms::RichTextBox& box) {
  std::string out, text = box.Text();
  // Counted in characters, not bytes, because the selection and CharMid work by character
  // position.
  size_t n = forms::CharCount(text);
  // No style string equals "-", so the first character writes its marker even when it is plain, as
  // "[]".
  std::string last = "-";
  for (size_t k = 0; k < n; ++k) {
    // Selecting one character at a time keeps each style answer about a single character. The
    // caller's selection is lost.
    box.setSelStart(int32_t(k));
    box.setSelLength(1);
    std::string style =
        std::string(box.SelBold() ? "B" : "") + (box.SelItalic() ? "I" : "") + (box.SelUnderline() ? "U" : "");
    if (style != last) out += "[" + style + "]";
    last = style;
    out += forms::CharMid(text, k, 1);
  }
  return out;
}

// Only a complete upper-case tag switches a style; "<X>", "<b>" and an unclosed "<B" stay as text.
// A backslash before "<" makes it text and is itself dropped, and a lone line feed reaches the
// editor as a carriage return and line feed.
TEST_F(Types, LoadHeadingSwitchesStylesAtTheTags) {
  struct Case {
    const char* tagged;
    const char* styled;
  } cases[] = {
      {"a <B>bold</B> rest", "[]a [B]bold[] rest"},
      {"x\\<B>y", "[]x<B>y"},
      {"<B><I>both</I></B><U>u</U>", "[BI]both[U]u"},
      {"<<List>> and <X>", "[]<<List>> and <X>"},
      {"line1\nline2\ttab", "[]line1\r\nline2\ttab"},
      {"open <B", "[]open <B"},
      {"<b>lower</b>", "[]<b>lower</b>"},
  };
  forms::RichTextBox box;
  for (const Case& c : cases) {
    LoadHeading(box, c.tagged);
    EXPECT_EQ(Styled(box), c.styled) << c.tagged;
  }
  // app.format holds the styles still open at the end of the text, in the order B, I, U. Loading
  // plain text clears them, so nothing carries over from the header before.
  LoadHeading(box, "<B>a<U>b");
  EXPECT_TRUE(app.format[0]);
  EXPECT_FALSE(app.format[1]);
  EXPECT_TRUE(app.format[2]);
  LoadHeading(box, "plain");
  EXPECT_FALSE(app.format[0] || app.format[1] || app.format[2]);
}

TEST_F(Types, SaveHeadingOfEditorText) {
  forms::RichTextBox box;
  // Appends a run: the caret goes behind the last character and the style is set before the text,
  // so that the insertion takes it on.
  auto add = [&](const std::string& text, bool b, bool i, bool u) {
    box.setSelStart(int32_t(forms::CharCount(box.Text())));
    box.setSelBold(b);
    box.setSelItalic(i);
    box.setSelUnderline(u);
    box.setSelText(text);
  };
  add("w1", true, false, false);
  add("w2", true, true, false);
  EXPECT_EQ(SaveHeading(box.TextRTF()), "<B>w1<B><I>w2</I></B>");

  box.setText("");
  add("Pick", true, false, false);
  add(" the rest", false, false, false);
  EXPECT_EQ(SaveHeading(box.TextRTF()), "<B>Pick</B> the rest");

  // A tab or a line break inside bold text keeps it bold.
  box.setText("");
  add("a\tb\r\nc", true, false, false);
  EXPECT_EQ(SaveHeading(box.TextRTF()), "<B>a\tb\nc</B>");

  box.setText("");
  // In the tagged form only "<" needs a backslash. Braces and backslashes, which RTF itself
  // escapes, come back as they were typed.
  add("1 < 2 {x} C:\\dir\\ caf\xC3\xA9", false, false, false);
  EXPECT_EQ(SaveHeading(box.TextRTF()), "1 \\< 2 {x} C:\\dir\\ caf\xC3\xA9");
}

TEST_F(Types, HeadingsSurviveTheEditor) {
  forms::RichTextBox box;
  for (const char* tagged :
       {"<B>Title</B>\nsecond <I>line</I>", "<U>u</U> and \\<tag> <<List>>", "a\tb", "<B>x <I>y</I></B> z"}) {
    LoadHeading(box, tagged);
    std::string saved = SaveHeading(box.TextRTF());
    forms::RichTextBox again;
    LoadHeading(again, saved);
    // Compares the styled characters rather than the tags, since different tags can describe the
    // same styles.
    EXPECT_EQ(Styled(again), Styled(box)) << tagged << " -> " << saved;
  }
  LoadHeading(box, "<B>Title</B>\nsecond");
  EXPECT_EQ(SaveHeading(box.TextRTF()), "<B>Title</B>\nsecond");
}

// The literal is split before the "d" because that letter is a hex digit and would otherwise be
// read as part of the escape in front of it.
TEST_F(Types, HeadingsInEveryScriptSurviveTheEditor) {
  // Łódź, 北京, 🌍 (beyond U+FFFF), שלום, مرحبا, with styles around them.
  const std::string tagged =
      "<B>\xC5\x81\xC3\xB3"
      "d\xC5\xBA</B> \xE5\x8C\x97\xE4\xBA\xAC <I>\xF0\x9F\x8C\x8D</I>\n"
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xE2\x82\xAC";
  forms::RichTextBox box;
  LoadHeading(box, tagged);
  const std::string rtf = box.TextRTF();
  EXPECT_NE(rtf.find("\\u21271?"), std::string::npos) << "the character itself, not a question mark: " << rtf;
  // RTF writes each UTF-16 unit as a signed 16-bit number. U+1F30D is the pair D83C DF0D, that is
  // 55356 and 57101; less 65536 each, they become -10180 and -8435.
  EXPECT_NE(rtf.find("\\u-10180?\\u-8435?"), std::string::npos) << "a pair of UTF-16 units: " << rtf;
  EXPECT_EQ(SaveHeading(rtf), tagged);
}

TEST_F(Types, SaveHeadingOfOtherText) {
  app.properties.plain = "plain header";
  // Input that is not RTF is not converted: the result is the plain header kept by the properties.
  EXPECT_EQ(SaveHeading("just text"), "plain header");
  app.preview.visible = true;
  // The space behind the backslash keeps it apart from the closing tag; without it the two would
  // read as an escaped "<" and the bold would not end there.
  EXPECT_EQ(SaveHeading("{\\rtf1{\\fonttbl{\\f0 A;}}\\pard \\b x\\\\\\b0\\par\r\n}"), "<B>x\\ </B>");
  EXPECT_EQ(app.rec.calls.back(), "Preview.Update");
  // Text that is not ASCII keeps its place among the control words.
  EXPECT_EQ(SaveHeading("{\\rtf1{\\fonttbl{\\f0 A;}}\\pard \xC3\xA9t\xC3\xA9 \\b x\\b0\\par\r\n}"),
            "\xC3\xA9t\xC3\xA9 <B>x</B>");
  // Groups of the body and unknown words are passed over.
  EXPECT_EQ(
      SaveHeading("{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}{\\colortbl;}\\pard{\\*\\gen x;}a\\'3c\\ulnone\\lang9 b\\par\r\n}"),
      "a\\<b");
}

// Positions count from 1, and the result is the first position after the word. One space after it
// is consumed ("\b word" gives 4, the "w"), a line feed is not ("\par" gives 5), and words that
// follow directly are taken along, as in "\b\i x", which gives 6. Text that runs out gives its
// length plus one: "ab" gives 3.
TEST_F(Types, FindRtfWordEnd) {
  struct Case {
    const char* text;
    int32_t start, end;
  } cases[] = {
      {"\\b word", 1, 4},    {"\\b\\i x", 1, 6}, {"\\fs20x", 1, 7}, {"\\li-360 x", 1, 9}, {"\\li-36", 1, 7},
      {"\\li-3\\b x", 1, 9}, {"\\par\n", 1, 5},  {"ab", 0, 3},      {"\\li-3x y", 1, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRtfWordEnd(lexicor::CString(c.text), c.start), c.end) << c.text;
}

}  // namespace
}  // namespace designer::test
