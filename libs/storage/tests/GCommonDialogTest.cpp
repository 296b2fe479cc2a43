// The common dialogs: what reaches the dialog and what comes back.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "forms/Font.h"
#include "forms/Printer.h"
#include "forms/Screen.h"
#include "ledgro/GCommonDialog.h"

namespace ledgro::testing {
namespace {

using namespace std::string_literals;

// Checks the dialog object against a substitute dialog service that shows no window. A test
// presets the answer in dialogs, makes the call, then compares the recorded request and the values
// written back into the argument structure. With no preset the answer counts as cancelled, yet the
// request is recorded all the same. Requests pile up in order, so an index or back() picks the one
// that belongs to a call. The GCommonDialog instance is shared by the tests, while argument
// structures are created afresh where defaults matter.
TEST(GCommonDialog, FileDialogsPassTheFilterAndGiveTheChoiceBack) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  FileDialogArgs open;
  EXPECT_FALSE(cd.VBGetOpenFileName(open));
  ASSERT_EQ(dialogs->fileRequests.size(), 1u);
  // Each | becomes a null character and the list ends with two, as the Windows file dialogs
  // expect.
  EXPECT_EQ(dialogs->fileRequests[0].filter, "All (*.*)\0 *.*\0\0"s);
  EXPECT_EQ(dialogs->fileRequests[0].flags, OFN_FILEMUSTEXIST);
  EXPECT_EQ(open.FileName, "");
  EXPECT_EQ(open.FilterIndex, -1);
  EXPECT_EQ(open.Filter, "");
  FileDialogArgs save;
  // Of the caller's two flags only OFN_NOCHANGEDIR reaches the dialog; the hook flag is dropped.
  // Saving adds the overwrite prompt and hides the read-only box by itself.
  save.Flags = OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
  EXPECT_FALSE(cd.VBGetSaveFileName(save));
  EXPECT_EQ(save.FilterIndex, 0);
  EXPECT_EQ(dialogs->fileRequests[1].flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);

  // In order: accepted, path, title, filter index, flags.
  dialogs->file = {true, "/home/u/b.txt", "b.txt", 2, OFN_READONLY};
  FileDialogArgs chosen;
  chosen.Filter = "Pictures|*.png|Texts|*.txt";
  EXPECT_TRUE(cd.VBGetOpenFileName(chosen));
  EXPECT_EQ(chosen.FileName, "/home/u/b.txt");
  EXPECT_EQ(chosen.FileTitle, "b.txt");
  EXPECT_EQ(chosen.FilterIndex, 2);
  // Index 2 counts from 1, so it picks the second pair of the filter.
  EXPECT_EQ(chosen.Filter, "Texts\0*.txt"s);
  EXPECT_TRUE(chosen.ReadOnly);
  // One pair and index 2: past the end gives an empty text and no error.
  EXPECT_EQ(FilterChoice(DialogFilter("a|*.a"), 2), "");

  FileDialogArgs tooLong;
  tooLong.FileName = std::string(261, 'x');
  EXPECT_EQ(ErrorFrom([&] { cd.VBGetOpenFileName(tooLong); }).Number(), automation::errInvalidCall);
  // Three requests are the cancelled open, the cancelled save and the accepted open; the long name
  // added none.
  EXPECT_EQ(dialogs->fileRequests.size(), 3u) << "refused before the dialog";
  EXPECT_EQ(cd.VBGetFileTitle("/a/b.rvq"), "b.rvq");
}

// Records the screen's mouse pointer while a file dialog is shown.
class PointerDialogs : public Dialogs {
 public:
  // The pointer is noted before handing on to the base class, that is, at the moment the dialog
  // would be on screen. The base class still records the request and gives the answer.
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    pointers.push_back(forms::TheScreen().MousePointer());
    return Dialogs::FileDialog(r);
  }
  std::vector<int16_t> pointers;
};

