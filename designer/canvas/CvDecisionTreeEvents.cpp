// The canvas view's handlers of the grid drawing control's events and its
// 5 ms timer: gestures become model changes.
#include <algorithm>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasSteps.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmAddLink.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "canvas/frmThumbNail.h"
#include "forms/CommandBars.h"
#include "forms/Timer.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionRows.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

using canvas::Decisions;
using canvas::RecordStep;
using canvas::Steps;

using automation::Variant;
using plotboard::CDrwEntityPtr;

namespace {

namespace tools = resources::tools;
namespace kw = resources::keywords;

// Source name under which a handler's errors are reported: Src("Click") gives
// "CvDecisionTree.mPlotboard_Click".
std::string Src(const char* handler) { return std::string("CvDecisionTree.mPlotboard_") + handler; }

// Mouse coordinates arrive as floats. They are rounded before the cast because a bare cast would
// cut 7.9 down to 7; ties go to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
int32_t Whole(float v) { return int32_t(automation::RoundHalfEven(v)); }

// The lines with the GO line of a link inserted: after the option's line
// when the option is among them, else first; with an expression inside an
// IF block.
std::vector<std::string> LinkedLines(std::vector<std::string> lines, const std::string& option,
                                     const std::string& expression, const std::string& go) {
  // Stays 0 when no option is given or its line is missing, which puts the block first. With lines
  // {"^Yes", "A", "^No"}, option "Yes" gives 1, so the block lands between "^Yes" and "A"; option
  // "No" gives 3, the end of the list.
  size_t at = 0;
  if (!option.empty()) {
    const auto found = std::find(lines.begin(), lines.end(), "^" + option);
    if (found != lines.end()) at = size_t(found - lines.begin()) + 1;
  }
  std::vector<std::string> block;
  if (expression.empty()) block = {go};
  else block = {kw::BangBlank(kw::Word::kIf) + expression, go, kw::Bang(kw::Word::kEndIf)};
  lines.insert(lines.begin() + std::ptrdiff_t(at), block.begin(), block.end());
  return lines;
}

// True when the source already has the entity with this id as a link child. Id 0 counts as not
// linked even if it appears among the children.
bool LinkedTo(const plotboard::CDrwEntity& source, int32_t id) {
  const std::vector<int32_t> children = source.GetLinkChildren();
  return std::find(children.begin(), children.end(), id) != children.end() && id != 0;
}

}  // namespace

// Writes a position as "left,top,width" from the entity's first two points, which are numbered
// from 1: (100,50) and (180,50) give "100,50,80". Fewer than two points give "0,0,0". MoveEntity
// compares these texts to detect a move and the undo steps carry them, so a change of format
// affects both.
std::string PositionText(plotboard::CDrwEntity& entity) {
  const auto& pts = *entity.pts();
  if (pts.Count() < 2) return "0,0,0";
  const int32_t left = pts.PointAt(1).x(), top = pts.PointAt(1).y();
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(pts.PointAt(2).x() - left);
}

// The lambdas hold a bare this, so the view must live as long as the plotboard and the timer can
// still raise events through them.
void CvDecisionTree::ConnectEvents() {
  plotboard::Plotboard& pb = *mPlotboard;
  pb.MouseDown.connect([this](int16_t b, int16_t s, float x, float y) { mPlotboard_MouseDown(b, s, x, y); });
  pb.MouseMove.connect([this](int16_t b, int16_t s, float x, float y) { mPlotboard_MouseMove(b, s, x, y); });
  pb.MouseUp.connect([this](int16_t b, int16_t s, float x, float y) { mPlotboard_MouseUp(b, s, x, y); });
  pb.Click.connect([this] { mPlotboard_Click(); });
  pb.DblClick.connect([this] { mPlotboard_DblClick(); });
  pb.DrawComplete.connect([this] { mPlotboard_DrawComplete(); });
  pb.HitPoly.connect([this](const CDrwEntityPtr& e) { mPlotboard_HitPoly(e); });
  pb.MoveEntityEvent.connect(
      [this](const CDrwEntityPtr& e, const plotboard::CPtPtr& d) { mPlotboard_MoveEntity(e, d); });
  pb.DeleteEntities.connect(
      [this](const plotboard::CDrwEntitiesPtr& e, bool& cancel) { mPlotboard_DeleteEntities(e, cancel); });
  pb.LinkComplete.connect([this](const CDrwEntityPtr& s, const CDrwEntityPtr& d) { mPlotboard_LinkComplete(s, d); });
  pb.PercentDone.connect([this](int16_t x) { mPlotboard_PercentDone(x); });
  pb.StartOperation.connect([this](std::string name) { mPlotboard_StartOperation(name); });
  pb.EndOperation.connect([this](std::string name) { mPlotboard_EndOperation(name); });
  pb.PanEvent.connect([this] { mPlotboard_Pan(); });
  pb.Zoom.connect([this] { mPlotboard_Zoom(); });
  mobjTimer->TimerEvent.connect([this] { Timer_Tick(); });
}

