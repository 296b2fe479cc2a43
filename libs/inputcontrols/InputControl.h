// What every input control shares: the kind numbers, the layout guard, the
// caption labels, the joining of actions and answers, the error traps that
// put the member's own source on an error, and the 16-bit layout numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/PropertyBag.h"
#include "forms/UserControl.h"
#include "inputcontrols/ControlID.h"
#include "inputcontrols/modError.h"
#include "richlabel/UGlowtag.h"

// Declares what each kind defines for itself: its member table and the user
// control's four handlers. Leaves the class in its protected section.
#define PAGEWELL_KIND_HANDLERS                                       \
 public:                                                             \
  const automation::MemberTable& Members() const override;           \
                                                                     \
 protected:                                                          \
  void UserControl_Initialize() override;                            \
  void UserControl_Resize() override;                                \
  void UserControl_ReadProperties(forms::PropertyBag& bag) override; \
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

namespace pagewell {

enum class ItemType : int16_t { Text = 0, List = 1 };

// What a trap passes on besides number and description.
enum class Pass { Plain, WithHelp };

class InputControl : public forms::UserControl {
 public:
  explicit InputControl(std::string className) : forms::UserControl(std::move(className)) {}

  virtual int16_t CtlID() const = 0;
  int32_t DesiredWidth() const { return mlngDesiredWidth; }
  // Help given to a kind that shows none is taken and dropped.
  void AddHelp(const std::string&) {}

  // list := item when it is empty, else list & sep & item.
  static void Append(std::string& list, const std::string& item, const char* sep = ",");
  // The general actions first, then the chosen ones; either alone when the
  // other is empty.
  static std::string JoinActions(const std::string& general, const std::string& chosen);

  // A whole twip as an Integer or a Long (halves to even); outside the range
  // raises 6.
  static int16_t Int(double v);
  static int32_t Lng(double v);

 protected:
  // Sets the layout guard while it lives, and clears it on every way out.
  class Painting {
   public:
    explicit Painting(InputControl& c) : flag_(c.mblnPainting) { flag_ = true; }
    ~Painting() { flag_ = false; }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

   private:
    bool& flag_;
  };

  // A caption label as placed at design time: single line, no auto-size,
  // button text on button face. Not yet in any container.
  static std::shared_ptr<glowtag::UGlowtag> NewCaptionLabel(const std::string& name, float left, float top, float width,
                                                            float height);
  // The caption pattern: auto-size on, the text, auto-size off, so the label
  // keeps the drawn size of the text.
  static void ShowCaption(glowtag::UGlowtag& label, const std::string& text);
  // Measures the label again from the caption kept in its tooltip.
  static void Remeasure(glowtag::UGlowtag& label) { ShowCaption(label, label.ToolTipText()); }

  // The captioned-field layout of the kinds with a caption column and a field
  // column. The field column's width: half the control when the caption
  // column C takes more than half or the field width F is wider than the
  // control, the rest beside the caption column when F is not set, else
  // whole (the kind's own choice for that case).
  static int16_t FieldColumnWidth(float w, int16_t c, int16_t f, int16_t whole);
  // Puts a captioned field in the field column of width s, 100 twips inside
  // the right edge, and its label, maxCaption wide, 100 twips before it (or
  // from the left edge when it does not fit).
  static void PlaceCaptionedField(forms::Control& field, glowtag::UGlowtag& label, float w, int16_t s,
                                  int16_t maxCaption);

