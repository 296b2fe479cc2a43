/*
 * Turns one text call into placed lines, in passes that must run in this order: split into
 * characters, remove prefixes, cut paragraphs, break them into pieces, place each piece as a line.
 * From the prefix pass on, positions are indexes into the filtered character list, not into the
 * source text. LineMeasure gives the x after each character; breaking, ellipses, underlines and
 * widths read those numbers, so a list of them must match its characters one to one.
 */
#include "gdi/TextLayout.h"

#include <algorithm>

namespace gdi {
namespace {

using Chars = std::vector<std::string_view>;

std::string Join(const Chars& chars, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s.append(chars[i]);
  return s;
}

bool IsBlank(std::string_view c) { return c == " "; }

// Runs looks up its x in the list Positions made, so both must be given the same characters and
// follow the same tab rule.
class LineMeasure {
 public:
  LineMeasure(const TextMetrics& metrics, const Font& font, bool expandTabs, int32_t tabWidth)
      : metrics_(metrics), font_(font), expandTabs_(expandTabs), tabWidth_(std::max(tabWidth, 1)) {}

  // x after each character of chars[from, to), from the line's start.
  std::vector<int32_t> Positions(const Chars& chars, size_t from, size_t to) const {
    std::vector<int32_t> xs;
    int32_t x = 0;
    size_t i = from;
    while (i < to) {
      if (expandTabs_ && chars[i] == "\t") {
        // A tab moves on even from a stop: with stops every 56, x 56 and x 60 both go to 112.
        x = (x / tabWidth_ + 1) * tabWidth_;
        xs.push_back(x);
        ++i;
        continue;
      }
      size_t j = i;
      while (j < to && !(expandTabs_ && chars[j] == "\t")) ++j;
      // One extent per character, whatever the metrics return.
      std::vector<int32_t> extents = metrics_.Extents(font_, Join(chars, i, j));
      // Missing extents repeat the last one, so 7, 14 for three characters becomes 7, 14, 14;
      // surplus ones are cut.
      extents.resize(j - i, extents.empty() ? 0 : extents.back());
      const int32_t base = x;
      for (int32_t e : extents) xs.push_back(x = base + e);
      i = j;
    }
    return xs;
  }

  // Runs of chars[from, to) split at tabs, with their x.
  std::vector<TextRun> Runs(const Chars& chars, size_t from, size_t to, const std::vector<int32_t>& xs) const {
    std::vector<TextRun> runs;
    size_t i = from;
    while (i < to) {
      if (expandTabs_ && chars[i] == "\t") {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < to && !(expandTabs_ && chars[j] == "\t")) ++j;
      // A run after a tab starts where the tab ended: for "a\tb" with xs 7, 56, 63, the run "b"
      // gets xs[1], which is 56.
      const int32_t x = i == from ? 0 : xs[i - from - 1];
      runs.push_back({Join(chars, i, j), x});
      i = j;
    }
    return runs;
  }

