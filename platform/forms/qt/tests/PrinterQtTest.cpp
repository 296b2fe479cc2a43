// The printer on Qt: documents printed to PDF and read back with the
// poppler tools, and the Print dialog's choice of printer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "automation/Error.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "forms/Printer.h"
#include "forms/qt/QtPrintTarget.h"
#include "forms/qt/testing/Pdf.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using forms::Printer;

using forms_qt_testing::Output;
using forms_qt_testing::PageCount;

// The text of pages first to last, one line for each printed line.
std::vector<std::string> TextLines(const std::string& pdf, int first, int last) {
  // pdftotext's -layout option keeps each piece of text at its printed column, which the tab test
  // relies on when it compares positions. Its error messages go to /dev/null, so only page text
  // can turn into lines.
  std::istringstream text(Output("pdftotext -layout -f " + std::to_string(first) + " -l " + std::to_string(last) +
                                 " '" + pdf + "' - 2>/dev/null"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line, '\n');) {
    // pdftotext ends a page with a form feed, which getline leaves at the front of the next page's
    // first line. It is erased so that a line compares equal to the printed text; after the last
    // page it would otherwise stand as a line of its own.
    for (size_t ff; (ff = line.find('\f')) != std::string::npos;) line.erase(ff, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Blank lines are dropped, so a count of lines is a count of printed lines with text, and
    // vertical gaps on the page don't matter.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class PrinterQt : public forms_qt_testing::QtTest {
 protected:
  QTemporaryDir dir;
  std::string Pdf(const std::string& name) { return dir.filePath(QString::fromStdString(name)).toStdString(); }
  // The corner of the printable area at 72 dots an inch.
  static QPoint Corner(Printer& printer) {
    // Margins come in thousandths of an inch: 500 gives 500 * 72 / 1000 = 36 dots, rounded to the
    // nearest.
    const forms::MarginRect m = printer.Margins();
    return {int(std::lround(m.left * 72 / 1000.0)), int(std::lround(m.top * 72 / 1000.0))};
  }
  // A printer on the PDF printer writing the file.
  std::shared_ptr<Printer> PdfPrinter(const std::string& file) {
    auto printer = std::make_shared<Printer>();
    printer->SelectDevice({"", file});
    return printer;
  }
};

TEST_F(PrinterQt, TextRunsLineUnderLineAndOverflowsOntoTheNextPage) {
  const std::string two = Pdf("two.pdf");
  auto printer = PdfPrinter(two);
  printer->Print("A\r\nB");
  printer->EndDoc();
  EXPECT_EQ(PageCount(two), 1);
  EXPECT_EQ(TextLines(two, 1, 1), (std::vector<std::string>{"A", "B"}));

  const std::string many = Pdf("many.pdf");
  printer->SelectDevice({"", many});
  for (int i = 1; i <= 200; ++i) printer->Print("line " + std::to_string(i));
  printer->EndDoc();
  const int pages = PageCount(many);
  ASSERT_GE(pages, 2);
  const std::vector<std::string> first = TextLines(many, 1, 1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "line 1");
  const std::vector<std::string> second = TextLines(many, 2, 2);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), "line " + std::to_string(first.size() + 1)) << "the next line opens page 2";
  EXPECT_EQ(TextLines(many, pages, pages).back(), "line 200");
}

TEST_F(PrinterQt, ATabMovesTheTextToTheNextZone) {
  const std::string pdf = Pdf("tab.pdf");
  auto printer = PdfPrinter(pdf);
  printer->Print("a\tb");
  printer->Print("abcdefghijklmnopqrstuvwxyz\tc");
  printer->EndDoc();
  const std::vector<std::string> lines = TextLines(pdf, 1, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("a "), std::string::npos) << lines[0];
  // The search for c starts at index 26, just after the alphabet, because the alphabet has a c of
  // its own at index 2.
  EXPECT_GT(lines[1].find('c', 26), lines[0].find('b')) << "past the first zone the next one";
}

