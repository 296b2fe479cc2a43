// The controller root: the command objects of the menus and toolbars and
// the controllers of the three built-in wizards, created at construction and
// held for the life of the process.
#pragma once

#include <memory>

#include "shell/AppServices.h"

namespace designer {

class CController {
 public:
  // Creates the file, edit, tree, selector and picture commands, then the
  // action wizard's, the control wizard's and the tutorial's controllers.
  explicit CController(const ControllerMakers& makers = {});
  // Releases them in the same order.
  ~CController();
  CController(const CController&) = delete;
  CController& operator=(const CController&) = delete;

  const std::shared_ptr<IControllerFile>& File() const { return File_; }
  void setFile(std::shared_ptr<IControllerFile> v) { File_ = std::move(v); }
  const std::shared_ptr<IEditCommands>& Edit() const { return Edit_; }
  void setEdit(std::shared_ptr<IEditCommands> v) { Edit_ = std::move(v); }
  const std::shared_ptr<ICommands>& DecisionTree() const { return DecisionTree_; }
  void setDecisionTree(std::shared_ptr<ICommands> v) { DecisionTree_ = std::move(v); }
  const std::shared_ptr<ICommands>& CriteriaList() const { return CriteriaList_; }
  void setCriteriaList(std::shared_ptr<ICommands> v) { CriteriaList_ = std::move(v); }
  const std::shared_ptr<ICommands>& Pictures() const { return Pictures_; }
  void setPictures(std::shared_ptr<ICommands> v) { Pictures_ = std::move(v); }
  const std::shared_ptr<ICommands>& ActionBuilder() const { return ActionBuilder_; }
  const std::shared_ptr<IDecisionBuilderCommands>& DecisionBuilder() const { return DecisionBuilder_; }
  const std::shared_ptr<ICommands>& GettingStarted() const { return GettingStarted_; }

  // A silent New command: a new empty design without the new-file dialog;
  // the silent flag is clear again afterwards, also when New fails. Errors go
  // to the caller (424 without file commands).
  void Init();

 private:
  std::shared_ptr<IControllerFile> File_;
  std::shared_ptr<IEditCommands> Edit_;
  std::shared_ptr<ICommands> DecisionTree_;
  std::shared_ptr<ICommands> CriteriaList_;
  std::shared_ptr<ICommands> Pictures_;
  std::shared_ptr<ICommands> ActionBuilder_;
  std::shared_ptr<IDecisionBuilderCommands> DecisionBuilder_;
  std::shared_ptr<ICommands> GettingStarted_;
};

}  // namespace designer
