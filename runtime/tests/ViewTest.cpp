/*
 * Drives the page view of a started two-page wizard and checks what its window, the model and the
 * page's controls hold afterwards. The fixture starts the wizard through the application and
 * reaches the view and its form from there. The control host and the heading are recording parts:
 * a test puts its own controls into parts.host, sets whether the heading is blank, and reads the
 * order of the view's calls from parts.log. Controls are reached by member name, so a small
 * dispatch object is enough to play one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "forms/Screen.h"
#include "runtime/Controller.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageParts.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::CStr;
using automation::Variant;

// A control of the page: its Tag, its answer and what it was last shown.
class AnswerControl : public automation::Dispatch {
 public:
  AnswerControl(std::string tag, Variant answer) : tag(std::move(tag)), answer(std::move(answer)) {}
  std::string tag;
  Variant answer, shown;
  const automation::MemberTable& Members() const override {
    using automation::Args;
    using T = AnswerControl;
    // The table is built on the first call and shared by all instances, so its functions get the
    // control as an argument and capture nothing.
    static const automation::MemberTable t = automation::MemberBuilder<T>()
                                                 .get("Tag", 1, [](T& c, Args&) { return Variant(c.tag); })
                                                 .method("GetSelectedOption", 2, [](T& c, Args&) { return c.answer; })
                                                 .method("SetSelectedOption", 3,
                                                         [](T& c, Args& a) {
                                                           // The value goes into shown and leaves answer as it
                                                           // was, so a test can tell what the view wrote from
                                                           // what it reads.
                                                           c.shown = automation::Arg(a, 0);
                                                           return Variant();
                                                         })
                                                 .build();
    return t;
  }
};

// The page view of a started wizard whose page window has recording parts.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = Application::Create();
    const std::string file = scratch / "w.rvq";
    MakeWizard(file, {"BEGIN", "1,,A,,,,COMMAND,$A,!GO 2", "2,,B,,,,COMMAND,$B,!GO G0"});
    app->setRulesFile(file);
    app->StartWizard();
    // A wizard that didn't start ends the set-up here, and the test body, which relies on the view
    // and its form, isn't run.
    ASSERT_TRUE(app->Started());
  }
  View& view() { return *std::dynamic_pointer_cast<View>(app->View()); }
  frmView& form() { return view().Form(); }

  // Declared before the application, so the parts are made first and destroyed last, after the
  // application that uses them.
  FakeParts parts;
  Scratch scratch;
  std::shared_ptr<Application> app;
};

// The argument works both ways: a text given is set without its quotes and handed back in that
// form, while an empty one only asks. The answer to an empty text is the default title if the
// window has no caption, and stays empty if it has one.
TEST_F(ViewTest, SetCaptionDropsQuotesAndGivesTheDefaultForAnUntitledWindow) {
  std::string caption = "\"My Wizard\"";
  view().SetCaption(caption);
  EXPECT_EQ(caption, "My Wizard");
  EXPECT_EQ(form().Caption(), "My Wizard");

  std::string empty;
  view().SetCaption(empty);
  EXPECT_EQ(empty, "") << "the window has a caption";
  EXPECT_EQ(form().Caption(), "My Wizard");

  form().setCaption("");
  view().SetCaption(empty);
  EXPECT_EQ(empty, "Velmora's Runvale");
  EXPECT_EQ(form().Caption(), "") << "an empty text never changes the caption";

  // By member name the caller's variable gets the text back.
  automation::Args args{Variant("\"Late\"")};
  view().Invoke("SetCaption", automation::MemberKind::Method, args);
  EXPECT_EQ(CStr(args[0]), "Late");
  EXPECT_EQ(form().Caption(), "Late");
}

TEST_F(ViewTest, StatusChangesTheLabelOnlyWhileEnabled) {
  view().Status("Working...");
  EXPECT_EQ(form().lblStatus->Caption(), "Working...");
  view().setStatusEnabled(false);
  view().Status("Ignored");
  EXPECT_EQ(form().lblStatus->Caption(), "Working...");
}

// An answer's number is its place in the list unless its Tag is a number. Go, A and B get 1, 2 and
// 3, but the control tagged "7" gets 7 and the name "i7", although it stands fourth.
TEST_F(ViewTest, CurrentDecisionsGivesButtonsFirstThenControlsByNameOrNumber) {
  auto button = std::make_shared<AnswerControl>("Go", Variant("True"));
  auto a = std::make_shared<AnswerControl>("A", Variant("red"));
  auto b = std::make_shared<AnswerControl>("B", Variant(3));
  auto seven = std::make_shared<AnswerControl>("7", Variant("x"));
  parts.host->commands->Add(Variant(button));
  for (const auto& c : {a, b, seven}) parts.host->visible->Add(Variant(c));

  auto answers = view().CurrentDecisions();
  ASSERT_EQ(answers->Count(), 4);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"Go", 1}, {"A", 2}, {"B", 3}, {"i7", 7}};
  for (int16_t k = 1; k <= 4; ++k) {
    auto item = answers->Item(Variant(k));
    EXPECT_EQ(item->strIdentifier(), expected[size_t(k) - 1].first);
    EXPECT_EQ(item->intIdentifier(), expected[size_t(k) - 1].second);
  }
  // A number passed to Item is the place in the list, so 4 finds the control whose own number is
  // 7.
  EXPECT_EQ(CStr(answers->Item(Variant(4))->Data()), "x");
  EXPECT_EQ(CStr(answers->Item(Variant("A"))->Data()), "red");
  EXPECT_EQ(CStr(answers->Item(Variant("Go"))->Data()), "True");

  // Let writes the listed controls, not the buttons, by their Tags.
  auto values = std::make_shared<DecisionsM>();
  values->Add("A");
  values->Item(Variant(1))->setData(Variant("blue"));
  values->Add("B");
  values->Item(Variant(2))->setData(Variant(5));
  // These fill places 3 to 6, so that "v" is the seventh value. The control tagged "7" takes its
  // value from that place, not from a value of that name.
  values->Add("x");
  values->Add("y");
  values->Add("z");
  values->Add("w");
  values->Add("v");
  values->Item(Variant(7))->setData(Variant("seventh"));
  parts.host->commands = std::make_shared<automation::Collection>();
  view().setCurrentDecisions(values);
  EXPECT_EQ(CStr(a->shown), "blue");
  EXPECT_EQ(CStr(b->shown), "5");
  EXPECT_EQ(CStr(seven->shown), "seventh") << "a numeric Tag is a position";
  EXPECT_TRUE(button->shown.IsEmpty());
}

// With nothing in the host the view still returns one answer, named after the current decision (B,
// number 2) and without a value.
TEST_F(ViewTest, APageWithoutControlsAnswersWithTheCurrentDecision) {
  app->Model()->setCurrentDecision(2);
  auto answers = view().CurrentDecisions();
  ASSERT_EQ(answers->Count(), 1);
  EXPECT_TRUE(answers->ExistItem(Variant("B")));
  EXPECT_TRUE(answers->Item(Variant(1))->Data().IsEmpty() || CStr(answers->Item(Variant(1))->Data()).empty());
}

// An empty name asks for the built-in picture that suits the page: Default on an ordinary page,
// Finish once DoneState has run. The Tag records it with a leading underscore, while a caller's
// picture keeps its name as given.
TEST_F(ViewTest, BuiltInPicturesFollowThePage) {
  view().DisplayPicture("");
  EXPECT_EQ(form().imgMain->Tag(), "_Default");
  EXPECT_EQ(form().imgMain->Picture(), form().ImageList1.Picture("Default"));
  view().DoneState();
  view().DisplayPicture("");
  EXPECT_EQ(form().imgMain->Tag(), "_Finish");
  EXPECT_EQ(form().imgMain->Picture(), form().ImageList1.Picture("Finish"));
  EXPECT_EQ(form().ImageList1.Picture("Finish")->WidthPixels(), 252);
  EXPECT_EQ(form().ImageList1.Picture("Bright")->HeightPixels(), 324);
  // A picture given by the caller is kept with its name; asking for that
  // name again changes nothing.
  auto picture = std::make_shared<forms::Picture>(4, 4);
  view().LoadPicture(picture, "Mine");
  view().DisplayPicture("Mine");
  EXPECT_EQ(form().imgMain->Picture(), picture);
  EXPECT_EQ(form().imgMain->Tag(), "Mine");
}

TEST_F(ViewTest, EarlyFinishSwitchesFinishAndRecordsWhenThereIsAnEntry) {
  view().EarlyFinish(true);
  EXPECT_TRUE(form().cmdNav[frmView::NavFinish]->Enabled()) << "no entry to record into: the switch still works";
  app->Model()->History()->Push();
  view().EarlyFinish(false);
  EXPECT_FALSE(form().cmdNav[frmView::NavFinish]->Enabled());
  // The record keeps the value from before the change: the first call had switched early finish
  // on, so switching it off stores "True".
  ASSERT_EQ(app->Model()->History()->Top()->Records().size(), 1u);
  const auto& record = *app->Model()->History()->Top()->Records()[0];
  EXPECT_EQ(record.WhatChanged(), "EARLYFINISH");
  EXPECT_EQ(record.OldData(), "True");
  EXPECT_EQ(record.ByWhom(), 3);
  // Popping the entry undoes what it recorded, which puts early finish back to on.
  app->Model()->History()->Pop();
  EXPECT_TRUE(view().EarlyFinishOn());
  view().DoneState();
  view().EarlyFinish(false);
  EXPECT_TRUE(form().cmdNav[frmView::NavFinish]->Enabled()) << "the end page keeps Finish on";
}

// The host's bottom edge stays put when the heading goes or comes back: 240 + 3952 and 1455 + 2737
// are both 4192. The pages run in sequence on one view, since the place chosen depends on the page
// before; the very first page with a heading leaves the host at 1560.
TEST_F(ViewTest, ShowControlPortPlacesTheHostByTheHeading) {
  auto& host = *form().ControlPort;
  parts.heading->blank = false;
  view().ShowControlPort();
  EXPECT_EQ(host.Top(), 1560) << "a first page with a heading leaves the host at its design place";
  EXPECT_TRUE(form().Heading->Visible());
  parts.heading->blank = true;
  // The log is emptied before a call so that it holds the steps of that call alone. The order
  // counts: the heading is asked first, because its answer decides where the host goes before the
  // controls are shown.
  parts.log->clear();
  view().ShowControlPort();
  EXPECT_EQ(host.Top(), 240);
  EXPECT_EQ(host.Height(), 3952);
  EXPECT_FALSE(form().Heading->Visible());
  EXPECT_EQ(*parts.log,
            (std::vector<std::string>{"Heading.Blank", "ControlPort.Position", "ControlPort.ShowControls"}));
  parts.log->clear();
  view().ShowControlPort();
  EXPECT_EQ(*parts.log, (std::vector<std::string>{"Heading.Blank", "ControlPort.Position", "ControlPort.ShowControls"}))
      << "a second page without heading only lays the page out";
  parts.heading->blank = false;
  view().ShowControlPort();
  EXPECT_EQ(host.Top(), 1455);
  EXPECT_EQ(host.Height(), 2737);
  EXPECT_EQ(host.Left(), 2880);
  EXPECT_EQ(host.Width(), 4935);
}

TEST_F(ViewTest, KeysOfTheWindow) {
  // Moves to the first decision, so that Enter at the end has a Next to press and decision 2 to
  // reach.
  app->Controller()->NextPage();
  auto& help = *form().cmdNav[frmView::NavHelp];
  MessageBoxes boxes;
  // Help is switched on by hand, because F1 works only while the button is enabled. The wizard has
  // no help file, so a message box shows that the key got through.
  help.setEnabled(true);
  view().setHelpContextID(Variant(5));
  for (int16_t shift : {forms::vbShiftMask, forms::vbCtrlMask, forms::vbAltMask})
    form().UserKeyUp(forms::vbKeyF1, shift);
  EXPECT_TRUE(boxes.shown.empty()) << "F1 with a modifier does nothing";
  form().UserKeyUp(forms::vbKeyF1, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "This wizard has no help file.");
  help.setEnabled(false);
  form().UserKeyUp(forms::vbKeyF1, 0);
  EXPECT_EQ(boxes.shown.size(), 1u) << "F1 while Help is disabled does nothing";

  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  // The result tells that the key was used up; the move from decision 1 to 2 shows that it pressed
  // Next.
  EXPECT_TRUE(form().HandleDialogKey(forms::vbKeyReturn));
  EXPECT_EQ(app->Model()->CurrentDecision(), 2) << "Enter presses Next";
}

// A member that passes an error on marks the source with its own name.
TEST_F(ViewTest, ErrorsPassOnWithTheMembersOwnSource) {
  // Without a form each of the calls below fails with the same error number, so the cases differ
  // only in the source. LoadPicture marks it with a colon and a dot, the others with a bar and a
  // double colon.
  view().setForm(nullptr);
  const struct {
    std::function<void()> call;
    const char* source;
  } cases[] = {
      {[&] { view().LoadPicture(nullptr, "Mine"); }, ":View.LoadPicture"},
      {[&] { view().ShowControlPort(); }, "|Runvale.View::ShowControlPort"},
      {[&] { view().DoneState(); }, "|Runvale.View::DoneState"},
      {[&] { view().OnNext(); }, "|Runvale.View::OnNext"},
      {[&] { view().OnBack(); }, "|Runvale.View::OnBack"},
  };
  for (const auto& c : cases) {
    const automation::Error e = ErrorFrom(c.call);
    EXPECT_EQ(e.Number(), automation::errObjectNotSet) << c.source;
    EXPECT_EQ(e.Source(), c.source);
  }
}

TEST_F(ViewTest, TheWindowCentresItselfAndStretchesItsLines) {
  app->Controller()->NextPage();
  forms::Screen& screen = forms::TheScreen();
  // The view rounds down to whole units, so half a unit is dropped: a screen 19200 wide and a
  // window 8205 wide would give 9600 - 4102.5 = 5497.5, hence 5497.
  EXPECT_EQ(form().Left(), std::floor(screen.Width() / 2 - form().Width() / 2));
  EXPECT_EQ(form().Top(), std::floor(screen.Height() / 2 - form().Height() / 2));
  EXPECT_EQ(form().ScaleWidth(), 8085);
  EXPECT_EQ(form().ScaleHeight(), 5070);
  // Setting the width resizes at once. Both lines must end 360 short of the new width, so they
  // grow by the full 1500.
  form().setWidth(form().Width() + 1500);
  EXPECT_EQ(form().Line1[0]->X2(), form().Width() - 360);
  EXPECT_EQ(form().Line1[1]->X2(), form().Width() - 360);
  EXPECT_GT(form().cmdNav[frmView::NavFinish]->Left(), 6405) << "the controls scale with the window";
}

}  // namespace
}  // namespace runvale
