#include "document/CcFilePrint.h"

#include <algorithm>
#include <cctype>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Printer.h"
#include "forms/RichTextBox.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GCommonDialog.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionRows.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "strings/CToken.h"

namespace designer {

namespace {

constexpr const char* kPrintFile = "CcFilePrint.PrintFile";
constexpr const char* kThumbNail = "CcFilePrint.PrintDTThumbNail";
constexpr const char* kSummary = "CcFilePrint.PrintDTSummary";
constexpr const char* kDecision = "CcFilePrint.PrintDecision";
constexpr const char* kSelectors = "CcFilePrint.PrintCL";
constexpr const char* kPictures = "CcFilePrint.PrintPics";

constexpr int16_t kInches = 5;

// A failing printer ends the whole run; any other error is reported and the
// next step runs.
template <class F>
void Step(const char* source, F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    if (e.Number() == automation::errPrinter) throw;
    ReportError(e, source);
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), source);
  }
}

std::string Res(int32_t number) { return resources::LoadResString(number); }

// A section ends with its page; the next one starts on a page of its own in
// the unit, font and position a new document has. The run's one document
// ends in PrintFile.
void EndSection(forms::Printer& printer, const char* source) {
  Step(source, [&] { printer.EndPage(); });
  Step(source, [&] {
    printer.setScaleMode(forms::vbTwips);
    printer.setFont(forms::Printer::DefaultFont());
  });
}

// The page header as the header editor shows it: its markup read by the
// editor's own rule, each line two TABs in.
std::string HeaderText(const std::string& stored) {
  forms::RichTextBox editor;
  LoadHeading(editor, stored);
  std::string text = "\t\t";
  const std::string plain = editor.Text();
  for (size_t k = 0; k < plain.size(); ++k) {
    if (plain[k] == '\r' && k + 1 < plain.size() && plain[k + 1] == '\n') {
      text += "\r\n\t\t";
      ++k;
    } else if (plain[k] == '\r' || plain[k] == '\n') {
      text += "\r\n\t\t";
    } else {
      text += plain[k];
    }
  }
  return text;
}

// TAB, the label of the block, ":" and CR LF.
void AppendLabel(std::string& text, int32_t stringNumber) {
  text += '\t';
  text += Res(stringNumber);
  text += ":\r\n";
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
         });
}

// Whether the storage holds a stream of that name, asked without loading
// it: loading would create it.
bool HasStream(ledgro::CFilesIO& files, const std::string& storage, const std::string& name) {
  std::string path = storage;
  automation::Variant names = files.EnumStreams(path);
  if (!names.IsArray()) return false;
  const automation::SafeArray& array = names.Array();
  for (size_t k = 0; k < array.Size(); ++k)
    if (SameName(automation::CStr(array.At({array.LBound() + int32_t(k)})), name)) return true;
  return false;
}

// One selector row as the selector reads it: fields split at TAB and comma,
// a quoted field one cell with its quotes removed; cells joined by TABs.
std::string Row(lexicor::CToken& token, std::string_view line) {
  token.setValue(line);
  std::string row;
  for (int32_t f = 1; f <= token.NF(); ++f) {
    if (f > 1) row += '\t';
    row += token.FieldValue(f);
  }
  return row;
}

// The Displayed Controls as the properties grid shows them: the decision's
// own name (its number without one), then the controls it groups.
std::string DisplayedControls(CmDecisionItem& item) {
  std::string text = item.strID().empty() ? std::to_string(item.intID()) : item.strID();
  if (item.Group() && item.Group()->Count() >= 1) text += "," + item.strGroup();
  return text;
}

}  // namespace

PaperBox PictureOnPaper(int32_t width, int32_t height) {
  constexpr float kWidth = 2325, kHeight = 3945, kTwipsPerPixel = 15;
  if (width <= 0 || height <= 0) return {kWidth, kHeight};
  const float w = float(width) * kTwipsPerPixel, h = float(height) * kTwipsPerPixel;
  const float scale = std::min(kWidth / w, kHeight / h);
  return {std::max(w * scale, kTwipsPerPixel), std::max(h * scale, kTwipsPerPixel)};
}

forms::Printer& CcFilePrint::Printer() {
  if (!mPrinter) mPrinter = forms::CurrentPrinter();
  return *mPrinter;
}

std::string CcFilePrint::FormatProperty(int32_t stringNumber, const std::string& value) {
  std::string line = "\t";
  line += Res(stringNumber);
  line += " = ";
  line += value;
  line += "\r\n";
  return line;
}