// The item held in the entity's tag wins; only when the tag holds none is the model asked, by the
// entity's ID narrowed to 16 bits. A null entity gives null, so callers may pass a hit test's
// result unchecked.
std::shared_ptr<CmDecisionItem> CvDecisionTree::DecisionOfEntity(const CDrwEntityPtr& entity) const {
  if (!entity) return nullptr;
  if (auto held = automation::ObjectAs<CmDecisionItem>(entity->TagVariant())) return held;
  return Decisions().Item(Variant(int16_t(entity->ID())));
}

// Sets or clears the selection and the highlight of one entity together. Only the canvas is
// marked; the model's selected decision is not touched here.
void CvDecisionTree::MarkEntity(const CDrwEntityPtr& entity, bool value) {
  mPlotboard->SelectEntity(entity, false, value, false, false);
  mPlotboard->HilightEntity(entity, false, value, false, false);
}

// Starts a one-shot delay: Timer_Tick switches the timer off again. The work is thus done after
// the control's current event handler has returned, not inside it.
void CvDecisionTree::EnableTimer() {
  mobjTimer->setInterval(5);
  mobjTimer->setEnabled(true);
}

// Notes where a possible drag begins, so that MoveEntity can tell afterwards what moved. The hit
// must not be null. If it is part of the canvas selection, the other selected entities are noted
// too, since they may move with it.
void CvDecisionTree::NoteMoveStarts(const CDrwEntityPtr& hit) {
  mstrMoveStart = PositionText(*hit);
  moveStarts_.clear();
  moveStarts_[hit->ID()] = mstrMoveStart;
  if (!hit->Selected()) return;
  for (const auto& n : *mPlotboard->SelectedEntities()) moveStarts_[n.item->ID()] = PositionText(*n.item);
}

// Serves two delayed jobs, told apart by the edit mode: turning a press in select mode into a
// drag, and redrawing after a deletion or a new link.
void CvDecisionTree::Timer_Tick() {
  mobjTimer->setEnabled(false);
  if (mPlotboard->EditMode() == plotboard::emSelectPoly && mblnPendingMove) {
    mintResumeCommand = tools::kSelectControl;
    setLeftClickCommand(tools::kMoveControl);
    // The mouse is already down when the command changes, so the control is told that it has the
    // first point of the move and need not wait for another press.
    mPlotboard->setFirstPointEntered(true);
  } else if (mPlotboard->EditMode() != plotboard::emSelectPoly && mblnSelectRefresh) {
    mblnSelectRefresh = false;
    mPlotboard->Refresh();
    RefreshThumbNail();
  }
}

