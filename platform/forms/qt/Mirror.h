// The window of one control of the model: a Qt widget that shows the
// control's state and turns what a person does into the control's events.
// The control's geometry and values only ever go from the model to Qt.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "forms/Control.h"
#include "forms/ControlView.h"

class QComboBox;
class QListWidget;
class QPainter;

namespace forms {
class ComboBox;
class Form;
class ListBox;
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
  forms::Control* Model() const { return control_; }

  void Sync() override;
  // Shows the entries on the next turn of the event loop, all that were
  // added until then in one step.
  void EntriesAdded() override;
  void ChildAdded(forms::Control& child) override;
  void Focus() override;
  void Repaint() override;
  void Detach() override;

  // Keys and mouse of the widget, as the model's events.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void syncCommon();
  void syncKind();
  template <class Entries, class View>
  bool syncEntries(const Entries& m, View& q);
  void syncListBox(const forms::ListBox& l, QListWidget& q);
  void syncComboBox(const forms::ComboBox& c, QComboBox& q);
  void addChildren();
  QWidget* childParent() const;
  void dialogKey(int16_t code, int16_t shift);
  bool textBoxKey(class QKeyEvent* e);
  bool richTextKey(class QKeyEvent* e);
  forms::Control* control_;
  QPointer<QWidget> widget_;
  QWidget* parent_;
  bool syncing_ = false;
  bool input_ = false;  // keys and mouse of the widget go to the model
  bool entriesPending_ = false;
  // What the widget of a list box or combo box shows of the model's entries,
  // so that a sync adds only the entries added at the end since the last one
  // and reads the rest again only when the model's revisions moved.
  struct ShownEntries {
    int32_t count = -1;  // -1 until the widget shows entries
    uint64_t revision = 0, selection = 0;
    int32_t top = -1, current = -1;
  } shown_;
};

// The widget that shows a control, or nullptr while it is not shown.
QWidget* WidgetOf(const forms::Control& control);

// Draws a user control's surface on its widget; Install() sets
// PaintUserControl. Without one the widget shows the control's background
// colour.
using UserControlPainter = std::function<void(forms::UserControl&, QPainter&)>;
void SetUserControlPainter(UserControlPainter painter);
const UserControlPainter& CurrentUserControlPainter();

}  // namespace forms_qt
