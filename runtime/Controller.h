// The page flow of a running wizard: opens the compiled file and finds its
// decision table, refuses to step before the wizard started, and shows a
// decision's new value on the page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "ledgro/CLedgro.h"
#include "runtime/HelpC.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/WizardDocument.h"

namespace runvale {

class Apartment;
class Application;

class Controller : public automation::Dispatch {
 public:
  static constexpr int32_t kNotRunvaleFile = int32_t(0x80040201);
  // A step reached a group again without showing a page.
  static constexpr int32_t kPageCycle = int32_t(0x80040207);
  static constexpr const char* kEndText =
      "You have reached the end of the wizard.  You can go back and change your choices, or you can close the "
      "wizard now.\r\n\r\nThank you for using this wizard.";

  // What the user is told, and the caller's StartWizard raises, for a
  // rules stream without decisions.
  static std::string EmptyRulesText(const std::string& path) { return "The file " + path + " is an empty Rules File."; }

  explicit Controller(std::weak_ptr<Application> application);
  ~Controller() override;

  // Opens the wizard file read-only, finds "BEGIN" in its rules stream and
  // extracts its help file; an empty rules stream ends the wizard. A file
  // that is no compound document raises "Not a Runvale File." and shows
  // nothing itself.
  void Init();
  // Init ran to its end: the file is open and its decision table found.
  bool Ready() const { return ready_; }
  // Who pushes the history entry of a Next: the page view's Next and
  // Finish handlers push it before they call; a caller's Next is pushed here.
  enum class Entry { Push, Pushed };
  // Stores the page's answers, offers them to the listeners when the user
  // pressed Next (False when one vetoed), runs the page's actions and shows
  // the next page that has something to show, or the end page. False too
  // when the step ended the wizard. Error 17 before StartWizard succeeded.
  // A Next (blnButtonClicked) is one step of the Back history: a veto takes
  // back only its own entry and restores the page; a step pushed here
  // enables the window's Back.
  bool NextPage(bool blnButtonClicked = false, Entry entry = Entry::Push);
  // The page view's Back step; nothing when there is no step to go back to.
  void BackPage();
  // Builds the page of the current decision again.
  void ReloadPage();
  // Steps to a decision's page, by number or by name, without a history
  // entry. They trap nothing: an error of the step (9 for a decision the
  // wizard does not have) reaches the caller with its number, source and
  // description, no dialog is shown, and the page the step left is shown
  // again. A name that no decision has raises before anything changes.
  void GotoDecision(int16_t intIndex);
  void GotoDecisionByStrID(const std::string& strID);
  // Shows value in the control of the page that holds decision intIdentifier.
  void ChangeControlValue(int16_t intIdentifier, const automation::Variant& value);

  const std::shared_ptr<RulesInterpreterC>& RulesInterpreter() const { return rulesInterpreter_; }
  void setRulesInterpreter(std::shared_ptr<RulesInterpreterC> v) { rulesInterpreter_ = std::move(v); }
  int16_t StartDecision() const { return startDecision_; }
  const std::shared_ptr<ledgro::CLedgro>& Document() const { return document_; }
  // The open document's streams; nullptr before Init opened it.
  IWizardDocument* WizardStreams() { return opened_ ? &streams_ : nullptr; }
  const std::string& PictureName() const { return pictureName_; }
  void setPictureName(std::string v) { pictureName_ = std::move(v); }
  const std::string& HeadingText() const { return headingText_; }
  void setHeadingText(std::string v) { headingText_ = std::move(v); }
  const std::shared_ptr<HelpC>& Help() const { return help_; }
  void setHelp(std::shared_ptr<HelpC> v) { help_ = std::move(v); }
  int32_t BeginLine() const { return beginLine_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Controller"; }

 private:
  std::shared_ptr<Application> App() const;
  // The application still holds this controller.
  bool Running() const;
  // Heading, page window and heading layout of a built page.
  void ShowHeading(Application& app);
  // The rest of a step once its page is built and laid out: heading,
  // picture, Help button, status and navigation bar.
  void ShowPage(Application& app, bool backEnabled);
  // A step to the model's NextGroup, whatever the page's actions choose;
  // its errors go to the caller.
  void GotoStep();
  // Runs the steps of a page step as RunSteps does; in a Goto step an error
  // goes to the caller instead, with source appended.
  bool Steps(Apartment& apartment, const std::string& source, const std::vector<std::function<bool()>>& steps);
  // Clears the page and builds and lays out the page of group.
  void BuildPage(Application& app, int16_t group);
  // Shows again the page of group, or the end page.
  void RestorePage(Application& app, int16_t group, bool done);
  // Puts the page's controls back to the model's values.
  void RestoreControls(Application& app);

  std::weak_ptr<Application> application_;
  std::shared_ptr<ledgro::CLedgro> document_;
  WizardDocument streams_;
  bool opened_ = false;
  bool ready_ = false;
  std::shared_ptr<RulesInterpreterC> rulesInterpreter_;
  std::shared_ptr<HelpC> help_;
  int32_t beginLine_ = 0;
  std::string pictureName_;
  std::string headingText_;
  int16_t startDecision_ = 0;
  bool windowShown_ = false;
  bool gotoStep_ = false;
  // A Goto step has cleared the page it left.
  bool canvasCleared_ = false;
};

}  // namespace runvale
