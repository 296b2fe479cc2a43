// Small persistable classes and a factory for the bag's tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "persist/CKeepsack.h"

namespace keepsack::test {

using automation::ObjectPtr;
using automation::Variant;

// Class 5: a name, a count (default 0) and two object slots.
class Node : public automation::Dispatch, public IClassPersistable {
 public:
  Variant Name = Variant("");
  Variant Count = Variant(int32_t(0));
  Variant Child;  // Empty: not written
  Variant Other;
  bool otherFirst = false;  // reads Other before Child
  int reads = 0;

  void WriteProperties(CKeepsack& bag) override {
    bag.WriteProperty("Name", Name);
    bag.WriteProperty("Count", Count, int32_t(0));
    if (!Child.IsEmpty()) bag.WriteProperty("Child", Child);
    if (!Other.IsEmpty()) bag.WriteProperty("Other", Other);
  }
  void ReadProperties(CKeepsack& bag) override {
    ++reads;
    Name = bag.ReadProperty("Name", "");
    Count = bag.ReadProperty("Count", int32_t(0));
    if (otherFirst) Other = bag.ReadProperty("Other", Variant());
    Child = bag.ReadProperty("Child", Variant());
    if (!otherFirst) Other = bag.ReadProperty("Other", Variant());
  }
  int32_t UCID() const override { return 5; }
  std::string ClassName() const override { return "Node"; }
};

// Class 7: stores nothing.
class Blank : public automation::Dispatch, public IClassPersistable {
 public:
  int reads = 0;
  void WriteProperties(CKeepsack&) override {}
  void ReadProperties(CKeepsack&) override { ++reads; }
  int32_t UCID() const override { return 7; }
  std::string ClassName() const override { return "Blank"; }
};

// Class 8: one value under "Value", read back without a default.
class Holder : public automation::Dispatch, public IClassPersistable {
 public:
  Variant Value;
  void WriteProperties(CKeepsack& bag) override { bag.WriteProperty("Value", Value); }
  void ReadProperties(CKeepsack& bag) override { Value = bag.ReadProperty("Value"); }
  int32_t UCID() const override { return 8; }
  std::string ClassName() const override { return "Holder"; }
};

// Class 6: a chain of links.
class Link : public automation::Dispatch, public IClassPersistable {
 public:
  Variant Next;
  void WriteProperties(CKeepsack& bag) override {
    if (!Next.IsEmpty()) bag.WriteProperty("Next", Next);
  }
  void ReadProperties(CKeepsack& bag) override { Next = bag.ReadProperty("Next", Variant()); }
  int32_t UCID() const override { return 6; }
  std::string ClassName() const override { return "Link"; }
};

class Lookup : public IClassLookup {
 public:
  std::map<int32_t, std::function<ObjectPtr()>> makers = {
      {5, [] { return std::make_shared<Node>(); }},
      {6, [] { return std::make_shared<Link>(); }},
      {7, [] { return std::make_shared<Blank>(); }},
      {8, [] { return std::make_shared<Holder>(); }},
  };
  std::vector<ObjectPtr> created;
  ObjectPtr CreateClass(int32_t& lUCID) override {
    auto it = makers.find(lUCID);
    ObjectPtr o = it == makers.end() ? nullptr : it->second();
    if (o) created.push_back(o);
    return o;
  }
};

template <class T>
std::shared_ptr<T> As(const Variant& v) {
  return std::dynamic_pointer_cast<T>(v.IsObject() ? v.Object() : nullptr);
}

// Runs f and gives the error it raised.
inline automation::Error Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  return automation::Error(0, "", "no error");
}

}  // namespace keepsack::test
