// A device context: drawing state, mapping of logical onto device
// coordinates, text measuring and the drawing calls. The state, the mapping
// and the layout of text live here; an implementation puts the pixels down
// through the Paint hooks, which get device coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/Bitmap.h"
#include "gdi/TextLayout.h"
#include "gdi/TextMetrics.h"
#include "gdi/Types.h"

namespace gdi {

struct DcState {
  Pen pen;
  Brush brush;
  Font font;
  Color textColor = Rgb(0, 0, 0);
  Color bkColor = Rgb(255, 255, 255);
  int32_t bkMode = OPAQUE;
  int32_t rop2 = R2_COPYPEN;
  uint32_t textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int32_t mapMode = MM_TEXT;
  Point windowOrg;
  Size windowExt{1, 1};
  Point viewportOrg;
  Size viewportExt{1, 1};
  Point currentPosition;
  friend bool operator==(const DcState&, const DcState&) = default;
};

// Pixels of a context that block transfers can read: 0xFFRRGGBB, rows from the top.
struct PixelView {
  const uint32_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // pixels from one row to the next
};

constexpr uint32_t kGdiError = 0xFFFFFFFFu;

class DeviceContext {
 public:
  // The metrics must outlive the context.
  explicit DeviceContext(const TextMetrics& metrics);
  virtual ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Whether dc is a context that has not been destroyed yet.
  static bool Alive(const DeviceContext* dc);

  const TextMetrics& Metrics() const { return metrics_; }
  const DcState& State() const { return state_; }

  // The area drawn on, in device pixels: (0, 0, width, height).
  Rect GetClientRect() const;
  // The same area in logical units.
  bool GetClipBox(Rect& box) const;
  int32_t GetDeviceCaps(int32_t index) const;
  // The window the context draws on; 0 for pictures and memory contexts.
  int32_t WindowFromDC() const { return window_; }
  void SetWindow(int32_t window) { window_ = window; }

  // Saved states: SaveDC returns the level (from 1); RestoreDC takes a level
  // or a negative count back from the latest.
  virtual int32_t SaveDC();
  virtual bool RestoreDC(int32_t saved);

  // Selecting returns what was selected before.
  virtual Pen SelectPen(const Pen& pen);
  virtual Brush SelectBrush(const Brush& brush);
  virtual Font SelectFont(const Font& font);
  const Pen& GetPen() const { return state_.pen; }
  const Brush& GetBrush() const { return state_.brush; }
  const Font& GetFont() const { return state_.font; }

  // Return the previous value; kInvalidColor (and no change) for a value
  // that is not a plain RGB colour.
  virtual Color SetTextColor(Color color);
  virtual Color SetBkColor(Color color);
  Color GetTextColor() const { return state_.textColor; }
  Color GetBkColor() const { return state_.bkColor; }
  // Return the previous mode, 0 for an unknown one.
  virtual int32_t SetBkMode(int32_t mode);
  virtual int32_t SetROP2(int32_t rop2);
  int32_t GetBkMode() const { return state_.bkMode; }
  int32_t GetROP2() const { return state_.rop2; }
  // Returns the previous alignment, kGdiError for unknown flags.
  virtual uint32_t SetTextAlign(uint32_t align);
  uint32_t GetTextAlign() const { return state_.textAlign; }

  // Mapping. Device = (logical - window origin) * viewport extent / window
  // extent + viewport origin; the extents count in MM_ANISOTROPIC only.
  virtual int32_t SetMapMode(int32_t mode);
  int32_t GetMapMode() const { return state_.mapMode; }
  virtual bool SetWindowOrgEx(int32_t x, int32_t y, Point* previous = nullptr);
  virtual bool SetWindowExtEx(int32_t cx, int32_t cy, Size* previous = nullptr);
  virtual bool SetViewportOrgEx(int32_t x, int32_t y, Point* previous = nullptr);
  virtual bool SetViewportExtEx(int32_t cx, int32_t cy, Size* previous = nullptr);
  Point GetWindowOrgEx() const { return state_.windowOrg; }
  Size GetWindowExtEx() const;
  Point GetViewportOrgEx() const { return state_.viewportOrg; }
  Size GetViewportExtEx() const;
  bool LPtoDP(Point* points, size_t count) const;
  bool DPtoLP(Point* points, size_t count) const;
  Point LPtoDP(Point p) const;
  Point DPtoLP(Point p) const;

  // Current position, in logical units.
  virtual bool MoveToEx(int32_t x, int32_t y, Point* previous = nullptr);
  bool GetCurrentPositionEx(Point& position) const;

  // Lines leave out their last pixel; rectangles and ellipses leave out the
  // right and bottom edges. Outlines use the pen, interiors the brush, both
  // with the raster operation.
  virtual bool LineTo(int32_t x, int32_t y);
  virtual bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Filled with the alternate rule.
  virtual bool Polygon(const Point* points, int32_t count);
  // Fills with the brush, without the pen and the raster operation.
  virtual bool FillRect(const Rect& rect, const Brush& brush);

