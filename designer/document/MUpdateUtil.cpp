/*
 * Upgrades older decision data in place and reports the outcome in message boxes. For check and
 * command controls, each decision's stored record is split into fields, rearranged into option
 * lines with their actions beneath, joined to tab-ended text and set back on the decision. For
 * sort actions, the flags after the semicolon become order words, line by line in the decision's
 * collection. Both passes change the document the host holds and mark it dirty only when something
 * changed. The quote repair works on plain text alone and needs no host.
 */
#include "document/MUpdateUtil.h"

#include <memory>

#include "automation/Conversions.h"
#include "document/FileServices.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "strings/CToken.h"

namespace designer {

namespace tools = resources::tools;

namespace {

using automation::Variant;

const char* const kUpdateQE = "MUpdateUtil.UpdateQE";
const char* const kUpdateControls = "MUpdateUtil.UpdateControls";

std::string Res(int32_t id) { return resources::LoadResString(id); }
// "^" and the text of the entry: an option line.
std::string OptionLine(int32_t id) {
  std::string line = Res(id);
  line.insert(line.begin(), '^');
  return line;
}
std::string Upper(const std::string& s) { return automation::UCase(s); }

// Strips spaces only, so a tab at either end stays; text of nothing but spaces gives "".
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string ControlsWarning(const std::string& name) {
  return "Warning, this will update all " + name +
         " control(s) to the new syntax. If there are any PreActions in any decision "
         "of the control type, they might be converted to TRUE actions. In "
         "the rulesfile, actions before the caption will be preactions, actions "
         "after the caption and before !OTHERWISE will be converted to TRUE actions, "
         "and actions after !OTHERWISE will be converted to FALSE actions. If "
         "you are unsure whether to continue, please press cancel and manually update the "
         "option/action data.";
}

// The fields of a record from the 8th on, as the old rules text had them:
// the record writer puts a check box's caption last (and always, "$" when it
// has none), while older designers wrote it first, where it divides the
// pre-actions from the True actions. An empty caption counts as none.
std::vector<std::string> UpgradeFields(lexicor::CToken& token, int16_t code) {
  std::vector<std::string> fields;
  // Fields count from 1, so a record with fewer than 8 gives an empty list, which RewriteFields
  // turns into the two bare option lines.
  for (int32_t k = 8; k <= token.NF(); ++k) fields.push_back(token.FieldValue(k));
  if (code == ctlCheck && !fields.empty() && !fields.back().empty() && fields.back()[0] == '$') {
    std::string caption = fields.back();
    fields.pop_back();
    if (caption.size() > 1) {
      // A leading "&" field keeps its first place and the caption goes in behind it: "&a", "!B",
      // "$Cap" becomes "&a", "$Cap", "!B".
      size_t at = !fields.empty() && !fields.front().empty() && fields.front()[0] == '&' ? 1 : 0;
      fields.insert(fields.begin() + std::ptrdiff_t(at), caption);
    }
  }
  return fields;
}

// The new lines of one decision's fields. pending tells whether they differ
// from the old ones; dropped whether a field has no place in them.
struct Rewrite {
  std::vector<std::string> lines;
  bool pending = false;
  bool dropped = false;
};

// Walks the fields once and goes by their first character. "$Cap", "!A", "!OTHERWISE", "!B"
// becomes "$Cap", the True line, "!A", the False line, "!B". A field with another first character,
// or an empty one, gets no line and does not set dropped.
Rewrite RewriteFields(const std::vector<std::string>& fields) {
  const std::string trueLine = OptionLine(13016), falseLine = OptionLine(13017);
  Rewrite out;
  bool truePresent = false, falsePresent = false;
  for (const std::string& field : fields) {
    char first = field.empty() ? '\0' : field[0];
    if (first == '$') {
      out.lines.push_back(field);
      // Only the first caption opens the True branch; a further one is kept as a line but adds no
      // second True line.
      if (!truePresent) {
        out.lines.push_back(trueLine);
        truePresent = out.pending = true;
      }
    } else if (first == '^') {
      std::string upper = Upper(field);
      if (upper == Upper(trueLine) || upper == Upper(falseLine)) {
        out.lines.push_back(field);
        (upper == Upper(trueLine) ? truePresent : falsePresent) = true;
      } else {
        out.dropped = true;
      }
      out.pending = false;
    } else if (first == '!') {
      out.pending = true;
      if (Upper(field) == "!OTHERWISE") {
        // "!OTHERWISE" itself never reaches the output. The False line stands in its place, and a
        // repeated "!OTHERWISE" leaves no trace.
        if (!falsePresent) {
          out.lines.push_back(falseLine);
          falsePresent = true;
        }
      } else {
        out.lines.push_back(field);
      }
    } else if (first == '?' || first == '"') {
      out.dropped = true;
    }
  }
  if (!truePresent) {
    out.lines.push_back(trueLine);
    out.pending = true;
  }
  if (!falsePresent) {
    out.lines.push_back(falseLine);
    out.pending = true;
  }
  return out;
}

// Each line ends with a tab, the last one too; no lines give "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\t";
  return text;
}

// The flags after the ";" of a sort line in the order words.
std::string SortFlags(const std::string& flags) {
  lexicor::CToken token;
  token.setMatchQuotes(true);
  token.setFilterQuotes(false);
  token.setStripTrailingDelimiters(false);
  token.setFS(Variant(","));
  token.setValue(flags);
  const std::string ascending = Res(11101), descending = Res(11102);
  std::string out;
  for (int32_t k = 1; k <= token.NF(); ++k) {
    // Accepts the order words as well as TRUE and FALSE, in either case, so text that is already
    // converted comes out the same. A flag it does not know becomes empty but keeps its comma, so
    // the later flags stay matched to their positions.
    std::string flag = Upper(Trimmed(token.FieldValue(k)));
    if (flag == "TRUE" || flag == Upper(descending)) out += descending;
    else if (flag == "FALSE" || flag == Upper(ascending)) out += ascending;
    if (k < token.NF()) out += ",";
  }
  // A separator at the end is kept: the splitter counts no empty field after
  // it, and without it a flag it does not know ("TRUE,x" gives "Descending,")
  // would lose its place on the next run.
  if (!flags.empty() && flags.back() == ',' && token.NF() > 0) out += ",";
  return out;
}

}  // namespace

