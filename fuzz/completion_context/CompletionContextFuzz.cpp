// Any line, caret and trigger through the completion's context analysis:
// byte 0 picks the caret, byte 1 is the character typed there, byte 2 the
// compile target; the rest is the line, up to a NUL, then decision names,
// one per line. The analysis ends, reads each selector at most once per
// offer, asks nothing of a design it does not hold, and gives the same
// offer twice; the design (a read-only source) is never written.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "decisiondialogs/EditCompletion.h"
#include "decisiondialogs/tests/CompletionFakes.h"
#include "model/MGlobals.h"

namespace {

// Every selector of the design read at most once by one offer.
void ReadOnce(const designer::test::FakeCompletionSource& source) {
  for (const auto& [name, count] : source.reads)
    if (count > 1) std::abort();
}

bool SameOffer(const designer::CompletionOffer& a, const designer::CompletionOffer& b) {
  return a.popup == b.popup && a.items == b.items && a.closeWhenEmpty == b.closeWhenEmpty && a.names == b.names &&
         a.openQuote == b.openQuote && a.numeric == b.numeric && a.hint == b.hint && a.hideHint == b.hideHint;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  designer::LoadKeywords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);
  const size_t nul = input.find('\0');
  std::string line(input.substr(0, nul));
  designer::test::FakeCompletionSource source;
  source.selectors = {"Parts", "Fruits"};
  source.streams = {{"Fruits", {"Name,Price", "Apple,3", "\"Pe,ar\"\t4", ""}}};
  source.fileType = data[2] % 5;
  int16_t type = 0;
  for (size_t start = nul == std::string_view::npos ? input.size() : nul + 1; start < input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    source.decisions.push_back({std::string(input.substr(start, end - start)),
                                int16_t(type % 16),
                                {"^Fruits", "^fruits", "^Missing", "^10", "!GO x", "^"}});
    ++type;
    start = end + 1;
  }
  source.decisions.push_back({"Colour", 2, {"^Red", "^Blue"}});
  source.decisions.push_back({"Age", 7, {}});

  // The character typed at the caret (byte 0 picks it, past the end too).
  const int32_t caret = int32_t(data[0]) - 8;
  const size_t at = caret < 0 ? 0 : std::min(line.size(), size_t(caret));
  line.insert(at, 1, char(data[1]));
  const int32_t col = caret < 0 ? caret : int32_t(at) + 1;

  (void)designer::WordBeforeCaret(line, col);
  (void)designer::StartsContext(int16_t(data[1]));
  const designer::CompletionOffer first = designer::ContextOffer(line, col, source);
  ReadOnce(source);
  source.reads.clear();
  const designer::CompletionOffer second = designer::ContextOffer(line, col, source);
  ReadOnce(source);
  if (!SameOffer(first, second)) std::abort();
  if ((first.openQuote || first.numeric || first.closeWhenEmpty) && !first.popup) std::abort();
  if (!first.popup && !first.items.empty()) std::abort();
  if (first.hint != 0 && (first.hint < 8150 || first.hint > 8164)) std::abort();
  return 0;
}
