/*
 * Keeps the drawing control, the checks on the bars and the stored settings of the canvas in
 * agreement. A setter reaches the control only while the window is loaded, and LoadSettings later
 * replays the stored values into it with drawing held back. Hide turns the entities' decision tags
 * into numbers and saves the layout as XML; RestoreFromXML reads it back and drops entities that
 * name no decision. Relink and Refresh redraw the links from the decisions' own lines. While
 * mblnPopupMenu is set, the size and control setters edit the selected decision instead of the
 * default for new ones.
 */
#include "canvas/CvDecisionTree.h"
#include "canvas/CanvasSteps.h"
#include "model/Services.h"

#include <cmath>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "canvas/frmThumbNail.h"
#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/Timer.h"
#include "canvas/frmAddLink.h"
#include "ledgro/CFilesIO.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/DecisionRows.h"
#include "model/EntitySizes.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

using canvas::Steps;

using automation::Variant;
using plotboard::CDrwEntityPtr;

namespace {

namespace tools = resources::tools;

constexpr const char* kSource = "CvDecisionTree.";

std::string Src(const char* member) { return std::string(kSource) + member; }

// The drawing control's edit mode for a left-click command, or -1 for a command that has none.
// setLeftClickCommand then leaves the control in the mode it is in.
int32_t EditModeOf(int32_t command) {
  using namespace plotboard;
  switch (command) {
    case tools::kSelectControl: return emSelectPoly;
    case tools::kAddControl: return emFixedStretchedRect;
    case tools::kTreePan: return emPan;
    case tools::kMoveControl: return emMoveEntity;
    case tools::kMoveAllControls: return emMoveAll;
    case tools::kDeleteControl: return emDelete;
    case tools::kTreeZoomIn: return emZoomIn;
    case tools::kTreeZoomOut: return emZoomOut;
    case tools::kAddLink: return emAddLink;
    case tools::kMultiSelect: return emMultiSelect;
    // Placing a paste uses the same mode as adding a control, so the mode alone does not tell the
    // two apart; mintLeftClickCommand does.
    case tools::kPastePlacement: return emFixedStretchedRect;
    default: return -1;
  }
}

// The cursor of a left-click command; 0 leaves the pointer as it is.
int16_t PointerOf(int32_t command) {
  switch (command) {
    case tools::kSelectControl: return 1;
    case tools::kAddControl: return plotboard::AddRect;
    case tools::kTreePan: return plotboard::PanMode;
    case tools::kMoveControl:
    case tools::kMoveAllControls: return 5;
    case tools::kDeleteControl: return plotboard::Delete;
    case tools::kTreeZoomIn: return plotboard::ZoomInIcon;
    case tools::kTreeZoomOut: return plotboard::ZoomOutIcon;
    default: return 0;
  }
}

// A Let's Long as the 16-bit tool number it stores; 6 when it does not fit.
int16_t ToolNumber(int32_t value) { return automation::CInt(Variant(value)); }

CmDecisionManager* Decisions() { return ApplicationDecisions(); }

// Gives null when there is no manager, so callers handle that case with the test they make for a
// missing decision.
std::shared_ptr<CmDecisionItem> DecisionOf(const Variant& id) {
  CmDecisionManager* decisions = Decisions();
  return decisions ? decisions->Item(id) : nullptr;
}

}  // namespace

// The editor form comes first because it supplies both the drawing control and the timer. The
// timer starts switched off, and the events are connected only after every object made here
// exists.
CvDecisionTree::CvDecisionTree(ICanvasHost& host) : host_(host) {
  mfrmEditor = std::make_shared<frmDecisionTreeEdit>(*this);
  mPlotboard = mfrmEditor->Plotboard1;
  plotboardControl_ = std::make_unique<CanvasPlotboard>(*mPlotboard);
  mfrmThumbNail = std::make_shared<frmThumbNail>(*this);
  mobjTimer = mfrmEditor->Add<forms::Timer>("tmrCanvas");
  mobjTimer->setEnabled(false);
  mobjTimer->setInterval(5);
  ConnectEvents();
  // A host without a main window leaves the editor form without a parent.
  if (forms::MDIForm* parent = host_.MDIParent()) parent->AddChild(*mfrmEditor);
}

// Linked entities hold each other: the drawing is released with the view.
CvDecisionTree::~CvDecisionTree() {
  PassOver("a grid control never started needs no ending", [&] { mPlotboard->Terminate(); });
}

// Raises when the host has no bars. Inside a step this is reported and the next step runs; code
// that must do quietly without bars asks the host itself, as CheckGridTool does.
forms::CommandBars& CvDecisionTree::Bars() const {
  forms::CommandBars* bars = host_.ActiveBar();
  if (!bars) automation::Raise(automation::errObjectRequired);
  return *bars;
}

// Tools are looked up by their number as text, within the band named.
void CvDecisionTree::SetChecked(const char* band, int32_t tool, bool value) const {
  Bars().Bands(band).Tools().Item(std::to_string(tool)).setChecked(value);
}

void CvDecisionTree::RecalcLayout() const { Bars().RecalcLayout(); }

const CDrwEntityPtr& CvDecisionTree::EntityOf(int32_t number) const {
  // The number is turned into text because that is the key of the collection: entity 12 is found
  // under "12".
  return mPlotboard->Entities()->Item(Variant(std::to_string(number)));
}

void CvDecisionTree::RedrawControl() {
  // While LoadSettings holds redraws back, requests are dropped and not queued. It refreshes the
  // control once itself when the settings are in.
  if (!holdRedraw_) mPlotboard->Refresh();
}

