// The completion's view of the open design: the application's decision
// manager and selector services (the document's streams), and the editor
// services (the project tree's selector names, the compile target).
#pragma once

#include "decisiondialogs/EditCompletion.h"

namespace designer {

class DesignCompletionSource : public ICompletionSource {
 public:
  std::vector<std::string> DecisionNames() override;
  bool FindDecision(const std::string& name, int16_t& inputType, std::vector<std::string>& lines) override;
  std::vector<std::string> SelectorNames() override;
  int32_t FileType() override;
  // Tests the stream with CFilesIO.Exists first, so a missing one is not
  // created; the stream is read with the buffered line reader and let go.
  void SelectorRows(const std::string& name, const std::function<void(std::string_view)>& row) override;
};

}  // namespace designer
