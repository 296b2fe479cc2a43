// Calls between this process and a started test server.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/remote/Process.h"
#include "automation/remote/RemoteObject.h"

using namespace automation;
using automation::remote::ServerProcess;
using automation::remote::StartServer;

namespace {

// Same type, same value, same object; doubles by their bits.
bool SameValue(const Variant& a, const Variant& b) {
  if (a.VarType() != b.VarType()) return false;
  if (a.IsArray()) {
    const SafeArray &x = a.Array(), &y = b.Array();
    // Equal bounds and sizes are settled first, so that the loop can use one flat index for both
    // arrays.
    if (x.Dimensions() != y.Dimensions() || x.Size() != y.Size()) return false;
    for (int d = 1; d <= x.Dimensions(); ++d)
      if (x.LBound(d) != y.LBound(d) || x.UBound(d) != y.UBound(d)) return false;
    for (size_t i = 0; i < x.Size(); ++i)
      if (!SameValue(x.Data()[i], y.Data()[i])) return false;
    return true;
  }
  // Comparing with == would call a NaN different from itself and 0.0 the same as -0.0. The types
  // are equal by now, so b holds a double as well.
  if (auto d = a.If<double>()) return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(*b.If<double>());
  if (auto f = a.If<float>()) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(*b.If<float>());
  return a.storage() == b.storage();
}

// A caller's listener: answers HandleEvent, calling back into the server
// before it answers.
class Listener : public Dispatch {
 public:
  // A strong reference to the root's proxy. The tests that set it reset it at their end, so that
  // the listener does not keep the proxy alive.
  ObjectPtr server;
  Variant sumInside;
  int events = 0;
  bool refuse = false;
  // The process to kill during the event; 0 for none.
  pid_t killInside = 0;

  std::string ClassName() const override { return "Listener"; }
  const MemberTable& Members() const override {
    // Built once and shared by all listeners, which is why the handler gets its listener as a
    // parameter.
    static const MemberTable t = MemberBuilder<Listener>()
                                     .method("HandleEvent", 1,
                                             [](Listener& l, Args& a) {
                                               // Counted before anything can throw, so a refused or
                                               // broken event counts too.
                                               ++l.events;
                                               if (l.refuse) throw Error(1001, "Listener", "The listener refused");
                                               // The test for 0 is needed: kill with pid 0 would
                                               // signal the whole process group of the test. The
                                               // kill comes before the two calls below, so these
                                               // meet a dead peer.
                                               if (l.killInside) ::kill(l.killInside, SIGKILL);
                                               l.sumInside = l.server->Call("Add", 2, 3);
                                               l.server->Let("Name", "set inside");
                                               // Changes the argument in place. That the change
                                               // travels back by reference is what turns "ping"
                                               // into "ping seen" in the tests that fire an event.
                                               a[0] = CStr(a[0]) + " seen";
                                               return Variant(true);
                                             })
                                     .build();
    return t;
  }
};

// Gives each test a server process of its own, so names, tables and closed connections of one test
// do not reach the next.
class Remote : public ::testing::Test {
 protected:
  void SetUp() override {
    server = StartServer(REMOTE_TEST_SERVER);
    root = server.root;
  }
  // The proxy is let go before the connection it uses. Running this twice does no harm, which
  // ServerEndsWhenItsObjectsAreReleased needs: it calls TearDown itself, and the framework calls
  // it again.
  void TearDown() override {
    root.reset();
    server = ServerProcess();
  }
  // Asks the server how many objects its table holds. This is a call through root, so it needs an
  // open connection and a root not yet reset.
  int32_t TableSize() { return CLng(root->Get("TableSize")); }

