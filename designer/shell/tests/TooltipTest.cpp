#include <gtest/gtest.h>

#include <memory>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"
#include "shell/clsTooltip.h"

using automation::Variant;
using designer::clsTooltip;
using forms::ToolKey;

namespace {

// A control without a window of its own, on a parent whose scale is twips.
class ScaledParent : public automation::Dispatch {
 public:
  std::string ClassName() const override { return "Parent"; }
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable table =
        forms::Members<ScaledParent>()
            .readonly("ScaleMode", 1, [](ScaledParent&) { return int16_t(forms::vbTwips); })
            .readonly("hWnd", 2, [](ScaledParent&) { return int32_t(77); })
            .function("ScaleX", 3,
                      [](ScaledParent&, automation::Args& a) {
                        return float(forms::ScaleValue(automation::CSng(a[0]), automation::CInt(a[1]),
                                                       automation::CInt(a[2]), true));
                      })
            .function("ScaleY", 4,
                      [](ScaledParent&, automation::Args& a) {
                        return float(forms::ScaleValue(automation::CSng(a[0]), automation::CInt(a[1]),
                                                       automation::CInt(a[2]), false));
                      })
            .build();
    return table;
  }
};

class Windowless : public automation::Dispatch {
 public:
  explicit Windowless(std::shared_ptr<ScaledParent> p) : parent(std::move(p)) {}
  std::shared_ptr<ScaledParent> parent;
  std::string ClassName() const override { return "Shape"; }
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable table =
        forms::Members<Windowless>()
            .readonly("Container", 1, [](Windowless& w) { return Variant(w.parent); })
            .readonly("Parent", 2, [](Windowless& w) { return Variant(w.parent); })
            .readonly("Left", 3, [](Windowless&) { return 150.0f; })
            .readonly("Top", 4, [](Windowless&) { return 300.0f; })
            .readonly("Width", 5, [](Windowless&) { return 1500.0f; })
            .readonly("Height", 6, [](Windowless&) { return 450.0f; })
            .build();
    return table;
  }
};

// A form with two buttons that can be tools.
struct Canvas {
  forms::Form form;
  std::shared_ptr<forms::CommandButton> a = form.Add<forms::CommandButton>("cmdA");
  std::shared_ptr<forms::CommandButton> b = form.Add<forms::CommandButton>("cmdB");
  ToolKey key(const forms::Control& c) const { return {form.hWnd(), c.hWnd()}; }
};

clsTooltip::ToolSettings WithText(const char* text) {
  clsTooltip::ToolSettings s;
  s.TOOLTIPTEXT = Variant(text);
  return s;
}

std::string ShownText(forms::ToolTipWindow& w) {
  if (!w.Shown()) return "(none)";
  std::string all;
  for (auto& l : w.Shown()->lines) all += (all.empty() ? "" : "|") + l;
  return all;
}

}  // namespace

TEST(clsTooltip, TheWindowLivesFromTheFirstManagerToTheEndOfTheLast) {
  EXPECT_EQ(clsTooltip::Window(), nullptr);
  auto first = std::make_unique<clsTooltip>();
  forms::ToolTipWindow* window = clsTooltip::Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(forms::ToolTipWindow::Current(), window);
  auto second = std::make_unique<clsTooltip>();
  EXPECT_EQ(clsTooltip::Window(), window) << "a second manager makes no window";
  first.reset();
  EXPECT_EQ(clsTooltip::Window(), window) << "ending the first keeps it";
  second.reset();
  EXPECT_EQ(clsTooltip::Window(), nullptr) << "ending the last destroys it";
  EXPECT_EQ(forms::ToolTipWindow::Current(), nullptr);
  clsTooltip again;
  EXPECT_NE(clsTooltip::Window(), nullptr) << "one made after makes it again";
}

