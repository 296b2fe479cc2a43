// Shorthands for the member tables of the controls.
#pragma once

#include <string>
#include <utility>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"

namespace forms {

// The names member tables' lambdas take their arguments and conversions by:
// `using namespace forms::member_args;` where a table is built.
namespace member_args {
using automation::Arg;
using automation::Args;
using automation::CBool;
using automation::CInt;
using automation::CLng;
using automation::CSng;
using automation::CStr;
using automation::OptArg;
using automation::Variant;
}  // namespace member_args

template <class T>
class Members {
 public:
  using Args = automation::Args;
  using Variant = automation::Variant;

  Members& inherit(const automation::MemberTable& base) {
    b_.inherit(base);
    return *this;
  }
  // A property: get(T&) returns a value; let(T&, const Variant&) assigns.
  template <class G, class L>
  Members& prop(const std::string& name, automation::DispId id, G get, L let) {
    b_.get(name, id, [get](T& t, Args&) { return Variant(get(t)); });
    b_.let(name, id, [let](T& t, Args& a) {
      let(t, automation::Arg(a, a.size() - 1));
      return Variant();
    });
    return *this;
  }
  template <class G>
  Members& readonly(const std::string& name, automation::DispId id, G get) {
    b_.get(name, id, [get](T& t, Args&) { return Variant(get(t)); });
    return *this;
  }
  // An object property assigned with Set: set(T&, const Variant&).
  template <class S>
  Members& setref(const std::string& name, automation::DispId id, S set) {
    b_.set(name, id, [set](T& t, Args& a) {
      set(t, automation::Arg(a, a.size() - 1));
      return Variant();
    });
    return *this;
  }
  // An indexed property: get(T&, Args&) and let(T&, Args&) with the value last.
  template <class G, class L>
  Members& indexed(const std::string& name, automation::DispId id, G get, L let) {
    b_.get(name, id, [get](T& t, Args& a) { return Variant(get(t, a)); });
    b_.let(name, id, [let](T& t, Args& a) {
      let(t, a);
      return Variant();
    });
    return *this;
  }
  // A method without a result: f(T&, Args&).
  template <class F>
  Members& sub(const std::string& name, automation::DispId id, F f) {
    b_.method(name, id, [f](T& t, Args& a) {
      f(t, a);
      return Variant();
    });
    return *this;
  }
  // A method with a result: f(T&, Args&) returns a value.
  template <class F>
  Members& function(const std::string& name, automation::DispId id, F f) {
    b_.method(name, id, [f](T& t, Args& a) { return Variant(f(t, a)); });
    return *this;
  }
  automation::MemberTable build() { return b_.build(); }

 private:
  automation::MemberBuilder<T> b_;
};

}  // namespace forms
