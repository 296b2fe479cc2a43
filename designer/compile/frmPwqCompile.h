// The web compile settings: the host address and port, the Auto Determine
// URL and Early Finish switches, the page template and the image URL
// subdirectory. OK writes them back and marks the document changed; Cancel,
// and Escape on OK, change nothing.
#pragma once

#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace designer {

class CcCompile;
class CmDocument;

// The five values the dialog edits.
struct WebSettings {
  std::string URL;  // the address, and ":" and the port when there is one
  bool EarlyFinish = false;
  bool AutoDetermineURL = false;
  std::string Template;
  std::string ImagePath;
};

// Where the values live: the compile object, or the program's stores.
class IWebSettingsStore {
 public:
  virtual ~IWebSettingsStore() = default;
  virtual WebSettings Read() = 0;
  virtual void Write(const WebSettings& values) = 0;
};

// The compile object's five public variables.
class CompileWebSettings : public IWebSettingsStore {
 public:
  explicit CompileWebSettings(CcCompile& compile) : compile_(compile) {}
  WebSettings Read() override;
  void Write(const WebSettings& values) override;

 private:
  CcCompile& compile_;
};

// target relative to the folder base, both split at "/" (a final "/" gives
// no empty part) and compared part by part exactly: "../" for each base part
// past the common ones, then the rest of target; the base itself gives "".
// Paths whose first parts differ (one relative, one absolute) give target.
std::string RelativePath(const std::string& base, const std::string& target);

class frmPwqCompile : public forms::Form {
 public:
  frmPwqCompile(IWebSettingsStore& settings, CmDocument& document);

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdOK_KeyDown(int16_t& keyCode, int16_t shift);
  // The Open dialog from CurrentPath; the chosen file, relative to
  // CurrentPath, goes into txtTemplate. Cancel changes nothing.
  void cmdTemplateBrowse_Click();
  // The folder picker from the stored image path; the chosen folder,
  // relative to CurrentPath, goes into txtImagePath. Cancel changes nothing.
  void cmdImageDirBrowse_Click();

  std::shared_ptr<forms::Frame> Frame1, Frame2, Frame3;
  std::shared_ptr<forms::Label> lblURL, lblPort, lblTemplate, Label1, lblImagePath;
  std::shared_ptr<forms::TextBox> txtHostURL, txtPort, txtTemplate, txtImagePath;
  std::shared_ptr<forms::CheckBox> chkAutoDetermineURL, chkEarlyFinish;
  std::shared_ptr<forms::CommandButton> cmdTemplateBrowse, cmdImageDirBrowse, cmdOK, cmdCancel;

 protected:
  void Form_Load() override;

 private:
  IWebSettingsStore& settings_;
  CmDocument& document_;
};

}  // namespace designer
