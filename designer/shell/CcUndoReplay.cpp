// The replay of one undo step: puts back the state the step calls old and
// pushes the step's inverse on the other stack.
#include <functional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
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

template <class T>
T& Need(T* p) {
  if (!p) automation::Raise(automation::errObjectNotSet);
  return *p;
}

std::shared_ptr<CmDecisionItem> Decision(const Variant& id) {
  auto item = Need(ApplicationDecisions()).Item(id);
  if (!item) automation::Raise(automation::errObjectNotSet);
  return item;
}

int16_t SizeClass(int32_t side) {
  switch (side) {
    case 50: return 1153;
    case 75: return 1154;
    default: return 1155;
  }
}

// The field at a 1-based position, "" past the end.
std::string Field(const std::vector<std::string>& f, size_t i) { return i <= f.size() ? f[i - 1] : std::string(); }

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
  if (inverse)
    Trap(kSource, [&] { (redo ? undo_ : redo_)->Push(Variant(inverse)); });
}

void CcUndo::Replay(const CcUndoItem& item) {
  const auto step = [](auto&& f) { return Trap(kSource, f); };
  const EditServices& s = services_;
  const int16_t kind = item.Category;

  if (kind >= undoDecision && kind <= undoProperty) {
    step([&] {
      IEditCanvas& canvas = Need(s.canvas);
      if (!canvas.Loaded()) canvas.LoadPlotboard();
    });
    step([&] { Need(s.canvas).BringToFront(); });
    // Text typed in the properties window and not yet written is dropped:
    // selecting the decision below would write it over what is put back.
    step([&] { Need(s.properties).CancelEdit(); });
    std::shared_ptr<CmDecisionItem> decision;
    if (!step([&] { decision = Decision(item.DataItem); })) return;
    const auto select = [&] { step([&] { Need(ApplicationDecisions()).setSelected(decision); }); };
    switch (kind) {
      case undoDecision:
        step([&] { decision->Load(CStr(item.OldData)); });
        select();
        break;
      case undoHeading:
        step([&] { decision->setHeading(CStr(item.OldData)); });
        select();
        step([&] { Need(s.properties).AddHeading(CStr(item.OldData)); });
        step([&] { Need(s.properties).ShowTab(2); });
        break;
      case undoOptsAndActs:
        step([&] { decision->setOptsAndActs(OptsAndActsToCol(CStr(item.OldData))); });
        select();
        step([&] { Need(s.properties).LoadOptionsAndActions(); });
        step([&] { Need(s.properties).ShowTab(3); });
        step([&] { GetLinks(decision, true); });
        step([&] { Need(s.canvas).RefreshThumbNail(); });
        break;
      default:
        step([&] { SetProperty(decision, CInt(item.DataName), item.OldData); });
        select();
        step([&] { Need(s.properties).ChangeListValue(CLng(item.DataName), item.OldData); });
        step([&] { Need(s.properties).ShowTab(1); });
        step([&] { Need(s.properties).SelectProperty(resources::LoadResString(CLng(item.DataName))); });
        // The row shows the value put back; its editor opens at the next click.
        step([&] { Need(s.properties).CancelEdit(); });
        break;
    }
    return;
  }

  if (kind >= undoDecisionAdded && kind <= undoDecisionMoved) {
    std::vector<std::string> place;
    step([&] { place = Fields(CStr(item.OldData)); });
    int32_t left = 0, top = 0;
    int16_t size = 0;
    step([&] { left = CLng(Variant(Field(place, 1))); });
    step([&] { top = CLng(Variant(Field(place, 2))); });
    step([&] { size = CInt(Variant(Field(place, 3))); });
    if (kind == undoDecisionAdded) {
      step([&] { Need(s.canvas).Remove(CInt(item.DataName)); });
    } else if (kind == undoDecisionDeleted) {
      auto decision = std::make_shared<CmDecisionItem>();
      step([&] { decision->Load(CStr(item.DataItem)); });
      step([&] { Need(s.canvas).setEntitySize(SizeClass(size)); });
      if (step([&] { Need(s.canvas).add(decision, left, top, 1); }))
        step([&] { Need(ApplicationDecisions()).setSelected(Decision(Variant(decision->intID()))); });
    } else {
      // Through the grid control's own move, so that its spatial index
      // keeps the entity where it is drawn.
      step([&] {
        IEditCanvas& canvas = Need(s.canvas);
        std::string key = std::to_string(Decision(item.DataName)->intID());
        IPts* pts = canvas.EntityPts(key);
        canvas.MoveEntity(key, left - GetLeftCoordinate(pts), top - GetTopCoordinate(pts));
      });
      step([&] { Need(s.canvas).UpdateCanvas(); });
      step([&] { Need(s.canvas).Refresh(); });
    }
    return;
  }

  switch (kind) {
    case undoPictureAdded:
      step([&] { Need(s.pictures).Remove(CStr(item.Data)); });
      return;
    case undoPictureRemoved:
      step([&] {
        if (!item.DataItem.IsObject()) automation::Raise(automation::errObjectRequired);
        Need(s.pictures).add(item.DataItem.Object(), CStr(item.Data));
      });
      return;
    case undoPictureRenamed:
      step([&] { Need(s.pictures).Rename(CStr(item.Data), CStr(item.OldData)); });
      return;
    case undoListCreated:
    case undoUnused:
      step([&] { Need(s.selectors).DeleteList(CStr(item.DataName)); });
      return;
    case undoListDeleted: {
      IDesignStreams* streams = s.streams;
      bool loaded = step([&] { Need(streams).Load("\\Databases\\" + CStr(item.DataName)); });
      if (loaded) step([&] { streams->PutText(CStr(item.DataItem)); });
      step([&] { Need(s.selectors).AddCriteriaList(CStr(item.DataName)); });
      if (loaded) step([&] { streams->CloseLoadedFile(); });
      return;
    }
    case undoListRenamed:
      step([&] { Need(s.selectors).RenameList(CStr(item.Data), CStr(item.OldData)); });
      return;
    default:
      break;
  }
  if (kind < undoColumnInserted || kind > undoColumnRenamed) return;

  ISelectorEditor* editor = nullptr;
  step([&] {
    const std::string name = CStr(item.DataName);
    IEditSelectors& selectors = Need(s.selectors);
    if (!selectors.Exists(name)) selectors.EditList(name);
    editor = &Need(selectors.ActiveList());
  });
  if (!editor) return;
  int32_t index = 0;
  if (kind != undoCellEdited && !step([&] { index = CLng(item.DataItem); })) return;
  const auto cells = [&](const std::function<void(int32_t i, const std::string& text)>& put) {
    std::vector<std::string> f;
    step([&] { f = Fields(CStr(item.OldData)); });
    for (size_t i = 1; i <= f.size(); ++i) step([&] { put(int32_t(i), f[i - 1]); });
  };
  switch (kind) {
    case undoColumnInserted:
      step([&] { editor->setCol(index); });
      step([&] { editor->DeleteColumn(); });
      break;
    case undoRowInserted:
      step([&] { editor->setRow(index); });
      step([&] { editor->DeleteRow(); });
      break;
    case undoCellEdited: {
      std::vector<std::string> at;
      step([&] { at = Fields(CStr(item.DataItem)); });
      if (at.size() == 2)
        step([&] { editor->setTextMatrix(CLng(Variant(at[0])), CLng(Variant(at[1])), CStr(item.OldData)); });
      break;
    }
    case undoColumnDeleted:
      // The last column was deleted: it comes back after the new last one.
      step([&] {
        if (index >= editor->Cols()) {
          editor->AppendColumn();
        } else {
          editor->setCol(index);
          editor->InsertColumn();
        }
      });
      cells([&](int32_t i, const std::string& text) { editor->setTextMatrix(i - 1, index, text); });
      break;
    case undoRowDeleted:
      step([&] { editor->setRow(index - 1); });
      step([&] { editor->InsertRow(); });
      cells([&](int32_t i, const std::string& text) { editor->setTextMatrix(index, i - 1, text); });
      break;
    default:
      step([&] { editor->setTextMatrix(0, index, CStr(item.OldData)); });
      break;
  }
  step([&] { editor->BringToFront(); });
}

}  // namespace designer
