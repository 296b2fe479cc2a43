// A compiled wizard from outside: the rules text and the selector streams
// are loaded into a model, then every loaded selector is killed and sorted
// with expressions taken from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "runtime/Model.h"
#include "runtime/tests/Fakes.h"

// Sections of the input are separated by a form feed: the rules text, then
// selector streams, then the KILL and SORT expressions (one a line).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections;
  size_t start = 0;
  for (;;) {
    size_t end = input.find('\f', start);
    sections.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  runvale::testing::Running run;
  run.Push();
  run.document().AddStream(runvale::Model::kRulesStream, sections[0]);
  const std::string expressions = sections.size() > 2 ? sections.back() : std::string("PRICE > 3\nNAME;True");
  for (size_t k = 1; k + 1 < sections.size() || (k == 1 && sections.size() == 2); ++k)
    run.document().AddStream("\\Databases\\List" + std::to_string(k), sections[k]);
  try {
    run.model().Init();
  } catch (const automation::Error&) {
    // A rules text the model rejects still leaves its selectors to load.
    run.model().LoadKillList();
  }
  auto lists = run.model().KillList();
  const auto lines = runvale::testing::MemoryDocument::SplitLines(expressions);
  for (int16_t i = 1; i <= lists->Count(); ++i) {
    auto list = lists->Item(i);
    for (const std::string& line : lines) {
      try {
        list->Kill(line);
      } catch (const automation::Error&) {}
      try {
        list->Sort(line);
      } catch (const automation::Error&) {}
    }
    try {
      (void)lists->GetList(list->Name()->Value() + ":" + (list->ColumnCount() > 1 ? list->Criteria(1) : "x"));
    } catch (const automation::Error&) {
      // A numeric column name is a column index, which may be out of range.
    }
  }
  return 0;
}
