/*
 * Drives a rich text box from code and with simulated keys, then reads back its text, styled runs,
 * RTF and events. Positions and lengths count characters, not bytes, and a line break counts as
 * two, CR and LF. A character style set with nothing selected waits for the text inserted next;
 * with a selection it restyles the selected characters. Alignment and bullets work on whole
 * paragraphs instead.
 */
#include "forms/RichTextBox.h"

#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "ErrorOf.h"

namespace forms {
namespace {

// Face, size, colour and alignment go onto the selection and the text typed
// next, and into the rich text; bullets are a mark at each paragraph's start.
TEST(RichTextBox, FontsColoursAlignmentAndBulletsOfTheSelection) {
  RichTextBox box;
  box.setFontName("Arial");
  box.setFontSize(10);
  box.setSelText("ab");
  // Nothing is selected, so colour, face and size wait for the "c" below.
  box.setSelColor(0x0000FF);
  box.setSelFontName("Serif");
  box.setSelFontSize(14);
  box.setSelText("c");
  EXPECT_EQ(box.SelColor(), 0x0000FF);
  box.setSelStart(0);
  box.setSelLength(1);
  // "a" has no colour or face of its own; -1 and the empty name say that it follows the box.
  EXPECT_EQ(box.SelColor(), -1);
  EXPECT_EQ(box.SelFontName(), "");
  box.setSelStart(3);
  box.setSelColor(-1);
  box.setSelFontName("Arial");  // the box's own face
  box.setSelFontSize(0);
  box.setSelText("\r\nd");
  // Centres the caret's paragraph alone: "d" gets \qc and the first paragraph stays as it was.
  box.setSelAlignment(2);
  // RTF sizes are half points, so \fs20 is 10 and \fs28 is 14. The colour has red in its lowest
  // byte, hence \red255 for 0x0000FF.
  EXPECT_EQ(box.TextRTF(),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Serif;}}"
            "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 "
            "ab\\f1\\fs28\\cf1 c\\f0\\fs20\\cf0 \\par\r\n\\pard\\qc d\\par\r\n}\r\n");
  const auto runs = box.Runs();
  // "ab", "c", the line break and "d". The break is a run of its own because it belongs to the
  // first paragraph, which is not centred.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, "c");
  EXPECT_EQ(runs[1].color, 0x0000FF);
  EXPECT_EQ(runs[1].font, "Serif");
  EXPECT_FLOAT_EQ(runs[1].size, 14);
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].align, 2);
  EXPECT_EQ(ErrorOf([&] { box.setSelAlignment(3); }), 380);

  // Bullets on both paragraphs, the selection kept on its text, and off again.
  box.UserSelect(1, 5);
  box.setSelBullet(true);
  const std::string mark = RichTextBox::kBulletMark;
  EXPECT_EQ(box.Text(), mark + "abc\r\n" + mark + "d");
  // The first mark stands before the selection and pushes its start along; the second falls inside
  // it.
  EXPECT_EQ(box.SelText(), "bc\r\n" + mark + "d");
  EXPECT_TRUE(box.SelBullet());
  // Setting what is already set must not put a second mark in front.
  box.setSelBullet(true);
  EXPECT_EQ(box.Text(), mark + "abc\r\n" + mark + "d");
  box.setSelBullet(false);
  EXPECT_EQ(box.Text(), "abc\r\nd");
  EXPECT_EQ(box.SelText(), "bc\r\nd");
  EXPECT_FALSE(box.SelBullet());
  // An empty box takes the bullet and its text after it.
  RichTextBox empty;
  empty.setSelBullet(true);
  empty.setSelText("x");
  EXPECT_EQ(empty.Text(), mark + "x");
}

