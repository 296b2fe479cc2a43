// Changing the target file type: the web and desktop checks, their report,
// the conversion, and the dialog that runs them.
#include <gtest/gtest.h>

#include "FileTypeFakes.h"
#include "compile/frmFileType.h"
#include "forms/App.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

// Runs ChangeFileType directly and through frmFileType, and compares the exact report, the control
// codes and the action lines left in the design. The calls pass the target, whether to convert,
// whether to report, the selector types and, if wanted, a flag for what conversion could not
// remove. The result tells whether anything was found, even if the same call repaired it, so some
// tests call twice. The dialog tests set the document's type first, open the form, choose an
// option, script the reply to the question and click Convert.
const std::string kHead = "Converting file type...\r\n";
// No line break follows these heads: the first finding comes right after them, starting with its
// own tab.
const std::string kWebHead = "Making file compatible with the Web Server Component.";
const std::string kDesktopHead = "Making file compatible with the Desktop Component.";
const std::string kBothHead = "Making file compatible with both the Desktop and Web Server Components.";

TEST_F(FileTypeTest, TheWebCheckReportsAndConvertsSlidesAndTextAreasAndKeepsCallActions) {
  Add(MakeDecision(1, "Size", 9, {"^Small", "^Large"}));
  Add(MakeDecision(2, "Weight", 10));
  Add(MakeDecision(3, "Notes", 15));
  // The web check matches the start of a line in exact case: "!call lower" is passed over, while
  // "!CALLNOW" is reported as a !CALL.
  Add(MakeDecision(4, "Go", 0, {"^Yes", "!CALL Billing", "!call lower", "!CALLNOW", "!GO 2"}));
  bool remaining = false;
  EXPECT_FALSE(ChangeFileType(kFileTypeWeb, true, true, types, &remaining));
  EXPECT_TRUE(remaining);
  // A changed control gives three lines: the finding, its source and the new interface. A call
  // gives the finding, the source and the action itself, here without the tab that the desktop
  // report puts before it. An empty line ends the report.
  const std::string report = kHead + kWebHead +
                             "\tThe Web Server Component does not allow Slide\r\n"
                             "\tSource: Size.Input Interface\r\n"
                             "\tThe Input Interface was changed to Radio\r\n"
                             "\tThe Web Server Component does not allow NumSlide\r\n"
                             "\tSource: Weight.Input Interface\r\n"
                             "\tThe Input Interface was changed to RealNumBox\r\n"
                             "\tThe Web Server Component does not allow TextArea\r\n"
                             "\tSource: Notes.Input Interface\r\n"
                             "\tThe Input Interface was changed to StringBox\r\n"
                             "\tThe Web Server Component does not allow !CALL\r\n"
                             "\tSource: Go\r\n"
                             "!CALL Billing\r\n"
                             "\tThe Web Server Component does not allow !CALL\r\n"
                             "\tSource: Go\r\n"
                             "!CALLNOW\r\n"
                             "\r\n";
  EXPECT_EQ(app.log.Value(), report);
  // Each control code has its own replacement: 9 becomes 0, 10 becomes 8 and 15 becomes 11.
  EXPECT_EQ(Code("Size"), 0);
  EXPECT_EQ(Code("Weight"), 8);
  EXPECT_EQ(Code("Notes"), 11);
  EXPECT_EQ(Lines("Size"), (std::vector<std::string>{"^Small", "^Large"}));
  // Calls are only reported, never deleted or rewritten, which is why remaining is true after a
  // conversion.
  EXPECT_EQ(Lines("Go"), (std::vector<std::string>{"^Yes", "!CALL Billing", "!call lower", "!CALLNOW", "!GO 2"}));
  // Converted, the design passes; only the call actions are still found.
  app.log.Clear();
  // Run without converting: the result is still false, now because of the two calls alone.
  EXPECT_FALSE(ChangeFileType(kFileTypeWeb, false, true, types, &remaining));
  EXPECT_EQ(app.log.Value().find("Input Interface"), std::string::npos);
  EXPECT_NE(app.log.Value().find("!CALL Billing"), std::string::npos);
}

