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
#include "inputcontrols/InputControl.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/StringBox.h"
#include "inputcontrols/TextArea.h"
#include "runtime/DecisionsM.h"
#include "runtime/DecisionItemM.h"
#include "runtime/Model.h"
#include "richlabel/UGlowtag.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::Variant;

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

// The Control Wizard's pages as its user meets them: each answered as the
// designer and the user would, then Next pressed on the window.
class ControlWizardPagesQtTest : public ControlWizardPageQtTest {
 protected:
  std::string PageName() {
    return app->Model()->Decisions()->Item(Variant(int32_t(app->Model()->CurrentDecision())))->strIdentifier();
  }
  void NextWith(const std::vector<std::pair<std::string, Variant>>& answers) {
    for (const auto& [page, value] : answers) app->Model()->Decisions()->Item(Variant(page))->setData(value);
    std::dynamic_pointer_cast<View>(app->View())->setCurrentDecisions(app->Model()->Decisions());
    auto* next = forms_qt::WidgetOf(*form().cmdNav[frmView::NavNext]);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    QApplication::processEvents();
  }
  template <class C>
  std::vector<C*> Shown() {
    std::vector<C*> out;
    for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls())
      if (auto* c = dynamic_cast<C*>(object.get())) out.push_back(c);
    return out;
  }
  // Every control of the page has the width its caption asks for.
  void ExpectWholeCaptions() {
    for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls()) {
      if (auto* c = dynamic_cast<pagewell::InputControl*>(object.get())) {
        EXPECT_GE(c->Width(), c->DesiredWidth()) << PageName() << ": " << automation::CStr(c->Get("Tag"));
      }
    }
  }
};

// The pages of a NumBox: the range ends take any number (no whole-number box
// with open limits), the help number box says which numbers it takes, the
// help captions show whole, and the question's caption keeps off its box.
TEST_F(ControlWizardPagesQtTest, TheNumberPagesSayWhatTheyTakeAndTheirCaptionsShowWhole) {
  const std::vector<std::pair<const char*, std::vector<std::pair<std::string, Variant>>>> steps = {
      {"Start", {}},
      {"pwq_rvq", {{"pwq_rvq", Variant("Desktop Component Only")}}},
      {"rvq_settings", {}},
      {"Task", {}},
      // The designer's name test answers "CTLType".
      {"DecisionName", {{"DecisionName", Variant("Budget")}, {"Next", Variant("CTLType")}}},
      {"CTLType", {{"CTLType", Variant("NumBox")}}},
  };
  for (const auto& [page, answers] : steps) {
    ASSERT_EQ(PageName(), page);
    NextWith(answers);
  }
  ASSERT_EQ(PageName(), "NumOptions");
  EXPECT_TRUE(Shown<pagewell::NumBox>().empty()) << "the range ends are no whole-number boxes";
  std::vector<std::string> ends;
  for (auto* box : Shown<pagewell::StringBox>()) ends.push_back(box->CaptionLabel(0).Text());
  EXPECT_EQ(ends, (std::vector<std::string>{"From", "To"}));
  for (auto* box : Shown<pagewell::StringBox>())
    EXPECT_EQ(forms_qt::WidgetOf(box->Field(0))->toolTip().indexOf("infinity"), -1);
  for (const char* page : {"NumOptions", "Min", "IntDefault"}) {
    ASSERT_EQ(PageName(), page);
    NextWith({});
  }
  ASSERT_EQ(PageName(), "Caption");
  ExpectWholeCaptions();
  const auto areas = Shown<pagewell::TextArea>();
  ASSERT_EQ(areas.size(), 1u);
  QWidget* area = forms_qt::WidgetOf(*areas[0]);
  ASSERT_NE(area, nullptr);
  forms::Control* label = areas[0]->FindChild("ugtCaption");
  forms::Control* frame = areas[0]->FindChild("frame");
  forms::Control* box = frame ? frame->FindChild("TextBox") : nullptr;
  ASSERT_TRUE(label && box);
  QWidget* caption = forms_qt::WidgetOf(*label);
  QWidget* text = forms_qt::WidgetOf(*box);
  ASSERT_TRUE(caption && text);
  const QRect captionRect(caption->mapTo(area, QPoint(0, 0)), caption->size());
  const QRect textRect(text->mapTo(area, QPoint(0, 0)), text->size());
  EXPECT_FALSE(captionRect.intersects(textRect)) << "the question's caption lies over its box";
  forms_qt_testing::SaveGrab(window(), "control_wizard_caption_page.png");
  for (const char* page : {"Caption", "PicturesList"}) {
    ASSERT_EQ(PageName(), page);
    NextWith({});
  }
  ASSERT_EQ(PageName(), "help_rvq");
  ExpectWholeCaptions();
  const auto numbers = Shown<pagewell::NumBox>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->Field().ToolTipText(), "0-32767");
  forms_qt_testing::SaveGrab(window(), "control_wizard_help_page.png");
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
