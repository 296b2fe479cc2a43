// The document properties dialog: file facts and statistics of the open
// document, and its summary properties to edit.
#pragma once

#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "storage/Storage.h"

namespace ledgro {

class CLedgro;

class frmProperties : public forms::Form {
 public:
  frmProperties();

  // The document whose properties are shown; held until the form unloads.
  void setDocument(std::shared_ptr<CLedgro> doc);
  const std::shared_ptr<CLedgro>& Document() const { return document_; }

  // The page shown: 0 General, 1 Summary, 2 Statistics.
  int16_t Tab() const { return tabProperties->Tab(); }
  void setTab(int16_t page);

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdResetTime_Click();

  // The tabs and their pages.
  std::shared_ptr<forms::TabStrip> tabProperties;
  std::shared_ptr<forms::Frame> fraGeneral, fraSummary, fraStatistics;
  // General.
  std::shared_ptr<forms::Label> lblFileTitle, lblType, lblLocation, lblSize, lblCreated, lblModified, lblAccessed,
      lblPrinted;
  std::shared_ptr<forms::CheckBox> chkReadOnly, chkHidden, chkArchive, chkSystem;
  // Summary.
  std::shared_ptr<forms::TextBox> txtTitle, txtSubject, txtAuthor, txtCompany, txtKeywords, txtComments, txtEmail,
      txtWebPage, txtPhoneNum;
  // Statistics.
  std::shared_ptr<forms::Label> lblDCreated, lblDSaved, lblDPrinted, lblEditTime, lblRevNum, lblApplication;
  std::shared_ptr<forms::CommandButton> cmdResetTime, cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void ClearFields();
  void ShowStatistics();
  // Shows the page of the selected tab.
  void ShowPage();
  // Keeps loaded forms alive until they unload (a modeless form outlives the
  // call that shows it); drops the unloaded ones.
  static void KeepOpen(std::shared_ptr<frmProperties> form);
  // The storage shown: the thread's current document while the form loads,
  // the document's own once it is handed over (nullptr when it has none open).
  structured::Storage* Shown() const;
  std::shared_ptr<CLedgro> document_;
};

// A file time as the form shows it: the long date, a blank and the medium
// time; "" for a time never set.
std::string PropertiesTimeText(int64_t fileTime);
// A file length as the form shows it: "12,345 bytes".
std::string PropertiesSizeText(uint64_t length);

}  // namespace ledgro
