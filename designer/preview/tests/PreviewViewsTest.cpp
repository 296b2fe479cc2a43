// The two preview views on the model of the windows: what each shows for
// the selected decision, their status texts and layout, partial refreshes,
// reports, and the pane's buttons that close it.
#include <gtest/gtest.h>

#include "PreviewFakes.h"
#include "forms/Picture.h"
#include "inputcontrols/Radio.h"
#include "preview/CvCtlPreview.h"
#include "preview/CvPreview.h"
#include "preview/MPreviewUtil.h"
#include "resources/Bitmaps.h"

namespace designer::test {
namespace {

// Checks both views on the window model alone, without widgets. A test adds decisions to the fake
// application, selects one, calls Update or a partial refresh, and reads the outcome from the
// pane's controls, the host's collection, the shell's recorded calls and the error log. Nothing
// may have been placed yet, in which case the collection can be null and the count is 0.
int32_t Placed(pagewell::ControlPort& host) { return host.mcolCtlVisible ? host.mcolCtlVisible->Count() : 0; }

// The caption is read by name, so one helper serves controls of different classes. An absent
// control yields a text that fails the comparison readably.
std::string CaptionOf(pagewell::ControlPort& host, int16_t number) {
  auto c = ControlOfDecision(host, number);
  return c ? automation::CStr(c->Get("Caption")) : "<none>";
}

// A radio needs its own reader: its Caption takes an index and returns the text of one option,
// while the caption of the whole group stands in a label.
std::string RadioCaption(pagewell::ControlPort& host, int16_t number) {
  auto r = std::dynamic_pointer_cast<pagewell::Radio>(ControlOfDecision(host, number));
  return r ? r->CaptionLabel().Text() : "<none>";
}

// The band is made visible directly rather than through ShowToolBar, so the recorded calls start
// empty and a test can compare the whole list.
class CtlPreviewTest : public PreviewTest {
 protected:
  CtlPreviewTest() { shell.bars->Bands("barCtlPreview").setVisible(true); }
  FakeShell shell;
  // The view is built from the shell, so the shell must be declared first; it is then also
  // destroyed after the view.
  CvCtlPreview view{shell};
  frmCtlPreview& window() { return view.Pane(); }
  forms::Label& status() { return *window().lblStatus; }
};

TEST_F(CtlPreviewTest, StatusTextsSayWhyNothingIsShownCentredInTheWindow) {
  window().setClientSize(4000, 3000);
  view.Update();
  EXPECT_EQ(status().Caption(), "Nothing selected.");
  EXPECT_TRUE(status().Visible());
  EXPECT_FALSE(window().ControlPort1->Visible());
  // The label is 100 twips narrower than the window, which leaves 50 on each side once it is
  // centred.
  EXPECT_EQ(status().Width(), 3900);
  EXPECT_FLOAT_EQ(status().Left() + status().Width() / 2, 2000);
  EXPECT_FLOAT_EQ(status().Top() + status().Height() / 2, 1500);

  auto info = Typed(1, "Intro", ctlInfo);
  auto bare = Typed(2, "Colour", ctlList);
  auto emptyA = Typed(3, "A", ctlList);
  auto emptyB = Typed(4, "B", ctlCombo);
  auto two = Typed(5, "Two", ctlList);
  two->setGroup(Col({"A", "B"}));
  auto one = Typed(6, "One", ctlList);
  one->setGroup(Col({"A"}));
  Add({info, bare, emptyA, emptyB, two, one});
  // The text depends on the displayed names too. A list without options asks for options, alone or
  // with one empty companion; with two empty companions the text says instead that no control is
  // visible.
  const std::pair<std::shared_ptr<CmDecisionItem>, const char*> cases[] = {
      {info,
       "The Info and Done controls show a page of text taken from the Page Header. Please see the Page Header "
       "to see what will be displayed."},
      {bare, "There are no items to display. Please add options in the Options and Actions property."},
      {two, "There are no visible controls to display."},
      {one, "There are no items to display. Please add options in the Options and Actions property."}};
  for (const auto& [decision, text] : cases) {
    app.decisions.setSelected(decision);
    view.Update();
    EXPECT_EQ(status().Caption(), text) << decision->strID();
    EXPECT_TRUE(status().Visible()) << decision->strID();
    EXPECT_FALSE(window().ControlPort1->Visible()) << decision->strID();
  }
}

// Four decisions are asked for and three are placed. The missing "Gone" leaves no hole: the
// collection counts from 1, and "Sugar" is its third entry, directly after "Size".
TEST_F(CtlPreviewTest, TheSelectedControlComesFirstThenTheDisplayedOnesAndAMissingNameIsOneReport) {
  auto main = Typed(1, "Drink", ctlRadio, {"^Tea", "^Coffee"}, "Coffee");
  auto size = Typed(2, "Size", ctlList, {"^Small", "^Large"});
  auto sugar = Typed(3, "Sugar", ctlCheck);
  main->setGroup(Col({"Size", "Gone", "Sugar"}));
  Add({main, size, sugar});
  app.decisions.setSelected(main);
  view.Update();
  pagewell::ControlPort& host = *window().ControlPort1;
  EXPECT_TRUE(host.Visible());
  EXPECT_FALSE(status().Visible());
  ASSERT_EQ(Placed(host), 3);
  EXPECT_EQ(automation::ObjectAs<forms::UserControl>(host.mcolCtlVisible->Item(Variant(1)))->Tag(), "1");
  EXPECT_EQ(automation::ObjectAs<forms::UserControl>(host.mcolCtlVisible->Item(Variant(3)))->Tag(), "3");
  const std::string log = Log();
  const size_t first = log.find("CvCtlPreview.Update");
  ASSERT_NE(first, std::string::npos) << log;
  // Searching again from just past the first hit shows that the update was reported once, not once
  // per step.
  EXPECT_EQ(log.find("CvCtlPreview.Update", first + 1), std::string::npos) << "one report: " << log;

  // A caption edit reaches only that decision's control; one not on the page changes nothing.
  size->setCaption("Cup size");
  view.UpdateCaption(size.get());
  EXPECT_EQ(CaptionOf(host, 2), "Cup size");
  EXPECT_EQ(CaptionOf(host, 3), "Sugar");
  EXPECT_EQ(RadioCaption(host, 1), "Drink");
  // This decision is neither in the manager nor on the page, so the refreshes find no control for
  // it and must not add one.
  auto elsewhere = Typed(9, "Elsewhere", ctlList, {"^X"});
  view.UpdateCaption(elsewhere.get());
  view.UpdateDefault(elsewhere.get());
  EXPECT_EQ(Placed(host), 3);
  EXPECT_EQ(CaptionOf(host, 2), "Cup size");
}

// Only the window's size changes here; no Update follows, so the resize itself must lay out the
// label and the host. At 1000 twips the label is 900 wide and starts at 50, while the host takes
// the full width.
TEST_F(CtlPreviewTest, NarrowingTheWindowNarrowsTheLabelWhichStaysCentred) {
  window().setClientSize(6000, 3000);
  view.Update();
  const float tall = status().Height();
  window().setClientSize(1000, 3000);
  EXPECT_EQ(status().Width(), 900);
  EXPECT_FLOAT_EQ(status().Left(), 50);
  EXPECT_GE(status().Height(), tall) << "the text wraps at the narrower width";
  EXPECT_EQ(window().ControlPort1->Width(), 1000);
}

// The fixture starts with the band up, so Hide comes first to make a change that Show can then
// undo.
TEST_F(CtlPreviewTest, ShowAndHideSwitchTheBandAndVisibleFollowsIt) {
  view.Hide();
  EXPECT_FALSE(view.Visible());
  view.Show();
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"HideToolBar barCtlPreview", "ShowToolBar barCtlPreview"}));
  EXPECT_EQ(shell.bars->Bands("barCtlPreview").Caption(), "Input Interface Preview");
}

