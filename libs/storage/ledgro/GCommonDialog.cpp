/*
 * Turns dialog arguments with defaults into requests for the forms runtime and carries the answers
 * back. Each dialog method merges flags, fills a request, shows it and returns false on a cancel;
 * otherwise it copies the answer into the argument record and, for fonts and printers, into the
 * caller's object as well. Late-bound callers come in through the member table at the end, whose
 * lambdas read arguments by position into a record, call the method and write the outputs back by
 * position. The custom colours stay in the instance, so what one colour dialog leaves is what the
 * next one starts with.
 */
#include "ledgro/GCommonDialog.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Printer.h"
#include "forms/Screen.h"
#include "ledgro/GBytes.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

using automation::Variant;

namespace {

// Counted in characters, not bytes, for FileName and FileTitle as they come in; exactly 260 still
// passes.
constexpr size_t kMaxPath = 260;

// Changes the mouse pointer for the length of a block. Restoring it in the destructor covers every
// way out of FileDialog: the cancel, the normal return and the error raised for an overlong name.
class ScreenPointer {
 public:
  // The old pointer is read in the initializer, before the body sets the new one; the other way
  // round the destructor would restore the temporary pointer.
  explicit ScreenPointer(int16_t pointer) : saved_(forms::TheScreen().MousePointer()) {
    forms::TheScreen().setMousePointer(pointer);
  }
  ~ScreenPointer() { forms::TheScreen().setMousePointer(saved_); }

 private:
  int16_t saved_;
};

// Sets members of a late-bound object, each failure ignored.
void SetIgnoringFailures(const std::shared_ptr<automation::Dispatch>& object, const char* name, Variant value) {
  // Callers may leave the printer out, so a null object is simply skipped.
  if (!object) return;
  // Only automation::Error is swallowed: a property that the object lacks or refuses is left
  // alone, while any other exception still reaches the caller.
  try {
    object->Let(name, std::move(value));
  } catch (const automation::Error&) {}
}

// Gives each property its own guarded call, so a refused PaperSize does not keep PrintQuality from
// being set. It works by name, so the object need not be a forms::Printer.
void SetPrinter(const std::shared_ptr<automation::Dispatch>& printer, const forms::DeviceMode& dm) {
  SetIgnoringFailures(printer, "Copies", Variant(dm.copies));
  SetIgnoringFailures(printer, "Orientation", Variant(dm.orientation));
  SetIgnoringFailures(printer, "PaperSize", Variant(dm.paperSize));
  SetIgnoringFailures(printer, "PrintQuality", Variant(dm.printQuality));
}

// The flags whose conditions hold, or-ed together.
int32_t FlagsWhere(std::initializer_list<std::pair<bool, int32_t>> table) {
  // For example, Collate and PrintToFile both true give PD_COLLATE | PD_PRINTTOFILE, 0x10 | 0x20 =
  // 0x30.
  int32_t flags = 0;
  for (const auto& [holds, flag] : table)
    if (holds) flags |= flag;
  return flags;
}

// The four sides of a margin rectangle in the arguments, and their
// conversion to and from the dialog's unit (factor of them to one).
struct MarginFields {
  // These are pointers to members, so one pair of conversion functions serves both the margins and
  // the minimum margins.
  int32_t PageSetupArgs::*left;
  int32_t PageSetupArgs::*top;
  int32_t PageSetupArgs::*right;
  int32_t PageSetupArgs::*bottom;
};
// The order must follow the fields above: left, top, right, bottom. All four have the same type,
// so a swapped pair would still compile.
constexpr MarginFields kMargins{&PageSetupArgs::LeftMargin, &PageSetupArgs::TopMargin, &PageSetupArgs::RightMargin,
                                &PageSetupArgs::BottomMargin};
constexpr MarginFields kMinMargins{&PageSetupArgs::MinLeftMargin, &PageSetupArgs::MinTopMargin,
                                   &PageSetupArgs::MinRightMargin, &PageSetupArgs::MinBottomMargin};

// Multiplies each side by the factor: 1 inch at factor 1000 is sent as 1000, and 25 millimetres at
// factor 100 as 2500.
forms::MarginRect ToDialog(const PageSetupArgs& a, const MarginFields& f, int32_t factor) {
  return {a.*f.left * factor, a.*f.top * factor, a.*f.right * factor, a.*f.bottom * factor};
}

// Back in whole units, halves to even.
void FromDialog(PageSetupArgs& a, const MarginFields& f, const forms::MarginRect& m, int32_t factor) {
  // The division is done in double so that there is a fraction to round. At factor 1000, 1250
  // comes back as 1, 1500 as 2 and 2500 also as 2, because a half goes to the even neighbour.
  auto back = [&](int32_t v) { return int32_t(automation::RoundHalfEven(double(v) / factor)); };
  a.*f.left = back(m.left);
  a.*f.top = back(m.top);
  a.*f.right = back(m.right);
  a.*f.bottom = back(m.bottom);
}

}  // namespace

