// A peer that writes messages by hand: what the connection does with
// messages it cannot use, and the checks of listening sockets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/remote/Connection.h"
#include "automation/remote/LocalSocket.h"

using namespace automation;
using namespace automation::remote;

namespace {

// The root object served in these tests. Hand-written messages reach Add by name and Ask by its id
// 2, so both must stay as they are. Ask calls back the object it is given: when that object is the
// peer's, the server sends a Call of its own and cannot answer Ask until the peer has replied.
class Adder : public Dispatch {
 public:
  std::string ClassName() const override { return "Adder"; }
  const MemberTable& Members() const override {
    static const MemberTable t =
        MemberBuilder<Adder>()
            .method("Add", 1, [](Adder&, Args& a) { return Add(Arg(a, 0), Arg(a, 1)); })
            .method("Ask", 2, [](Adder&, Args& a) { return ObjectAs<Dispatch>(Arg(a, 0))->Call("Answer"); })
            .build();
    return t;
  }
};

// Reads object references as their handles.
class Handles : public ObjectMarshal {
 public:
  // The handle read most recently. A Nothing reference leaves it unchanged, so it is to be picked
  // up right after the read that matters.
  uint64_t last = 0;
  // Writes Nothing for any object; messages that need a real reference spell out its bytes
  // themselves.
  void WriteObject(Writer& w, const ObjectPtr&) override { w.U8(uint8_t(ObjectRef::Nothing)); }
  ObjectPtr ReadObject(Reader& r) override {
    // A reference is a kind byte and, unless it is Nothing, a handle and a text. The text is of no
    // use here but has to be read, or the next field would start inside it.
    if (ObjectRef(r.U8()) != ObjectRef::Nothing) {
      last = r.U64();
      r.Str();
    }
    return nullptr;
  }
};

// The far end of a connection that serves an Adder on its own thread.
class RawPeer {
 public:
  // Waits for the Root message that the server sends first. Afterwards rootHandle is known, and
  // the next message read is the answer to something the test sent.
  RawPeer() {
    int sv[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    fd_ = sv[1];
    // The descriptor is copied into the lambda because sv ends with the constructor. The
    // connection lives until Serve returns, as the temporary pointer lasts for the whole
    // expression.
    server_ = std::thread([fd = sv[0]] { Connection::Adopt(fd, "Peer")->Serve(std::make_shared<Adder>()); });
    auto root = Next();
    EXPECT_TRUE(root);
    Reader r(*root);
    EXPECT_EQ(MessageType(r.U8()), MessageType::Root);
    ReadVariant(r, handles_);
    rootHandle = handles_.last;
  }
  ~RawPeer() {
    ::close(fd_);
    // Joined only after this end is closed: the close is what makes Serve return, and joining
    // first would wait forever.
    server_.join();
  }

  void SendBytes(const std::string& bytes) {
    // The server may already have closed its end. MSG_NOSIGNAL turns that into a failed check here
    // instead of a SIGPIPE that would end the whole test program.
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  void Send(Writer& w) { SendBytes(w.Frame()); }
  // Closes one direction only: the server sees the end of its input while Next can still read what
  // it sends.
  void EndWriting() { ::shutdown(fd_, SHUT_WR); }

  // The next message of the server; nothing when it has closed.
  std::optional<std::string> Next() {
    char head[4];
    if (!ReadExact(head, 4)) return std::nullopt;
    uint32_t n = 0;
    // The length is little-endian and does not count its own four bytes: 05 01 00 00 gives 5 + 256
    // = 261. The cast to uint8_t comes first because a signed char such as 0xff would otherwise
    // spread its sign over the higher bytes.
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(head[i])) << (8 * i);
    std::string m(n, '\0');
    if (!ReadExact(m.data(), n)) return std::nullopt;
    return m;
  }

  uint64_t rootHandle = 0;

 private:
  // Loops because recv on a stream may return fewer bytes than asked for. The end of the stream
  // and an error both give false, so Next also returns nothing for a message that was cut off.
  bool ReadExact(char* p, size_t n) {
    while (n) {
      ssize_t got = ::recv(fd_, p, n, 0);
      if (got <= 0) return false;
      p += got;
      n -= size_t(got);
    }
    return true;
  }
  int fd_;
  std::thread server_;
  Handles handles_;
};

// A call of handle's member Add with the arguments that args writes.
Writer CallAdd(uint64_t callId, uint64_t handle, const std::function<void(Writer&)>& args) {
  // The fields must go in exactly this order, as nothing in the message names them. The byte for
  // MemberBy decides what follows it: a text for Name, a 32-bit id for Id.
  Writer w;
  w.U8(uint8_t(MessageType::Call));
  w.U64(callId);
  w.U64(handle);
  w.U8(uint8_t(MemberKind::Method));
  w.U8(uint8_t(MemberBy::Name));
  w.Str("Add");
  args(w);
  return w;
}

// An argument list is a count, then a type and a value for each argument. These two add up to 5,
// and neither carries kByRefBit, so an answer has no argument to bring back.
void TwoLongs(Writer& w) {
  w.U32(2);
  w.U16(vbLong);
  w.I32(2);
  w.U16(vbLong);
  w.I32(3);
}

TEST(RemoteWire, UnknownHandlesGetAnErrorReply) {
  RawPeer peer;
  Handles handles;
  // An ASSERT inside the lambda leaves only the lambda, not the test. The source "Peer" is the
  // name that RawPeer gave to the server's connection.
  auto expectFault = [&](uint64_t callId) {
    auto m = peer.Next();
    ASSERT_TRUE(m);
    Reader r(*m);
    EXPECT_EQ(MessageType(r.U8()), MessageType::Fault);
    EXPECT_EQ(r.U64(), callId);
    EXPECT_EQ(r.I32(), errDisconnected);
    EXPECT_EQ(r.Str(), "Peer");
    EXPECT_EQ(r.Str(), kDisconnectedText);
  };
  Writer unknownTarget = CallAdd(1, 999, TwoLongs);
  peer.Send(unknownTarget);
  expectFault(1);

  // Here the target exists and only the argument is unknown. A Receiver reference names an object
  // on the server's side and is just a handle, without the class name that a Sender reference
  // carries.
  Writer unknownArgument = CallAdd(2, peer.rootHandle, [](Writer& w) {
    w.U32(1);
    w.U16(vbObject);
    w.U8(uint8_t(ObjectRef::Receiver));
    w.U64(12345);
  });
  peer.Send(unknownArgument);
  expectFault(2);

  // Releasing an unknown handle must bring no answer at all: the next message read below has to be
  // the one for call 3.
  Writer release;
  release.U8(uint8_t(MessageType::Release));
  release.U64(777);
  release.U64(1);
  peer.Send(release);

  // The connection goes on.
  Writer good = CallAdd(3, peer.rootHandle, TwoLongs);
  peer.Send(good);
  auto m = peer.Next();
  ASSERT_TRUE(m);
  Reader r(*m);
  EXPECT_EQ(MessageType(r.U8()), MessageType::Return);
  EXPECT_EQ(r.U64(), 3u);
  EXPECT_EQ(CLng(ReadVariant(r, handles)), 5);
  EXPECT_EQ(ReadArgs(r, handles).size(), 0u) << "no argument was passed by reference";
  r.End();
}

TEST(RemoteWire, AnAnswerCarriesBackOnlyTheArgumentsPassedByReference) {
  RawPeer peer;
  Handles handles;
  // Add uses the first two arguments, 2 and "3", for its result of 5. The third is not used but is
  // passed by reference, so it comes back as well, after the "3" and in the order of the call.
  Writer call = CallAdd(1, peer.rootHandle, [](Writer& w) {
    w.U32(3);
    w.U16(vbLong);
    w.I32(2);
    w.U16(vbString | kByRefBit);
    w.Str("3");
    w.U16(vbLong | kByRefBit);
    w.I32(4);
  });
  peer.Send(call);
  auto m = peer.Next();
  ASSERT_TRUE(m);
  Reader r(*m);
  EXPECT_EQ(MessageType(r.U8()), MessageType::Return);
  EXPECT_EQ(r.U64(), 1u);
  EXPECT_EQ(CLng(ReadVariant(r, handles)), 5);
  Args back = ReadArgs(r, handles);
  r.End();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].VarType(), vbString);
  EXPECT_EQ(CStr(back[0]), "3");
  EXPECT_EQ(CLng(back[1]), 4);
}

