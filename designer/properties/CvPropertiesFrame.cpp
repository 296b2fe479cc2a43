// The window's frame: showing and hiding it, its tabs, the keys forwarded
// from the canvas, the value editor following the list's scrolling, and the
// timer's tick.
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/MessageHook.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "properties/CvProperties.h"
#include "properties/PropertyRows.h"

namespace designer {

namespace {

// Runs the property window from opening to closing, with mTab_Click as the hub that Show and
// ShowTab lead into. That method saves the tab being left, arranges the controls of the one
// entered and records it in mintLastTab, which the next click reads to know what to save. Scroll
// messages reach the value editor through GTMsgHook1_Message, and keys go to whichever editor is
// visible. Work is cut into small guarded steps, so a return inside one ends that step and not the
// whole method.
constexpr const char* kBand = "barProperties";
constexpr const char* kFormatBand = "barFormat";
constexpr const char* kTool = "frmProperties";

std::string Src(const char* name) { return std::string("CvProperties.") + name; }

// Error 5 is passed over without a report; any other is reported.
template <class F>
void TabStep(F&& f) {
  // A failure caught here ends only this step, and mTab_Click goes on to its next one. The Error
  // handler comes first because only that type carries the number to test; other standard
  // exceptions are wrapped as error 51 to be reported the same way.
  try {
    f();
  } catch (const automation::Error& e) {
    if (e.Number() != 5) ReportError(e, "CvProperties.mTab_Click");
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), "CvProperties.mTab_Click");
  }
}

}  // namespace

void CvProperties::Show() {
  const std::string source = Src("Show");
  // Set before anything is drawn, because ClearTreeView in CvPropertiesOptions.cpp does nothing
  // while this flag is false.
  mblnShown = true;
  Trap(source, [&] { frmProperties_->Show(); });
  Trap(source, [&] { host_.ShowToolBar(kBand); });
  Trap(source, [&] {
    if (SelectedDecision()) mTab_Click();
  });
}

void CvProperties::Hide() {
  const std::string source = Src("Hide");
  mblnShown = false;
  Trap(source, [&] { frmProperties_->Hide(); });
  Trap(source, [&] { host_.HideToolBar(kBand); });
  // The Format band is shown separately, by the heading tab and the heading's focus, so hiding the
  // properties band does not cover it.
  Trap(source, [&] { host_.HideToolBar(kFormatBand); });
}

// The form's own state is tested first and can only rule visibility out. Without command bars it
// decides alone; with them the band must also be up and its tool must hold this very form.
bool CvProperties::Visible() const {
  if (!frmProperties_ || !frmProperties_->Loaded() || !frmProperties_->Visible()) return false;
  forms::CommandBars* bars = host_.Bars();
  if (!bars) return true;
  // Docked, the window shows while its band is up and hosts it.
  forms::Band* band = bars->FindBand(kBand);
  return band && band->Visible() && band->Tools().Item(kTool).Custom() == frmProperties_;
}

void CvProperties::Resize(int32_t width, int32_t height) {
  Trap(Src("Resize"), [&] {
    // A zero in either dimension means "lay out again at the present size": 300 by 0 calls the
    // form's Resize, while 300 by 400 moves it to that size with its left and top kept.
    if (width == 0 || height == 0) frmProperties_->Resize();
    else frmProperties_->Move(frmProperties_->Left(), frmProperties_->Top(), float(width), float(height));
  });
}

void CvProperties::VScrollChange() {
  const std::string source = Src("VScrollChange");
  Trap(source, [&] {
    std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
    // A selected row above the first visible one has no place for the editor. With TopIndex 6 and
    // the selected row at 4 the editor is hidden; with the selected row at 6 it stays.
    if (selected && mlvwProp->TopIndex() > selected->Index()) maeeEdit->setVisible(false);
  });
  Trap(source, [&] { txtSpace->setVisible(false); });
  Trap(source, [&] {
    std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
    if (!maeeEdit->Visible() || !selected) return;
    // The row's top is added to the list's, giving the coordinate the editor is placed by: a list
    // at 100 and a row at 240 put it at 395. It is worked out afresh on each call because
    // scrolling changes the row's top.
    const float top = mlvwProp->Top() + selected->Top() + 55;
    maeeEdit->setTop(top);
    txtSpace->setTop(top);
    maeeEdit->Refresh();
  });
}

