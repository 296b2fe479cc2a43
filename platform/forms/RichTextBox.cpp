/*
 * Holds the text as a vector of characters, each with its own style bits and look, and derives
 * plain text, RTF and runs from it. The selection is a start and a length counted in those
 * characters, so a CR LF pair takes two places. Typing, deleting and pasting all end in
 * setSelText, which replaces the selection using the insert style and look. Those two are picked
 * up from the neighbouring text whenever the caret is placed. Changes of text call Changed, then
 * Change, then selectionMoved, which reports the selection only if it differs from the last
 * report.
 */
#include "forms/RichTextBox.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"
#include "scripting/TextCodec.h"

namespace forms {

using automation::Variant;

namespace {

// Gives one string per character, so that an index into chars_ is also a selection position,
// whatever the character's length in bytes.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  size_t n = CharCount(text);
  out.reserve(n);
  for (size_t k = 0; k < n; ++k) out.push_back(CharMid(text, k, 1));
  return out;
}

// The rich-text form of one character.
std::string RtfChar(const std::string& c) {
  if (c == "\\" || c == "{" || c == "}") return "\\" + c;
  // The space ends the control word and is swallowed by the reader, so it adds no blank to the
  // text.
  if (c == "\t") return "\\tab ";
  if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) return c;
  std::string out;
  const std::string ansi = scripting::EncodeAnsi(c);
  // A character belongs to the code page when it survives the trip to ANSI and back unchanged.
  if (scripting::DecodeAnsi(ansi) != c) {
    // Outside the code page: its UTF-16 units as signed numbers, each with
    // the one "?" (\uc1) that a reader without \u shows.
    const uint32_t cp = scripting::FirstCodePoint(c);
    auto unit = [&](uint32_t u) { out += "\\u" + std::to_string(int16_t(uint16_t(u))) + "?"; };
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
    return out;
  }
  static const char* hex = "0123456789abcdef";
  // Each byte becomes two hex digits, high half first: 0xE9 gives \'e9.
  for (unsigned char b : ansi) {
    out += "\\'";
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// A letter or digit for the whole-word test: ASCII letters and digits, and
// every character from U+00C0 on but the signs U+00D7 and U+00F7.
bool IsWordChar(const std::string& c) {
  // Looks at the first UTF-8 byte, so c must not be empty. U+0080 to U+00BF start with 0xC2 and
  // fall below the limit; U+00C0 is the first to start with 0xC3.
  const auto b = static_cast<unsigned char>(c[0]);
  if (b < 0x80) return std::isalnum(b) != 0;
  return c != "\xC3\x97" && c != "\xC3\xB7" && b >= 0xC3;
}

}  // namespace

RichTextBox::RichTextBox() : Control("RichTextBox") { setDefaultColors(vbWindowText, vbWindowBackground); }

std::string RichTextBox::Text() const {
  std::string out;
  for (const Char& c : chars_) out += c.text;
  return out;
}

// New text starts plain, with the caret at 0 and nothing of the former insert style or look left.
void RichTextBox::setText(const std::string& v) {
  chars_.clear();
  for (std::string& c : Characters(v)) chars_.push_back({std::move(c), 0, {}});
  selStart_ = selLength_ = 0;
  insertStyle_ = 0;
  insertLook_ = {};
  Changed();
  Change();
  selectionMoved();
}

// Works in two passes. The first gathers fonts and colours, because the tables stand ahead of the
// text that refers to them by index; the second walks the characters and writes formatting only
// where it changes. Font 0 is the box's own, and colour 0 is the default.
std::string RichTextBox::TextRTF() const {
  // The fonts and colours the characters name, after the box's own.
  std::vector<std::string> fonts{FontName()};
  std::vector<int32_t> colors;
  for (const Char& c : chars_) {
    // An empty font name means the box's own, which is already entry 0.
    if (!c.look.font.empty() && std::find(fonts.begin(), fonts.end(), c.look.font) == fonts.end())
      fonts.push_back(c.look.font);
    if (c.look.color >= 0 && std::find(colors.begin(), colors.end(), c.look.color) == colors.end())
      colors.push_back(c.look.color);
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t k = 0; k < fonts.size(); ++k) out += "{\\f" + std::to_string(k) + "\\fnil " + fonts[k] + ";}";
  out += "}";
  if (!colors.empty()) {
    // The lone semicolon is the empty entry 0, the default colour; the gathered colours therefore
    // count from 1.
    out += "{\\colortbl ;";
    // Red is the lowest byte of a colour: 0x0000FF gives \red255\green0\blue0.
    for (int32_t c : colors)
      out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
    out += "}";
  }
  // RTF sizes are in half points, rounded: 8.25 points give 16.5 and become \fs17. A size of 0
  // stands for the box's own.
  const auto halfPoints = [&](float size) { return std::to_string(int((size > 0 ? size : FontSize()) * 2 + 0.5f)); };
  out += "\r\n\\viewkind4\\uc1\\pard\\f0\\fs" + halfPoints(0) + " ";
  uint8_t style = 0;
  Format look;
  bool paragraphStart = true;
  // One group restates what changed, and names every style that is on, as
  // the readers of the text take a style a group leaves out for off.
  auto restate = [&](uint8_t next, const Format& nextLook) {
    // Alignment belongs to the paragraph, so a change is written only ahead of its first
    // character.
    const bool align = paragraphStart && nextLook.align != look.align;
    paragraphStart = false;
    const bool other = align || nextLook.font != look.font || nextLook.size != look.size || nextLook.color != look.color;
    if (next == style && !other) return;
    // \pard clears the previous alignment and is enough by itself for left; 1 is right and 2 is
    // centred.
    if (align) out += nextLook.align == 2 ? "\\pard\\qc" : nextLook.align == 1 ? "\\pard\\qr" : "\\pard";
    if (nextLook.font != look.font) {
      const auto at = nextLook.font.empty() ? fonts.begin() : std::find(fonts.begin(), fonts.end(), nextLook.font);
      out += "\\f" + std::to_string(at - fonts.begin());
    }
    if (nextLook.size != look.size) out += "\\fs" + halfPoints(nextLook.size);
    if (nextLook.color != look.color) {
      const auto at = std::find(colors.begin(), colors.end(), nextLook.color);
      // The first gathered colour is \cf1, and a negative colour goes back to \cf0.
      out += "\\cf" + std::to_string(nextLook.color < 0 ? 0 : at - colors.begin() + 1);
    }
    static const struct {
      uint8_t flag;
      const char* on;
      const char* off;
    } words[] = {{kBold, "\\b", "\\b0"}, {kItalic, "\\i", "\\i0"}, {kUnderline, "\\ul", "\\ulnone"}};
    for (const auto& w : words) {
      // Going from bold to bold italic writes \b\i, repeating the bold; going from bold to plain
      // writes \b0.
      if (next & w.flag) out += w.on;
      else if (style & w.flag) out += w.off;
    }
    // Ends the last control word, so that a following letter or digit is not read as part of it.
    out += ' ';
    style = next;
    look = nextLook;
  };
  for (size_t k = 0; k < chars_.size(); ++k) {
    const std::string& c = chars_[k].text;
    // The LF of a CR LF pair writes the \par, so the CR is passed over and the break counts once.
    if (c == "\r" && k + 1 < chars_.size() && chars_[k + 1].text == "\n") continue;
    restate(chars_[k].style, chars_[k].look);
    if (c == "\r" || c == "\n") {
      out += "\\par\r\n";
      paragraphStart = true;
      continue;
    }
    out += RtfChar(c);
  }
  // Switches off whatever the last character left on before the closing \par.
  restate(0, {});
  out += "\\par\r\n}\r\n";
  return out;
}

// Collapses the selection to a caret, limited to the end of the text, and picks the look for text
// typed there. It reports nothing itself; the callers do so once the whole selection is set.
void RichTextBox::placeCaret(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  selStart_ = std::min(v, length());
  selLength_ = 0;
  // Typing continues the style of the character before the caret, or at the very start that of the
  // first character. Empty text keeps the style chosen so far.
  insertStyle_ = selStart_ > 0 ? chars_[size_t(selStart_) - 1].style : chars_.empty() ? insertStyle_ : chars_[0].style;
  if (!chars_.empty()) insertLook_ = chars_[size_t(selStart_ > 0 ? selStart_ - 1 : 0)].look;
  // At a paragraph's start the text typed goes into that paragraph.
  if (selStart_ > 0 && selStart_ < length() && chars_[size_t(selStart_) - 1].text == "\n")
    insertLook_.align = chars_[size_t(selStart_)].look.align;
}

void RichTextBox::setSelStart(int32_t v) {
  placeCaret(v);
  Changed();
  selectionMoved();
}

// Cuts the length at the end of the text. As setSelStart clears the length, the start has to be
// set first.
void RichTextBox::setSelLength(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  selLength_ = std::min(v, length() - selStart_);
  Changed();
  selectionMoved();
}

void RichTextBox::UserSelect(int32_t start, int32_t count) {
  // Tested before the caret moves, so that a negative count leaves the selection as it was.
  if (count < 0) automation::Raise(automation::errInvalidProperty);
  placeCaret(start);
  selLength_ = std::min(count, length() - selStart_);
  Changed();
  selectionMoved();
}

void RichTextBox::selectionMoved() {
  if (selStart_ == reportedStart_ && selLength_ == reportedLength_) return;
  // Stored before SelChange runs, so that a selection change made from within it is compared with
  // this position.
  reportedStart_ = selStart_, reportedLength_ = selLength_;
  SelChange();
}

std::string RichTextBox::SelText() const {
  std::string out;
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k) out += chars_[size_t(k)].text;
  return out;
}

