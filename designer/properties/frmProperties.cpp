/*
 * Lays out the properties window and docks it in the main window's bars. The constructor places
 * the controls at their design positions, the load fills in the captions and hangs the window into
 * its tool, each resize derives positions from the client size, and the unload empties the tool
 * again. With a row selected, resize also decides whether the list's rows fit and turns the scroll
 * hook, which the load points at the list, on or off to match.
 */
#include "properties/frmProperties.h"

#include <cmath>

#include "forms/CommandBars.h"
#include "forms/FormLayout.h"
#include "inputcontrols/Guards.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kBand = "barProperties";
constexpr const char* kTool = "frmProperties";
constexpr int32_t kCaption = 11;
constexpr int32_t kTabCaptions[] = {11300, 11301, 11302};
constexpr int32_t kApply = 13009, kAdd = 13002, kRemove = 13003;

}  // namespace

frmProperties::frmProperties(forms::CommandBars* bars) : bars_(bars) {
  setName("frmProperties");
  PlaceAll(*this, {
                      {TabStrip1, "TabStrip1", 75, 75, 3975, 4815},
                      {lvwProp, "lvwProp", 200, 470, 3615, 4215},
                  });
  TabStrip1->setTabs(3);
  lvwProp->setView(forms::lvwReport);
  lvwProp->ColumnHeaders().Add(0, "", "Property", 1767);
  lvwProp->ColumnHeaders().Add(0, "", "Value", 1767);
  PlaceAll(*this, {
                      {txtSpace, "txtSpace", 0, 0, 495, 285},
                      {aeeEdit, "aeeEdit", 0, 0, 1800, 240},
                      {rtbHeading, "rtbHeading", 210, 465, 3615, 4215},
                      {tvwOptions, "tvwOptions", 200, 470, 3615, 4215},
                      {cmdApply, "cmdApply", 0, 0, 840, 360},
                      {cmdAdd, "cmdAdd", 0, 0, 1215, 375},
                      {cmdRemove, "cmdRemove", 0, 0, 1215, 375},
                  });
  txtSpace->setTabStop(false);
  aeeEdit->setAllowTyping(false);
  aeeEdit->setSorted(true);
  aeeEdit->setVisible(false);
  cmdApply->setVisible(false);
  GTMsgHook1 = Add<forms::MessageHook>("GTMsgHook1");
  tmrTick = Add<forms::Timer>("tmrTick");
  tmrTick->setInterval(1);
  tmrTick->setEnabled(false);
  setClientSize(4125, 4890);
  // The pane keeps the design width, which shows the row captions whole, and
  // the tab strip with the list's headers and three rows.
  setMinClientSize(4125, 655 + forms::ListView::kHeaderHeight + 3 * forms::ListView::kRowHeight);
}

void frmProperties::Form_Load() {
  const std::string caption = resources::LoadResString(kCaption);
  setCaption(caption);
  for (int16_t i = 0; i < 3; ++i) TabStrip1->setTabCaption(i, resources::LoadResString(kTabCaptions[i]));
  GTMsgHook1->WatchScroll(*lvwProp);
  if (bars_) {
    forms::Band& band = bars_->Bands(kBand);
    band.setCaption(caption);
    // shared_from_this needs a shared_ptr that already owns the window, so the docking is done at
    // load and cannot move to the constructor.
    band.Tools().Item(kTool).setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
  }
  cmdApply->setCaption(resources::LoadResString(kApply));
  cmdAdd->setCaption(resources::LoadResString(kAdd));
  cmdRemove->setCaption(resources::LoadResString(kRemove));
  Form::Form_Load();
}

void frmProperties::Form_Resize() {
  // Moving controls or refreshing below may raise another resize; the flag makes such a nested
  // call return at once.
  if (mblnResizing) return;
  pagewell::BusyFlag resizing(mblnResizing);
  const float W = ScaleWidth(), H = ScaleHeight();
  aeeEdit->setVisible(false);
  txtSpace->setVisible(false);
  // A size is applied only when positive, otherwise the strip keeps its last one: a W of 100
  // leaves its width as it was.
  if (W - 150 > 0 && H - 150 > 0) TabStrip1->Move(TabStrip1->Left(), TabStrip1->Top(), W - 150, H - 150);
  if (W - 425 > 0 && H - 655 > 0) {
    const bool listVisible = lvwProp->Visible();
    lvwProp->setVisible(false);
    std::shared_ptr<forms::ListItem> selected = lvwProp->SelectedItem();
    if (!selected) {
      lvwProp->Move(lvwProp->Left(), lvwProp->Top(), W - 425, H - 655);
    } else {
      // The rows with the list's header and frame.
      const float rows = selected->Height() * float(lvwProp->ListItems().Count()) + forms::ListView::ReportChrome();
      // Every row is taken to be as high as the selected one. An exact fit counts as fitting, and
      // the list then ends below its last row instead of filling the pane.
      if (H - 655 < rows) {
        mblnPropListScrollBar = true;
        GTMsgHook1->setHookEnabled(true);
        lvwProp->Move(lvwProp->Left(), lvwProp->Top(), W - 425, H - 655);
      } else {
        mblnPropListScrollBar = false;
        GTMsgHook1->setHookEnabled(false);
        lvwProp->Move(lvwProp->Left(), lvwProp->Top(), W - 425, rows);
      }
      lvwProp->setVisible(listVisible);
    }
    cmdApply->Move((W - cmdApply->Width()) / 2, H - cmdApply->Height() - 210);
    // The guard above covers only H - 655, so H - 755 can still be negative: an H of 700 gives
    // -55, which fabs turns into a height of 55.
    rtbHeading->Move(rtbHeading->Left(), rtbHeading->Top(), std::fabs(W - 425), std::fabs(H - 755));
    cmdAdd->Move(W / 2 - cmdAdd->Width() - 50, H - cmdAdd->Height() - 210);
    cmdRemove->Move(W / 2 + 100, H - cmdRemove->Height() - 210);
    tvwOptions->Move(tvwOptions->Left(), tvwOptions->Top(), std::fabs(W - 425), std::fabs(H - cmdAdd->Height() - 755));
  }
  // Two columns of half the width less 40 leave 80 of the list free; in a list narrower than 80
  // they stop at zero.
  const float column = std::max(0.0f, lvwProp->Width() / 2 - 40);
  for (const auto& c : lvwProp->ColumnHeaders().All()) c->setWidth(column);
  Refresh();
  Form::Form_Resize();
}

void frmProperties::Form_Unload(int16_t& cancel) {
  // The base may set cancel, so it runs first: a cancelled unload must leave the window hooked and
  // docked.
  Form::Form_Unload(cancel);
  if (cancel) return;
  GTMsgHook1->setHookEnabled(false);
  if (bars_)
    if (forms::Band* band = bars_->FindBand(kBand))
      PassOver("a band without the tool hosts nothing", [&] { band->Tools().Item(kTool).setCustom(nullptr); });
}

}  // namespace designer
