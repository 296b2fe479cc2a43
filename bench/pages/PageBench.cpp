// One Next onto a page that lists a selector of n rows, on real (offscreen)
// widgets: in the page heading, in a list and in a combo box. Building the
// page should grow linearly with the rows.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "ledgro/CLedgro.h"
#include "forms/qt/QtWindowSystem.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/View.h"
#include "runtime/frmView.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_pages";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void Write(ledgro::CLedgro& doc, const std::string& stream, const std::vector<std::string>& lines) {
  auto files = doc.CFilesIO();
  files->Load(stream);
  for (const std::string& line : lines) files->PutLine(line);
  files->CloseLoadedFile();
}

// A wizard whose first page says little and whose second one shows the
// selector "Rows" of n rows as the page's line of controls puts it.
std::string MakeWizard(int64_t n, const std::string& page) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench_pages_" + std::to_string(::getpid()) + ".rvq")).string();
  std::vector<std::string> rows{"Name,Number"};
  for (int64_t i = 0; i < n; ++i) rows.push_back("Row " + std::to_string(100000 + i) + "," + std::to_string(i));
  ledgro::CLedgro doc;
  doc.NewFile();
  doc.setDocTitle("Rows");
  Write(doc, "\\DecisionTreeData\\Basic\\RulesFile",
        {"BEGIN", "1,,Start,,0,Press Next.,INFO,!GO 2", "2,,Rows,,0," + page, ""});
  Write(doc, "\\Databases\\Rows", rows);
  std::filesystem::remove(path);
  doc.SaveToPath(path);
  doc.setDirty(false);
  doc.CloseFile();
  return path;
}

// Times a click on Next from the first page to the page, with the events
// the window gets from it; going back is not timed.
void NextOntoPage(benchmark::State& state, const std::string& page) {
  App();
  forms_qt::Install();
  const std::string file = MakeWizard(state.range(0), page);
  {
    auto app = runvale::Application::Create();
    app->setRulesFile(file);
    app->StartWizard();
    app->Controller()->NextPage();
    QApplication::processEvents();
    auto& form = std::dynamic_pointer_cast<runvale::View>(app->View())->Form();
    for (auto _ : state) {
      form.cmdNav[runvale::frmView::NavNext]->UserClick();
      QApplication::processEvents();
      state.PauseTiming();
      form.cmdNav[runvale::frmView::NavBack]->UserClick();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    app->AbortWizard();
  }
  QApplication::processEvents();
  forms_qt::Uninstall();
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}

void BM_NextOntoHeadingList(benchmark::State& state) { NextOntoPage(state, "\"These rows: <<Rows>>\",INFO,!GO G0"); }
void BM_NextOntoList(benchmark::State& state) { NextOntoPage(state, "Pick a row.,DLIST,$Row,^<<Rows>>,!GO G0"); }
void BM_NextOntoCombo(benchmark::State& state) { NextOntoPage(state, "Pick a row.,DCOMBO,$Row,^<<Rows>>,!GO G0"); }

#define PAGE_BENCHMARK(b) \
  BENCHMARK(b)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
PAGE_BENCHMARK(BM_NextOntoHeadingList);
PAGE_BENCHMARK(BM_NextOntoList);
PAGE_BENCHMARK(BM_NextOntoCombo);

}  // namespace
