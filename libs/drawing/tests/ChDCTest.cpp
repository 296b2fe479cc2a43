/*
 * Checks the wrapper that maps a world rectangle onto a device context, using a recording context
 * that logs the calls made on it. A test wraps a context through Init, assigns properties and then
 * asks for hdc(), because pens, brushes and fonts are selected into the context at that moment and
 * not when they are assigned. The log, or the state captured with a drawing call, then shows what
 * was selected and how often. Further tests cover the lifetime: the wrapper saves the context's
 * state once, restores it in its destructor and gives back the window contexts it opened, so
 * several tests end the wrapper in an inner block and look at the context afterwards.
 */
#include "drawing/ChDC.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "forms/Forms.h"
#include "gdi/RecordingDeviceContext.h"
#include "gdi/WindowDC.h"

namespace plotboard {
namespace {

using test::Notes;
using test::Raised;

constexpr int32_t kWindow = 0x7E5701;

// A window's own context of 400 by 200 pixels, known under kWindow.
struct WindowContext {
  gdi::RecordingDeviceContext dc{{400, 200}};
  // Registration lasts as long as this object. Declare it before the ChDC, so that the wrapper is
  // destroyed first and can still hand the window's context back.
  WindowContext() { gdi::RegisterWindowDC(kWindow, &dc); }
  ~WindowContext() { gdi::UnregisterWindowDC(kWindow, &dc); }
};

// InitDC takes the handle by reference and may fill it in, so the value after the call is
// returned. With the default 0 the wrapper has to find the window from the context itself.
int32_t Init(ChDC& w, gdi::DeviceContext& dc, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
             int32_t hwnd = 0) {
  w.InitDC(&dc, minX, maxX, minY, maxY, hwnd);
  return hwnd;
}

TEST(ChDC, MapsTheWorldRectangleOntoTheClientAreaWithYUp) {
  WindowContext win;
  ChDC w;
  EXPECT_EQ(Init(w, win.dc, 0, 1000, 0, 500), kWindow);  // found from the context
  EXPECT_EQ(w.hwnd(), kWindow);
  EXPECT_EQ(win.dc.GetMapMode(), gdi::MM_ANISOTROPIC);
  // World Y grows upwards and device Y downwards, so the bottom left corner (0, 0) lands at the
  // lower edge, 200, and the top right corner (1000, 500) at (400, 0).
  EXPECT_EQ(win.dc.LPtoDP(gdi::Point{0, 0}), (gdi::Point{0, 200}));
  EXPECT_EQ(win.dc.LPtoDP(gdi::Point{1000, 500}), (gdi::Point{400, 0}));
  EXPECT_EQ(w.ScaleFactor(), 1.0);
  EXPECT_EQ(w.Width(), 400);
  EXPECT_EQ(w.Height(), 200);
}

// One side shorter than 500 is enough for the factor 5, which then applies to both axes: with -10
// to 489 by 0 to 1000, MinX reads -50 and MaxY reads 5000. A side of exactly 500 keeps factor 1,
// and a negative width counts as short.
TEST(ChDC, SmallRectanglesGetFiveLogicalUnitsPerWorldUnit) {
  struct Case {
    int32_t minX, maxX, minY, maxY;
    double factor;
  } cases[] = {
      {-10, 489, 0, 1000, 5.0},  // 499 wide
      {0, 500, 0, 500, 1.0},
      {0, 1000, 0, 499, 5.0},
      {100, 0, 0, 1000, 5.0},  // a negative width
  };
  for (const auto& c : cases) {
    gdi::RecordingDeviceContext dc({400, 200});
    ChDC w;
    Init(w, dc, c.minX, c.maxX, c.minY, c.maxY);
    EXPECT_EQ(w.ScaleFactor(), c.factor) << c.minX << ".." << c.maxX;
    EXPECT_EQ(w.MinX(), int32_t(c.minX * c.factor));
    EXPECT_EQ(w.MaxY(), int32_t(c.maxY * c.factor));
  }
}

TEST(ChDC, MembersBeforeInitDCRaise17) {
  ChDC w;
  auto e = Raised([&] { w.setForeColor(0xFFu); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Description(), "ChDC not initialized");
  // The source names the member and the kind of access, so an error from a property assignment can
  // be told from one in another member.
  EXPECT_EQ(e.Source(), "ChDC:ForeColor Let");
  EXPECT_EQ(Raised([&] { w.hdc(); }).Number(), 17);
  EXPECT_EQ(Raised([&] { w.FillStyle(); }).Number(), 17);
  EXPECT_EQ(Raised([&] { w.Cls(); }).Number(), 17);
  // Not tested: the window and sizes, and popping an empty stack.
  EXPECT_EQ(w.hwnd(), 0);
  EXPECT_EQ(w.Width(), 0);
  EXPECT_NO_THROW(w.PopProperties());
}

// InitDC reports its failures as notices instead of raising them. In the second call the width is
// 2147483647 + 1, one more than a Long can hold.
TEST(ChDC, FailuresOfInitDCAreNotifiedAndLeaveItUninitialised) {
  Notes notes;
  ChDC w;
  int32_t hwnd = 0;
  w.InitDC(nullptr, 0, 1000, 0, 1000, hwnd);
  gdi::RecordingDeviceContext dc({10, 10});
  w.InitDC(&dc, -1, 2147483647, 0, 1000, hwnd);  // the width leaves the Long range
  EXPECT_FALSE(w.Initialised());
  ASSERT_EQ(notes.texts.size(), 2u);
  EXPECT_EQ(notes.texts[0], "Oops: Could not save Device Context.");
  EXPECT_EQ(notes.texts[1], "Oops: Overflow");
  // The overflow is found before the context is saved, so a failed InitDC leaves no saved state
  // that would need restoring.
  EXPECT_EQ(dc.CallsNamed("SaveDC").size(), 0u);
}

TEST(ChDC, PenBrushAndFontAreCreatedOnlyWhenTheContextIsAskedFor) {
  gdi::RecordingDeviceContext dc({400, 200});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  // Drops the calls made by InitDC, so that the empty log below speaks for the property
  // assignments alone.
  dc.ClearCalls();
  w.setForeColor(0x0000FFu);
  w.setDrawWidth(3);
  w.setDrawStyle(0);
  w.setFillColor(0x00FF00u);
  w.setFillStyle(4);
  auto font = std::make_shared<forms::Font>(forms::FontSpec{"Arial", 12.0f, true});
  w.setFont(font);
  EXPECT_TRUE(dc.Calls().empty());
  EXPECT_EQ(w.DrawStyle(), 6);  // 0 is kept as inside solid
  EXPECT_EQ(w.FillStyle(), 4);

  w.hdc();
  auto brushes = dc.CallsNamed("SelectBrush");
  ASSERT_EQ(brushes.size(), 1u);
  EXPECT_EQ(brushes[0].brush, gdi::Brush::Hatched(gdi::HS_BDIAGONAL, 0x00FF00u));  // hatch 3
  // With a transparent background mode the gaps between the hatch lines leave what is already
  // drawn visible.
  EXPECT_EQ(dc.GetBkMode(), gdi::TRANSPARENT);
  auto pens = dc.CallsNamed("SelectPen");
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(pens[0].pen, (gdi::Pen{gdi::PS_INSIDEFRAME, 3, 0x0000FFu}));
  auto fonts = dc.CallsNamed("SelectFont");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].font.name, "Times New Roman");  // whatever face was assigned
  // The height is 12 * 96 / 72 = 16 pixels. The minus sign makes GDI match the character height
  // rather than the cell height.
  EXPECT_EQ(fonts[0].font.height, -16);              // 96 dpi, 12 points, factor 1
  EXPECT_TRUE(fonts[0].font.bold);
  EXPECT_EQ(w.Font(), font);

