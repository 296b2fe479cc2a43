/*
 * Adds an entry to calls_ for a device context call and then lets the DeviceContext base carry it
 * out, so results and text layout come from there. The order matters: Record copies State() before
 * the base acts, so an entry shows the state a call met, and its effect shows only in later
 * entries. Overrides complete the entry through the reference Record returned, which stays good
 * until calls_ grows or is cleared. CreateCompatibleDC differs in building a new recorder with a
 * list of its own.
 */
#include "gdi/RecordingDeviceContext.h"

namespace gdi {

// The static is built on the first call and lives to the end of the program, so contexts made with
// the default argument can share it.
const TextMetrics& RecordingDeviceContext::DefaultMetrics() {
  static const FixedTextMetrics metrics;
  return metrics;
}

RecordingDeviceContext::RecordingDeviceContext(Size client, const TextMetrics& metrics)
    : DeviceContext(metrics), client_(client) {}

// Matches the whole name, case included, in the order of the calls. The entries are copies, so
// they outlast ClearCalls and further recording; a name not recorded gives an empty vector.
std::vector<RecordedCall> RecordingDeviceContext::CallsNamed(std::string_view name) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : calls_) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

// Const because measuring calls and CreateCompatibleDC are const yet leave an entry too; calls_ is
// mutable for that. A caller must finish with the reference before the next Record, since a
// growing vector may move its entries.
RecordedCall& RecordingDeviceContext::Record(std::string name, std::vector<int64_t> args) const {
  RecordedCall& call = calls_.emplace_back();
  call.name = std::move(name);
  call.args = std::move(args);
  call.state = State();
  return call;
}

int32_t RecordingDeviceContext::SaveDC() {
  RecordedCall& call = Record("SaveDC");
  return int32_t(call.returned = DeviceContext::SaveDC());
}

bool RecordingDeviceContext::RestoreDC(int32_t saved) {
  // The entry holds the state being given up; the state brought back first shows in the entry of
  // the next call.
  RecordedCall& call = Record("RestoreDC", {saved});
  return (call.returned = DeviceContext::RestoreDC(saved));
}

Pen RecordingDeviceContext::SelectPen(const Pen& pen) {
  // The result is a Pen, not a number, so returned stays 0.
  Record("SelectPen", {pen.style, pen.width, pen.color}).pen = pen;
  return DeviceContext::SelectPen(pen);
}

Brush RecordingDeviceContext::SelectBrush(const Brush& brush) {
  Record("SelectBrush", {brush.style, brush.color, brush.hatch}).brush = brush;
  return DeviceContext::SelectBrush(brush);
}

Font RecordingDeviceContext::SelectFont(const Font& font) {
  RecordedCall& call = Record("SelectFont");
  call.font = font;
  call.text = font.name;
  return DeviceContext::SelectFont(font);
}

Color RecordingDeviceContext::SetTextColor(Color color) {
  RecordedCall& call = Record("SetTextColor", {color});
  return Color(call.returned = DeviceContext::SetTextColor(color));
}

Color RecordingDeviceContext::SetBkColor(Color color) {
  RecordedCall& call = Record("SetBkColor", {color});
  return Color(call.returned = DeviceContext::SetBkColor(color));
}

int32_t RecordingDeviceContext::SetBkMode(int32_t mode) {
  RecordedCall& call = Record("SetBkMode", {mode});
  return int32_t(call.returned = DeviceContext::SetBkMode(mode));
}

int32_t RecordingDeviceContext::SetROP2(int32_t rop2) {
  RecordedCall& call = Record("SetROP2", {rop2});
  return int32_t(call.returned = DeviceContext::SetROP2(rop2));
}

uint32_t RecordingDeviceContext::SetTextAlign(uint32_t align) {
  // int64_t holds int32_t and uint32_t values alike without change, so flags with the top bit set
  // stay positive in args.
  RecordedCall& call = Record("SetTextAlign", {align});
  return uint32_t(call.returned = DeviceContext::SetTextAlign(align));
}

int32_t RecordingDeviceContext::SetMapMode(int32_t mode) {
  RecordedCall& call = Record("SetMapMode", {mode});
  return int32_t(call.returned = DeviceContext::SetMapMode(mode));
}

bool RecordingDeviceContext::SetWindowOrgEx(int32_t x, int32_t y, Point* previous) {
  // Only the inputs go into args; previous is an output left to the base call.
  RecordedCall& call = Record("SetWindowOrgEx", {x, y});
  return (call.returned = DeviceContext::SetWindowOrgEx(x, y, previous));
}

bool RecordingDeviceContext::SetWindowExtEx(int32_t cx, int32_t cy, Size* previous) {
  RecordedCall& call = Record("SetWindowExtEx", {cx, cy});
  return (call.returned = DeviceContext::SetWindowExtEx(cx, cy, previous));
}

bool RecordingDeviceContext::SetViewportOrgEx(int32_t x, int32_t y, Point* previous) {
  RecordedCall& call = Record("SetViewportOrgEx", {x, y});
  return (call.returned = DeviceContext::SetViewportOrgEx(x, y, previous));
}

