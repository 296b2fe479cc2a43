/*
 * Keeps a design's decisions in an ordered table keyed by upper-case name, or by "_" and the
 * number for a nameless one, beside an index from number to name. A lookup by number goes through
 * the index to a key and then to the table, so add, Remove and Rename must update both, and the
 * selector list with them. tableChanges_ tells cached lookups that the table has changed.
 * setSelected saves the old decision's edits, then brings canvas, selector, properties pane and
 * previews to the new one. Many steps are trapped on their own, so later ones still run after a
 * failure.
 */
#include "model/CmDecisionManager.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "forms/Forms.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

using automation::Variant;

namespace {

IDecisionSelector* Selector() { return ApplicationDecisionSelector(); }

// Number 12 gives "_12" without a name and "SPEED" with the name "Speed", so names differing only
// in case share one key.
std::string KeyOf(int16_t number, const std::string& name) {
  return name.empty() ? "_" + std::to_string(number) : automation::UCase(name);
}

// What the selector list shows: the name in its own case, or the bare number without the
// underscore of the key. GetCBIndex searches for this exact text.
std::string EntryOf(const CmDecisionItem& item) {
  return item.strID().empty() ? std::to_string(item.intID()) : item.strID();
}

std::shared_ptr<CmDecisionItem> AsItem(const Variant& v) {
  return v.IsObject() ? std::dynamic_pointer_cast<CmDecisionItem>(v.Object()) : nullptr;
}

// Halves go to the even number: 1 of 8 is 12.5 and gives 12. A count of 0 must not come here; both
// callers loop from 1 to the count.
int16_t Percent(int32_t i, int32_t count) {
  return int16_t(automation::RoundHalfEven(double(i) / double(count) * 100.0));
}

// True for as long as the scope lasts, however it ends.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

// A number as GetKey reads it, when reading it needs no conversion: a whole
// number from 0 to 32767, or its digits without a leading zero.
std::optional<int16_t> PlainNumber(const Variant& id) {
  if (const int16_t* n = id.If<int16_t>()) return *n >= 0 ? std::optional<int16_t>(*n) : std::nullopt;
  if (const int32_t* n = id.If<int32_t>())
    return *n >= 0 && *n <= INT16_MAX ? std::optional<int16_t>(int16_t(*n)) : std::nullopt;
  if (!id.IsString()) return std::nullopt;
  const std::string& text = id.String();
  // Five digits at most keep the value below 100000, far from overflow. "07" is refused because
  // GetKey may build its key from the text as it stands.
  if (text.empty() || text.size() > 5 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value <= INT16_MAX ? std::optional<int16_t>(int16_t(value)) : std::nullopt;
}

bool IsMinusOne(const Variant& id) { return automation::IsNumeric(id) && automation::CDbl(id) == -1; }

// Cut and Copy of the standard toolbar and the Edit menu, Copy first.
void EnableCutAndCopy(IView& view, bool enabled, const std::string& source) {
  for (const char* band : {"barStandard", "mnuEdit"})
    for (int32_t tool : {resources::tools::kCopy, resources::tools::kCut})
      Trap(source, [&] { view.setToolEnabled(band, tool, enabled); });
}

// Clears the selected and highlighted marks of the decision's entity.
void ClearMarks(IPlotboard& board, int16_t number, bool noUpdateCanvas, const std::string& source) {
  automation::ObjectPtr entity;
  if (!Trap(source, [&] { entity = board.Entity(std::to_string(number)); })) return;
  Trap(source, [&] { board.SelectEntity(entity, false, false, false, noUpdateCanvas); });
  Trap(source, [&] { board.HilightEntity(entity, false, false, false, noUpdateCanvas); });
}

}  // namespace

CmDecisionManager::CmDecisionManager() : index_(std::make_shared<CmNameLookUp>()) {}

void CmDecisionManager::Init() {
  Trap("CmDecisionManager.Init", [&] {
    index_ = std::make_shared<CmNameLookUp>();
    NewTable();
  });
}

// A key in use is refused with an error, and the counter moves only when the table did change.
void CmDecisionManager::Put(std::string key, const ItemPtr& item) {
  if (!keyed_.Add(std::move(key), item)) automation::Raise(automation::errDuplicateKey);
  ++tableChanges_;
}

void CmDecisionManager::Reserve(size_t n) { keyed_.Reserve(n + keyed_.Size()); }

void CmDecisionManager::Drop(const std::string& key) {
  if (!keyed_.Erase(key)) automation::Raise(automation::errElementNotFound);
  ++tableChanges_;
}

void CmDecisionManager::ChangeKey(const std::string& oldKey, const std::string& newKey) {
  if (!Find(oldKey)) automation::Raise(automation::errElementNotFound);
  if (Find(newKey)) automation::Raise(automation::errDuplicateKey);
  keyed_.Rekey(oldKey, newKey);
  ++tableChanges_;
}

void CmDecisionManager::NewTable() {
  // Slots cached by ByNumber hold pointers into the table; raising the counter makes them stale,
  // so they are not followed once the entries are gone. This also covers Init, which replaces the
  // index object whose generation the slots were compared with.
  ++tableChanges_;
  keyed_.Clear();
}

Variant CmDecisionManager::Keys() const {
  std::vector<Variant> keys;
  keys.reserve(keyed_.Size());
  keyed_.ForEach([&](const std::string& key, const ItemPtr&) { keys.emplace_back(key); });
  return Variant(automation::SafeArray::FromVector(std::move(keys)));
}

// False means the id is not handled here and the caller must try another way; true with a null
// entry means there is no such decision. The pointer found is kept per number and used again only
// while both the index generation and the table counter are unchanged.
bool CmDecisionManager::ByNumber(const Variant& id, const ItemPtr*& entry) {
  const std::optional<int16_t> number = PlainNumber(id);
  if (!number) return false;
  const std::string* name = index_->Find(*number);
  // A number above the upper bound grows the index: the general way does that.
  if (!name) return false;
  if (numbered_.size() <= size_t(*number)) numbered_.resize(size_t(index_->UpperBound()) + 1);
  Numbered& slot = numbered_[size_t(*number)];
  if (slot.index != index_->Generation() || slot.table != tableChanges_) {
    const std::string key = name->empty() ? "_" + std::to_string(*number) : automation::UCase(*name);
    slot = {index_->Generation(), tableChanges_, Find(key)};
  }
  entry = slot.entry;
  return true;
}

// Text that reads as a number is not taken as a name: "12" means decision 12, as in GetKey.
bool CmDecisionManager::ByName(const Variant& id, const ItemPtr*& entry) const {
  if (!id.IsString() || automation::IsNumeric(id)) return false;
  entry = Find(automation::UCase(id.String()));
  return true;
}

// Number 12 named "Speed" gives "SPEED"; with an empty index entry it gives "_12". When the
// conversion raises an error, the key stays empty.
std::string CmDecisionManager::GetKey(const Variant& id) {
  std::string key;
  Trap("CmDecisionManager.GetKey", [&] {
    if (automation::IsNumeric(id)) {
      std::string entry = index_->Index(automation::CInt(id));
      key = entry.empty() ? "_" + automation::CStr(id) : automation::UCase(entry);
    } else {
      key = automation::UCase(automation::CStr(id));
    }
  });
  return key;
}

bool CmDecisionManager::Exists(const Variant& id) {
  const ItemPtr* entry = nullptr;
  if (ByNumber(id, entry) || ByName(id, entry)) return entry != nullptr;
  try {
    return Find(GetKey(id)) != nullptr;
  } catch (...) {
    return false;
  }
}

std::shared_ptr<CmDecisionItem> CmDecisionManager::Item(const Variant& id) {
  const ItemPtr* entry = nullptr;
  if (ByNumber(id, entry) || ByName(id, entry)) return entry ? *entry : nullptr;
  std::shared_ptr<CmDecisionItem> item;
  try {
    if ((entry = Find(GetKey(id)))) item = *entry;
  } catch (const automation::Error& e) {
    bool lookup = e.Number() == automation::errInvalidCall || e.Number() == automation::errSubscript;
    ReportError(e, lookup ? "CmDecisionManager.Item(Get):" : "CmDecisionManager.Item(Get)");
  }
  return item;
}

void CmDecisionManager::add(const std::shared_ptr<CmDecisionItem>& item) {
  if (!item) return;
  Trap("CmDecisionManager.Add", [&] {
    const int16_t n = item->intID();
    // Index grows the table for a number above its bound, and reports one
    // below 0.
    const std::string* held = index_->Find(n);
    // An entry that is not empty means the number is taken: the add is logged and dropped, without
    // an error to the caller.
    if (held ? !held->empty() : !index_->Index(n).empty()) {
      WriteLog("CmDecisionManager: error intID:");
      WriteLog(std::to_string(n));
      WriteLog(" already exists");
      WriteLog("\r\n");
      return;
    }
    std::string key = KeyOf(n, item->strID());
    // A key in use refuses the whole add, so that the index, the selector
    // and the highest number stay as they were.
    Put(key, item);
    // Traps and reports its own errors.
    index_->setIndex(n, key);
    AddToDecisionSelector(*item);
    if (n > lastIntID_) lastIntID_ = n;
  });
}

std::string CmDecisionManager::LeftOutText(int32_t count) {
  return "The design holds more decisions than a design can hold (" + std::to_string(kMostDecisions) +
         "): " + std::to_string(count) + (count == 1 ? " decision was" : " decisions were") + " left out.";
}

void CmDecisionManager::ReportLeftOut(int32_t count) {
  if (count <= 0) return;
  const std::string text = LeftOutText(count);
  WriteLog("CmDecisionManager: " + text + "\r\n");
  Trap("CmDecisionManager.ReportLeftOut", [&] { forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation); });
}