  dc.ClearCalls();
  w.hdc();  // nothing pending
  EXPECT_TRUE(dc.Calls().empty());
}

// Hatch constants run two behind the fill styles except for the diagonals, which are swapped:
// style 4, checked in the test above, is HS_BDIAGONAL (3) and style 5 is HS_FDIAGONAL (2). Plain
// subtraction would mix those two up. The solid brush is the one that goes with an opaque
// background.
TEST(ChDC, FillStylesMapOntoBrushes) {
  struct Case {
    int32_t style;
    gdi::Brush brush;
    int32_t bkMode;
  } cases[] = {
      {0, gdi::Brush::Solid(0x123456u), gdi::OPAQUE},
      {1, gdi::Brush::Hollow(), gdi::TRANSPARENT},
      {2, gdi::Brush::Hatched(gdi::HS_HORIZONTAL, 0x123456u), gdi::TRANSPARENT},
      {3, gdi::Brush::Hatched(gdi::HS_VERTICAL, 0x123456u), gdi::TRANSPARENT},
      {5, gdi::Brush::Hatched(gdi::HS_FDIAGONAL, 0x123456u), gdi::TRANSPARENT},
      {6, gdi::Brush::Hatched(gdi::HS_CROSS, 0x123456u), gdi::TRANSPARENT},
      {7, gdi::Brush::Hatched(gdi::HS_DIAGCROSS, 0x123456u), gdi::TRANSPARENT},
  };
  for (const auto& c : cases) {
    gdi::RecordingDeviceContext dc({100, 100});
    ChDC w;
    Init(w, dc, 0, 1000, 0, 1000);
    w.setFillColor(0x123456u);
    w.setFillStyle(c.style);
    w.hdc();
    EXPECT_EQ(dc.GetBrush(), c.brush) << c.style;
    EXPECT_EQ(dc.GetBkMode(), c.bkMode) << c.style;
    EXPECT_EQ(w.FillStyle(), c.style);
  }
}

TEST(ChDC, ANeverAssignedFillStyleFollowsTheContextsBrush) {
  struct Case {
    gdi::Brush brush;
    int32_t fillStyle;
  } cases[] = {
      {gdi::Brush::Hollow(), 1},
      {gdi::Brush::Solid(0x00FFFFu), 0},
      {gdi::Brush::Hatched(gdi::HS_BDIAGONAL, 0), 4},
      {gdi::Brush::Hatched(gdi::HS_HORIZONTAL, 0), 2},
  };
  for (const auto& c : cases) {
    gdi::RecordingDeviceContext dc({100, 100});
    // Selected on the context directly, before wrapping, so the wrapper has no assigned style and
    // must derive one from this brush.
    dc.SelectBrush(c.brush);
    ChDC w;
    Init(w, dc, 0, 1000, 0, 1000);
    EXPECT_EQ(w.FillStyle(), c.fillStyle);
    // A solid brush made from it stays solid rather than turning into a hatch.
    w.setFillColor(0x00FF00u);
    // Assigning a colour alone still makes a new brush, and its style has to come from the
    // context's brush because none was assigned.
    w.hdc();
    EXPECT_EQ(dc.GetBrush().style, c.brush.style);
  }
}

TEST(ChDC, UnassignedPropertiesReadTheContextsObjects) {
  gdi::RecordingDeviceContext dc({100, 100});
  dc.SelectPen({gdi::PS_DOT, 4, 0x0000FFu});
  dc.SelectBrush(gdi::Brush::Solid(0x00FF00u));
  dc.SelectFont({"Courier New", 10.0, -20, true});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  EXPECT_EQ(w.ForeColor(), 0x0000FFu);
  EXPECT_EQ(w.DrawStyle(), gdi::PS_DOT);
  EXPECT_EQ(w.DrawWidth(), 4);
  EXPECT_EQ(w.FillColor(), 0x00FF00u);
  auto font = w.Font();
  EXPECT_EQ(font->Name(), "Courier New");
  // The size is worked out from the height, 20 * 72 / 96 = 15 points, and not taken from the 10.0
  // given with the font.
  EXPECT_FLOAT_EQ(font->Size(), 15.0f);  // 20 pixels at 96 dpi
  EXPECT_TRUE(font->Bold());
}

TEST(ChDC, SystemColoursBecomeRgbExceptForTheTextColour) {
  gdi::RecordingDeviceContext dc({100, 100});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  uint32_t color = 0x8000000Fu;  // button face
  w.setForeColor(color);
  // Given a variable, the assignment writes the converted colour back into it, so the caller's
  // value changes as well as the property.
  EXPECT_EQ(color, gdi::GetSysColor(15));
  EXPECT_EQ(w.ForeColor(), gdi::GetSysColor(15));
  uint32_t back = 0x80000005u;
  w.setBackColor(back);
  EXPECT_EQ(w.BackColor(), gdi::GetSysColor(5));
  dc.ClearCalls();
  w.setTextColor(0x8000000Fu);
  auto calls = dc.CallsNamed("SetTextColor");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], 0x8000000F);  // unconverted
  // The top byte 0x7F marks neither a plain RGB value (0x00) nor a system colour (0x80), so the
  // colour cannot be converted. This failure is raised, unlike a refused draw mode, which is
  // notified.
  auto e = Raised([&] { w.setBackColor(0x7F000000u); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Description(), "Could not set BackColor");
}

