// The common dialogs (open, save as, colour, font, print, page setup) as calls
// whose arguments are plain values with defaults; the outputs are written back
// into the argument records. One instance per thread, made on first use. The
// dialogs themselves are the forms runtime's (forms/CommonDialogs.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "forms/CommonDialogs.h"

namespace ledgro {

// Single bits to be or-ed into FileDialogArgs::Flags, with the values of the Windows file dialogs.
// FileDialog adds some of them from the record's booleans, so a caller can use either way.
enum EOpenFile : int32_t {
  OFN_READONLY = 0x1,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_NOCHANGEDIR = 0x8,
  OFN_SHOWHELP = 0x10,
  OFN_ENABLEHOOK = 0x20,
  OFN_ENABLETEMPLATE = 0x40,
  OFN_ENABLETEMPLATEHANDLE = 0x80,
  OFN_NOVALIDATE = 0x100,
  OFN_ALLOWMULTISELECT = 0x200,
  OFN_EXTENSIONDIFFERENT = 0x400,
  OFN_PATHMUSTEXIST = 0x800,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_CREATEPROMPT = 0x2000,
  OFN_SHAREAWARE = 0x4000,
  OFN_NOREADONLYRETURN = 0x8000,
  OFN_NOTESTFILECREATE = 0x10000,
  OFN_NONETWORKBUTTON = 0x20000,
  OFN_NOLONGNAMES = 0x40000,
  OFN_EXPLORER = 0x80000,
  OFN_NODEREFERENCELINKS = 0x100000,
  OFN_LONGNAMES = 0x200000,
};

// Bits that VBChooseColor puts together from the booleans of ColorDialogArgs; the record has no
// flags field of its own.
enum EChooseColor : int32_t {
  CC_RGBINIT = 0x1,
  CC_FULLOPEN = 0x2,
  CC_PREVENTFULLOPEN = 0x4,
  CC_SHOWHELP = 0x8,
  CC_ENABLEHOOK = 0x10,
  CC_ENABLETEMPLATE = 0x20,
  CC_ENABLETEMPLATEHANDLE = 0x40,
  CC_SOLIDCOLOR = 0x80,
  CC_ANYCOLOR = 0x100,
};

// Bits for FontDialogArgs::Flags. CF_BOTH is the sum of the first two, 0x1 | 0x2, and CF_ANSIONLY
// and CF_SCRIPTSONLY are two names for one bit.
enum EChooseFont : int32_t {
  CF_SCREENFONTS = 0x1,
  CF_PRINTERFONTS = 0x2,
  CF_BOTH = 0x3,
  CF_SHOWHELP = 0x4,
  CF_ENABLEHOOK = 0x8,
  CF_ENABLETEMPLATE = 0x10,
  CF_ENABLETEMPLATEHANDLE = 0x20,
  CF_INITTOLOGFONTSTRUCT = 0x40,
  CF_USESTYLE = 0x80,
  CF_EFFECTS = 0x100,
  CF_APPLY = 0x200,
  CF_ANSIONLY = 0x400,
  CF_SCRIPTSONLY = 0x400,
  CF_NOVECTORFONTS = 0x800,
  CF_NOSIMULATIONS = 0x1000,
  CF_LIMITSIZE = 0x2000,
  CF_FIXEDPITCHONLY = 0x4000,
  CF_WYSIWYG = 0x8000,
  CF_FORCEFONTEXIST = 0x10000,
  CF_SCALABLEONLY = 0x20000,
  CF_TTONLY = 0x40000,
  CF_NOFACESEL = 0x80000,
  CF_NOSTYLESEL = 0x100000,
  CF_NOSIZESEL = 0x200000,
};

// Bits of the answer's font type, not of the request; do not mix them with the CF_ flags, whose
// values overlap (0x100 is bold here and effects there).
enum EFontType : int32_t {
  BOLD_FONTTYPE = 0x100,
  ITALIC_FONTTYPE = 0x200,
  REGULAR_FONTTYPE = 0x400,
  SCREEN_FONTTYPE = 0x2000,
  PRINTER_FONTTYPE = 0x4000,
  SIMULATED_FONTTYPE = 0x8000,
};

// PD_ALLPAGES is 0 and cannot be tested as a bit: all pages means that neither PD_SELECTION nor
// PD_PAGENUMS is set.
enum EPrintDialog : int32_t {
  PD_ALLPAGES = 0x0,
  PD_SELECTION = 0x1,
  PD_PAGENUMS = 0x2,
  PD_NOSELECTION = 0x4,
  PD_NOPAGENUMS = 0x8,
  PD_COLLATE = 0x10,
  PD_PRINTTOFILE = 0x20,
  PD_PRINTSETUP = 0x40,
  PD_NOWARNING = 0x80,
  PD_RETURNDC = 0x100,
  PD_RETURNIC = 0x200,
  PD_RETURNDEFAULT = 0x400,
  PD_SHOWHELP = 0x800,
  PD_ENABLEPRINTHOOK = 0x1000,
  PD_ENABLESETUPHOOK = 0x2000,
  PD_ENABLEPRINTTEMPLATE = 0x4000,
  PD_ENABLESETUPTEMPLATE = 0x8000,
  PD_ENABLEPRINTTEMPLATEHANDLE = 0x10000,
  PD_ENABLESETUPTEMPLATEHANDLE = 0x20000,
  PD_USEDEVMODECOPIES = 0x40000,
  PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
  PD_DISABLEPRINTTOFILE = 0x80000,
  PD_HIDEPRINTTOFILE = 0x100000,
  PD_NONETWORKBUTTON = 0x200000,
};

// The two unit bits exclude each other; VBPageSetupDlg sets exactly one of them, according to
// Units.
enum EPageSetup : int32_t {
  PSD_DEFAULTMINMARGINS = 0x0,
  PSD_INWININIINTLMEASURE = 0x0,
  PSD_MINMARGINS = 0x1,
  PSD_MARGINS = 0x2,
  PSD_INTHOUSANDTHSOFINCHES = 0x4,
  PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
  PSD_DISABLEMARGINS = 0x10,
  PSD_DISABLEPRINTER = 0x20,
  PSD_NOWARNING = 0x80,
  PSD_DISABLEORIENTATION = 0x100,
  PSD_DISABLEPAPER = 0x200,
  PSD_RETURNDEFAULT = 0x400,
  PSD_SHOWHELP = 0x800,
  PSD_ENABLEPAGESETUPHOOK = 0x2000,
  PSD_ENABLEPAGESETUPTEMPLATE = 0x8000,
  PSD_ENABLEPAGESETUPTEMPLATEHANDLE = 0x20000,
  PSD_ENABLEPAGEPAINTHOOK = 0x40000,
  PSD_DISABLEPAGEPAINTING = 0x80000,
};

// Only the first and last values are written out; the others count up from 1, so epsA4 is 9 and
// epsFanfoldLglGerman 41. A new name put in the middle would shift all that follow.
enum EPaperSize : int32_t {
  epsLetter = 1,
  epsLetterSmall,
  epsTabloid,
  epsLedger,
  epsLegal,
  epsStatement,
  epsExecutive,
  epsA3,
  epsA4,
  epsA4Small,
  epsA5,
  epsB4,
  epsB5,
  epsFolio,
  epsQuarto,
  eps10x14,
  eps11x17,
  epsNote,
  epsEnv9,
  epsEnv10,
  epsEnv11,
  epsEnv12,
  epsEnv14,
  epsCSheet,
  epsDSheet,
  epsESheet,
  epsEnvDL,
  epsEnvC5,
  epsEnvC3,
  epsEnvC4,
  epsEnvC6,
  epsEnvC65,
  epsEnvB4,
  epsEnvB5,
  epsEnvB6,
  epsEnvItaly,
  epsEnvMonarch,
  epsEnvPersonal,
  epsFanfoldUS,
  epsFanfoldStdGerman,
  epsFanfoldLglGerman,
  epsUser = 256,
};

// The codes are grouped by their upper digits: 0x1000 for printing, 0x2000 for fonts, 0x3000 for
// file names and 0x5000 for colours, with the general ones below 0x1000 apart from 0xFFFF.
enum EDialogError : int32_t {
  CDERR_GENERALCODES = 0x0,
  CDERR_STRUCTSIZE = 0x1,
  CDERR_INITIALIZATION = 0x2,
  CDERR_NOTEMPLATE = 0x3,
  CDERR_NOHINSTANCE = 0x4,
  CDERR_LOADSTRFAILURE = 0x5,
  CDERR_FINDRESFAILURE = 0x6,
  CDERR_LOADRESFAILURE = 0x7,
  CDERR_LOCKRESFAILURE = 0x8,
  CDERR_MEMALLOCFAILURE = 0x9,
  CDERR_MEMLOCKFAILURE = 0xA,
  CDERR_NOHOOK = 0xB,
  CDERR_REGISTERMSGFAIL = 0xC,
  CDERR_DIALOGFAILURE = 0xFFFF,
  PDERR_PRINTERCODES = 0x1000,
  PDERR_SETUPFAILURE = 0x1001,
  PDERR_PARSEFAILURE = 0x1002,
  PDERR_RETDEFFAILURE = 0x1003,
  PDERR_LOADDRVFAILURE = 0x1004,
  PDERR_GETDEVMODEFAIL = 0x1005,
  PDERR_INITFAILURE = 0x1006,
  PDERR_NODEVICES = 0x1007,
  PDERR_NODEFAULTPRN = 0x1008,
  PDERR_DNDMMISMATCH = 0x1009,
  PDERR_CREATEICFAILURE = 0x100A,
  PDERR_PRINTERNOTFOUND = 0x100B,
  PDERR_DEFAULTDIFFERENT = 0x100C,
  CFERR_CHOOSEFONTCODES = 0x2000,
  CFERR_NOFONTS = 0x2001,
  CFERR_MAXLESSTHANMIN = 0x2002,
  FNERR_FILENAMECODES = 0x3000,
  FNERR_SUBCLASSFAILURE = 0x3001,
  FNERR_INVALIDFILENAME = 0x3002,
  FNERR_BUFFERTOOSMALL = 0x3003,
  CCERR_CHOOSECOLORCODES = 0x5000,
};

// Plain values, not bits; VBPrintDlg translates them to and from the PD_ flags.
enum EPrintRange : int32_t { eprAll = 0, eprPageNumbers = 1, eprSelection = 2 };
enum EOrientation : int32_t { eoPortrait = 1, eoLandscape = 2 };
// The qualities are negative, so they need a signed type when narrowed to 16 bits for the device
// mode.
enum EPrintQuality : int32_t { epqDraft = -1, epqLow = -2, epqMedium = -3, epqHigh = -4 };
// Selects the factor between the margin fields and the dialog's unit as well as the unit flag.
enum EPageSetupUnits : int32_t { epsuInches = 0, epsuMillimeters = 1 };
enum EErrorCommonDialog : int32_t { eeBaseCommonDialog = 13450 };

// One description and its pattern, still separated by a bar; DialogFilter converts it before it
// reaches the dialog.
inline constexpr const char* kDefaultFilter = "All (*.*)| *.*";

// Arguments of the open and save dialogs (outputs written back).
struct FileDialogArgs {
  // In: the name proposed, at most 260 characters. Out: the name chosen, or "" after a cancel.
  std::string FileName;
  std::string FileTitle;
  bool FileMustExist = true;    // open
  bool MultiSelect = false;     // open
  bool ReadOnly = false;        // open, out
  bool HideReadOnly = false;    // open
  bool OverWritePrompt = true;  // save
  std::string Filter = kDefaultFilter;
  // Counts the filter's pairs from 1, as FilterChoice does.
  int32_t FilterIndex = 1;
  std::string InitDir;
  std::string DlgTitle;
  std::string DefaultExt;
  int32_t Owner = -1;
  // Further OFN_ bits going in; the dialog's resulting flags coming out, or 0 after a cancel.
  int32_t Flags = 0;
};

struct ColorDialogArgs {
  // The starting colour, then the one chosen; -1 after a cancel.
  int32_t Color = 0;
  bool AnyColor = true;
  bool FullOpen = false;
  bool DisableFullOpen = false;
  int32_t Owner = -1;
};

struct FontDialogArgs {
  // Must be set, or VBChooseFont raises 91. The object is changed in place on success; Weight is
  // optional and Bold stands in for it.
  std::shared_ptr<automation::Dispatch> CurFont;  // Name, Size, Bold, Italic, Underline, Strikethrough, Weight
  // -1 stands for no printer and is changed to 0 by the call; any other value asks for printer
  // fonts.
  int32_t PrinterDC = -1;
  int32_t Owner = -1;
  int32_t Color = 0;
  // With both limits at 0 no limit is set.
  int32_t MinSize = 0;
  int32_t MaxSize = 0;
  int32_t Flags = 0;
};

struct PrintDialogArgs {
  // An output: the device context from the dialog, set only on success.
  int32_t hDC = 0;
  int32_t PrintRange = eprAll;
  bool DisablePageNumbers = false;
  int32_t FromPage = 1;
  // -1 reaches the dialog as 65535, the highest page it is given.
  int32_t ToPage = -1;
  bool DisableSelection = false;
  // Filled from the answer; the dialog's starting count comes from the printer object's mode when
  // Printer is a forms::Printer.
  int16_t Copies = 0;
  bool ShowPrintToFile = false;
  bool DisablePrintToFile = true;
  bool PrintToFile = false;
  bool Collate = false;
  bool PreventWarning = false;
  int32_t Owner = 0;
  // May be null. Any object with the right property names receives the settings, but only a
  // forms::Printer supplies the starting mode and has its device switched.
  std::shared_ptr<automation::Dispatch> Printer;
};

struct PageSetupArgs {
  int32_t Owner = 0;
  bool DisableMargins = false, DisableOrientation = false, DisablePaper = false, DisablePrinter = false;
  // Whole inches or millimetres, depending on Units; a fraction chosen in the dialog is rounded
  // away on return.
  int32_t LeftMargin = 0, MinLeftMargin = 0, RightMargin = 0, MinRightMargin = 0;
  int32_t TopMargin = 0, MinTopMargin = 0, BottomMargin = 0, MinBottomMargin = 0;
  int32_t PaperSize = epsLetter;
  int32_t Orientation = eoPortrait;
  int32_t PrintQuality = epqDraft;
  int32_t Units = epsuInches;
  // May be null; otherwise it receives the chosen settings by property name, and those it refuses
  // are skipped.
  std::shared_ptr<automation::Dispatch> Printer;
};

// Each dialog method returns true when the user confirmed and false on a cancel. What a cancel
// does to the record differs: the file and colour dialogs overwrite outputs, the font dialog keeps
// its merged flags, and the two printer dialogs change nothing.
class GCommonDialog : public automation::Dispatch {
 public:
  static std::shared_ptr<GCommonDialog> Instance();
  GCommonDialog();

