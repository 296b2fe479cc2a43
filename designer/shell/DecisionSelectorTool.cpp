#include "shell/DecisionSelectorTool.h"

#include "forms/CommandBars.h"
#include "resources/ToolIds.h"

namespace designer {

namespace tools = resources::tools;

forms::Tool& DecisionSelectorTool::Tool() const {
  return bars_.Bands("barDecisionTree").Tools().Item(tools::Key(tools::kControlSelector));
}

// Every placement of the tool gets the change, so that the selector at the
// foot of the "Decision Tree" menu lists and shows what the toolbar's does;
// the toolbar's goes first and raises its event as before.
template <class F>
void DecisionSelectorTool::EachPlacement(F&& f) {
  forms::Tool& first = Tool();
  f(first);
  for (forms::Tool* placement : first.Master().Placements())
    if (placement != &first) f(*placement);
}

int32_t DecisionSelectorTool::ListCount() const { return Tool().ListCount(); }
std::string DecisionSelectorTool::List(int32_t index) const { return Tool().List(index); }
void DecisionSelectorTool::AddItem(const std::string& text) {
  EachPlacement([&](forms::Tool& t) { t.AddItem(text); });
}
void DecisionSelectorTool::RemoveItem(int32_t index) {
  EachPlacement([&](forms::Tool& t) {
    if (&t == &Tool() || index < t.ListCount()) t.RemoveItem(index);
  });
}
void DecisionSelectorTool::Clear() {
  EachPlacement([](forms::Tool& t) { t.Clear(); });
}
float DecisionSelectorTool::DropDownWidth() const { return Tool().DropDownWidth(); }
void DecisionSelectorTool::setDropDownWidth(float width) {
  EachPlacement([&](forms::Tool& t) { t.setDropDownWidth(width); });
}
void DecisionSelectorTool::setListIndex(int32_t index) {
  EachPlacement([&](forms::Tool& t) {
    if (&t == &Tool() || index < t.ListCount()) t.setListIndex(index);
  });
}
void DecisionSelectorTool::RecalcLayout() { bars_.RecalcLayout(); }

}  // namespace designer
