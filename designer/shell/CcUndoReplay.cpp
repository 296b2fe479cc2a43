// The replay of one undo step: puts back the state the step calls old and
// pushes the step's inverse on the other stack.
#include <functional>
#include <iterator>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CanvasGeometry.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/EntitySizes.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "shell/AppServices.h"
#include "shell/CcUndo.h"
#include "strings/CToken.h"

namespace designer {

using automation::CInt;
using automation::CLng;
using automation::CStr;
using automation::Variant;

namespace {

const char* const kSource = "CcUndo.ExecuteCommand";

// The kind of the inverse of a step of the kind.
int16_t InverseKind(int16_t kind) {
  switch (kind) {
    case undoDecisionAdded: return undoDecisionDeleted;
    case undoDecisionDeleted: return undoDecisionAdded;
    case undoPictureAdded: return undoPictureRemoved;
    case undoPictureRemoved: return undoPictureAdded;
    case undoListCreated: return undoListDeleted;
    case undoListDeleted: return undoListCreated;
    case undoColumnInserted: return undoColumnDeleted;
    case undoRowInserted: return undoRowDeleted;
    case undoColumnDeleted: return undoColumnInserted;
    case undoRowDeleted: return undoRowInserted;
    default: return kind;
  }
}

// The fields of a position or cells text: tab and comma separate, a field
// between double quotes may hold either and loses its quotes.
std::vector<std::string> Fields(const std::string& text) {
  lexicor::CToken token;
  token.setMatchQuotes(true);
  token.setFilterQuotes(true);
  token.setFS(Variant("\t,"));
  token.setValue(text);
  std::vector<std::string> out;
  for (int32_t i = 1; i <= token.NF(); ++i) out.push_back(token.FieldValue(i));
  return out;
}

// One statement of a replay: an error in it is reported and the replay goes
// on with the next statement. Whether it ran to its end.
bool Step(const std::function<void()>& statement) { return Trap(kSource, statement); }

// A service a replay reaches, or none: a statement that uses a missing one
// fails (91) and is reported alone, and the other statements still run.
template <class T>
class Slot {
 public:
  Slot(T* service) : service_(service) {}
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!service_) automation::Raise(automation::errObjectNotSet);
    return *service_;
  }

 private:
  T* service_;
};

using Decisions = Slot<CmDecisionManager>;
using Canvas = Slot<IEditCanvas>;
using Properties = Slot<IEditProperties>;
using Pictures = Slot<IEditPictures>;
using Selectors = Slot<IEditSelectors>;

std::shared_ptr<CmDecisionItem> Decision(Decisions decisions, const Variant& id) {
  auto item = decisions->Item(id);
  if (!item) automation::Raise(automation::errObjectNotSet);
  return item;
}

// The size tool of a side; Large for a side that is no size.
int16_t SizeClass(int32_t side) {
  const int32_t tool = SizeToolOfSide(side);
  return int16_t(tool ? tool : resources::tools::kLarge);
}

// The field at a 1-based position, "" past the end.
std::string Field(const std::vector<std::string>& f, size_t i) { return i <= f.size() ? f[i - 1] : std::string(); }

// The steps on a decision's data: the canvas comes to the front, loaded,
// and text typed in the properties window and not yet written is dropped
// (selecting the decision would write it over what is put back). The
// decision the step names, or nullptr when it is gone.
std::shared_ptr<CmDecisionItem> ShowDecision(const CcUndoItem& item, Decisions decisions, Canvas canvas,
                                             Properties properties) {
  Step([&] {
    if (!canvas->Loaded()) canvas->LoadPlotboard();
  });
  Step([&] { canvas->BringToFront(); });
  Step([&] { properties->CancelEdit(); });
  std::shared_ptr<CmDecisionItem> decision;
  Step([&] { decision = Decision(decisions, item.DataItem); });
  return decision;
}

void Select(Decisions decisions, const std::shared_ptr<CmDecisionItem>& decision) {
  Step([&] { decisions->setSelected(decision); });
}

void ReplayDecision(const CcUndoItem& item, Decisions decisions, Canvas canvas, Properties properties) {
  auto decision = ShowDecision(item, decisions, canvas, properties);
  if (!decision) return;
  Step([&] { decision->Load(CStr(item.OldData)); });
  Select(decisions, decision);
}

