/*
 * Prints text and pictures through a print target that is made on first use. Positions are kept in
 * printer dots and converted to the current scale only when read or set. Print splits text into
 * lines, lines into rows and rows into runs, breaking pages as it goes. Settings are stored here
 * first and passed to the target only while no document is open; Finish ends a document and then
 * resets the state, which also lets waiting settings and a newly chosen device take effect.
 */
#include "forms/Printer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Members.h"
#include "gdi/Bitmap.h"

namespace forms {

namespace {

const char kSource[] = "Printer";

[[noreturn]] void RaiseInvalidProperty() { automation::Raise(automation::errInvalidProperty, kSource); }

// The lines of a printed text: CR LF, CR or LF each start a new one.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines and not three.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The rest is added even when empty: "a\n" gives "a" and an empty line, and empty text gives one
  // line.
  lines.push_back(text.substr(start));
  return lines;
}

// A part of a printed line drawn at x (dots).
struct Run {
  // A view into the text being printed, valid only as long as that text.
  std::string_view text;
  double x;
};
using Row = std::vector<Run>;

// The rows one line of text takes on the page, from x on: a TAB moves to the
// next print zone; a word that would run past the right edge starts a new
// row, at the place where the line's text began.
std::vector<Row> Rows(std::string_view line, const gdi::TextMetrics& metrics, const gdi::Font& font, double zone,
                      int32_t right, double x) {
  // Starts with one row, so an empty line still takes up a line's height.
  std::vector<Row> rows(1);
  // Below zero until the first word is met; then it holds that word's x, after any leading TABs,
  // and wrapped rows begin there.
  double indent = -1;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    const size_t end = tab == std::string_view::npos ? line.size() : tab;
    // Each word with the blanks after it.
    for (size_t p = start; p < end;) {
      // The limits keep a word inside its TAB section and turn "not found" into the section's end.
      // For "ab  cd" the first word is "ab" and its part is "ab  ".
      const size_t blank = std::min(line.find(' ', p), end);
      const size_t next = std::min(line.find_first_not_of(' ', blank), end);
      const std::string_view word = line.substr(p, blank - p), part = line.substr(p, next - p);
      if (indent < 0) indent = x;
      // Only the word itself must fit, so trailing blanks may pass the edge. A word already at the
      // indent is placed however wide it is; moving it to a new row would gain nothing.
      if (!word.empty() && x > indent && x + metrics.Width(font, word) > right) {
        rows.emplace_back();
        x = indent;
      }
      // After a TAB the next part does not start where the last run ends in memory, so it becomes
      // a run of its own with its own x.
      Row& row = rows.back();
      // Words that follow each other on a row are drawn as one text.
      if (!row.empty() && row.back().text.data() + row.back().text.size() == part.data())
        row.back().text = std::string_view(row.back().text.data(), row.back().text.size() + part.size());
      else
        row.push_back({part, x});
      x += metrics.Width(font, part);
      p = next;
    }
    if (tab == std::string_view::npos) break;
    // Always moves on, even from the exact start of a zone: with zones of 140 dots, x = 200 and x
    // = 140 both go to 280.
    x = (std::floor(x / zone) + 1) * zone;
    start = tab + 1;
  }
  return rows;
}

// A picture's pixels as a bitmap; translucent pixels are laid on white paper.
std::shared_ptr<gdi::Bitmap> ToBitmap(const Picture& picture) {
  auto bitmap = std::make_shared<gdi::Bitmap>(picture.WidthPixels(), picture.HeightPixels());
  // For a picture made later, this is where its pixels may be decoded.
  const std::vector<uint32_t>& from = picture.Pixels();
  uint32_t* to = bitmap->Data();
  for (size_t i = 0; i < from.size(); ++i) {
    const uint32_t p = from[i], alpha = p >> 24;
    // Weighs the channel against white by alpha: black at alpha 128 gives 255 * 127 / 255 = 127, a
    // mid grey.
    auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * alpha + 255 * (255 - alpha)) / 255; };
    to[i] = 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
  return bitmap;
}

}  // namespace

FontSpec Printer::DefaultFont() {
  FontSpec font;
  font.name = "Arial";
  font.size = 10;
  return font;
}

