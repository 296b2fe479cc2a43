// The decisions a decision leads to, as its lines name them, drawn on the
// canvas or listed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "automation/Collection.h"

namespace designer {

class CmDecisionItem;

// The names of the decisions the decision leads to; nullptr without a decision.
std::shared_ptr<automation::Collection> GetLinks(const std::shared_ptr<CmDecisionItem>& item, bool draw);
// What GetLinks does, giving each name to link in turn instead of
// collecting them; false without a decision.
bool ForEachLink(const std::shared_ptr<CmDecisionItem>& item, bool draw,
                 const std::function<void(std::string&& name)>& link);
// Clears and draws the decision's links, as GetLinks(item, true) does.
void DrawLinks(const std::shared_ptr<CmDecisionItem>& item);

}  // namespace designer