TEST(RichTextBox, InsertsInTheStyleOfTheInsertionPoint) {
  RichTextBox box;
  box.setFontName("Arial");
  box.setFontSize(10);
  int changes = 0;
  box.Change.connect([&] { ++changes; });
  box.setSelText("a");
  box.setSelBold(true);
  box.setSelText("b{");
  box.setSelItalic(true);
  box.setSelText("\\c");
  box.setSelBold(false);
  box.setSelItalic(false);
  box.setSelText("\td\r\ne\xC3\xA9");
  EXPECT_EQ(box.Text(), "ab{\\c\td\r\ne\xC3\xA9");
  // Four inserts, four events; the style changes between them raise none.
  EXPECT_EQ(changes, 4);
  // Braces and backslashes are escaped, a TAB becomes \tab, and the accented letter is written as
  // its code page 1252 byte, e9.
  EXPECT_EQ(box.TextRTF(),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 "
            "a\\b b\\{\\b\\i \\\\c\\b0\\i0 \\tab d\\par\r\ne\\'e9\\par\r\n}\r\n");
  // The caret stands between "b" and "{", which are both bold and upright.
  box.setSelStart(2);
  EXPECT_TRUE(box.SelBold());
  EXPECT_FALSE(box.SelItalic());
  // The length is cut to the end of the text. The selection now takes in plain text too, so
  // SelBold is false.
  box.setSelLength(100);
  EXPECT_EQ(box.SelText(), "{\\c\td\r\ne\xC3\xA9");
  EXPECT_FALSE(box.SelBold());
  box.setSelLength(2);
  EXPECT_TRUE(box.SelBold());
  box.setSelUnderline(true);
  EXPECT_TRUE(box.SelUnderline());
  // Text from code starts afresh: the old styles go and the caret returns to the start.
  box.setText("plain");
  EXPECT_FALSE(box.SelUnderline());
  EXPECT_EQ(box.SelStart(), 0);
}

TEST(RichTextBox, SelectionOutsideTheTextIsCut) {
  RichTextBox box;
  box.setText("abc");
  box.setSelStart(10);
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_THROW(box.setSelLength(-1), automation::Error);
  box.setSelStart(1);
  // Cut to the two characters behind "a", so "X" replaces "bc".
  box.setSelLength(9);
  box.setSelText("X");
  EXPECT_EQ(box.Text(), "aX");
  automation::Args none;
  // Member names are matched without regard to case.
  EXPECT_EQ(box.Invoke("textrtf", automation::MemberKind::PropertyGet, none).String(), box.TextRTF());
}

TEST(RichTextBox, TypingEditsInTheInsertionStyleAndKeyEventsMaySwallowKeys) {
  RichTextBox box;
  std::vector<std::string> changes;
  box.Change.connect([&] { changes.push_back(box.Text()); });
  // The handler gets the key by reference: zero drops it, another value takes its place.
  box.KeyPress.connect([](int16_t& k) {
    if (k == '#') k = 0;
    if (k == 'q') k = 'Q';
  });
  box.KeyDown.connect([](int16_t& k, int16_t shift) {
    if (k == 'U' && (shift & vbCtrlMask)) k = 0;
  });
  box.UserType("a#q");
  // The dropped "#" raises no event, and a handler already sees the edited text.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "aQ"}));
  box.UserKeyDown('B', vbCtrlMask);  // bold from here on
  box.UserType("b\n\xE2\x82\xAC");
  box.UserKeyDown('B', vbCtrlMask);
  box.UserKeyDown('U', vbCtrlMask);  // swallowed
  box.UserType("c");
  EXPECT_EQ(box.Text(),
            "aQb\r\n\xE2\x82\xAC"
            "c");
  auto runs = box.Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "aQ");
  EXPECT_EQ(runs[1].text, "b\r\n\xE2\x82\xAC");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FALSE(runs[1].underline);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_FALSE(runs[2].bold);

  // Ctrl+I on a selection styles every selected character.
  box.setSelStart(1);
  box.setSelLength(2);
  // The selection "Qb" crosses the edge of the bold run, but neither character is italic, so the
  // first press sets both and the second clears both.
  box.UserKeyDown('I', vbCtrlMask);
  EXPECT_TRUE(box.SelItalic());
  box.UserKeyDown('I', vbCtrlMask);
  EXPECT_FALSE(box.SelItalic());

  // Backspace and Delete remove a line break whole, and a selection.
  box.setSelStart(5);  // after CR LF
  box.UserKeyPress(vbKeyBack);
  EXPECT_EQ(box.Text(),
            "aQb\xE2\x82\xAC"
            "c");
  // The caret is still at 3, where Backspace joined the lines, so the break returns to its old
  // place.
  box.UserKeyPress(vbKeyReturn);
  box.setSelStart(3);
  box.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(box.Text(),
            "aQb\xE2\x82\xAC"
            "c");
  box.setSelStart(0);
  box.setSelLength(2);
  box.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(box.Text(),
            "b\xE2\x82\xAC"
            "c");
  box.setSelStart(0);
  size_t before = changes.size();
  box.UserKeyPress(vbKeyBack);  // nothing before the caret
  EXPECT_EQ(changes.size(), before);

  box.setEnabled(false);
  box.UserType("x");
  EXPECT_EQ(box.Text(),
            "b\xE2\x82\xAC"
            "c");
}

