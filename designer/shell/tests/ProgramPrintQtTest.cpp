// The printed decision summary of the real designer, printed to a PDF file
// and read back, and the paper Page Setup shows.
#include "ProgramFixture.h"
#include "ProgramPrint.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QRadioButton>

#include <algorithm>
#include <regex>

namespace designer {
namespace {

class ProgramPrintQtTest : public ProgramQtTest {
 protected:
  // Opens File › Page Setup…; act runs on the dialog, which is then left with OK.
  void PageSetup(const std::function<void(QDialog&)>& act) {
    bool shown = false;
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&, weak = std::weak_ptr(poll)](int left) {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d && d->isVisible() && d->inherits("QPageSetupDialog")) {
        shown = true;
        act(*d);
        auto* buttons = d->findChild<QDialogButtonBox*>();
        if (buttons) QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return;
      }
      if (auto next = weak.lock(); next && left > 0) QTimer::singleShot(10, [next, left] { (*next)(left - 1); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(300); });
    ClickMenuTool("&File", "mnuFile", "108");
    EXPECT_TRUE(shown);
  }
  // Prints the summary only, with every property the dialog offers, to out.
  void PrintSummary(const std::string& out) {
    ASSERT_TRUE(PrintToPdf([&] { ClickMenuTool("&File", "mnuFile", "106"); },
                           [](frmPrintSettings& d) {
                             d.chkDTThumbNail->setValue(0);
                             d.chkDTSummary->setValue(1);
                             d.chkCL->setValue(0);
                             d.chkPictures->setValue(0);
                             for (int16_t i : {8001, 8002, 8003, 8004, 8005, 8006, 1, 0, 8007, 8008, 8010, 8014, 8009})
                               (*d.chkProp)(i).setValue(1);
                           },
                           out));
  }
};

// The paper a PDF's first page is, as pdfinfo names it ("A4", "letter").
std::string PaperOf(const std::string& pdf) {
  const std::string info = forms_qt_testing::Output("pdfinfo '" + pdf + "' 2>/dev/null");
  std::smatch m;
  if (std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts(?: \(([^)]+)\))?)")))
    return m[3].matched ? m[3].str() : m[1].str() + " x " + m[2].str();
  return "";
}

TEST_F(ProgramPrintQtTest, PageSetupShowsThePaperThePrintComesOutOn) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::string shown;
  bool greyed = false;
  PageSetup([&](QDialog& d) {
    auto* paper = d.findChild<QComboBox*>("pageSizeCombo");
    ASSERT_NE(paper, nullptr);
    shown = paper->currentText().toStdString();
    greyed = !paper->isEnabled();
  });
  EXPECT_TRUE(greyed) << "the paper is the printer's";
  const std::string out = (dir / "paper.pdf").string();
  PrintSummary(out);
  const std::string printed = PaperOf(out);
  ASSERT_FALSE(printed.empty());
  // pdfinfo says "A4" or "letter"; the combo "A4" or "Letter / ANSI A".
  std::string lower = shown;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::string want = printed;
  std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  EXPECT_EQ(lower.rfind(want, 0), 0u) << "Page Setup shows " << shown << ", the print comes out on " << printed;
}

// The columns at which text begins on a line of pdftotext's layout.
size_t Indent(const std::string& line) { return line.find_first_not_of(' '); }

TEST_F(ProgramPrintQtTest, TheSummaryFillsTheLandscapePageAndKeepsEachDecisionOnOnePage) {
  ASSERT_TRUE(Main(Run(), MakeDesign("summary.pwv", "summary")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  PageSetup([](QDialog& d) {
    auto* landscape = d.findChild<QRadioButton*>("landscape");
    ASSERT_NE(landscape, nullptr);
    QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(6, landscape->height() / 2));
  });
  ASSERT_EQ(forms::CurrentPrinter()->Orientation(), 2);
  // Start and eleven decisions more, the last named D250; each with a long
  // caption, and options with and without their help lines.
  const std::string caption =
      "Over how long will you pay back the loan, counting the months from the day the money reaches your account "
      "until the last instalment has been paid in full?";
  for (int k = 1; k <= 11; ++k)
    Canvas().Tree()->AddNew(200 * k, 0, 1, k == 11 ? "D250" : "Step" + std::to_string(k));
  QApplication::processEvents();
  for (int32_t i = 1; i <= gApp->Decisions()->Count(); ++i) {
    auto d = gApp->Decisions()->ItemByIndex(int16_t(i));
    ASSERT_NE(d, nullptr);
    d->setCaption(caption);
    auto lines = std::make_shared<automation::Collection>();
    for (const char* line : {"^Yes", "!GO D250", "^No", "?Say no when unsure.", "!GO Start", "^Later", "!IF [[Age]] > 75",
                             "!GO Start", "!ENDIF"})
      lines->Add(Variant(std::string(line)));
    d->setOptsAndActs(lines);
  }
  const std::string out = (dir / "summary.pdf").string();
  PrintSummary(out);
  const int pages = forms_qt_testing::PageCount(out);
  ASSERT_GE(pages, 2);
  const std::regex heading(R"(^\d+:\S+$)");
  int decisions = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::vector<std::string> lines = PdfPageLines(out, page);
    ASSERT_FALSE(lines.empty()) << page;
    // A page begins with a decision's heading: no decision runs over a page's end.
    EXPECT_TRUE(std::regex_match(lines.front(), heading)) << "page " << page << " begins with: " << lines.front();
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      decisions += std::regex_match(line, heading);
      // As the grid shows it: the decision's own name first.
      if (line.find("Displayed Controls =") != std::string::npos) {
        EXPECT_NE(line.find_first_not_of(' ', line.find('=') + 1), std::string::npos) << "page " << page << ": " << line;
      }
      // An option's actions stand to the right of it, with a help line or without.
      if (line.find("^") != std::string::npos && k + 1 < lines.size()) {
        EXPECT_GT(Indent(lines[k + 1]), Indent(line)) << line << " / " << lines[k + 1];
      }
    }
  }
  EXPECT_EQ(decisions, 12);
  EXPECT_NE(forms_qt_testing::Output("pdftotext -layout '" + out + "' - 2>/dev/null").find("Displayed Controls = D250"),
            std::string::npos);
  // The long caption runs on over the page's width and wraps inside it.
  const QImage first = PdfPageImage(out, 1, (dir / "first").string());
  first.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "printed_landscape_summary.png").string()));
  EXPECT_GT(first.width(), first.height()) << "landscape";
  QRect ink;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x)
      if (qGray(first.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  const forms::MarginRect margins = forms::CurrentPrinter()->Margins();
  EXPECT_GT(ink.right(), first.width() * 3 / 4) << "the text uses the page's width";
  EXPECT_LE(ink.right(), first.width() - margins.right * 72 / 1000 + 1) << "and stays inside it";
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
