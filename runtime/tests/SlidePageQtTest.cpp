// A SLIDE page on the runtime's real (offscreen) page window: each tick is
// captioned with its option, and the answer follows the thumb.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include "forms/qt/Mirror.h"
#include "inputcontrols/Slide.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class SlidePageQtTest : public PageWindowQtTest {
 protected:
  // Every option goes to decision 2, so the wizard needs that second decision although the test
  // never leaves the slide.
  std::string Wizard() override {
    const std::string file = scratch / "level.rvq";
    MakeWizard(file, {"BEGIN", "1,,Level,,0,How much?,SLIDE,$Level,^Low,!GO 2,^Medium,!GO 2,^High,!GO 2",
                      "2,,Name,,0,Who?,STRINGBOX,$Your name,!GO G0", ""});
    return file;
  }
  // A failed count doesn't end the call, but at(0) throws on an empty page and the reference cast
  // throws std::bad_cast on another kind of control, so a wrong page can't yield a bad reference.
  pagewell::Slide& Slide() {
    auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
    EXPECT_EQ(controls.size(), 1u);
    return dynamic_cast<pagewell::Slide&>(*controls.at(0));
  }
  // The captions shown under the slide, left to right.
  std::vector<std::string> Shown() {
    pagewell::Slide& s = Slide();
    std::vector<const glowtag::UGlowtag*> labels{&s.MinLabel(), &s.MaxLabel(), &s.TickCaptionLabel()};
    // The end ticks have the min and max labels, so the inner ones start at 2 and stop before
    // NumTicks: with three ticks only label 2 is asked for.
    for (int16_t i = 2; i < s.NumTicks(); ++i) labels.push_back(s.InnerTickLabel(i));
    std::vector<std::pair<int, std::string>> shown;
    for (const glowtag::UGlowtag* label : labels) {
      QWidget* w = label ? forms_qt::WidgetOf(*label) : nullptr;
      if (w && w->isVisible()) shown.emplace_back(w->mapToGlobal(w->rect().center()).x(), label->Text());
    }
    // Pairs sort by the screen x of the label's centre first, which gives the order left to right
    // whatever the order of collection. A caption visible in two labels would appear twice and
    // fail the comparison.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> texts;
    for (const auto& [x, text] : shown) texts.push_back(text);
    return texts;
  }
  Scratch scratch;
};

TEST_F(SlidePageQtTest, EachTickIsCaptionedWithItsOptionWhereverTheThumbIs) {
  const std::vector<std::string> ticks{"Low", "Medium", "High"};
  EXPECT_EQ(Shown(), ticks);
  auto* slider = qobject_cast<QSlider*>(forms_qt::WidgetOf(Slide().Slider()));
  ASSERT_TRUE(slider);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_EQ(Slide().GetSelectedOption(), "Medium");
  EXPECT_EQ(Shown(), ticks);
}

}  // namespace
}  // namespace runvale
