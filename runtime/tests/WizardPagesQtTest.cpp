// The designer's own wizards on the runtime's real (offscreen) page window,
// made from the text sources they are built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>

#include "forms/qt/Mirror.h"
#include "inputcontrols/Check.h"
#include "richlabel/UGlowtag.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class ControlWizardPageQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override {
    const std::string file = scratch / "DecisionBuilder.rvq";
    const std::vector<std::string> rules = LinesOf(std::string(PW_WIZARD_SOURCES) + "/DecisionBuilder/Rules.txt");
    EXPECT_GT(rules.size(), 2u);
    MakeWizard(file, rules, {}, "Control Wizard");
    return file;
  }
  Scratch scratch;
};

// The tick box of the welcome page and its whole caption fit the page of
// the window as designed: the page gives the box the width its caption asks.
TEST_F(ControlWizardPageQtTest, TheWelcomePagesTickBoxShowsItsWholeCaption) {
  pagewell::Check* check = nullptr;
  for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls())
    if (auto* c = dynamic_cast<pagewell::Check*>(object.get())) check = c;
  ASSERT_NE(check, nullptr);
  ASSERT_FALSE(check->Caption().empty());
  EXPECT_GE(check->Width(), check->DesiredWidth()) << check->Caption();
  const glowtag::UGlowtag& label = check->CaptionLabel();
  EXPECT_GE(label.Left() + label.Width(), check->DesiredWidth() - 50) << check->Caption();
  QWidget* shown = forms_qt::WidgetOf(label);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
}

}  // namespace
}  // namespace runvale
