// What the kinds with one option an element share: an option goes to the
// next free element, each element keeps its actions in its Tag, and the
// actions given before the first option are the general ones.
#pragma once

#include <string>
#include <utility>

#include "forms/Control.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

template <class Base>
class ElementOptions : public Base {
 public:
  // The actions of element idx; an idx with no element raises.
  std::string Action(int16_t idx) const {
    return Base::Trap(ActionSource("(Get)").c_str(), pass_, [&] { return Element(idx).Tag(); });
  }
  // Adds to the general actions before the first option, else to element idx's.
  void setAction(int16_t idx, const std::string& text) {
    Base::Trap(ActionSource("(Let)").c_str(), pass_, [&] {
      if (!mblnOptionSet) {
        Base::Append(this->mstrAction, text);
        return;
      }
      Base::AppendToTag(Element(idx), text);
    });
  }
  // The first option takes element 0; each further one a new element.
  void AddOption(const std::string& vData) {
    Base::Trap(this->Source("AddOption").c_str(), pass_, [&] {
      if (mblnFirstFree) mblnFirstFree = false;
      else setArrayCount(Base::Int(Upper() + 2));
      setCaption(Upper(), vData);
      mblnOptionSet = true;
    });
  }
  void AddAction(const std::string& vData) {
    Base::Trap(this->Source("AddAction").c_str(), pass_, [&] { setAction(Upper(), vData); });
  }

  virtual void setCaption(int16_t idx, const std::string& text) = 0;
  virtual void setArrayCount(int16_t n) = 0;

 protected:
  // Errors of these members carry "Pagewell::<class>.<member>", passing the
  // help on as pass says; the Action member is spelt as actionMember.
  template <class... A>
  ElementOptions(Pass pass, std::string actionMember, A&&... base)
      : Base(std::forward<A>(base)...), pass_(pass), actionMember_(std::move(actionMember)) {}

  // Element i, whose Tag holds its actions, and the last element's index.
  virtual forms::Control& Element(int16_t i) const = 0;
  virtual int16_t Upper() const = 0;

  bool mblnOptionSet = false;
  bool mblnFirstFree = true;

 private:
  std::string ActionSource(const char* accessor) const { return this->Source((actionMember_ + accessor).c_str()); }

  const Pass pass_;
  const std::string actionMember_;
};

}  // namespace pagewell
