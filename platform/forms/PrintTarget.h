// What the printer draws on: the pages of print documents, one at a time,
// through a device context whose pixels are the printer's dots, with (0, 0)
// at the top-left corner of the printable area.
//
// The page logic lives here, the device behind the hooks: a document begins
// with its first output; a page break takes effect only when output follows
// it, so a break directly followed by the end of the document adds no empty
// page. A window system installs a factory of targets that reach a real
// printer; the model prints on recording targets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "forms/CommonDialogs.h"
#include "gdi/DeviceContext.h"

namespace forms {

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;

  // Draws on the current page; anything it paints begins the page first
  // (BeginOutput).
  virtual gdi::DeviceContext* DC() = 0;
  virtual int32_t DotsPerInch() const = 0;
  // The printable area of a page, in dots.
  virtual gdi::Size PageSize() const = 0;
  const PrinterDevice& Device() const { return device_; }

  // Copies, orientation, paper size and quality of the documents begun from
  // now on.
  virtual void SetDeviceMode(const DeviceMode& mode) { mode_ = mode; }
  const DeviceMode& Mode() const { return mode_; }
  // The page margins of the documents begun from now on, in thousandths of
  // an inch; none keeps the device's own.
  virtual void SetMargins(const std::optional<MarginRect>& margins) { margins_ = margins; }
  // The margins the pages have, thousandths of an inch: those set, or the
  // device's own (none for a device without any).
  virtual MarginRect Margins() const { return margins_.value_or(MarginRect{}); }

  // Makes sure there is a page to draw on: begins the document, or the page
  // that a break asked for.
  void BeginOutput();
  // Ends the current page; the next output goes on a new one. With no
  // document open it begins one, so that its first page comes out empty.
  void NewPage();
  // Ends the current page when something was put on it: the next output
  // goes on a new one. Unlike NewPage it neither begins a document nor
  // leaves an empty page.
  void EndPage() {
    if (open_) breakPending_ = true;
  }
  // Ends the open document; does nothing when none is open.
  void EndDoc();
  // Abandons the open document: what it printed is not sent.
  void KillDoc();
  // A document is open.
  bool Printing() const { return open_; }
  // Pages begun in the open document (0 when none is open).
  int32_t Page() const { return open_ ? page_ : 0; }

 protected:
  explicit PrintTarget(PrinterDevice device) : device_(std::move(device)) {}

  // The device's side; each raises 482 "Printer error" when the printer fails.
  virtual void StartDocument() = 0;  // with its first page
  virtual void StartPage() = 0;      // ends the page and begins the next
  virtual void FinishDocument() = 0;
  virtual void AbortDocument() = 0;

 private:
  PrinterDevice device_;
  DeviceMode mode_;
  std::optional<MarginRect> margins_;
  bool open_ = false;
  bool breakPending_ = false;
  int32_t page_ = 0;
};

// Makes the target of a printer device when the printer first prints on it.
using PrintTargetFactory = std::function<std::unique_ptr<PrintTarget>(const PrinterDevice&)>;
// nullptr puts back the factory of recording targets.
void SetPrintTargetFactory(PrintTargetFactory factory);
const PrintTargetFactory& CurrentPrintTargetFactory();

// Raises 482 "Printer error" with the printer's source.
[[noreturn]] void RaisePrinterError();

}  // namespace forms
