// The window of one control of the model: a Qt widget that shows the
// control's state and turns what a person does into the control's events.
// The control's geometry and values only ever go from the model to Qt.
#pragma once

#include <array>

#include <functional>
#include <optional>

#include <QObject>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "forms/Control.h"
#include "forms/ControlView.h"
#include "forms/qt/MirrorShared.h"

class QKeyEvent;
class QWindow;
class QMainWindow;
class QMdiArea;
class QPainter;
class QWheelEvent;

namespace forms {
class Form;
class MDIForm;
class UserControl;
}  // namespace forms

namespace forms_qt {

struct KindMirror;

class Mirror : public QObject, public forms::ControlView {
 public:
  // Makes the widget of the control (and of its children) inside parent;
  // a form gets a top-level window.
  Mirror(forms::Control& control, QWidget* parent);
  ~Mirror() override;

  QWidget* Widget() const { return widget_; }
  // The child window of an MDI form that holds the form's widget, or nullptr.
  QMdiSubWindow* SubWindow() const { return subWindow_; }
  // What is shown and hidden for the control: its child window, else its widget.
  QWidget* Frame() const;
  forms::Control* Model() const { return control_; }

  void Sync() override;
  // Shows the entries on the next turn of the event loop, all that were
  // added until then in one step.
  void EntriesAdded() override;
  void ChildAdded(forms::Control& child) override;
  void Focus() override;
  // The caret of a text box's window: QPlainTextEdit::cursorRect for a
  // multi-line box.
  bool CaretPosition(int& x, int& y) const override;
  void Repaint() override;
  void Detach() override;

  // Keys and mouse of the widget, as the model's events.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // For the kinds' own code. Whether the mirror is showing the model's state
  // (what the widget reports then is the model's own doing).
  bool Syncing() const { return syncing_; }
  // Runs tell with syncs held off: what it tells the model does not come
  // back to the widget while the widget reports it.
  void Quietly(const std::function<void()>& tell);
  // The child window that a form's widget lies in, set as the form's kind
  // builds it.
  void SetSubWindow(QMdiSubWindow* sub) { subWindow_ = sub; }
  // The wheel's turn over the widget short of a notch.
  int& WheelTurn() { return wheelTurn_; }

 private:
  void build();
  void syncCommon();
  void syncKind();
  void addChildren();
  QWidget* childParent() const;
  // The wheel over the widget; true when it was used.
  bool wheel(class QWheelEvent* e);
  bool keyPress(class QKeyEvent* e);
  bool mouse(QEvent* event);
  forms::Control* control_;
  const KindMirror* kind_ = nullptr;
  QPointer<QWidget> widget_;
  QPointer<QMdiSubWindow> subWindow_;
  QWidget* parent_;
  bool syncing_ = false;
  bool entriesPending_ = false;
  int wheelTurn_ = 0;  // of the wheel over an up-down, short of a notch
  // The palette syncCommon last gave the widget (its key) and the colours
  // it was made of, text, background and grey text.
  qint64 paletteKey_ = 0;
  std::array<uint32_t, 3> paletteColours_{};
};

// The window of one kind of control, one entry per kind: build makes the
// widget (inside parent) and connects what a person does to the model,
// reached as mirror.Model() (nullptr once it went); sync shows the model's
// state. With keys set, the widget's keys and mouse reach the model's
// events. The hooks left empty take the common way.
struct KindMirror {
  std::function<QWidget*(Mirror& mirror, QWidget* parent)> build;
  std::function<void(forms::Control& control, QWidget& widget)> sync;
  bool keys = false;
  // Places the widget where the model has the control; by default at the
  // control's rectangle, shown as the control is.
  std::function<void(Mirror& mirror, forms::Control& control, QWidget& widget)> place = {};
  // Any event of the widget but the focus coming in, first; nothing leaves
  // it to the common way, else the answer of the event filter.
  std::function<std::optional<bool>(Mirror& mirror, QEvent& event)> event = {};
  // The wheel over the widget, before the common way (the scroll bars of
  // the control).
  std::function<std::optional<bool>(Mirror& mirror, QWheelEvent& wheel)> wheel = {};
  // A key pressed on the widget, with keys set: the whole of its way.
  std::function<bool(Mirror& mirror, QKeyEvent& key)> key = {};
  // A key pressed on the widget after the model's KeyDown kept it: in place
  // of the model's KeyPress with the key's character; the answer of the
  // event filter. Only with keys set.
  std::function<bool(Mirror& mirror, QKeyEvent& key, int16_t code)> press = {};
  // A form's window: whether it shows is the model's Show, not Visible.
  bool window = false;
  // The mouse over the widget reaches the model's events (with keys set);
  // a button let go over it is a Click unless clicks is false.
  bool mouse = true;
  bool clicks = true;
};

// The main window of a shown MDI form and the MDI area in its centre. The
// controls of an MDI form (its command bars, its progress bar) get the main
// window as their parent widget, so their mirrors can place themselves in
// its menu bar, tool bars, docks and status bar.
QMainWindow* MainWindowOf(const forms::MDIForm& form);
QMdiArea* MdiAreaOf(const forms::MDIForm& form);
// The child window that shows an MDI child form, or nullptr.
QMdiSubWindow* SubWindowOf(const forms::Form& form);
// The window a dialog that names no owner belongs to: the modal window in
// front, else the active window, else the window of the model's active form;
// nullptr when none shows.
QWidget* FrontWindow();
// Makes the top-level window a dialog of owner's window (none with nullptr)
// before it shows: the window system keeps it above that window, and a
// dialog opens centred over it. The owner does not own it: a dialog on the
// stack stays the caller's to end.
void BelongTo(QWidget& window, QWidget* owner);
// The window of another program that a dialog opened now belongs to (the
// forms::ForeignOwner that holds, on X11), or nullptr: none holds, or one of
// this program's modal windows is in front.
QWindow* ForeignFront();
// Makes the top-level window a dialog of the window in front before it
// shows: the other program's window of ForeignFront when there is one, else
// usual (as BelongTo does).
void BelongToFront(QWidget& window, QWidget* usual);

// Draws a user control's surface on its widget; Install() sets
// PaintUserControl. Without one the widget shows the control's background
// colour.
using UserControlPainter = std::function<void(forms::UserControl&, QPainter&)>;
void SetUserControlPainter(UserControlPainter painter);
const UserControlPainter& CurrentUserControlPainter();

}  // namespace forms_qt