TEST(ChDC, OnlyARealChangeSelectsAPenOrBrushAgain) {
  gdi::RecordingDeviceContext dc({400, 200});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  w.setForeColor(0x0000FFu);
  w.setDrawWidth(2);
  w.setDrawStyle(0);
  w.setFillColor(0x00FF00u);
  w.setFillStyle(0);
  // Makes and selects the first pen and brush, so that the counts taken after ClearCalls start
  // from a settled state.
  w.hdc()->Rectangle(0, 0, 10, 10);
  const gdi::Pen pen{gdi::PS_INSIDEFRAME, 2, 0x0000FFu};
  const gdi::Brush brush = gdi::Brush::Solid(0x00FF00u);
  auto selections = [&] { return dc.CallsNamed("SelectPen").size() + dc.CallsNamed("SelectBrush").size(); };
  // The figure after each step is drawn with the pen and brush it asks for.
  auto drawnWith = [&](const gdi::Pen& p, const gdi::Brush& b) {
    w.hdc()->Rectangle(0, 0, 10, 10);
    // The state is the one recorded with the Rectangle call itself, so it shows what the figure
    // was drawn with even if something else is selected later.
    const gdi::DcState state = dc.CallsNamed("Rectangle").back().state;
    EXPECT_EQ(state.pen, p);
    EXPECT_EQ(state.brush, b);
  };
  dc.ClearCalls();

  // Each property set to the value it has, one by one and through a push and pop.
  w.setForeColor(0x0000FFu);
  w.setDrawWidth(2);
  w.setDrawStyle(0);
  // Style 0 is stored as PS_INSIDEFRAME, so assigning that constant afterwards is no change
  // either.
  w.setDrawStyle(gdi::PS_INSIDEFRAME);
  w.setFillColor(0x00FF00u);
  w.setFillStyle(0);
  w.PushProperties();
  w.PopProperties();
  drawnWith(pen, brush);
  // Read the count after drawnWith: selections happen when hdc() is called, so before it the count
  // would be 0 whatever had been assigned.
  EXPECT_EQ(selections(), 0u);
  // A change undone before the context is asked for.
  w.setForeColor(0xFF0000u);
  w.setFillStyle(1);
  w.setForeColor(0x0000FFu);
  w.setFillStyle(0);
  drawnWith(pen, brush);
  EXPECT_EQ(selections(), 0u);

  // A real change selects once; the pop selects what was pushed again.
  w.PushProperties();
  w.setDrawWidth(3);
  w.setFillColor(0x0000FFu);
  drawnWith({gdi::PS_INSIDEFRAME, 3, 0x0000FFu}, gdi::Brush::Solid(0x0000FFu));
  // One pen for the new width and one brush for the new colour. The pop puts both old ones back,
  // which adds two more and gives 4.
  EXPECT_EQ(selections(), 2u);
  w.PopProperties();
  drawnWith(pen, brush);
  EXPECT_EQ(selections(), 4u);
  // An out of range fill style keeps the fill and still makes the brush again.
  w.setFillStyle(9);
  drawnWith(pen, brush);
  EXPECT_EQ(w.FillStyle(), 0);

  // Another pen selected on the context meanwhile is replaced on the next change.
  dc.SelectPen({gdi::PS_DOT, 1, 0});
  w.setDrawWidth(4);
  drawnWith({gdi::PS_INSIDEFRAME, 4, 0x0000FFu}, brush);
}

