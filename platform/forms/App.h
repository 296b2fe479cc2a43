// The App object: where the program lives, its title and version, and how it
// was started.
#pragma once

#include <string>

#include "automation/Dispatch.h"

namespace forms {

enum StartModeConstants : int16_t { vbSModeStandalone = 0, vbSModeAutomation = 1 };

class App : public automation::Dispatch {
 public:
  App();
  // The program's folder, without a trailing separator.
  const std::string& Path() const { return path_; }
  void setPath(std::string v) { path_ = std::move(v); }
  // The program's file name without its extension.
  const std::string& EXEName() const { return exeName_; }
  void setEXEName(std::string v) { exeName_ = std::move(v); }
  const std::string& Title() const { return title_; }
  void setTitle(std::string v) { title_ = std::move(v); }
  int16_t Major() const { return major_; }
  int16_t Minor() const { return minor_; }
  int16_t Revision() const { return revision_; }
  void setVersion(int16_t major, int16_t minor, int16_t revision);
  int16_t StartMode() const { return startMode_; }
  void setStartMode(int16_t v);
  const std::string& HelpFile() const { return helpFile_; }
  void setHelpFile(std::string v) { helpFile_ = std::move(v); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "App"; }

 private:
  std::string path_, exeName_, title_, helpFile_;
  int16_t major_ = 1, minor_ = 0, revision_ = 0;
  int16_t startMode_ = vbSModeStandalone;
};

// The one App object of the thread.
App& TheApp();

}  // namespace forms