 private:
  const TextMetrics& metrics_;
  const Font& font_;
  bool expandTabs_;
  int32_t tabWidth_;
};

// Largest count of leading characters whose extent stays within `limit`.
size_t FittingCount(const std::vector<int32_t>& xs, int32_t limit) {
  // xs must not decrease. With xs 7, 14, 21 a limit of 14 gives 2, and one below 7 gives 0.
  return size_t(std::upper_bound(xs.begin(), xs.end(), limit) - xs.begin());
}

struct Piece {
  size_t from, to;
  // The positions of the piece's characters when breaking the line
  // measured them already.
  std::optional<std::vector<int32_t>> xs;
};

}  // namespace

TextLayout LayoutText(const TextMetrics& metrics, const Font& font, std::string_view text, const Rect& box,
                      uint32_t format, int32_t tabLength, std::optional<Point> origin) {
  TextLayout layout;
  layout.lineHeight = metrics.Height(font);
  layout.clip = box;
  layout.clipped = (format & DT_NOCLIP) == 0;
  const bool single = (format & DT_SINGLELINE) != 0;

  // Prefix characters: "&&" shows one "&", "&x" marks x.
  Chars chars;
  // An index into the filtered list; the last mark wins. "a&&b&c" becomes "a&bc" with index 3
  // marked, and a lone "&" at the end is dropped.
  std::optional<size_t> marked;
  for (std::string_view c : SplitCharacters(text)) chars.push_back(c);
  if ((format & DT_NOPREFIX) == 0) {
    Chars shown;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i] != "&") {
        shown.push_back(chars[i]);
      } else if (i + 1 < chars.size()) {
        if (chars[i + 1] != "&") marked = shown.size();
        shown.push_back(chars[++i]);
      }
    }
    chars.swap(shown);
  }
  // Also reached when prefix removal leaves nothing, as for "&". There are no lines then and
  // height stays 0.
  if (chars.empty()) {
    const Point at = origin.value_or(Point{box.left, box.top});
    layout.bounds = {at.x, at.y, at.x, at.y};
    layout.endX = at.x;
    return layout;
  }

  // Paragraphs, ended by CR LF, LF or CR.
  std::vector<Piece> paragraphs;
  if (single) {
    paragraphs.push_back({0, chars.size(), std::nullopt});
  } else {
    size_t start = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i] == "\r" || chars[i] == "\n") {
        paragraphs.push_back({start, i, std::nullopt});
        if (chars[i] == "\r" && i + 1 < chars.size() && chars[i + 1] == "\n") ++i;
        start = i + 1;
      }
    }
    // A break at the very end leaves an empty last paragraph, so "a\n" makes two lines.
    paragraphs.push_back({start, chars.size(), std::nullopt});
  }

  // The product is formed in 64 bits and capped at 2^27, so a large tabLength cannot overflow
  // int32_t here.
  const LineMeasure measure(
      metrics, font, (format & DT_EXPANDTABS) != 0,
      int32_t(std::min<int64_t>(int64_t(std::max(tabLength, 1)) * std::max(metrics.AverageCharWidth(font), 1),
                                int64_t(1) << 27)));
  const int32_t startX = origin ? origin->x : box.left;
  const int32_t available = box.right - startX;

  // Lines: paragraphs broken between words when asked.
  std::vector<Piece> pieces;
  for (const Piece& para : paragraphs) {
    if ((format & DT_WORDBREAK) == 0 || single) {
      pieces.push_back(para);
      continue;
    }
    size_t start = para.from;
    do {
      auto xs = measure.Positions(chars, start, para.to);
      if (xs.empty() || xs.back() <= available) {
        pieces.push_back({start, para.to, std::move(xs)});
        break;
      }
      const size_t fit = start + FittingCount(xs, available);
      // The search starts at fit itself, so a word ending right at the limit stays on this line.
      // With 7-pixel characters and 30 available, "aaa bb" fits 4 characters, breaks at the blank
      // at index 3 and goes on at 4.
      size_t blank = fit;
      while (blank > start && !(blank < para.to && IsBlank(chars[blank]))) --blank;
      size_t end, next;
      if (blank > start) {
        end = next = blank;
      } else if (format & DT_EDITCONTROL) {
        // At least one character is taken even when none fits, or the loop would not move on.
        end = next = std::max(fit, start + 1);  // a word longer than the line is cut
      } else {
        end = fit;
        while (end < para.to && !IsBlank(chars[end])) ++end;  // kept whole, clipped
        next = end;
      }
      while (end > start && IsBlank(chars[end - 1])) --end;
      while (next < para.to && IsBlank(chars[next])) ++next;
      // xs runs from start to para.to, so it serves only a piece that ends there; a shorter one is
      // measured again later.
      if (end == para.to) {
        pieces.push_back({start, end, std::move(xs)});
      } else {
        pieces.push_back({start, end, std::nullopt});
      }
      start = next;
    } while (start < para.to);
  }

  int32_t top = origin ? origin->y : box.top;
  if (single && !origin) {
    if (format & DT_BOTTOM) {
      top = box.bottom - layout.lineHeight;
    } else if (format & DT_VCENTER) {
      // A line taller than the box starts above it: height 10 and lineHeight 16 give box.top - 3.
      top = box.top + (box.Height() - layout.lineHeight) / 2;
    }
  }

  static const Chars kEllipsis = {".", ".", "."};
  int32_t widest = 0;
  bool hidden = false;
  uint32_t processed = 0;
  for (size_t n = 0; n < pieces.size(); ++n) {
    const Piece& piece = pieces[n];
    TextLine line;
    Chars shown(chars.begin() + std::ptrdiff_t(piece.from), chars.begin() + std::ptrdiff_t(piece.to));
    auto xs = piece.xs ? std::move(*pieces[n].xs) : measure.Positions(chars, piece.from, piece.to);
    size_t kept = shown.size();
    if ((format & DT_END_ELLIPSIS) && !xs.empty() && xs.back() > available) {
      const int32_t dots = metrics.Width(font, "...");
      // With 7-pixel characters, 50 available and dots 21 wide, 29 is left: 4 characters stay and
      // the line becomes 49 wide. kept leaves out the dots, so the underline below cannot land on
      // one.
      const size_t keep = FittingCount(xs, available - dots);
      shown.resize(kept = keep);
      shown.insert(shown.end(), kEllipsis.begin(), kEllipsis.end());
      xs = measure.Positions(shown, 0, shown.size());
    }
    line.text = Join(shown, 0, shown.size());
    line.runs = measure.Runs(shown, 0, shown.size(), xs);
    line.width = xs.empty() ? 0 : xs.back();
    int32_t x = startX;
    if (format & DT_RIGHT) {
      x = box.right - line.width;
    } else if (format & DT_CENTER) {
      x = startX + (available - line.width) / 2;
    }
    line.origin = {x, top + int32_t(n) * layout.lineHeight};
    // The first test keeps the unsigned subtraction from wrapping. A mark on a character lost to
    // the ellipsis or at a break leaves underlineWidth 0.
    if (marked && *marked >= piece.from && *marked - piece.from < kept) {
      const size_t k = *marked - piece.from;
      line.underlineX = k == 0 ? 0 : xs[k - 1];
      line.underlineWidth = xs[k] - line.underlineX;
    }
    // Once a line is hidden, those after it are too. With lineHeight 16 and a box from 0 to 40,
    // the third line would end at 48, so processed stops at pieces[2].from, counted after prefix
    // removal.
    if ((format & DT_EDITCONTROL) && line.origin.y + layout.lineHeight > box.bottom) hidden = true;
    line.visible = !hidden;
    if (!hidden) processed = uint32_t(n + 1 < pieces.size() ? pieces[n + 1].from : chars.size());
    widest = std::max(widest, line.width);
    layout.lines.push_back(std::move(line));
  }
  // Hidden lines count here too.
  const int32_t total = int32_t(layout.lines.size()) * layout.lineHeight;
  layout.bounds = {startX, top, startX + widest, top + total};
  layout.endX = layout.lines.back().origin.x + layout.lines.back().width;
  // For a centred or bottom line the height runs from box.top to the end of the text: a box from 0
  // to 20 and lineHeight 16 give, when centred, top 2 and height 18.
  layout.height = single && (format & (DT_VCENTER | DT_BOTTOM)) && !origin ? top + total - box.top : total;
  layout.processed = processed;
  return layout;
}

}  // namespace gdi