TEST(ChDC, PushAndPopKeepTheSixPenAndFillProperties) {
  gdi::RecordingDeviceContext dc({100, 100});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  w.PopProperties();  // nothing pushed: nothing happens
  w.setDrawWidth(20);
  w.setForeColor(0x0000FFu);
  w.setFillColor(0x00FF00u);
  w.setFillStyle(0);
  w.setDrawMode(gdi::R2_XORPEN);
  w.setDrawStyle(2);
  w.PushProperties();
  // The cap changes the current width too, not just the pushed copy: 20 becomes 15 here, and 15 is
  // also what the pop brings back.
  EXPECT_EQ(w.DrawWidth(), 15);  // widths above 15 are capped when pushed

  w.setDrawWidth(1);
  w.setForeColor(0u);
  w.setFillColor(0u);
  w.setFillStyle(1);
  w.setDrawMode(gdi::R2_COPYPEN);
  w.setDrawStyle(1);
  w.PopProperties();
  EXPECT_EQ(w.DrawWidth(), 15);
  EXPECT_EQ(w.ForeColor(), 0x0000FFu);
  EXPECT_EQ(w.FillColor(), 0x00FF00u);
  EXPECT_EQ(w.FillStyle(), 0);
  EXPECT_EQ(w.DrawMode(), gdi::R2_XORPEN);
  EXPECT_EQ(w.DrawStyle(), 2);

  w.setDrawWidth(300);
  w.setDrawMode(gdi::R2_COPYPEN);
  w.setDrawWidth(-1);
  // The cap cuts the upper end only. -1 is not above 15, so it passes the cap and then does not
  // fit a byte, which gives the overflow error 6.
  EXPECT_EQ(Raised([&] { w.PushProperties(); }).Number(), 6);  // not a byte
}