// The old pointer must return after a cancelled open, a cancelled save and an accepted open.
// Starting from 7 makes a missing restore visible, since 7 is neither of the pointers used during
// the dialogs.
TEST(GCommonDialog, FileDialogsShowTheirPointerAndPutTheOldOneBack) {
  auto dialogs = std::make_shared<PointerDialogs>();
  forms::SetDialogService(dialogs);
  forms::TheScreen().setMousePointer(7);
  GCommonDialog& cd = *GCommonDialog::Instance();
  FileDialogArgs open, save;
  cd.VBGetOpenFileName(open);
  EXPECT_EQ(forms::TheScreen().MousePointer(), 7);
  cd.VBGetSaveFileName(save);
  EXPECT_EQ(forms::TheScreen().MousePointer(), 7);
  dialogs->file.ok = true;
  dialogs->file.fileName = "/x/y.rvq";
  FileDialogArgs chosen;
  cd.VBGetOpenFileName(chosen);
  EXPECT_EQ(forms::TheScreen().MousePointer(), 7);
  // Open dialogs run under pointer 0, the save dialog under 13.
  EXPECT_EQ(dialogs->pointers, (std::vector<int16_t>{0, 13, 0}));
  // Service and screen are shared by the whole process, so both are put back for the tests that
  // follow.
  forms::SetDialogService(nullptr);
  forms::TheScreen().setMousePointer(0);
}

// Late-bound callers pass the dialog's fields by position and read the
// choice back from the same arguments.
TEST(GCommonDialog, FileDialogMembersByNameWriteTheChoiceBack) {
  // Goes through Invoke by member name, where the structure used by the other tests is replaced by
  // a list of variants. Position decides meaning, and after the call the same variants hold the
  // results.
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  dialogs->file = {true, "/home/u/trip.rvq", "trip.rvq", 2, OFN_READONLY};
  using automation::Variant;
  // FileName, FileTitle, FileMustExist, MultiSelect, ReadOnly, HideReadOnly,
  // Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Flags
  automation::Args open{Variant(""),
                        Variant(""),
                        Variant(true),
                        Variant(false),
                        Variant(false),
                        Variant(false),
                        Variant("Designs|*.rvd|Wizards|*.rvq"),
                        Variant(int32_t(1)),
                        Variant("/home/u"),
                        Variant("Open"),
                        Variant("rvq"),
                        Variant(int32_t(-1)),
                        Variant(int32_t(0))};
  // The method's own result comes back as a variant, while the choice is written into open.
  EXPECT_TRUE(automation::CBool(cd.Invoke("VBGetOpenFileName", automation::MemberKind::Method, open)));
  ASSERT_EQ(dialogs->fileRequests.size(), 1u);
  const auto& asked = dialogs->fileRequests[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filter, "Designs\0*.rvd\0Wizards\0*.rvq\0\0"s);
  EXPECT_EQ(asked.initialDir, "/home/u");
  EXPECT_EQ(asked.title, "Open");
  EXPECT_EQ(asked.defaultExt, "rvq");
  EXPECT_EQ(automation::CStr(open[0]), "/home/u/trip.rvq");
  EXPECT_EQ(automation::CStr(open[1]), "trip.rvq");
  EXPECT_TRUE(automation::CBool(open[4])) << "ReadOnly";
  // The whole filter that went in is replaced by the chosen pair, and index 7 moves from 1 to 2
  // with it.
  EXPECT_EQ(automation::CStr(open[6]), "Wizards\0*.rvq"s);
  EXPECT_EQ(automation::CLng(open[7]), 2);

  // FileName, FileTitle, OverWritePrompt, Filter, FilterIndex, InitDir, DlgTitle
  dialogs->file = {true, "/home/u/new.rvd", "new.rvd", 1, 0};
  // The save member takes a shorter list in another order: the filter is at position 3 here and at
  // 6 for open, its index at 4 and not 7.
  automation::Args save{Variant("draft.rvd"), Variant(""),        Variant(true),     Variant("Designs|*.rvd"),
                        Variant(int32_t(1)),  Variant("/home/u"), Variant("Save As")};
  EXPECT_TRUE(automation::CBool(cd.Invoke("VBGetSaveFileName", automation::MemberKind::Method, save)));
  ASSERT_EQ(dialogs->fileRequests.size(), 2u);
  EXPECT_TRUE(dialogs->fileRequests[1].save);
  // A name passed in reaches the dialog as its starting name and is then overwritten by the chosen
  // path.
  EXPECT_EQ(dialogs->fileRequests[1].fileName, "draft.rvd");
  EXPECT_EQ(dialogs->fileRequests[1].title, "Save As");
  EXPECT_TRUE(dialogs->fileRequests[1].flags & OFN_OVERWRITEPROMPT);
  EXPECT_EQ(automation::CStr(save[0]), "/home/u/new.rvd");
  EXPECT_EQ(automation::CStr(save[1]), "new.rvd");
  EXPECT_EQ(automation::CLng(save[4]), 1);

  // A cancelled dialog gives False and an empty name back.
  dialogs->file = {};
  // One argument is enough; the remaining ones may be left out.
  automation::Args cancelled{Variant("kept.rvq")};
  EXPECT_FALSE(automation::CBool(cd.Invoke("VBGetOpenFileName", automation::MemberKind::Method, cancelled)));
  EXPECT_EQ(automation::CStr(cancelled[0]), "");
}

