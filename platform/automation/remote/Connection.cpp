/*
 * Lets two processes call each other's objects over one socket. Local objects travel as handles
 * kept in objects_, and the peer's handles become RemoteObject proxies kept in proxies_; both
 * sides count how often a handle was sent, so that a Release can balance it. An outgoing call goes
 * through Exchange, which sends it and then handles incoming messages until its answer is in
 * pending_. Those messages may be calls from the peer, so calls nest on one stack. HandleOne reads
 * one message and Handle passes it on by type; a malformed one closes the connection.
 */
#include "automation/remote/Connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "automation/remote/RemoteObject.h"

namespace automation::remote {

const char* const kDisconnectedText = "The object invoked has disconnected from its clients.";

// Takes over fd, which Close or the destructor closes. The connection must be owned by a
// shared_ptr from the start, because ReadObject, Exchange and others call shared_from_this.
std::shared_ptr<Connection> Connection::Adopt(int fd, std::string name) {
  return std::shared_ptr<Connection>(new Connection(fd, std::move(name)));
}

Connection::Connection(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

// Closes just the descriptor; the onClose_ hook is run by Close alone.
Connection::~Connection() {
  if (fd_ >= 0) ::close(fd_);
}

void Connection::Close() {
  if (fd_ < 0) return;
  // Keeps the connection alive to the end of this function, since the hook or a dying object may
  // drop the last other reference. Unlike shared_from_this, lock() gives null instead of throwing
  // when no owner is left.
  auto self = weak_from_this().lock();
  // The hook is taken out before it runs, so a Close from inside it does not run it again. Such a
  // Close may have done all the work, hence the second test of fd_.
  if (auto onClose = std::move(onClose_)) {
    onClose_ = nullptr;
    onClose();
    if (fd_ < 0) return;
  }
  ::close(fd_);
  // From here IsOpen-style tests on fd_ fail, and with proxies_ emptied a proxy released by a
  // dying object finds no entry and sends nothing.
  fd_ = -1;
  proxies_.clear();
  handleOf_.clear();
  ObjectPtr root = std::move(root_);
  auto objects = std::move(objects_);
  objects_.clear();
  // The objects go here, after the table is consistent: their destructors may
  // release proxies of this connection.
}

void Connection::RaiseUnavailable() const { throw Error(errServerUnavailable, name_); }

// Sends one message whole or undoes its effect on the handle tables. WriteObject lists each handle
// it writes in marshalled_, and the references are counted only after the bytes have gone. If
// build throws, nothing was sent and the connection stays usable; if sending fails, it is closed,
// as the peer may hold half a message.
bool Connection::Send(const std::function<void(Writer&)>& build) {
  marshalled_.clear();
  auto rollback = [this] {
    for (uint64_t h : marshalled_) {
      auto it = objects_.find(h);
      // An object with references is already known to the peer from an earlier message and has to
      // stay; only those this message introduced go.
      if (it != objects_.end() && it->second.refs == 0) {
        handleOf_.erase(it->second.object.get());
        objects_.erase(it);
      }
    }
    marshalled_.clear();
  };
  // The texts of the values written stay where they are until sent: build
  // writes only what lives through this call.
  Writer w = Writer::Borrowing();
  std::vector<std::string_view> pieces;
  try {
    build(w);
    pieces = w.Pieces();
  } catch (...) {
    rollback();
    throw;
  }
  size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  if (!SendPieces(pieces)) {
    rollback();
    Close();
    return false;
  }
  bytesSent_ += size;
  // Counted once per appearance: an object written twice in one message gets 2, as the reader's
  // proxy entry does.
  for (uint64_t h : marshalled_) ++objects_[h].refs;
  marshalled_.clear();
  return true;
}

// Sends the pieces without joining them, at most 64 per call, and resumes after a partial send.
// With pieces of 4 and 10 bytes and 9 bytes taken, next becomes 1 and done 5, so the next round
// starts at byte 5 of the second piece.
bool Connection::SendPieces(const std::vector<std::string_view>& pieces) {
  constexpr size_t kBatch = 64;
  size_t next = 0, done = 0;  // the first piece not wholly sent, and how much of it went
  while (next < pieces.size()) {
    if (fd_ < 0) return false;
    iovec batch[kBatch];
    size_t count = 0;
    for (size_t i = next; i < pieces.size() && count < kBatch; ++i, ++count) {
      const size_t skip = i == next ? done : 0;
      batch[count].iov_base = const_cast<char*>(pieces[i].data() + skip);
      batch[count].iov_len = pieces[i].size() - skip;
    }
    msghdr m{};
    m.msg_iov = batch;
    m.msg_iovlen = count;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE, which
    // would by default end the process.
    ssize_t n = ::sendmsg(fd_, &m, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    size_t sent = size_t(n);
    while (next < pieces.size() && sent >= pieces[next].size() - done) {
      sent -= pieces[next].size() - done;
      done = 0;
      ++next;
    }
    done += sent;
  }
  return true;
}

// A proxy of this same connection goes back as the peer's own handle, so the peer gets its object
// and not a proxy for a proxy. Anything else is a local object, proxies of other connections
// included.
void Connection::WriteObject(Writer& w, const ObjectPtr& o) {
  if (!o) {
    w.U8(uint8_t(ObjectRef::Nothing));
    return;
  }
  if (auto* p = dynamic_cast<RemoteObject*>(o.get()); p && p->Connection().get() == this) {
    w.U8(uint8_t(ObjectRef::Receiver));
    w.U64(p->Handle());
    return;
  }
  uint64_t h;
  // An object keeps one handle while it is in the table, so the peer sees one identity. The raw
  // pointer is a valid key because objects_ holds the object.
  if (auto it = handleOf_.find(o.get()); it != handleOf_.end()) {
    h = it->second;
  } else {
    h = nextHandle_++;
    objects_[h] = Local{o, 0};
    handleOf_[o.get()] = h;
  }
  marshalled_.push_back(h);
  w.U8(uint8_t(ObjectRef::Sender));
  w.U64(h);
  w.Str(o->ClassName());
}

ObjectPtr Connection::ReadObject(Reader& r) {
  switch (ObjectRef(r.U8())) {
    case ObjectRef::Nothing: return nullptr;
    case ObjectRef::Sender: {
      uint64_t h = r.U64();
      std::string className = r.Str();
      Proxy& e = proxies_[h];
      if (auto p = e.proxy.lock()) {
        // The sender counted this appearance as well; the sum goes back in one Release.
        ++e.refs;
        return p;
      }
      auto p = std::make_shared<RemoteObject>(shared_from_this(), h, std::move(className));
      e = Proxy{p, 1};
      return p;
    }
    case ObjectRef::Receiver: {
      auto it = objects_.find(r.U64());
      // An Error rather than a ProtocolError: HandleCall answers it with a fault and HandleReply
      // fails the one call.
      if (it == objects_.end()) throw Error(errDisconnected, name_, kDisconnectedText);
      return it->second.object;
    }
  }
  throw ProtocolError("unknown object reference");
}

// Does nothing while a live proxy holds the entry. The Release states how many references were
// received, not merely that the proxy is gone, because the peer may have sent the handle again
// meanwhile: if it counts 3 and 2 are released, its object stays.
void Connection::ProxyReleased(uint64_t handle) {
  auto it = proxies_.find(handle);
  if (it == proxies_.end() || !it->second.proxy.expired()) return;
  uint64_t refs = it->second.refs;
  proxies_.erase(it);
  Send([&](Writer& w) {
    w.U8(uint8_t(MessageType::Release));
    w.U64(handle);
    w.U64(refs);
  });
}

Connection::Answer Connection::Exchange(uint64_t handle, std::string_view name, DispId id, MemberKind kind,
                                       size_t byRef, const std::function<void(Writer&)>& writeArgs) {
  auto self = shared_from_this();
  if (!IsOpen()) RaiseUnavailable();
  uint64_t callId = nextCall_++;
  // The number of by-reference arguments is noted before sending; HandleReply checks the answer
  // against it.
  pending_[callId].byRef = byRef;
  bool sent;
  try {
    sent = Send([&](Writer& w) {
      w.U8(uint8_t(MessageType::Call));
      w.U64(callId);
      w.U64(handle);
      w.U8(uint8_t(kind));
      if (name.empty()) {
        w.U8(uint8_t(MemberBy::Id));
        w.I32(id);
      } else {
        w.U8(uint8_t(MemberBy::Name));
        w.Str(name);
      }
      writeArgs(w);
    });
  } catch (...) {
    pending_.erase(callId);
    throw;
  }
  // Calls of the peer are served while this one waits.
  const auto answered = [this, callId] {
    auto it = pending_.find(callId);
    return !IsOpen() || it == pending_.end() || it->second.done;
  };
  // Serving a call here can start another Exchange deeper in the stack, and that one may read this
  // call's answer. The answer then waits in pending_ until control is back here.
  while (sent && !pending_[callId].done) {
    if (!IsOpen()) break;
    if (wait_) {
      Wait wait = wait_;  // the wait may end the connection and its hook
      wait(fd_, answered);
      // The wait may have handled messages itself. With the answer already in, HandleOne would
      // block for a message that need not come.
      if (answered()) continue;
    }
    HandleOne();
  }
  Answer a = std::move(pending_[callId]);
  pending_.erase(callId);
  // Decided by the answer, not by the connection: one that arrived before the close still counts.
  if (!a.done) RaiseUnavailable();
  if (a.error) throw *a.error;
  return a;
}

Variant Connection::Call(uint64_t handle, std::string_view name, DispId id, MemberKind kind, Args& args,
                         const ByRef& byRef) {
  size_t count = 0;
  for (size_t i = 0; i < args.size(); ++i) count += byRef(i) ? 1 : 0;
  Answer a = Exchange(handle, name, id, kind, count, [&](Writer& w) { WriteArgs(w, args, *this, byRef); });
  // The answer holds just the by-reference arguments, in order. If arguments 0 and 2 are by
  // reference, a.args[0] goes to args[0] and a.args[1] to args[2]. When the call fails, Exchange
  // throws first and args stay unchanged.
  size_t back = 0;
  for (size_t i = 0; i < args.size(); ++i)
    if (byRef(i)) args[i] = std::move(a.args[back++]);
  return std::move(a.result);
}

Variant Connection::CallWithValues(uint64_t handle, std::string_view name, MemberKind kind,
                                   const std::vector<ValueArg>& args) {
  return std::move(Exchange(handle, name, 0, kind, 0, [&](Writer& w) { WriteValueArgs(w, args, *this); }).result);
}

bool Connection::ReadExact(char* p, size_t n) {
  while (n) {
    ssize_t got = ::recv(fd_, p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer has shut down its side; it is treated like an error.
    if (got <= 0) return false;
    p += got;
    n -= size_t(got);
  }
  return true;
}

// Returns false when the stream ends or fails, and throws when the length is out of range. The
// buffer is never shrunk here, so size, not frame.size(), tells where the message ends.
bool Connection::ReadFrame(std::string& frame, size_t& size, size_t& holeAt, std::string& hole) {
  char head[kFrameHeader];
  if (!ReadExact(head, sizeof head)) return false;
  uint32_t n = 0;
  // Least significant byte first: 0x2C, 0x01 and then zeros give 300. The cast to uint8_t keeps
  // bytes above 127 from being sign-extended.
  for (size_t i = 0; i < kFrameHeader; ++i) n |= uint32_t(uint8_t(head[i])) << (8 * i);
  if (n == 0 || n > kMaxFrame) throw ProtocolError("bad frame length");
  // The room grows as the bytes come, so a length alone allocates little;
  // what an earlier frame left is used again.
  constexpr size_t kChunk = 1 << 20;
  auto readInto = [this](std::string& into, size_t from, size_t to) {
    for (size_t have = from; have < to;) {
      const size_t want = std::min(to, have + kChunk);
      if (into.size() < want) into.resize(want);
      if (!ReadExact(into.data() + have, want - have)) return false;
      have = want;
    }
    return true;
  };
  // The first bytes tell whether a long value comes; it is read straight
  // into a string of its own, which the message's reader hands over.
  constexpr size_t kHead = 256;
  const size_t first = std::min<size_t>(n, kHead);
  if (!readInto(frame, 0, first)) return false;
  size_t at = 0, length = 0;
  if (n > first && FindLongValue(std::string_view(frame.data(), first), n, at, length)) {
    // For n = 3,000,000 with a value of 2,999,900 bytes at 40, the first 256 bytes hold 216 of the
    // value. These are copied, the rest is read into hole, and the 60 bytes after the value are
    // read to frame from 40 on, which leaves a message of 100 bytes.
    const size_t early = first - at;  // bytes of the value among the first ones
    hole.resize(std::min(length, std::max(early, kChunk)));
    std::memcpy(hole.data(), frame.data() + at, early);
    if (!readInto(hole, early, length)) return false;
    if (!readInto(frame, at, n - length)) return false;
    holeAt = at;
    size = n - length;
  } else {
    if (!readInto(frame, first, n)) return false;
    size = n;
  }
  bytesReceived_ += kFrameHeader + n;
  return true;
}

void Connection::HandleOne() {
  // A buffer for each message being handled, one inside another.
  const size_t level = reading_;
  // Each buffer is held by pointer, so that a nested message growing frames_ does not move the
  // string that outer readers still point into.
  if (frames_.size() <= level) frames_.push_back(std::make_unique<std::string>());
  std::string& frame = *frames_[level];
  struct Depth {
    size_t& n;
    explicit Depth(size_t& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(reading_);
  // The next message reuses the room at the two outer levels, up to a size;
  // deeper or longer messages give theirs back.
  struct Trim {
    std::string& frame;
    bool keep;
    ~Trim() {
      constexpr size_t kKept = 8u << 20;
      if (!keep || frame.size() > kKept) std::string().swap(frame);
    }
  } trim{frame, level < 2};
  try {
    size_t size = 0, holeAt = std::string::npos;
    std::string hole;
    if (!ReadFrame(frame, size, holeAt, hole)) return Close();
    const std::string_view message(frame.data(), size);
    if (holeAt == std::string::npos) {
      Reader r(message);
      Handle(r);
    } else {
      Reader r(message, holeAt, hole);
      Handle(r);
    }
  } catch (const std::exception&) {
    // A malformed message: the peer does not follow the format.
    Close();
  }
}

void Connection::Handle(Reader& r) {
  auto type = MessageType(r.U8());
  switch (type) {
    case MessageType::Root: {
      if (rootCame_) throw ProtocolError("second root object");
      Variant v = ReadVariant(r, *this);
      r.End();
      // IsObject also holds for Nothing, so a null root is not refused here.
      if (!v.IsObject()) throw ProtocolError("root is no object");
      rootCame_ = true;
      root_ = v.Object();
      return;
    }
    case MessageType::Call: return HandleCall(r);
    case MessageType::Return:
    case MessageType::Fault: return HandleReply(r, type);
    case MessageType::Release: return HandleRelease(r);
  }
  throw ProtocolError("unknown message");
}

void Connection::HandleCall(Reader& r) {
  // Read first, so that a failure in the arguments can still be answered under its number.
  uint64_t callId = r.U64();
  uint64_t handle = r.U64();
  MemberKind kind = ReadMemberKind(r);
  auto by = MemberBy(r.U8());
  std::string name;
  DispId id = 0;
  if (by == MemberBy::Name) name = r.Str();
  else if (by == MemberBy::Id) id = r.I32();
  else throw ProtocolError("unknown member reference");
  Args args;
  std::vector<bool> byRef;
  try {
    args = ReadArgs(r, *this, &byRef);
    r.End();
  } catch (const Error& e) {
    return ReplyError(callId, e);  // an argument names an object that is gone
  }
  auto it = objects_.find(handle);
  if (it == objects_.end()) return ReplyError(callId, Error(errDisconnected, name_, kDisconnectedText));
  // Each call served inside another uses more of the stack; past the limit the caller gets error
  // 28, "Out of stack space", and the connection goes on.
  if (serving_ >= kMaxServedDepth) return ReplyError(callId, Error(28, name_));
  ObjectPtr target = it->second.object;  // the peer may release it during the call
  Variant result;
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(serving_);
  // What the object throws becomes a fault for the caller. If it escaped to HandleOne, it would be
  // taken for a malformed message and close the connection.
  try {
    result = by == MemberBy::Id ? target->Invoke(id, kind, args) : target->Invoke(name, kind, args);
  } catch (const Error& e) {
    return ReplyError(callId, e);
  } catch (const std::bad_alloc&) {
    return ReplyError(callId, Error(errOutOfMemory, name_));
  } catch (const std::exception& e) {
    return ReplyError(callId, Error(51, name_, e.what()));
  } catch (...) {
    return ReplyError(callId, Error(51, name_));
  }
  Reply(callId, result, args, byRef);
}

void Connection::Reply(uint64_t callId, const Variant& result, const Args& args, const std::vector<bool>& byRef) {
  // When a value cannot be written, Send has sent nothing and restored the tables, so a fault can
  // still answer the same call.
  try {
    Send([&](Writer& w) {
      w.U8(uint8_t(MessageType::Return));
      w.U64(callId);
      WriteVariant(w, result, *this);
      WriteByRefArgs(w, args, byRef, *this);
    });
  } catch (const Error& e) {
    ReplyError(callId, e);  // a value that cannot travel
  }
}

void Connection::ReplyError(uint64_t callId, const Error& e) {
  auto fault = [&](const Error& x) {
    return [&](Writer& w) {
      w.U8(uint8_t(MessageType::Fault));
      w.U64(callId);
      w.I32(x.Number());
      w.Str(x.Source());
      w.Str(x.Description());
      w.Str(x.HelpFile());
      w.I32(x.HelpContext());
    };
  };
  // If the fault itself cannot be written, a short one with standard text goes instead, since the
  // caller is waiting for an answer.
  try {
    Send(fault(e));
  } catch (const Error&) {
    Send(fault(Error(errOutOfMemory, name_)));
  }
}

void Connection::HandleReply(Reader& r, MessageType type) {
  uint64_t callId = r.U64();
  auto it = pending_.find(callId);
  // Each call is answered once; a second answer, or one to an unknown number, breaks the protocol.
  if (it == pending_.end() || it->second.done) throw ProtocolError("answer to no call");
  Answer a;
  a.byRef = it->second.byRef;
  a.done = true;
  if (type == MessageType::Return) {
    try {
      a.result = ReadVariant(r, *this);
      a.args = ReadArgs(r, *this);
      r.End();
      if (a.args.size() != a.byRef)
        throw ProtocolError("answer with other arguments than the call passed by reference");
    } catch (const Error& e) {
      // Parts read before the failure are dropped, and the waiting Exchange throws the error.
      a.result = Variant();
      a.args.clear();
      a.error = e;
    }
  } else {
    int32_t number = r.I32();
    std::string source = r.Str();
    std::string description = r.Str();
    std::string helpFile = r.Str();
    int32_t helpContext = r.I32();
    r.End();
    a.error = Error(number, std::move(source), std::move(description), std::move(helpFile), helpContext);
  }
  // Left under its number, as the Exchange that waits for it may be further up the stack.
  pending_[callId] = std::move(a);
}

void Connection::HandleRelease(Reader& r) {
  uint64_t handle = r.U64();
  uint64_t count = r.U64();
  r.End();
  auto it = objects_.find(handle);
  if (it == objects_.end()) return;
  if (count < it->second.refs) {
    it->second.refs -= count;
    return;
  }
  // The object is kept until the function ends, so its destructor runs when both tables no longer
  // know it.
  ObjectPtr gone = std::move(it->second.object);
  handleOf_.erase(gone.get());
  objects_.erase(it);
}

// Blocks until the connection closes, handling one message after another.
void Connection::Serve(ObjectPtr root) {
  auto self = shared_from_this();
  Offer(std::move(root));
  while (IsOpen()) HandleOne();
}

void Connection::Offer(ObjectPtr root) {
  auto self = shared_from_this();
  if (!IsOpen()) return;
  Send([&](Writer& w) {
    w.U8(uint8_t(MessageType::Root));
    WriteVariant(w, Variant(std::move(root)), *this);
  });
}

ObjectPtr Connection::TakeRoot() {
  auto self = shared_from_this();
  while (!rootCame_) {
    if (!IsOpen()) RaiseUnavailable();
    HandleOne();
  }
  // The root is handed out once: rootCame_ stays true, so a later call returns null without
  // waiting.
  return std::move(root_);
}

// Handles what has arrived without waiting for a new message, though HandleOne blocks until one
// that has begun is complete. A hang-up also makes poll return, and the failed read then closes
// the connection, so the result tells whether it is still open.
bool Connection::ServeAvailable() {
  auto self = shared_from_this();
  while (IsOpen()) {
    pollfd p{fd_, POLLIN, 0};
    int n = ::poll(&p, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    HandleOne();
  }
  return IsOpen();
}

}  // namespace automation::remote
