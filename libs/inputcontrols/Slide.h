// The input control of one choice out of an ordered scale: a slider whose
// ticks are the options, each with a caption, an action list and help. The
// answer is the caption of the tick under the thumb.
#pragma once

#include <string>
#include <vector>

#include "inputcontrols/SlideBase.h"

namespace pagewell {

class Slide : public SlideBase {
 public:
  // The slider's positions run 0..kPositions - 1; more ticks than positions
  // cannot be told apart.
  static constexpr int16_t kPositions = 1001;

  Slide();

  int16_t CtlID() const override { return int16_t(ControlID::Slide); }
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  int16_t NumTicks() const;
  void setNumTicks(int16_t n);
  std::string Action(int16_t idx) const;
  void setAction(int16_t idx, const std::string& text);
  bool Show() const { return mintNumTicks >= 2; }

  void Clear();
  void AddTick(const std::string& vData = {});
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void SetSelectedOption(const std::string& vData);
  std::string GetSelectedOption() const { return lblTickCaption_->ToolTipText(); }
  std::string GetSelectedAction() const;
  void AddHelp(const std::string& strHelp, int16_t idx = 0);

  // The tick a slider position belongs to, 1..NumTicks (1 without ticks).
  int16_t TickAt(int32_t position) const;
  const std::string& TickHelp(int16_t idx) const { return At(mstrTickHelp, idx); }
  const std::string& TickCaptionText(int16_t idx) const { return At(mstrTickCaption, idx); }

  const automation::MemberTable& Members() const override;

  // The caption label under inner tick i (2 to NumTicks - 1); nullptr for another tick.
  const glowtag::UGlowtag* InnerTickLabel(int16_t i) const {
    return i >= 2 && i < mintNumTicks && size_t(i - 2) < ugtTicks_.size() ? ugtTicks_[size_t(i - 2)].get() : nullptr;
  }

 protected:
  void UserControl_Initialize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;
  // The answer follows the thumb as after a move by hand.
  void AfterKeyStep() override { OnScroll(); }
  // Beside the end captions, each inner tick's caption under its tick.
  void PlaceCaptions() override;

 private:
  // An end caption and its tip; shown only with a text.
  void setEndCaption(glowtag::UGlowtag& label, const std::string& text, const char* source);
  void setMinCaption(const std::string& text);
  void setMaxCaption(const std::string& text);
  void setTickCaption(int16_t idx, const std::string& text);
  void ResizeArrays();
  // Position idx of a tick array; 9 outside it.
  static std::string& At(std::vector<std::string>& a, int16_t idx);
  static const std::string& At(const std::vector<std::string>& a, int16_t idx);
  void ShowHelp();
  void OnScroll();
  void OnChange();
  // Snaps the thumb down to its tick; false when it lies past the last one.
  bool Snap();

  // Shows each inner tick's caption under it when all of them fit between
  // the end captions; the caption of the thumb's tick shows only when they
  // do not, so no caption stands under a tick it does not name.
  void PlaceTickLabels();
  // The labels of ticks 2, 3, ... (made as ticks come).
  std::vector<std::shared_ptr<glowtag::UGlowtag>> ugtTicks_;

  int16_t mintNumTicks = 0;
  std::vector<std::string> mstrTickCaption{1};
  std::vector<std::string> mstrTickAction{1};
  std::vector<std::string> mstrTickHelp{1};
  bool mblnOptionSet = false;
  bool mblnMouseDown = false;
};

}  // namespace pagewell