bool RecordingDeviceContext::SetViewportExtEx(int32_t cx, int32_t cy, Size* previous) {
  RecordedCall& call = Record("SetViewportExtEx", {cx, cy});
  return (call.returned = DeviceContext::SetViewportExtEx(cx, cy, previous));
}

bool RecordingDeviceContext::MoveToEx(int32_t x, int32_t y, Point* previous) {
  Record("MoveToEx", {x, y});
  return DeviceContext::MoveToEx(x, y, previous);
}

bool RecordingDeviceContext::LineTo(int32_t x, int32_t y) {
  Record("LineTo", {x, y});
  return DeviceContext::LineTo(x, y);
}

bool RecordingDeviceContext::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Record("Rectangle", {left, top, right, bottom}).rect = {left, top, right, bottom};
  return DeviceContext::Rectangle(left, top, right, bottom);
}

bool RecordingDeviceContext::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Record("Ellipse", {left, top, right, bottom}).rect = {left, top, right, bottom};
  return DeviceContext::Ellipse(left, top, right, bottom);
}

bool RecordingDeviceContext::Polygon(const Point* points, int32_t count) {
  RecordedCall& call = Record("Polygon", {count});
  // A null pointer or a count of 0 or less leaves points empty, while args still shows the count
  // given: Polygon(nullptr, 3) records {3} and no points.
  if (points && count > 0) call.points.assign(points, points + count);
  return (call.returned = DeviceContext::Polygon(points, count));
}

bool RecordingDeviceContext::FillRect(const Rect& rect, const Brush& brush) {
  RecordedCall& call = Record("FillRect");
  call.rect = rect;
  call.brush = brush;
  return DeviceContext::FillRect(rect, brush);
}

bool RecordingDeviceContext::GetTextExtentPoint32(std::string_view text, Size& size) const {
  Record("GetTextExtentPoint32").text = text;
  // The base method is named outright: a plain GetTextExtentExPoint call would reach the override
  // below and record a second entry for one measurement.
  return DeviceContext::GetTextExtentExPoint(text, -1, nullptr, nullptr, size);
}

bool RecordingDeviceContext::GetTextExtentExPoint(std::string_view text, int32_t maxExtent, int32_t* fit,
                                                  std::vector<int32_t>* extents, Size& size) const {
  Record("GetTextExtentExPoint", {maxExtent}).text = text;
  return DeviceContext::GetTextExtentExPoint(text, maxExtent, fit, extents, size);
}

int32_t RecordingDeviceContext::DrawTextEx(std::string_view text, Rect& rect, uint32_t format, DrawTextParams* params) {
  RecordedCall& call = Record("DrawTextEx", {format});
  call.text = text;
  // rect is both input and output, so it is copied before the base call can change it.
  call.rect = rect;
  call.format = format;
  call.hasParams = params != nullptr;
  if (params) call.params = *params;
  const int32_t height = DeviceContext::DrawTextEx(text, rect, format, params);
  // calls_ may not grow inside the base call, so the reference holds.
  call.result = rect;
  call.returned = height;
  // Copied at once, while the last layout is still the one this call made.
  call.lines = LastTextLayout().lines;
  return height;
}

std::unique_ptr<DeviceContext> RecordingDeviceContext::CreateCompatibleDC() const {
  Record("CreateCompatibleDC");
  // The new context gets the same metrics, so text measures alike in both.
  auto dc = std::make_unique<RecordingDeviceContext>(Size{}, Metrics());
  dc->MakeMemory();
  return dc;
}

std::shared_ptr<Bitmap> RecordingDeviceContext::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
  // The entry takes its copy first; after the move below, bitmap would be null.
  Record("SelectBitmap").bitmap = bitmap;
  return DeviceContext::SelectBitmap(std::move(bitmap));
}

bool RecordingDeviceContext::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source,
                                    int32_t sx, int32_t sy, uint32_t rop) {
  RecordedCall& call = Record("BitBlt", {x, y, width, height, sx, sy, rop});
  // A bare pointer: it tells which context was read but does not keep it alive. The entry does
  // share ownership of the bitmap, which lives on without the source.
  call.source = source;
  if (source) call.bitmap = source->GetBitmap();
  return (call.returned = DeviceContext::BitBlt(x, y, width, height, source, sx, sy, rop));
}

bool RecordingDeviceContext::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                                        const DeviceContext* source, int32_t sx, int32_t sy, int32_t sourceWidth,
                                        int32_t sourceHeight, uint32_t rop) {
  // rop comes last in args, at index 8 here but at index 6 in BitBlt.
  RecordedCall& call = Record("StretchBlt", {x, y, width, height, sx, sy, sourceWidth, sourceHeight, rop});
  call.source = source;
  if (source) call.bitmap = source->GetBitmap();
  return (call.returned =
              DeviceContext::StretchBlt(x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, rop));
}

bool RecordingDeviceContext::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
  RecordedCall& call = Record("PatBlt", {x, y, width, height, rop});
  return (call.returned = DeviceContext::PatBlt(x, y, width, height, rop));
}

}  // namespace gdi
