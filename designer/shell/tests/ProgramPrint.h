// File › Print in the real designer, printed to a PDF file: the print
// settings dialog answered by the test, then the system's Print dialog given
// the file's name.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "document/frmPrintSettings.h"
#include "forms/Printer.h"
#include "forms/qt/testing/Pdf.h"

namespace designer {
namespace {

// Runs act on the system's Print dialog once it shows, within about three
// seconds; ran tells whether it did.
inline void WhenPrintDialogShown(std::function<void(QDialog&)> act, bool& ran) {
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [act = std::move(act), &ran, weak = std::weak_ptr(poll)](int left) {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && d->isVisible() && d->inherits("QPrintDialog")) {
      ran = true;
      act(*d);
      return;
    }
    if (auto next = weak.lock(); next && left > 0) QTimer::singleShot(10, [next, left] { (*next)(left - 1); });
  };
  QTimer::singleShot(0, [poll] { (*poll)(300); });
}

// File › Print, given by a click on its tool: choose sets the settings
// dialog's boxes (its OK is clicked after it), and the Print dialog prints to
// the PDF file out. False when a dialog did not show.
inline bool PrintToPdf(const std::function<void()>& clickPrint, const std::function<void(frmPrintSettings&)>& choose,
                       const std::string& out) {
  bool settings = false, printed = false;
  WhenFormShown<frmPrintSettings>(
      [&](frmPrintSettings& d) {
        choose(d);
        WhenPrintDialogShown(
            [&](QDialog& p) {
              auto* file = p.findChild<QLineEdit*>("filename");
              if (file) file->setText(QString::fromStdString(out));
              p.accept();
            },
            printed);
        ClickWidget(*d.cmdOK);
      },
      settings);
  clickPrint();
  return settings && printed;
}

// The page of the PDF as an image at 72 dots an inch.
inline QImage PdfPageImage(const std::string& pdf, int page, const std::string& prefix) {
  forms_qt_testing::Output("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                           std::to_string(page) + " '" + pdf + "' '" + prefix + "'");
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The text of one page as pdftotext lays it out, its lines in order, blanks
// at their ends dropped.
inline std::vector<std::string> PdfPageLines(const std::string& pdf, int page) {
  std::istringstream text(forms_qt_testing::Output("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                                   std::to_string(page) + " '" + pdf + "' - 2>/dev/null"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    for (size_t ff; (ff = line.find('\f')) != std::string::npos;) line.erase(ff, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace
}  // namespace designer
