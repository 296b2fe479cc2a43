/*
 * Holds the text and its settings in t_, with the selection beside it as a start, a length and an
 * anchor, all counted in characters and not bytes. Typed keys pass through the Control handlers
 * first, then move the selection or call edit, which replaces the selection, fills the undo buffer
 * and hands the new text to setTextValue. That method raises Change, and only for a text that
 * differs. The line methods find line breaks afresh from the text on each call, so there is no
 * line table to keep in step.
 */
#include "forms/TextBox.h"

#include <algorithm>
#include <vector>

#include "automation/Error.h"
#include "forms/ControlView.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"

namespace forms {

using automation::Variant;

TextBox::TextBox() : Control("TextBox") { setDefaultColors(vbWindowText, vbWindowBackground); }

int32_t TextBox::length() const { return int32_t(CharCount(t_.text)); }

void TextBox::setTextValue(std::string v) {
  if (v == t_.text) return;
  t_.text = std::move(v);
  Changed();
  Change();
}

void TextBox::setText(std::string v) {
  hasUndo_ = false;
  // The old positions may lie past the end of the new text, so they are reset before setTextValue
  // raises Change and a handler can read them.
  selStart_ = selLength_ = anchor_ = 0;
  if (v == t_.text) {
    // The same text again still moves the caret and drops the undo, so Changed is called, but
    // Change is not raised.
    Changed();
    return;
  }
  setTextValue(std::move(v));
}

void TextBox::setMultiLine(bool v) { Assign(t_.multiLine, v); }
void TextBox::setMaxLength(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(t_.maxLength, v);
}
void TextBox::setLocked(bool v) { Assign(t_.locked, v); }
void TextBox::setPasswordChar(std::string v) {
  if (CharCount(v) > 1) v = CharMid(v, 0, 1);
  Assign(t_.passwordChar, std::move(v));
}
void TextBox::setAlignment(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  Assign(t_.alignment, v);
}
void TextBox::setScrollBars(int16_t v) {
  if (v < 0 || v > 3) automation::Raise(automation::errInvalidProperty);
  Assign(t_.scrollBars, v);
}
void TextBox::setBorderStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(t_.borderStyle, v);
}

void TextBox::setSelStart(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  // Moving the start also drops the selection, so code that sets both must set SelStart before
  // SelLength.
  selStart_ = anchor_ = std::min(v, length());
  selLength_ = 0;
  Changed();
}

void TextBox::setSelLength(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  // Keeps selStart_ + selLength_ within the text: in "hello" with start 3, a length of 10 becomes
  // 2.
  selLength_ = std::min(v, length() - selStart_);
  anchor_ = selStart_;
  Changed();
}

std::string TextBox::SelText() const { return CharMid(t_.text, size_t(selStart_), size_t(selLength_)); }

// Passing false leaves MaxLength out of account; Locked is not looked at either, as only the key
// handlers test it.
void TextBox::setSelText(const std::string& v) { edit(v, false); }

// Replaces the selection by insert and keeps the old text for Undo.
void TextBox::edit(const std::string& insert, bool typed) {
  std::string add = insert;
  if (typed && t_.maxLength > 0) {
    // The selected characters are about to go, so they count as free: with a limit of 5, "abcd"
    // and one character selected, room is 5 - (4 - 1) = 2, and typing "xyz" inserts "xy".
    int32_t room = t_.maxLength - (length() - selLength_);
    if (room <= 0) {
      if (selLength_ == 0 || add.empty()) return;
      add.clear();
    } else if (int32_t(CharCount(add)) > room) {
      add = CharMid(add, 0, size_t(room));
    }
  }
  std::string before = t_.text;
  // The selection is in characters but substr cuts by bytes, so both ends are converted; otherwise
  // a cut could fall inside a multi-byte character.
  size_t b = ByteOffset(before, size_t(selStart_));
  size_t e = ByteOffset(before, size_t(selStart_ + selLength_));
  std::string next = before.substr(0, b) + add + before.substr(e);
  // An edit that changes nothing must not overwrite the undo buffer with the current text.
  if (next == before) return;
  undoText_ = before;
  undoSelStart_ = selStart_;
  hasUndo_ = true;
  // The caret moves before setTextValue, so a Change handler already sees it after the inserted
  // text.
  selStart_ = anchor_ = selStart_ + int32_t(CharCount(add));
  selLength_ = 0;
  setTextValue(std::move(next));
}

namespace {

// The 0-based character positions where each line starts, and the text's length.
std::vector<int32_t> LineStarts(const std::string& text, int32_t& length) {
  // The first line starts at 0 even in an empty text, so there is at least one entry. "ab\ncd"
  // gives {0, 3} and length 5; "ab\n" gives {0, 3} too, with an empty last line.
  std::vector<int32_t> starts{0};
  int32_t pos = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if ((ch & 0xC0) == 0x80) continue;  // continuation byte of a character
    ++pos;
    if (ch == '\n') starts.push_back(pos);
  }
  length = pos;
  return starts;
}

}  // namespace

