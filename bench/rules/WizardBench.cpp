// A whole wizard through the headless application, page view and page host:
// 5,000 decisions and a selector "Cars" of n ten-column rows. StartWizard,
// a Next whose page runs KILL Cars:PRICE > 25000, and the Back that undoes
// it, each beside a plain baseline over the same text:
//   StartWizard  vs splitting the same lines into fields with memchr;
//   Next, Back   vs filtering the already split rows by PRICE.
// Every round runs the baseline beside the wizard's step, so that both see
// the same machine; x_baseline is the median of the wizard's times over
// the median of the baseline's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Paired.h"
#include "ledgro/CLedgro.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/KillListManager.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/frmView.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kDecisions = 5000;

std::vector<std::string> RulesLines() {
  std::vector<std::string> lines{"BEGIN"};
  lines.push_back("1,,Cheap,,0,\"Which cars?\",CHECK,$Only cheap ones,!KILL Cars:PRICE > 25000,!GO 2");
  for (int64_t i = 2; i <= kDecisions; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0: lines.push_back(n + ",,Check" + n + ",,,,CHECK,$Tick,!GO " + std::to_string(i + 1)); break;
      case 1: lines.push_back(n + ",\"" + n + "\",Size" + n + ",,12,Header,NUMBOX,$Count,^3-9,!SET [[A]]=1"); break;
      default: lines.push_back(n + ",,Colour" + n + ",,,,LIST,^Red,^Blue,?help"); break;
    }
  }
  lines.push_back("");
  return lines;
}

// The criteria line and rows ten columns wide: a name, numbers and texts;
// about half of the prices are above 25000.
std::vector<std::string> CarLines(int64_t rows) {
  static const char* const colours[] = {"Red", "Blue", "Green", "Black"};
  static const char* const makes[] = {"Ford", "Audi", "Saab", "Fiat", "Opel"};
  std::vector<std::string> lines{"Name,Price,Color,Doors,Seats,Power,Make,Weight,Year,Rating"};
  for (int64_t i = 0; i < rows; ++i)
    lines.push_back("Car" + std::to_string(i) + "," + std::to_string((i * 7919) % 50000) + "," + colours[i % 4] + "," +
                    std::to_string(2 + i % 3) + "," + std::to_string(4 + i % 4) + "," + std::to_string(60 + i % 200) +
                    "," + makes[i % 5] + "," + std::to_string(900 + i % 700) + "," + std::to_string(1990 + i % 30) +
                    "," + std::to_string(i % 10));
  return lines;
}

void WriteStream(ledgro::CLedgro& doc, const std::string& stream, const std::vector<std::string>& lines) {
  auto files = doc.CFilesIO();
  files->Load(stream);
  for (const std::string& line : lines) files->PutLine(line);
  files->CloseLoadedFile();
}

// A compiled wizard file of the rules and a selector of rows, made once per
// row count and removed at exit.
class WizardFile {
 public:
  static const std::string& Path(int64_t rows) {
    static std::map<int64_t, WizardFile> files;
    auto it = files.find(rows);
    if (it == files.end()) it = files.emplace(rows, WizardFile(rows)).first;
    return it->second.path_;
  }
  WizardFile(WizardFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ~WizardFile() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }

 private:
  explicit WizardFile(int64_t rows)
      : path_((std::filesystem::temp_directory_path() /
               ("wizardbench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(rows) + ".rvq"))
                  .string()) {
    ledgro::CLedgro doc;
    doc.NewFile();
    doc.setDocTitle("Cars");
    WriteStream(doc, "\\DecisionTreeData\\Basic\\RulesFile", RulesLines());
    WriteStream(doc, "\\Databases\\Cars", CarLines(rows));
    doc.SaveToPath(path_);
    doc.setDirty(false);
    doc.CloseFile();
  }
  std::string path_;
};

// A served wizard on the file, not yet started.
struct Wizard {
  explicit Wizard(int64_t rows) : app(runvale::Application::Create()) { app->setRulesFile(WizardFile::Path(rows)); }
  ~Wizard() {
    if (app->Controller()) app->AbortWizard();
  }
  void Start() {
    app->StartWizard();
    if (!app->Started()) throw std::runtime_error("the wizard did not start");
  }
  // Shows the first page.
  void FirstPage() { app->Controller()->NextPage(); }
  void Press(int16_t nav) {
    std::dynamic_pointer_cast<runvale::View>(app->View())->Form().cmdNav[size_t(nav)]->UserClick();
  }
  int16_t Current() const { return app->Model()->CurrentDecision(); }
  int16_t Cars() const { return app->Model()->KillList()->KillList("Cars")->Count(); }

  std::shared_ptr<runvale::Application> app;
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The lines of a stream as the file holds them, CR LF ended.
std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

using Rows = std::vector<std::vector<std::string>>;

// Lines split at CR LF, fields at tabs and commas, every field copied.
Rows PlainSplit(std::string_view text) {
  Rows rows;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!eol) eol = end;
    const char* stop = eol > p && eol[-1] == '\r' ? eol - 1 : eol;
    auto& fields = rows.emplace_back();
    const char* f = p;
    for (const char* c = p; c <= stop; ++c)
      if (c == stop || *c == ',' || *c == '\t') {
        fields.emplace_back(f, size_t(c - f));
        f = c + 1;
      }
    p = eol + 1;
  }
  return rows;
}

using Items = std::vector<std::shared_ptr<std::vector<std::string>>>;

// The selector's rows split once, each held by a pointer as the list holds
// its items.
Items ParsedItems(std::string_view cars) {
  Rows parsed = PlainSplit(cars);
  Items items;
  for (size_t i = 1; i < parsed.size(); ++i)
    items.push_back(std::make_shared<std::vector<std::string>>(std::move(parsed[i])));
  return items;
}

// The rows kept and removed by PRICE > 25000.
void Filter(const Items& items) {
  Items kept, removed;
  kept.reserve(items.size());
  for (const auto& item : items) (std::strtod((*item)[1].c_str(), nullptr) > 25000 ? removed : kept).push_back(item);
  benchmark::DoNotOptimize(kept.data());
  benchmark::DoNotOptimize(removed.data());
}

// The medians of the wizard's and the baseline's times of every round.
class Rounds {
 public:
  explicit Rounds(benchmark::State& state) : state_(state) {}
  // Times f as the round's wizard step.
  template <class F>
  void Wizard(F f) {
    const auto start = Clock::now();
    f();
    ours_.push_back(Seconds(start));
    state_.SetIterationTime(ours_.back());
  }
  template <class F>
  void Baseline(F f) {
    const auto start = Clock::now();
    f();
    theirs_.push_back(Seconds(start));
  }
  ~Rounds() {
    const double base = bench::Median(theirs_);
    state_.counters["x_baseline"] = base > 0 ? bench::Median(ours_) / base : 0;
    state_.counters["rows"] = double(state_.range(0));
    state_.SetComplexityN(state_.range(0));
  }

