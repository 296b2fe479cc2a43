// The read-only viewer of the validation log: the text can be selected and
// copied with Ctrl+C, never changed.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "forms/TextBox.h"

namespace designer {

class frmViewer : public forms::Form {
 public:
  frmViewer();

  std::shared_ptr<forms::TextBox> Text1;

  // Arrows, Home and End move; Ctrl+C copies the selection as plain text;
  // every other key is cleared.
  void Text1_KeyDown(int16_t& keyCode, int16_t shift);
  // Every character is cleared.
  void Text1_KeyPress(int16_t& keyAscii) { keyAscii = 0; }

 protected:
  // The text box fills the form but 100 twips of its width and 400 of its height.
  void Form_Resize() override;
};

}  // namespace designer
