// The designer's own wizards on the runtime's real (offscreen) page window,
// made from the text sources they are built from.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "forms/CommandButton.h"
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

class TutorialPageQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override {
    const std::string file = scratch / "GettingStarted.rvq";
    MakeWizard(file, LinesOf(std::string(PW_WIZARD_SOURCES) + "/GettingStarted/Rules.txt"), {}, "Getting Started");
    return file;
  }
  // The navigation button whose caption reads name (without its access key
  // marker and arrows), or nullptr.
  QPushButton* Button(const std::string& name) {
    for (auto& b : form().cmdNav) {
      std::string caption = b->Caption();
      std::erase(caption, '&');
      caption = std::regex_replace(caption, std::regex(R"(^[<\s]+|[>\s]+$)"), "");
      if (caption == name) return qobject_cast<QPushButton*>(forms_qt::WidgetOf(*b));
    }
    return nullptr;
  }
  Scratch scratch;
};

// The buttons a page of the tutorial says to press are enabled where it says
// so, and pressing them does what it says: "A or B" names two buttons of the
// page, "A, then B" one after the other, and the last step's end the
// tutorial. A page that names none goes on with Next.
TEST_F(TutorialPageQtTest, TheButtonsItsPagesSayToPressAreEnabledAndTheLastStepsEndTheTutorial) {
  const std::regex press(R"(Press (\w+(?:(?:, then | or |, or )\w+)*))");
  const std::regex word(R"(\w+)");
  int pages = 0;
  bool ended = false;
  for (; app->Controller() && !ended && pages < 20; ++pages) {
    const std::string text = app->Controller()->HeadingText();
    std::smatch m;
    std::vector<std::string> names{"Next"};
    bool inTurn = false;
    if (std::regex_search(text, m, press)) {
      const std::string said = m[1].str();
      inTurn = said.find(", then ") != std::string::npos;
      names.clear();
      for (auto w = std::sregex_iterator(said.begin(), said.end(), word); w != std::sregex_iterator(); ++w)
        if (w->str() != "then" && w->str() != "or") names.push_back(w->str());
      // The choices of "A or B" are all on the page.
      for (size_t k = inTurn ? names.size() : 1; k < names.size(); ++k) {
        QPushButton* button = Button(names[k]);
        ASSERT_NE(button, nullptr) << names[k] << " of: " << text;
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << names[k] << " is grey on: " << text;
      }
    }
    for (size_t k = 0; k < (inTurn ? names.size() : 1); ++k) {
      QPushButton* button = Button(names[k]);
      ASSERT_NE(button, nullptr) << names[k] << " of: " << text;
      ASSERT_TRUE(button->isVisible() && button->isEnabled()) << names[k] << " is grey on: " << text;
      QTest::mouseClick(button, Qt::LeftButton);
      QApplication::processEvents();
    }
    ended = inTurn;
  }
  EXPECT_TRUE(ended) << "no page says how the tutorial ends";
  EXPECT_EQ(pages, 7) << "the welcome page and six steps";
  EXPECT_FALSE(app->Controller()) << "the tutorial ended";
}

}  // namespace
}  // namespace runvale
