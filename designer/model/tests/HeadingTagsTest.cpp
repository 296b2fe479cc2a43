#include <gtest/gtest.h>

#include <string>

#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

// A document as the editors write it: a font table, then the body.
std::string Doc(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard " + body + "\\par\r\n}";
}

// No application, view or editor is set up: the conversion needs none.
TEST(HeadingTags, RichTextBecomesTaggedTextByItsInputAlone) {
  struct Case {
    std::string rtf, tagged;
  } cases[] = {
      {Doc("plain"), "plain"},
      // A bold first word, the rest plain.
      {Doc("\\b Pick\\b0  the rest"), "<B>Pick</B> the rest"},
      // Bold asked for again while on opens it again; a group without it closes.
      {Doc("\\b w1\\b\\i w2\\plain\\b0\\i0 "), "<B>w1<B><I>w2</I></B>"},
      // The styles close in the order underline, italic, bold.
      {Doc("\\b\\i\\ul all\\plain  none"), "<B><I><U>all</U></I></B> none"},
      {Doc("a\\tab b"), "a\tb"},
      {Doc("first\\par\r\nsecond"), "first\nsecond"},
      // A "<" of the text is escaped; a blank keeps a backslash before it from escaping it.
      {Doc("1 < 2"), "1 \\< 2"},
      {Doc("C:\\\\<"), "C:\\ \\<"},
      // Escaped braces and control symbols stand as themselves.
      {Doc("\\{x\\} a\\~b"), "{x} ab"},
      {Doc("\\'e9t\\'e9"), "\xC3\xA9t\xC3\xA9"},
      // A character beyond U+FFFF as a pair of UTF-16 units.
      {Doc("\\u-10180?\\u-8435?"), "\xF0\x9F\x8C\x8D"},
      // Groups of the body that readers may skip are passed over.
      {Doc("{\\*\\gen x;}a"), "a"},
      // A trailing backslash gets a blank so it escapes nothing.
      {Doc("x\\\\"), "x\\ "},
      {Doc("\\par\r\n\\par\r\n"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TaggedHeading(c.rtf), c.tagged) << c.rtf;
}

}  // namespace
}  // namespace designer::test