void CvProperties::GTMsgHook1_Message(int32_t message, int32_t wParam) {
  // For a scroll message the low word of wParam is the scroll code and the high word can carry the
  // thumb position, hence the mask: 0x00120005 gives 5, SB_THUMBTRACK. Dragging the thumb or
  // scrolling sideways hides the editor; other vertical scrolling moves it along with its row.
  if (message == forms::WM_HSCROLL || (message == forms::WM_VSCROLL && (wParam & 0xFFFF) == forms::SB_THUMBTRACK)) {
    HideEditor();
  } else if (message == forms::WM_VSCROLL) {
    VScrollChange();
  }
}

void CvProperties::ShowTab(int16_t tab) {
  PassOver("a tab strip not built yet shows its first tab", [&] {
    // Callers count tabs from 1 and the strip counts from 0, so 2 becomes setTab(1). A number
    // outside 1 to 3 leaves the strip alone, and the click below then lays out the tab it already
    // shows.
    if (tab >= 1 && tab <= 3) mTab->setTab(int16_t(tab - 1));
  });
  PassOver("a tab not built yet has no frame to show", [&] { mTab_Click(); });
}

void CvProperties::mTab_Click() {
  const int16_t next = int16_t(mTab->Tab() + 1);
  // Both saves come before any control is hidden or refilled. The properties tab is saved only
  // when another tab is entered, the heading even when its own tab is clicked again, unless
  // mblnLoading says the window is still being filled.
  if (mintLastTab == 1 && next != 1) TabStep([&] { SaveCurrProperty(); });
  if (mintLastTab == 2 && !mblnLoading) TabStep([&] { SaveHeading(); });
  const bool windowVisible = frmProperties_->Visible();
  const bool none = !SelectedDecision();
  forms::MessageHook& hook = *frmProperties_->GTMsgHook1;
  const auto hide = [](std::initializer_list<forms::Control*> controls) {
    for (forms::Control* c : controls) c->setVisible(false);
  };
  switch (next) {
    case 1:
      TabStep([&] { host_.HideToolBar(kFormatBand); });
      TabStep([&] { hide({mrtbHeading.get(), mcmdApply.get(), mtvwOptions.get(), mcmdAdd.get(), mcmdRemove.get()}); });
      TabStep([&] {
        if (windowVisible) hook.setHookEnabled(false);
      });
      TabStep([&] { mlvwProp->ZOrder(0); });
      if (none) {
        TabStep([&] { mlvwProp->setVisible(false); });
        // With no decision selected the tab ends here, so the bars are not laid out again and
        // mintLastTab keeps its earlier value. The other two tabs return in the same way.
        return;
      }
      TabStep([&] {
        mlvwProp->setVisible(true);
        // Rows count from 1, and ItemSelect below is given this number, so it has to be raised to
        // 1 first.
        if (mintCurrentRow < 1) mintCurrentRow = 1;
      });
      TabStep([&] {
        std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
        if (!selected) return;
        // The build row gets its second column blanked instead of having that text copied into the
        // editor.
        if (selected->Tag() == std::to_string(rowBuild)) selected->setSubItems(1, "");
        else maeeEdit->setText(selected->SubItems(1));
      });
      TabStep([&] { ItemSelect(mintCurrentRow); });
      TabStep([&] { txtSpace->setVisible(false); });
      break;
    case 2:
      TabStep([&] {
        hide({mlvwProp.get(), maeeEdit.get(), txtSpace.get(), mtvwOptions.get(), mcmdAdd.get(), mcmdRemove.get()});
      });
      TabStep([&] {
        if (windowVisible) hook.setHookEnabled(false);
      });
      TabStep([&] { mrtbHeading->ZOrder(0); });
      if (none) {
        TabStep([&] { hide({mrtbHeading.get(), mcmdApply.get()}); });
        return;
      }
      TabStep([&] {
        mrtbHeading->setVisible(true);
        if (mrtbHeading->Visible() && windowVisible) mrtbHeading->SetFocus();
      });
      TabStep([&] {
        mrtbHeading->setSelStart(0);
        mrtbHeading->setSelLength(int32_t(mrtbHeading->Text().size()));
      });
      TabStep([&] { host_.ShowToolBar(kFormatBand); });
      break;
    // Takes tab 3 and any other number, so some page is always arranged.
    default:
      TabStep([&] { host_.HideToolBar(kFormatBand); });
      TabStep([&] { hide({mlvwProp.get(), mcmdApply.get(), maeeEdit.get(), mrtbHeading.get()}); });
      TabStep([&] {
        if (windowVisible) hook.setHookEnabled(false);
      });
      TabStep([&] { mtvwOptions->ZOrder(0); });
      if (none) {
        TabStep([&] { hide({mtvwOptions.get(), mcmdAdd.get(), mcmdRemove.get()}); });
        return;
      }
      TabStep([&] {
        mtvwOptions->setVisible(true);
        mcmdAdd->setVisible(true);
        mcmdRemove->setVisible(true);
        if (mtvwOptions->Visible() && windowVisible) mtvwOptions->SetFocus();
      });
      break;
  }
  // Runs after the bands have been shown or hidden above, so the layout takes in the final set.
  TabStep([&] {
    if (forms::CommandBars* bars = host_.Bars()) bars->RecalcLayout();
  });
  mintLastTab = next;
}