  bool VBGetOpenFileName(FileDialogArgs& a);
  bool VBGetSaveFileName(FileDialogArgs& a);
  // The name as the user is shown it; "" when there is none.
  std::string VBGetFileTitle(const std::string& sFile) const;
  bool VBChooseColor(ColorDialogArgs& a);
  // The sixteen custom colours have indexes 0 to 15; outside them reading gives -1 and writing
  // does nothing.
  int32_t CustomColor(int16_t i) const;
  void setCustomColor(int16_t i, int32_t v);
  bool VBChooseFont(FontDialogArgs& a);
  bool VBPrintDlg(PrintDialogArgs& a);
  bool VBPageSetupDlg(PageSetupArgs& a);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "GCommonDialog"; }

 private:
  bool FileDialog(FileDialogArgs& a, bool save);
  // Filled by the constructor, offered to each colour dialog and replaced by its answer when the
  // user confirms.
  std::array<uint32_t, 16> custom_{};
  bool customFilled_ = false;
};

// The filter as the dialog takes it: every "|" and ":" a character 0, and two
// characters 0 at the end.
std::string DialogFilter(const std::string& filter);
// Choice index (from 1) of a converted filter: description, character 0,
// pattern; "" when there is none.
std::string FilterChoice(const std::string& converted, int32_t index);

}  // namespace ledgro
