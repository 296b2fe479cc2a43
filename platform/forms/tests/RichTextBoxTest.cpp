#include "forms/RichTextBox.h"

#include <gtest/gtest.h>

#include "automation/Error.h"
#include "ErrorOf.h"

namespace forms {
namespace {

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
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(box.TextRTF(),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 "
            "a\\b b\\{\\b\\i \\\\c\\b0\\i0 \\tab d\\par\r\ne\\'e9\\par\r\n}\r\n");
  box.setSelStart(2);
  EXPECT_TRUE(box.SelBold());
  EXPECT_FALSE(box.SelItalic());
  box.setSelLength(100);
  EXPECT_EQ(box.SelText(), "{\\c\td\r\ne\xC3\xA9");
  EXPECT_FALSE(box.SelBold());
  box.setSelLength(2);
  EXPECT_TRUE(box.SelBold());
  box.setSelUnderline(true);
  EXPECT_TRUE(box.SelUnderline());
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
  box.setSelLength(9);
  box.setSelText("X");
  EXPECT_EQ(box.Text(), "aX");
  automation::Args none;
  EXPECT_EQ(box.Invoke("textrtf", automation::MemberKind::PropertyGet, none).String(), box.TextRTF());
}

TEST(RichTextBox, TypingEditsInTheInsertionStyleAndKeyEventsMaySwallowKeys) {
  RichTextBox box;
  std::vector<std::string> changes;
  box.Change.connect([&] { changes.push_back(box.Text()); });
  box.KeyPress.connect([](int16_t& k) {
    if (k == '#') k = 0;
    if (k == 'q') k = 'Q';
  });
  box.KeyDown.connect([](int16_t& k, int16_t shift) {
    if (k == 'U' && (shift & vbCtrlMask)) k = 0;
  });
  box.UserType("a#q");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "aQ"}));
  box.UserKeyDown('B', vbCtrlMask);  // bold from here on
  box.UserType("b\n\xE2\x82\xAC");
  box.UserKeyDown('B', vbCtrlMask);
  box.UserKeyDown('U', vbCtrlMask);  // swallowed
  box.UserType("c");
  EXPECT_EQ(box.Text(), "aQb\r\n\xE2\x82\xAC" "c");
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
  box.UserKeyDown('I', vbCtrlMask);
  EXPECT_TRUE(box.SelItalic());
  box.UserKeyDown('I', vbCtrlMask);
  EXPECT_FALSE(box.SelItalic());

  // Backspace and Delete remove a line break whole, and a selection.
  box.setSelStart(5);  // after CR LF
  box.UserKeyPress(vbKeyBack);
  EXPECT_EQ(box.Text(), "aQb\xE2\x82\xAC" "c");
  box.UserKeyPress(vbKeyReturn);
  box.setSelStart(3);
  box.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(box.Text(), "aQb\xE2\x82\xAC" "c");
  box.setSelStart(0);
  box.setSelLength(2);
  box.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(box.Text(), "b\xE2\x82\xAC" "c");
  box.setSelStart(0);
  size_t before = changes.size();
  box.UserKeyPress(vbKeyBack);  // nothing before the caret
  EXPECT_EQ(changes.size(), before);

  box.setEnabled(false);
  box.UserType("x");
  EXPECT_EQ(box.Text(), "b\xE2\x82\xAC" "c");
}

TEST(RichTextBox, SelChangeFollowsEveryMoveOfTheSelection) {
  RichTextBox box;
  std::vector<std::pair<int32_t, int32_t>> seen;
  box.SelChange.connect([&] { seen.push_back({box.SelStart(), box.SelLength()}); });
  box.setSelText("abc");  // the caret moves behind the text
  box.setSelStart(1);
  box.setSelLength(2);
  box.setSelLength(2);  // no move, no event
  box.setSelStart(1);   // the selection collapses to the caret
  box.UserSelect(0, 3);  // one event for start and length
  box.setSelBold(true);  // a style is no move
  box.UserKeyPress(vbKeyBack);
  box.setText("xy");  // the caret is already at the start
  box.setSelStart(9);  // cut to the text
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {1, 0}, {1, 2}, {1, 0}, {0, 3}, {0, 0}, {2, 0}}));
  EXPECT_EQ(ErrorOf([&] { box.UserSelect(0, -1); }), 380);
}

}  // namespace
}  // namespace forms