void CmDecisionManager::Remove(const Variant& id) {
  const std::string source = "CmDecisionManager.Remove";
  Trap(source, [&] {
    // The list position is found while the decision is still in the table, since GetCBIndex looks
    // it up there.
    int16_t position = GetCBIndex(id);
    if (position >= 0 && Selector()) Selector()->RemoveItem(position);
  });
  // Held here so that its number can still be read after Drop takes away the table's reference.
  std::shared_ptr<CmDecisionItem> item = Item(id);
  bool heldLast = item && lastIntID_ == item->intID();
  // GetKey reads the index, so the table entry must go before the index entry.
  Trap(source, [&] { Drop(GetKey(id)); });
  if (item) Trap(source, [&] { index_->Remove(item->intID()); });
  if (heldLast && Count() > 0) {
    Trap(source, [&] {
      // The highest number may have left with this decision, so it is searched for again.
      // INT32_MIN stands for none found.
      int32_t highest = INT32_MIN;
      keyed_.ForEach([&](const std::string&, const ItemPtr& d) {
        if (d) highest = std::max<int32_t>(highest, d->intID());
      });
      if (highest != INT32_MIN) lastIntID_ = highest;
    });
  }
  Trap(source, [&] { MarkDocumentDirty(); });
}

void CmDecisionManager::Rename(const std::string& oldName, const std::string& newName, int16_t number) {
  // Each step runs whatever became of the one before. Errors errSubscript and 2006 are dropped
  // without a report; others are reported.
  auto step = [&](auto&& f) {
    try {
      f();
    } catch (const automation::Error& e) {
      if (e.Number() != automation::errSubscript && e.Number() != 2006) ReportError(e, "CmDecisionManager.Rename");
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), "CmDecisionManager.Rename");
    }
  };
  std::string oldKey = KeyOf(number, oldName);
  std::string newKey = KeyOf(number, newName);
  step([&] {
    IDecisionSelector* selector = Selector();
    if (!selector) return;
    if (selector->ListCount() > 0) {
      // The old entry is found by number while the decision still has its old name, which is the
      // text in the list.
      int16_t position = GetCBIndex(Variant(number));
      if (position >= 0) selector->RemoveItem(position);
    }
    selector->AddItem(newName.empty() ? std::to_string(number) : newName);
    WidenSelector(newName);
  });
  step([&] { index_->setIndex(number, newKey); });
  // The same key (the same name, or one differing in case) stays as it is.
  if (oldKey != newKey) step([&] { ChangeKey(oldKey, newKey); });
  step([&] {
    // Comes last, because Item goes from the number through the index to the new key, and
    // GetCBIndex above needed the old name.
    if (auto item = Item(Variant(number))) item->setStrID(newName);
  });
}

