/*
 * Forwards typed calls to automation objects by member name and converts each Variant answer to
 * the type the signature promises. Get, Let and Call pack their arguments into a list and go
 * through Invoke, while LetValue and CallValues pass on references to the caller's values through
 * InvokeWithValues. Both routes use the remote object's own entry when there is one and plain
 * dispatch otherwise. Answers that are objects come back wrapped in new proxies.
 * Application::Create starts the server process, and the Application it returns owns the closing
 * of the connection that keeps that process running.
 */
#include "runtime/client/Client.h"

#include <algorithm>
#include <cstdlib>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/remote/Process.h"
#include "automation/remote/RemoteObject.h"

namespace runvale::client {

using automation::Args;
using automation::MemberKind;
using automation::Variant;

namespace {

// What a page's list shows for a selector without items.
constexpr const char* kNoItemsText = "(no items)";

// The text of an answer, moved out of it when it is one.
std::string TextOf(Variant v) {
  // The parameter is this function's own Variant, so moving the text out empties nothing the
  // caller still holds.
  if (v.IsString()) return std::move(v.String());
  return automation::CStr(v);
}

// An answer without an object becomes nullptr here; passed on to the Proxy constructor, it would
// raise 91 instead. Two calls for the same served object give two proxies, so comparing proxy
// pointers does not tell whether they stand for one object.
template <class T>
std::shared_ptr<T> Wrap(const Variant& v) {
  if (!v.IsObject() || !v.Object()) return nullptr;
  return std::make_shared<T>(v.Object());
}

std::string DefaultProgram() {
  // A variable that is set but empty counts as not set, so the choice falls through to the
  // compiled-in program or, without one, to the bare name.
  if (const char* p = std::getenv("RUNVALE3"); p && *p) return p;
#ifdef RUNVALE3_PROGRAM
  return RUNVALE3_PROGRAM;
#else
  return "runvale3";
#endif
}

}  // namespace

// The check reads the member, because the parameter has been moved from by then. It gives each
// proxy a non-null object for life, which is why the invoking methods use object_ without a test.
Proxy::Proxy(automation::ObjectPtr object) : object_(std::move(object)) {
  if (!object_) automation::Raise91();
}

// The argument list is taken by reference so that a member can write back into it; SetCaption
// reads its answer from there. The byRef positions matter to a remote object only, since a local
// one works on the list itself.
Variant Proxy::Invoke(std::string_view name, MemberKind kind, Args& args,
                      const automation::remote::ByRef& byRef) const {
  if (auto* remote = dynamic_cast<automation::remote::RemoteObject*>(object_.get()))
    return remote->Invoke(name, kind, args, byRef);
  return object_->Invoke(name, kind, args);
}
// Only the remote route can send values from where they lie. Plain dispatch takes Variants, so the
// fallback copies each value into a list first.
Variant Proxy::InvokeWithValues(std::string_view name, MemberKind kind,
                                const std::vector<automation::remote::ValueArg>& values) const {
  if (auto* remote = dynamic_cast<automation::remote::RemoteObject*>(object_.get()))
    return remote->InvokeWithValues(name, kind, values);
  Args args;
  args.reserve(values.size());
  // A ValueArg holds a pointer to a Variant or else a text, and the pointer decides: when it is
  // null, the text is used.
  for (const auto& v : values) args.push_back(v.variant ? *v.variant : Variant(v.text));
  return object_->Invoke(name, kind, args);
}
void Proxy::LetValue(std::string_view name, automation::remote::ValueArg value) const {
  InvokeWithValues(name, MemberKind::PropertyLet, {value});
}
Variant Proxy::CallValues(std::string_view name, const std::vector<automation::remote::ValueArg>& args) const {
  return InvokeWithValues(name, MemberKind::Method, args);
}

// The arguments are a copy made for this call, so nothing could be handed back through them, and
// ByRef::None() asks for nothing back.
Variant Proxy::Get(std::string_view name, Args args) const {
  return Invoke(name, MemberKind::PropertyGet, args, automation::remote::ByRef::None());
}
void Proxy::Let(std::string_view name, Variant value) const {
  Args args;
  args.push_back(std::move(value));
  Invoke(name, MemberKind::PropertyLet, args, automation::remote::ByRef::None());
}
Variant Proxy::Call(std::string_view name, Args args) const {
  return Invoke(name, MemberKind::Method, args, automation::remote::ByRef::None());
}

Variant DecisionItemM::Data() const { return Get("Data"); }
void DecisionItemM::setData(const Variant& v) const { LetValue("Data", v); }
// CInt gives a 16-bit number and the cast keeps its low eight bits, so 8 stays 8 while 256 would
// become 0.
uint8_t DecisionItemM::DataType() const { return uint8_t(automation::CInt(Get("DataType"))); }
int32_t DecisionItemM::intIdentifier() const { return automation::CLng(Get("intIdentifier")); }
std::string DecisionItemM::strIdentifier() const { return TextOf(Get("strIdentifier")); }

int32_t DecisionsM::Count() const { return automation::CLng(Get("Count")); }
std::shared_ptr<DecisionItemM> DecisionsM::Item(const Variant& key) const {
  return Wrap<DecisionItemM>(Get("Item", {key}));
}
bool DecisionsM::ExistItem(const Variant& key) const { return automation::CBool(Call("ExistItem", {key})); }

// Count is called as a method here, but read as a property in DecisionsM and on the list in
// GetList.
int32_t KillList::Count() const { return automation::CLng(Call("Count")); }

std::shared_ptr<KillList> KillListManager::KillList(const std::string& Name) const {
  // The class needs its namespace here, because inside KillListManager the plain name KillList
  // means this method.
  return Wrap<client::KillList>(Get("KillList", {Variant(Name)}));
}

// Fetches the list object first and then its items one by one, by positions from 1. A list of 40
// names therefore takes 42 calls: GetList, Count and 40 times Item.
std::vector<std::string> KillListManager::GetList(const std::string& Name) const {
  const Variant list = Get("GetList", {Variant(Name)});
  if (!list.IsObject() || !list.Object()) automation::Raise(automation::errInvalidCall);
  // The list has no proxy class of its own, so this local one makes the protected Get callable for
  // it.
  struct Reader : Proxy {
    using Proxy::Get;
    using Proxy::Proxy;
  } reader(list.Object());
  std::vector<std::string> out;
  const int32_t n = automation::CLng(reader.Get("Count"));
  for (int32_t i = 1; i <= n; ++i) out.push_back(TextOf(reader.Get("Item", {Variant(i)})));
  // A selector without items lists the page's placeholder; a column of one
  // ("List:Column") lists nothing.
  if (n == 1 && out[0] == kNoItemsText && std::count(Name.begin(), Name.end(), ':') != 1) {
    // The placeholder text could also be the name of a real item, so the selector itself is asked
    // for its count. The name is cut at its first colon, and without a colon it stays whole.
    const auto selector = KillList(Name.substr(0, Name.find(':')));
    // Only a selector that is found and counts 0 empties the result; otherwise the single text is
    // returned as an item.
    if (selector && selector->Count() == 0) out.clear();
  }
  return out;
}

void Model::SetDecision(const Variant& Identifier, const Variant& vNewData, bool blnPreset) const {
  Call("SetDecision", {Identifier, vNewData, Variant(blnPreset)});
}
std::shared_ptr<DecisionsM> Model::Decisions() const { return Wrap<DecisionsM>(Get("Decisions")); }
int16_t Model::CurrentDecision() const { return automation::CInt(Get("CurrentDecision")); }
std::shared_ptr<KillListManager> Model::KillList() const { return Wrap<KillListManager>(Get("KillList")); }

bool Controller::NextPage(bool blnButtonClicked) const {
  return automation::CBool(Call("NextPage", {Variant(blnButtonClicked)}));
}
void Controller::Init() const { Call("Init"); }
void Controller::BackPage() const { Call("BackPage"); }
void Controller::ReloadPage() const { Call("ReloadPage"); }
void Controller::GotoDecision(int16_t intIndex) const { Call("GotoDecision", {Variant(intIndex)}); }
void Controller::GotoDecisionByStrID(const std::string& strID) const { Call("GotoDecisionByStrID", {Variant(strID)}); }
int16_t Controller::StartDecision() const { return automation::CInt(Get("StartDecision")); }

void View::Init() const { Call("Init"); }
void View::Show() const { Call("Show"); }
void View::Hide() const { Call("Hide"); }
void View::Status(const std::string& strNewStatus) const { Call("Status", {Variant(strNewStatus)}); }
// The caption travels by reference as argument 0, and the text returned is what that argument
// holds after the call. The method's own result is dropped.
std::string View::SetCaption(const std::string& strNewCaption) const {
  Args args{Variant(strNewCaption)};
  Invoke("SetCaption", MemberKind::Method, args, automation::remote::ByRef::At({0}));
  return TextOf(std::move(args[0]));
}
// Goes through CallValues so that the picture's bytes, which may be many, are not first copied
// into a Variant on the remote route.
void View::LoadPicture(const std::string& bytes, const std::string& strPicName) const {
  CallValues("LoadPicture", {bytes, strPicName});
}
bool View::StatusEnabled() const { return automation::CBool(Get("StatusEnabled")); }
void View::setStatusEnabled(bool v) const { Let("StatusEnabled", Variant(v)); }
bool View::CommandPushed() const { return automation::CBool(Get("CommandPushed")); }
void View::setCommandPushed(bool v) const { Let("CommandPushed", Variant(v)); }
int32_t View::hwnd() const { return automation::CLng(Get("hwnd")); }
// Position and size are separate properties, so setting all four takes four calls.
float View::Top() const { return automation::CSng(Get("Top")); }
void View::setTop(float v) const { Let("Top", Variant(v)); }
float View::Left() const { return automation::CSng(Get("Left")); }
void View::setLeft(float v) const { Let("Left", Variant(v)); }
float View::Width() const { return automation::CSng(Get("Width")); }
void View::setWidth(float v) const { Let("Width", Variant(v)); }
float View::Height() const { return automation::CSng(Get("Height")); }
void View::setHeight(float v) const { Let("Height", Variant(v)); }
bool View::HelpEnabled() const { return automation::CBool(Get("HelpEnabled")); }
void View::setHelpEnabled(bool v) const { Let("HelpEnabled", Variant(v)); }
Variant View::HelpContextID() const { return Get("HelpContextID"); }
void View::setHelpContextID(const Variant& v) const { LetValue("HelpContextID", v); }
std::shared_ptr<DecisionsM> View::CurrentDecisions() const { return Wrap<DecisionsM>(Get("CurrentDecisions")); }
void View::setCurrentDecisions(const DecisionsM& decisions) const {
  // Sends the object behind the proxy, because the proxy is only a C++ wrapper on the caller's
  // side.
  Let("CurrentDecisions", Variant(decisions.Object()));
}

void CFileCopy::Copy(const std::string& strPathSource, const std::string& strPathDest) const {
  Call("Copy", {Variant(strPathSource), Variant(strPathDest)});
}
bool CFileCopy::IsRunning() const { return automation::CBool(Get("IsRunning")); }

std::shared_ptr<Application> Application::Create(const std::string& program) {
  // The default is worked out at each call, so a change of the environment variable takes effect
  // with the next Create.
  automation::remote::ServerProcess server =
      automation::remote::StartServer(program.empty() ? DefaultProgram() : program);
  return std::make_shared<Application>(server.root, server.connection, server.pid);
}

Application::Application(automation::ObjectPtr object, std::shared_ptr<automation::remote::Connection> connection,
                         pid_t pid)
    : Proxy(std::move(object)), connection_(std::move(connection)), pid_(pid) {}

// The connection is closed explicitly because it is shared: a caller may hold it through
// Connection(), and then dropping this reference alone would not end it.
Application::~Application() {
  // The served process ends when its connection drops.
  if (connection_) connection_->Close();
}

int32_t Application::ThreadID() const { return automation::CLng(Get("ThreadID")); }
void Application::StartWizard() const { Call("StartWizard"); }
void Application::AbortWizard() const { Call("AbortWizard"); }
void Application::RegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) const {
  Call("RegisterEvent", {Variant(objNewObject), Variant(vEvent)});
}
void Application::UnRegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) const {
  Call("UnRegisterEvent", {Variant(objNewObject), Variant(vEvent)});
}
// Asks the served side each time and keeps nothing, so a wizard that has ended shows up as nullptr
// at the next call, although proxies fetched earlier still exist.
std::shared_ptr<client::Model> Application::Model() const { return Wrap<client::Model>(Get("Model")); }
std::shared_ptr<client::View> Application::View() const { return Wrap<client::View>(Get("View")); }
std::shared_ptr<client::Controller> Application::Controller() const {
  return Wrap<client::Controller>(Get("Controller"));
}
std::string Application::Version() const { return TextOf(Get("Version")); }
std::string Application::RulesFile() const { return TextOf(Get("RulesFile")); }
void Application::setRulesFile(const std::string& v) const { LetValue("RulesFile", v); }
std::string Application::HelpFile() const { return TextOf(Get("HelpFile")); }
void Application::setHelpFile(const std::string& v) const { LetValue("HelpFile", v); }
bool Application::TestMode() const { return automation::CBool(Get("TestMode")); }
void Application::setTestMode(bool v) const { Let("TestMode", Variant(v)); }
std::shared_ptr<client::CFileCopy> Application::FileCopy() const { return Wrap<client::CFileCopy>(Get("FileCopy")); }
void Application::CheckReferences() const { Call("CheckReferences"); }

}  // namespace runvale::client