void ReplayHeading(const CcUndoItem& item, Decisions decisions, Canvas canvas, Properties properties) {
  auto decision = ShowDecision(item, decisions, canvas, properties);
  if (!decision) return;
  Step([&] { decision->setHeading(CStr(item.OldData)); });
  Select(decisions, decision);
  Step([&] { properties->AddHeading(CStr(item.OldData)); });
  Step([&] { properties->ShowTab(2); });
}

void ReplayOptsAndActs(const CcUndoItem& item, Decisions decisions, Canvas canvas, Properties properties) {
  auto decision = ShowDecision(item, decisions, canvas, properties);
  if (!decision) return;
  Step([&] { decision->setOptsAndActs(OptsAndActsToCol(CStr(item.OldData))); });
  Select(decisions, decision);
  Step([&] { properties->LoadOptionsAndActions(); });
  Step([&] { properties->ShowTab(3); });
  Step([&] { GetLinks(decision, true); });
  Step([&] { canvas->RefreshThumbNail(); });
}

void ReplayProperty(const CcUndoItem& item, Decisions decisions, Canvas canvas, Properties properties) {
  auto decision = ShowDecision(item, decisions, canvas, properties);
  if (!decision) return;
  Step([&] { SetProperty(decision, CInt(item.DataName), item.OldData); });
  Select(decisions, decision);
  Step([&] { properties->ChangeListValue(CLng(item.DataName), item.OldData); });
  Step([&] { properties->ShowTab(1); });
  Step([&] { properties->SelectProperty(resources::LoadResString(CLng(item.DataName))); });
  // The row shows the value put back; its editor opens at the next click.
  Step([&] { properties->CancelEdit(); });
}

// Where a decision stood on the canvas: "left,top,side" in the old data.
struct Placement {
  int32_t left = 0, top = 0;
  int16_t side = 0;
};

Placement PlacementOf(const CcUndoItem& item) {
  std::vector<std::string> place;
  Step([&] { place = Fields(CStr(item.OldData)); });
  Placement p;
  Step([&] { p.left = CLng(Variant(Field(place, 1))); });
  Step([&] { p.top = CLng(Variant(Field(place, 2))); });
  Step([&] { p.side = CInt(Variant(Field(place, 3))); });
  return p;
}

void ReplayDecisionAdded(const CcUndoItem& item, Canvas canvas) {
  PlacementOf(item);
  Step([&] { canvas->Remove(CInt(item.DataName)); });
}

void ReplayDecisionDeleted(const CcUndoItem& item, Decisions decisions, Canvas canvas) {
  const Placement p = PlacementOf(item);
  auto decision = std::make_shared<CmDecisionItem>();
  Step([&] { decision->Load(CStr(item.DataItem)); });
  Step([&] { canvas->setEntitySize(SizeClass(p.side)); });
  if (Step([&] { canvas->add(decision, p.left, p.top, 1); }))
    Step([&] { decisions->setSelected(Decision(decisions, Variant(decision->intID()))); });
}

// Through the grid control's own move, so that its spatial index keeps the
// entity where it is drawn.
void ReplayDecisionMoved(const CcUndoItem& item, Decisions decisions, Canvas canvas) {
  const Placement p = PlacementOf(item);
  Step([&] {
    IEditCanvas& c = *canvas;
    std::string key = std::to_string(Decision(decisions, item.DataName)->intID());
    IPts* pts = c.EntityPts(key);
    c.MoveEntity(key, p.left - GetLeftCoordinate(pts), p.top - GetTopCoordinate(pts));
  });
  Step([&] { canvas->UpdateCanvas(); });
  Step([&] { canvas->Refresh(); });
}

void ReplayPictureAdded(const CcUndoItem& item, Pictures pictures) {
  Step([&] { pictures->Remove(CStr(item.Data)); });
}

void ReplayPictureRemoved(const CcUndoItem& item, Pictures pictures) {
  Step([&] {
    if (!item.DataItem.IsObject()) automation::Raise(automation::errObjectRequired);
    pictures->add(item.DataItem.Object(), CStr(item.Data));
  });
}