PrintTarget& Printer::Target() {
  if (!target_) {
    // Mode and margins set before now were only stored, so a new target must receive both before
    // its first document.
    target_ = CurrentPrintTargetFactory()(device_);
    target_->SetDeviceMode(mode_);
    target_->SetMargins(margins_);
  }
  return *target_;
}

gdi::DeviceContext* Printer::hDC() { return Target().DC(); }

// The position is kept in dots, so a change of scale alters the numbers CurrentX and CurrentY give
// but not the place on the page.
void Printer::setScaleMode(int16_t v) {
  switch (v) {
    case vbTwips:
    case vbPoints:
    case vbPixels:
    case vbInches:
    case vbMillimeters:
    case vbCentimeters:
    case vbHimetric: scaleMode_ = v; return;
    default: RaiseInvalidProperty();
  }
}

double Printer::DotsPerUnit() {
  // A pixel here is one printer dot, whatever the resolution.
  if (scaleMode_ == vbPixels) return 1;
  // At 600 dots per inch a twip, 1/1440 inch, is about 0.417 dots and an inch is 600.
  return ScaleValue(1.0, scaleMode_, vbInches, true) * Target().DotsPerInch();
}

float Printer::ScaleWidth() { return float(Target().PageSize().cx / DotsPerUnit()); }
float Printer::ScaleHeight() { return float(Target().PageSize().cy / DotsPerUnit()); }
float Printer::CurrentX() { return float(x_ / DotsPerUnit()); }
void Printer::setCurrentX(float v) { x_ = v * DotsPerUnit(); }
float Printer::CurrentY() { return float(y_ / DotsPerUnit()); }
void Printer::setCurrentY(float v) { y_ = v * DotsPerUnit(); }

void Printer::setFontSize(float v) {
  // Written as a negated test so that NaN is refused as well.
  if (!(v > 0)) RaiseInvalidProperty();
  font_.size = v;
}

gdi::Font Printer::DeviceFont() {
  gdi::Font font = ToGdiFont(font_);
  // A point is 1/72 inch: 10 points at 600 dots per inch give 83.3, rounded to 83 dots. The height
  // is at least one dot however small the font.
  font.height = std::max(1, int32_t(std::lround(font_.size * Target().DotsPerInch() / 72.0)));
  return font;
}

void Printer::Print(const std::string& text) {
  PrintTarget& target = Target();
  gdi::DeviceContext& dc = *target.DC();
  const gdi::Font font = DeviceFont();
  const gdi::TextMetrics& metrics = dc.Metrics();
  const int32_t lineHeight = metrics.Height(font);
  // A print zone is 14 average characters wide. The lower limit of 1 matters because Rows divides
  // by the zone.
  const double zone = 14.0 * std::max(1, metrics.AverageCharWidth(font));
  const gdi::Size page = target.PageSize();
  for (std::string_view line : Lines(text)) {
    // Only the first line begins at the current x; x_ is 0 for those after it.
    for (const Row& row : Rows(line, metrics, font, zone, page.cx, x_)) {
      // A row that would cross the bottom goes to a new page: with a page of 3300 dots and rows of
      // 100, y = 3200 still fits and 3201 does not. At the top no break is made, so a row taller
      // than the page is printed there and does not leave an empty page.
      if (y_ > 0 && y_ + lineHeight > page.cy) {
        target.NewPage();
        y_ = 0;
      }
      // Comes before the font is selected, so the selection is made on the page the row is drawn
      // on. It runs for empty rows too, so printing empty text also begins a document.
      target.BeginOutput();
      dc.SelectFont(font);
      dc.SetBkMode(gdi::TRANSPARENT);
      for (const Run& run : row) {
        if (run.text.empty()) continue;
        const int32_t x = int32_t(std::lround(run.x)), y = int32_t(std::lround(y_));
        const int32_t width = metrics.Width(font, run.text);
        // Widened for a word longer than the page; with DT_NOCLIP it runs past the edge and is not
        // cut. DT_NOPREFIX prints an ampersand as it is.
        gdi::Rect rect{x, y, std::max(page.cx, x + width), y + lineHeight};
        dc.DrawTextEx(run.text, rect, gdi::DT_SINGLELINE | gdi::DT_NOPREFIX | gdi::DT_NOCLIP);
      }
      // The exact y is kept and rounded only for drawing, so fractions set through CurrentY do not
      // add up to an error.
      y_ += lineHeight;
    }
    // Each Print ends its last line, so the next one starts at the left edge.
    x_ = 0;
  }
}

