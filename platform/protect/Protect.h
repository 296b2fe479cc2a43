// Per-user protection of small secrets (a stored password): bytes sealed
// with a key of the user's own, which only the same user gets back. The
// key is 32 random bytes kept in the desktop's secret service, made on
// first use; nothing is ever sealed or stored without it.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace protect {

// Where the user's key lives.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // False when the store cannot be read; an empty key when none is stored yet.
  virtual bool Load(std::string& key) = 0;
  virtual bool Store(const std::string& key) = 0;
};

// The desktop's secret service (the per-user keyring the desktop unlocks
// at login); unreachable without a session message bus.
std::shared_ptr<KeyStore> SecretServiceStore();

// The store the functions below use; the secret service until replaced.
// An empty pointer puts the secret service back.
void SetKeyStore(std::shared_ptr<KeyStore> store);

// A key can be had: the store is reachable and holds one or takes a new one.
bool Available();

// "PWP1", a 24-byte nonce and the sealed bytes; nothing when no key can be had.
std::optional<std::string> Protect(const std::string& bytes);
// The bytes back; nothing when they are not in that form or were sealed
// with another key (another user or computer) or changed since.
std::optional<std::string> Unprotect(const std::string& sealed);

// The bytes are in a protected form, ours or the old platform's (its fixed
// blob header), whether or not they can be unprotected here.
bool IsProtectedForm(const std::string& bytes);

// Standard Base64 (RFC 4648 alphabet, with padding, one line).
std::string ToBase64(const std::string& bytes);
// Nothing when the text is not exactly such a Base64 text.
std::optional<std::string> FromBase64(const std::string& text);

}  // namespace protect
