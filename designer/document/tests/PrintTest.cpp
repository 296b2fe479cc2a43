// Printing a design onto a recording printer: the text of one decision, the
// four sections and the Print command's flow.
#include <gtest/gtest.h>

#include "PrintFakes.h"
#include "automation/Error.h"
#include "forms/Picture.h"

namespace designer::test {
namespace {

using Strings = std::vector<std::string>;

// The texts drawn on a page with whether each was bold.
std::vector<std::pair<std::string, bool>> BoldTexts(const std::vector<gdi::RecordedCall>& page) {
  std::vector<std::pair<std::string, bool>> out;
  bool bold = false;
  for (const auto& call : page) {
    if (call.name == "SelectFont") bold = call.font.bold;
    if (call.name == "DrawTextEx") out.emplace_back(call.text, bold);
  }
  return out;
}

TEST_F(PrintTest, FormatPropertyIsTabLabelEqualsValue) {
  EXPECT_EQ(CcFilePrint::FormatProperty(8003, "NumBox"), "\tInput Interface = NumBox\r\n");
  EXPECT_EQ(CcFilePrint::FormatProperty(8014, ""), "\tHelp URL = \r\n");
}

TEST_F(PrintTest, PrintDecisionWritesTheChosenBlocksInOrder) {
  auto d = Add(12, "Age", 7);  // NumBox
  d->setCaption("How old?");
  d->setPicture("face.jpg");
  d->setHeading("<B>Your</B> age");
  d->setMin("1");
  d->setMax("99");
  d->setRvqHelpID(42);
  d->setPwqHelpID("help.htm");
  d->setDefaultValue(automation::Variant("18"));
  d->OptsAndActs()->Add(automation::Variant("^Young"));
  d->OptsAndActs()->Add(automation::Variant("!GO A"));
  auto text = Add(13, "Name", 2);
  text->setMin("1");
  text->setMax("9");
  auto empty = Add(14, "");
  auto multi = Add(15, "Multi");
  multi->setHeading("<I>Line</I> one\r\n<U>two</U>");

  struct Case {
    const char* what;
    std::function<void(CcFilePrint&)> choose;
    std::shared_ptr<CmDecisionItem> item;
    std::string expected;
  } cases[] = {
      {"nothing chosen", [](CcFilePrint&) {}, d, ""},
      {"every block, in order",
       [](CcFilePrint& p) {
         p.mblnPrint_Control = p.mblnPrint_Group = p.mblnPrint_Caption = p.mblnPrint_Picture = true;
         p.mblnPrint_Heading = p.mblnPrint_Options = p.mblnPrint_Default = true;
         p.mblnPrint_Min = p.mblnPrint_Max = p.mblnPrint_HelpID = p.mblnPrint_HelpURL = true;
       },
       d,
       "\tInput Interface = NumBox\r\n"
       "\tDisplayed Controls = Age\r\n"
           "\tControl Caption = How old?\r\n"
           "\tPicture = face.jpg\r\n"
           "\tPage Header:\r\n\t\tYour age\r\n"
           "\tOptions and Actions:\r\n\t\t^Young\r\n\t\t\t!GO A\r\n"
           "\tDefault Value = 18\r\n"
           "\tMinimum = 1\r\n"
           "\tMaximum = 99\r\n"
           "\tHelp ID = 42\r\n"
           "\tHelp URL = help.htm\r\n"},
      {"a header of two lines: its text as the header editor shows it, each line in",
       [](CcFilePrint& p) { p.mblnPrint_Heading = true; }, multi, "\tPage Header:\r\n\t\tLine one\r\n\t\ttwo\r\n"},
      {"no Minimum or Maximum for a text box", [](CcFilePrint& p) { p.mblnPrint_Min = p.mblnPrint_Max = true; }, text,
       ""},
      {"no options: one line, the next block on the next line",
       [](CcFilePrint& p) { p.mblnPrint_Options = p.mblnPrint_HelpID = true; }, empty,
       "\tOptions and Actions:\r\n\t\t(No Options or Actions)\r\n\tHelp ID = 0\r\n"},
  };
  for (const Case& c : cases) {
    CcFilePrint p(host);
    c.choose(p);
    EXPECT_EQ(p.PrintDecision(*c.item), c.expected) << c.what;
  }
  for (int16_t numeric : {7, 8, 10}) {
    auto n = Add(int16_t(20 + numeric), "N" + std::to_string(numeric), numeric);
    n->setMin("0");
    CcFilePrint p(host);
    p.mblnPrint_Min = true;
    EXPECT_EQ(p.PrintDecision(*n), "\tMinimum = 0\r\n") << numeric;
  }
}

TEST_F(PrintTest, OptionsAndActionsAreIndentedByTheirLevel) {
  struct Case {
    const char* what;
    Strings lines;
    std::vector<int> levels;
  } cases[] = {
      {"an option's actions one level in, an IF block back at its level",
       {"^Yes", "!IF A = 1", "!GO B", "!ENDIF", "!GO C"},
       {2, 3, 4, 3, 3}},
      {"nested blocks", {"^Yes", "!IF A", "!IF B", "!GO C", "!ENDIF", "!ENDIF", "!GO D"}, {2, 3, 4, 5, 4, 3, 3}},
      {"an ELSE at its IF's level", {"^Yes", "!IF A", "!GO B", "!ELSE", "!GO C", "!ENDIF"}, {2, 3, 4, 3, 4, 3}},
      {"help and options reset the level; actions stand in with help or without",
       {"?Help", "!GO A", "$Other", "!GO B", "^Third", "?Its help", "!GO C"},
       {3, 3, 2, 3, 2, 3, 3}},
      {"a line of another kind keeps level and step", {"^Yes", "!IF A", "plain", "!ENDIF"}, {2, 3, 4, 4}},
      {"a level of 0 writes no TAB", {"!ENDIF", "!ENDIF", "!ENDIF"}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (size_t k = 0; k < c.lines.size(); ++k)
      expected += std::string(size_t(std::max(0, c.levels[k])), '\t') + c.lines[k] + "\r\n";
    EXPECT_EQ(CcFilePrint::OptionsAndActions(c.lines), expected) << c.what;
  }
  EXPECT_EQ(CcFilePrint::OptionsAndActions({}), "\t\t(No Options or Actions)\r\n");
}

TEST_F(PrintTest, SummaryPrintsABoldHeadingPerDecisionAndTwoEmptyLinesBetween) {
  Add(12, "Age");
  Add(13, "");
  print.mblnPrint_strID = true;
  print.mblnPrint_Caption = true;
  EXPECT_EQ(print.PrintDTSummary(), "13");
  ASSERT_EQ(Documents().size(), 1u);
  const auto& page = Documents()[0].pages.at(0);
  EXPECT_EQ(BoldTexts(page),
            (std::vector<std::pair<std::string, bool>>{
                {"12:Age", true}, {"Control Caption = ", false}, {"13", true}, {"Control Caption = ", false}}));
  // Heading, caption line, two empty lines: the next heading stands four
  // lines below.
  std::vector<int64_t> tops;
  for (const auto& call : page)
    if (call.name == "DrawTextEx") tops.push_back(call.rect.top);
  ASSERT_EQ(tops.size(), 4u);
  const int64_t line = tops[1] - tops[0];
  EXPECT_GT(line, 0);
  EXPECT_EQ(tops[2] - tops[0], 4 * line);
  EXPECT_EQ(host.statuses, Strings{"Printing Decision Tree..."});

  // The name only with mblnPrint_strID; a block without chosen lines is its
  // heading and the two empty lines. A second section goes on a page of its
  // own in the same document.
  CcFilePrint plain(host);
  EXPECT_EQ(plain.PrintDTSummary(), "13");
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(Pages(0).at(1), (Strings{"12", "13"}));
  std::vector<int64_t> plainTops;
  for (const auto& call : Documents()[0].pages.at(1))
    if (call.name == "DrawTextEx") plainTops.push_back(call.rect.top);
  ASSERT_EQ(plainTops.size(), 2u);
  EXPECT_EQ(plainTops[1] - plainTops[0], 3 * line);
}

TEST_F(PrintTest, ASummaryWithoutDecisionsPrintsNoText) {
  EXPECT_EQ(print.PrintDTSummary(), "");
  for (const auto& document : Documents())
    for (const auto& page : document.pages) EXPECT_TRUE(forms::RecordingPrintTarget::Texts(page).empty());
}

TEST_F(PrintTest, SelectorsPrintNameHeaderAndRowsOnAPageEach) {
  Put("\\Databases\\Sizes", "Size,Price\r\nSmall,\"1,50\"\r\nBig\t3\r\n");
  Put("\\Databases\\Empty", "Name\tKind\r\n");
  print.mcolPrintCL = {"Sizes", "Empty", "Remote"};
  print.PrintCL();
  ASSERT_EQ(Documents().size(), 1u);
  const auto pages = Pages(0);
  ASSERT_EQ(pages.size(), 3u);
  // Each cell is one piece of text: a TAB moves to the next zone.
  EXPECT_EQ(pages[0], (Strings{"Sizes", "Size", "Price", "Small", "1,50", "Big", "3"}));
  EXPECT_EQ(BoldTexts(Documents()[0].pages[0])[1].second, true);
  EXPECT_EQ(BoldTexts(Documents()[0].pages[0])[3].second, false);
  // Header only: the name, the header and one empty line.
  EXPECT_EQ(pages[1], (Strings{"Empty", "Name", "Kind"}));
  // An external selector: its name, and no stream is made for it.
  EXPECT_EQ(pages[2], Strings{"Remote"});
  std::string storage = "\\Databases";
  automation::Variant names = host.document.CFilesIO()->EnumStreams(storage);
  ASSERT_TRUE(names.IsArray());
  EXPECT_EQ(names.Array().Size(), 2u);
  EXPECT_EQ(host.statuses, Strings{"Printing Solution Set Selectors..."});
  EXPECT_EQ(host.document.CFilesIO()->LoadedPath(), "");
}

TEST_F(PrintTest, PicturesPrintUnderTheirNamesKeepingTheirProportionsOnAPageEach) {
  forms::SetPictureDecoder([](const std::string&) { return std::make_shared<forms::Picture>(4, 2); });
  structured::Picture png(structured::Picture::Format::Png, "png bytes", 4, 2);
  host.document.CImagesIO()->Store(ledgro::PictureObject(png), "One");
  host.document.CImagesIO()->Store(ledgro::PictureObject(png), "Two");
  print.mcolPrintPics = {"One", "Missing", "Two"};
  print.PrintPics();
  forms::SetPictureDecoder(nullptr);
  ASSERT_EQ(Documents().size(), 1u);
  const auto& pages = Documents()[0].pages;
  // The missing picture's page break follows an empty page.
  ASSERT_EQ(pages.size(), 3u);
  auto stretched = [](const std::vector<gdi::RecordedCall>& page) {
    for (const auto& call : page)
      if (call.name == "StretchBlt") return call.args;
    return std::vector<int64_t>{};
  };
  // Under its name, the 4 by 2 picture as large as its proportions let it be
  // in 2325 by 3945 twips: 155 by 78 dots at 96 dots an inch.
  for (size_t k : {0u, 2u}) {
    const auto args = stretched(pages[k]);
    ASSERT_GE(args.size(), 4u) << k;
    EXPECT_EQ(args[0], 0) << k;
    EXPECT_GT(args[1], 0) << k;
    EXPECT_EQ((std::vector<int64_t>{args[2], args[3]}), (std::vector<int64_t>{155, 78})) << k;
  }
  EXPECT_TRUE(stretched(pages[1]).empty());
  EXPECT_NE(FileText().find("CcFilePrint.PrintPics"), std::string::npos);
}

TEST_F(PrintTest, ThumbnailDrawsTheTreeInTheBoxOneInchIn) {
  host.canvasLoaded = false;
  print.PrintDTThumbNail();
  EXPECT_TRUE(app.rec.calls.size() >= 1 && app.rec.calls.back() == "LoadPlotboard");
  ASSERT_EQ(host.thumbnails.size(), 1u);
  EXPECT_EQ(host.thumbnails[0].left, 96);
  EXPECT_EQ(host.thumbnails[0].top, 96);
  EXPECT_EQ(host.thumbnails[0].right, 96 + 624);
  EXPECT_EQ(host.thumbnails[0].bottom, 96 + 864);
  EXPECT_FLOAT_EQ(host.ratio, 6.5f / 9.f);
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(Documents()[0].pages.size(), 1u);
  EXPECT_FALSE(Documents()[0].finished) << "the run ends its one document";
  // The inch unit held for the thumbnail's own section only.
  EXPECT_EQ(printer()->ScaleMode(), 1);
}

TEST_F(PrintTest, PrintFileRunsTheSectionsInOrder) {
  Add(1, "Start");
  Put("\\Databases\\Sizes", "Size\r\nSmall\r\n");
  host.settings = [](CcFilePrint& p) {
    p.mblnPrint_DT_Thumbnail = p.mblnPrint_DTSummary = true;
    p.mcolPrintCL = {"Sizes"};
  };
  print.PrintFile();
  EXPECT_EQ(dialogs->shown, 1);
  // One document, each section on its pages, no empty page between or after.
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_TRUE(Documents()[0].finished);
  const auto pages = Pages(0);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].empty());  // the thumbnail
  EXPECT_EQ(pages[1].front(), "1");
  EXPECT_EQ(pages[2].front(), "Sizes");
  // The summary starts at the top-left corner in the default font, as a
  // document of its own would.
  for (const auto& call : Documents()[0].pages[1])
    if (call.name == "DrawTextEx") {
      EXPECT_EQ(call.rect.left, 0);
      EXPECT_EQ(call.rect.top, 0);
      break;
    }
  EXPECT_EQ(host.statuses, (Strings{"Printing...", "Printing Decision Tree...", "Printing Decision Tree...",
                                    "Printing Solution Set Selectors...", "Ready"}));
  EXPECT_EQ(print.mPrinter, nullptr);
}

TEST_F(PrintTest, CancelsPrintNothing) {
  Add(1, "Start");
  // Cancel in the settings dialog: no Print dialog, the status untouched.
  host.settings = [](CcFilePrint& p) {
    p.mblnPrint_DTSummary = true;
    p.mblnCancelled = true;
  };
  print.PrintFile();
  EXPECT_EQ(dialogs->shown, 0);
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_TRUE(Documents().empty());
  // Cancel in the Print dialog: nothing printed, "Ready".
  host.settings = nullptr;
  dialogs->ok = false;
  print.PrintFile();
  EXPECT_EQ(dialogs->shown, 1);
  EXPECT_FALSE(print.mblnCancelled);
  EXPECT_EQ(host.statuses, Strings{"Ready"});
  EXPECT_TRUE(Documents().empty());
  // No section chosen, OK in both: no document at all.
  print.mblnPrint_DTSummary = false;
  dialogs->ok = true;
  print.PrintFile();
  EXPECT_TRUE(Documents().empty());
}

TEST_F(PrintTest, APrinterThatFailsEndsTheRunWithoutClaimingItDone) {
  Add(1, "Start");
  Put("\\Databases\\Sizes", "Size\r\nSmall\r\n");
  host.settings = [](CcFilePrint& p) {
    p.mblnPrint_DTSummary = true;
    p.mcolPrintCL = {"Sizes"};
  };
  failNext = true;  // the printer the Print dialog chose
  print.PrintFile();
  EXPECT_EQ(host.statuses.back(), "Printer error");
  EXPECT_EQ(std::count(host.statuses.begin(), host.statuses.end(), "Ready"), 0);
  EXPECT_EQ(std::count(host.statuses.begin(), host.statuses.end(), "Printing Solution Set Selectors..."), 0);
  EXPECT_NE(FileText().find("CcFilePrint.PrintFile"), std::string::npos);
  for (const auto& d : Documents()) EXPECT_FALSE(d.finished);
}

}  // namespace
}  // namespace designer::test