// Counts rows with the same Rows as Print but from x = 0, so text printed from further right may
// take more. It begins no document. Three rows of 50 dots at 600 dots per inch are 360 twips.
float Printer::TextHeight(const std::string& text) {
  PrintTarget& target = Target();
  const gdi::Font font = DeviceFont();
  const gdi::TextMetrics& metrics = target.DC()->Metrics();
  const double zone = 14.0 * std::max(1, metrics.AverageCharWidth(font));
  size_t rows = 0;
  for (std::string_view line : Lines(text)) rows += Rows(line, metrics, font, zone, target.PageSize().cx, 0).size();
  return float(double(rows) * metrics.Height(font) / DotsPerUnit());
}

void Printer::PaintPicture(const std::shared_ptr<Picture>& picture, float x, float y, float width, float height) {
  // Both checks come before any output, so a refused picture begins no document or page.
  if (!picture) automation::Raise(automation::errObjectNotSet, kSource);
  if (picture->WidthPixels() <= 0 || picture->HeightPixels() <= 0) {
    automation::Raise(automation::errInvalidPicture, kSource);
  }
  PrintTarget& target = Target();
  gdi::DeviceContext& dc = *target.DC();
  const double k = DotsPerUnit();
  auto dots = [k](float v) { return int32_t(std::lround(v * k)); };
  auto memory = dc.CreateCompatibleDC();
  // The picture is converted before BeginOutput, so its decoding is over when the page begins.
  memory->SelectBitmap(ToBitmap(*picture));
  target.BeginOutput();
  // Stretches the whole picture to the size asked for, without keeping its proportions. The
  // current position does not move.
  dc.StretchBlt(dots(x), dots(y), dots(width), dots(height), memory.get(), 0, 0, picture->WidthPixels(),
                picture->HeightPixels(), gdi::SRCCOPY);
}

void Printer::NewPage() {
  Target().NewPage();
  x_ = y_ = 0;
}

void Printer::EndPage() {
  Target().EndPage();
  // The position returns to the corner even when nothing was printed and the target has no page to
  // end.
  x_ = y_ = 0;
}

void Printer::Reset() {
  scaleMode_ = vbTwips;
  font_ = DefaultFont();
  x_ = y_ = 0;
  // Dropping the target makes the next use of Target build one for the new device. Copies,
  // orientation, paper, quality and margins are kept and given to it then.
  if (target_ && !(target_->Device() == device_)) target_.reset();  // a device chosen while printing
  ApplyMode();
}

void Printer::Finish(void (PrintTarget::*end)()) {
  struct ResetAfter {
    Printer& p;
    // PrintTarget marks the document closed before it calls the device, so even after a failure
    // ApplyMode finds no open document and passes the settings on.
    ~ResetAfter() { p.Reset(); }  // also when the printer fails
  } reset{*this};
  (Target().*end)();
}

void Printer::EndDoc() { Finish(&PrintTarget::EndDoc); }
void Printer::KillDoc() { Finish(&PrintTarget::KillDoc); }

void Printer::ApplyMode() {
  // During a document the values wait in mode_ and margins_ until Reset calls this again.
  if (!target_ || target_->Printing()) return;
  target_->SetDeviceMode(mode_);
  target_->SetMargins(margins_);
}

void Printer::setMargins(const MarginRect& m) {
  // Zero is allowed. The test comes before the assignment, so a refused value changes neither the
  // stored margins nor the target.
  if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0) RaiseInvalidProperty();
  margins_ = m;
  ApplyMode();
}

void Printer::setCopies(int16_t v) {
  if (v < 1) RaiseInvalidProperty();
  mode_.copies = v;
  ApplyMode();
}

void Printer::setOrientation(int16_t v) {
  if (v != 1 && v != 2) RaiseInvalidProperty();
  mode_.orientation = v;
  ApplyMode();
}

void Printer::setPaperSize(int16_t v) {
  if ((v < 1 || v > 41) && v != 256) RaiseInvalidProperty();
  mode_.paperSize = v;
  ApplyMode();
}

