// The Decision Properties dialog: every property of one decision on six
// tabs (input type, name and caption; displayed controls; page header;
// options, actions, help and the numeric range; picture; help references)
// with a live example of the input control. It edits its own controls and
// writes the decision back only on OK, checking the numeric limits first
// (a failed check writes nothing), as one undoDecision undo step with the
// records after and before. Cancel and the close box write nothing. The one
// dialog is made on first use (DecisionProperties()) and hidden between
// uses; each load starts from a cleared form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decisiondialogs/DecisionPropertiesServices.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/ListView.h"
#include "forms/PictureBox.h"
#include "forms/RichTextBox.h"
#include "forms/ScrollBar.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "forms/Toolbar.h"
#include "forms/TreeView.h"
#include "forms/UpDown.h"
#include "forms/UserControl.h"

namespace pagewell {
class ControlPort;
}

namespace designer {

class frmDecisionProperties : public forms::Form, public IDecisionProperties {
 public:
  // The page host's factory of input controls; the registered classes by default.
  frmDecisionProperties();
  ~frmDecisionProperties() override;

  // The input type selected in the dialog (0 Radio ... 15 TextArea; 16 none).
  int32_t mInputType = 16;

  // IDecisionProperties and IDecisionPropertiesDialog.
  void setDecision(const std::shared_ptr<CmDecisionItem>& decision) override;
  std::shared_ptr<CmDecisionItem> Decision() const override { return mDecision; }
  void SelectTab(const std::string& key) override;
  void ShowModal(forms::Form* owner) override;
  std::string GetOptions() override;
  void AddOptions(const automation::Collection& options) override;
  void SaveActions(const std::string& actions) override;
  forms::TreeView& OptionsTree() override { return *tvwOptions; }
  int16_t InputType() override { return int16_t(mInputType); }

  // True once the window was unloaded (the close box, the canvas's end):
  // DecisionProperties() then makes a new one.
  bool Unloaded() const { return unloaded_; }

  // Selects tab 1 and shows the dialog without making it modal.
  void ShowDlg();
  // The page library's ControlID of the example for the type; -1 for none.
  int32_t ConvertControl(int32_t& intControl);
  // The input type name of the first decision whose number (a number or a
  // numeric text) or exact name is the key; "" for none.
  std::string GetControlFor(const automation::Variant& key);
  // True when both limits are acceptable; else selects the range page and
  // focuses the offending box unless mRangeCheckBusy. Clears mRangeCheckBusy.
  bool CheckNumberRange();

  // Event handlers, as the controls raise them.
  void SSRibbon1_Click(int16_t index, bool value);
  void tabProperties_Click();
  void tabHelp_Click();
  void tabOptions_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdAdvanced_Click();
  void cmdOptionBuilder_Click();
  void cmdExpressionBuilder_Click();
  void cmdActionWizard_Click();
  void cboAction_Click();
  void PositionOptionActionCtl();
  void cmdShow_Click();
  void cmdRefresh_Click();
  void barFormat_ButtonClick(forms::ToolbarButton& button);
  void rtbHeading_KeyDown(int16_t& keyCode, int16_t& shift);
  void rtbHeading_KeyPress(int16_t& keyAscii);
  void rtbHeading_SelChange();
  void lstPicture_Click();
  void cmdImportPic_Click();
  void cmdExportPic_Click();
  void lvwInclude_ItemClick(forms::ListItem& item);
  void cmdIncludeAdd_Click();
  void cmdIncludeRemove_Click();
  void cmdIncludeNew_Click();
  void cmdIncludeMoveUp_Click();
  void cmdIncludeMoveDown_Click();
  void chkMin_Click();
  void chkMax_Click();
  void txtMin_LostFocus();
  void txtMax_LostFocus();
  void updMin_UpClick();
  void updMin_DownClick();
  void updMax_UpClick();
  void updMax_DownClick();
  // Leaving a range box keeps low <= high and both within the limits.
  void txtRangeLow_LostFocus();
  void txtRangeHigh_LostFocus();

  // The two placeholders of the limit boxes (11015, 11016).
  const std::string& MinPlaceholder() const { return minPlaceholder_; }
  const std::string& MaxPlaceholder() const { return maxPlaceholder_; }
  bool mShowExample = false;
  bool mRangeCheckBusy = false;
  bool mCancelling = false;
  bool mRangeTabShown = false;
  bool mToolTipTabShown = false;
  // The example control of the current build; nullptr for none.
  std::shared_ptr<forms::UserControl> mExCtrl;