void CvDecisionTree::mPlotboard_MouseDown(int16_t button, int16_t shift, float x, float y) {
  const std::string source = Src("MouseDown");
  // Error 91 (object variable not set) is skipped without a report.
  const auto step = [&](auto&& f) {
    // A failing step ends only itself and the handler goes on. Values the step should have set
    // keep their starting ones: wizard stays false and hit stays null. Exceptions of other types
    // are reported as error 51 with their text.
    try {
      f();
    } catch (const automation::Error& e) {
      if (e.Number() != automation::errObjectRequired) ReportError(e, source);
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), source);
    }
  };
  bool wizard = false;
  step([&] { wizard = IsBuilderRunning(true); });
  if (wizard) {
    step([&] { mPlotboard->Refresh(); });
    return;
  }
  if (mblnDisabled) return;
  // Zoom sets this flag. The canvas is brought up to date before the hit test, which follows on
  // the same press.
  if (mblnThumbNailStale) step([&] { UpdateCanvas(); });
  CDrwEntityPtr hit;
  step([&] { hit = mPlotboard->HitTest(Whole(x), Whole(y)); });
  // Both flags start afresh with each press that gets this far. DrawComplete sets the first so
  // that Click does not add a second entity; the second lets Timer_Tick start a move until
  // MouseUp, Click or DblClick clears it.
  mblnDrawComplete = false;
  mblnPendingMove = true;
  switch (mintLeftClickCommand) {
    case tools::kSelectControl: {
      // Must come before any deselecting below, because NoteMoveStarts reads the canvas selection
      // to decide whether the whole group is noted.
      if (hit) NoteMoveStarts(hit);
      bool reselect = !hit;
      if (hit) {
        CmDecisionManager& decisions = Decisions();
        const auto selected = decisions.Selected();
        mblnRevertToSelect = true;
        // With this shift value the press changes no marks. HitPoly reads mblnMultiSelect and adds
        // the entity to the group.
        if (shift == 2) {
          decisions.mblnMultiSelect = true;
          return;
        }
        decisions.mblnMultiSelect = false;
        // Say decision 5 is selected in the model. A press on 5 returns with everything as it is,
        // ready for a drag; a press on 7 goes on to reselect. With no decision selected, a press
        // on an already marked entity returns too, which keeps a marked group together so that it
        // can be dragged as one.
        if (selected) {
          if (hit->ID() == selected->intID()) return;
          reselect = true;
        } else {
          if (hit->Selected()) return;
          step([&] { decisions.setSelected(DecisionOfEntity(hit)); });
          return;
        }
      }
      if (reselect) {
        step([&] {
          CmDecisionManager& decisions = Decisions();
          decisions.mblnMultiSelect = false;
          // The canvas marks are cleared below, whatever the selection marked.
          decisions.setSelected(hit ? decisions.Item(Variant(int16_t(hit->ID()))) : nullptr);
        });
        step([&] { mPlotboard->DeHilightEntities(); });
        step([&] { mPlotboard->DeSelectEntities(); });
        step([&] { mPlotboard->UpdateCanvas(); });
      }
      break;
    }
    case tools::kMultiSelect:
      // Button 2 opens a popup menu on MouseUp, so its press leaves the marks in place.
      if (button != 2) {
        step([&] { mPlotboard->DeHilightEntities(); });
        step([&] { mPlotboard->DeSelectEntities(); });
      }
      break;
    case tools::kMoveControl:
      if (hit) NoteMoveStarts(hit);
      break;
    case tools::kAddLink: step([&] { Decisions().setSelected(nullptr); }); break;
    default: break;
  }
}

void CvDecisionTree::mPlotboard_MouseMove(int16_t button, int16_t shift, float x, float y) {
  (void)shift;
  try {
    // A press on an entity in select mode followed by movement with button 1 down is a drag. The
    // timer then switches to the move command, and the return keeps tooltip work out of the drag.
    if (button == 1 && mblnRevertToSelect && mintLeftClickCommand == tools::kSelectControl) {
      EnableTimer();
      return;
    }
    if (!mblnToolTips) return;
    const CDrwEntityPtr hit = mPlotboard->HitTest(Whole(x), Whole(y));
    // The pointer has left the hovered entity: its tooltip goes, it is drawn again and forgotten.
    // An entity now under the pointer is picked up by the next move event, not by this one.
    if (mobjHoverEntity && mobjHoverEntity != hit) {
      if (shell_ && shell_->ToolTipCount() > 0) shell_->RemoveToolTip();
      mPlotboard->DrawPoly(*mobjHoverEntity, 0);
      mPlotboard->DrawLabel(*mobjHoverEntity);
      mPlotboard->UpdateCanvas();
      mobjHoverEntity.reset();
      return;
    }
    if (!hit) return;
    mobjHoverEntity = hit;
    if (mPlotboard->EditMode() != plotboard::emSelectPoly) return;
    const auto decision = DecisionOfEntity(hit);
    if (!decision || !shell_) return;
    std::string title = std::to_string(decision->intID());
    if (!decision->strID().empty()) title += ": " + decision->strID();
    std::string text = resources::LoadResString(rowInputInterface) + ": " + decision->strControl();
    if (!decision->Picture().empty()) text += "\r" + resources::LoadResString(rowPicture) + ": " + decision->Picture();
    // Move events keep coming while the pointer rests on one entity, so a tooltip is added only
    // when none is showing.
    if (shell_->ToolTipCount() == 0) shell_->AddToolTip(text, title);
  } catch (automation::Error& e) {
    // A subscript error is dropped. Other automation errors get this handler's name appended to
    // their source; the catch is by reference and the throw is bare, so the changed source travels
    // on to the caller.
    if (e.Number() == automation::errSubscript) return;
    e.setSource(e.Source() + "|CvDecisionTree.mPlotboard_MouseMove");
    throw;
  }
}