TEST(RemoteWire, AnAnswerWithOtherArgumentsThanItsCallPassedClosesTheConnection) {
  // Ask calls the peer's object back with no argument; the peer's answer
  // brings one.
  RawPeer peer;
  // A call by id, so a number stands where CallAdd writes a name. The argument is an object of the
  // sender: handle 1 is in the peer's own numbering and has nothing to do with the handle of the
  // server's root.
  Writer ask;
  ask.U8(uint8_t(MessageType::Call));
  ask.U64(1);
  ask.U64(peer.rootHandle);
  ask.U8(uint8_t(MemberKind::Method));
  ask.U8(uint8_t(MemberBy::Id));
  ask.I32(2);
  ask.U32(1);
  ask.U16(vbObject);
  ask.U8(uint8_t(ObjectRef::Sender));
  ask.U64(1);
  ask.Str("Asker");
  peer.Send(ask);
  auto m = peer.Next();
  ASSERT_TRUE(m);
  Reader r(*m);
  ASSERT_EQ(MessageType(r.U8()), MessageType::Call);
  // The server picks the id of its own call, and the answer has to repeat it; otherwise the
  // connection would close for answering no call, which is a different case.
  const uint64_t callId = r.U64();
  Writer answer;
  answer.U8(uint8_t(MessageType::Return));
  answer.U64(callId);
  answer.U16(vbLong);
  answer.I32(1);
  // The result above is well formed; this list of one argument is the mismatch, since the call
  // passed none by reference.
  answer.U32(1);
  answer.U16(vbLong);
  answer.I32(2);
  peer.Send(answer);
  EXPECT_FALSE(peer.Next());
}

