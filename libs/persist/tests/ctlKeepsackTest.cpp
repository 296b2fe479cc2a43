#include "persist/ctlKeepsack.h"

#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "gdi/RecordingDeviceContext.h"
#include "persist/Persist.h"

namespace keepsack {
namespace {

TEST(ctlKeepsack, KeepsItsSizeOnEveryResize) {
  ctlKeepsack c;
  c.InitNew();
  EXPECT_EQ(c.Width(), 510);
  EXPECT_EQ(c.Height(), 525);
  c.setWidth(2000);
  EXPECT_EQ(c.Width(), 510);
  EXPECT_EQ(c.Height(), 525);
  c.Move(100, 200, 3000, 40);
  EXPECT_EQ(c.Left(), 100);
  EXPECT_EQ(c.Width(), 510);
  EXPECT_EQ(c.Height(), 525);
  c.Let("Height", 15);
  EXPECT_EQ(c.Height(), 525);
  EXPECT_EQ(c.Width(), 510);
}

TEST(ctlKeepsack, ShowsItsPictureAtTheTopLeftCorner) {
  ctlKeepsack c;
  c.InitNew();
  c.Refresh();
  auto* dc = dynamic_cast<gdi::RecordingDeviceContext*>(c.hDC());
  ASSERT_NE(dc, nullptr);
  int drawn = 0;
  for (const auto& call : dc->Calls()) {
    if (call.name != "Ellipse" && call.name != "Rectangle" && call.name != "Polygon") continue;
    ++drawn;
    for (int64_t v : call.args) {
      EXPECT_GE(v, 0) << call.name;
      EXPECT_LE(v, 32) << call.name;
    }
    for (const auto& p : call.points) EXPECT_TRUE(p.x >= 0 && p.x <= 32 && p.y >= 0 && p.y <= 32);
  }
  EXPECT_GT(drawn, 0);
}

TEST(ctlKeepsack, IsCreatableByItsProgrammaticId) {
  RegisterClasses();
  auto o = automation::CreateObject("vmcKeepsack.ctlKeepsack");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->ClassName(), "ctlKeepsack");
  o->Let("Width", 9000);
  EXPECT_EQ(automation::CSng(o->Get("Width")), 510);
}

}  // namespace
}  // namespace keepsack
