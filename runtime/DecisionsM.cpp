/*
 * Keeps the decisions in a vector, where the index plus one is the decision's number, beside an
 * index of upper-case names. Add grows both and renews the stamp, so that the holder of an earlier
 * lookup can tell that the table changed. Item and Bind share Find and differ on a miss: Item
 * raises or asks the test-mode listener, Bind gives nullptr.
 */
#include "runtime/DecisionsM.h"

#include <atomic>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CToken.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {
constexpr const char* kItemSource = "Runvale.DecisionsM::Get Item";
constexpr const char* kGetItem = "Decisions.GetItem";

// One counter serves all tables of the process, and the atomic increment keeps the values distinct
// across threads.
uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace

DecisionsM::DecisionsM(std::weak_ptr<IRuntimeServices> services)
    : services_(std::move(services)), stamp_(NextStamp()) {}

int16_t DecisionsM::Add(const std::string& strIdentifier) {
  // Numbers must fit the int16_t that Add returns and Find converts to. The test comes before any
  // change, so a refused Add leaves the table as it was.
  if (items_.size() >= 32767) automation::Raise(automation::errOverflow, "Runvale.DecisionsM::Add");
  std::string key = automation::UCase(strIdentifier);
  // Unnamed decisions skip the duplicate test and the name index: there may be several, reached by
  // number only.
  if (!strIdentifier.empty() && byName_.count(key))
    throw automation::Error(automation::errDuplicateKey, "DecisionsM.Add");
  auto item = std::make_shared<DecisionItemM>();
  item->setintIdentifier(Count() + 1);
  if (!strIdentifier.empty()) {
    item->setstrIdentifier(strIdentifier);
    // The size is read before the push, so the third decision has number 3 and index entry 2.
    byName_.emplace(std::move(key), items_.size());
  }
  items_.push_back(std::move(item));
  stamp_ = NextStamp();
  return int16_t(items_.size());
}

std::shared_ptr<DecisionItemM> DecisionsM::Find(const Variant& key) const {
  // Numbers win over names: the text "2" means the second decision even if another one is named
  // "2".
  if (automation::IsNumeric(key)) {
    int16_t n = automation::CInt(key);
    if (n < 1 || size_t(n) > items_.size()) return nullptr;
    return items_[size_t(n) - 1];
  }
  auto it = byName_.find(automation::UCase(automation::CStr(key)));
  return it == byName_.end() ? nullptr : items_[it->second];
}

std::shared_ptr<DecisionItemM> DecisionsM::Bind(const Variant& key) const {
  if (key.IsObject()) return nullptr;
  try {
    return Find(key);
  } catch (...) {
    return nullptr;
  }
}

void DecisionsM::RaiseNotFound(const Variant& key) const {
  std::string description;
  // The "i" marks a lookup by number: key 12 is reported as "i12", the name Age as "Age". Other
  // kinds of key leave the description empty.
  if (key.If<int16_t>() || key.If<int32_t>() || key.If<uint8_t>())
    description = "Could not find variable \"i" + automation::CStr(key) + "\".";
  else if (key.IsString()) description = "Could not find variable \"" + key.String() + "\".";
  throw automation::Error(kNotFound, kGetItem, description);
}

// The item is built anew for each call and not stored: Count stays the same, and a value set on it
// does not reach the next lookup's item.
std::shared_ptr<DecisionItemM> DecisionsM::AskListener(IRuntimeServices& services, const Variant& key) {
  const std::string keyText = automation::CStr(key);
  std::string line;
  services.EHRaiseEvent(rvEventID::GetDecision, keyText, line);
  if (line.empty()) throw automation::Error(kNotFound, kGetItem);
  lexicor::CToken fields;
  fields.setFS(Variant("\t,"));
  fields.setValue(line);
  auto item = std::make_shared<DecisionItemM>();
  item->setintIdentifier(automation::CLng(Variant(fields.F(1)->Value())));
  item->setstrIdentifier(fields.F(3)->Value());
  std::string value;
  services.EHRaiseEvent(rvEventID::GetDecisionValue, keyText, value);
  const std::string keyword = automation::UCase(fields.F(7)->Value());
  if (keyword == "CHECK" || keyword == "COMMAND") {
    // The kind goes first because setData coerces to the kind held. If the reply is empty, the new
    // item's empty text has already turned into 0.
    item->setDataType(DecisionItemM::kTruth);
    if (!value.empty()) item->setData(Variant(automation::CBool(Variant(value))));
  } else if (keyword == "NUMBOX") {
    item->setDataType(DecisionItemM::kNumber);
    if (!value.empty()) item->setData(Variant(automation::CLng(Variant(value))));
  } else if (keyword == "NUMSLIDE" || keyword == "REALNUMBOX") {
    item->setDataType(DecisionItemM::kNumber);
    if (!value.empty()) item->setData(Variant(automation::CSng(Variant(value))));
  } else {
    item->setData(Variant(value));
  }
  return item;
}

std::shared_ptr<DecisionItemM> DecisionsM::Item(const Variant& vntIndexKey) {
  const Variant key = automation::DefaultValue(vntIndexKey);
  std::shared_ptr<DecisionItemM> item;
  try {
    item = Find(key);
  } catch (...) {
    automation::PassOn(kItemSource);
  }
  if (item) return item;
  auto services = services_.lock();
  if (services && services->TestMode()) return AskListener(*services, key);
  RaiseNotFound(key);
}

// Goes through Item, so in test mode it raises the listener's events as well. Any error, also that
// of a key that fails to convert, reads as false.
bool DecisionsM::ExistItem(const Variant& vntIndexKey) {
  try {
    Item(vntIndexKey);
    return true;
  } catch (...) {
    return false;
  }
}

std::shared_ptr<automation::Collection> DecisionsM::NewEnum() const {
  auto c = std::make_shared<automation::Collection>();
  // The collection is a snapshot: decisions added later are missing from it.
  for (const auto& item : items_) c->Add(Variant(item));
  return c;
}

const automation::MemberTable& DecisionsM::Members() const {
  using automation::Arg;
  using automation::OptArg;
  // A late-bound Add without a name passes empty text, which adds an unnamed decision.
  static const automation::MemberTable t =
      automation::MemberBuilder<DecisionsM>()
          .method("Add", 0x60030001,
                  [](DecisionsM& d, Args& a) { return Variant(d.Add(automation::CStr(OptArg(a, 0, Variant(""))))); })
          .method("ExistItem", 0x60030002, [](DecisionsM& d, Args& a) { return Variant(d.ExistItem(Arg(a, 0))); })
          .get("Item", automation::DISPID_VALUE, [](DecisionsM& d, Args& a) { return Variant(d.Item(Arg(a, 0))); })
          .get("Count", 0x68030000, [](DecisionsM& d, Args&) { return Variant(d.Count()); })
          .get("NewEnum", automation::DISPID_NEWENUM, [](DecisionsM& d, Args&) { return Variant(d.NewEnum()); })
          .build();
  return t;
}

}  // namespace runvale