TEST(RemoteWire, CallsInsideCallsStopAtTheDepthLimit) {
  // Each callback of the server is answered with a new call that calls back.
  RawPeer peer;
  // Sends an Ask and returns whatever comes next, without answering it. It throws when the
  // connection has closed because ASSERT macros cannot be used in a function that returns a value.
  auto ask = [&](uint64_t callId) {
    Writer w;
    w.U8(uint8_t(MessageType::Call));
    w.U64(callId);
    w.U64(peer.rootHandle);
    w.U8(uint8_t(MemberKind::Method));
    w.U8(uint8_t(MemberBy::Id));
    w.I32(2);
    w.U32(1);
    w.U16(vbObject);
    w.U8(uint8_t(ObjectRef::Sender));
    w.U64(1);
    w.Str("Asker");
    peer.Send(w);
    auto m = peer.Next();
    if (!m) throw std::runtime_error("closed");
    return *m;
  };
  // No callback is ever answered, so each round leaves one more Ask waiting inside the server:
  // after round i there are i of them, and the last round reaches the limit exactly.
  for (uint64_t i = 1; i <= uint64_t(kMaxServedDepth); ++i) {
    std::string m = ask(i);
    Reader r(m);
    ASSERT_EQ(MessageType(r.U8()), MessageType::Call) << i;
  }
  // One call past the limit is refused with a Fault for that call instead of a callback. The
  // waiting calls are ended later, when the peer's destructor closes the socket.
  std::string last = ask(kMaxServedDepth + 1);
  Reader r(last);
  EXPECT_EQ(MessageType(r.U8()), MessageType::Fault);
  EXPECT_EQ(r.U64(), uint64_t(kMaxServedDepth + 1));
  EXPECT_EQ(r.I32(), 28);
}