// For example, "Text|*.txt" becomes Text, zero, *.txt, zero, zero. A colon separates just as a bar
// does, so one inside a description splits it too.
std::string DialogFilter(const std::string& filter) {
  std::string out = filter;
  for (char& c : out)
    if (c == '|' || c == ':') c = '\0';
  // The first zero closes the last pattern; the second stands where another description would
  // begin and so ends the list for FilterChoice.
  out.append(2, '\0');
  return out;
}

// Walks the list pair by pair. With the pairs Text, *.txt and All, *.*, index 2 skips positions 0
// to 10 and returns the seven characters from 11 on: "All", a zero and "*.*". The result holds a
// zero inside, so it must not be handled as a C string.
std::string FilterChoice(const std::string& converted, int32_t index) {
  size_t pos = 0;
  // An empty description ends the walk. Since k starts at 1, an index of 0 or below matches
  // nothing and gives "".
  for (int32_t k = 1; pos < converted.size() && converted[pos] != '\0'; ++k) {
    size_t first = converted.find('\0', pos);
    // When no first zero is found, the search is not repeated: npos + 1 wraps to 0 and would start
    // again at the front of the text.
    size_t second = first == std::string::npos ? first : converted.find('\0', first + 1);
    if (second == std::string::npos) return {};
    if (k == index) return converted.substr(pos, second - pos);
    // Steps over the zero that closes the pattern, to the next description or to the end mark.
    pos = second + 1;
  }
  return {};
}

// The thread's state holds the object, so all callers on one thread get the same instance and with
// it the same custom colours.
std::shared_ptr<GCommonDialog> GCommonDialog::Instance() {
  ThreadState& s = State();
  if (!s.dialog) s.dialog = std::make_shared<GCommonDialog>();
  return s.dialog;
}

GCommonDialog::GCommonDialog() {
  for (uint32_t i = 0; i < 16; ++i) {
    // The try is inside the loop so that one colour that cannot be translated becomes 0 and the
    // rest are still filled.
    try {
      custom_[i] = forms::TranslateColor(0x80000000u + i);
    } catch (const automation::Error&) {
      custom_[i] = 0;
    }
  }
  customFilled_ = true;
}