void CvDecisionTree::setName(const std::string& name) {
  mstrName = name;
  mfrmEditor->setCaption(name);
}

void CvDecisionTree::setCanvasDirty(bool value) {
  // Under Relink the flag is frozen in both directions: it can be neither set nor cleared.
  if (keepDirty_) return;
  mblnCanvasDirty = value;
  // Clearing affects this flag alone. The document's own mark and mblnCanvasChanged are raised
  // below and are not lowered here.
  if (!value) return;
  MarkDocumentDirty();
  mblnCanvasChanged = true;
}

// ---- showing and hiding ----

void CvDecisionTree::Show() {
  Steps step{Src("Show")};
  // Opening the tree brings its window back from a minimised one.
  step([&] {
    if (mfrmEditor->WindowState() == forms::vbMinimized) mfrmEditor->setWindowState(forms::vbNormal);
  });
  // The window is shown before the settings are applied, because the setters pass over the drawing
  // control until mblnLoaded is set.
  step([&] { mfrmEditor->Show(); });
  step([&] { mfrmEditor->SetFocus(); });
  // Hide clears this flag, so the settings are applied again when the canvas is next opened, but
  // not when Show is called on a canvas that is already open.
  if (!mblnSettingsApplied) {
    step([&] { Init(); });
    step([&] { LoadSettings(); });
    mblnSettingsApplied = true;
  }
  mblnVisible = true;
  // A pane the stored layout shows gets its overview, as one shown from the
  // View menu does.
  step([&] {
    if (!mfrmThumbNail->PaneShown() && Bars().Bands("barThumbNail").Visible()) ShowThumbNail();
  });
  step([&] {
    if (mfrmThumbNail->PaneShown() && Visible()) mfrmThumbNail->RefreshPicture();
  });
  step([&] { Bars().Bands("mnuView").Tools().Item(std::to_string(tools::kPreviewWindow)).setEnabled(true); });
  step([&] {
    if (Bars().Bands("barPreview").Visible()) host_.ShowToolBar("barPreview");
  });
}

void CvDecisionTree::Hide() {
  Steps step{Src("Hide")};
  mblnSettingsApplied = false;
  step([&] { mPlotboard->DeSelectEntities(); });
  step([&] { mPlotboard->DeHilightEntities(); });
  if (!mblnCanvasDirty) {
    step([&] { mfrmEditor->Hide(); });
    return;
  }
  auto& entities = *mPlotboard->Entities();
  // Before the layout is saved, tags that hold a decision object become that decision's number,
  // the form that RestoreFromXML reads. The entity of decision 5 is saved with the tag 5; a tag
  // that is no object stays as it is.
  for (int32_t k = 1; k <= entities.Count(); ++k) {
    step([&] {
      const CDrwEntityPtr& e = entities.At(k);
      if (!e->TagVariant().IsObject()) return;
      auto decision = DecisionOf(Variant(int16_t(e->ID())));
      // A decision that cannot be found is reported for its entity, and the loop goes on with the
      // next one.
      if (!decision) automation::Raise(automation::errObjectRequired);
      e->setTagVariant(Variant(decision->intID()));
    });
  }
  // The stream is replaced only once the layout text exists, and only while
  // every step that empties it succeeded: a failure keeps the stored layout.
  std::string xml;
  bool ready = step([&] { xml = mPlotboard->SaveToXML(); });
  ledgro::CFilesIO* files = host_.DocumentFiles();
  if (ready)
    ready = step([&] {
      if (!files) automation::Raise(automation::errObjectRequired);
      files->CloseLoadedFile();
    });
  if (ready)
    ready = step([&] {
      // Deleting the stream and loading it again leaves an empty one, so that nothing of a longer
      // old layout remains behind the new text.
      if (files->Load(kCanvasLayoutStream)) {
        files->CloseLoadedFile();
        files->Delete(kCanvasLayoutStream);
        files->Load(kCanvasLayoutStream);
      }
    });
  if (ready) step([&] { files->PutInFile(Variant(xml), -1); });
  // From here on the steps run whatever became of the save, so a layout that could not be written
  // does not keep the window open.
  step([&] { mfrmEditor->Hide(); });
  mblnVisible = false;
  if (files) step([&] { files->CloseLoadedFile(); });
  step([&] { Bars().Bands("mnuView").Tools().Item(std::to_string(tools::kPreviewWindow)).setEnabled(false); });
  step([&] { host_.HideToolBar("barPreview"); });
  step([&] { host_.HideToolBar("barFormat"); });
}

void CvDecisionTree::UnloadEditor() {
  if (mblnLoaded) {
    mfrmEditor->Unload();
    return;
  }
  // A design rebuilt from its rules text is drawn without the window: its
  // drawing goes with the design all the same.
  PassOver("a grid control never started needs no ending", [&] { mPlotboard->Terminate(); });
}

void CvDecisionTree::Relink() {
  CmDecisionManager* decisions = Decisions();
  if (!decisions) return;
  // Links drawn from the decisions' own lines change neither the layout nor
  // the document.
  struct Keep {
    // The assignment in the initializer yields keepDirty_ itself, so one expression sets the flag
    // and binds this reference. The destructor clears it on every way out, an exception included.
    bool& flag;
    ~Keep() { flag = false; }
  } keep{keepDirty_ = true};
  // Every decision has its own trap, so one with faulty lines does not cost the others their
  // links.
  for (const auto& item : decisions->Items()) Trap(Src("Relink"), [&] { DrawLinks(item); });
  if (mblnLoaded) RedrawControl();
}

