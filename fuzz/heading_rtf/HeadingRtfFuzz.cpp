// Rich text of a page-header editor turned into tagged text, and tagged
// text loaded into an editor.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/RichTextBox.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_fuzz_state", 1);
  designer::LoadKeywords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string tagged = designer::SaveHeading(text);
  forms::RichTextBox box;
  designer::LoadHeading(box, tagged);
  designer::LoadHeading(box, text);
  designer::SaveHeading(box.TextRTF());
  return 0;
}
