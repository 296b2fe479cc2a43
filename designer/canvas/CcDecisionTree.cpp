/*
 * Pairs each change of the decision manager with a change of the drawing, so that an entity's ID,
 * label and tag agree with a decision's number, name and object. The editing commands run as a
 * chain of steps: a step that fails is reported and the next one still runs, which is why locals
 * filled in one step are tested before the following ones use them. AddNew and AddToModel take the
 * number from the entity, while add imposes the decision's own number on it. Copy, cut and paste
 * meet in mobjClipboard. The short members at the end hand the dispatcher's calls to the view.
 */
#include "canvas/CcDecisionTree.h"
#include "canvas/CanvasSteps.h"

#include <cmath>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "canvas/CanvasDialogs.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "canvas/frmThumbNail.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/TextSearch.h"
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

constexpr const char* kSource = "CcDecisionTree.";
std::string Src(const char* member) { return std::string(kSource) + member; }

std::string Res(int id) { return resources::LoadResString(id); }

// "[[old]]" to "[[new]]", exact case, left to right.
std::string RenameReferences(const std::string& text, const std::string& oldName, const std::string& newName) {
  // The brackets belong to the search text, so only a whole name matches: renaming Q1 to Start
  // turns "[[Q1]] and [[Q10]]" into "[[Start]] and [[Q10]]".
  return Replace(text, "[[" + oldName + "]]", "[[" + newName + "]]");
}

// An action line with its references and the bare decision its keyword
// names renamed; other lines unchanged.
std::string RenameInLine(const std::string& line, const std::string& oldName, const std::string& newName) {
  // A line without the leading "!" goes back untouched, even when it holds the old name in
  // brackets.
  if (line.empty() || line[0] != '!') return line;
  std::string out = RenameReferences(line, oldName, newName);
  const size_t blank = out.find(' ');
  // A keyword with nothing after it names no decision, so the bracketed references were all there
  // was to rename.
  if (blank == std::string::npos) return out;
  // The keyword as written, upper case: a lower-case one is not renamed.
  const auto* row = resources::keywords::FindKeyword(std::string_view(out).substr(1, blank - 1));
  // For "!GO Q1" blank is 3, the keyword is the two characters from position 1, and the rest is
  // "Q1". The rest must equal the old name in full and in case, so "!GO Q10" and "!GO q1" stay as
  // they are.
  if (row && row->namesDecision && out.substr(blank + 1) == oldName) out = out.substr(0, blank + 1) + newName;
  return out;
}

// The refusal message of a new name, "" when it is acceptable.
std::string Refusal(const std::string& newName) {
  // The first test that fails gives the message: a name already taken, then a numeric one such as
  // "12", then an invalid one. An empty name skips the numeric test and is refused as invalid.
  if (Decisions().Exists(Variant(newName))) return Res(12104);
  if (!newName.empty() && automation::IsNumeric(Variant(newName))) return Res(12106) + " " + Res(12107);
  if (newName.empty() || !IsValidName(newName)) return Res(12106) + " " + Res(12108);
  return {};
}

// The cast shares ownership instead of copying, so the entity's tag and the model refer to one
// decision object.
Variant Held(const std::shared_ptr<CmDecisionItem>& decision) {
  return Variant(std::static_pointer_cast<automation::Dispatch>(decision));
}

}  // namespace

// The result belongs to no collection yet. A caller that wants it in the model must first give it
// a free name and number, as PasteAt does.
std::shared_ptr<CmDecisionItem> CopyOf(const std::shared_ptr<CmDecisionItem>& decision) {
  auto copy = std::make_shared<CmDecisionItem>();
  CopyDecision(decision, copy);
  // CopyDecision leaves the name to the manager's rename of the number.
  copy->setStrID(decision->strID());
  return copy;
}

// The view is kept by reference and is called again in the destructor, so it must outlive this
// object.
CcDecisionTree::CcDecisionTree(CvDecisionTree& view, ICanvasDialogs* dialogs) : view_(view), dialogs_(dialogs) {
  view_.setTree(this);
}

// Unregisters, so that the view's handlers no longer reach an object that is gone.
CcDecisionTree::~CcDecisionTree() { view_.setTree(nullptr); }

