// A printer for the model: a recording device context at 96 dots an inch
// on letter paper (8.5 by 11 inches, all of it printable), which keeps what
// each page of each document was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/PrintTarget.h"
#include "gdi/RecordingDeviceContext.h"

namespace forms {

class RecordingPrintTarget : public PrintTarget {
 public:
  struct Document {
    DeviceMode mode;                                    // as the document began
    std::vector<std::vector<gdi::RecordedCall>> pages;  // the calls drawn on each page
    bool finished = false;
    bool aborted = false;
  };

  explicit RecordingPrintTarget(PrinterDevice device = {}, int32_t dotsPerInch = 96, gdi::Size page = {816, 1056});

  gdi::RecordingDeviceContext* DC() override { return &dc_; }
  int32_t DotsPerInch() const override { return dotsPerInch_; }
  gdi::Size PageSize() const override { return page_; }

  // Every document begun, the open one last with what it was given so far.
  const std::vector<Document>& Documents();
  // The texts drawn on a page, in order.
  static std::vector<std::string> Texts(const std::vector<gdi::RecordedCall>& page);
  // The next device step raises 482, as a printer that fails.
  void FailNext() { fail_ = true; }

 protected:
  void StartDocument() override;
  void StartPage() override;
  void FinishDocument() override;
  void AbortDocument() override;

 private:
  // Each drawing call begins the page it draws on before it is recorded.
  class PageDC : public gdi::RecordingDeviceContext {
   public:
    PageDC(RecordingPrintTarget& target, gdi::Size page, const gdi::TextMetrics& metrics);
    bool LineTo(int32_t x, int32_t y) override;
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Polygon(const gdi::Point* points, int32_t count) override;
    bool FillRect(const gdi::Rect& rect, const gdi::Brush& brush) override;
    int32_t DrawTextEx(std::string_view text, gdi::Rect& rect, uint32_t format,
                       gdi::DrawTextParams* params = nullptr) override;
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const gdi::DeviceContext* source, int32_t sx,
                int32_t sy, uint32_t rop) override;
    bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const gdi::DeviceContext* source, int32_t sx,
                    int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) override;
    bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) override;

   protected:
    int32_t DotsPerInch() const override { return target_.DotsPerInch(); }

   private:
    RecordingPrintTarget& target_;
  };

  void Check();
  // Moves the calls recorded so far onto the last page of the open document.
  void Collect();

  std::shared_ptr<const gdi::TextMetrics> metrics_;  // outlives dc_
  int32_t dotsPerInch_;
  gdi::Size page_;
  PageDC dc_;
  std::vector<Document> documents_;
  bool fail_ = false;
};

}  // namespace forms
