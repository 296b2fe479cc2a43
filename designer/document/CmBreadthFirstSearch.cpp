#include "document/CmBreadthFirstSearch.h"

#include <cctype>
#include <limits>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/ErrorReporter.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"

namespace designer {

namespace {

const char* const kAdd = "CmBreadthFirstSearch.Add";
const char* const kClear = "CmBreadthFirstSearch.Clear";
const char* const kSearch = "CmBreadthFirstSearch.Search";
const char* const kVisit = "CmBreadthFirstSearch.Visit";
const char* const kFindChildren = "CmBreadthFirstSearch.FindChildren";
const char* const kFindSiblings = "CmBreadthFirstSearch.FindSiblings";
const char* const kPlaceChildren = "CmBreadthFirstSearch.PlaceAllChildren";
const char* const kPlaceSiblings = "CmBreadthFirstSearch.PlaceAllSiblings";

// Node keys compare without regard to case.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

std::string KeyOf(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = Upper(c);
  return key;
}

std::shared_ptr<CmDecisionItem> DecisionOf(CmDecisionManager* decisions, const std::string& name) {
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  return decisions->Item(automation::Variant(name));
}

// "G0" or "I0" (a G or I in any case with a whole number below 1) ends the wizard
// rather than naming a decision.
bool EndsTheWizard(const std::string& key) {
  const char first = char(std::toupper(static_cast<unsigned char>(key.empty() ? 0 : key[0])));
  if (key.size() < 2 || (first != 'G' && first != 'I')) return false;
  size_t at = key[1] == '-' ? 2 : 1;
  if (at >= key.size()) return false;
  for (size_t k = at; k < key.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(key[k]))) return false;
  return at == 2 || key.find_first_not_of('0', 1) == std::string::npos;
}

[[noreturn]] void RaiseNoNode(const std::string& entry) {
  automation::Raise(automation::errInvalidCall, "", "\"" + entry + "\" names no decision of the layout.");
}

}  // namespace

CmBreadthFirstSearch::CmBreadthFirstSearch(CmDecisionManager* decisions) : decisions_(decisions), counts_(11, 0) {}

CmBFSItem* CmBreadthFirstSearch::add(const std::string& key, std::shared_ptr<CmDecisionItem> decision) {
  CmBFSItem* added = nullptr;
  Trap(kAdd, [&] {
    std::string upper = KeyOf(key);
    if (index_.Find(upper)) automation::Raise(automation::errDuplicateKey);
    if (nodes_.size() >= size_t(std::numeric_limits<int16_t>::max())) automation::Raise(automation::errOverflow);
    CmBFSItem node;
    node.Name = key;
    node.Decision = std::move(decision);
    nodes_.push_back(std::move(node));
    try {
      index_.Put(upper, uint32_t(nodes_.size() - 1));
    } catch (...) {
      nodes_.pop_back();
      throw;
    }
    added = &nodes_.back();
  });
  return added;
}

void CmBreadthFirstSearch::Clear() {
  Trap(kClear, [&] {
    nodes_.clear();
    index_.Clear();
    level_ = 0;
  });
}

CmBFSItem* CmBreadthFirstSearch::Item(const std::string& key) const {
  const uint32_t* at = index_.Find(KeyOf(key));
  // The nodes are the search's; a caller may mark them.
  return at ? const_cast<CmBFSItem*>(&nodes_[*at]) : nullptr;
}

CmBFSItem* CmBreadthFirstSearch::Item(const automation::Variant& key) const {
  if (key.IsString()) return Item(automation::CStr(key));
  if (!key.IsNumberType()) return nullptr;
  double position = automation::CDbl(key);
  if (position < 1 || position > double(nodes_.size())) return nullptr;
  // The nodes are the search's; a caller may mark them.
  return const_cast<CmBFSItem*>(&nodes_[size_t(automation::CLng(key)) - 1]);
}

int16_t CmBreadthFirstSearch::ItemsAtDepth(int16_t depth) const {
  if (depth < 0 || size_t(depth) >= counts_.size()) automation::Raise(automation::errSubscript);
  return counts_[size_t(depth)];
}

void CmBreadthFirstSearch::Search() {
  Trap(kSearch, [&] {
    if (nodes_.empty()) return;
    CmBFSItem* start = &nodes_.front();
    start->Placed = true;
    start->Visited = true;
    Walk(start);
  });
}

