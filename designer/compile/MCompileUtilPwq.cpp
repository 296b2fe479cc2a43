/*
 * Turns rule-language text into the form the web runtime file holds and writes the XML around it.
 * ConvertExpr reads an expression as postfix tokens and folds them on a stack of strings, while
 * AddTypeCast and ConvertOperand add parentheses, type tags and quotes. Kill and sort text passes
 * ConvertKillSortToPwq first, so that its bare property names are references when ConvertExpr
 * reads them. Escaping has to come last: the conversions look for raw quotes and angle brackets,
 * and the element writers escape nothing themselves.
 */
#include "compile/MCompileUtilPwq.h"
#include "compile/CompileSteps.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "compile/CcCompile.h"
#include "model/ErrorReporter.h"
#include "model/MCompileUtil.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "scripting/TextCodec.h"
#include "selectors/MCriteriaListUtil.h"
#include "strings/CStack.h"
#include "strings/CToken.h"

namespace designer {
namespace {

using compile_steps::Blanked;

// Source names under which Trap and ReportError report a failing step; each conversion uses its
// own.
constexpr const char* kExprSource = "MCompileUtil.ConvertExpr";
constexpr const char* kCastSource = "MCompileUtil.AddTypeCast";
constexpr const char* kOperandSource = "MCompileUtil.ConvertOperand";
constexpr const char* kFormatSource = "MCompileUtil.ConvertStringToPwqFormat";
constexpr const char* kKillSortSource = "MCompileUtil.ConvertKillSortToPwq";

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
// One quote at either end is enough, so "List":"Column"(num), which only begins with one, also
// counts as quoted and is not wrapped again.
bool Quoted(const std::string& s) { return !s.empty() && (s.front() == '"' || s.back() == '"'); }
bool IsReference(const std::string& s) {
  return (StartsWith(s, "[[") && EndsWith(s, "]]")) || (StartsWith(s, "<<") && EndsWith(s, ">>"));
}

// Appends the character starting at text[i] when XML can hold it, and
// returns its length: control characters but TAB and the two noncharacters
// U+FFFE and U+FFFF are dropped; a byte that starts no UTF-8 character is
// taken as Windows-1252.
size_t AppendXmlChar(const std::string& text, size_t i, std::string& out) {
  // The callers handle the markup characters before they come here, so nothing is escaped. The
  // returned length is at least 1, which keeps their loops moving even when the character is
  // dropped.
  const auto c = uint8_t(text[i]);
  if (c < 0x80) {
    if (c >= 0x20 || c == '\t') out += char(c);
    return 1;
  }
  // The lead byte gives the expected length; 0 stands for a continuation byte (0x80 to 0xBF) with
  // no lead. A lone 0xE9 asks for 3 bytes, fails the check below and is decoded as one ANSI byte,
  // so the next byte is examined afresh.
  const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (len && i + len <= text.size() && scripting::IsValidUtf8(std::string_view(text).substr(i, len))) {
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8, hence the test on the third byte. The
    // full length is still returned, so that no stray tail bytes are read as ANSI.
    const bool nonCharacter = len == 3 && c == 0xEF && uint8_t(text[i + 1]) == 0xBF && uint8_t(text[i + 2]) >= 0xBE;
    if (!nonCharacter) out.append(text, i, len);
    return len;
  }
  out += scripting::DecodeAnsi(std::string_view(text).substr(i, 1));
  return 1;
}

}  // namespace

std::string WriteElement(const std::string& tag, const std::string& value, int16_t indent, const std::string& name) {
  // Opened without a line feed, because a break after the tag would become part of the value.
  std::string out = OpenElement(tag, indent, name, false);
  out += value;
  out += "</" + tag + ">\n";
  return out;
}

std::string OpenElement(const std::string& tag, int16_t indent, const std::string& name, bool newLine) {
  // A negative indent counts as none; cast to size_t unclamped it would ask for an enormous
  // string.
  std::string out(size_t(std::max<int16_t>(indent, 0)), '\t');
  out += "<" + tag;
  if (!name.empty()) out += " Name='" + name + "'";
  out += newLine ? ">\n" : ">";
  return out;
}

std::string CloseElement(const std::string& tag, int16_t indent) {
  return std::string(size_t(std::max<int16_t>(indent, 0)), '\t') + "</" + tag + ">\n";
}

std::string WriteRangeElement(const std::string& fromValue, const std::string& toValue, bool isSubRange,
                              int16_t indent) {
  std::string out(size_t(std::max<int16_t>(indent, 0)), '\t');
  out += isSubRange ? "<SubRange From='" : "<Range From='";
  out += fromValue + "' To='" + toValue;
  // A SubRange is left open for the actions that follow and needs a CloseElement; a Range closes
  // itself.
  out += isSubRange ? "'>\n" : "' />\n";
  return out;
}

std::string ConvertStringToPwqFormat(const std::string& text) {
  std::string out;
  Trap(kFormatSource, [&] {
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
      switch (text[i]) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\r':
        case '\n': out += "&lt;BR&gt;"; break;
        case '\\':
          // An escaped angle bracket is text, not markup: the web page, which
          // takes the content as HTML, gets it as an entity of its own.
          if (i + 1 < text.size() && (text[i + 1] == '<' || text[i + 1] == '>')) {
            // Escaped twice on purpose: for a\<b the file holds a&amp;lt;b, the XML reader makes
            // a&lt;b of it, and the page shows a<b. The extra step of i skips the bracket, which
            // would otherwise be written a second time.
            out += text[i + 1] == '<' ? "&amp;lt;" : "&amp;gt;";
            ++i;
          } else {
            out += '\\';
          }
          break;
        // AppendXmlChar may take several bytes, so this case advances i itself and skips the
        // single step below.
        default: i += AppendXmlChar(text, i, out); continue;
      }
      ++i;
    }
  });
  return out;
}