void CmDecisionManager::Clear() {
  const std::string source = "CmDecisionManager.Clear";
  Trap(source, [&] { NewTable(); });
  Trap(source, [&] { index_->Clear(); });
  Init();
  Trap(source, [&] {
    if (IDecisionSelector* selector = Selector()) selector->Clear();
  });
}

std::shared_ptr<CmDecisionItem> CmDecisionManager::ItemByIndex(int16_t position) {
  std::shared_ptr<CmDecisionItem> item;
  // An empty table gives null without an error; otherwise a position outside 1 to Count is
  // reported and gives null as well.
  if (Count() == 0) return item;
  Trap("CmDecisionManager.ItemByIndex(Get)", [&] {
    if (position < 1 || position > Count()) automation::Raise(automation::errSubscript);
    item = *keyed_.At(size_t(position - 1));
  });
  return item;
}

std::vector<std::shared_ptr<CmDecisionItem>> CmDecisionManager::Items() const {
  std::vector<std::shared_ptr<CmDecisionItem>> items;
  items.reserve(keyed_.Size());
  keyed_.ForEach([&](const std::string&, const ItemPtr& item) {
    if (item) items.push_back(item);
  });
  return items;
}

void CmDecisionManager::setSelected(const std::shared_ptr<CmDecisionItem>& item) {
  const std::string source = "CmDecisionManager.Selected(Set)";
  // Up during the whole switch, so that an event raised by a control set below can tell that the
  // change came from here.
  Raised changing(changing_);
  // The view's bars; its panes are asked for below.
  IView* view = ApplicationView();
  IPropertiesView* properties = ApplicationProperties();
  IPagePreview* preview = ApplicationPagePreview();
  ICanvasView* canvas = ApplicationCanvas();
  auto step = [&](auto&& f) { Trap(source, f); };

  // Edits still in the pane belong to the old decision and must be stored before selected_ moves
  // on. A visible preview is marked as loading around the three saves.
  if (selected_ && properties) {
    bool shown = false;
    step([&] { shown = properties->Visible(); });
    if (shown) {
      step([&] {
        if (preview && preview->Visible()) preview->setLoading(true);
      });
      step([&] { properties->SaveCurrProperty(); });
      step([&] { properties->SaveHeading(); });
      step([&] { properties->SaveOptsAndActs(); });
      step([&] {
        if (preview) preview->setLoading(false);
      });
    }
  }
  // Without a loaded canvas only the selection is stored; the selector and the previews are left
  // alone.
  if (!canvas || !canvas->mblnLoaded) {
    selected_ = item;
    return;
  }
  IPlotboard* board = nullptr;
  step([&] { board = canvas->PlotboardControl(); });
  IDecisionSelector* selector = ApplicationDecisionSelector();

  if (!item) {
    step([&] {
      if (properties) properties->Clear();
    });
    step([&] {
      if (properties) properties->SetCaption("");
    });
    // Uses the old selection, so it must run before selected_ is cleared.
    if (selected_ && !mblnMultiSelect && mblnUpdateView && board) ClearMarks(*board, selected_->intID(), true, source);
    // With several entities selected the stored one goes too, so that
    // nothing reads as selected while the canvas holds a group.
    selected_ = nullptr;
    // Directly on the tool: the event it raises finds Changing True.
    step([&] {
      if (selector) selector->setListIndex(-1);
    });
    EnableCutAndCopy(*view, false, source);
    step([&] { view->HideToolBar("barFormat"); });
  } else {
    if (mblnUpdateView && board) ClearMarks(*board, item->intID(), false, source);
    if (mblnMultiSelect) {
      step([&] {
        if (properties) properties->Clear();
      });
      step([&] {
        if (properties) properties->SetCaption("");
      });
      // A group has no single decision to show: the pane was emptied, the list shows no entry and
      // selected_ becomes null, though an item was given.
      ChangeSelector(Variant(int16_t(-1)));
      selected_ = nullptr;
    } else {
      if (!view->mblnToolChanging)
        ChangeSelector(item->strID().empty() ? Variant(item->intID()) : Variant(item->strID()));
      if (mblnUpdateView) {
        // Marks of other entities go first; in the other order the new selection would be cleared
        // as well.
        step([&] {
          if (board) board->DeHilightEntities();
        });
        step([&] {
          if (board) board->DeSelectEntities();
        });
        step([&] { canvas->SelectEntity(item->intID()); });
      }
      EnableCutAndCopy(*view, true, source);
      // Set before the pane loads, since those calls are passed no decision.
      selected_ = item;
      step([&] {
        if (properties) properties->LoadProperties();
      });
      step([&] {
        if (properties) properties->LoadOptionsAndActions();
      });
      step([&] {
        if (properties) properties->SetCaption(GetDecisionName(std::to_string(item->intID())));
      });
    }
  }
  // Comes last, so that the previews are updated for the selection now stored.
  step([&] {
    if (preview && preview->Visible()) preview->Update();
  });
  step([&] {
    IPreview* ctlPreview = ApplicationControlPreview();
    if (ctlPreview && ctlPreview->Visible()) ctlPreview->Update();
  });
}