void Printer::setPrintQuality(int16_t v) {
  // Accepts -4 to -1 and every positive value.
  if (v == 0 || v < -4) RaiseInvalidProperty();
  mode_.printQuality = v;
  ApplyMode();
}

void Printer::SelectDevice(const PrinterDevice& device) {
  device_ = device;
  // While a document is open its target stays, so the document ends on the device it began on;
  // Reset then replaces it.
  if (target_ && !target_->Printing()) target_.reset();
}

const automation::MemberTable& Printer::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CSng;
  using automation::CStr;
  using automation::Variant;
  static const automation::MemberTable table =
      forms::Members<Printer>()
          .prop(
              "Copies", 1, [](Printer& p) { return p.Copies(); },
              [](Printer& p, const Variant& v) { p.setCopies(CInt(v)); })
          .prop(
              "Orientation", 2, [](Printer& p) { return p.Orientation(); },
              [](Printer& p, const Variant& v) { p.setOrientation(CInt(v)); })
          .prop(
              "PaperSize", 3, [](Printer& p) { return p.PaperSize(); },
              [](Printer& p, const Variant& v) { p.setPaperSize(CInt(v)); })
          .prop(
              "PrintQuality", 4, [](Printer& p) { return p.PrintQuality(); },
              [](Printer& p, const Variant& v) { p.setPrintQuality(CInt(v)); })
          .prop(
              "ScaleMode", 5, [](Printer& p) { return p.ScaleMode(); },
              [](Printer& p, const Variant& v) { p.setScaleMode(CInt(v)); })
          .prop(
              "CurrentX", 6, [](Printer& p) { return p.CurrentX(); },
              [](Printer& p, const Variant& v) { p.setCurrentX(CSng(v)); })
          .prop(
              "CurrentY", 7, [](Printer& p) { return p.CurrentY(); },
              [](Printer& p, const Variant& v) { p.setCurrentY(CSng(v)); })
          .prop(
              "FontBold", 8, [](Printer& p) { return p.FontBold(); },
              [](Printer& p, const Variant& v) { p.setFontBold(CBool(v)); })
          .prop(
              "FontName", 9, [](Printer& p) { return p.FontName(); },
              [](Printer& p, const Variant& v) { p.setFontName(CStr(v)); })
          .prop(
              "FontSize", 10, [](Printer& p) { return p.FontSize(); },
              [](Printer& p, const Variant& v) { p.setFontSize(CSng(v)); })
          .readonly("ScaleWidth", 11, [](Printer& p) { return p.ScaleWidth(); })
          .readonly("ScaleHeight", 12, [](Printer& p) { return p.ScaleHeight(); })
          .readonly("DeviceName", 13, [](Printer& p) { return p.DeviceName(); })
          .readonly("Page", 14, [](Printer& p) { return p.Page(); })
          .sub("Print", 15,
               [](Printer& p, automation::Args& a) { p.Print(CStr(automation::OptArg(a, 0, Variant(std::string())))); })
          .sub("NewPage", 16, [](Printer& p, automation::Args&) { p.NewPage(); })
          .sub("EndDoc", 17, [](Printer& p, automation::Args&) { p.EndDoc(); })
          .sub("KillDoc", 18, [](Printer& p, automation::Args&) { p.KillDoc(); })
          .sub("PaintPicture", 19,
               [](Printer& p, automation::Args& a) {
                 const Variant& v = automation::Arg(a, 0);
                 // A value that is no object, or an object that is no picture, becomes null, which
                 // PaintPicture refuses with its object error.
                 auto picture = v.IsObject() ? std::dynamic_pointer_cast<Picture>(v.Object()) : nullptr;
                 p.PaintPicture(picture, CSng(automation::Arg(a, 1)), CSng(automation::Arg(a, 2)),
                                CSng(automation::Arg(a, 3)), CSng(automation::Arg(a, 4)));
               })
          .build();
  return table;
}

std::shared_ptr<Printer> CurrentPrinter() {
  // One printer for each thread, made on the first call there, so position, font and settings are
  // shared by all callers on that thread and by no other.
  thread_local std::shared_ptr<Printer> printer = std::make_shared<Printer>();
  return printer;
}

}  // namespace forms
