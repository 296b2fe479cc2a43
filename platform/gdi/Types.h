// Values shared by every device context: geometry, colours, drawing objects
// and the numeric codes of modes and flags, with the platform's numbers.
#pragma once

#include <cstdint>
#include <string>

namespace gdi {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are outside the rectangle.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // The same rectangle with left <= right and top <= bottom.
  Rect Normalized() const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// 0x00BBGGRR.
using Color = uint32_t;
constexpr Color kInvalidColor = 0xFFFFFFFFu;
constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return Color(r) | (Color(g) << 8) | (Color(b) << 16); }
constexpr uint8_t RedOf(Color c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GreenOf(Color c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(Color c) { return uint8_t((c >> 16) & 0xFF); }
// Only plain RGB values (top byte 0) can be drawn with.
constexpr bool IsRgb(Color c) { return (c & 0xFF000000u) == 0; }

enum PenStyle : int32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
};

// Width in logical units; 0 (or less) is always one pixel.
struct Pen {
  int32_t style = PS_SOLID;
  int32_t width = 1;
  Color color = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum BrushStyle : int32_t {
  BS_SOLID = 0,
  BS_NULL = 1,  // hollow
  BS_HATCHED = 2,
};

enum HatchStyle : int32_t {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5,
};

struct Brush {
  int32_t style = BS_SOLID;
  Color color = Rgb(255, 255, 255);
  int32_t hatch = HS_HORIZONTAL;
  static Brush Solid(Color c) { return {BS_SOLID, c, HS_HORIZONTAL}; }
  static Brush Hollow() { return {BS_NULL, 0, HS_HORIZONTAL}; }
  static Brush Hatched(int32_t hatch, Color c) { return {BS_HATCHED, c, hatch}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

// A font as selected into a context. `size` is in points at 96 pixels an
// inch; a non-zero `height` takes its place and gives the character height in
// logical units (its sign is ignored), as a font description does.
struct Font {
  std::string name = "System";
  double size = 10.0;
  int32_t height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  uint8_t charset = 0;
  friend bool operator==(const Font&, const Font&) = default;
};

enum BackgroundMode : int32_t { TRANSPARENT = 1, OPAQUE = 2 };

// Raster operations of pens and brush interiors.
enum Rop2 : int32_t {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};
// Pen pixel p on destination pixel d, bit by bit.
uint32_t ApplyRop2(int32_t rop2, uint32_t p, uint32_t d);

// Raster operations of block transfers: bits 16 to 23 hold the result for
// each combination of pattern, source and destination bits.
enum Rop3 : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328,
  NOTSRCCOPY = 0x00330008,
  NOTSRCERASE = 0x001100A6,
  MERGEPAINT = 0x00BB0226,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};
uint32_t ApplyRop3(uint32_t rop3, uint32_t p, uint32_t s, uint32_t d);

enum MapMode : int32_t { MM_TEXT = 1, MM_ANISOTROPIC = 8 };

enum TextAlign : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};

enum DrawTextFormat : uint32_t {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100,
  DT_EXTERNALLEADING = 0x200,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_EDITCONTROL = 0x2000,
  DT_END_ELLIPSIS = 0x8000,
};

// The parameter block of an extended text drawing call. Tab length and
// margins count average character widths.
struct DrawTextParams {
  uint32_t cbSize = 20;
  int32_t iTabLength = 0;
  int32_t iLeftMargin = 0;
  int32_t iRightMargin = 0;
  uint32_t uiLengthDrawn = 0;  // out: characters processed
};

enum DeviceCap : int32_t { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

constexpr int32_t kPixelsPerInch = 96;

}  // namespace gdi
