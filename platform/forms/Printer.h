// The Printer object: prints text line under line and pictures on the pages
// of a print document, on the printer device chosen last (by the Print
// dialog, or the default printer). Positions are in the scale unit, twips
// until set otherwise, from the top-left corner of the printable area.
//
// A document begins with the first output (Print, PaintPicture, or drawing
// on hDC) and ends with EndDoc, which puts the unit, the font and the
// position back to their defaults for the next document. Copies,
// orientation, paper size and print quality hold for the documents begun
// after they are set. A printer that fails raises 482 "Printer error".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/Dispatch.h"
#include "forms/CommonDialogs.h"
#include "forms/Font.h"
#include "forms/Picture.h"
#include "forms/PrintTarget.h"

namespace forms {

class Printer : public automation::Dispatch {
 public:
  // The font of a new document: Arial, 10 points, not bold.
  static FontSpec DefaultFont();

  Printer() = default;

  // The context that draws on the current page, in the printer's dots;
  // what is drawn on it begins the document or the page a break asked for.
  gdi::DeviceContext* hDC();

  // vbTwips (1), vbPoints, vbPixels (the printer's dots), vbInches (5),
  // vbMillimeters, vbCentimeters or vbHimetric; others raise 380.
  int16_t ScaleMode() const { return scaleMode_; }
  void setScaleMode(int16_t v);
  // The printable area in the scale unit.
  float ScaleWidth();
  float ScaleHeight();
  float CurrentX();
  void setCurrentX(float v);
  float CurrentY();
  void setCurrentY(float v);

  const FontSpec& Font() const { return font_; }
  void setFont(const FontSpec& font) { font_ = font; }
  bool FontBold() const { return font_.bold; }
  void setFontBold(bool v) { font_.bold = v; }
  const std::string& FontName() const { return font_.name; }
  void setFontName(std::string v) { font_.name = std::move(v); }
  float FontSize() const { return font_.size; }
  // A size of 0 or below raises 380.
  void setFontSize(float v);

  // Prints the text at the current position and ends the line: the next
  // output starts at the left edge, one line lower. CR LF (or a CR or LF
  // alone) inside the text starts a new line; a TAB moves to the start of
  // the next print zone of 14 average characters. A word that would run past
  // the page's right edge goes on under the line's text, where it began; a
  // line that no longer fits on the page goes on the next one.
  void Print(const std::string& text = {});
  // The height (scale units) Print takes for the text in the present font,
  // from the left edge: its lines, the ones it wraps included.
  float TextHeight(const std::string& text);
  // Paints the picture stretched into the rectangle (scale units); a
  // negative width or height mirrors it. No picture raises 91; a picture
  // without pixels raises 481.
  void PaintPicture(const std::shared_ptr<Picture>& picture, float x, float y, float width, float height);
  // Ends the page; the position goes back to the top-left corner. A page
  // break directly followed by EndDoc adds no empty page.
  void NewPage();
  // Ends the page when something is on it, as NewPage does; with nothing
  // printed since the document or the last break it does nothing, so that
  // it never leaves an empty page. The position goes back to the corner.
  void EndPage();
  // Ends the document and sends it to the printer; does nothing when nothing
  // was printed since the last EndDoc.
  void EndDoc();
  // Abandons the document: nothing of it is printed.
  void KillDoc();
  // The page of the open document being printed (0 when none is open).
  int16_t Page() { return int16_t(Target().Page()); }

  // Copies, orientation, paper size and quality as one.
  const DeviceMode& Mode() const { return mode_; }
  // 1 or more.
  int16_t Copies() const { return mode_.copies; }
  void setCopies(int16_t v);
  // 1 portrait, 2 landscape.
  int16_t Orientation() const { return mode_.orientation; }
  void setOrientation(int16_t v);
  // The platform's paper-size numbers, 1 (letter) to 41 or 256 (user).
  int16_t PaperSize() const { return mode_.paperSize; }
  void setPaperSize(int16_t v);
  // -1 draft to -4 high, or dots per inch.
  int16_t PrintQuality() const { return mode_.printQuality; }
  void setPrintQuality(int16_t v);

  // The page margins in thousandths of an inch: those set last (by Page
  // Setup), or else the printer's own. They hold for the documents begun
  // after they are set; a negative one raises 380.
  MarginRect Margins() { return Target().Margins(); }
  void setMargins(const MarginRect& margins);

  // The printer the next document goes to; an open document stays on the
  // printer it began on.
  const PrinterDevice& Device() const { return device_; }
  void SelectDevice(const PrinterDevice& device);
  std::string DeviceName() const { return device_.name; }

  // The target of the present device, made by the installed factory.
  PrintTarget& Target();

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Printer"; }

 private:
  double DotsPerUnit();
  gdi::Font DeviceFont();
  void ApplyMode();
  // Puts the unit, the font and the position back for the next document.
  void Reset();
  // Ends the document with EndDoc or KillDoc of the target, then resets.
  void Finish(void (PrintTarget::*end)());

  std::shared_ptr<PrintTarget> target_;
  PrinterDevice device_;
  DeviceMode mode_;
  std::optional<MarginRect> margins_;
  int16_t scaleMode_ = 1;
  FontSpec font_ = DefaultFont();
  double x_ = 0, y_ = 0;  // in dots
};

// The printer of the calling thread.
std::shared_ptr<Printer> CurrentPrinter();

}  // namespace forms
