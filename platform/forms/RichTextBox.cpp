#include "forms/RichTextBox.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"
#include "scripting/TextCodec.h"

namespace forms {

using automation::Variant;

namespace {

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
  if (c == "\t") return "\\tab ";
  if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) return c;
  std::string out;
  const std::string ansi = scripting::EncodeAnsi(c);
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

void RichTextBox::setText(const std::string& v) {
  chars_.clear();
  for (std::string& c : Characters(v)) chars_.push_back({std::move(c), 0});
  selStart_ = selLength_ = 0;
  insertStyle_ = 0;
  Changed();
  Change();
  selectionMoved();
}

std::string RichTextBox::TextRTF() const {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil " + FontName() +
                    ";}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" + std::to_string(int(FontSize() * 2 + 0.5f)) + " ";
  uint8_t style = 0;
  auto restate = [&](uint8_t next) {
    if (next == style) return;
    static const struct {
      uint8_t flag;
      const char* on;
      const char* off;
    } words[] = {{kBold, "\\b", "\\b0"}, {kItalic, "\\i", "\\i0"}, {kUnderline, "\\ul", "\\ulnone"}};
    for (const auto& w : words) {
      if (next & w.flag) out += w.on;
      else if (style & w.flag) out += w.off;
    }
    out += ' ';
    style = next;
  };
  for (size_t k = 0; k < chars_.size(); ++k) {
    const std::string& c = chars_[k].text;
    if (c == "\r" && k + 1 < chars_.size() && chars_[k + 1].text == "\n") continue;
    if (c == "\r" || c == "\n") {
      restate(chars_[k].style);
      out += "\\par\r\n";
      continue;
    }
    restate(chars_[k].style);
    out += RtfChar(c);
  }
  restate(0);
  out += "\\par\r\n}\r\n";
  return out;
}

void RichTextBox::placeCaret(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  selStart_ = std::min(v, length());
  selLength_ = 0;
  insertStyle_ = selStart_ > 0 ? chars_[size_t(selStart_) - 1].style : chars_.empty() ? insertStyle_ : chars_[0].style;
}

void RichTextBox::setSelStart(int32_t v) {
  placeCaret(v);
  Changed();
  selectionMoved();
}

void RichTextBox::setSelLength(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  selLength_ = std::min(v, length() - selStart_);
  Changed();
  selectionMoved();
}

void RichTextBox::UserSelect(int32_t start, int32_t count) {
  if (count < 0) automation::Raise(automation::errInvalidProperty);
  placeCaret(start);
  selLength_ = std::min(count, length() - selStart_);
  Changed();
  selectionMoved();
}

void RichTextBox::selectionMoved() {
  if (selStart_ == reportedStart_ && selLength_ == reportedLength_) return;
  reportedStart_ = selStart_, reportedLength_ = selLength_;
  SelChange();
}

std::string RichTextBox::SelText() const {
  std::string out;
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k) out += chars_[size_t(k)].text;
  return out;
}

void RichTextBox::setSelText(const std::string& v) {
  auto at = chars_.begin() + selStart_;
  at = chars_.erase(at, at + selLength_);
  std::vector<Char> add;
  for (std::string& c : Characters(v)) add.push_back({std::move(c), insertStyle_});
  chars_.insert(at, add.begin(), add.end());
  selStart_ += int32_t(add.size());
  selLength_ = 0;
  Changed();
  Change();
  selectionMoved();
}

bool RichTextBox::Has(uint8_t flag) const {
  if (selLength_ == 0) return insertStyle_ & flag;
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k)
    if (!(chars_[size_t(k)].style & flag)) return false;
  return true;
}

bool RichTextBox::Mixed(uint8_t flag) const {
  if (selLength_ == 0) return false;
  const bool first = chars_[size_t(selStart_)].style & flag;
  for (int32_t k = selStart_ + 1; k < selStart_ + selLength_; ++k)
    if (bool(chars_[size_t(k)].style & flag) != first) return true;
  return false;
}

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
  auto startsChar = [&](size_t at) { return at == 0 || at == charAt.size() || charAt[at] != charAt[at - 1]; };
  size_t from = 0;
  while (from < charAt.size() && charAt[from] < start) ++from;
  for (size_t at = folded.find(needle, from); at != std::string::npos; at = folded.find(needle, at + 1)) {
    if (!startsChar(at) || !startsChar(at + needle.size())) continue;
    const int32_t hit = charAt[at];
    const int32_t count = charAt[at + needle.size() - 1] - hit + 1;
    if (hit + count > last) break;
    if (wholeWord && ((hit > 0 && IsWordChar(chars_[size_t(hit) - 1].text)) ||
                      (hit + count < length() && IsWordChar(chars_[size_t(hit + count)].text))))
      continue;
    UserSelect(hit, count);
    return hit;
  }
  return -1;
}

void RichTextBox::SetStyle(uint8_t flag, bool on) {
  auto apply = [&](uint8_t& s) { s = on ? uint8_t(s | flag) : uint8_t(s & ~flag); };
  apply(insertStyle_);
  for (int32_t k = selStart_; k < selStart_ + selLength_; ++k) apply(chars_[size_t(k)].style);
  Changed();
}

std::vector<RichTextBox::Run> RichTextBox::Runs() const {
  std::vector<Run> out;
  for (size_t k = 0; k < chars_.size(); ++k) {
    uint8_t style = chars_[k].style;
    if (k == 0 || style != chars_[k - 1].style)
      out.push_back({"", (style & kBold) != 0, (style & kItalic) != 0, (style & kUnderline) != 0});
    out.back().text += chars_[k].text;
  }
  return out;
}

bool RichTextBox::IsLineBreak(int32_t at) const {
  return at >= 0 && at + 1 < length() && chars_[size_t(at)].text == "\r" && chars_[size_t(at) + 1].text == "\n";
}

void RichTextBox::Remove(int32_t at, int32_t count) {
  selStart_ = at;
  selLength_ = count;
  setSelText("");
}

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
                      const Variant start = automation::OptArg(a, 1), end = automation::OptArg(a, 2);
                      const Variant options = automation::OptArg(a, 3);
                      return c.Find(CStr(automation::Arg(a, 0)), start.IsEmpty() ? 0 : CLng(start),
                                    end.IsEmpty() ? -1 : CLng(end), !options.IsEmpty() && (CLng(options) & 2) != 0);
                    })
          .build();
  return table;
}

}  // namespace forms