void ReplayPictureRenamed(const CcUndoItem& item, Pictures pictures) {
  Step([&] { pictures->Rename(CStr(item.Data), CStr(item.OldData)); });
}

void ReplayListCreated(const CcUndoItem& item, Selectors selectors) {
  Step([&] { selectors->DeleteList(CStr(item.DataName)); });
}

void ReplayListDeleted(const CcUndoItem& item, Selectors selectors, Slot<IDesignStreams> streams) {
  bool loaded = Step([&] { streams->Load("\\Databases\\" + CStr(item.DataName)); });
  if (loaded) Step([&] { streams->PutText(CStr(item.DataItem)); });
  Step([&] { selectors->AddCriteriaList(CStr(item.DataName)); });
  if (loaded) Step([&] { streams->CloseLoadedFile(); });
}

void ReplayListRenamed(const CcUndoItem& item, Selectors selectors) {
  Step([&] { selectors->RenameList(CStr(item.Data), CStr(item.OldData)); });
}

// The cells of a column or row in the old data, put back one by one.
void PutCells(const CcUndoItem& item, const std::function<void(int32_t i, const std::string& text)>& put) {
  std::vector<std::string> f;
  Step([&] { f = Fields(CStr(item.OldData)); });
  for (size_t i = 1; i <= f.size(); ++i) Step([&] { put(int32_t(i), f[i - 1]); });
}

void ReplayColumnInserted(const CcUndoItem&, ISelectorEditor& editor, int32_t index) {
  Step([&] { editor.setCol(index); });
  Step([&] { editor.DeleteColumn(); });
}

void ReplayRowInserted(const CcUndoItem&, ISelectorEditor& editor, int32_t index) {
  Step([&] { editor.setRow(index); });
  Step([&] { editor.DeleteRow(); });
}

// The cell's address is "row,column" in the step's item.
void ReplayCellEdited(const CcUndoItem& item, ISelectorEditor& editor, int32_t) {
  std::vector<std::string> at;
  Step([&] { at = Fields(CStr(item.DataItem)); });
  if (at.size() == 2)
    Step([&] { editor.setTextMatrix(CLng(Variant(at[0])), CLng(Variant(at[1])), CStr(item.OldData)); });
}

void ReplayColumnDeleted(const CcUndoItem& item, ISelectorEditor& editor, int32_t index) {
  // The last column was deleted: it comes back after the new last one.
  Step([&] {
    if (index >= editor.Cols()) {
      editor.AppendColumn();
    } else {
      editor.setCol(index);
      editor.InsertColumn();
    }
  });
  PutCells(item, [&](int32_t i, const std::string& text) { editor.setTextMatrix(i - 1, index, text); });
}

void ReplayRowDeleted(const CcUndoItem& item, ISelectorEditor& editor, int32_t index) {
  Step([&] { editor.setRow(index - 1); });
  Step([&] { editor.InsertRow(); });
  PutCells(item, [&](int32_t i, const std::string& text) { editor.setTextMatrix(index, i - 1, text); });
}

void ReplayColumnRenamed(const CcUndoItem& item, ISelectorEditor& editor, int32_t index) {
  Step([&] { editor.setTextMatrix(0, index, CStr(item.OldData)); });
}

using EditorReplay = void (*)(const CcUndoItem& item, ISelectorEditor& editor, int32_t index);

// A step on a selector's grid: in the list's editor, opened when it is not,
// at the index of the step's item (a cell's step has an address instead);
// the editor comes to the front afterwards.
template <EditorReplay Replay, bool Indexed = true>
void InEditor(const CcUndoItem& item, Selectors selectors) {
  ISelectorEditor* editor = nullptr;
  Step([&] {
    const std::string name = CStr(item.DataName);
    if (!selectors->Exists(name)) selectors->EditList(name);
    editor = &*Slot<ISelectorEditor>(selectors->ActiveList());
  });
  if (!editor) return;
  int32_t index = 0;
  if (Indexed && !Step([&] { index = CLng(item.DataItem); })) return;
  Replay(item, *editor, index);
  Step([&] { editor->BringToFront(); });
}

