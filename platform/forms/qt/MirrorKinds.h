// The kinds of control the mirror shows, one entry each, in files by family
// (MirrorForms, MirrorText, MirrorButtons, MirrorLists, MirrorRanges,
// MirrorDrawn, CommonControls, FlexGridMirror), and what the entries share.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QWidget>

#include "forms/Control.h"
#include "forms/qt/Mirror.h"

class QKeyEvent;
class QWheelEvent;

namespace forms {
class Form;
class UpDown;
}  // namespace forms

namespace forms_qt {

// A kind and the controls it shows. The table is tried in order and the
// first entry that matches shows the control.
struct KindEntry {
  bool (*matches)(const forms::Control& control);
  KindMirror kind;
};
using KindTable = std::vector<KindEntry>;

template <class T>
bool Is(const forms::Control& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}

// The families, in the order they are tried.
KindTable CommonControlKinds();  // toolbar, entry box, tree and list views, folder list, image list
KindTable FlexGridKinds();
KindTable FormKinds();    // MDI form, MDI child form, form
KindTable TextKinds();    // label, text box, rich text box
KindTable ButtonKinds();  // command button, check box, option button, frame
KindTable ListKinds();    // list box, combo box
KindTable RangeKinds();   // progress bar, scroll bars, slider, tab strip, up-down
KindTable DrawnKinds();   // line, shape, image, picture box, user control
KindTable OtherKinds();   // command bars, timer, and last one for any other control

// The kind that shows control; never fails, as the last one takes any.
const KindMirror& KindOf(const forms::Control& control);

inline QString Qs(const std::string& s) { return QString::fromStdString(s); }
QColor ToQColor(forms::OleColor c);
// The sync of a kind that shows nothing of the model but its common state.
void Repaint(forms::Control& control, QWidget& widget);
// The platform's key code of a Qt key, 0 for keys it has none for.
int16_t KeyCodeOf(int key);
// Whether a key's text is a character to type: its first code point is
// printable, also when it takes two UTF-16 units (an emoji).
bool Printable(const QString& text);
// Tab moves the focus, except on a control that is no tab stop in a form
// where no other control is one: that control takes the key itself.
bool KeepsTab(const forms::Control& control);
// Tab or Shift+Tab.
bool IsTabKey(const QKeyEvent& e);
// The model's KeyPress with the key's character, when it has one below 256
// and the control is still there.
void PressCharacter(Mirror& mirror, const QKeyEvent& e);
// A widget that a command bar's tool hosts: the bar lays it out, so the
// model's place and size of the control are not its geometry.
bool IsHosted(const QWidget& w);
// Steps the up-down by the wheel: a notch steps the number as a click on an
// arrow; a fine-grained wheel steps once its turns add up to a notch.
bool WheelSteps(Mirror& mirror, forms::UpDown& upDown, QWheelEvent& e);

// Whether a widget shows that it holds the focus: once the keyboard has moved
// the focus in its window, as the platform shows focus only then.
bool ShowsFocus(const QWidget& w);
// The focus frame of a widget that holds the focus: a dotted rectangle in
// the text colour, inset pixels inside the edge of the surface it draws on.
void DrawFocusFrame(const QWidget& w, QWidget& surface, int inset);

// A Qt widget that draws the focus frame over itself while it holds the
// focus; a scrolled one (a list) draws it round its viewport.
template <class Base>
class FocusFramed : public Base {
 public:
  template <class... A>
  FocusFramed(QWidget* parent, int inset, A&&... args) : Base(parent, std::forward<A>(args)...), inset_(inset) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    Base::paintEvent(e);
    DrawFocusFrame(*this, surface(), inset_);
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    surface().update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    surface().update();
  }
  QWidget& surface() {
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>) return *this->viewport();
    else return *this;
  }

 private:
  int inset_;
};

// What the windows of forms share, whatever Qt class they are.
class FormHost {
 public:
  virtual ~FormHost() = default;
  forms::Form* form() const { return form_; }
  void forget() { form_ = nullptr; }

 protected:
  explicit FormHost(forms::Form* form) : form_(form) {}
  forms::Form* form_;
};

}  // namespace forms_qt