  ServerProcess server;
  ObjectPtr root;
};

// The names "add" and "NAME" differ in case from "Add" and "Name" elsewhere and must find the same
// members. Ids 1 and 2 reach Add and Name without a name.
TEST_F(Remote, CallsMembersByNameAndIdWithByRefArguments) {
  EXPECT_EQ(root->ClassName(), "TestRoot");
  EXPECT_EQ(CLng(root->Call("add", 2, 3)), 5);
  Args a{int32_t(40), int32_t(2)};
  EXPECT_EQ(CLng(root->Invoke(1, MemberKind::Method, a)), 42);

  EXPECT_EQ(CStr(root->Get("NAME")), "server");
  root->Let("Name", "renamed");
  EXPECT_EQ(CStr(root->Get("Name")), "renamed");
  Args let{"by id"};
  root->Invoke(2, MemberKind::PropertyLet, let);
  Args none;
  EXPECT_EQ(CStr(root->Invoke(2, MemberKind::PropertyGet, none)), "by id");

  // The callee's changes to the arguments come back to the caller.
  Args swap{"x", int32_t(7)};
  root->Invoke("Swap", MemberKind::Method, swap);
  EXPECT_EQ(CLng(swap[0]), 7);
  EXPECT_EQ(CStr(swap[1]), "x");
}

TEST_F(Remote, ValuesKeepTypeAndValue) {
  // Each bound is a lower bound and a count: the first dimension runs from -1 to 0, the second
  // from 5 to 7, six elements in all.
  SafeArray grid({{-1, 2}, {5, 3}}, vbVariant);
  for (size_t i = 0; i < grid.Size(); ++i) grid.Data()[i] = Variant(int32_t(i * 10));
  // The last element becomes an array with a text and a Null. This tests nesting, and it keeps the
  // grid from sharing one type, so it goes element by element.
  grid.At({0, 7}) = Variant(SafeArray::FromVector({"inner", Variant::Null()}));
  SafeArray texts(1, 2, vbString);
  texts[1] = "a";
  texts[2] = "b";
  // Arrays whose elements share one type travel as bare values; the others,
  // and typed arrays with elements of another type, element by element.
  auto typed = [](uint16_t type, std::vector<Variant> values) { return Variant(SafeArray::FromVector(values, type)); };
  // Six Longs from -3 to 2 in two dimensions, for the bounds of an array that goes as bare values.
  SafeArray longGrid({{1, 2}, {0, 3}}, vbLong);
  for (size_t i = 0; i < longGrid.Size(); ++i) longGrid.Data()[i] = Variant(int32_t(i) - 3);
  // Three Doubles that are never assigned; the array must come back equal all the same.
  SafeArray unset(0, 2, vbDouble);
  // The edge values are chosen for what a conversion on the way would lose: the sign of -0.0, a
  // NaN, 1e-310 below the normal range of a double, texts with a zero byte inside, and the lowest
  // Integer and Long. The last two entries are an empty array and one without dimensions.
  const Variant values[] = {
      typed(vbInteger, {int16_t(-32768), int16_t(7)}),
      typed(vbLong, {std::numeric_limits<int32_t>::min(), int32_t(-1)}),
      typed(vbSingle, {-0.0f, std::numeric_limits<float>::infinity()}),
      typed(vbDouble, {std::numeric_limits<double>::quiet_NaN(), 1e-310}),
      typed(vbCurrency, {Currency{-123456789012345}, Currency{1}}),
      typed(vbDate, {Date{45000.75}, Date{-1}}),
      typed(vbError, {ErrorValue{2007}, Variant::Missing()}),
      typed(vbBoolean, {true, false, true}),
      typed(vbDecimal, {Decimal{1e300}}),
      typed(vbByte, {uint8_t(0), uint8_t(255)}),
      typed(vbString, {"", std::string("t\0x", 3), "\xc3\xa9"}),
      typed(vbVariant, {int32_t(1), int32_t(2), int32_t(3)}),
      typed(vbVariant, {"a", "b"}),
      typed(vbVariant, {int32_t(1), int16_t(2)}),
      typed(vbVariant, {int32_t(1), "two", Variant()}),
      typed(vbLong, {int32_t(1), Variant()}),
      typed(vbString, {"a", int32_t(1)}),
      Variant(longGrid),
      Variant(unset),
      Variant(),
      Variant::Null(),
      Variant::Missing(),
      Variant(ErrorValue{2007}),
      Variant(int16_t(-32768)),
      Variant(std::numeric_limits<int32_t>::min()),
      Variant(1.5f),
      Variant(-0.0),
      Variant(std::numeric_limits<double>::quiet_NaN()),
      Variant(Currency{-123456789012345}),
      Variant(Date{45000.75}),
      Variant(std::string("t\0x\xc3\xa9", 5)),
      Variant(""),
      Variant(true),
      Variant(false),
      Variant(Decimal{1e300}),
      Variant(uint8_t(255)),
      Variant(nullptr),
      Variant(grid),
      Variant(texts),
      Variant(SafeArray(0, -1)),
      Variant(SafeArray()),
  };
  for (const Variant& v : values) {
    Variant back = root->Call("Echo", v);
    EXPECT_TRUE(SameValue(back, v)) << v.TypeName() << " came back as " << back.TypeName();
  }
}

TEST_F(Remote, OnlyArgumentsPassedByReferenceComeBack) {
  // The Invoke that takes a ByRef belongs to the proxy class, not to the Dispatch interface. The
  // cast to a reference throws if root is anything else.
  auto& proxy = dynamic_cast<remote::RemoteObject&>(*root);
  const struct {
    const char* name;
    remote::ByRef byRef;
    const char* first;
    // What the caller's two arguments hold after the server has swapped "x" and 7. When only the
    // second comes back, both read "x": the first was never overwritten.
    const char* second;
  } cases[] = {
      {"every argument", remote::ByRef::All(), "7", "x"},
      {"the second", remote::ByRef::At({1}), "x", "x"},
      {"none", remote::ByRef::None(), "x", "7"},
  };
  for (const auto& c : cases) {
    Args swap{"x", int32_t(7)};
    proxy.Invoke("Swap", MemberKind::Method, swap, c.byRef);
    EXPECT_EQ(CStr(swap[0]), c.first) << c.name;
    EXPECT_EQ(CStr(swap[1]), c.second) << c.name;
  }

  // What goes by value is only sent: a property assignment's value, and a
  // late-bound method's argument that the caller passes by value.
  const std::string big(1 << 20, 'x');
  auto answerBytes = [&](const std::function<void()>& call) {
    // The difference of the counter around the call is the size of its answer, as no other traffic
    // runs on this connection meanwhile.
    const uint64_t before = server.connection->BytesReceived();
    call();
    return server.connection->BytesReceived() - before;
  };
  // 64 bytes leave room for an answer's fixed fields, but not for the text of a megabyte.
  EXPECT_LT(answerBytes([&] { root->Let("Name", big); }), 64u);
  EXPECT_EQ(CStr(root->Get("Name")), big);
  // Echo returns the text as its result, so it may come back once. By reference it would come a
  // second time as an argument and go over the limit.
  EXPECT_LT(answerBytes([&] {
              Args echo{big};
              proxy.Invoke("Echo", MemberKind::Method, echo, remote::ByRef::None());
            }),
            big.size() + 64);
  EXPECT_GT(answerBytes([&] { root->Call("Swap", big, 1); }), big.size()) << "by reference: it comes back";
}

TEST_F(Remote, AnArrayOfNumbersGoesAsItsValues) {
  std::vector<Variant> numbers;
  for (int32_t i = 0; i < 100000; ++i) numbers.emplace_back(i * 7);
  const Variant array(SafeArray::FromVector(std::move(numbers)));
  const uint64_t before = server.connection->BytesSent();
  root->Let("Value", array);
  // 400000 bytes of values and a little for the rest. As Variants each Long would also carry its
  // 2-byte type number, 600000 bytes in all.
  EXPECT_LT(server.connection->BytesSent() - before, 100000u * 4 + 64) << "four bytes a value";
  Variant back = root->Get("Value");
  ASSERT_TRUE(back.IsArray());
  ASSERT_EQ(back.Array().Size(), 100000u);
  // The array is still one of Variants; only its storage is bare Longs. The two types are kept
  // apart so that it can take other values later.
  EXPECT_EQ(back.Array().ElementType(), vbVariant);
  EXPECT_EQ(back.Array().ValuesType(), vbLong) << "kept as the values that came";
  EXPECT_EQ(back.Array().Values().size(), 100000u * 4);
  EXPECT_EQ(back.Array()[99999].VarType(), vbLong);
  // The last element: 99999 * 7.
  EXPECT_EQ(CLng(back.Array()[99999]), 699993);
}

// Long texts go out from where they are, beside the rest of their message:
// alone, in arrays, in an array that falls back to element by element after
// its texts, and as arguments passed by reference.
TEST_F(Remote, LongTextsArriveWhole) {
  // Sets a letter at every 997th place among the x's: from 'a' these are 'a', 'i', 'q' and so on.
  // A piece that arrives at a wrong place can then show, which it would not in a text of one
  // repeated letter.
  auto text = [](size_t n, char first) {
    std::string s(n, 'x');
    for (size_t i = 0; i < n; i += 997) s[i] = char(first + i % 23);
    return s;
  };
  // 16383 and 16384 bytes lie on the two sides of kBorrowFrom and kLongValue, so one text is
  // copied into its frame and the other may be borrowed and read into a string of its own. The
  // third is 3145735 bytes long.
  const std::string justShort = text((16 << 10) - 1, 'a'), justLong = text(16 << 10, 'b'),
                    big = text((3 << 20) + 7, 'c');
  auto array = [](std::vector<Variant> values, uint16_t type = vbVariant) {
    return Variant(SafeArray::FromVector(std::move(values), type));
  };
  // In the array of justLong, 1 and big, the first text is already written when the Long is met,
  // so the writer has to take back a borrowed text and start over.
  const Variant values[] = {
      Variant(justShort),
      Variant(justLong),
      Variant(big),
      array({big, "", justLong, justShort}, vbString),
      array({justLong, int32_t(1), big}),
      array({array({big, justLong}), big}),
  };
  for (const Variant& v : values) {
    Variant back = root->Call("Echo", v);
    EXPECT_TRUE(SameValue(back, v)) << v.TypeName() << " came back as " << back.TypeName();
  }
  // A plain comparison of the bytes, without SameValue in between.
  Variant longest = root->Call("Echo", big);
  ASSERT_TRUE(longest.IsString());
  EXPECT_EQ(longest.String(), big);

  // Both arguments come back after the result, so long texts are also met where they are not the
  // first value of a message.
  Args swap{big, justLong};
  dynamic_cast<remote::RemoteObject&>(*root).Invoke("Swap", MemberKind::Method, swap, remote::ByRef::All());
  EXPECT_EQ(CStr(swap[0]), justLong);
  EXPECT_EQ(CStr(swap[1]), big);
}

TEST_F(Remote, ObjectsKeepTheirIdentity) {
  auto listener = std::make_shared<Listener>();
  // An object of this side comes back as itself, a proxy as the same proxy.
  EXPECT_EQ(root->Call("Echo", listener).Object(), listener);
  EXPECT_EQ(root->Call("Echo", root).Object(), root);
  // The server sees one object when the same listener is passed twice in a call.
  EXPECT_TRUE(CBool(root->Call("Same", listener, listener)));
  EXPECT_TRUE(CBool(root->Call("Same", root, root)));
  EXPECT_EQ(CStr(root->Call("Keep", listener)), "Listener");

  ObjectPtr child = root->Get("Child", int32_t(4)).Object();
  EXPECT_EQ(child->ClassName(), "Child");
  EXPECT_EQ(CLng(child->Get("Value")), 4);
  EXPECT_EQ(root->Call("Echo", child).Object(), child);
  // Each Get of Child makes a new object on the server, so equal values do not mean the same
  // proxy.
  EXPECT_NE(root->Get("Child", int32_t(4)).Object(), child);
  // Lets go of the listener that Keep stored.
  root->Call("Forget");
}

TEST_F(Remote, ListenerCallsBackIntoTheServerInsideItsEvent) {
  auto listener = std::make_shared<Listener>();
  listener->server = root;
  root->Call("Register", listener);
  // Three levels of calls on one connection: Fire waits here, the server's HandleEvent runs inside
  // that wait, and the listener's Add and Let wait inside the event. The answers have to find
  // their own calls.
  EXPECT_EQ(CStr(root->Call("Fire", "ping")), "ping seen");
  EXPECT_EQ(listener->events, 1);
  EXPECT_EQ(CLng(listener->sumInside), 5);
  EXPECT_EQ(CStr(root->Get("Name")), "set inside");

  // An error of the listener reaches the caller through the server.
  listener->refuse = true;
  try {
    root->Call("Fire", "ping");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 1001);
    // The listener's own source comes first and the server's name is added after a bar, while the
    // number and the description pass through unchanged.
    EXPECT_EQ(e.Source(), "Listener|TestServer");
    EXPECT_EQ(e.Description(), "The listener refused");
  }
  root->Call("Unregister");
  // Without this the listener would hold the proxy of the root, and with it a use of the server,
  // beyond the test's last step.
  listener->server.reset();
}

