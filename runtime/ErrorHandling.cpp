/*
 * Turns an error into an answer and acts on it. RunSteps catches a step's error and hands it to
 * HandleError, which asks the listeners first, returns at once if nobody could see a window, and
 * else shows a message box or the frmError dialog, depending on the error's class. RunSteps then
 * repeats the step, skips it or ends the run. On Abort, HandleError has already called
 * AbortAfterError before it returns.
 */
#include "runtime/ErrorHandling.h"

#include <algorithm>

#include "forms/App.h"
#include "forms/Forms.h"
#include "runtime/Apartment.h"
#include "runtime/Application.h"
#include "runtime/EventManagerC.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/frmError.h"
#include "runtime/rvDebug.h"

namespace runvale {

namespace {

const char kComponentComment[] =
    "There has been a problem with an ActiveX component.  We recommend that you reinstall Runvale to correct this "
    "problem.  If the problem persists, please contact Velmora technical support.";
const char kGeneralComment[] =
    "Runvale has encountered an error.  Please notify Velmora of the problem citing all relevant information. ";
const char kDecisionTreeComment[] =
    "There is a problem with the Decision Tree.  Please contact the designer of your decision tree to correct this "
    "problem.";

// Offers an event to the apartment's listeners; false without a registry.
bool Offer(Apartment& apartment, int32_t event, const std::string& data, std::string& text) {
  auto manager = apartment.EventManager();
  if (!manager) return false;
  bool result = false;
  manager->EHRaiseEvent(event, data, text, result);
  return result;
}

// The window an error dialog is shown for: the apartment's newest visible
// form that is no balloon (the page window, or a dialog over it).
forms::Form* OwnerOf(Apartment& apartment) {
  // Walks from the newest form back. The result is a plain pointer, good only while the apartment
  // keeps that form loaded.
  const auto loaded = apartment.LoadedForms();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    if ((*it)->Visible() && !(*it)->TopMost()) return it->get();
  return nullptr;
}

}  // namespace

bool SomeoneMaySee(Apartment& apartment) {
  return forms::TheApp().StartMode() != forms::vbSModeAutomation || OwnerOf(apartment) != nullptr;
}

// The two lists are searched first, because their numbers are positive too and would otherwise
// fall into General. For instance 7 is Memory, 429 Component and 9 General, while 53, 321 and
// negative numbers are DecisionTree.
ErrorClass ClassOfError(int32_t number) {
  static const int32_t memory[] = {6, 7, 14, 28, 31001};
  static const int32_t component[] = {48, 49, 298, 336, 337, 338, 363, 429, 453};
  if (std::find(std::begin(memory), std::end(memory), number) != std::end(memory)) return ErrorClass::Memory;
  if (std::find(std::begin(component), std::end(component), number) != std::end(component))
    return ErrorClass::Component;
  if (number >= 0 && number != 53 && number != 321) return ErrorClass::General;
  return ErrorClass::DecisionTree;
}

std::string ErrorTitle(int32_t number) {
  switch (ClassOfError(number)) {
    case ErrorClass::Memory: return "Error S" + std::to_string(number);
    case ErrorClass::Component:
    case ErrorClass::General: return "Error " + std::to_string(number);
    case ErrorClass::DecisionTree: break;
  }
  // Takes off the base 0x80040000 and 512 more: 0x80040201 leaves 513 - 512 = 1, shown as "Error
  // DT1". A positive number such as 53 stays whole.
  if (number < 0) return "Error DT" + std::to_string(int64_t(number) - int64_t(int32_t(0x80040000)) - 512);
  return "Error DT" + std::to_string(number);
}

int32_t HandleError(Apartment& apartment, const automation::Error& errObject, bool blnNoRetry) {
  const int32_t number = errObject.Number();
  const std::string source = errObject.Source();
  const std::string description = errObject.Description();

  std::string text = description;
  try {
    // A listener that takes the error counts as Retry, so RunSteps runs the step again;
    // kMaxRetries there keeps a listener that does not cure the cause from looping for ever.
    if (Offer(apartment, rvEventID::Error, std::to_string(number), text)) return kAnswerRetry;
  } catch (const automation::Error&) {
    // A listener that fails here cannot handle the error: the user sees it.
  }
  if (!SomeoneMaySee(apartment)) return kAnswerNone;
  forms::Beep();

  const ErrorClass kind = ClassOfError(number);
  if (kind == ErrorClass::Memory) {
    if (apartment.Debug()) apartment.Debug()->setEnabled(false);
    // The forms go before the question is asked, not after the answer. A No then ends the wizard
    // directly, without offering the Abort event to the listeners.
    apartment.UnloadForms(true);
    const std::string prompt = "The following error has occurred: \"" + description +
                               "\".  Runvale has tried to correct this memory allocation problem.  Would you like "
                               "to retry this operation?  If you answer No, Runvale will abort.";
    if (forms::MsgBox(prompt, forms::vbYesNo, ErrorTitle(number)) == forms::vbYes) return kAnswerRetry;
    if (auto app = apartment.ApplicationObject()) app->AbortWizard();
    return kAnswerNone;
  }

  // Looked up after the memory branch, which unloads forms, and before the error form is loaded,
  // so that the owner is neither a dropped form nor the dialog itself.
  forms::Form* owner = OwnerOf(apartment);
  auto form = std::make_shared<frmError>();
  apartment.LoadForm(form);
  form->setCaption(ErrorTitle(number));
  form->lblError->setCaption(ErrorTitle(number));
  form->lblDescription->setCaption(description);
  form->lblComments->setCaption(kind == ErrorClass::Component ? kComponentComment
                                : kind == ErrorClass::General ? kGeneralComment
                                                              : kDecisionTreeComment);
  form->cmdRetry->setEnabled(!blnNoRetry);
  // Return answers with the first button that can be pressed.
  (blnNoRetry ? form->cmdIgnore : form->cmdRetry)->setDefault(true);
  FillErrorStack(*form, source);
  form->Show(forms::vbModal, owner);
  const int32_t answer = form->Answer;
  if (answer == kAnswerAbort) AbortAfterError(apartment);
  form->Unload();
  return answer;
}

void AbortAfterError(Apartment& apartment) {
  if (apartment.EventManager()) {
    std::string text;
    if (Offer(apartment, rvEventID::Abort, "Abort", text)) return;
  }
  if (auto app = apartment.ApplicationObject()) app->AbortWizard();
}

void FillErrorStack(frmError& form, const std::string& source) {
  try {
    // "A|B" gives the lines A and B, and an empty source gives one empty line. If AddItem raises,
    // the lines added so far stay and the dialog is still shown.
    size_t start = 0;
    for (;;) {
      const size_t bar = source.find('|', start);
      form.lstStack->AddItem(source.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  } catch (const automation::Error&) {}
}

bool RunSteps(Apartment& apartment, const std::string& source, const std::vector<std::function<bool()>>& steps,
              automation::Error* failed) {
  int retries = 0;  // of step i
  for (size_t i = 0; i < steps.size();) {
    int32_t answer = kAnswerNone;
    try {
      if (!steps[i]()) return false;
      ++i;
      retries = 0;
      continue;
    } catch (automation::Error& e) {
      e.AppendSource(source);
      // Copied before anyone is asked, so failed stays set even when Ignore lets the run go on and
      // return true.
      if (failed) *failed = e;
      answer = HandleError(apartment, e);
    } catch (const std::exception& e) {
      // Other exceptions become error 51, which ClassOfError puts into General, with what() as the
      // description.
      const automation::Error error(51, source, e.what());
      if (failed) *failed = error;
      answer = HandleError(apartment, error);
    }
    // A failing step can run four times: the first try and three retries. The fourth Retry answer
    // fails this test and, not being Ignore, ends the run on the next line.
    if (answer == kAnswerRetry && retries++ < kMaxRetries) continue;
    if (answer != kAnswerIgnore) return false;
    ++i;
    retries = 0;
  }
  return true;
}

}  // namespace runvale