void CcDecisionTree::SelectDecision(const Variant& id) {
  Steps step{Src("SelectDecision")};
  std::shared_ptr<CmDecisionItem> selected;
  step([&] {
    // An id of no decision would empty the selection and the canvas marks.
    if (!Decisions().Exists(id)) return;
    Decisions().SetSelectedDecision(id);
    selected = Decisions().Selected();
  });
  // With the canvas window not loaded, the selection in the model is all there is to do.
  if (!selected || !view_.mblnLoaded) return;
  plotboard::Plotboard& pb = view_.Board();
  step([&] {
    const plotboard::CDrwEntitiesPtr marked = pb.SelectedEntities();
    // Each deselection shortens the list that is being walked, so the first entry is taken every
    // time. If the count does not fall, the loop stops instead of running forever on the same
    // entity.
    while (marked->Count() > 0) {
      const int32_t before = marked->Count();
      CDrwEntityPtr e = marked->At(1);
      pb.HilightEntity(e, false, false, false, false);
      pb.SelectEntity(e, false, false, false, false);
      if (marked->Count() >= before) break;
    }
  });
  CDrwEntityPtr entity;
  step([&] {
    // The drawing's entities are keyed by their number as text, so decision 7 is looked up as "7".
    entity = pb.Entities()->Item(Variant(std::to_string(selected->intID())));
    view_.SelectEntity(int16_t(entity->ID()));
  });
  step([&] {
    if (!entity) return;
    // Pans the entity's centre to the view's centre, unless it is in view.
    const auto& pts = *entity->pts();
    // An entity without points counts as out of view. Otherwise every point must lie inside the
    // window, its borders included; a single one outside leads to the pan.
    bool inView = pts.Count() > 0;
    for (int32_t k = 1; k <= pts.Count(); ++k) {
      const auto& p = pts.PointAt(k);
      inView = inView && p.x() >= pb.MinX() && p.x() <= pb.MaxX() && p.y() >= pb.MinY() && p.y() <= pb.MaxY();
    }
    if (inView) return;
    const auto c = entity->CenterPt();
    // The bounds are widened to double before they are added, so the sum cannot overflow. A window
    // from 0 to 800 has its middle at 400, and an entity centred at 500 then pans by 100.
    const double midX = (double(pb.MinX()) + double(pb.MaxX())) / 2;
    const double midY = (double(pb.MinY()) + double(pb.MaxY())) / 2;
    pb.Pan(int32_t(automation::RoundHalfEven(float(c->x() - midX))),
           int32_t(automation::RoundHalfEven(float(c->y() - midY))));
  });
  // A step of its own, so the scroll bars are brought up to date whether or not a pan was needed.
  step([&] { view_.UpdateScrollBars(); });
}

void CcDecisionTree::DeSelectDecision() {
  Steps step{Src("DeSelectDecision")};
  step([&] {
    auto selected = Decisions().Selected();
    if (!selected || !view_.mblnLoaded) return;
    plotboard::Plotboard& pb = view_.Board();
    CDrwEntityPtr e = pb.Entities()->Item(Variant(std::to_string(selected->intID())));
    pb.SelectEntity(e, false, false, false, false);
    const plotboard::CDrwEntitiesPtr left = pb.SelectedEntities();
    // With no entity left in the canvas selection, the model keeps the decision it has selected.
    if (left->Count() == 0) return;
    // The tag leads from the entity straight to its decision. A tag that holds something else
    // leaves the model's selection unchanged.
    if (auto held = automation::ObjectAs<CmDecisionItem>(left->At(1)->TagVariant())) Decisions().setSelected(held);
  });
}

// The view holds the control kind as a tool number and the decision stores it as a code, so the
// number is converted here. The new decision thus gets the kind that is current at the moment of
// the call.
std::shared_ptr<CmDecisionItem> CcDecisionTree::NewDecision(const std::string& name, int16_t number) {
  auto decision = std::make_shared<CmDecisionItem>();
  decision->setStrID(name);
  decision->setIntID(number);
  decision->setIntControl(CtlResIDToRvqCtl(int16_t(view_.Control())));
  return decision;
}

