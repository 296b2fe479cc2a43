/*
 * Keeps the undo and redo stacks and the state of their tools. A new edit is pushed on the undo
 * stack and discards the redo stack; undoing or redoing pops a step from one stack and hands it to
 * ExecuteCommand, which replays it and pushes its inverse on the other. After each change the
 * counts are taken from the stacks before SetTools runs, because the tools are enabled by the
 * counts and not by the stacks.
 */
#include "shell/CcUndo.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "model/ErrorReporter.h"
#include "resources/ToolIds.h"

namespace designer {

using automation::Variant;

namespace {

namespace tools = resources::tools;

// The kinds recorded even when the new state equals the old one.
bool AlwaysRecorded(int16_t kind) {
  switch (kind) {
    case undoDecisionAdded:
    case undoDecisionDeleted:
    case undoPictureAdded:
    case undoPictureRemoved:
    case undoListCreated:
    case undoListDeleted:
    case undoColumnInserted:
    case undoRowInserted: return true;
    default: return false;
  }
}

// Same object when data holds one, else equal values with case counted.
bool SameState(const Variant& data, const Variant& old) {
  if (data.IsObject()) return old.IsObject() && data.Object() == old.Object();
  if (old.IsObject()) return false;
  return automation::Equals(data, old, automation::CompareMethod::Binary);
}

std::shared_ptr<CcUndoItem> AsStep(const Variant& v) {
  return v.IsObject() ? std::dynamic_pointer_cast<CcUndoItem>(v.Object()) : nullptr;
}

// Position 0 is the newest step: with 3 steps on the stack, fromTop 0 reads index 2 and fromTop 2
// reads index 0. A position outside the stack gives nullptr.
std::shared_ptr<CcUndoItem> FromTop(const lexicor::CStack& stack, int32_t fromTop) {
  int32_t i = stack.Size() - 1 - fromTop;
  return i >= 0 && i < stack.Size() ? AsStep(stack.At(i)) : nullptr;
}

}  // namespace

void BarsTools::setToolEnabled(const std::string& band, const std::string& tool, bool enabled) {
  bars_.Bands(band).Tools().Item(tool).setEnabled(enabled);
}

void BarsTools::RecalcLayout() { bars_.RecalcLayout(); }

CcUndo::CcUndo(EditServices services) : services_(std::move(services)) {}

std::shared_ptr<CcUndoItem> CcUndo::UndoStep(int32_t fromTop) const { return FromTop(*undo_, fromTop); }
std::shared_ptr<CcUndoItem> CcUndo::RedoStep(int32_t fromTop) const { return FromTop(*redo_, fromTop); }

void CcUndo::SetTools(const std::string& source, bool recalc) {
  IEditTools* tools = services_.tools;
  for (const char* band : {"mnuEdit", "barStandard"}) {
    // Each tool has its own Trap, so a failure on one band is reported and the others are still
    // updated.
    Trap(source, [&] {
      if (!tools) automation::Raise(automation::errObjectNotSet);
      tools->setToolEnabled(band, tools::Key(tools::kUndo), undoCount_ >= 1);
    });
    Trap(source, [&] {
      if (!tools) automation::Raise(automation::errObjectNotSet);
      tools->setToolEnabled(band, tools::Key(tools::kRedo), redoCount_ >= 1);
    });
  }
  if (recalc && tools) Trap(source, [&] { tools->RecalcLayout(); });
}

void CcUndo::AddCommand(int16_t intCategory, const Variant& varDataName, const Variant& varDataItem,
                        const Variant& varData, const Variant& varOldData) {
  const std::string source = "CcUndo.AddCommand";
  // A replay changes the design too; without the test of changing_, an edit it reports here would
  // be recorded as new and empty the redo stack.
  if (enabled_ || changing_) return;
  if (!AlwaysRecorded(intCategory)) {
    bool same = false;
    // If the comparison fails, same stays false and the step is recorded.
    Trap(source, [&] { same = SameState(varData, varOldData); });
    if (same) return;
  }
  auto item = std::make_shared<CcUndoItem>();
  item->Category = intCategory;
  item->DataName = varDataName;
  item->DataItem = varDataItem;
  item->Data = varData;
  item->OldData = varOldData;
  Trap(source, [&] {
    // Makes room before the push: at 20 steps the oldest goes, leaving 19, and the new one makes
    // 20 again.
    if (undo_->Size() >= kMaxSteps) undo_->PopBottom();
  });
  Trap(source, [&] { undo_->Push(Variant(item)); });
  undoCount_ = int16_t(undo_->Size());
  redo_ = std::make_shared<lexicor::CStack>();
  redoCount_ = 0;
  SetTools(source, true);
}

void CcUndo::UndoCommand() {
  // Code can fire the tool while the stack is empty: nothing to undo then.
  if (undo_->IsEmpty()) return;
  const std::string source = "CcUndo.UndoCommand";
  // The step leaves its stack before the replay, so a replay that reports errors does not put it
  // back.
  auto item = AsStep(undo_->Pop());
  ExecuteCommand(item, false);
  undoCount_ = int16_t(undo_->Size());
  redoCount_ = int16_t(redo_->Size());
  SetTools(source, true);
}

void CcUndo::RedoCommand() {
  if (redo_->IsEmpty()) return;
  const std::string source = "CcUndo.RedoCommand";
  auto item = AsStep(redo_->Pop());
  ExecuteCommand(item, true);
  Trap(source, [&] {
    // Here the inverse is already pushed, so the test is > and not >= as in AddCommand; a full
    // stack of 20 is left alone.
    if (undo_->Size() > kMaxSteps) undo_->PopBottom();
  });
  undoCount_ = int16_t(undo_->Size());
  redoCount_ = int16_t(redo_->Size());
  SetTools(source, true);
}

void CcUndo::Clear() {
  undo_ = std::make_shared<lexicor::CStack>();
  redo_ = std::make_shared<lexicor::CStack>();
  undoCount_ = redoCount_ = 0;
  SetTools("CcUndo.Clear", false);
}

}  // namespace designer
