/*
 * Seals byte strings with libsodium's secretbox under one key from a KeyStore, opens them again,
 * and turns bytes into Base64 text and back. Protect and Unprotect fetch the key through Key on
 * each call, so a store set by SetKeyStore counts from the next call on; Protect may create a key,
 * Unprotect does not. The store pointer is shared state guarded by gMutex; the Base64 functions
 * need neither key nor libsodium.
 */
#include "Protect.h"

#include <sodium.h>

#include <array>
#include <mutex>

namespace protect {

namespace {

constexpr char kMagic[] = "PWP1";
constexpr size_t kMagicSize = 4;
constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// A sealed form is magic, nonce, tag and ciphertext, 4 + 24 + 16 = 44 bytes more than it holds.
constexpr size_t kMacSize = crypto_secretbox_MACBYTES;

// The old platform's protected blobs: version 1, then its provider's id.
constexpr std::array<unsigned char, 20> kForeignHeader = {0x01, 0x00, 0x00, 0x00, 0xD0, 0x8C, 0x9D, 0xDF, 0x01, 0x15,
                                                          0xD1, 0x11, 0x8C, 0x7A, 0x00, 0xC0, 0x4F, 0xC2, 0x97, 0xEB};

std::mutex gMutex;
std::shared_ptr<KeyStore> gStore;

// Returned by value: the caller's share keeps its store alive when SetKeyStore swaps gStore
// meanwhile.
std::shared_ptr<KeyStore> Store() {
  std::lock_guard lock(gMutex);
  if (!gStore) gStore = SecretServiceStore();
  return gStore;
}

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The user's key, made and stored on first use.
std::optional<std::string> Key(bool create) {
  if (!SodiumReady()) return std::nullopt;
  auto store = Store();
  std::string key;
  // A store that cannot be read may still hold a key: never replace it then.
  if (!store || !store->Load(key)) return std::nullopt;
  if (!key.empty()) {
    // secretbox reads exactly this many key bytes without being told the length, so no other size
    // may pass.
    if (key.size() == kKeySize) return key;
    return std::nullopt;  // a damaged key is not replaced either: what it sealed would be lost
  }
  // Unprotect comes this way: a fresh key could open nothing that was sealed before.
  if (!create) return std::nullopt;
  key.assign(kKeySize, '\0');
  randombytes_buf(key.data(), key.size());
  std::string kept;
  // Read back, so a store that keeps nothing does not seal with a lost key.
  if (!store->Store(key) || !store->Load(kept) || kept != key) return std::nullopt;
  return key;
}

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

void SetKeyStore(std::shared_ptr<KeyStore> store) {
  std::lock_guard lock(gMutex);
  gStore = std::move(store);
}

// Not a mere query: with an empty store it makes and stores the key.
bool Available() { return Key(true).has_value(); }

std::optional<std::string> Protect(const std::string& bytes) {
  auto key = Key(true);
  if (!key) return std::nullopt;
  std::string sealed(kMagicSize + kNonceSize + kMacSize + bytes.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  std::copy(kMagic, kMagic + kMagicSize, sealed.begin());
  // A new random nonce for each seal: repeating one under the same key would expose how two texts
  // differ.
  randombytes_buf(out + kMagicSize, kNonceSize);
  if (crypto_secretbox_easy(out + kMagicSize + kNonceSize, Bytes(bytes), bytes.size(), out + kMagicSize, Bytes(*key)) !=
      0)
    return std::nullopt;
  sodium_memzero(key->data(), key->size());
  return sealed;
}

std::optional<std::string> Unprotect(const std::string& sealed) {
  // The length is checked first because the subtraction below is unsigned and would wrap on a
  // shorter input.
  if (sealed.size() < kMagicSize + kNonceSize + kMacSize || sealed.compare(0, kMagicSize, kMagic) != 0)
    return std::nullopt;
  auto key = Key(false);
  if (!key) return std::nullopt;
  const auto* in = Bytes(sealed);
  std::string bytes(sealed.size() - kMagicSize - kNonceSize - kMacSize, '\0');
  // The length passed includes the tag: of 54 sealed bytes, 26 go in and 10 come out. A tag that
  // does not fit makes the call fail.
  const int failed =
      crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(bytes.data()), in + kMagicSize + kNonceSize,
                                 sealed.size() - kMagicSize - kNonceSize, in + kMagicSize, Bytes(*key));
  // Wiped before the result is looked at, so a failed opening clears the key too.
  sodium_memzero(key->data(), key->size());
  if (failed != 0) return std::nullopt;
  return bytes;
}

bool IsProtectedForm(const std::string& bytes) {
  if (bytes.size() >= kMagicSize + kNonceSize + kMacSize && bytes.compare(0, kMagicSize, kMagic) == 0) return true;
  return bytes.size() > kForeignHeader.size() && std::equal(kForeignHeader.begin(), kForeignHeader.end(), Bytes(bytes));
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string ToBase64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  const auto* in = Bytes(bytes);
  size_t i = 0;
  // "foo" is 0x666F6F, cut into 25, 38, 61, 47, which gives "Zm9v".
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
    for (int shift : {18, 12, 6, 0}) text += kAlphabet[(v >> shift) & 63];
  }
  // One or two bytes left over are filled up with zero bits: "f" gives 25 and 32, then two '=', so
  // "Zg==".
  if (const size_t rest = bytes.size() - i) {
    const unsigned v = in[i] << 16 | (rest == 2 ? in[i + 1] << 8 : 0);
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only in the last group; elsewhere '=' has no value and the text is refused.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (pad == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is no padding
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const int d = k >= 4 - pad ? 0 : value(text[i + k]);
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<unsigned>(d);
    }
    // Padding must follow bits that are zero, or two texts would give one result.
    if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF))) return std::nullopt;
    bytes += static_cast<char>(v >> 16);
    if (pad < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(v & 0xFF);
  }
  return bytes;
}

}  // namespace protect