std::string Frame(const std::function<void(Writer&)>& body) {
  Writer w;
  body(w);
  return w.Frame();
}

// The handle is fixed rather than taken from a peer, so that messages can be built before any peer
// exists.
std::string CallWith(const std::function<void(Writer&)>& args) {
  // Handle 1 is the root: the first object the server sends.
  return CallAdd(1, 1, args).Frame();
}

// A writer that borrows long texts gives the same bytes as one that copies
// them, in one piece or as its pieces, after going back over borrowed texts too.
TEST(RemoteWire, BorrowedTextsGiveTheSameFrame) {
  // These texts have to outlive the writers below, because a borrowing writer keeps views of them
  // instead of copies.
  const std::string shortText(100, 's'), longText(20000, 'l'), otherLong(70000, 'o');
  const struct {
    const char* name;
    std::function<void(Writer&)> body;
  } cases[] = {
      {"short text", [&](Writer& w) { w.Text(shortText); }},
      {"long text between fields",
       [&](Writer& w) {
         w.U8(1);
         w.Text(longText);
         w.U32(7);
       }},
      {"long texts one after another",
       [&](Writer& w) {
         w.Text(longText);
         w.Text(otherLong);
       }},
      {"back to before a long text",
       [&](Writer& w) {
         w.U16(3);
         // Size counts the body without the frame header, so the mark is 2 here. Truncate has to
         // drop the borrowed text and everything after it, and the writes that follow continue
         // from byte 2.
         const size_t mark = w.Size();
         w.Text(longText);
         w.U8(9);
         w.Text(otherLong);
         w.Truncate(mark);
         w.U8(4);
         w.Text(otherLong);
       }},
      {"back to between long texts",
       [&](Writer& w) {
         w.Text(longText);
         const size_t mark = w.Size();
         w.Text(otherLong);
         w.Truncate(mark);
         w.Str(shortText);
       }},
  };
  for (const auto& c : cases) {
    Writer copying;
    c.body(copying);
    const std::string expected = copying.Frame();
    // The same body runs on both writers, so only the way they keep texts can make a difference.
    Writer borrowing = Writer::Borrowing();
    c.body(borrowing);
    EXPECT_EQ(borrowing.Size() + kFrameHeader, expected.size()) << c.name;
    std::string joined;
    for (std::string_view piece : borrowing.Pieces()) joined.append(piece);
    EXPECT_EQ(joined, expected) << c.name;
    // Frame is called after Pieces, so collecting the pieces must leave the writer's content as it
    // was.
    EXPECT_EQ(borrowing.Frame(), expected) << c.name;
  }
}