TEST(clsTooltip, AToolWithoutTextIsAskedEachTimeAndTheEmptyTextIsKept) {
  Canvas c;
  clsTooltip tips;
  int asked = 0;
  std::vector<automation::Dispatch*> askedFor;
  tips.NeedText.connect([&](std::shared_ptr<automation::Dispatch> tool, std::string& text) {
    ++asked;
    askedFor.push_back(tool.get());
    text = "Decision " + std::to_string(asked);
  });
  ASSERT_TRUE(tips.AddTool(c.a));
  ASSERT_TRUE(tips.AddTool(c.b, WithText("")));
  forms::ToolTipWindow& w = *clsTooltip::Window();
  w.ShowTip(c.key(*c.a));
  EXPECT_EQ(ShownText(w), "Decision 1");
  w.HideTip();
  w.ShowTip(c.key(*c.a));
  EXPECT_EQ(ShownText(w), "Decision 2") << "asked again each time it shows";
  w.ShowTip(c.key(*c.b));
  EXPECT_EQ(asked, 2) << "the empty text is the tool's own";
  EXPECT_EQ(w.GetToolInfo(c.key(*c.b))->text, std::optional<std::string>(""));
  EXPECT_FALSE(w.Shown()) << "an empty tip shows nothing";

  clsTooltip::ToolUpdate u;
  u.TOOLTIPTEXT = Variant("");
  tips.UpdateTool(c.b, u);
  EXPECT_FALSE(w.GetToolInfo(c.key(*c.b))->text.has_value());
  w.ShowTip(c.key(*c.b));
  EXPECT_EQ(asked, 3) << "after UpdateTool with \"\" it asks";
  u.TOOLTIPTEXT = Variant("Fixed");
  tips.UpdateTool(c.b, u);
  w.ShowTip(c.key(*c.b));
  EXPECT_EQ(ShownText(w), "Fixed");
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(askedFor, (std::vector<automation::Dispatch*>{c.a.get(), c.a.get(), c.b.get()}));
}

TEST(clsTooltip, TheTipShowsItsToolsLook) {
  Canvas c;
  clsTooltip tips;
  clsTooltip::ToolSettings s = WithText("Choose the kind of control that the page shows");
  s.Title = "   ";
  s.Icon = 2;
  s.Width = 200;
  s.Margin = 3;
  tips.AddTool(c.a, s);
  s.Title = " Info ";
  s.Width = 0;
  s.ForeColor = Variant(int32_t(0x0000FF));
  s.BackColor = Variant(int32_t(0x80000005));  // the window colour
  tips.AddTool(c.b, s);
  forms::ToolTipWindow& w = *clsTooltip::Window();

  w.ShowTip(c.key(*c.a));
  ASSERT_TRUE(w.Shown());
  const forms::ShownTip a = *w.Shown();
  EXPECT_EQ(a.title, "") << "a title of blanks shows no title";
  EXPECT_EQ(a.icon, 0) << "and no icon";
  EXPECT_GT(a.lines.size(), 1u);
  const gdi::Font font = forms::ToGdiFont(w.TipFont());
  for (auto& line : a.lines) EXPECT_LE(forms::Metrics().Width(font, line), 200) << line;
  EXPECT_EQ(a.backColor, forms::TranslateColor(forms::vbInfoBackground)) << "the system's tooltip colours";
  EXPECT_EQ(a.foreColor, forms::TranslateColor(forms::vbInfoText));
  EXPECT_EQ(a.textRect.left, 1 + 2 + 3) << "frame, padding and margin";

  w.ShowTip(c.key(*c.b));
  const forms::ShownTip b = *w.Shown();
  EXPECT_EQ(b.title, "Info");
  EXPECT_EQ(b.icon, 2);
  ASSERT_EQ(b.lines.size(), 1u) << "width 0 does not wrap";
  EXPECT_GT(forms::Metrics().Width(font, b.lines[0]), 200);
  EXPECT_EQ(b.foreColor, 0x0000FFu);
  EXPECT_EQ(b.backColor, forms::TranslateColor(forms::vbWindowBackground));
  EXPECT_GT(b.textRect.top, a.textRect.top) << "below the title";
}

TEST(clsTooltip, OnlyARectangularTipOpensWithItsAnimation) {
  Canvas c;
  clsTooltip tips;
  clsTooltip::ToolSettings s = WithText("Rectangle");
  s.ShowMode = forms::AW_CENTER;
  tips.AddTool(c.a, s);
  s.Baloon = true;
  s.TOOLTIPTEXT = Variant("Balloon");
  tips.AddTool(c.b, s);
  forms::ToolTipWindow& w = *clsTooltip::Window();
  w.ShowTip(c.key(*c.a));
  EXPECT_EQ(w.Shown()->animation, 16);
  EXPECT_EQ(w.Shown()->animationMs, 200);
  EXPECT_EQ(forms::AnimationStart(16, {100, 50, 300, 90}), (gdi::Rect{200, 70, 200, 70})) << "from its centre";
  w.ShowTip(c.key(*c.b));
  EXPECT_TRUE(w.Shown()->balloon);
  EXPECT_EQ(w.Shown()->animation, 0) << "a balloon never animates";
}

