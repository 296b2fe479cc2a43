// The user's key in the desktop's secret service, through libsecret.
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

#include "Protect.h"

namespace protect {

namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.pathwise.Protect";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

constexpr const char* kPurpose = "password key";

// Without a session bus the library would try to start one for itself.
bool SessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

class SecretService final : public KeyStore {
 public:
  bool Load(std::string& key) override {
    key.clear();
    if (!SessionBus()) return false;
    GError* error = nullptr;
    gchar* text = secret_password_lookup_sync(Schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
      g_error_free(error);
      return false;
    }
    if (!text) return true;  // none stored yet
    auto bytes = FromBase64(text);
    secret_password_free(text);
    if (!bytes) return false;  // not ours to overwrite
    key = std::move(*bytes);
    return true;
  }

  bool Store(const std::string& key) override {
    if (!SessionBus()) return false;
    GError* error = nullptr;
    const std::string text = ToBase64(key);
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Pathwise password key",
                                                       text.c_str(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) g_error_free(error);
    return stored && !error;
  }
};

}  // namespace

std::shared_ptr<KeyStore> SecretServiceStore() { return std::make_shared<SecretService>(); }

}  // namespace protect
