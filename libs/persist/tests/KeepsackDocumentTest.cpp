// The bag's document tree: the quick reader against libxml2's validating
// parser on the bag's own texts and on many small damages of them.
#include "persist/KeepsackDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "persist/CKeepsack.h"

namespace keepsack {
namespace {

using Document = KeepsackDocument;

// Binary mode keeps the CRLF pairs of the stored texts. A missing file raises nothing here: the
// result is then an empty string, so a caller must notice that itself.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PW_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text after the declaration, as the bag reads it.
std::string Body(const std::string& text) {
  // The search takes the first "?>" wherever it stands, and the two characters are skipped with
  // it. "<?xml version='1.0'?>\r\n<PERSIST/>" gives "\r\n<PERSIST/>", so the line break after the
  // declaration stays in the text.
  const size_t end = text.find("?>");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Every element's tag, attributes, line and text, and the written text.
std::string Described(const Document& doc) {
  std::string out;
  // An explicit stack replaces recursion. Children are pushed in document order and popped from
  // the end, so siblings are listed last to first; the order does not matter as long as both
  // documents are walked alike.
  std::vector<Document::Id> stack{doc.Root()};
  while (!stack.empty()) {
    const Document::Id n = stack.back();
    stack.pop_back();
    // Comments and other nodes that are not elements get no entry of their own. They still count
    // in the comparison, through the text written at the end.
    if (doc.KindOf(n) != Document::Kind::Element) continue;
    out += std::to_string(int(doc.TagOf(n))) + " N=" + std::string(doc.Attribute(n, Document::Attr::N)) +
           " T=" + std::string(doc.Attribute(n, Document::Attr::T)) + " line " + std::to_string(doc.Line(n)) + " [" +
           doc.Text(n) + "]\n";
    for (Document::Id c = doc.FirstChild(n); c != Document::kNone; c = doc.Next(c)) stack.push_back(c);
  }
  doc.Write(out);
  return out;
}

// Both readers on text: the quick one takes only what the parser takes, and
// reads it alike. True when the quick reader took it.
bool ReadAlike(const std::string& text) {
  // ReadQuick works on a string it may change, so it gets a copy. The untouched text goes to the
  // validating parser and serves as the measure of what a refusal must give back.
  std::string quickText = text;
  std::optional<Document> quick = Document::ReadQuick(quickText, 0, kMaxNesting);
  auto validated = Document::ReadValidated(text, kMaxNesting);
  // A refusal by the quick reader is no failure, even for a text the parser would take. What is
  // checked is that the string was left as it came.
  if (!quick) {
    EXPECT_EQ(quickText, text) << "the text is given back";
    return false;
  }
  const Document* parsed = std::get_if<Document>(&validated);
  if (!parsed) {
    // The failure is recorded without ending the test, and the text counts as taken, so a long
    // random run goes on and reports further texts.
    ADD_FAILURE() << "taken by the quick reader only (" << std::get<Document::Refusal>(validated).reason
                  << "): " << text.substr(0, 400);
    return true;
  }
  EXPECT_EQ(Described(*quick), Described(*parsed)) << text.substr(0, 400);
  return true;
}

// Texts of the kinds the bag reads.
std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const char* name : {"graph.xml", "roots_readable.xml", "read_then_stored.xml"})
    seeds.push_back(Body(Fixture(name)));
  // This text has T ahead of N, line breaks inside a tag and inside an attribute, character
  // references, a comment between two pieces of text in V, empty elements, and comments before and
  // after the root. It has no declaration, so it does not pass through Body.
  seeds.push_back(
      "\r\n<!-- c --><PERSIST>\r\n  <PROP T='8' N=\"A\r\nB\tC&#10;&#9;&#13;&lt;&gt;&amp;&quot;&apos;\">\r\n "
      "<V>x\r\ny &#13;&#10;&#9;&#x20AC;&#233;&lt;&gt;&amp;&quot;&apos;\xC3\xA9<!-- in V -->z</V>\r\n "
      "</PROP>\r\n<PROP N='B' T='9'><CLASS ID='1'\r\n\r\n><RC/><ADDR>\n2\n</ADDR><PROP N='C' T='8'><V/></PROP>"
      "</CLASS></PROP></PERSIST>\r\n<!-- after -->\r\n");
  return seeds;
}

TEST(KeepsackDocument, TheQuickReaderTakesWhatTheBagWrites) {
  for (const std::string& seed : Seeds()) EXPECT_TRUE(ReadAlike(seed)) << seed.substr(0, 200);
  std::string drawing = Body(Fixture("../../../drawing/tests/data/varied_drawing.xml"));
  // A fixture that was not found would come back empty; stopping here tells that apart from a
  // drawing the quick reader refused.
  ASSERT_FALSE(drawing.empty());
  EXPECT_TRUE(ReadAlike(drawing));
}

TEST(KeepsackDocument, TheQuickReaderTakesOnlyWhatTheParserTakesAndReadsItAlike) {
  // Small damages of the seeds: a piece cut out, put in or put in place of another.
  const std::vector<std::string> pieces = {"<",
                                           ">",
                                           "/",
                                           "&",
                                           "'",
                                           "\"",
                                           "=",
                                           " ",
                                           "\t",
                                           "\r",
                                           "\n",
                                           "\r\n",
                                           "&#10;",
                                           "&#13;",
                                           "&#x1F600;",
                                           "&#0;",
                                           "&amp;",
                                           "&nbsp;",
                                           "&lt",
                                           "<!--",
                                           "-->",
                                           "--",
                                           "]]>",
                                           "<![CDATA[x]]>",
                                           "<?pi x?>",
                                           "<!DOCTYPE X>",
                                           "\xC3\xA9",
                                           "\xC3",
                                           "\x01",
                                           "\xEF\xBF\xBE",
                                           "<V>",
                                           "</V>",
                                           "<V/>",
                                           "<RC>0</RC>",
                                           "<ADDR>1</ADDR>",
                                           "<PROP N='X' T='8'><V>1</V></PROP>",
                                           "<CLASS ID='1'>",
                                           "</CLASS>",
                                           "</PROP>",
                                           " N='X'",
                                           " T='1'",
                                           " ID='2'",
                                           " X='1'",
                                           "PERSIST",
                                           "PROP",
                                           "CLASS",
                                           "v",
                                           "xmlns='u'"};
  // The seed is fixed and the generator's raw output is used, so a run repeats the same edits and
  // a failing text can be found again.
  std::mt19937 random(1234);
  int taken = 0, left = 0;
  std::vector<std::string> seeds = Seeds();
  seeds.push_back(Body(Fixture("failed_writes.xml")));  // not valid: a PROP without V, a CLASS without ID
  // Five seeds with 400 damaged copies each make 2000 texts. Each copy starts from the unharmed
  // seed, so damage does not pile up beyond the one to three edits below.
  for (const std::string& seed : seeds) {
    for (int i = 0; i < 400; ++i) {
      std::string text = seed;
      const int edits = 1 + int(random() % 3);
      for (int e = 0; e < edits; ++e) {
        // The position may equal the length, which lets a piece be added at the very end.
        const size_t at = random() % (text.size() + 1);
        // One time in three nothing is cut, otherwise 0 to 8 bytes, held to what remains: at
        // position 7 of a 10 byte text at most 3 bytes go. The cut counts bytes, so it can split a
        // UTF-8 character.
        const size_t cut = random() % 3 == 0 ? 0 : std::min<size_t>(random() % 9, text.size() - at);
        // One time in four the piece is empty and the edit is a mere cut. The conditional yields a
        // temporary string, whose life the reference extends to the end of this pass.
        const std::string& piece = random() % 4 == 0 ? std::string() : pieces[random() % pieces.size()];
        text.replace(at, cut, piece);
      }
      (ReadAlike(text) ? taken : left)++;
    }
  }
  // Both readers had work.
  EXPECT_GT(taken, 100);
  // Without a floor on both counts the test could pass with one reader refusing or taking nearly
  // everything.
  EXPECT_GT(left, 100);
}

TEST(KeepsackDocument, TheQuickReaderLeavesTheRareAndTheLargeToTheParser) {
  const std::string prop = "<PROP N='A' T='8'><V>1</V></PROP>";
  std::string deep;
  // Each round adds two levels. With PERSIST as level 1 the last CLASS is at 1 + 2 * 127 = 255 and
  // its RC and ADDR at 256, just within the limit of 256 used below. One more PROP with a V
  // reaches 257.
  for (int i = 0; i < 127; ++i) deep += "<PROP N='N' T='9'><CLASS ID='6'><RC>0</RC><ADDR>1</ADDR>";
  std::string closing;
  for (int i = 0; i < 127; ++i) closing += "</CLASS></PROP>";
  // The flag tells whether the quick reader takes the text. False means it is left to the parser,
  // not that the text is bad.
  const std::pair<std::string, bool> cases[] = {
      {"<PERSIST>" + prop + "</PERSIST>", true},
      {"<PERSIST>" + deep + closing + "</PERSIST>", true},
      {"<PERSIST>" + deep + "<PROP N='X' T='3'><V>1</V></PROP>" + closing + "</PERSIST>", false},
      {"<PERSIST>" + std::string(64000, '\n') + prop + "</PERSIST>", true},
      {"<PERSIST>" + std::string(66000, '\n') + prop + "</PERSIST>", false},
      {"<PERSIST><PROP N='A' T='8'><V>" + std::string(1000000, 'x') + "</V></PROP></PERSIST>", true},
      {"<PERSIST><PROP N='A' T='8'><V>" + std::string(1000001, 'x') + "</V></PROP></PERSIST>", false},
      {"<PERSIST>" + std::string(1000001, ' ') + prop + "</PERSIST>", false},
      {"<PERSIST><PROP N='A' T='8'><V><![CDATA[x]]></V></PROP></PERSIST>", false},
      {"<PERSIST><PROP N='A' T='8'><V><?pi?></V></PROP></PERSIST>", false},
      {"<PERSIST><PROP N='A' T='8'><V>a\rb</V></PROP></PERSIST>", false},
  };
  for (const auto& [text, quick] : cases) {
    std::string copy = text;
    EXPECT_EQ(Document::ReadQuick(copy, 0, 256).has_value(), quick) << text.substr(0, 100);
    // The result is not needed: this call checks that a taken text reads the same in both, and
    // that a refused one is given back.
    ReadAlike(text);
  }
}

TEST(KeepsackDocument, WritesAsTheDomDoes) {
  Document doc;
  const Document::Id prop = doc.AddElement(doc.Root(), Document::Tag::Prop);
  // An attribute set here is written with non-ASCII characters as hexadecimal references, U+00E9
  // as &#xE9;, and with tab, line feed and double quote escaped. The same characters in the text
  // of V stay as they are; there the carriage return is escaped, as are the markup characters.
  doc.SetAttribute(prop, Document::Attr::N, "\xC3\xA9<&>\"'\t\n\r\xF0\x9F\x98\x80");
  doc.SetAttribute(prop, Document::Attr::T, "8");
  doc.AddText(doc.AddElement(prop, Document::Tag::V), "\xC3\xA9<&>\"'\t\n\r]]>");
  const Document::Id other = doc.AddElement(doc.Root(), Document::Tag::Prop);
  doc.AddElement(doc.AddElement(other, Document::Tag::Class), Document::Tag::RC);
  doc.AddComment(other, " c ");
  std::string out;
  doc.Write(out);
  EXPECT_EQ(
      out,
      "<PERSIST><PROP N=\"&#xE9;&lt;&amp;&gt;&quot;'&#9;&#10;&#13;&#x1F600;\" T=\"8\">"
      "<V>\xC3\xA9&lt;&amp;&gt;\"'\t\n&#13;]]&gt;</V></PROP><PROP><CLASS><RC/></CLASS><!-- c --></PROP></PERSIST>");
  // Removing the PROP takes its V and text along, while its sibling and the comment in it stay.
  doc.Remove(doc.Root(), prop);
  out.clear();
  doc.Write(out);
  EXPECT_EQ(out, "<PERSIST><PROP><CLASS><RC/></CLASS><!-- c --></PROP></PERSIST>");
}

}  // namespace
}  // namespace keepsack