// Replaces the picture decoder with one that records the bytes it is given, so a test can tell
// which picture was shown by comparing bytes. The last entry belongs to the latest picture
// decoded.
class PagePreviewTest : public PreviewTest {
 protected:
  PagePreviewTest() {
    // Pictures decode to 1 x 1 pixels that remember their bytes' length.
    forms::SetPictureDecoder([this](const std::string& bytes) {
      decoded.push_back(bytes);
      return std::make_shared<forms::Picture>(1, 1);
    });
  }
  // The decoder is shared by the whole process and its lambda holds this fixture, so it must be
  // removed before the fixture is gone.
  ~PagePreviewTest() override { forms::SetPictureDecoder(nullptr); }
  // Raises the band first and then calls Show, which hosts the window in the band's tool and
  // builds the page. Updates are ignored while the pane is hidden, so tests open it before they
  // call Update.
  void Open() {
    shell.bars->Bands("barPreview").setVisible(true);
    view.Show();
  }
  std::vector<std::string> decoded;
  FakeShell shell;
  FakePictures pictures;
  // Takes both the shell and the pictures, so both are declared above it and outlive it.
  CvPreview view{shell, pictures};
  frmPreview& pane() { return view.Pane(); }
  pagewell::ControlPort& host() { return *pane().ControlPort; }
};

