/*
 * Drives a wizard through its pages: Init opens the rules document and finds where its decisions
 * begin, and NextPage turns the answers on the current page into the next group and its page. The
 * application is held weakly and looked up in each call, and Running is asked after risky steps,
 * since an answer to an error can end the wizard midway. Goto calls share NextPage with the
 * buttons; gotoStep_ decides whether a failing step goes through RunSteps or straight back to the
 * caller.
 */
#include "runtime/Controller.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Screen.h"
#include "runtime/Application.h"
#include "runtime/ErrorHandling.h"
#include "runtime/IPageView.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"
#include "runtime/StartUp.h"
#include "storage/Root.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace runvale {

using automation::Args;
using automation::Variant;

// The application must already be owned by a shared_ptr, because the interpreter's weak reference
// is made from application.lock(). Holding it weakly avoids a circle, as the application owns this
// controller.
Controller::Controller(std::weak_ptr<Application> application)
    : application_(application),
      document_(std::make_shared<ledgro::CLedgro>()),
      streams_(document_),
      rulesInterpreter_(std::make_shared<RulesInterpreterC>(std::weak_ptr<IRuntimeServices>(application.lock()))),
      help_(std::make_shared<HelpC>(application)) {}

Controller::~Controller() {
  rulesInterpreter_.reset();
  help_.reset();
  document_.reset();
}

std::shared_ptr<Application> Controller::App() const {
  auto app = application_.lock();
  if (!app) automation::Raise91();
  return app;
}

// Leaves ready_ False unless it runs to the end. Failures go out through PassOn, but a file
// without decisions ends the wizard through AbortWizard and returns normally, so a normal return
// does not prove that the controller is ready.
void Controller::Init() {
  // Ending the wizard here releases this controller.
  auto self = shared_from_this();
  try {
    auto app = App();
    ready_ = false;
    // The storage library would tell the user "BadFile!" first: the error
    // below is the one message.
    if (!structured::Root().IsCompoundFile(app->RulesFile()) || !document_->OpenFileReadOnly(app->RulesFile()))
      throw automation::Error(kNotRunvaleFile, "Runvale", "Not a Runvale File.");
    opened_ = true;
    if (!app->TestMode()) {
      ledgro::CFilesIO& files = *document_->CFilesIO();
      bool found = false;
      try {
        found = files.Load(Model::kRulesStream);
      } catch (const automation::Error&) {
        // A read-only document cannot make the missing stream.
      }
      if (!found) throw automation::Error(kNotRunvaleFile, "Runvale", "Could not find \"Basic\" Rules File.");
      files.setFilterQuotes(true);
      if (auto view = app->View()) view->SetCaption(document_->GetTitle());
      const int32_t lines = files.GetNumLines();
      int32_t counter = 0;
      std::string text;
      while (counter <= lines && UpperAscii(lexicor::CString::QuotesStripped(text).substr(0, 5)) != "BEGIN") {
        ++counter;
        text = counter <= lines ? files.GetLineByNum(counter) : std::string();
      }
      // BEGIN on the last line counts as missing too, as no decision can follow it: of 10 lines,
      // 10 and 11 both end up here, 9 does not.
      if (counter >= lines) {
        // The caller of a start nobody watches learns it from StartWizard.
        if (SomeoneMaySee(app->apartment()))
          forms::MsgBox(EmptyRulesText(app->RulesFile()), forms::vbCritical, "Runvale Error");
        app->AbortWizard();
        return;
      }
      beginLine_ = counter;
    }
    app->Status("Setting up help file...");
    help_->InitializeHelpFile();
    app->Status("Initializing...");
    ready_ = true;
  } catch (...) {
    automation::PassOn("Runvale.Controller::Init");
  }
}

// False once the application is gone or no longer holds this controller. Code that has run a step
// asks this before it goes on with the view or the model.
bool Controller::Running() const {
  auto app = application_.lock();
  return app && app->Controller().get() == this;
}