void CvDecisionTree::RestoreFromXML(const std::string& xml) {
  try {
    mPlotboard->RestoreFromXML(xml);
  } catch (...) {
    // A restore that broke off may leave part of a drawing, so the control is emptied before the
    // error goes to the caller.
    PassOver("the failed restore is the error passed on", [&] { mPlotboard->Cls(); });
    automation::PassOn(Src("RestoreFromXML"));
  }
  CmDecisionManager* decisions = Decisions();
  // Strays are collected first and removed afterwards. Removing them inside the loop would shift
  // the positions it is walking through.
  std::vector<int32_t> strays;
  const auto& entities = *mPlotboard->Entities();
  for (int32_t k = 1; k <= entities.Count(); ++k) {
    const plotboard::CDrwEntity& e = entities.EntityAt(k);
    // A tag that holds an object is already tied to its decision and needs no test.
    if (e.TagVariant().IsObject()) continue;
    // The ID serves as the number when the tag is empty.
    int32_t number = e.ID();
    PassOver("a tag that is no number marks a stray entity", [&] {
      if (!e.TagVariant().IsEmpty()) number = automation::CLng(e.TagVariant());
    });
    // The range is tested before the cast to 16 bits, because 40000 would otherwise wrap to -25536
    // and be looked up as that. Without a manager every entity that gets here is a stray.
    if (number < 1 || number > 32767 || !decisions || !decisions->Exists(Variant(int16_t(number))))
      strays.push_back(e.ID());
  }
  for (int32_t id : strays) {
    mPlotboard->RemoveEntityByID(id);
    WriteLog("The canvas layout's entity " + std::to_string(id) + " names no decision; it was dropped.\r\n");
  }
}

// ---- entities and links ----

CDrwEntityPtr CvDecisionTree::AddEntity(int32_t x, int32_t y, uint8_t shape, int16_t& id) {
  Steps step{Src("AddEntity")};
  CDrwEntityPtr e;
  step([&] {
    e = mPlotboard->CreateNewEntity();
    e->setID(mPlotboard->IDNextEntity());
  });
  if (!e) return nullptr;
  // The side follows the current size tool, so a decision added by a command gets the same default
  // size as one the author draws.
  const int32_t side = SideOfSizeTool(mintEntitySize);
  step([&] {
    // Larger y is higher up, so the shape hangs below the point given. At (100, 300) with a side
    // of 50 the rectangle runs to (150, 250).
    if (shape == 1) {
      e->setType_(plotboard::deRectangle);
      e->pts()->Add(x, y);
      e->pts()->Add(x + side, y - side);
    } else if (shape == 0) {
      e->setType_(plotboard::dePolygon);
      e->pts()->Add(x, y);
      e->pts()->Add(x + side, y);
      // The tip lies midway between the upper corners. It is computed in floating point, so an odd
      // side keeps its half: from x 100 with side 25 it is 112.5.
      e->pts()->Add(Variant(float(x) + float(side) / 2.0f), Variant(y - side));
    }
  });
  // A number the caller asks for must be in place before the next step, which adds the entity to
  // the drawing under its ID.
  if (id > 0) e->setID(id);
  step([&] { mPlotboard->AddEntity(e->ID()); });
  // Tells a caller that passed 0 which number was picked.
  id = int16_t(e->ID());
  return e;
}

CDrwEntityPtr CvDecisionTree::AddEntity(int32_t x, int32_t y, int16_t kind, int32_t id) {
  // An id that does not fit 16 bits raises here, outside any step, so the error reaches the
  // caller. The final number is not handed back; it is read from the entity returned.
  int16_t number = automation::CInt(Variant(id));
  return AddEntity(x, y, uint8_t(kind), number);
}

void CvDecisionTree::DrawLink(const Variant& source, const Variant& destination) {
  Steps step{Src("DrawLink")};
  step([&] {
    auto from = DecisionOf(source), to = DecisionOf(destination);
    // An unknown end makes this a quiet no-op, whereas RemoveLink reports one.
    if (!from || !to) return;
    EntityOf(from->intID())->AddLink(EntityOf(to->intID()));
    // Has no effect during Relink, which freezes the flag because its links come from lines the
    // document already holds.
    setCanvasDirty(true);
  });
}

void CvDecisionTree::ClearLinks(const Variant& decision) {
  Steps step{Src("ClearLinks")};
  step([&] {
    // An empty drawing has no links, so no entity is looked up in it.
    if (mPlotboard->Entities()->Count() < 1) return;
    if (auto item = DecisionOf(decision)) EntityOf(item->intID())->ClearLinks();
  });
}

void CvDecisionTree::RemoveLink(const Variant& source, const Variant& destination) {
  Steps step{Src("RemoveLink")};
  step([&] {
    auto from = DecisionOf(source), to = DecisionOf(destination);
    if (!from || !to) automation::Raise(automation::errObjectRequired);
    EntityOf(from->intID())->RemoveLink(Variant(EntityOf(to->intID())));
  });
}

