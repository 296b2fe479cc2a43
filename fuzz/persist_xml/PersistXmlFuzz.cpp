// Persister XML from a stream: the bag's two readers side by side, the bag's
// reading, then the rebuild of the graph through a small class factory, then
// a store of what came back, through the document and straight into text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "automation/Collection.h"
#include "automation/Error.h"
#include "persist/CKeepsack.h"
#include "persist/KeepsackDocument.h"
#include "scripting/Dictionary.h"

namespace {

using automation::ObjectPtr;
using automation::Variant;
using keepsack::CKeepsack;
using keepsack::KeepsackDocument;

// Class 5 reads everything with defaults, class 6 one value without.
class Thing : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  explicit Thing(int32_t id) : id_(id) {}
  Variant values[4];
  void WriteProperties(CKeepsack& bag) override {
    if (id_ == 6) {
      bag.WriteProperty("Next", values[0]);
      return;
    }
    bag.WriteProperty("Name", values[0], "");
    bag.WriteProperty("Count", values[1], int32_t(0));
    bag.WriteProperty("Child", values[2], Variant());
    bag.WriteProperty("Items", values[3], Variant());
  }
  void ReadProperties(CKeepsack& bag) override {
    if (id_ == 6) {
      values[0] = bag.ReadProperty("Next");
      return;
    }
    values[0] = bag.ReadProperty("Name", "");
    values[1] = bag.ReadProperty("Count", int32_t(0));
    values[2] = bag.ReadProperty("Child", Variant());
    values[3] = bag.ReadProperty("Items", Variant());
  }
  int32_t UCID() const override { return id_; }

 private:
  int32_t id_;
};

class Factory : public keepsack::IClassLookup {
 public:
  std::vector<ObjectPtr> made;
  ObjectPtr CreateClass(int32_t& lUCID) override {
    if (lUCID != 5 && lUCID != 6) return nullptr;
    made.push_back(std::make_shared<Thing>(lUCID));
    return made.back();
  }
};

// Rebuilt graphs may hold cycles; empty every object reachable from the roots.
void Dismantle(std::vector<Variant> roots) {
  std::unordered_set<const automation::Dispatch*> seen;
  std::vector<ObjectPtr> all;
  while (!roots.empty()) {
    Variant v = std::move(roots.back());
    roots.pop_back();
    if (!v.IsObject() || !v.Object() || !seen.insert(v.Object().get()).second) continue;
    all.push_back(v.Object());
    if (auto t = std::dynamic_pointer_cast<Thing>(v.Object()))
      for (const Variant& x : t->values) roots.push_back(x);
    if (auto c = std::dynamic_pointer_cast<automation::Collection>(v.Object()))
      for (const auto& e : *c) roots.push_back(e.item);
    if (auto d = std::dynamic_pointer_cast<scripting::Dictionary>(v.Object()))
      for (const auto& e : *d) {
        roots.push_back(e.key);
        roots.push_back(e.item);
      }
  }
  for (const ObjectPtr& o : all) {
    if (auto t = std::dynamic_pointer_cast<Thing>(o))
      for (Variant& x : t->values) x = Variant();
    if (auto c = std::dynamic_pointer_cast<automation::Collection>(o)) c->Clear();
    if (auto d = std::dynamic_pointer_cast<scripting::Dictionary>(o)) d->RemoveAll();
  }
}

// The written text and every element's line.
std::string Described(const KeepsackDocument& doc) {
  std::string out;
  std::vector<KeepsackDocument::Id> stack{doc.Root()};
  while (!stack.empty()) {
    const KeepsackDocument::Id n = stack.back();
    stack.pop_back();
    if (doc.KindOf(n) != KeepsackDocument::Kind::Element) continue;
    out += std::to_string(doc.Line(n)) + " ";
    for (KeepsackDocument::Id c = doc.FirstChild(n); c != KeepsackDocument::kNone; c = doc.Next(c)) stack.push_back(c);
  }
  doc.Write(out);
  return out;
}

// The quick reader takes only what the validating parser takes, and reads it alike.
void CompareReaders(const std::string& text) {
  std::string copy = text;
  auto quick = KeepsackDocument::ReadQuick(copy, 0, keepsack::kMaxNesting);
  if (!quick) {
    if (copy != text) __builtin_trap();
    return;
  }
  auto validated = KeepsackDocument::ReadValidated(text, keepsack::kMaxNesting);
  const auto* parsed = std::get_if<KeepsackDocument>(&validated);
  if (!parsed || Described(*quick) != Described(*parsed)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CompareReaders(text);
  auto factory = std::make_shared<Factory>();
  CKeepsack bag;
  bag.setClassLookup(factory);
  try {
    bag.setContents(text);
  } catch (const automation::Error&) {
    if (bag.Initialized()) __builtin_trap();
    return 0;
  }
  // What the bag holds, it writes in a form it reads again.
  std::string again = bag.Contents();
  try {
    bag.setContents(again);
  } catch (const automation::Error&) {
    __builtin_trap();
  }
  std::vector<Variant> roots;
  for (const char* name : {"", "ROOT"}) {
    try {
      ObjectPtr root = bag.Restore(name);
      roots.push_back(Variant(root));
      CKeepsack out;
      out.Store(root, name);
      std::string stored = out.Contents();
      CKeepsack in;
      try {
        in.setContents(stored);
      } catch (const automation::Error&) {
        __builtin_trap();
      }
      // Written as the graph is walked, the text is the same.
      try {
        if (CKeepsack().StoreContents(root, name) != stored) __builtin_trap();
      } catch (const automation::Error&) {
        __builtin_trap();
      }
    } catch (const automation::Error&) {}
  }
  for (const ObjectPtr& o : factory->made) roots.push_back(Variant(o));
  Dismantle(std::move(roots));
  return 0;
}
