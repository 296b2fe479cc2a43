// The Action, Option and SubRange elements of the web runtime file.
#include <memory>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "compile/MCompileUtilPwq.h"
#include "compile/CompileSteps.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"

namespace designer {
namespace {

using compile_steps::Blanked;

constexpr const char* kActionSource = "MCompileUtil.AddPWQAction";
constexpr const char* kOptionsSource = "MCompileUtil.GetPWQOptsAndActs";

using automation::UCase;

// Case and surrounding blanks do not matter, so the comparison is made on the trimmed, upper-cased
// name.
bool IsFinishLink(const std::string& name) { return UCase(Blanked(name)) == "FINISHLINK"; }

// The compiled number of the decision a target names by design number or
// name; "FinishLink", the end of the wizard, stays the name. Raises 9 for a
// name no decision bears.
std::string CompiledTarget(const std::string& target) {
  const std::string t = Blanked(target);
  // Tested before the lookup, because this target is no decision and would raise there.
  if (IsFinishLink(t)) return t;
  // Digits are read as a design number, not as a name, and this way needs no decision manager. If
  // design number 7 has the compiled number 12, the target 7 gives "12".
  if (ReadsAsNumber(t)) return std::to_string(GetNewIntID(automation::CInt(automation::Variant(t))));
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  auto item = decisions->Item(automation::Variant(t));
  if (!item) automation::Raise(automation::errSubscript);
  return std::to_string(GetNewIntID(item->intID()));
}

// A target as written, or the text between its "[[" and "]]".
std::string Unbracketed(const std::string& target) {
  const std::string t = Blanked(target);
  // Four characters are the least that hold both bracket pairs; the test also keeps the two
  // subtractions from wrapping on shorter text.
  if (t.size() >= 4 && t.compare(0, 2, "[[") == 0 && t.compare(t.size() - 2, 2, "]]") == 0)
    return t.substr(2, t.size() - 4);
  return t;
}

// References are resolved on design numbers (the kind of a Check or Command
// reference) before the line is renumbered.
std::string Renumbered(const std::string& text) { return UpdateIntIDRefs(ConvertBooleanControlRef(text)); }
// The order matters: ConvertExpr has to see raw quotes and "<<" references, which the escaping
// turns into entities.
std::string Expression(const std::string& text) { return ConvertStringToPwqFormat(ConvertExpr(Renumbered(text))); }

// The first ";" after from that stands outside a "<<" ... ">>" reference.
size_t SortOrderStart(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    // The item part of a reference, as in <<Parts:Price;-1>>, has a semicolon of its own, so the
    // whole reference is jumped over. If it is not closed, the text counts as having no sort
    // order.
    if (text.compare(i, 2, "<<") == 0) {
      const size_t close = text.find(">>", i + 2);
      if (close == std::string::npos) return std::string::npos;
      i = close + 1;
    } else if (text[i] == ';') {
      return i;
    }
  }
  return std::string::npos;
}

// The sort expressions split at commas outside quotes and references.
std::vector<std::string> SortExpressions(const std::string& text) {
  std::vector<std::string> out(1);
  bool quoted = false;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && (text.compare(i, 2, "<<") == 0 || text.compare(i, 2, "[[") == 0)) ++depth;
    // The depth test matters for text such as <<Parts:Price;-1>>>5: the first two ">" close the
    // reference, and the second and third, which look like another closing pair, must not take the
    // depth below 0.
    if (!quoted && depth > 0 && (text.compare(i, 2, ">>") == 0 || text.compare(i, 2, "]]") == 0)) --depth;
    if (c == ',' && !quoted && depth == 0) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

std::string SortText(const std::string& rest) {
  const size_t colon = rest.find(':');
  // Without a colon there is no selector to attach the names to, so the text is only renumbered
  // and escaped.
  if (colon == std::string::npos) return ConvertStringToPwqFormat(UpdateIntIDRefs(rest));
  const std::string list = rest.substr(0, colon);
  const size_t semi = SortOrderStart(rest, colon + 1);
  const std::string expressions =
      rest.substr(colon + 1, semi == std::string::npos ? std::string::npos : semi - colon - 1);
  std::string out;
  bool first = true;
  // ConvertExpr returns a single expression, so a list has to be converted one entry at a time and
  // joined again with commas.
  for (const std::string& e : SortExpressions(expressions)) {
    if (!first) out += ",";
    first = false;
    // The selector name is put before each entry because ConvertKillSortToPwq takes it from there.
    // For Parts:Price,Cost with two numeric columns the result, before escaping, is
    // "Parts":"Price"(num),"Parts":"Cost"(num).
    out += ConvertStringToPwqFormat(ConvertExpr(ConvertKillSortToPwq(Renumbered(list + ":" + e))));
  }
  // The sort order keeps its leading semicolon and is no expression, so it is just renumbered and
  // escaped.
  if (semi != std::string::npos) out += PwqPlain(UpdateIntIDRefs(rest.substr(semi)));
  return out;
}

std::string SetText(const std::string& keyword, const std::string& line, size_t blank) {
  // The first "=" after the keyword ends the target and later ones belong to the value:
  // [[3]]=[[4]]=5 sets 3 to the comparison [[4]]=5. The caller makes sure that blank is a real
  // position.
  const size_t equals = line.find('=', blank + 1);
  // Without "=" there is no target: the rest stays as written.
  if (equals == std::string::npos)
    return keyword + " " + ConvertStringToPwqFormat(UpdateIntIDRefs(line.substr(blank + 1)));
  std::string value = line.substr(equals + 1);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  std::string out = keyword + " ";
  // Target and value have a Trap each, so that a target that cannot be resolved still leaves the
  // "=" and the value in the line.
  Trap(kActionSource,
       [&] { out += PwqPlain(CompiledTarget(Unbracketed(line.substr(blank + 1, equals - blank - 1)))); });
  out += "=";
  // Inner quotes are replaced before the escaping, which would leave no quote character to find.
  Trap(kActionSource, [&] { out += ConvertStringToPwqFormat(ConvertInnerQuotes(ConvertExpr(Renumbered(value)))); });
  return out;
}

// Blanks after the closing brackets do not count.
std::string GoTarget(const std::string& rest) {
  const std::string t = Blanked(rest);
  // Brackets are written back only where the author had them; what stands between them is resolved
  // in the same way in both cases.
  if (t.size() >= 4 && t.compare(0, 2, "[[") == 0 && t.compare(t.size() - 2, 2, "]]") == 0)
    return "[[" + PwqPlain(CompiledTarget(Unbracketed(t))) + "]]";
  return PwqPlain(CompiledTarget(t));
}

}  // namespace