// Colours are kept in the shared object between calls, so a custom colour chosen in one dialog can
// be read afterwards by its index.
TEST(GCommonDialog, ColoursKeepTheCustomOnes) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  EXPECT_EQ(cd.CustomColor(16), -1);
  // Index 16 is outside the list: writing to it is ignored without an error and reading it gives
  // -1 before and after.
  cd.setCustomColor(16, 5);
  EXPECT_EQ(cd.CustomColor(16), -1);
  ColorDialogArgs a;
  a.Color = 0x123456;
  EXPECT_FALSE(cd.VBChooseColor(a));
  EXPECT_EQ(a.Color, -1);
  // The starting colour flag is sent in both calls. AnyColor is on by default and turning it off
  // sends CC_SOLIDCOLOR in its place.
  EXPECT_EQ(dialogs->colorRequests[0].flags, CC_RGBINIT | CC_ANYCOLOR);
  dialogs->color.ok = true;
  dialogs->color.color = 0xFF;
  // The answer carries the complete list, so it starts as a copy of the one sent and changes a
  // single slot.
  dialogs->color.customColors = dialogs->colorRequests[0].customColors;
  dialogs->color.customColors[3] = 0xABCDEF;
  ColorDialogArgs b;
  b.AnyColor = false;
  b.FullOpen = true;
  EXPECT_TRUE(cd.VBChooseColor(b));
  EXPECT_EQ(b.Color, 0xFF);
  EXPECT_EQ(dialogs->colorRequests[1].flags, CC_RGBINIT | CC_SOLIDCOLOR | CC_FULLOPEN);
  EXPECT_EQ(cd.CustomColor(3), 0xABCDEF);
}