 private:
  benchmark::State& state_;
  std::vector<double> ours_, theirs_;
};

void BM_StartWizard(benchmark::State& state) {
  const std::string rules = Text(RulesLines());
  const std::string cars = Text(CarLines(state.range(0)));
  Rounds rounds(state);
  for (auto _ : state) {
    // The baseline first, so that both start from the heap the round before
    // left.
    rounds.Baseline([&] {
      Rows r = PlainSplit(rules);
      Rows c = PlainSplit(cars);
      benchmark::DoNotOptimize(r.data());
      benchmark::DoNotOptimize(c.data());
    });
    Wizard w(state.range(0));
    rounds.Wizard([&] { w.Start(); });
    if (w.Cars() != state.range(0)) state.SkipWithError("the selector was not loaded whole");
  }
}

// Next on the first page: its answer, the KILL and the second page.
void BM_NextWithKill(benchmark::State& state) {
  const Items items = ParsedItems(Text(CarLines(state.range(0))));
  Wizard w(state.range(0));
  w.Start();
  w.FirstPage();
  const int16_t all = w.Cars();
  Rounds rounds(state);
  for (auto _ : state) {
    rounds.Wizard([&] { w.Press(runvale::frmView::NavNext); });
    if (w.Current() != 2 || w.Cars() >= all || w.Cars() == 0) state.SkipWithError("the KILL did not run");
    rounds.Baseline([&] { Filter(items); });
    w.Press(runvale::frmView::NavBack);
  }
}

// Back from the second page: the KILL undone and the first page again.
void BM_BackOverKill(benchmark::State& state) {
  const Items items = ParsedItems(Text(CarLines(state.range(0))));
  Wizard w(state.range(0));
  w.Start();
  w.FirstPage();
  const int16_t all = w.Cars();
  Rounds rounds(state);
  for (auto _ : state) {
    w.Press(runvale::frmView::NavNext);
    rounds.Wizard([&] { w.Press(runvale::frmView::NavBack); });
    if (w.Current() != 1 || w.Cars() != all) state.SkipWithError("Back did not restore the selector");
    rounds.Baseline([&] { Filter(items); });
  }
}

void BM_BaselineSplit(benchmark::State& state) {
  const std::string rules = Text(RulesLines());
  const std::string cars = Text(CarLines(state.range(0)));
  for (auto _ : state) {
    Rows r = PlainSplit(rules);
    Rows c = PlainSplit(cars);
    benchmark::DoNotOptimize(r.data());
    benchmark::DoNotOptimize(c.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_BaselineFilter(benchmark::State& state) {
  const Items items = ParsedItems(Text(CarLines(state.range(0))));
  for (auto _ : state) Filter(items);
  state.SetComplexityN(state.range(0));
}

void Rows4(benchmark::internal::Benchmark* b) {
  for (int64_t n : {2000, 5000, 10000, 20000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StartWizard)->Apply(Rows4)->UseManualTime()->Complexity(benchmark::oN);
// Each round of these also runs the step that is not timed (a Back, a Next),
// so they run a fixed number of rounds.
BENCHMARK(BM_NextWithKill)->Apply(Rows4)->UseManualTime()->Iterations(30)->Complexity(benchmark::oN);
BENCHMARK(BM_BackOverKill)->Apply(Rows4)->UseManualTime()->Iterations(30)->Complexity(benchmark::oN);
BENCHMARK(BM_BaselineSplit)->Apply(Rows4)->Complexity(benchmark::oN);
BENCHMARK(BM_BaselineFilter)->Apply(Rows4)->Complexity(benchmark::oN);

}  // namespace
