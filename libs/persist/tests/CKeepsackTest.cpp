/*
 * Checks the bag from both ends: object graphs are stored and the XML text compared, and texts,
 * some of them written by hand, are set and restored. Most tests use the fixture's bag and its
 * lookup, which makes objects from class IDs. Failures are caught with Raised and compared by
 * number, description and source, the source being the chain of method names from the innermost
 * outwards. Later tests cover nesting up to the limit, character encoding and use of the bag by
 * name.
 */
#include "persist/CKeepsack.h"

#include <gtest/gtest.h>

#include "TestClasses.h"
#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "persist/Persist.h"
#include "scripting/Dictionary.h"

namespace keepsack {
namespace {

using automation::Collection;
using automation::Error;
using scripting::Dictionary;
using namespace test;

// Texts are compared byte for byte, so the declaration and both CRLF pairs have to match what the
// bag writes.
const std::string kHead = "<?xml version=\"1.0\"?>\r\n";
const std::string kTail = "\r\n";

// A node whose Child and Other are one node named name.
std::shared_ptr<Node> SharingNode(const char* name) {
  // Both slots hold the same pointer, so a store meets the object twice: first with its values,
  // then as a reference.
  auto shared = std::make_shared<Node>();
  shared->Name = name;
  auto root = std::make_shared<Node>();
  root->Child = shared;
  root->Other = shared;
  return root;
}

// Serves both as the expected output of Contents and as input for setContents.
std::string Doc(const std::string& inner) { return kHead + "<PERSIST>" + inner + "</PERSIST>" + kTail; }

// Each test gets a new bag and a new lookup. The bag is not given the lookup here; a test that
// restores from it must call setClassLookup itself.
class Bag : public ::testing::Test {
 protected:
  Bag() : lookup(std::make_shared<Lookup>()) {}
  // Stores root under name, reads the text into a fresh bag and restores it.
  ObjectPtr RoundTrip(const ObjectPtr& root, const std::string& name = {}) {
    // Two separate bags are used so that the text is all that passes from writer to reader;
    // nothing the first one remembers about the objects can help the second.
    CKeepsack out;
    out.Store(root, name);
    CKeepsack in;
    in.setClassLookup(lookup);
    in.setContents(out.Contents());
    return in.Restore(name);
  }
  CKeepsack bag;
  std::shared_ptr<Lookup> lookup;
};

TEST_F(Bag, NewBagHasNoDocument) {
  EXPECT_FALSE(bag.Initialized());
  EXPECT_EQ(bag.Contents(), "");
  // Without a document, all three calls fail with 425, and the source is the bare method name with
  // no component name before it.
  for (auto [f, source] : std::vector<std::pair<std::function<void()>, std::string>>{
           {[&] { bag.Restore("X"); }, "CKeepsack.Restore"},
           {[&] { bag.ReadProperty("X"); }, "CKeepsack.ReadProperty"},
           {[&] { bag.WriteProperty("X", 1); }, "CKeepsack.WriteProperty"}}) {
    Error e = Raised(f);
    EXPECT_EQ(e.Number(), 425);
    EXPECT_EQ(e.Source(), source);
    EXPECT_EQ(e.Description(), "ClassLookup not initialized");
  }
  // Now there is a document, but the error stays the same: 425 stands for the missing lookup too.
  bag.setContents(Doc("<PROP N=\"A\" T=\"3\"><V>1</V></PROP>"));
  EXPECT_EQ(Raised([&] { bag.Restore("A"); }).Number(), 425);  // still no class lookup
}

// Shows the basic layout. An object is a PROP of type 9 around a CLASS whose ID is the object's
// UCID; RC is 0 at its first appearance and ADDR numbers the objects from 1 as they are met. The
// root name is upper-cased, and the unset Child and Other leave no trace.
TEST_F(Bag, ObjectUnderARoot) {
  auto n = std::make_shared<Node>();
  n->Name = "Age";
  n->Count = int32_t(3);
  bag.Store(n, "Root");
  EXPECT_TRUE(bag.Initialized());
  EXPECT_EQ(bag.Contents(), Doc("<PROP N=\"ROOT\" T=\"9\"><CLASS ID=\"5\"><RC>0</RC><ADDR>1</ADDR>"
                                "<PROP N=\"NAME\" T=\"8\"><V>Age</V></PROP>"
                                "<PROP N=\"COUNT\" T=\"3\"><V>3</V></PROP></CLASS></PROP>"));
  auto back = As<Node>(RoundTrip(n, "Root"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name.String(), "Age");
  EXPECT_EQ(*back->Count.If<int32_t>(), 3);
  // One restore asks the object to read itself exactly once.
  EXPECT_EQ(back->reads, 1);
}

// The root takes ADDR 1 and the shared node ADDR 2. The second appearance has RC 1, the same ADDR
// and no properties, so a reader has to find the object by its address.
TEST_F(Bag, SharedObjectIsWrittenOnceAndRestoredAsOne) {
  auto root = SharingNode("S");
  bag.setHumanReadable(true);
  bag.Store(root);
  EXPECT_EQ(bag.Contents(),
            Doc("<PROP N=\"\" T=\"9\"><CLASS ID=\"5\"><!-- Class type=Node --><RC>0</RC><ADDR>1</ADDR>"
                "<PROP N=\"NAME\" T=\"8\"><V></V></PROP>"
                "<PROP N=\"CHILD\" T=\"9\"><CLASS ID=\"5\"><!-- Class type=Node --><RC>0</RC><ADDR>2</ADDR>"
                "<PROP N=\"NAME\" T=\"8\"><V>S</V></PROP></CLASS></PROP>"
                "<PROP N=\"OTHER\" T=\"9\"><CLASS ID=\"5\"><!-- Class type=Node --><RC>1</RC>"
                "<!-- Object already stored. --><ADDR>2</ADDR></CLASS></PROP></CLASS></PROP>"));
  auto back = As<Node>(RoundTrip(root));
  ASSERT_TRUE(back);
  auto child = As<Node>(back->Child);
  ASSERT_TRUE(child);
  EXPECT_EQ(child, As<Node>(back->Other));
  EXPECT_EQ(child->Name.String(), "S");
  // Three CLASS elements, but only two objects made: the reference is resolved without asking the
  // lookup again.
  EXPECT_EQ(lookup->created.size(), 2u);
}

// Addresses follow the order of writing: root 1, collection 2, the shared Blank 3. The three items
// therefore carry RC 0, 1 and 2 with ADDR 3, and the collection in Other carries RC 1 with ADDR 2.
TEST_F(Bag, ThirdReferenceCountsOn) {
  auto shared = std::make_shared<Blank>();
  auto col = std::make_shared<Collection>();
  for (int i = 0; i < 3; ++i) col->Add(Variant(shared));
  auto root = std::make_shared<Node>();
  root->Child = col;
  root->Other = col;
  bag.Store(root);
  std::string text = bag.Contents();
  EXPECT_NE(text.find("<RC>2</RC><ADDR>3</ADDR>"), std::string::npos) << text;  // third item
  EXPECT_NE(text.find("<RC>1</RC><ADDR>2</ADDR>"), std::string::npos) << text;  // the collection again
  auto back = As<Node>(RoundTrip(root));
  auto c = As<Collection>(back->Child);
  ASSERT_TRUE(c);
  EXPECT_EQ(c, As<Collection>(back->Other));
  ASSERT_EQ(c->Count(), 3);
  EXPECT_EQ(c->Item(1).Object(), c->Item(3).Object());
}

// The node holds itself as Child, and the collection holds itself as its first item. This can only
// work if an object is findable by its address before its own properties are read; registering it
// afterwards would make a second object for the inner reference.
TEST_F(Bag, CyclesComeBack) {
  auto a = std::make_shared<Node>();
  auto self = std::make_shared<Collection>();
  self->Add(Variant(self));
  self->Add(Variant(a));
  a->Child = a;
  a->Other = self;
  auto back = As<Node>(RoundTrip(a));
  ASSERT_TRUE(back);
  EXPECT_EQ(As<Node>(back->Child), back);
  auto c = As<Collection>(back->Other);
  ASSERT_TRUE(c);
  EXPECT_EQ(As<Collection>(c->Item(1)), c);
  EXPECT_EQ(As<Node>(c->Item(2)), back);
  // Break the cycles so that the objects are freed.
  a->Child = Variant();
  a->Other = Variant();
  self->Clear();
  back->Child = Variant();
  back->Other = Variant();
  c->Clear();
}

// A text written elsewhere may number its objects in any order and far
// apart: each address still comes back as one object. An address whose
// bucket of the address table would be negative is refused with 9.
TEST_F(Bag, AddressesFarApartOrBelowOneComeBackAsOne) {
  bag.setClassLookup(lookup);
  // RC is 0 in each CLASS built here, even for an address that has been used before, so it is ADDR
  // alone that makes two elements one object.
  auto node = [](const std::string& addr, const std::string& props = {}) {
    return "<CLASS ID=\"5\"><RC>0</RC><ADDR>" + addr + "</ADDR>" + props + "</CLASS>";
  };
  auto prop = [](const char* name, const std::string& cls) {
    return std::string("<PROP N=\"") + name + "\" T=\"9\">" + cls + "</PROP>";
  };
  // The root has the address under test. Its Child, -6, refers back to the root, and its Other,
  // 9000000, refers to -6 again, so each round resolves one reference upwards and one sideways.
  for (const char* far : {"2000000000", "5000", "-3", "0", "1"}) {
    const std::string childText = prop("CHILD", node("-6", prop("OTHER", node(far))));
    const std::string otherText = prop("OTHER", node("9000000", prop("CHILD", node("-6"))));
    bag.setContents(Doc(prop("", node(far, childText + otherText))));
    auto root = As<Node>(bag.Restore());
    ASSERT_TRUE(root) << far;
    auto child = As<Node>(root->Child), other = As<Node>(root->Other);
    ASSERT_TRUE(child && other) << far;
    EXPECT_NE(child, root);
    EXPECT_EQ(As<Node>(other->Child), child) << far;
    EXPECT_EQ(As<Node>(child->Other), root) << far;
    // The second element for -6 has no properties and must not cause another read.
    EXPECT_EQ(child->reads, 1) << far;
    // Root and child hold each other; cutting one side lets both be freed.
    child->Other = Variant();
  }
  // -6 still falls into bucket 0 of the address table, while -7 is the first address below it
  // whose bucket would be negative.
  bag.setContents(Doc(prop("", node("-7"))));
  Error e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 9);
  EXPECT_EQ(e.Source(), "vmcKeepsack|CKeepsack.RestoreClass|CKeepsack.Restore");
}

// Blank writes no properties, so its CLASS holds just RC and ADDR. The object is still created,
// but its read count stays at 0.
TEST_F(Bag, ObjectThatStoresNothingIsNotAskedToRead) {
  bag.Store(std::make_shared<Blank>(), "B");
  EXPECT_EQ(bag.Contents(), Doc("<PROP N=\"B\" T=\"9\"><CLASS ID=\"7\"><RC>0</RC><ADDR>1</ADDR></CLASS></PROP>"));
  auto back = As<Blank>(RoundTrip(std::make_shared<Blank>(), "B"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->reads, 0);
}

// Nothing, Collection and Dictionary have the fixed class IDs -1, -2 and -3. The addresses show
// the order of writing: root 1, the holder in the name slot 2, its collection 3, the dictionary 4.
// Nothing is written with ADDR 0 and uses up no number.
TEST_F(Bag, NothingCollectionAndDictionary) {
  auto d = std::make_shared<Dictionary>();
  d->Add("x", int16_t(1));
  d->Add("y", "two");
  auto c = std::make_shared<Collection>();
  c->Add(Variant("a"), Variant("key"));
  auto root = std::make_shared<Node>();
  root->Child = d;
  // Assigning nullptr stores a reference to Nothing, which is written; a slot that was never
  // assigned is left out of the text.
  root->Other = nullptr;
  auto holder = std::make_shared<Holder>();
  holder->Value = c;
  root->Name = holder;  // an object in the name slot
  bag.setHumanReadable(true);
  bag.Store(root, "R");
  std::string text = bag.Contents();
  EXPECT_NE(text.find("<PROP N=\"VALUE\" T=\"9\"><CLASS ID=\"-2\"><!-- Class type=Collection --><RC>0</RC>"
                      "<ADDR>3</ADDR><PROP N=\"COUNT\" T=\"3\"><V>1</V></PROP>"
                      "<PROP N=\"ITEM1\" T=\"8\"><V>a</V></PROP></CLASS></PROP>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<PROP N=\"CHILD\" T=\"9\"><CLASS ID=\"-3\"><!-- Class type=Dictionary --><RC>0</RC>"
                      "<ADDR>4</ADDR><PROP N=\"COUNT\" T=\"3\"><V>2</V></PROP>"
                      "<PROP N=\"KEY1\" T=\"8\"><V>x</V></PROP><PROP N=\"ITEM1\" T=\"2\"><V>1</V></PROP>"
                      "<PROP N=\"KEY2\" T=\"8\"><V>y</V></PROP><PROP N=\"ITEM2\" T=\"8\"><V>two</V></PROP>"
                      "</CLASS></PROP>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<PROP N=\"OTHER\" T=\"9\"><CLASS ID=\"-1\"><!-- Class type=Nothing --><RC>0</RC>"
                      "<ADDR>0</ADDR></CLASS></PROP>"),
            std::string::npos)
      << text;
  EXPECT_EQ(d->Count(), 2);  // the stored dictionary is unchanged

  auto back = As<Node>(RoundTrip(root, "R"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->Other.IsNothing());
  auto bd = As<Dictionary>(back->Child);
  ASSERT_TRUE(bd);
  ASSERT_EQ(bd->Count(), 2);
  // The stored type number brings the item back as a 16-bit integer, not merely as an equal
  // number.
  EXPECT_EQ(*bd->Item("x").If<int16_t>(), 1);
  EXPECT_EQ(bd->Item("y").String(), "two");
  // Keys return in the order in which they were added.
  EXPECT_EQ(bd->Keys().Array()[0].String(), "x");
  auto bc = As<Collection>(As<Holder>(back->Name)->Value);
  ASSERT_TRUE(bc);
  ASSERT_EQ(bc->Count(), 1);
  EXPECT_EQ(bc->Item(1).String(), "a");
  EXPECT_FALSE(bc->HasKey("key"));  // keys of a collection are not stored
}

// COUNT announces two pairs with the same key "k". Adding the second raises the dictionary's own
// error 457, which reaches the caller with its number kept and the restoring methods named in the
// source.
TEST_F(Bag, DuplicateDictionaryKeysFailOnRestore) {
  bag.setClassLookup(lookup);
  bag.setContents(
      Doc("<PROP N=\"\" T=\"9\"><CLASS ID=\"-3\"><RC>0</RC><ADDR>1</ADDR><PROP N=\"COUNT\" T=\"3\"><V>2</V></PROP>"
          "<PROP N=\"KEY1\" T=\"8\"><V>k</V></PROP><PROP N=\"ITEM1\" T=\"8\"><V>1</V></PROP>"
          "<PROP N=\"KEY2\" T=\"8\"><V>k</V></PROP><PROP N=\"ITEM2\" T=\"8\"><V>2</V></PROP></CLASS></PROP>"));
  Error e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 457);
  EXPECT_EQ(e.Source(), "vmcKeepsack|CKeepsack.RestoreClass|CKeepsack.Restore");
}

// Under the leak checker: a collection that holds itself must not outlive a failed restore.
TEST_F(Bag, FailedRestoreLeavesNoCycle) {
  // The first item makes the collection hold itself, and only then does the second fail, on class
  // ID 99. The restore has to undo that link on its way out, as reference counting alone would
  // never free the collection.
  bag.setClassLookup(lookup);
  bag.setContents(
      Doc("<PROP N=\"\" T=\"9\"><CLASS ID=\"-2\"><RC>0</RC><ADDR>1</ADDR><PROP N=\"COUNT\" T=\"3\"><V>2</V></PROP>"
          "<PROP N=\"ITEM1\" T=\"9\"><CLASS ID=\"-2\"><RC>1</RC><ADDR>1</ADDR></CLASS></PROP>"
          "<PROP N=\"ITEM2\" T=\"9\"><CLASS ID=\"99\"><RC>0</RC><ADDR>2</ADDR></CLASS></PROP></CLASS></PROP>"));
  EXPECT_EQ(Raised([&] { bag.Restore(); }).Number(), 17);
}

TEST_F(Bag, DefaultsDecideWhatIsWritten) {
  struct Case {
    Variant value, def;
    bool written;
  };
  // Numbers compare by value across types, so 3 equals 3.0 and False equals 0. The text "0"
  // differs from the number 0, and "a" from "A". Empty equals both "" and 0. Nothing is written
  // even when the default is Nothing.
  const Case cases[] = {
      {Variant(int32_t(0)), Variant(int32_t(0)), false}, {Variant(int16_t(3)), Variant(3.0), false},
      {Variant("0"), Variant(int32_t(0)), true},         {Variant(), Variant(""), false},
      {Variant(), Variant(int32_t(0)), false},           {Variant("a"), Variant("A"), true},
      {Variant(false), Variant(int16_t(0)), false},      {Variant(nullptr), Variant(nullptr), true},
  };
  for (const Case& c : cases) {
    CKeepsack b;
    // Storing a root first gives the bag a document; without one WriteProperty would raise 425.
    b.Store(std::make_shared<Blank>(), "R");
    b.WriteProperty("P", c.value, c.def);
    EXPECT_EQ(b.Contents().find("<PROP N=\"P\"") != std::string::npos, c.written) << c.value.TypeName();
  }
  // Not written and read back through the same default.
  bag.Store(std::make_shared<Blank>(), "R");
  bag.WriteProperty("Zero", int32_t(0), int32_t(0));
  bag.WriteProperty("Text", "0", int32_t(0));
  EXPECT_EQ(*bag.ReadProperty("Zero", int32_t(0)).If<int32_t>(), 0);
  EXPECT_EQ(bag.ReadProperty("Text", int32_t(0)).String(), "0");
  // A value equal to its default was never written, so reading it without a default fails. Writer
  // and reader have to agree on the default.
  Error e = Raised([&] { bag.ReadProperty("Zero"); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Description(), "Property not found");
  EXPECT_EQ(e.Source(), "CKeepsack.ReadProperty");
}

TEST_F(Bag, RootsByName) {
  auto a = std::make_shared<Holder>();
  a->Value = "a1";
  auto b = std::make_shared<Holder>();
  b->Value = "b";
  bag.Store(a, "A");
  bag.Store(b, "B");
  a->Value = "a2";
  bag.Store(a, "a");  // names are upper-cased: replaces A
  bag.setClassLookup(lookup);
  EXPECT_EQ(As<Holder>(bag.Restore("A"))->Value.String(), "a2");
  EXPECT_EQ(As<Holder>(bag.Restore("B"))->Value.String(), "b");
  std::string text = bag.Contents();
  // Replacing a root removes the old element and adds the new one at the end, so A now follows B.
  EXPECT_LT(text.find("N=\"B\""), text.find("N=\"A\""));
  // Storing without a name leaves no other root behind: B can no longer be found.
  bag.Store(a);
  Error e = Raised([&] { bag.Restore("B"); });
  EXPECT_EQ(e.Number(), 5);
  EXPECT_EQ(e.Description(), "There is no root property with the name 'B'.");
  EXPECT_EQ(e.Source(), "vmcKeepsack|CKeepsack.Restore");
  // The message repeats the name as the caller wrote it, although the search uses upper case.
  e = Raised([&] { bag.Restore("x"); });
  EXPECT_EQ(e.Description(), "There is no root property with the name 'x'.");

  // Quotes in a root name stay text.
  const std::string odd = "it's \"odd\"";
  bag.Store(a, odd);
  bag.Store(b, "it");
  EXPECT_EQ(As<Holder>(bag.Restore(odd))->Value.String(), "a2");
  EXPECT_EQ(Raised([&] { bag.Restore("' or '1'='1"); }).Number(), 5);
}

TEST_F(Bag, FirstOfTwoEqualNamesIsRead) {
  bag.Store(std::make_shared<Blank>(), "R");
  bag.WriteProperty("Twice", "first");
  // WriteProperty adds a second element beside the first, unlike Store, which replaces a root of
  // the same name.
  bag.WriteProperty("TWICE", "second");
  EXPECT_EQ(bag.ReadProperty("twice").String(), "first");
}

TEST_F(Bag, ContentsLetValidates) {
  bag.Store(std::make_shared<Blank>());
  // A well-formed text is still refused when PERSIST has no PROP in it. The document stored before
  // is dropped as well, so a failed assignment leaves the bag empty, not unchanged.
  Error e = Raised([&] { bag.setContents("<?xml version='1.0'?><PERSIST/>"); });
  EXPECT_EQ(e.Number(), 321);
  EXPECT_EQ(e.Source(), "CKeepsack.Contents[Let]");
  EXPECT_TRUE(e.Description().ends_with(" on line 1 in the XML file.")) << e.Description();
  EXPECT_FALSE(bag.Initialized());
  EXPECT_EQ(bag.Contents(), "");

  // Its own text reads back, with a declaration or without.
  auto n = std::make_shared<Node>();
  n->Name = "x";
  bag.Store(n, "R");
  std::string text = bag.Contents();
  bag.setContents(text);
  EXPECT_EQ(bag.Contents(), text);
  // Cuts off the declaration; Contents puts it back, so the result equals the full text.
  bag.setContents(text.substr(kHead.size()));
  EXPECT_EQ(bag.Contents(), text);
  // Reading starts at the new document's top; an object needs the class lookup.
  Error e2 = Raised([&] { bag.ReadProperty("R"); });
  EXPECT_EQ(e2.Number(), 425);
  EXPECT_EQ(e2.Source(), "CKeepsack.ReadProperty");
  bag.setClassLookup(lookup);
  EXPECT_EQ(As<Node>(bag.ReadProperty("r"))->Name.String(), "x");
  bag.Store(n, "R");  // and straight after a Store
  EXPECT_EQ(As<Node>(bag.ReadProperty("R"))->Name.String(), "x");

  // The remaining cases are a wrong top element, an undeclared entity, an external DTD and an
  // empty text. None of them may leave a document behind.
  for (const char* bad :
       {"<PERSIST><PROP N='A'><V>1</V></PROP></PERSIST>",                // no T
        "<PERSIST><PROP N='A' T='8'><V>1</V><V>2</V></PROP></PERSIST>",  // two values
        "<ROOT><PROP N='A' T='8'><V>1</V></PROP></ROOT>", "<PERSIST><PROP N='A' T='8'><V>&ext;</V></PROP></PERSIST>",
        "<!DOCTYPE PERSIST SYSTEM 'http://example.invalid/x.dtd'><PERSIST/>", ""}) {
    EXPECT_EQ(Raised([&] { bag.setContents(bad); }).Number(), 321) << bad;
    EXPECT_FALSE(bag.Initialized()) << bad;
  }
}

TEST_F(Bag, ParseErrorLinesAreTheTextsOwn) {
  const std::string body =
      "<PERSIST>\r\n<PROP N='A' T='8'><V>1</V></PROP>\r\n<PROP N='B' T='8'><V>2</PROP>\r\n</PERSIST>";
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {body, 3},
      {"<?xml version='1.0'?>\r\n" + body, 4},
      {"<?xml version='1.0'\r\n encoding='windows-1252'?>\r\n" + body, 5},
      {"\r\n\r\n<?xml version='1.0'?>" + body, 5},
  };
  for (const Case& c : cases) {
    Error e = Raised([&] { bag.setContents(c.text); });
    EXPECT_EQ(e.Number(), 321);
    EXPECT_TRUE(e.Description().ends_with(" on line " + std::to_string(c.line) + " in the XML file."))
        << e.Description();
  }
}

// A chain of n links, and its release link by link: a long chain released
// from its head would go as deep on the test's own stack.
struct Chain {
  explicit Chain(int n) : first(std::make_shared<Link>()) {
    auto at = first;
    for (int i = 1; i < n; ++i) {
      auto next = std::make_shared<Link>();
      at->Next = next;
      at = next;
    }
  }
  ~Chain() { Unlink(first); }
  // Static, so that a restored chain, which has no Chain object around it, can be released in the
  // same way.
  static void Unlink(std::shared_ptr<Link> at) {
    while (at) {
      // Takes hold of the next link before the current one lets go of it. Without that, clearing
      // Next would free the rest of the chain recursively.
      auto next = As<Link>(at->Next);
      at->Next = Variant();
      at = next;
    }
  }
  std::shared_ptr<Link> first;
};

TEST_F(Bag, LongChainsStoreAndRestore) {
  // Each link nests a PROP and a CLASS; the deepest link's RC and ADDR one
  // level further. Long chains are far deeper than any call stack takes
  // frame by frame, yet store and restore, and their text reads back as the
  // same bytes.
  const int longest = kMaxNesting / 2 - 1;
  for (int n : {127, 128, 3000, longest}) {
    Chain chain(n);
    CKeepsack out;
    ASSERT_NO_THROW(out.Store(chain.first)) << n;
    const std::string text = out.Contents();
    CKeepsack in;
    in.setClassLookup(lookup);
    ASSERT_NO_THROW(in.setContents(text)) << n;
    auto back = As<Link>(Variant(in.Restore()));
    int count = 0;
    for (auto l = back; l; l = As<Link>(l->Next)) ++count;
    EXPECT_EQ(count, n);
    // The restored chain is as long as the stored one and must also be taken apart before it goes
    // out of scope.
    Chain::Unlink(back);
    lookup->created.clear();
    EXPECT_EQ(in.Contents(), text);
  }
}

TEST_F(Bag, NestingIsBounded) {
  const int longest = kMaxNesting / 2 - 1;
  // One link more needs 2 * 131072 + 2 = 262146 levels, two beyond the limit.
  Chain tooLong(longest + 1);
  Error e = Raised([&] { bag.Store(tooLong.first); });
  EXPECT_EQ(e.Number(), 28);
  EXPECT_TRUE(e.Source().starts_with("vmcKeepsack|CKeepsack.AddProperty|CKeepsack.WriteProperty|"));
  EXPECT_TRUE(e.Source().ends_with("|CKeepsack.WriteProperty|CKeepsack.Store"));

  // A text nested as deep as the bag writes reads; one level more is refused.
  std::string text;
  // Builds by hand the same nesting that a chain of the longest allowed length produces, closed
  // below by as many end tags.
  for (int i = 0; i < longest; ++i)
    text += "<PROP N='NEXT' T='9'><CLASS ID='6'><RC>0</RC><ADDR>" + std::to_string(i + 1) + "</ADDR>";
  std::string closing;
  for (int i = 0; i < longest; ++i) closing += "</CLASS></PROP>";
  EXPECT_NO_THROW(bag.setContents("<PERSIST>" + text + closing + "</PERSIST>"));
  e = Raised(
      [&] { bag.setContents("<PERSIST>" + text + "<PROP N='X' T='3'>\n<V>1</V></PROP>" + closing + "</PERSIST>"); });
  EXPECT_EQ(e.Number(), 321);
  EXPECT_EQ(e.Source(), "CKeepsack.Contents[Let]");
  EXPECT_NE(e.Description().find(" on line 2 in the XML file."), std::string::npos) << e.Description();
  EXPECT_FALSE(bag.Initialized());
}

TEST_F(Bag, ADeeperGraphIsRefusedOnceWithTheInnermostWriteAndStore) {
  // Past the limit, the error passes the levels between without their names:
  // one short source however deep, and a description that says why.
  Chain tooLong(kMaxNesting / 2);
  Error e = Raised([&] { bag.Store(tooLong.first); });
  EXPECT_EQ(e.Number(), 28);
  // AddProperty and WriteProperty appear once, although the failure passes through over a hundred
  // thousand levels. An ordinary error names them again at each level, as StoreErrors shows.
  EXPECT_EQ(e.Source(), "vmcKeepsack|CKeepsack.AddProperty|CKeepsack.WriteProperty|CKeepsack.Store");
  EXPECT_EQ(e.Description(), "The data nests deeper than the 262144 levels that can be written.");
}

// StoreContents must behave like Store followed by Contents. Both run on the longest allowed chain
// and on one link more, and have to agree on the text or on the error.
TEST_F(Bag, StoreContentsTakesAndRefusesTheDepthsStoreDoes) {
  const int longest = kMaxNesting / 2 - 1;
  for (int n : {longest, longest + 1}) {
    Chain chain(n);
    CKeepsack tree;
    const Error refused = Raised([&] { tree.Store(chain.first); });
    std::string text;
    const Error e = Raised([&] { text = bag.StoreContents(chain.first); });
    EXPECT_EQ(e.Number(), refused.Number()) << n;
    EXPECT_EQ(e.Source(), refused.Source()) << n;
    // Number 0 means that Raised caught nothing, so only then is there a text to compare.
    if (refused.Number() == 0) {
      EXPECT_EQ(text, tree.Contents());
    }
  }
}

TEST_F(Bag, RestoreErrors) {
  bag.setClassLookup(lookup);
  // With the maker for class ID 5 gone, the lookup has no Node to give, while storing one still
  // works.
  lookup->makers.erase(5);
  bag.Store(std::make_shared<Node>());
  Error e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Description(), "CreateClass() returned Nothing for UCID 5.");
  EXPECT_EQ(e.Source(), "vmcKeepsack|CKeepsack.RestoreClass|CKeepsack.Restore");

  // Nested: ReadProperty puts its own name in place of the source so far.
  auto h = std::make_shared<Holder>();
  h->Value = std::make_shared<Node>();
  bag.Store(h);
  e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Source(), "CKeepsack.ReadProperty|CKeepsack.RestoreClass|CKeepsack.Restore");

