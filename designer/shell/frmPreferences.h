// The Preferences dialog: the automatic canvas after New and Open, the
// Control Wizard for new controls (with a Build button for a chosen
// control) and automatic spell checking in three places. It reads the
// owners' switches when it loads and writes them on Apply and OK.
#pragma once

#include <functional>
#include <memory>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/TabStrip.h"

namespace pagewell {
class Check;
}

namespace designer {

class IAutoSpellCheck;
class ICompileSettings;
class IFileCommands;

// The owners of the switches; nullptr for one not wired (its box then
// stays clear and Apply skips it).
struct PreferencesServices {
  IFileCommands* file = nullptr;
  IAutoSpellCheck* properties = nullptr;
  IAutoSpellCheck* criteriaLists = nullptr;
  ICompileSettings* compile = nullptr;
  // Spell checking is available (CcEdit.SpellCheck.Enabled).
  std::function<bool()> spellCheckEnabled;
  // Starts the Control Wizard on the selected control, returning to the main window.
  std::function<void()> startWizard;
};

class frmPreferences : public forms::Form {
 public:
  explicit frmPreferences(PreferencesServices services);

  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDecisionBuilder_Click();

  std::shared_ptr<forms::TabStrip> TabStrip1;
  std::shared_ptr<forms::Frame> frameGeneral, frameDecisionBuilder, frameSpellCheck;
  std::shared_ptr<forms::CheckBox> chkDTEditor, chkSpellCheckProp, chkSpellCheckCL, chkSpellCheckCompile;
  // The input-control library's check box, driven by member name.
  std::shared_ptr<pagewell::Check> chkDecisionBuilder;
  std::shared_ptr<forms::ComboBox> cboDecision;
  std::shared_ptr<forms::CommandButton> cmdDecisionBuilder, cmdOK, cmdCancel, cmdApply;

 protected:
  void Form_Load() override;

 private:
  PreferencesServices s_;
};

}  // namespace designer
