// One end of an automation connection to another process over a stream
// socket. Objects passed to the peer are kept in this side's object table
// under a handle until the peer releases them; objects the peer passes become
// RemoteObject proxies. While a call waits for its answer the connection goes
// on serving the peer's calls, so either side may call back into the other.
// A connection is used from one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/remote/Wire.h"

namespace automation::remote {

class RemoteObject;

// The peer is gone: "The remote server machine does not exist or is unavailable".
constexpr int32_t errServerUnavailable = 462;
// A call reached a handle this side does not hold (any more).
constexpr int32_t errDisconnected = int32_t(0x80010108);
extern const char* const kDisconnectedText;
// Calls of the peer served one inside another at the most; the next one
// raises 28 "Out of stack space".
constexpr int kMaxServedDepth = 128;

class Connection final : public std::enable_shared_from_this<Connection>, private ObjectMarshal {
 public:
  // Takes over fd, a connected stream socket. name is the source of the
  // errors that the connection itself raises.
  static std::shared_ptr<Connection> Adopt(int fd, std::string name = "Automation");
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& Name() const { return name_; }
  bool IsOpen() const { return fd_ >= 0; }
  // The socket, for waiting on it in an event loop; -1 once closed.
  int Fd() const { return fd_; }
  // Ends the connection: this side's objects are released and every pending
  // and later call raises 462.
  void Close();
  // Called once as the connection closes, whatever ends it (Close, the peer
  // gone while a call waits or a message is read), before the socket goes.
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  // What a call does while it waits for its answer, before each message it
  // reads: wait(fd, answered) returns once the socket has bytes to read or
  // answered() holds (a call served meanwhile may have read the answer), so
  // that a program with windows keeps them painted. Without one the call
  // blocks in the read.
  using Wait = std::function<void(int fd, const std::function<bool()>& answered)>;
  void setWait(Wait wait) { wait_ = std::move(wait); }

  // Offers root to the peer and serves its calls until the connection drops.
  void Serve(ObjectPtr root);
  // Offers root to the peer without waiting; an event loop then serves the
  // peer's calls through ServeAvailable.
  void Offer(ObjectPtr root);
  // Takes the object the peer offers, waiting for it and serving calls
  // meanwhile; Nothing once taken. Raises 462 when the connection drops first.
  ObjectPtr TakeRoot();
  // Handles the messages that have come, without waiting for more. False once
  // the connection is closed.
  bool ServeAvailable();

  // How many of this side's objects the peer holds.
  size_t ObjectCount() const { return objects_.size(); }
  // Bytes of the frames sent and received so far, their headers included.
  uint64_t BytesSent() const { return bytesSent_; }
  uint64_t BytesReceived() const { return bytesReceived_; }

  // A call of the peer's object handle; by dispatch id when name is empty.
  // The callee's changes to the arguments passed by reference come back
  // into args; the others are sent only.
  Variant Call(uint64_t handle, std::string_view name, DispId id, MemberKind kind, Args& args, const ByRef& byRef);
  // A call whose arguments all go by value, sent from where they are: they
  // stay alive and unchanged until it returns.
  Variant CallWithValues(uint64_t handle, std::string_view name, MemberKind kind, const std::vector<ValueArg>& args);
  // A proxy of handle is gone.
  void ProxyReleased(uint64_t handle);

 private:
  Connection(int fd, std::string name);

  struct Local {
    ObjectPtr object;
    uint64_t refs = 0;
  };
  struct Proxy {
    std::weak_ptr<RemoteObject> proxy;
    uint64_t refs = 0;  // times the peer sent it while this proxy lived
  };
  struct Answer {
    size_t byRef = 0;  // arguments the answer carries back
    bool done = false;
    Variant result;
    Args args;
    std::optional<Error> error;
  };

  // Sends a call whose arguments writeArgs writes (byRef of them come back)
  // and waits for its answer, serving the peer's calls meanwhile; raises
  // the callee's error or 462.
  Answer Exchange(uint64_t handle, std::string_view name, DispId id, MemberKind kind, size_t byRef,
                  const std::function<void(Writer&)>& writeArgs);

  void WriteObject(Writer& w, const ObjectPtr& o) override;
  ObjectPtr ReadObject(Reader& r) override;

  // Sends the message that build writes; false when the connection is closed
  // or drops. Objects marshalled into it count as held by the peer only once
  // it is sent.
  bool Send(const std::function<void(Writer&)>& build);
  bool SendPieces(const std::vector<std::string_view>& pieces);
  // Reads n bytes into p; false when the peer is gone first.
  bool ReadExact(char* p, size_t n);
  // Reads the next frame's message into frame's first size bytes; a long
  // value that comes first (FindLongValue) goes into hole instead, and
  // holeAt says where it was.
  bool ReadFrame(std::string& frame, size_t& size, size_t& holeAt, std::string& hole);
  // Reads and handles one message; a drop or a malformed message closes.
  void HandleOne();
  void Handle(Reader& r);
  void HandleCall(Reader& r);
  void HandleReply(Reader& r, MessageType type);
  void HandleRelease(Reader& r);
  void Reply(uint64_t callId, const Variant& result, const Args& args, const std::vector<bool>& byRef);
  void ReplyError(uint64_t callId, const Error& e);
  [[noreturn]] void RaiseUnavailable() const;

  int fd_;
  std::string name_;
  std::function<void()> onClose_;
  Wait wait_;
  uint64_t nextHandle_ = 1;
  uint64_t nextCall_ = 1;
  int serving_ = 0;  // calls of the peer being served, one inside another
  std::unordered_map<uint64_t, Local> objects_;
  std::unordered_map<const Dispatch*, uint64_t> handleOf_;
  std::vector<uint64_t> marshalled_;
  std::unordered_map<uint64_t, Proxy> proxies_;
  std::unordered_map<uint64_t, Answer> pending_;
  bool rootCame_ = false;
  ObjectPtr root_;
  std::vector<std::unique_ptr<std::string>> frames_;
  size_t reading_ = 0;  // messages being handled, one inside another
  uint64_t bytesSent_ = 0;
  uint64_t bytesReceived_ = 0;
};

}  // namespace automation::remote