std::string PwqPlain(const std::string& text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    switch (text[i]) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      // Attribute values stand between apostrophes, so only there would a raw one end the value
      // early.
      case '\'': out += attribute ? "&apos;" : "'"; break;
      default: i += AppendXmlChar(text, i, out); continue;
    }
    ++i;
  }
  return out;
}

// ---- Expressions ----

bool IsListColumnRef(const std::string& text) {
  if (text.size() <= 4) return false;
  // The reference may stand anywhere in the text, so an operand already put in parentheses, such
  // as (<<Parts:Price>>(num)>5), counts too.
  const size_t open = text.find("<<");
  if (open == std::string::npos) return false;
  const size_t close = text.find(">>");
  if (close == std::string::npos) return false;
  if (text.find(':', open) == std::string::npos) return false;
  const size_t semi = text.find(';');
  if (semi == std::string::npos) return true;
  // Testing close > semi first keeps the length from wrapping below zero. <<Parts:Price;-1>> is a
  // whole column, <<Parts:Price;3>> is one item and gives false.
  return close > semi && text.substr(semi + 1, close - semi - 1) == "-1";
}

bool PutListColumnRefFirst(std::string& left, std::string& right) {
  // With a column on both sides the order stays, and false tells ConvertExpr to keep the operator
  // as it is.
  if (IsListColumnRef(left) || !IsListColumnRef(right)) return false;
  std::swap(left, right);
  return true;
}

std::string ConvertOperand(std::string operand, int16_t typeCode) {
  Trap(kOperandSource, [&] {
    bool textColumn = false;
    const size_t semi = operand.find(';');
    // Only the form with the item -1 is rewritten. In <<Parts:Price;-1>> the semicolon is at 13,
    // so ref is the 11 characters from 2, Parts:Price, and the operand becomes "Parts":"Price".
    if (StartsWith(operand, "<<") && operand.size() > 4 && semi != std::string::npos &&
        operand.compare(semi + 1, 2, "-1") == 0) {
      const std::string ref = operand.substr(2, semi - 2);
      const size_t colon = ref.find(':');
      if (colon != std::string::npos) {
        const std::string list = ref.substr(0, colon), column = ref.substr(colon + 1);
        operand = "\"" + list + "\":\"" + column + "\"";
        // Text is the fallback when the column's type cannot be found. The column's own type then
        // replaces the one the operator asked for.
        int16_t type = pwqText;
        Trap(kOperandSource, [&] { type = GetCLFieldType(list, column); });
        typeCode = type;
        textColumn = type == pwqText;
      }
    }
    switch (typeCode) {
      case pwqText:
        // A text column already begins with a quote here, so textColumn has to be tested before
        // Quoted, or the column would get no tag.
        if (StartsWith(operand, "[[") || StartsWith(operand, "<<") || textColumn) operand += "(stringReturnQuotes)";
        else if (!Quoted(operand)) operand = "\"" + operand + "\"";
        break;
      case pwqBool: operand += "(bool)"; break;
      case pwqNumber:
        if (!ReadsAsNumber(operand)) operand += "(num)";
        break;
      default: break;
    }
  });
  return operand;
}

std::string AddTypeCast(std::string left, std::string right, const std::string& op, int16_t typeCode) {
  Trap(kCastSource, [&] {
    // Numbers and finished sub-expressions pass unchanged unless the type is text. With ">" and
    // pwqNumber, <<Parts:Price;-1>> over a numeric column and 5 give ("Parts":"Price"(num)>5).
    for (std::string* side : {&left, &right}) {
      if (IsReference(*side)) *side = ConvertOperand(*side, typeCode);
      else if (typeCode == pwqText && !Quoted(*side)) *side = "\"" + *side + "\"";
    }
  });
  return "(" + left + op + right + ")";
}

