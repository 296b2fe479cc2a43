/*
 * Keeps a list of tools, each found by its key, and at most one tip on show. ShowTip gets the text
 * from the tool or by raising NeedText, lays it out into a ShownTip, raises Showing and then tells
 * the view, which is synced again when the tip is updated or hidden. Event handlers may change the
 * tool list, so tools are looked up again after an event. The free functions wrap the text and
 * work out where an opening animation begins.
 */
#include "forms/ToolTipWindow.h"

#include <algorithm>

#include "forms/Forms.h"
#include "forms/TextMetrics.h"

namespace forms {

namespace {
// The first window created on a thread while none is current; later ones do not replace it.
thread_local ToolTipWindow* current = nullptr;

constexpr int32_t kIconPixels = 16;
constexpr int32_t kTitleGapPixels = 4;
constexpr int32_t kPaddingPixels = 2;  // inside the frame, besides a tool's margin

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The longest start of a word (at least one character) that fits the width.
size_t FittingBytes(const gdi::TextMetrics& m, const gdi::Font& font, const std::string& word, int32_t width) {
  const std::vector<int32_t> extents = m.Extents(font, word);
  // Starts at one character even if that is too wide, because the caller's loop removes what is
  // returned and would never end on 0. With extents {6, 12, 18} and a width of 13, the result is 2
  // characters.
  size_t chars = 1;
  while (chars < extents.size() && extents[chars] <= width) ++chars;
  return ByteOffset(word, chars);
}

void WrapParagraph(const gdi::TextMetrics& m, const gdi::Font& font, const std::string& text, int32_t width,
                   std::vector<std::string>& lines) {
  std::string line;
  size_t pos = 0;
  // The test is <= so that an empty paragraph still makes one pass and yields one empty line.
  while (pos <= text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    std::string joined = line.empty() ? word : line + " " + word;
    if (m.Width(font, joined) <= width) {
      line = std::move(joined);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A moved-from string has no defined content, so it is cleared before it is used again.
    line.clear();
    while (m.Width(font, word) > width) {  // a word wider than the tip
      const size_t n = FittingBytes(m, font, word, width);
      lines.push_back(word.substr(0, n));
      word.erase(0, n);
    }
    // What is left of a split word opens the next line, and later words may join it. At 5 pixels a
    // character and a width of 20, "abcdefghij k" becomes "abcd", "efgh" and "ij k".
    line = std::move(word);
  }
  lines.push_back(std::move(line));
}
}  // namespace

std::vector<std::string> WrapText(const gdi::TextMetrics& metrics, const gdi::Font& font, const std::string& text,
                                  int32_t width) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    size_t end = text.find('\n', pos);
    std::string para = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    // Without a width the text breaks only at its own line feeds. This also keeps widths below 1
    // away from the wrapping loop.
    if (width < 1) lines.push_back(std::move(para));
    else WrapParagraph(metrics, font, para, width, lines);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return lines;
}

gdi::Rect AnimationStart(int32_t flags, const gdi::Rect& full) {
  gdi::Rect r = full;
  if (flags & AW_CENTER) {
    const int32_t x = (full.left + full.right) / 2, y = (full.top + full.bottom) / 2;
    // An empty rectangle at the middle: {10, 20, 110, 60} starts from {60, 40, 60, 40}.
    return {x, y, x, y};
  }
  // The rectangle is flattened against the edge it grows from, so a positive horizontal flag
  // starts at the left edge with no width. A horizontal and a vertical flag together start from a
  // corner.
  if (flags & AW_HOR_POSITIVE) r.right = r.left;
  else if (flags & AW_HOR_NEGATIVE) r.left = r.right;
  if (flags & AW_VER_POSITIVE) r.bottom = r.top;
  else if (flags & AW_VER_NEGATIVE) r.top = r.bottom;
  return r;
}

ToolTipTool::ToolTipTool() : backColor(TranslateColor(vbInfoBackground)), foreColor(TranslateColor(vbInfoText)) {}

ToolTipWindow::ToolTipWindow() {
  if (!current) current = this;
}

ToolTipWindow::~ToolTipWindow() {
  if (current == this) current = nullptr;
  if (view_) view_->Detach();
}

ToolTipWindow* ToolTipWindow::Current() { return current; }

// The pointer leads into the vector, so adding or removing a tool can make it invalid.
ToolTipTool* ToolTipWindow::find(const ToolKey& key) {
  auto it = std::find_if(tools_.begin(), tools_.end(), [&](const ToolTipTool& t) { return t.key == key; });
  return it == tools_.end() ? nullptr : &*it;
}

bool ToolTipWindow::AddTool(const ToolTipTool& tool) {
  if (find(tool.key)) return false;
  tools_.push_back(tool);
  return true;
}

void ToolTipWindow::DelTool(const ToolKey& key) {
  // The tip is hidden while its tool is still listed, so a Hiding handler can still look the tool
  // up.
  if (shown_ && shown_->key == key) HideTip();
  tools_.erase(std::remove_if(tools_.begin(), tools_.end(), [&](const ToolTipTool& t) { return t.key == key; }),
               tools_.end());
}

std::optional<ToolTipTool> ToolTipWindow::GetToolInfo(const ToolKey& key) const {
  auto it = std::find_if(tools_.begin(), tools_.end(), [&](const ToolTipTool& t) { return t.key == key; });
  if (it == tools_.end()) return std::nullopt;
  return *it;
}

bool ToolTipWindow::SetToolInfo(const ToolTipTool& tool) {
  ToolTipTool* t = find(tool.key);
  if (!t) return false;
  *t = tool;
  return true;
}

void ToolTipWindow::Update() {
  if (!shown_) return;
  const ToolTipTool* t = find(shown_->key);
  if (!t) return;
  // A tool without a text of its own reuses the text already obtained; NeedText is not raised
  // again.
  shown_ = layout(*t, t->text ? *t->text : shownText_);
  shown_->animation = 0;  // already open
  tell();
}

void ToolTipWindow::SetDelayTime(int32_t which, int32_t ms) {
  switch (which) {
    case TTDT_AUTOMATIC:
      if (ms <= 0) ms = kDoubleClickMs;
      // The other delays follow from the initial one: 500 ms gives 5000 ms until the tip closes
      // and 100 ms for reshow.
      initial_ = ms, autoPop_ = 10 * ms, reshow_ = ms / 5;
      break;
    case TTDT_RESHOW: reshow_ = ms; break;
    case TTDT_AUTOPOP: autoPop_ = ms; break;
    case TTDT_INITIAL: initial_ = ms; break;
    default: break;
  }
}

int32_t ToolTipWindow::DelayTime(int32_t which) const {
  switch (which) {
    case TTDT_RESHOW: return reshow_;
    case TTDT_AUTOPOP: return autoPop_;
    case TTDT_INITIAL: return initial_;
    default: return 0;
  }
}

ShownTip ToolTipWindow::layout(const ToolTipTool& tool, const std::string& text) const {
  const gdi::TextMetrics& m = Metrics();
  const gdi::Font font = ToGdiFont(font_);
  FontSpec boldSpec = font_;
  boldSpec.bold = true;
  const gdi::Font bold = ToGdiFont(boldSpec);
  ShownTip tip;
  tip.key = tool.key;
  tip.title = TrimBlanks(tool.title);
  // The icon stands in the title row, so a tip without a title has none; other values are clamped
  // to the known range.
  tip.icon = tip.title.empty() ? TTI_NONE : std::clamp(tool.icon, int32_t(TTI_NONE), int32_t(TTI_ERROR));
  const int32_t wrap = tool.width < 1 ? 0 : std::min(tool.width, kMaxTipWidth);
  tip.lines = WrapText(m, font, text, wrap);
  int32_t textWidth = 0;
  for (const auto& l : tip.lines) textWidth = std::max(textWidth, m.Width(font, l));
  const int32_t textHeight = int32_t(tip.lines.size()) * m.Height(font);
  int32_t titleWidth = 0;
  if (!tip.title.empty()) {
    // The row is as high as the taller of title and icon, plus the gap: a bold height of 13 beside
    // an icon gives 16 + 4 = 20.
    tip.titleHeight = std::max(m.Height(bold), tip.icon ? kIconPixels : 0) + kTitleGapPixels;
    titleWidth = m.Width(bold, tip.title) + (tip.icon ? kIconPixels + kTitleGapPixels : 0);
  }
  const int32_t edge = kFramePixels + kPaddingPixels + std::max(0, tool.margin);
  const int32_t stem = tool.balloon ? kBalloonStemPixels : 0;
  const int32_t contentWidth = std::max(textWidth, titleWidth);
  tip.size = {contentWidth + 2 * edge, tip.titleHeight + textHeight + 2 * edge + stem};
  // The balloon's stem takes its space at the top, which moves the text down. With an edge of 5
  // and content 100 wide, the tip is 110 wide and the text runs from 5 to 105.
  tip.textRect = {edge, stem + edge + tip.titleHeight, edge + contentWidth, stem + edge + tip.titleHeight + textHeight};
  tip.balloon = tool.balloon;
  tip.centered = tool.centered;
  tip.transparent = tool.transparent;
  tip.backColor = tool.backColor;
  tip.foreColor = tool.foreColor;
  tip.alignment = tool.alignment;
  if (tool.showMode != 0 && !tool.balloon) {  // a balloon never animates
    tip.animation = tool.showMode;
    tip.animationMs = kAnimationMs;
  }
  return tip;
}

void ToolTipWindow::ShowTip(const ToolKey& key) {
  if (shown_ && !(shown_->key == key)) HideTip();
  const ToolTipTool* t = find(key);
  if (!t) return;
  std::string text;
  if (t->text) {
    text = *t->text;
  } else {
    NeedText(key, text);
    // The handler may have altered the tool list and left t dangling, so the tool is looked up
    // afresh.
    if (!(t = find(key))) return;  // the handler removed it
  }
  if (text.empty() && TrimBlanks(t->title).empty()) return;  // an empty tip shows nothing
  ShownTip tip = layout(*t, text);
  Showing(key);
  // A Showing handler may delete the tool. DelTool cannot hide this tip, as shown_ is not set yet,
  // so the check here stops it from opening.
  if (!find(key)) return;
  shown_ = std::move(tip);
  shownText_ = std::move(text);
  tell();
}

void ToolTipWindow::HideTip() {
  if (!shown_) return;
  // Copied because the key lives inside shown_, which may change while handlers run.
  const ToolKey key = shown_->key;
  Hiding(key);
  shown_.reset();
  shownText_.clear();
  tell();
}

void ToolTipWindow::tell() {
  if (view_) view_->Sync();
}

}  // namespace forms