void CvDecisionTree::Refresh(bool relink) {
  if (!mblnLoaded) return;
  Steps step{Src("Refresh")};
  CmDecisionManager* decisions = Decisions();
  struct Refreshing {
    bool& flag;
    // Lowers mblnRefreshing on every way out. The flag is raised in the initializer, by the same
    // device as in Relink.
    ~Refreshing() { flag = false; }
  } refreshing{mblnRefreshing = true};
  std::shared_ptr<CmDecisionItem> remembered;
  const int32_t count = decisions ? decisions->Count() : 0;
  if (relink && decisions) {
    step([&] {
      // The selection is set aside while the links are rebuilt and is put back as the last step,
      // after labels, selector and overview are up to date.
      remembered = decisions->Selected();
      decisions->setSelected(nullptr);
    });
    // Links rebuilt from the decisions' own lines are no change of the layout.
    const bool dirty = mblnCanvasDirty;
    for (int32_t k = 1; k <= count; ++k) step([&] { DrawLinks(decisions->ItemByIndex(int16_t(k))); });
    // Puts back the value from before the links were drawn, so a layout that was already changed
    // stays marked as changed.
    mblnCanvasDirty = dirty;
  }
  for (int32_t k = 1; k <= count; ++k)
    step([&] {
      // Labels are refreshed in a pass of their own, which also runs when no relink was asked for.
      auto item = decisions->ItemByIndex(int16_t(k));
      EntityOf(item->intID())->setLabel(item->strID());
    });
  // The caller's source is handed on, so errors in the selector are reported under Refresh and not
  // under a name of their own.
  FillSelector(step.source);
  mblnCanvasChanged = true;
  step([&] { RefreshThumbNail(); });
  step([&] {
    if (int16_t pointer = PointerOf(mintLeftClickCommand)) mPlotboard->setMousePointer(pointer);
  });
  if (remembered) step([&] { decisions->setSelected(remembered); });
}

void CvDecisionTree::FillSelector(const std::string& source) {
  Steps step{source};
  CmDecisionManager* decisions = ApplicationDecisions();
  const int32_t count = decisions ? decisions->Count() : 0;
  IDecisionSelector* selector = ApplicationDecisionSelector();
  step([&] {
    // A missing selector is reported once here; the test below then skips the loop, so it is not
    // reported again for each decision.
    if (!selector) automation::Raise(automation::errObjectRequired);
    selector->Clear();
  });
  if (selector)
    for (int32_t k = 1; k <= count; ++k)
      step([&] { selector->AddItem(GetDecisionName(std::to_string(decisions->ItemByIndex(int16_t(k))->intID()))); });
}

void CvDecisionTree::HoldRedraw(bool hold) {
  // A second hold must not get past this line: it would save the null painter over the real one.
  // Holds are not counted, so the first release ends them all.
  if (hold == held_) return;
  held_ = hold;
  if (hold) {
    heldPainter_ = mPlotboard->Painter();
    // With no painter the control draws nothing, its own redraws included, while changes to the
    // drawing go on as usual.
    mPlotboard->setPainter(nullptr);
    return;
  }
  mPlotboard->setPainter(std::move(heldPainter_));
  heldPainter_ = nullptr;
  // One redraw shows everything that changed while the hold was on.
  if (mblnLoaded) RedrawControl();
}

void CvDecisionTree::ListDecisions() { FillSelector(Src("ListDecisions")); }

void CvDecisionTree::ChangeEntitySize(const std::shared_ptr<CmDecisionItem>& decision, int32_t size) {
  if (!decision) return;
  Steps step{Src("ChangeEntitySize")};
  CDrwEntityPtr e;
  if (!step([&] { e = EntityOf(decision->intID()); })) return;
  bool lastOnBottom = false;
  step([&] {
    auto& pts = *e->pts();
    // The bounding box starts from the first point, so these zeros do not count as coordinates.
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    for (int32_t k = 1; k <= pts.Count(); ++k) {
      const auto& p = pts.PointAt(k);
      if (k == 1 || p.x() < left) left = p.x();
      if (k == 1 || p.x() > right) right = p.x();
      if (k == 1 || p.y() > top) top = p.y();
      if (k == 1 || p.y() < bottom) bottom = p.y();
    }
    // The top left corner stays and only the right and bottom edges move. The rectangle (100, 300)
    // to (150, 250) with size 80 becomes (100, 300) to (180, 220).
    for (int32_t k = 1; k <= pts.Count(); ++k) {
      auto& p = pts.PointAt(k);
      if (p.x() == right) p.setx(left + size);
      // Must be read before the point is moved, since afterwards its y no longer equals the old
      // bottom. After the loop it holds the answer for the last point alone.
      lastOnBottom = p.y() == bottom;
      if (lastOnBottom) p.sety(top - size);
    }
  });
  // Re-indexed, so that a hit on the grown part finds the entity.
  step([&] { mPlotboard->ChangedPts(e); });
  // The shapes made by AddEntity end on their lower edge and so lead to a full redraw. For others
  // only this entity and its label are drawn, over what is there.
  if (lastOnBottom) {
    step([&] { mPlotboard->Refresh(); });
  } else {
    step([&] { mPlotboard->DrawPoly(*e, 0); });
    step([&] { mPlotboard->DrawLabel(*e); });
    step([&] { mPlotboard->UpdateCanvas(); });
  }
}