namespace {

constexpr const char* kNextPage = "Runvale.Controller::NextPage";

automation::Dispatch& Object(const automation::ObjectPtr& p) {
  if (!p) automation::Raise91();
  return *p;
}

// A command button shows a value through SetSelectionOption, as it has no
// SetSelectedOption.
void ShowCommandValue(automation::Dispatch& button, const Variant& value) {
  button.Call("SetSelectionOption", automation::CBool(value));
}

}  // namespace

// Sets the controls from the model's decisions, each found by the control's Tag. After a veto the
// page so shows what the model holds once the history is popped.
void Controller::RestoreControls(Application& app) {
  auto model = app.Model();
  auto view = app.View();
  if (!model || !view) automation::Raise91();
  for (const auto& control : view->VisibleControls())
    control->Call("SetSelectedOption", model->Decisions()->Item(control->Get("Tag"))->Data());
  for (const auto& control : view->CommandControls())
    ShowCommandValue(*control, model->Decisions()->Item(control->Get("Tag"))->Data());
}

void Controller::ShowHeading(Application& app) {
  auto view = app.View();
  if (!view) automation::Raise91();
  view->ClearHeading();
  rulesInterpreter_->HeadingParser(headingText_);
  automation::Dispatch& heading = Object(view->HeadingControl());
  if (!view->DoneShown() && !view->InfoShown()) {
    view->ShowControlPort();
    heading.Call("Reposition");
    heading.Call("ResetScrollBar");
  } else {
    heading.Call("Reposition");
    heading.Call("ResetScrollBar");
    heading.Let("Visible", Variant(true));
  }
}