TEST_F(FileTypeTest, TheDesktopCheckFindsJumpsInAnyCaseAndDeletesActionsOverExternalSelectors) {
  // Only selectors named here count as external, so the !KILL on Parts goes and the one on Stock
  // stays.
  types.external = {"Parts"};
  Add(MakeDecision(1, "Pick", 0,
                   {"^One", "!jump 3", "!KILL Parts: [[2]]>1", "!SORT Parts: Price; Price=Ascending",
                    "!KILL Stock: [[2]]>1", "!JUMPN 4", "!JUMP"}));
  bool remaining = false;
  // The deletions succeed, but the jumps are only reported, so remaining is true after the
  // conversion.
  EXPECT_FALSE(ChangeFileType(kFileTypeStandAlone, true, true, types, &remaining));
  EXPECT_TRUE(remaining);
  const std::string external =
      "\tThe Desktop Component does not allow External Solution Set Selectors\r\n"
      "\tThe Action has been deleted.\r\n";
  // Findings follow the order of the lines in the decision. For an external selector the deletion
  // is told before the source, and the source still quotes the deleted line.
  EXPECT_EQ(app.log.Value(), kHead + kDesktopHead +
                                 "\tThe Desktop Component does not allow !JUMP\r\n"
                                 "\tSource: Pick\r\n\t!jump 3\r\n" +
                                 external + "\tSource: Pick\r\n\t!KILL Parts: [[2]]>1\r\n" + external +
                                 "\tSource: Pick\r\n\t!SORT Parts: Price; Price=Ascending\r\n"
                                 "\tThe Desktop Component does not allow !JUMPN\r\n"
                                 "\tSource: Pick\r\n\t!JUMPN 4\r\n"
                                 "\tThe Desktop Component does not allow !JUMP\r\n"
                                 "\tSource: Pick\r\n\t!JUMP\r\n"
                                 "\r\n");
  // The second of two neighbouring external lines moved up and was tested too.
  EXPECT_EQ(Lines("Pick"), (std::vector<std::string>{"^One", "!jump 3", "!KILL Stock: [[2]]>1", "!JUMPN 4", "!JUMP"}));
  EXPECT_EQ(ApplicationDecisions()->Item(Variant("Pick"))->intControl(), 0);
}

TEST_F(FileTypeTest, EachTargetRunsItsChecksAndOnlyAnAutomaticConversionChangesTheDesign) {
  types.external = {"Parts"};
  Add(MakeDecision(1, "Size", 9, {"^Small"}));
  // One decision fails only the web check and the other only the desktop check, so no target finds
  // this design compatible.
  Add(MakeDecision(2, "Pick", 0, {"^One", "!KILL Parts: x"}));
  struct Case {
    int32_t target;
    bool compatible;
  };
  // The value 7 is no known target, yet it too is answered with false instead of passing
  // unchecked.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, false}, Case{7, false}}) {
    app.log.Clear();
    EXPECT_EQ(ChangeFileType(c.target, false, false, types), c.compatible) << c.target;
    EXPECT_EQ(app.log.Value(), "") << c.target;
  }
  EXPECT_EQ(Code("Size"), 9);
  EXPECT_EQ(Lines("Pick").size(), 2u);
  EXPECT_TRUE(PaneLogs().empty());
  EXPECT_EQ(FileText(), "<none>");

  // Both: the web findings come first, then the desktop ones.
  EXPECT_FALSE(ChangeFileType(kFileTypeBoth, false, true, types));
  const std::string both = app.log.Value();
  // rfind with position 0 looks only at the start of the text, so a result of 0 means the log
  // begins with these heads.
  EXPECT_EQ(both.rfind(kHead + kBothHead + "\tThe Web Server Component does not allow Slide", 0), 0u) << both;
  EXPECT_LT(both.find("Slide"), both.find("External Solution Set Selectors"));
  // Without conversion the external action is reported, but no deletion is claimed and the line
  // stays.
  EXPECT_EQ(both.find("deleted"), std::string::npos);
  EXPECT_EQ(Code("Size"), 9);
  EXPECT_EQ(Lines("Pick").size(), 2u);

  // A conversion without report leaves only the deletion line in the log.
  app.log.Clear();
  // The result is false although this call repairs everything: it speaks of the design as it was
  // found. The loop below gets true for the same design.
  EXPECT_FALSE(ChangeFileType(kFileTypeBoth, true, false, types));
  // The deletion is logged even with the report switched off, whereas the change of the slide to
  // code 0 leaves no trace there.
  EXPECT_EQ(app.log.Value(), "\tThe Action has been deleted.\r\n");
  EXPECT_EQ(Code("Size"), 0);
  EXPECT_EQ(Lines("Pick"), (std::vector<std::string>{"^One"}));
  for (int32_t target : {0, 1, 2, 3}) EXPECT_TRUE(ChangeFileType(target, false, false, types)) << target;
}

