#include "document/CRegistry.h"

#include <optional>

#include "automation/Conversions.h"
#include "model/ErrorReporter.h"
#include "registry/Store.h"

namespace designer {

namespace {

constexpr const char* kValueGet = "CRegistry.Value(Get)";
constexpr const char* kValueLet = "CRegistry.Value(Let)";
constexpr const char* kKeyLet = "CRegistry.Key(Let)";
constexpr const char* kSectionLet = "CRegistry.Section(Let)";

// The store's name of a root key; nothing for one that is not predefined.
std::optional<std::string> RootName(int32_t root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: return std::nullopt;
  }
}

// The full store path of a key below a root, or nothing.
std::optional<std::string> FullPath(int32_t root, const std::string& path) {
  auto name = RootName(root);
  if (!name) return std::nullopt;
  return *name + "\\" + path;
}

// Opens the key, creating it and the missing keys on its path; false when
// that cannot be done.
bool CreateOrOpen(registry::Store& store, const std::optional<std::string>& key) {
  if (!key) return false;
  return store.KeyExists(*key) || store.CreateKey(*key);
}

}  // namespace

CRegistry::CRegistry() : rootKey_(HKEY_CURRENT_USER) {}

automation::Variant CRegistry::Value() {
  automation::Variant result;
  Trap(kValueGet, [&] {
    registry::Store store;
    auto key = FullPath(rootKey_, section_);
    if (!CreateOrOpen(store, key)) return;
    if (auto text = store.Value(*key, key_)) result = automation::Variant(*text);
  });
  return result;
}

void CRegistry::setValue(const automation::Variant& value) {
  Trap(kValueLet, [&] {
    const std::string text = automation::CStr(value);
    registry::Store store;
    auto key = FullPath(rootKey_, section_);
    if (!CreateOrOpen(store, key)) return;
    store.SetValue(*key, key_, text);
  });
}

void CRegistry::setKey(const automation::Variant& name) {
  Trap(kKeyLet, [&] {
    key_ = automation::CStr(name);
    registry::Store store;
    CreateOrOpen(store, FullPath(rootKey_, section_));
  });
}

void CRegistry::setSection(const std::string& path) {
  Trap(kSectionLet, [&] {
    section_ = path;
    registry::Store store;
    CreateOrOpen(store, FullPath(rootKey_, section_));
  });
}

bool CRegistry::KeyExists(const std::string& path) const {
  auto key = FullPath(rootKey_, path);
  if (!key) return false;
  // A predefined root key always exists.
  if (registry::NormalPath(path).empty()) return true;
  registry::Store store;
  return store.KeyExists(*key);
}

}  // namespace designer
