// The rows' shared helpers of the properties window's files.
#pragma once

#include <memory>
#include <string>

namespace designer {

class CmDecisionItem;

// The decision manager's selected decision, or nullptr.
std::shared_ptr<CmDecisionItem> SelectedDecision();
// The value text the row of the number shows in the list for the decision
// (GetRowTexts's display).
std::string RowText(CmDecisionItem& decision, int32_t row);

}  // namespace designer