std::string CcFilePrint::OptionsAndActions(const std::vector<std::string>& lines) {
  if (lines.empty()) return "\t\t(No Options or Actions)\r\n";
  std::string out;
  int32_t level = 2, step = 0;
  bool afterIf = false;
  namespace kw = resources::keywords;
  const std::string &ifWord = kw::Bang(kw::Word::kIf), &elseWord = kw::Bang(kw::Word::kElse);
  const std::string& endIf = kw::Bang(kw::Word::kEndIf);
  for (const std::string& line : lines) {
    const char first = line.empty() ? '\0' : line.front();
    if (first == '^' || first == '$') {
      // Its actions stand one level in, under a help line or not.
      level = 2, step = 1, afterIf = false;
    } else if (first == '!') {
      if (line.find(ifWord) != std::string::npos) {
        afterIf = true, step = 1;
      } else if (line == endIf) {
        // Written at its !IF's level; the lines after it stay there.
        --level, step = 0, afterIf = false;
      } else if (line.find(elseWord) != std::string::npos) {
        step = 1;
        if (!afterIf) --level;
        afterIf = false;
      } else {
        step = 0, afterIf = false;
      }
    } else if (first == '?') {
      level = 3, step = 0, afterIf = false;
    }
    if (level > 0) out.append(size_t(level), '\t');
    out += line;
    out += "\r\n";
    level += step;
  }
  return out;
}

std::string CcFilePrint::PrintDecision(CmDecisionItem& item) {
  std::string text;
  auto block = [&](bool chosen, auto&& f) {
    if (!chosen) return;
    try {
      f();
    } catch (const automation::Error& e) {
      ReportError(e, kDecision);
    }
  };
  block(mblnPrint_Control, [&] { text += FormatProperty(rowInputInterface, item.strControl()); });
  block(mblnPrint_Group, [&] { text += FormatProperty(rowDisplayedControls, DisplayedControls(item)); });
  block(mblnPrint_Caption, [&] { text += FormatProperty(rowControlCaption, item.Caption()); });
  block(mblnPrint_Picture, [&] { text += FormatProperty(rowPicture, item.Picture()); });
  block(mblnPrint_Heading, [&] {
    AppendLabel(text, 11301);
    text += HeaderText(item.Heading());
    text += "\r\n";
  });
  block(mblnPrint_Options, [&] {
    AppendLabel(text, 21);
    std::vector<std::string> lines;
    if (const auto& stored = item.OptsAndActs())
      for (int32_t k = 1; k <= stored->Count(); ++k) lines.push_back(EntryText(stored->Item(automation::Variant(k))));
    text += OptionsAndActions(lines);
  });
  block(mblnPrint_Default, [&] { text += FormatProperty(rowDefaultValue, automation::CStr(item.DefaultValue())); });
  const bool numeric = IsNumericControl(item.intControl());
  block(mblnPrint_Min && numeric, [&] { text += FormatProperty(rowMinimum, item.Min()); });
  block(mblnPrint_Max && numeric, [&] { text += FormatProperty(rowMaximum, item.Max()); });
  block(mblnPrint_HelpID, [&] { text += FormatProperty(rowHelpID, std::to_string(item.rvqHelpID())); });
  block(mblnPrint_HelpURL, [&] { text += FormatProperty(rowHelpURL, item.pwqHelpID()); });
  return text;
}

std::string CcFilePrint::PrintDTSummary() {
  std::string heading;
  Step(kSummary, [&] { host_.SetStatus(Res(14030)); });
  forms::Printer& printer = Printer();
  if (CmDecisionManager* decisions = host_.Decisions()) {
    // The manager's key order, as ItemByIndex walks it, read once: asking
    // ItemByIndex for every position would list the keys each time.
    automation::Variant keys;
    Step(kSummary, [&] { keys = decisions->Keys(); });
    const int32_t n = keys.IsArray() ? int32_t(keys.Array().Size()) : 0;
    for (int32_t i = 0; i < n; ++i) {
      std::shared_ptr<CmDecisionItem> item;
      Step(kSummary, [&] { item = decisions->Item(keys.Array().At({keys.Array().LBound() + i})); });
      if (!item) continue;
      heading = std::to_string(item->intID());
      if (mblnPrint_strID && !item->strID().empty()) heading += ":" + item->strID();
      Step(kSummary, [&] {
        // The text's own last line end would print a third empty line.
        std::string text = PrintDecision(*item);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        // A decision that does not fit under the one before starts a new
        // page, unless it would not fit on a page of its own either.
        const float need = printer.TextHeight(text.empty() ? heading : heading + "\r\n" + text);
        if (printer.CurrentY() > 0 && printer.CurrentY() + need > printer.ScaleHeight() &&
            need <= printer.ScaleHeight())
          printer.NewPage();
        printer.setFontBold(true);
        printer.Print(heading);
        printer.setFontBold(false);
        if (!text.empty()) printer.Print(text);
        printer.Print();
        printer.Print();
      });
    }
  }
  EndSection(printer, kSummary);
  return heading;
}

