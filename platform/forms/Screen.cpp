/*
 * Reports the display's size in twips and finds the control and form in use. Sizes are asked of
 * the current window system at each call and the active objects come from the focus and the list
 * of loaded forms, so the mouse pointer is the one value stored here. Each thread works with its
 * own object.
 */
#include "forms/Screen.h"

#include "automation/Error.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Members.h"
#include "forms/WindowSystem.h"

namespace forms {

using automation::Variant;

// Built at the thread's first call and kept until the thread ends, so the reference must not
// outlive the thread.
Screen& TheScreen() {
  thread_local auto screen = std::make_shared<Screen>();
  return *screen;
}

float Screen::TwipsPerPixelX() const { return float(kTwipsPerPixel); }
float Screen::TwipsPerPixelY() const { return float(kTwipsPerPixel); }

float Screen::Width() const {
  auto* ws = CurrentWindowSystem();
  return float((ws ? ws->ScreenWidthPixels() : 1024) * kTwipsPerPixel);
}
float Screen::Height() const {
  auto* ws = CurrentWindowSystem();
  return float((ws ? ws->ScreenHeightPixels() : 768) * kTwipsPerPixel);
}

void Screen::setMousePointer(int16_t v) {
  // 15 and 99 pass, 16 and 98 raise; the check comes first, so a refused value leaves the pointer
  // as it was.
  if (v < 0 || (v > 15 && v != vbCustom)) automation::Raise(automation::errInvalidProperty);
  mousePointer_ = v;
}

Control* Screen::ActiveControl() const { return FocusedControl(); }

Form* Screen::ActiveForm() const {
  // The form of the focused control wins. Without a focus, or with a control that has no parent,
  // the search below decides.
  if (Control* c = FocusedControl())
    if (Form* f = c->Parent()) return f;
  const auto& forms = Form::LoadedForms();
  // Runs from the back of the list: with A, B and a hidden C loaded in that order, B is the
  // answer.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

const automation::MemberTable& Screen::Members() const {
  using automation::CInt;
  static const automation::MemberTable table =
      forms::Members<Screen>()
          .readonly("TwipsPerPixelX", 1, [](Screen& s) { return s.TwipsPerPixelX(); })
          .readonly("TwipsPerPixelY", 2, [](Screen& s) { return s.TwipsPerPixelY(); })
          .readonly("Width", 3, [](Screen& s) { return s.Width(); })
          .readonly("Height", 4, [](Screen& s) { return s.Height(); })
          .prop(
              "MousePointer", 5, [](Screen& s) { return s.MousePointer(); },
              [](Screen& s, const Variant& v) { s.setMousePointer(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
