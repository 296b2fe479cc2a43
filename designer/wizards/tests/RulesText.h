// A wizard tree's rules text read into its decisions, for the tests that
// hold a tree to its contract with the designer.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace designer::test {

struct RulesDecision {
  int32_t number = 0;
  std::vector<int32_t> group;  // the decisions shown on its page
  std::string name;
  std::string type;                  // in upper case
  std::vector<std::string> options;  // "^" lines without the "^"
  std::vector<std::string> actions;  // "!" lines as they stand, quotes undone
  std::vector<std::string> general;  // the actions before the first option
};

// The fields of one line: split at commas outside double quotes, a quoted
// field unquoted and its doubled quotes made single.
inline std::vector<std::string> RulesFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

inline std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The decisions of a rules text file, by number; the lines before BEGIN
// and empty lines are passed over.
inline std::map<int32_t, RulesDecision> ReadRules(const std::string& path) {
  std::map<int32_t, RulesDecision> decisions;
  std::ifstream in(path);
  bool begun = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "BEGIN") {
      begun = true;
      continue;
    }
    if (!begun || line.empty()) continue;
    const auto f = RulesFields(line);
    if (f.size() < 7) continue;
    RulesDecision d;
    d.number = std::stoi(f[0]);
    for (const auto& g : RulesFields(f[1]))
      if (!g.empty()) d.group.push_back(std::stoi(g));
    d.name = f[2];
    d.type = Upper(f[6]);
    for (size_t i = 7; i < f.size(); ++i) {
      if (f[i].starts_with("^")) d.options.push_back(f[i].substr(1));
      if (!f[i].starts_with("!")) continue;
      d.actions.push_back(f[i]);
      if (d.options.empty()) d.general.push_back(f[i]);
    }
    decisions[d.number] = d;
  }
  return decisions;
}

// The tags its "!CALL" actions send, in upper case, as the runtime sends them.
inline std::set<std::string> CallTags(const std::map<int32_t, RulesDecision>& decisions) {
  std::set<std::string> tags;
  for (const auto& [n, d] : decisions)
    for (const auto& a : d.actions) {
      if (!Upper(a).starts_with("!CALL ")) continue;
      std::string tag = a.substr(6);
      std::erase(tag, '"');
      tags.insert(Upper(tag));
    }
  return tags;
}

}  // namespace designer::test
