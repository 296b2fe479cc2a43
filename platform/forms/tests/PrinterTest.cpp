/*
 * Prints through a Printer whose target records the drawing calls, then compares pages, positions,
 * fonts and errors with expected values. Positions go in as twips or another scale unit and come
 * out as device dots, grouped by document and page. Output opens a document, and EndDoc or KillDoc
 * closes it; these moments decide when page breaks, device settings and defaults take effect. The
 * fixture's helpers read the record back, so a test has to print before it asks for a page.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "automation/Dispatch.h"
#include "forms/Forms.h"
#include "forms/Printer.h"
#include "forms/RecordingPrintTarget.h"
#include "gdi/TextMetrics.h"

using namespace forms;
using automation::Variant;

namespace {

// Fixed metrics keep the results independent of installed fonts. A line is 13 dots high, which
// gives 1056 / 13 = 81 lines on a page.
constexpr int32_t kLine = gdi::FixedTextMetrics::kLineHeight;  // dots at 96 an inch
// At 7 dots a glyph a zone is 14 * 7 = 98 dots wide.
constexpr int32_t kZone = 14 * gdi::FixedTextMetrics::kGlyphWidth;

class PrinterTest : public ::testing::Test {
 protected:
  Printer printer;
  // The cast is unchecked: the helpers below hold only while the printer's target is a
  // RecordingPrintTarget. It is looked up at each call rather than kept.
  RecordingPrintTarget& Target() { return static_cast<RecordingPrintTarget&>(printer.Target()); }
  const std::vector<RecordingPrintTarget::Document>& Documents() { return Target().Documents(); }
  // Copies the matching calls of one page in drawing order, so the result stays usable when more
  // is printed. A document or page that does not exist makes at() throw, which fails the test
  // instead of reading past the end.
  std::vector<gdi::RecordedCall> Drawn(size_t doc, size_t page, const std::string& name = "DrawTextEx") {
    std::vector<gdi::RecordedCall> calls;
    for (const auto& c : Documents().at(doc).pages.at(page))
      if (c.name == name) calls.push_back(c);
    return calls;
  }
};

TEST_F(PrinterTest, PrintEndsTheLineAndLineBreaksInsideStartNewOnes) {
  printer.Print("A\r\nB");
  printer.Print("C\nD\rE");
  printer.Print();
  printer.Print("F");
  auto texts = Drawn(0, 0);
  ASSERT_EQ(RecordingPrintTarget::Texts(Documents()[0].pages[0]),
            (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  const int32_t tops[] = {0, 1, 2, 3, 4, 6};  // the empty Print leaves line 5 blank
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].rect.left, 0) << texts[i].text;
    EXPECT_EQ(texts[i].rect.top, tops[i] * kLine) << texts[i].text;
  }
  EXPECT_FLOAT_EQ(printer.CurrentY(), 7 * kLine * 15.0f) << "twips: 15 to a dot at 96 dots an inch";
  EXPECT_FLOAT_EQ(printer.CurrentX(), 0);
}

TEST_F(PrinterTest, TabsMoveToTheNextPrintZoneOfFourteenCharacters) {
  struct Case {
    std::string text;
    // Left edges, in dots, of the pieces drawn. A TAB draws nothing itself, so a text that starts
    // with one has a single entry.
    std::vector<int32_t> lefts;
  } cases[] = {
      {"a\tb", {0, kZone}},
      {"\tb", {kZone}},
      {"a\t\tb", {0, 2 * kZone}},
      {"abcdefghijklmnopq\tz", {0, 2 * kZone}},  // 17 characters run past the first zone
      {"abcdefghijklmn\tz", {0, 2 * kZone}},     // exactly at a zone's start: the next one
  };
  for (const Case& c : cases) {
    // Drops the calls of the case before, so that lefts holds this text alone.
    Target().DC()->ClearCalls();
    printer.Print(c.text);
    std::vector<int32_t> lefts;
    for (const auto& call : Target().DC()->CallsNamed("DrawTextEx")) lefts.push_back(call.rect.left);
    EXPECT_EQ(lefts, c.lefts) << c.text;
  }
  // 75 twips are 5 dots.
  printer.setCurrentX(15 * 5);
  Target().DC()->ClearCalls();
  printer.Print("x");
  EXPECT_EQ(Target().DC()->CallsNamed("DrawTextEx").at(0).rect.left, 5) << "CurrentX is where the text starts";
}

TEST_F(PrinterTest, AWordThatWouldRunPastTheRightEdgeGoesOnUnderTheLinesText) {
  const int32_t right = Target().PageSize().cx;
  // Words of four letters and a blank: 35 dots each.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  const int32_t perRow = (right - kZone) / (5 * gdi::FixedTextMetrics::kGlyphWidth) + 1;
  // Measured before printing, the height must agree with the rows the print then makes. Adding
  // perRow - 1 before the division rounds up, so 40 words need two rows.
  EXPECT_FLOAT_EQ(printer.TextHeight("\t" + words), 15.0f * kLine * float((40 + perRow - 1) / perRow));
  printer.Print("\t" + words);
  const auto texts = Drawn(0, 0);
  ASSERT_GE(texts.size(), 2u);
  for (size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(texts[k].rect.left, kZone) << k << ": each row where the text began";
    EXPECT_EQ(texts[k].rect.top, int32_t(k) * kLine) << k;
    // The text of a row ends inside the page (its last blank may not).
    std::string shown = texts[k].text;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_LE(kZone + int32_t(shown.size()) * gdi::FixedTextMetrics::kGlyphWidth, right) << k;
  }
  EXPECT_EQ(texts.size(), size_t((40 + perRow - 1) / perRow));
  // A word longer than the page stays whole on its own row.
  Target().DC()->ClearCalls();
  // 200 glyphs of 7 dots are 1400 dots, wider than the page's 816. The row breaks at the blank and
  // not inside the word.
  printer.Print(std::string(200, 'x') + " y");
  const auto long_ = Target().DC()->CallsNamed("DrawTextEx");
  ASSERT_EQ(long_.size(), 2u);
  EXPECT_EQ(long_[0].text, std::string(200, 'x') + " ");
  EXPECT_EQ(long_[1].text, "y");
  EXPECT_EQ(long_[1].rect.left, 0);
  EXPECT_FLOAT_EQ(printer.TextHeight("a\r\nb"), 2 * 15.0f * kLine);
}

TEST_F(PrinterTest, LinesThatNoLongerFitGoOnTheNextPage) {
  for (int i = 1; i <= 200; ++i) printer.Print("line " + std::to_string(i));
  printer.EndDoc();
  ASSERT_EQ(Documents().size(), 1u);
  const auto& pages = Documents()[0].pages;
  // 81 lines take 1053 of the 1056 dots, and the 3 left over hold no further line. The 200 lines
  // therefore fall into pages of 81, 81 and 38.
  const int perPage = 1056 / kLine;  // 81
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Drawn(0, 0).size(), size_t(perPage));
  EXPECT_EQ(Drawn(0, 1).size(), size_t(perPage));
  EXPECT_EQ(Drawn(0, 2).size(), size_t(200 - 2 * perPage));
  EXPECT_EQ(Drawn(0, 1).front().text, "line " + std::to_string(perPage + 1));
  EXPECT_EQ(Drawn(0, 1).front().rect.top, 0);
  EXPECT_TRUE(Documents()[0].finished);
}

// NewPage notes a break that the next output carries out; EndDoc drops one still waiting, so text,
// NewPage and EndDoc give one page. NewPage without an open document begins one. A second NewPage
// carries out the first, which leaves a blank page between "a" and "b" and makes three.
TEST_F(PrinterTest, APageBreakTakesEffectOnlyWhenOutputFollows) {
  struct Case {
    const char* name;
    std::function<void(Printer&)> run;
    std::vector<size_t> pages;  // pages of each document
  } cases[] = {
      {"EndDoc alone", [](Printer& p) { p.EndDoc(); }, {}},
      {"text, NewPage, EndDoc",
       [](Printer& p) {
         p.Print("a");
         p.NewPage();
         p.EndDoc();
       },
       {1}},
      {"NewPage, EndDoc",
       [](Printer& p) {
         p.NewPage();
         p.EndDoc();
       },
       {1}},
      {"text, NewPage, text",
       [](Printer& p) {
         p.Print("a");
         p.NewPage();
         p.Print("b");
         p.EndDoc();
       },
       {2}},
      {"two breaks",
       [](Printer& p) {
         p.Print("a");
         p.NewPage();
         p.NewPage();
         p.Print("b");
         p.EndDoc();
       },
       {3}},
      {"two documents",
       [](Printer& p) {
         p.Print("a");
         p.NewPage();
         p.EndDoc();
         p.Print("b");
         p.EndDoc();
       },
       {1, 1}},
  };
  for (const Case& c : cases) {
    // A new printer for each case, so that the documents counted are its own.
    Printer p;
    c.run(p);
    auto& target = static_cast<RecordingPrintTarget&>(p.Target());
    std::vector<size_t> pages;
    for (const auto& d : target.Documents()) pages.push_back(d.pages.size());
    EXPECT_EQ(pages, c.pages) << c.name;
  }
}

TEST_F(PrinterTest, NewPageStartsAtTheTopLeftAndDrawingOnTheContextFollowsTheBreak) {
  printer.Print("a");
  // Moved off the left edge first, so that the zero read after NewPage shows a reset.
  printer.setCurrentX(300);
  printer.NewPage();
  EXPECT_EQ(printer.CurrentX(), 0);
  EXPECT_EQ(printer.CurrentY(), 0);
  EXPECT_EQ(printer.Page(), 1) << "the break waits for output";
  // Drawing straight on the context counts as output, just as Print does, and carries out the
  // waiting break.
  printer.hDC()->Rectangle(10, 10, 20, 20);
  EXPECT_EQ(printer.Page(), 2);
  printer.EndDoc();
  EXPECT_EQ(Drawn(0, 1, "Rectangle").size(), 1u);
  EXPECT_TRUE(Drawn(0, 0, "Rectangle").empty());
  // 0 means that no document is open.
  EXPECT_EQ(printer.Page(), 0);
}

TEST_F(PrinterTest, BoldTextIsDrawnInABoldFontAtThePrintersResolution) {
  printer.setFontBold(true);
  printer.Print("12:Name");
  printer.setFontBold(false);
  // The Print above ended its line, so the TAB counts from the left edge and not from the end of
  // the bold text.
  printer.Print("\tInput Interface = NumBox");
  auto texts = Drawn(0, 0);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].state.font.bold);
  EXPECT_FALSE(texts[1].state.font.bold);
  EXPECT_EQ(texts[0].state.font.name, "Arial");
  // 10 * 96 / 72 = 13.3, which becomes 13.
  EXPECT_EQ(texts[0].state.font.height, 13) << "10 points at 96 dots an inch";
  EXPECT_EQ(texts[1].rect.left, kZone);
}

TEST_F(PrinterTest, EndDocPutsUnitFontAndPositionBackForTheNextDocument) {
  printer.setScaleMode(vbInches);
  printer.setFontBold(true);
  printer.setFontSize(14);
  printer.Print("x");
  printer.EndDoc();
  EXPECT_EQ(printer.ScaleMode(), vbTwips);
  EXPECT_FALSE(printer.FontBold());
  EXPECT_EQ(printer.Font(), Printer::DefaultFont());
  EXPECT_EQ(printer.CurrentY(), 0);

  // The unit is set once more because EndDoc has put twips back. KillDoc must restore it too, and
  // the killed document stays in the record, marked as aborted.
  printer.setScaleMode(vbInches);
  printer.Print("y");
  printer.KillDoc();
  EXPECT_EQ(printer.ScaleMode(), vbTwips);
  ASSERT_EQ(Documents().size(), 2u);
  EXPECT_TRUE(Documents()[1].aborted);
  EXPECT_FALSE(Documents()[1].finished);
}

TEST_F(PrinterTest, ScaleUnitsMeasureThePrintableArea) {
  // 816 dots at 15 twips each are 12240 twips, the same as 8.5 inches of 1440.
  EXPECT_FLOAT_EQ(printer.ScaleWidth(), 8.5f * 1440);
  EXPECT_FLOAT_EQ(printer.ScaleHeight(), 11.0f * 1440);
  printer.setScaleMode(vbInches);
  EXPECT_FLOAT_EQ(printer.ScaleWidth(), 8.5f);
  printer.setCurrentY(1);
  EXPECT_FLOAT_EQ(printer.CurrentY(), 1);
  printer.setScaleMode(vbTwips);
  EXPECT_FLOAT_EQ(printer.CurrentY(), 1440) << "the position stays where it is on the page";
  printer.setScaleMode(vbPixels);
  EXPECT_FLOAT_EQ(printer.ScaleWidth(), 816) << "the printer's dots";
  for (int16_t bad : {0, 4, 9, -1}) EXPECT_EQ(ErrorOf([&] { printer.setScaleMode(bad); }), 380) << bad;
}

TEST_F(PrinterTest, PaintPictureStretchesThePictureIntoTheRectangle) {
  // Eight opaque red pixels, alpha in the highest byte.
  auto red = std::make_shared<Picture>(4, 2, std::vector<uint32_t>(8, 0xFFFF0000u));
  printer.PaintPicture(red, 0, 0, 2325, 3945);
  printer.setScaleMode(vbInches);
  printer.PaintPicture(red, 1, 1, 6.5f, 9);
  printer.setScaleMode(vbTwips);
  printer.PaintPicture(red, 1500, 0, -1500, 1500);
  printer.EndDoc();
  auto blts = Drawn(0, 0, "StretchBlt");
  ASSERT_EQ(blts.size(), 3u);
  // The first four numbers are the target's x, y, width and height in dots, the next four the
  // source, here the whole 4 by 2 picture. 2325 / 15 = 155 and 3945 / 15 = 263.
  EXPECT_EQ(blts[0].args, (std::vector<int64_t>{0, 0, 155, 263, 0, 0, 4, 2, gdi::SRCCOPY}));
  // Inches times 96: 6.5 gives 624 and 9 gives 864.
  EXPECT_EQ(blts[1].args, (std::vector<int64_t>{96, 96, 624, 864, 0, 0, 4, 2, gdi::SRCCOPY}));
  // The negative width goes through unchanged, and StretchBlt then mirrors the picture to the left
  // of x = 100.
  EXPECT_EQ(blts[2].args, (std::vector<int64_t>{100, 0, -100, 100, 0, 0, 4, 2, gdi::SRCCOPY}));
  ASSERT_NE(blts[0].bitmap, nullptr);
  EXPECT_EQ(blts[0].bitmap->Pixel(3, 1), gdi::Rgb(255, 0, 0));

  // No picture at all is error 91, a picture without content is 481.
  EXPECT_EQ(ErrorOf([&] { printer.PaintPicture(nullptr, 0, 0, 10, 10); }), 91);
  EXPECT_EQ(ErrorOf([&] { printer.PaintPicture(std::make_shared<Picture>(), 0, 0, 10, 10); }), 481);
}

TEST_F(PrinterTest, AFailingPrinterRaisesPrinterErrorAndCanPrintAgain) {
  Target().FailNext();
  try {
    printer.Print("a");
    // Reached when Print raises nothing; without it a missing error would pass unseen.
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 482);
    EXPECT_EQ(e.Description(), "Printer error");
    EXPECT_EQ(e.Source(), "Printer");
  }
  EXPECT_EQ(printer.Page(), 0) << "the document never began";
  printer.Print("b");
  // This failure strikes while an open document is being closed. That document stays in the
  // record, whereas "a" left none, so "c" is found at index 1.
  Target().FailNext();
  EXPECT_EQ(ErrorOf([&] { printer.EndDoc(); }), 482);
  EXPECT_EQ(printer.Page(), 0) << "the document is closed all the same";
  printer.Print("c");
  printer.EndDoc();
  ASSERT_EQ(Documents().size(), 2u);
  EXPECT_EQ(RecordingPrintTarget::Texts(Documents()[1].pages[0]), std::vector<std::string>{"c"});
}

// A document takes its mode when it begins, so the paper size set halfway shows in the second one.
// The number of copies outlasts EndDoc, unlike font and unit.
TEST_F(PrinterTest, DeviceSettingsHoldForTheDocumentsBegunAfterThem) {
  printer.setCopies(3);
  printer.setOrientation(2);
  printer.Print("a");
  printer.setPaperSize(9);  // during the document: for the next one
  printer.EndDoc();
  printer.Print("b");
  printer.EndDoc();
  ASSERT_EQ(Documents().size(), 2u);
  EXPECT_EQ(Documents()[0].mode.copies, 3);
  EXPECT_EQ(Documents()[0].mode.orientation, 2);
  EXPECT_EQ(Documents()[0].mode.paperSize, 1);
  EXPECT_EQ(Documents()[1].mode.paperSize, 9);
  EXPECT_EQ(Documents()[1].mode.copies, 3);

  // Set by name, as the Print dialog does.
  automation::Dispatch& d = printer;
  d.Let("PrintQuality", Variant(int16_t(600)));
  d.Let("Copies", Variant(int16_t(2)));
  EXPECT_EQ(printer.PrintQuality(), 600);
  EXPECT_EQ(printer.Copies(), 2);

  struct Bad {
    const char* name;
    int16_t value;
  } bad[] = {{"Copies", 0},     {"Orientation", 3},   {"PaperSize", 0},
             {"PaperSize", 42}, {"PrintQuality", -5}, {"PrintQuality", 0}};
  // Setting by name is checked as well: a value out of range raises 380.
  for (const Bad& b : bad) EXPECT_EQ(ErrorOf([&] { d.Let(b.name, Variant(b.value)); }), 380) << b.name;
}

TEST_F(PrinterTest, ADeviceChosenWhilePrintingTakesOverAtTheNextDocument) {
  printer.Print("a");
  PrinterDevice pdf{"", "/tmp/out.pdf"};
  printer.SelectDevice(pdf);
  EXPECT_EQ(Target().Device(), PrinterDevice{}) << "the open document stays where it began";
  printer.EndDoc();
  // The change is in place as soon as EndDoc returns, before further output. The device is read
  // without the cast to the recording type.
  EXPECT_EQ(printer.Target().Device(), pdf);
}

}  // namespace
