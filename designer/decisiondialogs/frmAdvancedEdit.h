// The Advanced Edit Mode dialog: a decision's option, action and help lines
// as plain text, in full-text mode (the whole indented tree) or one-line
// mode (one node), with completion in an entry box at the caret and syntax
// hints under it. The caller loads it, sets OneLineMode, fills mtxtEdit,
// shows it modally and reads mtxtEdit's text when Cancelled is False; it
// reads before unloading. Cancelled is True from every load and show on,
// and the close box counts as Cancel.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "decisiondialogs/DesignCompletionSource.h"
#include "decisiondialogs/EditCompletion.h"
#include "forms/AeEntryBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"

namespace designer {

class frmAdvancedEdit : public forms::Form {
 public:
  frmAdvancedEdit();

  bool Cancelled = true;

  // The active editor: txtEdit in full-text mode, txtEditLine in one-line mode.
  forms::TextBox& mtxtEdit() const { return *active_; }

  // Lets pending events run, shows and focuses the editor, and gives its
  // caret in pixels of its client area.
  void GetCaretPosition(int32_t& x, int32_t& y);
  // The position of the first character of the 1-based line; -1 past the end.
  int32_t GetCharIndex(int32_t line);
  // One tab stop every n average characters; kept when the editor takes it.
  void SetTabStop(int16_t n);
  int16_t TabStopWidth() const { return tabStop_; }
  // Writes the text over as many characters as it has, from pos (0: the caret).
  void Insert(const std::string& text, int32_t pos = 0);
  // The width in twips of the text in the dialog's font.
  float GetTextWidth(const std::string& text);
  // The action keywords at the caret, as Shift+1 opens them.
  void PopupActions();
  // The 1-based line without its break; "" for a line that is not there.
  std::string LineText(int32_t line) const;
  // The 1-based line of the caret.
  int32_t CurrentLine() const;
  // The characters from 0-based start; the selection stays.
  std::string EditMid(int32_t start, int32_t length) const;
  // Replaces them, then puts back the selection's start and length.
  void setEditMid(int32_t start, int32_t length, const std::string& text);
  bool OneLineMode() const { return oneLine_; }
  void setOneLineMode(bool value);

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdExprBuilder_Click();
  void Timer1_Timer();

  std::shared_ptr<forms::TextBox> txtEdit, txtEditLine, txtToolTip;
  std::shared_ptr<forms::AeEntryBox> aeeEdit;
  std::shared_ptr<forms::Label> lblTestSize, lblDescription;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel, cmdExprBuilder;
  std::shared_ptr<forms::Timer> Timer1;

  // The word the last context analysis took; the completion's flags.
  const std::string& WordBuffer() const { return word_; }
  bool NumericEntry() const { return numeric_; }
  bool QuotePending() const { return quotePending_; }

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  void mtxtEdit_KeyDown(int16_t& keyCode, int16_t shift);
  void mtxtEdit_KeyPress(int16_t& keyAscii);
  void aeeEdit_GotFocus();
  void aeeEdit_LostFocus();
  void aeeEdit_KeyDown(int16_t& keyCode, int16_t shift);
  void aeeEdit_KeyPress(int16_t& keyAscii);

  // The usual pop-up point in twips: caret + 90 across, + 50 + the editor's top down.
  void PopupPoint(int32_t& x, int32_t& y);
  void ShowContextPopup();
  void ShowOffer(const CompletionOffer& offer);
  // Fills the entry box; names widen it to the widest name + 100 twips.
  void FillList(const std::vector<std::string>& items, bool names);
  void ShowPopupAt(int32_t x, int32_t y);
  void ShowToolTip(const std::string& text);
  void HideToolTip();
  void InsertAtCaret(const std::string& text);
  // Writes the entry box's text and a pending closing quote at the caret.
  void WriteEntry();
  // Empties and hides the entry box and gives the editor the focus, its
  // selection kept.
  void CloseEntry();
  // What leaving the entry box does: write, close, focus the editor.
  void LeaveEntry();
  void FocusEditor();
  void StartTimer();

  forms::TextBox* active_ = nullptr;
  bool oneLine_ = false;
  int16_t tabStop_ = 0;
  std::string word_;
  bool numeric_ = false;
  bool quotePending_ = false;
  bool leaving_ = false;
  DesignCompletionSource source_;
};

}  // namespace designer
