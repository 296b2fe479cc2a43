// The view root as the decision model reaches it: the status, the log, the
// tools and bands of the main window's command bars, the child views and the
// Control Selector.
#pragma once

#include <cstdint>
#include <string>

#include "model/Services.h"
#include "shell/DecisionSelectorTool.h"

namespace designer {

class CView;

class ModelView : public IView {
 public:
  // The view root must outlive this object.
  explicit ModelView(CView& view);

  void SetStatus(const std::string& text) override;
  void SetProgress(int16_t percent) override;
  void AddLog(const std::string& text) override;
  // The width the main window's hidden label "lblTextSize" takes for the text.
  float TextWidth(const std::string& text) override;
  // Checks Bold (504), Italic (505) and Underline (506) wherever they stand.
  void SetFormatTools(bool bold, bool italic, bool underline) override;
  // Raises 5 when the band or the tool is missing.
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override;
  void HideToolBar(const std::string& band) override;
  // The view root's child views; nullptr for one it has not.
  ICanvasView* DecisionTree() override;
  IPropertiesView* Properties() override;
  IPagePreview* Preview() override;
  IPreview* CtlPreview() override;
  // Tool kControlSelector of "barDecisionTree".
  IDecisionSelector* DecisionSelector() override { return &selector_; }

 private:
  CView& view_;
  DecisionSelectorTool selector_;
};

}  // namespace designer
