// A wizard tree's rules text read into its decisions, for the tests that
// hold a tree to its contract with the designer.
#pragma once

#include <algorithm>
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
  std::vector<std::string> actions;  // "!" lines as the runtime reads them
  std::vector<std::string> general;  // the actions before the first option
};

// The fields of one line as the runtime reads them: split at commas outside
// double quotes, a field in quotes loses them and its \" escapes become ";
// doubled quotes stay as they are (the runtime does not read them as one).
inline std::vector<std::string> RulesFields(const std::string& line) {
  std::vector<std::string> raw(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && !(i > 0 && line[i - 1] == '\\')) quoted = !quoted;
    if (c == ',' && !quoted) raw.emplace_back();
    else raw.back() += c;
  }
  std::vector<std::string> fields;
  for (std::string f : raw) {
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') {
      f = f.substr(1, f.size() - 2);
      for (size_t p = f.find("\\\""); p != std::string::npos; p = f.find("\\\"", p)) f.erase(p, 1), ++p;
    }
    fields.push_back(f);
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

// The actions the runtime would read with a doubled quote or an unmatched
// one (a condition on such a text never holds).
inline std::vector<std::string> MisquotedActions(const std::map<int32_t, RulesDecision>& decisions) {
  std::vector<std::string> bad;
  for (const auto& [n, d] : decisions)
    for (const auto& a : d.actions)
      if (a.find("\"\"") != std::string::npos || std::count(a.begin(), a.end(), '"') % 2 != 0) bad.push_back(a);
  return bad;
}

}  // namespace designer::test