std::string AddPWQAction(const std::string& action, int16_t& ifDepth, bool beforeFirstOption) {
  const std::string& line = action;
  const size_t blank = line.find(' ');
  const bool hasBlank = blank != std::string::npos;
  const std::string keywordPart = hasBlank ? line.substr(0, blank) : std::string();
  // Drops the leading "!" and stops before the blank: in "!GO 7" the blank is at 3, which leaves
  // the two characters GO. An empty line starts at 0, as position 1 would be out of range.
  const std::string keyword = UCase(line.substr(line.empty() ? 0 : 1, hasBlank ? blank - 1 : std::string::npos));
  // Without a blank, rest is the whole line and keywordPart is empty; the branches below rely on
  // this to write a lone keyword just once.
  const std::string rest = hasBlank ? line.substr(blank + 1) : line;
  const std::string written = PwqPlain(keywordPart);
  const std::string trimmedKeyword = PwqPlain(Blanked(keywordPart));
  namespace kw = resources::keywords;
  const kw::ActionKeyword* row = kw::FindKeyword(keyword);
  const kw::Block block = row ? row->block : kw::Block::kNone;

  std::string out;
  bool skip = false;
  // Inside an IF block the element is already open, so only the text is added.
  if (ifDepth == 0) out += OpenElement("Action", beforeFirstOption ? 2 : 3, {}, false);
  Trap(kActionSource, [&] {
    if (row && row->webNeedsArgument) {
      // Leaves only this step: the element opened above is still ended below, with no text in it.
      if (!hasBlank) return;
      switch (row->takes) {
        case kw::Takes::kSelectorExpression:
          out += written + " " + ConvertStringToPwqFormat(ConvertExpr(ConvertKillSortToPwq(Renumbered(rest))));
          break;
        case kw::Takes::kSelectorSort: out += written + " " + SortText(rest); break;
        case kw::Takes::kDecision:
          out += trimmedKeyword + " ";
          out += GoTarget(rest);
          break;
        case kw::Takes::kDecisionValue: out += SetText(trimmedKeyword, line, blank); break;
        default: out += trimmedKeyword + " (stringReturnQuotes)" + PwqPlain(UpdateIntIDRefs(rest));
      }
    } else if (row && row->takes == kw::Takes::kExpression) {
      out += (hasBlank ? written + " " : std::string()) + Expression(rest);
    } else if (row && row->takes == kw::Takes::kNothing && block != kw::Block::kNone) {
      // ELSE and ENDIF: the line once, whole.
      out += PwqPlain(UpdateIntIDRefs(line));
    } else if (row && row->takes == kw::Takes::kNothing) {
      // The clear also removes the opening tag, and skip holds back the closing one, so the action
      // leaves no trace.
      out.clear();
      skip = true;
    } else {
      out += (hasBlank ? written + " " : std::string()) + ConvertStringToPwqFormat(Renumbered(rest));
    }
  });
  // The depth changes after the opening test and before the ending is chosen. An IF at depth 0
  // opens the element, goes to 1 and ends with ","; its ENDIF goes back to 0 and ends with ";" and
  // the closing tag. Standing outside the Trap, the count stays right even when the text of the
  // line fails.
  if (block == kw::Block::kOpens) ++ifDepth;
  // An ENDIF without its IF closes nothing, so that its element still ends.
  else if (block == kw::Block::kCloses && ifDepth > 0) --ifDepth;
  if (!skip) out += ifDepth == 0 ? ";" + CloseElement("Action", 0) : ",";
  return out;
}