// Takes one step forward: stores the answers, lets listeners veto, finds the next group and builds
// its page, passing over groups that lay out nothing. The result is False after a veto, a cycle or
// the end of the wizard. A step that failed while the wizard still runs leaves it True, except
// during a Goto, where the error is thrown.
bool Controller::NextPage(bool blnButtonClicked, Entry entry) {
  // A listener or an answer to an error may make the application drop this controller; this
  // reference keeps it alive until the method returns.
  auto self = shared_from_this();
  auto app = App();
  Apartment& apartment = app->apartment();
  auto view = [&]() -> IPageView& {
    if (!app->View()) automation::Raise91();
    return *app->View();
  };
  auto model = [&]() -> Model& {
    if (!app->Model()) automation::Raise91();
    return *app->Model();
  };
  // What the step has set: True unless a listener vetoed; False as well
  // when an answer to an error ended the wizard.
  bool result = true;
  auto ended = [&] { return Running() ? result : false; };

  if (!Steps(apartment, kNextPage,
             {
                 [&] {
                   if (!windowShown_ && IsAutomationStart(apartment) != 0) {
                     view().Show();
                     windowShown_ = true;
                   }
                   return true;
                 },
                 [&] {
                   app->Status("Loading next page...");
                   return true;
                 },
             }))
    return ended();
  if (!app->Started())
    throw automation::Error(automation::errCantPerform, "Calling Application|Runvale.Controller::NextPage",
                            "Can not use Runvale without first running StartWizard() successfully.");
  const bool pushHere = blnButtonClicked && entry == Entry::Push;
  if (pushHere) model().History()->Push();
  const int16_t leaving = model().CurrentDecision();

  // Groups whose page came out empty are passed in the same step; a group
  // reached twice so is a cycle that would never show a page.
  std::vector<int16_t> passed;
  bool fromFirst = false;
  for (bool first = true;; first = false) {
    std::string actions;
    int16_t next = 0;
    bool laidOut = false;
    std::vector<std::function<bool()>> steps = {
        [&] {
          for (const auto& control : view().VisibleControls())
            model().SetLocalDecision(control->Get("Tag"), control->Call("GetSelectedOption"), 2, false);
          for (const auto& control : view().CommandControls())
            model().SetLocalDecision(control->Get("Tag"), control->Call("GetSelectedOption"), 2, false);
          return true;
        },
        [&] {
          // Only a clicked button asks the listeners, and only in the first pass: groups passed
          // over afterwards belong to the same click.
          if (!first || !blnButtonClicked) return true;
          std::string answers;
          if (IsAutomationStart(apartment) == 1) {
            for (const auto& control : view().VisibleControls())
              answers += automation::CStr(control->Call("GetSelectedOption")) + "|";
            for (const auto& control : view().CommandControls())
              answers += automation::CStr(control->Call("GetSelectedOption")) + "|";
            if (!answers.empty()) answers.pop_back();
          }
          // True means a listener vetoed. The step is taken back and the controls are usable
          // again; returning False then leaves NextPage with a False result.
          if (!app->EHRaiseEvent(rvEventID::ButtonNext, "", answers)) return true;
          result = false;
          forms::TheScreen().setMousePointer(forms::vbDefault);
          view().setNavBarEnabled(true);
          model().History()->Pop();
          RestoreControls(*app);
          app->Status("");
          return false;
        },
        [&] {
          actions = automation::CStr(Object(view().PageHost()).Call("GetSelectedActions"));
          return true;
        },
        [&] {
          next = rulesInterpreter_->ActionParser(actions);
          return true;
        },
        [&] {
          // The pushed button, or a Goto, chose the next group of the step
          // it started.
          if (first && (view().CommandPushed() || gotoStep_)) next = model().NextGroup();
          return true;
        },
        [&] {
          view().NewCanvas();
          // From here on the old page is gone, which tells GotoStep to rebuild it after an error.
          if (gotoStep_) canvasCleared_ = true;
          app->Trace("Next: Action=" + actions);
          return true;
        },
        [&] {
          if (next < 1) {
            headingText_ = kEndText;
            view().DoneState();
          } else {
            rulesInterpreter_->InterpretGroup(next);
          }
          return true;
        },
        [&] {
          laidOut = automation::CBool(Object(view().PageHost()).Call("Position"));
          return true;
        },
    };
    if (!Steps(apartment, kNextPage, steps)) return ended();
    if (view().DoneShown() || view().InfoShown() || laidOut) break;

    const int16_t group = model().CurrentDecision();
    if (group == 1) fromFirst = true;
    // For example, 3 leads to 5 and 5 back to 3, all without a page: the first two passes record 3
    // and 5, and the third finds 3 again and stops.
    if (std::find(passed.begin(), passed.end(), group) != passed.end()) {
      automation::Error cycle(
          kPageCycle, kNextPage,
          "The wizard's decisions lead back to decision " + std::to_string(group) + " without showing a page.");
      if (gotoStep_) throw cycle;
      HandleError(apartment, cycle, true);
      if (!Running()) return false;
      // Going on, the step is taken back as a veto takes it back, and the
      // page it left is shown again.
      int16_t left = leaving;
      const bool rebuilt = RunSteps(apartment, kNextPage,
                                    {
                                        [&] {
                                          // After a click the history names the page that was
                                          // left, so the pop both takes the step back and gives
                                          // the group to rebuild; without a click the number saved
                                          // at the start is used. A number below 1 has no page,
                                          // and nothing is rebuilt.
                                          if (blnButtonClicked) left = model().History()->Pop();
                                          return left >= 1;
                                        },
                                        [&] {
                                          BuildPage(*app, left);
                                          return true;
                                        },
                                    });
      if (!Running()) return false;
      if (rebuilt) {
        ShowPage(*app, false);
      } else {
        app->Status("");
        view().setNavBarEnabled(true);
      }
      return false;
    }
    passed.push_back(group);
  }
  // When group 1 laid out nothing, the group finally reached becomes the start: if 1 leads to 4,
  // startDecision_ is 4.
  if (fromFirst) startDecision_ = model().CurrentDecision();
  ShowPage(*app, pushHere);
  return ended();
}

