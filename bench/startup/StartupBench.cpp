// The designer's start as a user meets it: the real pwqdesigner started on
// a display of its own (Xvfb), from its start until its main window shows,
// and its resident memory 1 s later; beside it the same for a bare Qt main
// window built beside the benchmark. The counters give both and the ratios
// (the designer's over the bare window's: 1.3 at most is the goal).
// PW_BENCH_DESIGNER names another build of the designer to measure instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool quiet = true) {
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) throw std::runtime_error("cannot start " + args[0]);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Ends a program with SIGTERM, and with SIGKILL when it is still there after
// 5 s (a designer whose start waits on its first dialog ends only after it).
void End(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  Wait(pid);
}

// A display of our own, on the first free number from 150.
struct Display {
  pid_t server = -1;
  std::string name;
  Display() {
    for (int n = 150; n < 250 && server < 0; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      name = ":" + std::to_string(n);
      server = Spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
      for (int i = 0; i < 200 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (server < 0) throw std::runtime_error("no display");
  }
  ~Display() {
    ::kill(server, SIGTERM);
    Wait(server);
  }
};

// Whether a window with this title shows on the display.
bool Shown(const Display& d, const std::string& title) {
  const pid_t p = Spawn({"xdotool", "search", "--onlyvisible", "--name", title}, {"DISPLAY=" + d.name});
  const int status = Wait(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long ResidentKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

struct Start {
  double seconds = 0;
  double megabytes = 0;
};

// Starts the program, waits for its window, measures, ends it with SIGTERM.
Start Measure(const Display& d, const std::string& program, const std::string& title, const fs::path& home) {
  std::vector<std::string> env = {"DISPLAY=" + d.name,
                                  "HOME=" + home.string(),
                                  "XDG_CONFIG_HOME=" + (home / "config").string(),
                                  "XDG_STATE_HOME=" + (home / "state").string(),
                                  "XDG_CACHE_HOME=" + (home / "cache").string(),
                                  "XDG_RUNTIME_DIR=" + (home / "run").string(),
                                  "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
  const auto t0 = Clock::now();
  const pid_t pid = Spawn({program}, env);
  bool shown = false;
  for (int i = 0; i < 6000 && !shown; ++i) {
    shown = Shown(d, title);
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto t1 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Start s;
  s.seconds = std::chrono::duration<double>(t1 - t0).count();
  s.megabytes = double(ResidentKiB(pid)) / 1024.0;
  End(pid);
  if (!shown) throw std::runtime_error(program + " showed no window");
  return s;
}

// A user's folders where the designer ran before: no tutorial at its start.
fs::path UserFolders(const std::string& name) {
  const fs::path home = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(home);
  for (const char* sub : {"config/pathwise", "state", "cache", "run"}) fs::create_directories(home / sub);
  ::chmod((home / "run").c_str(), 0700);
  std::ofstream(home / "config/pathwise/registry")
      << "[HKEY_CURRENT_USER]\n[HKEY_CURRENT_USER\\SOFTWARE]\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora Corporation]\n"
         "[HKEY_CURRENT_USER\\SOFTWARE\\Velmora Corporation\\pwqDesigner]\nNoGSRun=1\nRegistryDataSet=1\n";
  return home;
}

// The designer built beside the benchmark, or another build of it named by
// PW_BENCH_DESIGNER (to compare two builds).
std::string Designer() {
  const char* other = std::getenv("PW_BENCH_DESIGNER");
  return other && *other ? other : PW_DESIGNER;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_DesignerStart(benchmark::State& state) {
  Display display;
  const fs::path designerHome = UserFolders("pw_bench_designer"), bareHome = UserFolders("pw_bench_bare");
  std::vector<double> times, bareTimes, rss, bareRss;
  for (auto _ : state) {
    const Start ours = Measure(display, Designer(), "Pathwise Designer", designerHome);
    const Start floor = Measure(display, PW_BARE_WINDOW, "Bare Main Window", bareHome);
    times.push_back(ours.seconds), bareTimes.push_back(floor.seconds);
    rss.push_back(ours.megabytes), bareRss.push_back(floor.megabytes);
    state.SetIterationTime(ours.seconds);
  }
  fs::remove_all(designerHome);
  fs::remove_all(bareHome);
  state.counters["start_s"] = Median(times);
  state.counters["bare_start_s"] = Median(bareTimes);
  state.counters["start_ratio"] = Median(bareTimes) > 0 ? Median(times) / Median(bareTimes) : 0;
  state.counters["rss_MB"] = Median(rss);
  state.counters["bare_rss_MB"] = Median(bareRss);
  state.counters["rss_ratio"] = Median(bareRss) > 0 ? Median(rss) / Median(bareRss) : 0;
}
BENCHMARK(BM_DesignerStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
