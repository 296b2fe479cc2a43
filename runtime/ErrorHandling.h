// The central error handler of the runtime: it offers an error to the
// listeners, else shows a message by the error's class, and returns the
// answer (3 Abort, 4 Retry, 5 Ignore, 0 none).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/Error.h"

namespace runvale {

class Apartment;
class frmError;

enum ErrorAnswer : int32_t { kAnswerNone = 0, kAnswerAbort = 3, kAnswerRetry = 4, kAnswerIgnore = 5 };

enum class ErrorClass { Memory, Component, General, DecisionTree };
ErrorClass ClassOfError(int32_t number);
// The dialog's title: "Error " and the number, or "Error DT" and the
// decision-tree number; the memory box's is "Error S" and the number.
std::string ErrorTitle(int32_t number);

// A failed step or statement runs again at most this often on Retry; the
// next Retry ends it (a step run) or goes on after it (a page builder).
constexpr int kMaxRetries = 3;

// Whether a person may see a window of the apartment: always in a runtime
// started on its own; in one a calling program started, only once the
// caller has shown a window of the apartment (the page window). Nobody
// answers a window shown otherwise, and the caller's call would wait for
// ever.
bool SomeoneMaySee(Apartment& apartment);

// Offers the error to the listeners, then asks the user. Where nobody may
// see a window (SomeoneMaySee), nothing is shown and the answer is 0, so
// that the error goes back to the caller.
int32_t HandleError(Apartment& apartment, const automation::Error& errObject, bool blnNoRetry = false);
// Ends the wizard after an Abort answer unless a listener keeps it.
void AbortAfterError(Apartment& apartment);
// One line of the form's stack for every piece of source between "|".
void FillErrorStack(frmError& form, const std::string& source);

// Runs steps in order; a step that returns false ends the run. An error in a
// step gets "|" and source appended and goes to HandleError: Retry runs the
// step again (kMaxRetries times at most, then the run ends), Ignore goes on
// with the next step, any other answer ends the run. True when every step ran. failed, when given, receives the last
// error a step raised, with its source appended.
bool RunSteps(Apartment& apartment, const std::string& source, const std::vector<std::function<bool()>>& steps,
              automation::Error* failed = nullptr);

}  // namespace runvale
