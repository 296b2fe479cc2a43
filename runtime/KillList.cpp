/*
 * Keeps a named, ordered list of items, each with values by column, and evaluates KILL and SORT
 * expressions against it. SetCriteria must come before the item lines, since the column count
 * decides how many fields of a line are kept. Kill and Sort both go through FindCriteria, which
 * leaves postfix stacks, column references and text flags in members that stay valid until its
 * next run. For each item ReplaceCriteria then supplies the values that stand in for those
 * references, and the evaluator works out a condition or a sort key. What was removed, or the
 * order before a sort, goes to the top history entry through Record, and UnKill and UnSort put it
 * back.
 */
#include "runtime/KillList.h"

#include <algorithm>
#include <array>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"
#include "strings/CQuickSort.h"
#include "strings/Strings.h"

namespace runvale {

using automation::Args;
using automation::Variant;
using ItemPtr = std::shared_ptr<KillListItem>;

namespace {

// Kill and Sort pass their errors on under this one name.
constexpr const char* kEvaluate = "Runvale.KillList::Evaluate";

void SetUpTokenizer(lexicor::CToken& t, const char* separators) {
  t.Clear();
  t.setFS(Variant(separators));
}

// The items are shared with the collection, not copied: a change to an item shows in both.
std::vector<ItemPtr> FromCollection(const automation::Collection& c) {
  std::vector<ItemPtr> items;
  items.reserve(size_t(c.Count()));
  for (const auto& e : c) items.push_back(automation::ObjectAs<KillListItem>(e.item));
  return items;
}

// Item lines split as a tokenizer of separators tab and comma with its
// other settings as they start: quotes matched and kept, trailing
// separators dropped.
const lexicor::SplitOptions& ItemLineSplit() {
  static const lexicor::SplitOptions options = [] {
    lexicor::SplitOptions o;
    o.fs = "\t,";
    return o;
  }();
  return options;
}

// The first fields of an item line (at most limit of them), as views of it.
void ItemFields(std::string_view line, size_t limit, std::vector<std::string_view>& fields) {
  fields.clear();
  if (line.find('"') != std::string_view::npos) {
    for (const lexicor::FieldSpan& f : lexicor::SplitLine(line, ItemLineSplit())) {
      if (fields.size() == limit) break;
      fields.push_back(line.substr(f.start, f.length));
    }
    return;
  }
  // Without quotes every tab and comma separates, and those at the end split
  // nothing off.
  while (!line.empty() && (line.back() == ',' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty()) return;
  constexpr size_t npos = std::string_view::npos;
  size_t tab = line.find('\t');
  for (size_t start = 0; fields.size() < limit;) {
    // The next tab is remembered and searched for again only once start has passed it, so a long
    // line without tabs is not scanned anew for each field. npos is the largest size_t, so
    // std::min picks whichever separator exists.
    if (tab != npos && tab < start) tab = line.find('\t', start);
    const size_t end = std::min(line.find(',', start), tab);
    if (end == npos) {
      fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::string QuoteEscapesRemoved(std::string value) {
  auto text = lexicor::CString::FromBytes(value);
  text->StripQuoteEscapesInPlace();
  return std::string(text->Bytes());
}

// Kill uses this to tell conditions from item names. Only these five characters count, so a field
// such as "A + B" is taken as a name.
bool HasOperator(std::string_view field) { return field.find_first_of("=|&<>") != std::string_view::npos; }

}  // namespace

KillList::KillList(std::weak_ptr<IRuntimeServices> services)
    : services_(std::move(services)), name_(lexicor::CString::New()) {
  // Room for six columns, not a limit: SetCriteria can add more.
  columns_.reserve(6);
  SetUpTokenizer(criteriaTok_, "\t,");
}

// Index counts from 1 and must name an existing place. With items A and B, index 2 puts the new
// one between them, while index 3 raises errSubscript; adding at the end takes index 0.
void KillList::Add(ItemPtr NewItem, int32_t index) {
  if (!NewItem) automation::Raise91();
  if (index == 0) {
    items_.push_back(std::move(NewItem));
    return;
  }
  if (index < 1 || size_t(index) > items_.size()) automation::Raise(automation::errSubscript);
  items_.insert(items_.begin() + (index - 1), std::move(NewItem));
}

// An object passed as the line is first reduced to its default value. The text then becomes
// single-byte, the form AddLine splits, and escaped quotes stay as they are because plainQuotes is
// left false.
void KillList::AddItem(const Variant& line) {
  try {
    AddLine(lexicor::ToAnsi(automation::CStr(automation::DefaultValue(line))));
  } catch (...) {
    automation::PassOn("Runvale.KillList::AddItem");
  }
}

void KillList::AddItemBytes(std::string_view line) {
  try {
    AddLine(line, true);
  } catch (...) {
    automation::PassOn("Runvale.KillList::AddItem");
  }
}

// A line whose first field is empty adds nothing and raises nothing, since an item needs its name
// there.
void KillList::AddLine(std::string_view line, bool plainQuotes) {
  if (line.empty() || line[0] == ',' || line[0] == '\t') return;
  // Fields beyond the columns are dropped; columns beyond the fields stay Empty.
  const size_t columns = size_t(std::max(ColumnCount(), 0));
  std::vector<std::string_view>& fields = fieldScratch_;
  // At least one field is asked for even when there are no columns, so that the test for an empty
  // name below still has something to look at.
  ItemFields(line, std::max<size_t>(columns, 1), fields);
  if (fields.empty() || fields[0].empty()) return;
  const size_t n = std::min(fields.size(), columns);
  // ASCII text reads the same in both encodings, so one test of the whole line spares the
  // conversion of each field.
  const bool ascii = lexicor::IsAscii(line);
  const bool escapes = plainQuotes && line.find("\\\"") != std::string_view::npos;
  std::vector<Variant> values;
  values.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    std::string value = ascii ? std::string(fields[i]) : lexicor::FromAnsi(fields[i]);
    if (escapes) value = QuoteEscapesRemoved(std::move(value));
    values.emplace_back(std::move(value));
  }
  items_.push_back(std::make_shared<KillListItem>(std::move(values)));
}

// An empty list still answers one entry, the text "(no items)", so the size of the collection
// doesn't tell whether there are items; Count does.
std::shared_ptr<automation::Collection> KillList::FillList() const {
  try {
    auto c = std::make_shared<automation::Collection>();
    if (items_.empty()) {
      c->Add(Variant("(no items)"));
      return c;
    }
    c->Reserve(items_.size());
    for (const auto& item : items_)
      c->Append(Variant(lexicor::CString::FromBytes(lexicor::CString::QuotesStripped(item->ItemName()->Bytes()))));
    return c;
  } catch (...) {
    automation::PassOn("Runvale.KillList::FillList");
  }
}

// Columns count from 0. A name is looked up from column 1 on, and one not found there leaves index
// at 0, so both the first column's name and an unknown name answer the first column. The name is
// compared as passed with keys that NameKey made, so it has to be in that form already.
std::shared_ptr<automation::Collection> KillList::GetColumn(const Variant& Reference) const {
  int32_t index = 0;
  const Variant ref = automation::DefaultValue(Reference);
  if (automation::IsNumeric(ref)) {
    index = automation::CLng(ref);
    if (index < 0) automation::Raise(automation::errSubscript);
  } else {
    const std::string want = automation::CStr(ref);
    for (int32_t c = 1; c < int32_t(columnKeys_.size()); ++c)
      if (columnKeys_[size_t(c)] == want) {
        index = c;
        break;
      }
  }
  auto c = std::make_shared<automation::Collection>();
  c->Reserve(items_.size());
  for (const auto& item : items_) c->Append(item->Value(index));
  return c;
}

// Empty names are skipped and take no number: "Name,,Price" makes Name column 0 and Price column
// 1. In item lines an empty field does keep its place. columns_ holds the names as written and
// columnKeys_ the form used for look-up; both must grow together, as one index serves the two.
// Items already in the list are not touched.
void KillList::SetCriteria(const lexicor::CString& line) {
  try {
    criteriaTok_.setValue(line.Value());
    columns_.clear();
    columnKeys_.clear();
    lastColumn_ = -1;
    for (int32_t i = 1; i <= criteriaTok_.NF(); ++i) {
      auto field = criteriaTok_.F(i);
      if (field->Length() == 0) continue;
      ++lastColumn_;
      columns_.push_back(field->Copy());
      columnKeys_.push_back(NameKey(field->Value()));
    }
  } catch (...) {
    automation::PassOn("Runvale.KillList::SetCriteria");
  }
}

void KillList::UnKill(const automation::Collection& KilledItems) {
  try {
    // Converted in full before the list is touched, so an entry that raises here leaves the items
    // as they were.
    std::vector<ItemPtr> back = FromCollection(KilledItems);
    items_.insert(items_.end(), back.begin(), back.end());
  } catch (...) {
    automation::PassOn("Runvale.KillList::UnKill");
  }
}

void KillList::UnKill(const std::vector<ItemPtr>& KilledItems) {
  items_.insert(items_.end(), KilledItems.begin(), KilledItems.end());
}

// Example: from A, B, C, D a Kill takes B at 1, then D at 2, as B has already gone. Going
// backwards, D goes in at 2 of A, C and then B at 1, which gives A, B, C, D again.
void KillList::UnKill(const std::vector<ItemPtr>& KilledItems, const std::vector<int32_t>& positions) {
  if (positions.size() != KilledItems.size()) {
    UnKill(KilledItems);
    return;
  }
  // The last taken out goes back first, so each position holds again.
  for (size_t k = KilledItems.size(); k-- > 0;) {
    // A list that has become shorter since the Kill may no longer reach the position; the item
    // then goes at the end.
    const size_t at = std::min(size_t(std::max(positions[k], 0)), items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(at), KilledItems[k]);
  }
}

// Replaces the whole list, so the collection must hold every item that is to remain, not just the
// ones that moved.
void KillList::UnSort(const automation::Collection& SortItems) { items_ = FromCollection(SortItems); }

void KillList::Clear() {
  items_.clear();
  // A new string rather than an emptied one: a pointer that Name() gave out earlier keeps the old
  // text.
  name_ = lexicor::CString::New();
  columns_.clear();
  columnKeys_.clear();
  columns_.reserve(6);
  SetUpTokenizer(criteriaTok_, "\t,");
  stacks_.clear();
  references_.clear();
  textFlags_.clear();
}

void KillList::setName(const Variant& value) {
  try {
    // Written into the existing string, which Name() shares, so whoever holds that pointer sees
    // the new name.
    name_->setValue(automation::CStr(automation::DefaultValue(value)));
  } catch (...) {
    automation::PassOn("Runvale.KillList::Let Name");
  }
}

int32_t KillList::ColumnOf(const std::string& key, int32_t from) const {
  for (int32_t c = from; c < int32_t(columnKeys_.size()); ++c)
    if (columnKeys_[size_t(c)] == key) return c;
  return -1;
}

// A reference that reads as a number is taken as a column number, even when a column bears that
// number as its name. The number is not checked against the columns here.
bool KillList::ColumnIndex(const Variant& Column, int32_t& index) const {
  if (automation::IsNumeric(Column)) {
    index = automation::CLng(Column);
    return true;
  }
  index = ColumnOf(NameKey(automation::CStr(Column)));
  return index >= 0;
}

// The column counts from 0 but the item's position from 1. The test for an empty list comes first,
// so such a list answers "" even for an unknown column.
Variant KillList::Item(const Variant& Column, int32_t index) const {
  if (items_.empty()) return Variant("");
  try {
    int32_t column;
    if (!ColumnIndex(automation::DefaultValue(Column), column)) return Variant();
    if (index < 1 || size_t(index) > items_.size()) return Variant();
    return items_[size_t(index) - 1]->Value(column);
  } catch (const automation::Error&) {
    return Variant();
  }
}

// The item name must match exactly, capitals and blanks included, unlike in RemoveNamed. The first
// item of that name answers. Column is looked up as a name only, so a column number finds nothing
// unless a column is called that.
Variant KillList::ItemByName(const Variant& Column, const std::string& ItemName) const {
  const std::string wanted = lexicor::ToAnsi(ItemName);
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const ItemPtr& item) { return item->ItemName()->Bytes() == wanted; });
  if (it == items_.end()) return Variant();
  int32_t column = ColumnOf(NameKey(automation::CStr(automation::DefaultValue(Column))));
  if (column < 0) return Variant();
  return (*it)->Value(column);
}

std::string KillList::Criteria(int16_t index) const {
  if (index < 0 || size_t(index) >= columns_.size()) automation::Raise(automation::errSubscript);
  return columns_[size_t(index)]->Value();
}

// Fills three vectors that share one index, one entry for each expression between commas. They are
// emptied first, so a blank expression leaves no stacks: Kill then removes nothing by condition,
// and Sort raises.
void KillList::FindCriteria(const std::string& expression) {
  try {
    stacks_.clear();
    references_.clear();
    textFlags_.clear();
    // Column keys are in capitals, so the expression is put in capitals too, including any quoted
    // text in it.
    const std::string text = UpperAscii(TrimBlanks(expression));
    if (text.empty()) return;
    lexicor::CToken parts;
    parts.setFS(Variant(","));
    parts.setValue(text);
    lexicor::CToken expr;
    for (int32_t k = 1; k <= parts.NF(); ++k) {
      expr.setValue(parts.F(k)->Value());
      auto stack = expr.TokenizeExpr();
      std::vector<Reference> refs;
      bool asText = false;
      for (int32_t pos = 0; pos < stack->Size(); ++pos) {
        const Variant& token = stack->At(pos);
        if (!token.IsString() || token.String().empty()) continue;
        const char first = token.String()[0];
        // Only a token that begins like a name can refer to a column. Numbers, operators and
        // quoted literals are passed over, so "PRICE" in quotes stays text even when there is a
        // column PRICE.
        if (first != '_' && first != '.' && !(first >= 'A' && first <= 'Z')) continue;
        const int32_t column = ColumnOf(std::string(
            TrimBlanks(lexicor::FromAnsi(lexicor::CString::QuotesStripped(lexicor::ToAnsi(token.String()))))));
        // A name that is no column stays in the stack as it is, for the evaluator to deal with.
        if (column < 0) continue;
        refs.push_back({column, pos});
        // The first item alone decides how the whole expression compares: if its value in any
        // referenced column is not a number, the sort key counts as text. An empty list gives no
        // text flag.
        if (!items_.empty() && !automation::IsNumeric(items_.front()->Value(column))) asText = true;
      }
      stacks_.push_back(std::move(stack));
      references_.push_back(std::move(refs));
      textFlags_.push_back(asText);
    }
  } catch (...) {
    automation::PassOn("Runvale.KillList::FindCriteria");
  }
}

// With PRICE > 100 and a value of 12500, the number 12500 goes to PRICE's place in the stack; a
// value of red goes in as "red" with quotes. After false, texts may be only partly filled and must
// not be evaluated. The caller passes the same vector for one item after another, so its strings
// can be reused.
bool KillList::ReplaceCriteria(const KillListItem& item, size_t k,
                               std::vector<lexicor::CToken::Replacement>& texts) const {
  try {
    const std::vector<Reference>& refs = references_[k];
    texts.resize(refs.size());
    std::string converted;
    for (size_t r = 0; r < refs.size(); ++r) {
      lexicor::CToken::Replacement& out = texts[r];
      out.position = refs[r].position;
      const Variant& value = item.Value(refs[r].column);
      std::string_view text;
      if (value.IsString()) {
        text = value.String();
      } else {
        converted = automation::CStr(value);
        text = converted;
      }
      if (text.empty()) return false;
      // A number goes in as the number it reads as; any other text as a
      // literal.
      out.isNumber = automation::ParseNumber(text, out.number);
      if (out.isNumber) continue;
      // A text with a quote at either end is left as it is, so one that already has its quotes
      // doesn't get a second pair.
      if (text.front() != '"' && text.back() != '"') {
        out.text.assign(1, '"');
        out.text.append(text);
        out.text.push_back('"');
      } else {
        out.text.assign(text);
      }
    }
    return true;
  } catch (...) {
    automation::PassOn("Runvale.KillList::ReplaceCriteria");
  }
}

// The model is set after Clear. With no services or no model the evaluator is still usable for
// expressions over columns, but has no model behind it.
void KillList::PrepareEvaluator(lexicor::CToken& eval) const {
  eval.Clear();
  if (auto services = services_.lock())
    if (auto model = services->RunningModel()) eval.setModel(model);
}

// For a sort, items is the complete former order; for a kill, just the removed items, with
// positions matching them one to one. Without services, model or history entry nothing is
// recorded, and the change to the list stands.
void KillList::Record(bool sort, std::vector<ItemPtr> items, std::vector<int32_t> positions) const {
  auto services = services_.lock();
  if (!services) return;
  auto model = services->RunningModel();
  if (!model) return;
  auto history = model->History();
  if (!history || history->IsEmpty()) return;
  auto top = history->Top();
  if (!top) return;
  const Variant group(model->CurrentDecision());
  if (sort) top->RecordSort(group, name_->Value(), 3, std::move(items), 0);
  else top->RecordKill(group, name_->Value(), 3, std::move(items), std::move(positions), 0);
}

// Takes out the first item of that name, ignoring capitals and outer blanks; a second one of the
// same name stays. A name not in the list raises errInvalidCall.
void KillList::RemoveNamed(const std::string& name, std::vector<ItemPtr>& removed, std::vector<int32_t>& positions) {
  const std::string key = automation::UCase(TrimBlanks(name));
  auto it = std::find_if(items_.begin(), items_.end(), [&](const ItemPtr& item) {
    return automation::UCase(TrimBlanks(item->ItemName()->Value())) == key;
  });
  if (it == items_.end()) automation::Raise(automation::errInvalidCall);
  removed.push_back(*it);
  positions.push_back(int32_t(it - items_.begin()));
  items_.erase(it);
}

void KillList::RemoveMatching(std::vector<ItemPtr>& removed, std::vector<int32_t>& positions) {
  lexicor::CToken eval;
  PrepareEvaluator(eval);
  std::vector<ItemPtr> kept;
  kept.reserve(items_.size());
  // The criterion is prepared once; each item only puts its values in.
  std::vector<lexicor::CToken::Replacement> texts;
  // The items and their values lie apart in memory: the ones a few rows on
  // are fetched while this one is evaluated.
  constexpr size_t kAhead = 8;
  // Only the first expression removes items; any further ones are not evaluated.
  const std::vector<Reference>& refs = references_[0];
  size_t i = 0;
  try {
    for (; i < items_.size(); ++i) {
      // Done in two steps: the item itself is fetched 16 rows ahead, because its address is needed
      // to find its values, which are fetched 8 rows ahead.
      if (i + 2 * kAhead < items_.size()) __builtin_prefetch(items_[i + 2 * kAhead].get());
      if (i + kAhead < items_.size())
        for (const Reference& ref : refs) __builtin_prefetch(&items_[i + kAhead]->Value(ref.column));
      // An item with an empty value in a referenced column is kept, whatever the condition says.
      const bool hasValues = ReplaceCriteria(*items_[i], 0, texts);
      // An item is moved on only once its criterion gave no error.
      if (hasValues && automation::CBool(eval.EvalWith(true, stacks_[0], texts))) {
        // Those before it that stay are all it had ahead of it when taken out.
        positions.push_back(int32_t(kept.size()));
        removed.push_back(std::move(items_[i]));
      } else {
        kept.push_back(std::move(items_[i]));
      }
    }
  } catch (...) {
    // What was removed stays removed; the rest stays in order.
    kept.insert(kept.end(), items_.begin() + std::ptrdiff_t(i), items_.end());
    items_.swap(kept);
    throw;
  }
  items_.swap(kept);
}

// Names and conditions may be mixed. "Audi, Price > 100, BMW" first removes Audi and BMW by name,
// then evaluates Price > 100 on the items left.
bool KillList::Kill(const std::string& expression) {
  std::vector<ItemPtr> removed;
  std::vector<int32_t> positions;
  try {
    lexicor::CToken fields;
    fields.setFS(Variant(","));
    fields.setValue(expression);
    std::vector<int32_t> names;
    for (int32_t k = 1; k <= fields.NF(); ++k)
      if (!HasOperator(fields.F(k)->Bytes())) names.push_back(k);
    for (int32_t k : names) {
      const std::string name = fields.F(k)->Value();
      if (!TrimBlanks(name).empty()) RemoveNamed(name, removed, positions);
    }
    // Deleted from the last to the first, because removing a field renumbers those after it.
    for (auto k = names.rbegin(); k != names.rend(); ++k) fields.DeleteField(*k);
    const std::string rest = fields.NF() > 0 ? fields.Value() : std::string();
    if (!TrimBlanks(rest).empty()) {
      FindCriteria(rest);
      if (!stacks_.empty()) RemoveMatching(removed, positions);
    }
  } catch (...) {
    // An unknown name or a failing condition can come after some items have gone. Those are
    // recorded before the error is passed on, so that Back can still restore them.
    if (!removed.empty()) Record(false, std::move(removed), std::move(positions));
    automation::PassOn(kEvaluate);
  }
  if (removed.empty()) return false;
  Record(false, std::move(removed), std::move(positions));
  return true;
}

// "Price,Name;,True" sorts by Price ascending, then by Name descending: an empty flag leaves its
// key ascending. Three or more parts between semicolons answer false and change nothing. Until the
// sorted list is complete items_ is only read, so an error up to then leaves the old order.
bool KillList::Sort(const std::string& expression) {
  try {
    lexicor::CToken parts;
    parts.setFS(Variant(";"));
    parts.setValue(expression);
    if (parts.NF() >= 3) return false;
    std::array<bool, 3> descending{};
    if (parts.NF() == 2) {
      lexicor::CToken flags;
      flags.setFS(Variant(","));
      flags.setFilterQuotes(true);
      flags.setValue(parts.F(2)->Value());
      for (int32_t f = 1; f <= std::min(3, flags.NF()); ++f) {
        auto field = flags.F(f);
        if (field->Length() > 0) descending[size_t(f) - 1] = automation::CBool(Variant(field->Value()));
      }
    }
    lexicor::CQuickSort sorter;
    sorter.SortOrder(descending[0], descending[1], descending[2]);
    FindCriteria(parts.F(1)->Value());
    // No expression leaves no key to sort on.
    if (stacks_.empty()) automation::Raise(automation::errOverflow);
    // Expressions beyond the third are ignored.
    const size_t keys = std::min<size_t>(stacks_.size(), 3);
    auto flag = [&](size_t k) { return k < textFlags_.size() && textFlags_[k]; };
    sorter.SetSortType(uint8_t(keys - 1), flag(0), flag(1), flag(2));

    lexicor::CToken eval;
    PrepareEvaluator(eval);
    // Evaluated before any expression is put in. It serves as the key of an item that has no value
    // in a referenced column, so that item still takes part in the sort and is not lost from the
    // list.
    const Variant none = eval.Eval(true);
    std::vector<lexicor::CToken::Replacement> texts;
    for (size_t i = 0; i < items_.size(); ++i) {
      for (size_t k = 0; k < keys; ++k) {
        const Variant key = ReplaceCriteria(*items_[i], k, texts) ? eval.EvalWith(true, stacks_[k], texts) : none;
        // The first key creates the sorter's entry under the item's old position, counted from 1;
        // the second and third are added to that entry.
        if (k == 0) sorter.AddItem(int32_t(i + 1), key, 0);
        else sorter.SetItem(int32_t(i + 1), key, uint8_t(k));
      }
    }
    sorter.Sort();
    std::vector<ItemPtr> sorted;
    sorted.reserve(items_.size());
    bool changed = false;
    for (int32_t j = 1; j <= sorter.Count(); ++j) {
      // AssocKey gives the old position of the item now at j. An order of 2, 1, 3 differs at j = 1
      // and counts as changed; 1, 2, 3 does not, and then no history is recorded.
      const int32_t from = sorter.AssocKey(j);
      if (from != j) changed = true;
      sorted.push_back(items_[size_t(from) - 1]);
    }
    // The old order is kept aside, since Record needs it for the undo once the new one is in
    // place.
    std::vector<ItemPtr> old = std::move(items_);
    items_ = std::move(sorted);
    if (changed) Record(true, std::move(old));
    return changed;
  } catch (...) {
    automation::PassOn(kEvaluate);
  }
}

// The table is built at the first call and shared by all lists, so the handlers take the list as a
// parameter and capture nothing. Reading and setting Name go under the same number, 13.
const automation::MemberTable& KillList::Members() const {
  using automation::Arg;
  using automation::OptArg;
  using K = KillList;
  static const automation::MemberTable t =
      automation::MemberBuilder<K>()
          .method("Add", 1,
                  [](K& k, Args& a) {
                    k.Add(automation::ObjectAs<KillListItem>(Arg(a, 0)), automation::CLng(OptArg(a, 1, Variant(0))));
                    return Variant();
                  })
          .method("AddItem", 2,
                  [](K& k, Args& a) {
                    k.AddItem(Arg(a, 0));
                    return Variant();
                  })
          .method("FillList", 3, [](K& k, Args&) { return Variant(k.FillList()); })
          .method("GetColumn", 4, [](K& k, Args& a) { return Variant(k.GetColumn(Arg(a, 0))); })
          .method("ColumnCount", 5, [](K& k, Args&) { return Variant(k.ColumnCount()); })
          .method("Kill", 6, [](K& k, Args& a) { return Variant(k.Kill(automation::CStr(Arg(a, 0)))); })
          .method("Sort", 7, [](K& k, Args& a) { return Variant(k.Sort(automation::CStr(Arg(a, 0)))); })
          .method("SetCriteria", 8,
                  [](K& k, Args& a) {
                    lexicor::CString line(automation::CStr(automation::DefaultValue(Arg(a, 0))));
                    k.SetCriteria(line);
                    return Variant();
                  })
          .method("UnKill", 9,
                  [](K& k, Args& a) {
                    k.UnKill(*automation::ObjectAs<automation::Collection>(Arg(a, 0)));
                    return Variant();
                  })
          .method("UnSort", 10,
                  [](K& k, Args& a) {
                    k.UnSort(*automation::ObjectAs<automation::Collection>(Arg(a, 0)));
                    return Variant();
                  })
          .method("Count", 11,
                  [](K& k, Args&) {
                    const int32_t n = k.Count();
                    return n <= INT16_MAX ? Variant(int16_t(n)) : Variant(n);
                  })
          .method("Clear", 12,
                  [](K& k, Args&) {
                    k.Clear();
                    return Variant();
                  })
          .get("Name", 13, [](K& k, Args&) { return Variant(k.Name()); })
          .let("Name", 13,
               [](K& k, Args& a) {
                 k.setName(Arg(a, 0));
                 return Variant();
               })
          .get("Item", 14, [](K& k, Args& a) { return k.Item(Arg(a, 0), automation::CLng(Arg(a, 1))); })
          .get("ItemByName", 15, [](K& k, Args& a) { return k.ItemByName(Arg(a, 0), automation::CStr(Arg(a, 1))); })
          .get("Criteria", 16, [](K& k, Args& a) { return Variant(k.Criteria(automation::CInt(Arg(a, 0)))); })
          .build();
  return t;
}

}  // namespace runvale
