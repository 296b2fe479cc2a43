#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/UserControl.h"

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
    caption = std::move(v);
    PropertyChanged("Caption");
  }

 protected:
  void UserControl_Initialize() override { log.push_back("Initialize"); }
  void UserControl_InitProperties() override {
    log.push_back("InitProperties");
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
  std::vector<std::string>* log;
  explicit RecordingTarget(std::vector<std::string>* l) : log(l) {}
  gdi::DeviceContext* DC() override { return reinterpret_cast<gdi::DeviceContext*>(this); }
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
  ASSERT_EQ(bag.Contents().size(), 3u);
  EXPECT_EQ(bag.Contents()[0].first, "TabStop");
  EXPECT_FALSE(bag.Contains("Text"));

  EXPECT_EQ(automation::CStr(bag.ReadProperty("Text", "")), "");
  EXPECT_EQ(automation::CLng(bag.ReadProperty("backcolor", int32_t(0xFFFFFF))), 0xFFFFFF);
  EXPECT_EQ(automation::CInt(bag.ReadProperty("TABSTOP", int16_t(4))), 8);
  EXPECT_TRUE(automation::CBool(bag.ReadProperty("border", false)));
  EXPECT_EQ(ErrorOf([&] { bag.ReadProperty("Missing"); }), 327);

  // Writing the default again removes the stored value.
  bag.WriteProperty("tabstop", int16_t(4), int16_t(4));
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
  EXPECT_EQ(c.log, (std::vector<std::string>{"Initialize", "InitProperties"}));
  std::vector<std::string> changed;
  c.PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  c.setCaption("Hello");
  EXPECT_EQ(changed, (std::vector<std::string>{"Caption"}));
  EXPECT_TRUE(c.IsDirty());

  PropertyBag bag;
  c.Save(bag);
  EXPECT_FALSE(c.IsDirty());
  ASSERT_EQ(bag.Contents().size(), 1u);  // the margin is the default

  Captioned d;
  d.Load(bag);
  EXPECT_EQ(d.log, (std::vector<std::string>{"Initialize", "ReadProperties"}));
  EXPECT_EQ(d.caption, "Hello");
  EXPECT_EQ(d.margin, 4);
}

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
  EXPECT_FLOAT_EQ(c.ScaleX(2540), 1440);  // himetric to the scale mode
  EXPECT_EQ(ErrorOf([&] { c.ScaleX(1, vbUser, vbTwips); }), 5);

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
  SetPaintTargetFactory([&](Control&) { return std::make_unique<RecordingTarget>(&log); });
  Captioned c;
  c.Move(0, 0, 1500, 300);
  ASSERT_NE(c.hDC(), nullptr);
  EXPECT_EQ(log.front(), "size 100x20");
  log.clear();
  c.setBorderStyle(1);  // two pixels on each side
  EXPECT_EQ(log.front(), "size 96x16");
  EXPECT_EQ(c.ScaleWidth(), 96 * 15);
  log.clear();
  c.setFontBold(true);
  EXPECT_EQ(log[1], "font bold");
  log.clear();
  c.setBackColor(0x0000FF);
  EXPECT_EQ(log[2], "colors 0 255");
  log.clear();
  c.Cls();
  EXPECT_EQ(log, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(ErrorOf([&] { c.setBorderStyle(2); }), 380);
  SetPaintTargetFactory(nullptr);

  Captioned without;
  EXPECT_EQ(without.hDC(), nullptr);
  without.Cls();  // nothing to clear, no failure
}

TEST(UserControl, RefreshPaintsNow) {
  Captioned c;
  c.Refresh();
  c.Refresh();
  EXPECT_EQ(c.paints, 2);
  EXPECT_EQ(automation::CSng(std::make_shared<Captioned>()->Get("Width")), 0);
}
