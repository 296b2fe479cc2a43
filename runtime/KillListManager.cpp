/*
 * Holds the lists in load order and finds them by upper-cased name. Kill and Sort act on the first
 * list with the name, while their undo counterparts go to every list that has it. Load turns each
 * stream into a new list, and GetList and KillList share one lookup that may ask a listener for a
 * missing list. The services are held weakly, so each use locks them first and must cope with
 * their being gone.
 */
#include "runtime/KillListManager.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Runtime.h"
#include "strings/CToken.h"

namespace runvale {

using automation::Args;
using automation::Variant;
using ListPtr = std::shared_ptr<KillList>;

namespace {

// Joins an array entry with commas, so the fields Ford and 2000 give "Ford,2000" and an empty
// array gives "". An entry that is no array is converted through its default value.
std::string LineText(const Variant& entry) {
  if (!entry.IsArray()) return automation::CStr(automation::DefaultValue(entry));
  std::string line;
  const auto& fields = entry.Array().Data();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += automation::CStr(fields[i]);
  }
  return line;
}

}  // namespace

KillListManager::KillListManager(std::weak_ptr<IRuntimeServices> services) : services_(std::move(services)) {}

// The caller must pass the name already upper-cased, since only the list's side is converted here.
// The first match in load order wins.
ListPtr KillListManager::Find(const std::string& upperName) const {
  for (const auto& list : lists_)
    if (automation::UCase(list->Name()->Value()) == upperName) return list;
  return nullptr;
}

// Blanks around the name are trimmed before the search. An unknown name gives false and raises
// nothing; otherwise the list's own result is returned.
bool KillListManager::Kill(const std::string& Name, const std::string& expression) {
  try {
    auto list = Find(automation::UCase(TrimBlanks(Name)));
    return list && list->Kill(expression);
  } catch (...) {
    automation::PassOn("Runvale.KillListManager::Kill");
  }
}

bool KillListManager::Sort(const std::string& Name, const std::string& expression) {
  try {
    auto list = Find(automation::UCase(TrimBlanks(Name)));
    return list && list->Sort(expression);
  } catch (...) {
    automation::PassOn("Runvale.KillListManager::Sort");
  }
}

namespace {

// undo on every list of that name: an UnKill, or else an UnSort.
template <class Undo>
void OnEach(const std::vector<ListPtr>& lists, const std::string& KLName, bool kill, const Undo& undo) {
  try {
    const std::string key = automation::UCase(KLName);
    for (const auto& list : lists)
      if (automation::UCase(list->Name()->Value()) == key) undo(*list);
  } catch (...) {
    automation::PassOn(kill ? "Runvale.KillListManager::UnKill" : "Runvale.KillListManager::UnSort");
  }
}

// UnKill or UnSort of the items on every list of that name.
template <class Items>
void Undo(const std::vector<ListPtr>& lists, const std::string& KLName, const Items& items, bool kill) {
  OnEach(lists, KLName, kill, [&](runvale::KillList& list) {
    if (kill) list.UnKill(items);
    else list.UnSort(items);
  });
}

}  // namespace

void KillListManager::UnKill(const std::string& KLName, const automation::Collection& KilledItems) {
  Undo(lists_, KLName, KilledItems, true);
}

void KillListManager::UnSort(const std::string& KLName, const automation::Collection& SortItems) {
  Undo(lists_, KLName, SortItems, false);
}

void KillListManager::UnKill(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& KilledItems) {
  Undo(lists_, KLName, KilledItems, true);
}

void KillListManager::UnKill(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& KilledItems,
                             const std::vector<int32_t>& positions) {
  // Goes to OnEach directly because Undo passes on items alone and has no place for the positions.
  OnEach(lists_, KLName, true, [&](runvale::KillList& list) { list.UnKill(KilledItems, positions); });
}

void KillListManager::UnSort(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& SortItems) {
  Undo(lists_, KLName, SortItems, false);
}

