// The Options dialog: grid spacing, snap distance, the six canvas colours
// (picked from the popup band "barColor") and the canvas tool tips. It reads
// the canvas view's values when it loads and writes them back on Apply and
// OK, then redraws the canvas; Cancel and the close box write nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/CheckBox.h"
#include "forms/CommandBars.h"
#include "forms/CommandButton.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/PictureBox.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"

namespace designer {

class ICanvasSettings;

class frmOptions : public forms::Form {
 public:
  // refresh redraws the canvas.
  frmOptions(ICanvasSettings& canvas, std::function<void()> refresh);

  void tabOptions_Click();
  // Opens the colour popup under box index.
  void pcbColor_Click(int16_t index);
  void ab_ToolClick(forms::Tool& tool);
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Where pcbColor_Click opens the popup (screen twips).
  static void PopupPoint(const forms::Control& frame, const forms::Control& box, const forms::Form& dialog, int32_t& x,
                         int32_t& y);

  std::shared_ptr<forms::TabStrip> tabOptions;
  std::unique_ptr<forms::ControlArray<forms::Frame>> frameTab;
  std::shared_ptr<forms::Frame> frameColors;
  std::shared_ptr<forms::Label> lblGridSpacing, lblSnapDistance;
  std::shared_ptr<forms::Label> lblBackGround, lblEntityColor, lblLinkColor, lblGroupColor, lblGrid, lblText;
  std::shared_ptr<forms::TextBox> txtGridSpacing, txtSnapDistance;
  std::unique_ptr<forms::ControlArray<forms::PictureBox>> pcbColor;
  std::shared_ptr<forms::CheckBox> chkToolTip;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel, cmdApply;
  std::shared_ptr<forms::CommandBars> ab;
  int16_t mintColorIndex = 0;

 protected:
  void Form_Load() override;

 private:
  void LoadData();
  ICanvasSettings& canvas_;
  std::function<void()> refresh_;
};

}  // namespace designer