void CvDecisionTree::mPlotboard_MouseUp(int16_t button, int16_t shift, float x, float y) {
  (void)shift;
  Steps step{Src("MouseUp")};
  // Stored before the disabled test and for every button, because Click and DblClick receive no
  // coordinates and work from this last position.
  mlngMouseX = Whole(x);
  mlngMouseY = Whole(y);
  if (mblnDisabled) return;
  mblnPendingMove = false;
  if (button == 2) {
    CDrwEntityPtr hit;
    step([&] { hit = mPlotboard->HitTest(mlngMouseX, mlngMouseY); });
    if (hit) {
      // The decision under the pointer is selected first, so that the menu opens with it as the
      // current one.
      step([&] { Decisions().SetSelectedDecision(Variant(int16_t(hit->ID()))); });
      step([&] {
        if (shell_) shell_->ShowPopupMenu("mnuDTEntityPopup");
      });
    } else {
      step([&] {
        if (shell_) shell_->ShowPopupMenu("mnuDTPopup");
      });
    }
    return;
  }
  if (mintLeftClickCommand == tools::kPastePlacement) {
    step([&] {
      if (mTree) mTree->PasteAt(mlngMouseX, mlngMouseY);
    });
    // A step of its own, so the earlier command comes back even when the paste fails.
    step([&] { setLeftClickCommand(mintResumeCommand); });
    return;
  }
  // Only a move that grew out of select mode goes back to it. A move command chosen directly finds
  // mblnRevertToSelect false and stays active for further moves.
  if (mintLeftClickCommand == tools::kMoveControl && mblnRevertToSelect) {
    step([&] { setLeftClickCommand(tools::kSelectControl); });
    mblnRevertToSelect = false;
  }
}

void CvDecisionTree::mPlotboard_Click() {
  Steps step{Src("Click")};
  if (mblnDisabled) {
    step([&] { Refresh(false); });
    return;
  }
  mblnPendingMove = false;
  // If mblnDrawComplete is set, DrawComplete has already added an entity for this gesture and a
  // second one must not follow. Without it, the click itself places an entity at the last mouse
  // position.
  if (mintLeftClickCommand != tools::kAddControl || mblnDrawComplete || !mTree) return;
  CDrwEntityPtr entity;
  int16_t id = 0;
  step([&] { entity = AddEntity(mlngMouseX, mlngMouseY, uint8_t(1), id); });
  // A failed AddEntity leaves the pointer null, and nothing reaches the model.
  if (!entity) return;
  step([&] { mTree->AddToModel(entity); });
  step([&] { mPlotboard->Refresh(); });
  step([&] { RefreshThumbNail(); });
  step([&] { UpdateScrollBars(); });
  step([&] { Decisions().SetSelectedDecision(Variant(int16_t(entity->ID()))); });
  step([&] {
    if (shell_ && shell_->StartDecisionBuilderOnNew()) shell_->CallToolID(tools::kControlWizard);
  });
}

void CvDecisionTree::mPlotboard_DrawComplete() {
  Steps step{Src("DrawComplete")};
  if (mblnDisabled) {
    step([&] { mPlotboard->Refresh(); });
    return;
  }
  if (mintLeftClickCommand == tools::kPastePlacement || !mTree) return;
  CDrwEntityPtr entity;
  // The new entity needs its ID before the steps below, since AddEntity and the selection find it
  // by that number.
  step([&] {
    entity = mPlotboard->EntityJustDrawn();
    entity->setID(mPlotboard->IDNextEntity());
  });
  if (!entity) return;
  step([&] { mTree->AddToModel(entity); });
  step([&] { mPlotboard->AddEntity(entity->ID()); });
  step([&] { mPlotboard->Refresh(); });
  step([&] { RefreshThumbNail(); });
  step([&] { UpdateScrollBars(); });
  // Tells a Click of the same gesture that the entity is already in place.
  mblnDrawComplete = true;
  step([&] { Decisions().SetSelectedDecision(Variant(int16_t(entity->ID()))); });
  step([&] {
    if (shell_ && shell_->StartDecisionBuilderOnNew()) shell_->CallToolID(tools::kControlWizard);
  });
}