TEST_F(FileTypeTest, AnEmptyDesignIsCompatibleWithEveryTarget) {
  for (int32_t target : {0, 1, 2, 3}) {
    // Starts as true so that the check below proves the call itself sets it to false.
    bool remaining = true;
    EXPECT_TRUE(ChangeFileType(target, true, true, types, &remaining)) << target;
    EXPECT_FALSE(remaining) << target;
  }
  // Even with no findings a report has its heads and its closing empty line. Targets 2 and 3 share
  // the desktop head.
  EXPECT_EQ(app.log.Value(), kHead + kBothHead + "\r\n" + kHead + kWebHead + "\r\n" + kHead + kDesktopHead + "\r\n" +
                                 kHead + kDesktopHead + "\r\n");
}

TEST_F(FileTypeTest, TheReportIsAddedAfterTheErrorReportsInTheLogTheLogFileAndTheLogPane) {
  Add(MakeDecision(1, "Size", 9));
  // Puts an error report in the log first, to show that the file type report is appended and does
  // not replace it.
  ReportError(automation::Error(5, "CcCompile", "Invalid procedure call"), "CcCompile.CompileToRVQ");
  const std::string before = app.log.Value();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(FileText(), before);
  ChangeFileType(kFileTypeWeb, false, true, types);
  const std::string report = kHead + kWebHead +
                             "\tThe Web Server Component does not allow Slide\r\n"
                             "\tSource: Size.Input Interface\r\n\r\n";
  EXPECT_EQ(app.log.Value(), before + report);
  EXPECT_EQ(FileText(), before + report);
  // The pane gets the report as one entry, heads and closing line included, not line by line.
  EXPECT_EQ(PaneLogs(), (std::vector<std::string>{report}));
}

// ---- the dialog ----

class FileTypeDialogTest : public FileTypeTest {
 protected:
  // The type is set before Load because loading decides from it which option to hide and which
  // description to show. With set false the document counts as having no target chosen yet, and
  // Convert then asks nothing.
  std::unique_ptr<frmFileType> Open(int32_t type, bool set = true) {
    doc.setFileType(type);
    doc.setFileTypeSet(set);
    auto dialog = std::make_unique<frmFileType>(doc, types);
    dialog->Load();
    return dialog;
  }
  // Measures with the same function as the layout, so the expected heights follow whatever font is
  // in use.
  int32_t TextHeight(int32_t id, int32_t width) { return GetTextHeight(resources::LoadResString(id), width); }
};

TEST_F(FileTypeDialogTest, OpeningHidesTheCurrentTargetAndSaysWhetherTheOtherNeedsChanges) {
  struct Case {
    int32_t type;
    bool incompatible;  // a Slide (not for the web) and a jump (not for the desktop)
    const char* hidden;
    int32_t description;
  };
  // For type 0 the description is the same with or without incompatibilities; types 1 and 2 each
  // have two. Type 3 is treated like 2: it hides optRVQ and shows 13265.
  const Case cases[] = {{0, false, "optBoth", 13261}, {0, true, "optBoth", 13261}, {1, false, "optPWQ", 13262},
                        {1, true, "optPWQ", 13263},   {2, false, "optRVQ", 13264}, {2, true, "optRVQ", 13265},
                        {3, true, "optRVQ", 13265}};
  for (const Case& c : cases) {
    app.decisions.Clear();
    // One decision is enough for both checks: code 9 fails on the web, the jump on the desktop.
    if (c.incompatible) Add(MakeDecision(1, "Size", 9, {"^A", "!JUMP 2"}));
    auto dialog = Open(c.type);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(dialog->Caption(), "Convert File Type");
    EXPECT_EQ(dialog->lblDescription->Caption(), resources::LoadResString(c.description));
    for (auto* o : {dialog->optBoth.get(), dialog->optPWQ.get(), dialog->optRVQ.get()})
      EXPECT_EQ(o->Visible(), o->Name() != c.hidden) << o->Name();
    EXPECT_EQ(dialog->imgPWQ->Visible(), dialog->optPWQ->Visible());
    // The first option is preset even for type 0, where it is hidden, so Convert without a choice
    // means target 0.
    EXPECT_TRUE(dialog->optBoth->Value());
    // Type 0 gets no check box even when the design has incompatibilities.
    EXPECT_EQ(dialog->chkAutoConvert->Visible(), c.incompatible && c.type != 0);
    EXPECT_EQ(dialog->frameFileType->Caption(), "Convert to which file type?");
    EXPECT_EQ(dialog->cmdConvert->Caption(), "Convert File");
    EXPECT_EQ(dialog->optRVQ->Caption(), "On the desktop (Desktop Component features enabled)");
    // The test run changed nothing and wrote nothing.
    EXPECT_EQ(app.log.Value(), "");
    if (c.incompatible) {
      EXPECT_EQ(Code("Size"), 9);
    }
    dialog->Unload();
  }
}

