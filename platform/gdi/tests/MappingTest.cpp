/*
 * Checks how a device context converts between logical and device coordinates, and how clip boxes,
 * text sizes and text rectangles follow that mapping. Each test sets up a RecordingDeviceContext
 * of its own and compares the results with numbers worked out by hand. The map mode is set before
 * the extents, since text mode ignores them.
 */
#include <gtest/gtest.h>

#include "gdi/RecordingDeviceContext.h"

namespace gdi {
namespace {

// World (0..1000, 0..500) with y upwards on a client area of 400 by 200.
void MapWorld(DeviceContext& dc) {
  // SetMapMode returns the mode it replaces, so the context must still be in text mode here. A
  // failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(MM_TEXT, dc.SetMapMode(MM_ANISOTROPIC));
  ASSERT_TRUE(dc.SetViewportOrgEx(0, 200));
  ASSERT_TRUE(dc.SetViewportExtEx(400, -200));
  ASSERT_TRUE(dc.SetWindowExtEx(1000, 500));
  ASSERT_TRUE(dc.SetWindowOrgEx(0, 0));
}

TEST(Mapping, AnisotropicMapsTheWorldOntoTheClientArea) {
  RecordingDeviceContext dc({400, 200});
  MapWorld(dc);
  struct Case {
    Point logical, device;
  };
  // Device x is 0.4 x and device y is 200 - 0.4 y, so logical y 1 gives 199.6, which rounds to
  // 200.
  const Case cases[] = {
      {{0, 0}, {0, 200}},       {{1000, 500}, {400, 0}}, {{500, 250}, {200, 100}},
      {{-250, 0}, {-100, 200}}, {{1, 1}, {0, 200}},      {{2, 2}, {1, 199}},  // 0.4 and 0.8 rounded to the nearest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.device, dc.LPtoDP(c.logical)) << c.logical.x << "," << c.logical.y;
  }
  Point points[] = {{0, 200}, {400, 0}, {200, 100}};
  ASSERT_TRUE(dc.DPtoLP(points, 3));
  EXPECT_EQ((Point{0, 0}), points[0]);
  EXPECT_EQ((Point{1000, 500}), points[1]);
  EXPECT_EQ((Point{500, 250}), points[2]);
  Rect box;
  ASSERT_TRUE(dc.GetClipBox(box));
  // Device row 0 is logical y 500, yet the box comes back ordered, with the smaller y as top.
  EXPECT_EQ((Rect{0, 0, 1000, 500}), box);
}

TEST(Mapping, OriginsShiftAndExtentsScaleBothWays) {
  RecordingDeviceContext dc({400, 200});
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrgEx(-300, 100);
  // The extents divide evenly, 6/3 = 2 and -14/7 = -2, so nothing is rounded and each point
  // survives the round trip exactly: (17, -5) goes to (644, 230) and back.
  dc.SetWindowExtEx(3, 7);
  dc.SetViewportOrgEx(10, 20);
  dc.SetViewportExtEx(6, -14);
  EXPECT_EQ((Point{-300, 100}), dc.GetWindowOrgEx());
  EXPECT_EQ((Size{3, 7}), dc.GetWindowExtEx());
  EXPECT_EQ((Size{6, -14}), dc.GetViewportExtEx());
  for (Point p : {Point{-300, 100}, Point{0, 0}, Point{17, -5}, Point{1000, 2000}}) {
    const Point d = dc.LPtoDP(p);
    EXPECT_EQ((Point{(p.x + 300) * 2 + 10, (p.y - 100) * -2 + 20}), d);
    EXPECT_EQ(p, dc.DPtoLP(d));
  }
}

TEST(Mapping, ExtentsCountOnlyInAnisotropicMode) {
  RecordingDeviceContext dc({400, 200});
  EXPECT_TRUE(dc.SetWindowExtEx(1000, 500));  // ignored in text mode
  dc.SetWindowOrgEx(5, 5);
  EXPECT_EQ((Size{1, 1}), dc.GetWindowExtEx());
  // The window origin does count in text mode: 10 - 5 and 20 - 5.
  EXPECT_EQ((Point{5, 15}), dc.LPtoDP(Point{10, 20}));

  EXPECT_EQ(0, dc.SetMapMode(7));  // not supported
  EXPECT_EQ(MM_TEXT, dc.GetMapMode());
  dc.SetMapMode(MM_ANISOTROPIC);
  EXPECT_FALSE(dc.SetWindowExtEx(0, 5));
  EXPECT_FALSE(dc.SetViewportExtEx(5, 0));
  // Neither the extents given in text mode nor the refused zero ones have left a trace.
  EXPECT_EQ((Size{1, 1}), dc.GetWindowExtEx());
  EXPECT_EQ(MM_ANISOTROPIC, dc.SetMapMode(MM_TEXT));
}

TEST(Mapping, HugeCoordinatesStayInRange) {
  RecordingDeviceContext dc({400, 200});
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExtEx(1, 1);
  dc.SetViewportExtEx(1000, 1000);
  dc.SetViewportOrgEx(INT32_MAX, INT32_MIN);
  // Both results lie far outside 32 bits and must stop at the limits instead of wrapping round.
  const Point d = dc.LPtoDP(Point{INT32_MAX, INT32_MIN});
  EXPECT_EQ(INT32_MAX, d.x);
  EXPECT_EQ(INT32_MIN, d.y);
}

TEST(Mapping, TextIsMeasuredInLogicalUnits) {
  RecordingDeviceContext dc({400, 200});
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExtEx(200, 200);
  dc.SetViewportExtEx(100, -100);
  std::vector<int32_t> extents;
  Size size;
  dc.GetTextExtentExPoint("ab", -1, nullptr, &extents, size);
  // Two logical units a pixel turn 7 pixels a character into 14; the size stays positive although
  // y is flipped.
  EXPECT_EQ((std::vector<int32_t>{14, 28}), extents);
  EXPECT_EQ((Size{28, 26}), size);
}

TEST(Mapping, TextRectangleWithYUpwards) {
  RecordingDeviceContext dc({100, 100});
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExtEx(100, 100);
  dc.SetViewportExtEx(100, -100);
  dc.SetViewportOrgEx(0, 100);
  Rect rect{10, 90, 90, 10};  // top is the upper edge, the larger y
  EXPECT_EQ(13, dc.DrawTextEx("ab", rect, DT_CALCRECT | DT_SINGLELINE));
  // The bottom lies below the top, at 90 - 13 = 77.
  EXPECT_EQ((Rect{10, 90, 24, 77}), rect);
  Rect box{10, 90, 90, 10};
  dc.DrawText("ab", box, DT_WORDBREAK);
  // Index 1, because the measuring call was recorded too; logical top 90 is device row 100 - 90.
  EXPECT_EQ((Point{10, 10}), dc.CallsNamed("DrawTextEx").at(1).lines.at(0).origin);  // device pixels
}

TEST(Mapping, ExtentsRoundToTheNearestLogicalUnit) {
  RecordingDeviceContext dc({400, 200});
  MapWorld(dc);
  EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSY));
  EXPECT_EQ(400, dc.GetDeviceCaps(HORZRES));
  EXPECT_EQ(200, dc.GetDeviceCaps(VERTRES));
  Size size;
  dc.GetTextExtentPoint32("a", size);  // 7 by 13 pixels at 2.5 units a pixel
  // 17.5 and 32.5 both round up.
  EXPECT_EQ((Size{18, 33}), size);
}

}  // namespace
}  // namespace gdi
