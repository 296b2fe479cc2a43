// The properties window's view: the selected decision's properties as rows
// of a two-column list (caption, value; the tag holds the row number), an
// in-place value editor over the value column, the page-header editor and
// the options-and-actions tree, in three tabs. Every value committed goes
// into the decision through MDecisionDataUtil::SetProperty, which records
// one undo step of kind 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "model/Services.h"
#include "persist/IClassPersistable.h"
#include "properties/PropertiesServices.h"
#include "properties/frmProperties.h"

namespace designer {

class CmDecisionItem;

// The row numbers, which are also the string numbers of the captions.
enum PropertyRow : int32_t {
  rowBuild = 8000,
  rowID = 8001,
  rowControlName = 8002,
  rowInputInterface = 8003,
  rowDisplayedControls = 8004,
  rowPicture = 8005,
  rowControlCaption = 8006,
  rowMinimum = 8007,
  rowMaximum = 8008,
  rowDefaultValue = 8009,
  rowHelpID = 8010,
  rowTop = 8011,
  rowLeft = 8012,
  rowSize = 8013,
  rowHelpURL = 8014,
};

class CvProperties : public automation::Dispatch, public keepsack::IClassPersistable, public IPropertiesView {
 public:
  // Loads the window (which docks itself in "barProperties" of the host's
  // bars), creates the rows Build to Size with Input Interface "Radio" and
  // Help ID "0", and hides the list.
  explicit CvProperties(IPropertiesHost& host);
  ~CvProperties() override;

  frmProperties& Window() const { return *frmProperties_; }

  // ---- rows ----

  // Appends the row (position below 1) or inserts it at the 1-based
  // position; a caption already there keeps its place and only gets the tag
  // and the value.
  void AddProperty(const std::string& caption, int32_t row, const std::string& value, int16_t position);
  // A caption that names no row does nothing.
  void RemoveProperty(const std::string& caption);
  // The row's value text; "" when there is no such row.
  std::string RowValue(int32_t row) const;
  void Clear() override;
  void Refresh();
  // Rewrites the rows in place from the selected decision; without one it
  // clears the view and hides the list, leaving mblnLoading set.
  void LoadProperties() override;
  // The band caption: the name, " : " and "Properties Window", or the
  // latter alone for an empty name.
  void SetCaption(const std::string& name) override;
  bool HasMinMax() const { return mblnHasMinMax; }
  void setHasMinMax(bool v) { mblnHasMinMax = v; }

  // ---- writing back ----

  // Writes the value into the selected decision (nothing while loading,
  // for row 8001, or while SetProperty runs) and shows the result.
  void ChangeProperty(int32_t row, const automation::Variant& value);
  // Shows the value in the row (and the open editor) without writing.
  void ChangeListValue(int32_t row, const automation::Variant& value);
  // Commits the open value editor as Enter would.
  void SaveCurrProperty() override;
  // Selects the row of the caption and opens its editor.
  void SelectProperty(const std::string& caption);

  // ---- frame and tabs ----

  void Show();
  void Hide();
  bool Visible() const override;
  // 0 for either lays the window out again; otherwise it takes that size.
  void Resize(int32_t width, int32_t height);
  void VScrollChange();
  // 1 General, 2 Page Header, 3 Options and Actions; errors are ignored.
  void ShowTab(int16_t tab);
  // A key typed on the canvas, for the editor that shows.
  void KeyDown(int16_t& keyCode, int16_t shift);
  bool AutoSpellCheck() const { return mblnAutoSpellCheck; }
  void setAutoSpellCheck(bool v) { mblnAutoSpellCheck = v; }

  // ---- page header and options and actions (their own files) ----

  void LoadHeading(const std::string& tagged);
  void AddHeading(const std::string& tagged);
  void SaveHeading() override;
  std::string GetHeadingPlainText() override;
  forms::RichTextBox& RTFObject() const { return *mrtbHeading; }
  bool HeadingChanged() const { return mblnHeadingChanged; }
  void setHeadingChanged(bool v);
  bool OptsActsChanged() const { return mblnOptsActsChanged; }
  void setOptsActsChanged(bool v) { mblnOptsActsChanged = v; }
  void LoadOptionsAndActions() override;
  void SaveOptsAndActs() override;
  void ClearTreeView();
  void EditNode();
  void RenameNode(const std::string& text);
  bool Find(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
            const std::string& replaceText, bool fromStart);
  void Replace(const std::string& replaceText);

