// The decision selector as the data model reaches it: the combo tool kControlSelector
// ("Control Selector") of the band "barDecisionTree" on the main window's
// command bars, whose other placements (the "Decision Tree" menu's) follow it.
#pragma once

#include <cstdint>
#include <string>

#include "model/Services.h"

namespace forms {
class CommandBars;
class Tool;
}  // namespace forms

namespace designer {

class DecisionSelectorTool : public IDecisionSelector {
 public:
  // The bars must outlive the selector.
  explicit DecisionSelectorTool(forms::CommandBars& bars) : bars_(bars) {}

  // The tool, looked up on each call; raises 5 when the band or the tool is
  // missing, and so does every member below.
  forms::Tool& Tool() const;

  int32_t ListCount() const override;
  std::string List(int32_t index) const override;
  void AddItem(const std::string& text) override;
  void RemoveItem(int32_t index) override;
  void Clear() override;
  // In the main window's units (twips), as the text width is measured.
  float DropDownWidth() const override;
  void setDropDownWidth(float width) override;
  void setListIndex(int32_t index) override;
  // Lays out the whole command bars, not the tool alone.
  void RecalcLayout() override;

 private:
  template <class F>
  void EachPlacement(F&& f);

  forms::CommandBars& bars_;
};

}  // namespace designer
