/*
 * Records print output per document and page. A drawing call on PageDC first has the target begin
 * the output, then records itself in dc_. Collect later moves the recorded calls from dc_ to the
 * last page of the last document, so it must run before a new page is added.
 */
#include "forms/RecordingPrintTarget.h"

#include "forms/TextMetrics.h"

namespace forms {

// dc_ takes *this while the target is still being built, which works because PageDC's constructor
// only keeps the reference. The default page of 816 by 1056 dots at 96 dots an inch is 8.5 by 11
// inches.
RecordingPrintTarget::RecordingPrintTarget(PrinterDevice device, int32_t dotsPerInch, gdi::Size page)
    : PrintTarget(std::move(device)),
      metrics_(SharedMetrics()),
      dotsPerInch_(dotsPerInch),
      page_(page),
      dc_(*this, page, *metrics_) {}

std::vector<std::string> RecordingPrintTarget::Texts(const std::vector<gdi::RecordedCall>& page) {
  std::vector<std::string> texts;
  for (const gdi::RecordedCall& call : page) {
    if (call.name == "DrawTextEx") texts.push_back(call.text);
  }
  return texts;
}

// Collecting empties dc_, so asking repeatedly during an open document does not duplicate calls.
const std::vector<RecordingPrintTarget::Document>& RecordingPrintTarget::Documents() {
  if (Printing()) Collect();
  return documents_;
}

void RecordingPrintTarget::Check() {
  if (fail_) {
    // Cleared before raising, so that one FailNext fails one step.
    fail_ = false;
    RaisePrinterError();
  }
}

// Needs a document with at least one page; StartDocument provides both.
void RecordingPrintTarget::Collect() {
  auto& page = documents_.back().pages.back();
  for (const gdi::RecordedCall& call : dc_.Calls()) page.push_back(call);
  dc_.ClearCalls();
}

// A failure raises before the push and leaves no document behind. The new one starts with one
// empty page.
void RecordingPrintTarget::StartDocument() {
  Check();
  documents_.push_back({Mode(), {{}}, false, false});
}

void RecordingPrintTarget::StartPage() {
  Check();
  // The finished page takes its calls before the next page becomes the last one.
  Collect();
  documents_.back().pages.emplace_back();
}

// Here the check comes last: a failing finish still keeps its calls and is marked finished before
// 482 is raised.
void RecordingPrintTarget::FinishDocument() {
  Collect();
  documents_.back().finished = true;
  Check();
}

// Makes no check, so a failure asked for by FailNext stays pending for the next step that checks.
void RecordingPrintTarget::AbortDocument() {
  Collect();
  documents_.back().aborted = true;
}

RecordingPrintTarget::PageDC::PageDC(RecordingPrintTarget& target, gdi::Size page, const gdi::TextMetrics& metrics)
    : RecordingDeviceContext(page, metrics), target_(target) {}

// BeginOutput goes first in each drawing override: beginning a page collects what dc_ holds, and a
// line recorded earlier would land on the page before.
bool RecordingPrintTarget::PageDC::LineTo(int32_t x, int32_t y) {
  target_.BeginOutput();
  return RecordingDeviceContext::LineTo(x, y);
}

bool RecordingPrintTarget::PageDC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  target_.BeginOutput();
  return RecordingDeviceContext::Rectangle(left, top, right, bottom);
}

bool RecordingPrintTarget::PageDC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  target_.BeginOutput();
  return RecordingDeviceContext::Ellipse(left, top, right, bottom);
}

bool RecordingPrintTarget::PageDC::Polygon(const gdi::Point* points, int32_t count) {
  target_.BeginOutput();
  return RecordingDeviceContext::Polygon(points, count);
}

bool RecordingPrintTarget::PageDC::FillRect(const gdi::Rect& rect, const gdi::Brush& brush) {
  target_.BeginOutput();
  return RecordingDeviceContext::FillRect(rect, brush);
}

int32_t RecordingPrintTarget::PageDC::DrawTextEx(std::string_view text, gdi::Rect& rect, uint32_t format,
                                                 gdi::DrawTextParams* params) {
  if (!(format & gdi::DT_CALCRECT)) target_.BeginOutput();  // measuring is no output
  return RecordingDeviceContext::DrawTextEx(text, rect, format, params);
}

bool RecordingPrintTarget::PageDC::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                                          const gdi::DeviceContext* source, int32_t sx, int32_t sy, uint32_t rop) {
  target_.BeginOutput();
  return RecordingDeviceContext::BitBlt(x, y, width, height, source, sx, sy, rop);
}

bool RecordingPrintTarget::PageDC::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                                              const gdi::DeviceContext* source, int32_t sx, int32_t sy,
                                              int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) {
  target_.BeginOutput();
  return RecordingDeviceContext::StretchBlt(x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, rop);
}

bool RecordingPrintTarget::PageDC::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
  target_.BeginOutput();
  return RecordingDeviceContext::PatBlt(x, y, width, height, rop);
}

}  // namespace forms