void CvDecisionTree::SelectEntity(int16_t id) {
  Steps step{Src("SelectEntity")};
  // Takes the first entry until the list is empty. The step swallows an error, so an entity that
  // cannot be unmarked would come up endlessly; the comparison of counts ends the loop in that
  // case. The last argument holds back the canvas update for each entity.
  auto unmark = [&](const plotboard::CDrwEntitiesPtr& marked, bool hilight) {
    while (marked->Count() > 0) {
      const int32_t before = marked->Count();
      step([&] {
        CDrwEntityPtr first = marked->At(1);
        if (hilight) mPlotboard->HilightEntity(first, false, false, false, true);
        else mPlotboard->SelectEntity(first, false, false, false, true);
      });
      if (marked->Count() >= before) break;
    }
  };
  // All old marks go before new ones are set, selection and highlight separately, because an
  // entity can be highlighted without being selected.
  unmark(mPlotboard->SelectedEntities(), false);
  unmark(mPlotboard->HilightedEntities(), true);
  CDrwEntityPtr e;
  std::shared_ptr<CmDecisionItem> decision;
  step([&] { e = EntityOf(id); });
  step([&] { decision = DecisionOf(Variant(id)); });
  step([&] { mPlotboard->SelectEntity(e, false, true, false, false); });
  step([&] { mPlotboard->HilightEntity(e, false, true, false, false); });
  if (!decision) return;
  CmDecisionManager* decisions = Decisions();
  for (const auto& entry : *decision->Group()) {
    step([&] {
      const Variant key = entry.item;
      // A group entry that names no decision is passed over without a report.
      if (!decisions->Exists(key)) return;
      const CDrwEntityPtr& member = EntityOf(decisions->Item(key)->intID());
      // Group members are highlighted but taken out of the selection, so commands that work on
      // selected entities do not reach them.
      mPlotboard->SelectEntity(member, false, false, false, false);
      mPlotboard->HilightEntity(member, false, true, false, false);
    });
  }
}

// ---- overview and redraws ----

void CvDecisionTree::ShowThumbNail() {
  Steps step{Src("ShowThumbNail")};
  step([&] {
    // The pane's form is loaded before it is marked as shown, since the refreshes go by that mark.
    if (!mfrmThumbNail->Loaded()) mfrmThumbNail->Load();
    mfrmThumbNail->setPaneShown(true);
  });
  step([&] { host_.ShowToolBar("barThumbNail"); });
  step([&] {
    // With the editor not on screen the picture waits; Show refreshes it when the canvas is
    // opened.
    if (mfrmEditor->Visible() && mblnLoaded) RefreshThumbNail();
  });
}

void CvDecisionTree::HideThumbNail() {
  Steps step{Src("HideThumbNail")};
  step([&] { host_.HideToolBar("barThumbNail"); });
  // Stands outside the step, so the pane counts as hidden even when the bar could not be.
  mfrmThumbNail->setPaneShown(false);
}

void CvDecisionTree::RefreshThumbNail() {
  // Errors are passed over here and not reported, because this also runs before the windows have
  // been shown.
  PassOver("a thumbnail not shown yet has nothing to refresh", [&] {
    if (mfrmThumbNail->PaneShown()) mfrmThumbNail->RefreshPicture();
  });
  PassOver("a grid control not shown yet has nothing to redraw", [&] { RedrawControl(); });
  mblnThumbNailStale = false;
}

void CvDecisionTree::ClearThumbNail() { mfrmThumbNail->Clear(); }

void CvDecisionTree::UpdateScrollBars() {
  PassOver("a canvas window not shown yet has no scroll bars", [&] { mfrmEditor->UpdateScrollBars(); });
}

void CvDecisionTree::UpdateCanvas() {
  mblnCanvasChanged = true;
  // Unlike the redraw inside RefreshThumbNail, this one is not guarded, so an error of the control
  // reaches the caller.
  RedrawControl();
  RefreshThumbNail();
  mblnThumbNailStale = false;
}

// ---- the control as the model reaches it ----

automation::ObjectPtr CanvasPlotboard::Entity(const std::string& key) { return board_.Entities()->Item(Variant(key)); }

void CanvasPlotboard::SelectEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                                   bool noUpdateCanvas) {
  // The model handles entities as plain automation objects. The cast recovers the drawing type and
  // gives null for an object of another kind.
  board_.SelectEntity(std::dynamic_pointer_cast<plotboard::CDrwEntity>(entity), toggle, value, noMoveToTop,
                      noUpdateCanvas);
}

void CanvasPlotboard::HilightEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                                    bool noUpdateCanvas) {
  board_.HilightEntity(std::dynamic_pointer_cast<plotboard::CDrwEntity>(entity), toggle, value, noMoveToTop,
                       noUpdateCanvas);
}

// ---- settings ----

// The grid's tools show the setting: the canvas window takes its grid
// settings from them when it loads.
void CvDecisionTree::CheckGridTool(int32_t tool, bool on) {
  PassOver("bars gone with the main window show no check", [&] {
    if (!host_.ActiveBar()) return;
    for (const char* band : {"barDecisionTree", "mnuDecisionTree"}) SetChecked(band, tool, on);
  });
}

void CvDecisionTree::setShowGridLines(bool on) {
  // Stored before the test for a loaded window, so a choice made with the canvas closed is applied
  // by LoadSettings when it opens.
  mblnShowGridLines = on;
  CheckGridTool(tools::kShowGridLines, on);
  if (!mblnLoaded) return;
  mPlotboard->setGridDraw(on);
  if (mPlotboard->Visible()) RedrawControl();
}

void CvDecisionTree::setSnapToGrid(bool on) {
  Steps step{Src("SnapToGrid(Let)")};
  mblnSnapToGrid = on;
  CheckGridTool(tools::kSnapToGrid, on);
  if (!mblnLoaded) return;
  step([&] { mPlotboard->setSnapToGrid(on); });
  // Snapping works at half the grid: a spacing of 20 gives 10, and an odd 15 gives 7.
  step([&] { mPlotboard->setSnapX(int16_t(mPlotboard->GridX() / 2)); });
  step([&] { mPlotboard->setSnapY(int16_t(mPlotboard->GridY() / 2)); });
  step([&] { mPlotboard->UpdateCanvas(); });
}

