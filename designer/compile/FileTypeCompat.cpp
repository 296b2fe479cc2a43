/*
 * Scans the decisions of the open design for what a target runtime does not support, and on
 * request changes or removes what it can. ChangeFileType picks one or both checks by target and
 * merges their results. Both checks walk the same decisions and append to one log string, which
 * ChangeFileType hands on only after they have finished. Each check keeps two answers apart:
 * whether the design was compatible as found, and whether something unsupported is still there
 * afterwards.
 */
#include "compile/FileTypeCompat.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionRows.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace designer {

namespace {

constexpr const char* kChangeSource = "MCompileUtil.ChangeFileType";
constexpr const char* kWebSource = "MCompileUtil.CheckPWQCompat";
constexpr const char* kDesktopSource = "MCompileUtil.CheckRVQCompat";
constexpr const char* kBreak = "\r\n";

enum : int32_t {
  kConverting = 13351,
  kMakingDesktop = 13352,
  kMakingWeb = 13353,
  kMakingBoth = 13354,
  kWebNotAllowed = 13355,
  kDesktopNotAllowed = 13356,
  kInterfaceChanged = 13357,
  kActionDeleted = 13358,
  kSourceLabel = 12537,
  kExternalSelectors = 23,
};

std::string Res(int32_t id) { return resources::LoadResString(id); }

// Returns a vector of its own, so the shared pointers keep the decisions alive while a check loops
// over them. Without a decision manager it is empty, and the checks then find nothing to object
// to.
std::vector<std::shared_ptr<CmDecisionItem>> AllDecisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  return decisions ? decisions->Items() : std::vector<std::shared_ptr<CmDecisionItem>>{};
}

// The web runtime's replacement of an input interface it lacks, or -1.
struct Replacement {
  int16_t from, to;
  const std::string* name;
};
// Sets name only on a match. Since 0 is a real replacement (9 becomes 0), callers must test for a
// result of at least 0, not for a nonzero one.
int16_t WebReplacement(int16_t code, std::string& name) {
  const Replacement table[] = {{9, 0, &gstrSlide}, {10, 8, &gstrNumSlide}, {15, 11, &gstrTextArea}};
  for (const Replacement& r : table)
    if (r.from == code) {
      name = *r.name;
      return r.to;
    }
  return -1;
}

// The upper-cased first word of the text after the leading "!".
std::string ActionKeyword(const std::string& line) {
  // The line must not be empty, because substr(1) throws on an empty string; CheckRVQCompat tests
  // for the leading "!" first.
  auto word = lexicor::CString::New(line.substr(1))->GetFirstWord();
  return word->UCase().Value();
}

// The second field of the line split at ":", ";" and blanks, quotes not matched.
std::string SelectorOf(const std::string& line) {
  lexicor::CToken tok;
  tok.setMatchQuotes(false);
  tok.setStripTrailingDelimiters(false);
  tok.setFS(automation::Variant(":; "));
  tok.setValue(line);
  // A line with fewer than two fields names no selector and gives an empty string.
  return tok.NF() >= 2 ? tok.FieldValue(2) : std::string();
}

}  // namespace

// Only the input interface can be converted here. Action lines are reported but never altered,
// which is why the line count can be read once per decision.
CompatResult CheckPWQCompat(bool convert, bool report, std::string& log) {
  CompatResult result;
  namespace kw = resources::keywords;
  // The keywords the web runtime does not perform, as a line begins with them.
  std::vector<std::string> desktopOnly;
  for (const kw::ActionKeyword& k : kw::ActionKeywords())
    if (!(k.runtimes & kw::kWeb)) desktopOnly.push_back(kw::Bang(k.word));
  for (const auto& item : AllDecisions()) {
    std::string name;
    const int16_t to = WebReplacement(item->intControl(), name);
    if (to >= 0) {
      result.compatible = false;
      if (report) log += "\t" + Res(kWebNotAllowed) + name;
      if (convert) Trap(kWebSource, [&] { item->setIntControl(to); });
      else result.remaining = true;
      if (report)
        log += kBreak + std::string("\t") + Res(kSourceLabel) + item->strID() + "." + Res(rowInputInterface) + kBreak;
      if (report && convert) log += "\t" + Res(kInterfaceChanged) + item->strControl() + kBreak;
    }
    Trap(kWebSource, [&] {
      const auto& lines = item->OptsAndActs();
      const int32_t count = lines->Count();
      for (int32_t k = 1; k <= count; ++k) {
        const std::string line = EntryText(lines->Item(automation::Variant(k)));
        // A prefix comparison; a line shorter than the keyword, even an empty one, simply does not
        // match.
        const auto call = std::find_if(desktopOnly.begin(), desktopOnly.end(),
                                       [&](const std::string& w) { return line.compare(0, w.size(), w) == 0; });
        if (call == desktopOnly.end()) continue;
        result.compatible = false;
        // Set even when converting, since the line stays in the decision.
        result.remaining = true;
        if (report)
          log += "\t" + Res(kWebNotAllowed) + *call + kBreak + "\t" + Res(kSourceLabel) + item->strID() + kBreak +
                 line + kBreak;
      }
    });
  }
  return result;
}