// Finishes a page that is already built. Navigation is enabled last, after heading, picture and
// help are in place. With backEnabled False, Back stays as setNavBarEnabled leaves it.
void Controller::ShowPage(Application& app, bool backEnabled) {
  auto view = [&]() -> IPageView& {
    if (!app.View()) automation::Raise91();
    return *app.View();
  };
  Steps(app.apartment(), kNextPage,
        {
            [&] {
              ShowHeading(app);
              return true;
            },
            [&] {
              view().DisplayPicture(pictureName_);
              return true;
            },
            [&] {
              // A numeric context enables help only if it is not 0 and help is available: 12 can,
              // 0 cannot. Any other context need only be non-empty text, and HelpAvailable is not
              // asked.
              const Variant context = view().HelpContextID();
              // A page without help has nothing to open.
              if (automation::IsNumeric(context))
                view().setHelpEnabled(help_->HelpAvailable() && automation::CLng(context) != 0);
              else view().setHelpEnabled(!context.IsEmpty() && !automation::CStr(context).empty());
              return true;
            },
            [&] {
              app.Status("");
              view().setNavBarEnabled(true);
              if (backEnabled) view().setBackEnabled(true);
              return true;
            },
        });
}

void Controller::BackPage() {
  auto app = App();
  if (!app->View() || !app->Model()) automation::Raise91();
  // As the window's Back is disabled then: the page stays as it is.
  if (app->Model()->History()->IsEmpty()) return;
  app->View()->OnBack();
}

// Rebuilds the current group's page without storing its answers or touching the history. It
// bypasses Steps, so an error goes directly to the caller.
void Controller::ReloadPage() {
  auto self = shared_from_this();
  auto app = App();
  auto view = app->View();
  if (!view) automation::Raise91();
  view->NewCanvas();
  app->Trace("ReloadPage");
  if (!app->Model()) automation::Raise91();
  rulesInterpreter_->InterpretGroup(app->Model()->CurrentDecision());
  Object(view->PageHost()).Call("Position");
  ShowHeading(*app);
  view->ShowControlPort();
  view->setNavBarEnabled(true);
}

// The group travels through NextGroup, which the first pass of NextPage reads while gotoStep_ is
// set. No button counts as clicked, so nothing is pushed on the history and ButtonNext is not
// raised.
void Controller::GotoDecision(int16_t intIndex) {
  auto app = App();
  if (!app->Model()) automation::Raise91();
  app->Model()->setNextGroup(intIndex);
  GotoStep();
}

// Runs the steps in order until one returns False. Outside a Goto, RunSteps deals with errors;
// during one they must reach the caller, so they are thrown with the source added, and other C++
// exceptions become error 51.
bool Controller::Steps(Apartment& apartment, const std::string& source,
                       const std::vector<std::function<bool()>>& steps) {
  if (!gotoStep_) return RunSteps(apartment, source, steps);
  for (const auto& step : steps) {
    try {
      if (!step()) return false;
    } catch (automation::Error& e) {
      e.AppendSource(source);
      throw;
    } catch (const std::exception& e) {
      throw automation::Error(51, source, e.what());
    }
  }
  return true;
}

// Builds the page without heading or navigation, so ShowPage has to follow. Position's answer is
// ignored: a page that lays out nothing is accepted here.
void Controller::BuildPage(Application& app, int16_t group) {
  auto view = app.View();
  if (!view) automation::Raise91();
  view->NewCanvas();
  rulesInterpreter_->InterpretGroup(group);
  Object(view->PageHost()).Call("Position");
}

// done is tested first, so an end page comes back as one whatever the group number is.
void Controller::RestorePage(Application& app, int16_t group, bool done) {
  auto view = app.View();
  if (!view) automation::Raise91();
  if (done) {
    view->NewCanvas();
    headingText_ = kEndText;
    view->DoneState();
  } else if (group >= 1) {
    BuildPage(app, group);
  } else {
    return;
  }
  ShowPage(app, false);
}