// Replaces the selection and leaves the caret behind the new text. With "abcd", start 1 and length
// 2, setting "X" gives "aXd" and a start of 2. Setting "" simply deletes.
void RichTextBox::setSelText(const std::string& v) {
  auto at = chars_.begin() + selStart_;
  // erase returns the position to insert at; the iterator used before it is no longer valid.
  at = chars_.erase(at, at + selLength_);
  std::vector<Char> add;
  for (std::string& c : Characters(v)) add.push_back({std::move(c), insertStyle_, insertLook_});
  chars_.insert(at, add.begin(), add.end());
  selStart_ += int32_t(add.size());
  selLength_ = 0;
  Changed();
  Change();
  selectionMoved();
}

// Without a selection the answer is the style that typed text would get; otherwise every selected
// character must have the flag.
bool RichTextBox::Has(uint8_t flag) const {
  if (selLength_ == 0) return insertStyle_ & flag;
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k)
    if (!(chars_[size_t(k)].style & flag)) return false;
  return true;
}

// Compares the selected characters with the first one; the property table turns a mixed result
// into Null.
bool RichTextBox::Mixed(uint8_t flag) const {
  if (selLength_ == 0) return false;
  const bool first = chars_[size_t(selStart_)].style & flag;
  for (int32_t k = selStart_ + 1; k < selStart_ + selLength_; ++k)
    if (bool(chars_[size_t(k)].style & flag) != first) return true;
  return false;
}

