// The MDI form: a main window whose child forms live inside its client area.
// It knows the active child and arranges the children; the rectangles are
// its own, and the window system only shows them.
#pragma once

#include <vector>

#include "forms/Form.h"

namespace forms {

// Arrangements of MDIForm::Arrange.
enum FormArrangeConstants : int16_t { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

class MDIForm : public Form {
 public:
  MDIForm();
  ~MDIForm() override;

  // Makes form a child window of this one (its MDIChild); a form that is a
  // child of another MDI form moves here. Showing the child shows this form.
  void AddChild(Form& child);
  // The child forms in the order they were added.
  const std::vector<Form*>& Children() const { return children_; }
  // The active child window, nullptr while no child is shown.
  Form* ActiveForm() const { return active_; }
  // Makes a shown child the active one (it comes to the front); raises its
  // Activate, the Deactivate of the one before and ActiveFormChanged. When
  // the one before is maximised, the child is maximised and that one is
  // restored. A child that is hidden or not this form's is left alone.
  void ActivateChild(Form& child);

  // Lays the children out in the client area: 0 cascades the shown ones
  // that are not minimised (the active one in front, so last), 1 tiles them
  // horizontally (stacked, the active one at the top left), 2 tiles them
  // vertically (side by side), 3 lines the minimised ones up along the
  // bottom. Maximised children are restored first for 0 to 2. Another
  // arrangement raises 5.
  void Arrange(int16_t arrangement);

  // The area the child windows lie in (twips): the client area less the
  // edges that the command bars take (setBarEdges).
  float MDIClientWidth() const;
  float MDIClientHeight() const;
  // The space the bands docked at each edge take from the client area (twips).
  void setBarEdges(float left, float top, float right, float bottom);

  // The active child changed (a child was shown, activated, hidden or
  // unloaded); the menus of the active child follow it from here.
  automation::Event<> ActiveFormChanged;

  std::string ClassName() const override { return "MDIForm"; }
  const automation::MemberTable& Members() const override;

  // Sizes of the child windows' frames and of a minimised child (pixels).
  static constexpr int32_t kCascadeStepPixels = 26;
  static constexpr int32_t kIconWidthPixels = 160;
  static constexpr int32_t kIconHeightPixels = 30;
  // The size a minimised child has on the window system (pixels), which
  // the icon places are made for; kIconWidthPixels x kIconHeightPixels
  // without one. A size below 1 pixel raises 380.
  static void SetIconSize(int32_t widthPixels, int32_t heightPixels);
  static int32_t IconWidthPixels();
  static int32_t IconHeightPixels();

 protected:
  // The form's own resize, then its maximised children's, whose client area
  // is the MDI area.
  void OnResize() override;

 private:
  friend class Form;
  void resizeMaximised();
  void ChildHidden(Form& child);
  void ChildGone(Form& child);
  void ChildStateChanged(Form& child);
  void setActive(Form* child);
  void placeIcon(Form& child);
  std::vector<Form*> children_;
  std::vector<Form*> recency_;  // the shown children, most recently active first
  Form* active_ = nullptr;
  float edges_[4] = {0, 0, 0, 0};
};

}  // namespace forms