void KillListManager::AddList(const automation::Collection& colList) {
  auto list = std::make_shared<runvale::KillList>(services_);
  lexicor::CString criteria(LineText(colList.Item(Variant(int32_t(1)))));
  list->SetCriteria(criteria);
  for (int32_t i = 2; i <= colList.Count(); ++i) list->AddItem(Variant(LineText(colList.Item(Variant(i)))));
}

ListPtr KillListManager::Lookup(const std::string& upperName, const std::string& Name) {
  // A listener that says it supplied the list is asked once more at most.
  for (int asked = 0;; ++asked) {
    // The search runs again after each event, so a listener supplies a list by having it in lists_
    // before it returns. The text it is handed is not read here.
    if (auto list = Find(upperName)) return list;
    auto services = services_.lock();
    // Outside test mode a missing list is an ordinary nullptr, not an error.
    if (!services || !services->TestMode()) return nullptr;
    // The event has been raised twice by now, at asked 0 and 1, and the third search has failed
    // too. Without this limit a listener that keeps answering true would loop forever.
    if (asked == 2)
      throw automation::Error(kListNotFound, "Runvale.KillListManager::GetList",
                              "Could not find list \"" + Name + "\".");
    std::string text;
    if (!services->EHRaiseEvent(rvEventID::GetList, Name, text)) return nullptr;
  }
}

std::shared_ptr<automation::Collection> KillListManager::GetList(const std::string& Name) {
  try {
    lexicor::CToken parts;
    parts.setFS(Variant(":"));
    parts.setValue(Name);
    // "Cars:Price" looks up CARS, but the full text goes along as Name, so the listener and the
    // error message see what the caller wrote.
    auto list = Lookup(automation::UCase(parts.F(1)->Value()), Name);
    if (!list) return nullptr;
    // Exactly two parts select a column. "Cars" alone, or a name with three parts such as
    // "Cars:A:B", gives the result of FillList.
    if (parts.NF() == 2) return list->GetColumn(Variant(NameKey(parts.F(2)->Value())));
    return list->FillList();
  } catch (...) {
    automation::PassOn("Runvale.KillListManager::GetList");
  }
}

ListPtr KillListManager::KillList(const std::string& Name) { return Lookup(automation::UCase(Name), Name); }

// The index counts from 1, so Item(1) is lists_[0]; 0 and anything above the count raise.
ListPtr KillListManager::Item(int16_t index) const {
  if (index < 1 || size_t(index) > lists_.size()) automation::Raise(automation::errSubscript);
  return lists_[size_t(index) - 1];
}

void KillListManager::Status(const std::string& text) {
  if (auto services = services_.lock()) services->Status(text);
}

// Sends the error to the listeners first and then writes it to the trace. Without services both
// are skipped and the error goes no further.
void KillListManager::Report(const automation::Error& error, const std::string& name) {
  auto services = services_.lock();
  if (!services) return;
  OfferError(*services, error);
  services->Trace("CriteriaList " + name + " not loaded: Error " + std::to_string(error.Number()) + " " +
                  error.Source() + " " + error.Description());
}

// Reads one stream into a new list. The first line with text left after trimming becomes the
// criteria and each later one an item. An error leaves by exception, and Load deals with it.
void KillListManager::LoadStream(IWizardDocument& document, const std::string& name) {
  document.Load("\\Databases\\" + name);
  auto list = std::make_shared<runvale::KillList>(services_);
  list->setName(Variant(name));
  Status("Initializing CriteriaList " + name + "...");
  const int32_t lines = document.GetNumLines();
  bool criteria = true;
  std::string bytes;
  for (int32_t i = 1; i <= lines; ++i) {
    lexicor::ToAnsi(document.GetLineByNum(i), bytes);
    // A view into bytes, so trimming copies nothing. It must not be used after the next ToAnsi
    // call refills the buffer.
    std::string_view line = bytes;
    // Leading control characters and trailing commas go. A line that begins
    // with a letter beyond ASCII (Škoda, 東京) is an item like any other.
    while (!line.empty() && uint8_t(line.front()) < 32) line.remove_prefix(1);
    while (!line.empty() && line.back() == ',') line.remove_suffix(1);
    // Skipped before the criteria flag is cleared, so blank lines at the top do not use up the
    // criteria's place.
    if (line.empty()) continue;
    if (i % 8 == 0)
      Status("Initializing CriteriaList " + name + " (" + std::to_string(int64_t(i) * 100 / lines) + "%)...");
    if (criteria) list->SetCriteria(*lexicor::CString::FromBytes(line));
    else list->AddItemBytes(line);
    criteria = false;
  }
  // Count and Item work with int16_t, whose highest value is 32767, so one more list could not be
  // counted or reached.
  if (lists_.size() >= 32767) automation::Raise(automation::errOverflow);
  // Added only after the last line was read, so a stream that fails halfway leaves no partial list
  // behind.
  lists_.push_back(std::move(list));
}

