// Any text as a typed selector name and as an imported file's name: the
// rule keeps or refuses it, and an imported name always keeps the rule, so
// that its stream lies directly inside "\Databases\".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "automation/Conversions.h"
#include "selectors/SelectorNames.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::set<std::string> taken = {"CARS", "CARS1", "EXTERNAL1", "SSS1"};
  const designer::NameTaken isTaken = [&](const std::string& n) { return taken.count(automation::UCase(n)) > 0; };

  const std::string problem = designer::NameProblem(text, isTaken);
  if (problem.empty()) {
    Check(!text.empty() && text.size() <= designer::kMaxSelectorName);
    Check(text.find_first_of("\\/:!") == std::string::npos);
    Check(!isTaken(text));
  }

  const std::string name = designer::ImportName(text, isTaken);
  if (name.empty()) return 0;
  Check(designer::NameProblem(name, isTaken).empty());
  // One element directly inside "\Databases\": no separator, no way up.
  const std::string path = "\\Databases\\" + name;
  Check(path.find('\\', 11) == std::string::npos);
  return 0;
}
