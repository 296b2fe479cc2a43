// The New, Open and Recent dialog of the File commands. It never opens,
// creates or closes a document: after the modal showing the caller reads
// Cancelled and FileName (and, after the New page, ChosenFileType). Each
// showing starts from a freshly made dialog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/DirListBox.h"
#include "forms/DriveListBox.h"
#include "forms/FileListBox.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/OptionButton.h"
#include "forms/TabStrip.h"

namespace designer {

// What the dialog reads of the open document and the File commands.
class IOpenFileHost {
 public:
  virtual ~IOpenFileHost() = default;
  // CmDocument.FileType, FileTypeSet and CurrentPath.
  virtual int32_t FileType() = 0;
  virtual void setFileType(int32_t value) = 0;
  virtual void setFileTypeSet(bool value) = 0;
  virtual std::string CurrentPath() = 0;
  // CcFile.GetMRU: the recent files, the most recent first, "" for none.
  virtual std::array<std::string, 20> GetMRU() = 0;
};

class frmOpenFile : public forms::Form {
 public:
  explicit frmOpenFile(IOpenFileHost& host);

  // The answer. Cancelled: Cancel, Esc on optBoth or the close box.
  // FileName: the full path chosen on the Open or Recent page, "" when
  // none was chosen and after the New page.
  bool Cancelled = false;
  std::string FileName;
  // The compile target Open wrote on the New page (0, 1 or 2), -1 when
  // Open was not pressed there: the New command gives it to the new document.
  int32_t ChosenFileType = -1;

  bool NewFileMode() const { return newFileMode_; }
  // True: the New page in front, a "new" tab first (inserted when missing)
  // and selected.
  void setNewFileMode(bool value);
  bool OpenFileMode() const { return openFileMode_; }
  // True: the Open page in front, the "new" tab removed, "open" selected.
  void setOpenFileMode(bool value);
  // Lays out the New page's heights from the length of its texts.
  void Position();

  // The keys of the tabs shown, in order ("new", "open", "recent").
  const std::vector<std::string>& TabKeys() const { return tabKeys_; }
  // The page frame now in front.
  forms::Frame* FrontPage() const { return front_; }

  void TabStrip1_Click();
  void TabStrip1_KeyUp(int16_t& keyCode, int16_t shift);
  void cboFileFilter_Click();
  void cboFileFilter_Change();
  void Drive1_Change();
  void Dir1_Change();
  void File1_DblClick();
  void lvwRecent_DblClick();
  void optBoth_KeyUp(int16_t& keyCode, int16_t shift);
  void cmdOpen_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::TabStrip> TabStrip1;
  std::shared_ptr<forms::Frame> frameNew, frameFileType, frameOpen, frameRecent;
  std::shared_ptr<forms::Label> lblDescription, lblDrive, lblFilter;
  std::shared_ptr<forms::OptionButton> optBoth, optPWQ, optRVQ;
  std::shared_ptr<forms::Image> imgBoth, imgPWQ, imgRVQ;
  std::shared_ptr<forms::DriveListBox> Drive1;
  std::shared_ptr<forms::ComboBox> cboFileFilter;
  std::shared_ptr<forms::DirListBox> Dir1;
  std::shared_ptr<forms::FileListBox> File1;
  std::shared_ptr<forms::ListView> lvwRecent;
  std::shared_ptr<forms::CommandButton> cmdOpen, cmdCancel, cmdHelp;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  // The tab strip shows tabKeys_ again, the tab of the key selected.
  void ShowTabs(const std::string& selected);
  void SelectTab(const std::string& key);
  void BringToFront(forms::Frame& page);
  std::string SelectedKey() const;
  void SetFileType();
  // Ends the modal showing with the answer.
  void Answer(bool cancelled);

  IOpenFileHost& host_;
  std::vector<std::string> tabKeys_;
  forms::Frame* front_ = nullptr;
  bool newFileMode_ = false;
  bool openFileMode_ = false;
};

}  // namespace designer