TEST(clsTooltip, SetDelayTimesSetsOnlyTheGivenDelaysOrTheAutomaticOnes) {
  clsTooltip tips;
  forms::ToolTipWindow& w = *clsTooltip::Window();
  tips.SetDelayTimes(Variant(int32_t(300)), Variant(int32_t(15000)), Variant(int32_t(15000)));
  EXPECT_EQ(w.DelayTime(forms::TTDT_INITIAL), 300);
  tips.SetDelayTimes(std::nullopt, Variant("4000"));
  EXPECT_EQ(w.DelayTime(forms::TTDT_INITIAL), 300);
  EXPECT_EQ(w.DelayTime(forms::TTDT_AUTOPOP), 4000);
  EXPECT_EQ(w.DelayTime(forms::TTDT_RESHOW), 15000);
  tips.SetDelayTimes();  // the automatic delays of the double-click time
  EXPECT_EQ(w.DelayTime(forms::TTDT_INITIAL), 500);
  EXPECT_EQ(w.DelayTime(forms::TTDT_AUTOPOP), 5000);
  EXPECT_EQ(w.DelayTime(forms::TTDT_RESHOW), 100);
  try {
    tips.SetDelayTimes(Variant(int32_t(250)), Variant("soon"));
    ADD_FAILURE() << "a delay that is no number raises";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 13);
  }
  EXPECT_EQ(w.DelayTime(forms::TTDT_INITIAL), 250) << "the delay before it was set";
}

TEST(clsTooltip, CountFollowsAddAndRemoveAndWindowlessIdentifiersAreNeverReused) {
  Canvas c;
  clsTooltip tips;
  tips.AddTool(c.a, WithText("A"));
  EXPECT_EQ(tips.Count(), 1);
  tips.RemoveTool(c.a);
  EXPECT_EQ(tips.Count(), 0);
  EXPECT_TRUE(clsTooltip::Window()->Tools().empty());

  auto parent = std::make_shared<ScaledParent>();
  auto one = std::make_shared<Windowless>(parent), two = std::make_shared<Windowless>(parent),
       three = std::make_shared<Windowless>(parent);
  ASSERT_TRUE(tips.AddTool(one, WithText("one")));
  ASSERT_TRUE(tips.AddTool(two, WithText("two")));
  tips.RemoveTool(one);
  ASSERT_TRUE(tips.AddTool(three, WithText("three")));
  ASSERT_EQ(tips.Count(), 2);
  EXPECT_NE(tips.Items()[0].ID, tips.Items()[1].ID) << "an identifier is never given twice";
  auto tool = clsTooltip::Window()->GetToolInfo({77, tips.Items()[1].ID});
  ASSERT_TRUE(tool);
  EXPECT_FALSE(tool->idIsWindow);
  EXPECT_EQ(tool->rect, (gdi::Rect{10, 20, 110, 50})) << "twips of the parent in pixels";
  clsTooltip::Window()->ShowTip({77, tips.Items()[0].ID});
  EXPECT_EQ(ShownText(*clsTooltip::Window()), "two");
}

TEST(clsTooltip, TipsStillShowAfterTheManagerThatMadeTheWindowEnds) {
  Canvas c;
  auto creator = std::make_unique<clsTooltip>();
  clsTooltip other;
  int creatorAsked = 0, otherAsked = 0, otherShowing = 0, otherHiding = 0;
  creator->NeedText.connect([&](auto, std::string& t) { ++creatorAsked, t = "creator"; });
  other.NeedText.connect([&](auto, std::string& t) { ++otherAsked, t = "other"; });
  other.Showing.connect([&] { ++otherShowing; });
  other.Hiding.connect([&] { ++otherHiding; });
  auto fixed = c.form.Add<forms::CommandButton>("cmdFixed");
  creator->AddTool(fixed, WithText("kept"));
  creator->AddTool(c.a);  // asks its creator, which ends
  other.AddTool(c.b);
  creator.reset();
  forms::ToolTipWindow& w = *clsTooltip::Window();
  w.ShowTip(c.key(*fixed));
  EXPECT_EQ(ShownText(w), "kept") << "the ended manager's tools stay registered";
  w.ShowTip(c.key(*c.b));
  EXPECT_EQ(ShownText(w), "other");
  EXPECT_EQ(otherShowing, 1);
  w.ShowTip(c.key(*c.a));  // no one to ask: nothing to show
  EXPECT_FALSE(w.Shown());
  EXPECT_EQ(otherHiding, 1);
  EXPECT_EQ(creatorAsked, 0);
  EXPECT_EQ(otherAsked, 1);
}