void CcDecisionTree::AddNew(int32_t x, int32_t y, uint8_t shape, const std::string& name) {
  Steps step{Src("AddNew")};
  std::string chosen = name;
  if (chosen.empty()) step([&] { chosen = GetNextDecisionName(); });
  // Zero lets the view's AddEntity keep the number it picks itself, and it hands that number back
  // through this variable.
  int16_t id = 0;
  CDrwEntityPtr entity;
  // Without an entity there is no number for a decision, so the command ends before the model is
  // touched.
  if (!step([&] { entity = view_.AddEntity(x, y, shape, id); }) || !entity) return;
  std::shared_ptr<CmDecisionItem> decision;
  step([&] {
    entity->setLabel(chosen);
    decision = NewDecision(chosen, int16_t(entity->ID()));
  });
  if (!decision) return;
  step([&] {
    entity->setTagVariant(Held(decision));
    Decisions().add(decision);
    view_.setCanvasDirty(true);
  });
  // The first decision gets no undo step, in line with CutEntity, which refuses to take it away.
  if (decision->intID() > 1) {
    step([&] {
      const std::string position = PositionText(*entity);
      RecordStep(undoDecisionAdded, Variant(decision->intID()), Variant(decision->Store()), Variant(position),
                 Variant(position));
    });
  }
  step([&] {
    if (view_.Visible()) view_.EditorForm().UpdateScrollBars();
  });
}

void CcDecisionTree::AddToModel(const CDrwEntityPtr& entity) {
  Steps step{Src("AddToModel")};
  if (!entity) return;
  std::string name;
  step([&] { name = GetNextDecisionName(); });
  step([&] {
    // The drawn entity already has its number, and the decision takes it over. Label, tag and
    // model entry share one step, so an error in one of them skips those after it.
    auto decision = NewDecision(name, int16_t(entity->ID()));
    entity->setLabel(name);
    entity->setTagVariant(Held(decision));
    Decisions().add(decision);
    view_.setCanvasDirty(true);
  });
}

void CcDecisionTree::add(int32_t x, int32_t y, uint8_t shape, const std::shared_ptr<CmDecisionItem>& decision) {
  Steps step{Src("Add")};
  if (!decision) return;
  // A positive number is imposed on the new entity, so it must not belong to an entity already
  // drawn. PasteAt meets this by taking the drawing's next free ID.
  int16_t id = decision->intID();
  CDrwEntityPtr entity;
  if (!step([&] { entity = view_.AddEntity(x, y, shape, id); }) || !entity) return;
  step([&] {
    entity->setLabel(decision->strID());
    entity->setTagVariant(Held(decision));
  });
  step([&] { Decisions().add(decision); });
  step([&] { Decisions().setSelected(decision); });
  if (decision->intID() > 1) {
    step([&] {
      const std::string position = PositionText(*entity);
      RecordStep(undoDecisionAdded, Variant(decision->intID()), Variant(int32_t(0)), Variant(position),
                 Variant(position));
    });
  }
  step([&] { view_.setCanvasDirty(true); });
}

void CcDecisionTree::Remove(const Variant& id) {
  Steps step{Src("Remove")};
  // The view lets go of the entity under the mouse first, so that it does not hold on to one that
  // is about to be deleted.
  view_.mobjHoverEntity.reset();
  std::shared_ptr<CmDecisionItem> decision;
  step([&] { decision = Decisions().Item(id); });
  if (!decision) return;
  step([&] { view_.Board().DeleteEntity(decision->intID()); });
}

void CcDecisionTree::RestoreView() { view_.Board().ZoomRestore(); }

void CcDecisionTree::ZoomExtents() { view_.Board().ZoomExtents(); }

void CcDecisionTree::Zoom(int16_t percent) {
  // 100 percent shows the whole drawing, not a square of its smaller side as the other steps do.
  if (percent == 100) Zoom100();
  else ZoomPercent(percent);
}

void CcDecisionTree::ZoomPercent(int16_t percent) {
  plotboard::Plotboard& pb = view_.Board();
  const int32_t w = std::abs(pb.ExMaxX() - pb.ExMinX());
  const int32_t h = std::abs(pb.ExMaxY() - pb.ExMinY());
  // A drawing 2000 wide and 1000 high at 50 percent gives a side of 500. With the window's lower
  // left corner at (100, 200), the upper right one becomes (600, 700).
  const double side = percent / 100.0 * double(w < h ? w : h);
  pb.setMaxX(int32_t(automation::RoundHalfEven(pb.MinX() + side)));
  pb.setMaxY(int32_t(automation::RoundHalfEven(pb.MinY() + side)));
  pb.Refresh();
}

