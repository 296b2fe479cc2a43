// Stand-ins for the project explorer and the Decision Properties dialog.
#pragma once

#include <memory>
#include <string>

#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/TreeView.h"

namespace designer::test {

// An explorer tree of the three groups, each with its adding node first.
class FakeExplorer : public IProjectExplorer {
 public:
  FakeExplorer() {
    auto& nodes = tree.Nodes();
    selectors = nodes.Add(nullptr, std::nullopt, "", "Solution Set Selectors");
    nodes.Add(selectors, forms::tvwChild, "", "Add Solution Set Selector");
    external = nodes.Add(nullptr, std::nullopt, "", "External Solution Set Selectors");
    nodes.Add(external, forms::tvwChild, "", "Add External Solution Set Selector");
    pictures = nodes.Add(nullptr, std::nullopt, "", "Pictures");
    nodes.Add(pictures, forms::tvwChild, "", "Add Picture");
  }
  std::shared_ptr<forms::Node> Add(const std::shared_ptr<forms::Node>& group, const std::string& name) {
    return tree.Nodes().Add(group, forms::tvwChild, "", name);
  }
  int32_t CriteriaListCount() override { return selectors->Children() - 1; }
  int32_t ExternalCLCount() override { return external->Children() - 1; }
  int32_t PicturesCount() override { return pictures->Children() - 1; }
  std::shared_ptr<forms::Node> GetCriteriaListsNode() override { return selectors; }
  std::shared_ptr<forms::Node> GetExternalCLNode() override { return external; }
  std::shared_ptr<forms::Node> GetPicturesNode() override { return pictures; }
  std::shared_ptr<forms::Node> SelectedNode() override { return tree.SelectedItem(); }
  std::string ActiveNode() override { return active; }

  forms::TreeView tree;
  std::shared_ptr<forms::Node> selectors, external, pictures;
  std::string active;
};

class FakePropertiesDialog : public IDecisionPropertiesDialog {
 public:
  FakePropertiesDialog() { SetDecisionPropertiesDialog(this); }
  ~FakePropertiesDialog() override { SetDecisionPropertiesDialog(nullptr); }
  forms::TreeView& OptionsTree() override { return tree; }
  int16_t InputType() override { return inputType; }
  forms::TreeView tree;
  int16_t inputType = 0;
};

}  // namespace designer::test
