// The bag's document as text: the bytes Store and Contents write (checked
// against texts the libxml2 DOM wrote), what Contents let accepts and how it
// gives it back, and the errors of bad, truncated and foreign documents.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestClasses.h"
#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "persist/CKeepsack.h"
#include "scripting/Dictionary.h"

namespace keepsack {
namespace {

using automation::Collection;
using automation::Error;
using scripting::Dictionary;
using namespace test;

// The bytes are read in binary because they are compared exactly, CRLF included. A missing file
// yields an empty string, which shows up as a mismatch in the comparison.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PW_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Text with every character XML carries that needs care: the three control
// characters, the five markup characters, ASCII, and UTF-8 of two, three and
// four bytes, the byte order mark and the last code point among them.
std::string Awkward() {
  // The carriage returns matter most: an XML parser turns a bare CR or a CRLF into a line feed, so
  // they survive a round trip only when written as references. One stands at the very end of the
  // text too.
  std::string s = "\t\n\r \r\n";
  // This runs from '!' to '~', 94 characters. The bound is 0x7F, which a signed char can still
  // hold, so the loop ends without overflow.
  for (char c = 0x21; c < 0x7F; ++c) s += c;
  s += " ]]> -- &amp; &#13; <![CDATA[x]]> '\"' "
       "\xC3\xA9\xC3\x9F \xE2\x82\xAC \xEF\xBB\xBF \xEF\xBF\xBD \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\r";
  return s;
}

// Class 9: writes the values it holds under their names, in order.
class Bunch : public automation::Dispatch, public IClassPersistable {
 public:
  // The order is part of the contract: it decides the order in the written text, and the tests
  // reach values by their position.
  std::vector<std::pair<std::string, Variant>> values;
  void WriteProperties(CKeepsack& bag) override {
    for (const auto& [name, value] : values) bag.WriteProperty(name, value);
  }
  void ReadProperties(CKeepsack& bag) override {
    // Reading asks for the names already in the list and replaces their values. An object restored
    // with an empty list would therefore read nothing, so whoever makes one must fill in the names
    // first.
    for (auto& [name, value] : values) value = bag.ReadProperty(name);
  }
  int32_t UCID() const override { return 9; }
  std::string ClassName() const override { return "Bunch"; }
};

// A graph of every value kind, objects shared and nested, and names and
// texts full of awkward characters.
std::shared_ptr<Bunch> Graph() {
  // This one object is reached in four ways: from the dictionary, from the collection, and from
  // the root as "Shared" and "Again". A correct restore must give back one object for all four.
  auto shared = std::make_shared<Holder>();
  shared->Value = Awkward();
  auto dict = std::make_shared<Dictionary>();
  // The keys mix strings and a number, and one string key holds a space, a non-ASCII letter and
  // markup characters.
  dict->Add("k\xC3\xA9y <1>", int16_t(-7));
  dict->Add(int32_t(2), Variant(shared));
  dict->Add("empty", Variant());
  auto col = std::make_shared<Collection>();
  col->Add(Variant(shared));
  col->Add(Variant(dict));
  col->Add(Variant(nullptr));
  auto root = std::make_shared<Bunch>();
  // Keep the positions when adding entries: TextsComeBackAsStored counts on the first three being
  // texts and on 14, 15 and 16 being "Shared", "Collection" and "Again". The third name is split
  // into two literals because the "e" after \x9F would otherwise be read as a further hex digit.
  root->values = {
      {"Text", Awkward()},
      {"Empty text", ""},
      {"Gr\xC3\xBC\xC3\x9F"
       "e & <\"'>\t\n\r\xE2\x82\xAC\xF0\x9F\x98\x80",
       "name with every escape"},
      {"Int", int16_t(-32768)},
      {"Long", int32_t(2147483647)},
      {"Single", 1.5f},
      {"Double", -0.000123456789},
      {"Currency", automation::Currency{123456}},
      {"Date", automation::Date{45000.75}},
      {"Bool", true},
      {"Byte", uint8_t(255)},
      {"Decimal", automation::Decimal{2.25}},
      {"Nothing", Variant(nullptr)},
      {"Empty", Variant()},
      {"Shared", Variant(shared)},
      {"Collection", Variant(col)},
      {"Again", Variant(shared)},
  };
  return root;
}

// Every text Store and Contents write for the scenarios below, by fixture name.
std::vector<std::pair<std::string, std::string>> Written() {
  // Each scenario uses a bag of its own, so nothing from one can leak into the text of the next.
  // The name given with each text is the fixture it must equal.
  std::vector<std::pair<std::string, std::string>> out;
  {
    CKeepsack bag;
    bag.Store(Graph());
    out.emplace_back("graph.xml", bag.Contents());
  }
  {
    CKeepsack bag;
    bag.setHumanReadable(true);
    bag.Store(Graph(), "Root \xC3\xA9 'one'");
    // The same object is stored under "Two" with one value and then, changed, under the first
    // root's name. That name is given in other letter case and must still meet the first root.
    auto h = std::make_shared<Holder>();
    h->Value = "second";
    bag.Store(h, "Two");
    h->Value = Awkward();
    bag.Store(h, "root \xC3\xA9 'ONE'");  // replaces the first root
    out.emplace_back("roots_readable.xml", bag.Contents());
  }
  {
    // A document read from text keeps non-ASCII names as they are.
    CKeepsack bag;
    bag.Store(Graph());
    // Feeding the bag its own text makes the rest of the scenario work on a parsed tree instead of
    // one built by Store. The second graph is then added under a new root name beside the one that
    // was read.
    bag.setContents(bag.Contents());
    bag.Store(Graph(), "\xC3\x84rger");
    out.emplace_back("read_then_stored.xml", bag.Contents());
  }
  {
    // What a failed write leaves behind.
    CKeepsack bag;
    auto h = std::make_shared<Holder>();
    h->Value = Variant::Null();
    auto outer = std::make_shared<Bunch>();
    // "Before" is written ahead of the value that fails, so the tree holds a finished property as
    // well as a broken one when the error passes through both objects.
    outer->values = {{"Before", int32_t(1)}, {"Failing", Variant(h)}};
    EXPECT_THROW(bag.Store(outer), Error);
    struct NoUcid : automation::Dispatch, IClassPersistable {
      void WriteProperties(CKeepsack&) override {}
      void ReadProperties(CKeepsack&) override {}
      int32_t UCID() const override { automation::Raise(438); }
    };
    // This write goes to the bag directly, not through Store, and adds to what the failed Store
    // left. Contents must then still write the whole remainder, which is what the fixture
    // compares.
    EXPECT_THROW(bag.WriteProperty("NoUcid", Variant(std::make_shared<NoUcid>())), Error);
    out.emplace_back("failed_writes.xml", bag.Contents());
  }
  return out;
}

// The comparison is byte by byte, so a change of escaping, attribute order or line ends fails
// here, even one that leaves the document's meaning alone.
TEST(KeepsackText, StoreWritesTheBytesTheDomWrote) {
  for (const auto& [name, text] : Written()) EXPECT_EQ(text, Fixture(name)) << name;
}

TEST(KeepsackText, TextsComeBackAsStored) {
  auto lookup = std::make_shared<Lookup>();
  // The maker returns the graph's names with their values emptied. With the values left in, the
  // checks below would pass even if nothing had been read.
  lookup->makers[9] = [] {
    auto b = Graph();
    for (auto& v : b->values) v.second = Variant();
    return b;
  };
  CKeepsack bag;
  bag.setClassLookup(lookup);
  bag.setContents(Fixture("graph.xml"));
  const std::string read = bag.Contents();
  // Reading the bag's own output once more must change nothing: a text that has been through the
  // parser is written in a settled form.
  bag.setContents(read);
  EXPECT_EQ(bag.Contents(), read);
  // Restore without a name finds the graph because it was stored without one.
  auto back = As<Bunch>(Variant(bag.Restore()));
  ASSERT_TRUE(back);
  auto original = Graph();
  ASSERT_EQ(back->values.size(), original->values.size());
  // The first three values are the texts: the awkward one, the empty one, and the one under the
  // name with every escape.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back->values[i].second.String(), original->values[i].second.String()) << i;
  EXPECT_EQ(back->values[0].second.String(), Awkward());
  auto shared = As<Holder>(back->values[14].second);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->Value.String(), Awkward());
  // This compares pointers, not contents: a second object with equal text would fail. The
  // collection's first item below is held to the same object.
  EXPECT_EQ(As<Holder>(back->values[16].second), shared);
  auto col = As<Collection>(back->values[15].second);
  ASSERT_TRUE(col);
  // Items count from 1, so 1 is the shared holder and 2 the dictionary, in the order Graph added
  // them.
  EXPECT_EQ(As<Holder>(col->Item(1)), shared);
  auto dict = As<Dictionary>(col->Item(2));
  ASSERT_TRUE(dict);
  // Asking for int16_t checks the kind as well as the number; a -7 that came back as a wider
  // integer would not do.
  EXPECT_EQ(*dict->Item("k\xC3\xA9y <1>").If<int16_t>(), -7);
}

// Class 10: writes its values as the designer's objects do, each write on
// its own, an error passed over so that the next value is still written.
class Forgiving : public Bunch {
 public:
  void WriteProperties(CKeepsack& bag) override {
    // The try block lies inside the loop, so an error costs one value and not those after it. That
    // is how a tree gets a broken entry in the middle with whole ones behind it.
    for (const auto& [name, value] : values) try {
        bag.WriteProperty(name, value);
      } catch (const Error&) {
      }
  }
  int32_t UCID() const override { return 10; }
  std::string ClassName() const override { return "Forgiving"; }
};

// Raises 438 for its class number, as an object without the interface's members.
struct NoUcid : automation::Dispatch, IClassPersistable {
  void WriteProperties(CKeepsack&) override {}
  void ReadProperties(CKeepsack&) override {}
  int32_t UCID() const override { automation::Raise(438); }
};

// Values whose writes fail part way, between values that are written.
std::shared_ptr<Forgiving> HalfWritten() {
  // The inner object swallows its own error, so it counts as written to the outer one. It appears
  // twice, which checks that a second reference works to an object whose writing failed in part.
  auto inner = std::make_shared<Forgiving>();
  inner->values = {{"Null", Variant::Null()}, {"After", "kept"}};
  auto root = std::make_shared<Forgiving>();
  root->values = {
      {"First", int16_t(1)},
      {"Null", Variant::Null()},
      {"Control", std::string("a\x01b")},
      {"Broken \xC3", "name that is not UTF-8"},
      {"NoUcid", Variant(std::make_shared<NoUcid>())},
      {"Foreign", Variant(std::make_shared<automation::Dispatch>())},
      {"Inner", Variant(inner)},
      {"Again", Variant(inner)},
      {"Last", "still written"},
  };
  return root;
}

TEST(KeepsackText, StoreContentsWritesWhatStoreThenContentsWrite) {
  // Each case is stored in two ways, and the text "what" names it in a failure message.
  struct Case {
    const char* what;
    ObjectPtr root;
    std::string name;
    bool readable;
  };
  // The list covers both layouts, roots with and without a name, a root that writes nothing and a
  // root that is Nothing.
  const Case cases[] = {
      {"every value kind", Graph(), "", false},
      {"named and readable", Graph(), "Root \xC3\xA9 'one'", true},
      {"writes failing part way", HalfWritten(), "R", false},
      {"writes failing part way, readable", HalfWritten(), "", true},
      {"a class that stores nothing", std::make_shared<Blank>(), "B", false},
      {"Nothing", nullptr, "Nothing", true},
  };
  for (const Case& c : cases) {
    CKeepsack tree;
    tree.setHumanReadable(c.readable);
    tree.Store(c.root, c.name);
    CKeepsack direct;
    direct.setHumanReadable(c.readable);
    // The bag is loaded with another document first, so the comparison also proves that nothing of
    // it reaches the text StoreContents returns.
    direct.setContents(Fixture("graph.xml"));
    // One bag builds a tree and writes it out, the other returns the text from a single call. The
    // two must agree to the byte, including what failed writes leave.
    EXPECT_EQ(direct.StoreContents(c.root, c.name), tree.Contents()) << c.what;
    // The document it held is gone; none is kept.
    EXPECT_FALSE(direct.Initialized()) << c.what;
    EXPECT_EQ(direct.Contents(), "") << c.what;
  }
  // The failed writes leave what the tree keeps of them.
  const std::string half = CKeepsack().StoreContents(HalfWritten());
  // Names are stored in capitals, so "Null" is looked for as NULL. A value that fails leaves its
  // PROP with name and type but no V, and an object without a class number leaves a CLASS with no
  // attributes. The entry for LAST shows that writing went on afterwards.
  for (const char* left : {"<PROP N=\"NULL\" T=\"1\"/>", "<PROP N=\"CONTROL\" T=\"8\"/>",
                           "<PROP N=\"NOUCID\" T=\"9\"><CLASS/></PROP>", "<PROP N=\"LAST\" T=\"8\"><V>still written</V>"})
    EXPECT_NE(half.find(left), std::string::npos) << left << "\n" << half;
}

// Class 11: writes texts with their defaults through WriteText, or through
// WriteProperty with the same texts as Variants.
class Texts : public automation::Dispatch, public IClassPersistable {
 public:
  struct Entry {
    std::string name, text, def;
  };
  std::vector<Entry> entries;
  // The switch changes the call alone, not the data, so one object can be written both ways and
  // the texts compared.
  bool typed = true;
  void WriteProperties(CKeepsack& bag) override {
    // Errors are passed over entry by entry, so the entries after a text that cannot be written
    // are still compared.
    for (const Entry& e : entries) try {
        if (typed) bag.WriteText(e.name, e.text, e.def);
        else bag.WriteProperty(e.name, Variant(e.text), Variant(e.def));
      } catch (const Error&) {
      }
  }
  void ReadProperties(CKeepsack&) override {}
  int32_t UCID() const override { return 11; }
  std::string ClassName() const override { return "Texts"; }
};

TEST(KeepsackText, WriteTextWritesWhatWritePropertyOfTheTextsWrites) {
  auto texts = std::make_shared<Texts>();
  // A text equal to its default is left out, as "Same" shows. An empty text with another default
  // must be written, and appears as a V with separate start and end tags.
  texts->entries = {
      {"Plain", "a text", ""},
      {"Same", "-32767", "-32767"},
      {"Empty", "", ""},
      {"EmptyNotDefault", "", "x"},
      {"Awkward", Awkward(), ""},
      {"Gr\xC3\xBC\xC3\x9F & <\"'>", "name with escapes", ""},
      {"Control", "a\x01b", ""},
      {"Broken", "\xC3", ""},
      {std::string(70, 'n'), "a long name", ""},
  };
  for (bool readable : {false, true}) {
    CKeepsack viaVariants;
    viaVariants.setHumanReadable(readable);
    // The expected text comes from the Variant route. The switch is then turned, and the same
    // object is written by the typed route, once into a tree and once directly.
    texts->typed = false;
    const std::string expected = viaVariants.StoreContents(texts);
    texts->typed = true;
    CKeepsack tree, direct;
    tree.setHumanReadable(readable);
    direct.setHumanReadable(readable);
    tree.Store(texts);
    EXPECT_EQ(tree.Contents(), expected);
    EXPECT_EQ(direct.StoreContents(texts), expected);
    // These pieces hold no line breaks and are looked for in both layouts, so the readable layout
    // must not break a line within a PROP that carries a plain text.
    for (const char* part : {"<PROP N=\"PLAIN\" T=\"8\"><V>a text</V></PROP>",
                             "<PROP N=\"EMPTYNOTDEFAULT\" T=\"8\"><V></V></PROP>", "<PROP N=\"CONTROL\" T=\"8\"/>"})
      EXPECT_NE(expected.find(part), std::string::npos) << part;
    // The name is searched for in capitals, the form in which it would have been stored.
    EXPECT_EQ(expected.find("SAME"), std::string::npos);
  }
}

TEST(KeepsackText, StoreContentsRaisesAsStore) {
  auto h = std::make_shared<Holder>();
  // Null is a value the bag refuses to write, so this root fails inside its own WriteProperties.
  h->Value = Variant::Null();
  struct NoMember : automation::Dispatch, IClassPersistable {
    void WriteProperties(CKeepsack& bag) override {
      // The error here comes from the object model while the argument is being worked out, before
      // the bag is asked to write. It shows how an error from elsewhere passes through both
      // routes.
      bag.WriteProperty("Value", Variant(shared_from_this()).Object()->Get("Missing"));
    }
    void ReadProperties(CKeepsack&) override {}
    int32_t UCID() const override { return 9; }
  };
  // While the graph is written the bag holds no document to read.
  struct Reader : Blank {
    void WriteProperties(CKeepsack& bag) override { bag.ReadProperty("X"); }
  };
  // The three roots fail in different places: at a value, in the object's own code, and at the
  // class number. A new bag is used for each attempt, so an earlier failure cannot colour the
  // next.
  for (const ObjectPtr& root : std::vector<ObjectPtr>{h, std::make_shared<NoMember>(), std::make_shared<NoUcid>()}) {
    const Error tree = Raised([&] { CKeepsack().Store(root); });
    const Error direct = Raised([&] { CKeepsack().StoreContents(root); });
    // Without this check, two errors numbered zero would count as agreement.
    EXPECT_NE(tree.Number(), 0);
    EXPECT_EQ(direct.Number(), tree.Number());
    EXPECT_EQ(direct.Source(), tree.Source());
    EXPECT_EQ(direct.Description(), tree.Description());
  }
  // No class lookup is set on this bag, and the error says so. Reading in the middle of
  // StoreContents thus ends in an ordinary error.
  const Error e = Raised([&] { CKeepsack().StoreContents(std::make_shared<Reader>()); });
  EXPECT_EQ(e.Number(), 425);
  EXPECT_EQ(e.Description(), "ClassLookup not initialized");
}

// A text the parser refuses, and the reason and line it gives.
struct Refused {
  // The description ends with the line number; the words " in the XML file." that the bag puts
  // after it are added where it is compared.
  std::string text, description;
};

TEST(KeepsackText, RefusedTextsGiveTheParsersReasonAndTheTextsLine) {
  const Refused cases[] = {
      // Truncated.
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP>", "Premature end of data in tag PERSIST line 17 on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST", "expected '>' on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PRO", "expected '>' on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1", "Premature end of data in tag V line 17 on line 1"},
      {"<PERSIST><PROP N='A' T='8", "AttValue: ' expected on line 1"},
      {"   ", "Start tag expected, '<' not found on line 1"},
      {"<", "StartTag: invalid element name on line 1"},
      {"\xEF\xBB\xBF<PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST", "expected '>' on line 1"},
      // Not well-formed.
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST><PERSIST/>",
       "Extra content at the end of the document on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST>tail",
       "Extra content at the end of the document on line 1"},
      {"<PERSIST><PROP N='A' T='8' N='B'><V>1</V></PROP></PERSIST>", "Attribute N redefined on line 1"},
      {"<PERSIST><PROP N='A'T='8'><V>1</V></PROP></PERSIST>", "attributes construct error on line 1"},
      {"<PERSIST><PROP N=\"A' T='8'><V>1</V></PROP></PERSIST>",
       "Unescaped '<' not allowed in attributes values on line 1"},
      {"<PERSIST><PROP N='A<' T='8'><V>1</V></PROP></PERSIST>",
       "Unescaped '<' not allowed in attributes values on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a &nbsp; b</V></PROP></PERSIST>", "Entity 'nbsp' not defined on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a &#0; b</V></PROP></PERSIST>",
       "xmlParseCharRef: invalid xmlChar value 0 on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a &#xD800; b</V></PROP></PERSIST>",
       "xmlParseCharRef: invalid xmlChar value 55296 on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a &#99999999999; b</V></PROP></PERSIST>",
       "xmlParseCharRef: character reference out of bounds on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a & b</V></PROP></PERSIST>", "xmlParseEntityRef: no name on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a < b</V></PROP></PERSIST>", "StartTag: invalid element name on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a ]]> b</V></PROP></PERSIST>", "Sequence ']]>' not allowed in content on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>a\x01</V></PROP></PERSIST>", "PCDATA invalid Char value 1 on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>\xEF\xBF\xBE</V></PROP></PERSIST>", "Char 0xFFFE out of allowed range on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V><!-- a -- b --></PROP></PERSIST>",
       "Double hyphen within comment: <!-- a  on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V><!-- a ---></PROP></PERSIST>",
       "Double hyphen within comment: <!-- a  on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP><!DOCTYPE X></PERSIST>", "StartTag: invalid element name on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</v></PROP></PERSIST>",
       "Opening and ending tag mismatch: V line 17 and v on line 1"},
      // The text up to the first declaration's end is cut off.
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP><?xml version='1.0'?></PERSIST>",
       "StartTag: invalid element name on line 1"},
      {"<?xml version='1.0'><PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST>",
       "XML declaration allowed only at the start of the document on line 1"},
      // Another document type.
      {"<!DOCTYPE PERSIST [<!ENTITY e 'x'>]><PERSIST><PROP N='A' T='8'><V>&e;</V></PROP></PERSIST>",
       "StartTag: invalid element name on line 1"},
      {"<ROOT><PROP N='A' T='8'><V>1</V></PROP></ROOT>",
       "root and DTD name do not match 'ROOT' and 'PERSIST' on line 1"},
      {"<persist><PROP N='A' T='8'><V>1</V></PROP></persist>",
       "root and DTD name do not match 'persist' and 'PERSIST' on line 1"},
      // Not valid for the bag's document type.
      {"<PERSIST></PERSIST>", "Element PERSIST content does not follow the DTD, expecting (PROP)+, got  on line 1"},
      {"<PERSIST>\n<PROP N='A' T='8'><V>1</V></PROP>\nx</PERSIST>",
       "Element PERSIST content does not follow the DTD, expecting (PROP)+, got (PROP CDATA) on line 3"},
      {"<PERSIST><![CDATA[x]]><PROP N='A' T='8'><V>1</V></PROP></PERSIST>",
       "Element PERSIST content does not follow the DTD, expecting (PROP)+, got (CDATA PROP) on line 1"},
      {"<PERSIST><PROP N='A' T='8' X='1'><V>1</V></PROP></PERSIST>",
       "No declaration for attribute X of element PROP on line 1"},
      {"<PERSIST xmlns='urn:x'><PROP N='A' T='8'><V>1</V></PROP></PERSIST>",
       "No declaration for attribute xmlns of element PERSIST on line 1"},
      {"<PERSIST><PROP N='A' T='8' xml:lang='en'><V>1</V></PROP></PERSIST>",
       "No declaration for attribute lang of element PROP on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1</V><V>2</V></PROP></PERSIST>",
       "Element PROP content does not follow the DTD, expecting (V | CLASS), got (V V) on line 1"},
      {"<PERSIST><PROP N='A' T='8'></PROP></PERSIST>",
       "Element PROP content does not follow the DTD, expecting (V | CLASS), got  on line 1"},
      {"<PERSIST><PROP N='A' T='9'><CLASS ID='1'><ADDR>1</ADDR><RC>0</RC></CLASS></PROP></PERSIST>",
       "Element CLASS content does not follow the DTD, expecting (RC , ADDR , PROP*), got (ADDR RC) on line 1"},
      {"<PERSIST><PROP N='A' T='9'><CLASS ID='1'><RC>0</RC></CLASS></PROP></PERSIST>",
       "Element CLASS content does not follow the DTD, expecting (RC , ADDR , PROP*), got (RC) on line 1"},
      {"<PERSIST><PROP N='A' T='9'><CLASS><RC>0</RC><ADDR>1</ADDR></CLASS></PROP></PERSIST>",
       "Element CLASS does not carry attribute ID on line 1"},
      {"<PERSIST><PROP N='A' T='9'><CLASS ID='1'><RC>0</RC><ADDR>1</ADDR><V>1</V></CLASS></PROP></PERSIST>",
       "Element CLASS content does not follow the DTD, expecting (RC , ADDR , PROP*), got (RC ADDR V) on line 1"},
      {"<PERSIST><PROP N='A' T='8'><V>1<RC>0</RC></V></PROP></PERSIST>",
       "Element V was declared #PCDATA but contains non text nodes on line 1"},
      {"<PERSIST><PROP N='A' T='8'><X>1</X></PROP></PERSIST>", "No declaration for element X on line 1"},
      // Lines count from the text's own first line.
      {"<PERSIST><PROP N='A' T='8'><V>1</V></PROP>\r\n\r\n<PROP N='B' T='8'><V>1</V></PROP><X/></PERSIST>",
       "No declaration for element X on line 3"},
      {"<?xml version='1.0'?>\r\n\r\n<PERSIST><PROP N='A' T='8'><V>1</V></PROP><X/></PERSIST>",
       "No declaration for element X on line 3"},
      {"<PERSIST\r\n><PROP\r\nN='A' T='8'\r\n><V>1</V></PROP\r\n><PROP\r\nN='B'\r\n></PROP></PERSIST>",
       "Element PROP content does not follow the DTD, expecting (V | CLASS), got  on line 7"},
      {"<PERSIST><PROP N='A' T='8'><V>" + std::string(70000, '\n') + "</V></PROP></PERSIST>x",
       "Extra content at the end of the document on line 70001"},
      // Longer than the parser takes.
      {"<PERSIST><PROP N='A' T='8'><V>" + std::string(10000000, 'x') + "</V></PROP></PERSIST>",
       "internal error: Huge input lookup on line 1"},
  };
  CKeepsack bag;
  for (const Refused& c : cases) {
    // The bag is given a valid document ahead of each refused text. The checks at the end of the
    // loop then prove that a refusal drops the old document too, and does not leave it in place.
    bag.Store(std::make_shared<Blank>());
    Error e = Raised([&] { bag.setContents(c.text); });
    // The message shows the first 200 characters, since one of the texts is over ten million long.
    EXPECT_EQ(e.Number(), 321) << c.text.substr(0, 200);
    EXPECT_EQ(e.Source(), "CKeepsack.Contents[Let]");
    EXPECT_EQ(e.Description(), c.description + " in the XML file.") << c.text.substr(0, 200);
    EXPECT_FALSE(bag.Initialized());
    EXPECT_EQ(bag.Contents(), "");
  }
}