void CcDecisionTree::EnablePaste() {
  forms::CommandBars* bars = view_.Host().ActiveBar();
  // Raises instead of returning, so the caller's step reports the missing bars. CopyEntity has
  // filled the clipboard by then and CutEntity has removed its decision.
  if (!bars) automation::Raise(automation::errObjectRequired);
  for (const char* band : {"barStandard", "mnuEdit"})
    bars->Bands(band).Tools().Item(std::to_string(tools::kPaste)).setEnabled(true);
}

void CcDecisionTree::CopyEntity() {
  Steps step{Src("CopyEntity")};
  step([&] {
    auto selected = Decisions().Selected();
    if (!selected) return;
    // A copy, so that later edits of the selected decision do not reach the clipboard.
    mobjClipboard = CopyOf(selected);
    EnablePaste();
  });
}

void CcDecisionTree::CutEntity() {
  Steps step{Src("CutEntity")};
  std::shared_ptr<CmDecisionItem> selected;
  step([&] { selected = Decisions().Selected(); });
  if (!selected) return;
  if (selected->intID() == 1) {
    step([&] { forms::MsgBox(Res(12100), forms::vbOKOnly, Res(12101)); });
    return;
  }
  // The decision itself is kept, not a copy: the shared pointer holds it alive after the model
  // lets it go, and PasteAt copies it before use.
  mobjClipboard = selected;
  step([&] { Remove(Variant(selected->intID())); });
  step([&] { Decisions().setSelected(nullptr); });
  step([&] { EnablePaste(); });
}

void CcDecisionTree::PasteEntity() {
  Steps step{Src("PasteEntity")};
  if (!mobjClipboard) return;
  if (view_.mblnPopupMenu) {
    step([&] { PasteAt(view_.MouseX(), view_.MouseY()); });
    // While this flag is set, the view's size and control setters act on the selected decision
    // instead of the default for new ones, so it is cleared whether or not the paste succeeded.
    view_.mblnPopupMenu = false;
    return;
  }
  step([&] { view_.setLeftClickCommand(tools::kPastePlacement); });
  step([&] { forms::MsgBox(Res(12105), forms::vbOKOnly); });
}

void CcDecisionTree::PasteAt(int32_t x, int32_t y) {
  if (!mobjClipboard) return;
  // Copying once more leaves the clipboard intact, so it can be pasted again and each paste is a
  // decision of its own. The name is moved on until no decision has it, before the copy enters the
  // model.
  auto copy = CopyOf(mobjClipboard);
  while (Decisions().Exists(Variant(copy->strID()))) copy->setStrID(GetNextID(copy->strID()));
  copy->setIntID(int16_t(view_.Board().IDNextEntity()));
  // Shape 1 is the rectangle of the view's AddEntity.
  add(x, y, uint8_t(1), copy);
}

void CcDecisionTree::Clear() {
  Steps step{Src("Clear")};
  step([&] { Decisions().Clear(); });
  step([&] { view_.EditorForm().Hide(); });
}

std::string CcDecisionTree::GetNextDecisionName() {
  std::string name;
  Trap(Src("GetNextDecisionName"), [&] {
    CmDecisionManager& decisions = Decisions();
    // With three decisions the first try is "Control4", and "Control5" follows if that is taken.
    // Lower numbers are not tried, so the gap left by a removed "Control2" can stay open.
    int32_t n = decisions.Count();
    do {
      ++n;
      name = "Control" + std::to_string(n);
    } while (decisions.Exists(Variant(name)));
  });
  return name;
}

