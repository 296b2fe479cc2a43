// The rule language's action keywords: one row each, which the designer's
// validation, compiles, completion and rename and the runtime's interpreter
// read. A keyword is written "!" name, then a blank and its argument.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace resources::keywords {

enum class Word : uint8_t {
  kCall,
  kDefault,
  kEarlyFinish,
  kElse,
  kElseIf,
  kEndIf,
  kGo,
  kIf,
  kKill,
  kNoop,
  kSet,
  kSort,
  kJump,
  kJumpN,
  kSubmit,
};

// The argument a keyword takes after its blank.
enum class Takes : uint8_t {
  kNothing,             // stands alone after the "!"
  kMessage,             // a text for the calling program
  kOnOff,               // "On" or "Off"
  kExpression,          // a condition
  kDecision,            // a decision's name or number
  kDecisionValue,       // [[decision]]=value
  kSelectorExpression,  // selector:expression
  kSelectorSort,        // selector: keys; orders
  kUrl,                 // an address
};

// A keyword's place in an IF block.
enum class Block : uint8_t { kNone, kOpens, kBranch, kCloses };

// The runtimes that perform a keyword.
enum Runtime : uint8_t { kDesktop = 1, kWeb = 2, kBoth = kDesktop | kWeb };

struct ActionKeyword {
  Word word;
  std::string_view name;  // upper case, as written after the "!"
  int32_t stringId;       // the string table's text of the name
  int32_t hintId;         // the string table's argument form; 0: none
  Takes takes;
  Block block;
  // The argument is a decision's name as it stands: completion offers the
  // decisions, and a rename of the decision rewrites it.
  bool namesDecision;
  // The argument begins with a selector's name.
  bool namesSelector;
  // The desktop compile renumbers the decisions the line refers to.
  bool renumbered;
  // The web compile writes the line only with its argument.
  bool webNeedsArgument;
  // Only a design compiled for the web alone holds it: completion offers it
  // there only, and the desktop check of a change of file type reports it.
  bool webFileOnly;
  uint8_t runtimes;  // Runtime bits
};

// In string-table order.
inline constexpr ActionKeyword kActionKeywords[] = {
    // word, name, string, hint, takes, block, decision, selector, renumbered, web needs argument, web only, runtimes
    {Word::kCall, "CALL", 8050, 8150, Takes::kMessage, Block::kNone, false, false, false, false, false, kDesktop},
    {Word::kDefault, "DEFAULT", 8051, 8151, Takes::kDecisionValue, Block::kNone, true, false, true, true, false, kBoth},
    {Word::kEarlyFinish, "EARLYFINISH", 8052, 8152, Takes::kOnOff, Block::kNone, false, false, false, false, false,
     kBoth},
    {Word::kElse, "ELSE", 8053, 0, Takes::kNothing, Block::kBranch, false, false, false, false, false, kBoth},
    {Word::kElseIf, "ELSEIF", 8054, 8154, Takes::kExpression, Block::kBranch, false, false, true, false, false, kBoth},
    {Word::kEndIf, "ENDIF", 8055, 0, Takes::kNothing, Block::kCloses, false, false, false, false, false, kBoth},
    {Word::kGo, "GO", 8056, 8156, Takes::kDecision, Block::kNone, true, false, true, true, false, kBoth},
    {Word::kIf, "IF", 8057, 8157, Takes::kExpression, Block::kOpens, false, false, true, false, false, kBoth},
    {Word::kKill, "KILL", 8058, 8158, Takes::kSelectorExpression, Block::kNone, false, true, true, true, false, kBoth},
    {Word::kNoop, "NOOP", 8059, 0, Takes::kNothing, Block::kNone, false, false, false, false, false, kBoth},
    {Word::kSet, "SET", 8060, 8160, Takes::kDecisionValue, Block::kNone, true, false, true, true, false, kBoth},
    {Word::kSort, "SORT", 8061, 8161, Takes::kSelectorSort, Block::kNone, false, true, true, true, false, kBoth},
    {Word::kJump, "JUMP", 8062, 8162, Takes::kUrl, Block::kNone, false, false, false, true, true, kWeb},
    {Word::kJumpN, "JUMPN", 8063, 8163, Takes::kUrl, Block::kNone, false, false, false, true, true, kWeb},
    {Word::kSubmit, "SUBMIT", 8064, 8164, Takes::kUrl, Block::kNone, false, false, false, false, false, kWeb},
};

inline constexpr std::span<const ActionKeyword> ActionKeywords() { return kActionKeywords; }

inline constexpr const ActionKeyword& Keyword(Word word) { return kActionKeywords[static_cast<size_t>(word)]; }

// The row of an upper-case name, compared exactly; nullptr for none.
inline constexpr const ActionKeyword* FindKeyword(std::string_view name) {
  for (const ActionKeyword& k : kActionKeywords)
    if (k.name == name) return &k;
  return nullptr;
}

// The row of a string number, as the string table gives the keywords'
// names in table order; nullptr for another number.
inline constexpr const ActionKeyword* KeywordOfString(int32_t stringId) {
  for (const ActionKeyword& k : kActionKeywords)
    if (k.stringId == stringId) return &k;
  return nullptr;
}

// The keyword as a line begins with it: "!" and its name.
inline const std::string& Bang(Word word) {
  static const auto texts = [] {
    std::array<std::string, std::size(kActionKeywords)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = "!" + std::string(kActionKeywords[i].name);
    return t;
  }();
  return texts[static_cast<size_t>(word)];
}

// The keyword and the blank before its argument: "!GO ".
inline const std::string& BangBlank(Word word) {
  static const auto texts = [] {
    std::array<std::string, std::size(kActionKeywords)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = Bang(kActionKeywords[i].word) + " ";
    return t;
  }();
  return texts[static_cast<size_t>(word)];
}

static_assert([] {
  for (size_t i = 0; i < std::size(kActionKeywords); ++i)
    if (static_cast<size_t>(kActionKeywords[i].word) != i || kActionKeywords[i].stringId != 8050 + int32_t(i))
      return false;
  return true;
}());

}  // namespace resources::keywords