// A waiting call hands its wait to the hook: the hook returns when the
// socket has bytes, the peer's calls are served between the waits, and a
// wait that finds the answer read already (by a call served inside it)
// ends the call without another read.
TEST_F(Remote, AWaitingCallWaitsInItsHookUntilItsAnswerIsThere) {
  auto listener = std::make_shared<Listener>();
  listener->server = root;
  root->Call("Register", listener);
  int waits = 0, answeredAfter = 0;
  server.connection->setWait([&](int fd, const std::function<bool()>& answered) {
    ++waits;
    pollfd p{fd, POLLIN, 0};
    // Poll returns 0 when its 50 ms have passed; the loop then asks again whether the answer is
    // there. Bytes to read, or an error on the socket, end it.
    while (!answered() && ::poll(&p, 1, 50) == 0) {
    }
    // Counts the waits that ended because the answer had been read already. Here none may, as this
    // hook reads nothing itself.
    answeredAfter += answered() ? 1 : 0;
  });
  EXPECT_EQ(CStr(root->Call("Fire", "ping")), "ping seen");
  EXPECT_EQ(listener->events, 1);
  EXPECT_EQ(CLng(listener->sumInside), 5) << "the listener's own calls are answered";
  // Fire's answer, the listener's call, the answers of its two calls.
  EXPECT_GE(waits, 4);
  EXPECT_EQ(answeredAfter, 0) << "each wait ended on bytes to read";

  // A hook that serves the peer itself, as an event loop does, may read the
  // answer of the call that waits in it.
  int served = 0;
  server.connection->setWait([&](int fd, const std::function<bool()>&) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 5000);
    // Reads and handles what has arrived, which here is the answer to the Add that is waiting. The
    // call must notice that when the hook returns.
    server.connection->ServeAvailable();
    ++served;
  });
  EXPECT_EQ(CLng(root->Call("Add", 20, 22)), 42);
  EXPECT_EQ(served, 1) << "nothing is read after the hook read the answer";
  // The hooks refer to local variables of this test, while the connection is a member of the
  // fixture and lives on, so the hook has to go first.
  server.connection->setWait(nullptr);
  root->Call("Unregister");
  listener->server.reset();
}