TEST(RichTextBox, SelChangeFollowsEveryMoveOfTheSelection) {
  RichTextBox box;
  std::vector<std::pair<int32_t, int32_t>> seen;
  box.SelChange.connect([&] { seen.push_back({box.SelStart(), box.SelLength()}); });
  box.setSelText("abc");  // the caret moves behind the text
  box.setSelStart(1);
  box.setSelLength(2);
  box.setSelLength(2);   // no move, no event
  box.setSelStart(1);    // the selection collapses to the caret
  box.UserSelect(0, 3);  // one event for start and length
  box.setSelBold(true);  // a style is no move
  box.UserKeyPress(vbKeyBack);
  box.setText("xy");   // the caret is already at the start
  box.setSelStart(9);  // cut to the text
  // Ten calls give seven events: the repeated length, the style and setText do not move the
  // selection. {0, 0} comes from Backspace deleting the selected text.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {1, 0}, {1, 2}, {1, 0}, {0, 3}, {0, 0}, {2, 0}}));
  EXPECT_EQ(ErrorOf([&] { box.UserSelect(0, -1); }), 380);
}

TEST(RichTextBox, EachAttributeOfAPartlyStyledSelectionIsMixed) {
  RichTextBox box;
  box.setSelText("ab");
  box.setSelBold(true);
  box.setSelUnderline(true);
  box.setSelText("cd");
  box.UserSelect(1, 2);  // "b" plain, "c" bold and underlined
  EXPECT_TRUE(box.SelBoldMixed());
  EXPECT_FALSE(box.SelItalicMixed());
  EXPECT_TRUE(box.SelUnderlineMixed());
  // The typed getter cannot express a mixture and answers false; the same property read by name
  // gives Null.
  EXPECT_FALSE(box.SelBold());
  automation::Args none;
  EXPECT_TRUE(box.Invoke("SelBold", automation::MemberKind::PropertyGet, none).IsNull());
  EXPECT_FALSE(automation::CBool(box.Invoke("SelItalic", automation::MemberKind::PropertyGet, none)));
  box.UserSelect(2, 2);  // all bold
  EXPECT_FALSE(box.SelBoldMixed());
  EXPECT_TRUE(automation::CBool(box.Invoke("SelBold", automation::MemberKind::PropertyGet, none)));
  box.UserSelect(2, 0);  // a caret has a single value
  EXPECT_FALSE(box.SelBoldMixed());
}

TEST(RichTextBox, FindSelectsTheFirstHitWithoutCase) {
  const struct {
    const char* text;
    const char* find;
    // Search range in characters; an end of -1 means the end of the text.
    int32_t start, end;
    bool wholeWord;
    int32_t found;
  } cases[] = {
      {"The cat and the CAT", "cat", 0, -1, false, 4},
      {"The cat and the CAT", "cat", 5, -1, false, 16},
      {"The cat and the CAT", "cat", 5, 18, false, -1},  // the hit must end by end
      {"The cat and the CAT", "", 0, -1, false, -1},
      {"catalog cat", "cat", 0, -1, true, 8},  // a later whole word
      {"catalog", "cat", 0, -1, true, -1},
      {"xcat cat2 (cat)", "cat", 0, -1, true, 11},
      {"x_cat", "cat", 0, -1, true, 2},                                               // "_" is no letter
      {"\xC3\x89t\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\x89", 1, -1, false, 4},  // positions in characters
      {"a\r\nb bb", "B", 0, -1, true, 3},
  };
  for (const auto& c : cases) {
    RichTextBox box;
    box.setText(c.text);
    // A known selection that differs from the hits, so that a miss can be seen to leave it alone.
    box.UserSelect(0, 1);
    EXPECT_EQ(box.Find(c.find, c.start, c.end, c.wholeWord), c.found) << c.text << " / " << c.find;
    if (c.found >= 0) {
      EXPECT_EQ(box.SelStart(), c.found) << c.text;
      EXPECT_EQ(box.SelLength(), int32_t(CharCount(c.find))) << c.text;
    } else {
      EXPECT_EQ(box.SelStart(), 0) << c.text;  // a miss leaves the selection
      EXPECT_EQ(box.SelLength(), 1) << c.text;
    }
  }
  RichTextBox box;
  box.setText("one Two two");
  // Missing stands for the end that is left out. Starting at 5 passes over "Two" at 4, so the hit
  // is at 8.
  automation::Args args{automation::Variant("two"), automation::Variant(int32_t(5)), automation::Variant::Missing(),
                        automation::Variant(int32_t(2))};
  EXPECT_EQ(automation::CLng(box.Invoke("Find", automation::MemberKind::Method, args)), 8);
}

}  // namespace
}  // namespace forms
