/*
 * Builds the row of field, up-down and caption, lays it out, and keeps the range records with
 * their actions. The field's events are routed to virtual handlers, so the derived kind decides
 * what typing does while stepping, selecting, clamped display and the range message are shared
 * here. Layout works in two directions: Paint sizes the control from its parts, UserControl_Resize
 * fits the caption to the control, and the painting flag keeps them from running into each other.
 * Actions are general until a range is added, and from then on go to records; GetSelectedAction
 * joins both for the current value.
 */
#include "inputcontrols/NumberBox.h"

#include <type_traits>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Guards.h"

namespace pagewell {

using automation::Variant;

namespace {
// Widths and heights are in twips. The designed row is 840 + 260 + a gap of 100 + 1515 = 2715
// wide.
constexpr float kDesignedFieldWidth = 840;
constexpr float kUpDownWidth = 260;
constexpr float kDesignedCaptionWidth = 1515;
constexpr int16_t kElementHeight = 265;

template <class N>
N ToNumber(const Variant& v) {
  if constexpr (std::is_same_v<N, float>) return automation::CSng(v);
  else return automation::CLng(v);
}
}  // namespace

// Leaves UserControl_Initialize to the derived constructor. The handlers capture this and call
// virtual methods, which reach the derived kind once it is constructed.
template <class N>
NumberBox<N>::NumberBox(const char* kind, const char* field) : InputControl(kind) {
  field_ = Add<forms::TextBox>(field);
  field_->Move(0, 0, kDesignedFieldWidth, kElementHeight);
  upd_ = Add<forms::UpDown>("Upd");
  upd_->Move(kDesignedFieldWidth, 0, kUpDownWidth, kElementHeight);
  upd_->setTabStop(false);  // the field's own arrow keys step it; Tab goes on to the next control
  // Single-line, as every input control's caption: it takes the width of its
  // text, which widens the control, where a wrapped one would lose its second
  // line under the row's height.
  ugtCaption_ =
      NewCaptionLabel("ugtCaption", kDesignedFieldWidth + kUpDownWidth + 100, 0, kDesignedCaptionWidth, kElementHeight);
  Adopt(ugtCaption_);
  {
    // Makes UserControl_Resize return at once if the move triggers it; its layout needs
    // ResizeSlack, which is still pure virtual during this constructor.
    Painting designed(*this);
    Move(0, 0, kDesignedFieldWidth + kUpDownWidth + 100 + kDesignedCaptionWidth, kElementHeight);
  }
  field_->GotFocus.connect([this] { OnFieldGotFocus(); });
  field_->LostFocus.connect([this] { OnFieldLostFocus(); });
  field_->KeyDown.connect([this](int16_t& k, int16_t shift) { OnFieldKeyDown(k, shift); });
  field_->KeyPress.connect([this](int16_t& k) { OnFieldKeyPress(k); });
  field_->Change.connect([this] {
    // EmptyField's own change must not reach the handler, which may put a number back into the
    // field.
    if (!emptying_) OnFieldChange();
  });
}

template <class N>
void NumberBox<N>::UserControl_Initialize() {
  Trap(Source("UserControl_Initialize").c_str(), Pass::Plain, [&] {
    {
      // The guard's block ends before the call of Paint below, which would otherwise return
      // without laying anything out.
      Painting guard(*this);
      mintActionCount = 0;
      mblnRangeAdded = false;
      if (Height() < kElementHeight) setHeight(kElementHeight);
      if (500 - upd_->Width() > Width()) setWidth(500);
      mintElementHeight = kElementHeight;
      ugtCaption_->setHeight(mintElementHeight);
      BindUpDown();
      // Record 0 exists from the start, so loops from 0 to mintActionCount and the lookup of the
      // last record need no check for an empty list. mblnRangeAdded tells AppendRecord that it is
      // still a placeholder.
      mRanges.assign(1, RangeAction<N>{});
      mblnConditional = false;
      mstrAction.clear();
      mlngDesiredWidth = 500;
    }
    Paint();
  });
}

// Takes the widths of the three parts as given and derives the control's size and the positions
// from them. It does nothing while a Painting guard is alive.
template <class N>
void NumberBox<N>::Paint() {
  Trap(Source("Paint").c_str(), Pass::Plain, [&] {
    if (mblnPainting) return;
    field_->setLeft(0);
    upd_->setLeft(field_->Width());
    setHeight(ugtCaption_->Top() + mintElementHeight);
    setWidth(ugtCaption_->Width() + field_->Width() + upd_->Width() + 100);
    ugtCaption_->setLeft(upd_->Left() + upd_->Width() + 100);
    forms::UserControl::Refresh();
  });
}

template <class N>
void NumberBox<N>::UserControl_Resize() {
  Trap(Source("UserControl_Resize").c_str(), Pass::Plain, [&] {
    if (mblnPainting) return;
    // The size changes below would otherwise call this method again.
    Painting guard(*this);
    ugtCaption_->setTop(0);
    // For the whole-number box with a field of 840 and an up-down of 260 this is 1300. The caption
    // then starts at 1200, so it keeps at least 100 of width.
    const float least = upd_->Width() + field_->Width() + ResizeSlack();
    if (least > Width()) setWidth(least);
    field_->setLeft(0);
    upd_->setLeft(field_->Width());
    ugtCaption_->setLeft(upd_->Width() + upd_->Left() + 100);
    ugtCaption_->setWidth(Width() - ugtCaption_->Left());
    setHeight(ugtCaption_->Top() + mintElementHeight);
  });
}

template <class N>
void NumberBox<N>::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  ugtCaption_->setBackColor(v);
  PropertyChanged("BackColor");
}