void CvDecisionTree::mPlotboard_DblClick() {
  Steps step{Src("DlbClick")};
  if (mblnDisabled) return;
  mblnPendingMove = false;
  if (mPlotboard->EditMode() != plotboard::emSelectPoly) return;
  CDrwEntityPtr hit;
  step([&] { hit = mPlotboard->HitTest(mlngMouseX, mlngMouseY); });
  if (!hit) return;
  // The properties dialog is given whatever the model holds as selected, so the decision that was
  // hit must be selected before it opens.
  step([&] { Decisions().SetSelectedDecision(Variant(int16_t(hit->ID()))); });
  step([&] {
    ICanvasPropertiesDialog* dialog = dialogs_ ? dialogs_->PropertiesDialog() : nullptr;
    if (!dialog) return;
    dialog->setDecision(Decisions().Selected());
    dialog->ShowModal();
  });
}

void CvDecisionTree::mPlotboard_HitPoly(const CDrwEntityPtr& entity) {
  Steps step{Src("HitPoly")};
  if (mblnDisabled || !entity) return;
  const int32_t mode = mPlotboard->EditMode();
  // In this mode entities are only marked on the canvas; the model's selected decision stays as it
  // was.
  if (mode == plotboard::emMultiSelect) {
    step([&] { MarkEntity(entity, true); });
    return;
  }
  if (mode != plotboard::emSelectPoly) return;
  step([&] {
    CmDecisionManager& decisions = Decisions();
    if (!decisions.mblnMultiSelect) {
      // The hit is taken as a plain selection. With the flag cleared, MouseMove no longer turns
      // this press into a drag.
      mblnRevertToSelect = false;
      const auto selected = decisions.Selected();
      // When the decision is already the model's selected one, only a missing canvas mark is put
      // back; the selection is not set again.
      if (selected && entity->ID() == selected->intID()) {
        if (!entity->Selected()) SelectEntity(int16_t(entity->ID()));
      } else {
        decisions.setSelected(decisions.Item(Variant(int16_t(entity->ID()))));
      }
    } else {
      // The model has one selected decision at most, so a group exists only as canvas marks and
      // the model's selection is emptied.
      decisions.setSelected(nullptr);
      MarkEntity(entity, true);
    }
  });
}

void CvDecisionTree::mPlotboard_MoveEntity(const CDrwEntityPtr& entity, const plotboard::CPtPtr& moveDist) {
  (void)moveDist;
  Steps step{Src("MoveEntity")};
  step([&] { setCanvasDirty(true); });
  std::shared_ptr<CmDecisionItem> selected;
  step([&] { selected = Decisions().Selected(); });
  // The property list shows the selected decision, so its left and top rows are updated only when
  // that is the one that moved.
  if (selected && entity && entity->ID() == selected->intID()) {
    step([&] {
      if (ICanvasProperties* properties = host_.Properties()) {
        properties->ChangeListValue(rowLeft, GetProperty(selected, rowLeft));
        properties->ChangeListValue(rowTop, GetProperty(selected, rowTop));
      }
    });
  }
  // Every entity the gesture moved gets its own step; the pressed one is
  // the one the control names.
  if (!mstrMoveStart.empty()) {
    for (const auto& [id, start] : moveStarts_) {
      // The copies in the capture list are needed because structured bindings cannot be captured
      // before C++20.
      step([&, id = id, start = start] {
        CDrwEntityPtr moved = EntityOf(id);
        const std::string now = PositionText(*moved);
        // Entities that were noted but stayed put get no undo step. One that went from "100,50,80"
        // to "130,50,80" gets a step with the new position first and the old one second.
        if (now == start) return;
        RecordStep(undoDecisionMoved, Variant(id), Variant(int32_t(0)), Variant(now), Variant(start));
      });
    }
    // Emptied so that a further MoveEntity event before the next press does not record the same
    // move twice.
    moveStarts_.clear();
    mstrMoveStart.clear();
  }
  if (selected) {
    // The mark is taken off while the thumbnail is refreshed and put back afterwards. The group
    // branch below does the same for all its entities.
    step([&] {
      const CDrwEntityPtr& e = EntityOf(selected->intID());
      MarkEntity(e, false);
    });
    step([&] { RefreshThumbNail(); });
    step([&] { SelectEntity(selected->intID()); });
  } else if (Decisions().mblnMultiSelect) {
    // Unmarking deselects, which changes the collection being walked. The copy keeps the loop
    // sound and also remembers which entities to mark again.
    std::vector<CDrwEntityPtr> copy;
    for (const auto& n : *mPlotboard->SelectedEntities()) copy.push_back(n.item);
    for (const auto& e : copy) step([&] { MarkEntity(e, false); });
    step([&] { RefreshThumbNail(); });
    for (const auto& e : copy) step([&] { MarkEntity(e, true); });
  } else {
    step([&] { RefreshThumbNail(); });
  }
}