// The first call is cancelled and shows what is sent; the second is accepted and shows how the
// answer is written into the same font object.
TEST(GCommonDialog, FontDialogStartsFromTheFontAndSetsItByName) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  auto font = std::make_shared<forms::Font>();
  font->setName("Arial");
  font->setSize(12);
  FontDialogArgs a;
  a.CurFont = font;
  a.Flags = CF_APPLY;
  EXPECT_FALSE(cd.VBChooseFont(a));
  ASSERT_EQ(dialogs->fontRequests.size(), 1u);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The minus sign is the Windows
  // convention for character height as opposed to cell height.
  EXPECT_EQ(dialogs->fontRequests[0].height, -16);
  // Point sizes travel in tenths: 120 is 12 points, and the 95 answered below becomes 9.5.
  EXPECT_EQ(dialogs->fontRequests[0].pointSize, 120);
  EXPECT_EQ(dialogs->fontRequests[0].font.name, "Arial");
  // The caller's CF_APPLY is gone, and the flags sent are returned in the arguments.
  EXPECT_EQ(a.Flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  EXPECT_EQ(a.PrinterDC, 0);
  dialogs->font.ok = true;
  dialogs->font.font.name = "Courier";
  dialogs->font.font.italic = true;
  dialogs->font.pointSize = 95;
  // Type and weight are both set to bold, so the answer is consistent in itself.
  dialogs->font.fontType = BOLD_FONTTYPE;
  dialogs->font.weight = 700;
  EXPECT_TRUE(cd.VBChooseFont(a));
  EXPECT_EQ(font->Name(), "Courier");
  EXPECT_TRUE(font->Bold());
  EXPECT_TRUE(font->Italic());
  EXPECT_FLOAT_EQ(font->Size(), 9.5f);
}

TEST(GCommonDialog, FontRecordRoundsHeightAndPointSizeHalvesToEven) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  struct Case {
    float size;
    int32_t height, pointSize;
  } cases[] = {{12, -16, 120}, {9.75f, -13, 98}, {9.375f, -12, 94}, {8.25f, -11, 82}};
  for (const Case& c : cases) {
    auto font = std::make_shared<forms::Font>();
    font->setSize(c.size);
    FontDialogArgs a;
    a.CurFont = font;
    cd.VBChooseFont(a);
    // back() on an empty vector is undefined, hence the fatal check first.
    ASSERT_FALSE(dialogs->fontRequests.empty());
    EXPECT_EQ(dialogs->fontRequests.back().height, c.height) << c.size;
    EXPECT_EQ(dialogs->fontRequests.back().pointSize, c.pointSize) << c.size;
  }
}

// Uses the real forms::Printer to show that an accepted dialog changes the printer itself and its
// target, not just the argument structure.
TEST(GCommonDialog, ThePrintersChoiceInThePrintDialogIsThePrintersForTheRun) {
  DialogsInstalled dialogs;
  auto printer = std::make_shared<forms::Printer>();
  PrintDialogArgs a;
  a.Printer = printer;
  dialogs->print.ok = true;
  // In order: copies, collate, orientation, paper size, print quality.
  dialogs->print.deviceMode = {2, 1, 2, 9, 300};
  dialogs->print.device = {"", "/tmp/chosen.pdf"};
  EXPECT_TRUE(GCommonDialog::Instance()->VBPrintDlg(a));
  EXPECT_EQ(printer->Device(), (forms::PrinterDevice{"", "/tmp/chosen.pdf"}));
  EXPECT_EQ(printer->Target().Device(), printer->Device());
  EXPECT_EQ(printer->Copies(), 2);
  EXPECT_EQ(printer->Orientation(), eoLandscape);
  EXPECT_EQ(printer->PaperSize(), epsA4);
  EXPECT_EQ(printer->PrintQuality(), 300);
  EXPECT_EQ(printer->Target().Mode().copies, 2) << "for the documents of the run";

  dialogs->print = {};
  // The cancelled answer names another device on purpose, so a call that ignored the result would
  // be noticed.
  dialogs->print.device = {"elsewhere", ""};
  EXPECT_FALSE(GCommonDialog::Instance()->VBPrintDlg(a));
  EXPECT_EQ(printer->Device().outputFileName, "/tmp/chosen.pdf") << "cancelled: the printer stays";
}

