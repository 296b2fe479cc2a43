#include "forms/RichTextBox.h"

#include <gtest/gtest.h>

#include "automation/Error.h"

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

}  // namespace
}  // namespace forms