// Searches the folded text by bytes and translates hits back to character positions. Returns -1
// and leaves the selection alone when nothing is found; a negative end means the end of the text.
int32_t RichTextBox::Find(const std::string& text, int32_t start, int32_t end, bool wholeWord) {
  if (text.empty() || start < 0) return -1;
  const int32_t last = end < 0 ? length() : std::min(end, length());
  // Folding keeps every character's byte length, so byte offsets of the
  // folded text are those of the text.
  std::string folded;
  std::vector<int32_t> charAt;  // the character each byte belongs to
  for (int32_t k = 0; k < length(); ++k) {
    folded += chars_[size_t(k)].text;
    charAt.insert(charAt.end(), chars_[size_t(k)].text.size(), k);
  }
  folded = automation::LCase(folded);
  const std::string needle = automation::LCase(text);
  // A hit must begin and end on character borders; the end of the text counts as one.
  auto startsChar = [&](size_t at) { return at == 0 || at == charAt.size() || charAt[at] != charAt[at - 1]; };
  size_t from = 0;
  while (from < charAt.size() && charAt[from] < start) ++from;
  for (size_t at = folded.find(needle, from); at != std::string::npos; at = folded.find(needle, at + 1)) {
    if (!startsChar(at) || !startsChar(at + needle.size())) continue;
    const int32_t hit = charAt[at];
    // For "aéb" charAt is 0, 1, 1, 2. Searching "éb" hits byte 1, and its last byte 3 belongs to
    // character 2, so the hit is 1 and the count 2.
    const int32_t count = charAt[at + needle.size() - 1] - hit + 1;
    // A match has to end within the range, and later ones end further on, so the search can stop.
    if (hit + count > last) break;
    // Only the characters just outside the match are tested; the text's edges count as word
    // borders.
    if (wholeWord && ((hit > 0 && IsWordChar(chars_[size_t(hit) - 1].text)) ||
                      (hit + count < length() && IsWordChar(chars_[size_t(hit + count)].text))))
      continue;
    UserSelect(hit, count);
    return hit;
  }
  return -1;
}

// The insert style changes along with the selection, so a style switched on at a bare caret
// applies to what is typed next.
void RichTextBox::SetStyle(uint8_t flag, bool on) {
  auto apply = [&](uint8_t& s) { s = on ? uint8_t(s | flag) : uint8_t(s & ~flag); };
  apply(insertStyle_);
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k) apply(chars_[size_t(k)].style);
  Changed();
}

