#include "richlabel/UGlowtag.h"

#include <algorithm>
#include <limits>
#include <span>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "gdi/TextMetrics.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace glowtag {

using automation::Variant;
using forms::vbPixels;
using forms::vbTwips;

namespace {

// Sets a flag for as long as it lives, and clears it on every way out.
class Busy {
 public:
  explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
  ~Busy() { flag_ = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  bool& flag_;
};

// A sum of two Integers; one that leaves their range is an overflow.
int16_t Add16(int16_t a, int16_t b) {
  const int32_t sum = int32_t(a) + int32_t(b);
  if (sum < std::numeric_limits<int16_t>::min() || sum > std::numeric_limits<int16_t>::max())
    automation::Raise(automation::errOverflow);
  return int16_t(sum);
}

bool IsBreakCharacter(std::string_view c) {
  static constexpr std::string_view kBreaks = " \t\n/-|&+=";
  return c.size() == 1 && kBreaks.find(c[0]) != std::string_view::npos;
}

std::string Join(std::span<const std::string_view> chars, size_t from, size_t count) {
  std::string s;
  for (size_t i = from; i < from + count; ++i) s.append(chars[i]);
  return s;
}

}  // namespace

UGlowtag::UGlowtag() : forms::UserControl("UGlowtag") {
  setCanGetFocus(false);  // a label: a click or Tab never stops here
  UserControl_Initialize();
}

// --- properties -----------------------------------------------------------

void UGlowtag::AfterLet(const char* name) {
  AutoSizeSingleLine();
  Refresh();
  PropertyChanged(name);
}

template <class V>
void UGlowtag::LetField(V& field, V value, const char* name) {
  field = value;
  AfterLet(name);
}

void UGlowtag::setLeftMargin(int16_t v) { LetField(mLeftMargin, v, "LeftMargin"); }
void UGlowtag::setRightMargin(int16_t v) { LetField(mRightMargin, v, "RightMargin"); }
void UGlowtag::setTopMargin(int16_t v) { LetField(mTopMargin, v, "TopMargin"); }
void UGlowtag::setBottomMargin(int16_t v) { LetField(mBottomMargin, v, "BottomMargin"); }
void UGlowtag::setMultiLine(bool v) { LetField(mMultiLine, v, "MultiLine"); }
void UGlowtag::setAutoSize(bool v) { LetField(mAutoSize, v, "AutoSize"); }

void UGlowtag::setText(std::string v) {
  mText = std::move(v);
  ParseMarkup();
  AfterLet("Text");
}

void UGlowtag::setBackColor(forms::OleColor v) {
  const bool same = forms::UserControl::BackColor() == v;
  forms::UserControl::setBackColor(v);
  if (!same) Refresh();
  PropertyChanged("BackColor");
}

void UGlowtag::setForeColor(forms::OleColor v) {
  const bool same = forms::UserControl::ForeColor() == v;
  forms::UserControl::setForeColor(v);
  if (!same) Refresh();
  PropertyChanged("ForeColor");
}

void UGlowtag::setFont(const forms::Font& f) {
  forms::UserControl::setFont(f);
  AfterLet("Font");
}

void UGlowtag::setTabStop(int16_t v) {
  SetHiWord(mTabWord, v);
  PropertyChanged("TabStop");
}

void UGlowtag::setBorder(bool v) {
  setBorderStyle(v ? 1 : 0);
  PropertyChanged("Border");
}

int16_t UGlowtag::HiWord(int32_t value) { return int16_t(uint16_t(uint32_t(value) >> 16)); }

void UGlowtag::SetHiWord(int32_t& value, int16_t word) {
  value = int32_t((uint32_t(value) & 0xFFFFu) | (uint32_t(uint16_t(word)) << 16));
}

// --- surface events and persistence ---------------------------------------

void UGlowtag::UserControl_Initialize() { mRuns.assign(1, TextRun{}); }

void UGlowtag::UserControl_InitProperties() {
  setTabStop(4);
  setMultiLine(true);
  setBackColor(0xFFFFFF);
}

void UGlowtag::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  Busy loading(mDrawing);
  // The text is applied last, so that its tabs expand with the stored TabStop.
  std::string text = automation::CStr(bag.ReadProperty("Text", ""));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(0)))));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(0xFFFFFF)))));
  setTabStop(CInt(bag.ReadProperty("TabStop", int16_t(4))));
  setBorder(CBool(bag.ReadProperty("Border", false)));
  setAutoSize(CBool(bag.ReadProperty("AutoSize", false)));
  setMultiLine(CBool(bag.ReadProperty("MultiLine", true)));
  setLeftMargin(CInt(bag.ReadProperty("LeftMargin", int16_t(0))));
  setRightMargin(CInt(bag.ReadProperty("RightMargin", int16_t(0))));
  setTopMargin(CInt(bag.ReadProperty("TopMargin", int16_t(0))));
  setBottomMargin(CInt(bag.ReadProperty("BottomMargin", int16_t(0))));
  setText(std::move(text));
}