// The page is first updated with no selection so that everything is hidden; the checks for
// visibility then prove that the second Update shows the controls again rather than finding them
// still visible.
TEST_F(PagePreviewTest, NothingSelectedHidesEverythingAndASelectionBringsItBack) {
  Open();
  view.Update();
  EXPECT_FALSE(pane().imgMain->Visible());
  EXPECT_FALSE(pane().cmdNext->Visible());
  EXPECT_FALSE(pane().Line1[0]->Visible());
  EXPECT_FALSE(host().Visible());

  auto d = Typed(1, "Drink", ctlRadio, {"^Tea", "^Coffee"}, "Coffee");
  d->setHeading("Choose a drink");
  Add({d});
  app.decisions.setSelected(d);
  view.Update();
  for (forms::Control* c :
       {static_cast<forms::Control*>(pane().imgMain.get()), static_cast<forms::Control*>(pane().cmdHelp.get()),
        static_cast<forms::Control*>(pane().cmdFinish.get()), static_cast<forms::Control*>(pane().Line1[1].get()),
        static_cast<forms::Control*>(pane().Heading.get()), static_cast<forms::Control*>(&host())})
    EXPECT_TRUE(c->Visible()) << c->Name();
  EXPECT_EQ(pane().Heading->Caption(0), "Choose a drink");
  EXPECT_EQ(pane().Heading->Top(), 240);
  EXPECT_EQ(pane().Heading->Height(), 1215);
  // With a header the host begins 105 twips below the heading's end at 1455 and runs to 1560 +
  // 2615 = 4175.
  EXPECT_EQ(host().Top(), 1560);
  EXPECT_EQ(host().Height(), 2615);
  auto radio = std::dynamic_pointer_cast<pagewell::Radio>(ControlOfDecision(host(), 1));
  ASSERT_TRUE(radio);
  EXPECT_TRUE(radio->Value(1)) << "the default names the second option";
  EXPECT_EQ(pane().cmdBack->Caption(), "Back");
  EXPECT_EQ(pane().cmdNext->Caption(), "Next");
  EXPECT_EQ(pane().cmdFinish->Caption(), "Finish");
  // With an empty picture name the store is not asked at all. The built-in picture depends on the
  // kind of page: resource 9997 here, 9998 for a Done page.
  EXPECT_EQ(pictures.asked, std::vector<std::string>{}) << "no picture name: the built-in one";
  EXPECT_EQ(decoded.back(), resources::LoadResPicture(9997));
}

