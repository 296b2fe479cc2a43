/*
 * Translates colours and scale units, shows message and input boxes, and splits UTF-8 text into
 * characters and key codes. The hooks, the window system pointer and the beep counter are
 * thread-local, so what one thread sets has no effect on another. A box request goes to its hook
 * first, then to the window system, and otherwise gets a built-in answer. The text functions build
 * on ByteOffset, which turns character indexes into byte positions.
 */
#include "forms/Forms.h"

#include <array>

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/WindowSystem.h"
#include "gdi/WindowDC.h"

namespace forms {

namespace {
thread_local MessageBoxHook messageBoxHook;
thread_local InputBoxHook inputBoxHook;
thread_local WindowSystem* windowSystem = nullptr;
thread_local int32_t beeps = 0;

// The low three bits of buttons pick the row and bits 8 and 9 the column: vbYesNoCancel +
// vbDefaultButton2 is 259, so row 3, column 1, which is vbNo. Rows with fewer than three buttons
// repeat their last one.
int16_t DefaultAnswer(int32_t buttons) {
  static const std::array<std::array<int16_t, 3>, 6> answers = {{
      {vbOK, vbOK, vbOK},
      {vbOK, vbCancel, vbCancel},
      {vbAbort, vbRetry, vbIgnore},
      {vbYes, vbNo, vbCancel},
      {vbYes, vbNo, vbNo},
      {vbRetry, vbCancel, vbCancel},
  }};
  int kind = buttons & 7;
  // Kinds 6 and 7 have no row and count as a plain OK box; this keeps the index inside the table.
  if (kind > 5) kind = 0;
  int def = (buttons >> 8) & 3;
  if (def > 2) def = 0;
  return answers[size_t(kind)][size_t(def)];
}
}  // namespace

uint32_t TranslateColor(OleColor color) {
  if ((color & 0xFF000000) == 0x80000000) {
    uint32_t index = color & 0x00FFFFFF;
    if (index >= uint32_t(gdi::kSysColorCount)) automation::Raise(automation::errInvalidCall);
    return gdi::GetSysColor(int32_t(index));
  }
  // Any other non-zero top byte raises too, so a plain colour is returned only with that byte
  // clear.
  if (color & 0xFF000000) automation::Raise(automation::errInvalidCall);
  return color;
}

double ScaleValue(double value, int16_t fromUnit, int16_t toUnit, bool horizontal) {
  (void)horizontal;  // square pixels
  // Conversion goes through twips: 2 inches to pixels is 2 * 1440 / 15 = 192.
  auto twipsPer = [](int16_t unit) -> double {
    switch (unit) {
      case vbTwips: return 1;
      case vbPoints: return 20;
      case vbPixels: return kTwipsPerPixel;
      case vbInches: return 1440;
      case vbMillimeters: return 1440 / 25.4;
      case vbCentimeters: return 1440 / 2.54;
      case vbHimetric: return 1440 / 2540.0;
      default: automation::Raise(automation::errInvalidCall);
    }
  };
  // Equal units return before a factor is looked up, so the value comes back without rounding.
  if (fromUnit == toUnit) return value;
  return value * twipsPer(fromUnit) / twipsPer(toUnit);
}

void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook = std::move(hook); }
void SetInputBoxHook(InputBoxHook hook) { inputBoxHook = std::move(hook); }
const MessageBoxHook& CurrentMessageBoxHook() { return messageBoxHook; }
const InputBoxHook& CurrentInputBoxHook() { return inputBoxHook; }

int16_t MsgBox(const std::string& prompt, int32_t buttons, const std::string& title) {
  return MsgBox(MessageBoxRequest{prompt, buttons, title, {}});
}

int16_t MsgBox(const MessageBoxRequest& r) {
  if (messageBoxHook) return messageBoxHook(r);
  if (windowSystem) return windowSystem->ShowMessageBox(r);
  return DefaultAnswer(r.buttons);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  InputBoxRequest r{prompt, title, defaultText};
  InputBoxAnswer a;
  if (inputBoxHook) a = inputBoxHook(r);
  else if (windowSystem) a = windowSystem->ShowInputBox(r);
  else a = {true, defaultText};
  // The text of a cancelled box is dropped, so a caller cannot tell Cancel from an empty entry.
  return a.ok ? a.text : std::string();
}

int32_t DoEvents() {
  if (windowSystem) windowSystem->ProcessEvents();
  // Counted after the events ran, so forms they loaded or unloaded are reflected.
  return int32_t(Form::LoadedForms().size());
}

void Beep() {
  ++beeps;
  if (windowSystem) windowSystem->Beep();
}
int32_t BeepCount() { return beeps; }

// Only the pointer is kept; the system must outlive its use here or be replaced by nullptr first.
void SetWindowSystem(WindowSystem* system) { windowSystem = system; }
WindowSystem* CurrentWindowSystem() { return windowSystem; }

int64_t DisplayWindowId(const Form& form) { return windowSystem ? windowSystem->WindowId(form) : 0; }

size_t CharCount(std::string_view text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx; counting the others counts each character once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

size_t ByteOffset(std::string_view text, size_t charIndex) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == charIndex) return i;
      ++n;
    }
  }
  // An index at or past the character count gives the end of the text.
  return text.size();
}

std::string CharMid(std::string_view text, size_t from, size_t count) {
  size_t b = ByteOffset(text, from);
  // npos is tested first because adding it to from would wrap around.
  size_t e = count == std::string::npos ? text.size() : ByteOffset(text, from + count);
  if (e < b) e = b;
  return std::string(text.substr(b, e - b));
}

void ForEachTyped(const std::string& text, const std::function<void(int16_t keyAscii)>& key,
                  const std::function<void(const std::string& ch)>& other) {
  size_t n = CharCount(text);
  for (size_t i = 0; i < n; ++i) {
    std::string ch = CharMid(text, i, 1);
    auto c0 = static_cast<unsigned char>(ch[0]);
    int32_t code = c0 < 0x80 ? c0 : -1;
    // Lead bytes C2 and C3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = 233. Longer or
    // higher characters keep -1 and go to other.
    if (c0 >= 0xC2 && c0 <= 0xC3 && ch.size() == 2)
      code = ((c0 & 0x1F) << 6) | (static_cast<unsigned char>(ch[1]) & 0x3F);
    if (ch == "\n" || ch == "\r") {
      // Skips the "\n" of a "\r\n" pair, so the pair sends one Return.
      if (ch == "\r" && i + 1 < n && CharMid(text, i + 1, 1) == "\n") ++i;
      key(vbKeyReturn);
    } else if (code >= 0) {
      key(int16_t(code));
    } else {
      other(ch);
    }
  }
}

// Reverses the decoding in ForEachTyped: 233 becomes C3 A9. Expects a code from 0 to 255.
std::string KeyChar(int16_t keyAscii) {
  std::string ch;
  if (keyAscii < 128) {
    ch = char(keyAscii);
  } else {  // Latin-1 as UTF-8
    ch += char(0xC0 | (keyAscii >> 6));
    ch += char(0x80 | (keyAscii & 0x3F));
  }
  return ch;
}

}  // namespace forms
