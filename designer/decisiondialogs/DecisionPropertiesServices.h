// The Decision Properties dialog as its openers (the canvas's double click,
// the properties window's build button, the option builder) and the Action
// Wizard reach it, and what the dialog asks of the other areas: the project
// explorer, the picture commands, the picture store, the Action Wizard and
// the tree commands' rename.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Collection.h"
#include "decisiondialogs/DecisionDialogServices.h"

namespace forms {
class Form;
class Picture;
}  // namespace forms

namespace designer {

class IDecisionProperties : public IDecisionPropertiesDialog {
 public:
  // Loads the decision into every tab; nullptr is ignored.
  virtual void setDecision(const std::shared_ptr<CmDecisionItem>& decision) = 0;
  // The decision being edited; nullptr before the first load and after OK.
  virtual std::shared_ptr<CmDecisionItem> Decision() const = 0;
  // Selects a tab by key: of the outer strip ("control", "include",
  // "heading", "optsandacts", "picture", "help"), or of the help strip
  // ("helpid", "helpurl"), which selects "help" first. An absent key selects
  // nothing.
  virtual void SelectTab(const std::string& key) = 0;
  // Shows the dialog modally; returns when OK or Cancel hides it.
  virtual void ShowModal(forms::Form* owner) = 0;
  // The option texts of the tree without their "^", joined by "|".
  virtual std::string GetOptions() = 0;
  // Appends each entry as an option of the root ("^" put in front when
  // missing; empty entries skipped). Errors pass to the caller.
  virtual void AddOptions(const automation::Collection& options) = 0;
  // Adds the TAB-separated fields ("_PREACTION", "!" actions, option names)
  // to the tree. Errors are reported under "frmDecisionProperties.SaveActions".
  virtual void SaveActions(const std::string& actions) = 0;
};

// The one dialog, made by the factory on first use (the real dialog unless
// a test installed another), and nullptr while none is made.
IDecisionProperties& DecisionProperties();
IDecisionProperties* DecisionPropertiesIfMade();
// Destroys the one dialog (the close box, the canvas's end, shut-down).
void ReleaseDecisionProperties();
void SetDecisionPropertiesFactory(std::function<std::shared_ptr<IDecisionProperties>()> factory);

// What the dialog asks of the rest of the designer. The shell sets it;
// without it the picture tab is empty and the Action Wizard does nothing.
class IDecisionPropertiesHost {
 public:
  virtual ~IDecisionPropertiesHost() = default;
  // The project explorer; nullptr without one.
  virtual IProjectExplorer* Explorer() = 0;
  // CcPictures.add with an empty path: asks for a file and imports it;
  // True when a picture was added.
  virtual bool AddPicture() = 0;
  // CcPictures.Export of the named picture, asking for the target.
  virtual void ExportPicture(const std::string& name) = 0;
  // The picture of that name in the document's picture store; nullptr for none.
  virtual std::shared_ptr<forms::Picture> LoadPicture(const std::string& name) = 0;
  // Starts the Action Wizard with the dialog as its calling form and shows
  // its window; returns at once.
  virtual void StartActionWizard(IDecisionProperties& caller) = 0;
  // CcDecisionTree.Rename: checks the new name, shows its own refusal and
  // rewrites every reference to the old name.
  virtual void Rename(const std::string& oldName, const std::string& newName, int16_t number) = 0;
};

IDecisionPropertiesHost* DecisionPropertiesHost();
void SetDecisionPropertiesHost(IDecisionPropertiesHost* host);

}  // namespace designer