int32_t TextBox::LineCount() const {
  if (!t_.multiLine) return 1;
  int32_t len = 0;
  return int32_t(LineStarts(t_.text, len).size());
}

int32_t TextBox::LineFromChar(int32_t charIndex) const {
  if (charIndex < 0) charIndex = selStart_;
  if (!t_.multiLine) return 0;
  int32_t len = 0;
  const auto starts = LineStarts(t_.text, len);
  auto it = std::upper_bound(starts.begin(), starts.end(), std::min(charIndex, len));
  return int32_t(it - starts.begin()) - 1;
}

int32_t TextBox::LineIndex(int32_t line) const {
  if (line < 0) line = LineFromChar(-1);
  if (!t_.multiLine) return line == 0 ? 0 : -1;
  int32_t len = 0;
  const auto starts = LineStarts(t_.text, len);
  return line < int32_t(starts.size()) ? starts[size_t(line)] : -1;
}

std::string TextBox::GetLine(int32_t line) const {
  if (line < 0) return {};
  if (!t_.multiLine) {
    if (line != 0) return {};
    return t_.text;
  }
  int32_t len = 0;
  const auto starts = LineStarts(t_.text, len);
  if (line >= int32_t(starts.size())) return {};
  const int32_t from = starts[size_t(line)];
  const int32_t to = line + 1 < int32_t(starts.size()) ? starts[size_t(line) + 1] - 1 : len;  // before its LF
  std::string text = CharMid(t_.text, size_t(from), size_t(to - from));
  if (!text.empty() && text.back() == '\r' && line + 1 < int32_t(starts.size())) text.pop_back();
  return text;
}

int32_t TextBox::LineLength(int32_t charIndex) const { return int32_t(CharCount(GetLine(LineFromChar(charIndex)))); }

bool TextBox::SetTabStops(int16_t n) {
  if (n < 1) return false;
  Assign(t_.tabStops, n);
  return true;
}

void TextBox::CaretPosition(int32_t& x, int32_t& y) const {
  if (View() && View()->CaretPosition(x, y)) return;
  const gdi::Font font = ToGdiFont(Font()->Spec());
  const int32_t line = LineFromChar(selStart_);
  const int32_t column = selStart_ - std::max(0, LineIndex(line));
  const std::string left = CharMid(GetLine(line), 0, size_t(column));
  const int32_t tab = std::max(1, Metrics().AverageCharWidth(font) * t_.tabStops);
  x = 0;
  size_t done = 0;
  for (size_t i = 0; i <= left.size(); ++i) {
    // The end of the string closes the last run just as a tab does, so each stretch between tabs
    // is measured whole.
    if (i == left.size() || left[i] == '\t') {
      x += Metrics().Width(font, std::string_view(left).substr(done, i - done));
      // Goes to the next stop strictly to the right: with stops every 40 pixels, x 13 becomes 40
      // and x 40 becomes 80.
      if (i < left.size()) x = (x / tab + 1) * tab;
      done = i + 1;
    }
  }
  x += 1;
  y = 1 + line * Metrics().Height(font);
}

void TextBox::Undo() {
  if (!hasUndo_) return;
  std::string current = t_.text;
  int32_t start = undoSelStart_;
  setTextValue(undoText_);
  // The replaced text becomes the new undo text and hasUndo_ stays set, which is how a second Undo
  // brings the edit back.
  undoText_ = std::move(current);
  selStart_ = anchor_ = std::min(start, length());
  selLength_ = 0;
  Changed();
}

