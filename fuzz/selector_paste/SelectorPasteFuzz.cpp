// Any text pasted into a 10 x 10 selector grid at a cell the first two bytes
// choose: nothing may crash, the grid keeps its size and no cell holds a
// double quote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "designer/selectors/tests/SelectorFakes.h"
#include "forms/Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace designer;
  test::FakeApp app;
  CvCriteriaList v;
  v.setName("P");
  forms::FlexGrid& g = v.Grid();
  g.setCols(10);
  g.setRows(10);
  g.setFixedRows(1);
  if (size >= 2) {
    g.setRow(1 + data[0] % 9);
    g.setCol(data[1] % 10);
  }
  const size_t skip = size >= 2 ? 2 : 0;
  forms::Clipboard::SetText(std::string(reinterpret_cast<const char*>(data) + skip, size - skip));
  v.Paste();
  if (g.Rows() != 10 || g.Cols() != 10) std::abort();
  for (int32_t r = 0; r < 10; ++r)
    for (int32_t c = 0; c < 10; ++c)
      if (g.TextMatrix(r, c).find('"') != std::string::npos) std::abort();
  return 0;
}