// The shared body of both file dialogs. The record is input and output at once: after a cancel its
// name, title, filter and flags are emptied, so a caller who needs the old values must keep a
// copy.
bool GCommonDialog::FileDialog(FileDialogArgs& a, bool save) {
  ScreenPointer pointer(save ? 13 : 0);
  // Hook and template bits from the caller are dropped, as nothing below puts a hook or a template
  // into the request.
  int32_t flags = a.Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  if (save) {
    // The booleans only add bits. A flag already present in a.Flags stays on even when its boolean
    // is false.
    if (a.OverWritePrompt) flags |= OFN_OVERWRITEPROMPT;
    flags |= OFN_HIDEREADONLY;
  } else {
    if (a.FileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (a.MultiSelect) flags |= OFN_ALLOWMULTISELECT;
    if (a.ReadOnly) flags |= OFN_READONLY;
    if (a.HideReadOnly) flags |= OFN_HIDEREADONLY;
  }
  // Checked before the dialog is shown and before the record is changed, so the error leaves the
  // arguments as they were.
  if (forms::CharCount(a.FileName) > kMaxPath || forms::CharCount(a.FileTitle) > kMaxPath)
    automation::Raise(automation::errInvalidCall);
  forms::FileDialogRequest r;
  r.save = save;
  r.fileName = a.FileName;
  // The converted filter is kept in the request because FilterChoice needs it again once the
  // dialog has answered.
  r.filter = DialogFilter(a.Filter);
  r.filterIndex = a.FilterIndex;
  r.initialDir = a.InitDir;
  r.title = a.DlgTitle;
  r.defaultExt = a.DefaultExt;
  r.flags = flags;
  r.owner = a.Owner;
  forms::FileDialogAnswer answer = forms::ShowFileDialog(r);
  GUtility& u = *GUtility::Instance();
  if (!answer.ok) {
    a.FileName.clear();
    a.FileTitle.clear();
    a.Filter.clear();
    a.Flags = 0;
    // After a cancel the index tells the two dialogs apart: 0 for save, -1 for open.
    a.FilterIndex = save ? 0 : -1;
    return false;
  }
  a.FileName = u.StrZToStr(answer.fileName);
  a.FileTitle = u.StrZToStr(answer.fileTitle);
  a.Flags = answer.flags;
  a.FilterIndex = answer.filterIndex;
  // On success Filter no longer holds the whole list, only the chosen description and pattern with
  // a zero between them.
  a.Filter = FilterChoice(r.filter, answer.filterIndex);
  if (!save && (answer.flags & OFN_READONLY)) a.ReadOnly = true;
  return true;
}

bool GCommonDialog::VBGetOpenFileName(FileDialogArgs& a) { return FileDialog(a, false); }

bool GCommonDialog::VBGetSaveFileName(FileDialogArgs& a) { return FileDialog(a, true); }

// Cuts after the last slash: "/home/a.txt" gives "a.txt", a name without a slash comes back whole,
// and a path that ends in a slash gives "".
std::string GCommonDialog::VBGetFileTitle(const std::string& sFile) const {
  size_t cut = sFile.find_last_of('/');
  return cut == std::string::npos ? sFile : sFile.substr(cut + 1);
}

bool GCommonDialog::VBChooseColor(ColorDialogArgs& a) {
  forms::ColorDialogRequest r;
  r.color = uint32_t(a.Color);
  r.customColors = custom_;
  // CC_RGBINIT makes the dialog start from the colour given. Exactly one of the any-colour and
  // solid-colour bits is set.
  r.flags = CC_RGBINIT | (a.AnyColor ? CC_ANYCOLOR : CC_SOLIDCOLOR);
  if (a.FullOpen) r.flags |= CC_FULLOPEN;
  if (a.DisableFullOpen) r.flags |= CC_PREVENTFULLOPEN;
  r.owner = a.Owner;
  forms::ColorDialogAnswer answer = forms::ShowColorDialog(r);
  if (!answer.ok) {
    // A cancel overwrites the caller's colour with -1, while the custom colours stay as they were.
    a.Color = -1;
    return false;
  }
  // Edits to the custom colours are taken over only when the dialog is confirmed.
  custom_ = answer.customColors;
  a.Color = int32_t(answer.color);
  return true;
}

// Valid indexes are 0 to 15; any other gives -1 rather than an error.
int32_t GCommonDialog::CustomColor(int16_t i) const { return i >= 0 && i <= 15 ? int32_t(custom_[size_t(i)]) : -1; }

void GCommonDialog::setCustomColor(int16_t i, int32_t v) {
  // An index outside 0 to 15 is ignored without an error.
  if (i >= 0 && i <= 15) custom_[size_t(i)] = uint32_t(v);
}

bool GCommonDialog::VBChooseFont(FontDialogArgs& a) {
  // Must come before the dereference below; without a font object there is nothing to read from or
  // write to.
  if (!a.CurFont) automation::Raise91();
  automation::Dispatch& font = *a.CurFont;
  // -1 means no printer: the request then gets 0, and printer fonts are listed only if the
  // caller's flags ask for them. Any other value turns them on.
  if (a.PrinterDC == -1) a.PrinterDC = 0;
  else a.Flags |= CF_PRINTERFONTS;
  int32_t flags = a.Flags;
  // Makes sure there is a source of fonts: screen fonts are listed whenever printer fonts are not.
  if (!(flags & CF_PRINTERFONTS)) flags |= CF_SCREENFONTS;
  if (a.Color != 0) flags |= CF_EFFECTS;
  // One limit other than 0 is enough to switch size limiting on, and both values are then passed
  // as they are.
  if (a.MinSize != 0 || a.MaxSize != 0) flags |= CF_LIMITSIZE;
  flags &= ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY);
  flags |= CF_INITTOLOGFONTSTRUCT;
  // Stored before the dialog is shown, so the merged flags are in the record after a cancel too.
  a.Flags = flags;

  GBytes& bytes = *GBytes::Instance();
  const float size = automation::CSng(font.Get("Size"));
  forms::FontDialogRequest r;
  // Whole numbers of the record are rounded as the platform assigns them: halves to even.
  r.height = int32_t(automation::RoundHalfEven(-(double(size) * 20.0 / forms::TheScreen().TwipsPerPixelY())));
  // A font object without a weight of its own has the one its boldness gives.
  if (font.HasMember("Weight")) r.weight = automation::CLng(font.Get("Weight"));
  else r.weight = automation::CBool(font.Get("Bold")) ? 700 : 400;
  r.font.italic = automation::CBool(font.Get("Italic"));
  r.font.underline = automation::CBool(font.Get("Underline"));
  r.font.strikethrough = automation::CBool(font.Get("Strikethrough"));
  // A sized array keeps its 32 bytes, so StrToBytes cuts a longer name and pads a shorter one with
  // zeros, which ByteZToStr then drops. StrToBytes also pads the string it is given, hence the
  // local copy in name.
  ByteArray face{0, std::vector<uint8_t>(32, 0)};
  std::string name = automation::CStr(font.Get("Name"));
  bytes.StrToBytes(face, name);
  r.font.name = bytes.ByteZToStr(face);
  r.font.size = size;
  r.font.bold = automation::CBool(font.Get("Bold"));
  r.owner = a.Owner;
  r.printerDC = a.PrinterDC;
  // Tenths of a point, halves to even: 9.75 points give 97.5 and so 98, while 8.25 give 82.5 and
  // so 82.
  r.pointSize = int32_t(automation::RoundHalfEven(double(size) * 10.0));
  r.flags = flags;
  r.color = uint32_t(a.Color);
  r.minSize = a.MinSize;
  r.maxSize = a.MaxSize;
  forms::FontDialogAnswer answer = forms::ShowFontDialog(r);
  if (!answer.ok) return false;
  a.Flags = answer.flags;
  a.Color = int32_t(answer.color);
  ByteArray chosen{0, std::vector<uint8_t>(32, 0)};
  std::string chosenName = answer.font.name;
  bytes.StrToBytes(chosen, chosenName);
  // Boldness is taken from the font type bits, not from answer.font. These assignments are not
  // guarded: if the font object refuses one, the error leaves the earlier ones in place.
  font.Let("Bold", Variant((answer.fontType & BOLD_FONTTYPE) != 0));
  font.Let("Italic", Variant(answer.font.italic));
  font.Let("Strikethrough", Variant(answer.font.strikethrough));
  font.Let("Underline", Variant(answer.font.underline));
  // Set after Bold, so that on a font whose boldness and weight affect each other the exact weight
  // chosen is the one that stays.
  if (font.HasMember("Weight")) font.Let("Weight", Variant(int16_t(answer.weight)));
  font.Let("Size", Variant(float(answer.pointSize) / 10.0f));
  font.Let("Name", Variant(bytes.ByteZToStr(chosen)));
  return true;
}

