// Protects or unprotects one text through the real secret service:
//   protect_probe protect TEXT     prints the protected form in Base64
//   protect_probe unprotect BASE64 prints the text, or fails
//   protect_probe available        prints 1 or 0
#include <cstdio>
#include <cstring>
#include <string>

#include "protect/Protect.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "available") == 0) {
    std::puts(protect::Available() ? "1" : "0");
    return 0;
  }
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "protect") == 0) {
    auto sealed = protect::Protect(argv[2]);
    if (!sealed) return 1;
    std::puts(protect::ToBase64(*sealed).c_str());
    return 0;
  }
  if (std::strcmp(argv[1], "unprotect") == 0) {
    auto bytes = protect::FromBase64(argv[2]);
    if (!bytes) return 1;
    auto text = protect::Unprotect(*bytes);
    if (!text) return 1;
    std::puts(text->c_str());
    return 0;
  }
  return 2;
}
