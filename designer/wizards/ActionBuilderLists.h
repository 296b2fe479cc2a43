// Pieces of the Action Wizard's lists: functions of their input alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wizards/WizardServices.h"

namespace designer {

class CmDecisionItem;

bool IsInfoOrDone(int16_t code);
// The decision's option lines ("^" first) without the "^", in their order.
std::vector<std::string> OptionsOf(const CmDecisionItem& item);
// The entries joined by "|". An entry holding "|" would split at the
// runtime: it is left out and reported under the source.
std::string JoinEntries(const std::vector<std::string>& entries, const std::string& source);
// The first answer of the name (compared upper-cased), or nullptr.
const IWizardRuntime::PageAnswer* FindAnswer(const std::vector<IWizardRuntime::PageAnswer>& page,
                                             const std::string& name);

}  // namespace designer