bool GCommonDialog::VBPrintDlg(PrintDialogArgs& a) {
  forms::PrintDialogRequest r;
  // PD_RETURNDC asks for the device context that is handed back in hDC.
  r.flags = PD_RETURNDC | PD_USEDEVMODECOPIES;
  r.flags |= FlagsWhere({{a.DisablePageNumbers, PD_NOPAGENUMS},
                         {a.DisableSelection, PD_NOSELECTION},
                         {a.PrintToFile, PD_PRINTTOFILE},
                         {!a.ShowPrintToFile, PD_HIDEPRINTTOFILE},
                         {a.DisablePrintToFile, PD_DISABLEPRINTTOFILE},
                         {a.PreventWarning, PD_NOWARNING},
                         {a.Collate, PD_COLLATE},
                         {a.PrintRange == eprPageNumbers, PD_PAGENUMS},
                         {a.PrintRange == eprSelection, PD_SELECTION}});
  r.owner = a.Owner;
  r.fromPage = uint16_t(a.FromPage);
  // The cast turns the default -1 into 65535, the same as maxPage, so an unset last page means the
  // end of the range. On the way back 65535 becomes -1 again.
  r.toPage = uint16_t(a.ToPage);
  r.minPage = 1;
  r.maxPage = 65535;
  // The dialog starts from what Page Setup chose, and gives it back.
  if (auto* printer = dynamic_cast<forms::Printer*>(a.Printer.get())) r.deviceMode = printer->Mode();
  forms::PrintDialogAnswer answer = forms::ShowPrintDialog(r);
  if (!answer.ok) return false;
  a.hDC = answer.hDC;
  // Page numbers win if both bits are set; with neither bit the range is all pages.
  a.PrintRange = (answer.flags & PD_PAGENUMS) ? eprPageNumbers : (answer.flags & PD_SELECTION) ? eprSelection : eprAll;
  a.FromPage = int16_t(answer.fromPage);
  a.ToPage = int16_t(answer.toPage);
  a.PrintToFile = (answer.flags & PD_PRINTTOFILE) != 0;
  a.Copies = answer.deviceMode.copies;
  a.Collate = answer.deviceMode.collate == 1;
  // The printer chosen becomes the printer object's device.
  if (auto* printer = dynamic_cast<forms::Printer*>(a.Printer.get())) printer->SelectDevice(answer.device);
  // Runs after SelectDevice so that the settings land on the device just chosen. Any dispatch
  // object gets them, whereas only a forms::Printer has its device switched.
  SetPrinter(a.Printer, answer.deviceMode);
  return true;
}