void CvProperties::mTab_BeforeClick(int16_t& cancel) {
  PassOver("without the control wizard the tab changes", [&] {
    if (!IsBuilderRunning(true)) return;
    forms::DoEvents();
    // Reached only once IsBuilderRunning has returned true. If that call throws, cancel keeps the
    // caller's value.
    cancel = 1;
  });
}

void CvProperties::mTab_MouseDown() {
  PassOver("without the control wizard there is no window to bring up", [&] {
    if (IsBuilderRunning(true)) forms::DoEvents();
  });
}

void CvProperties::mTab_KeyDown(int16_t& keyCode, int16_t shift) {
  Trap(Src("mTab_KeyDown"), [&] {
    if (mlvwProp->Visible()) {
      // 38 and 40 are the up and down arrow keys. From row 4 they ask for row 3 and row 5.
      if (keyCode == 38) ItemSelect(int16_t(mintCurrentRow - 1));
      if (keyCode == 40) ItemSelect(int16_t(mintCurrentRow + 1));
      mlvwProp->SetFocus();
    } else if (mtvwOptions->Visible()) {
      mtvwOptions_KeyDown(keyCode, shift);
    } else if (mrtbHeading->Visible()) {
      mrtbHeading_KeyDown(keyCode, shift);
    }
  });
}

// The visible editor takes the key, the heading before the value editor; with neither visible the
// key is left untouched. keyCode is passed by reference, so the handler can change it for the
// caller.
void CvProperties::KeyDown(int16_t& keyCode, int16_t shift) {
  if (mrtbHeading->Visible()) mrtbHeading_KeyDown(keyCode, shift);
  else if (maeeEdit->Visible()) maeeEdit_KeyDown(keyCode, shift);
}

void CvProperties::ICcrpTimerNotify_Timer() {
  const std::string source = "CvProperties.ICcrpTimerNotify";
  bool running = false;
  Trap(source, [&] { running = IsBuilderRunning(true); });
  // The timer stays enabled on this path, so a later tick tries again once the wizard has closed.
  if (running) return;
  Trap(source, [&] { ItemSelect(mintCurrentRow); });
  Trap(source, [&] { mTimer->setEnabled(false); });
  Trap(source, [&] {
    if (maeeEdit->Visible()) maeeEdit->SetFocus();
  });
  // Cleared last, after the row is selected and the timer stopped. From here on mTab_Click saves
  // the heading again when tab 2 is left.
  mblnLoading = false;
}

}  // namespace designer
