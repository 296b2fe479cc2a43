#include <gtest/gtest.h>

#include "forms/CommandBars.h"
#include "model/Services.h"
#include "shell/CView.h"
#include "shell/tests/ViewFakes.h"

namespace designer::viewtest {
namespace {

// A view root whose band handlers and rules have nothing wired but its own
// child views.
class ViewBandsTest : public ViewRootTest {
 protected:
  ViewBandsTest() {
    Make(Factories());
    view->LoadResources();
  }
  forms::Tool& Tool(const char* band, const char* key) const { return view->ActiveBar().Bands(band).Tools().Item(key); }
  void Open(const char* band) const { view->ActiveBar().UserOpenBand(view->ActiveBar().Bands(band)); }
};

TEST_F(ViewBandsTest, TheRulesReadTheChildViewsWhenNothingElseIsWired) {
  Open("mnuView");
  EXPECT_FALSE(Tool("mnuView", "309").Enabled());
  tree->mblnLoaded = true;
  Open("mnuView");
  EXPECT_TRUE(Tool("mnuView", "309").Enabled());

  project->selectors = 1;
  Open("mnuProject");
  EXPECT_TRUE(Tool("mnuProject", "902").Enabled());
  EXPECT_FALSE(Tool("mnuProject", "1305").Enabled());
  project->pictures = 2;
  Open("mnuProject");
  EXPECT_TRUE(Tool("mnuProject", "1305").Enabled());

  // The popup flag the rule sets is the canvas view's, which the main
  // window's timer clears.
  EXPECT_FALSE(tree->mblnPopupMenu);
  Open("mnuDTEntityPopup");
  EXPECT_TRUE(tree->mblnPopupMenu);
}

TEST_F(ViewBandsTest, WithoutChildViewsTheRulesSeeNothingAndReportNothing) {
  view.reset();
  ViewFactories bare = Factories();
  bare.decisionTree = nullptr;
  bare.project = nullptr;
  Make(bare);
  Install();
  view->LoadResources();
  project.reset();
  Open("mnuView");
  Open("mnuProject");
  EXPECT_FALSE(Tool("mnuView", "309").Enabled());
  EXPECT_FALSE(Tool("mnuProject", "902").Enabled());
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace designer::viewtest