  std::shared_ptr<forms::TabStrip> tabProperties, tabOptions, tabHelp;
  std::vector<std::shared_ptr<forms::Frame>> frameTab;
  // Tab 1.
  std::shared_ptr<forms::Label> lblControlType, lblControl, lblDecisionName, lblCaption;
  std::shared_ptr<forms::PictureBox> SSScroll1, SSPanel1, SSPanel2;
  std::shared_ptr<forms::HScrollBar> hsbTypes;
  std::vector<std::shared_ptr<forms::CheckBox>> SSRibbon1;
  std::shared_ptr<forms::TextBox> txtName, txtCaption;
  // Tab 2.
  std::shared_ptr<forms::Label> lblInclude;
  std::shared_ptr<forms::Frame> ssfIncludeAvailable, ssfInclude;
  std::shared_ptr<forms::ListBox> lstAvailableDecisions;
  std::shared_ptr<forms::ListView> lvwInclude;
  std::shared_ptr<forms::CommandButton> cmdIncludeAdd, cmdIncludeRemove, cmdIncludeNew, cmdIncludeMoveUp,
      cmdIncludeMoveDown;
  // Tab 3.
  std::shared_ptr<forms::Label> lblHeading;
  std::shared_ptr<forms::Toolbar> barFormat;
  std::shared_ptr<forms::RichTextBox> rtbHeading;
  // Tab 4.
  std::shared_ptr<forms::Frame> frameWizard, frameOptionWiz, frameActionWiz, frameManual, frameOptions, frameRange,
      frameMinMax;
  std::shared_ptr<forms::Label> lblOptionBuilder, lblActionWizard;
  std::shared_ptr<forms::CommandButton> cmdOptionBuilder, cmdActionWizard;
  std::shared_ptr<forms::TreeView> tvwOptions;
  std::shared_ptr<forms::CommandButton> cmdAdd, cmdRemove, cmdAdvanced, cmdUp, cmdDown, cmdExpressionBuilder;
  std::shared_ptr<forms::Label> lblAction, lblParam1, lblParam2, lblRangeLow, lblRangeHigh, lblMinMax;
  std::shared_ptr<forms::ComboBox> cboAction, cboActionParam;
  std::shared_ptr<forms::TextBox> txtParam, txtRangeLow, txtRangeHigh, txtMin, txtMax;
  std::shared_ptr<forms::UpDown> updRangeLow, updRangeHigh, updMin, updMax;
  std::shared_ptr<forms::CheckBox> chkMin, chkMax;
  // Tab 5.
  std::shared_ptr<forms::Frame> ssfPicture, ssfPicturePreview;
  std::shared_ptr<forms::ListBox> lstPicture;
  std::shared_ptr<forms::CommandButton> cmdImportPic, cmdExportPic;
  std::shared_ptr<forms::Image> imgPicture;
  // Tab 6.
  std::shared_ptr<forms::Frame> frameWebvHelp, frameRunvHelp, ssfHelp, ssfHelpAvailable;
  std::shared_ptr<forms::Label> lblPWQHelpDescription, lblPWQHelpURL;
  std::shared_ptr<forms::TextBox> txtPWQHelp, txtHelpContext;
  std::shared_ptr<forms::ListBox> lstHelpAvailable;
  std::shared_ptr<forms::CommandButton> cmdHelpTest;
  // Below the tabs.
  std::shared_ptr<pagewell::ControlPort> cpExPort;
  std::shared_ptr<forms::Label> lblInfoControl;
  std::shared_ptr<forms::CommandButton> cmdShow, cmdRefresh, cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  void Build();
  void Connect();
  void LoadCaptions();
  void ClearForm();
  void LoadDecision(const std::shared_ptr<CmDecisionItem>& decision);
  void LoadLimits(const CmDecisionItem& decision);
  void LoadPictures();
  void UpdateExCtrl();
  void SetMoveButtons();
  std::vector<std::string> TreeLines();
  void LoadTreeLines(const std::vector<std::string>& lines);
  void SelectTabKey(forms::TabStrip& strip, const std::string& key);
  // Leaving a limit box: the capacity message and the send-back.
  void LeaveLimit(forms::TextBox& box, forms::TextBox& other, const std::string& otherPlaceholder, bool isMax);
  void TickLimit(forms::CheckBox& tick, forms::UpDown& steps, forms::TextBox& box, const std::string& placeholder);
  void StepOutward(forms::TextBox& box, double step);
  void StepInward(forms::TextBox& box, forms::TextBox& other, double step);
  void ClampRange(bool high);
  // The limit check against the capacity of the type.
  bool CheckRange(int16_t type);
  // The type the checks while editing use: the decision's as loaded.
  int16_t CheckType() const;
  void Focus(forms::TextBox& box, bool selectAll);

  std::shared_ptr<CmDecisionItem> mDecision;
  std::string minPlaceholder_, maxPlaceholder_;
  bool selecting_ = false;  // SSRibbon1_Click is processing a selection
  bool clamping_ = false;   // a range box is being clamped
  bool unloaded_ = false;
};

}  // namespace designer
