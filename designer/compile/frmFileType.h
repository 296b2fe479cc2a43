// Changes the design's target file type: offers the targets other than the
// current one, says beforehand whether the design needs changes for the new
// one, and on Convert stores the new type, checks (and, when the author
// agrees, converts) every decision and writes the report into the log.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"

namespace designer {

class CmDocument;
class IFileTypeHost;

class frmFileType : public forms::Form {
 public:
  frmFileType(CmDocument& document, IFileTypeHost& host);

  // With FileTypeSet asks whether to convert (Cancel keeps the dialog open
  // and changes nothing), stores 2, 1 or 0 by the option, runs the check
  // with the report and, with FileTypeSet, shows its outcome; then sets
  // FileTypeSet and closes. Incompatibilities that stay in the design after
  // a conversion (call and jump actions) are shown as such, not as modified.
  void cmdConvert_Click();
  void cmdCancel_Click();
  void optBoth_KeyDown(int16_t& keyCode, int16_t shift);

  std::shared_ptr<forms::Label> lblDescription;
  std::shared_ptr<forms::CheckBox> chkAutoConvert;
  std::shared_ptr<forms::Frame> frameFileType;
  std::shared_ptr<forms::OptionButton> optBoth, optPWQ, optRVQ;
  std::shared_ptr<forms::Image> imgBoth, imgPWQ, imgRVQ;
  std::shared_ptr<forms::CommandButton> cmdConvert, cmdCancel, cmdHelp;

 protected:
  void Form_Load() override;

 private:
  // The options shown stacked from the top of the frame, the description
  // widened to the window, then the check box, the frame and the buttons.
  void Arrange();

  CmDocument& document_;
  IFileTypeHost& host_;
};

}  // namespace designer
