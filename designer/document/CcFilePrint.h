// The designer's print object, one per run: the print choices, the lists of
// selectors and pictures to print, and the File menu's Print command, which
// prints up to four sections into one print document, each on pages of its
// own, in the order thumbnail, summary, selectors, pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/PrintServices.h"

namespace forms {
class Printer;
}

namespace designer {

class CmDecisionItem;

// The size in twips a picture of width x height pixels is printed at: the
// largest of its proportions in a 2325 x 3945 twip box, never thinner than
// a pixel either way; the whole box for a picture without a size.
struct PaperBox {
  float width;
  float height;
};
PaperBox PictureOnPaper(int32_t width, int32_t height);

class CcFilePrint {
 public:
  explicit CcFilePrint(IPrintHost& host) : host_(host) {}

  // The choices; the print settings dialog and the window settings read and
  // write them directly. All False in a new object.
  bool mblnPrint_DTSummary = false;
  bool mblnPrint_DT_Thumbnail = false;
  bool mblnPrint_intID = false;  // read by no section: every block starts with the number
  bool mblnPrint_Group = false;
  bool mblnPrint_strID = false;
  bool mblnPrint_HelpID = false;
  bool mblnPrint_HelpURL = false;
  bool mblnPrint_Picture = false;
  bool mblnPrint_Heading = false;
  bool mblnPrint_Control = false;
  bool mblnPrint_Caption = false;
  bool mblnPrint_Min = false;
  bool mblnPrint_Max = false;
  bool mblnPrint_Options = false;
  bool mblnPrint_Default = false;
  // Never set, stored or read.
  bool mblnPrint_Left = false;
  bool mblnPrint_Top = false;
  bool mblnPrint_Size = false;
  // The printer of the current run; empty outside a run, and after a cancel
  // in the settings dialog until the next run.
  std::shared_ptr<forms::Printer> mPrinter;
  // Names of the selectors and of the pictures to print, in print order;
  // the dialog's OK replaces them.
  std::vector<std::string> mcolPrintCL;
  std::vector<std::string> mcolPrintPics;
  // The settings dialog was left with Cancel (or Escape, or its close box).
  bool mblnCancelled = false;

  // The Print command: the settings dialog, then the Print dialog, then the
  // sections chosen. A cancel in the settings dialog returns at once,
  // leaving the status text alone; a cancel in the Print dialog prints
  // nothing and shows "Ready". A printer that fails is reported, its open
  // document abandoned (KillDoc) and the run ends showing the failure, not
  // "Ready". Other errors are reported and the next step runs.
  void PrintFile();
  // One page: the whole tree in the 6.5 by 9 inch box (9 by 6.5 on a
  // landscape page, smaller where the printable area is) 1 inch from the
  // left and the top of the printable area. Restores the canvas first when
  // its window is not loaded. The section shares the run's one document:
  // each section starts on a page of its own in the twip unit and the
  // default font, and PrintFile ends the document.
  void PrintDTThumbNail();
  // One block per decision in the manager's key order: the bold heading
  // ("12:Name", or "12"), the text of PrintDecision, two empty lines. The
  // text is built in one buffer and printed as it is. Returns the last
  // heading, "" for a design without decisions.
  std::string PrintDTSummary();
  // Each selector of mcolPrintCL on a page of its own: its name, its header
  // row in bold, then every row, cells separated by one TAB each. A name
  // without a stream prints its name only; no stream is ever created. A
  // stream that cannot be read is reported and the next selector follows.
  void PrintCL();
  // Each picture of mcolPrintPics on a page of its own at the top-left
  // corner, 2325 by 3945 twips whatever its proportions. A picture that
  // cannot be read is reported and its page still ends.
  void PrintPics();

  // The detail text of one decision: the chosen property lines, page header
  // block and options-and-actions block, lines ending in CR LF. Not const:
  // the group and default getters fill in what is unset.
  std::string PrintDecision(CmDecisionItem& item);
  // TAB, the text of the string number, " = ", the value, CR LF.
  static std::string FormatProperty(int32_t stringNumber, const std::string& value);
  // The options-and-actions block's lines, each indented by its level in
  // TABs; "\t\t(No Options or Actions)\r\n" when there are none.
  static std::string OptionsAndActions(const std::vector<std::string>& lines);

 private:
  forms::Printer& Printer();

  IPrintHost& host_;
};

}  // namespace designer