using Replayer = void (*)(const CcUndoItem& item, const EditServices& s);

template <EditorReplay Replay, bool Indexed = true>
void ReplayInEditor(const CcUndoItem& item, const EditServices& s) {
  InEditor<Replay, Indexed>(item, s.selectors);
}

// The replay of each kind of step, at the kind's number.
const Replayer kReplayers[] = {
    /* undoDecision */
    [](const CcUndoItem& i, const EditServices& s) {
      ReplayDecision(i, ApplicationDecisions(), s.canvas, s.properties);
    },
    /* undoHeading */
    [](const CcUndoItem& i, const EditServices& s) {
      ReplayHeading(i, ApplicationDecisions(), s.canvas, s.properties);
    },
    /* undoOptsAndActs */
    [](const CcUndoItem& i, const EditServices& s) {
      ReplayOptsAndActs(i, ApplicationDecisions(), s.canvas, s.properties);
    },
    /* undoProperty */
    [](const CcUndoItem& i, const EditServices& s) {
      ReplayProperty(i, ApplicationDecisions(), s.canvas, s.properties);
    },
    /* undoDecisionAdded */ [](const CcUndoItem& i, const EditServices& s) { ReplayDecisionAdded(i, s.canvas); },
    /* undoDecisionDeleted */
    [](const CcUndoItem& i, const EditServices& s) { ReplayDecisionDeleted(i, ApplicationDecisions(), s.canvas); },
    /* undoDecisionMoved */
    [](const CcUndoItem& i, const EditServices& s) { ReplayDecisionMoved(i, ApplicationDecisions(), s.canvas); },
    /* undoPictureAdded */ [](const CcUndoItem& i, const EditServices& s) { ReplayPictureAdded(i, s.pictures); },
    /* undoPictureRemoved */ [](const CcUndoItem& i, const EditServices& s) { ReplayPictureRemoved(i, s.pictures); },
    /* undoPictureRenamed */ [](const CcUndoItem& i, const EditServices& s) { ReplayPictureRenamed(i, s.pictures); },
    /* undoListCreated */ [](const CcUndoItem& i, const EditServices& s) { ReplayListCreated(i, s.selectors); },
    /* undoListDeleted */
    [](const CcUndoItem& i, const EditServices& s) { ReplayListDeleted(i, s.selectors, s.streams); },
    /* undoUnused: as a created list */
    [](const CcUndoItem& i, const EditServices& s) { ReplayListCreated(i, s.selectors); },
    /* undoListRenamed */ [](const CcUndoItem& i, const EditServices& s) { ReplayListRenamed(i, s.selectors); },
    /* undoColumnInserted */ ReplayInEditor<ReplayColumnInserted>,
    /* undoRowInserted */ ReplayInEditor<ReplayRowInserted>,
    /* undoCellEdited */ ReplayInEditor<ReplayCellEdited, false>,
    /* undoColumnDeleted */ ReplayInEditor<ReplayColumnDeleted>,
    /* undoRowDeleted */ ReplayInEditor<ReplayRowDeleted>,
    /* undoColumnRenamed */ ReplayInEditor<ReplayColumnRenamed>,
};
static_assert(std::size(kReplayers) == undoColumnRenamed + 1);

}  // namespace

void CcUndo::ExecuteCommand(const std::shared_ptr<CcUndoItem>& item, bool redo) {
  if (!item) return;
  struct Changing {
    bool& flag;
    explicit Changing(bool& f) : flag(f) { flag = true; }
    ~Changing() { flag = false; }
  } changing(changing_);
  std::shared_ptr<CcUndoItem> inverse;
  Trap(kSource, [&] {
    inverse = item->Copy();
    std::swap(inverse->Data, inverse->OldData);
    inverse->Category = InverseKind(item->Category);
  });
  Replay(*item);
  if (inverse) Trap(kSource, [&] { (redo ? undo_ : redo_)->Push(Variant(inverse)); });
}

void CcUndo::Replay(const CcUndoItem& item) {
  // A step of no kind the undo manager records puts nothing back.
  if (item.Category >= 0 && size_t(item.Category) < std::size(kReplayers)) kReplayers[item.Category](item, services_);
}

}  // namespace designer