// The Done decision has no header text, yet its heading stays visible; on a page with input
// controls an empty header hides it.
TEST_F(PagePreviewTest, InfoAndDonePagesHaveNoInputControlAndATallHeading) {
  Open();
  auto info = Typed(1, "Intro", ctlInfo);
  info->setHeading("Welcome");
  auto done = Typed(2, "End", ctlDone);
  Add({info, done});
  for (const auto& d : {info, done}) {
    app.decisions.setSelected(d);
    view.Update();
    EXPECT_EQ(Placed(host()), 0) << d->strID();
    EXPECT_FALSE(host().Visible()) << d->strID();
    EXPECT_TRUE(pane().Heading->Visible()) << d->strID() << ": also with an empty header";
    EXPECT_EQ(pane().Heading->Height(), 3952) << d->strID();
  }
  // The loop ends on the Done page, so these two checks apply to that page and not to the Info
  // page.
  EXPECT_EQ(pane().cmdFinish->Caption(), "Close");
  EXPECT_EQ(decoded.back(), resources::LoadResPicture(9998));
}

// Without a header the host moves up from 1560 to 240 and grows from 2615 to 4095 twips. Its lower
// edge is then 4335 rather than 4175, so the two heights are separate values and neither follows
// from the other.
TEST_F(PagePreviewTest, AnEmptyHeaderPutsTheHostAtTheTopAndOneOptionLineIsShown) {
  Open();
  auto d = Typed(1, "Only", ctlRadio, {"^Just this"});
  Add({d});
  app.decisions.setSelected(d);
  view.Update();
  EXPECT_FALSE(pane().Heading->Visible());
  EXPECT_EQ(host().Top(), 240);
  EXPECT_EQ(host().Height(), 4095);
  auto radio = std::dynamic_pointer_cast<pagewell::Radio>(ControlOfDecision(host(), 1));
  ASSERT_TRUE(radio);
  EXPECT_EQ(radio->ArrayCount(), 1);
  EXPECT_EQ(radio->Caption(0), "Just this");
  EXPECT_EQ(Placed(host()), 1) << "a lone option line places the control";
}

// Either help is enough: a positive number or a non-empty text. Zero and negative numbers count as
// no help, which is what the -1 case covers.
TEST_F(PagePreviewTest, HelpIsEnabledByEitherHelpAndAStoredPictureIsShownByName) {
  Open();
  struct Case {
    int16_t rvq;
    const char* pwq;
    bool enabled;
  } cases[] = {{0, "", false}, {1, "", true}, {0, "help.htm", true}, {-1, "", false}};
  auto d = Typed(1, "Drink", ctlList, {"^Tea"});
  d->setPicture("Logo");
  pictures.Store("Logo", "logo bytes");
  Add({d});
  app.decisions.setSelected(d);
  for (const Case& c : cases) {
    // The selected decision is changed in place, so each Update must read its values anew; the
    // selection itself does not change between the cases.
    d->setRvqHelpID(c.rvq);
    d->setPwqHelpID(c.pwq);
    view.Update();
    EXPECT_EQ(pane().cmdHelp->Enabled(), c.enabled) << c.rvq << " " << c.pwq;
  }
  EXPECT_EQ(pictures.asked.back(), "Logo");
  EXPECT_EQ(decoded.back(), "logo bytes");
  // A name the store lacks shows an empty picture without a report.
  d->setPicture("Gone");
  view.UpdatePicture(d.get());
  // The store returns null for an unknown name, and that null replaces the picture shown before.
  // It counts as a normal outcome, so the log stays empty.
  EXPECT_EQ(pane().imgMain->Picture(), nullptr);
  EXPECT_EQ(Log(), "");
}

// The heading is refreshed twice before it is read, so a refresh that added its text to the
// earlier one would still show "First".
TEST_F(PagePreviewTest, HeaderSavedTwiceShowsOnlyTheCurrentTextAndPartialRefreshesFindTheirControl) {
  Open();
  auto d = Typed(1, "Drink", ctlList, {"^Tea", "^Coffee"});
  auto other = Typed(2, "Milk", ctlCheck);
  d->setGroup(Col({"Milk"}));
  Add({d, other});
  app.decisions.setSelected(d);
  view.Update();
  d->setHeading("First");
  view.UpdateHeading(d.get());
  d->setHeading("Second");
  view.UpdateHeading(d.get());
  EXPECT_EQ(pane().Heading->Caption(0), "Second");

  other->setCaption("Add milk");
  view.UpdateCaption(other.get());
  EXPECT_EQ(CaptionOf(host(), 2), "Add milk");
  EXPECT_EQ(CaptionOf(host(), 1), "Drink");
  // This decision was never added to the page, and its changed caption must not land on either of
  // the two controls that are there.
  auto absent = Typed(7, "Absent", ctlCheck);
  absent->setCaption("changed");
  view.UpdateCaption(absent.get());
  view.UpdateOptsAndActs(absent.get());
  EXPECT_EQ(CaptionOf(host(), 1), "Drink");
  EXPECT_EQ(CaptionOf(host(), 2), "Add milk");
}

