// Runs of members that several input controls list with the same names,
// dispatch ids and bodies, added to a member table in their order.
#pragma once

#include "automation/Conversions.h"
#include "forms/Members.h"

namespace pagewell {

namespace member_args = forms::member_args;

// The colour properties, each at its id.
template <class T>
void AddBackColor(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "BackColor", id, [](T& c) { return int32_t(c.BackColor()); },
      [](T& c, const Variant& v) { c.setBackColor(forms::OleColor(CLng(v))); });
}
template <class T>
void AddForeColor(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "ForeColor", id, [](T& c) { return int32_t(c.ForeColor()); },
      [](T& c, const Variant& v) { c.setForeColor(forms::OleColor(CLng(v))); });
}

// CtlID at ctlId and the colours at the two ids below it: BackColor first,
// or ForeColor first when foreFirst.
template <class T>
void AddKindHead(forms::Members<T>& m, automation::DispId ctlId, bool foreFirst = false) {
  m.readonly("CtlID", ctlId, [](T& c) { return c.CtlID(); });
  if (foreFirst) {
    AddForeColor(m, ctlId - 1);
    AddBackColor(m, ctlId - 2);
  } else {
    AddBackColor(m, ctlId - 1);
    AddForeColor(m, ctlId - 2);
  }
}

// ForeColor, BackColor and Show at the three lowest property ids, the end of
// the properties of the field kinds and the text area.
template <class T>
void AddColoursAndShow(forms::Members<T>& m) {
  AddForeColor(m, 0x68030002);
  AddBackColor(m, 0x68030001);
  m.readonly("Show", 0x68030000, [](T& c) { return c.Show(); });
}

// The members of the kinds with one caption and one answer: Caption as a
// text; Caption at id and DesiredWidth below it; Bottom at id and Right
// below it; the Action list as a text at id and Show below it.
template <class T>
void AddTextCaption(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "Caption", id, [](T& c) { return c.Caption(); }, [](T& c, const Variant& v) { c.setCaption(CStr(v)); });
}
template <class T>
void AddCaptionAndDesiredWidth(forms::Members<T>& m, automation::DispId id) {
  AddTextCaption(m, id);
  m.readonly("DesiredWidth", id - 1, [](T& c) { return c.DesiredWidth(); });
}
template <class T>
void AddEdges(forms::Members<T>& m, automation::DispId id) {
  m.readonly("Bottom", id, [](T& c) { return c.Bottom(); }).readonly("Right", id - 1, [](T& c) { return c.Right(); });
}
template <class T>
void AddTextActionAndShow(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
       "Action", id, [](T& c) { return c.Action(); }, [](T& c, const Variant& v) { c.setAction(CStr(v)); })
      .readonly("Show", id - 1, [](T& c) { return c.Show(); });
}

// The element sizes of the kinds with a column of elements.
template <class T>
void AddElementHeight(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "ElementHeight", id, [](T& c) { return c.ElementHeight(); },
      [](T& c, const Variant& v) { c.setElementHeight(CInt(v)); });
}
template <class T>
void AddElementWidth(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "ElementWidth", id, [](T& c) { return c.ElementWidth(); },
      [](T& c, const Variant& v) { c.setElementWidth(CInt(v)); });
}

// The column protocol with the page host: CaptionWidth at id, FieldWidth
// at the id below it.
template <class T>
void AddColumnWidths(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
       "CaptionWidth", id, [](T& c) { return c.CaptionWidth(); },
       [](T& c, const Variant& v) { c.setCaptionWidth(CInt(v)); })
      .prop(
          "FieldWidth", id - 1, [](T& c) { return c.FieldWidth(); },
          [](T& c, const Variant& v) { c.setFieldWidth(CInt(v)); });
}

// The members of the kinds with one field or option an element: Caption(idx)
// with the text last; Bottom(idx) at id and Right(idx) below it; and
// ArrayCount.
template <class T>
void AddIndexedCaption(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.indexed(
      "Caption", id, [](T& c, Args& a) { return c.Caption(CInt(Arg(a, 0))); },
      [](T& c, Args& a) { c.setCaption(CInt(Arg(a, 0)), CStr(Arg(a, a.size() - 1))); });
}
template <class T>
void AddElementEdges(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.function("Bottom", id, [](T& c, Args& a) {
     return c.Bottom(CInt(Arg(a, 0)));
   }).function("Right", id - 1, [](T& c, Args& a) { return c.Right(CInt(Arg(a, 0))); });
}
template <class T>
void AddArrayCount(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.prop(
      "ArrayCount", id, [](T& c) { return c.ArrayCount(); }, [](T& c, const Variant& v) { c.setArrayCount(CInt(v)); });
}

// AddOption at id and AddAction after it, each with one text.
template <class T>
void AddOptionAndAction(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.sub("AddOption", id, [](T& c, Args& a) {
     c.AddOption(CStr(Arg(a, 0)));
   }).sub("AddAction", id + 1, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); });
}

// AddHelp at id and AddCaption after it, each with one text.
template <class T>
void AddHelpAndCaption(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.sub("AddHelp", id, [](T& c, Args& a) { c.AddHelp(CStr(Arg(a, 0))); }).sub("AddCaption", id + 1, [](T& c, Args& a) {
    c.AddCaption(CStr(Arg(a, 0)));
  });
}

// Clear, AddOption and AddAction of the kinds whose answers are texts.
template <class T>
void AddClearAndAddMembers(forms::Members<T>& m) {
  m.sub("Clear", 0x60030010, [](T& c, automation::Args&) { c.Clear(); });
  AddOptionAndAction(m, 0x60030011);
}

// SetSelectedOption at id with a text, then GetSelectedOption and
// GetSelectedAction: the answer of the kinds whose answers are texts.
template <class T>
void AddAnswerMembers(forms::Members<T>& m, automation::DispId id) {
  using namespace member_args;
  m.sub("SetSelectedOption", id, [](T& c, Args& a) { c.SetSelectedOption(CStr(Arg(a, 0))); })
      .function("GetSelectedOption", id + 1, [](T& c, Args&) { return c.GetSelectedOption(); })
      .function("GetSelectedAction", id + 2, [](T& c, Args&) { return c.GetSelectedAction(); });
}

// The answer members at id and SetCaption after them.
template <class T>
void AddSelectionMembers(forms::Members<T>& m, automation::DispId id = 0x60030015) {
  using namespace member_args;
  AddAnswerMembers(m, id);
  m.sub("SetCaption", id + 3, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); });
}

}  // namespace pagewell
