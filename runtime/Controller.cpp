#include "runtime/Controller.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "runtime/Application.h"
#include "runtime/ErrorHandling.h"
#include "runtime/IPageView.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"
#include "runtime/StartUp.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace runvale {

using automation::Args;
using automation::Variant;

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

void Controller::Init() {
  // Ending the wizard here releases this controller.
  auto self = shared_from_this();
  try {
    auto app = App();
    if (!document_->OpenFileReadOnly(app->RulesFile()))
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
      if (counter >= lines) {
        forms::MsgBox("The file " + app->RulesFile() + " is an empty Rules File.", forms::vbCritical,
                      "Runvale Error");
        app->AbortWizard();
        return;
      }
      beginLine_ = counter;
    }
    app->Status("Setting up help file...");
    help_->InitializeHelpFile();
    app->Status("Initializing...");
  } catch (...) {
    automation::PassOn("Runvale.Controller::Init");
  }
}

bool Controller::NextPage(bool /*blnButtonClicked*/) {
  auto self = shared_from_this();
  auto app = App();
  Apartment& apartment = app->apartment();
  RunSteps(apartment, "Runvale.Controller::NextPage",
           {
               [&] {
                 if (!windowShown_ && IsAutomationStart(apartment) != 0) {
                   if (auto view = app->View()) view->Show();
                   windowShown_ = true;
                 }
                 return true;
               },
               [&] {
                 app->Status("Loading next page...");
                 return true;
               },
           });
  if (!app->Started())
    throw automation::Error(automation::errCantPerform, "Calling Application|Runvale.Controller::NextPage",
                            "Can not use Runvale without first running StartWizard() successfully.");
  return true;
}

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
      switch (decision->DataType()) {
        case 1:
          control->Call("SetSelectedOption", automation::CBool(value));
          break;
        case 2:
          control->Call("SetSelectedOption", automation::CSng(value));
          break;
        case 0:
          control->Call("SetSelectedOption", automation::CStr(value));
          break;
        default:
          break;
      }
      return;
    }
    for (const auto& control : view->CommandControls())
      if (decisionOf(control)->intIdentifier() == intIdentifier) {
        control->Call("SetSelectedOption", automation::CBool(value));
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
                    return Variant(c.NextPage(automation::CBool(automation::OptArg(a, 0, Variant(false)))));
                  })
          .get("StartDecision", 0x68030006, [](Controller& c, Args&) { return Variant(c.StartDecision()); })
          .get("BeginLine", 0x6803000E, [](Controller& c, Args&) { return Variant(c.BeginLine()); })
          .get("Help", 0x6803000C, [](Controller& c, Args&) { return Variant(c.Help()); })
          .build();
  return t;
}

}  // namespace runvale
