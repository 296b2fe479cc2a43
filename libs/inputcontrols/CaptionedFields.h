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

  F& Field(int16_t i) const { return fields_(i); }
  glowtag::UGlowtag& CaptionLabel(int16_t i) const { return ugtCaption_(i); }

 protected:
  // first is field 0 (or its name), label caption label 0.
  template <class First>
  CaptionedFields(std::string className, First&& first, std::shared_ptr<glowtag::UGlowtag> label)
      : InputControl(std::move(className)),
        fields_(*this, std::forward<First>(first)),
        ugtCaption_(*this, std::move(label)) {}

  forms::ControlArray<F> fields_;
  forms::ControlArray<glowtag::UGlowtag> ugtCaption_;
  int16_t mintUpper = 0;
  int16_t mintCaptionWidth = 0;
  int16_t mintFieldWidth = 0;
  int16_t mintMaxCaptionWidth = 0;
};

}  // namespace pagewell
