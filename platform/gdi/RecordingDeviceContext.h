// A device context that draws nothing and keeps every call it is given, with
// its arguments and the drawing state at that moment. Text is laid out through
// the metrics as when drawn, so measuring calls give real results.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/DeviceContext.h"

namespace gdi {

struct RecordedCall {
  std::string name;           // "DrawTextEx", "LineTo", "SetROP2", ...
  std::vector<int64_t> args;  // the numeric arguments in order
  std::string text;
  std::vector<Point> points;  // of a polygon
  Rect rect;                  // the rectangle argument as passed
  Rect result;                // the rectangle after the call (text measured with DT_CALCRECT)
  uint32_t format = 0;        // text format flags
  bool hasParams = false;
  DrawTextParams params;                  // as passed
  int64_t returned = 0;                   // the call's result
  std::vector<TextLine> lines;            // text as laid out, device pixels
  Pen pen;                                // argument of SelectPen
  Brush brush;                            // argument of SelectBrush and FillRect
  Font font;                              // argument of SelectFont
  const DeviceContext* source = nullptr;  // of a transfer
  std::shared_ptr<Bitmap> bitmap;         // selected by SelectBitmap, or in the source of a transfer
  DcState state;                          // the state when the call came, before it acts
};

class RecordingDeviceContext : public DeviceContext {
 public:
  static const TextMetrics& DefaultMetrics();  // FixedTextMetrics

  explicit RecordingDeviceContext(Size client = {}, const TextMetrics& metrics = DefaultMetrics());

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  std::vector<RecordedCall> CallsNamed(std::string_view name) const;
  void ClearCalls() { calls_.clear(); }
  void SetClientSize(Size client) { client_ = client; }

  int32_t SaveDC() override;
  bool RestoreDC(int32_t saved) override;
  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  Color SetTextColor(Color color) override;
  Color SetBkColor(Color color) override;
  int32_t SetBkMode(int32_t mode) override;
  int32_t SetROP2(int32_t rop2) override;
  uint32_t SetTextAlign(uint32_t align) override;
  int32_t SetMapMode(int32_t mode) override;
  bool SetWindowOrgEx(int32_t x, int32_t y, Point* previous = nullptr) override;
  bool SetWindowExtEx(int32_t cx, int32_t cy, Size* previous = nullptr) override;
  bool SetViewportOrgEx(int32_t x, int32_t y, Point* previous = nullptr) override;
  bool SetViewportExtEx(int32_t cx, int32_t cy, Size* previous = nullptr) override;
  bool MoveToEx(int32_t x, int32_t y, Point* previous = nullptr) override;
  bool LineTo(int32_t x, int32_t y) override;
  bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool Polygon(const Point* points, int32_t count) override;
  bool FillRect(const Rect& rect, const Brush& brush) override;
  bool GetTextExtentPoint32(std::string_view text, Size& size) const override;
  bool GetTextExtentExPoint(std::string_view text, int32_t maxExtent, int32_t* fit, std::vector<int32_t>* extents,
                            Size& size) const override;
  int32_t DrawTextEx(std::string_view text, Rect& rect, uint32_t format, DrawTextParams* params = nullptr) override;
  std::unique_ptr<DeviceContext> CreateCompatibleDC() const override;
  std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap) override;
  bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx, int32_t sy,
              uint32_t rop) override;
  bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx,
                  int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) override;
  bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) override;

 protected:
  Size DeviceSize() const override { return client_; }
  void PaintLine(Point, Point) override {}
  void PaintRectangle(const Rect&) override {}
  void PaintEllipse(const Rect&) override {}
  void PaintPolygon(const std::vector<Point>&) override {}
  void PaintFill(const Rect&, const Brush&) override {}
  void PaintText(const TextLayout&) override {}
  bool PaintBlt(const Rect&, const DeviceContext*, const Rect&, uint32_t) override { return true; }

 private:
  RecordedCall& Record(std::string name, std::vector<int64_t> args = {}) const;

  Size client_;
  mutable std::vector<RecordedCall> calls_;
};

}  // namespace gdi
