/*
 * Owns the decision manager and the document, and stores both in a keepsack as object references.
 * Each key is handled in its own Trap, so a failure under one is reported and the other still
 * runs. Reading takes over a decision manager but only checks the document.
 */
#include "shell/CModel.h"

#include "automation/Error.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"

namespace designer {

namespace {
const char kReadSource[] = "CModel.IClassPersistable_ReadProperties";
const char kWriteSource[] = "CModel.IClassPersistable_WriteProperties";

// The object a stored value holds, nullptr for anything else.
automation::ObjectPtr AsObject(const automation::Variant& v) { return v.IsObject() ? v.Object() : nullptr; }

automation::ObjectPtr ObjectOf(const std::shared_ptr<IDesignDocument>& document) {
  return document ? document->Object() : nullptr;
}
}  // namespace

CModel::CModel(const std::function<std::shared_ptr<IDesignDocument>()>& makeDocument)
    : decisions_(std::make_shared<CmDecisionManager>()) {
  if (makeDocument) document_ = makeDocument();
}

CModel::~CModel() {
  // Members left to themselves would go in reverse order of declaration, the document first; the
  // explicit resets let go of the decision manager while this model still holds the document.
  decisions_.reset();
  document_.reset();
}

void CModel::Init() {
  Trap("CModel.Init", [&] {
    if (!decisions_) automation::Raise(automation::errObjectRequired);
    decisions_->Init();
  });
}

void CModel::Clear() {
  DevFileUnread = false;
  if (!decisions_) automation::Raise(automation::errObjectRequired);
  decisions_->Clear();
}

void CModel::WriteProperties(keepsack::CKeepsack& bag) {
  Trap(kWriteSource,
       [&] { bag.WriteProperty("DecisionManager", automation::Variant(automation::ObjectPtr(decisions_))); });
  Trap(kWriteSource, [&] { bag.WriteProperty("Document", automation::Variant(ObjectOf(document_))); });
}

void CModel::ReadProperties(keepsack::CKeepsack& bag) {
  // The class factory hands out this model's own children, so anything else
  // under these keys is a damaged text.
  Trap(kReadSource, [&] {
    auto manager = std::dynamic_pointer_cast<CmDecisionManager>(AsObject(bag.ReadProperty("DecisionManager")));
    // Raising before the assignment is what keeps the present manager when the stored object is of
    // another kind.
    if (!manager) automation::Raise(automation::errTypeMismatch);
    decisions_ = std::move(manager);
  });
  Trap(kReadSource, [&] {
    automation::ObjectPtr read = AsObject(bag.ReadProperty("Document"));
    // The comparison is by identity, so an equal but separate document fails; document_ itself is
    // never replaced here.
    if (!read || read != ObjectOf(document_)) automation::Raise(automation::errTypeMismatch);
  });
}

}  // namespace designer
