// Action lists, page headers and rules lines from outside: each input line
// is run as an action list, put on the heading, and shown as a page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "runtime/Model.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/tests/Fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  runvale::testing::Running run;
  run.document().AddStream(
      runvale::Model::kRulesStream,
      "BEGIN\r\n1,,A,,,,NUMBOX,$a,^0-99\r\n2,\"1,3\",Name,,,,STRINGBOX\r\n3,,C,,,,COMMAND\r\n" + input + "\r\n\r\n");
  run.document().AddStream("\\Databases\\Cars", "Name,Price\r\nFord,1\r\nAudi,2\r\n");
  try {
    run.model().Init();
  } catch (const automation::Error&) {}
  runvale::RulesInterpreterC rules(run.services);
  run.history->Push();
  for (const std::string& line : runvale::testing::MemoryDocument::SplitLines(input)) {
    try {
      rules.ActionParser(line);
    } catch (const automation::Error&) {}
    try {
      rules.HeadingParser(line);
    } catch (const automation::Error&) {}
  }
  for (int16_t group = 1; group <= 4; ++group) {
    try {
      rules.InterpretGroup(group);
    } catch (const automation::Error&) {}
  }
  while (!run.history->IsEmpty()) {
    try {
      run.history->Pop();
    } catch (const automation::Error&) {
      break;
    }
  }
  return 0;
}