TEST_F(Remote, ErrorsArriveWithNumberSourceAndDescription) {
  // A negative number, -2147220991, which must keep its sign on the way. The cast comes before the
  // addition, so the sum is one of signed values.
  const int32_t number = int32_t(0x80040000) + 513;
  try {
    root->Call("Fail", number);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), number);
    EXPECT_EQ(e.Source(), "TestServer");
    EXPECT_EQ(e.Description(), "The server failed");
    EXPECT_EQ(e.HelpFile(), "server.hlp");
    EXPECT_EQ(e.HelpContext(), 77);
  }
  try {
    // An error of the call itself and not of a member's code: it too arrives as an Error with its
    // number and text.
    root->Call("NoSuchMember");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), errNoMember);
    EXPECT_EQ(e.Description(), "Object doesn't support this property or method");
  }
  // The connection goes on after errors.
  EXPECT_EQ(CLng(root->Call("Add", 1, 1)), 2);
}

TEST_F(Remote, ReleasedObjectsLeaveTheTables) {
  EXPECT_EQ(TableSize(), 1);  // the root
  ObjectPtr child = root->Get("Child", int32_t(1)).Object();
  // The Variant holds the same proxy as child, so two references here stand for one entry in the
  // server's table.
  Variant again = root->Call("Echo", child);  // sent back and forth: one proxy
  EXPECT_EQ(TableSize(), 2);
  child.reset();
  // The entry stays while again still holds the proxy; only the last reference to go releases the
  // object, which brings the count back to 1 below.
  EXPECT_EQ(TableSize(), 2);
  again = Variant();
  EXPECT_EQ(TableSize(), 1);

  auto listener = std::make_shared<Listener>();
  root->Call("Keep", listener);
  root->Call("Keep", listener);
  root->Call("Register", listener);
  // This is the table of our side, where the listener has one entry however often it was sent.
  EXPECT_EQ(server.connection->ObjectCount(), 1u);
  root->Call("Forget");
  // Forget ends what Keep stored, but the registration still needs the listener; the entry goes
  // only after Unregister.
  EXPECT_EQ(server.connection->ObjectCount(), 1u);
  root->Call("Unregister");
  EXPECT_EQ(server.connection->ObjectCount(), 0u);
}

