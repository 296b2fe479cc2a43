/*
 * Covers calls to an object's members by name or by number, events whose handlers answer through a
 * reference, and creation of objects by a registered name. Each test class supplies a table that
 * pairs a name, an identifier and a kind of access with a function, and a call finds its entry
 * there and passes it the object and an argument list. The tests then read the object's own fields
 * or the argument list to see what arrived.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/Event.h"

using namespace automation;

namespace {

class Counter : public Dispatch {
 public:
  int32_t value = 0;
  std::string name;
  Event<int32_t, bool&> Changed;

  // Handlers are told the value that would result, before it is stored, and can refuse it by
  // setting the reference. With no handler connected, cancel stays false and the change goes
  // through.
  void Bump(int32_t by) {
    bool cancel = false;
    Changed(value + by, cancel);
    if (!cancel) value += by;
  }

  const MemberTable& Members() const override {
    // The table is built on the first call and shared by every Counter, so the functions capture
    // nothing and work on the object passed to them.
    static const MemberTable t = MemberBuilder<Counter>()
                                     .get("Value", DISPID_VALUE, [](Counter& c, Args&) { return Variant(c.value); })
                                     .let("Value", DISPID_VALUE,
                                          [](Counter& c, Args& a) {
                                            // The assigned value arrives as the first argument.
                                            // Reading and writing share one name and identifier
                                            // and are told apart by the kind of access.
                                            c.value = CLng(Arg(a, 0));
                                            return Variant();
                                          })
                                     .method("Bump", 0x60030001,
                                             [](Counter& c, Args& a) {
                                               // Without an argument the step is 1.
                                               c.Bump(CLng(OptArg(a, 0, 1)));
                                               return Variant();
                                             })
                                     .method("Swap", 0x60030002,
                                             [](Counter&, Args& a) {
                                               std::swap(a[0], a[1]);  // by-reference arguments
                                               return Variant();
                                             })
                                     .get("Name", 3, [](Counter& c, Args&) { return Variant(c.name); })
                                     .build();
    return t;
  }
};

TEST(Dispatch, CallsByNameInAnyCaseAndById) {
  auto c = std::make_shared<Counter>();
  c->Let("value", 5);
  EXPECT_EQ(CLng(c->Get("VALUE")), 5);
  c->Call("bump");
  c->Call("BUMP", 3);
  // 5 from the assignment, 1 from the call without an argument, and 3.
  EXPECT_EQ(c->value, 9);
  Args none;
  c->Invoke(0x60030001, MemberKind::Method, none);
  EXPECT_EQ(c->value, 10);
  EXPECT_EQ(c->GetIDOfName("bUmP"), 0x60030001);
  // The default member gives the object's value where a value is wanted.
  EXPECT_EQ(CStr(Variant(c)), "10");
}

// Letters outside ASCII fold as the platform's LCase folds them: the
// capitals of Latin-1 only.
TEST(Dispatch, NamesOutsideAsciiFoldAsLCaseDoes) {
  class Named : public Dispatch {
   public:
    const MemberTable& Members() const override {
      // The second name is split after \x9F because a hexadecimal escape takes in all the hex
      // digits that follow, and the letter e is one.
      static const MemberTable t = MemberBuilder<Named>()
                                       .get("\xC3\x84nderung", 1, [](Named&, Args&) { return Variant(1); })
                                       .get(
                                           "Stra\xC3\x9F"
                                           "e",
                                           2, [](Named&, Args&) { return Variant(2); })
                                       .get("\xCE\xA9mega", 3, [](Named&, Args&) { return Variant(3); })
                                       .build();
      return t;
    }
  };
  Named n;
  // Capital and small a-umlaut, 0xC3 0x84 and 0xC3 0xA4, are one name. The capital omega lies
  // outside Latin-1, so its small form finds nothing, though the ASCII letters after it still
  // fold. Sharp s does not match "SS", and a name that lacks its last letter does not match
  // either.
  struct Case {
    const char* name;
    int32_t member;  // 0: none
  } cases[] = {
      {"\xC3\x84nderung", 1},
      {"\xC3\xA4NDERUNG", 1},
      {"\xC3\x84NDERUNG", 1},
      {"aenderung", 0},
      {"STRA\xC3\x9F"
       "E",
       2},
      {"stra\xC3\x9F"
       "e",
       2},
      {"STRASSE", 0},
      {"\xCE\xA9MEGA", 3},
      {"\xCF\x89mega", 0},
      {"\xC3\x84nderun", 0},
  };
  for (const Case& c : cases) {
    const Member* m = n.Members().find(c.name, MemberKind::PropertyGet);
    EXPECT_EQ(m ? m->id : 0, c.member) << c.name;
  }
}

TEST(Dispatch, ByReferenceArguments) {
  auto c = std::make_shared<Counter>();
  // The list is a named variable because the method writes back into it, and the caller reads the
  // exchanged values from the same list.
  Args a{Variant("x"), Variant(2)};
  c->Invoke("Swap", MemberKind::Method, a);
  EXPECT_EQ(CStr(a[0]), "2");
  EXPECT_EQ(CStr(a[1]), "x");
}

TEST(Dispatch, MissingMemberRaises438) {
  auto c = std::make_shared<Counter>();
  // An unknown name, an unknown identifier and a failed name lookup all give the same number, and
  // so does assigning to "Name", which exists but has an entry for reading only.
  for (auto f : std::vector<std::function<void()>>{[&] { c->Call("NoSuch"); }, [&] { c->Let("Name", "read only"); },
                                                   [&] {
                                                     Args a;
                                                     c->Invoke(77, MemberKind::PropertyGet, a);
                                                   },
                                                   [&] { c->GetIDOfName("Nope"); }}) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 438);
    }
  }
}

TEST(Dispatch, EventsLetHandlersAnswer) {
  Counter c;
  std::vector<int32_t> seen;
  // Any value above 5 is refused. From 0, adding 3 is accepted; adding 4 would give 7 and leaves
  // the value at 3. Once the handler is disconnected the same step reaches 7.
  auto id = c.Changed.connect([&](int32_t v, bool& cancel) {
    seen.push_back(v);
    cancel = v > 5;
  });
  c.Bump(3);
  c.Bump(4);
  EXPECT_EQ(c.value, 3);
  // The refused 7 is listed too, since the handler runs before the decision.
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 7}));
  c.Changed.disconnect(id);
  c.Bump(4);
  EXPECT_EQ(c.value, 7);
}

TEST(Dispatch, CreationByProgrammaticIdentifier) {
  RegisterClass("Test.Counter", [] { return std::make_shared<Counter>(); });
  ObjectPtr o = CreateObject("test.COUNTER");
  ASSERT_TRUE(o);
  // The cast shows that the object came from the registered function, not merely that something
  // was returned.
  EXPECT_NE(std::dynamic_pointer_cast<Counter>(o), nullptr);
  try {
    CreateObject("Test.Missing");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 429);
  }
}

}  // namespace
