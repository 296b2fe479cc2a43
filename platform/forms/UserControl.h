// The base of the system's own controls: the user-control surface with its
// life cycle (Initialize, InitProperties, ReadProperties, WriteProperties),
// resize and paint handlers, the property bag, property-changed notices,
// scaling, text measuring, the device context, Cls and the border style.
#pragma once

#include <memory>
#include <string>

#include "forms/Control.h"
#include "forms/PaintTarget.h"
#include "forms/PropertyBag.h"

namespace forms {

class UserControl : public Control {
 public:
  explicit UserControl(std::string className);
  ~UserControl() override;

  // A new instance placed on a container: Initialize, then InitProperties.
  void InitNew();
  // An instance loaded from its bag: Initialize, then ReadProperties.
  void Load(PropertyBag& bag);
  // Saving: WriteProperties.
  void Save(PropertyBag& bag);

  // Tells the container that a stored property changed.
  void PropertyChanged(const std::string& name);
  automation::Event<const std::string&> PropertyChangedNotify;
  // Whether any property changed since the last save.
  bool IsDirty() const { return dirty_; }

  // Converts a width or a height between scale units (defaults: from
  // himetric to the scale mode).
  float ScaleX(float width, int16_t fromScale = vbHimetric, int16_t toScale = -1) const;
  float ScaleY(float height, int16_t fromScale = vbHimetric, int16_t toScale = -1) const;
  int16_t ScaleMode() const { return scaleMode_; }
  void setScaleMode(int16_t mode);
  // The client area in the scale mode.
  float ScaleWidth() const;
  float ScaleHeight() const;
  int32_t ClientWidthPixels() const override;
  int32_t ClientHeightPixels() const override;

  // Width and height of a text in the current font, in the scale mode; a
  // text of several lines measures its widest line and all its lines.
  float TextWidth(std::string_view text) const;
  float TextHeight(std::string_view text) const;

  // The device context of the control's paint target.
  gdi::DeviceContext* hDC();
  PaintTarget* Target();
  void setPaintTarget(std::unique_ptr<PaintTarget> target);
  // Clears the surface to the background colour.
  void Cls();

  // False for a control that never holds the focus (a label of the system);
  // a control holding controls that can get it passes it on to them anyway.
  using Control::setCanGetFocus;

  // 0 none, 1 fixed single (two pixels on each side).
  int16_t BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int16_t v);

  // Redraws now: runs the paint handler, then shows the result.
  void Refresh() override;
  // The window system asks for the surface to be drawn: runs the paint handler.
  void UserPaint();
  automation::Event<> Paint;

  // The form the control is on was shown or hidden: runs the Show or Hide
  // handler.
  void UserShown(bool shown) { shown ? UserControl_Show() : UserControl_Hide(); }

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  // The handlers of the surface, as the system's controls write them.
  virtual void UserControl_Initialize() {}
  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(PropertyBag&) {}
  virtual void UserControl_WriteProperties(PropertyBag&) {}
  virtual void UserControl_Resize() {}
  virtual void UserControl_Paint() { Paint(); }
  virtual void UserControl_Click() {}
  virtual void UserControl_DblClick() {}
  virtual void UserControl_MouseDown(int16_t, int16_t, float, float) {}
  virtual void UserControl_MouseMove(int16_t, int16_t, float, float) {}
  virtual void UserControl_MouseUp(int16_t, int16_t, float, float) {}
  virtual void UserControl_KeyDown(int16_t&, int16_t) {}
  virtual void UserControl_KeyUp(int16_t&, int16_t) {}
  virtual void UserControl_KeyPress(int16_t&) {}
  virtual void UserControl_GotFocus() {}
  virtual void UserControl_Show() {}
  virtual void UserControl_Hide() {}
  virtual void UserControl_LostFocus() {}

 public:
  void UserClick() override;
  void UserDblClick() override;
  void UserMouseDown(int16_t button, int16_t shift, float x, float y) override;
  void UserMouseMove(int16_t button, int16_t shift, float x, float y) override;
  void UserMouseUp(int16_t button, int16_t shift, float x, float y) override;
  int16_t UserKeyDown(int16_t keyCode, int16_t shift) override;
  int16_t UserKeyUp(int16_t keyCode, int16_t shift) override;
  int16_t UserKeyPress(int16_t keyAscii) override;

 protected:
  void OnResize() override;
  void OnGotFocus() override;
  void OnLostFocus() override;
  void OnFontChanged() override;
  void StateChanged() override;

 private:
  void syncTarget();
  std::unique_ptr<PaintTarget> target_;
  int16_t borderStyle_ = 0;
  int16_t scaleMode_ = vbTwips;
  bool dirty_ = false;
};

}  // namespace forms