void CmDecisionManager::SetSelectedDecision(const Variant& id) {
  const std::string source = "CmDecisionManager.SetSelectedDecision";
  // A negative number is no decision's; it is not looked up, since the
  // index reports every number it does not hold.
  bool negative = false;
  Trap(source, [&] { negative = automation::IsNumeric(id) && automation::CDbl(id) < 0; });
  if (negative) {
    setSelected(nullptr);
    Trap(source, [&] {
      if (IPropertiesView* properties = ApplicationProperties()) properties->Clear();
    });
    return;
  }
  // Selecting the decision already selected does nothing. With nothing selected this stays false,
  // and an unknown id then ends in setSelected with null.
  bool same = false;
  Trap(source, [&] { same = selected_ && Item(id) == selected_; });
  if (same) return;
  // GetKey first turns a number into its key, such as "_12" for a nameless decision, which Item
  // then looks up as text.
  Trap(source, [&] { setSelected(Item(Variant(GetKey(id)))); });
}

void CmDecisionManager::ChangeSelector(const Variant& id) {
  const std::string source = "CmDecisionManager.ChangeSelector";
  Raised setting(mblnSetSelector);
  IDecisionSelector* selector = Selector();
  if (!selector) return;
  // An id of -1 stands for no entry and is not looked up; setListIndex gets -1 also when
  // GetCBIndex finds nothing.
  Trap(source, [&] { selector->setListIndex(IsMinusOne(id) ? -1 : GetCBIndex(id)); });
  Trap(source, [&] { selector->RecalcLayout(); });
}

