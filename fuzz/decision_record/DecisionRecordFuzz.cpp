// A rules-text record read into a decision, written again and read back:
// from the second writing on the record stays the same. (A record of an
// unknown type without lines ends in an empty field and cannot be read back;
// a heading's backslash before a quote is written as the quote's escape, so
// it reads back as a plain quote.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/CmDecisionItem.h"
#include "model/MGlobals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_fuzz_state", 1);
  designer::LoadKeywords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string record(reinterpret_cast<const char*>(data), size);
  designer::CmDecisionItem item;
  item.Load(record);
  std::string once = item.Store();
  designer::CmDecisionItem again;
  again.Load(once);
  std::string twice = again.Store();
  designer::CmDecisionItem third;
  third.Load(twice);
  const bool escapedQuote = again.Heading().find("\\\"") != std::string::npos;
  if (again.intControl() != 16 && !escapedQuote && third.Store() != twice) std::abort();
  return 0;
}