template <class N>
void NumberBox<N>::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  ugtCaption_->setForeColor(v);
  PropertyChanged("ForeColor");
}

template <class N>
void NumberBox<N>::setElementHeight(int16_t v) {
  Trap(Source("ElementHeight").c_str(), Pass::Plain, [&] {
    // A height of 0 stands for the standard 265, so a row cannot lose its height through an unset
    // value.
    mintElementHeight = v == 0 ? kElementHeight : v;
    Paint();
    PropertyChanged("ElementHeight");
  });
}

template <class N>
void NumberBox<N>::setCaption(const std::string& s) {
  Trap(Source("Caption").c_str(), Pass::Plain, [&] {
    // Shown first, because the label takes the width of its text and the row is measured from that
    // width below.
    ShowCaption(*ugtCaption_, s);
    if (!s.empty() || !KeepsToolTipOfEmptyCaption()) ugtCaption_->setToolTipText(s);
    ugtCaption_->setVisible(!s.empty());
    // An empty caption only hides the label: the control keeps its width and no property change is
    // reported.
    if (s.empty()) return;
    const float row = ugtCaption_->Width() + upd_->Width() + field_->Width() + 200;
    // Only widens. A caption of 1000 beside the designed parts needs 1000 + 260 + 840 + 200 =
    // 2300; a control of 2715 stays as it is.
    if (row > Width()) setWidth(row);
    mlngDesiredWidth = Lng(Width());
    PropertyChanged("Caption");
  });
}

// Moves the current limit along with the default, so a limit that should differ has to be set
// afterwards. The same holds for setDefaultMax.
template <class N>
void NumberBox<N>::setDefaultMin(N v) {
  mDefaultMin = v;
  setMin(v);
  PropertyChanged("DefaultMin");
}

template <class N>
void NumberBox<N>::setDefaultMax(N v) {
  mDefaultMax = v;
  setMax(v);
  PropertyChanged("DefaultMax");
}

template <class N>
void NumberBox<N>::setFieldWidth(int32_t w) {
  setWidth(ugtCaption_->Width() + float(w) + upd_->Width() + 100);
  field_->setWidth(float(w));
  Paint();
}

template <class N>
N NumberBox<N>::ActionMin(int16_t& idx) const {
  return Trap(Source("ActionMin(Get)").c_str(), Pass::Plain, [&] {
    // mintActionCount is the last index and not the number of records, so an idx equal to it is
    // valid. The corrected idx goes back to the caller.
    if (idx < 0 || idx > mintActionCount) {
      idx = mintActionCount;
      return N{};
    }
    return mRanges[size_t(idx)].Min;
  });
}

template <class N>
void NumberBox<N>::setActionMin(int16_t& idx, N v) {
  Trap(Source("ActionMin(Let)").c_str(), Pass::Plain, [&] {
    if (idx < 0 || idx > mintActionCount) idx = mintActionCount;
    else mRanges[size_t(idx)].Min = v;
  });
}

template <class N>
N NumberBox<N>::ActionMax(int16_t& idx) const {
  return Trap(Source("ActionMax(Get)").c_str(), Pass::Plain, [&] {
    if (idx < 0 || idx > mintActionCount) {
      idx = mintActionCount;
      return N{};
    }
    return mRanges[size_t(idx)].Max;
  });
}

