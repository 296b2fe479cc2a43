// The window that shows a control, as the control sees it: the control tells
// it what changed; it never tells the control its geometry.
#pragma once

namespace forms {

class Control;

class ControlView {
 public:
  virtual ~ControlView() = default;
  // The control's state changed: show it.
  virtual void Sync() = 0;
  // Entries were added to the control's list (a list or combo box): shown
  // before the window is next drawn. A view may wait for more of them and
  // show them all in one step.
  virtual void EntriesAdded() { Sync(); }
  // A child control was added to the control.
  virtual void ChildAdded(Control& child) = 0;
  // The control got the focus from code.
  virtual void Focus() = 0;
  // The control asks to be drawn again.
  virtual void Repaint() = 0;
  // Where the window shows the text caret, in pixels of the control's
  // client area; False when it shows none.
  virtual bool CaretPosition(int& x, int& y) const {
    (void)x, (void)y;
    return false;
  }
  // The control is going away; the view must not touch it any more.
  virtual void Detach() = 0;
};

}  // namespace forms