bool GCommonDialog::VBPageSetupDlg(PageSetupArgs& a) {
  forms::PageSetupRequest r;
  r.flags = PSD_MARGINS | PSD_MINMARGINS;
  r.flags |= FlagsWhere({{a.DisableMargins, PSD_DISABLEMARGINS},
                         {a.DisableOrientation, PSD_DISABLEORIENTATION},
                         {a.DisablePaper, PSD_DISABLEPAPER},
                         {a.DisablePrinter, PSD_DISABLEPRINTER}});
  // The factor and the unit flag below must agree: thousandths for inches, hundredths for
  // millimetres. Every Units value other than epsuInches counts as millimetres.
  const int32_t factor = a.Units == epsuInches ? 1000 : 100;
  r.flags |= a.Units == epsuInches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
  r.margins = ToDialog(a, kMargins, factor);
  r.minMargins = ToDialog(a, kMinMargins, factor);
  r.deviceMode.paperSize = int16_t(a.PaperSize);
  r.deviceMode.orientation = int16_t(a.Orientation);
  r.deviceMode.printQuality = int16_t(a.PrintQuality);
  r.owner = a.Owner;
  forms::PageSetupAnswer answer = forms::ShowPageSetupDialog(r);
  if (!answer.ok) return false;
  // The same factor has to be used as on the way in, otherwise the margins would change scale with
  // each call.
  FromDialog(a, kMargins, answer.margins, factor);
  FromDialog(a, kMinMargins, answer.minMargins, factor);
  a.PaperSize = answer.deviceMode.paperSize;
  a.Orientation = answer.deviceMode.orientation;
  a.PrintQuality = answer.deviceMode.printQuality;
  SetPrinter(a.Printer, answer.deviceMode);
  return true;
}

}  // namespace ledgro

