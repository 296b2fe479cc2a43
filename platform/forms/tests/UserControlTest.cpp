/*
 * Exercises a user control without a real window: its stored properties, life cycle, scaling,
 * painting, mouse input and window handle. Small control classes override the event handlers and
 * record what reaches them, while recording paint targets and device contexts show what the
 * control sends out. Positions and sizes go in as twips, 15 to a pixel, and reach the drawing side
 * as pixels. The paint target factory and the text metric are shared by the whole process, so a
 * test that replaces one puts it back by passing null.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/TextMetrics.h"
#include "forms/UserControl.h"
#include "forms/RecordingPaintTarget.h"
#include "gdi/RecordingDeviceContext.h"
#include "gdi/WindowDC.h"

using namespace forms;
using automation::Variant;

namespace {

// A control that stores a caption and a margin in its bag.
class Captioned : public UserControl {
 public:
  Captioned() : UserControl("Captioned") {}
  std::string caption;
  int16_t margin = 0;
  std::vector<std::string> log;
  int paints = 0;

  void setCaption(std::string v) {
    // The value is stored before the notice goes out, so a listener that reads the caption gets
    // the new one.
    caption = std::move(v);
    PropertyChanged("Caption");
  }

 protected:
  void UserControl_Initialize() override { log.push_back("Initialize"); }
  void UserControl_InitProperties() override {
    log.push_back("InitProperties");
    // The same 4 is the default in ReadProperties and WriteProperties. The three must agree: a
    // margin equal to the default is not stored, so a different default on reading would change
    // it.
    margin = 4;
  }
  void UserControl_ReadProperties(PropertyBag& bag) override {
    log.push_back("ReadProperties");
    caption = automation::CStr(bag.ReadProperty("Caption", ""));
    margin = automation::CInt(bag.ReadProperty("Margin", int16_t(4)));
  }
  void UserControl_WriteProperties(PropertyBag& bag) override {
    bag.WriteProperty("Caption", caption, "");
    bag.WriteProperty("Margin", margin, int16_t(4));
  }
  void UserControl_Paint() override { ++paints; }
};

// A target that records what the control asks of it.
class RecordingTarget : public PaintTarget {
 public:
  // Not owned. The log has to outlive the target, so the test declares it before the control that
  // holds the target.
  std::vector<std::string>* log;
  gdi::RecordingDeviceContext dc;
  explicit RecordingTarget(std::vector<std::string>* l) : log(l) {}
  gdi::DeviceContext* DC() override { return &dc; }
  void SetSize(int32_t w, int32_t h) override { log->push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
  void SetFont(const FontSpec& f) override { log->push_back(std::string("font ") + (f.bold ? "bold" : "plain")); }
  void SetColors(uint32_t fore, uint32_t back) override {
    log->push_back("colors " + std::to_string(fore) + " " + std::to_string(back));
  }
  void Clear() override { log->push_back("clear"); }
};

}  // namespace

TEST(PropertyBag, LeavesOutDefaultsAndReadsThemBack) {
  PropertyBag bag;
  bag.WriteProperty("Text", "", "");
  bag.WriteProperty("BackColor", int32_t(0xFFFFFF), int32_t(0xFFFFFF));
  bag.WriteProperty("TabStop", int16_t(8), int16_t(4));
  bag.WriteProperty("Border", true, false);
  bag.WriteProperty("ForeColor", int32_t(0));  // no default: always stored
  // Text and BackColor equal their defaults and are dropped; TabStop, Border and ForeColor stay,
  // in the order they were written.
  ASSERT_EQ(bag.Contents().size(), 3u);
  EXPECT_EQ(bag.Contents()[0].first, "TabStop");
  EXPECT_FALSE(bag.Contains("Text"));

  EXPECT_EQ(automation::CStr(bag.ReadProperty("Text", "")), "");
  // Names match whatever their case. BackColor was never stored, so the value comes from the
  // default passed here.
  EXPECT_EQ(automation::CLng(bag.ReadProperty("backcolor", int32_t(0xFFFFFF))), 0xFFFFFF);
  EXPECT_EQ(automation::CInt(bag.ReadProperty("TABSTOP", int16_t(4))), 8);
  EXPECT_TRUE(automation::CBool(bag.ReadProperty("border", false)));
  // With neither a stored value nor a default there is nothing to return, and the read raises
  // error 327.
  EXPECT_EQ(ErrorOf([&] { bag.ReadProperty("Missing"); }), 327);

  // Writing the default again removes the stored value.
  bag.WriteProperty("tabstop", int16_t(4), int16_t(4));
  // The removal matters when a bag is written twice: a stale 8 would otherwise win over the
  // default on the next read.
  EXPECT_FALSE(bag.Contains("TabStop"));
  // A text is not its numeric twin.
  bag.WriteProperty("Caption", "0", int16_t(0));
  EXPECT_TRUE(bag.Contains("Caption"));
}

TEST(PropertyBag, LateBoundReadAndWrite) {
  auto bag = std::make_shared<PropertyBag>();
  bag->Call("WriteProperty", "Height", 600.0, 255.0);
  EXPECT_EQ(automation::CDbl(bag->Call("ReadProperty", "height", 255.0)), 600);
  EXPECT_EQ(automation::CDbl(bag->Call("ReadProperty", "Width", 2600.0)), 2600);
}

TEST(UserControl, LifeCycleAndPropertyChanged) {
  Captioned c;
  c.InitNew();
  // A new control gets InitProperties and a loaded one gets ReadProperties, never both; Initialize
  // comes first in either case.
  EXPECT_EQ(c.log, (std::vector<std::string>{"Initialize", "InitProperties"}));
  std::vector<std::string> changed;
  c.PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  c.setCaption("Hello");
  EXPECT_EQ(changed, (std::vector<std::string>{"Caption"}));
  EXPECT_TRUE(c.IsDirty());

  PropertyBag bag;
  c.Save(bag);
  // Saving clears the dirty mark that PropertyChanged set.
  EXPECT_FALSE(c.IsDirty());
  ASSERT_EQ(bag.Contents().size(), 1u);  // the margin is the default

  Captioned d;
  d.Load(bag);
  EXPECT_EQ(d.log, (std::vector<std::string>{"Initialize", "ReadProperties"}));
  EXPECT_EQ(d.caption, "Hello");
  EXPECT_EQ(d.margin, 4);
}

// A new array element is filled from element zero through a property bag, which is why its log
// ends with ReadProperties. Both the class's own caption and the width kept by the base control
// come across.
TEST(UserControl, ArrayElementReadsWhatElementZeroWrites) {
  Form f;
  ControlArray<Captioned> arr(f, "ctl");
  arr(0).InitNew();
  arr(0).setCaption("Zero");
  arr(0).setWidth(900);
  auto& one = arr.Load(1);
  EXPECT_EQ(one.caption, "Zero");
  EXPECT_EQ(one.Width(), 900);
  EXPECT_EQ(one.log.back(), "ReadProperties");
}

TEST(UserControl, ScalingAndTextMeasureWithTheFixedMetric) {
  Captioned c;
  EXPECT_FLOAT_EQ(c.ScaleX(10, vbPixels, vbTwips), 150);
  EXPECT_FLOAT_EQ(c.ScaleY(150, vbTwips, vbPixels), 10);
  EXPECT_FLOAT_EQ(c.ScaleX(1, vbInches, vbTwips), 1440);
  // With one unit given, the value is read as himetric, 2540 to the inch, and the result is in the
  // control's scale mode, here twips: one inch is 1440.
  EXPECT_FLOAT_EQ(c.ScaleX(2540), 1440);  // himetric to the scale mode
  // No user scale has been assigned to this control, so converting from one raises error 5.
  EXPECT_EQ(ErrorOf([&] { c.ScaleX(1, vbUser, vbTwips); }), 5);

  // Text is measured in pixels and returned in the scale mode: 3 characters * 7 pixels * 15 twips
  // = 315. Bold characters are 8 pixels wide.
  EXPECT_FLOAT_EQ(c.TextWidth("abc"), 3 * 7 * 15);
  EXPECT_FLOAT_EQ(c.TextHeight("abc"), 13 * 15);
  c.setFontBold(true);
  EXPECT_FLOAT_EQ(c.TextWidth("abc"), 3 * 8 * 15);
  // Several lines: the widest line, all the lines.
  c.setFontBold(false);
  EXPECT_FLOAT_EQ(c.TextWidth("ab\r\nabcd"), 4 * 7 * 15);
  EXPECT_FLOAT_EQ(c.TextHeight("ab\r\nabcd"), 2 * 13 * 15);
  EXPECT_FLOAT_EQ(c.TextWidth(""), 0);
}

TEST(UserControl, PaintTargetFollowsSizeFontAndColours) {
  std::vector<std::string> log;
  // The factory must be in place before the control first needs its target. It captures the local
  // log by reference, so it has to be removed again before this test returns.
  SetPaintTargetFactory([&](Control&) { return std::make_unique<RecordingTarget>(&log); });
  Captioned c;
  c.Move(0, 0, 1500, 300);
  ASSERT_NE(c.hDC(), nullptr);
  EXPECT_EQ(log.front(), "size 100x20");
  log.clear();
  c.setBorderStyle(1);  // two pixels on each side
  // The target gets the client size, not the outer one: 100 - 2 * 2 = 96 and 20 - 2 * 2 = 16.
  EXPECT_EQ(log.front(), "size 96x16");
  EXPECT_EQ(c.ScaleWidth(), 96 * 15);
  log.clear();
  c.setFontBold(true);
  // A change sends the size, the font and the colours in that order, so the font is entry 1 and
  // the colours are entry 2.
  EXPECT_EQ(log[1], "font bold");
  log.clear();
  c.setBackColor(0x0000FF);
  EXPECT_EQ(log[2], "colors 0 255");
  log.clear();
  c.Cls();
  EXPECT_EQ(log, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(ErrorOf([&] { c.setBorderStyle(2); }), 380);
  SetPaintTargetFactory(nullptr);

  // Without another factory the model draws on a recording context.
  Captioned plain;
  EXPECT_NE(dynamic_cast<gdi::RecordingDeviceContext*>(plain.hDC()), nullptr);
}

// Two calls give two paints: a refresh runs the handler before it returns and is not merged with
// the next one.
TEST(UserControl, RefreshPaintsNow) {
  Captioned c;
  c.Refresh();
  c.Refresh();
  EXPECT_EQ(c.paints, 2);
  EXPECT_EQ(automation::CSng(std::make_shared<Captioned>()->Get("Width")), 0);
}

namespace {

// A caption drawn the way the system's own controls draw text.
class Caption : public UserControl {
 public:
  static constexpr uint32_t kFormat = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX | gdi::DT_END_ELLIPSIS;
  Caption() : UserControl("Caption") {}
  std::string caption = "Hello, wide world";

 protected:
  void UserControl_Paint() override {
    Cls();
    // The text keeps two pixels clear at the left and right and one at the top. On a 100 x 20
    // client that is {2, 1, 98, 20}, 96 pixels wide.
    gdi::Rect r{2, 1, ClientWidthPixels() - 2, ClientHeightPixels()};
    hDC()->DrawText(caption, r, kFormat);
  }
};

gdi::RecordingDeviceContext& RecordingOf(UserControl& c) {
  // The cast gives null for another kind of context and for no context at all; both end in the
  // exception, so callers can use the reference unchecked.
  auto* dc = dynamic_cast<gdi::RecordingDeviceContext*>(c.hDC());
  if (!dc) throw std::logic_error("not a recording context");
  return *dc;
}

// Ten pixels a character, twenty high.
class WideMetrics : public gdi::TextMetrics {
 public:
  // Extents are running totals, not single widths: "abc" gives 10, 20, 30. There is one entry per
  // character as SplitCharacters counts them, which need not be one per byte.
  std::vector<int32_t> Extents(const gdi::Font&, std::string_view text) const override {
    std::vector<int32_t> e;
    for (size_t i = 0; i < gdi::SplitCharacters(text).size(); ++i) e.push_back(int32_t(i + 1) * 10);
    return e;
  }
  int32_t Height(const gdi::Font&) const override { return 20; }
};

}  // namespace

TEST(UserControl, PaintHandlerDrawsTextOnTheRecordingContext) {
  Caption c;
  c.Move(0, 0, 1500, 300);  // 100 x 20 pixels
  c.setFontBold(true);
  c.setForeColor(0x0000FF);
  c.setBackColor(0x00FFFF);
  auto& dc = RecordingOf(c);
  dc.ClearCalls();  // the target selecting the font and colours
  c.Refresh();

  ASSERT_EQ(dc.Calls().size(), 2u);  // Cls, then the text
  const gdi::RecordedCall& cls = dc.Calls()[0];
  EXPECT_EQ(cls.name, "FillRect");
  EXPECT_EQ(cls.rect, (gdi::Rect{0, 0, 100, 20}));
  EXPECT_EQ(cls.brush, gdi::Brush::Solid(0x00FFFF));

  const gdi::RecordedCall& text = dc.Calls()[1];
  EXPECT_EQ(text.name, "DrawTextEx");
  EXPECT_EQ(text.text, "Hello, wide world");
  EXPECT_EQ(text.format, Caption::kFormat);
  EXPECT_EQ(text.rect, (gdi::Rect{2, 1, 98, 20}));
  // DrawText returns the height of the text drawn, one line of 13 pixels.
  EXPECT_EQ(text.returned, 13);
  // The control's font and colours are selected; bold glyphs are 8 pixels,
  // so 9 characters and the ellipsis fill the 96 pixels.
  EXPECT_EQ(text.state.font.name, "MS Sans Serif");
  EXPECT_TRUE(text.state.font.bold);
  EXPECT_EQ(text.state.textColor, 0x0000FFu);
  EXPECT_EQ(text.state.bkColor, 0x00FFFFu);
  ASSERT_EQ(text.lines.size(), 1u);
  EXPECT_EQ(text.lines[0].text, "Hello, wi...");
  EXPECT_EQ(text.lines[0].width, 96);
}

// The context is persistent: what paint code selects stays until the control's own font, colours
// or size change. Then the control's values are selected over it.
TEST(UserControl, TargetKeepsWhatThePaintCodeSelectedUntilTheControlChanges) {
  Caption c;
  c.Move(0, 0, 1500, 300);
  auto& dc = RecordingOf(c);
  gdi::Font own;
  own.name = "Arial";
  dc.SelectFont(own);
  dc.SetTextColor(0x112233);
  c.setToolTipText("other state");  // neither font nor colours
  EXPECT_EQ(dc.GetFont().name, "Arial");
  EXPECT_EQ(dc.GetTextColor(), 0x112233u);
  c.setFontItalic(true);
  EXPECT_EQ(dc.GetFont().name, "MS Sans Serif");
  EXPECT_TRUE(dc.GetFont().italic);
  c.setWidth(3000);
  gdi::Rect client = dc.GetClientRect();
  // The same context reports the new size, 3000 / 15 = 200 pixels, so the reference taken before
  // the resize still serves.
  EXPECT_EQ(client, (gdi::Rect{0, 0, 200, 20}));
}

TEST(UserControl, DeviceContextMeasuresWithTheProcessMetric) {
  // Set before the control exists, because a device context takes its metric when it is made.
  SetTextMetrics(std::make_shared<WideMetrics>());
  Caption c;
  c.Move(0, 0, 1500, 300);
  gdi::Size size;
  ASSERT_TRUE(c.hDC()->GetTextExtentPoint32("abc", size));
  EXPECT_EQ(size, (gdi::Size{30, 20}));
  EXPECT_FLOAT_EQ(c.TextWidth("abc"), 30 * 15);
  EXPECT_FLOAT_EQ(c.TextHeight("abc"), 20 * 15);
  SetTextMetrics(nullptr);
  // A context made before keeps the metric it measures with.
  ASSERT_TRUE(c.hDC()->GetTextExtentPoint32("abc", size));
  EXPECT_EQ(size.cx, 30);
  // The control asks for the current metric at each measurement, so it is back to 7 pixels a
  // character while its older context still answers 30.
  EXPECT_FLOAT_EQ(c.TextWidth("abc"), 3 * 7 * 15);
}

namespace {

// Records the positions its mouse handlers get.
class Surface : public UserControl {
 public:
  Surface() : UserControl("Surface") {}
  std::vector<std::pair<float, float>> downs, moves, ups;

 protected:
  void UserControl_MouseDown(int16_t, int16_t, float x, float y) override { downs.push_back({x, y}); }
  void UserControl_MouseMove(int16_t, int16_t, float x, float y) override { moves.push_back({x, y}); }
  void UserControl_MouseUp(int16_t, int16_t, float x, float y) override { ups.push_back({x, y}); }
};

}  // namespace

// The user scale spreads 700 units over 400 pixels and -350 over 200, so one pixel is 1.75 units
// across and -1.75 down, counted from (-100, 600). The middle of the control is 200 * 1.75 - 100 =
// 250 and 600 - 100 * 1.75 = 425.
TEST(UserControl, AUserScaleWithANegativeHeightPutsYUpAndMousePositionsArriveInIt) {
  Surface s;
  s.Move(0, 0, 400 * 15, 200 * 15);
  s.setScaleMode(vbUser);
  s.setScaleLeft(-100);
  s.setScaleWidth(700);
  s.setScaleTop(600);
  s.setScaleHeight(-350);
  EXPECT_EQ(s.ScaleMode(), vbUser);
  // The simulated mouse events take twips from the control's top left corner; the handlers get the
  // position in the current scale.
  s.UserMouseDown(vbLeftButton, 0, 0, 0);
  s.UserMouseMove(vbLeftButton, 0, 200 * 15, 100 * 15);
  s.UserMouseUp(vbLeftButton, 0, 400 * 15, 200 * 15);
  EXPECT_EQ(s.downs, (std::vector<std::pair<float, float>>{{-100, 600}}));
  EXPECT_EQ(s.moves, (std::vector<std::pair<float, float>>{{250, 425}}));
  EXPECT_EQ(s.ups, (std::vector<std::pair<float, float>>{{600, 250}}));
  // These conversions treat the value as a length, so the origin plays no part: 700 / 1.75 = 400,
  // without the -100 of ScaleLeft.
  EXPECT_FLOAT_EQ(s.ScaleX(700, vbUser, vbPixels), 400);
  EXPECT_FLOAT_EQ(s.ScaleY(-350, vbUser, vbPixels), 200);
  EXPECT_FLOAT_EQ(s.ScaleX(40, vbPixels, vbUser), 70);
  EXPECT_FLOAT_EQ(s.ScaleX(15, vbTwips, vbUser), 1.75f);
  // A zero extent would leave no units to divide by, so it is refused with error 380 and the old
  // 700 stays. Negative extents are allowed.
  EXPECT_EQ(ErrorOf([&] { s.setScaleWidth(0); }), 380);
  EXPECT_EQ(ErrorOf([&] { s.setScaleHeight(0); }), 380);
  EXPECT_FLOAT_EQ(s.ScaleWidth(), 700);

  // Assigning one value sets a user scale from the present one.
  Surface t;
  t.Move(0, 0, 400 * 15, 200 * 15);
  t.setScaleTop(10);
  EXPECT_EQ(t.ScaleMode(), vbUser);
  // The values not assigned are carried over from the twip scale: 400 * 15 = 6000 wide, starting
  // at 0.
  EXPECT_FLOAT_EQ(t.ScaleWidth(), 400 * 15);
  EXPECT_FLOAT_EQ(t.ScaleLeft(), 0);
  // Choosing a named mode drops the user scale together with its origin, so ScaleTop returns to 0.
  t.setScaleMode(vbPixels);
  EXPECT_FLOAT_EQ(t.ScaleTop(), 0);
  EXPECT_FLOAT_EQ(t.ScaleWidth(), 400);
  t.UserMouseDown(vbLeftButton, 0, 30, 45);
  EXPECT_EQ(t.downs, (std::vector<std::pair<float, float>>{{2, 3}}));
}

TEST(UserControl, DrawingAttributesGoOntoTheDeviceContextOnceAssigned) {
  Surface s;
  s.Move(0, 0, 1500, 1500);
  gdi::DeviceContext* dc = s.hDC();
  // A copy of the state, kept for comparing after the control has changed its context.
  const gdi::DcState untouched = dc->State();
  EXPECT_EQ(s.DrawMode(), 13);
  EXPECT_EQ(s.DrawStyle(), 0);
  EXPECT_EQ(s.DrawWidth(), 1);
  EXPECT_EQ(s.FillStyle(), 1);
  EXPECT_EQ(s.FillColor(), 0u);
  s.setBackColor(0x00FFFFFFu);
  EXPECT_EQ(dc->GetBrush(), untouched.brush);  // nothing assigned: the context keeps its own objects

  s.setForeColor(0x000000FFu);
  s.setDrawWidth(3);
  s.setDrawStyle(2);
  s.setDrawMode(7);
  s.setFillColor(0x0000FF00u);
  s.setFillStyle(0);
  // The pen is built from three properties: DrawStyle, DrawWidth and ForeColor. Changing one of
  // them selects a new pen.
  EXPECT_EQ(dc->GetPen(), (gdi::Pen{2, 3, 0x000000FFu}));
  EXPECT_EQ(dc->GetBrush(), gdi::Brush::Solid(0x0000FF00u));
  EXPECT_EQ(dc->GetROP2(), 7);
  s.setFillStyle(4);
  // Fill style 0 gives a solid brush and 4 a hatched one, both in the fill colour.
  EXPECT_EQ(dc->GetBrush(), gdi::Brush::Hatched(gdi::HS_BDIAGONAL, 0x0000FF00u));
  s.setForeColor(0x00FF0000u);  // the pen follows the fore colour
  EXPECT_EQ(dc->GetPen().color, 0x00FF0000u);

  // The values lie just outside the ranges: 1 to 16 for the draw mode, up to 6 for the draw style,
  // at least 1 for the width and 0 to 7 for the fill style. A refused value leaves the old one in
  // place.
  struct Bad {
    std::function<void()> set;
  } bad[] = {{[&] { s.setDrawMode(0); }},  {[&] { s.setDrawMode(17); }}, {[&] { s.setDrawStyle(7); }},
             {[&] { s.setDrawWidth(0); }}, {[&] { s.setFillStyle(8); }}, {[&] { s.setFillStyle(-1); }}};
  for (auto& b : bad) EXPECT_EQ(ErrorOf(b.set), 380);
  EXPECT_EQ(s.DrawMode(), 7);
  EXPECT_EQ(s.FillStyle(), 4);
  // The high bit marks a system colour index, and 0x99 is not a valid one. This raises error 5,
  // not the 380 of a value out of range.
  EXPECT_EQ(ErrorOf([&] { s.setFillColor(0x80000099u); }), 5);

  // A new target (a window showing the control) gets them too.
  s.setPaintTarget(std::make_unique<RecordingPaintTarget>());
  EXPECT_EQ(s.hDC()->GetROP2(), 7);
  EXPECT_EQ(s.hDC()->GetPen().width, 3);
}

// The handle and the control lead to one context object. The handle follows the control to a new
// target, so a pointer from before the change must be fetched again.
TEST(UserControl, TheWindowsOwnContextIsTheControlsDeviceContext) {
  auto s = std::make_unique<Surface>();
  s->Move(0, 0, 1500, 1500);
  // Kept in a local because it is still needed once the control is gone; the lookup then gives
  // null.
  const int32_t hwnd = s->hWnd();
  gdi::DeviceContext* dc = s->hDC();
  EXPECT_EQ(dc->WindowFromDC(), hwnd);
  EXPECT_EQ(gdi::GetDC(hwnd), dc);
  EXPECT_EQ(gdi::ReleaseDC(hwnd, dc), 1);
  s->setPaintTarget(std::make_unique<RecordingPaintTarget>());
  EXPECT_EQ(gdi::GetDC(hwnd), s->hDC());
  gdi::ReleaseDC(hwnd, s->hDC());
  s.reset();
  EXPECT_EQ(gdi::GetDC(hwnd), nullptr);
}

TEST(UserControl, ImageCursorCaptureLockAndUserMode) {
  Surface a, b;
  a.Move(0, 0, 30 * 15, 20 * 15);
  a.setBackColor(0x00FF0000u);  // blue
  auto image = a.Image();
  ASSERT_EQ(image->WidthPixels(), 30);
  ASSERT_EQ(image->HeightPixels(), 20);
  // Colours are stored with blue in the high byte, 0x00FF0000, while image pixels are alpha, red,
  // green, blue: opaque blue is 0xFF0000FF.
  EXPECT_EQ(image->Pixels()[0], 0xFF0000FFu);

  auto icon = std::make_shared<Picture>(16, 16);
  a.setMouseIcon(icon);
  a.setMousePointer(vbCustom);
  EXPECT_EQ(a.MouseIcon(), icon);
  EXPECT_EQ(a.MousePointer(), vbCustom);

  a.SetCapture();
  EXPECT_TRUE(a.HasCapture());
  b.SetCapture();  // one holder at a time
  EXPECT_FALSE(a.HasCapture());
  EXPECT_TRUE(b.HasCapture());
  a.ReleaseCapture();  // not its own: nothing
  EXPECT_TRUE(b.HasCapture());
  b.ReleaseCapture();
  EXPECT_FALSE(b.HasCapture());
  {
    // This control is destroyed while it holds the capture. The capture must not stay with it, or
    // the next SetCapture would deal with a dead holder.
    Surface gone;
    gone.SetCapture();
  }
  a.SetCapture();
  EXPECT_TRUE(a.HasCapture());
  a.ReleaseCapture();

  EXPECT_FALSE(a.UpdatesLocked());
  a.LockWindowUpdate(true);
  EXPECT_TRUE(a.UpdatesLocked());
  a.LockWindowUpdate(false);
  EXPECT_FALSE(a.UpdatesLocked());
  EXPECT_TRUE(a.AmbientUserMode());
  a.setAmbientUserMode(false);
  EXPECT_FALSE(a.AmbientUserMode());
}
