// A printer of the forms runtime on a QPrinter: a printer by name, the
// default printer, or the PDF printer writing a file. Each document is one
// print job, painted through a QPainter at the printer's resolution, within
// the printer's own margins unless others are set. The PDF printer writes
// each document to
// a file of its own, the first to the file chosen and each later one beside
// it with its number ("out.pdf", "out-2.pdf", "out-3.pdf").
#pragma once

#include <QPainter>
#include <QPrinter>

#include <memory>

#include "forms/PrintTarget.h"
#include "gdi/qt/QtPainterDeviceContext.h"

namespace forms_qt {

class QtPrintTarget : public forms::PrintTarget, private gdi::QtPainterDeviceContext::Surface {
 public:
  explicit QtPrintTarget(const forms::PrinterDevice& device);
  ~QtPrintTarget() override;

  gdi::DeviceContext* DC() override { return &dc_; }
  int32_t DotsPerInch() const override;
  gdi::Size PageSize() const override;
  void SetDeviceMode(const forms::DeviceMode& mode) override;
  void SetMargins(const std::optional<forms::MarginRect>& margins) override;
  forms::MarginRect Margins() const override;

  const QPrinter& Printer() const { return printer_; }
  // The file of the n-th document (from 1) of a PDF printer writing `file`.
  static QString DocumentFile(const QString& file, int n);

 protected:
  void StartDocument() override;
  void StartPage() override;
  void FinishDocument() override;
  void AbortDocument() override;

 private:
  QPainter& Painter() override;
  gdi::Size SurfaceSize() const override { return PageSize(); }
  int32_t SurfaceDotsPerInch() const override { return DotsPerInch(); }

  std::shared_ptr<const gdi::TextMetrics> metrics_;  // outlives dc_
  QPrinter printer_{QPrinter::HighResolution};
  QPainter painter_;
  gdi::QtPainterDeviceContext dc_;
  QMarginsF defaultMargins_;  // the printer's own, in inches
  QString file_;              // of the PDF printer
  int documents_ = 0;         // begun
};

}  // namespace forms_qt