void Controller::GotoStep() {
  auto self = shared_from_this();
  auto app = App();
  if (!app->Model() || !app->View()) automation::Raise91();
  const int16_t leaving = app->Model()->CurrentDecision();
  const bool wasDone = app->View()->DoneShown();
  // Resets both flags on every way out. It is destroyed only after the catch block below has run,
  // so a restore still has gotoStep_ set and its errors reach the inner catch instead of RunSteps.
  struct Scope {
    Controller& c;
    ~Scope() { c.gotoStep_ = c.canvasCleared_ = false; }
  } scope{*this};
  gotoStep_ = true;
  canvasCleared_ = false;
  try {
    NextPage(false);
  } catch (const automation::Error&) {
    // The caller hears of the error; the page it was on stays on screen.
    if (canvasCleared_ && Running()) {
      try {
        RestorePage(*app, leaving, wasDone);
      } catch (const automation::Error&) {
        // The caller's error says what went wrong.
      }
    }
    if (Running()) {
      app->Status("");
      app->View()->setNavBarEnabled(true);
    }
    throw;
  }
}

void Controller::GotoDecisionByStrID(const std::string& strID) {
  auto app = App();
  if (!app->Model()) automation::Raise91();
  const int32_t number = app->Model()->Decisions()->Item(Variant(strID))->intIdentifier();
  app->Model()->setNextGroup(automation::CInt(Variant(number)));
  GotoStep();
}

// Sets the control whose decision has the given number; the first match ends the search, and
// without a match on the current page nothing changes.
void Controller::ChangeControlValue(int16_t intIdentifier, const Variant& value) {
  try {
    auto app = App();
    auto view = app->View();
    auto model = app->Model();
    if (!view || !model) automation::Raise91();
    lexicor::CToken tok;
    auto decisionOf = [&](const automation::ObjectPtr& control) {
      tok.setValue(automation::CStr(control->Get("Tag")));
      return model->Decisions()->Item(tok.GetKey(0));
    };
    for (const auto& control : view->VisibleControls()) {
      auto decision = decisionOf(control);
      if (decision->intIdentifier() != intIdentifier) continue;
      // The value is converted to the decision's type: the text "2.5" reaches a control of type 2
      // as a number. A type other than 0, 1 or 2 leaves the control as it was.
      switch (decision->DataType()) {
        case 1: control->Call("SetSelectedOption", automation::CBool(value)); break;
        case 2: control->Call("SetSelectedOption", automation::CSng(value)); break;
        case 0: control->Call("SetSelectedOption", automation::CStr(value)); break;
        default: break;
      }
      return;
    }
    for (const auto& control : view->CommandControls())
      if (decisionOf(control)->intIdentifier() == intIdentifier) {
        ShowCommandValue(*control, value);
        return;
      }
  } catch (...) {
    automation::PassOn("Runvale.Controller::ChangeControlValue");
  }
}

const automation::MemberTable& Controller::Members() const {
  static const automation::MemberTable t =
      automation::MemberBuilder<Controller>()
          .method("Init", 0x60030000,
                  [](Controller& c, Args&) {
                    c.Init();
                    return Variant();
                  })
          .method("NextPage", 0x60030001,
                  [](Controller& c, Args& a) {
                    // Automation callers may leave the argument out, which counts as no button
                    // clicked; the entry parameter cannot be given from there.
                    return Variant(c.NextPage(automation::CBool(automation::OptArg(a, 0, Variant(false)))));
                  })
          .method("BackPage", 0x60030002,
                  [](Controller& c, Args&) {
                    c.BackPage();
                    return Variant();
                  })
          .method("ReloadPage", 0x60030003,
                  [](Controller& c, Args&) {
                    c.ReloadPage();
                    return Variant();
                  })
          .method("GotoDecision", 0x60030004,
                  [](Controller& c, Args& a) {
                    c.GotoDecision(automation::CInt(automation::Arg(a, 0)));
                    return Variant();
                  })
          .method("GotoDecisionByStrID", 0x60030005,
                  [](Controller& c, Args& a) {
                    c.GotoDecisionByStrID(automation::CStr(automation::Arg(a, 0)));
                    return Variant();
                  })
          .get("StartDecision", 0x68030006, [](Controller& c, Args&) { return Variant(c.StartDecision()); })
          .get("BeginLine", 0x6803000E, [](Controller& c, Args&) { return Variant(c.BeginLine()); })
          .get("Help", 0x6803000C, [](Controller& c, Args&) { return Variant(c.Help()); })
          .build();
  return t;
}

}  // namespace runvale
