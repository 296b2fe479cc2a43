/*
 * Keeps a decision's value in one of three cells, for text, truth or number, and the held kind
 * says which cell counts. setData coerces what it is given to that kind, so callers set the kind
 * before the value. setDataType carries the value over from one cell to another. Members offers
 * the same accessors to late-bound callers and coerces their arguments first.
 */
#include "runtime/DecisionItemM.h"

#include "automation/Conversions.h"

namespace runvale {

using automation::Args;
using automation::Variant;

// A truth value comes out as the 16-bit number in mintData; an unknown kind gives an empty
// Variant.
Variant DecisionItemM::Data() const {
  switch (mlngDataType) {
    case kTruth: return Variant(mintData);
    case kText: return Variant(mstrData);
    case kNumber: return Variant(msngData);
    default: return Variant();
  }
}

// Text gives false even when it reads as a number, and x then keeps what the caller had in it.
bool DecisionItemM::NumberData(double& x) const {
  switch (mlngDataType) {
    case kTruth: x = mintData; return true;
    case kNumber: x = msngData; return true;
    default: return false;
  }
}

void DecisionItemM::setData(const Variant& v0) {
  const Variant v = automation::DefaultValue(v0);
  switch (mlngDataType) {
    case kText: mstrData = (v.IsEmpty() || v.IsNull()) ? std::string(kUnset) : automation::CStr(v); break;
    case kTruth: mintData = automation::CBool(v) ? 1 : 0; break;
    case kNumber: msngData = automation::CSng(v); break;
    default: break;
  }
}

void DecisionItemM::setDataType(uint8_t k) {
  // Needed for more than speed: text set to text again would run into the kText case below and be
  // replaced by kUnset.
  if (k == mlngDataType) return;
  // The unset marker is no number, so converting it would fail. Just the kind changes, and the
  // other cells show what they held before.
  if (mlngDataType == kText && mstrData == kUnset) {
    mlngDataType = k;
    return;
  }
  // Every conversion runs before anything is stored.
  int16_t i = mintData;
  float f = msngData;
  std::string s = mstrData;
  switch (mlngDataType) {
    case kTruth:
      if (k == kNumber) f = mintData != 0 ? 1.0f : 0.0f;
      else if (k == kText) s = mintData != 0 ? "True" : "False";
      break;
    case kText: {
      // Blank text counts as zero. A new item starts with empty text, not kUnset, so its first
      // change to kNumber passes here and gives 0.
      const bool blank = mstrData.find_first_not_of(' ') == std::string::npos;
      const Variant text = blank ? Variant("0") : Variant(mstrData);
      if (k == kTruth) i = automation::CInt(text);
      else if (k == kNumber) f = automation::CSng(text);
      s = kUnset;
      break;
    }
    case kNumber:
      if (k == kTruth) i = automation::CInt(Variant(msngData));
      else if (k == kText) s = automation::CStr(Variant(msngData));
      break;
    default: break;
  }
  mlngDataType = k;
  mintData = i;
  msngData = f;
  mstrData = std::move(s);
}

const automation::MemberTable& DecisionItemM::Members() const {
  using automation::Arg;
  using D = DecisionItemM;
  // Built on the first call and shared by all items, so the lambdas take the item as an argument
  // and capture nothing.
  static const automation::MemberTable t =
      automation::MemberBuilder<D>()
          .get("DataType", 0x68030005, [](D& d, Args&) { return Variant(d.DataType()); })
          .let("DataType", 0x68030005,
               [](D& d, Args& a) {
                 d.setDataType(automation::CByte(Arg(a, 0)));
                 return Variant();
               })
          .get("Data", 0x68030004, [](D& d, Args&) { return d.Data(); })
          .let("Data", 0x68030004,
               [](D& d, Args& a) {
                 d.setData(Arg(a, 0));
                 return Variant();
               })
          .get("SetAs", 0x68030003, [](D& d, Args&) { return Variant(d.SetAs()); })
          .let("SetAs", 0x68030003,
               [](D& d, Args& a) {
                 d.setSetAs(automation::CByte(Arg(a, 0)));
                 return Variant();
               })
          .get("SetBy", 0x68030002, [](D& d, Args&) { return Variant(d.SetBy()); })
          .let("SetBy", 0x68030002,
               [](D& d, Args& a) {
                 d.setSetBy(automation::CByte(Arg(a, 0)));
                 return Variant();
               })
          .get("intIdentifier", 0x68030001, [](D& d, Args&) { return Variant(d.intIdentifier()); })
          .let("intIdentifier", 0x68030001,
               [](D& d, Args& a) {
                 d.setintIdentifier(automation::CLng(Arg(a, 0)));
                 return Variant();
               })
          .get("strIdentifier", 0x68030000, [](D& d, Args&) { return Variant(d.strIdentifier()); })
          .let("strIdentifier", 0x68030000,
               [](D& d, Args& a) {
                 d.setstrIdentifier(automation::CStr(Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
