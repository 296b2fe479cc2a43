// Free functions and constants of the forms runtime: colours, scale units,
// message and input boxes, DoEvents, Beep, and the window-handle registry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace forms {

class Control;
class Form;
class WindowSystem;

constexpr int kTwipsPerPixel = 15;

// Scale modes of ScaleX and ScaleY.
enum ScaleModeConstants : int16_t {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
  vbHimetric = 8,
};

// Mouse buttons and shift states of mouse and key events.
enum : int16_t { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum : int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Key codes of KeyDown and KeyUp that the controls act on.
enum KeyCodeConstants : int16_t {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyZ = 90,
  vbKeySubtract = 109,  // the keypad's minus
  vbKeyF1 = 112,
};

// Message box buttons, icons and answers.
enum MsgBoxStyle : int32_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
enum MsgBoxResult : int16_t { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Show modes of a form and the reasons a form is unloaded.
enum : int16_t { vbModeless = 0, vbModal = 1 };
enum UnloadMode : int16_t {
  vbFormControlMenu = 0,
  vbFormCode = 1,
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,
  vbFormOwner = 5,
};

// Mouse pointers.
enum : int16_t {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbIbeam = 3,
  vbSizeAll = 5,
  vbHourglass = 11,
  vbCustom = 99
};

// An OLE colour: an RGB value &H00BBGGRR, or a system colour &H800000nn.
using OleColor = uint32_t;
constexpr OleColor vbButtonFace = 0x8000000F;
constexpr OleColor vbButtonText = 0x80000012;
constexpr OleColor vbWindowBackground = 0x80000005;
constexpr OleColor vbWindowText = 0x80000008;
constexpr OleColor vbGrayText = 0x80000011;
constexpr OleColor vbHighlight = 0x8000000D;
constexpr OleColor vbHighlightText = 0x8000000E;
constexpr OleColor vbInfoBackground = 0x80000018;
constexpr OleColor vbInfoText = 0x80000017;

// The RGB value of an OLE colour; system colours come from a fixed palette.
// An unknown system colour raises 5.
uint32_t TranslateColor(OleColor color);

// Converts between scale units; vbUser and vbCharacters are not units here
// and raise 5.
double ScaleValue(double value, int16_t fromUnit, int16_t toUnit, bool horizontal);

// A message box: the request a hook answers.
struct MessageBoxRequest {
  std::string prompt;
  int32_t buttons = vbOKOnly;
  std::string title;
  // What lies behind the prompt (which part, what was wrong), shown under
  // it in smaller type; "" for none.
  std::string detail;
};
using MessageBoxHook = std::function<int16_t(const MessageBoxRequest&)>;
// An input box: the answer, or nullopt-like cancelled (empty text) through the flag.
struct InputBoxRequest {
  std::string prompt;
  std::string title;
  std::string defaultText;
};
struct InputBoxAnswer {
  bool ok = false;
  std::string text;
};
using InputBoxHook = std::function<InputBoxAnswer(const InputBoxRequest&)>;

// A test answers message and input boxes through these hooks; they come
// before the window system. Passing an empty function removes the hook.
void SetMessageBoxHook(MessageBoxHook hook);
void SetInputBoxHook(InputBoxHook hook);
// The hooks set, empty for none.
const MessageBoxHook& CurrentMessageBoxHook();
const InputBoxHook& CurrentInputBoxHook();

// Shows a message box and returns the button chosen. Without a hook or a
// window system the default button is the answer.
int16_t MsgBox(const std::string& prompt, int32_t buttons = vbOKOnly, const std::string& title = {});
// The same with every part of the box given.
int16_t MsgBox(const MessageBoxRequest& request);
// The text entered, or "" when the box was cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {});

// Lets the window system handle what is waiting; returns the number of
// loaded forms.
int32_t DoEvents();
// Sounds the bell; counted, so a test can see it.
void Beep();
int32_t BeepCount();

// The window system that shows forms (none: no display).
void SetWindowSystem(WindowSystem* system);
WindowSystem* CurrentWindowSystem();

// The control of a window handle, or nullptr.
Control* FindControl(int32_t hWnd);
// The id the display knows the form's window by, which other programs can
// name (its X11 window id): 0 without a window system or before the window
// was made.
int64_t DisplayWindowId(const Form& form);

// Characters of UTF-8 text: count, and the byte offset of a character index.
size_t CharCount(std::string_view text);
size_t ByteOffset(std::string_view text, size_t charIndex);
// The characters from..from+count of the text.
std::string CharMid(std::string_view text, size_t from, size_t count = std::string::npos);

// Text typed by a person, character by character: a line break ("\r\n", "\r"
// or "\n") as the Return key, a Latin-1 character as its key code, any other
// character as its text.
void ForEachTyped(const std::string& text, const std::function<void(int16_t keyAscii)>& key,
                  const std::function<void(const std::string& ch)>& other);
// The UTF-8 character of a Latin-1 key code.
std::string KeyChar(int16_t keyAscii);

}  // namespace forms