void UGlowtag::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Text", mText, "");
  bag.WriteProperty("ForeColor", int32_t(ForeColor()), int32_t(0));
  bag.WriteProperty("BackColor", int32_t(BackColor()), int32_t(0xFFFFFF));
  bag.WriteProperty("TabStop", TabStop(), int16_t(4));
  bag.WriteProperty("Border", Border(), false);
  bag.WriteProperty("AutoSize", mAutoSize, false);
  bag.WriteProperty("MultiLine", mMultiLine, true);
  bag.WriteProperty("LeftMargin", mLeftMargin, int16_t(0));
  bag.WriteProperty("RightMargin", mRightMargin, int16_t(0));
  bag.WriteProperty("TopMargin", mTopMargin, int16_t(0));
  bag.WriteProperty("BottomMargin", mBottomMargin, int16_t(0));
}

void UGlowtag::UserControl_Resize() {
  AutoSizeSingleLine();
  Resize();
}

void UGlowtag::UserControl_Paint() { Draw(); }

void UGlowtag::Refresh() {
  if (mDrawing) return;
  forms::UserControl::Refresh();  // runs the paint handler, then shows it
}

void UGlowtag::Draw() {
  if (mDrawing) return;
  if (mMultiLine) DrawMultiLine();
  else DrawSingleLine();
}

// --- markup ---------------------------------------------------------------

void UGlowtag::ParseMarkup() {
  auto buffer = lexicor::CString::New(mText);
  const int16_t tabStop = TabStop();
  int32_t p = buffer->Find("\t", 1);
  if (p > 0 && tabStop < 0) automation::Raise(automation::errInvalidCall);
  const std::string blanks(size_t(std::max<int16_t>(tabStop, 0)), ' ');
  while (p > 0) {
    buffer->Replace(blanks, p, 1);
    p = buffer->Find("\t", p + tabStop);  // the text before holds no tab
  }

  lexicor::CToken token;
  token.setFS(Variant("<"));
  // "\<" is a plain "<", as the page-header editor writes one: never a tag.
  token.setFSEscape(Variant("\\"));
  token.setFilterFSEscape(true);
  token.setValue(buffer->Value());
  const int32_t fields = token.NF();
  mRuns.assign(size_t(std::max(fields, 1)), TextRun{});
  if (fields == 0) return;
  mRuns[0].Text = token.F(1)->Value();
  for (int32_t n = 2; n <= fields; ++n) {
    lexicor::CStringPtr field = token.F(n);
    const int32_t w = field->Find(">", 1);
    InheritRunStyle(size_t(n));
    TextRun& run = mRuns[size_t(n) - 1];
    if (w == 0) {
      run.Text = token.GetDelimiterAt(n - 1) + field->Value();
      continue;
    }
    const std::string tag = field->Left(w - 1)->UCase().Value();
    bool* style = nullptr;
    if (tag == "B" || tag == "/B") style = &run.Bold;
    else if (tag == "I" || tag == "/I") style = &run.Italic;
    else if (tag == "U" || tag == "/U") style = &run.Underline;
    if (style) {
      *style = tag[0] != '/';
      run.Text = field->Mid(w + 1)->Value();
    } else {
      run.Text = "<";
      run.Text += field->Value();
    }
  }
}

void UGlowtag::InheritRunStyle(size_t n) {
  if (n < 2 || n > mRuns.size()) return;
  TextRun& run = mRuns[n - 1];
  const TextRun& before = mRuns[n - 2];
  run.Bold = before.Bold;
  run.Italic = before.Italic;
  run.Underline = before.Underline;
}

// --- measuring and layout --------------------------------------------------

void UGlowtag::SelectRunFont(const TextRun& run) {
  setFontBold(run.Bold);
  setFontItalic(run.Italic);
  setFontUnderline(run.Underline);
}

gdi::Rect UGlowtag::MarginBox() {
  const gdi::Rect client = hDC()->GetClientRect();
  return {client.left + mLeftMargin, client.top + mTopMargin, client.right - mRightMargin,
          client.bottom - mBottomMargin};
}

int32_t UGlowtag::GetCharWidth() const {
  return int32_t(automation::RoundHalfEven(ScaleX(TextWidth("A"), vbTwips, vbPixels)));
}