void CvDecisionTree::mPlotboard_DeleteEntities(const plotboard::CDrwEntitiesPtr& entities, bool& cancel) {
  Steps step{Src("DeleteEntities")};
  if (mblnDisabled) {
    cancel = true;
    return;
  }
  // Entity 1 cannot be deleted. The whole set is searched before anything is removed, so deleting
  // {3, 1} is refused with 3 still in the model.
  for (const auto& n : *entities) {
    if (n.item->ID() != 1) continue;
    step([&] { forms::MsgBox(resources::LoadResString(12100), forms::vbOKOnly, resources::LoadResString(12101)); });
    cancel = true;
    return;
  }
  // MouseMove redraws the entity it last hovered over, which may be one of those now being
  // deleted.
  mobjHoverEntity.reset();
  for (const auto& n : *entities) {
    const CDrwEntityPtr& e = n.item;
    std::shared_ptr<CmDecisionItem> decision;
    step([&] {
      decision = Decisions().Item(Variant(int16_t(e->ID())));
      e->setTagVariant(Variant());
    });
    step([&] {
      if (decision && decision == Decisions().Selected()) Decisions().setSelected(nullptr);
    });
    if (!decision) continue;
    // Recorded before the removal, while the decision's stored form and its entity's position can
    // still be read. Nothing moved, so the position stands in both places.
    step([&] {
      const std::string position = PositionText(*e);
      RecordStep(undoDecisionDeleted, Variant(decision->intID()), Variant(decision->Store()), Variant(position),
                 Variant(position));
    });
    step([&] { Decisions().Remove(Variant(std::to_string(decision->intID()))); });
  }
  step([&] { setCanvasDirty(true); });
  // The redraw is left to Timer_Tick, which runs after this handler has returned to the control.
  mblnSelectRefresh = true;
  EnableTimer();
}