int16_t TextBox::UserKeyDown(int16_t keyCode, int16_t shift) {
  keyCode = Control::UserKeyDown(keyCode, shift);
  if (!keyCode) return 0;
  // The caret is the end opposite the anchor. With anchor 5 and a selection from 3 to 5 it is 3,
  // so Shift+Left goes on to 2 instead of shrinking the selection.
  int32_t caret = selStart_ == anchor_ ? selStart_ + selLength_ : selStart_;
  auto moveTo = [&](int32_t pos) {
    pos = std::clamp(pos, 0, length());
    if (shift & vbShiftMask) {
      selStart_ = std::min(anchor_, pos);
      selLength_ = std::abs(pos - anchor_);
    } else {
      selStart_ = anchor_ = pos;
      selLength_ = 0;
    }
    Changed();
  };
  switch (keyCode) {
    case vbKeyLeft:
      // Without Shift, an arrow key on a selection only collapses it to the edge on that side; the
      // caret does not step further.
      if (!(shift & vbShiftMask) && selLength_) moveTo(selStart_);
      else moveTo(caret - 1);
      break;
    case vbKeyRight:
      if (!(shift & vbShiftMask) && selLength_) moveTo(selStart_ + selLength_);
      else moveTo(caret + 1);
      break;
    // In a multi-line box Home, End, Up and Down work within the lines, as
    // in any editor; Ctrl+Home and Ctrl+End go to the ends of the text.
    case vbKeyHome:
      if (t_.multiLine && !(shift & vbCtrlMask)) moveTo(LineIndex(LineFromChar(caret)));
      else moveTo(0);
      break;
    case vbKeyEnd:
      if (t_.multiLine && !(shift & vbCtrlMask)) {
        const int32_t line = LineFromChar(caret);
        // GetLine leaves the break out, so End stops before the CR LF and not on the next line.
        moveTo(LineIndex(line) + int32_t(CharCount(GetLine(line))));
      } else {
        moveTo(length());
      }
      break;
    case vbKeyUp:
    case vbKeyDown: {
      if (!t_.multiLine) break;
      const int32_t line = LineFromChar(caret), to = line + (keyCode == vbKeyUp ? -1 : 1);
      if (to < 0 || to >= LineCount()) break;
      const int32_t column = caret - LineIndex(line);
      // A column beyond the target line is cut to its end: from column 8, a line of 3 characters
      // puts the caret at column 3.
      moveTo(LineIndex(to) + std::min(column, int32_t(CharCount(GetLine(to)))));
      break;
    }
    case vbKeyDelete:
      if (t_.locked) break;
      // With no selection, the next character is selected so that deleting is an ordinary
      // replacement in edit. At the end of the text nothing is selected and edit returns
      // unchanged.
      if (selLength_ == 0 && selStart_ < length()) selLength_ = 1;
      edit("", true);
      break;
    case vbKeyZ:
      if ((shift & vbCtrlMask) && !t_.locked) Undo();
      break;
    default: break;
  }
  return keyCode;
}

int16_t TextBox::UserKeyPress(int16_t keyAscii) {
  keyAscii = Control::UserKeyPress(keyAscii);
  // The base handler may have changed the key or set it to 0, so its result decides what is
  // inserted, not the key that came in.
  if (!keyAscii || t_.locked) return keyAscii;
  if (keyAscii == vbKeyBack) {
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    edit("", true);
  } else if (keyAscii == vbKeyReturn) {
    if (t_.multiLine) edit("\r\n", true);
  } else if (keyAscii == vbKeyTab) {
    // a tab moves the focus in a text box, unless the box takes it
    if (t_.multiLine && t_.acceptsTab) edit("\t", true);
  } else if (keyAscii >= 32 && keyAscii < 256) {
    edit(KeyChar(keyAscii), true);
  }
  return keyAscii;
}

void TextBox::UserType(const std::string& text) {
  if (!Enabled()) return;
  ForEachTyped(
      text, [this](int16_t k) { UserKeyPress(k); },
      [this](const std::string& ch) {
        if (!t_.locked) edit(ch, true);  // beyond Latin-1: no key code to pass
      });
}

void TextBox::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // The text is part of State and is copied with the settings, so the selection and undo of the
  // former text are cleared below. Another control type makes the cast throw std::bad_cast.
  t_ = dynamic_cast<const TextBox&>(other).t_;
  selStart_ = selLength_ = anchor_ = 0;
  hasUndo_ = false;
  Changed();
}

const automation::MemberTable& TextBox::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<TextBox>()
          .inherit(Control::Members())
          .prop(
              "Text", 0, [](TextBox& c) { return c.Text(); }, [](TextBox& c, const Variant& v) { c.setText(CStr(v)); })
          .prop(
              "SelStart", 1, [](TextBox& c) { return c.SelStart(); },
              [](TextBox& c, const Variant& v) { c.setSelStart(CLng(v)); })
          .prop(
              "SelLength", 2, [](TextBox& c) { return c.SelLength(); },
              [](TextBox& c, const Variant& v) { c.setSelLength(CLng(v)); })
          .prop(
              "SelText", 3, [](TextBox& c) { return c.SelText(); },
              [](TextBox& c, const Variant& v) { c.setSelText(CStr(v)); })
          .prop(
              "MaxLength", 4, [](TextBox& c) { return c.MaxLength(); },
              [](TextBox& c, const Variant& v) { c.setMaxLength(CLng(v)); })
          .prop(
              "Locked", 5, [](TextBox& c) { return c.Locked(); },
              [](TextBox& c, const Variant& v) { c.setLocked(CBool(v)); })
          .prop(
              "MultiLine", 6, [](TextBox& c) { return c.MultiLine(); },
              [](TextBox& c, const Variant& v) { c.setMultiLine(CBool(v)); })
          .prop(
              "PasswordChar", 7, [](TextBox& c) { return c.PasswordChar(); },
              [](TextBox& c, const Variant& v) { c.setPasswordChar(CStr(v)); })
          .prop(
              "Alignment", 8, [](TextBox& c) { return c.Alignment(); },
              [](TextBox& c, const Variant& v) { c.setAlignment(CInt(v)); })
          .sub("Undo", 9, [](TextBox& c, automation::Args&) { c.Undo(); })
          .build();
  return table;
}

}  // namespace forms