int32_t UGlowtag::FindBreakBefore(Characters text, int32_t pos) {
  for (int32_t p = std::min<int32_t>(pos, int32_t(text.size())); p >= 1; --p)
    if (IsBreakCharacter(text[size_t(p) - 1])) return p;
  return 0;
}

void UGlowtag::AutoSizeSingleLine() {
  if (mDrawing || !mAutoSize || mMultiLine) return;
  Busy sizing(mDrawing);
  float width = ScaleX(Add16(mLeftMargin, mRightMargin), vbPixels, vbTwips);
  int32_t height = 0;
  for (const TextRun& run : mRuns) {
    if (run.Text.empty()) continue;
    SelectRunFont(run);
    gdi::Size size;
    hDC()->GetTextExtentExPoint(run.Text, -1, nullptr, nullptr, size);
    width += ScaleX(float(size.cx), vbPixels, vbTwips);
    height = size.cy;
  }
  setWidth(width + BorderTwips());
  setHeight(ScaleY(float(height), vbPixels, vbTwips) + ScaleY(Add16(mTopMargin, mBottomMargin), vbPixels, vbTwips) +
            BorderTwips());
}

void UGlowtag::DrawSingleLine() {
  if (mDrawing) return;
  Busy drawing(mDrawing);
  Cls();
  gdi::DeviceContext& dc = *hDC();
  gdi::Rect box = MarginBox();
  for (const TextRun& run : mRuns) {
    if (run.Text.empty()) continue;
    SelectRunFont(run);
    gdi::DrawTextParams params;
    dc.DrawTextEx(run.Text, box, kSingleLineFormat, &params);
    box.left += int32_t(automation::RoundHalfEven(ScaleX(TextWidth(run.Text), vbTwips, vbPixels)));
  }
}

void UGlowtag::DrawMultiLine(bool mayRepeat) {
  if (mDrawing) return;
  bool grown = false;
  {
    Busy drawing(mDrawing);
    Cls();
    gdi::DeviceContext& dc = *hDC();
    gdi::Rect box = MarginBox();
    dc.MoveToEx(box.left, box.top);
    int32_t y = box.top;
    // The previous alignment comes back on every way out.
    struct Alignment {
      gdi::DeviceContext& dc;
      uint32_t previous;
      ~Alignment() { dc.SetTextAlign(previous); }
    } alignment{dc, dc.SetTextAlign(gdi::TA_UPDATECP)};
    int32_t used = 0;
    bool breakPending = false;
    bool stop = false;

    for (TextRun& run : mRuns) {
      if (stop) break;
      if (run.Text.empty()) continue;
      SelectRunFont(run);
      const std::vector<std::string_view> chars = gdi::SplitCharacters(run.Text);
      const int32_t length = int32_t(chars.size());
      gdi::Size size;
      run.Extents.clear();
      dc.GetTextExtentExPoint(run.Text, -1, nullptr, &run.Extents, size);
      run.Extents.resize(chars.size(), run.Extents.empty() ? 0 : run.Extents.back());
      const int32_t lineHeight = size.cy;
      // Width of the first i characters; positions past the text count it all.
      auto extent = [&](int32_t i) { return i < 1 ? 0 : run.Extents[size_t(std::min(i, length)) - 1]; };
      int32_t position = 1;

      if (mAutoSize && y == box.top && lineHeight > box.bottom - box.top) {
        setHeight(ScaleY(float(lineHeight), vbPixels, vbTwips) + BorderTwips() +
                  ScaleY(Add16(mTopMargin, mBottomMargin), vbPixels, vbTwips));
        box = MarginBox();
      }
      const int32_t lineWidth = box.right - box.left;

      while (position <= length) {
        int32_t restLength = length - position + 1;
        // The first character of the rest counts with the run's first width.
        auto restWidth = [&](int32_t count) { return extent(position + count - 1) - extent(position) + extent(1); };
        const int32_t available = lineWidth - used;
        int32_t piece = 0;
        if (available >= restWidth(restLength)) {
          piece = restLength;
        } else {
          // The largest count that stays strictly inside; extents never fall.
          int32_t lo = 0, hi = restLength;
          while (lo < hi) {
            const int32_t mid = lo + (hi - lo + 1) / 2;
            if (restWidth(mid) < available) lo = mid;
            else hi = mid - 1;
          }
          const int32_t fits = lo;
          const int32_t b = FindBreakBefore(Characters(chars).subspan(size_t(position) - 1), fits);
          if (b > 0) {
            piece = b;
          } else {
            // On a line with nothing on it yet a long word is cut, with at
            // least one character so that the layout always moves on;
            // otherwise the word moves to the next line.
            piece = available == lineWidth - GetCharWidth() ? std::max(fits, 1) : 0;
            if (restLength >= 2 && chars[size_t(position) - 1] == "\r" && chars[size_t(position)] == "\n") {
              position += 2;
              restLength -= 2;
              piece = std::min(piece, restLength);
            }
          }
          breakPending = true;
        }
        position += piece;
        if (position > 1) used += extent(position - 1) - extent(position - piece) + extent(1);

        const int32_t start = position - piece;  // first character of the piece, from 1
        for (int32_t p = 1; p <= piece; ++p) {
          if (chars[size_t(start + p) - 2] == "\n") {
            position = start + p;
            piece = p;
            breakPending = true;
            break;
          }
        }

        if (piece > 0) {
          gdi::DrawTextParams params;
          dc.DrawTextEx(Join(chars, size_t(start) - 1, size_t(piece)), box, kMultiLineFormat, &params);
        }
        gdi::Point current;
        dc.GetCurrentPositionEx(current);
        if (current.x > box.right - 2 || breakPending) {
          y += lineHeight;
          breakPending = false;
          dc.MoveToEx(box.left, box.top + y);
          if (y - box.top > box.bottom - lineHeight) {
            if (!mAutoSize) {
              stop = true;
              break;
            }
            setHeight(ScaleY(float(y), vbPixels, vbTwips) + BorderTwips() +
                      ScaleY(float(lineHeight), vbPixels, vbTwips) + ScaleY(mTopMargin, vbPixels, vbTwips) +
                      ScaleY(mBottomMargin, vbPixels, vbTwips));
            grown = true;
          }
          used = GetCharWidth();
        }
      }
    }
  }
  // Once more on the enlarged control; the second pass fits what the first
  // measured, so it does not grow again.
  if (grown && mayRepeat) DrawMultiLine(false);
}