void CvDecisionTree::mPlotboard_LinkComplete(const CDrwEntityPtr& source, const CDrwEntityPtr& destination) {
  Steps step{Src("LinkComplete")};
  if (mblnDisabled || !source || !destination) return;
  std::shared_ptr<CmDecisionItem> decision, target;
  step([&] { decision = DecisionOfEntity(source); });
  step([&] { target = Decisions().Item(Variant(int16_t(destination->ID()))); });
  // A link from or to a decision no longer in the model adds nothing.
  if (!decision || !target) return;
  // A second link between the same two is not added, and Cancel keeps the first.
  const bool added = !LinkedTo(*source, destination->ID());
  // The link is added before the dialog opens, so it can be seen on the canvas while the user
  // answers. Cancel takes it out again, but only if it was added here.
  step([&] {
    if (added) source->AddLink(destination);
  });
  step([&] { mPlotboard->Refresh(); });
  // Starts as true so that a dialog that fails before its answer is read counts as cancelled, and
  // the link is removed.
  bool cancelled = true;
  step([&] {
    if (!mfrmAddLink) mfrmAddLink = std::make_shared<frmAddLink>(dialogs_);
    frmAddLink& dialog = *mfrmAddLink;
    // Clear comes first because it leaves no option chosen; LoadSourceDecision then fills the list
    // and picks the first one. The other way round, that choice would be lost.
    dialog.Clear();
    mstrLinkOption.clear();
    mstrLinkExpr.clear();
    dialog.LoadSourceDecision(decision);
    dialog.Update();
    dialog.Show(forms::vbModal, shell_ ? shell_->MainForm() : nullptr);
    cancelled = dialog.Cancelled();
    // A cancelled dialog is kept and used again for the next link. After OK it is unloaded and
    // dropped, so its answers are copied into the members first.
    if (cancelled) return;
    if (dialog.chkLinkOption->Value() != 0) mstrLinkOption = dialog.LinkOption();
    if (dialog.chkLinkExpression->Value() != 0) mstrLinkExpr = dialog.LinkExpr();
    dialog.Unload();
    mfrmAddLink.reset();
  });
  if (cancelled) {
    step([&] {
      if (added) source->RemoveLink(Variant(destination->ID()));
    });
    return;
  }
  if (!decision) return;
  // The lines are copied, the GO block is inserted, and the result is set as a new collection; the
  // held one is not edited in place. A decision with no lines gets just the block.
  step([&] {
    std::vector<std::string> lines;
    if (const auto& held = decision->OptsAndActs())
      for (int32_t i = 1; i <= held->Count(); ++i) lines.push_back(CStr(held->Item(Variant(i))));
    const std::string go = kw::BangBlank(kw::Word::kGo) + GetDecisionName(std::to_string(destination->ID()));
    auto linked = std::make_shared<automation::Collection>();
    for (const std::string& line : LinkedLines(lines, mstrLinkOption, mstrLinkExpr, go)) linked->Add(Variant(line));
    decision->setOptsAndActs(linked);
  });
  mblnCanvasDirty = true;
  mblnCanvasChanged = true;
  mblnSelectRefresh = true;
  EnableTimer();
}

void CvDecisionTree::mPlotboard_StartOperation(const std::string& name) {
  // Names are compared without regard to case. A name not listed, or a refresh while
  // mblnRefreshing is false, leaves id at 0 and the status text as it is.
  const std::string op = automation::UCase(name);
  int id = 0;
  if (op == "LOADING") id = 14023;
  else if (op == "RESTORING") id = 14024;
  else if (op == "SAVING") id = 14026;
  else if (op == "STORING") id = 14025;
  else if (op == "REFRESH" && mblnRefreshing) id = 14028;
  if (id == 0) return;
  if (IView* view = ApplicationView()) view->SetStatus(resources::LoadResString(id));
}

void CvDecisionTree::mPlotboard_EndOperation(const std::string& name) {
  if (automation::UCase(name) == "REFRESH") {
    if (IView* view = ApplicationView()) {
      view->SetStatus("");
      view->SetProgress(-1);
    }
  }
  if (forms::CommandBars* bars = host_.ActiveBar()) bars->RecalcLayout();
}

void CvDecisionTree::mPlotboard_PercentDone(int16_t percent) {
  if (IView* view = ApplicationView()) {
    // A save or restore reports every entity of every nested collection, so
    // the value jumps between an entity's links and the whole drawing at
    // each entity: the bar and the bars' layout take it a few times a second.
    const auto now = std::chrono::steady_clock::now();
    // At most one report per 40 ms gets through, or 25 a second. After a report at 0 ms, one at 15
    // ms is dropped and one at 45 ms is shown. Negative values skip the limit, so they are not
    // lost to it.
    if (percent >= 0 && now - lastProgressLayout_ < std::chrono::milliseconds(40)) return;
    lastProgressLayout_ = now;
    view->SetProgress(percent);
    if (forms::CommandBars* bars = host_.ActiveBar()) bars->RecalcLayout();
  }
}

void CvDecisionTree::mPlotboard_Pan() {
  PassOver("a canvas window not shown yet has no scroll bars", [&] { mfrmEditor->UpdateScrollBars(); });
  PassOver("a thumbnail not shown yet has nothing to refresh", [&] { RefreshThumbNail(); });
}

void CvDecisionTree::mPlotboard_Zoom() {
  PassOver("a canvas window not shown yet has no scroll bars", [&] { mfrmEditor->UpdateScrollBars(); });
  PassOver("a thumbnail not shown yet has nothing to refresh", [&] {
    if (mfrmThumbNail->PaneShown()) RefreshThumbNail();
  });
  // Makes the next press update the canvas before its hit test.
  mblnThumbNailStale = true;
}

}  // namespace designer