namespace {

// The line has to come upper-cased and with its "^", as both are part of the comparison.
bool TruthMatches(const std::string& upperLine, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (upperLine == "^" + UCase(resources::LoadResString(id))) return true;
  return false;
}

// The bounds of a range line after its "^": a single number is both; a
// negative low bound keeps its sign; else the first "-" splits.
std::pair<std::string, std::string> RangeBounds(const std::string& range) {
  size_t split = range.find('-');
  if (split == std::string::npos) return {range, range};
  // In "-5-10" the first "-" is a sign, so the second one splits it into -5 and 10. "--5" is split
  // at the first and gives an empty low bound and -5.
  if (split == 0 && range.compare(0, 2, "--") != 0) {
    const size_t second = range.find('-', 1);
    if (second != std::string::npos) split = second;
  }
  return {range.substr(0, split), range.substr(split + 1)};
}

}  // namespace

std::string GetPWQOptsAndActs(const std::vector<std::string>& lines, bool isNumeric, int16_t controlType) {
  std::string out;
  bool optionOpen = false;
  int16_t ifDepth = 0;
  const char* element = isNumeric ? "SubRange" : "Option";
  auto closeBlocks = [&] {
    while (ifDepth > 0) {
      const int16_t before = ifDepth;
      // Each ENDIF goes through AddPWQAction, so the depth and the end of the shared Action
      // element are handled as for a written one.
      out += AddPWQAction(resources::keywords::Bang(resources::keywords::Word::kEndIf), ifDepth, !optionOpen);
      // Stops if the ENDIF did not lower the depth, which would otherwise repeat without end.
      if (ifDepth >= before) break;
    }
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    Trap(kOptionsSource, [&] {
      if (line.empty()) return;
      if (line[0] == '^') {
        // Blocks are closed before the option, so that the Action element ends inside the option
        // it began in. optionOpen must still describe the previous option here, as closeBlocks
        // takes the indentation from it.
        closeBlocks();
        if (optionOpen) out += CloseElement(element, 2);
        if (isNumeric) {
          // Both bounds go into attributes, so the apostrophe has to be escaped as well.
          const auto [from, to] = RangeBounds(line.substr(1));
          out += WriteRangeElement(PwqPlain(from, true), PwqPlain(to, true), true, 2);
        } else {
          out += OpenElement("Option", 2, {}, false);
          if (controlType == ctlCheck || controlType == ctlCommand) {
            const std::string upper = UCase(line);
            // Any of the accepted wordings is written as one fixed word for true or for false; a
            // line that matches neither list leaves the option without text.
            if (TruthMatches(upper, {8080, 8082, 13016})) out += resources::LoadResString(13016);
            else if (TruthMatches(upper, {8081, 8083, 13017})) out += resources::LoadResString(13017);
          } else {
            out += ConvertStringToPwqFormat(line.substr(1));
          }
          out += "\n";
        }
        optionOpen = true;
      } else if (line[0] == '!') {
        out += AddPWQAction(line, ifDepth, !optionOpen);
        // Looks one line ahead, so a block left open ends with its last action. Where an empty or
        // ignored line stands between the action and the next option, the call at that option does
        // it instead.
        if (ifDepth > 0 && (k + 1 == lines.size() || lines[k + 1].rfind('^', 0) == 0)) closeBlocks();
      }
    });
  }
  Trap(kOptionsSource, [&] {
    closeBlocks();
    // The last option has no following "^" line to close it; with no option at all there is
    // nothing to close.
    if (optionOpen) out += CloseElement(element, 2);
  });
  return out;
}

}  // namespace designer