std::vector<RichTextBox::Run> RichTextBox::Runs() const {
  std::vector<Run> out;
  for (size_t k = 0; k < chars_.size(); ++k) {
    const uint8_t style = chars_[k].style;
    const Format& look = chars_[k].look;
    // The first character always opens a run, which keeps the k - 1 lookups in range and gives
    // out.back() an element.
    if (k == 0 || style != chars_[k - 1].style || !(look == chars_[k - 1].look))
      out.push_back({"", (style & kBold) != 0, (style & kItalic) != 0, (style & kUnderline) != 0, look.font, look.size,
                     look.color, look.align});
    out.back().text += chars_[k].text;
  }
  return out;
}

template <class F>
void RichTextBox::SetLook(F set) {
  set(insertLook_);
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k) set(chars_[size_t(k)].look);
  Changed();
}

void RichTextBox::setSelFontName(const std::string& v) {
  // The box's own font is stored as an empty name, so that these characters follow a later change
  // of FontName.
  SetLook([&](Format& f) { f.font = v == FontName() ? std::string() : v; });
}

void RichTextBox::setSelFontSize(float v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  SetLook([&](Format& f) { f.size = v; });
}

void RichTextBox::setSelColor(int32_t v) {
  // Any negative value means the default colour; others keep only their three colour bytes.
  SetLook([&](Format& f) { f.color = v < 0 ? -1 : (v & 0xFFFFFF); });
}

// Only an LF ends a paragraph here, so the result is 0 or the place just after an LF.
int32_t RichTextBox::ParagraphStart(int32_t at) const {
  while (at > 0 && chars_[size_t(at) - 1].text != "\n") --at;
  return at;
}

// Returns the place after the paragraph's LF, which makes the line break part of the paragraph, or
// the end of the text.
int32_t RichTextBox::ParagraphEnd(int32_t at) const {
  while (at < length() && chars_[size_t(at)].text != "\n") ++at;
  return std::min(at + 1, length());
}

void RichTextBox::setSelAlignment(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  insertLook_.align = v;
  // Measured from the last selected character: in "ab\r\ncd" a selection of the first four ends at
  // the LF, so the second paragraph keeps its alignment.
  const int32_t end = ParagraphEnd(selStart_ + std::max(0, selLength_ - 1));
  for (int32_t k = ParagraphStart(selStart_); k < end; ++k) chars_[size_t(k)].look.align = v;
  Changed();
}

// Bullets are ordinary characters at the paragraph's start, and only the paragraph where the
// selection starts is examined.
bool RichTextBox::SelBullet() const {
  const std::vector<std::string> mark = Characters(kBulletMark);
  const int32_t at = ParagraphStart(selStart_);
  if (at + int32_t(mark.size()) > length()) return false;
  for (size_t k = 0; k < mark.size(); ++k)
    if (chars_[size_t(at) + k].text != mark[k]) return false;
  return true;
}

// Adds or removes the mark in each paragraph the selection touches, leaving those already in the
// wanted state. Working from the last back to the first keeps the positions of the paragraphs
// still to come valid.
void RichTextBox::setSelBullet(bool v) {
  const std::vector<std::string> mark = Characters(kBulletMark);
  const int32_t n = int32_t(mark.size());
  int32_t start = selStart_, end = selStart_ + selLength_;
  // The paragraphs from the last one the selection touches back to the first.
  for (int32_t at = ParagraphStart(std::max(start, end - 1));; at = ParagraphStart(at - 1)) {
    bool marked = at + n <= length();
    for (int32_t k = 0; marked && k < n; ++k) marked = chars_[size_t(at + k)].text == mark[size_t(k)];
    if (v && !marked) {
      // The mark takes the look of the paragraph's first character, or the insert look at the end
      // of the text.
      const Char like = at < length() ? chars_[size_t(at)] : Char{"", insertStyle_, insertLook_};
      // Inserted last character first at the same place, so the mark ends up in reading order.
      for (int32_t k = n - 1; k >= 0; --k) chars_.insert(chars_.begin() + at, Char{mark[size_t(k)], like.style, like.look});
      if (start >= at) start += n;
      if (end >= at) end += n;
    } else if (!v && marked) {
      chars_.erase(chars_.begin() + at, chars_.begin() + at + n);
      // A start inside the removed mark falls back to the paragraph's start; one behind it moves
      // left by the mark's length.
      start = start >= at + n ? start - n : std::min(start, at);
      end = end >= at + n ? end - n : std::min(end, at);
    }
    if (at == 0 || at <= ParagraphStart(selStart_)) break;
  }
  selStart_ = start;
  selLength_ = std::max(0, end - start);
  Changed();
  Change();
  selectionMoved();
}

