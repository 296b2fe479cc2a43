// The undo manager: two stacks of recorded steps, the undo stack holding at
// most the last 20, and the replay of a step in either direction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "model/Services.h"
#include "shell/CcUndoItem.h"
#include "shell/EditServices.h"
#include "strings/CStack.h"

namespace designer {

class CcUndo : public IUndo {
 public:
  static constexpr int16_t kMaxSteps = 20;

  explicit CcUndo(EditServices services = {});

  void setServices(EditServices services) { services_ = std::move(services); }
  const EditServices& Services() const { return services_; }

  // Records one step, unless Enabled or a replay is running, and (for every
  // kind but 4, 5, 7, 8, 10, 11, 14 and 15) unless the new state equals the
  // old one. Enables Undo and disables Redo in "mnuEdit" and "barStandard"
  // and empties the redo stack. Errors are reported.
  void AddCommand(int16_t intCategory, const automation::Variant& varDataName, const automation::Variant& varDataItem,
                  const automation::Variant& varData, const automation::Variant& varOldData) override;
  // Replays the top step backwards and moves its inverse to the redo
  // stack (RedoCommand the other way); nothing on an empty stack.
  void UndoCommand();
  void RedoCommand();
  // Empties both stacks and disables Undo and Redo.
  void Clear();

  int16_t UndoCount() const { return undoCount_; }
  int16_t RedoCount() const { return redoCount_; }
  // While True nothing is recorded.
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v) { enabled_ = v; }
  // True while a step is replayed.
  bool Changing() const { return changing_; }

  // The steps bottom first, for the views and tests that look at them.
  std::shared_ptr<CcUndoItem> UndoStep(int32_t fromTop) const;
  std::shared_ptr<CcUndoItem> RedoStep(int32_t fromTop) const;

 private:
  // Puts back the step's old state and pushes its inverse on the other stack
  // (CcUndoReplay.cpp).
  void ExecuteCommand(const std::shared_ptr<CcUndoItem>& item, bool redo);
  void Replay(const CcUndoItem& item);
  // Undo and Redo of "mnuEdit" and "barStandard" enabled while their
  // stacks hold a step; when recalc, the layout afterwards.
  void SetTools(const std::string& source, bool recalc);

  EditServices services_;
  std::shared_ptr<lexicor::CStack> undo_ = std::make_shared<lexicor::CStack>();
  std::shared_ptr<lexicor::CStack> redo_ = std::make_shared<lexicor::CStack>();
  int16_t undoCount_ = 0, redoCount_ = 0;
  bool changing_ = false, enabled_ = false;
};

}  // namespace designer
