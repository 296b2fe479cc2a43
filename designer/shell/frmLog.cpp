#include "shell/frmLog.h"

#include <algorithm>

#include "forms/CommandBars.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// Docks the pane: its caption and its band's, and the band's tool hosts it.
void Dock(forms::CommandBars& bars, forms::Form& pane, const char* band, const char* tool, int32_t caption) {
  const std::string text = resources::LoadResString(caption);
  pane.setCaption(text);
  forms::Band& b = bars.Bands(band);
  b.setCaption(text);
  b.Tools().Item(tool).setCustom(std::static_pointer_cast<forms::Control>(pane.shared_from_this()));
}

void Undock(forms::CommandBars& bars, const char* band, const char* tool) {
  bars.Bands(band).Tools().Item(tool).setCustom(nullptr);
}

}  // namespace

frmLog::frmLog(forms::CommandBars& bars) : bars_(bars) {
  txtLog = Add<forms::TextBox>("txtLog");
  txtLog->setMultiLine(true);
  txtLog->setScrollBars(3);
  // The view root writes the log; typing changes nothing.
  txtLog->KeyPress.connect([](int16_t& keyAscii) { keyAscii = 0; });
}

void frmLog::Form_Load() {
  Dock(bars_, *this, "barLog", "frmLog", 19);
  Form::Form_Load();
}

void frmLog::Form_Resize() {
  txtLog->Move(0, 0, ScaleWidth(), ScaleHeight());
  Form::Form_Resize();
}

void frmLog::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  if (!cancel) Undock(bars_, "barLog", "frmLog");
}

frmCLValues::frmCLValues(forms::CommandBars& bars) : bars_(bars) {
  cboCL = Add<forms::ComboBox>("cboCL");
  lstCLItems = Add<forms::ListBox>("lstCLItems");
  // The list takes the height the pane gives it, not whole rows only.
  lstCLItems->setIntegralHeight(false);
}

void frmCLValues::Form_Load() {
  Dock(bars_, *this, "barCLValues", "frmCLValues", 26);
  Form::Form_Load();
}

void frmCLValues::Form_Resize() {
  cboCL->Move(0, 0, ScaleWidth());
  // The list reaches 50 below the window's edge; a pane lower than the
  // combo box leaves it no height rather than a negative one.
  lstCLItems->Move(0, cboCL->Top() + cboCL->Height() + 50, ScaleWidth(),
                   std::max(0.0f, ScaleHeight() - cboCL->Height()));
  Form::Form_Resize();
}

void frmCLValues::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  if (!cancel) Undock(bars_, "barCLValues", "frmCLValues");
}

}  // namespace designer
