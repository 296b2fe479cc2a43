/*
 * Turns a decision's stored lines and the runtime's page answers into the plain lists and look-ups
 * that both wizard controllers use, with no state kept between calls.
 */
#include "wizards/ActionBuilderLists.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"

namespace designer {

bool IsInfoOrDone(int16_t code) { return code == ctlInfo || code == ctlDone; }

std::vector<std::string> OptionsOf(const CmDecisionItem& item) {
  std::vector<std::string> out;
  const auto& lines = item.OptsAndActs();
  if (!lines) return out;
  for (const auto& line : *lines) {
    const std::string text = EntryText(line.item);
    // Lines without a leading "^" are passed by: "^Red" gives "Red", "_PREACTION" gives nothing.
    if (!text.empty() && text.front() == '^') out.push_back(text.substr(1));
  }
  return out;
}

std::string JoinEntries(const std::vector<std::string>& entries, const std::string& source) {
  std::string out;
  bool first = true;
  for (const std::string& e : entries) {
    if (e.find('|') != std::string::npos) {
      ReportError(automation::Error(automation::errInvalidCall, source,
                                    "The list entry \"" + e + "\" holds \"|\" and was left out."),
                  source);
      continue;
    }
    // Keyed to entries written, not to position: for "a|b" and "c" the result is "c", with no
    // leading bar.
    if (!first) out += "|";
    out += e;
    first = false;
  }
  return out;
}

// The result points into page, so it is valid only while the caller keeps that vector.
const IWizardRuntime::PageAnswer* FindAnswer(const std::vector<IWizardRuntime::PageAnswer>& page,
                                             const std::string& name) {
  const std::string key = automation::UCase(name);
  for (const auto& answer : page)
    if (automation::UCase(answer.strIdentifier) == key) return &answer;
  return nullptr;
}

}  // namespace designer
