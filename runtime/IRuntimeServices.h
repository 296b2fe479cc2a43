// What the rules engine uses of the running application: its listeners, the
// status line, the debug trace, the open document and the page being shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/IWizardDocument.h"

namespace automation {
class Error;
}

namespace runvale {

class Model;

// Listener event numbers.
struct rvEventID {
  enum : int32_t {
    ButtonNext = 1,
    NewPage = 2,
    Abort = 4,
    CallApp = 8,
    FillList = 16,
    Help = 32,
    Error = 64,
    GetDecision = 128,
    GetDecisionValue = 256,
    GetList = 512,
    FileCopyDone = 1024,
    ActionsExecuted = 2048,
  };
};

class IRuntimeServices {
 public:
  virtual ~IRuntimeServices() = default;

  // True while the wizard runs step by step under the designer.
  virtual bool TestMode() const = 0;
  // Calls the listeners of the event; they may replace text. The answer of
  // the last listener called, false when none is.
  virtual bool EHRaiseEvent(int32_t event, const std::string& data, std::string& text) = 0;
  // The page window's status line; "" clears it.
  virtual void Status(const std::string& strNewStatus) = 0;
  virtual void Trace(const std::string& msg) = 0;
  virtual uint8_t IndentLevel() const = 0;
  virtual void setIndentLevel(uint8_t level) = 0;

  // The running model of this application.
  virtual std::shared_ptr<Model> RunningModel() = 0;
  // The open compiled wizard document; nullptr when none is open.
  virtual IWizardDocument* Document() = 0;
  // The line number of "BEGIN" in the rules stream.
  virtual int32_t BeginLine() = 0;
  // The numbers of the decisions shown with the current page's own.
  virtual std::vector<int16_t> GroupList() = 0;
  // Shows a decision's new value in its control when the page has it.
  virtual void ChangeControlValue(int16_t intIdentifier, const automation::Variant& value) = 0;

  // The page being built.
  // The page window's host of input controls, called by member name and id.
  virtual automation::ObjectPtr PageHost() = 0;
  // The help of the page: a help context number or a help address.
  virtual void setHelpContextID(const automation::Variant& help) = 0;
  virtual void setPictureName(const std::string& name) = 0;
  virtual void setHeadingText(const std::string& text) = 0;
  // The end page and the information page.
  virtual void DoneState() = 0;
  virtual void InfoState() = 0;
  virtual void AddHeadingText(const std::string& text) = 0;
  virtual void AddHeadingList(std::shared_ptr<automation::Collection> items) = 0;
  // The Finish switch: records the previous state in the top history entry,
  // then enables or disables Finish.
  virtual void EarlyFinish(bool blnOn) = 0;
  virtual bool EarlyFinishOn() const = 0;
  // The default-button setting of a navigation button of the page window
  // (0 Help, 1 Cancel, 2 Back, 3 Next, 4 Finish).
  virtual void setNavDefault(int16_t index, bool isDefault) = 0;

  // Offers an error to the listeners as event Error; when none answers True,
  // shows it to the user. The answer: 4 retry the failing statement, 5 go on
  // with the next one, anything else leave the procedure.
  virtual int32_t HandleError(const automation::Error& error, bool blnNoRetry) = 0;
};

// Writes a trace line one indent level deeper than the caller.
void TraceDeeper(IRuntimeServices& services, const std::string& msg);

}  // namespace runvale