// An array kept as bare values goes as the same bytes as the same array of
// Variants, borrowed or copied, and is read back bare.
TEST(RemoteWire, AnArrayKeptBareGoesAsItsVariantsWould) {
  // The type that f returns decides the type of the Variants: int32_t gives Longs, int16_t
  // Integers, bool Booleans and double Doubles.
  auto many = [](size_t n, auto f) {
    std::vector<Variant> v;
    for (size_t i = 0; i < n; ++i) v.push_back(f(i));
    return v;
  };
  const struct {
    const char* name;
    uint16_t elementType;
    // Each bound is a lowest index and a count, not a highest index: {-1, 100} and {1, 50} make
    // 100 * 50 = 5000 elements, and values must have exactly that many.
    std::vector<SafeArray::Bound> bounds;
    std::vector<Variant> values;
  } cases[] = {
      {"Longs in two dimensions", vbVariant, {{-1, 100}, {1, 50}}, many(5000, [](size_t i) { return int32_t(i * 7); })},
      {"Booleans", vbBoolean, {{0, 2000}}, many(2000, [](size_t i) { return i % 3 == 0; })},
      {"Doubles", vbDouble, {{1, 3000}}, many(3000, [](size_t i) { return double(i) / 3; })},
      {"a few Integers", vbVariant, {{0, 3}}, many(3, [](size_t i) { return int16_t(-int(i)); })},
  };
  Handles handles;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Variant variants(SafeArray(c.bounds, c.values, c.elementType));
    Writer expected;
    WriteVariant(expected, variants, handles);
    const uint16_t type = c.values.front().VarType();
    const std::string bytes = expected.Frame();
    Reader r(std::string_view(bytes).substr(kFrameHeader));
    // Reading is what produces the bare array here. The type of its values is separate from its
    // declared element type: the first case is declared as Variant but holds Longs.
    const Variant bare = ReadVariant(r, handles);
    r.End();
    ASSERT_EQ(bare.Array().ValuesType(), type);
    EXPECT_EQ(bare.Array().ElementType(), c.elementType);
    Writer copying;
    WriteVariant(copying, bare, handles);
    EXPECT_EQ(copying.Frame(), bytes);
    Writer borrowing = Writer::Borrowing();
    WriteVariant(borrowing, bare, handles);
    std::string joined;
    for (std::string_view piece : borrowing.Pieces()) joined.append(piece);
    EXPECT_EQ(joined, bytes);
    EXPECT_EQ(bare.Array().ValuesType(), type) << "written without becoming Variants";
  }
}

