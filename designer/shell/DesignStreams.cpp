/*
 * Fetches a stream's text by handing the accessor a string already as long as the loaded stream.
 */
#include "shell/DesignStreams.h"

#include "automation/Variant.h"

namespace designer {

std::string DesignStreams::GetText() {
  automation::Variant text(std::string(size_t(files_.LoadedSize()), '\0'));
  files_.GetFromFile(text, -1);
  return text.String();
}

void DesignStreams::PutText(const std::string& text) { files_.PutText(text, -1); }

}  // namespace designer
