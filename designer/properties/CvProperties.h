// The properties window's view: the selected decision's properties as rows
// of a two-column list (caption, value; the tag holds the row number), an
// in-place value editor over the value column, the page-header editor and
// the options-and-actions tree, in three tabs. Every value committed goes
// into the decision through MDecisionDataUtil::SetProperty, which records
// one undoProperty undo step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "document/RegistryServices.h"
#include "model/DecisionRows.h"
#include "model/Services.h"
#include "persist/IClassPersistable.h"
#include "properties/PropertiesServices.h"
#include "properties/frmProperties.h"

namespace designer {

class CmDecisionItem;

class CvProperties : public automation::Dispatch,
                     public keepsack::IClassPersistable,
                     public IPropertiesView,
                     public IAutoSpellCheck {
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
  // for rowID, or while SetProperty runs) and shows the result.
  void ChangeProperty(int32_t row, const automation::Variant& value);
  // Shows the value in the row (and the open editor) without writing.
  void ChangeListValue(int32_t row, const automation::Variant& value);
  // Commits the open value editor as Enter would.
  void SaveCurrProperty() override;
  // Selects the row of the caption and opens its editor.
  void SelectProperty(const std::string& caption);
  // Closes the value editor, its text back to the selected row's value;
  // nothing is written.
  void CancelEdit();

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
  bool AutoSpellCheck() const override { return mblnAutoSpellCheck; }
  void setAutoSpellCheck(bool v) override { mblnAutoSpellCheck = v; }

  // ---- page header (CvPropertiesHeading.cpp) ----

  // Puts a stored-form header into the editor; raises what the conversion raises.
  void LoadHeading(const std::string& tagged);
  // The same for the undo replay, its errors reported.
  void AddHeading(const std::string& tagged);
  // With a selected decision and HeadingChanged: spell checks the text when
  // AutoSpellCheck is on (corrections go word by word into the runs),
  // stores the editor as the decision's Heading with one undo step of kind
  // 1 (0, number, new, old), refreshes the page preview and clears
  // HeadingChanged; the document stays marked changed.
  void SaveHeading() override;
  std::string GetHeadingPlainText() override;
  forms::RichTextBox& RTFObject() const { return *mrtbHeading; }
  bool HeadingChanged() const { return mblnHeadingChanged; }
  // True also marks the document changed.
  void setHeadingChanged(bool v);
  // The Format tools: the style on the editor's selection, the header changed.
  void setHeadingBold(bool v);
  void setHeadingItalic(bool v);
  void setHeadingUnderline(bool v);
  // Font Name and Font Size: the font dialog opens on the face and size of
  // the selection; what it gives goes onto the selection and the text typed
  // next. Color: the same with the colour dialog. Cancel changes nothing.
  void ChooseHeadingFont();
  void ChooseHeadingColor();
  // Alignment (rtfLeft 0, rtfRight 1, rtfCenter 2) of the paragraphs of the
  // selection, and their bullets.
  void setHeadingAlignment(int16_t v);
  void setHeadingBullet(bool v);

  // ---- options and actions (CvPropertiesOptions.cpp) ----

  bool OptsActsChanged() const { return mblnOptsActsChanged; }
  // True also marks the document changed.
  void setOptsActsChanged(bool v);
  // Rebuilds the tree from the selected decision's lines and expands the
  // root; without a decision the tree stays. Clears the flag either way.
  void LoadOptionsAndActions() override;
  // When the flag is set and a decision is selected, assigns the tree's
  // lines to it (one undoOptsAndActs step); clears the flag.
  void SaveOptsAndActs() override;
  // The advanced line editor, modal over the main window, on the text with
  // selLength characters from the 1-based selStart selected (none for 0);
  // its text when confirmed, "" when cancelled.
  std::string EditNode(bool oneLine, std::string& text, int32_t selStart, int32_t selLength);

  // ---- find and replace (CvPropertiesFind.cpp) ----

  // Searches the rows (with the General tab shown or fromStart; after the
  // selected row unless fromStart), the page header (unless the Options
  // and Actions tab is shown without fromStart; from the end of its
  // selection, from its start when it is not shown) and the tree (after
  // the selected node and its children when its tab is shown, else from
  // the root's first child). A hit is shown on its tab with the text
  // selected and gives True. With replaceAll every occurrence in the rows,
  // the header and the tree is replaced, from their starts whatever tab,
  // row or node is current (one undo step per changed row or node, one for
  // the header), and the result is False. An empty text finds nothing.
  bool Find(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
            const std::string& replaceText, bool fromStart);
  // How many replacements the last Find with replaceAll made.
  int32_t Replacements() const { return mlngReplaced; }
  // Replaces the current hit on the tab shown and writes it back: a row
  // with one undoProperty step, the header with one undoHeading step (marking the
  // document changed), a node with the whole tree (undoOptsAndActs). Nothing
  // before a hit.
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
  void mrtbHeading_GotFocus();
  void mrtbHeading_LostFocus();
  void mrtbHeading_KeyDown(int16_t& keyCode, int16_t shift);
  void mrtbHeading_MouseDown();
  void mrtbHeading_SelChange();
  void mtvwOptions_AfterLabelEdit(int16_t& cancel, std::string& newText);
  void mtvwOptions_Collapse(forms::Node& node);
  void mtvwOptions_KeyDown(int16_t& keyCode, int16_t shift);
  void mtvwOptions_MouseDown();
  void mtvwOptions_MouseUp(float x, float y);
  void mtvwOptions_DblClick();
  void mcmdAdd_Click();
  void mcmdRemove_Click();
  void mcmdApply_Click();
  void GTMsgHook1_Message(int32_t message, int32_t wParam);
  void ICcrpTimerNotify_Timer();

 private:
  // A person's click on a row: its editor opens and takes the keys.
  void RowClicked(forms::ListItem& item);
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

  // The page header's and the tree's handlers connected to their controls.
  void ConnectHeadingAndOptions();
  // Stores the editor as the selected decision's Heading with one kind-1
  // step and refreshes the page preview; raises what the steps raise.
  void StoreHeading();
  // While the window is shown: the root alone.
  void ClearTreeView();
  // Gives the node the new text and assigns the whole tree to the decision
  // (undoOptsAndActs), so equal lines elsewhere stay; nothing for an empty text.
  void RenameNode(const std::shared_ptr<forms::Node>& node, const std::string& newText);
  // The tree's lines assigned to the decision (undoOptsAndActs).
  void AssignTree(const std::shared_ptr<CmDecisionItem>& decision);
  // The decision's links drawn again on the canvas and the thumbnail refreshed.
  void Relink(const std::shared_ptr<CmDecisionItem>& decision, const char* source);
  // The page preview redrawn when shown and the tree's flag set.
  void EndTreeEdit(const char* source);
  // Writes a replaced row value into the selected decision (SetProperty,
  // one undoProperty step) and shows what the decision then holds.
  void WriteFoundRow(int32_t row, const std::string& value);
  bool FindInRows(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
                  const std::string& replaceText, bool fromStart);
  bool FindInHeading(const std::string& findText, bool wholeWord, bool replaceAll, const std::string& replaceText);
  bool FindInTree(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
                  const std::string& replaceText);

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
  // Where the mouse was last released over the tree (twips).
  float msngMouseX = 0, msngMouseY = 0;
  // Find and replace: the last test (in rows and nodes the 1-based byte
  // position of the occurrence, 0 for none, -1 when every occurrence was
  // inside a word; in the header the 0-based character position, -1 for
  // none) and the find text's length in bytes and in characters.
  int32_t mlngFoundPos = 0;
  int32_t mlngReplaced = 0;
  int32_t mlngFindLen = 0;
  int32_t mlngFindChars = 0;
  // The last find text, which Replace checks is still at the hit.
  std::string mstrFindText;
  // What the header editor and the tree were last loaded from or written
  // to: a decision changed from outside since (the undo replay) is not
  // written over with their older content.
  std::string mstrShownHeading;
  std::string mstrShownLines;
};

}  // namespace designer