void CcDecisionTree::Rename(std::string oldName, std::string newName, int16_t number) {
  const std::string source = Src("Rename");
  Steps step{source};
  std::string refusal;
  // A return inside a step leaves only its lambda, so the outcome is carried out in these two:
  // stop ends the rename silently, a refusal text ends it with a message.
  bool stop = false;
  step([&] {
    ICanvasTest* test = dialogs_ ? dialogs_->DecisionTest() : nullptr;
    if (test && test->Running()) {
      // Tested first, so that while a test runs even an unchanged name gets this message.
      refusal = Res(12102);
    } else if (newName == oldName) {
      stop = true;
    } else {
      refusal = Refusal(newName);
    }
  });
  if (stop) return;
  if (!refusal.empty()) {
    step([&] { forms::MsgBox(refusal, forms::vbOKOnly); });
    return;
  }
  // The one later step whose failure ends the rename: references must not be rewritten to a name
  // that the model did not take.
  if (!step([&] { Decisions().Rename(oldName, newName, number); })) return;
  step([&] {
    if (!view_.mblnLoaded) return;
    view_.Board().Entities()->Item(Variant(std::to_string(number)))->setLabel(newName);
    // The square shows its new label now, not at the next redraw.
    view_.Board().Refresh();
  });
  step([&] { Decisions().ChangeSelector(Variant(newName)); });
  std::vector<std::shared_ptr<CmDecisionItem>> all;
  step([&] { all = Decisions().Items(); });
  for (const auto& decision : all) {
    step([&] { decision->setHeading(RenameReferences(decision->Heading(), oldName, newName)); });
    step([&] {
      const auto& group = decision->Group();
      if (!group) return;
      for (int32_t i = 1; i <= group->Count(); ++i) {
        // Group entries are compared without regard to case, unlike the references in headings and
        // action lines.
        if (automation::UCase(automation::CStr(group->Item(Variant(i)))) != automation::UCase(oldName)) continue;
        // The new name goes in after position i and the old entry is then removed, which keeps the
        // order and the count. {A, Old, C} with i = 2 becomes {A, Old, New, C} and then {A, New,
        // C}.
        group->Add(Variant(newName), Variant::Missing(), Variant::Missing(), Variant(i));
        group->Remove(Variant(i));
      }
    });
    step([&] {
      const auto& lines = decision->OptsAndActs();
      if (!lines) return;
      for (int32_t i = 1; i <= lines->Count(); ++i) {
        const std::string line = automation::CStr(lines->Item(Variant(i)));
        const std::string renamed = RenameInLine(line, oldName, newName);
        // Lines that did not change are not replaced. The others are swapped in place in the same
        // way as the group entries.
        if (renamed == line) continue;
        lines->Add(Variant(renamed), Variant::Missing(), Variant::Missing(), Variant(i));
        lines->Remove(Variant(i));
      }
    });
  }
  // A GO typed before its target took the new name is a link now.
  step([&] { view_.Relink(); });
  step([&] {
    if (forms::CommandBars* bars = view_.Host().ActiveBar()) bars->RecalcLayout();
  });
  step([&] { view_.setCanvasDirty(true); });
}

bool CcDecisionTree::Loaded() const { return view_.mblnLoaded; }
bool CcDecisionTree::Visible() const { return view_.Visible(); }
void CcDecisionTree::Show() { view_.Show(); }
int32_t CcDecisionTree::LeftClickCommand() const { return view_.LeftClickCommand(); }
void CcDecisionTree::setLeftClickCommand(int32_t tool) { view_.setLeftClickCommand(tool); }
void CcDecisionTree::ShowThumbNail() { view_.ShowThumbNail(); }
void CcDecisionTree::HideThumbNail() { view_.HideThumbNail(); }
// Only the picture box is hidden; the pane and its shown state, which HideThumbNail changes, are
// left alone.
void CcDecisionTree::HideThumbNailPicture() { view_.ThumbNail().Picture1->setVisible(false); }
void CcDecisionTree::setShowGridLines(bool value) { view_.setShowGridLines(value); }
void CcDecisionTree::setSnapToGrid(bool value) { view_.setSnapToGrid(value); }
void CcDecisionTree::setControl(int32_t tool) { view_.setControl(tool); }
void CcDecisionTree::setLineStyle(int32_t tool) { view_.setLineStyle(tool); }
void CcDecisionTree::setEntitySize(int32_t tool) { view_.setEntitySize(tool); }
void CcDecisionTree::Refresh(bool flag) { view_.Refresh(flag); }
int32_t CcDecisionTree::MouseX() const { return view_.MouseX(); }
int32_t CcDecisionTree::MouseY() const { return view_.MouseY(); }

}  // namespace designer