// Turns each quote followed by a backslash into a backslash followed by a quote. The search
// resumes at the quote's new position, so it moves past a whole run of backslashes: a quote and
// two backslashes end as two backslashes and the quote. A quote at the very end has nothing to
// swap with and ends the loop.
std::string UpdateQE(const std::string& text) {
  std::string out = text;
  Trap(kUpdateQE, [&] {
    size_t p = out.find('"');
    while (p != std::string::npos && p + 1 < out.size()) {
      if (out[p + 1] == '\\') std::swap(out[p], out[p + 1]);
      p = out.find('"', p + 1);
    }
  });
  return out;
}

// Returns the number of decisions rewritten, 0 for any other control type, on cancel or without a
// decision manager. leftUnchanged may be null; otherwise the names of skipped decisions are
// appended to what it already holds.
int16_t UpdateControls(IFileHost& host, int16_t code, std::vector<std::string>* leftUnchanged) {
  if (code != ctlCheck && code != ctlCommand) return 0;
  int16_t count = 0;
  std::string name = Res(code == ctlCheck ? tools::kCheckKind : tools::kCommandKind);
  // Starts as cancel, so if the message box fails before giving an answer, nothing is converted.
  int16_t answer = forms::vbCancel;
  Trap(kUpdateControls, [&] { answer = forms::MsgBox(ControlsWarning(name), forms::vbOKCancel, "Update " + name); });
  if (answer == forms::vbCancel) return 0;
  CmDecisionManager* decisions = host.Decisions();
  if (!decisions) return 0;
  lexicor::CToken token;
  Trap(kUpdateControls, [&] {
    token.setFS(Variant("\t,"));
    token.setMatchQuotes(true);
    token.setStripTrailingDelimiters(true);
  });
  const std::string trueMark = Upper(OptionLine(13016));
  for (const auto& item : decisions->Items()) {
    // One trap per decision: a failure in one does not keep the following ones from being
    // converted.
    Trap(kUpdateControls, [&] {
      if (item->intControl() != code) return;
      std::string record = item->Store();
      // A record that already holds the True line counts as converted, which keeps a second run
      // from rearranging it.
      if (Upper(record).find(trueMark) != std::string::npos) return;
      token.setValue(record);
      Rewrite rewrite = RewriteFields(UpgradeFields(token, code));
      // Tested before pending, because setting the new lines would lose the dropped fields. The
      // decision stays whole and is listed by its string ID, or by its number when that is empty.
      if (rewrite.dropped) {
        if (leftUnchanged)
          leftUnchanged->push_back(item->strID().empty() ? std::to_string(item->intID()) : item->strID());
        return;
      }
      if (!rewrite.pending) return;
      item->setOptsAndActs(OptsAndActsToCol(JoinLines(rewrite.lines)));
      // Counted after the new lines are set, so a decision that failed on the way is not included.
      ++count;
    });
  }
  if (count > 0) Trap(kUpdateControls, [&] { host.MarkDocumentDirty(); });
  return count;
}

