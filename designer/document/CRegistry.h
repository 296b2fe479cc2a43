// One value of the settings store at a time, addressed by a root key, a key
// path (Section) and a value name (Key), always stored as text. No key stays
// open between two calls: every operation opens the settings store, works on
// it and lets it go before it returns.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"

namespace designer {

// The predefined root keys; each is the first part of a key path in the store.
inline constexpr int32_t HKEY_CLASSES_ROOT = int32_t(0x80000000u);
inline constexpr int32_t HKEY_CURRENT_USER = int32_t(0x80000001u);
inline constexpr int32_t HKEY_LOCAL_MACHINE = int32_t(0x80000002u);
inline constexpr int32_t HKEY_USERS = int32_t(0x80000003u);

class CRegistry {
 public:
  // RootKey is HKEY_CURRENT_USER.
  CRegistry();

  // The text of the value Key in the key Section, or Empty (not "") when the
  // key cannot be created, or the value does not exist. A read creates the
  // key path when it is missing. Other failures are reported as
  // "CRegistry.Value(Get)" and give Empty.
  automation::Variant Value();
  // Stores the argument as text: a number in decimal ("1"), a Boolean as
  // "True" or "False". Nothing is written when the store cannot be written;
  // a value that does not convert to text is reported as "CRegistry.Value(Let)".
  void setValue(const automation::Variant& value);

  // The value name, as text; "" names the key's default value.
  automation::Variant Key() const { return automation::Variant(key_); }
  // Any value convertible to text; also creates the key Section. Failures
  // are reported as "CRegistry.Key(Let)".
  void setKey(const automation::Variant& name);

  const std::string& Section() const { return section_; }
  // Stores the path and creates the key. Failures are reported as
  // "CRegistry.Section(Let)".
  void setSection(const std::string& path);

  // Whether the key exists under RootKey; creates nothing and uses neither
  // Section nor Key.
  bool KeyExists(const std::string& path) const;

  int32_t RootKey() const { return rootKey_; }
  void setRootKey(int32_t root) { rootKey_ = root; }

 private:
  std::string key_;
  std::string section_;
  int32_t rootKey_;
};

}  // namespace designer
