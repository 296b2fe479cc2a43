// What the stacked-field kinds share: a column of fields of class F, each
// with an optional caption in a rich label to its left, the caption and
// field columns of the page host's layout, and the edges of a field.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "forms/ControlArray.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

template <class F>
class CaptionedFields : public InputControl {
 public:
  int16_t ElementHeight() const { return mintElementHeight; }
  int16_t ElementWidth() const { return mintElementWidth; }
  virtual void setCaption(int16_t idx, const std::string& text) = 0;
  // The caption of field 0.
  void AddCaption(const std::string& s) { setCaption(0, s); }
  void SetCaption(const std::string& s) { setCaption(0, s); }
  int16_t CaptionWidth() const { return MeasuredCaptionWidth(ugtCaption_(0)); }
  void setCaptionWidth(int16_t v) { LetCaptionColumn(mintCaptionWidth, v, mintFieldWidth); }
  // 0 leaves the fields where they are.
  void setFieldWidth(int16_t v) {
    mintFieldWidth = v;
    if (v == 0) return;
    MoveIntoFieldColumn(fields_, mintUpper, mintCaptionWidth, v);
    UserControl_Resize();
  }
  // The edges of field idx, in whole twips.
  int32_t Bottom(int16_t idx) const {
    return Trap(Source("Bottom(Get)").c_str(), Pass::WithHelp, [&] { return BottomOf(fields_(idx)); });
  }
  int32_t Right(int16_t idx) const {
    return Trap(Source("Right(Get)").c_str(), Pass::WithHelp, [&] { return RightOf(fields_(idx)); });
  }
  int16_t ArrayCount() const { return int16_t(mintUpper + 1); }
  // The fields' texts put together with Append and "|", so texts before
  // the first one that is not empty leave no bar.
  std::string FieldTexts() const {
    std::string r;
    for (int16_t i = 0; i <= mintUpper; ++i) Append(r, fields_(i).Text(), "|");
    return r;
  }

  F& Field(int16_t i) const { return fields_(i); }
  glowtag::UGlowtag& CaptionLabel(int16_t i) const { return ugtCaption_(i); }

 protected:
  // first is field 0 (or its name), label caption label 0; elementWidth
  // the element width before any is set.
  template <class First>
  CaptionedFields(std::string className, First&& first, std::shared_ptr<glowtag::UGlowtag> label, int16_t elementWidth)
      : InputControl(std::move(className)),
        fields_(*this, std::forward<First>(first)),
        ugtCaption_(*this, std::move(label)),
        mintElementWidth(elementWidth) {
    // A loaded label starts without the caption and tooltip of element 0.
    ugtCaption_.OnLoad = [](glowtag::UGlowtag& l) {
      l.setText("");
      l.setToolTipText("");
    };
  }

  // The resize layout: each captioned field in the field column (see
  // FieldColumnWidth; whole() gives the kind's choice), each other field
  // across the whole control, at the element height when elementHigh; the
  // control as high as its fields with 50 twips below each. An error
  // leaves with the kind's "UserControl_Resize" source.
  template <class Whole>
  void ResizeColumns(Whole&& whole, bool elementHigh) {
    Trap(Source("UserControl_Resize").c_str(), Pass::Plain, [&] {
      if (mblnPainting) return;
      Painting guard(*this);
      const float w = Width();
      const int16_t s = FieldColumnWidth(w, mintCaptionWidth, mintFieldWidth, whole());
      int16_t y = 0;
      for (int16_t i = 0; i <= mintUpper; ++i) {
        F& field = fields_(i);
        glowtag::UGlowtag& label = ugtCaption_(i);
        if (!label.Text().empty()) PlaceCaptionedField(field, label, w, s, mintMaxCaptionWidth);
        else if (elementHigh) field.Move(0, field.Top(), w, mintElementHeight);
        else field.Move(0, field.Top(), w);
        y = Int(y + field.Height() + 50);
      }
      setHeight(y);
    });
  }
  // ArrayCount(Let) of the stacked fields (see SetPairCount): each new field
  // loads one element height and 50 twips below the one before and shows,
  // its label loads, place(field, label, i) puts the label, and the label
  // stays hidden; then settle() runs.
  template <class Place, class Settle>
  void SetFieldCount(int16_t n, Place&& place, Settle&& settle) {
    SetPairCount(
        n, ugtCaption_, fields_, mintUpper,
        [&](int16_t i) {
          F& field = fields_.Load(i);
          field.setTop(fields_(i - 1).Top() + mintElementHeight + 50);
          field.setVisible(true);
          glowtag::UGlowtag& label = ugtCaption_.Load(i);
          place(field, label, i);
          label.setVisible(false);
        },
        settle);
  }
  // "Height" and "Width" of the control, with field 0's as their defaults.
  void WriteSize(forms::PropertyBag& bag) {
    bag.WriteProperty("Height", Height(), fields_(0).Height());
    bag.WriteProperty("Width", Width(), fields_(0).Width());
  }

  forms::ControlArray<F> fields_;
  forms::ControlArray<glowtag::UGlowtag> ugtCaption_;
  int16_t mintElementHeight = 255;
  int16_t mintElementWidth;
  int16_t mintUpper = 0;
  int16_t mintCaptionWidth = 0;
  int16_t mintFieldWidth = 0;
  int16_t mintMaxCaptionWidth = 0;
};

}  // namespace pagewell