int16_t CmDecisionManager::GetCBIndex(const Variant& id) {
  int16_t result = -1;
  Trap("CmDecisionManager.GetCBIndex", [&] {
    std::shared_ptr<CmDecisionItem> item = Item(id);
    IDecisionSelector* selector = Selector();
    if (!item || !selector) return;
    std::string text = EntryOf(*item);
    for (int32_t k = 0; k < selector->ListCount(); ++k) {
      if (selector->List(k) == text) {
        result = int16_t(k);
        return;
      }
    }
  });
  return result;
}

void CmDecisionManager::WidenSelector(const std::string& name) {
  IDecisionSelector* selector = Selector();
  // The list is only widened here: a text width of 1200 asks for 1500, which changes a list of
  // 1000 but not one of 2000.
  float wanted = float(GetTextWidth(name) + 300);
  if (selector && selector->DropDownWidth() < wanted) selector->setDropDownWidth(wanted);
}

void CmDecisionManager::AddToDecisionSelector(const CmDecisionItem& item) {
  Trap("CmDecisionManager.AddToDecisionSelector", [&] {
    IDecisionSelector* selector = Selector();
    if (item.intID() == -1 || !selector) return;
    if (!item.strID().empty()) WidenSelector(item.strID());
    selector->AddItem(EntryOf(item));
  });
}

