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

class QPainter;

namespace forms {
class Form;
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
