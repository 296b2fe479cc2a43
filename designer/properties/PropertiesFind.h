// The text work of the properties window's find and replace.
#pragma once

#include <memory>
#include <string>

#include "forms/TreeView.h"

namespace designer {

// The text with every occurrence of find replaced, each met once: the
// search goes on after the inserted text. Occurrences are those
// MCommonUtil.Find gives (whole word passes over occurrences inside a word).
// Adds the number replaced to count when it is given.
std::string ReplaceEvery(const std::string& text, const std::string& find, const std::string& replacement,
                         bool wholeWord, bool matchCase, int32_t* count = nullptr);

// The node after the node in pre-order, its own children first unless
// skipChildren; nullptr after the last.
std::shared_ptr<forms::Node> NextNode(const forms::Node& node, bool skipChildren);

}  // namespace designer