  // The column protocol with the page host: the caption column asked for
  // (the raw caption of the first label measured in the control's font, +
  // 100), the caption column set (widening the control to keep the field
  // column), and the field column set (the control widened to both columns,
  // every field moved into the field column).
  int16_t MeasuredCaptionWidth(const glowtag::UGlowtag& label0) const {
    return Int(TextWidth(label0.ToolTipText()) + 100);
  }
  void LetCaptionColumn(int16_t& captionWidth, int16_t v, int16_t fieldWidth) {
    captionWidth = v;
    if (Width() - v < fieldWidth) setWidth(float(v) + fieldWidth);
  }
  template <class Fields>
  void MoveIntoFieldColumn(Fields& fields, int16_t upper, int16_t captionWidth, int16_t v) {
    setWidth(float(captionWidth) + v);
    for (int16_t i = 0; i <= upper; ++i) fields(i).Move(captionWidth, fields(i).Top(), v - 50);
  }
  // Unloads the paired elements from..down to the one above last.
  template <class A, class B>
  static void UnloadDownTo(A& first, B& second, int16_t from, int16_t last) {
    for (int16_t i = from; i > last; --i) {
      first.Unload(i);
      second.Unload(i);
    }
  }
  // Unloads the paired elements upper..down to the one above last and sets
  // upper to last. When an element cannot go (element 0 stays), upper
  // follows the elements still loaded before the error leaves, so that the
  // control stays usable.
  template <class A, class B>
  static void ShrinkTo(A& first, B& second, int16_t& upper, int16_t last) {
    try {
      UnloadDownTo(first, second, upper, last);
    } catch (const automation::Error&) {
      upper = first.UBound();
      throw;
    }
    upper = last;
  }
  // ArrayCount(Let) of the kinds with paired element arrays: upper becomes
  // n - 1; the elements above it unload (see ShrinkTo), the new ones load
  // through load(i), then settle() runs and "ArrayCount" has changed. An
  // error leaves with the kind's "ArrayCount(Let)" source.
  template <class A, class B, class Load, class Settle>
  void SetPairCount(int16_t n, A& first, B& second, int16_t& upper, Load&& load, Settle&& settle) {
    Trap(Source("ArrayCount(Let)").c_str(), Pass::Plain, [&] {
      const int16_t u = Int(n - 1);
      if (u == upper) return;
      if (u < upper) ShrinkTo(first, second, upper, u);
      else
        for (int16_t i = Int(upper + 1); i <= u; ++i) load(i);
      upper = u;
      settle();
      PropertyChanged("ArrayCount");
    });
  }
  // The head of the property read of the kinds with paired element arrays:
  // "ArrayCount" read; the elements from..1 unloaded and upper set to 0;
  // the count set; then "ElementHeight" (255 when absent), "Height" and
  // "Width" read and set in that order, each default taken from height()
  // or width() when its property is read.
  template <class Kind, class A, class B, class HeightDefault, class WidthDefault>
  static void ReadArraySizes(Kind& kind, forms::PropertyBag& bag, A& first, B& second, int16_t from, int16_t& upper,
                             HeightDefault&& height, WidthDefault&& width) {
    using automation::CInt;
    using automation::CSng;
    const int16_t count = CInt(bag.ReadProperty("ArrayCount", int16_t(1)));
    UnloadDownTo(first, second, from, 0);
    upper = 0;
    kind.setArrayCount(count);
    kind.setElementHeight(CInt(bag.ReadProperty("ElementHeight", int16_t(255))));
    kind.setHeight(CSng(bag.ReadProperty("Height", height())));
    kind.setWidth(CSng(bag.ReadProperty("Width", width())));
  }
  // The bottom and right edges of a child, in whole twips.
  static int32_t BottomOf(const forms::Control& c) { return Lng(c.Top() + c.Height()); }
  static int32_t RightOf(const forms::Control& c) { return Lng(c.Left() + c.Width()); }
  // Appends an action to the list a child keeps in its Tag.
  static void AppendToTag(forms::Control& c, const std::string& action) {
    std::string list = c.Tag();
    Append(list, action);
    c.setTag(std::move(list));
  }

  // "Pagewell::<class>.<member>", the source of an error a member raises.
  std::string Source(const char* member) const { return "Pagewell::" + ClassName() + "." + member; }

  // Runs f; an error leaves with source in place of the one it carried.
  template <class F>
  static decltype(auto) Trap(const char* source, Pass pass, F&& f) {
    try {
      return f();
    } catch (const automation::Error& e) {
      if (pass == Pass::WithHelp) ReRaise(source, e);
      throw automation::Error(e.Number(), source, e.Description());
    }
  }

  bool mblnPainting = false;
  int32_t mlngDesiredWidth = 0;
  std::string mstrAction;
};

}  // namespace pagewell
