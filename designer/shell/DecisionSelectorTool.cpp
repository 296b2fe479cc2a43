#include "shell/DecisionSelectorTool.h"

#include "forms/CommandBars.h"

namespace designer {

forms::Tool& DecisionSelectorTool::Tool() const { return bars_.Bands("barDecisionTree").Tools().Item("1060"); }

int32_t DecisionSelectorTool::ListCount() const { return Tool().ListCount(); }
std::string DecisionSelectorTool::List(int32_t index) const { return Tool().List(index); }
void DecisionSelectorTool::AddItem(const std::string& text) { Tool().AddItem(text); }
void DecisionSelectorTool::RemoveItem(int32_t index) { Tool().RemoveItem(index); }
void DecisionSelectorTool::Clear() { Tool().Clear(); }
float DecisionSelectorTool::DropDownWidth() const { return Tool().DropDownWidth(); }
void DecisionSelectorTool::setDropDownWidth(float width) { Tool().setDropDownWidth(width); }
void DecisionSelectorTool::setListIndex(int32_t index) { Tool().setListIndex(index); }
void DecisionSelectorTool::RecalcLayout() { bars_.RecalcLayout(); }

}  // namespace designer