// The missing name stands before "Milk" in the group, so a count of two proves that the update
// goes on past the failure instead of stopping there.
TEST_F(PagePreviewTest, ADeletedDisplayedDecisionIsOneReportAndTheOthersStillAppear) {
  Open();
  auto d = Typed(1, "Drink", ctlList, {"^Tea"});
  auto milk = Typed(2, "Milk", ctlCheck);
  d->setGroup(Col({"Deleted", "Milk"}));
  Add({d, milk});
  app.decisions.setSelected(d);
  view.Update();
  EXPECT_EQ(Placed(host()), 2);
  const std::string log = Log();
  const size_t first = log.find("CvPreview.Update");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("CvPreview.Update", first + 1), std::string::npos) << log;
}

// Two separate conditions stop an update: the loading flag, and a pane that is not visible. In
// both cases the host keeps what it had, which is nothing in the first part and the old caption in
// the second.
TEST_F(PagePreviewTest, LoadingHoldsUpdatesAndAHiddenPaneIgnoresThem) {
  Open();
  auto d = Typed(1, "Drink", ctlList, {"^Tea"});
  Add({d});
  view.setLoading(true);
  app.decisions.setSelected(d);
  view.Update();
  EXPECT_EQ(Placed(host()), 0);
  view.setLoading(false);
  view.Update();
  EXPECT_EQ(Placed(host()), 1);

  view.Hide();
  EXPECT_FALSE(view.Visible());
  // Hiding also releases the window from its tool, but the view still holds the window, so its
  // controls can be read afterwards.
  EXPECT_EQ(shell.bars->Bands("barPreview").Tools().Item("frmPreview").Custom(), nullptr);
  d->setCaption("Changed");
  view.UpdateCaption(d.get());
  view.Update();
  EXPECT_EQ(CaptionOf(host(), 1), "Drink") << "the page keeps what it last showed";
}

// Each pass opens the pane, closes it by one click and starts over, so the pane must survive being
// closed and be hosted again. The comparison with the address of f shows that it is the same
// window every time.
TEST_F(PagePreviewTest, EveryButtonAndThePictureCloseThePaneAndShowRebuildsIt) {
  auto d = Typed(1, "Drink", ctlList, {"^Tea"});
  Add({d});
  app.decisions.setSelected(d);
  frmPreview& f = pane();
  std::vector<std::function<void()>> clicks;
  for (auto* b : {&f.cmdHelp, &f.cmdCancel, &f.cmdBack, &f.cmdNext, &f.cmdFinish})
    clicks.push_back([b] { (*b)->Click(); });
  clicks.push_back([&] { f.imgMain->Click(); });
  for (auto& click : clicks) {
    Open();
    ASSERT_TRUE(view.Visible());
    EXPECT_EQ(shell.bars->Bands("barPreview").Tools().Item("frmPreview").Custom().get(), &f);
    // The canvas is renewed while the pane is open, so the control counted next must have been
    // placed by the second Show.
    host().NewCanvas();
    view.Show();
    EXPECT_EQ(Placed(host()), 1) << "Show rebuilds the page";
    // Opening has recorded calls of its own; clearing them leaves only what the click causes,
    // which must be a single HideToolBar.
    shell.calls.clear();
    click();
    EXPECT_FALSE(view.Visible());
    EXPECT_EQ(shell.calls, std::vector<std::string>{"HideToolBar barPreview"});
    EXPECT_FALSE(shell.bars->Bands("barPreview").Visible());
  }
  EXPECT_EQ(shell.bars->Bands("barPreview").Caption(), "Preview Window");
}

}  // namespace
}  // namespace designer::test
