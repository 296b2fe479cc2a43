// The rows' shared helpers of the properties window's files.
#pragma once

#include <memory>
#include <string>

namespace designer {

class CmDecisionItem;

// The decision manager's selected decision, or nullptr.
std::shared_ptr<CmDecisionItem> SelectedDecision();
// The value text the row of the number shows for the decision (what the
// decision holds, in the row's display form).
std::string RowText(CmDecisionItem& decision, int32_t row);

}  // namespace designer