template <class N>
void NumberBox<N>::setActionMax(int16_t& idx, N v) {
  Trap(Source("ActionMax(Let)").c_str(), Pass::Plain, [&] {
    if (idx < 0 || idx > mintActionCount) idx = mintActionCount;
    else mRanges[size_t(idx)].Max = v;
  });
}

// Keeps mRanges one longer than mintActionCount. The first range leaves the count at 0 and
// replaces the placeholder; the second raises it to 1, grows the list to two and is stored at
// index 1.
template <class N>
void NumberBox<N>::AppendRecord(N vMin, N VMax, const std::string& action) {
  if (mblnRangeAdded) mintActionCount = Int(mintActionCount + 1);
  mRanges.resize(size_t(mintActionCount) + 1);
  mRanges[size_t(mintActionCount)] = RangeAction<N>{vMin, VMax, action};
  mblnRangeAdded = true;
}

template <class N>
void NumberBox<N>::ResetRecords(N vMin, N VMax) {
  mintActionCount = 0;
  // A cleared box is filled as a new one: its first range replaces record 0.
  mblnRangeAdded = false;
  // Unlike after creation, record 0 carries the limits passed in; it is still a placeholder that
  // the first appended range replaces.
  mRanges.assign(1, RangeAction<N>{vMin, VMax, std::string()});
  mblnConditional = false;
  mstrAction.clear();
}

template <class N>
void NumberBox<N>::ReadRowSizes(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CSng;
  // Read first, because the resulting height, with a stored 0 already turned into 265, is the
  // default for the heights below.
  setElementHeight(CInt(bag.ReadProperty("ElementHeight", int16_t(265))));
  const float eh = mintElementHeight;
  ugtCaption_->setHeight(CSng(bag.ReadProperty("CaptionHeight", eh)));
  const float uh = CSng(bag.ReadProperty("UpdHeight", eh));
  const float uw = CSng(bag.ReadProperty("UpdWidth", 260.0f));
  upd_->Move(upd_->Left(), upd_->Top(), uw, uh);
  field_->setHeight(CSng(bag.ReadProperty(ClassName() + "Height", eh)));
}

template <class N>
void NumberBox<N>::ResetCaptionRow() {
  field_->setWidth(810);
  upd_->setLeft(field_->Width());
  ugtCaption_->setLeft(upd_->Width() + field_->Width() + 50);
}

// Joins the actions of all records in order, whatever the value is. The general actions in
// mstrAction are not part of the result.
template <class N>
std::string NumberBox<N>::Action() {
  return Trap(Source("action(Get)").c_str(), Pass::Plain, [&] {
    mRanges.resize(size_t(mintActionCount) + 1);
    std::string r;
    for (const RangeAction<N>& rec : mRanges) Append(r, rec.Action);
    return r;
  });
}

template <class N>
void NumberBox<N>::setAction(const std::string& s) {
  Trap(Source("action(Let)").c_str(), Pass::Plain, [&] {
    if (s.empty()) return;
    if (!mblnConditional) {
      Append(mstrAction, s);
      return;
    }
    // Once ranges exist, the action belongs to the box's whole current range. With limits 0 to 100
    // and one record 1 to 5, a record 0 to 100 is added and becomes the last, which AddAction then
    // extends.
    const N lo = Min(), hi = Max();
    for (int16_t i = 0; i <= mintActionCount; ++i)
      if (mRanges[size_t(i)].Min == lo && mRanges[size_t(i)].Max == hi) {
        Append(mRanges[size_t(i)].Action, s);
        return;
      }
    AppendRecord(lo, hi, s);
  });
}

// A record is reused only when both limits are equal; overlapping ranges stay separate records,
// and GetSelectedAction can collect from several of them.
template <class N>
void NumberBox<N>::SetConditionalAction(N vMin, N VMax, const std::string& vData) {
  Trap(Source("SetConditionalAction").c_str(), Pass::Plain, [&] {
    for (int16_t i = 0; i <= mintActionCount; ++i)
      if (mRanges[size_t(i)].Min == vMin && mRanges[size_t(i)].Max == VMax) {
        Append(mRanges[size_t(i)].Action, vData);
        return;
      }
    AppendRecord(vMin, VMax, vData);
    mblnConditional = true;
  });
}

template <class N>
void NumberBox<N>::AddOption(N vMin, N VMax) {
  Trap(Source("AddOption").c_str(), Pass::Plain, [&] {
    SetConditionalAction(vMin, VMax, "");
    // Needed here as well, because SetConditionalAction returns before setting the flag when a
    // record of these limits already exists.
    mblnConditional = true;
  });
}