  // A value its type cannot read.
  bag.setContents(
      Doc("<PROP N=\"\" T=\"9\"><CLASS ID=\"8\"><RC>0</RC><ADDR>1</ADDR>"
          "<PROP N=\"VALUE\" T=\"3\"><V>abc</V></PROP></CLASS></PROP>"));
  e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 13);
  EXPECT_EQ(e.Source(), "CKeepsack.ReadProperty|CKeepsack.RestoreClass|CKeepsack.Restore");

  // An ADDR used again for another class.
  bag.setContents(
      Doc("<PROP N=\"\" T=\"9\"><CLASS ID=\"8\"><RC>0</RC><ADDR>1</ADDR>\n"
          "<PROP N=\"VALUE\" T=\"9\">\n<CLASS ID=\"7\"><RC>1</RC><ADDR>1</ADDR></CLASS></PROP></CLASS></PROP>"));
  e = Raised([&] { bag.Restore(); });
  EXPECT_EQ(e.Number(), 321);
  EXPECT_EQ(e.Description(),
            "ADDR 1 is stored with class ID 8 and referred to with class ID 7 on line 4 in the XML file.");
}

TEST_F(Bag, StoreErrors) {
  // Its WriteProperties asks for a member that does not exist, which raises 438 in the middle of
  // the write. Store reports a 438 from the root with its own description and only its own name as
  // source.
  struct NoMember : automation::Dispatch, IClassPersistable {
    void WriteProperties(CKeepsack& bag) override {
      bag.WriteProperty("Value", Variant(shared_from_this()).Object()->Get("Missing"));
    }
    void ReadProperties(CKeepsack&) override {}
    int32_t UCID() const override { return 9; }
  };
  Error e = Raised([&] { bag.Store(std::make_shared<NoMember>()); });
  EXPECT_EQ(e.Number(), 438);
  EXPECT_EQ(e.Description(), "Root class does not have a WriteProperties method!");
  EXPECT_EQ(e.Source(), "CKeepsack.Store");

  // Here the 438 comes from UCID, before any property is written, and for a property instead of a
  // root: AddClass is then the innermost name in the source.
  struct NoUcid : NoMember {
    int32_t UCID() const override { automation::Raise(438); }
  };
  bag.Store(std::make_shared<Blank>());
  e = Raised([&] { bag.WriteProperty("X", std::make_shared<NoUcid>()); });
  EXPECT_EQ(e.Number(), 438);
  EXPECT_EQ(e.Source(), "CKeepsack.AddClass|CKeepsack.AddProperty|CKeepsack.WriteProperty");
  EXPECT_NE(e.Description().find(" does not have a WriteProperties method!"), std::string::npos);

  // An object that is not persistable.
  auto holder = std::make_shared<Holder>();
  // A plain Dispatch object does not implement IClassPersistable. The source lists two rounds of
  // AddProperty and WriteProperty, one for the root and one for the value inside it.
  holder->Value = std::make_shared<automation::Dispatch>();
  e = Raised([&] { bag.Store(holder); });
  EXPECT_EQ(e.Number(), 13);
  EXPECT_EQ(e.Source(),
            "vmcKeepsack|CKeepsack.AddProperty|CKeepsack.WriteProperty|CKeepsack.AddProperty|"
            "CKeepsack.WriteProperty|CKeepsack.Store");

  // Null has no text form; the PROP added before the failure stays.
  holder->Value = Variant::Null();
  e = Raised([&] { bag.Store(holder, "N"); });
  EXPECT_EQ(e.Number(), 94);
  // A failed Store is not rolled back: the bag keeps the unfinished document, with the type number
  // set and no V.
  EXPECT_NE(bag.Contents().find("<PROP N=\"VALUE\" T=\"1\"/>"), std::string::npos) << bag.Contents();

  // Text that XML cannot carry is refused instead of making an unreadable document.
  holder->Value = std::string(
      "a\x01"
      "b");
  // Character 1 is not allowed in XML 1.0. The literal is in two pieces because the b would
  // otherwise count as a further hex digit of the escape.
  e = Raised([&] { bag.Store(holder); });
  EXPECT_EQ(e.Number(), 5);
  // A UTF-8 lead byte without its second byte is refused in the same way.
  holder->Value = std::string("\xC3");
  EXPECT_EQ(Raised([&] { bag.Store(holder); }).Number(), 5);
}

