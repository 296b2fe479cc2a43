// The tools' handlers' steps under the dispatcher's error policy.
#include "model/ToolHandlers.h"

#include <set>
#include <string>

#include "automation/Error.h"
#include "model/ErrorReporter.h"

namespace designer {

namespace {

constexpr const char* kSource = "CView.mAB_ToolClick";

// The errors a command's step may raise and the dispatcher passes over.
bool Ignored(int32_t number) {
  switch (number) {
    case automation::errInvalidCall:
    case automation::errSubscript:
    case automation::errObjectNotSet:
    case 364:   // the object was unloaded
    case 2006:  // the command bars' own
      return true;
    default: return false;
  }
}

// The pieces reported missing since the view was last given its pieces.
thread_local std::set<std::string> gReported;

}  // namespace

void ToolStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const automation::Error& e) {
    if (!Ignored(e.Number())) ReportError(e, kSource);
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), kSource);
  }
}

void NotWired(const char* piece) {
  if (gReported.insert(piece).second) {
    ReportError(automation::Error(automation::errObjectNotSet, "",
                                  std::string("The ") + piece + " commands are not available."),
                kSource);
  }
  automation::Raise(automation::errObjectNotSet);
}

void ForgetNotWired() { gReported.clear(); }

}  // namespace designer