// Covers the default print request, a print request with choices, and page setup in millimetres,
// each compared as a complete set of flags.
TEST(GCommonDialog, PrintAndPageSetupFlagsAndResults) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  PrintDialogArgs p;
  EXPECT_FALSE(cd.VBPrintDlg(p));
  EXPECT_EQ(dialogs->printRequests[0].flags,
            PD_RETURNDC | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE);
  // 65535 is the highest page number that fits in 16 bits, and the same bits read as -1 when
  // signed.
  EXPECT_EQ(dialogs->printRequests[0].toPage, 65535);
  PrintDialogArgs shown;
  shown.ShowPrintToFile = true;
  shown.PrintRange = eprPageNumbers;
  // In order: accepted, flags, first page, last page, device context, device mode, and an empty
  // device.
  dialogs->print = {true, PD_PAGENUMS | PD_PRINTTOFILE, 2, 5, 77, {3, 1, 2, 9, -4}, {}};
  EXPECT_TRUE(cd.VBPrintDlg(shown));
  // Showing the print-to-file box removes the hiding flag alone; the box stays disabled until
  // DisablePrintToFile is turned off.
  EXPECT_EQ(dialogs->printRequests[1].flags, PD_RETURNDC | PD_USEDEVMODECOPIES | PD_DISABLEPRINTTOFILE | PD_PAGENUMS);
  EXPECT_EQ(shown.hDC, 77);
  EXPECT_EQ(shown.PrintRange, eprPageNumbers);
  EXPECT_EQ(shown.FromPage, 2);
  EXPECT_EQ(shown.ToPage, 5);
  EXPECT_TRUE(shown.PrintToFile);
  EXPECT_EQ(shown.Copies, 3);
  // Copies and collate are taken from the device mode, the range and the file choice from the
  // flags.
  EXPECT_TRUE(shown.Collate);

  PageSetupArgs s;
  s.Units = epsuMillimeters;
  s.LeftMargin = 20;
  dialogs->pageSetup.ok = true;
  // Hundredths of a millimetre: 2000 is 20, and 1050 is 10.5, which goes to 10.
  dialogs->pageSetup.margins = {2000, 1050, 0, 0};
  dialogs->pageSetup.deviceMode = {1, 0, 2, 9, -3};
  EXPECT_TRUE(cd.VBPageSetupDlg(s));
  EXPECT_EQ(dialogs->pageSetupRequests[0].margins.left, 2000);
  EXPECT_EQ(dialogs->pageSetupRequests[0].flags, PSD_MARGINS | PSD_MINMARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
  EXPECT_EQ(s.LeftMargin, 20);
  EXPECT_EQ(s.TopMargin, 10) << "halves to even";
  EXPECT_EQ(s.Orientation, eoLandscape);
  EXPECT_EQ(s.PaperSize, epsA4);
}