template <class N>
void NumberBox<N>::AddAction(const std::string& vData) {
  Trap("Pagewell::AddAction", Pass::Plain, [&] {
    if (!mblnConditional) {
      Append(mstrAction, vData);
      return;
    }
    // Extends the range added last: after AddOption(1, 5), the action lands in the record 1 to 5.
    // The lookup finds that record by its limits.
    const RangeAction<N> last = mRanges[size_t(mintActionCount)];
    SetConditionalAction(last.Min, last.Max, vData);
  });
}

template <class N>
std::string NumberBox<N>::GetSelectedAction() {
  return Trap(Source("GetSelectedAction").c_str(), Pass::Plain, [&] {
    std::string r;
    for (int16_t i = 0; i <= mintActionCount; ++i) {
      // Reading the value clamps the field, so the actions match the number the box answers and
      // not an out-of-range text.
      const N v = Value();
      const RangeAction<N>& rec = mRanges[size_t(i)];
      // Both ends count and several records can match: with 0 to 10 and 5 to 20, a value of 7
      // collects both actions in record order, a value of 12 only the second.
      if (v >= rec.Min && v <= rec.Max) Append(r, rec.Action);
    }
    return JoinActions(mstrAction, r);
  });
}

template <class N>
double NumberBox<N>::FieldNumber() const {
  return automation::Val(field_->Text());
}

template <class N>
void NumberBox<N>::EmptyField() {
  // Without the flag the whole-number box would treat the empty text as a change, read it as 0 and
  // write that number back.
  BusyFlag busy{emptying_};
  field_->setText("");
}

template <class N>
void NumberBox<N>::SelectAll() {
  field_->setSelStart(0);
  // Counts characters and not the bytes of the string, as the selection is measured in characters.
  field_->setSelLength(int32_t(forms::CharCount(field_->Text())));
}

template <class N>
bool NumberBox<N>::StepByKey(int16_t& keyCode, double step) {
  double by = 0;
  switch (keyCode) {
    case forms::vbKeyUp: by = 1; break;
    case forms::vbKeyDown: by = -1; break;
    case forms::vbKeyPageUp: by = step; break;
    case forms::vbKeyPageDown: by = -step; break;
    default: return false;
  }
  // An empty field counts as 0, so Up shows 1. The limits are not applied here: at a maximum of
  // 100, Up hands on 101.
  ShowKeyedNumber(keyCode, FieldNumber() + by);
  return true;
}

template <class N>
void NumberBox<N>::ShowKeyedNumber(int16_t& keyCode, double n) {
  field_->setText(automation::FormatDouble(n));
  // Selected after the text is set, since the change handler may rewrite the text and move the
  // caret.
  SelectAll();
  keyCode = 0;
}

template <class N>
void NumberBox<N>::OnFieldGotFocus() {
  SelectAll();
}

// Takes both texts by value, because the setter of one limit passes the stored member of the other
// back in, and moving from that member itself could lose it. Limits 0 and 100 give the tip
// "0-100".
template <class N>
void NumberBox<N>::ShowLimits(std::string minText, std::string maxText) {
  mstrMinText = std::move(minText);
  mstrMaxText = std::move(maxText);
  const std::string tip = mstrMinText + "-" + mstrMaxText;
  field_->setToolTipText(tip);
  upd_->setToolTipText(tip);
}

template <class N>
void NumberBox<N>::WidenField(float width, float fieldWidth) {
  setWidth(width);
  field_->setWidth(fieldWidth);
  upd_->setLeft(field_->Width());
  ugtCaption_->setLeft(upd_->Width() + field_->Width() + 50);
  mlngDesiredWidth = Lng(Width());
}

template <class N>
void NumberBox<N>::PutValue(const std::string& text, const char* description) {
  // A number outside the limits is no error, as it is clamped. An automation error from any step
  // is replaced by one with the caller's description, and other exceptions pass through.
  try {
    field_->setText(text);
    ClampValue();
    PropertyChanged("Value");
  } catch (const automation::Error&) {
    throw automation::Error(int32_t(0x80040001), Source("Value(Let)"), description);
  }
}

template <class N>
void NumberBox<N>::RangeMessage() {
  // Noted before the message opens, so that ShowClamped already knows this text was reported.
  mstrToldText = field_->Text();
  forms::MsgBox("The value you have entered is out the allowed range. Please enter a valid number", forms::vbOKOnly,
                "Invalid Value");
  SelectAll();
}