TEST_F(Bag, ReadingOrderMattersForSharedObjects) {
  // Other holds only a reference to Child's object; read first, it creates
  // the object from the reference, which has no values.
  auto root = SharingNode("full");
  CKeepsack out;
  out.Store(root);
  // Nodes made here read Other before Child, the reverse of the order in which they were written.
  lookup->makers[5] = [] {
    auto n = std::make_shared<Node>();
    n->otherFirst = true;
    return n;
  };
  bag.setClassLookup(lookup);
  bag.setContents(out.Contents());
  auto back = As<Node>(bag.Restore());
  auto other = As<Node>(back->Other);
  ASSERT_TRUE(other);
  EXPECT_EQ(other, As<Node>(back->Child));
  EXPECT_EQ(other->Name.String(), "");
  // When Child is read later, its address is already known. The bag returns the existing object
  // and skips the values stored there, so the name stays empty.
  EXPECT_EQ(other->reads, 0);
}

TEST_F(Bag, ExistingObjectIsFilledInPlace) {
  auto existing = std::make_shared<Node>();
  existing->Name = "old";
  existing->Child = "kept";
  auto source = std::make_shared<Node>();
  source->Name = "new";
  source->Count = int32_t(4);
  CKeepsack out;
  out.Store(source);
  // The lookup may return an object that already exists; the bag fills whatever it is given.
  lookup->makers[5] = [existing] { return existing; };
  // Emptied after the Store, so the "new" expected below can only come from the text.
  source->Name = Variant();
  bag.setClassLookup(lookup);
  bag.setContents(out.Contents());
  EXPECT_EQ(As<Node>(bag.Restore()), existing);
  EXPECT_EQ(existing->Name.String(), "new");
  EXPECT_EQ(*existing->Count.If<int32_t>(), 4);
}

