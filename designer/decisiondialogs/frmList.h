// Picks one or more names from a list: the design's Solution Set Selectors
// or its pictures, read from the project explorer's tree. The caller loads
// it, fills it (LoadCL or LoadPics, then SelectItem), shows it modally and,
// when Cancelled is False, takes Selected; the close box and Escape count
// as Cancel, a double click on an entry as OK.
#pragma once

#include <memory>
#include <string>

#include "automation/Collection.h"
#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"

namespace designer {

class frmList : public forms::Form {
 public:
  // The explorer may be nullptr: the lists then stay empty.
  explicit frmList(IProjectExplorer* explorer);

  // True from loading on and after Cancel; False only after OK.
  bool Cancelled = true;

  // Empty the list and fill it with the selectors' names, internal ones
  // first, in tree order, the adding nodes left out; with the explorer's
  // selection on a selector, its ActiveNode (any case) becomes current.
  void LoadCL();
  // The same for the pictures.
  void LoadPics();
  // A new collection of the picked entries' texts, in list order.
  std::shared_ptr<automation::Collection> Selected() const;
  // Picks every entry equal to the name without regard to case, un-picks the rest.
  void SelectItem(const std::string& name);

  void cmdOK_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::ListBox> List1;
  std::shared_ptr<forms::Label> Label1;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  // Appends the texts of a group node's children from the second on.
  void AddItems(const std::shared_ptr<forms::Node>& group);
  // Makes the entry equal to the explorer's ActiveNode current when the
  // explorer's selection lies under the group of that text.
  void PointAtActive(const std::string& groupText);
  IProjectExplorer* explorer_;
  bool resizing_ = false;
};

}  // namespace designer
