// Any bytes as a table of cells (byte 1 ends a cell, byte 2 a row), written
// as a spreadsheet writes CSV (a cell with a quote, a comma or a line break
// quoted, its quotes doubled), imported as a selector stream and exported
// again. Nothing may crash; without a backslash in a cell the export is the
// CSV text again, and when every cell is one the stream holds faithfully
// and the text is UTF-8, the editor shows the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "designer/selectors/tests/SelectorFakes.h"
#include "scripting/TextCodec.h"
#include "selectors/SelectorCsv.h"

namespace {

using namespace designer;
using namespace designer::test;

using Table = std::vector<std::vector<std::string>>;

Table TableOf(const uint8_t* data, size_t size) {
  Table rows(1, std::vector<std::string>(1));
  for (size_t k = 0; k < size; ++k) {
    if (data[k] == 1) rows.back().emplace_back();
    else if (data[k] == 2) rows.emplace_back(1);
    else rows.back().back() += char(data[k]);
  }
  return rows;
}

std::string Csv(const Table& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ',';
      const std::string& cell = row[c];
      if (cell.find_first_of("\",\r\n") == std::string::npos) {
        out += cell;
        continue;
      }
      out += '"';
      for (char ch : cell) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

// A cell the editor shows as written: not empty (an empty last cell gives no
// field), no backslash, tab or other control byte, no blank at either end.
bool Shown(const std::string& s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  for (char ch : s)
    if (uint8_t(ch) < 32 || ch == '\\') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Table rows = TableOf(data, size);
  const std::string csv = Csv(rows);
  const std::string stream = StreamFromCsv(csv);
  const std::string back = CsvFromStream(stream);
  bool backslash = false, shown = true;
  for (const auto& row : rows)
    for (const std::string& cell : row) {
      backslash = backslash || cell.find('\\') != std::string::npos;
      shown = shown && Shown(cell) && row.size() == rows.front().size();
    }
  if (!backslash && back != csv) std::abort();
  // Bytes that are no UTF-8 are read in the system's code page, so the
  // editor shows other characters for them.
  // A byte-order mark first is the file's own and is dropped.
  if (!shown || !scripting::IsValidUtf8(csv) || csv.rfind("\xEF\xBB\xBF", 0) == 0) return 0;
  FakeApp app;
  app.Store("F", stream);
  CvCriteriaList view;
  view.setName("F");
  view.Load();
  forms::FlexGrid& g = view.Grid();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (int32_t(r) >= g.Rows() || int32_t(c) >= g.Cols() || g.TextMatrix(int32_t(r), int32_t(c)) != rows[r][c])
        std::abort();
  return 0;
}
