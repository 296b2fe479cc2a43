/*
 * Builds a form around one multi-line text box and filters its keys in two stages: KeyDown decides
 * by key code, then KeyPress drops characters.
 */
#include "compile/frmViewer.h"

#include "forms/Clipboard.h"
#include "forms/FormLayout.h"
#include "model/ErrorReporter.h"

namespace designer {

namespace {
constexpr int16_t kKeyC = 67, kCtrl = 2;
}

frmViewer::frmViewer() {
  setName("frmViewer");
  setVisible(false);
  setClientSize(9000, 6000);
  Text1 = Place<forms::TextBox>(*this, "Text1", 0, 0, 8900, 5600);
  Text1->setMultiLine(true);
  Text1->setScrollBars(3);
  Text1->KeyDown.connect([this](int16_t& keyCode, int16_t shift) { Text1_KeyDown(keyCode, shift); });
  Text1->KeyPress.connect([this](int16_t& keyAscii) { Text1_KeyPress(keyAscii); });
}

void frmViewer::Form_Resize() {
  Trap("frmViewer.Form_Resize", [&] {
    // Text1 is still null while the constructor sets the client size. The limits keep the box's
    // size positive: a form 101 wide gives a box 1 wide.
    if (Text1 && Width() > 100 && Height() > 400) Text1->Move(0, 0, Width() - 100, Height() - 400);
  });
  forms::Form::Form_Resize();
}

void frmViewer::Text1_KeyDown(int16_t& keyCode, int16_t shift) {
  switch (keyCode) {
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: return;
    default: break;
  }
  // The bit test also accepts Ctrl together with Shift.
  if (keyCode == kKeyC && (shift & kCtrl)) {
    Trap("frmViewer.Text1_KeyDown", [&] {
      forms::Clipboard::Clear();
      forms::Clipboard::SetText(Text1->SelText());
    });
  }
  // Ctrl+C arrives here too, so its code is cleared after the copy.
  keyCode = 0;
}

}  // namespace designer