// A call's first argument or an answer's result that is a long text or a
// long run of bare values is found from the message's first bytes, and a
// reader given it apart hands over the same value as one given the whole
// message; reading across it, or ending before it, is refused.
TEST(RemoteWire, ALongFirstValueIsReadApartAndGivesTheSameMessage) {
  Handles handles;
  // Exactly the shortest length that is read apart. The case "a text just too short" drops one
  // character from it and must not be found.
  const std::string text(kLongValue, 't');
  std::vector<Variant> numbers;
  // 10000 Longs of 4 bytes each make the 40000 bytes that the cases expect.
  for (int32_t i = 0; i < 10000; ++i) numbers.emplace_back(i);
  const Variant longs(SafeArray::FromVector(std::move(numbers)));
  std::vector<Variant> flags(20000, Variant(true));
  const Variant booleans(SafeArray::FromVector(std::move(flags)));
  auto call = [&](const std::string& name, Args args) {
    Writer w;
    w.U8(uint8_t(MessageType::Call));
    w.U64(7);
    w.U64(1);
    w.U8(uint8_t(MemberKind::PropertyLet));
    w.U8(uint8_t(MemberBy::Name));
    w.Str(name);
    WriteArgs(w, args, handles, ByRef::All());
    // The frame header is cut off, because FindLongValue and Reader work on the message alone.
    return w.Frame().substr(kFrameHeader);
  };
  auto answer = [&](const Variant& result) {
    Writer w;
    w.U8(uint8_t(MessageType::Return));
    w.U64(7);
    WriteVariant(w, result, handles);
    WriteArgs(w, {}, handles);
    return w.Frame().substr(kFrameHeader);
  };
  const struct {
    const char* what;
    std::string message;
    size_t length;  // of the value read apart; 0 for none
  } cases[] = {
      {"a call's long text", call("RulesFile", {Variant(text), Variant(int32_t(1))}), text.size()},
      {"a call's long values", call("HelpContextID", {longs}), 40000},
      {"an answer's long text", answer(Variant(text)), text.size()},
      {"an answer's long values", answer(longs), 40000},
      {"a text just too short", answer(Variant(text.substr(1))), 0},
      {"a long text second", call("Data", {Variant(int32_t(1)), Variant(text)}), 0},
      {"Booleans", answer(booleans), 0},
      {"a call without arguments", call(std::string(300, 'n'), {}), 0},
      {"a member name longer than the first bytes", call(std::string(300, 'n'), {Variant(text)}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the first 256 bytes are searched, as if the rest had not arrived yet. A member name of
    // 300 characters fills them, so the argument behind it cannot be found.
    const std::string_view head = std::string_view(c.message).substr(0, 256);
    size_t at = 0, length = 0;
    ASSERT_EQ(FindLongValue(head, c.message.size(), at, length), c.length != 0);
    if (!c.length) continue;
    EXPECT_EQ(length, c.length);
    // The position and length cover the bare bytes of the value, without its type or count. The
    // length also tells which value to expect, which works as long as kLongValue is not 40000.
    EXPECT_EQ(c.message.substr(at, length), c.length == text.size() ? text : longs.Array().Values());
    // The message with the value cut out. With at = 30 and length = 40000 it would hold bytes 0 to
    // 29 followed by those from 40030 on, and the reader is told that the gap is at 30.
    const std::string rest = c.message.substr(0, at) + c.message.substr(at + length);
    // Reads either kind of message into one list, so both can be compared alike; an answer's
    // result becomes element 0, ahead of its arguments.
    auto readAll = [&](Reader& r) {
      r.U8();
      r.U64();
      if (MessageType(c.message[0]) == MessageType::Return) {
        Args both{ReadVariant(r, handles)};
        for (Variant& v : ReadArgs(r, handles)) both.push_back(std::move(v));
        return both;
      }
      r.U64();
      r.U8();
      r.U8();
      r.Str();
      std::vector<bool> byRef;
      return ReadArgs(r, handles, &byRef);
    };
    Reader whole(c.message);
    const Args expected = readAll(whole);
    whole.End();
    // Each reader is given its own copy of the value, so no check depends on what an earlier
    // reader left of it.
    std::string hole(c.message.substr(at, length));
    Reader apart(rest, at, hole);
    const Args got = readAll(apart);
    apart.End();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].VarType(), expected[i].VarType()) << i;
      if (got[i].IsArray()) EXPECT_EQ(got[i].Array().Values(), expected[i].Array().Values()) << i;
      else EXPECT_TRUE(Equals(got[i], expected[i])) << i;
    }

    std::string again(c.message.substr(at, length));
    Reader across(rest, at, again);
    // Stops 4 bytes before the gap, so the 8 bytes asked for next would reach over it. They must
    // be refused, not put together from both sides.
    across.Take(at - 4);
    EXPECT_THROW(across.U64(), ProtocolError);
    std::string unread(c.message.substr(at, length));
    // This message ends right where the value belongs. All the bytes before it are taken, so the
    // value nobody asked for is the only thing left for End to refuse.
    Reader early(std::string_view(rest).substr(0, at), at, unread);
    early.Take(at);
    EXPECT_THROW(early.End(), ProtocolError);
  }
}

