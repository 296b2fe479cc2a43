// A design as the completion reads it: decisions by name, selector names,
// the compile target and selector streams held as texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "decisiondialogs/EditCompletion.h"

namespace designer::test {

class FakeCompletionSource : public ICompletionSource {
 public:
  struct Decision {
    std::string name;
    int16_t type;
    std::vector<std::string> lines;
  };
  std::vector<std::string> DecisionNames() override {
    std::vector<std::string> out;
    for (const auto& d : decisions) out.push_back(d.name);
    return out;
  }
  bool FindDecision(const std::string& name, int16_t& inputType, std::vector<std::string>& lines) override {
    for (const auto& d : decisions)
      if (d.name == name) {
        inputType = d.type;
        lines = d.lines;
        return true;
      }
    return false;
  }
  std::vector<std::string> SelectorNames() override { return selectors; }
  int32_t FileType() override { return fileType; }
  void SelectorRows(const std::string& name, const std::function<void(std::string_view)>& row) override {
    ++reads[name];
    auto it = streams.find(name);
    if (it == streams.end()) return;
    for (size_t i = 1; i < it->second.size(); ++i) row(it->second[i]);
  }

  std::vector<Decision> decisions;
  std::vector<std::string> selectors;
  int32_t fileType = 0;
  // Each stream's lines, the property names first.
  std::map<std::string, std::vector<std::string>> streams;
  std::map<std::string, int> reads;
};

}  // namespace designer::test
