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

#include "RawSocket.h"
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
                                     .get("Value", 2, [](Served& s, Args&) { return s.value; })
                                     .build();
    return t;
  }
};

std::pair<int, int> SocketPair() {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) throw std::runtime_error("socketpair");
  return {sv[0], sv[1]};
}

using bench::RecvAll;
using bench::SendAll;

// A served object and the caller's proxy of it.
class ServedPair {
 public:
  explicit ServedPair(Variant value = Variant()) {
    auto [a, b] = SocketPair();
    auto served = std::make_shared<Served>();
    served->value = std::move(value);
    server_ =
        std::thread([fd = a, served = std::move(served)] { remote::Connection::Adopt(fd, "Server")->Serve(served); });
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Every iteration times one call and then one raw round trip of the call's
// request and reply sizes, so that both see the same load of the machine;
// x_raw is the median call over the median round trip.
void RunCall(benchmark::State& state, MemberKind kind, const char* name, Args args, Variant served = Variant()) {
  using Clock = std::chrono::steady_clock;
  ServedPair pair(std::move(served));
  auto call = [&] { return pair.root->Invoke(name, kind, args); };
  const uint64_t sent = pair.caller->BytesSent(), received = pair.caller->BytesReceived();
  call();
  const size_t request = pair.caller->BytesSent() - sent, reply = pair.caller->BytesReceived() - received;
  RawPair raw(request, reply);
  raw.RoundTrip();

  std::vector<double> own, bare;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(call());
    const auto t1 = Clock::now();
    raw.RoundTrip();
    const auto t2 = Clock::now();
    own.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    bare.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    state.SetIterationTime(own.back() / 1e9);
  }
  const double ownNs = Median(own), rawNs = Median(bare);
  state.counters["request_bytes"] = double(request);
  state.counters["reply_bytes"] = double(reply);
  state.counters["call_ns"] = ownNs;
  state.counters["raw_ns"] = rawNs;
  state.counters["x_raw"] = ownNs / rawNs;
}

void BM_SmallCall(benchmark::State& state) {
  RunCall(state, MemberKind::Method, "Add", {Variant(int32_t(2)), Variant(int32_t(3))});
}

// A 1 MB text assigned to a property, as a long RulesFile path or heading.
void BM_LetText1MB(benchmark::State& state) {
  RunCall(state, MemberKind::PropertyLet, "Value", {Variant(std::string(1 << 20, 'x'))});
}

// An array of 100,000 numbers assigned to a property, as HelpContextID takes one.
Variant Numbers100k() {
  std::vector<Variant> values;
  values.reserve(100000);
  for (int32_t i = 0; i < 100000; ++i) values.emplace_back(i);
  return Variant(SafeArray::FromVector(std::move(values)));
}

void BM_LetArray100k(benchmark::State& state) { RunCall(state, MemberKind::PropertyLet, "Value", {Numbers100k()}); }

// The same values read back: the answer carries them.
void BM_GetText1MB(benchmark::State& state) {
  RunCall(state, MemberKind::PropertyGet, "Value", {}, Variant(std::string(1 << 20, 'x')));
}

void BM_GetArray100k(benchmark::State& state) { RunCall(state, MemberKind::PropertyGet, "Value", {}, Numbers100k()); }

}  // namespace

BENCHMARK(BM_SmallCall)->UseManualTime();
BENCHMARK(BM_LetText1MB)->UseManualTime();
BENCHMARK(BM_LetArray100k)->UseManualTime();
BENCHMARK(BM_GetText1MB)->UseManualTime();
BENCHMARK(BM_GetArray100k)->UseManualTime();
