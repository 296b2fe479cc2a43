/*
 * Checks sealing, opening, recognising and Base64 against a key store in memory, so no desktop
 * keyring is needed. Each fixture test starts with an empty MemoryStore, plugged in before its
 * body runs; the tests then turn its switches or swap the store to act out a failing keyring or
 * another user. The Base64 and header tests use no store.
 */
#include <gtest/gtest.h>

#include "protect/Protect.h"

namespace {

// A key store in memory, that can be made unreadable or unwritable.
struct MemoryStore : protect::KeyStore {
  std::string key;
  // With keeps = false the store reports success but drops the key, which only reading it back
  // finds out.
  bool readable = true, writable = true, keeps = true;
  int stores = 0;
  bool Load(std::string& out) override {
    if (!readable) return false;
    out = key;
    return true;
  }
  bool Store(const std::string& k) override {
    ++stores;
    if (!writable) return false;
    if (keeps) key = k;
    return true;
  }
};

class Protect : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  void SetUp() override { protect::SetKeyStore(store); }
  // The setting is global: null brings the default store back for whatever runs next.
  void TearDown() override { protect::SetKeyStore(nullptr); }
};

TEST_F(Protect, ABlobComesBackWithTheKeyItWasSealedWithAndNeverShowsTheBytes) {
  const std::string password = "hunter2 \x01\xff";
  auto sealed = protect::Protect(password);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->substr(0, 4), "PWP1");
  // Magic, nonce and tag, then as many bytes as the password: 44 + 10 = 54.
  EXPECT_EQ(sealed->size(), 4 + 24 + 16 + password.size());
  EXPECT_EQ(sealed->find("hunter2"), std::string::npos);
  EXPECT_EQ(store->key.size(), 32u);
  EXPECT_EQ(protect::Unprotect(*sealed), password);
  EXPECT_TRUE(protect::IsProtectedForm(*sealed));

  // The key is made once and reused; each seal has its own nonce.
  auto second = protect::Protect(password);
  EXPECT_EQ(store->stores, 1);
  EXPECT_NE(*second, *sealed);
  EXPECT_EQ(protect::Unprotect(*second), password);
  EXPECT_EQ(protect::Unprotect(*protect::Protect("")), "");
}

TEST_F(Protect, ABlobOfAnotherKeyAChangedOneOrNoBlobGivesNothing) {
  auto sealed = *protect::Protect("secret");
  std::string changed = sealed;
  changed.back() ^= 1;
  std::string otherNonce = sealed;
  // Bytes 4 to 27 hold the nonce, so this hits it; the other change hits the last byte of the
  // ciphertext.
  otherNonce[10] ^= 1;
  for (const std::string& bad :
       {changed, otherNonce, sealed.substr(0, 43), std::string("PWP1"), std::string("secret"), std::string()})
    EXPECT_FALSE(protect::Unprotect(bad)) << bad.size();

  // Another user's key: the blob is in protected form but does not open here.
  auto other = std::make_shared<MemoryStore>();
  protect::SetKeyStore(other);
  EXPECT_FALSE(protect::Unprotect(sealed));
  EXPECT_TRUE(protect::IsProtectedForm(sealed));
  // Unprotecting makes no key.
  EXPECT_EQ(other->stores, 0);
}

TEST_F(Protect, WithoutAKeyNothingIsSealedAndAnUnreadableKeyIsNeverReplaced) {
  store->readable = false;
  EXPECT_FALSE(protect::Available());
  EXPECT_FALSE(protect::Protect("secret"));
  EXPECT_EQ(store->stores, 0);

  // The unary plus turns each lambda into a plain function pointer, giving the list a single type.
  for (auto setup : {+[](MemoryStore& s) { s.writable = false; }, +[](MemoryStore& s) { s.keeps = false; },
                     +[](MemoryStore& s) { s.key = "short"; }}) {
    *store = MemoryStore{};
    setup(*store);
    EXPECT_FALSE(protect::Available());
    EXPECT_FALSE(protect::Protect("secret"));
  }
  // Left by the last setup: a key of the wrong length is refused, not overwritten.
  EXPECT_EQ(store->key, "short");
}

TEST(ProtectedForm, TheOldPlatformsBlobHeaderCountsAsProtected) {
  // The length is given because the header has zero bytes, where a C string would end.
  const std::string header("\x01\x00\x00\x00\xD0\x8C\x9D\xDF\x01\x15\xD1\x11\x8C\x7A\x00\xC0\x4F\xC2\x97\xEB", 20);
  EXPECT_TRUE(protect::IsProtectedForm(header + "rest of the blob"));
  EXPECT_FALSE(protect::IsProtectedForm(header));
  EXPECT_FALSE(protect::IsProtectedForm("a clear password"));
  EXPECT_FALSE(protect::IsProtectedForm("PWP1 too short"));
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabetAndRefusesAnythingElse) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(protect::ToBase64(bytes), text);
    EXPECT_EQ(protect::FromBase64(text), bytes) << text;
  }
  // Wrong lengths, '=' outside the final padding, characters of another alphabet, and "Zh==",
  // whose h is 33 and leaves a 1 among the four bits that must be zero.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9=v", "Zm 9v", "Zg==Zg==", "-_8=", "Zm8\r\n"})
    EXPECT_FALSE(protect::FromBase64(bad)) << bad;
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(protect::FromBase64(protect::ToBase64(all)), all);
}

}  // namespace
