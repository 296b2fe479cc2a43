// The string-table numbers of the test mode's messages and statuses, and the
// small text helpers its pieces share.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"

namespace designer {

inline constexpr int32_t kReferenced = 11424;
inline constexpr int32_t kCurrent = 11425;
inline constexpr int32_t kVisited = 11426;
inline constexpr int32_t kSet = 11427;
inline constexpr int32_t kDonePageHeading = 11423;
inline constexpr int32_t kNoStartDecision = 14210;
inline constexpr int32_t kRuntimeLost = 14211;

// The decision's name, or its number when it has none.
inline std::string DisplayName(const CmDecisionItem& item) {
  return item.strID().empty() ? std::to_string(item.intID()) : item.strID();
}

// The application's decision manager; 91 when there is none.
inline CmDecisionManager& Decisions() {
  CmDecisionManager* d = ApplicationDecisions();
  if (!d) automation::Raise(automation::errObjectNotSet);
  return *d;
}

// Without blanks and tabs at either end.
inline std::string TrimText(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace designer
