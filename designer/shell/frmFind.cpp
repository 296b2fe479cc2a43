/*
 * Lays out the Find pane, keeps its buttons in step with the text boxes and docks it in its band.
 * The constructor builds the controls with fixed captions; the load replaces these from the string
 * table, puts the form into the band's tool and starts a timer that moves the focus once. The
 * unload stops the timer and takes the form out again. The command bars are held by reference and
 * must outlive the pane.
 */
#include "shell/frmFind.h"

#include "forms/CommandBars.h"
#include "forms/FormLayout.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// A combo box of this style lets the user pick from the list but not type.
constexpr int16_t kDropDownList = 2;

void SelectAll(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.Text().size()));
}

}  // namespace

frmFind::frmFind(forms::CommandBars& bars) : bars_(bars) {
  setName("frmFind");
  setBorderStyle(0);
  setClientSize(5190, 2400);
  // The controls keep their places: the pane shows them all.
  setMinClientSize(5190, 2400);
  // Each row gives left, top, width and height. The furthest edges are 3720 + 1365 = 5085 and 1965
  // + 315 = 2280, within the 5190 by 2400 set above; a control placed beyond that needs both sizes
  // raised.
  PlaceAll(*this, {
                      {lblFind, "lblFind", 75, 195, 855, 255},
                      {txtFind, "txtFind", 960, 195, 2640, 285},
                      {lblReplace, "lblReplace", 75, 540, 855, 255},
                      {txtReplace, "txtReplace", 960, 540, 2640, 285},
                      {lblDirection, "lblDirection", 75, 870, 855, 255},
                      {cboSearch, "cboSearch", 960, 870, 2655, 315},
                      {lblArea, "lblArea", 75, 1200, 855, 255},
                      {cboArea, "cboArea", 960, 1200, 2655, 315},
                      {chkWhole, "chkWhole", 930, 1575, 2655, 315},
                      {chkMatchCase, "chkMatchCase", 930, 1965, 2655, 315},
                      {cmdFindNext, "cmdFindNext", 3720, 120, 1365, 375},
                      {cmdCancel, "cmdCancel", 3720, 600, 1365, 375},
                      {cmdReplace, "cmdReplace", 3720, 1080, 1365, 375},
                      {cmdReplaceAll, "cmdReplaceAll", 3720, 1560, 1365, 375},
                  });
  cboSearch->setStyle(kDropDownList);
  cboArea->setStyle(kDropDownList);
  // The tab order runs from 0 to 9 in the order of this list, fields before buttons.
  int16_t tab = 0;
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           txtFind.get(), txtReplace.get(), cboSearch.get(), cboArea.get(), chkWhole.get(), chkMatchCase.get(),
           cmdFindNext.get(), cmdCancel.get(), cmdReplace.get(), cmdReplaceAll.get()})
    c->setTabIndex(tab++);
  lblFind->setCaption("Find:");
  lblReplace->setCaption("Replace:");
  lblDirection->setCaption("Direction:");
  lblArea->setCaption("Area:");
  // The boxes start empty, so the buttons start disabled; the Change handlers below switch them
  // from then on.
  cmdFindNext->setEnabled(false);
  cmdReplace->setEnabled(false);
  cmdReplaceAll->setEnabled(false);
  Timer1 = Add<forms::Timer>("Timer1");
  Timer1->setInterval(50);
  Timer1->setEnabled(false);
  Timer1->TimerEvent.connect([this] { Timer1_Timer(); });
  txtFind->Change.connect([this] { cmdFindNext->setEnabled(!txtFind->Text().empty()); });
  txtReplace->Change.connect([this] {
    const bool on = !txtReplace->Text().empty();
    cmdReplace->setEnabled(on);
    cmdReplaceAll->setEnabled(on);
  });
  txtFind->GotFocus.connect([this] { SelectAll(*txtFind); });
  txtReplace->GotFocus.connect([this] { SelectAll(*txtReplace); });
}

void frmFind::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(13200));
  // Two strings serve twice: 13200 is the title and the find label, 13202 the replace label and
  // button. A change to either shows in both places.
  lblFind->setCaption(LoadResString(13200));
  lblReplace->setCaption(LoadResString(13202));
  lblDirection->setCaption(LoadResString(13204));
  lblArea->setCaption(LoadResString(13205));
  chkWhole->setCaption(LoadResString(13206));
  chkMatchCase->setCaption(LoadResString(13207));
  cmdFindNext->setCaption(LoadResString(13201));
  cmdCancel->setCaption(LoadResString(13001));
  cmdReplace->setCaption(LoadResString(13202));
  cmdReplaceAll->setCaption(LoadResString(13203));
  // shared_from_this needs a shared_ptr that already owns the form, so docking has to wait for the
  // load and cannot move into the constructor.
  bars_.Bands("barFind").Tools().Item("frmFind").setCustom(
      std::static_pointer_cast<forms::Control>(shared_from_this()));
  Timer1->setEnabled(true);
  Form::Form_Load();
}

void frmFind::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  // A cancelled unload leaves the pane docked and its timer untouched.
  if (cancel) return;
  Timer1->setEnabled(false);
  // FindBand may give null, in which case there is nothing to undock.
  if (forms::Band* band = bars_.FindBand("barFind")) band->Tools().Item("frmFind").setCustom(nullptr);
}

void frmFind::Timer1_Timer() {
  if (Visible()) UserActivate();
  if (txtFind->Visible()) {
    SelectAll(*txtFind);
    txtFind->SetFocus();
  }
  // Makes the timer fire once per start; whoever wants the focus moved again must enable it again.
  Timer1->setEnabled(false);
}

}  // namespace designer
