// The designer's command bars: 49 bands with about 400 placements of tools.
// Setting enabled and checked on every placement and recalculating the
// layout, on the model alone and shown on a Qt main window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "forms/CommandBars.h"
#include "forms/Form.h"

#ifdef PW_BENCH_QT
#include <QApplication>

#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/QtWindowSystem.h"
#endif

namespace {

using namespace forms;

// The main window's bands in order: "/" a separator, "a-b" a run of tool
// numbers, a name a tool of number 6000 and above.
struct BandDef {
  const char* name;
  int16_t type;
  // Blank-separated tokens, read left to right by AddDesign. An empty string, as for mnuContext,
  // gives a band with no tools.
  const char* tools;
};
// A number may stand on several bands: 101 is on both mnuFile and barStandard, and each mention
// becomes a placement of its own.
const BandDef kBands[] = {
    {"mnuChildDoc", cbMenuBar, "100 200 300 400 500 600 700"},
    {"mnuFile", cbMenu,
     "101 102 103 / 104 105 / 106 107 108 114 / 1323 140 / 120 130 miFMRUSep 150 / 109 miUpdateSep miFileUpdate"},
    {"mnuEdit", cbMenu, "201 202 / 203 204 205 / 206 207 208 / 209 210 211 / 213 / 212"},
    {"mnuView", cbMenu, "301 302 303 304 / 305 306 307 308 309 314 / 350 351 / 310 miVZoom / 330 / 340"},
    {"mnuInsert", cbMenu, "401 402 / 403"},
    {"mnuFormat", cbMenu, "501 508 / 504 505 506 / 507 / 509 510 511 / 512 / 513"},
    {"mnuHelp", cbMenu, "701 702 703 704 / 710"},
    {"barStandard", cbToolbar,
     "101 102 104 / 106 107 108 / 330 / 1303 1302 / 201 202 / 203 204 205 / 209 210 211 / 121 901 401 402 403 / 701 "
     "704"},
    {"barFormat", cbToolbar, "502 503 / 504 505 506 / 507 / 509 510 511 / 512"},
    {"sb", cbStatusBar, "miStatus ccrpProgress1 tInsertStatus tCAPSStatus tNUMStatus tDate"},
    {"mnuContext", cbMenu, ""},
    {"mnuWindow", cbMenu, "601 602 603 604 605"},
    {"barTaskbar", cbToolbar, "miTaskbarWindowList"},
    {"mnuMain", cbMenuBar, "100 200 300 1300 600 700"},
    {"mnuPreview", cbMenuBar, ""},
    {"barCriteriaList", cbToolbar, "901 912 902 903 / 904 905 906 / 907 908 / 913 914"},
    {"barDecisionTree", cbToolbar,
     "1001 1010 1002 1009 1003 1004 1005 1006 1007 1008 / 1020 1021 / 1030-1045 1050-1055 1101 1102 / 1060"},
    {"mnuCriteria", cbMenu, "901 912 902 903 / 904 905 906 / 907 908 / 913 914"},
    {"mnuCriteriaListMain", cbMenuBar, "100 200 300 1300 900 600 700"},
    {"barDTLine", cbToolbar, "1150 1151 1152"},
    {"barDTSize", cbToolbar, "1153 1154 1155"},
    {"barControls", cbToolbar, "1130-1145"},
    {"mnuDecisionTree", cbMenu,
     "1001 1010 1002 1009 1003 1004 1005 1006 1007 1008 / 1020 1021 / 1900 1901 1902 1101 1102 / 1060"},
    {"mnuDecisionTreeMain", cbMenuBar, "100 200 300 1300 1000 600 700"},
    {"mnuControls", cbMenu, "miCTLToolbar / 1130-1145"},
    {"mnuDTLine", cbMenu, "miLineToolbar / 1150 1151 1152"},
    {"mnuDTSize", cbMenu, "miSizeToolbar / 1153 1154 1155"},
    {"barProject", cbPane, "frmProject"},
    {"mnuZoom", cbMenu, "311 312 313 miVZoomScreen"},
    {"mnuZoomScreen", cbMenu, "320 321 322 323"},
    {"barProperties", cbPane, "frmProperties"},
    {"barThumbNail", cbPane, "frmThumbNail"},
    {"mnuProject", cbMenu, "1301 1323 140 1303 1302 1309 / 1304 1305 1308 1307 1306 / 901 913 902 914 903"},
    {"mnuProjPicPopup", cbPopup, "1304 1305 1308 1307 1306"},
    {"mnuProjCLPopup", cbPopup, "901 913 912 902 914 903"},
    {"mnuCompile", cbMenu, "1320 1324 / 1321 1322"},
    {"barDecisionValues", cbPane, "frmDecisionValues"},
    {"barFind", cbPane, "frmFind"},
    {"mnuDTEntityPopup", cbPopup, "203 204 / 1022 / 1023 / 1900 1902 / 214 / 1400 1401"},
    {"mnuDTPopup", cbPopup, "1024 205"},
    {"mnuUpdate", cbMenu, "180 181 182 183"},
    {"mnuImport", cbMenu, "1304 913 123"},
    {"mnuExport", cbMenu, "1307 914 133"},
    {"mnuRecent", cbMenu, "110 111 112 113"},
    {"barCLValues", cbPane, "frmCLValues"},
    {"barLog", cbPane, "frmLog"},
    {"barPreview", cbPane, "frmPreview"},
    {"barCtlPreview", cbPane, "frmCtlPreview"},
    {"mnuWizards", cbMenu, "1401 1400 1402"},
};

// One counter runs on through all the bands, so separators and named tools share the numbers from
// 6000 up and none is given twice. In mnuFile the four "/" before miFMRUSep take 6000 to 6003,
// miFMRUSep takes 6004, the next "/" 6005, miUpdateSep 6006 and miFileUpdate 6007. Inserting a
// token therefore shifts the number of each later separator or name.
void AddDesign(CommandBars& ab) {
  int32_t next = 6000;
  for (const auto& def : kBands) {
    Band& band = ab.AddBand(def.name, def.type);
    std::istringstream in(def.tools);
    for (std::string t; in >> t;) {
      if (t == "/") {
        band.AddTool(next++, "miSep", cbSeparator);
      } else if (t[0] >= '0' && t[0] <= '9') {
        const size_t dash = t.find('-');
        // Without a dash, substr(0, npos) is the whole token and the range holds one number: "901"
        // gives 901 to 901. "1030-1045" splits into 1030 and 1045, both ends included, so 16
        // tools. Only the first character was checked for a digit; std::stoi throws if no number
        // follows a dash.
        const int from = std::stoi(t.substr(0, dash)),
                  to = dash == std::string::npos ? from : std::stoi(t.substr(dash + 1));
        for (int id = from; id <= to; ++id) band.AddTool(id).setCaption("Tool " + std::to_string(id));
      } else {
        // rfind with position 0 can match only at the start, so this is a prefix test: frmProject
        // becomes a custom tool, miStatus a label.
        const bool hosts = t.rfind("frm", 0) == 0 || t == "ccrpProgress1";
        band.AddTool(next++, t, hosts ? cbCustom : cbLabel).setCaption(t);
      }
    }
  }
}

// Sets enabled and checked on every placement, then recalculates.
void SetAll(CommandBars& ab, bool enabled, bool checked) {
  for (const auto& band : ab.AllBands())
    for (const auto& tool : band->Tools()) {
      tool->setEnabled(enabled);
      tool->setChecked(checked);
    }
  // Called once per pass, after the last setter, so a pass costs two setter calls per placement
  // plus one explicit layout.
  ab.RecalcLayout();
}

// Sums band by band, so a number placed on two bands counts twice.
size_t Placements(const CommandBars& ab) {
  size_t n = 0;
  for (const auto& band : ab.AllBands()) n += size_t(band->Tools().Count());
  return n;
}

void BM_ModelSetEveryPlacement(benchmark::State& state) {
  CommandBars ab;
  AddDesign(ab);
  bool flip = false;
  for (auto _ : state) {
    // The values differ from the previous pass each time, true then false, so no pass merely
    // repeats what the tools already hold.
    flip = !flip;
    SetAll(ab, flip, flip);
  }
  state.counters["bands"] = double(ab.AllBands().size());
  state.counters["placements"] = double(Placements(ab));
}
BENCHMARK(BM_ModelSetEveryPlacement)->Unit(benchmark::kMicrosecond);

// The same two values on each pass: after the first, the setters are handed what the tools were
// last given, which shows the cost of a pass that changes nothing.
void BM_ModelSetEveryPlacementUnchanged(benchmark::State& state) {
  CommandBars ab;
  AddDesign(ab);
  for (auto _ : state) SetAll(ab, true, false);
  state.counters["placements"] = double(Placements(ab));
}
BENCHMARK(BM_ModelSetEveryPlacementUnchanged)->Unit(benchmark::kMicrosecond);

#ifdef PW_BENCH_QT
QApplication& App() {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so all three are
  // static rather than locals.
  static int argc = 1;
  static char name[] = "bench_forms";
  static char* argv[] = {name, nullptr};
  // Built on the first call and never deleted, since a process may hold only one QApplication;
  // later benchmarks get the same one. The platform variable is set before the constructor reads
  // it, and the 0 leaves a value already in the environment in force.
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The bars on a shown main window.
struct Shown {
  Form form;
  // Must stay below form, whose Add creates it: members are initialised in order of declaration.
  // Both exist before the constructor body runs.
  std::shared_ptr<CommandBars> bars = form.Add<CommandBars>("abQTD");
  Shown() {
    // Qt needs its application object before any widget is made, so this precedes Install and
    // Show.
    App();
    forms_qt::Install();
    AddDesign(*bars);
    form.setClientSize(12000, 9000);
    form.Show();
    // Delivers the events that showing the window has queued, so that they don't fall into the
    // timed loop.
    QApplication::processEvents();
  }
  // The body runs before the members are destroyed, so form and bars are still alive here. Events
  // left by the unloading are delivered while the window system is still installed; Uninstall
  // comes last.
  ~Shown() {
    form.Unload();
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
};

void BM_MirrorSetEveryPlacementUnchanged(benchmark::State& state) {
  Shown shown;
  // After SkipWithError the loop below runs no iterations and the benchmark is reported as an
  // error, so a form without a mirror can't pass for a fast one.
  if (!forms_qt::MirrorOfBars(*shown.bars)) state.SkipWithError("the bars are not shown");
  for (auto _ : state) SetAll(*shown.bars, true, false);
  state.counters["placements"] = double(Placements(*shown.bars));
}
BENCHMARK(BM_MirrorSetEveryPlacementUnchanged)->Unit(benchmark::kMicrosecond);

// The counterpart on a shown window of BM_ModelSetEveryPlacement, with the same flipping; the
// difference between the two times is what the shown bars add. Building and showing the window
// happen before the loop and are not timed.
void BM_MirrorSetEveryPlacement(benchmark::State& state) {
  Shown shown;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    SetAll(*shown.bars, flip, flip);
  }
}
BENCHMARK(BM_MirrorSetEveryPlacement)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