TEST_F(PrinterQt, APageBreakBeforeTheEndAddsNoPage) {
  const std::string pdf = Pdf("break.pdf");
  auto printer = PdfPrinter(pdf);
  printer->Print("only page");
  printer->NewPage();
  printer->EndDoc();
  EXPECT_EQ(PageCount(pdf), 1);

  const std::string none = Pdf("none.pdf");
  printer->SelectDevice({"", none});
  printer->EndDoc();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(none))) << "nothing printed: no document";
}

// The first page of a PDF at 72 dots an inch.
QImage Rendered(const std::string& pdf) {
  // -singlefile appends just ".png" to the given name, with no page number, so the image's path is
  // known beforehand.
  Output("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + pdf + "'");
  return QImage(QString::fromStdString(pdf + ".png"));
}

TEST_F(PrinterQt, APictureIsPaintedStretchedAtTheTopLeftInItsOwnColours) {
  const std::string pdf = Pdf("picture.pdf");
  auto printer = PdfPrinter(pdf);
  // 8 by 4 pixels need 32 values, each opaque red. The wide picture goes into a tall area, so it
  // must stretch without keeping its proportions.
  auto red = std::make_shared<forms::Picture>(8, 4, std::vector<uint32_t>(32, 0xFFFF0000u));
  printer->PaintPicture(red, 0, 0, 2325, 3945);
  printer->NewPage();
  printer->EndDoc();
  ASSERT_EQ(PageCount(pdf), 1);
  QImage page = Rendered(pdf);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), 612) << "letter paper at 72 dots an inch";
  // 2325 by 3945 twips are 116 by 197 dots at 72 an inch, from the corner
  // of the printable area inside the PDF printer's own margins.
  const QPoint in = Corner(*printer);
  EXPECT_GT(in.x(), 0);
  EXPECT_GT(in.y(), 0);
  for (QPoint p : {QPoint(2, 2), QPoint(58, 98), QPoint(112, 193)})
    EXPECT_EQ(page.pixelColor(in + p), QColor(Qt::red)) << p.x() << "," << p.y();
  // These lie just outside: 121 is past the right edge at 116, 202 is below the bottom edge at
  // 197, and -2 falls in the margin. The gap of a few dots leaves room for rounding at the edges.
  for (QPoint p : {QPoint(121, 5), QPoint(5, 202), QPoint(300, 400), QPoint(-2, 5), QPoint(5, -2)})
    EXPECT_EQ(page.pixelColor(in + p), QColor(Qt::white)) << p.x() << "," << p.y();

  // Four colours side by side stay apart (a lossy encoding would blend them).
  const std::string quarters = Pdf("quarters.pdf");
  printer->SelectDevice({"", quarters});
  printer->setScaleMode(forms::vbInches);
  // In inches now: the square covers 72 to 216 dots from the corner both ways, and its four pixels
  // meet at 144. The probes at 90 and 198 sit 18 dots in from the outer edges.
  printer->PaintPicture(
      std::make_shared<forms::Picture>(2, 2, std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u}),
      1, 1, 2, 2);
  printer->EndDoc();
  page = Rendered(quarters);
  EXPECT_EQ(page.pixelColor(in + QPoint(90, 90)), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(in + QPoint(198, 90)), QColor(Qt::green));
  EXPECT_EQ(page.pixelColor(in + QPoint(90, 198)), QColor(Qt::blue));
  EXPECT_EQ(page.pixelColor(in + QPoint(198, 198)), QColor(Qt::yellow));
}