void CvDecisionTree::setGridSpacing(int32_t units) {
  Steps step{Src("GridSpacing(Let)")};
  // Zero and negative spacings are raised to 1. A value too large for 16 bits is stored, but the
  // steps below then report an error and leave the control's grid as it was.
  mlngGridSpacing = units < 1 ? 1 : units;
  if (!mblnLoaded) return;
  step([&] { mPlotboard->setGridX(automation::CInt(Variant(mlngGridSpacing))); });
  step([&] { mPlotboard->setGridY(automation::CInt(Variant(mlngGridSpacing))); });
  step([&] { RedrawControl(); });
}

void CvDecisionTree::setSnapDistance(int32_t units) {
  Steps step{Src("SnapDistance(Let)")};
  // Has the same lower limit as the grid spacing. It replaces the half-grid distance that
  // setSnapToGrid puts into the control.
  mlngSnapDistance = units < 1 ? 1 : units;
  if (!mblnLoaded) return;
  step([&] { mPlotboard->setSnapX(automation::CInt(Variant(mlngSnapDistance))); });
  step([&] { mPlotboard->setSnapY(automation::CInt(Variant(mlngSnapDistance))); });
  step([&] { RedrawControl(); });
}

void CvDecisionTree::setDisabled(bool value) {
  // Set before the bars are reached, so the state is kept even if there are none; that error goes
  // to the caller.
  mblnDisabled = value;
  Bars().Bands("barDecisionTree").Tools().Item(std::to_string(tools::kControlSelector)).setEnabled(!value);
}

void CvDecisionTree::setBackColor(int32_t colour) {
  mlngBackColor = colour;
  if (mblnLoaded) mPlotboard->setBackColor(forms::OleColor(colour));
}
void CvDecisionTree::setEntityColor(int32_t colour) {
  mlngEntityColor = colour;
  if (mblnLoaded) mPlotboard->setColorFill(colour);
}
void CvDecisionTree::setTextColor(int32_t colour) {
  mlngTextColor = colour;
  if (mblnLoaded) mPlotboard->setColorText(colour);
}
void CvDecisionTree::setGroupColor(int32_t colour) {
  mlngGroupColor = colour;
  // Group members are marked by highlighting, as SelectEntity does, so their colour is the
  // control's highlight fill.
  if (mblnLoaded) mPlotboard->setColorHighlightFill(colour);
}
void CvDecisionTree::setGridColor(int32_t colour) {
  mlngGridColor = colour;
  if (mblnLoaded) mPlotboard->setColorGrid(colour);
}
void CvDecisionTree::setLinkColor(int32_t colour) {
  mlngLinkColor = colour;
  if (mblnLoaded) mPlotboard->setColorOutline(colour);
}

void CvDecisionTree::setLineStyle(int32_t tool) {
  Steps step{Src("LineStyle(Let)")};
  int16_t value = mintLineStyle;
  // A tool number that does not fit 16 bits ends the call here, with checks, setting and control
  // unchanged.
  if (!step([&] { value = ToolNumber(tool); })) return;
  // The old tool is unchecked before the new one is checked. LoadSettings passes the current value
  // again, and in the reverse order that tool would end up unchecked.
  step([&] { SetChecked("mnuDTLine", mintLineStyle, false); });
  step([&] { SetChecked("mnuDTLine", value, true); });
  // The toolbar's twin of a menu tool has the same number less kToolbarOffset.
  step([&] { SetChecked("barDecisionTree", mintLineStyle - tools::kToolbarOffset, false); });
  step([&] { SetChecked("barDecisionTree", value - tools::kToolbarOffset, true); });
  step([&] { RecalcLayout(); });
  mintLineStyle = value;
  if (!mblnLoaded) return;
  step([&] {
    if (value == tools::kStraightLines) {
      mPlotboard->setOrthogonal(false);
    } else if (value == tools::kHorizontalLines || value == tools::kVerticalLines) {
      // Both tree directions use right-angled links and differ only in the flag set next. Straight
      // lines leave that flag as it was.
      mPlotboard->setOrthogonal(true);
      mPlotboard->setVertTree(value == tools::kVerticalLines);
    }
  });
  step([&] {
    if (mPlotboard->Visible()) RedrawControl();
  });
}