TEST_F(Bag, TextIsUtf8AndOldAnsiTextReads) {
  auto h = std::make_shared<Holder>();
  // The pieces keep the e after the last escape from being read as a hex digit.
  h->Value =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC <&> \"q\"\r\nline";
  bag.Store(h);
  std::string text = bag.Contents();
  EXPECT_NE(text.find("Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x82\xAC &lt;&amp;&gt;"),
            std::string::npos)
      << text;
  // The value must return unchanged, line break included, although an XML parser reduces a raw
  // CRLF to LF.
  EXPECT_EQ(As<Holder>(RoundTrip(h))->Value.String(), h->Value.String());

  bag.setClassLookup(lookup);
  // FC, DF and 80 are not valid UTF-8 here, and the text declares no encoding, so it is read as
  // windows-1252: they become ü, ß and the euro sign, in UTF-8.
  bag.setContents(
      "<PERSIST><PROP N='' T='9'><CLASS ID='8'><RC>0</RC><ADDR>1</ADDR>"
      "<PROP N='VALUE' T='8'><V>Gr\xFC\xDF"
      "e \x80</V></PROP></CLASS></PROP></PERSIST>");
  EXPECT_EQ(As<Holder>(bag.Restore())->Value.String(),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x82\xAC");
}

// SetRef passes a Dispatch object, so the lookup has to be one as well before it can be assigned
// by name.
struct DispatchLookup : automation::Dispatch, Lookup {};

TEST_F(Bag, LateBound) {
  // CreateObject finds the bag by its name only after this call.
  RegisterClasses();
  ObjectPtr out = automation::CreateObject("vmcKeepsack.CKeepsack");
  auto h = std::make_shared<Holder>();
  h->Value = int32_t(12);
  out->Let("HumanReadable", true);
  out->Call("Store", h, "Root");
  EXPECT_TRUE(automation::CBool(out->Get("Initialized")));
  // The lower-case name shows that members are found regardless of case, as are root names in the
  // Restore below.
  std::string text = automation::CStr(out->Get("contents"));
  EXPECT_NE(text.find("<!-- Class type=Holder --><RC>0</RC><ADDR>1</ADDR><PROP N=\"VALUE\" T=\"3\"><V>12</V>"),
            std::string::npos)
      << text;

  ObjectPtr in = automation::CreateObject("vmcKeepsack.CKeepsack");
  in->SetRef("ClassLookup", std::make_shared<DispatchLookup>());
  in->Let("Contents", text);
  auto back = As<Holder>(in->Call("Restore", "root"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back->Value.If<int32_t>(), 12);
  // A missing property with a default gives the default instead of error 17.
  EXPECT_EQ(automation::CStr(in->Call("ReadProperty", "Missing", "dflt")), "dflt");
}

}  // namespace
}  // namespace keepsack