// Accepts positions outside the text, as Backspace near the start asks about a negative one.
bool RichTextBox::IsLineBreak(int32_t at) const {
  return at >= 0 && at + 1 < length() && chars_[size_t(at)].text == "\r" && chars_[size_t(at) + 1].text == "\n";
}

void RichTextBox::Remove(int32_t at, int32_t count) {
  selStart_ = at;
  selLength_ = count;
  setSelText("");
}

// Acts on the key code the base class hands back, not on the one passed in.
int16_t RichTextBox::UserKeyDown(int16_t keyCode, int16_t shift) {
  keyCode = Control::UserKeyDown(keyCode, shift);
  if (keyCode == vbKeyDelete) {
    if (selLength_) Remove(selStart_, selLength_);
    else if (selStart_ < length()) Remove(selStart_, IsLineBreak(selStart_) ? 2 : 1);
  } else if (shift & vbCtrlMask) {
    if (keyCode == 'B') setSelBold(!SelBold());
    else if (keyCode == 'I') setSelItalic(!SelItalic());
    else if (keyCode == 'U') setSelUnderline(!SelUnderline());
  }
  return keyCode;
}

int16_t RichTextBox::UserKeyPress(int16_t keyAscii) {
  keyAscii = Control::UserKeyPress(keyAscii);
  if (keyAscii == vbKeyBack) {
    if (selLength_) Remove(selStart_, selLength_);
    else if (selStart_ > 0) {
      // With the caret right after a CR LF, both characters go; at position 1 the test sees -1 and
      // one character goes.
      int32_t n = IsLineBreak(selStart_ - 2) ? 2 : 1;
      Remove(selStart_ - n, n);
    }
  } else if (keyAscii == vbKeyReturn) {
    setSelText("\r\n");
  } else if (keyAscii >= 32 && keyAscii < 256) {
    setSelText(KeyChar(keyAscii));
  }
  return keyAscii;
}

// What arrives as a key code takes the full key press path; other characters are inserted
// directly, without a key press.
void RichTextBox::UserType(const std::string& text) {
  if (!Enabled()) return;
  ForEachTyped(
      text, [this](int16_t k) { UserKeyPress(k); }, [this](const std::string& ch) { setSelText(ch); });
}

const automation::MemberTable& RichTextBox::Members() const {
  using automation::CBool;
  using automation::CLng;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<RichTextBox>()
          .inherit(Control::Members())
          .prop(
              "Text", 0, [](RichTextBox& c) { return c.Text(); },
              [](RichTextBox& c, const Variant& v) { c.setText(CStr(v)); })
          .readonly("TextRTF", 1, [](RichTextBox& c) { return c.TextRTF(); })
          .prop(
              "SelStart", 2, [](RichTextBox& c) { return c.SelStart(); },
              [](RichTextBox& c, const Variant& v) { c.setSelStart(CLng(v)); })
          .prop(
              "SelLength", 3, [](RichTextBox& c) { return c.SelLength(); },
              [](RichTextBox& c, const Variant& v) { c.setSelLength(CLng(v)); })
          .prop(
              "SelText", 4, [](RichTextBox& c) { return c.SelText(); },
              [](RichTextBox& c, const Variant& v) { c.setSelText(CStr(v)); })
          .prop(
              "SelBold", 5, [](RichTextBox& c) { return c.SelBoldMixed() ? Variant::Null() : Variant(c.SelBold()); },
              [](RichTextBox& c, const Variant& v) { c.setSelBold(CBool(v)); })
          .prop(
              "SelItalic", 6,
              [](RichTextBox& c) { return c.SelItalicMixed() ? Variant::Null() : Variant(c.SelItalic()); },
              [](RichTextBox& c, const Variant& v) { c.setSelItalic(CBool(v)); })
          .prop(
              "SelUnderline", 7,
              [](RichTextBox& c) { return c.SelUnderlineMixed() ? Variant::Null() : Variant(c.SelUnderline()); },
              [](RichTextBox& c, const Variant& v) { c.setSelUnderline(CBool(v)); })
          .function("Find", 8,
                    [](RichTextBox& c, automation::Args& a) {
                      // An omitted start searches from 0 and an omitted end to the end of the
                      // text; bit 2 of the options asks for whole words.
                      const Variant start = automation::OptArg(a, 1), end = automation::OptArg(a, 2);
                      const Variant options = automation::OptArg(a, 3);
                      return c.Find(CStr(automation::Arg(a, 0)), start.IsEmpty() ? 0 : CLng(start),
                                    end.IsEmpty() ? -1 : CLng(end), !options.IsEmpty() && (CLng(options) & 2) != 0);
                    })
          .build();
  return table;
}

}  // namespace forms
