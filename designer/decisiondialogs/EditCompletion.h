// The completion of the advanced line editor as pure functions: from the
// line under the caret, the caret's column and what the design holds, what
// the editor offers next (a list in the entry box, a syntax hint, a value
// to type). The dialog shows the offer; nothing here writes to the design.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace designer {

// What the completion reads of the design.
class ICompletionSource {
 public:
  virtual ~ICompletionSource() = default;
  // Display names of the decisions in the decision manager's order.
  virtual std::vector<std::string> DecisionNames() = 0;
  // The decision of that name: its input type and its option, action and
  // help lines. False when the design holds none.
  virtual bool FindDecision(const std::string& name, int16_t& inputType, std::vector<std::string>& lines) = 0;
  // The internal selectors' names, in tree order.
  virtual std::vector<std::string> SelectorNames() = 0;
  // The document's compile target (FileType).
  virtual int32_t FileType() = 0;
  // Hands each line of the selector stream "\Databases\<name>" from the
  // second to the last to row; nothing when the stream does not exist, and
  // a missing stream is not created.
  virtual void SelectorRows(const std::string& name, const std::function<void(std::string_view)>& row) = 0;
};

struct CompletionOffer {
  // The entry box is shown, with items as its list.
  bool popup = false;
  std::vector<std::string> items;
  // A value list: closed again at once when it holds no item (a comparison
  // keeps it open, so that a value can be typed freely).
  bool closeWhenEmpty = false;
  // The items are decision names: the entry box widens to the widest.
  bool names = false;
  // A double quote is written first and the closing one becomes pending.
  bool openQuote = false;
  // Letters are refused in the entry box.
  bool numeric = false;
  // The string-table number of the hint to show, 0 for none.
  int32_t hint = 0;
  // The hint is hidden before anything else.
  bool hideHint = false;
};

inline constexpr char kFinishLink[] = "FinishLink";

// The word left of the caret (col in characters within the line): empty
// for col below 2; a single blank just left of the caret is stepped over,
// then the characters back to the nearest blank, TAB or the line's start.
std::string WordBeforeCaret(std::string_view line, int32_t col);
// The action keywords in their order; JUMP and JUMPN, between IF and KILL,
// only for the web runtime alone (FileType 1).
std::vector<std::string> ActionKeywords(int32_t fileType);
// The decisions' names, then "FinishLink" unless withoutFinishLink.
std::vector<std::string> DecisionList(ICompletionSource& source, bool withoutFinishLink);
// The values the decision of that name can take, by its input type;
// nothing without such a decision.
CompletionOffer ValueOffer(ICompletionSource& source, const std::string& name);
// The analysis the editor's timer runs: the word before the caret and the
// line left of the caret decide.
CompletionOffer ContextOffer(std::string_view line, int32_t col, ICompletionSource& source);
// A typed character that starts the timer: blank, ":", ",", ";", "=" or
// the codes 186, 187 and 188.
bool StartsContext(int16_t keyAscii);

}  // namespace designer