void CvDecisionTree::setEntitySize(int32_t tool) {
  Steps step{Src("EntitySize(Let)")};
  int16_t value = mintEntitySize;
  if (!step([&] { value = ToolNumber(tool); })) return;
  // No size chosen yet counts as medium, so the unchecking below refers to an existing tool.
  if (mintEntitySize == 0) mintEntitySize = tools::kMedium;
  const int32_t side = SideOfSizeTool(value);
  // From the popup the tool resizes the selected decision only: mintEntitySize and the checks
  // stay, and with them the size of new decisions.
  if (mblnPopupMenu && mblnLoaded) {
    CmDecisionManager* decisions = Decisions();
    auto selected = decisions ? decisions->Selected() : nullptr;
    step([&] { SetProperty(selected, rowSize, Variant(side)); });
    step([&] { ChangeEntitySize(selected, side); });
    step([&] { mPlotboard->UpdateCanvas(); });
    // The property list is reloaded after the property was set, so that it shows the new size.
    step([&] {
      if (ICanvasProperties* properties = host_.Properties()) properties->LoadProperties();
    });
    step([&] { RefreshThumbNail(); });
    // Ends popup mode, so the next size chosen from a menu or toolbar changes the default again.
    mblnPopupMenu = false;
    return;
  }
  step([&] { SetChecked("mnuDTSize", mintEntitySize, false); });
  step([&] { SetChecked("mnuDTSize", value, true); });
  step([&] { SetChecked("barDecisionTree", mintEntitySize - tools::kToolbarOffset, false); });
  step([&] { SetChecked("barDecisionTree", value - tools::kToolbarOffset, true); });
  step([&] { RecalcLayout(); });
  mintEntitySize = value;
  if (!mblnLoaded) return;
  // Applies to rectangles the author draws; AddEntity works out its side from mintEntitySize
  // itself.
  step([&] { mPlotboard->setFixedRectHeight(side); });
  step([&] { mPlotboard->setFixedRectWidth(side); });
}

void CvDecisionTree::setControl(int32_t tool) {
  Steps step{Src("Control(Let)")};
  int16_t value = mintControl;
  if (!step([&] { value = ToolNumber(tool); })) return;
  if (mblnPopupMenu) {
    CmDecisionManager* decisions = Decisions();
    auto selected = decisions ? decisions->Selected() : nullptr;
    // With nothing selected, a choice from the popup changes nothing, the default kind included.
    if (!selected) return;
    int16_t code = 0;
    // The decision and its property take the converted code, while the property list takes the
    // caption, whose string number is the tool number itself.
    step([&] { code = CtlResIDToRvqCtl(value); });
    step([&] { selected->setIntControl(code); });
    step([&] {
      if (ICanvasProperties* properties = host_.Properties())
        properties->ChangeListValue(rowInputInterface, resources::LoadResString(value));
    });
    step([&] { SetProperty(selected, rowInputInterface, Variant(code)); });
    step([&] {
      if (ICanvasProperties* properties = host_.Properties()) properties->LoadProperties();
    });
    return;
  }
  // A stored 0 means that no kind was chosen, and the radio kind stands in for it.
  if (value == 0) value = tools::kRadioKind;
  // Three bands show the kind, two under the tool's own number and the decision-tree bar under the
  // reduced one. All are unchecked first, which keeps an unchanged kind checked.
  step([&] { SetChecked("mnuControls", mintControl, false); });
  step([&] { SetChecked("barControls", mintControl, false); });
  step([&] { SetChecked("barDecisionTree", mintControl - tools::kToolbarOffset, false); });
  step([&] { SetChecked("mnuControls", value, true); });
  step([&] { SetChecked("barControls", value, true); });
  step([&] { SetChecked("barDecisionTree", value - tools::kToolbarOffset, true); });
  step([&] { RecalcLayout(); });
  if (value != mintControl) mintControl = value;
}

void CvDecisionTree::setLeftClickCommand(int32_t tool) {
  Steps step{Src("LeftClickCommand(Let)")};
  int16_t value = mintLeftClickCommand;
  if (!step([&] { value = ToolNumber(tool); })) return;
  // These View and Zoom tools mirror three of the commands. All are cleared first, so at most one
  // of them is checked below.
  step([&] { SetChecked("mnuView", tools::kPanScreen, false); });
  step([&] { SetChecked("mnuZoom", tools::kZoomIn, false); });
  step([&] { SetChecked("mnuZoom", tools::kZoomOut, false); });
  // Placing a paste is a passing state without a check on the bars, so it is left out both when it
  // ends and when it begins.
  if (mintLeftClickCommand != tools::kPastePlacement) {
    step([&] { SetChecked("mnuDecisionTree", mintLeftClickCommand, false); });
    step([&] { SetChecked("barDecisionTree", mintLeftClickCommand, false); });
  }
  if (value != tools::kPastePlacement) {
    step([&] { SetChecked("mnuDecisionTree", value, true); });
    step([&] { SetChecked("barDecisionTree", value, true); });
  }
  if (value == tools::kTreePan) step([&] { SetChecked("mnuView", tools::kPanScreen, true); });
  if (value == tools::kTreeZoomIn) step([&] { SetChecked("mnuZoom", tools::kZoomIn, true); });
  if (value == tools::kTreeZoomOut) step([&] { SetChecked("mnuZoom", tools::kZoomOut, true); });
  // The command being replaced is remembered before it is overwritten.
  mintResumeCommand = mintLeftClickCommand;
  mintLeftClickCommand = value;
  if (!mblnLoaded || EditModeOf(value) < 0) return;
  step([&] { mPlotboard->setEditMode(EditModeOf(value)); });
  // A multiple selection starts empty, on the canvas and in the model alike.
  if (value == tools::kMultiSelect) {
    step([&] { mPlotboard->DeHilightEntities(); });
    step([&] { mPlotboard->DeSelectEntities(); });
    step([&] {
      if (CmDecisionManager* decisions = Decisions()) decisions->setSelected(nullptr);
    });
  }
}