// New lists are appended to those already held; none are cleared first. Without a document the
// failure is reported and the call returns normally.
void KillListManager::Load(const std::string& strName) {
  auto services = services_.lock();
  IWizardDocument* document = services ? services->Document() : nullptr;
  if (!document) {
    Report(automation::Error(automation::errObjectNotSet, "Runvale.KillListManager::Load"), "\\Databases");
    return;
  }
  // Model::ReadRules turns this filter on for the same document, so it has to be set again before
  // the lists are read.
  document->setFilterQuotes(false);
  std::vector<std::string> names;
  if (!strName.empty()) names.push_back(strName);
  else names = document->EnumStreams("\\Databases");
  for (const auto& name : names) {
    // The try block sits inside the loop, so one bad stream costs only its own list. The Error
    // handler comes first to keep the original number and add to its source.
    try {
      LoadStream(*document, name);
    } catch (automation::Error& e) {
      e.AppendSource("Runvale.KillListManager::Load");
      Report(e, name);
    } catch (const std::exception& e) {
      Report(automation::Error(51, "Runvale.KillListManager::Load", e.what()), name);
    }
    // Runs after success and failure alike, so the next stream starts with no file left open.
    document->CloseLoadedFile();
  }
  if (names.empty()) document->CloseLoadedFile();
}

const automation::MemberTable& KillListManager::Members() const {
  using automation::Arg;
  using automation::CStr;
  using automation::OptArg;
  using M = KillListManager;
  // Built on the first call and shared by all managers, which is why each entry takes the manager
  // as an argument instead of capturing one.
  static const automation::MemberTable t =
      automation::MemberBuilder<M>()
          .method("Kill", 1, [](M& m, Args& a) { return Variant(m.Kill(CStr(Arg(a, 0)), CStr(Arg(a, 1)))); })
          .method("Sort", 2, [](M& m, Args& a) { return Variant(m.Sort(CStr(Arg(a, 0)), CStr(Arg(a, 1)))); })
          .method("AddList", 3,
                  [](M& m, Args& a) {
                    m.AddList(*automation::ObjectAs<automation::Collection>(Arg(a, 0)));
                    return Variant();
                  })
          .method("Load", 4,
                  [](M& m, Args& a) {
                    // An omitted argument becomes "", which Load takes as a request for every
                    // stream.
                    m.Load(CStr(OptArg(a, 0, Variant(""))));
                    return Variant();
                  })
          .method("UnKill", 5,
                  [](M& m, Args& a) {
                    m.UnKill(CStr(Arg(a, 0)), *automation::ObjectAs<automation::Collection>(Arg(a, 1)));
                    return Variant();
                  })
          .method("UnSort", 6,
                  [](M& m, Args& a) {
                    m.UnSort(CStr(Arg(a, 0)), *automation::ObjectAs<automation::Collection>(Arg(a, 1)));
                    return Variant();
                  })
          .get("GetList", 7, [](M& m, Args& a) { return Variant(m.GetList(CStr(Arg(a, 0)))); })
          .get("KillList", 8, [](M& m, Args& a) { return Variant(m.KillList(CStr(Arg(a, 0)))); })
          .get("Item", 9, [](M& m, Args& a) { return Variant(m.Item(automation::CInt(Arg(a, 0)))); })
          .get("Count", 10, [](M& m, Args&) { return Variant(m.Count()); })
          .build();
  return t;
}

}  // namespace runvale
