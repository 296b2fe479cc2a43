// The example wizard from its first page to the end page and back, each page
// answered through the page view as a calling program would.
#include <gtest/gtest.h>

#include <algorithm>

#include "inputcontrols/Heading.h"
#include "runtime/Controller.h"
#include "runtime/KillListManager.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::CStr;
using automation::Variant;

// Starts the example wizard for each test and gives short ways to answer the current page and to
// read the model and the events heard so far.
class ExampleTest : public ServedWizardTest {
 protected:
  void SetUp() override {
    ServedWizardTest::SetUp();
    StartFile(PW_EXAMPLE_WIZARD);
  }
  // The cast is to a reference, so a heading of another class throws std::bad_cast instead of
  // giving null.
  pagewell::Heading& heading() { return dynamic_cast<pagewell::Heading&>(*view().Form().Heading); }
  // The page's one input control, checked to be of the kind.
  automation::ObjectPtr Control(const std::string& kind) {
    // The count is checked with EXPECT because ASSERT works only in functions returning void. With
    // no control the result is null, and with several the first one is used.
    auto controls = view().VisibleControls();
    EXPECT_EQ(controls.size(), 1u) << "page " << app->Model()->CurrentDecision();
    if (controls.empty()) return nullptr;
    EXPECT_EQ(controls[0]->ClassName(), kind);
    return controls[0];
  }
  void Answer(const std::string& kind, const Variant& value) {
    auto control = Control(kind);
    // A failed ASSERT leaves only this function; the calling test goes on and still presses Next.
    ASSERT_NE(control, nullptr);
    control->Call("SetSelectedOption", value);
  }
  std::string Value(const std::string& name) { return CStr(app->Model()->Decisions()->Item(Variant(name))->Data()); }
  // Names in the present order of the selector, so a comparison checks sorting as well as removal.
  std::vector<std::string> Trips() {
    std::vector<std::string> names;
    auto list = app->Model()->KillList()->GetList("Trips");
    for (const auto& e : *list) names.push_back(CStr(DefaultValue(e.item)));
    return names;
  }
  std::vector<std::pair<int32_t, std::string>> Events() const {
    std::vector<std::pair<int32_t, std::string>> e;
    // For ButtonNext the page's answer is in text. For the other events the telling part is in
    // data, such as "Next", "Back" or "BEACH".
    for (const auto& h : listener->heard) e.emplace_back(h.event, h.event == rvEventID::ButtonNext ? h.text : h.data);
    return e;
  }
};

TEST_F(ExampleTest, RunsFromTheFirstPageToTheEndAndBackAgain) {
  // Any error dialog would be answered Abort and recorded; the check at the end of the test that
  // none was shown covers the whole run.
  ErrorDialogs dialogs(3);
  const std::vector<std::string> all = {"Algarve coast",     "Alpine ski week",  "Baltic city break",
                                        "Canary winter sun", "Highland walking", "Riviera weekend"};
  ASSERT_EQ(Trips(), all);
  EXPECT_EQ(view().Form().Caption(), "Holiday planner");

  struct Page {
    int16_t decision;
    const char* heading;
    const char* kind;
    Variant answer;
  };
  const Page pages[] = {
      {1, "Welcome to the holiday planner.  Answer a few questions and it picks the trips that suit you.", "Check",
       Variant(true)},
      {2, "When do you travel?", "List", Variant("Winter")},
      {3, "How much may the trip cost?", "NumBox", Variant("1500")},
      {4, "How long do you want to stay?", "Slide", Variant("Two weeks")},
      {5, "Who is travelling?", "StringBox", Variant("Ann")},
  };
  for (const Page& p : pages) {
    // Stops the test before an answer goes to the wrong page.
    ASSERT_EQ(app->Model()->CurrentDecision(), p.decision);
    EXPECT_EQ(heading().Caption(0), p.heading);
    Answer(p.kind, p.answer);
    Press(frmView::NavNext);
  }
  // The information page names what the answers left, shortest stay first.
  ASSERT_TRUE(view().InfoShown());
  EXPECT_EQ(heading().Caption(0), "Thank you, Ann.  These trips fit your answers: ");
  EXPECT_EQ(Trips(), (std::vector<std::string>{"Baltic city break", "Highland walking"}));
  Press(frmView::NavNext);
  ASSERT_TRUE(view().DoneShown());
  EXPECT_EQ(view().Form().cmdNav[frmView::NavFinish]->Caption(), "&Close");
  EXPECT_EQ(Value("Season"), "Winter");
  EXPECT_EQ(Value("Budget"), "1500");
  EXPECT_EQ(Value("Nights"), "Two weeks");
  EXPECT_EQ(Value("Name"), "Ann");

  using E = std::pair<int32_t, std::string>;
  const int32_t B = rvEventID::ButtonNext, N = rvEventID::NewPage;
  // Each page gives its answer first and then the move to the next page. Page 1 also calls the
  // application in between, and the information page has no input, so its answer is empty: six
  // pages with two events each and one call make thirteen.
  EXPECT_EQ(Events(), (std::vector<E>{{B, "True"},
                                      {rvEventID::CallApp, "BEACH"},
                                      {N, "Next"},
                                      {B, "Winter"},
                                      {N, "Next"},
                                      {B, "1500"},
                                      {N, "Next"},
                                      {B, "Two weeks"},
                                      {N, "Next"},
                                      {B, "Ann"},
                                      {N, "Next"},
                                      {B, ""},
                                      {N, "Next"}}));

  // Cleared so that only the way back is counted below.
  listener->heard.clear();
  // The first Back leads from the end page to the information page, decision 6. Six presses
  // therefore give six NewPage events, and none of them sends an answer.
  for (int16_t decision : {6, 5, 4, 3, 2, 1}) {
    Press(frmView::NavBack);
    EXPECT_EQ(app->Model()->CurrentDecision(), decision);
  }
  EXPECT_EQ(Events(), std::vector<E>(6, E{N, "Back"}));
  // Back undid every KILL and SORT: the selector is as it was, in its order.
  EXPECT_EQ(Trips(), all);
  EXPECT_FALSE(view().Form().cmdNav[frmView::NavBack]->Enabled());
  EXPECT_TRUE(app->Model()->History()->IsEmpty());
  // The answers come back with their pages.
  EXPECT_EQ(CStr(Control("Check")->Call("GetSelectedOption")), "True");
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace runvale
