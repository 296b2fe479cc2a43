// The rich text box: text whose characters carry bold, italic and underline,
// a selection, and the document as rich text. New text takes the style of
// the insertion point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class RichTextBox : public Control {
 public:
  RichTextBox();

  // The plain text. Setting it drops every style and puts the caret at the start.
  std::string Text() const;
  void setText(const std::string& v);
  // The document as rich text: a font table, then the text with its style
  // restated at every change, "\par" at each line break.
  std::string TextRTF() const;

  // Selection in characters; a negative value raises 380, both are cut to the text.
  int32_t SelStart() const { return selStart_; }
  void setSelStart(int32_t v);
  int32_t SelLength() const { return selLength_; }
  void setSelLength(int32_t v);
  std::string SelText() const;
  // Replaces the selection by text in the insertion style; the caret ends after it.
  void setSelText(const std::string& v);

  // With an empty selection the insertion style; otherwise whether every
  // selected character has the style. Setting changes both. By name the
  // getters give Null for a mixed selection.
  bool SelBold() const { return Has(kBold); }
  void setSelBold(bool v) { SetStyle(kBold, v); }
  bool SelItalic() const { return Has(kItalic); }
  void setSelItalic(bool v) { SetStyle(kItalic, v); }
  bool SelUnderline() const { return Has(kUnderline); }
  void setSelUnderline(bool v) { SetStyle(kUnderline, v); }
  // The selection is partly styled: the attribute has no single value.
  bool SelBoldMixed() const { return Mixed(kBold); }
  bool SelItalicMixed() const { return Mixed(kItalic); }
  bool SelUnderlineMixed() const { return Mixed(kUnderline); }

  // Searches from start (0-based) up to end (-1: the end of the text)
  // without regard to case; with wholeWord only an occurrence with no
  // letter or digit on either side counts. Selects the hit and gives its
  // 0-based position, or -1 with the selection left as it was. An empty
  // text finds nothing.
  int32_t Find(const std::string& text, int32_t start = 0, int32_t end = -1, bool wholeWord = false);

  // The text in runs of one style, in order.
  struct Run {
    std::string text;
    bool bold = false, italic = false, underline = false;
  };
  std::vector<Run> Runs() const;

  // Selects length characters from start in one step (as a person does).
  void UserSelect(int32_t start, int32_t length);

  automation::Event<> Change;
  // The caret or the selection moved, by code, by typing or by a person.
  automation::Event<> SelChange;

  // Typing. KeyDown may swallow Delete and Ctrl+B, Ctrl+I, Ctrl+U, which
  // switch a style of the selection; KeyPress may swallow or change a
  // character, Backspace or Return (a line break). A line break is removed whole.
  int16_t UserKeyDown(int16_t keyCode, int16_t shift) override;
  int16_t UserKeyPress(int16_t keyAscii) override;
  // Text typed or pasted by a person, character by character.
  void UserType(const std::string& text);

  const automation::MemberTable& Members() const override;

 private:
  enum : uint8_t { kBold = 1, kItalic = 2, kUnderline = 4 };
  struct Char {
    std::string text;  // one character, UTF-8
    uint8_t style = 0;
  };
  bool Has(uint8_t flag) const;
  bool Mixed(uint8_t flag) const;
  bool IsLineBreak(int32_t at) const;  // CR LF starts at the position
  void Remove(int32_t at, int32_t count);
  void SetStyle(uint8_t flag, bool on);
  int32_t length() const { return int32_t(chars_.size()); }
  // Raises SelChange when the selection is not the one last reported.
  void selectionMoved();
  void placeCaret(int32_t v);
  std::vector<Char> chars_;
  int32_t selStart_ = 0, selLength_ = 0;
  int32_t reportedStart_ = 0, reportedLength_ = 0;
  uint8_t insertStyle_ = 0;
};

}  // namespace forms
