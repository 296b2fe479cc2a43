// Calls of an object served over a socket pair by a thread, beside a raw
// round trip of the same bytes over another socket pair: x_raw is what a
// call costs over what moving its bytes costs.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "automation/Conversions.h"
#include "automation/remote/Connection.h"

using namespace automation;

namespace {

// Keeps the last value assigned, as a property of the runtime does.
class Served : public Dispatch {
 public:
  Variant value;
  const MemberTable& Members() const override {
    static const MemberTable t = MemberBuilder<Served>()
                                     .method("Add", 1, [](Served&, Args& a) { return Add(Arg(a, 0), Arg(a, 1)); })
                                     .let("Value", 2,
                                          [](Served& s, Args& a) {
                                            s.value = std::move(a.at(0));
                                            return Variant();
                                          })
                                     .build();
    return t;
  }
};

std::pair<int, int> SocketPair() {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) throw std::runtime_error("socketpair");
  return {sv[0], sv[1]};
}

bool SendAll(int fd, const char* p, size_t n) {
  while (n) {
    ssize_t done = ::send(fd, p, n, MSG_NOSIGNAL);
    if (done <= 0) return false;
    p += done;
    n -= size_t(done);
  }
  return true;
}

bool RecvAll(int fd, char* p, size_t n) {
  while (n) {
    ssize_t got = ::recv(fd, p, n, 0);
    if (got <= 0) return false;
    p += got;
    n -= size_t(got);
  }
  return true;
}

// A served object and the caller's proxy of it.
class ServedPair {
 public:
  ServedPair() {
    auto [a, b] = SocketPair();
    server_ = std::thread([fd = a] { remote::Connection::Adopt(fd, "Server")->Serve(std::make_shared<Served>()); });
    caller = remote::Connection::Adopt(b, "Caller");
    root = caller->TakeRoot();
  }
  ~ServedPair() {
    root.reset();
    caller->Close();
    server_.join();
  }
  std::shared_ptr<remote::Connection> caller;
  ObjectPtr root;

 private:
  std::thread server_;
};

// The same exchange without the calls: a frame of the request's size goes
// over, is read whole, and a frame of the reply's size comes back.
class RawPair {
 public:
  RawPair(size_t request, size_t reply) : request_(request, 'q'), reply_(reply, '\0') {
    auto [a, b] = SocketPair();
    fd_ = b;
    const uint32_t length = uint32_t(request - 4);
    std::memcpy(request_.data(), &length, 4);
    server_ = std::thread([fd = a, reply] {
      std::string in, out(reply, 'r');
      uint32_t n = uint32_t(reply - 4);
      std::memcpy(out.data(), &n, 4);
      char head[4];
      while (RecvAll(fd, head, 4)) {
        uint32_t len;
        std::memcpy(&len, head, 4);
        in.resize(len);
        if (!RecvAll(fd, in.data(), len) || !SendAll(fd, out.data(), out.size())) break;
      }
      ::close(fd);
    });
  }
  ~RawPair() {
    ::shutdown(fd_, SHUT_WR);
    server_.join();
    ::close(fd_);
  }
  void RoundTrip() {
    SendAll(fd_, request_.data(), request_.size());
    RecvAll(fd_, reply_.data(), reply_.size());
  }

 private:
  std::string request_;
  std::string reply_;
  int fd_;
  std::thread server_;
};

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The median over batches of raw round trips of these sizes, in ns each.
double RawNs(size_t request, size_t reply, int perBatch) {
  RawPair raw(request, reply);
  for (int i = 0; i < perBatch; ++i) raw.RoundTrip();
  std::vector<double> batches;
  for (int b = 0; b < 15; ++b) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < perBatch; ++i) raw.RoundTrip();
    batches.push_back(NsSince(start) / perBatch);
  }
  std::sort(batches.begin(), batches.end());
  return batches[batches.size() / 2];
}

void RunCall(benchmark::State& state, MemberKind kind, const char* name, Args args, int rawBatch) {
  ServedPair pair;
  auto call = [&] { return pair.root->Invoke(name, kind, args); };
  const uint64_t sent = pair.caller->BytesSent(), received = pair.caller->BytesReceived();
  call();
  const size_t request = pair.caller->BytesSent() - sent, reply = pair.caller->BytesReceived() - received;
  const double rawNs = RawNs(request, reply, rawBatch);

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(call());
  const double ownNs = NsSince(start) / double(std::max<int64_t>(int64_t(state.iterations()), 1));
  state.counters["request_bytes"] = double(request);
  state.counters["reply_bytes"] = double(reply);
  state.counters["raw_ns"] = rawNs;
  state.counters["x_raw"] = ownNs / rawNs;
}

void BM_SmallCall(benchmark::State& state) {
  RunCall(state, MemberKind::Method, "Add", {Variant(int32_t(2)), Variant(int32_t(3))}, 2000);
}

// A 1 MB text assigned to a property, as a long RulesFile path or heading.
void BM_LetText1MB(benchmark::State& state) {
  RunCall(state, MemberKind::PropertyLet, "Value", {Variant(std::string(1 << 20, 'x'))}, 20);
}

// An array of 100,000 numbers assigned to a property, as HelpContextID takes one.
void BM_LetArray100k(benchmark::State& state) {
  std::vector<Variant> values;
  values.reserve(100000);
  for (int32_t i = 0; i < 100000; ++i) values.emplace_back(i);
  RunCall(state, MemberKind::PropertyLet, "Value", {Variant(SafeArray::FromVector(std::move(values)))}, 20);
}

}  // namespace

BENCHMARK(BM_SmallCall)->UseRealTime();
BENCHMARK(BM_LetText1MB)->UseRealTime();
BENCHMARK(BM_LetArray100k)->UseRealTime();
