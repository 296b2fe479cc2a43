// Late binding: a class declares its members once in a table (name, dispatch
// id, kind) and answers calls by member name, in any letter case, or by id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Variant.h"

namespace automation {

using DispId = int32_t;
constexpr DispId DISPID_VALUE = 0;
constexpr DispId DISPID_NEWENUM = -4;

enum class MemberKind { Method, PropertyGet, PropertyLet, PropertySet };

// Arguments of a late-bound call, in order; every argument is by reference,
// so a member may assign to it. For Let and Set the value is the last one.
using Args = std::vector<Variant>;

class Dispatch;

struct Member {
  std::string name;
  DispId id;
  MemberKind kind;
  std::function<Variant(Dispatch&, Args&)> call;
};

class MemberTable {
 public:
  MemberTable() = default;
  void add(Member m);
  // Exact kind first; a get finds a method and a method a get; a let finds a set
  // and a set a let. nullptr when there is none.
  const Member* find(std::string_view name, MemberKind kind) const;
  const Member* find(DispId id, MemberKind kind) const;
  const std::vector<Member>& members() const { return members_; }

 private:
  // Names are kept lower-case; a name looked up is folded as it is hashed
  // and compared, so a look-up allocates nothing.
  struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  const Member* pick(const std::vector<size_t>& candidates, MemberKind kind) const;
  std::vector<Member> members_;
  std::unordered_map<std::string, std::vector<size_t>, FoldedHash, FoldedEqual> byName_;
  std::unordered_map<DispId, std::vector<size_t>> byId_;
};

// Builds the member table of class T with typed lambdas:
//   static const MemberTable t = MemberBuilder<Foo>().get("Name", 1, ...).build();
template <class T>
class MemberBuilder {
 public:
  using Fn = std::function<Variant(T&, Args&)>;
  MemberBuilder& method(std::string name, DispId id, Fn f) {
    return add(std::move(name), id, MemberKind::Method, std::move(f));
  }
  MemberBuilder& get(std::string name, DispId id, Fn f) {
    return add(std::move(name), id, MemberKind::PropertyGet, std::move(f));
  }
  MemberBuilder& let(std::string name, DispId id, Fn f) {
    return add(std::move(name), id, MemberKind::PropertyLet, std::move(f));
  }
  MemberBuilder& set(std::string name, DispId id, Fn f) {
    return add(std::move(name), id, MemberKind::PropertySet, std::move(f));
  }
  // Keeps the members of a base class's table.
  MemberBuilder& inherit(const MemberTable& base) {
    for (const auto& m : base.members()) table_.add(m);
    return *this;
  }
  MemberTable build() { return std::move(table_); }

 private:
  MemberBuilder& add(std::string name, DispId id, MemberKind kind, Fn f) {
    table_.add(Member{std::move(name), id, kind,
                      [f = std::move(f)](Dispatch& self, Args& a) { return f(static_cast<T&>(self), a); }});
    return *this;
  }
  MemberTable table_;
};

// An argument, or error 449 "Argument not optional" when it is missing.
const Variant& Arg(Args& args, size_t i);
// An optional argument: the given one, or def when it is absent or Missing.
Variant OptArg(const Args& args, size_t i, Variant def = Variant());

class Dispatch : public std::enable_shared_from_this<Dispatch> {
 public:
  virtual ~Dispatch() = default;

  // The class's table; a class without late-bound members has an empty one.
  virtual const MemberTable& Members() const;
  // The class name as the platform's TypeName gives it.
  virtual std::string ClassName() const { return "Object"; }

  // Raises 438 when the object has no such member.
  Variant Invoke(std::string_view name, MemberKind kind, Args& args);
  Variant Invoke(DispId id, MemberKind kind, Args& args);
  DispId GetIDOfName(std::string_view name) const;
  bool HasMember(std::string_view name) const;

  // Shorthands of late-bound calls.
  template <class... A>
  Variant Call(std::string_view name, A&&... a) {
    Args args{Variant(std::forward<A>(a))...};
    return Invoke(name, MemberKind::Method, args);
  }
  template <class... A>
  Variant Get(std::string_view name, A&&... a) {
    Args args{Variant(std::forward<A>(a))...};
    return Invoke(name, MemberKind::PropertyGet, args);
  }
  void Let(std::string_view name, Variant value) {
    Args args{std::move(value)};
    Invoke(name, MemberKind::PropertyLet, args);
  }
  void SetRef(std::string_view name, Variant object) {
    Args args{std::move(object)};
    Invoke(name, MemberKind::PropertySet, args);
  }

 protected:
  // Hook for classes that answer members outside their table (proxies);
  // returns false when it does not know the member.
  virtual bool InvokeDynamic(std::string_view name, DispId id, MemberKind kind, Args& args, Variant& result);
};

// Creation by programmatic identifier ("Library.Class"), from a registry that
// each library fills. Identifiers compare without regard to case.
using Factory = std::function<ObjectPtr()>;
void RegisterClass(const std::string& progId, Factory factory);
// Raises 429 "ActiveX component can't create object" for an unknown identifier.
ObjectPtr CreateObject(const std::string& progId);
bool IsClassRegistered(const std::string& progId);

[[noreturn]] void Raise424();
[[noreturn]] void Raise91();

// The object held by a Variant, cast to T; 424 when it holds no object of T,
// 91 when it is Nothing.
template <class T>
std::shared_ptr<T> ObjectAs(const Variant& v) {
  if (!v.IsObject()) Raise424();
  if (!v.Object()) Raise91();
  auto p = std::dynamic_pointer_cast<T>(v.Object());
  if (!p) Raise424();
  return p;
}

}  // namespace automation
