// The splash window shown while the designer starts: the maker, the
// copyright and the version, twice each. A key or a click on the frame
// closes it; otherwise the application object's initialisation does.
#pragma once

#include <memory>

#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"

namespace designer {

class frmSplash : public forms::Form {
 public:
  frmSplash();

  std::shared_ptr<forms::Image> Image1;
  std::shared_ptr<forms::Frame> Frame1;
  // Elements 0 and 1 of each get the same caption.
  forms::ControlArray<forms::Label> lblCompany, lblCopyright, lblVersion;

  void Frame1_Click();
  void Form_KeyPress(int16_t& keyAscii);

 protected:
  // String 44, string 43, and string 49 "Version", a blank and the
  // program's major.minor.revision.
  void Form_Load() override;
};

}  // namespace designer
