// Runs of members that several input controls list with the same names,
// dispatch ids and bodies, added to a member table in their order.
#pragma once

#include "automation/Conversions.h"
#include "forms/Members.h"

namespace pagewell {

// CtlID at ctlId and the colours at the two ids below it: BackColor first,
// or ForeColor first when foreFirst.
template <class T>
void AddKindHead(forms::Members<T>& m, automation::DispId ctlId, bool foreFirst = false) {
  using automation::CLng;
  using automation::Variant;
  m.readonly("CtlID", ctlId, [](T& c) { return c.CtlID(); });
  const auto back = [&](automation::DispId id) {
    m.prop(
        "BackColor", id, [](T& c) { return int32_t(c.BackColor()); },
        [](T& c, const Variant& v) { c.setBackColor(forms::OleColor(CLng(v))); });
  };
  const auto fore = [&](automation::DispId id) {
    m.prop(
        "ForeColor", id, [](T& c) { return int32_t(c.ForeColor()); },
        [](T& c, const Variant& v) { c.setForeColor(forms::OleColor(CLng(v))); });
  };
  if (foreFirst) {
    fore(ctlId - 1);
    back(ctlId - 2);
  } else {
    back(ctlId - 1);
    fore(ctlId - 2);
  }
}

// Clear, AddOption and AddAction of the kinds whose answers are texts.
template <class T>
void AddClearAndAddMembers(forms::Members<T>& m) {
  using automation::Arg;
  using automation::Args;
  using automation::CStr;
  m.sub("Clear", 0x60030010, [](T& c, Args&) { c.Clear(); })
      .sub("AddOption", 0x60030011, [](T& c, Args& a) { c.AddOption(CStr(Arg(a, 0))); })
      .sub("AddAction", 0x60030012, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); });
}

// SetSelectedOption, GetSelectedOption, GetSelectedAction and SetCaption of
// the kinds whose answers are texts.
template <class T>
void AddSelectionMembers(forms::Members<T>& m) {
  using automation::Arg;
  using automation::Args;
  using automation::CStr;
  m.sub("SetSelectedOption", 0x60030015, [](T& c, Args& a) { c.SetSelectedOption(CStr(Arg(a, 0))); })
      .function("GetSelectedOption", 0x60030016, [](T& c, Args&) { return c.GetSelectedOption(); })
      .function("GetSelectedAction", 0x60030017, [](T& c, Args&) { return c.GetSelectedAction(); })
      .sub("SetCaption", 0x60030018, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); });
}

}  // namespace pagewell