namespace {

std::string Pop(std::vector<std::string>& stack) {
  // An operator with too few operands ends up here; the raise leaves the step of that one token.
  if (stack.empty()) automation::Raise(automation::errSubscript);
  std::string top = std::move(stack.back());
  stack.pop_back();
  return top;
}

std::string Reversed(const std::string& op) {
  if (op == "<") return ">";
  if (op == ">") return "<";
  if (op == "<=") return ">=";
  // Reached for ">=" alone, as the caller passes just the four order comparisons.
  return "<=";
}

// Marks the compile as failed and logs the expression that did not parse.
void ExpressionFailed(const automation::Error& e) {
  // The cast gives null when there is no compile object of this type; the error is then only
  // reported.
  if (auto* compile = dynamic_cast<CcCompile*>(CompileState())) {
    compile->Validation().AppendToLog(true, e.Description(), kExprSource);
    compile->setError(true);
  }
  ReportError(e, kExprSource);
}

}  // namespace

std::string ConvertExpr(const std::string& expr) {
  std::shared_ptr<lexicor::CStack> postfix;
  try {
    lexicor::CToken tok;
    tok.setValue(expr);
    postfix = tok.TokenizeExpr();
  } catch (const automation::Error& e) {
    ExpressionFailed(e);
    return {};
  }
  const std::string trueWord = automation::UCase(resources::LoadResString(13016));
  const std::string falseWord = automation::UCase(resources::LoadResString(13017));
  std::vector<std::string> operands;
  // Type of the operand or operation handled last; "=" and "<>" take their cast from it.
  int16_t recorded = pwqText;
  while (!postfix->IsEmpty()) {
    // Popped outside the Trap, so a token whose step fails is already gone and the loop still
    // comes to its end.
    const std::string token = automation::CStr(postfix->Pop());
    Trap(kExprSource, [&] {
      const bool quoted = Quoted(token), reference = IsReference(token);
      if (token == "<" || token == "<=" || token == ">" || token == ">=") {
        // The right operand was pushed last and so comes off first.
        std::string right = Pop(operands), left = Pop(operands);
        // The column reference goes first, so the comparison turns round.
        const std::string op = PutListColumnRefFirst(left, right) ? Reversed(token) : token;
        // Example: 5 < <<Parts:Price;-1>> is swapped and written as the column > 5, which means
        // the same.
        operands.push_back(AddTypeCast(left, right, op, pwqNumber));
        recorded = pwqNumber;
      } else if (token == "+" || token == "-" || token == "*" || token == "^" || token == "/") {
        // No swap here, since subtraction, division and power depend on the order of their
        // operands.
        std::string right = Pop(operands), left = Pop(operands);
        operands.push_back(AddTypeCast(left, right, token, pwqNumber));
        recorded = pwqNumber;
      } else if (token == "|" || token == "&") {
        std::string right = Pop(operands), left = Pop(operands);
        const bool column = IsListColumnRef(left) || IsListColumnRef(right);
        PutListColumnRefFirst(left, right);
        if (column) {
          operands.push_back(AddTypeCast(left, right, token, pwqBool));
          recorded = pwqBool;
        } else {
          operands.push_back(left + token + right);
        }
      } else if (token == "=" || token == "<>") {
        std::string right = Pop(operands), left = Pop(operands);
        // Both operators are symmetric, so the operator stays after a swap. In [[3]]=5 the 5 was
        // read last and [[3]] gets (num); in [[3]]="Red" it gets (stringReturnQuotes). If a
        // reference was read last, the type is pwqReference, which adds no tag by itself.
        PutListColumnRefFirst(left, right);
        operands.push_back(AddTypeCast(left, right, token, recorded));
      } else if (token == "(-)") {
        // A negation is the subtraction from 0.
        operands.push_back(AddTypeCast("0", Pop(operands), "-", pwqNumber));
        recorded = pwqNumber;
      } else if (!quoted && !reference && token.size() >= 4 && token.back() == '(' && token.find('(') >= 3) {
        operands.push_back(token + Pop(operands) + ")");
        recorded = pwqNumber;
      } else {
        if (ReadsAsNumber(token)) {
          operands.push_back(token);
          recorded = pwqNumber;
        } else if (automation::UCase(token) == trueWord || automation::UCase(token) == falseWord || quoted) {
          operands.push_back(token);
          recorded = pwqText;
        } else if (reference) {
          operands.push_back(token);
          recorded = pwqReference;
        } else {
          operands.push_back("\"" + token + "\"");
          recorded = pwqText;
        }
        // An operand as the last token means that no operator follows to cast it, as when the
        // whole expression is one reference or word, so it gets its tag or quotes here.
        if (postfix->IsEmpty()) operands.back() = ConvertOperand(operands.back(), recorded);
      }
    });
  }
  return operands.empty() ? std::string() : operands.back();
}