// Visit without recursion: a frame first places and visits the node's
// siblings on its own row, then raises the level and does the same for its
// children. A finished visit leaves the level one above its entry, and the
// visit that called it lowers it again.
void CmBreadthFirstSearch::Walk(CmBFSItem* start) {
  std::vector<Frame> stack;
  size_t top = 0;
  Enter(stack, top, start);
  while (top > 0) {
    Frame& frame = stack[top - 1];
    CmBFSItem* next = nullptr;
    while (!next && frame.queue.Count() > 0) {
      CmBFSItem* candidate = frame.queue.ExitQueue();
      if (!candidate->Visited) next = candidate;
    }
    if (next) {
      Enter(stack, top, next);
      continue;
    }
    if (!frame.children) {
      frame.children = true;
      Trap(kVisit, [&] { RaiseLevel(); });
      FindChildren(frame.node->Name, frame.decision, frame.queue);
      PlaceAll(frame.queue, kPlaceChildren);
      continue;
    }
    --top;
    if (top > 0) --level_;
  }
}

void CmBreadthFirstSearch::Enter(std::vector<Frame>& stack, size_t& top, CmBFSItem* node) {
  node->Visited = true;
  if (top == stack.size()) stack.emplace_back();
  Frame& frame = stack[top++];
  frame.node = node;
  frame.children = false;
  frame.decision.reset();
  FindSiblings(*node, frame.decision, frame.queue);
  PlaceAll(frame.queue, kPlaceSiblings);
}

void CmBreadthFirstSearch::RaiseLevel() {
  if (level_ == std::numeric_limits<int16_t>::max()) automation::Raise(automation::errOverflow);
  ++level_;
  if (level_ > maxDepth_) {
    maxDepth_ = level_;
    if (size_t(maxDepth_) >= counts_.size()) counts_.resize(size_t(maxDepth_) + 11, 0);
  }
}

void CmBreadthFirstSearch::PlaceAll(const CQueue& queue, const char* source) {
  for (CmBFSItem* node : queue) {
    if (node->Placed) continue;
    Trap(source, [&] {
      int16_t& count = counts_.at(size_t(level_));
      if (count == std::numeric_limits<int16_t>::max()) automation::Raise(automation::errOverflow);
      node->Placed = true;
      node->Depth = level_;
      ++count;
    });
  }
}

// The node of a link or group entry: the node of that key, else, for an
// entry that addresses a decision by its number ("!GO 2" to a decision named
// Season), the node of the decision the number addresses.
CmBFSItem* CmBreadthFirstSearch::NodeOf(const std::string& key) const {
  if (CmBFSItem* node = Item(key)) return node;
  if (!decisions_ || key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return nullptr;
  std::shared_ptr<CmDecisionItem> decision = decisions_->Item(automation::Variant(key));
  if (!decision) return nullptr;
  return Item(decision->strID().empty() ? std::to_string(decision->intID()) : decision->strID());
}

// The children and siblings are taken once per visit and used both to place
// and to visit, so an entry that names no node is reported once.
void CmBreadthFirstSearch::FindChildren(const std::string& name,
                                        const std::optional<std::shared_ptr<CmDecisionItem>>& decision, CQueue& queue) {
  queue.Clear();
  Trap(kFindChildren, [&] {
    links_.clear();
    const bool found = ForEachLink(decision ? *decision : DecisionOf(decisions_, name), false,
                                   [this](std::string&& link) { links_.push_back(std::move(link)); });
    if (!found) return;
    for (const std::string& link : links_) {
      std::string key = GetKey(link);
      if (CmBFSItem* node = NodeOf(key)) queue.EnterQueue(node);
      else if (!EndsTheWizard(key)) Trap(kFindChildren, [&] { RaiseNoNode(key); });
    }
  });
}

void CmBreadthFirstSearch::FindSiblings(const CmBFSItem& node, std::optional<std::shared_ptr<CmDecisionItem>>& decision,
                                        CQueue& queue) {
  queue.Clear();
  Trap(kFindSiblings, [&] {
    auto item = node.Decision ? node.Decision : DecisionOf(decisions_, node.Name);
    decision = item;
    if (!item || !item->Group()) return;
    for (const auto& entry : *item->Group()) {
      std::string key = EntryText(entry.item);
      if (key.empty()) continue;
      if (CmBFSItem* found = NodeOf(key)) queue.EnterQueue(found);
      else Trap(kFindSiblings, [&] { RaiseNoNode(key); });
    }
  });
}

}  // namespace designer