  // ---- persister class 12: no keys ----

  void WriteProperties(keepsack::CKeepsack&) override {}
  void ReadProperties(keepsack::CKeepsack&) override {}
  int32_t UCID() const override { return 12; }
  std::string ClassName() const override { return "CvProperties"; }

  // ---- what the value editor's set-up and the tab strip keep ----

  int16_t CurrentRow() const { return mintCurrentRow; }
  bool Loading() const { return mblnLoading; }
  int16_t LastTab() const { return mintLastTab; }
  int32_t HScroll() const { return mlngHScroll; }
  bool Shown() const { return mblnShown; }

  // The event handlers, as the window's controls raise them.
  void mlvwProp_ItemClick(forms::ListItem& item);
  void mlvwProp_GotFocus();
  void mlvwProp_KeyUp(int16_t& keyCode, int16_t shift);
  void mlvwProp_MouseDown();
  void maeeEdit_ButtonClick(const forms::EntryButton& button);
  void maeeEdit_Click();
  void maeeEdit_KeyDown(int16_t& keyCode, int16_t shift);
  void maeeEdit_KeyPress(int16_t& keyAscii);
  void mTab_Click();
  void mTab_BeforeClick(int16_t& cancel);
  void mTab_KeyDown(int16_t& keyCode, int16_t shift);
  void mTab_MouseDown();
  void mrtbHeading_KeyDown(int16_t& keyCode, int16_t shift);
  void mtvwOptions_KeyDown(int16_t& keyCode, int16_t shift);
  void GTMsgHook1_Message(int32_t message, int32_t wParam);
  void ICcrpTimerNotify_Timer();

 private:
  // The value editor set up for the row at the 1-based position.
  void ItemSelect(int16_t position);
  void SetUpRow(int32_t row, const std::shared_ptr<CmDecisionItem>& decision);
  void LoadInputInterfaces();
  void LoadIncluded();
  void LoadNotIncluded();
  void LoadPictures();
  void ClearProperties();
  // Enter's checks of Minimum, Maximum and a numeric Default Value; a
  // refused value has shown its message.
  bool Accepted(int32_t row, const std::string& text, const CmDecisionItem& decision);
  void HideEditor();
  std::shared_ptr<forms::ListItem> RowItem(int32_t row) const;
  std::shared_ptr<forms::ListItem> ItemAt(int16_t position) const;
  void SetRowValue(int32_t row, const std::string& text);
  // "name,group" as Displayed Controls shows it.
  static std::string DisplayedControls(const CmDecisionItem& decision);

  IPropertiesHost& host_;
  std::shared_ptr<frmProperties> frmProperties_;
  std::shared_ptr<forms::TabStrip> mTab;
  std::shared_ptr<forms::ListView> mlvwProp;
  std::shared_ptr<forms::AeEntryBox> maeeEdit;
  std::shared_ptr<forms::RichTextBox> mrtbHeading;
  std::shared_ptr<forms::TreeView> mtvwOptions;
  std::shared_ptr<forms::CommandButton> mcmdApply, mcmdAdd, mcmdRemove;
  std::shared_ptr<forms::TextBox> txtSpace;
  std::shared_ptr<forms::Timer> mTimer;

  bool mblnLoading = false;
  bool mblnHasMinMax = false;
  bool mblnShown = false;
  bool mblnHeadingChanged = false;
  bool mblnOptsActsChanged = false;
  bool mblnAutoSpellCheck = false;
  int16_t mintLastTab = 0;
  int16_t mintCurrentRow = 0;
  int16_t mintEditRow = 0;
  bool mblnSelecting = false;
  bool mblnPlusPending = false;
  bool mblnMinusPending = false;
  int32_t mlngHScroll = 0;
  // Find and replace: the last hit and the find text's length.
  int32_t mlngFoundPos = 0;
  int32_t mlngFindLen = 0;
};

}  // namespace designer
