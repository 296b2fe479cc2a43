#include "TestHelpers.h"
using namespace structured; using namespace structured::testing;
TEST(Smoke, RoundTrip) {
  ScratchDir d; Root r; std::string f = d.File("a.cfb");
  { auto root = r.CreateCompoundFile(f, 0x11022);
    PutBytes(*root, "small", "hello");
    PutBytes(*root, "big", Pattern(10000, 1));
    auto sub = root->CreateStorage("Sub", 0x1012);
    PutBytes(*sub, "inner", Pattern(5000, 2));
    root->Commit(); }
  auto root = r.OpenCompoundFile(f, 0x10020);
  EXPECT_EQ(GetBytes(*root, "small"), "hello");
  EXPECT_EQ(GetBytes(*root, "big"), Pattern(10000, 1));
  EXPECT_EQ(GetBytes(*root->OpenStorage("Sub", 0x10), "inner"), Pattern(5000, 2));
}
