// The settings of one external SQL selector: its table, database,
// connection settings, password and accessible fields, stored in its
// stream "\Databases\External\<database>.<table>" with the project tree's
// entry kept in step. The password is stored only in protected form.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "selectors/ExternalServices.h"
#include "selectors/ExternalSettings.h"

namespace ledgro {
class CFilesIO;
}

namespace designer {

class frmExternalDB : public forms::Form {
 public:
  explicit frmExternalDB(IExternalSelectorHost& host);

  // Fills the dialog from the stream at path; a missing stream is not made.
  void LoadData(const std::string& path);
  // Stores the settings; False, with a message, when they cannot be stored.
  bool Apply();

  void cmdApply_Click() { Apply(); }
  // Apply, and closes when the settings were stored.
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();

  // The names of the stream the dialog was filled from or last stored.
  std::string mOldTableName, mOldDBName;

  std::shared_ptr<forms::Label> lblTableName, lblDBName, lblDBServer, lblDBPort, lblDriver, lblDriverLocation, lblUser,
      lblPassword;
  std::shared_ptr<forms::TextBox> txtTableName, txtDBName, txtDBServer, txtDBPort, txtDriver, txtDriverLocation,
      txtUser, txtPassword;
  std::shared_ptr<forms::Frame> frameUsedFields;
  std::shared_ptr<forms::ListBox> lstUsedField;
  std::shared_ptr<forms::CommandButton> cmdAdd, cmdRemove, cmdOK, cmdCancel, cmdApply;

  // Writes the text into the new, empty stream at path; tests make it fail.
  using StreamWriter = std::function<void(ledgro::CFilesIO& files, const std::string& path, const std::string& text)>;
  void setStreamWriter(StreamWriter writer) { writer_ = std::move(writer); }

 protected:
  void Form_Load() override;

 private:
  // The first setting or field that cannot be stored, with its message.
  bool Refused();
  // Line 8 as it is to be stored; noKeyring when a password typed or stored
  // in the clear could not be protected and is left out.
  std::string PasswordLineToStore(bool& noKeyring);
  void Write(ledgro::CFilesIO& files, const std::string& path, const std::string& text);
  void Reset();

  IExternalSelectorHost& host_;
  StreamWriter writer_;
  // The stream the dialog stands for; empty for a new selector.
  std::string streamPath_;
  // Line 8 as stored, and what it holds.
  std::string storedPasswordLine_;
  PasswordForm storedPasswordForm_ = PasswordForm::Empty;
  bool passwordEdited_ = false;
  bool filling_ = false;
};

}  // namespace designer
