// Recording stand-ins of the page window's page host and heading, reached by
// member name as the page window reaches the real ones. The host hands out
// real input controls and keeps the page's collections; both log every call
// they receive into one shared list, so a test sees the order of the calls
// across both parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "forms/UserControl.h"
#include "runtime/frmView.h"

namespace runvale::apptesting {

// One class plays both roles: the class name given at construction sends each call to Heading or
// to Host, and neither handler touches the other role's fields.
class FakePart : public forms::UserControl {
 public:
  FakePart(std::string className, std::shared_ptr<std::vector<std::string>> log)
      : forms::UserControl(std::move(className)), log(std::move(log)) {}

  std::shared_ptr<std::vector<std::string>> log;
  // Heading: the answer of Blank, and the texts and list items added.
  bool blank = true;
  std::vector<std::string> texts;
  // Host: the page's controls and page-level actions.
  std::shared_ptr<automation::Collection> handed = std::make_shared<automation::Collection>();
  std::shared_ptr<automation::Collection> visible = std::make_shared<automation::Collection>();
  std::shared_ptr<automation::Collection> commands = std::make_shared<automation::Collection>();
  std::string pageAction;

  bool IsHost() const { return ClassName() == "ControlPort"; }

 protected:
  bool InvokeDynamic(std::string_view name, automation::DispId id, automation::MemberKind kind, automation::Args& args,
                     automation::Variant& result) override {
    using automation::Variant;
    std::string member = automation::UCase(std::string(name));
    // The rules interpreter reaches the host's page-building members by id.
    if (member.empty() && id == 0x60030006) member = "GETNEWCONTROL";
    if (member.empty() && id == 0x60030007) member = "ADDCONTROL";
    if (member.empty() && id == 0x6003000B) member = "SETACTION";
    // The entry keeps the name as the caller spelled it. A call by id gets the upper-case name
    // mapped above, so id 0x60030007 logs as "ControlPort.ADDCONTROL".
    std::string entry = ClassName() + "." + std::string(name.empty() ? member : std::string(name));
    // Objects leave no trace in the entry and other arguments follow as text: asking for kind 2 by
    // id logs "ControlPort.GETNEWCONTROL 2".
    for (const auto& a : args)
      if (!a.IsObject()) entry += " " + automation::CStr(a);
    // Logged before the member is looked up, so a call that is then refused with false is in the
    // log too.
    log->push_back(entry);
    // A property write is accepted whatever its name and only logged: setting Blank does not
    // change what reading Blank answers.
    if (kind == automation::MemberKind::PropertyLet || kind == automation::MemberKind::PropertySet) return true;
    if (!IsHost()) return Heading(member, args, result);
    return Host(member, args, result);
  }

 private:
  bool Heading(const std::string& member, automation::Args& args, automation::Variant& result) {
    if (member == "BLANK") result = automation::Variant(blank);
    else if (member == "CLEAR") texts.clear(), blank = true;
    else if (member == "ADDTEXT") texts.push_back(automation::CStr(automation::Arg(args, 0))), blank = false;
    else if (member == "ADDITEM") texts.push_back("- " + automation::CStr(automation::Arg(args, 0)));
    else if (member == "ADDLIST") blank = false;
    else if (member != "REPOSITION" && member != "RESETSCROLLBAR") return false;
    return true;
  }

  bool Host(const std::string& member, automation::Args& args, automation::Variant& result) {
    using automation::Variant;
    // The position in this table is the kind number, so the order must stay: 2 makes a
    // "Pagewell2.Command", 11 a "Pagewell2.TextArea".
    static const char* const kinds[] = {"Check",  "Combo", "Command",    "ContinuousSlide", "List",      "MultiList",
                                        "NumBox", "Radio", "RealNumBox", "Slide",           "StringBox", "TextArea"};
    if (member == "MCOLCTL") {
      result = Variant(handed);
    } else if (member == "MCOLCTLVISIBLE") {
      result = Variant(visible);
    } else if (member == "MCOLCTLCOMMAND" || member == "COMMANDCONTROLS") {
      result = Variant(commands);
    } else if (member == "GETNEWCONTROL") {
      const int16_t kind = automation::CInt(automation::Arg(args, 0));
      if (kind < 0 || kind > 11) automation::Raise(automation::errSubscript, "Pagewell::ControlPort.NewControl");
      auto control = automation::CreateObject(std::string("Pagewell2.") + kinds[kind]);
      control->Call("Clear");
      // Kept from the moment it is made, so a control that never reaches ADDCONTROL still takes
      // part in GETSELECTEDACTIONS and NEWCANVAS.
      handed->Add(Variant(control));
      result = Variant(control);
    } else if (member == "ADDCONTROL") {
      auto control = automation::ObjectAs<automation::Dispatch>(automation::Arg(args, 0));
      // A control whose Show is false joins neither collection, so POSITION does not count it.
      if (automation::CBool(control->Get("Show")))
        (automation::CInt(control->Get("CtlID")) == 2 ? commands : visible)->Add(Variant(control));
    } else if (member == "SETACTION") {
      const std::string action = automation::CStr(automation::Arg(args, 0));
      // Actions add up until NEWCANVAS: "A" and then "B" give "A,B". While the text is still empty
      // the next action replaces it, without a leading comma.
      pageAction = pageAction.empty() ? action : pageAction + "," + action;
    } else if (member == "GETSELECTEDACTIONS") {
      std::string actions = pageAction;
      // The page's own action counts only on a page without controls. Once a control was handed
      // out, the controls' actions replace it, even if they are all empty.
      if (handed->Count() > 0) {
        actions.clear();
        for (const auto& e : *handed) {
          const std::string a = automation::CStr(e.item.Object()->Call("GetSelectedAction"));
          actions = actions.empty() ? a : actions + "," + a;
        }
      }
      result = Variant(actions);
    } else if (member == "NEWCANVAS") {
      // The controls are cleared while the old collection still lists them. The collections are
      // then replaced, not emptied, so a caller still holding an old one keeps its contents.
      for (const auto& e : *handed) e.item.Object()->Call("Clear");
      handed = std::make_shared<automation::Collection>();
      visible = std::make_shared<automation::Collection>();
      commands = std::make_shared<automation::Collection>();
      pageAction.clear();
    } else if (member == "POSITION") {
      result = Variant(visible->Count() + commands->Count() > 0);
    } else if (member != "SHOWCONTROLS" && member != "RESETSCROLLBAR") {
      return false;
    }
    return true;
  }
};

// Gives every page window made while it lives the recording parts; the last
// window's parts are kept.
class FakeParts {
 public:
  // The factory captures this object, so it has to be removed before the object goes. The log
  // exists before this body runs and is shared by the parts of every window made, so its entries
  // run on from one window to the next.
  FakeParts() {
    frmView::SetPartFactory([this](const std::string& progId) {
      const bool host = progId == frmView::kControlPortClass;
      auto part = std::make_shared<FakePart>(host ? "ControlPort" : "Heading", log);
      (host ? this->host : heading) = part;
      return part;
    });
  }
  ~FakeParts() { frmView::SetPartFactory({}); }
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakePart> host, heading;
};

}  // namespace runvale::apptesting
