// A device context of a window in world coordinates: maps a world rectangle
// (whole numbers, y up) onto the client area with the anisotropic mapping,
// keeps pen, brush, font and text colour as properties and creates them on
// the context only when it is next asked for (hdc), saves and restores the
// six pen and fill properties on a stack, and on release puts the context
// back as it was before it was wrapped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Font.h"
#include "gdi/DeviceContext.h"

namespace plotboard {

// One saved set of pen and fill properties.
struct StackItem {
  uint32_t ForeColor = 0;
  uint32_t FillColor = 0;
  uint8_t DrawMode = 0;
  uint8_t DrawStyle = 0;
  uint8_t FillStyle = 0;
  uint8_t DrawWidth = 0;
};

class ChDC {
 public:
  static constexpr const char* kNotInitialized = "ChDC not initialized";

  ChDC();
  // Releases what the wrapper created and restores the context.
  ~ChDC();
  ChDC(const ChDC&) = delete;
  ChDC& operator=(const ChDC&) = delete;

  // The world rectangle of the last InitDC or UpdateExtents, times the scale
  // factor (logical units of the context).
  int32_t MinX() const { return minX_; }
  int32_t MaxX() const { return maxX_; }
  int32_t MinY() const { return minY_; }
  int32_t MaxY() const { return maxY_; }
  void setMinX(int32_t v) { minX_ = v; }
  void setMaxX(int32_t v) { maxX_ = v; }
  void setMinY(int32_t v) { minY_ = v; }
  void setMaxY(int32_t v) { maxY_ = v; }

  // Wraps hdc and maps the world rectangle onto its client area, y up: the
  // scale factor is 1, or 5 when the rectangle is under 500 units wide or
  // high. hwnd 0 is replaced by the context's window (written back). The
  // context's state is saved once; wrapping it again keeps that save. When
  // the window's own context (GetDC) is another one, a second wrapper over
  // it follows this one; it is handed back on release. Failures ("Oops: "
  // and the description) go to the library's notifier and leave the
  // wrapper as it was.
  void InitDC(gdi::DeviceContext* hdc, int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY, int32_t& hwnd);
  // A new world rectangle on the same viewport; raises 6 on overflow.
  void UpdateExtents(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY);

  // Pushes DrawMode, DrawStyle, DrawWidth (a width above 15 becomes 15
  // first), FillColor, FillStyle and ForeColor; 6 when one leaves a byte.
  void PushProperties();
  // Assigns the latest pushed set again; nothing on an empty stack.
  void PopProperties();
  // Fills the world rectangle with the background colour; the fill
  // properties stay as they were.
  void Cls();

  // Colours: a system colour (top bit set) is turned into its RGB value,
  // also in the caller's variable. Read before any assignment, ForeColor,
  // DrawStyle and DrawWidth come from the context's pen and FillColor from
  // its brush. Every member below raises 17 "ChDC not initialized" before
  // InitDC, except hwnd, Width, Height and ScaleFactor.
  uint32_t ForeColor() const;
  void setForeColor(uint32_t& color);
  void setForeColor(uint32_t&& color) { setForeColor(color); }
  // Read and written on the context; 17 "Could not set BackColor" for a
  // value the context refuses.
  uint32_t BackColor() const;
  void setBackColor(uint32_t& color);
  void setBackColor(uint32_t&& color) { setBackColor(color); }
  uint32_t FillColor() const;
  void setFillColor(uint32_t& color);
  void setFillColor(uint32_t&& color) { setFillColor(color); }
  // 0 solid, 1 transparent, 2 to 7 hatches. Read before any assignment it
  // follows the context's brush: 1 for the hollow brush, 0 for a solid one,
  // the style whose hatch the brush has for a hatched one.
  int32_t FillStyle();
  // Outside 0 to 7 the fill stays (the brush is still made again).
  void setFillStyle(int32_t style);
  // The raster operation of the context; a refused one is reported as
  // "DrawMode Let Failed".
  int32_t DrawMode() const;
  void setDrawMode(int32_t mode);
  // Pen style; 0 is kept as 6 (inside solid).
  int32_t DrawStyle() const;
  void setDrawStyle(int32_t style);
  int32_t DrawWidth() const;
  void setDrawWidth(int32_t width);
  // Set on the context at once, without system-colour conversion.
  uint32_t TextColor();
  void setTextColor(uint32_t color);
  // The font for text output: read before any assignment it describes the
  // context's font; an assigned one is created as "Times New Roman" at its
  // size times the scale factor.
  std::shared_ptr<forms::Font> Font();
  void setFont(std::shared_ptr<forms::Font> font);

  // Creates the pending brush, font and pen, then gives the context.
  gdi::DeviceContext* hdc();
  int32_t hwnd() const { return hwnd_; }
  // The client size in pixels of the window, or without one of the context.
  int32_t Width() const;
  int32_t Height() const;
  // 1 or 5 (0 before InitDC): world units to logical units.
  double ScaleFactor() const { return scaleFactor_; }
  bool Initialised() const { return initialised_; }

 private:
  void CheckInit() const;
  const gdi::DeviceContext* SizedContext() const;
  void SetScaleFactor(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY);
  void InitSecond(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY);
  void SelectPen();
  void SelectBrush();
  void SelectFont();
  void ReleaseObjects();
  uint32_t SysColorToRGB(uint32_t& color) const;

  int32_t minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  bool initialised_ = false;
  int32_t savedState_ = 0;
  int32_t hwnd_ = 0;
  gdi::DeviceContext* dc_ = nullptr;
  // What the wrapper created and what was selected before it.
  std::optional<gdi::Pen> pen_, previousPen_;
  std::optional<gdi::Brush> brush_, previousBrush_;
  std::optional<gdi::Font> font_, previousFont_;
  std::optional<uint32_t> previousTextColor_;
  bool penDirty_ = false, brushDirty_ = false, fontDirty_ = false;
  bool stockBrush_ = false;
  bool foreColorSet_ = false, fillStyleSet_ = false, textColorSet_ = false, fillColorSet_ = false;
  bool fontSet_ = false, drawStyleSet_ = false, drawWidthSet_ = false;
  std::vector<StackItem> stack_;
  // Over the window's own context, when that is another one.
  std::unique_ptr<ChDC> second_;
  // The window's context from GetDC, handed back on release.
  gdi::DeviceContext* windowDC_ = nullptr;
  int32_t windowDCOf_ = 0;
  uint32_t foreColor_ = 0, fillColor_ = 0;
  int32_t drawStyle_ = 0;
  int32_t fillCode_ = 0;  // 0 to 5 hatches, 6 solid, 7 hollow
  int32_t drawWidth_ = 0;
  std::shared_ptr<forms::Font> fontObject_;
  double scaleFactor_ = 0.0;
};

using ChDCPtr = std::shared_ptr<ChDC>;

}  // namespace plotboard
