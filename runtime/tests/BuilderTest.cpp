/*
 * Runs the rules interpreter over small wizards and checks which controls it builds, how it fills
 * them from stored decisions, and where its errors go. A test writes rules lines with Build or
 * Rewizard, may store answers, and lets Page interpret one decision; the host and the services
 * record what came of it. Real controls show the behaviour a user would meet, while recording
 * fakes show the exact calls and their order. Rewizard replaces the model, so answers must be
 * stored after it and the page built again. Errors either arrive in handled, when the interpreter
 * reports them, or are thrown out of Page and taken by Caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/List.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/Pagewell.h"
#include "inputcontrols/Radio.h"
#include "inputcontrols/Slide.h"
#include "inputcontrols/StringBox.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Args;
using automation::Variant;
using testing::Caught;
using testing::FakeControl;

// The one number shared by a value out of range and an option that was not found; the description
// tells the two apart.
constexpr int32_t kCannotSet = RulesInterpreterC::kCannotSetDecision;

// The input controls of each kind, made by their programmatic identifiers.
automation::ObjectPtr RealControl(int16_t kind) {
  // The position in this table is the kind number, so the order must stay as it is: kind 0 makes a
  // Check, kind 9 a Slide. A name moved or inserted would give a test the wrong control.
  static const char* const names[] = {"Check",  "Combo", "Command",    "ContinuousSlide", "List",      "MultiList",
                                      "NumBox", "Radio", "RealNumBox", "Slide",           "StringBox", "TextArea"};
  // The table has twelve names, 0 to 11; a kind outside them gets a null pointer instead of an
  // index past the end.
  if (kind < 0 || kind > 11) return nullptr;
  return automation::CreateObject(std::string("Pagewell2.") + names[kind]);
}

// Where a test reads the exact calls, recording fakes stand in; they keep
// what is assigned and answer as the controls do.

void AnswerAsTheirKind(FakeControl& c) {
  // The kind is held as a 16-bit number, so the enumerator is converted before the two are
  // compared.
  auto is = [&](RulesInterpreterC::ControlID k) { return c.kind == int16_t(k); };
  using K = RulesInterpreterC::ControlID;
  if (is(K::NumBox) || is(K::RealNumBox)) {
    // Value reads back within Min to Max.
    c.answers["VALUE"] = [](FakeControl& f, Args&) {
      // The upper limit is applied after the lower one, and a limit that was not assigned is
      // skipped. With Min 0 and Max 1, an assigned 2.5 reads back as 1; the builder's range check
      // shows up through that difference.
      double v = automation::CDbl(f.Prop("Value"));
      if (!f.Prop("Min").IsEmpty()) v = std::max(v, automation::CDbl(f.Prop("Min")));
      if (!f.Prop("Max").IsEmpty()) v = std::min(v, automation::CDbl(f.Prop("Max")));
      return Variant(v);
    };
  } else if (is(K::MultiList)) {
    // The count is taken from the recorded calls, so it needs no list of its own. The space after
    // the name keeps calls with a longer name out of the count.
    c.answers["ITEMCOUNT"] = [](FakeControl& f, Args&) {
      return Variant(int32_t(std::count_if(f.calls.begin(), f.calls.end(),
                                           [](const std::string& s) { return s.starts_with("AddItem "); })));
    };
    // One selected item: the value when an item has its text.
    c.answers["GETSELECTEDOPTION"] = [](FakeControl& f, Args&) {
      // The match is exact, including case. A text that was not added with AddItem answers with an
      // empty string, as if nothing were selected.
      const std::string selected = automation::CStr(f.Prop("Selected"));
      const bool listed = std::find(f.calls.begin(), f.calls.end(), "AddItem " + selected) != f.calls.end();
      return Variant(listed ? selected : std::string());
    };
  }
}

// Fixture that can build the same page repeatedly and look at the result of the latest build
// alone.
class BuilderTest : public testing::WizardTest {
 protected:
  // The classes are registered before any page is built, because RealControl makes its controls by
  // programmatic identifier. Tests that need fakes empty the factory, and some replace prepare to
  // make a call fail.
  void SetUp() override {
    pagewell::RegisterClasses();
    host().factory = RealControl;
    host().prepare = AnswerAsTheirKind;
  }
  // Builds the page of decision n, the only decision of a wizard of n
  // decisions given by its line.
  void Build(int n, const std::string& line, const std::vector<std::pair<std::string, std::string>>& selectors = {}) {
    // The wizard gets n decisions so that number n exists, though it has one line. Since this
    // makes a new model, answers stored earlier are gone; a test that wants a stored answer calls
    // Stored afterwards and then Page, not Build again.
    Rewizard(n, {{n, line}}, selectors);
    Page(n);
  }
  // A new wizard in place of the last one.
  void Rewizard(int count, const std::map<int, std::string>& lines,
                const std::vector<std::pair<std::string, std::string>>& selectors = {}) {
    // The old streams go first, so that no rules or selectors of the last wizard remain in the
    // document. The history is fetched again because the former pointer belongs to the model just
    // replaced, and both must be in place before Wizard sets up the new one.
    run.document().streams.clear();
    run.services->model = std::make_shared<Model>(run.services);
    run.history = run.model().History();
    Wizard(count, lines, selectors);
  }
  // Empties the host's records first, so that added, made and real describe this build alone.
  // Handled errors, events and navigation defaults are not emptied here: they add up over several
  // pages, and a test that counts them per page clears them itself.
  void Page(int n) {
    host().added.clear();
    host().page.clear();
    host().made.clear();
    host().real.clear();
    rules.InterpretGroup(int16_t(n));
  }
  // The last control built, as its class.
  template <class T>
  std::shared_ptr<T> Built() {
    // Gives null both when no real control was made and when the last one is of another class, so
    // a test can assert on the pointer.
    if (!host().real.empty()) return std::dynamic_pointer_cast<T>(host().real.back());
    return nullptr;
  }
  // Throws when the page was built with real controls or with none, since back() on an empty
  // vector is undefined behaviour.
  FakeControl& Fake() {
    if (host().made.empty()) throw std::logic_error("no fake control was made");
    return *host().made.back();
  }
  // Tells whether a control reached the page, which is not the same as being made: after an error
  // a control may have been made and then left off.
  bool OnPage() const { return !run.services->pageHost->added.empty(); }
  // The calls of the fake whose text begins with one of the prefixes.
  std::vector<std::string> Calls(const std::vector<std::string>& prefixes) {
    // Keeps the order in which the calls were made, whatever the order of the prefixes.
    std::vector<std::string> r;
    for (const auto& c : Fake().calls)
      for (const auto& p : prefixes)
        if (c.starts_with(p)) {
          // The break after this takes a call once even when two prefixes fit it.
          r.push_back(c);
          break;
        }
    return r;
  }
  // Puts an answer in place as if given earlier. The last argument matters as much as the value:
  // with 0, set by nobody, an unfitting number is not reported, while 1, 2 and 3 are used here for
  // values that are.
  void Stored(const Variant& key, const Variant& value, uint8_t setBy) {
    D(key)->setData(value);
    D(key)->setSetBy(setBy);
  }
  // The errors the interpreter reported itself, oldest first; one thrown to the caller of Page
  // does not appear here.
  std::vector<automation::Error>& handled() { return run.services->handled; }
};

// The slider counts in whole numbers, so the limits are scaled by the larger number of decimals in
// the two. ^1-2.25 has two places and gives 100 to 225. A dash at the start is an open lower
// limit, unless a second dash follows: ^-2.5-0 starts at -2.5, but ^-2.5 means up to 2.5. The open
// limit -32767 times 10 stops at -32768, and 5000.55 times 100 at 32767. Without a dash there is
// no range and no call.
TEST_F(BuilderTest, NumSlideRangesGiveDecimalPlacesAndPositions) {
  struct Case {
    const char* range;
    std::vector<std::string> calls;
  } cases[] = {
      {"^0.5-10", {"SetDecimalPlace 1", "Min=5", "Max=100"}},
      {"^1-2.25", {"SetDecimalPlace 2", "Min=100", "Max=225"}},
      {"^-2.5-0", {"SetDecimalPlace 1", "Min=-25", "Max=0"}},
      {"^0-100", {"SetDecimalPlace 0", "Min=0", "Max=100"}},
      {"^-", {"Min=-32767", "Max=32767"}},
      {"^12.7-20", {"SetDecimalPlace 1", "Min=127", "Max=200"}},
      // Scaled limits beyond 16 bits stop at its ends.
      {"^-2.5", {"SetDecimalPlace 1", "Min=-32768", "Max=25"}},
      {"^0-5000.55", {"SetDecimalPlace 2", "Min=0", "Max=32767"}},
      {"^5", {}},
  };
  // Without a factory the host makes recording fakes, whose calls are compared below.
  host().factory = {};
  for (const auto& c : cases) {
    Build(1, std::string("1,,N,,,,NUMSLIDE,") + c.range);
    EXPECT_EQ(Calls({"SetDecimalPlace", "Min=", "Max="}), c.calls) << c.range;
    EXPECT_TRUE(OnPage());
  }
}

// The first range sets the limits of the slide; later ones become options. An action or help text
// belongs to whatever came before it: !G and ?lost stand before any range and go with the slide,
// !A and ?why follow the option 0 to 5. The last option, ^-3, has an open lower side.
TEST_F(BuilderTest, NumSlideLaterRangesAreOptionsWithTheirActionsAndHelp) {
  host().factory = {};
  Build(1, "1,,N,,,,NUMSLIDE,$Speed,!G,?lost,^0-10,^0-5,!A,?why,^-3");
  // The whole list is compared, so the order counts too: Clear comes first, and the value is set
  // and read back after all fields are in.
  EXPECT_EQ(Fake().calls,
            (std::vector<std::string>{"Clear", "Caption=Speed", "AddAction \"!G\"", "AddHelp lost", "SetDecimalPlace 0",
                                      "Min=0", "Max=10", "AddOption 0, 5", "AddAction \"!A\"", "AddHelp why",
                                      "AddOption -32767, 3", "SetSlideValue 0", "GetSelectedOption"}));
  EXPECT_EQ(host().Tags(), std::vector<std::string>{"N"});
}

// Three ways out of one builder: a value beyond the range is reported and the user may go on, the
// same error without a range goes to the caller, and so does another kind of error.
TEST_F(BuilderTest, NumSlideStoredValuesOutsideTheRange) {
  Rewizard(12, {{12, "12,,Age,,,,NUMSLIDE,^0.5-1"}});
  Stored("Age", Variant(3.0f), 3);
  Page(12);
  ASSERT_EQ(handled().size(), 1u);
  EXPECT_EQ(handled()[0].Number(), kCannotSet);
  EXPECT_EQ(handled()[0].Source(), "Runvale.RulesInterpreter::ParseNumSlide");
  EXPECT_EQ(handled()[0].Description(), "Cannot set Decision: 12 (Age) because the value 3 is out of range.");
  EXPECT_TRUE(OnPage());  // Ignore keeps the control
  // The range 0.5 to 1 has one decimal place, so the slider runs from 5 to 10. The stored 3 would
  // be 30 and stops at the upper end, 10, which stands for 1.
  EXPECT_EQ(Built<pagewell::ContinuousSlide>()->Slider().Value(), 10);

  // A value that only loses decimals raises nothing.
  handled().clear();
  Stored("Age", Variant(0.55f), 3);
  Page(12);
  EXPECT_TRUE(handled().empty());
  EXPECT_FLOAT_EQ(Built<pagewell::ContinuousSlide>()->GetSelectedOption(), 0.5f);

  // Before any range field nothing is trapped.
  Rewizard(12, {{12, "12,,Age,,,,NUMSLIDE,$no range"}});
  Stored("Age", Variant(50), 2);
  // Page throws here, so the error is taken from Caught and handled stays empty.
  const auto e = Caught([&] { Page(12); });
  EXPECT_EQ(e.Number(), kCannotSet);
  // Each routine the error passes through adds its name after a bar, the innermost first.
  EXPECT_EQ(e.Source(), "Runvale.RulesInterpreter::ParseNumSlide|Runvale.RulesInterpreter::InterpretGroup");
  EXPECT_TRUE(handled().empty());
  EXPECT_FALSE(OnPage());

  // After a range field another error reaches the caller under the builder's source.
  Rewizard(12, {{12, "12,,Age,,,,NUMSLIDE,^0-5,^x-3"}});
  // The second range has x as its lower limit, which is no number. The first range was read well,
  // so this shows what happens to an error other than the range error once errors are being
  // trapped.
  const auto mismatch = Caught([&] { Page(12); });
  EXPECT_EQ(mismatch.Number(), automation::errTypeMismatch);
  EXPECT_EQ(mismatch.Source(), "Controller.RulesInterpreter::ParseNumSlide|Runvale.RulesInterpreter::InterpretGroup");
}

// The first range gives Min and Max if it comes before an action; an action takes the range last
// read as its condition. In ^1-10,^20-30,!X the limits stay 1 to 10 and the action holds from 20
// to 30.
TEST_F(BuilderTest, NumBoxRangesAndRangeActions) {
  host().factory = {};
  // A side that is empty or no number falls back to -2147483499 or 2147483499, and an action
  // without a range gets both. Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. In
  // ^-10--5 the second dash parts the limits and the others are signs.
  struct Case {
    const char* fields;
    std::vector<std::string> calls;
  } cases[] = {
      {"^1-10,!GO 5", {"Min=1", "Max=10", "SetConditionalAction 1, 10, \"!GO 5\""}},
      {"!GO 5", {"SetConditionalAction -2147483499, 2147483499, \"!GO 5\""}},
      {"^1-10,^20-30,!X", {"Min=1", "Max=10", "SetConditionalAction 20, 30, \"!X\""}},
      {"^5", {}},
      {"^a-10", {"Min=-2147483499", "Max=10"}},
      {"^-10--5", {"Min=-10", "Max=-5"}},
      {"^2.5-3.5", {"Min=2", "Max=4"}},
      {"^5-", {"Min=5", "Max=2147483499"}},
  };
  for (const auto& c : cases) {
    Build(1, std::string("1,,N,,,,NUMBOX,") + c.fields);
    EXPECT_EQ(Calls({"Min=", "Max=", "SetConditionalAction"}), c.calls) << c.fields;
  }
}

TEST_F(BuilderTest, NumBoxStoredValueOutOfRange) {
  Rewizard(12, {{12, "12,,Age,,,,NUMBOX,$Age:,^1-10"}});
  // 150 lies beyond the upper limit 10, and it counts as set, so it must be reported.
  Stored("Age", Variant(150), 2);
  Page(12);
  ASSERT_EQ(handled().size(), 1u);
  EXPECT_EQ(handled()[0].Number(), kCannotSet);
  EXPECT_EQ(handled()[0].Source(), "Runvale.RulesInterpreter::ParseNumBox");
  EXPECT_EQ(handled()[0].Description(), "Cannot set Decision: 12 (Age) because the value 150 is out of range.");
  // A reported error is also announced as an event, whose data is the error number as text.
  ASSERT_EQ(run.services->events.size(), 1u);
  EXPECT_EQ(run.services->events[0].event, rvEventID::Error);
  EXPECT_EQ(run.services->events[0].data, std::to_string(kCannotSet));
  EXPECT_TRUE(OnPage());
  // Read back, the number stands within the limits.
  EXPECT_EQ(automation::CLng(host().real.back()->Get("Value")), 10);
  EXPECT_EQ(std::dynamic_pointer_cast<pagewell::NumBox>(host().real.back())->Field().Text(), "10");

  // Set by nobody: nothing is reported.
  handled().clear();
  // 15 is as much out of range as 150 was; the difference is the 0 for who set it.
  Stored("Age", Variant(15), 0);
  Page(12);
  EXPECT_TRUE(handled().empty());
  EXPECT_TRUE(OnPage());

  // Any answer but Retry and Ignore leaves the control off the page.
  Stored("Age", Variant(15), 2);
  // Queued answers stand for the user's choice in the error dialog: 4 is Retry and 5 is Ignore, so
  // 3 is neither. In the first page no answer was queued, and the control stayed.
  run.services->dialogAnswers = {3};
  Page(12);
  EXPECT_EQ(handled().size(), 1u);
  EXPECT_FALSE(OnPage());
}

TEST_F(BuilderTest, RetriesOfABuilderErrorAreBounded) {
  Rewizard(12, {{12, "12,,Age,,,,NUMBOX,^1-10"}});
  Stored("Age", Variant(150), 2);
  // Returning true for the error event asks for another try each time. The stored value does not
  // change, so the same error would come back without end if the interpreter set no bound.
  run.services->listener = [](int32_t event, const std::string&, std::string&) { return event == rvEventID::Error; };
  Page(12);
  // One error from the first build and one from each retry.
  EXPECT_EQ(handled().size(), size_t(1 + RulesInterpreterC::kMaxRetries));
  EXPECT_TRUE(OnPage());

  // The user's Retry comes back with the same error, then Ignore goes on.
  run.services->listener = {};
  handled().clear();
  // Two retries and an Ignore make three builds, each reporting the error once.
  run.services->dialogAnswers = {4, 4, 5};
  Page(12);
  EXPECT_EQ(handled().size(), 3u);
  EXPECT_TRUE(OnPage());
}

TEST_F(BuilderTest, RealNumBoxComparesTheStoredTextAndOtherErrorsGoToTheCaller) {
  host().factory = {};
  Rewizard(3, {{3, "3,,Price,,,,REALNUMBOX,^0-1"}});
  // The price is stored as text. The fake keeps 2.5 as assigned but reads back 1, the upper limit,
  // and this difference is what gets reported.
  Stored("Price", Variant("2.5"), 1);
  Page(3);
  ASSERT_EQ(handled().size(), 1u);
  EXPECT_EQ(handled()[0].Source(), "Runvale.RulesInterpreter::ParseRealNumBox");
  EXPECT_EQ(handled()[0].Description(), "Cannot set Decision: 3 (Price) because the value 2.5 is out of range.");
  // The value is assigned once and is not corrected to the limit after the report.
  EXPECT_EQ(Calls({"Value="}), std::vector<std::string>{"Value=2.5"});

  handled().clear();
  Stored("Price", Variant("0.5"), 1);
  Page(3);
  EXPECT_TRUE(handled().empty());

  // This replaces the usual prepare, so the fake no longer limits its value either. Answers are
  // looked up by the upper-case name of the call.
  host().prepare = [](FakeControl& c) {
    c.answers["SETCONDITIONALACTION"] = [](FakeControl&, Args&) -> Variant {
      automation::Raise(automation::errPermissionDenied, "NumBox", "no");
    };
  };
  Rewizard(3, {{3, "3,,Price,,,,REALNUMBOX,!GO 1"}});
  const auto e = Caught([&] { Page(3); });
  EXPECT_EQ(e.Number(), automation::errPermissionDenied);
  EXPECT_EQ(e.Source(), "Controller.RulesInterpreter::ParseNumBox|Runvale.RulesInterpreter::InterpretGroup");
  EXPECT_FALSE(OnPage());
}

TEST_F(BuilderTest, StringBoxAndTextArea) {
  Build(4, "4,,Name,,,,STRINGBOX,$Name:,!SET 4=1");
  auto box = Built<pagewell::StringBox>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Caption(0), "Name:");
  // An action is held with its quotes, so that several can later be joined by commas into one
  // list.
  EXPECT_EQ(box->Action(0), "\"!SET 4=1\"");
  Stored("Name", Variant("Ann"), 2);
  Page(4);
  EXPECT_EQ(Built<pagewell::StringBox>()->Text(), "Ann");

  // A text area has no options: the ^ field leaves no trace in the calls, while the caption and
  // the action do. The text is assigned last, empty here because nothing is stored.
  host().factory = {};
  Build(2, "2,,Notes,,,,TEXTAREA,$Notes,^ignored,!GO 3");
  EXPECT_EQ(Fake().calls, (std::vector<std::string>{"Clear", "SetCaption Notes", "AddAction \"!GO 3\"", "Text="}));
  // The 3 is not the target of !GO 3: a text area without that action gives the same pair in the
  // test of every kind.
  EXPECT_EQ(run.services->navDefaults, (std::vector<std::pair<int16_t, bool>>{{3, false}}));
  Stored("Notes", Variant("some text"), 2);
  // With this setting the control is still made and filled, as the Text below shows, but it is not
  // added to the page. The navigation default is nevertheless recorded again, hence two of them.
  D("Notes")->setSetAs(1);
  Page(2);
  EXPECT_EQ(Fake().Prop("Text").String(), "some text");
  EXPECT_FALSE(OnPage());
  EXPECT_EQ(run.services->navDefaults.size(), 2u);
}

// A field belongs to the option before it, so position decides. An action ahead of the first
// option belongs to the control as a whole, and the $ caption may stand anywhere among the
// options.
TEST_F(BuilderTest, ChoiceFieldsBecomeOptionsCaptionsActionsAndHelp) {
  Build(1, "1,,Size,,,,SLIDE,!G,^Low,?help low,^Mid,!GO 2,$How big?,^High,!GO 3,&x");
  auto slide = Built<pagewell::Slide>();
  ASSERT_TRUE(slide);
  // Low, Mid and High make three ticks; the caption between them and the &x at the end make none.
  EXPECT_EQ(slide->NumTicks(), 3);
  EXPECT_EQ(slide->Caption(), "How big?");
  EXPECT_EQ(slide->TickHelp(1), "help low");
  // Ticks are counted from 1, so Mid is 2 and High is 3; the buttons and items below are counted
  // from 0.
  EXPECT_EQ(slide->Action(2), "\"!GO 2\"");
  EXPECT_EQ(slide->Action(3), "\"!GO 3\"");
  // The slide stands on Low, which has no action of its own, so the action of the whole control is
  // all that is returned.
  EXPECT_EQ(slide->GetSelectedAction(), "\"!G\"");
  EXPECT_EQ(host().Tags(), std::vector<std::string>{});  // real controls are not fakes
  EXPECT_EQ(automation::CStr(host().added.at(0)->Get("Tag")), "Size");

  Build(1, "1,,Pick,,,,RADIO,!G,$Choose,^Red,!R,^Blue,!B");
  auto radio = Built<pagewell::Radio>();
  EXPECT_EQ(radio->ArrayCount(), 2);
  EXPECT_EQ(radio->Caption(1), "Blue");
  EXPECT_EQ(radio->Action(1), "\"!B\"");
  EXPECT_TRUE(radio->Value(0));  // the first option line is the value at load
  // The action of the whole control comes first, then that of the chosen button, parted by a
  // comma.
  EXPECT_EQ(radio->GetSelectedAction(), "\"!G\",\"!R\"");

  host().factory = {};
  Build(1, "1,,Many,,,,MULTILIST,$Which?,^a,!A,^b");
  EXPECT_EQ(Fake().calls, (std::vector<std::string>{"Clear", "Caption=Which?", "AddItem a", "Action(0)=\"!A\"",
                                                    "AddItem b", "Selected="}));
  // Build does not reset the factory, so it is put back here for the real controls that follow.
  host().factory = RealControl;

  Build(1, "1,,Box,,,,COMBO,$Car,^Ford,!F,^Fiat");
  auto combo = Built<pagewell::Combo>();
  EXPECT_EQ(combo->Caption(0), "Car");
  EXPECT_EQ(combo->ItemCount(0), 2);
  EXPECT_EQ(combo->Selected(0), "Ford");

  Build(1, "1,,Yes,,,,CHECK,$Agree,^TRUE,!GO 2");
  auto check = Built<pagewell::Check>();
  EXPECT_EQ(check->Caption(), "Agree");
  // Stored after Build, because Build makes a new model; Page then builds the same decision again
  // with the answer in place.
  Stored("Yes", Variant(true), 2);
  Page(1);
  EXPECT_TRUE(Built<pagewell::Check>()->Value());
  Built<pagewell::Check>()->setValue(true);
  EXPECT_EQ(Built<pagewell::Check>()->GetSelectedAction(), "\"!GO 2\"");
}

TEST_F(BuilderTest, StoredOptionsAreRestoredOrReported) {
  Rewizard(12, {{12, "12,,Colour,,,,RADIO,^Red,^Blue"}});
  // The button is found despite the blanks, the quotes and the small letter: the stored text is
  // trimmed, stripped and compared without regard to case.
  Stored("Colour", Variant(" \"blue\" "), 2);
  Page(12);
  EXPECT_TRUE(Built<pagewell::Radio>()->Value(1));
  EXPECT_TRUE(handled().empty());

  Stored("Colour", Variant("Mauve"), 2);
  Page(12);
  ASSERT_EQ(handled().size(), 1u);
  EXPECT_EQ(handled()[0].Number(), kCannotSet);
  EXPECT_EQ(handled()[0].Source(), "Runvale.RulesInterpreter::ParseRadio");
  EXPECT_EQ(handled()[0].Description(), "Cannot set Decision: 12 (Colour) because the option Mauve was not found.");
  EXPECT_TRUE(OnPage());

  // Each keyword gets a stored answer that none of its options has. The list kinds with fixed
  // options report it under their own routine; DLIST does not, and CHECK has a truth value instead
  // of an option to find.
  struct Case {
    const char* keyword;
    const char* source;  // empty: no error
  } cases[] = {{"SLIDE", "Runvale.RulesInterpreter::ParseSlide"},
               {"COMBO", "Runvale.RulesInterpreter::ParseCombo"},
               {"LIST", "Runvale.RulesInterpreter::ParseList"},
               {"MULTILIST", "Runvale.RulesInterpreter::ParseMultiList"},
               {"DLIST", ""},
               {"CHECK", ""}};
  for (const auto& c : cases) {
    Rewizard(12, {{12, std::string("12,,Colour,,,,") + c.keyword + ",^Red,^Blue"}});
    // A check holds True or False, so a colour would be no proper answer for it.
    Stored("Colour", Variant(std::string(c.keyword) == "CHECK" ? "False" : "Mauve"), 2);
    handled().clear();
    Page(12);
    if (*c.source) {
      ASSERT_EQ(handled().size(), 1u) << c.keyword;
      EXPECT_EQ(handled()[0].Source(), c.source);
      EXPECT_EQ(handled()[0].Description(), "Cannot set Decision: 12 (Colour) because the option Mauve was not found.");
    } else {
      EXPECT_TRUE(handled().empty()) << c.keyword;
    }
    EXPECT_TRUE(OnPage()) << c.keyword;
  }

  // A stored "99Unset" restores nothing and checks nothing.
  Rewizard(12, {{12, "12,,Colour,,,,SLIDE,^Red,^Blue"}});
  Stored("Colour", Variant(kUnset), 0);
  handled().clear();
  Page(12);
  EXPECT_TRUE(handled().empty());
  // With nothing to restore, the slide stays on its first option.
  EXPECT_EQ(Built<pagewell::Slide>()->GetSelectedOption(), "Red");

  // A slide whose first line is its caption keeps an empty stored value.
  Rewizard(12, {{12, "12,,Colour,,,,SLIDE,$Colour,^Red,^Blue"}});
  Stored("Colour", Variant(""), 2);
  Page(12);
  EXPECT_TRUE(handled().empty());
  EXPECT_EQ(Built<pagewell::Slide>()->Slider().Value(), 0);
}

TEST_F(BuilderTest, SlideErrorsOtherThanTheMismatchGoToTheCaller) {
  // The help field follows an option, so the builder has already read one when the failing call
  // comes.
  Rewizard(1, {{1, "1,,S,,,,SLIDE,^a,?h,?h2"}});
  host().factory = {};
  // A subscript error is not the one the builder reports as an option not found, so it must pass
  // through to the caller and leave the control off the page.
  host().prepare = [](FakeControl& c) {
    c.answers["ADDHELP"] = [](FakeControl&, Args&) -> Variant { automation::Raise(automation::errSubscript, "x"); };
  };
  const auto e = Caught([&] { Page(1); });
  EXPECT_EQ(e.Number(), automation::errSubscript);
  EXPECT_EQ(e.Source(), "Controller.RulesInterpreter::ParseSlide|Runvale.RulesInterpreter::InterpretGroup");
  EXPECT_TRUE(handled().empty());
  EXPECT_FALSE(OnPage());
}

// Follows the items of a dynamic list from three sources in turn: selector references, a plain
// empty field, and the answer of a listener.
TEST_F(BuilderTest, DynamicListsTakeSelectorItemsOnceAndListenerItems) {
  const std::vector<std::pair<std::string, std::string>> paint = {
      {"Paint", "Name,Colour\r\np1,A\r\np2,b\r\np3,a\r\np4,B\r\n"}};
  // The column holds A, b, a, B; without regard to case that is two colours, and the first
  // spelling stays. Doubles are dropped within one field and not across fields, so naming the
  // column twice gives four items.
  Build(1, "1,,Tint,,,,DCOMBO,^<<Paint:Colour>>,!GO 2,^<<Paint:Colour>>", paint);
  auto combo = Built<pagewell::Combo>();
  ASSERT_EQ(combo->ItemCount(0), 4);
  std::vector<std::string> items;
  for (int16_t i = 0; i < 4; ++i) items.push_back(combo->Field(0).List(i));
  EXPECT_EQ(items, (std::vector<std::string>{"A", "b", "A", "b"}));
  // The listener is asked once for the whole list, not for each field, and is handed the
  // decision's name.
  ASSERT_EQ(run.services->events.size(), 1u);
  EXPECT_EQ(run.services->events[0].event, rvEventID::FillList);
  EXPECT_EQ(run.services->events[0].data, "Tint");

  // A reference without a column lists the first one, so the items are p1 to p4.
  Build(1, "1,,Tint,,,,DLIST,^<<Paint>>", paint);
  auto list = Built<pagewell::List>();
  EXPECT_EQ(list->ItemCount(), 4);
  EXPECT_EQ(list->ListBox().List(0), "p1");

  // An empty field shows a placeholder in a DLIST, whereas the DCOMBO below stays empty.
  Build(1, "1,,Tint,,,,DLIST,^,!GO 2");
  list = Built<pagewell::List>();
  ASSERT_EQ(list->ItemCount(), 1);
  EXPECT_EQ(list->ListBox().List(0), "(none)");
  Build(1, "1,,Tint,,,,DCOMBO,^");
  EXPECT_EQ(Built<pagewell::Combo>()->ItemCount(0), 0);

  // Listener items come after the fields; True adds none.
  std::string answered = "x||y";
  bool veto = false;
  run.services->listener = [&](int32_t event, const std::string& data, std::string& text) {
    // Other events pass through the same listener and are answered with false, so that they take
    // their usual course.
    if (event != rvEventID::FillList) return false;
    EXPECT_EQ(data, "Tint");
    text = answered;
    return veto;
  };
  // Two colours from the selector, then x and y: the listener's text is split at the double bar.
  Build(1, "1,,Tint,,,,DLIST,^<<Paint:Colour>>", paint);
  list = Built<pagewell::List>();
  ASSERT_EQ(list->ItemCount(), 4);
  EXPECT_EQ(list->ListBox().List(2), "x");
  EXPECT_EQ(list->ListBox().List(3), "y");
  // The listener reads this variable by reference, so building the page again is enough. The text
  // is still filled in, but with true it is not used and the two colours remain.
  veto = true;
  Page(1);
  EXPECT_EQ(Built<pagewell::List>()->ItemCount(), 2);

  // A reference to a single cell is no list.
  Build(1, "1,,Tint,,,,DCOMBO,^<<Paint:Colour:1>>", paint);
  EXPECT_EQ(handled().size(), 1u);
  EXPECT_TRUE(OnPage());
}

// One page of every control keyword, from a rules text, with stored answers
// that the controls show and give back.
TEST_F(BuilderTest, APageOfEveryKindGivesEachStoredAnswerBack) {
  // The second field of decision 1 lists 2 to 14, which puts them on its page. Decisions 15 and 16
  // are not in the list and get pages of their own.
  Rewizard(16,
           {{1, "1,\"2,3,4,5,6,7,8,9,10,11,12,13,14\",Agree,,,Everything,CHECK,$Agree,^TRUE,!GO 16"},
            {2, "2,,Car,,,,COMBO,$Car,^Ford,^Fiat"},
            {3, "3,,Tint,,,,DCOMBO,^<<Paint:Colour>>"},
            {4, "4,,Go,,,,COMMAND,$Press"},
            {5, "5,,Size,,,,LIST,^S,^M,^L"},
            {6, "6,,Who,,,,DLIST,^<<Paint>>"},
            {7, "7,,Colour,,,,RADIO,^Red,^Blue"},
            {8, "8,,Level,,,,SLIDE,^Low,^Mid,^High"},
            {9, "9,,Speed,,,,NUMSLIDE,^0.5-10"},
            {10, "10,,Name,,,,STRINGBOX,$Name:"},
            {11, "11,,Many,,,,MULTILIST,^a,^b"},
            {12, "12,,Age,,,,NUMBOX,^1-99"},
            {13, "13,,Price,,,,REALNUMBOX,^0-9.5"},
            {14, "14,,Notes,,,,TEXTAREA,$Notes"},
            {15, "15,,End,,,,DONE"},
            {16, "16,,About,,,,INFO,!GO 15"}},
           {{"Paint", "Name,Colour\r\np1,A\r\np2,b\r\np3,a\r\n"}});
  // Go is missing on purpose: a command button has no stored answer here and gives False.
  const std::pair<const char*, Variant> stored[] = {
      {"Agree", Variant(true)},   {"Car", Variant("Fiat")},    {"Tint", Variant("b")},     {"Size", Variant("M")},
      {"Who", Variant("p2")},     {"Colour", Variant("blue")}, {"Level", Variant("High")}, {"Speed", Variant(2.5f)},
      {"Name", Variant("Ann")},   {"Many", Variant("b")},      {"Age", Variant(42)},       {"Price", Variant("3.5")},
      {"Notes", Variant("hello")}};
  for (const auto& [name, value] : stored) Stored(Variant(name), value, 2);
  Page(1);
  EXPECT_TRUE(handled().empty());

  std::vector<std::string> tags;
  std::vector<std::string> answers;
  for (const auto& control : host().added) {
    tags.push_back(automation::CStr(control->Get("Tag")));
    answers.push_back(automation::CStr(control->Call("GetSelectedOption")));
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"Agree", "Car", "Tint", "Go", "Size", "Who", "Colour", "Level", "Speed",
                                            "Name", "Many", "Age", "Price", "Notes"}));
  // An answer comes back as the control holds it: the stored blue returns as Blue, the option's
  // spelling, and 2.5 has gone through a slider that counts tenths.
  EXPECT_EQ(answers, (std::vector<std::string>{"True", "Fiat", "b", "False", "M", "p2", "Blue", "High", "2.5", "Ann",
                                               "b", "42", "3.5", "hello"}));
  // One pair for the whole page, though it has fourteen controls: it comes from the text area.
  EXPECT_EQ(run.services->navDefaults, (std::vector<std::pair<int16_t, bool>>{{3, false}}));

  // Actions of the chosen answers run on.
  EXPECT_EQ(automation::CStr(host().added[0]->Call("GetSelectedAction")), "\"!GO 16\"");
  // The parser runs the action and returns the decision to go to, here 16.
  EXPECT_EQ(rules.ActionParser(automation::CStr(host().added[0]->Call("GetSelectedAction"))), 16);
  Page(16);
  // An INFO decision has no control to show; its action and the page state are what can be
  // checked.
  EXPECT_EQ(host().actions.back(), "!GO 15");
  EXPECT_EQ(run.services->pageStates.back(), "Info");
  Page(15);
  EXPECT_EQ(run.services->pageStates.back(), "Done");
}

// The same kinds built onto the library's own page host, found by its
// dispatch ids, give their stored answers back from its page collection.
TEST_F(BuilderTest, ThePageHostOfTheLibraryTakesEveryKind) {
  // Replaces the recording host, so the controls must be read from the port's own collection, not
  // from host().added.
  auto port = std::make_shared<pagewell::ControlPort>();
  port->Move(0, 0, 6000, 4000);
  run.services->realPageHost = port;
  Rewizard(6, {{1, "1,\"2,3,4,5\",Agree,,,Everything,CHECK,$Agree,^TRUE"},
               {2, "2,,Car,,,,COMBO,$Car,^Ford,^Fiat"},
               {3, "3,,Level,,,,SLIDE,^Low,^Mid,^High"},
               {4, "4,,Age,,,,NUMBOX,^1-99"},
               {5, "5,,Notes,,,,TEXTAREA,$Notes"},
               {6, "6,,End,,,,DONE"}});
  const std::pair<const char*, Variant> stored[] = {{"Agree", Variant(true)},
                                                    {"Car", Variant("Fiat")},
                                                    {"Level", Variant("High")},
                                                    {"Age", Variant(42)},
                                                    {"Notes", Variant("hello")}};
  for (const auto& [name, value] : stored) Stored(Variant(name), value, 2);
  Page(1);
  EXPECT_TRUE(handled().empty());
  std::vector<std::string> tags, answers;
  // The collection holds plain objects; each is turned into a Dispatch, so that controls of
  // different classes answer the same calls by name.
  for (const auto& entry : *port->mcolCtl) {
    auto control = automation::ObjectAs<automation::Dispatch>(entry.item);
    tags.push_back(automation::CStr(control->Get("Tag")));
    answers.push_back(automation::CStr(control->Call("GetSelectedOption")));
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"Agree", "Car", "Level", "Age", "Notes"}));
  EXPECT_EQ(answers, (std::vector<std::string>{"True", "Fiat", "High", "42", "hello"}));
  // The port is taken out of the services while the local pointer still holds it.
  run.services->realPageHost = nullptr;
}

}  // namespace
}  // namespace runvale
