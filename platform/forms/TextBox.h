// The standard text box, single or multi-line: text, selection, a one-step
// undo buffer, and the key events that may swallow a key. A new Text, from
// code or from typing, raises Change.
#pragma once

#include "forms/Control.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox();
  const std::string& Text() const { return t_.text; }
  // Puts the caret at the start and empties the undo buffer.
  void setText(std::string v);
  bool MultiLine() const { return t_.multiLine; }
  void setMultiLine(bool v);
  // Characters a person may type; 0 no limit.
  int32_t MaxLength() const { return t_.maxLength; }
  void setMaxLength(int32_t v);
  bool Locked() const { return t_.locked; }
  void setLocked(bool v);
  const std::string& PasswordChar() const { return t_.passwordChar; }
  void setPasswordChar(std::string v);
  // 0 left, 1 right, 2 centre.
  int16_t Alignment() const { return t_.alignment; }
  void setAlignment(int16_t v);
  // 0 none, 1 horizontal, 2 vertical, 3 both.
  int16_t ScrollBars() const { return t_.scrollBars; }
  void setScrollBars(int16_t v);
  int16_t BorderStyle() const { return t_.borderStyle; }
  void setBorderStyle(int16_t v);

  // Selection in characters. A negative start or length raises 380; both
  // are cut to the text.
  int32_t SelStart() const { return selStart_; }
  void setSelStart(int32_t v);
  int32_t SelLength() const { return selLength_; }
  void setSelLength(int32_t v);
  std::string SelText() const;
  // Replaces the selection; the caret ends after the new text.
  void setSelText(const std::string& v);

  // Lines of a multi-line box, as the edit messages count them: 0-based,
  // split at line feeds (a carriage return before one ends the line too).
  // A single-line box is one line. Positions are in characters.
  // The position of the first character of the line (-1 the caret's line);
  // -1 past the last line.
  int32_t LineIndex(int32_t line = -1) const;
  // The length of the line holding the character position (-1 the caret's).
  int32_t LineLength(int32_t charIndex = -1) const;
  // The line's text without its break; "" past the last line.
  std::string GetLine(int32_t line) const;
  // The 0-based line holding the character position; -1 the caret's line.
  int32_t LineFromChar(int32_t charIndex = -1) const;
  int32_t LineCount() const;
  // One tab stop every n average characters; False (and nothing kept) for
  // n below 1.
  bool SetTabStops(int16_t n);
  int16_t TabStops() const { return t_.tabStops; }
  // A multi-line box that takes TAB as a character (an indent) instead of
  // moving the focus; Ctrl+Tab still moves it.
  bool AcceptsTab() const { return t_.acceptsTab; }
  void setAcceptsTab(bool v) { Assign(t_.acceptsTab, v); }
  // The caret in pixels of the box's client area: the window's caret when
  // the box is shown, else measured with the text metric (lines from the top).
  void CaretPosition(int32_t& x, int32_t& y) const;

  bool CanUndo() const { return hasUndo_; }
  // Puts back the text before the last edit (an undo undoes itself).
  void Undo();
  // Forgets the last edit, so Undo does nothing.
  void EmptyUndo() { hasUndo_ = false; }

  automation::Event<> Change;

  // Typing: KeyDown may swallow editing keys (Delete, arrows, Home, End,
  // Ctrl+Z), KeyPress may swallow or change a character.
  int16_t UserKeyDown(int16_t keyCode, int16_t shift) override;
  int16_t UserKeyPress(int16_t keyAscii) override;
  // Text typed or pasted by a person, character by character.
  void UserType(const std::string& text);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void edit(const std::string& insert, bool typed);
  void setTextValue(std::string v);
  int32_t length() const;
  struct State {
    std::string text;
    bool multiLine = false;
    int32_t maxLength = 0;
    bool locked = false;
    std::string passwordChar;
    int16_t alignment = 0;
    int16_t scrollBars = 0;
    int16_t borderStyle = 1;
    int16_t tabStops = 8;
    bool acceptsTab = false;
  } t_;
  int32_t selStart_ = 0, selLength_ = 0;
  int32_t anchor_ = 0;  // the fixed end of a selection made with Shift
  bool hasUndo_ = false;
  std::string undoText_;
  int32_t undoSelStart_ = 0;
};

}  // namespace forms
