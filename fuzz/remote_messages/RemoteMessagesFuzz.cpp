// Messages from a peer: the bytes are what the other end of a connection
// sends to a served object, which answers, calls back and raises.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <thread>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/remote/Connection.h"

using namespace automation;

namespace {

// The object offered to the peer. Its methods return values, change their arguments in place, call
// an object the peer passed in, raise errors and hold references past the call.
class Served : public Dispatch {
 public:
  std::vector<ObjectPtr> kept;
  const MemberTable& Members() const override {
    static const MemberTable t =
        MemberBuilder<Served>()
            .method("Echo", 1, [](Served&, Args& a) { return a.empty() ? Variant() : a[0]; })
            .method("Swap", 2,
                    [](Served&, Args& a) {
                      Arg(a, 1);
                      std::swap(a[0], a[1]);
                      return Variant();
                    })
            .method("Ask", 3,
                    [](Served&, Args& a) {
                      // The question travels in an argument list of its own; after the call its
                      // element, which the callee may have changed, replaces the object in a[0].
                      Args question{OptArg(a, 1)};
                      Variant answer = ObjectAs<Dispatch>(Arg(a, 0))->Invoke("Answer", MemberKind::Method, question);
                      a[0] = question[0];
                      return answer;
                    })
            .method("Fail", 4, [](Served&, Args& a) -> Variant { Raise(CLng(OptArg(a, 0, 5)), "Served"); })
            .method("Keep", 5,
                    [](Served& s, Args& a) {
                      s.kept.push_back(ObjectAs<Dispatch>(Arg(a, 0)));
                      return Variant(int32_t(s.kept.size()));
                    })
            .build();
    return t;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small enough to sit in the socket's buffer before the server reads.
  if (size > 65536) return 0;
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return 0;
  // The whole input is queued before the server starts; shutting down the write side then lets the
  // server meet end of stream after the last byte, while replies can still come back.
  if (size && ::send(sv[1], data, size, MSG_NOSIGNAL) != ssize_t(size)) __builtin_trap();
  ::shutdown(sv[1], SHUT_WR);
  // Takes the replies off the socket so that the server cannot block on a full buffer. The loop
  // ends when recv returns zero or an error.
  std::thread drain([fd = sv[1]] {
    char buf[65536];
    while (::recv(fd, buf, sizeof buf, 0) > 0) {}
  });
  auto connection = remote::Connection::Adopt(sv[0], "Fuzz");
  auto served = std::make_shared<Served>();
  connection->Serve(served);
  // Serve must leave the connection closed: the drain thread sees end of stream only when the
  // other end is gone, and the join below waits for that.
  if (connection->IsOpen()) __builtin_trap();
  served->kept.clear();  // it may keep itself
  // Joined before the descriptor is closed, because the thread is still reading from it until
  // then.
  drain.join();
  ::close(sv[1]);
  return 0;
}