TEST(ChDC, ARefusedDrawModeIsNotifiedAndTheCallReturns) {
  Notes notes;
  gdi::RecordingDeviceContext dc({100, 100});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 1000);
  // GDI's raster operations run from 1 to 16, so the context refuses 99 and keeps the mode it had.
  w.setDrawMode(99);
  EXPECT_EQ(notes.texts, std::vector<std::string>{"DrawMode Let Failed"});
  EXPECT_EQ(w.DrawMode(), gdi::R2_COPYPEN);
}

TEST(ChDC, ClsFillsTheWorldWithTheBackgroundAndKeepsTheFill) {
  gdi::RecordingDeviceContext dc({400, 200});
  ChDC w;
  Init(w, dc, 0, 1000, 0, 500);
  // No BackColor is assigned on the wrapper, so Cls has to take the background from the context.
  dc.SetBkColor(0x00C0C0C0u);
  w.setFillStyle(3);
  w.hdc();
  dc.ClearCalls();
  w.Cls();
  auto fills = dc.CallsNamed("FillRect");
  ASSERT_EQ(fills.size(), 1u);
  // The fields are left, top, right and bottom in world units. The top is 500 because Y grows
  // upwards.
  EXPECT_EQ(fills[0].rect, (gdi::Rect{0, 500, 1000, 0}));
  EXPECT_EQ(fills[0].brush, gdi::Brush::Solid(0x00C0C0C0u));
  EXPECT_EQ(w.FillStyle(), 3);
  // No fill colour was assigned: reads go back to the context's brush, and
  // the hatch is made again at the next use.
  w.hdc();
  EXPECT_EQ(dc.GetBrush().style, gdi::BS_HATCHED);
  EXPECT_EQ(dc.GetBrush().hatch, gdi::HS_VERTICAL);
  EXPECT_EQ(w.FillColor(), dc.GetBrush().color);

  w.setFillColor(0x00FF00u);
  w.Cls();
  EXPECT_EQ(w.FillColor(), 0x00FF00u);
}

TEST(ChDC, ReleaseRestoresTheContextAndHandsBackTheWindowsContext) {
  WindowContext win;
  // Taken before wrapping, so that the comparison after the block covers the mapping as well as
  // the pen, brush, font and colours.
  const gdi::DcState before = win.dc.State();
  {
    ChDC w;
    Init(w, win.dc, 0, 1000, 0, 500);
    EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 1);
    w.setForeColor(0x0000FFu);
    w.setFillStyle(0);
    w.setTextColor(0x00FF00u);
    w.setFont(std::make_shared<forms::Font>());
    w.hdc();
  }
  EXPECT_EQ(win.dc.State(), before);
  EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 0);
  // SaveDC returns the new depth of the stack of saved states, so 1 means that the stack was empty
  // before this call.
  EXPECT_EQ(win.dc.SaveDC(), 1);  // no saved state left behind
}

TEST(ChDC, RedrawsKeepOneSavedStateAndOneWindowContext) {
  WindowContext win;
  {
    ChDC w;
    // Each pass wraps the same context with a wider world. It must be remapped without being saved
    // again, or the saved states would pile up with every redraw. The last pass has i = 99, so x =
    // 1099 maps to the right edge, 400.
    for (int i = 0; i < 100; ++i) Init(w, win.dc, 0, 1000 + i, 0, 500, kWindow);
    EXPECT_EQ(win.dc.CallsNamed("SaveDC").size(), 1u);
    EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 1);
    EXPECT_EQ(win.dc.LPtoDP(gdi::Point{1099, 500}), (gdi::Point{400, 0}));
  }
  EXPECT_EQ(win.dc.SaveDC(), 1);
  EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 0);
}

