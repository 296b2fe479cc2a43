/*
 * Empties the selected decision and selects or deselects everything on the canvas, and passes the
 * services on to the undo manager it owns. Clear works on the item that the decision manager holds
 * as selected and hands the undo manager the record text from before and after the change. The
 * canvas commands do nothing unless the canvas window is active. Their steps are trapped one by
 * one, so a failure in one does not keep the next from running.
 */
#include "shell/CcEdit.h"

#include "automation/Collection.h"
#include "automation/Error.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "model/ToolSteps.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/ToolHandlers.h"

namespace designer {

using automation::Variant;

namespace {

constexpr int32_t kCanvas = kCanvasWindow;

}  // namespace

CcEdit::CcEdit(EditServices services, const std::function<std::shared_ptr<ISpellCheck>()>& makeSpellCheck)
    : services_(services), undo_(std::make_unique<CcUndo>(services)) {
  PassOver("without a spell checker the edit commands check nothing", [&] {
    if (makeSpellCheck) spellCheck_ = makeSpellCheck();
  });
}

void CcEdit::setServices(EditServices services) {
  // Copied before the argument is moved on; after the move it may be empty.
  services_ = services;
  undo_->setServices(std::move(services));
}

void CcEdit::DesignLoading(bool loading) {
  undo_->setEnabled(loading);
  if (!loading) undo_->Clear();
}

int32_t CcEdit::ActiveFormTag() const { return services_.activeFormTag ? services_.activeFormTag() : 0; }

void CcEdit::Clear() {
  const std::string source = "CcEdit.Clear";
  std::shared_ptr<CmDecisionItem> item;
  // A missing manager leaves item null just as a missing selection does, so both end at the check
  // below.
  Trap(source, [&] { item = Need(ApplicationDecisions()).Selected(); });
  if (!item) return;
  // The record text before the change; a copy into a new decision would
  // record a lines step of its own and re-key the decision in the manager.
  std::string before;
  Trap(source, [&] { before = item->Store(); });
  const auto step = [&](auto&& f) { Trap(source, f); };
  step([&] { item->setCaption(""); });
  step([&] { item->setDefaultValue(Variant("")); });
  step([&] { item->setRvqHelpID(0); });
  step([&] { item->setStrGroup(""); });
  step([&] { item->setHeading(""); });
  step([&] { item->setPwqHelpID(""); });
  step([&] { item->setMax(""); });
  step([&] { item->setMin(""); });
  step([&] { item->setOptsAndActs(std::make_shared<automation::Collection>()); });
  step([&] { item->setPicture(""); });
  // Recorded last, because Store must give the emptied record here.
  step([&] {
    undo_->AddCommand(undoDecision, Variant(int16_t(0)), Variant(item->intID()), Variant(item->Store()),
                      Variant(before));
  });
}

void CcEdit::SelectAll() {
  if (ActiveFormTag() != kCanvas) return;
  const std::string source = "CcEdit.SelectAll";
  const auto step = [&](auto&& f) { Trap(source, f); };
  CmDecisionManager* decisions = ApplicationDecisions();
  step([&] { Need(decisions).SetSelectedDecision(Variant(int16_t(1))); });
  step([&] { Need(services_.canvas).DeSelectEntities(); });
  // The first step has already reported a missing manager, and the canvas is deselected even then.
  if (!decisions) return;
  for (const auto& item : decisions->Items()) {
    if (!item) continue;
    // The canvas is given the decision's number as text: decision 12 has the key "12".
    const std::string key = std::to_string(item->intID());
    step([&] { Need(services_.canvas).SelectEntity(key); });
    step([&] { Need(services_.canvas).HilightEntity(key); });
  }
}

void CcEdit::DeSelectAll() {
  if (ActiveFormTag() != kCanvas) return;
  const std::string source = "CcEdit.DeSelectAll";
  const auto step = [&](auto&& f) { Trap(source, f); };
  step([&] { Need(ApplicationDecisions()).setSelected(nullptr); });
  step([&] { Need(services_.canvas).DeSelectEntities(); });
  step([&] { Need(services_.canvas).DeHilightEntities(); });
}

}  // namespace designer