void CvDecisionTree::LoadSettings() {
  // Raises without bars before any setting is applied; Show runs this method in a step, which
  // reports it.
  forms::CommandBars& bars = Bars();
  // Every tool of the band is set on or off, so whatever was checked before, only the current kind
  // remains.
  for (const auto& tool : bars.Bands("barControls").Tools()) tool->setChecked(tool->ToolID() == mintControl);
  for (const auto& tool : bars.Bands("barDecisionTree").Tools())
    if (tool->ToolID() >= tools::kControlBarTools.first && tool->ToolID() < tools::kControlBarTools.last)
      tool->setChecked(tool->ToolID() == mintControl - tools::kToolbarOffset);
  {
    // The Lets draw nothing (the control's own tool switch included); the
    // control is redrawn once, after the last of them.
    struct Hold {
      // The painter is saved before it is taken away and put back by the destructor, even if a
      // setter raises. During a HoldRedraw the saved painter is null, so that hold stays in force.
      CvDecisionTree& view;
      std::shared_ptr<plotboard::IPlotboardPainter> painter;
      ~Hold() {
        view.holdRedraw_ = false;
        view.mPlotboard->setPainter(std::move(painter));
      }
    } hold{*this, mPlotboard->Painter()};
    // Two brakes are needed: this flag stops RedrawControl, and the missing painter stops what the
    // control draws by itself.
    holdRedraw_ = true;
    mPlotboard->setPainter(nullptr);
    // Each setter gets its own stored value back, which carries it into the bars and the control.
    setLeftClickCommand(mintLeftClickCommand);
    setLineStyle(mintLineStyle);
    setEntitySize(mintEntitySize);
    setShowGridLines(mblnShowGridLines);
    // Must come before setSnapDistance: it sets the snap to half the grid, and the stored distance
    // then has the last word.
    setSnapToGrid(mblnSnapToGrid);
    setGridSpacing(mlngGridSpacing);
    setSnapDistance(mlngSnapDistance);
    setBackColor(mlngBackColor);
    setEntityColor(mlngEntityColor);
    setLinkColor(mlngLinkColor);
    setGroupColor(mlngGroupColor);
    setGridColor(mlngGridColor);
    setTextColor(mlngTextColor);
    if (mblnLoaded) {
      // The drawing's fixed rectangles 1 to 3 are the sizes, smallest first.
      for (int16_t k = 0; k < int16_t(std::size(kEntitySizes)); ++k)
        mPlotboard->setFixedStretchedRect(k + 1, kEntitySizes[k].side);
    }
  }
  // Stands after the inner block, because the painter is back only once hold has been destroyed.
  if (mblnLoaded) mPlotboard->Refresh();
  mblnSettingsApplied = true;
}

// The setters uncheck only the tool they replace. Checks left on the bars from anywhere else are
// swept away here, group by group, before the current tools are checked.
void CvDecisionTree::Init() {
  Steps step{Src("Init")};
  // Both ends of the range are included, and the menu tool and its toolbar twin are cleared
  // together.
  for (int32_t tool = tools::kEntitySizeTools.first; tool <= tools::kEntitySizeTools.last; ++tool) {
    step([&] { SetChecked("mnuDTSize", tool, false); });
    step([&] { SetChecked("barDecisionTree", tool - tools::kToolbarOffset, false); });
  }
  step([&] { SetChecked("mnuDTSize", mintEntitySize, true); });
  step([&] { SetChecked("barDecisionTree", mintEntitySize - tools::kToolbarOffset, true); });
  // TextArea, the last kind, is left as it stands.
  for (int32_t tool = tools::kCheckKind; tool <= tools::kStringBoxKind; ++tool) {
    step([&] { SetChecked("mnuControls", tool, false); });
    step([&] { SetChecked("barControls", tool, false); });
    step([&] { SetChecked("barDecisionTree", tool - tools::kToolbarOffset, false); });
  }
  step([&] { SetChecked("mnuControls", mintControl, true); });
  step([&] { SetChecked("barControls", mintControl, true); });
  step([&] { SetChecked("barDecisionTree", mintControl - tools::kToolbarOffset, true); });
  for (int32_t tool = tools::kLineStyleTools.first; tool <= tools::kLineStyleTools.last; ++tool) {
    step([&] { SetChecked("mnuDTLine", tool, false); });
    step([&] { SetChecked("barDecisionTree", tool - tools::kToolbarOffset, false); });
  }
  step([&] { SetChecked("mnuDTLine", mintLineStyle, true); });
  step([&] { SetChecked("barDecisionTree", mintLineStyle - tools::kToolbarOffset, true); });
  step([&] { SetChecked("mnuView", tools::kPanScreen, false); });
  step([&] { SetChecked("mnuZoom", tools::kZoomIn, false); });
  step([&] { SetChecked("mnuZoom", tools::kZoomOut, false); });
  // Runs over consecutive tool numbers, so a command numbered outside these bounds keeps whatever
  // check it has.
  for (int32_t tool = tools::kSelectControl; tool <= tools::kTreeZoomOut; ++tool) {
    step([&] { SetChecked("mnuDecisionTree", tool, false); });
    step([&] { SetChecked("barDecisionTree", tool, false); });
  }
  step([&] { SetChecked("mnuDecisionTree", mintLeftClickCommand, true); });
  step([&] { SetChecked("barDecisionTree", mintLeftClickCommand, true); });
  // The mirrored View and Zoom tools follow the command, as in setLeftClickCommand.
  if (mintLeftClickCommand == tools::kTreePan) step([&] { SetChecked("mnuView", tools::kPanScreen, true); });
  if (mintLeftClickCommand == tools::kTreeZoomIn) step([&] { SetChecked("mnuZoom", tools::kZoomIn, true); });
  if (mintLeftClickCommand == tools::kTreeZoomOut) step([&] { SetChecked("mnuZoom", tools::kZoomOut, true); });
}

}  // namespace designer
