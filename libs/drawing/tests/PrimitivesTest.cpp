/*
 * Draws each primitive on a recording device context and compares the recorded calls with the
 * expected numbers. Surface wraps such a context over a world rectangle and hands the wrapper to a
 * primitive; other tests let the primitive build its own wrapper through Init. The scale factor
 * follows the world range and not the pixels: a range of 100 is enlarged by 5 to 500, while 700
 * and 1000 are used as they are. Some primitives write the scaled values back into the caller's
 * variables, so the tests check those as well.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "drawing/CPts.h"
#include "drawing/CgdiCircle.h"
#include "drawing/CgdiLine.h"
#include "drawing/CgdiPicture.h"
#include "drawing/CgdiPolygon.h"
#include "drawing/CgdiPt.h"
#include "drawing/CgdiRect.h"
#include "drawing/CgdiText.h"
#include "forms/Forms.h"
#include "gdi/RecordingDeviceContext.h"

namespace plotboard {
namespace {

using test::Notes;
using test::Raised;

// A recording context of w by h pixels wrapped over the world rectangle.
struct Surface {
  // Declared before the wrapper, so it is destroyed after it: a wrapper restores the context's
  // state when it goes and needs the context alive until then.
  gdi::RecordingDeviceContext dc;
  ChDCPtr wrapper = std::make_shared<ChDC>();
  Surface(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, gdi::Size pixels = {400, 400}) : dc(pixels) {
    int32_t hwnd = 0;
    wrapper->InitDC(&dc, minX, maxX, minY, maxY, hwnd);
    // Drops the calls made while setting up, so a test sees only those of its own drawing.
    dc.ClearCalls();
  }
  // Makes a primitive that shares this surface's wrapper, and so its pen and scale. It must not
  // outlive the surface, whose context the wrapper uses.
  template <class P>
  P Connected() {
    P p;
    p.sethdc(wrapper);
    return p;
  }
  // Gives the arguments of the latest call of that name. Without such a call the result is empty,
  // so the comparison fails instead of reading past the end.
  std::vector<int64_t> ArgsOf(const std::string& name) const {
    auto calls = dc.CallsNamed(name);
    return calls.empty() ? std::vector<int64_t>{} : calls.back().args;
  }
};

TEST(Primitives, ACircleIsScaledInTheCallersVariables) {
  Surface s(0, 100, 0, 100);  // factor 5
  auto circle = s.Connected<CgdiCircle>();
  int32_t x = 10, y = 20, radius = 5;
  // All three are multiplied by 5, to 50, 100 and 25, and the box is centre minus and plus radius:
  // 50 - 25 = 25 and 100 - 25 = 75, up to 75 and 125.
  circle.Draw(x, y, radius);
  EXPECT_EQ(s.ArgsOf("Ellipse"), (std::vector<int64_t>{25, 75, 75, 125}));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(radius, 25);
}

TEST(Primitives, NothingIsDrawnWhileNotConnectedOrWithoutItsPoints) {
  Surface s(0, 1000, 0, 1000);
  CgdiCircle circle;
  int32_t x = 1, y = 1, r = 1;
  circle.Draw(x, y, r);
  // Without a wrapper the caller's variables are not scaled either.
  EXPECT_EQ(x, 1);
  CgdiLine line = s.Connected<CgdiLine>();
  line.setStartPt(MakePt(0, 0));
  line.Draw();  // no EndPt
  CgdiPt marker = s.Connected<CgdiPt>();
  marker.Draw();  // no PtCoord
  CgdiText text = s.Connected<CgdiText>();
  text.setTextRect({0, 0, 100, 50});
  text.WriteText("");
  // An empty text returns before the margin and the exchange of top and bottom touch the
  // rectangle.
  EXPECT_EQ(text.TextRect(), (RECT{0, 0, 100, 50}));
  CgdiPolygon polygon;
  // The cast picks the overload that takes a collection, as a bare nullptr names no type.
  polygon.Draw(static_cast<const CPts*>(nullptr), nullptr, 3);
  EXPECT_TRUE(s.dc.Calls().empty());
  // Handing over no wrapper disconnects.
  line.sethdc(nullptr);
  // Both ends are set now, so only the missing wrapper can keep the line from being drawn.
  line.setEndPt(MakePt(1, 1));
  line.Draw();
  EXPECT_TRUE(s.dc.Calls().empty());
}

TEST(Primitives, ALineDrawsScaledCopiesAndKeepsThePenWidth) {
  Surface s(0, 100, 0, 100);  // factor 5
  s.wrapper->setDrawWidth(10);
  auto line = s.Connected<CgdiLine>();
  line.setStartPt(MakePt(1, 2));
  line.setEndPt(MakePt(3, 4));
  // Drawn twice because scaling in place would show only then: the second line would start at (25,
  // 50) instead of (5, 10). ArgsOf reports that second call.
  line.Draw();
  line.Draw();
  EXPECT_EQ(s.ArgsOf("MoveToEx"), (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(s.ArgsOf("LineTo"), (std::vector<int64_t>{15, 20}));
  EXPECT_EQ(line.StartPt()->x(), 1);
  auto lines = s.dc.CallsNamed("LineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].state.pen.width, 10);  // the second line as wide as the first
  EXPECT_EQ(s.wrapper->DrawWidth(), 10);
}

TEST(Primitives, APolygonIsMovedAndScaledAndMayHaveAnySize) {
  Surface s(0, 1000, 0, 1000);
  auto polygon = s.Connected<CgdiPolygon>();
  std::vector<CPtPtr> pts = {MakePt(0, 0), MakePt(10, 0), MakePt(10, 10)};
  auto move = MakePt(10, 0);
  polygon.Draw(pts, move.get(), 3);
  auto calls = s.dc.CallsNamed("Polygon");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].points, (std::vector<gdi::Point>{{10, 0}, {20, 0}, {20, 10}}));

  std::vector<CPtPtr> many;
  // The last point is (149, 2), which the move by 10 takes to (159, 2).
  for (int i = 0; i < 150; ++i) many.push_back(MakePt(i, i % 7));
  polygon.Draw(many, move.get(), 150);
  calls = s.dc.CallsNamed("Polygon");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].points.size(), 150u);
  EXPECT_EQ(calls[1].points.back(), (gdi::Point{159, 149 % 7}));

  // A count beyond the points draws the points there are.
  polygon.Draw(pts, move.get(), 10);
  EXPECT_EQ(s.dc.CallsNamed("Polygon").back().points.size(), 3u);
  // A move is required here and null raises 91, unlike for a rectangle, which supplies its own.
  EXPECT_EQ(Raised([&] { polygon.Draw(pts, nullptr, 3); }).Number(), 91);
  // The first point has x 0 and still fits; adding 10 for the second one passes the 32-bit range.
  auto far = MakePt(2147483647, 0);
  EXPECT_EQ(Raised([&] { polygon.Draw(pts, far.get(), 3); }).Number(), 6);
}

TEST(Primitives, APolygonTakesAnEntitysPointCollection) {
  Surface s(0, 100, 0, 100);  // factor 5
  auto entity = test::Entity(1, {{0, 0}, {4, 0}, {4, 2}});
  auto polygon = s.Connected<CgdiPolygon>();
  // A zero move, since the polygon does not accept null for it.
  auto none = MakePt(0, 0);
  polygon.Draw(entity->pts().get(), none.get(), entity->pts()->Count());
  EXPECT_EQ(s.dc.CallsNamed("Polygon").back().points, (std::vector<gdi::Point>{{0, 0}, {20, 0}, {20, 10}}));
}

TEST(Primitives, AMarkerIsAboutSixPixelsToEachSide) {
  Surface s(0, 700, 0, 700, {350, 350});
  auto marker = s.Connected<CgdiPt>();
  // The half side is 700 * 6 / 350 = 12 world units, so the square runs from 88 to 112 and from
  // 188 to 212.
  marker.setPtCoord(MakePt(100, 200));
  marker.Draw();
  EXPECT_EQ(s.ArgsOf("Rectangle"), (std::vector<int64_t>{88, 188, 112, 212}));
}

TEST(Primitives, AMarkerInitialisedItselfDrawsSolidWithTheCopyPen) {
  gdi::RecordingDeviceContext dc({100, 100});
  // Set to another mode beforehand, so the copy pen seen in the recorded call must come from the
  // marker.
  dc.SetROP2(gdi::R2_XORPEN);
  CgdiPt marker;
  int32_t hwnd = 0;
  // Init takes both maxima before the minima, whereas InitDC takes minimum and maximum in pairs.
  marker.Init(&dc, 1000, 1000, 0, 0, hwnd);
  marker.setPtCoord(MakePt(500, 500));
  marker.Draw();
  auto calls = dc.CallsNamed("Rectangle");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].state.rop2, gdi::R2_COPYPEN);
  EXPECT_EQ(calls[0].state.pen.style, gdi::PS_INSIDEFRAME);
  EXPECT_EQ(calls[0].args, (std::vector<int64_t>{440, 440, 560, 560}));  // 1000 * 6 \ 100 = 60
}

TEST(Primitives, AMarkerOnAWrapperWithoutWidthDrawsNothing) {
  // The pixel width is the divisor when the marker's size is worked out, so zero has to be caught
  // before the division.
  Surface s(0, 700, 0, 700, {0, 0});
  auto marker = s.Connected<CgdiPt>();
  marker.setPtCoord(MakePt(1, 1));
  EXPECT_NO_THROW(marker.Draw());
  EXPECT_TRUE(s.dc.CallsNamed("Rectangle").empty());
}

TEST(Primitives, ARectangleIsMovedAndScaledInTheCallersRecord) {
  Surface s(0, 100, 0, 100);  // factor 5
  auto rect = s.Connected<CgdiRect>();
  RECT r{1, 2, 3, 4};
  CPtPtr move;
  // A null move is replaced by a new point at (0, 0), which is left in the caller's pointer.
  rect.Draw(r, move);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->x(), 0);
  EXPECT_EQ(move->y(), 0);
  EXPECT_EQ(r, (RECT{5, 10, 15, 20}));
  EXPECT_EQ(s.ArgsOf("Rectangle"), (std::vector<int64_t>{5, 10, 15, 20}));
  RECT r2{1, 1, 2, 2};
  auto by = MakePt(1, -1);
  // The move comes before the scaling: {1, 1, 2, 2} becomes {2, 0, 3, 1}, then {10, 0, 15, 5}.
  rect.Draw(r2, by);
  EXPECT_EQ(r2, (RECT{10, 0, 15, 5}));
}

TEST(Primitives, TextIsWrittenInsideTheMarginWithTopAndBottomExchanged) {
  Surface s(0, 1000, 0, 1000);
  auto text = s.Connected<CgdiText>();
  text.setTextRect({0, 0, 100, 50});
  text.setMargin(10);
  // The margin of 10 shrinks the rectangle to 10..90 by 10..40, then top and bottom change places.
  // The result stays in TextRect, so the rectangle has to be set anew before another text is
  // written.
  text.WriteText("Entity_7");
  auto calls = s.dc.CallsNamed("DrawTextEx");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rect, (RECT{10, 40, 90, 10}));
  EXPECT_EQ(calls[0].text, "Entity_7");
  EXPECT_EQ(calls[0].format, uint32_t(gdi::DT_WORDBREAK));
  EXPECT_EQ(text.TextRect(), (RECT{10, 40, 90, 10}));  // kept changed
}

TEST(Primitives, TextAlignNeedsAConnection) {
  CgdiText text;
  auto e = Raised([&] { text.TextAlign(); });
  EXPECT_EQ(e.Number(), 70);
  EXPECT_EQ(e.Description(), "Must initialize first.");
  EXPECT_EQ(e.Source(), "");
  EXPECT_EQ(Raised([&] { text.setTextAlign(TA_Center); }).Number(), 70);
  Surface s(0, 1000, 0, 1000);
  text.sethdc(s.wrapper);
  // Horizontal and vertical alignment are flags in one value and come back combined.
  text.setTextAlign(TA_Center | TA_Bottom);
  EXPECT_EQ(text.TextAlign(), TA_Center | TA_Bottom);
}

TEST(Primitives, PicturesAreStretchedClippedOrTiled) {
  auto bitmap = std::make_shared<gdi::Bitmap>(64, 32);
  {
    Surface s(0, 1000, 0, 1000);
    auto picture = s.Connected<CgdiPicture>();
    RECT r{0, 0, 100, 100};
    picture.Draw(bitmap, r, itClipped);
    // The picture keeps its size of 64 by 32 and is placed against the edge at 100, so it starts
    // at 100 - 32 = 68.
    EXPECT_EQ(s.ArgsOf("BitBlt"), (std::vector<int64_t>{0, 68, 64, 32, 0, 0, gdi::SRCCOPY}));
    EXPECT_EQ(s.dc.CallsNamed("BitBlt").back().bitmap, bitmap);
    EXPECT_EQ(bitmap->Width(), 64);  // still the caller's
  }
  {
    Surface s(0, 100, 0, 100);  // factor 5
    auto picture = s.Connected<CgdiPicture>();
    RECT r{0, 20, 10, 0};
    // Here top is greater than bottom: scaled by 5 they are 100 and 0, and the recorded call gets
    // the lower value 0 as its start and 100 as a positive height.
    picture.Draw(bitmap, r, itStretched);
    EXPECT_EQ(r, (RECT{0, 100, 50, 0}));
    EXPECT_EQ(s.ArgsOf("StretchBlt"), (std::vector<int64_t>{0, 0, 50, 100, 0, 0, 64, 32, gdi::SRCCOPY}));
  }
  {
    Surface s(0, 1000, 0, 1000);
    auto picture = s.Connected<CgdiPicture>();
    RECT r{0, 0, 100, 40};  // 2 by 2 tiles, the right and lower ones partial
    // Across, 100 splits into 64 and 36; down, 40 splits into 32 and 8. Tiling begins at the high
    // edge, so the first row starts at 40 - 32 = 8 and the partial row at 0.
    picture.Draw(bitmap, r, itPattern);
    auto blts = s.dc.CallsNamed("BitBlt");
    ASSERT_EQ(blts.size(), 4u);
    EXPECT_EQ(blts[0].args, (std::vector<int64_t>{0, 8, 64, 32, 0, 0, gdi::SRCCOPY}));
    EXPECT_EQ(blts[1].args, (std::vector<int64_t>{64, 8, 36, 32, 0, 0, gdi::SRCCOPY}));
    EXPECT_EQ(blts[2].args, (std::vector<int64_t>{0, 0, 64, 8, 0, 0, gdi::SRCCOPY}));
    EXPECT_EQ(blts[3].args, (std::vector<int64_t>{64, 0, 36, 8, 0, 0, gdi::SRCCOPY}));
    EXPECT_TRUE(s.dc.CallsNamed("PatBlt").empty());
  }
  {
    Surface s(0, 1000, 0, 1000);
    auto picture = s.Connected<CgdiPicture>();
    RECT r{0, 0, 100, 100};
    picture.Draw(bitmap, r, itNone);
    // The memory context is created before the mode is looked at, so it appears even when nothing
    // is copied.
    EXPECT_EQ(s.dc.CallsNamed("CreateCompatibleDC").size(), 1u);
    EXPECT_TRUE(s.dc.CallsNamed("BitBlt").empty());
    EXPECT_TRUE(s.dc.CallsNamed("StretchBlt").empty());
  }
}

TEST(Primitives, PrimitivesInitialisedThemselvesShareNothingAndRestoreTheContext) {
  gdi::RecordingDeviceContext dc({400, 400});
  // Taken before any wrapper exists, to be compared once the block below has destroyed the circle
  // and the wrapper with it.
  const gdi::DcState before = dc.State();
  {
    CgdiCircle circle;
    int32_t hwnd = 0;
    circle.Init(&dc, 100, 100, 0, 0, hwnd);  // max before min
    ASSERT_TRUE(circle.hdc());
    EXPECT_EQ(circle.hdc()->ScaleFactor(), 5.0);
    EXPECT_EQ(circle.hdc()->MaxX(), 500);
    // This extra pointer allows the check after the second Init that the wrapper is the same
    // object and was not set up again.
    auto wrapper = circle.hdc();
    circle.Init(&dc, 5000, 5000, 0, 0, hwnd);  // a wrapper is there: kept as it was
    EXPECT_EQ(circle.hdc(), wrapper);
    EXPECT_EQ(wrapper->MaxX(), 500);
  }
  EXPECT_EQ(dc.State(), before);
}

TEST(Primitives, DrawingThroughAnUninitialisedWrapperRaises17) {
  // Must exist before Init, whose message it collects.
  Notes notes;
  CgdiRect rect;
  int32_t hwnd = 0;
  // With a null context Init only leaves a note and does not throw. The wrapper it made is
  // unusable, which shows as error 17 at the first drawing.
  rect.Init(nullptr, 100, 100, 0, 0, hwnd);
  RECT r{0, 0, 1, 1};
  CPtPtr none;
  EXPECT_EQ(Raised([&] { rect.Draw(r, none); }).Number(), 17);
  EXPECT_EQ(notes.texts, std::vector<std::string>{"Oops: Could not save Device Context."});
}

}  // namespace
}  // namespace plotboard
