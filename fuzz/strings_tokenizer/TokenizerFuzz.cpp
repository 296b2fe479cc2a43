// Rules-text lines and rule expressions from outside: splitting a line into
// fields with every option, and parsing and evaluating it as an expression.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Error.h"
#include "strings/CToken.h"

// Only the first byte steers the options; the rest is the line. For example 0x8A sets the escape
// (0x80) and multi-character separators (0x08), and its low three bits, 2, pick "::".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without this, data[0] would be read past the end and size - 1 would wrap round.
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const char* const separators[] = {"\t,", ",", "::", ":;", "|", " ", "<", "[]<>"};

  lexicor::CToken t;
  t.setMultiCharFS(flags & 0x08);
  t.setFilterQuotes(flags & 0x10);
  t.setStripTrailingDelimiters(flags & 0x20);
  t.setNewLineAsFS(flags & 0x40);
  t.setFilterFSEscape(flags & 0x80);
  if (flags & 0x80) t.setFSEscape(automation::Variant("\\"));
  t.setValue(line);
  t.setFS(automation::Variant(separators[flags & 0x07]));
  for (int32_t k = 1; k <= t.NF(); ++k) (void)t.F(k)->Value();
  (void)t.Value();
  try {
    (void)t.Mid(1, 1);
    t.Refresh(1);
    (void)t.GetKey();
  } catch (const automation::Error&) {}

  lexicor::CToken expr;
  expr.setValue(line);
  try {
    auto stack = expr.TokenizeExpr();
    (void)expr.Eval(true, stack);
  } catch (const automation::Error& e) {
    // Text that is no expression may raise this one error; any other number stops the run.
    if (e.Number() != lexicor::CToken::kInvalidExpression) __builtin_trap();
  }
  (void)expr.Eval(flags & 1);
  // Stands outside the try, so an error raised here also ends the run.
  return 0;
}