TEST_F(PrinterQt, MarginsSetForThePrinterMoveThePrintableArea) {
  const std::string pdf = Pdf("margins.pdf");
  auto printer = PdfPrinter(pdf);
  printer->setMargins({1000, 500, 1000, 500});  // an inch at the sides, half an inch above and below
  EXPECT_EQ(printer->Margins().left, 1000);
  EXPECT_EQ(printer->Margins().top, 500);
  EXPECT_NEAR(printer->ScaleWidth(), 6.5f * 1440, 15) << "letter paper less two inches, in twips";
  printer->PaintPicture(std::make_shared<forms::Picture>(2, 2, std::vector<uint32_t>(4, 0xFFFF0000u)), 0, 0, 1440,
                        1440);
  printer->EndDoc();
  const QImage page = Rendered(pdf);
  // The margins put the corner at 72, 36. Two dots inside it is red; two dots to its left or above
  // it is bare paper.
  EXPECT_EQ(page.pixelColor(74, 38), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(70, 38), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(74, 34), QColor(Qt::white));
  EXPECT_THROW(printer->setMargins({-1, 0, 0, 0}), automation::Error);
}

TEST_F(PrinterQt, DrawingOnTheDeviceContextLandsOnThePageAtThePrintersResolution) {
  const std::string pdf = Pdf("drawn.pdf");
  auto printer = PdfPrinter(pdf);
  printer->Print("page one");
  printer->NewPage();
  gdi::DeviceContext* dc = printer->hDC();
  const int32_t inch = dc->GetDeviceCaps(gdi::LOGPIXELSX);
  EXPECT_EQ(inch, 1200);
  // Without a pen the fill alone makes the square, and no outline changes its edges.
  dc->SelectPen({gdi::PS_NULL, 1, 0});
  dc->SelectBrush(gdi::Brush::Solid(gdi::Rgb(0, 0, 255)));
  // 1200 to 2400 printer dots are 72 to 144 at 72 an inch, measured from the corner of the
  // printable area: 108 is the middle, while 66 and 150 lie 6 dots outside.
  dc->Rectangle(inch, inch, 2 * inch, 2 * inch);  // one inch square, one inch in
  printer->EndDoc();
  ASSERT_EQ(PageCount(pdf), 2);
  // Rendered shows the first page; the square is on the second, so that page is picked with -f and
  // -l.
  Output("pdftoppm -r 72 -png -f 2 -l 2 -singlefile '" + pdf + "' '" + pdf + "'");
  const QImage page(QString::fromStdString(pdf + ".png"));
  const QPoint in = Corner(*printer);
  EXPECT_EQ(page.pixelColor(in + QPoint(108, 108)), QColor(Qt::blue));
  EXPECT_EQ(page.pixelColor(in + QPoint(66, 108)), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(in + QPoint(150, 150)), QColor(Qt::white));
  EXPECT_TRUE(TextLines(pdf, 2, 2).empty()) << "the text stays on page one";
}

TEST_F(PrinterQt, ThePdfPrinterWritesEachDocumentOfARunToAFileOfItsOwn) {
  const std::string pdf = Pdf("run.pdf");
  auto printer = PdfPrinter(pdf);
  printer->Print("first section");
  printer->NewPage();
  printer->EndDoc();
  printer->EndDoc();  // nothing printed: no file
  printer->Print("second section");
  printer->EndDoc();
  printer->Print("third section");
  printer->EndDoc();
  EXPECT_EQ(TextLines(pdf, 1, 1), std::vector<std::string>{"first section"});
  // The EndDoc with nothing to print used up no number; if it had, the second section would be in
  // run-3.pdf.
  EXPECT_EQ(TextLines(Pdf("run-2.pdf"), 1, 1), std::vector<std::string>{"second section"});
  EXPECT_EQ(TextLines(Pdf("run-3.pdf"), 1, 1), std::vector<std::string>{"third section"});
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf("run-4.pdf"))));
  // The number goes before the last extension, so a.b.pdf keeps its inner dot, and at the end when
  // there is no extension.
  EXPECT_EQ(forms_qt::QtPrintTarget::DocumentFile("/d/out", 2), "/d/out-2");
  EXPECT_EQ(forms_qt::QtPrintTarget::DocumentFile("/d/a.b.pdf", 3), "/d/a.b-3.pdf");
}

