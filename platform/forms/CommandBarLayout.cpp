/*
 * Turns the arrangement of the bands into tab-separated text and back. Writing is one pass over
 * the bands, each followed by its tools. Reading takes one line at a time: the header, then band
 * lines, with each tool line joining the band read last, then the end line. A line that does not
 * fit makes the whole result nullopt, so a caller gets a complete arrangement or none.
 */
#include "forms/CommandBarLayout.h"

#include <charconv>
#include <cmath>

namespace forms {

namespace {

constexpr std::string_view kHeader = "CommandBarLayout\t1";
constexpr std::string_view kEnd = "end";
// Places and sizes beyond this many twips are no arrangement a window has.
constexpr int64_t kMaxTwips = 10'000'000;
// Equal to cbFloating in CommandBars.h, which is not included here; the two have to change
// together.
constexpr int16_t kLastDockingArea = 4;
constexpr int16_t kFloating = kLastDockingArea;

// Names keep tabs, line breaks and "%" out of the fields as %XX.
std::string Escape(std::string_view s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : s) {
    // Where char is signed, a byte such as 0xE9 is negative: it would pass the < 0x20 test and
    // index hex below zero.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == '%' || c == 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the "%": "%4" gives 0 + 2 >= 2 and fails, "%41" gives 2 >= 3 and goes
    // on.
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += char(hi * 16 + lo);
    i += 2;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Returns at least one field, even for an empty line, so f[0] can be read unchecked. The views
// point into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

std::optional<int64_t> Whole(std::string_view s, int64_t min, int64_t max) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character that is no digit, so the end test is what refuses
  // "12x"; a number too big for 64 bits comes back in ec.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < min || v > max) return std::nullopt;
  return v;
}

std::optional<bool> Flag(std::string_view s) {
  if (s == "1") return true;
  if (s == "0") return false;
  return std::nullopt;
}

std::string Twips(float v) { return std::to_string(std::llround(v)); }

std::optional<BandLayout> BandLine(const std::vector<std::string_view>& f) {
  // A floating band may add the area it docks back to.
  if (f.size() != 9 && f.size() != 10) return std::nullopt;
  BandLayout b;
  auto name = Unescape(f[1]);
  auto visible = Flag(f[2]);
  auto area = Whole(f[3], 0, kLastDockingArea);
  auto line = Whole(f[4], 0, INT16_MAX);
  if (!name || !visible || !area || !line) return std::nullopt;
  b.name = *name;
  b.visible = *visible;
  b.dockingArea = int16_t(*area);
  b.dockLine = int16_t(*line);
  if (f.size() == 10) {
    // Only a floating band may carry the tenth field, and the area in it must be a docked one, 0
    // to 3.
    auto docked = Whole(f[9], 0, kFloating - 1);
    if (!docked || b.dockingArea != kFloating) return std::nullopt;
    b.dockedArea = int16_t(*docked);
  }
  float* places[] = {&b.left, &b.top, &b.width, &b.height};
  for (size_t i = 0; i < 4; ++i) {
    // Left and top, the first two places, may be negative; Band's setters raise on a negative
    // width or height, so those start at 0.
    auto v = Whole(f[5 + i], i < 2 ? -kMaxTwips : 0, kMaxTwips);
    if (!v) return std::nullopt;
    *places[i] = float(*v);
  }
  return b;
}

}  // namespace

std::string FormatCommandBarLayout(const std::vector<BandLayout>& bands) {
  std::string out(kHeader);
  out += "\r\n";
  for (const auto& b : bands) {
    out += "band\t" + Escape(b.name) + '\t' + (b.visible ? "1" : "0") + '\t' + std::to_string(b.dockingArea) + '\t' +
           std::to_string(b.dockLine) + '\t' + Twips(b.left) + '\t' + Twips(b.top) + '\t' + Twips(b.width) + '\t' +
           Twips(b.height);
    if (b.dockedArea >= 0 && b.dockingArea == kFloating) out += '\t' + std::to_string(b.dockedArea);
    out += "\r\n";
    for (const auto& t : b.tools) out += "tool\t" + Escape(t.key) + '\t' + (t.visible ? "1" : "0") + "\r\n";
  }
  out += kEnd;
  out += "\r\n";
  return out;
}

std::optional<std::vector<BandLayout>> ParseCommandBarLayout(std::string_view text) {
  std::vector<BandLayout> bands;
  bool header = false, ended = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) return std::nullopt;  // every line ends with a line break
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ended) return std::nullopt;  // nothing follows the end
    if (!header) {
      // The version is part of the header, so a file of another version fails here.
      if (line != kHeader) return std::nullopt;
      header = true;
      continue;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    auto f = Fields(line);
    if (f[0] == "band") {
      auto b = BandLine(f);
      if (!b) return std::nullopt;
      bands.push_back(std::move(*b));
    } else if (f[0] == "tool") {
      if (bands.empty() || f.size() != 3) return std::nullopt;
      auto key = Unescape(f[1]);
      auto visible = Flag(f[2]);
      if (!key || !visible) return std::nullopt;
      bands.back().tools.push_back({*key, *visible});
    } else {
      return std::nullopt;
    }
  }
  // Without the end line, a file cut off exactly at a line break would pass as one with fewer
  // bands. Empty text fails here too.
  if (!ended) return std::nullopt;
  return bands;
}

}  // namespace forms
