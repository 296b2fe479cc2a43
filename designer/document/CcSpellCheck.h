// The spell checker of the edit commands: checks a decision's caption and
// page header and the cells of the selectors, asking the person about each
// unknown word in the spelling dialog. Without a dictionary it is off
// (Enabled False) and texts come back unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "document/SpellServices.h"
#include "spell/Spell.h"

namespace forms {
class RichTextBox;
}

namespace designer {

class CmDecisionItem;

class CcSpellCheck {
 public:
  // Checks a text interactively and tells whether it ran to its end.
  using Checker = std::function<spell::CheckedText(const std::string&)>;

  // By default the platform's checker, on when a dictionary is installed.
  explicit CcSpellCheck(ISpellHost& host);
  CcSpellCheck(ISpellHost& host, bool enabled, Checker checker);

  bool Enabled() const { return enabled_; }
  // True only inside SpellCheck.
  bool Running() const { return running_; }
  // The latest check was cancelled; kept until the next check.
  bool Cancelled() const { return cancelled_; }

  // The corrected text without trailing CR or LF; the text unchanged when
  // spelling is off or the check fails (reported as "CcSpellCheck.SpellCheck").
  std::string SpellCheck(const std::string& text, bool quit = false);
  // Clears the decision selection, checks the caption, then (unless that
  // check was cancelled) the page header, whose corrections go word by word
  // into its bold, italic and underline runs. A correction marks the
  // document changed; no undo step is recorded.
  void SpellCheckDecision(CmDecisionItem& decision);
  // Every decision in key order with status and progress, until a check is
  // cancelled: the walk then clears Cancelled and stops before the next one.
  void SpellCheckAllDecisions();
  // Every filled cell of the selector, row 0 too, opening its editor when it
  // is not open and closing it again afterwards. A cancel does not stop it.
  // An external selector has no cells: it is skipped with a log line.
  void SpellCheckCL(const std::string& name);
  // Every selector of the name list, until a check is cancelled.
  void SpellCheckAllCL();
  // Ends the checking session (the checker keeps no state between texts).
  void QuitWord() {}

  // Applies the corrected plain text to the editor word by word; a replaced
  // word keeps the bold, italic and underline of its first character.
  static void ApplyCorrections(forms::RichTextBox& editor, const std::string& plain, const std::string& corrected);

 private:
  ISpellHost& host_;
  bool enabled_;
  Checker checker_;
  bool running_ = false;
  bool cancelled_ = false;
};

}  // namespace designer
