// An application that holds nothing but its decisions, for the fuzzers that
// compile rule lines: the error log reads empty each time it is asked for.
#pragma once

#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "strings/CString.h"

namespace fuzzing {

class DecisionsOnlyApp : public designer::IApplication {
 public:
  lexicor::CString log;
  designer::CmDecisionManager decisions;
  lexicor::CString& mcstErrLog() override {
    log.setValue("");
    return log;
  }
  designer::CmDecisionManager* Decisions() override { return &decisions; }
  designer::IDocument* Document() override { return nullptr; }
  designer::IUndo* Undo() override { return nullptr; }
  designer::IView* View() override { return nullptr; }
};

}  // namespace fuzzing