void CmDecisionManager::WriteProperties(keepsack::CKeepsack& bag) {
  const std::string source = "CmDecisionManager.IClassPersistable_WriteProperties";
  int32_t count = Count();
  Trap(source, [&] { bag.WriteProperty("Count", Variant(count), Variant(int32_t(0))); });
  IView* view = ApplicationView();
  Trap(source, [&] {
    ICanvasView* canvas = view ? view->DecisionTree() : nullptr;
    if (view && !(canvas && canvas->mblnUnloading)) view->SetStatus(resources::LoadResString(14016));
  });
  Variant keys = Keys();
  // Keys and decisions are paired by position, both in table order. Items leaves out null entries,
  // so the pairing holds because add and ReadProperties refuse null.
  const std::vector<ItemPtr> items = Items();
  int16_t shown = -1;  // the progress shown: told again only when it changes
  for (int32_t i = 1; i <= count; ++i) {
    Trap(source, [&] {
      // With 1000 decisions the first four all round to 0, so the view is told once for them.
      if (const int16_t percent = Percent(i, count); view && percent != shown) {
        view->SetProgress(percent);
        shown = percent;
      }
      const Variant& key = keys.Array()[i - 1];
      bag.WriteProperty("Key" + std::to_string(i), key);
      bag.WriteProperty("Decision" + std::to_string(i), Variant(items[size_t(i) - 1]));
    });
  }
  Trap(source, [&] {
    if (view) view->SetProgress(-1);
  });
  Trap(source, [&] { bag.WriteProperty("SetSelector", Variant(mblnSetSelector), Variant(false)); });
}

void CmDecisionManager::ReadProperties(keepsack::CKeepsack& bag) {
  const std::string source = "CmDecisionManager.IClassPersistable_ReadProperties";
  // Each decision read sets its lines: the previews show the design once it is read.
  PreviewRefreshHold held(source.c_str());
  Trap(source, [&] {
    // Emptied first, or keys of the design held before would refuse equal ones read now.
    index_->Clear();
    NewTable();
  });
  int32_t count = 0;
  Trap(source, [&] { count = automation::CLng(bag.ReadProperty("Count", Variant(int32_t(0)))); });
  IView* view = ApplicationView();
  Trap(source, [&] {
    if (view) view->SetStatus(resources::LoadResString(14012));
  });
  // Reading stops at the limit; the decisions beyond it are counted at the end and reported.
  for (int32_t i = 1; i <= count && i <= kMostDecisions; ++i) {
    Trap(source, [&] {
      if (view) view->SetProgress(Percent(i, count));
    });
    std::string key;
    Trap(source, [&] { key = automation::CStr(bag.ReadProperty("Key" + std::to_string(i), Variant(""))); });
    Trap(source, [&] {
      std::shared_ptr<CmDecisionItem> item = AsItem(bag.ReadProperty("Decision" + std::to_string(i)));
      // Ends this decision's step alone; the loop goes on with the next.
      if (!item) automation::Raise(automation::errObjectRequired);
      // The stored key is used as it is. A duplicate is refused here, before the index is touched.
      Put(key, item);
      // The name keeps its own case here; GetKey and ByNumber turn it to upper case when they
      // build the key.
      index_->setIndex(item->intID(), item->strID().empty() ? "_" + std::to_string(item->intID()) : item->strID());
    });
  }
  Trap(source, [&] { mblnSetSelector = automation::CBool(bag.ReadProperty("SetSelector", Variant(false))); });
  ReportLeftOut(count - kMostDecisions);
}

}  // namespace designer
