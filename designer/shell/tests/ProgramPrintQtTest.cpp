// The printed decision summary of the real designer, printed to a PDF file
// and read back, and the paper Page Setup shows.
#include "ProgramFixture.h"
#include "ProgramPrint.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPageSetupDialog>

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

}  // namespace
}  // namespace designer
