// The canvas window: an MDI child holding the grid drawing control Plotboard1
// with the scroll bars VScroll1 at its right and HScroll1 below it. It keeps
// the bars in step with the view, pans by them, lays its controls out, and
// hands keys on to the properties window.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/PlotboardControl.h"
#include "forms/Form.h"
#include "forms/ScrollBar.h"

namespace designer {

class CvDecisionTree;

class frmDecisionTreeEdit : public forms::Form {
 public:
  static constexpr float kBarThickness = 255;
  static constexpr float kGap = 20;
  // World units of room beyond the drawing on each side of a bar's range.
  static constexpr int32_t kMargin = 150;

  explicit frmDecisionTreeEdit(CvDecisionTree& view);

  std::shared_ptr<plotboard::Plotboard> Plotboard1;
  std::shared_ptr<forms::HScrollBar> HScroll1;
  std::shared_ptr<forms::VScrollBar> VScroll1;

  // The ranges, scales and thumbs of both bars from the view and the
  // drawing's extents: a range that reaches +-32767 is mapped onto
  // 0..32767 with a scale of world units per scroll unit. A value that
  // fails is reported as "frmDecisionTreeEdit.UpdateScrollBars" and skipped.
  void UpdateScrollBars();
  float HorzScale() const { return mHorzScale; }
  float VertScale() const { return mVertScale; }
  int32_t HorzValue() const { return mHorzValue; }
  int32_t VertValue() const { return mVertValue; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void HScroll1_Change();
  void VScroll1_Change();
  // Puts the bar back while the control wizard runs; true when it did.
  bool SnapBackForWizard(forms::ScrollBar& bar, int32_t stored);
  void ForwardKey(int16_t keyCode, int16_t shift);
  void RestoreHighlight();

  CvDecisionTree& view_;
  int32_t mVertValue = 0;
  int32_t mHorzValue = 0;
  bool mUpdating = false;
  float mHorzScale = 1;
  float mVertScale = 1;
};

}  // namespace designer
