// The pop-up help of a wizard's pages: the help file inside the wizard is
// extracted to a private temporary folder while the wizard runs; a page's
// help is a help context in that file, a web address, or the name of a
// document in the wizard's folder.
#pragma once

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "ledgro/CHelpIO.h"

namespace runvale {

class Application;

class HelpC : public automation::Dispatch {
 public:
  explicit HelpC(std::weak_ptr<Application> application = {});
  ~HelpC() override;

  // Extracts the open document's help file, unless a caller set one.
  void InitializeHelpFile();
  // Opens the help of a page's help context.
  void HelpMe(automation::Variant& ContextID);
  bool HelpAvailable() const { return !HelpFile().empty(); }
  // The caller's help file, else the extracted one, else "".
  std::string HelpFile() const;
  void setHelpFile(const std::string& v) { helpFile_ = v; }

  // The extracted file and the folder a file context is looked up in.
  const std::string& ExtractedFile() const { return extracted_; }
  const std::string& BaseFolder() const { return baseFolder_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "HelpC"; }

 private:
  void RemoveExtracted();
  // The folder of the wizard file, "" when there is none.
  std::string WizardFolder() const;

  std::weak_ptr<Application> application_;
  std::string extracted_;
  std::string extractedFolder_;
  std::string baseFolder_;
  std::string helpFile_;
  std::shared_ptr<ledgro::CHelpIO> helpIO_;
};

}  // namespace runvale
