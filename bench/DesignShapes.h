// Rules texts of designs shaped as a binary tree, one chain, and one decision
// that leads to all others, as the compiler writes them: decisions D1 to Dn.
#pragma once

#include <string>

namespace bench {

enum Shape { kTree = 0, kChain = 1, kStar = 2 };

inline const char* ShapeName(Shape shape) { return shape == kTree ? "tree" : shape == kChain ? "chain" : "star"; }

inline std::string DecisionName(int k) {
  std::string name = std::to_string(k);
  name.insert(name.begin(), 'D');
  return name;
}

// The GO actions of decision k of n; a decision with none is a Done page.
inline std::string Links(Shape shape, int k, int n) {
  std::string out;
  auto go = [&](int to) {
    if (to <= n) out += "!GO " + DecisionName(to) + "\t";
  };
  if (shape == kTree) {
    go(2 * k);
    go(2 * k + 1);
  } else if (shape == kChain) {
    go(k + 1);
  } else if (k == 1) {
    for (int to = 2; to <= n; ++to) go(to);
  }
  return out;
}

// The record of decision k of n, without its line end.
inline std::string RulesRecord(Shape shape, int k, int n) {
  std::string links = Links(shape, k, n);
  return std::to_string(k) + "\t\t" + DecisionName(k) + "\t\t0\t\"What next?\"\t" + (links.empty() ? "Done" : "Info") +
         "\t$Decision " + std::to_string(k) + "\t" + links;
}

inline std::string RulesText(Shape shape, int n) {
  std::string text = "Pathwise rules\r\nBEGIN\r\n";
  for (int k = 1; k <= n; ++k) text += RulesRecord(shape, k, n) + "\r\n";
  return text;
}

}  // namespace bench
