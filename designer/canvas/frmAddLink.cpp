/*
 * Asks the user whether a new link always applies or only under an option, an expression or both.
 * The caller clears the form, loads the source decision, whose "^" lines become the option list,
 * lays the form out and shows it modally. A click on a choice or a tick box runs the layout again,
 * which shows only the controls that choice needs. OK and Cancel merely hide the form, so the
 * caller can still read the answer from it before unloading.
 */
#include "canvas/frmAddLink.h"

#include <cmath>

#include "automation/Conversions.h"
#include "canvas/CanvasDialogs.h"
#include "forms/FormLayout.h"
#include "model/CmDecisionItem.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// String id of the line shown when the source has no options. The list's click handler recognises
// the placeholder by this same text, so both places must use the one id.
constexpr int kNoOptions = 11606;

bool Ticked(const forms::CheckBox& box) { return box.Value() != 0; }

int32_t Whole(double v) { return int32_t(automation::RoundHalfEven(v)); }

}  // namespace

frmAddLink::frmAddLink(ICanvasDialogs* dialogs) : dialogs_(dialogs) {
  DesignDialog(*this, "frmAddLink", 3, 4305, 5130);
  // These are starting places. Update moves most of the controls down or up and resizes the frame
  // and the form.
  PlaceAll(*this, {
                      {lblInfo, "lblInfo", 240, 120, 3855, 855},
                      {Frame1, "Frame1", 120, 1080, 4095, 3495},
                      {optLinkAlways, "optLinkAlways", 240, 1320, 3855, 255},
                      {optLinkOnlyWhen, "optLinkOnlyWhen", 240, 1680, 3855, 255},
                      {chkLinkOption, "chkLinkOption", 480, 1920, 3615, 255},
                      {lstLinkOptions, "lstLinkOptions", 720, 2160, 3375, 1035},
                      {cmdOptionBuilder, "cmdOptionBuilder", 720, 3360, 1455, 375, "Option Builder"},
                      {chkLinkExpression, "chkLinkExpression", 480, 3960, 3615, 255},
                      {aeeLinkExpr, "aeeLinkExpr", 720, 4200, 3375, 255},
                      {cmdOK, "cmdOK", 1920, 4680, 1095, 375, "OK"},
                      {cmdCancel, "cmdCancel", 3120, 4680, 1095, 375, "Cancel"},
                  });
  lblInfo->setWordWrap(true);
  cmdOK->setDefault(true);
  cmdCancel->setCancel(true);
  int16_t tab = 0;
  // The order of this list is the tab order: cmdOK gets 0, optLinkAlways 1, and so on to
  // cmdOptionBuilder with 10.
  for (forms::Control* c :
       {static_cast<forms::Control*>(cmdOK.get()), static_cast<forms::Control*>(optLinkAlways.get()),
        static_cast<forms::Control*>(optLinkOnlyWhen.get()), static_cast<forms::Control*>(chkLinkOption.get()),
        static_cast<forms::Control*>(lstLinkOptions.get()), static_cast<forms::Control*>(chkLinkExpression.get()),
        static_cast<forms::Control*>(aeeLinkExpr.get()), static_cast<forms::Control*>(cmdCancel.get()),
        static_cast<forms::Control*>(Frame1.get()), static_cast<forms::Control*>(lblInfo.get()),
        static_cast<forms::Control*>(cmdOptionBuilder.get())})
    c->setTabIndex(tab++);
  optLinkAlways->setValue(true);
  // A builder that is not there yet cannot be opened.
  cmdOptionBuilder->setEnabled(dialogs_ && dialogs_->NewOptionBuilder());
  aeeLinkExpr->Button().setEnabled(dialogs_ && dialogs_->NewExpressionBuilder());

  const auto relayout = [this] { Relayout(); };
  optLinkAlways->Click.connect(relayout);
  optLinkOnlyWhen->Click.connect(relayout);
  chkLinkOption->Click.connect(relayout);
  chkLinkExpression->Click.connect(relayout);
  lstLinkOptions->Click.connect([this] {
    // The placeholder can never be the chosen option.
    if (lstLinkOptions->Text() == resources::LoadResString(kNoOptions)) lstLinkOptions->setListIndex(-1);
  });
  cmdOptionBuilder->Click.connect([this] { cmdOptionBuilder_Click(); });
  aeeLinkExpr->ButtonClick.connect([this] { aeeLinkExpr_ButtonClick(); });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
}

