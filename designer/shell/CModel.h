// The model root: the decision manager and the open document, which keep
// their identity for the life of the process. Persisted as class 2.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"
#include "model/CmDecisionManager.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"
#include "shell/AppServices.h"

namespace designer {

class CModel : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  // Creates the decision manager, then the document (when a maker is given).
  explicit CModel(const std::function<std::shared_ptr<IDesignDocument>()>& makeDocument = {});
  // Releases the decision manager, then the document.
  ~CModel() override;

  const std::shared_ptr<CmDecisionManager>& Decisions() const { return decisions_; }
  void setDecisions(std::shared_ptr<CmDecisionManager> value) { decisions_ = std::move(value); }
  const std::shared_ptr<IDesignDocument>& Document() const { return document_; }
  void setDocument(std::shared_ptr<IDesignDocument> value) { document_ = std::move(value); }

  // The decision manager's Init; errors are reported as "CModel.Init".
  void Init();
  // Empties the decision manager and clears DevFileUnread; errors go to the caller.
  void Clear();

  // Set while the open file's design data could not be read, so that a save
  // would overwrite what is still in the file; a good read clears it.
  bool DevFileUnread = false;

  int32_t UCID() const override { return 2; }
  // "DecisionManager", then "Document". A key that is missing, or that holds
  // anything but this model's own objects, is reported and the child kept.
  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CModel"; }

 private:
  std::shared_ptr<CmDecisionManager> decisions_;
  std::shared_ptr<IDesignDocument> document_;
};

}  // namespace designer
