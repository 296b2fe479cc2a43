// The layout of a design rebuilt from its rules text: a walk from the first
// decision along the decisions shown with each one (same row) and the
// decisions it leads to (next row), giving every decision it reaches a row
// and counting the decisions of each row.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Variant.h"
#include "document/CQueue.h"
#include "document/CmBFSItem.h"
#include "model/KeyedIndex.h"

namespace designer {

class CmDecisionItem;
class CmDecisionManager;

class CmBreadthFirstSearch {
 public:
  // The nodes' decisions are looked up by name in decisions.
  explicit CmBreadthFirstSearch(CmDecisionManager* decisions);

  // Appends a node named key and gives it. A key already present, in any
  // case, is reported, nothing is added and nullptr is given. The decision,
  // when given, must be the one the manager gives for key.
  CmBFSItem* add(const std::string& key, std::shared_ptr<CmDecisionItem> decision = nullptr);
  // Empties the node list and sets the current level to 0; MaxDepth and the
  // counts stay.
  void Clear();
  // Room for n more nodes in the name index without growing it.
  void Reserve(size_t n) { index_.Reserve(index_.Size() + n); }
  // Walks from the first node added: it is placed and visited at depth 0
  // without being counted. An entry that names no node, and without a
  // decision manager each lookup (error 91), is reported and passed over.
  // Nothing happens without nodes.
  void Search();
  // The node of the key in any case, or for a number the node at that
  // 1-based position; nullptr when there is none.
  CmBFSItem* Item(const automation::Variant& key) const;
  CmBFSItem* Item(const std::string& key) const;
  CmBFSItem* Item(const char* key) const { return Item(std::string(key)); }
  int16_t Count() const { return int16_t(nodes_.size()); }
  int16_t MaxDepth() const { return maxDepth_; }
  // The number of nodes placed at the depth; raises 9 for a depth outside
  // the counts (0 to at least MaxDepth).
  int16_t ItemsAtDepth(int16_t depth) const;

 private:
  // The node of a link or group entry, also when it gives a decision's number.
  CmBFSItem* NodeOf(const std::string& key) const;
  // One Visit in progress, kept on the walk's own stack.
  struct Frame {
    CmBFSItem* node = nullptr;
    CQueue queue;
    bool children = false;
    // The node's decision as its siblings were found, when it was looked up.
    std::optional<std::shared_ptr<CmDecisionItem>> decision;
  };
  void Walk(CmBFSItem* start);
  // Visits the node in stack[top], which grows when it has no frame there;
  // frames above the top keep the room of their queues.
  void Enter(std::vector<Frame>& stack, size_t& top, CmBFSItem* node);
  void RaiseLevel();
  // Each fills the queue anew. The decision, when known, saves looking it up
  // by name again.
  void FindChildren(const std::string& name, const std::optional<std::shared_ptr<CmDecisionItem>>& decision,
                    CQueue& queue);
  void FindSiblings(const CmBFSItem& node, std::optional<std::shared_ptr<CmDecisionItem>>& decision, CQueue& queue);
  void PlaceAll(const CQueue& queue, const char* source);

  CmDecisionManager* decisions_;
  // A deque keeps the nodes where they are as it grows.
  std::deque<CmBFSItem> nodes_;
  // Each node's position by its key in upper case.
  KeyedIndex<uint32_t> index_;
  int16_t level_ = 0;
  int16_t maxDepth_ = 0;
  std::vector<int16_t> counts_;
  // A decision's link names, kept for their room.
  std::vector<std::string> links_;
};

}  // namespace designer