// --- members --------------------------------------------------------------

const automation::MemberTable& UGlowtag::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  using T = UGlowtag;
  // The control's own members come before the surface's, so that a name
  // both have reaches the control's.
  static const automation::MemberTable table =
      forms::Members<T>()
          .sub("Refresh", dispidRefresh, [](T& c, automation::Args&) { c.Refresh(); })
          .prop(
              "LeftMargin", dispidLeftMargin, [](T& c) { return c.LeftMargin(); },
              [](T& c, const Variant& v) { c.setLeftMargin(CInt(v)); })
          .prop(
              "RightMargin", dispidRightMargin, [](T& c) { return c.RightMargin(); },
              [](T& c, const Variant& v) { c.setRightMargin(CInt(v)); })
          .prop(
              "TopMargin", dispidTopMargin, [](T& c) { return c.TopMargin(); },
              [](T& c, const Variant& v) { c.setTopMargin(CInt(v)); })
          .prop(
              "BottomMargin", dispidBottomMargin, [](T& c) { return c.BottomMargin(); },
              [](T& c, const Variant& v) { c.setBottomMargin(CInt(v)); })
          .prop(
              "MultiLine", dispidMultiLine, [](T& c) { return c.MultiLine(); },
              [](T& c, const Variant& v) { c.setMultiLine(CBool(v)); })
          .prop(
              "AutoSize", dispidAutoSize, [](T& c) { return c.AutoSize(); },
              [](T& c, const Variant& v) { c.setAutoSize(CBool(v)); })
          .prop(
              "Text", dispidText, [](T& c) { return c.Text(); }, [](T& c, const Variant& v) { c.setText(CStr(v)); })
          .prop(
              "BackColor", dispidBackColor, [](T& c) { return int32_t(c.BackColor()); },
              [](T& c, const Variant& v) { c.setBackColor(forms::OleColor(CLng(v))); })
          .prop(
              "ForeColor", dispidForeColor, [](T& c) { return int32_t(c.ForeColor()); },
              [](T& c, const Variant& v) { c.setForeColor(forms::OleColor(CLng(v))); })
          .readonly("Font", dispidFont, [](T& c) { return Variant(c.Font()); })
          .setref("Font", dispidFont, [](T& c, const Variant& v) { c.setFont(*automation::ObjectAs<forms::Font>(v)); })
          .prop(
              "TabStop", dispidTabStop, [](T& c) { return c.TabStop(); },
              [](T& c, const Variant& v) { c.setTabStop(CInt(v)); })
          .prop(
              "Border", dispidBorder, [](T& c) { return c.Border(); },
              [](T& c, const Variant& v) { c.setBorder(CBool(v)); })
          .inherit(forms::UserControl::Members())
          .build();
  return table;
}

}  // namespace glowtag