// Each case starts from default arguments, changes one field and compares the complete flags, so a
// field that sets the wrong bit or an additional one fails. The preset answer stays cancelled; the
// recorded request is all that counts here.
TEST(GCommonDialog, EachChoiceOfThePrintAndPageSetupArgumentsSetsItsOwnFlag) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  // What default arguments send. Cases that turn something off take a bit away from it, the others
  // add one.
  const int32_t printBase = PD_RETURNDC | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE;
  struct PrintCase {
    const char* what;
    // Lambdas without captures convert to a plain function pointer.
    void (*set)(PrintDialogArgs&);
    int32_t flags;
  };
  const PrintCase prints[] = {
      {"DisablePageNumbers", [](PrintDialogArgs& a) { a.DisablePageNumbers = true; }, printBase | PD_NOPAGENUMS},
      {"DisableSelection", [](PrintDialogArgs& a) { a.DisableSelection = true; }, printBase | PD_NOSELECTION},
      {"PrintToFile", [](PrintDialogArgs& a) { a.PrintToFile = true; }, printBase | PD_PRINTTOFILE},
      {"ShowPrintToFile", [](PrintDialogArgs& a) { a.ShowPrintToFile = true; }, printBase & ~PD_HIDEPRINTTOFILE},
      {"DisablePrintToFile off", [](PrintDialogArgs& a) { a.DisablePrintToFile = false; },
       printBase & ~PD_DISABLEPRINTTOFILE},
      {"PreventWarning", [](PrintDialogArgs& a) { a.PreventWarning = true; }, printBase | PD_NOWARNING},
      {"Collate", [](PrintDialogArgs& a) { a.Collate = true; }, printBase | PD_COLLATE},
      {"PrintRange pages", [](PrintDialogArgs& a) { a.PrintRange = eprPageNumbers; }, printBase | PD_PAGENUMS},
      {"PrintRange selection", [](PrintDialogArgs& a) { a.PrintRange = eprSelection; }, printBase | PD_SELECTION},
  };
  for (const PrintCase& c : prints) {
    PrintDialogArgs a;
    c.set(a);
    cd.VBPrintDlg(a);
    EXPECT_EQ(dialogs->printRequests.back().flags, c.flags) << c.what;
  }

  const int32_t setupBase = PSD_MARGINS | PSD_MINMARGINS | PSD_INTHOUSANDTHSOFINCHES;
  struct SetupCase {
    const char* what;
    // The page setup fields tested are all bool, so a pointer to the member is enough to choose
    // which one to set.
    bool PageSetupArgs::*flag;
    int32_t flags;
  };
  const SetupCase setups[] = {
      {"DisableMargins", &PageSetupArgs::DisableMargins, setupBase | PSD_DISABLEMARGINS},
      {"DisableOrientation", &PageSetupArgs::DisableOrientation, setupBase | PSD_DISABLEORIENTATION},
      {"DisablePaper", &PageSetupArgs::DisablePaper, setupBase | PSD_DISABLEPAPER},
      {"DisablePrinter", &PageSetupArgs::DisablePrinter, setupBase | PSD_DISABLEPRINTER},
  };
  for (const SetupCase& c : setups) {
    PageSetupArgs a;
    a.*c.flag = true;
    cd.VBPageSetupDlg(a);
    EXPECT_EQ(dialogs->pageSetupRequests.back().flags, c.flags) << c.what;
  }
}

// Every side has its own number in both directions, so two swapped sides cannot cancel out or go
// unnoticed.
TEST(GCommonDialog, EveryMarginGoesToItsOwnSideAndComesBackFromIt) {
  DialogsInstalled dialogs;
  GCommonDialog& cd = *GCommonDialog::Instance();
  PageSetupArgs a;  // inches: thousandths in the dialog
  a.LeftMargin = 1, a.TopMargin = 2, a.RightMargin = 3, a.BottomMargin = 4;
  a.MinLeftMargin = 5, a.MinTopMargin = 6, a.MinRightMargin = 7, a.MinBottomMargin = 8;
  dialogs->pageSetup.ok = true;
  // Thousandths of an inch are divided by 1000 on the way back: 11000 becomes 11. The minimum
  // margins follow the same path.
  dialogs->pageSetup.margins = {11000, 12000, 13000, 14000};
  dialogs->pageSetup.minMargins = {15000, 16000, 17000, 18500};
  ASSERT_TRUE(cd.VBPageSetupDlg(a));
  const forms::PageSetupRequest& sent = dialogs->pageSetupRequests.back();
  EXPECT_EQ((std::vector<int32_t>{sent.margins.left, sent.margins.top, sent.margins.right, sent.margins.bottom}),
            (std::vector<int32_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(
      (std::vector<int32_t>{sent.minMargins.left, sent.minMargins.top, sent.minMargins.right, sent.minMargins.bottom}),
      (std::vector<int32_t>{5000, 6000, 7000, 8000}));
  EXPECT_EQ((std::vector<int32_t>{a.LeftMargin, a.TopMargin, a.RightMargin, a.BottomMargin}),
            (std::vector<int32_t>{11, 12, 13, 14}));
  EXPECT_EQ((std::vector<int32_t>{a.MinLeftMargin, a.MinTopMargin, a.MinRightMargin, a.MinBottomMargin}),
            (std::vector<int32_t>{15, 16, 17, 18}))
      << "18.5 halves to even";
}

}  // namespace
}  // namespace ledgro::testing
