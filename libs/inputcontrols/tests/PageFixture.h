// A page host whose pool makes stand-in controls for some kinds: each answers
// the members the host calls by name, with a size and widths a test sets,
// and counts its clears. The other kinds come from the library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/UserControl.h"
#include "inputcontrols/ControlPort.h"

namespace pagewell_test {

class StandIn : public forms::UserControl {
 public:
  explicit StandIn(int16_t kind) : forms::UserControl("StandIn"), kind_(kind) { Move(0, 0, 1000, 300); }

  int16_t kind_;
  bool show = true;
  int32_t desiredWidth = 1000;
  int32_t fieldWidth = 0;
  int16_t captionWidth = 0;
  std::string action;
  int clears = 0;
  int failDesiredWidth = 0;  // an error number DesiredWidth raises

  const automation::MemberTable& Members() const override {
    using automation::Variant;
    using T = StandIn;
    static const automation::MemberTable table =
        forms::Members<T>()
            .readonly("CtlID", 1, [](T& c) { return c.kind_; })
            .readonly("Show", 2, [](T& c) { return c.show; })
            .sub("Clear", 3, [](T& c, automation::Args&) { ++c.clears; })
            .function("GetSelectedAction", 4, [](T& c, automation::Args&) { return c.action; })
            .readonly("DesiredWidth", 5,
                      [](T& c) {
                        if (c.failDesiredWidth) automation::Raise(c.failDesiredWidth, "StandIn.DesiredWidth");
                        return c.desiredWidth;
                      })
            .prop(
                "FieldWidth", 6, [](T& c) { return c.fieldWidth; },
                [](T& c, const Variant& v) { c.fieldWidth = automation::CLng(v); })
            .prop(
                "CaptionWidth", 7, [](T& c) { return c.captionWidth; },
                [](T& c, const Variant& v) { c.captionWidth = automation::CInt(v); })
            .inherit(forms::UserControl::Members())
            .build();
    return table;
  }
};

// Stand-ins for the kinds given, the library's controls for the rest.
inline pagewell::ControlFactory StandInsFor(std::initializer_list<int16_t> kinds) {
  std::map<int16_t, bool> standIn;
  for (int16_t k : kinds) standIn[k] = true;
  return [standIn](int16_t kind) -> std::shared_ptr<forms::UserControl> {
    if (standIn.count(kind)) return std::make_shared<StandIn>(kind);
    return pagewell::NewInputControl(kind);
  };
}

// A stand-in handed out by the host.
inline std::shared_ptr<StandIn> NewStandIn(pagewell::ControlPort& host, int16_t kind, float height = 300) {
  auto c = std::dynamic_pointer_cast<StandIn>(host.GetNewControl(kind));
  c->setHeight(height);
  return c;
}

// n stand-ins of a kind, handed out and listed.
inline std::vector<std::shared_ptr<StandIn>> ListStandIns(pagewell::ControlPort& host, int16_t kind, int n,
                                                          float height = 300) {
  std::vector<std::shared_ptr<StandIn>> controls;
  for (int i = 0; i < n; ++i) {
    controls.push_back(NewStandIn(host, kind, height));
    host.AddControl(automation::Variant(controls.back()));
  }
  return controls;
}

}  // namespace pagewell_test