void frmAddLink::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(11600));
  optLinkAlways->setCaption(LoadResString(11601));
  optLinkOnlyWhen->setCaption(LoadResString(11602));
  chkLinkOption->setCaption(LoadResString(11603));
  chkLinkExpression->setCaption(LoadResString(11604));
  lblInfo->setCaption(LoadResString(11605));
  lblInfo->setAutoSize(true);
  // Closing the form without pressing either button counts as Cancel; only cmdOK_Click sets this
  // to false.
  cancelled_ = true;
  // The captions have to be set by now, because Update sizes the controls by the width of their
  // text.
  Update();
  forms::Form::Form_Load();
}

void frmAddLink::Form_Unload(int16_t& cancel) {
  source_.reset();
  forms::Form::Form_Unload(cancel);
}

void frmAddLink::LoadSourceDecision(const std::shared_ptr<CmDecisionItem>& decision) {
  // Loading runs Form_Load, which must be over before the list is filled.
  if (!Loaded()) Load();
  source_ = decision;
  FillOptionList();
}

// Empty unless the box is ticked, even when an option is highlighted in the list.
std::string frmAddLink::LinkOption() const { return Ticked(*chkLinkOption) ? lstLinkOptions->Text() : ""; }

std::string frmAddLink::LinkExpr() const { return Ticked(*chkLinkExpression) ? aeeLinkExpr->Text() : ""; }

// Empties the expression and the chosen option only; the "always" choice and the ticks stay as
// they were.
void frmAddLink::Clear() {
  if (!Loaded()) Load();
  aeeLinkExpr->setText("");
  lstLinkOptions->setListIndex(-1);
}

void frmAddLink::FillOptionList() {
  lstLinkOptions->Clear();
  if (source_ && source_->OptsAndActs()) {
    const auto& lines = *source_->OptsAndActs();
    for (int32_t i = 1; i <= lines.Count(); ++i) {
      const std::string line = automation::CStr(lines.Item(automation::Variant(i)));
      // Only lines that begin with "^" are options, and the mark is cut off: {"^Yes", "A", "^No"}
      // lists "Yes" and "No". Code that looks the option up among the lines has to put the mark
      // back.
      if (!line.empty() && line[0] == '^') lstLinkOptions->AddItem(line.substr(1));
    }
  }
  if (lstLinkOptions->ListCount() > 0) {
    lstLinkOptions->setListIndex(0);
  } else {
    // Without options the tick is removed, so LinkOption returns an empty text and not the
    // placeholder's.
    chkLinkOption->setValue(0);
    lstLinkOptions->AddItem(resources::LoadResString(kNoOptions));
  }
}