TEST(KeepsackText, UnusualTextsReadAndWriteBackAsTheParserKeptThem) {
  // In an attribute a raw line break or tab becomes a space, CRLF a single one, while the
  // referenced forms are kept and written as references again. In text CRLF becomes a line feed.
  // Comments and instructions outside the root are dropped, those inside are kept. An empty CDATA
  // section vanishes. The bytes ED A0 80 are not valid UTF-8, so they are taken singly as
  // Windows-1252 and become three characters, the last of them the euro sign.
  const std::pair<std::string, std::string> cases[] = {
      {"<PERSIST><PROP T='8' N='A'><V>1</V></PROP></PERSIST>",
       "<PERSIST><PROP T=\"8\" N=\"A\"><V>1</V></PROP></PERSIST>"},
      {"  \r\n<!-- before --><PERSIST>\r\n  <PROP N=\"A\r\nB\tC&#10;&#9;&#13;&lt;&gt;&amp;&quot;&apos;\" T='8'>\r\n "
       "<V>x\r\ny &#13;&#10;&#9;&#x20AC;&#233;&lt;&gt;&amp;&quot;&apos;\xC3\xA9<!-- in V -->z</V>\r\n "
       "</PROP>\r\n</PERSIST>\r\n<!-- after -->\r\n",
       "<PERSIST>\n  <PROP N=\"A B C&#10;&#9;&#13;&lt;&gt;&amp;&quot;'\" T=\"8\">\n <V>x\ny "
       "&#13;\n\t\xE2\x82\xAC\xC3\xA9"
       "&lt;&gt;&amp;\"'\xC3\xA9<!-- in V -->z</V>\n </PROP>\n</PERSIST>"},
      {"<PERSIST><PROP N='\xC3\x89' "
       "T='8'><V><![CDATA[<a>&]]><![CDATA[]]>b<![CDATA[]]]]><![CDATA[>]]></V></PROP></PERSIST>",
       "<PERSIST><PROP N=\"\xC3\x89\" T=\"8\"><V><![CDATA[<a>&]]>b<![CDATA[]]]]><![CDATA[>]]></V></PROP></PERSIST>"},
      {"<PERSIST><PROP N='A' T='8'><V><?pi x?>1</V><?pi?></PROP></PERSIST><?after?>",
       "<PERSIST><PROP N=\"A\" T=\"8\"><V><?pi x?>1</V><?pi?></PROP></PERSIST>"},
      {"<PERSIST><PROP N='A' T='9'><CLASS ID='-1'><RC/><ADDR></ADDR></CLASS></PROP>"
       "<PROP N='B' T='8'><V/></PROP><PROP N='C' T='8'><V></V></PROP></PERSIST>",
       "<PERSIST><PROP N=\"A\" T=\"9\"><CLASS ID=\"-1\"><RC/><ADDR/></CLASS></PROP>"
       "<PROP N=\"B\" T=\"8\"><V/></PROP><PROP N=\"C\" T=\"8\"><V/></PROP></PERSIST>"},
      // Bytes that are not UTF-8 are Windows-1252; a declaration of another encoding is cut off.
      {"<PERSIST><PROP N='A' T='8'><V>\xED\xA0\x80</V></PROP></PERSIST>",
       "<PERSIST><PROP N=\"A\" T=\"8\"><V>\xC3\xAD\xC2\xA0\xE2\x82\xAC</V></PROP></PERSIST>"},
      {"<?xml version='1.0' encoding='UTF-16'?><PERSIST><PROP N='A' T='8'><V>1</V></PROP></PERSIST>",
       "<PERSIST><PROP N=\"A\" T=\"8\"><V>1</V></PROP></PERSIST>"},
  };
  CKeepsack bag;
  for (const auto& [text, kept] : cases) {
    bag.setContents(text);
    // The bag adds its own declaration and the final CRLF whatever the text began with, so the
    // cases list just the part between.
    EXPECT_EQ(bag.Contents(), "<?xml version=\"1.0\"?>\r\n" + kept + "\r\n") << text;
  }
  bag.setContents(cases[1].first);
  // The name is given in small letters and with the spaces that the parser made of CRLF and tab.
  // The value joins the text on both sides of the comment in V, leaving the comment itself out.
  EXPECT_EQ(bag.ReadProperty("a b c\n\t\r<>&\"'").String(), "x\ny \r\n\t\xE2\x82\xAC\xC3\xA9<>&\"'\xC3\xA9z");
  bag.setContents(cases[2].first);
  // The stored name is a capital É and the one asked for a small é, so letter case is ignored
  // beyond ASCII as well. The value runs the CDATA sections and the plain "b" together; "]]>"
  // comes from two sections, as one cannot contain it.
  EXPECT_EQ(bag.ReadProperty("\xC3\xA9").String(), "<a>&b]]>");
}

