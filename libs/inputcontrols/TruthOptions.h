// What the kinds with a truth answer share (Check, Command): an option
// "TRUE" or "FALSE", in any letter case, names the state the actions after
// it belong to, and any other text changes nothing; actions given before
// the first option are the general ones.
#pragma once

#include <string>
#include <utility>

#include "automation/Conversions.h"
#include "forms/Control.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class TruthOptions : public InputControl {
 public:
  // The Tag of the kind's main child.
  std::string Action() const {
    return Trap(ActionSource("(Get)").c_str(), pass_, [&] { return Element().Tag(); });
  }
  // Adds to the general actions before the first option, else to the
  // actions of the state the last option named.
  void setAction(const std::string& a) {
    Trap(ActionSource("(Let)").c_str(), pass_, [&] {
      if (!mblnOptionSet) Append(mstrAction, a);
      else if (mblnCurrentOption) Append(mstrTrueAction, a);
      else Append(mstrFalseAction, a);
    });
  }
  void AddOption(const std::string& v) {
    Trap(Source("AddOption").c_str(), Pass::WithHelp, [&] {
      const std::string u = automation::UCase(v);
      if (u == "TRUE" || u == "FALSE") {
        mblnCurrentOption = u == "TRUE";
        mblnOptionSet = true;
      }
    });
  }
  void AddAction(const std::string& v) {
    Trap(Source("AddAction").c_str(), Pass::WithHelp, [&] { setAction(v); });
  }

 protected:
  // The Action property's errors carry "Pagewell::<className>.<actionMember>
  // (Get)" or "(Let)", passing the help on as pass says; AddOption and
  // AddAction pass it on.
  TruthOptions(std::string className, Pass pass, std::string actionMember)
      : InputControl(std::move(className)), pass_(pass), actionMember_(std::move(actionMember)) {}

  // The child whose Tag Action reads.
  virtual forms::Control& Element() const = 0;
  // No actions and no option, as a new control.
  void ClearOptions() {
    mstrAction.clear();
    mstrTrueAction.clear();
    mstrFalseAction.clear();
    mblnCurrentOption = false;
    mblnOptionSet = false;
  }

  bool mblnOptionSet = false;
  bool mblnCurrentOption = false;
  // The actions of the TRUE state (checked, pushed) and of the FALSE one.
  std::string mstrTrueAction;
  std::string mstrFalseAction;

 private:
  std::string ActionSource(const char* accessor) const { return Source((actionMember_ + accessor).c_str()); }

  const Pass pass_;
  const std::string actionMember_;
};

}  // namespace pagewell
