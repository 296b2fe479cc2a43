/*
 * Carries out edits on the decision tree canvas and answers the questions the tool states ask
 * about it. The canvas is fetched through a stored callback on each call and never kept, so it may
 * appear or go away between calls. Editing methods reach it through Canvas() and Tree(), which
 * require it to exist, while the CanvasToolState queries accept its absence and answer false, zero
 * or empty text. Entities are found by the decision's number written as text, and questions about
 * the selected decision go to the decision manager, not to the canvas.
 */
#include "shell/CanvasEditor.h"

#include "automation/Error.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "forms/MDIForm.h"
#include "model/CanvasGeometry.h"
#include "model/Services.h"
#include "model/ToolSteps.h"
#include "model/CmDecisionManager.h"
#include "model/EntitySizes.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"

namespace designer {

using automation::Variant;

namespace {

// The entity of the key (a decision's number as text); raises when the
// control holds none.
plotboard::CDrwEntityPtr EntityOf(CvDecisionTree& canvas, const std::string& key) {
  plotboard::CDrwEntityPtr entity = canvas.Entities().Item(Variant(key));
  if (!entity) automation::Raise(automation::errObjectNotSet);
  return entity;
}

}  // namespace

EntityPoints::EntityPoints() = default;

CanvasEditor::CanvasEditor(std::function<CvDecisionTree*()> canvas, std::function<void()> loadPlotboard)
    : canvas_(std::move(canvas)), loadPlotboard_(std::move(loadPlotboard)) {}

CanvasEditor::~CanvasEditor() = default;

// The callback itself may be empty, and calling an empty std::function throws, so it is tested
// before the call.
CvDecisionTree& CanvasEditor::Canvas() const { return Need(canvas_ ? canvas_() : nullptr); }

CcDecisionTree& CanvasEditor::Tree() const { return Need(Canvas().Tree()); }

// Does not go through Canvas(), so it can be asked before there is a canvas and then answers
// false.
bool CanvasEditor::Loaded() const {
  CvDecisionTree* c = canvas_ ? canvas_() : nullptr;
  return c && c->EditorLoaded();
}

void CanvasEditor::LoadPlotboard() {
  if (!loadPlotboard_) automation::Raise(automation::errObjectNotSet);
  loadPlotboard_();
}

void CanvasEditor::BringToFront() {
  CvDecisionTree& c = Canvas();
  // The editor form is shown first, so that the main window activates a visible child. A canvas
  // whose host has no MDI parent is just shown.
  if (!c.EditorForm().Visible()) c.Show();
  if (forms::MDIForm* main = c.Host().MDIParent()) main->ActivateChild(c.EditorForm());
}

// The result points into this object and must not be deleted. Every call returns the same address,
// so the next call replaces the points an earlier caller still refers to.
IPts* CanvasEditor::EntityPts(const std::string& key) {
  points_.Hold(EntityOf(Canvas(), key)->pts());
  return &points_;
}

// The two values are an offset from the entity's present place, not a target position.
void CanvasEditor::MoveEntity(const std::string& key, int32_t dx, int32_t dy) {
  CvDecisionTree& c = Canvas();
  auto distance = std::make_shared<plotboard::CPt>();
  distance->setx(dx);
  distance->sety(dy);
  c.Board().MoveEntity(EntityOf(c, key), distance);
}

void CanvasEditor::UpdateCanvas() { Canvas().UpdateCanvas(); }
void CanvasEditor::Refresh() { Canvas().Board().Refresh(); }
void CanvasEditor::RefreshThumbNail() { Canvas().RefreshThumbNail(); }
void CanvasEditor::Remove(int16_t number) {
  CvDecisionTree& c = Canvas();
  // The control deletes every selected entity with a selected one: only
  // this decision goes.
  plotboard::CDrwEntityPtr entity = EntityOf(c, std::to_string(number));
  if (entity->Selected()) c.Board().SelectEntity(entity, false, false);
  Tree().Remove(Variant(number));
}

void CanvasEditor::add(const std::shared_ptr<CmDecisionItem>& item, int32_t left, int32_t top, int16_t shape) {
  // The shape is cut to eight bits, so it has to lie within 0 to 255.
  Tree().add(left, top, uint8_t(shape), item);
  // A decision put back gets its links, to and from it, drawn from the lines.
  Canvas().Refresh(true);
}

int16_t CanvasEditor::EntitySize() const { return int16_t(Canvas().EntitySize()); }
void CanvasEditor::setEntitySize(int16_t sizeClass) { Canvas().setEntitySize(sizeClass); }
void CanvasEditor::DeSelectEntities() { Canvas().Board().DeSelectEntities(); }
void CanvasEditor::DeHilightEntities() { Canvas().Board().DeHilightEntities(); }

// Raises when the control holds no entity for the key, as do HilightEntity, MoveEntity and
// EntityPts, which share the lookup.
void CanvasEditor::SelectEntity(const std::string& key) {
  CvDecisionTree& c = Canvas();
  c.Board().SelectEntity(EntityOf(c, key), false, true);
}

void CanvasEditor::HilightEntity(const std::string& key) {
  CvDecisionTree& c = Canvas();
  c.Board().HilightEntity(EntityOf(c, key), false, true);
}

void CanvasEditor::CopyEntity() { Tree().CopyEntity(); }
void CanvasEditor::CutEntity() { Tree().CutEntity(); }
void CanvasEditor::PasteEntity() { Tree().PasteEntity(); }
void CanvasEditor::SelectDecision(int16_t number) { Tree().SelectDecision(Variant(number)); }

// ---- the tool states ----

namespace {

// The lookup for callers that can do without a canvas: null both when no callback was given and
// when the callback has no canvas to offer.
CvDecisionTree* Ask(const std::function<CvDecisionTree*()>& canvas) { return canvas ? canvas() : nullptr; }

}  // namespace

bool CanvasToolState::Loaded() const {
  CvDecisionTree* c = Ask(canvas_);
  return c && c->EditorLoaded();
}

bool CanvasToolState::Disabled() const {
  CvDecisionTree* c = Ask(canvas_);
  return c && c->Disabled();
}

int32_t CanvasToolState::EntitySize() const {
  CvDecisionTree* c = Ask(canvas_);
  return c ? c->EntitySize() : 0;
}

int32_t CanvasToolState::Control() const {
  CvDecisionTree* c = Ask(canvas_);
  return c ? c->Control() : 0;
}

bool CanvasToolState::PopupMenu() const {
  CvDecisionTree* c = Ask(canvas_);
  return c && c->mblnPopupMenu;
}

// Without a canvas the value is dropped, and PopupMenu goes on answering false.
void CanvasToolState::setPopupMenu(bool value) {
  if (CvDecisionTree* c = Ask(canvas_)) c->mblnPopupMenu = value;
}

void CanvasToolState::FocusEditor() {
  if (CvDecisionTree* c = Ask(canvas_); c && c->EditorForm().Visible()) c->EditorForm().Plotboard1->SetFocus();
}

bool CanvasToolState::HasSelected() const {
  CmDecisionManager* m = ApplicationDecisions();
  return m && m->Selected();
}

// Goes from the selected decision to its entity by number, from the entity's points to a side
// length, and from that to a caption. Empty text comes back as soon as a link is missing: no
// selection, no loaded editor or no entity.
std::string CanvasToolState::SelectedSize() const {
  CmDecisionManager* m = ApplicationDecisions();
  CvDecisionTree* c = Ask(canvas_);
  if (!m || !m->Selected() || !c || !c->EditorLoaded()) return {};
  plotboard::CDrwEntityPtr entity = c->Entities().Item(Variant(std::to_string(m->Selected()->intID())));
  if (!entity) return {};
  // A local holder, so the points that CanvasEditor::EntityPts has handed out are not disturbed.
  EntityPoints points;
  points.Hold(entity->pts());
  return SizeCaptionOfSide(GetEntitySize(&points));
}

int32_t CanvasToolState::SelectedControlTool() const {
  CmDecisionManager* m = ApplicationDecisions();
  // Translates the decision's control number into the matching tool id; 0 stands for no selection.
  return m && m->Selected() ? CtlRvqCtlToResID(m->Selected()->intControl()) : 0;
}

bool CanvasToolState::SettingSelector() const {
  CmDecisionManager* m = ApplicationDecisions();
  return m && m->mblnSetSelector;
}

bool CanvasToolState::Changing() const {
  CmDecisionManager* m = ApplicationDecisions();
  return m && m->Changing();
}

}  // namespace designer