std::string ConvertInnerQuotes(const std::string& text) {
  const size_t quotes = size_t(std::count(text.begin(), text.end(), '"'));
  // A closing quote at the very end is no separator of a further field.
  const size_t fields = quotes + (EndsWith(text, "\"") ? 0 : 1);
  // Up to here there is nothing inside to replace: at most one quote, or a pair of which the
  // second ends the text.
  if (fields <= 2) return text;
  std::string out;
  size_t seen = 0;
  for (char c : text) {
    if (c != '"') {
      out += c;
      continue;
    }
    ++seen;
    // In "a"b"c" there are 4 quotes and the last ends the text, so fields is 4 and quotes 2 and 3
    // are replaced: "a+dquotb+dquotc".
    out += seen >= 2 && seen <= fields - 1 ? "+dquot" : "\"";
  }
  return out;
}

// ---- Kill and sort ----

namespace {

// CString.GetFirstWord: the text before its first blank; the whole text when
// it holds none or its only blank ends it.
std::string FirstWord(const std::string& text) {
  const size_t blank = text.find(' ');
  if (blank == std::string::npos || (blank == text.size() - 1)) return text;
  return text.substr(0, blank);
}

// A field and the separator that ended it; the last piece has an empty separator. Joined in order,
// the pieces give the text again.
struct Piece {
  std::string field, separator;
};

// The text split at any of separators outside double quotes; a "<<" ... ">>"
// reference stays within one field.
std::vector<Piece> SplitOutsideQuotes(const std::string& text, const std::string& separators) {
  // Starting with one empty piece keeps back() valid and lets the caller use front() even for
  // empty text.
  std::vector<Piece> pieces(1);
  bool inQuotes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') inQuotes = !inQuotes;
    if (!inQuotes && c == '<' && text.compare(i, 2, "<<") == 0) {
      const size_t close = text.find(">>", i + 2);
      if (close != std::string::npos) {
        pieces.back().field.append(text, i, close + 2 - i);
        // Leaves i on the second ">", which the loop's own step then passes. A "<<" without its
        // ">>" is read as ordinary characters.
        i = close + 1;
        continue;
      }
    }
    if (!inQuotes && separators.find(c) != std::string::npos) {
      pieces.back().separator = std::string(1, c);
      pieces.emplace_back();
    } else {
      pieces.back().field += c;
    }
  }
  return pieces;
}

// Whether the upper-cased word is "!" and a keyword whose argument begins with a selector.
bool NamesSelector(const std::string& word) {
  if (word.empty() || word[0] != '!') return false;
  // A word that is not in the keyword table gives null and so counts as naming no selector.
  const auto* row = resources::keywords::FindKeyword(std::string_view(word).substr(1));
  return row && row->namesSelector;
}

}  // namespace

std::string ConvertKillSortToPwq(const std::string& input) {
  std::string out;
  Trap(kKillSortSource, [&] {
    const std::string name = FirstWord(Blanked(SplitOutsideQuotes(input, ":").front().field));
    const std::string ascending = automation::UCase(resources::LoadResString(11101));
    const std::string descending = automation::UCase(resources::LoadResString(11102));
    const std::vector<Piece> pieces = SplitOutsideQuotes(input, ":&|=()*/+-,<>");
    // Piece 0 is the selector name, which goes into each reference instead. Parts:Price>5 has the
    // pieces Parts, Price and 5 and becomes <<Parts:Price;-1>>>5.
    for (size_t k = 1; k < pieces.size(); ++k) {
      const Piece& p = pieces[k];
      const std::string word = automation::UCase(FirstWord(p.field));
      if (p.field.empty()) {
        // Two separators in a row leave an empty field between them; this is how "<>" and ">="
        // come through whole.
        out += p.separator;
      } else if (p.field.find_first_of("\"[]<>") != std::string::npos || word == ascending || word == descending ||
                 Blanked(p.field).empty() || ReadsAsNumber(p.field)) {
        out += p.field + p.separator;
      } else if (NamesSelector(word)) {
        // Only the keyword and one blank are kept; the selector name behind it and the separator
        // are left out.
        out += FirstWord(p.field) + " ";
      } else {
        out += "<<" + name + ":" + Blanked(p.field) + ";-1>>" + p.separator;
      }
    }
  });
  return out;
}

}  // namespace designer
