/*
 * Prints each document as one begin and end of painter_ on printer_, with newPage for a page
 * break. The device context draws through Painter(), which calls BeginOutput before it hands the
 * painter out. Device mode and margins go both to the base class and to the printer, whose page
 * layout then gives PageSize and Margins.
 */
#include "forms/qt/QtPrintTarget.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

#include "forms/TextMetrics.h"

namespace forms_qt {

QtPrintTarget::QtPrintTarget(const forms::PrinterDevice& device)
    : PrintTarget(device), metrics_(forms::SharedMetrics()), dc_(*this, *metrics_) {
  // A file name wins over a printer name; with neither, QPrinter keeps the default printer.
  if (!device.outputFileName.empty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    file_ = QString::fromStdString(device.outputFileName);
    printer_.setOutputFileName(file_);
  } else if (!device.name.empty()) {
    printer_.setPrinterName(QString::fromStdString(device.name));
  }
  // Read once the printer is chosen, because SetMargins returns to these when it is given none.
  defaultMargins_ = printer_.pageLayout().margins(QPageLayout::Inch);
}

QtPrintTarget::~QtPrintTarget() {
  // Ends an unfinished document while dc_ and printer_ still exist.
  if (painter_.isActive()) painter_.end();
}

int32_t QtPrintTarget::DotsPerInch() const { return printer_.resolution(); }

gdi::Size QtPrintTarget::PageSize() const {
  // The margins are left out: paper 8.5 inches wide with half-inch margins at 600 dots per inch
  // gives 4500.
  const QRect area = printer_.pageLayout().paintRectPixels(printer_.resolution());
  return {area.width(), area.height()};
}

void QtPrintTarget::SetDeviceMode(const forms::DeviceMode& mode) {
  PrintTarget::SetDeviceMode(mode);
  printer_.setCopyCount(mode.copies);
  printer_.setCollateCopies(mode.collate != 0);
  printer_.setPageOrientation(mode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  const QPageSize::PageSizeId paper = QPageSize::id(int(mode.paperSize));
  // Paper 256, or a number Qt has no page size for, keeps the paper already set.
  if (mode.paperSize != 256 && paper != QPageSize::Custom) printer_.setPageSize(QPageSize(paper));
  // A positive quality is the resolution; the named qualities keep the printer's.
  if (mode.printQuality > 0) printer_.setResolution(mode.printQuality);
}

void QtPrintTarget::SetMargins(const std::optional<forms::MarginRect>& margins) {
  PrintTarget::SetMargins(margins);
  const QMarginsF inches = margins ? QMarginsF(margins->left / 1000.0, margins->top / 1000.0, margins->right / 1000.0,
                                               margins->bottom / 1000.0)
                                   : defaultMargins_;
  printer_.setPageMargins(inches, QPageLayout::Inch);
}

forms::MarginRect QtPrintTarget::Margins() const {
  const QMarginsF m = printer_.pageLayout().margins(QPageLayout::Inch);
  // Rounds rather than truncates, so a margin of 0.4999 inch reads back as 500.
  auto thousandths = [](double v) { return int32_t(std::lround(v * 1000)); };
  return {thousandths(m.left()), thousandths(m.top()), thousandths(m.right()), thousandths(m.bottom())};
}

QPainter& QtPrintTarget::Painter() {
  BeginOutput();
  return painter_;
}

QString QtPrintTarget::DocumentFile(const QString& file, int n) {
  if (n <= 1) return file;
  const QFileInfo info(file);
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  // Only the last suffix is split off: "a.b.pdf" with n = 2 becomes "a.b-2.pdf".
  return info.dir().filePath(info.completeBaseName() + "-" + QString::number(n) + suffix);
}

void QtPrintTarget::StartDocument() {
  // The name must be set before begin, as QPrinter does not change it during a job. documents_
  // still counts only earlier documents here.
  if (!file_.isEmpty()) printer_.setOutputFileName(DocumentFile(file_, documents_ + 1));
  if (!painter_.begin(&printer_)) forms::RaisePrinterError();
  ++documents_;
  // Pictures keep their colours: a PDF would hold them as JPEG otherwise.
  painter_.setRenderHint(QPainter::LosslessImageRendering);
}

void QtPrintTarget::StartPage() {
  if (!printer_.newPage()) forms::RaisePrinterError();
}

void QtPrintTarget::FinishDocument() {
  if (!painter_.end()) forms::RaisePrinterError();
}

void QtPrintTarget::AbortDocument() {
  // Aborting comes before end, which would otherwise complete the job.
  printer_.abort();
  if (painter_.isActive()) painter_.end();
  // A file printer has written part of the document: nothing of it is kept.
  if (!file_.isEmpty()) QFile::remove(printer_.outputFileName());
  // After aborting "out-2.pdf" the count drops from 2 to 1, so the next document is "out-2.pdf"
  // again.
  --documents_;  // the next document takes its place
}

}  // namespace forms_qt