TEST_F(FileTypeDialogTest, TheLayoutStacksTheShownOptionsTheCheckBoxTheFrameAndTheButtons) {
  Add(MakeDecision(1, "Ask", 0, {"^A", "!JUMP 2"}));
  auto dialog = Open(kFileTypeWeb);
  frmFileType& d = *dialog;
  const float both = float(TextHeight(13342, 4095)), rvq = float(TextHeight(13344, 4095));
  // Tops of options are relative to the frame, so the first shown one starts at 360 wherever the
  // frame itself stands.
  EXPECT_EQ(d.optBoth->Top(), 360);
  EXPECT_EQ(d.optBoth->Height(), both);
  // The web option is hidden here and leaves no gap: the desktop option follows the first one
  // after 150.
  EXPECT_EQ(d.optRVQ->Top(), 360 + both + 150);
  EXPECT_EQ(d.imgRVQ->Top(), d.optRVQ->Top());
  EXPECT_EQ(d.optRVQ->Height(), rvq);
  EXPECT_EQ(d.frameFileType->Height(), d.optRVQ->Top() + rvq + 150);
  EXPECT_EQ(d.lblDescription->Width(), d.Width() - 400);
  EXPECT_GT(d.lblDescription->Height(), 0);
  EXPECT_EQ(d.chkAutoConvert->Top(), d.lblDescription->Top() + d.lblDescription->Height() + 150);
  // The check box already stands 150 below the description, so the frame joins it without a
  // further gap.
  EXPECT_EQ(d.frameFileType->Top(), d.chkAutoConvert->Top() + d.chkAutoConvert->Height());
  EXPECT_EQ(d.cmdConvert->Top(), d.frameFileType->Top() + d.frameFileType->Height() + 150);
  EXPECT_EQ(d.cmdCancel->Top(), d.cmdConvert->Top());
  EXPECT_EQ(d.cmdHelp->Top(), d.cmdConvert->Top());
  EXPECT_LT(d.cmdConvert->Left(), d.cmdCancel->Left());
  EXPECT_LT(d.cmdCancel->Left(), d.cmdHelp->Left());
  EXPECT_EQ(d.Height(), d.cmdConvert->Top() + d.cmdConvert->Height() + 450);
  dialog->Unload();

  // Without the check box the frame follows the description directly.
  app.decisions.Clear();
  dialog = Open(kFileTypeBoth);
  // With the first option hidden, the web option moves up to its place at 360.
  EXPECT_EQ(dialog->optPWQ->Top(), 360);
  EXPECT_EQ(dialog->frameFileType->Top(), dialog->lblDescription->Top() + dialog->lblDescription->Height() + 150);
}