// Lays the form out from top to bottom. The variable y holds the next free position, so each block
// that is shown pushes down whatever follows it.
void frmAddLink::Update() {
  if (!Loaded()) Load();
  for (forms::Control* c :
       {static_cast<forms::Control*>(optLinkAlways.get()), static_cast<forms::Control*>(optLinkOnlyWhen.get()),
        static_cast<forms::Control*>(chkLinkOption.get()), static_cast<forms::Control*>(chkLinkExpression.get())}) {
    const std::string caption = automation::CStr(c->Get("Caption"));
    c->setWidth(float(GetTextWidth(caption) + 300));
    // The frame and the form grow here but do not shrink. With left 480 and a text width of 3500
    // the control is 3800 wide and ends at 4280; a frame of 4095 grows to 4280, and with the frame
    // at left 120 the form becomes 4580 wide.
    if (float(c->Left() + c->Width()) > Frame1->Width()) {
      Frame1->setWidth(c->Width() + c->Left());
      setWidth(Frame1->Width() + Frame1->Left() + 180);
    }
  }
  lblInfo->Move(120, 120, 3855);
  // The label's height depends on how its text wraps, so everything below is placed from its
  // measured bottom edge.
  frameTop_ = Whole(lblInfo->Top() + lblInfo->Height() + 100);
  Frame1->setTop(float(frameTop_));
  optLinkAlways->setTop(Frame1->Top() + 180);
  optLinkOnlyWhen->setTop(optLinkAlways->Top() + optLinkAlways->Height() + 50);
  int32_t y = Whole(optLinkOnlyWhen->Top() + optLinkOnlyWhen->Height() + 50);
  if (!optLinkOnlyWhen->Value()) {
    // Hiding does not untick. The boxes show their old state when the user switches back, and
    // cmdOK_Click has to allow for that.
    for (forms::Control* c :
         {static_cast<forms::Control*>(chkLinkOption.get()), static_cast<forms::Control*>(lstLinkOptions.get()),
          static_cast<forms::Control*>(cmdOptionBuilder.get()), static_cast<forms::Control*>(chkLinkExpression.get()),
          static_cast<forms::Control*>(aeeLinkExpr.get())})
      c->setVisible(false);
  } else {
    chkLinkOption->setVisible(true);
    chkLinkExpression->setVisible(true);
    chkLinkOption->setTop(optLinkOnlyWhen->Top() + optLinkOnlyWhen->Height() + 50);
    y = Whole(y + chkLinkOption->Height() + 50);
    if (Ticked(*chkLinkOption)) {
      lstLinkOptions->setTop(chkLinkOption->Top() + chkLinkOption->Height() + 50);
      lstLinkOptions->setVisible(true);
      cmdOptionBuilder->Move(lstLinkOptions->Left(), lstLinkOptions->Top() + lstLinkOptions->Height() + 50);
      cmdOptionBuilder->ZOrder(0);
      cmdOptionBuilder->setVisible(true);
      // The 100 covers the two gaps of 50: with the list 1035 high and the button 375, y grows by
      // 1510.
      y = Whole(y + lstLinkOptions->Height() + cmdOptionBuilder->Height() + 100);
    } else {
      lstLinkOptions->setVisible(false);
      cmdOptionBuilder->setVisible(false);
    }
    chkLinkExpression->setTop(float(y));
    y = Whole(y + chkLinkExpression->Height() + 50);
    if (Ticked(*chkLinkExpression)) {
      aeeLinkExpr->setTop(chkLinkExpression->Top() + chkLinkExpression->Height() + 50);
      aeeLinkExpr->setVisible(true);
      y = Whole(y + aeeLinkExpr->Height() + 50);
    } else {
      aeeLinkExpr->setVisible(false);
    }
  }
  // The frame starts 180 above optLinkAlways, so this height puts its bottom edge at y + 20. The
  // buttons follow at y + 250, and the form's height leaves 500 below a button 375 high.
  Frame1->setHeight(float(y) - optLinkAlways->Top() + 200);
  cmdCancel->setTop(float(y + 250));
  cmdOK->setTop(float(y + 250));
  setHeight(cmdOK->Height() + float(y) + 750);
}

void frmAddLink::Relayout() {
  Update();
  Refresh();
}

void frmAddLink::cmdOptionBuilder_Click() {
  auto builder = dialogs_ ? dialogs_->NewOptionBuilder() : nullptr;
  if (!builder) return;
  builder->LoadDecision(source_);
  builder->ShowModal(this);
  // The builder was given the source decision and may have changed its options, so the list is
  // read again; the first option is then the chosen one.
  FillOptionList();
}

void frmAddLink::aeeLinkExpr_ButtonClick() {
  auto builder = dialogs_ ? dialogs_->NewExpressionBuilder() : nullptr;
  if (!builder) return;
  builder->ShowModal(this);
  const std::string expression = builder->Expression();
  // An empty result keeps the expression already entered.
  if (!expression.empty()) aeeLinkExpr->setText(expression);
}

void frmAddLink::cmdOK_Click() {
  // Boxes hidden by "always" keep their ticks; they must not make the link conditional.
  if (optLinkAlways->Value()) {
    chkLinkOption->setValue(0);
    chkLinkExpression->setValue(0);
  }
  cancelled_ = false;
  // Hidden, not unloaded: the caller reads the ticks and texts after the modal call returns. The
  // source decision is no longer needed and is let go.
  Hide();
  source_.reset();
}

void frmAddLink::cmdCancel_Click() {
  cancelled_ = true;
  Hide();
}

}  // namespace designer
