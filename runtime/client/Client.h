// The caller's side of the desktop runtime: an Application made here starts
// a runvale3 process that serves it, and every member goes there. The proxies
// have the members of the runtime's own classes; the listener events of the
// served object come back to the caller's listeners, which may call into the
// model before they answer. The process ends when the Application proxy goes
// or the connection drops; a call after that raises 462.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/remote/Connection.h"
#include "runtime/IRuntimeServices.h"

namespace runvale::client {

// A proxy of one served object, called by member name. Arguments go by
// value unless a member's signature takes them by reference.
class Proxy {
 public:
  explicit Proxy(automation::ObjectPtr object);
  const automation::ObjectPtr& Object() const { return object_; }

 protected:
  automation::Variant Get(std::string_view name, automation::Args args = {}) const;
  void Let(std::string_view name, automation::Variant value) const;
  automation::Variant Call(std::string_view name, automation::Args args = {}) const;
  automation::Variant Invoke(std::string_view name, automation::MemberKind kind, automation::Args& args,
                             const automation::remote::ByRef& byRef) const;
  // An assignment, and a method whose arguments go by value, sent from
  // where the values are rather than from copies of them.
  void LetValue(std::string_view name, automation::remote::ValueArg value) const;
  automation::Variant CallValues(std::string_view name, const std::vector<automation::remote::ValueArg>& args) const;

 private:
  automation::Variant InvokeWithValues(std::string_view name, automation::MemberKind kind,
                                       const std::vector<automation::remote::ValueArg>& args) const;
  automation::ObjectPtr object_;
};

class DecisionItemM : public Proxy {
 public:
  using Proxy::Proxy;
  automation::Variant Data() const;
  void setData(const automation::Variant& v) const;
  uint8_t DataType() const;
  int32_t intIdentifier() const;
  std::string strIdentifier() const;
};

class DecisionsM : public Proxy {
 public:
  using Proxy::Proxy;
  int32_t Count() const;
  // A number is a position from 1, a text a decision name.
  std::shared_ptr<DecisionItemM> Item(const automation::Variant& key) const;
  // Whether Item would find the position or name.
  bool ExistItem(const automation::Variant& key) const;
};

// One selector of the running wizard.
class KillList : public Proxy {
 public:
  using Proxy::Proxy;
  // The items left after the kills so far.
  int32_t Count() const;
};

class KillListManager : public Proxy {
 public:
  using Proxy::Proxy;
  // The selector of that name, or nullptr when none has it.
  std::shared_ptr<client::KillList> KillList(const std::string& Name) const;
  // The item names of a selector ("List") or one column ("List:Column") as
  // they stand after the kills and sorts so far, none when every item was
  // killed (where the page's list shows "(no items)"); raises 5 when no
  // selector has the name.
  std::vector<std::string> GetList(const std::string& Name) const;
};

class Model : public Proxy {
 public:
  using Proxy::Proxy;
  void SetDecision(const automation::Variant& Identifier, const automation::Variant& vNewData,
                   bool blnPreset = false) const;
  std::shared_ptr<DecisionsM> Decisions() const;
  int16_t CurrentDecision() const;
  std::shared_ptr<client::KillListManager> KillList() const;
};

class Controller : public Proxy {
 public:
  using Proxy::Proxy;
  void Init() const;
  bool NextPage(bool blnButtonClicked = false) const;
  void BackPage() const;
  void ReloadPage() const;
  void GotoDecision(int16_t intIndex) const;
  void GotoDecisionByStrID(const std::string& strID) const;
  int16_t StartDecision() const;
};

class View : public Proxy {
 public:
  using Proxy::Proxy;
  void Init() const;
  void Show() const;
  void Hide() const;
  void Status(const std::string& strNewStatus = {}) const;
  // The caption as the view took it (quotes dropped, or the default text).
  std::string SetCaption(const std::string& strNewCaption = {}) const;
  // Shows a picture on the page: its stored bytes (as a document keeps
  // them) cross and the served side decodes them; raises 481 when they do
  // not decode, leaving the page's picture as it was.
  void LoadPicture(const std::string& bytes, const std::string& strPicName) const;
  bool StatusEnabled() const;
  void setStatusEnabled(bool v) const;
  bool CommandPushed() const;
  void setCommandPushed(bool v) const;
  int32_t hwnd() const;
  float Top() const;
  void setTop(float v) const;
  float Left() const;
  void setLeft(float v) const;
  float Width() const;
  void setWidth(float v) const;
  float Height() const;
  void setHeight(float v) const;
  bool HelpEnabled() const;
  void setHelpEnabled(bool v) const;
  automation::Variant HelpContextID() const;
  void setHelpContextID(const automation::Variant& v) const;
  // The answers of the page on screen.
  std::shared_ptr<DecisionsM> CurrentDecisions() const;
  // Shows the values of decisions of the served wizard (its Model's
  // Decisions, for example) in the page's controls.
  void setCurrentDecisions(const DecisionsM& decisions) const;
};

class CFileCopy : public Proxy {
 public:
  using Proxy::Proxy;
  void Copy(const std::string& strPathSource, const std::string& strPathDest) const;
  bool IsRunning() const;
};

class Application : public Proxy {
 public:
  // Starts a runvale3 process (program, else $RUNVALE3, else the one built
  // beside this library) that serves a new Application. Raises 429 when it
  // cannot be started.
  static std::shared_ptr<Application> Create(const std::string& program = {});
  Application(automation::ObjectPtr object, std::shared_ptr<automation::remote::Connection> connection, pid_t pid);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  int32_t ThreadID() const;
  // Raises the error of a start that failed (see runvale::Application::
  // StartWizard: 53, 75 or 70 for a file missing, a folder or unreadable,
  // 0x80040201 for one that is no wizard). Until the caller shows the page
  // window (View()->Show()) the served process opens no dialog for an
  // error: nobody may see it, so the error comes back to the caller, and a
  // listener that answers True to event Error has a failed step retried
  // three times at most.
  void StartWizard() const;
  void AbortWizard() const;
  void RegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) const;
  void UnRegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) const;
  // The wizard's parts. Once the wizard ends (Finish or Cancel on the page
  // window, Abort in the error dialog, a start on a file without decisions,
  // or AbortWizard) without a listener keeping it through event Abort, each
  // is nullptr: a caller that wants the answers reads them while the wizard
  // runs, for example in its listener for event Abort (data "Finish" or
  // "Cancel").
  std::shared_ptr<client::Model> Model() const;
  std::shared_ptr<client::View> View() const;
  std::shared_ptr<client::Controller> Controller() const;
  std::string Version() const;
  std::string RulesFile() const;
  void setRulesFile(const std::string& v) const;
  std::string HelpFile() const;
  void setHelpFile(const std::string& v) const;
  bool TestMode() const;
  void setTestMode(bool v) const;
  std::shared_ptr<client::CFileCopy> FileCopy() const;
  void CheckReferences() const;

  // The served process and its connection: an event loop waits on Fd() and
  // calls ServeAvailable, which answers the listener calls that have come.
  pid_t ProcessID() const { return pid_; }
  int Fd() const { return connection_->Fd(); }
  const std::shared_ptr<automation::remote::Connection>& Connection() const { return connection_; }
  bool ServeAvailable() const { return connection_->ServeAvailable(); }

 private:
  std::shared_ptr<automation::remote::Connection> connection_;
  pid_t pid_;
};

}  // namespace runvale::client