TEST_F(Remote, ServerEndsWhenItsObjectsAreReleased) {
  // Opened before TearDown, which clears server.pid. The descriptor stays bound to this very
  // process, even if its number were given to another later.
  int pidfd = int(::syscall(SYS_pidfd_open, server.pid, 0));
  ASSERT_GE(pidfd, 0);
  TearDown();
  pollfd p{pidfd, POLLIN, 0};
  // A pidfd becomes readable when its process ends. The 30 seconds are a limit for a slow machine,
  // not a wait that normally passes.
  EXPECT_EQ(::poll(&p, 1, 30000), 1) << "the server still runs";
  ::close(pidfd);
}

// Runs the call and checks for the one error that a lost server gives. Its source is
// "remote_test_server", unlike the "TestServer" of errors that the server raises itself.
void ExpectUnavailable(const std::function<void()>& call) {
  try {
    call();
    // Records a failure and goes on, so a test can check several calls. An exception of another
    // type is not caught here.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), remote::errServerUnavailable);
    EXPECT_EQ(e.Source(), "remote_test_server");
    EXPECT_EQ(e.Description(), "The remote server machine does not exist or is unavailable");
  }
}

TEST_F(Remote, KilledServerFailsTheNextCallsAtOnce) {
  ObjectPtr child = root->Get("Child", int32_t(1)).Object();
  ASSERT_EQ(::kill(server.pid, SIGKILL), 0);
  ExpectUnavailable([&] { root->Call("Add", 1, 2); });
  // The child's proxy shares the connection, so it fails in the same way as the root's.
  ExpectUnavailable([&] { child->Get("Value"); });
  EXPECT_FALSE(server.connection->IsOpen());
}

