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

  // The face, the size in points and the colour (an OLE colour) of the
  // selection's first character, or with an empty selection of the text
  // typed next; "", 0 and -1 stand for the box's own font, size and text
  // colour. Setting changes the selection and the text typed next.
  std::string SelFontName() const { return Look().font; }
  void setSelFontName(const std::string& v);
  float SelFontSize() const { return Look().size; }
  void setSelFontSize(float v);
  int32_t SelColor() const { return Look().color; }
  void setSelColor(int32_t v);
  // The alignment of the paragraphs the selection touches (rtfLeft 0,
  // rtfRight 1, rtfCenter 2, as the first of them has it); setting it
  // aligns every one of them and the text typed next. Other values raise 380.
  int16_t SelAlignment() const { return Look().align; }
  void setSelAlignment(int16_t v);
  // Whether the first paragraph the selection touches begins with a bullet
  // (a bullet sign and a blank, which the text keeps); setting it puts one at
  // the start of every paragraph the selection touches that has none, or
  // takes them away.
  bool SelBullet() const;
  void setSelBullet(bool v);
  static constexpr const char* kBulletMark = "\xE2\x80\xA2 ";

  // Searches from start (0-based) up to end (-1: the end of the text)
  // without regard to case; with wholeWord only an occurrence with no
  // letter or digit on either side counts. Selects the hit and gives its
  // 0-based position, or -1 with the selection left as it was. An empty
  // text finds nothing.
  int32_t Find(const std::string& text, int32_t start = 0, int32_t end = -1, bool wholeWord = false);

  // The text in runs of one style, in order; a line break ends a run, and
  // align is that of the run's paragraph.
  struct Run {
    std::string text;
    bool bold = false, italic = false, underline = false;
    std::string font;
    float size = 0;
    int32_t color = -1;
    int16_t align = 0;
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
  // What a character carries besides bold, italic and underline.
  struct Format {
    std::string font;
    float size = 0;
    int32_t color = -1;
    int16_t align = 0;  // of the character's paragraph
    friend bool operator==(const Format&, const Format&) = default;
  };
  struct Char {
    std::string text;  // one character, UTF-8
    uint8_t style = 0;
    Format look;
  };
  // The format of the selection's first character, or of the text typed next.
  const Format& Look() const {
    return selLength_ > 0 ? chars_[size_t(selStart_)].look : insertLook_;
  }
  // Sets a format field of the selection and of the text typed next.
  template <class F>
  void SetLook(F set);
  // The first character of the paragraph that holds position at, and the
  // position after the paragraph's end (its line break included).
  int32_t ParagraphStart(int32_t at) const;
  int32_t ParagraphEnd(int32_t at) const;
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
  Format insertLook_;
};

}  // namespace forms
