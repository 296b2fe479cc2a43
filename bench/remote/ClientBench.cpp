// The client library against a runvale3 process it started, beside a raw
// round trip of the same bytes over the same kind of socket to a process
// that only reads the request and writes a reply of the same size back:
// x_raw is what a call of the calling program costs over what moving its
// bytes between two processes costs (1 is as fast).
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Paired.h"
#include "RawSocket.h"
#include "automation/remote/Connection.h"
#include "runtime/client/Client.h"

namespace {

using automation::Variant;

using bench::RecvAll;
using bench::SendAll;

// A process at the other end of a socket pair that reads each frame whole
// (a 32-bit length, then that many bytes, the first four of which give the
// size of the reply) and answers with a frame of that size.
class RawPeer {
 public:
  RawPeer() {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) throw std::runtime_error("socketpair");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(sv[0]);
      Serve(sv[1]);
      ::_exit(0);
    }
    ::close(sv[1]);
    fd_ = sv[0];
  }
  ~RawPeer() {
    ::close(fd_);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
  }
  // Sizes of the whole frames, headers included, as a connection counts them.
  void Prepare(size_t request, size_t reply) {
    request = std::max<size_t>(request, 8);
    reply = std::max<size_t>(reply, 4);
    request_.assign(request, 'q');
    reply_.assign(reply, '\0');
    const uint32_t length = uint32_t(request - 4), answer = uint32_t(reply);
    std::memcpy(request_.data(), &length, 4);
    std::memcpy(request_.data() + 4, &answer, 4);
  }
  void RoundTrip() {
    if (!SendAll(fd_, request_.data(), request_.size()) || !RecvAll(fd_, reply_.data(), reply_.size()))
      throw std::runtime_error("raw peer gone");
  }

 private:
  static void Serve(int fd) {
    std::string in, out;
    char head[4];
    while (RecvAll(fd, head, 4)) {
      uint32_t length;
      std::memcpy(&length, head, 4);
      if (in.size() < length) in.resize(length);
      if (!RecvAll(fd, in.data(), length)) break;
      uint32_t reply;
      std::memcpy(&reply, in.data(), 4);
      if (out.size() < reply) out.resize(reply, 'r');
      const uint32_t back = reply - 4;
      std::memcpy(out.data(), &back, 4);
      if (!SendAll(fd, out.data(), reply)) break;
    }
    ::close(fd);
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string request_, reply_;
};

// One runvale3 and one raw peer for the whole run.
struct Peers {
  Peers() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    raw = std::make_unique<RawPeer>();
    app = runvale::client::Application::Create();
    view = app->View();
  }
  std::unique_ptr<RawPeer> raw;
  std::shared_ptr<runvale::client::Application> app;
  std::shared_ptr<runvale::client::View> view;
};

Peers& ThePeers() {
  static Peers peers;
  return peers;
}

// Every iteration times one call and then one raw round trip of the call's
// request and reply sizes, so that both see the same load of the machine;
// x_raw is the median call over the median round trip.
void RunCall(benchmark::State& state, const std::function<void()>& call, int64_t bytes = 0) {
  using Clock = std::chrono::steady_clock;
  Peers& peers = ThePeers();
  automation::remote::Connection& connection = *peers.app->Connection();
  const uint64_t sent = connection.BytesSent(), received = connection.BytesReceived();
  call();
  const size_t request = connection.BytesSent() - sent, reply = connection.BytesReceived() - received;
  peers.raw->Prepare(request, reply);
  peers.raw->RoundTrip();

  std::vector<double> own, bare;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    call();
    const auto t1 = Clock::now();
    peers.raw->RoundTrip();
    const auto t2 = Clock::now();
    own.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    bare.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    state.SetIterationTime(own.back() / 1e9);
  }
  const double ownNs = bench::Median(own), rawNs = bench::Median(bare);
  state.counters["request_bytes"] = double(request);
  state.counters["reply_bytes"] = double(reply);
  state.counters["call_us"] = ownNs / 1e3;
  state.counters["raw_us"] = rawNs / 1e3;
  if (bytes) {
    state.counters["MB/s"] = double(bytes) / ownNs * 1e3;
    state.counters["raw_MB/s"] = double(bytes) / rawNs * 1e3;
  }
  state.counters["x_raw"] = ownNs / rawNs;
}

constexpr int64_t kText = 1 << 20;
constexpr int32_t kValues = 100000;

const std::string& Text1MB() {
  static const std::string text(kText, 'p');
  return text;
}

Variant Numbers100k() {
  std::vector<Variant> values;
  values.reserve(kValues);
  for (int32_t i = 0; i < kValues; ++i) values.emplace_back(i);
  return Variant(automation::SafeArray::FromVector(std::move(values)));
}

// A call that carries nothing: the version the runtime gives.
void BM_ClientVersion(benchmark::State& state) {
  RunCall(state, [] { benchmark::DoNotOptimize(ThePeers().app->Version()); });
}

// A 1 MB text into the runtime and back, as a long RulesFile.
void BM_ClientSetRulesFile1MB(benchmark::State& state) {
  RunCall(state, [] { ThePeers().app->setRulesFile(Text1MB()); }, kText);
}

void BM_ClientRulesFile1MB(benchmark::State& state) {
  ThePeers().app->setRulesFile(Text1MB());
  RunCall(state, [] { benchmark::DoNotOptimize(ThePeers().app->RulesFile()); }, kText);
}

// 100,000 numbers into the page view and back, as HelpContextID takes them.
void BM_ClientSetHelpContextID100k(benchmark::State& state) {
  const Variant numbers = Numbers100k();
  RunCall(state, [&] { ThePeers().view->setHelpContextID(numbers); }, int64_t(kValues) * 4);
}

void BM_ClientHelpContextID100k(benchmark::State& state) {
  ThePeers().view->setHelpContextID(Numbers100k());
  RunCall(state, [] { benchmark::DoNotOptimize(ThePeers().view->HelpContextID()); }, int64_t(kValues) * 4);
}

}  // namespace

BENCHMARK(BM_ClientVersion)->UseManualTime();
BENCHMARK(BM_ClientSetRulesFile1MB)->UseManualTime();
BENCHMARK(BM_ClientRulesFile1MB)->UseManualTime();
BENCHMARK(BM_ClientSetHelpContextID100k)->UseManualTime();
BENCHMARK(BM_ClientHelpContextID100k)->UseManualTime();
