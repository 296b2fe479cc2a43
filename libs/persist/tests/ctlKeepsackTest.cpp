#include "persist/ctlKeepsack.h"

#include <gtest/gtest.h>

namespace keepsack {
namespace {

TEST(ctlKeepsack, KeepsItsSizeOnEveryResize) {
  ctlKeepsack c;
  c.setWidth(2000);
  EXPECT_EQ(c.Width(), 510);
  EXPECT_EQ(c.Height(), 525);
  c.Let("Height", 15);
  EXPECT_EQ(c.Height(), 525);
  EXPECT_EQ(c.Width(), 510);
}

}  // namespace
}  // namespace keepsack