TEST_F(PrinterQt, APrinterThatCannotPrintRaisesPrinterError) {
  auto printer = PdfPrinter(Pdf("no/such/folder/out.pdf"));
  try {
    // The folder does not exist, so the file can't be created, and the error has to come from the
    // first Print, not from EndDoc.
    printer->Print("x");
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 482);
    EXPECT_EQ(e.Description(), "Printer error");
  }
  EXPECT_EQ(printer->Page(), 0);
}

TEST_F(PrinterQt, KillDocLeavesNoDocument) {
  const std::string pdf = Pdf("killed.pdf");
  auto printer = PdfPrinter(pdf);
  printer->Print("half");
  printer->KillDoc();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  printer->Print("whole");
  printer->EndDoc();
  // The killed document doesn't count in the numbering of files: the next one goes to killed.pdf
  // itself, not to killed-2.pdf.
  EXPECT_EQ(TextLines(pdf, 1, 1), std::vector<std::string>{"whole"}) << "the printer prints again";
}

TEST_F(PrinterQt, DeviceSettingsReachThePage) {
  const std::string pdf = Pdf("landscape.pdf");
  auto printer = PdfPrinter(pdf);
  printer->setOrientation(2);
  printer->setPaperSize(9);  // A4
  printer->Print("wide");
  printer->EndDoc();
  const std::string info = Output("pdfinfo '" + pdf + "'");
  // A4 is 595 by 842 points upright; orientation 2 turns it, so the width comes first as 842. Both
  // settings are made before the first Print.
  EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
}

TEST_F(PrinterQt, ThePrintDialogOffersThePdfPrinterWhenThereIsNoOther) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  const std::string pdf = Pdf("chosen.pdf");
  forms::PrintDialogRequest request;
  // The request disables printing to a file, yet the dialog must still offer it, since without a
  // printer a file is the only way to print.
  request.flags = forms::PD_NOPAGENUMS | forms::PD_DISABLEPRINTTOFILE;  // as a print run asks
  // The handler has to be in place before ShowPrintDialog, which returns only once the dialog is
  // closed; accept() inside the handler is what closes it.
  auto shown = forms_qt_testing::WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    auto* file = dialog.findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isEnabled());
    file->setText(QString::fromStdString(pdf));
    dialog.accept();
  });
  const forms::PrintDialogAnswer answer = forms::ShowPrintDialog(request);
  ASSERT_TRUE(*shown);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.device.outputFileName, pdf);

  auto printer = std::make_shared<Printer>();
  printer->SelectDevice(answer.device);
  printer->Print("chosen");
  printer->EndDoc();
  EXPECT_EQ(TextLines(pdf, 1, 1), std::vector<std::string>{"chosen"});
}

TEST_F(PrinterQt, ThePrintDialogStartsFromThePrintersOrientationAndGivesItBack) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  // Both orientations are tried, so an answer that just carried a default would fail for one of
  // them.
  for (int16_t orientation : {int16_t(2), int16_t(1)}) {
    forms::PrintDialogRequest request;
    request.flags = forms::PD_NOPAGENUMS | forms::PD_DISABLEPRINTTOFILE;
    forms::DeviceMode mode;
    mode.orientation = orientation;
    mode.copies = 2;
    request.deviceMode = mode;
    auto shown = forms_qt_testing::WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
      if (auto* file = dialog.findChild<QLineEdit*>("filename")) file->setText(QString::fromStdString(Pdf("o.pdf")));
      dialog.accept();
    });
    const forms::PrintDialogAnswer answer = forms::ShowPrintDialog(request);
    ASSERT_TRUE(*shown);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.deviceMode.orientation, orientation);
    EXPECT_EQ(answer.deviceMode.copies, 2);
  }
}

}  // namespace