TEST(RemoteWire, MalformedMessagesCloseTheConnection) {
  std::string nested;
  {
    Writer w = CallAdd(1, 1, [](Writer& w) {
      w.U32(1);
      for (int i = 0; i < 40; ++i) {
        w.U16(vbArray | vbVariant);
        w.U32(1);
        w.I32(0);
        w.I32(1);
      }
      w.U16(vbEmpty);
    });
    nested = w.Frame();
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty frame", std::string(4, '\0')},
      {"frame longer than allowed", "\xff\xff\xff\xff"},
      {"frame that ends early", std::string("\x00\x00\x00\x01", 4) + "abc"},
      {"unknown message", Frame([](Writer& w) { w.U8(99); })},
      {"call that ends early", Frame([](Writer& w) {
         w.U8(uint8_t(MessageType::Call));
         w.U64(1);
       })},
      {"unknown member kind", Frame([](Writer& w) {
         w.U8(uint8_t(MessageType::Call));
         w.U64(1);
         w.U64(1);
         w.U8(9);
       })},
      {"more arguments than bytes", CallWith([](Writer& w) { w.U32(0x7fffffff); })},
      {"text longer than the message", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbString);
         // Announces 1000 characters, but a single one follows.
         w.U32(1000);
         w.U8('x');
       })},
      {"unknown Variant type", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(13);
       })},
      {"bad Boolean", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbBoolean);
         w.U8(2);
       })},
      {"unknown object reference", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbObject);
         w.U8(7);
       })},
      {"array larger than the message", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         // The two dimensions have 65536 elements each, together 2^32, which wraps to 0 in 32
         // bits. The product has to be checked in a wider type, or the array would pass as empty.
         w.U32(2);
         w.I32(0);
         w.I32(65536);
         w.I32(0);
         w.I32(65536);
       })},
      {"array bounds past the largest index", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         // The lowest index is already the largest 32-bit one, so a second element would have
         // index 2147483648. Both elements are supplied to keep the bounds the only thing wrong.
         w.I32(0x7fffffff);
         w.I32(2);
         w.U16(vbEmpty);
         w.U16(vbEmpty);
       })},
      {"negative array count", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(-1);
       })},
      {"too many dimensions", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(61);
       })},
      {"array of an unknown element type", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | 99);
         w.U32(0);
       })},
      {"arrays nested too deep", nested},
      {"unknown array layout", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(1);
         w.U8(7);
         w.U16(vbEmpty);
       })},
      {"values of a type without a fixed size", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(1);
         w.U8(uint8_t(ArrayLayout::Values));
         w.U16(vbObject);
         w.U8(uint8_t(ObjectRef::Nothing));
       })},
      {"values of another type than the array's", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbLong);
         w.U32(1);
         w.I32(0);
         w.I32(2);
         w.U8(uint8_t(ArrayLayout::Values));
         w.U16(vbInteger);
         // Four bytes, exactly what two Integers take, so the length is right and only the type
         // disagrees with the array's.
         w.U32(0);
       })},
      {"values past the message", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(3);
         w.U8(uint8_t(ArrayLayout::Values));
         w.U16(vbLong);
         // Three Longs need 12 bytes and only 8 follow.
         w.U64(0);
       })},
      {"values of an empty array", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(0);
         w.U8(uint8_t(ArrayLayout::Values));
         w.U16(vbLong);
       })},
      {"a Boolean value that is neither 0 nor 1", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbBoolean);
         w.U32(1);
         w.I32(0);
         w.I32(2);
         w.U8(uint8_t(ArrayLayout::Values));
         w.U16(vbBoolean);
         // The first value is valid, so the check has to go past it to find the 2.
         w.U8(1);
         w.U8(2);
       })},
      {"an element passed by reference", CallWith([](Writer& w) {
         w.U32(1);
         w.U16(vbArray | vbVariant);
         w.U32(1);
         w.I32(0);
         w.I32(1);
         w.U8(uint8_t(ArrayLayout::Variants));
         // kByRefBit is accepted on an argument but not on an element inside an array.
         w.U16(vbLong | kByRefBit);
         w.I32(1);
       })},
      {"bytes after the message", CallWith([](Writer& w) {
         // A complete, valid call comes first, so the extra byte alone has to be enough to refuse
         // the message.
         TwoLongs(w);
         w.U8(0);
       })},
      {"answer to no call", Frame([](Writer& w) {
         w.U8(uint8_t(MessageType::Return));
         w.U64(42);
         w.U16(vbEmpty);
         w.U32(0);
       })},
      {"root that is no object", Frame([](Writer& w) {
         w.U8(uint8_t(MessageType::Root));
         w.U16(vbLong);
         w.I32(1);
       })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new peer for each case, since each one ends its connection.
    RawPeer peer;
    peer.SendBytes(c.bytes);
    // Without this the server would keep waiting for the rest of a frame that ends early, and Next
    // would wait for the server.
    peer.EndWriting();
    // The connection ends without any reply, not even a Fault, unlike a well-formed call that
    // names an unknown handle.
    EXPECT_FALSE(peer.Next());
  }
}