std::string UpdateControlsMessage(int16_t code, int16_t count, const std::vector<std::string>& leftUnchanged) {
  std::string text =
      std::to_string(count) + (code == ctlCheck ? " Check controls " : " Command controls ") + "have been updated.";
  if (!leftUnchanged.empty()) {
    text +=
        "\r\n\r\nLeft unchanged, since they hold options, help or quoted fields that the new form has no place for:";
    for (const std::string& name : leftUnchanged) text += "\r\n" + name;
  }
  return text;
}

// A single try covers the whole pass, so the first error ends it. Lines replaced before that stay
// replaced, which is why the error path marks the document dirty too.
void UpdateSort(IFileHost& host) {
  bool changed = false;
  const std::string sort = resources::keywords::Bang(resources::keywords::Word::kSort);
  try {
    CmDecisionManager* decisions = host.Decisions();
    if (!decisions) automation::Raise(automation::errObjectNotSet);
    for (const auto& item : decisions->Items()) {
      auto lines = item->OptsAndActs();
      // The collection counts from 1, and a decision without one is skipped.
      for (int32_t k = 1; lines && k <= lines->Count(); ++k) {
        std::string line = EntryText(lines->Item(Variant(k)));
        std::string firstWord = line.substr(0, line.find(' '));
        if (Upper(firstWord) != sort) continue;
        size_t semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        std::string rewritten = line.substr(0, semicolon + 1) + SortFlags(line.substr(semicolon + 1));
        // An unchanged line is not replaced, so a run over converted data leaves the document
        // clean.
        if (rewritten == line) continue;
        // The new line goes in after position k, then the old one at k is removed and the new one
        // moves up into its place. Count and order end as they were, so the loop index stays
        // valid. Removing first would leave no position k to insert after when the line is the
        // last one.
        lines->Add(Variant(rewritten), Variant::Missing(), Variant::Missing(), Variant(k));
        lines->Remove(Variant(k));
        changed = true;
      }
    }
  } catch (const std::exception&) {
    if (changed) host.MarkDocumentDirty();
    forms::MsgBox("An error occurred while trying to update the !SORT actions.", forms::vbOKOnly);
    return;
  }
  if (changed) host.MarkDocumentDirty();
  forms::MsgBox("Update !SORT complete.", forms::vbOKOnly);
}

}  // namespace designer
