// The window of one control of the model: a Qt widget that shows the
// control's state and turns what a person does into the control's events.
// The control's geometry and values only ever go from the model to Qt.
#pragma once

#include <functional>

#include <QObject>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "forms/Control.h"
#include "forms/ControlView.h"

class QComboBox;
class QMainWindow;
class QMdiArea;
class QListWidget;
class QPainter;

namespace forms {
class ComboBox;
class Form;
class ListBox;
class MDIForm;
class UserControl;
}  // namespace forms

namespace forms_qt {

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

 private:
  void build();
  void syncCommon();
  void syncKind();
  void syncSurface(forms::UserControl& u, QWidget& w);
  void syncSubWindow(forms::Form& f, QMdiSubWindow& sub);
  void syncActiveChild(forms::MDIForm& m);
  template <class Entries, class View>
  bool syncEntries(const Entries& m, View& q);
  void syncListBox(const forms::ListBox& l, QListWidget& q);
  void syncComboBox(const forms::ComboBox& c, QComboBox& q);
  void addChildren();
  QWidget* childParent() const;
  void dialogKey(int16_t code, int16_t shift);
  bool textBoxKey(class QKeyEvent* e);
  bool richTextKey(class QKeyEvent* e);
  // The wheel over the widget; true when it was used.
  bool wheel(class QWheelEvent* e);
  bool listKey(forms::ListBox& l, class QKeyEvent* e);
  forms::Control* control_;
  QPointer<QWidget> widget_;
  QPointer<QMdiSubWindow> subWindow_;
  QWidget* parent_;
  bool syncing_ = false;
  bool input_ = false;  // keys and mouse of the widget go to the model
  bool entriesPending_ = false;
  int wheelTurn_ = 0;  // of the wheel over an up-down, short of a notch
  // What the widget of a list box or combo box shows of the model's entries,
  // so that a sync adds only the entries added at the end since the last one
  // and reads the rest again only when the model's revisions moved.
  struct ShownEntries {
    int32_t count = -1;  // -1 until the widget shows entries
    uint64_t revision = 0, selection = 0;
    int32_t top = -1, current = -1;
  } shown_;
};

// The window of a kind of control made outside the mirror's own list:
// build makes the widget (inside parent) and connects what a person does
// to the model, reached as mirror.Model() (nullptr once it went); sync shows
// the model's state. With keys set, the widget's keys reach the model's
// KeyDown, KeyPress and KeyUp.
struct KindMirror {
  std::function<QWidget*(Mirror& mirror, QWidget* parent)> build;
  std::function<void(forms::Control& control, QWidget& widget)> sync;
  bool keys = false;
};
// The kinds of the common controls (tree and list views, folder list, image
// list); nullptr for any other control.
const KindMirror* CommonControlMirror(const forms::Control& control);
// The kind of the grid (FlexGrid), or nullptr for any other control.
const KindMirror* FlexGridMirror(const forms::Control& control);

// The widget that shows a control, or nullptr while it is not shown.
QWidget* WidgetOf(const forms::Control& control);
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

// Draws a user control's surface on its widget; Install() sets
// PaintUserControl. Without one the widget shows the control's background
// colour.
using UserControlPainter = std::function<void(forms::UserControl&, QPainter&)>;
void SetUserControlPainter(UserControlPainter painter);
const UserControlPainter& CurrentUserControlPainter();

}  // namespace forms_qt