class TempFolder {
 public:
  TempFolder() {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char name[] = "/tmp/remote-test-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

TEST(RemoteSocket, ListenerServesThisUserInAPrivateFolder) {
  TempFolder tmp;
  std::string folder = tmp.path + "/private";
  // The folder does not exist yet; the listener makes it, and the check below looks at the
  // permissions it was given.
  LocalListener listener(folder, "server");
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Connecting before Accept works on one thread because the system queues the connection for a
  // socket that is listening.
  auto client = ConnectLocal(listener.Path(), "Client");
  auto served = listener.Accept("Server");
  std::thread server([served] { served->Serve(std::make_shared<Adder>()); });
  EXPECT_EQ(CLng(client->TakeRoot()->Call("Add", 20, 22)), 42);
  // Ends the Serve running on the other thread, so it has to come before the join.
  client->Close();
  server.join();

  EXPECT_THROW(ConnectLocal(tmp.path + "/nobody-listens"), Error);
}

TEST(RemoteSocket, FoldersThatOthersCanEnterAreRefused) {
  TempFolder tmp;
  std::string open = tmp.path + "/open", link = tmp.path + "/link", file = tmp.path + "/file";
  ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
  // Set with chmod because the mode given to mkdir is reduced by the umask.
  ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
  std::string own = tmp.path + "/own";
  // The link's target is a proper private folder, so the link can only be refused for being a
  // link.
  MakePrivateFolder(own);
  ASSERT_EQ(::symlink(own.c_str(), link.c_str()), 0);
  ASSERT_EQ(::close(::creat(file.c_str(), 0600)), 0);
  for (const std::string& path : {open, link, file}) {
    try {
      LocalListener listener(path, "server");
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errPermissionDenied) << path;
    }
  }
  MakePrivateFolder(own);  // a private folder that exists is fine
}

TEST(RemoteSocket, PeerOfAnotherUserIsKnownByItsUid) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerIsSameUser(pair[0]));
  ::close(pair[0]);
  ::close(pair[1]);
  // Only root can switch the child to another user, so the rest is skipped for anyone else.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";

  TempFolder tmp;
  // mkdtemp makes a folder for its owner only. It is opened here so that nothing but the private
  // folder inside it can stop the other user.
  ASSERT_EQ(::chmod(tmp.path.c_str(), 0777), 0);
  LocalListener privateListener(tmp.path + "/private", "server");
  std::string openPath = tmp.path + "/open";
  int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // copy adds no final null; the zeroed addr supplies it, which needs a path shorter than
  // sun_path.
  openPath.copy(addr.sun_path, openPath.size());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::chmod(openPath.c_str(), 0777), 0);
  ASSERT_EQ(::listen(listening, 4), 0);
  sockaddr_un privateAddr{};
  privateAddr.sun_family = AF_UNIX;
  privateListener.Path().copy(privateAddr.sun_path, privateListener.Path().size());

  pid_t child = ::fork();
  // The child leaves through _exit on every path, so it never runs the destructors it shares with
  // the parent, among them the one that deletes the folder. Its code tells which step went wrong.
  if (child == 0) {
    if (::setuid(65534) != 0) ::_exit(10);
    int a = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(a, reinterpret_cast<sockaddr*>(&privateAddr), sizeof privateAddr) == 0) ::_exit(11);
    int b = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(b, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(12);
    // The read blocks until the parent closes its end, which keeps the child connected while its
    // uid is looked up.
    char c;
    (void)!::read(b, &c, 1);
    ::_exit(0);
  }
  int peer = ::accept(listening, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(PeerUid(peer), uid_t(65534));
  EXPECT_FALSE(PeerIsSameUser(peer));
  ::close(peer);
  // The accepted socket has to be closed before waiting, or the child would stay in its read and
  // neither process would go on.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11: the other user reached the private folder";
  ::close(listening);
}

}  // namespace