template <class N>
bool NumberBox<N>::ShowClamped() {
  if (!OutOfRange()) return false;
  // Compared before the clamp replaces the text. If leaving the field reported "250" with a
  // maximum of 100, the field now changes to "100" without a second message.
  const bool told = mstrToldText == field_->Text();
  ClampValue();
  field_->SetFocus();
  SelectAll();
  if (!told) RangeMessage();
  return true;
}

template <class N>
const automation::MemberTable& NumberBox<N>::Members() const {
  using namespace member_args;
  using T = NumberBox<N>;
  // An indexed record limit: the index goes back through the argument.
  auto limit = [](N (T::*get)(int16_t&) const) {
    // Writes the corrected index into the caller's argument: asking for record 9 when the last is
    // 2 returns 0 and leaves 2 in the argument.
    return [get](T& c, Args& a) {
      int16_t idx = CInt(Arg(a, 0));
      const N r = (c.*get)(idx);
      a[0] = Variant(idx);
      return r;
    };
  };
  auto setLimit = [](void (T::*let)(int16_t&, N)) {
    return [let](T& c, Args& a) {
      // The index is the first argument and the new value the last one.
      int16_t idx = CInt(Arg(a, 0));
      (c.*let)(idx, ToNumber<N>(Arg(a, a.size() - 1)));
      a[0] = Variant(idx);
    };
  };
  // Built once for each number type and shared by its controls, so entries must work through the
  // object passed in and hold nothing of a single control.
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x68030011);
    AddElementHeight(m, 0x6803000E);
    AddCaptionAndDesiredWidth(m, 0x6803000D);
    AddEdges(m, 0x6803000B);
    m.prop(
         "DefaultMin", 0x68030009, [](T& c) { return c.DefaultMin(); },
         [](T& c, const Variant& v) { c.setDefaultMin(ToNumber<N>(v)); })
        .prop(
            "DefaultMax", 0x68030008, [](T& c) { return c.DefaultMax(); },
            [](T& c, const Variant& v) { c.setDefaultMax(ToNumber<N>(v)); })
        .prop(
            "Min", 0x68030007, [](T& c) { return c.Min(); }, [](T& c, const Variant& v) { c.setMin(ToNumber<N>(v)); })
        .prop(
            "Max", 0x68030006, [](T& c) { return c.Max(); }, [](T& c, const Variant& v) { c.setMax(ToNumber<N>(v)); })
        .prop(
            "FieldWidth", 0x68030005, [](T& c) { return c.FieldWidth(); },
            [](T& c, const Variant& v) { c.setFieldWidth(CLng(v)); })
        .prop(
            "Value", 0x68030004, [](T& c) { return c.Value(); },
            [](T& c, const Variant& v) { c.setValue(ToNumber<N>(v)); })
        .indexed("ActionMin", 0x68030003, limit(&T::ActionMin), setLimit(&T::setActionMin))
        .indexed("ActionMax", 0x68030002, limit(&T::ActionMax), setLimit(&T::setActionMax));
    AddTextActionAndShow(m, 0x68030001);
    m.sub("Clear", 0x60030012, [](T& c, Args&) { c.Clear(); })
        .sub("SetSelectedOption", 0x60030013, [](T& c, Args& a) { c.SetSelectedOption(ToNumber<N>(Arg(a, 0))); })
        .function("GetSelectedOption", 0x60030014, [](T& c, Args&) { return c.GetSelectedOption(); })
        .sub("SetConditionalAction", 0x60030015,
             [](T& c, Args& a) {
               c.SetConditionalAction(ToNumber<N>(Arg(a, 0)), ToNumber<N>(Arg(a, 1)), CStr(Arg(a, 2)));
             })
        .sub("AddOption", 0x60030016,
             [](T& c, Args& a) { c.AddOption(ToNumber<N>(Arg(a, 0)), ToNumber<N>(Arg(a, 1))); })
        .sub("AddAction", 0x60030017, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); });
    AddHelpAndCaption(m, 0x60030018);
    return m.function("GetSelectedAction", 0x6003001A, [](T& c, Args&) { return c.GetSelectedAction(); })
        .sub("SetCaption", 0x6003001B, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

// The template bodies are in this source and the header declares these two instantiations extern.
// Another number type needs a line in both places, or its users will not link.
template class NumberBox<int32_t>;
template class NumberBox<float>;

}  // namespace pagewell
