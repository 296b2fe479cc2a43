// The base of the system's own controls: the user-control surface with its
// life cycle (Initialize, InitProperties, ReadProperties, WriteProperties),
// resize and paint handlers, the property bag, property-changed notices,
// scaling (also a user scale), text measuring, the device context with its
// drawing attributes and persistent image, Cls, the border style, a picture
// cursor, mouse capture, the window-update lock and the host's user mode.
#pragma once

#include <memory>
#include <string>

#include "forms/Control.h"
#include "forms/PaintTarget.h"
#include "forms/Picture.h"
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
  // vbUser (0) keeps the user scale; the units 1 to 8 but 4 (characters);
  // others raise 380.
  int16_t ScaleMode() const { return scaleMode_; }
  void setScaleMode(int16_t mode);
  // The client area in the scale mode. Assigning one of the four sets the
  // user scale (the others keep their present values): the left and top
  // edges and the size of the client area in user units; a negative height
  // makes y grow upwards. A width or height of 0 raises 380. Mouse
  // positions reach the handlers in the scale mode.
  float ScaleLeft() const;
  void setScaleLeft(float v);
  float ScaleTop() const;
  void setScaleTop(float v);
  float ScaleWidth() const;
  void setScaleWidth(float v);
  float ScaleHeight() const;
  void setScaleHeight(float v);
  int32_t ClientWidthPixels() const override;
  int32_t ClientHeightPixels() const override;

  // Width and height of a text in the current font, in the scale mode; a
  // text of several lines measures its widest line and all its lines.
  float TextWidth(std::string_view text) const;
  float TextHeight(std::string_view text) const;

  // The device context of the control's paint target, which is made when
  // first asked for (it holds a picture of the control's size).
  gdi::DeviceContext* hDC();
  PaintTarget* Target();
  void setPaintTarget(std::unique_ptr<PaintTarget> target);
  bool HasPaintTarget() const { return target_ != nullptr; }
  // Clears the surface to the background colour; without a paint target yet,
  // the one made next starts cleared.
  void Cls();

  // Drawing attributes of the surface, applied to its device context once
  // one is assigned: DrawMode 1 to 16 (13 copies the pen), DrawStyle 0 to 6,
  // DrawWidth 1 to 32767 pixels, FillStyle 0 solid, 1 transparent, 2 to 7
  // hatches, with FillColor. Others raise 380. CurrentX and CurrentY are the
  // drawing position in the scale mode.
  int16_t DrawMode() const { return drawMode_; }
  void setDrawMode(int16_t v);
  int16_t DrawStyle() const { return drawStyle_; }
  void setDrawStyle(int16_t v);
  int16_t DrawWidth() const { return drawWidth_; }
  void setDrawWidth(int16_t v);
  OleColor FillColor() const { return fillColor_; }
  void setFillColor(OleColor v);
  int16_t FillStyle() const { return fillStyle_; }
  void setFillStyle(int16_t v);
  float CurrentX() const { return currentX_; }
  void setCurrentX(float v) { currentX_ = v; }
  float CurrentY() const { return currentY_; }
  void setCurrentY(float v) { currentY_ = v; }

  // Whether the surface keeps what is drawn on it between paints.
  bool AutoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool v) { autoRedraw_ = v; }
  // What the surface shows now, as a picture of its client area.
  std::shared_ptr<forms::Picture> Image();

  // The cursor picture shown while MousePointer is vbCustom (99).
  std::shared_ptr<forms::Picture> MouseIcon() const { return mouseIcon_; }
  void setMouseIcon(std::shared_ptr<forms::Picture> icon);

  // Mouse capture: while it holds it, the control gets every move and the
  // release, also outside its window. One control holds it at a time.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;

  // While locked, the control's window is not redrawn; unlocking shows
  // what was drawn meanwhile.
  void LockWindowUpdate(bool lock);
  bool UpdatesLocked() const { return updatesLocked_; }

  // The host's user mode: True when the control runs in a program, False
  // while a form designer holds it.
  bool AmbientUserMode() const { return userMode_; }
  void setAmbientUserMode(bool v) { userMode_ = v; }

  // False for a control that never holds the focus (a label of the system);
  // a control holding controls that can get it passes it on to them anyway.
  using Control::setCanGetFocus;

  // 0 none, 1 fixed single (two pixels on each side).
  int16_t BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int16_t v);

  // Redraws now: runs the paint handler, then shows the result.
  void Refresh() override;
  // Shows what has been drawn on the surface, without the paint handler.
  void UpdateWindow() { Control::Refresh(); }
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
  void applyDrawing();
  // A position or a size in twips in the scale mode.
  float ScalePositionX(float twips) const;
  float ScalePositionY(float twips) const;
  std::unique_ptr<PaintTarget> target_;
  int16_t borderStyle_ = 0;
  int16_t scaleMode_ = vbTwips;
  bool dirty_ = false;
  // The user scale, kept while ScaleMode is vbUser.
  float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
  int16_t drawMode_ = 13, drawStyle_ = 0, drawWidth_ = 1, fillStyle_ = 1;
  OleColor fillColor_ = 0;
  bool drawingSet_ = false;    // the attributes go onto the context only once assigned
  bool clearPending_ = false;  // Cls came before the paint target
  OleColor appliedFore_ = 0;
  float currentX_ = 0, currentY_ = 0;
  bool autoRedraw_ = false;
  std::shared_ptr<forms::Picture> mouseIcon_;
  bool updatesLocked_ = false;
  bool userMode_ = true;
};

}  // namespace forms
