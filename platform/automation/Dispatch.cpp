#include "automation/Dispatch.h"

#include <mutex>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace automation {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

size_t MemberTable::FoldedHash::operator()(std::string_view s) const noexcept {
  uint64_t h = 14695981039346656037ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(FoldAscii(c))) * 1099511628211ull;
  return size_t(h);
}

bool MemberTable::FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

void MemberTable::add(Member m) {
  size_t i = members_.size();
  byName_[LCase(m.name)].push_back(i);
  byId_[m.id].push_back(i);
  members_.push_back(std::move(m));
}

const Member* MemberTable::pick(const std::vector<size_t>& candidates, MemberKind kind) const {
  MemberKind alt = kind;
  switch (kind) {
    case MemberKind::Method: alt = MemberKind::PropertyGet; break;
    case MemberKind::PropertyGet: alt = MemberKind::Method; break;
    case MemberKind::PropertyLet: alt = MemberKind::PropertySet; break;
    case MemberKind::PropertySet: alt = MemberKind::PropertyLet; break;
  }
  const Member* fallback = nullptr;
  for (size_t i : candidates) {
    if (members_[i].kind == kind) return &members_[i];
    if (members_[i].kind == alt && !fallback) fallback = &members_[i];
  }
  return fallback;
}

const Member* MemberTable::find(std::string_view name, MemberKind kind) const {
  // Only letters outside ASCII need the platform's folding first.
  auto it = IsAscii(name) ? byName_.find(name) : byName_.find(std::string_view(LCase(name)));
  return it == byName_.end() ? nullptr : pick(it->second, kind);
}

const Member* MemberTable::find(DispId id, MemberKind kind) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : pick(it->second, kind);
}

const Variant& Arg(Args& args, size_t i) {
  if (i >= args.size() || args[i].IsMissing()) Raise(errArgNotOptional);
  return args[i];
}

Variant OptArg(const Args& args, size_t i, Variant def) {
  if (i >= args.size() || args[i].IsMissing()) return def;
  return args[i];
}

const MemberTable& Dispatch::Members() const {
  static const MemberTable empty;
  return empty;
}

bool Dispatch::InvokeDynamic(std::string_view, DispId, MemberKind, Args&, Variant&) { return false; }

Variant Dispatch::Invoke(std::string_view name, MemberKind kind, Args& args) {
  if (const Member* m = Members().find(name, kind)) return m->call(*this, args);
  Variant result;
  if (InvokeDynamic(name, 0, kind, args, result)) return result;
  Raise(errNoMember);
}

Variant Dispatch::Invoke(DispId id, MemberKind kind, Args& args) {
  if (const Member* m = Members().find(id, kind)) return m->call(*this, args);
  Variant result;
  if (InvokeDynamic({}, id, kind, args, result)) return result;
  Raise(errNoMember);
}

DispId Dispatch::GetIDOfName(std::string_view name) const {
  for (MemberKind k : {MemberKind::Method, MemberKind::PropertyLet})
    if (const Member* m = Members().find(name, k)) return m->id;
  Raise(errNoMember);
}

bool Dispatch::HasMember(std::string_view name) const {
  return Members().find(name, MemberKind::Method) || Members().find(name, MemberKind::PropertyLet);
}

namespace {
struct ClassRegistry {
  std::mutex mutex;
  std::unordered_map<std::string, Factory> factories;
};
ClassRegistry& Registry() {
  static ClassRegistry r;
  return r;
}
}  // namespace

void RegisterClass(const std::string& progId, Factory factory) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  r.factories[LCase(progId)] = std::move(factory);
}

ObjectPtr CreateObject(const std::string& progId) {
  Factory f;
  {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(LCase(progId));
    if (it == r.factories.end()) Raise(errCantCreate);
    f = it->second;
  }
  ObjectPtr o = f();
  if (!o) Raise(errCantCreate);
  return o;
}

bool IsClassRegistered(const std::string& progId) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  return r.factories.count(LCase(progId)) != 0;
}

void Raise424() { Raise(errObjectRequired); }
void Raise91() { Raise(errObjectNotSet); }

}  // namespace automation
