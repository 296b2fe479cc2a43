// What the decision dialogs ask of the other areas, and what they offer
// them: the project explorer that the pick-from-list dialog reads, the
// Decision Properties dialog that the option builder works on when it is
// given no decision, and the option builder as the Add Link dialog opens it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace forms {
class Form;
class Node;
class TreeView;
}  // namespace forms

namespace designer {

class CmDecisionItem;

// The project explorer view: its tree's group nodes and counts.
class IProjectExplorer {
 public:
  virtual ~IProjectExplorer() = default;
  // The number of item nodes of each group, the adding node not counted.
  virtual int32_t CriteriaListCount() = 0;
  virtual int32_t ExternalCLCount() = 0;
  virtual int32_t PicturesCount() = 0;
  // The group nodes ("Solution Set Selectors", "External Solution Set
  // Selectors", "Pictures"); the first child of each is its adding node.
  virtual std::shared_ptr<forms::Node> GetCriteriaListsNode() = 0;
  virtual std::shared_ptr<forms::Node> GetExternalCLNode() = 0;
  virtual std::shared_ptr<forms::Node> GetPicturesNode() = 0;
  // The explorer's selected node, or nullptr.
  virtual std::shared_ptr<forms::Node> SelectedNode() = 0;
  // The key of the node last activated (a selector's name in capitals).
  virtual std::string ActiveNode() = 0;
};

// The Decision Properties dialog while it edits a decision.
class IDecisionPropertiesDialog {
 public:
  virtual ~IDecisionPropertiesDialog() = default;
  // Its options-and-actions tree.
  virtual forms::TreeView& OptionsTree() = 0;
  // The input type it shows now (0 Radio ... 15 TextArea).
  virtual int16_t InputType() = 0;
};

// The one Decision Properties dialog, or nullptr while there is none.
IDecisionPropertiesDialog* DecisionPropertiesDialog();
void SetDecisionPropertiesDialog(IDecisionPropertiesDialog* dialog);

// The option builder as the Add Link dialog uses it: fill it for the link's
// source decision, show it modally, then read the decision's lines again.
class IOptionBuilder {
 public:
  virtual ~IOptionBuilder() = default;
  // A decision, or nullptr for the Decision Properties dialog's tree.
  virtual void LoadDecision(const std::shared_ptr<CmDecisionItem>& decision) = 0;
  // Shows the dialog modally; it unloads itself on OK and Cancel.
  virtual void ShowModal(forms::Form* owner) = 0;
};

// A new, loaded option builder.
std::shared_ptr<IOptionBuilder> NewOptionBuilder();

// The expression builder as the Add Link dialog uses it: shown modally with
// no starting expression, then read.
class ILinkExpressionBuilder {
 public:
  virtual ~ILinkExpressionBuilder() = default;
  virtual void ShowModal(forms::Form* owner) = 0;
  // The expression accepted; "" after Cancel.
  virtual std::string Expression() = 0;
};

// What the advanced editor and the expression builder read of the design
// besides its decisions and its selectors (the document's storage and the
// open selector editors come from the application's ISelectorServices).
// The shell sets it; without it the lists are empty.
class IEditorServices {
 public:
  virtual ~IEditorServices() = default;
  // The internal selectors' names as the project tree lists them, in tree
  // order, its adding node left out.
  virtual std::vector<std::string> SelectorNames() = 0;
  // The document's compile target (0 both runtimes, 1 the web runtime
  // alone, 2 the desktop runtime, 3 the desktop runtime called).
  virtual int32_t FileType() = 0;
};

IEditorServices* EditorServices();
void SetEditorServices(IEditorServices* services);

}  // namespace designer