TEST_F(Remote, PendingCallsFailWhenTheServerDies) {
  // The server ends inside this call, so no answer to it ever comes.
  ExpectUnavailable([&] { root->Call("Quit"); });

  // Killed while it waits for a listener: the listener's call back and the
  // server's pending call both fail.
  server = StartServer(REMOTE_TEST_SERVER);
  // Replaces the proxy of the dead server, so that the calls below go to the new one.
  root = server.root;
  auto listener = std::make_shared<Listener>();
  listener->server = root;
  listener->killInside = server.pid;
  root->Call("Register", listener);
  // The listener kills the server in the middle of its event. Its own Add fails first, inside the
  // wait, and then Fire fails with the error expected here.
  ExpectUnavailable([&] { root->Call("Fire", "ping"); });
  EXPECT_EQ(listener->events, 1);
  // The listener was never unregistered; the end of the connection drops it from the table.
  EXPECT_EQ(server.connection->ObjectCount(), 0u);
  listener->server.reset();
}

TEST_F(Remote, TheCloseHookRunsOnceWhateverEndsTheConnection) {
  // The peer gone while a call of ours waits for its answer.
  int closed = 0;
  bool openInHook = false;
  server.connection->setOnClose([&] {
    ++closed;
    // Recorded inside the hook, because IsOpen no longer tells afterwards what it was at that
    // moment.
    openInHook = server.connection->IsOpen();
  });
  auto listener = std::make_shared<Listener>();
  listener->server = root;
  listener->killInside = server.pid;
  root->Call("Register", listener);
  ExpectUnavailable([&] { root->Call("Fire", "ping"); });
  listener->server.reset();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(openInHook) << "the hook runs before the socket goes";
  // Neither a failing call nor a Close on a connection that has already ended may run the hook
  // again.
  ExpectUnavailable([&] { root->Call("Add", 1, 2); });
  server.connection->Close();
  EXPECT_EQ(closed, 1);

  // Closed from this side.
  server = StartServer(REMOTE_TEST_SERVER);
  root = server.root;
  // Reset for the second server, whose connection has a hook of its own.
  closed = 0;
  server.connection->setOnClose([&] { ++closed; });
  server.connection->Close();
  server.connection->Close();
  EXPECT_EQ(closed, 1);
}

// The first program cannot be run at all; the second runs but ends at once without serving. Both
// must raise the same error, with the path as it was given for its source.
TEST(RemoteStart, ProgramThatCannotServeRaises429) {
  for (const char* program : {"/nonexistent/server", "/bin/true"}) {
    try {
      StartServer(program);
      ADD_FAILURE() << program;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errCantCreate) << program;
      EXPECT_EQ(e.Source(), program);
    }
  }
}

}  // namespace
