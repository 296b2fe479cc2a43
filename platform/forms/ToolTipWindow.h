// The tooltip window: one shared top-most popup of the thread. Tools are
// registered with it (a control that the tip follows, or a rectangle of an
// owner window), each with its own text and look; when the mouse rests over
// a tool the window shows that tool's tip. The window system follows the
// mouse and calls ShowTip and HideTip; everything the tip shows is worked
// out here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/Event.h"
#include "forms/Font.h"
#include "gdi/TextMetrics.h"
#include "gdi/Types.h"

namespace forms {

class ToolTipWindow;

// What shows the tooltip window on a display.
class ToolTipView {
 public:
  virtual ~ToolTipView() = default;
  // The window's tip changed: show ShownTip(), or hide when there is none.
  virtual void Sync() = 0;
  // The window is going away.
  virtual void Detach() = 0;
};

// Delay kinds of SetDelayTime.
enum ToolTipDelay : int32_t { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };
// Icons of a tip's title.
enum ToolTipIcon : int32_t { TTI_NONE = 0, TTI_INFO = 1, TTI_WARNING = 2, TTI_ERROR = 3 };
// Flags of the window's text drawing that a tool's Alignment adds.
enum : int32_t { DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8 };
// Animation flags of a tool's show mode.
enum : int32_t {
  AW_HOR_POSITIVE = 0x1,
  AW_HOR_NEGATIVE = 0x2,
  AW_VER_POSITIVE = 0x4,
  AW_VER_NEGATIVE = 0x8,
  AW_CENTER = 0x10
};

// A tool is named by its owner window and its identifier.
struct ToolKey {
  int32_t owner = 0;
  int32_t id = 0;
  friend bool operator==(const ToolKey&, const ToolKey&) = default;
};

struct ToolTipTool {
  ToolKey key;
  // The identifier is the window handle of the control the tip follows;
  // otherwise the tool is rect, in pixels of the owner's client area.
  bool idIsWindow = false;
  gdi::Rect rect;
  // The tip's text; none: NeedText asks for it each time the tip shows.
  std::optional<std::string> text;
  uint32_t backColor = 0, foreColor = 0;  // RGB; the tooltip system colours when made
  bool balloon = false;
  // Shown with the icon when it is not blank.
  std::string title;
  int32_t icon = TTI_NONE;  // 0 to 3
  // The animation with which a rectangular tip opens; 0 none.
  int16_t showMode = 0;
  int32_t margin = 0;        // pixels between the edge and the text, on all sides
  int16_t alignment = 0;     // DT_ flags added to the text's drawing
  int32_t width = 0;         // wrap width in pixels; below 1 the lines are as long as the text
  bool centered = false;     // the tip is centred below the tool, not at the pointer
  bool transparent = false;  // the mouse reaches the window under the tip
  ToolTipTool();
};

// What the window shows while a tip is up (pixels).
struct ShownTip {
  ToolKey key;
  std::string title;  // trimmed; "" shows neither title nor icon
  int32_t icon = TTI_NONE;
  std::vector<std::string> lines;
  gdi::Size size;      // the whole tip, margins and frame included
  gdi::Rect textRect;  // where the lines go, in the tip
  int32_t titleHeight = 0;
  bool balloon = false, centered = false, transparent = false;
  uint32_t backColor = 0, foreColor = 0;
  int16_t alignment = 0;
  // The opening animation: its flags (0 none) and duration.
  int32_t animation = 0;
  int32_t animationMs = 0;
};

class ToolTipWindow {
 public:
  // The window that a rectangular tip opens within, in milliseconds.
  static constexpr int32_t kAnimationMs = 200;
  static constexpr int32_t kMaxTipWidth = 32767;
  static constexpr int32_t kDoubleClickMs = 500;
  static constexpr int32_t kFramePixels = 1, kBalloonStemPixels = 12;

  ToolTipWindow();
  ~ToolTipWindow();
  ToolTipWindow(const ToolTipWindow&) = delete;
  ToolTipWindow& operator=(const ToolTipWindow&) = delete;
  // The thread's tooltip window, nullptr while there is none.
  static ToolTipWindow* Current();

  // Adds a tool; false (nothing added) when the key is taken.
  bool AddTool(const ToolTipTool& tool);
  // Removes a tool (hiding its tip); an unknown key does nothing.
  void DelTool(const ToolKey& key);
  // The tool of a key, if it is registered.
  std::optional<ToolTipTool> GetToolInfo(const ToolKey& key) const;
  // Changes a registered tool; false when there is none of its key.
  bool SetToolInfo(const ToolTipTool& tool);
  // Shows the shown tip again with its tool's settings.
  void Update();
  const std::vector<ToolTipTool>& Tools() const { return tools_; }

  // Delays in milliseconds. TTDT_AUTOMATIC sets all three from ms (the
  // double-click time when ms is 0 or less): initial ms, auto-pop 10 ms,
  // reshow ms / 5.
  void SetDelayTime(int32_t which, int32_t ms);
  int32_t DelayTime(int32_t which) const;

  // The window system found the mouse resting over a tool: asks for its
  // text when it has none, lays the tip out, raises Showing and shows it.
  void ShowTip(const ToolKey& key);
  // Raises Hiding and hides the tip (nothing when none shows).
  void HideTip();
  const std::optional<ShownTip>& Shown() const { return shown_; }

  // The font of the tips' text (the title is the bold one).
  const FontSpec& TipFont() const { return font_; }

  // Notifications, with the tool they concern.
  automation::Event<const ToolKey&, std::string&> NeedText;
  automation::Event<const ToolKey&> Showing;
  automation::Event<const ToolKey&> Hiding;

  void setView(ToolTipView* v) { view_ = v; }
  ToolTipView* View() const { return view_; }

 private:
  ToolTipTool* find(const ToolKey& key);
  ShownTip layout(const ToolTipTool& tool, const std::string& text) const;
  void tell();
  std::vector<ToolTipTool> tools_;
  int32_t initial_ = kDoubleClickMs, autoPop_ = 10 * kDoubleClickMs, reshow_ = kDoubleClickMs / 5;
  std::optional<ShownTip> shown_;
  std::string shownText_;
  FontSpec font_;
  ToolTipView* view_ = nullptr;
};

// The lines of a text wrapped at a width in pixels (at blanks; a word
// longer than the width is broken between characters); a width below 1
// wraps nothing. Line breaks in the text always start a new line.
std::vector<std::string> WrapText(const gdi::TextMetrics& metrics, const gdi::Font& font, const std::string& text,
                                  int32_t width);

// Where a window of the rectangle full starts an opening animation with the
// given flags: a point at its centre for AW_CENTER, an edge for a slide.
gdi::Rect AnimationStart(int32_t flags, const gdi::Rect& full);

}  // namespace forms
