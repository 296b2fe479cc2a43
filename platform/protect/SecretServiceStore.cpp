// The user's key in the desktop's secret service, through libsecret, which
// is loaded at the first use: a program that never keeps a password never
// maps it nor the desktop libraries it brings.
#include <dlfcn.h>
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

// The library's calls used here; all null when it cannot be loaded.
struct SecretLibrary {
  gchar* (*lookup)(const SecretSchema*, GCancellable*, GError**, ...) = nullptr;
  gboolean (*store)(const SecretSchema*, const gchar*, const gchar*, const gchar*, GCancellable*, GError**,
                    ...) = nullptr;
  void (*freePassword)(gchar*) = nullptr;
  void (*freeError)(GError*) = nullptr;
  bool Loaded() const { return lookup && store && freePassword && freeError; }
};

template <class F>
void Bind(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(::dlsym(library, name));
}

const SecretLibrary& Library() {
  static const SecretLibrary library = [] {
    SecretLibrary l;
    // Kept for the process's life, as a library linked to it would be.
    void* handle = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return l;
    Bind(handle, "secret_password_lookup_sync", l.lookup);
    Bind(handle, "secret_password_store_sync", l.store);
    Bind(handle, "secret_password_free", l.freePassword);
    Bind(handle, "g_error_free", l.freeError);
    return l;
  }();
  return library;
}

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
    const SecretLibrary& secret = Library();
    if (!secret.Loaded()) return false;
    GError* error = nullptr;
    gchar* text = secret.lookup(Schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
      secret.freeError(error);
      return false;
    }
    if (!text) return true;  // none stored yet
    auto bytes = FromBase64(text);
    secret.freePassword(text);
    if (!bytes) return false;  // not ours to overwrite
    key = std::move(*bytes);
    return true;
  }

  bool Store(const std::string& key) override {
    if (!SessionBus()) return false;
    const SecretLibrary& secret = Library();
    if (!secret.Loaded()) return false;
    GError* error = nullptr;
    const std::string text = ToBase64(key);
    const gboolean stored = secret.store(Schema(), SECRET_COLLECTION_DEFAULT, "Pathwise password key", text.c_str(),
                                         nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) secret.freeError(error);
    return stored && !error;
  }
};

}  // namespace

std::shared_ptr<KeyStore> SecretServiceStore() { return std::make_shared<SecretService>(); }

}  // namespace protect
