// The page-header editor: the selected decision's Heading in rtbHeading,
// its write-back, the Format tools and the editor's handlers.
#include <cmath>

#include "document/CcSpellCheck.h"
#include "forms/CommonDialogs.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/PropertyServices.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "properties/CvProperties.h"
#include "properties/PropertyRows.h"

namespace designer {

namespace {

// Moves a decision's heading into the rich text editor and back, and applies formatting to the
// selected text. LoadHeading remembers the tagged text it showed in mstrShownHeading; edits and
// format changes set mblnHeadingChanged; SaveHeading writes back only if that flag is set and the
// decision still holds the remembered text. StoreHeading does the writing, with its undo step and
// the preview update. The event connections for this editor and for the options tree are made here
// too.
const char kFormatBand[] = "barFormat";

}  // namespace

// The lambdas hold a bare this, so the object must outlive the connections. The controls must
// exist before the call, since they are dereferenced at once.
void CvProperties::ConnectHeadingAndOptions() {
  mrtbHeading->GotFocus.connect([this] { mrtbHeading_GotFocus(); });
  mrtbHeading->LostFocus.connect([this] { mrtbHeading_LostFocus(); });
  mrtbHeading->KeyDown.connect([this](int16_t& k, int16_t s) { mrtbHeading_KeyDown(k, s); });
  mrtbHeading->MouseDown.connect([this](int16_t, int16_t, float, float) { mrtbHeading_MouseDown(); });
  mrtbHeading->SelChange.connect([this] { mrtbHeading_SelChange(); });
  mtvwOptions->AfterLabelEdit.connect(
      [this](int16_t& cancel, std::string& text) { mtvwOptions_AfterLabelEdit(cancel, text); });
  mtvwOptions->Collapse.connect([this](forms::Node& node) { mtvwOptions_Collapse(node); });
  mtvwOptions->KeyDown.connect([this](int16_t& k, int16_t s) { mtvwOptions_KeyDown(k, s); });
  mtvwOptions->MouseDown.connect([this](int16_t, int16_t, float, float) { mtvwOptions_MouseDown(); });
  // The double click arrives without a position, so the coordinates kept from MouseUp are what
  // mtvwOptions_DblClick uses for its hit test.
  mtvwOptions->MouseUp.connect([this](int16_t, int16_t, float x, float y) { mtvwOptions_MouseUp(x, y); });
  mtvwOptions->DblClick.connect([this] { mtvwOptions_DblClick(); });
  mcmdAdd->Click.connect([this] { mcmdAdd_Click(); });
  mcmdRemove->Click.connect([this] { mcmdRemove_Click(); });
  mcmdApply->Click.connect([this] { mcmdApply_Click(); });
}

void CvProperties::LoadHeading(const std::string& tagged) {
  // The qualifier is needed: an unqualified name would find this member function instead of the
  // free one.
  designer::LoadHeading(*mrtbHeading, tagged);
  mstrShownHeading = tagged;
}

void CvProperties::AddHeading(const std::string& tagged) {
  Trap("CvProperties.AddHeading", [&] { LoadHeading(tagged); });
}

void CvProperties::StoreHeading() {
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  if (!d) return;
  const std::string stored = designer::SaveHeading(mrtbHeading->TextRTF());
  // Recorded before setHeading, because the old text for the undo step is read from the decision
  // itself. Swapping the two would store the new heading as both old and new.
  if (IUndo* undo = ApplicationUndo())
    undo->AddCommand(undoHeading, automation::Variant(int16_t(0)), automation::Variant(d->intID()),
                     automation::Variant(stored), automation::Variant(d->Heading()));
  d->setHeading(stored);
  mstrShownHeading = stored;
  UpdateShownPagePreview();
}

void CvProperties::SaveHeading() {
  const char* source = "CvProperties.SaveHeading";
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  // An untouched editor is never written back, so merely looking at a heading adds no undo step.
  if (!d || !mblnHeadingChanged) return;
  // The header was replaced meanwhile (an undo step): that one stays.
  if (d->Heading() != mstrShownHeading) {
    mblnHeadingChanged = false;
    return;
  }
  Trap(source, [&] {
    IPropertyEdit* edit = ApplicationPropertyEdit();
    // This return leaves only the spelling step; the heading is still stored below. The check runs
    // first so that corrections are already in the editor when StoreHeading reads its RTF.
    if (!mblnAutoSpellCheck || !edit) return;
    // The check gives the text back unchanged when spelling is not available.
    const std::string plain = mrtbHeading->Text();
    const std::string checked = edit->SpellCheck(plain, false);
    if (checked != plain) CcSpellCheck::ApplyCorrections(*mrtbHeading, plain, checked);
  });
  Trap(source, [&] { StoreHeading(); });
  mblnHeadingChanged = false;
}

std::string CvProperties::GetHeadingPlainText() { return mrtbHeading->Text(); }

// Setting true also marks the document dirty. Setting false clears just the editor's flag, since
// the document may hold other unsaved changes.
void CvProperties::setHeadingChanged(bool v) {
  mblnHeadingChanged = v;
  if (!v) return;
  MarkDocumentDirty();
}

void CvProperties::setHeadingBold(bool v) {
  mrtbHeading->setSelBold(v);
  // Formatting alone must count as an edit, otherwise SaveHeading would return early and the
  // change would be lost. The other format setters do the same.
  setHeadingChanged(true);
}

void CvProperties::setHeadingItalic(bool v) {
  mrtbHeading->setSelItalic(v);
  setHeadingChanged(true);
}

void CvProperties::setHeadingUnderline(bool v) {
  mrtbHeading->setSelUnderline(v);
  setHeadingChanged(true);
}

void CvProperties::ChooseHeadingFont() {
  forms::FontDialogRequest request;
  // An empty font name or a size not above 0 for the selection falls back to the control's own
  // font, so the dialog opens with usable values.
  request.font.name = mrtbHeading->SelFontName().empty() ? mrtbHeading->FontName() : mrtbHeading->SelFontName();
  const float size = mrtbHeading->SelFontSize() > 0 ? mrtbHeading->SelFontSize() : mrtbHeading->FontSize();
  // The dialog works in tenths of a point: 12 goes in as 120 and comes back as 12. Rounding
  // happens at that step, so 8.25 becomes 83 and would come back as 8.3.
  request.pointSize = int32_t(std::lround(size * 10));
  request.owner = 0;  // over the window in front
  const forms::FontDialogAnswer answer = forms::ShowFontDialog(request);
  if (!answer.ok) return;
  // A name or size the dialog leaves out keeps what the selection has, so mixed text is not forced
  // to one value.
  if (!answer.font.name.empty()) mrtbHeading->setSelFontName(answer.font.name);
  if (answer.pointSize > 0) mrtbHeading->setSelFontSize(float(answer.pointSize) / 10);
  setHeadingChanged(true);
}

void CvProperties::ChooseHeadingColor() {
  forms::ColorDialogRequest request;
  // A negative selection colour cannot be passed on as an RGB value, so black, 0, is offered
  // instead. CC_RGBINIT makes the dialog start from this colour.
  request.color = uint32_t(mrtbHeading->SelColor() >= 0 ? mrtbHeading->SelColor() : 0);
  request.flags = forms::CC_RGBINIT;
  request.owner = 0;
  const forms::ColorDialogAnswer answer = forms::ShowColorDialog(request);
  if (!answer.ok) return;
  // Keeps the three colour bytes and drops the top one, so 0x01FF8000 becomes 0x00FF8000 and the
  // signed value cannot turn negative.
  mrtbHeading->setSelColor(int32_t(answer.color & 0xFFFFFF));
  setHeadingChanged(true);
}

void CvProperties::setHeadingAlignment(int16_t v) {
  mrtbHeading->setSelAlignment(v);
  setHeadingChanged(true);
}

void CvProperties::setHeadingBullet(bool v) {
  mrtbHeading->setSelBullet(v);
  setHeadingChanged(true);
}

void CvProperties::mrtbHeading_GotFocus() {
  PassOver("bars gone with the main window need no showing", [&] { host_.ShowToolBar(kFormatBand); });
}

void CvProperties::mrtbHeading_LostFocus() {
  // Focus that went to the Format tools leaves the band shown.
  PassOver("bars gone with the main window need no hiding", [&] {
    if (!mrtbHeading->Visible()) host_.HideToolBar(kFormatBand);
  });
}

void CvProperties::mrtbHeading_KeyDown(int16_t&, int16_t) {
  const char* source = "CvProperties.mrtbHeading_KeyDown";
  Trap(source, [&] {
    // Keys can also come in from KeyDown and mTab_KeyDown while the focus is elsewhere, so the
    // editor takes the focus here if it can.
    if (mrtbHeading->Visible() && mrtbHeading->Enabled() && !mrtbHeading->HasFocus()) mrtbHeading->SetFocus();
  });
  Trap(source, [&] { setHeadingChanged(true); });
}

void CvProperties::mrtbHeading_MouseDown() { IsBuilderRunning(true); }

void CvProperties::mrtbHeading_SelChange() {
  Trap("CvProperties.mrtbHeading_SelChange", [&] {
    // A partly styled selection checks the tool.
    const bool bold = mrtbHeading->SelBoldMixed() || mrtbHeading->SelBold();
    const bool italic = mrtbHeading->SelItalicMixed() || mrtbHeading->SelItalic();
    const bool underline = mrtbHeading->SelUnderlineMixed() || mrtbHeading->SelUnderline();
    if (IView* view = ApplicationView()) view->SetFormatTools(bold, italic, underline);
  });
}

}  // namespace designer
