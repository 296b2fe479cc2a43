// A picture viewer window: one stored picture, at its own size or stretched
// to fit a 2325 × 3945 twip box keeping its aspect, with a check box that
// switches between the two and a Close button under it. Its tag is "3". The
// window grows, as far as the main window's area reaches, until the picture
// stands whole above the check box.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Image.h"

namespace forms {
class CommandBars;
}

namespace designer {

// The size in twips of a picture of width × height pixels stretched to fit
// the 2325 × 3945 twip box: the largest of its aspect that the box holds
// (a small picture grows), never thinner than a pixel either way; the whole
// box for a picture without a size.
struct StretchedSize {
  float width;
  float height;
};
StretchedSize StretchedBox(int32_t width, int32_t height);

class frmPicPreview : public forms::Form {
 public:
  // stretched: the shared setting the check box starts from and writes;
  // closing: told the picture name when the window is about to close; bars
  // (may be nullptr): where activation disables Cut, Copy and Paste.
  frmPicPreview(bool& stretched, std::function<void(const std::string&)> closing, forms::CommandBars* bars);

  // The key the manager keeps the window under: the picture's name.
  std::string PictureName;
  std::shared_ptr<forms::Image> imgDisplay;
  std::shared_ptr<forms::CheckBox> chkStretch;
  std::shared_ptr<forms::CommandButton> cmdClose;

  // Runs the layout once.
  void Layout();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  void chkStretch_Click();
  // The check box as wide as its caption, and the window's least width
  // that shows it whole.
  float FitCheckBox();
  void CloseWindow();
  bool& stretched_;
  std::function<void(const std::string&)> closing_;
  forms::CommandBars* bars_;
  bool loading_ = false;
};

}  // namespace designer