TEST(ChDC, AContextWithoutAWindowIsSizedInPixelsWhenWrappedAgain) {
  gdi::RecordingDeviceContext picture({300, 150});
  ChDC w;
  Init(w, picture, 0, 1000, 0, 1000);
  // The context is still mapped by the first Init, under which its width would read as 1000
  // logical units. The size has to stay 300 by 150 pixels for the new mapping to fill the picture.
  Init(w, picture, -500, 500, 0, 2000);
  EXPECT_EQ(w.Width(), 300);
  EXPECT_EQ(w.Height(), 150);
  EXPECT_EQ(picture.LPtoDP(gdi::Point{500, 2000}), (gdi::Point{300, 0}));
  EXPECT_EQ(picture.LPtoDP(gdi::Point{-500, 0}), (gdi::Point{0, 150}));
}

TEST(ChDC, AContextOtherThanTheWindowsGetsOneSecondWrapperOverTheWindow) {
  WindowContext win;
  gdi::RecordingDeviceContext picture({400, 200});
  {
    ChDC w;
    for (int i = 0; i < 3; ++i) Init(w, picture, 0, 100, 0, 100, kWindow);
    // The window's context is wrapped too, mapped the same way, saved once.
    EXPECT_EQ(win.dc.CallsNamed("SaveDC").size(), 1u);
    EXPECT_EQ(win.dc.GetMapMode(), gdi::MM_ANISOTROPIC);
    // A world 100 wide gets factor 5, so its corner is (500, 500) in logical units. After
    // UpdateExtents to 200 the same corner is at 200 * 5 = 1000.
    EXPECT_EQ(win.dc.LPtoDP(gdi::Point{500, 500}), (gdi::Point{400, 0}));
    w.UpdateExtents(0, 200, 0, 200);
    EXPECT_EQ(win.dc.LPtoDP(gdi::Point{1000, 1000}), (gdi::Point{400, 0}));
    EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 2);  // one for each wrapper
  }
  EXPECT_EQ(gdi::OpenWindowDCs(kWindow), 0);
  EXPECT_EQ(win.dc.SaveDC(), 1);
  EXPECT_EQ(picture.SaveDC(), 1);
}

TEST(ChDC, AFailedRestoreIsNotifiedOnceWithTheList) {
  Notes notes;
  {
    gdi::RecordingDeviceContext dc({100, 100});
    ChDC w;
    Init(w, dc, 0, 1000, 0, 1000);
    // Empties the stack of saved states, so the restore in the wrapper's destructor fails. The
    // notice therefore exists only after the block has ended.
    dc.RestoreDC(1);  // someone else threw the saved state away
  }
  ASSERT_EQ(notes.texts.size(), 1u);
  EXPECT_EQ(notes.texts[0], "The following error(s) have occurred:\r\n\r\nError restoring Device Context!!");
  EXPECT_EQ(notes.styles[0], forms::vbOKOnly | forms::vbExclamation);
}

TEST(ChDC, AWrapperOutlivingItsContextLeavesItAlone) {
  // Held by pointer so that it can outlive the context declared in the block. Its release must
  // then leave the destroyed context alone.
  auto w = std::make_unique<ChDC>();
  {
    gdi::RecordingDeviceContext dc({100, 100});
    Init(*w, dc, 0, 1000, 0, 1000);
  }
  EXPECT_NO_THROW(w.reset());
}

TEST(ChDC, NoticesHeldDuringAPaintAreShownOnceAfterIt) {
  Notes notes;
  {
    // Declared first and so destroyed last, after the wrapper: notices are held until the block
    // ends. The two equal ones from the refused mode 0 come out as one.
    DeferNotices paint;
    gdi::RecordingDeviceContext dc({100, 100});
    ChDC w;
    Init(w, dc, 0, 1000, 0, 1000);
    w.setDrawMode(0);
    w.setDrawMode(0);
    EXPECT_TRUE(notes.texts.empty());
  }
  EXPECT_EQ(notes.texts, std::vector<std::string>{"DrawMode Let Failed"});
}

}  // namespace
}  // namespace plotboard