void CcFilePrint::PrintCL() {
  Step(kSelectors, [&] { host_.SetStatus(Res(14031)); });
  forms::Printer& printer = Printer();
  ledgro::CLedgro* storage = host_.StorageFile();
  std::shared_ptr<ledgro::CFilesIO> files = storage ? storage->CFilesIO() : nullptr;
  lexicor::CToken token;
  token.setFS(automation::Variant("\t,"));
  token.setMatchQuotes(true);
  token.setFilterQuotes(true);
  for (const std::string& name : mcolPrintCL) {
    Step(kSelectors, [&] {
      printer.setFontBold(true);
      printer.Print(name);
      printer.setFontBold(false);
    });
    Step(kSelectors, [&] {
      if (!files) return;
      files->CloseLoadedFile();
      // An external selector has no stream; printing never creates one.
      if (!HasStream(*files, "\\Databases", name)) return;
      // A line break inside a quoted cell stays in its row.
      files->setFilterQuotes(true, true);
      files->Load("\\Databases\\" + name);
      const std::string header = Row(token, files->GetLineView(0));
      printer.setFontBold(true);
      printer.Print(header);
      printer.setFontBold(false);
      // The loop body runs at least once: a selector without rows prints
      // one empty line after its header.
      do {
        printer.Print(Row(token, files->GetLineView()));
      } while (!files->EOFStream());
    });
    Step(kSelectors, [&] { printer.NewPage(); });
  }
  EndSection(printer, kSelectors);
  Step(kSelectors, [&] {
    if (files) files->CloseLoadedFile();
  });
}

void CcFilePrint::PrintPics() {
  Step(kPictures, [&] { host_.SetStatus(Res(14032)); });
  forms::Printer& printer = Printer();
  ledgro::CLedgro* storage = host_.StorageFile();
  std::shared_ptr<ledgro::CImagesIO> images = storage ? storage->CImagesIO() : nullptr;
  for (const std::string& name : mcolPrintPics) {
    Step(kPictures, [&] {
      std::shared_ptr<ledgro::PictureObject> stored = images ? images->Load(name) : nullptr;
      if (!stored) automation::Raise(automation::errObjectNotSet);
      std::shared_ptr<forms::Picture> picture = forms::DecodePicture(stored->Picture().Data());
      if (!picture) automation::Raise(automation::errInvalidPicture);
      // Twips: the document starts in the printer's default unit. The name
      // heads the page, the picture keeps its proportions under it.
      printer.setFontBold(true);
      printer.Print(name);
      printer.setFontBold(false);
      const PaperBox box = PictureOnPaper(picture->WidthPixels(), picture->HeightPixels());
      printer.PaintPicture(picture, 0, printer.CurrentY(), box.width, box.height);
    });
    Step(kPictures, [&] { printer.NewPage(); });
  }
  EndSection(printer, kPictures);
}

void CcFilePrint::PrintDTThumbNail() {
  Step(kThumbNail, [&] { host_.SetStatus(Res(14030)); });
  Step(kThumbNail, [&] {
    if (!host_.CanvasLoaded()) host_.LoadPlotboard();
  });
  forms::Printer& printer = Printer();
  Step(kThumbNail, [&] {
    printer.setScaleMode(kInches);
    const double dpi = printer.Target().DotsPerInch();
    auto dots = [&](double inches) { return int32_t(inches * dpi + 0.5); };
    // 6.5 by 9 inches on a page taller than wide, 9 by 6.5 on a landscape
    // one, and never beyond the printable area less half an inch.
    const bool landscape = printer.ScaleWidth() > printer.ScaleHeight();
    const double width = std::min(landscape ? 9.0 : 6.5, std::max(1.0, printer.ScaleWidth() - 1.5));
    const double height = std::min(landscape ? 6.5 : 9.0, std::max(1.0, printer.ScaleHeight() - 1.5));
    const gdi::Rect box{dots(1), dots(1), dots(1 + width), dots(1 + height)};
    host_.DrawThumbnail(float(width / height), printer.hDC(), box);
  });
  EndSection(printer, kThumbNail);
}

void CcFilePrint::PrintFile() {
  try {
    mPrinter = forms::CurrentPrinter();
    mblnCancelled = false;
    host_.ShowPrintSettings(*this);
    if (mblnCancelled) return;
  } catch (const automation::Error& e) {
    ReportError(e, kPrintFile);
    return;
  }
  mblnCancelled = false;
  std::string status = Res(14000);
  try {
    ledgro::PrintDialogArgs args;
    args.hDC = 0;
    args.PrintRange = ledgro::eprAll;
    args.DisablePageNumbers = true;
    args.FromPage = 1;
    args.ToPage = -1;
    args.DisableSelection = false;
    args.ShowPrintToFile = true;
    args.DisablePrintToFile = true;
    args.PrintToFile = false;
    args.Collate = false;
    args.PreventWarning = false;
    args.Owner = 0;
    args.Printer = mPrinter;
    ledgro::GCommonDialog dialog;
    if (dialog.VBPrintDlg(args)) {
      host_.SetStatus(Res(14029));
      if (mblnPrint_DT_Thumbnail) PrintDTThumbNail();
      if (mblnPrint_DTSummary) PrintDTSummary();
      if (!mcolPrintCL.empty()) PrintCL();
      if (!mcolPrintPics.empty()) PrintPics();
      Printer().EndDoc();
    }
  } catch (const automation::Error& e) {
    ReportError(e, kPrintFile);
    if (e.Number() == automation::errPrinter) {
      // Nothing half-printed is sent, and the run is not shown as done.
      try {
        if (mPrinter) mPrinter->KillDoc();
      } catch (const automation::Error&) {}
      status = e.Description();
    }
  }
  mPrinter.reset();
  Trap(kPrintFile, [&] { host_.SetStatus(status); });
}

}  // namespace designer
