// Any bytes as a selector stream: loaded into a view, asked about, saved and
// loaded again. Nothing may crash; when every cell is one the format holds
// faithfully, the second grid equals the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "designer/selectors/tests/SelectorFakes.h"
#include "selectors/MCriteriaListUtil.h"

namespace {

using namespace designer;
using namespace designer::test;

// A cell the format holds faithfully: no double quote, backslash, tab or
// line break, and (as the tokenizer trims them around a field whose quotes
// it filters) no other control character and no blank at either end.
bool FaithfulCell(const std::string& s) {
  if (s.find_first_of("\"\\\t\r\n") != std::string::npos) return false;
  for (char ch : s)
    if (uint8_t(ch) < 32) return false;
  return s.empty() || (s.front() != ' ' && s.back() != ' ');
}

bool Faithful(forms::FlexGrid& g) {
  for (int32_t r = 0; r < g.Rows(); ++r)
    for (int32_t c = 0; c < g.Cols(); ++c)
      if (!FaithfulCell(g.TextMatrix(r, c))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeApp app;
  app.Store("F", std::string(reinterpret_cast<const char*>(data), size));
  CvCriteriaList first;
  first.setName("F");
  first.Load();
  forms::FlexGrid& g = first.Grid();
  if (g.Rows() < 4 || g.FixedRows() != 1 || g.Cols() < 1) std::abort();
  if (!CLExists("F") || CLExists("G")) std::abort();
  for (int32_t c = 0; c < g.Cols() && c < 4; ++c) {
    const std::string field = g.TextMatrix(0, c);
    CLFieldExists("F", field);
    const int16_t type = GetCLFieldType("F", field);
    if (type != 0 && type != 2) std::abort();
  }
  if (app.doc->CFilesIO()->LoadedPath() != "") std::abort();
  first.Save();
  CvCriteriaList second;
  second.setName("F");
  second.Load();
  if (Faithful(g) && Cells(second.Grid()) != Cells(g)) std::abort();
  return 0;
}