TEST(KeepsackText, ARestoreErrorNamesTheLineOfTheClass) {
  // The outer class stores address 1 under class ID 8. The inner CLASS refers to the same address
  // with class ID 7, and this conflict is what raises the error; the tail closes both.
  const std::string head = "<PERSIST><PROP N='' T='9'><CLASS ID='8'><RC>0</RC><ADDR>1</ADDR>";
  const std::string tail = "<RC>1</RC><ADDR>1</ADDR></CLASS></PROP></CLASS></PROP></PERSIST>";
  const std::string far(70000, '\n');
  // The line meant is the one where the CLASS start tag ends. In the first case four line breaks
  // come before its ">", which gives 5, and a break inside the declaration adds one. In the far
  // cases the CLASS stands on 70001, and the RC below it on 70002 or, after two breaks, on 70003.
  const std::pair<std::string, int> cases[] = {
      {head + "\r\n<PROP N='VALUE' T='9'>\r\n<CLASS\r\nID='7'\r\n>" + tail, 5},
      {"<?xml version='1.0'\r\n?>" + head + "\r\n<PROP N='VALUE' T='9'>\r\n<CLASS\r\nID='7'\r\n>" + tail, 6},
      // Past line 65535 the parser gives the line of the class's first child.
      {head + far + "<PROP N='VALUE' T='9'><CLASS ID='7'>\n" + tail, 70002},
      {head + far + "<PROP N='VALUE' T='9'><CLASS ID='7'><!-- c -->\n" + tail, 70002},
      {head + far + "<PROP N='VALUE' T='9'><CLASS ID='7'>\n\n" + tail, 70003},
  };
  for (const auto& [text, line] : cases) {
    CKeepsack bag;
    bag.setClassLookup(std::make_shared<Lookup>());
    bag.setContents(text);
    Error e = Raised([&] { bag.Restore(); });
    EXPECT_EQ(e.Number(), 321);
    // The source names the chain of calls from the inside out: the ReadProperty that met the
    // conflict comes first, the Restore that began it last.
    EXPECT_EQ(e.Source(), "CKeepsack.ReadProperty|CKeepsack.RestoreClass|CKeepsack.Restore");
    EXPECT_EQ(e.Description(), "ADDR 1 is stored with class ID 8 and referred to with class ID 7 on line " +
                                   std::to_string(line) + " in the XML file.");
  }
}

}  // namespace
}  // namespace keepsack