namespace ledgro {

using automation::Args;
using automation::OptArg;

namespace {

// Optional arguments by position, and the outputs written back to them.
struct ArgReader {
  // A reference to the caller's argument list, so what out stores is seen by the caller.
  Args& a;
  // An argument may be absent because the list is too short or because its place was skipped; both
  // cases take the default.
  bool has(size_t i) const { return i < a.size() && !a[i].IsMissing(); }
  std::string text(size_t i, std::string def = {}) const { return has(i) ? automation::CStr(a[i]) : def; }
  bool flag(size_t i, bool def = false) const { return has(i) ? automation::CBool(a[i]) : def; }
  int32_t number(size_t i, int32_t def = 0) const { return has(i) ? automation::CLng(a[i]) : def; }
  std::shared_ptr<automation::Dispatch> object(size_t i) const {
    // A value that is present but not an object is treated like an absent one and gives null.
    return has(i) && a[i].IsObject() ? a[i].Object() : nullptr;
  }
  void out(size_t i, Variant v) {
    // An output whose position lies past the end of the list is dropped; a skipped position inside
    // the list is filled.
    if (i < a.size()) a[i] = std::move(v);
  }
};

// The arguments the open and save dialogs share after their own ones, from
// position `at` on: Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner,
// Flags.
void ReadFileDialogTail(const ArgReader& r, size_t at, FileDialogArgs& a) {
  // With at = 6 for the open dialog, Filter is argument 6 and Flags argument 12; with at = 3 for
  // save they are 3 and 9. WriteFileDialogOutputs must be given the same start.
  a.Filter = r.text(at, kDefaultFilter);
  a.FilterIndex = r.number(at + 1, 1);
  a.InitDir = r.text(at + 2);
  a.DlgTitle = r.text(at + 3);
  a.DefaultExt = r.text(at + 4);
  a.Owner = r.number(at + 5, -1);
  a.Flags = r.number(at + 6);
}

// The outputs both file dialogs write back: FileName and FileTitle first,
// Filter, FilterIndex and Flags at their places from `at` on.
void WriteFileDialogOutputs(ArgReader& r, size_t at, const FileDialogArgs& a) {
  // Runs after a cancel as well, so the caller's variables then receive the emptied values.
  r.out(0, Variant(a.FileName));
  r.out(1, Variant(a.FileTitle));
  r.out(at, Variant(a.Filter));
  r.out(at + 1, Variant(a.FilterIndex));
  r.out(at + 6, Variant(a.Flags));
}

}  // namespace

const automation::MemberTable& GCommonDialog::Members() const {
  using T = GCommonDialog;
  // Built once, on the first call, and then shared by all instances; the lambdas capture nothing
  // and get their object as s.
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .method("VBGetOpenFileName", 1,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    FileDialogArgs a;
                    a.FileName = r.text(0);
                    a.FileTitle = r.text(1);
                    a.FileMustExist = r.flag(2, true);
                    a.MultiSelect = r.flag(3);
                    a.ReadOnly = r.flag(4);
                    a.HideReadOnly = r.flag(5);
                    ReadFileDialogTail(r, 6, a);
                    bool ok = s.VBGetOpenFileName(a);
                    WriteFileDialogOutputs(r, 6, a);
                    // ReadOnly is an output of the open dialog alone, so it is written here and
                    // not in the shared helper.
                    r.out(4, Variant(a.ReadOnly));
                    return Variant(ok);
                  })
          .method("VBGetSaveFileName", 2,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    FileDialogArgs a;
                    a.FileName = r.text(0);
                    a.FileTitle = r.text(1);
                    a.OverWritePrompt = r.flag(2, true);
                    ReadFileDialogTail(r, 3, a);
                    bool ok = s.VBGetSaveFileName(a);
                    WriteFileDialogOutputs(r, 3, a);
                    return Variant(ok);
                  })
          .method(
              "VBGetFileTitle", 3,
              [](T& s, Args& args) { return Variant(s.VBGetFileTitle(automation::CStr(automation::Arg(args, 0)))); })
          .method("VBChooseColor", 4,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    ColorDialogArgs a;
                    a.Color = r.number(0);
                    a.AnyColor = r.flag(1, true);
                    a.FullOpen = r.flag(2);
                    a.DisableFullOpen = r.flag(3);
                    a.Owner = r.number(4, -1);
                    bool ok = s.VBChooseColor(a);
                    // Written after a cancel too, when it carries the -1.
                    r.out(0, Variant(a.Color));
                    return Variant(ok);
                  })
          .get("CustomColor", 5,
               [](T& s, Args& args) { return Variant(s.CustomColor(automation::CInt(automation::Arg(args, 0)))); })
          .let("CustomColor", 5,
               [](T& s, Args& args) {
                 // The index is the first argument and the assigned value the last.
                 s.setCustomColor(automation::CInt(automation::Arg(args, 0)), automation::CLng(args.back()));
                 return Variant();
               })
          .method("VBChooseFont", 6,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    FontDialogArgs a;
                    a.CurFont = automation::ObjectAs<automation::Dispatch>(automation::Arg(args, 0));
                    a.PrinterDC = r.number(1, -1);
                    a.Owner = r.number(2, -1);
                    a.Color = r.number(3);
                    a.MinSize = r.number(4);
                    a.MaxSize = r.number(5);
                    a.Flags = r.number(6);
                    bool ok = s.VBChooseFont(a);
                    r.out(1, Variant(a.PrinterDC));
                    // The colour goes back only on success; PrinterDC and Flags go back in both
                    // cases, as VBChooseFont settles them before showing the dialog.
                    if (ok) r.out(3, Variant(a.Color));
                    r.out(6, Variant(a.Flags));
                    return Variant(ok);
                  })
          .method("VBPrintDlg", 7,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    PrintDialogArgs a;
                    a.hDC = r.number(0);
                    a.PrintRange = r.number(1, eprAll);
                    a.DisablePageNumbers = r.flag(2);
                    a.FromPage = r.number(3, 1);
                    a.ToPage = r.number(4, -1);
                    a.DisableSelection = r.flag(5);
                    a.Copies = int16_t(r.number(6));
                    a.ShowPrintToFile = r.flag(7);
                    a.DisablePrintToFile = r.flag(8, true);
                    a.PrintToFile = r.flag(9);
                    a.Collate = r.flag(10);
                    a.PreventWarning = r.flag(11);
                    a.Owner = r.number(12);
                    a.Printer = r.object(13);
                    // A cancel leaves all the caller's arguments untouched, unlike in the file and
                    // colour dialogs.
                    if (!s.VBPrintDlg(a)) return Variant(false);
                    r.out(0, Variant(a.hDC));
                    r.out(1, Variant(a.PrintRange));
                    r.out(3, Variant(a.FromPage));
                    r.out(4, Variant(a.ToPage));
                    r.out(6, Variant(a.Copies));
                    r.out(9, Variant(a.PrintToFile));
                    r.out(10, Variant(a.Collate));
                    return Variant(true);
                  })
          .method("VBPageSetupDlg", 8,
                  [](T& s, Args& args) {
                    ArgReader r{args};
                    PageSetupArgs a;
                    a.Owner = r.number(0);
                    a.DisableMargins = r.flag(1);
                    a.DisableOrientation = r.flag(2);
                    a.DisablePaper = r.flag(3);
                    a.DisablePrinter = r.flag(4);
                    // The order is that of the arguments from position 5 on, each margin followed
                    // by its minimum: k = 4 is TopMargin at position 9. The same array drives the
                    // writing back, so the two cannot drift apart.
                    int32_t* margins[] = {&a.LeftMargin, &a.MinLeftMargin, &a.RightMargin,  &a.MinRightMargin,
                                          &a.TopMargin,  &a.MinTopMargin,  &a.BottomMargin, &a.MinBottomMargin};
                    for (size_t k = 0; k < 8; ++k) *margins[k] = r.number(5 + k);
                    a.Units = r.number(16, epsuInches);
                    a.Printer = r.object(17);
                    if (!s.VBPageSetupDlg(a)) return Variant(false);
                    for (size_t k = 0; k < 8; ++k) r.out(5 + k, Variant(*margins[k]));
                    r.out(13, Variant(a.PaperSize));
                    r.out(14, Variant(a.Orientation));
                    r.out(15, Variant(a.PrintQuality));
                    return Variant(true);
                  })
          .build();
  return table;
}

}  // namespace ledgro