  // Text extents in logical units. GetTextExtentExPoint gives the extent of
  // each character in `extents` and, with a maxExtent of 0 or more, the
  // number of characters that fit in it in `fit`.
  virtual bool GetTextExtentPoint32(std::string_view text, Size& size) const;
  virtual bool GetTextExtentExPoint(std::string_view text, int32_t maxExtent, int32_t* fit,
                                    std::vector<int32_t>* extents, Size& size) const;
  // Draws (or with DT_CALCRECT measures, writing the needed rectangle into
  // `rect`) formatted text; returns the height of the text. With TA_UPDATECP
  // the text starts at the current position, which moves to its end.
  virtual int32_t DrawTextEx(std::string_view text, Rect& rect, uint32_t format, DrawTextParams* params = nullptr);
  // As DrawTextEx; with DT_TABSTOP bits 8 to 15 of the format give the tab length.
  int32_t DrawText(std::string_view text, Rect& rect, uint32_t format);

  // Memory contexts draw on the bitmap selected into them.
  virtual std::unique_ptr<DeviceContext> CreateCompatibleDC() const = 0;
  std::shared_ptr<Bitmap> CreateCompatibleBitmap(int32_t width, int32_t height) const;
  bool IsMemoryDC() const { return memory_; }
  // Returns the bitmap selected before; nothing on a context that is not a
  // memory context or for no bitmap.
  virtual std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap);
  const std::shared_ptr<Bitmap>& GetBitmap() const { return bitmap_; }

  // Block transfers, sizes in logical units of each context. StretchBlt
  // mirrors the picture where a source and destination extent differ in
  // sign on the devices; BitBlt, with one size for both, copies upright
  // whichever way the mappings run.
  virtual bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx,
                      int32_t sy, uint32_t rop);
  virtual bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx,
                          int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop);
  // With the brush as the pattern.
  virtual bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop);

  // The pixels a transfer from this context reads; none when it keeps none.
  virtual std::optional<PixelView> Pixels() const { return std::nullopt; }

 protected:
  // Makes a memory context (with a 1 by 1 bitmap).
  void MakeMemory();
  // Size of the window or picture of a context that is not a memory context.
  virtual Size DeviceSize() const = 0;
  // The resolution that LOGPIXELSX and LOGPIXELSY give.
  virtual int32_t DotsPerInch() const { return kPixelsPerInch; }
  // The pen's width in device pixels.
  int32_t DevicePenWidth() const;
  // The selected font with a height given in logical units turned into
  // device pixels: what the metrics measure and the painter draws.
  Font DeviceFont() const;
  // The layout of the last DrawTextEx, in device pixels.
  const TextLayout& LastTextLayout() const { return *lastLayout_; }

  // Device coordinates; rectangles normalised, except that the transfer
  // rectangles keep the direction of their extents.
  virtual void PaintLine(Point from, Point to) = 0;
  virtual void PaintRectangle(const Rect& rect) = 0;
  virtual void PaintEllipse(const Rect& rect) = 0;
  virtual void PaintPolygon(const std::vector<Point>& points) = 0;
  virtual void PaintFill(const Rect& rect, const Brush& brush) = 0;
  virtual void PaintText(const TextLayout& layout) = 0;
  virtual bool PaintBlt(const Rect& dest, const DeviceContext* source, const Rect& sourceRect, uint32_t rop) = 0;

 private:
  bool Extents() const { return state_.mapMode == MM_ANISOTROPIC; }
  bool SetExtent(Size& extent, int32_t cx, int32_t cy, Size* previous);
  // BitBlt and StretchBlt; upright puts both rectangles top left first.
  bool Transfer(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx,
                int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop, bool upright);
  int32_t ToLogicalX(int32_t pixels) const;
  int32_t ToLogicalY(int32_t pixels) const;
  // LayoutText, or a layout of the same text in a box of the same size
  // moved to the box (a redraw lays out the same labels again).
  void Layout(const Font& font, std::string_view text, const Rect& box, uint32_t format, int32_t tabLength,
              std::optional<Point> origin);

  // Layouts of texts in one device font, in the order first drawn, found by
  // text; a redraw draws its texts in the same order again, so the entry
  // after the last one found is tried first.
  struct LaidOut {
    uint32_t format = 0;
    int32_t tabLength = 0;
    Rect box;
    TextLayout layout;
  };
  struct CachedLayout {
    std::string text;
    // The layout drawn last, then the one before it in a box of another
    // size: a view moved by a fraction of a pixel gives a box a pixel wider
    // or higher by turns.
    std::array<LaidOut, 2> laidOut;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  const TextMetrics& metrics_;
  DcState state_;
  std::vector<DcState> saved_;
  int32_t window_ = 0;
  bool memory_ = false;
  std::shared_ptr<Bitmap> bitmap_;
  // The device points of the polygon being drawn.
  std::vector<Point> polygon_;
  // The cached layout of the last text, or ownLayout_ for an uncached one.
  TextLayout ownLayout_;
  const TextLayout* lastLayout_ = &ownLayout_;
  std::optional<Font> layoutFont_;
  std::vector<CachedLayout> layouts_;
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> layoutIndex_;
  size_t nextLayout_ = 0;
};

// Copies a rectangle of pixels with a raster operation and nearest-pixel
// scaling; `dest` and `source` may run in either direction (mirroring), and
// both are clipped to their pictures.
void TransferPixels(uint32_t* dest, int32_t destWidth, int32_t destHeight, int32_t destStride, const Rect& destRect,
                    const PixelView* source, const Rect& sourceRect, uint32_t rop, uint32_t pattern);

}  // namespace gdi
