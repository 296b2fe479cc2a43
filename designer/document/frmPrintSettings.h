// The print settings dialog: the sections to print, the decision properties
// the summary prints, and the selectors and pictures to print. It starts
// from the print object and the project explorer, preselects the section of
// the window the author works in, and writes back only on OK. Cancel,
// Escape on OK and the close box all count as Cancel: they set only the
// print object's mblnCancelled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/ListBox.h"
#include "forms/TabStrip.h"
#include "document/PrintServices.h"

namespace designer {

class CcFilePrint;

class frmPrintSettings : public forms::Form {
 public:
  frmPrintSettings(CcFilePrint& print, IPrintSettingsView& view);

  void chkDTSummary_Click();
  void chkCL_Click();
  void chkPictures_Click();
  // Brings the page of the selected tab to the front.
  void TabStrip1_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdOK_KeyUp(int16_t& keyCode, int16_t shift);

  // The keys of the tabs shown, in order ("general", "dt", "cl", "picture").
  const std::vector<std::string>& TabKeys() const { return tabKeys_; }
  // The page frame now in front.
  forms::Frame* FrontPage() const { return front_; }
  // Selects the tab of the key, as a click on it does; false when it is not shown.
  bool SelectTab(const std::string& key);

  std::shared_ptr<forms::TabStrip> TabStrip1;
  std::shared_ptr<forms::Frame> frameGeneral, frameDTSummary, frameCL, framePictures;
  std::shared_ptr<forms::Frame> frameSection, frameProperties, frameCLSelect, framePictureSelect;
  std::shared_ptr<forms::CheckBox> chkDTThumbNail, chkDTSummary, chkCL, chkPictures;
  // Indexed by the string number of the property's name (table in the .cpp).
  std::unique_ptr<forms::ControlArray<forms::CheckBox>> chkProp;
  std::shared_ptr<forms::ListBox> lstCL, lstPictures;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void LoadPreferences();
  void LoadCL();
  void LoadPics();
  // The tab strip shows tabKeys_ again, the tab of the key selected.
  void ShowTabs(const std::string& selected);
  void InsertTab(const std::string& key, size_t position);
  void RemoveTab(const std::string& key);
  bool HasTab(const std::string& key) const;

  CcFilePrint& print_;
  IPrintSettingsView& view_;
  std::vector<std::string> tabKeys_;
  forms::Frame* front_ = nullptr;
  bool written_ = false;  // OK wrote the choices back
};

}  // namespace designer