TEST_F(FileTypeDialogTest, ConvertAsksWhenATargetWasSetAndTellsTheOutcome) {
  const std::string modified = "This file has been modified for compatibility.";
  const std::string incompatible =
      "There are incompatibilities with this file type. Please fix these errors before compiling. See the log file "
      "(View->Log Window) for details.";
  const std::string already = "The file is already compatible with the new file type. No changes have been made.";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int16_t answer;
    std::string message;
    int16_t codeAfter;
  };
  // Each case starts from a desktop file with a slide and goes to the web. Yes turns code 9 into
  // 0, No leaves it; the message depends on what is still incompatible afterwards, not on the
  // answer alone.
  const Case cases[] = {
      {"Yes converts", {"^A"}, forms::vbYes, modified, 0},
      {"No only logs", {"^A"}, forms::vbNo, incompatible, 9},
      // A call action stays after the conversion: still incompatible.
      {"Yes with a call left", {"^A", "!CALL App"}, forms::vbYes, incompatible, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.decisions.Clear();
    app.rec.calls.clear();
    messages.clear();
    titles.clear();
    Add(MakeDecision(1, "Size", 9, c.lines));
    app.decisions.setSelected(app.decisions.Item(Variant("Size")));
    // Drops what selecting the decision may have recorded, so the LoadProperties count below
    // belongs to the dialog.
    app.rec.calls.clear();
    auto dialog = Open(kFileTypeStandAlone);
    dialog->optPWQ->setValue(true);
    replies = {c.answer};
    dialog->cmdConvert->UserClick();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], resources::LoadResString(13350));
    EXPECT_EQ(titles[0], "Auto Convert");
    EXPECT_EQ(messages[1], c.message);
    EXPECT_EQ(titles[1], forms::TheApp().Title());
    // The new type is stored even when incompatibilities are left; they are told, not enforced.
    EXPECT_EQ(doc.FileType(), kFileTypeWeb);
    EXPECT_TRUE(doc.FileTypeSet());
    EXPECT_EQ(Code("Size"), c.codeAfter);
    // A conversion reloads the properties of the selected decision once, since its control may
    // have changed; with No nothing changed and nothing is reloaded.
    EXPECT_EQ(Calls("LoadProperties").size(), c.answer == forms::vbYes ? 1u : 0u);
    EXPECT_EQ(app.log.Value().rfind(kHead + kWebHead, 0), 0u);
    EXPECT_FALSE(dialog->Loaded());
  }

  // Nothing to convert.
  app.decisions.Clear();
  messages.clear();
  auto dialog = Open(kFileTypeWeb);
  dialog->optRVQ->setValue(true);
  // The question comes before the outcome is known, so it is asked even for an empty design.
  replies = {forms::vbYes};
  dialog->cmdConvert->UserClick();
  EXPECT_EQ(messages, (std::vector<std::string>{resources::LoadResString(13350), already}));
  EXPECT_EQ(doc.FileType(), kFileTypeStandAlone);
}

TEST_F(FileTypeDialogTest, CancellingTheQuestionKeepsTheDialogAndTheDesign) {
  Add(MakeDecision(1, "Size", 9, {"^A"}));
  auto dialog = Open(kFileTypeCalled);
  dialog->optPWQ->setValue(true);
  replies = {forms::vbCancel};
  dialog->cmdConvert->UserClick();
  // Only the question was shown: Cancel stops before the check, so there is no outcome message and
  // no log entry.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(dialog->Loaded());
  EXPECT_EQ(doc.FileType(), kFileTypeCalled);
  EXPECT_EQ(Code("Size"), 9);
  EXPECT_EQ(app.log.Value(), "");
  // Escape on the first option closes it without a change; other keys do nothing.
  dialog->optBoth->UserKeyDown(13, 0);
  EXPECT_TRUE(dialog->Loaded());
  dialog->optBoth->UserKeyDown(27, 0);
  EXPECT_FALSE(dialog->Loaded());
  EXPECT_EQ(doc.FileType(), kFileTypeCalled);
}

TEST_F(FileTypeDialogTest, AFirstChoiceOfTargetAsksNothingShowsNothingAndConvertsNothing) {
  Add(MakeDecision(1, "Size", 9, {"^A"}));
  // No target was set before, so Convert stores the type and logs the findings but asks nothing,
  // shows no outcome and leaves the slide at 9.
  auto dialog = Open(kFileTypeCalled, false);
  dialog->optPWQ->setValue(true);
  dialog->cmdConvert->UserClick();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(doc.FileType(), kFileTypeWeb);
  EXPECT_TRUE(doc.FileTypeSet());
  EXPECT_EQ(Code("Size"), 9);
  EXPECT_NE(app.log.Value().find("does not allow Slide"), std::string::npos);
  EXPECT_FALSE(dialog->Loaded());

  // Back to the desktop: always 2, never 3.
  dialog = Open(kFileTypeWeb, true);
  dialog->optRVQ->setValue(true);
  replies = {forms::vbNo};
  dialog->cmdConvert->UserClick();
  EXPECT_EQ(doc.FileType(), kFileTypeStandAlone);
  // On both, the hidden first option stays chosen: Convert sets 0 again.
  dialog = Open(kFileTypeBoth, true);
  replies = {forms::vbNo};
  app.log.Clear();
  // No option is picked first, so the preset hidden one decides: the check for both targets runs
  // and type 0 is stored again.
  dialog->cmdConvert->UserClick();
  EXPECT_EQ(doc.FileType(), kFileTypeBoth);
  EXPECT_EQ(app.log.Value().rfind(kHead + kBothHead, 0), 0u);
}

}  // namespace
}  // namespace designer::test