// The host is asked only about keywords that name a selector and are not already refused as
// web-only. Converting deletes lines that use an external selector; web-only lines stay and count
// as remaining.
CompatResult CheckRVQCompat(bool convert, bool report, std::string& log, IFileTypeHost& host) {
  CompatResult result;
  for (const auto& item : AllDecisions()) {
    Trap(kDesktopSource, [&] {
      const auto& lines = item->OptsAndActs();
      // Count is read again on every turn because a removal below shortens the list.
      for (int32_t k = 1; k <= lines->Count(); ++k) {
        const std::string line = EntryText(lines->Item(automation::Variant(k)));
        if (line.empty() || line[0] != '!') continue;
        const std::string keyword = ActionKeyword(line);
        const auto* row = resources::keywords::FindKeyword(keyword);
        bool source = false, external = false;
        if (row && row->webFileOnly) {
          result.compatible = false;
          result.remaining = true;
          source = true;
          if (report) log += "\t" + Res(kDesktopNotAllowed) + "!" + keyword + kBreak;
        } else if (row && row->namesSelector) {
          external = host.ExternalCLExists(SelectorOf(line));
          if (external) {
            result.compatible = false;
            source = true;
            if (report) log += "\t" + Res(kDesktopNotAllowed) + Res(kExternalSelectors) + kBreak;
          }
        }
        if (external) {
          if (convert) {
            lines->Remove(automation::Variant(k));
            --k;
            // Logged even without a report, so a deletion always leaves a trace.
            log += "\t" + Res(kActionDeleted) + kBreak;
          } else {
            result.remaining = true;
          }
        }
        // Uses the copy of the line taken before the removal, so a deleted action can still be
        // quoted.
        if (source && report) log += "\t" + Res(kSourceLabel) + item->strID() + kBreak + "\t" + line + kBreak;
      }
    });
  }
  return result;
}

// The return value describes the design before conversion: it is false even when converting
// resolved everything. Callers learn what is left through remaining, which may be null.
bool ChangeFileType(int32_t target, bool convert, bool report, IFileTypeHost& host, bool* remaining) {
  std::string log;
  // Starts as incompatible with something remaining, so an unknown target, or a check that ends
  // before its result is assigned, is not taken for success.
  CompatResult result{false, true};
  Trap(kChangeSource, [&] {
    if (report) log += Res(kConverting) + kBreak;
    switch (target) {
      case 0: {
        if (report) log += Res(kMakingBoth);
        const CompatResult web = CheckPWQCompat(convert, report, log);
        const CompatResult desktop = CheckRVQCompat(convert, report, log, host);
        // If the web check replaced one interface and the desktop check found nothing, this gives
        // compatible false and remaining false.
        result = {web.compatible && desktop.compatible, web.remaining || desktop.remaining};
        break;
      }
      case 1:
        if (report) log += Res(kMakingWeb);
        result = CheckPWQCompat(convert, report, log);
        break;
      case 2:
      case 3:
        if (report) log += Res(kMakingDesktop);
        result = CheckRVQCompat(convert, report, log, host);
        break;
      default: break;
    }
    if (report) log += kBreak;
  });
  // The report joins the log, the log file and the Log pane after what they
  // hold: emptying them would lose the error reports they collect.
  Trap(kChangeSource, [&] {
    if (log.empty()) return;
    if (lexicor::CString* errors = ApplicationErrorLog()) errors->AppendText(log);
    // Without a report the text can only be deletion notes, and those go to the error log alone.
    if (!report) return;
    AppendLogFile(log);
    if (IView* view = ApplicationView()) view->AddLog(log);
  });
  if (remaining) *remaining = result.remaining;
  return result.compatible;
}

}  // namespace designer
