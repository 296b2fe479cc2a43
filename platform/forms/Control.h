// The base of every control of the model: the extender members (geometry in
// twips, visibility, focus, tab order, tag, tooltip, font, colours), its child
// controls, the events a person raises, and the view that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Event.h"
#include "forms/Font.h"
#include "forms/Forms.h"

namespace forms {

class ControlView;
class Form;

class Control : public automation::Dispatch {
 public:
  explicit Control(std::string className);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string ClassName() const override { return className_; }
  const std::string& Name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // The index in a control array, -1 for a control that is in none.
  int16_t Index() const { return index_; }
  void setIndex(int16_t i) { index_ = i; }
  // The window handle: a number unique to the control while it lives.
  int32_t hWnd() const { return hWnd_; }

  // The control that holds this one (form, frame, picture box, user control).
  Control* Container() const { return container_; }
  // The form the control is on, or nullptr.
  Form* Parent() const;
  const std::vector<std::shared_ptr<Control>>& Controls() const { return children_; }
  // Creates a child control of class T.
  template <class T, class... A>
  std::shared_ptr<T> Add(std::string name, A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    c->setName(std::move(name));
    Adopt(c);
    return c;
  }
  // Places a control made elsewhere in this one (it leaves its old container).
  void Adopt(std::shared_ptr<Control> child);
  // Removes a child; it is destroyed when no one else holds it.
  void RemoveChild(Control& child);
  // A child by name (first match, without regard to case), or nullptr.
  Control* FindChild(std::string_view name) const;

  // Geometry in twips, in the container's coordinates.
  float Left() const { return s_.left; }
  void setLeft(float v);
  float Top() const { return s_.top; }
  void setTop(float v);
  float Width() const { return s_.width; }
  // A negative size raises 380; a new size runs the resize handler before it returns.
  void setWidth(float v);
  float Height() const { return s_.height; }
  void setHeight(float v);
  void Move(float left, std::optional<float> top = std::nullopt, std::optional<float> width = std::nullopt,
            std::optional<float> height = std::nullopt);
  // Client area in pixels.
  virtual int32_t ClientWidthPixels() const;
  virtual int32_t ClientHeightPixels() const;

  bool Visible() const { return s_.visible; }
  void setVisible(bool v);
  bool Enabled() const { return s_.enabled; }
  void setEnabled(bool v);
  const std::string& Tag() const { return s_.tag; }
  void setTag(std::string v) { s_.tag = std::move(v); }
  const std::string& ToolTipText() const { return s_.toolTipText; }
  void setToolTipText(std::string v);
  bool TabStop() const { return s_.tabStop; }
  void setTabStop(bool v);
  // Whether the control can hold the focus at all (labels, frames, pictures,
  // lines, shapes and timers cannot).
  bool CanGetFocus() const { return canGetFocus_; }
  int16_t TabIndex() const { return s_.tabIndex; }
  void setTabIndex(int16_t v);
  int16_t MousePointer() const { return s_.mousePointer; }
  void setMousePointer(int16_t v);

  OleColor ForeColor() const { return s_.foreColor; }
  void setForeColor(OleColor v);
  OleColor BackColor() const { return s_.backColor; }
  void setBackColor(OleColor v);

  // The control's font; Set gives the control a copy of the font.
  std::shared_ptr<forms::Font> Font() const { return font_; }
  void setFont(const forms::Font& f);
  const std::string& FontName() const { return font_->Name(); }
  void setFontName(std::string v) { font_->setName(std::move(v)); }
  float FontSize() const { return font_->Size(); }
  void setFontSize(float v) { font_->setSize(v); }
  bool FontBold() const { return font_->Bold(); }
  void setFontBold(bool v) { font_->setBold(v); }
  bool FontItalic() const { return font_->Italic(); }
  void setFontItalic(bool v) { font_->setItalic(v); }
  bool FontUnderline() const { return font_->Underline(); }
  void setFontUnderline(bool v) { font_->setUnderline(v); }

  // Gives the control the focus; 5 when it or a container is hidden or disabled.
  void SetFocus();
  // The window system moved the focus here (a click or the Tab key): the
  // control becomes the focused one, with LostFocus and GotFocus as SetFocus
  // raises them, without telling the view again.
  void UserFocus();
  bool HasFocus() const;
  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int16_t position = 0);
  virtual void Refresh();

  // Events of the control as its container sees them.
  automation::Event<> Click;
  automation::Event<> DblClick;
  automation::Event<> GotFocus;
  automation::Event<> LostFocus;
  automation::Event<> Resize;
  // The control's Left or Top changed (it moved in its container).
  automation::Event<> Moved;
  automation::Event<int16_t, int16_t, float, float> MouseDown;  // Button, Shift, X, Y (twips)
  automation::Event<int16_t, int16_t, float, float> MouseMove;
  automation::Event<int16_t, int16_t, float, float> MouseUp;
  automation::Event<int16_t&, int16_t> KeyDown;  // KeyCode (0 swallows the key), Shift
  automation::Event<int16_t&, int16_t> KeyUp;
  automation::Event<int16_t&> KeyPress;  // KeyAscii (0 swallows the key)

  // What a person does; the window system calls these (and tests do).
  // Nothing happens on a disabled control.
  virtual void UserClick();
  virtual void UserDblClick();
  virtual void UserMouseDown(int16_t button, int16_t shift, float x, float y);
  virtual void UserMouseMove(int16_t button, int16_t shift, float x, float y);
  virtual void UserMouseUp(int16_t button, int16_t shift, float x, float y);
  // Key events; return the key after the handlers (0 when swallowed).
  virtual int16_t UserKeyDown(int16_t keyCode, int16_t shift);
  virtual int16_t UserKeyUp(int16_t keyCode, int16_t shift);
  virtual int16_t UserKeyPress(int16_t keyAscii);

  // The view that shows the control (owned by the window system).
  ControlView* View() const { return view_; }
  void setView(ControlView* v) { view_ = v; }

  // Copies the settings (not the name, index, children or handlers) of
  // another control of the same class; control arrays load elements so.
  virtual void CopySettingsFrom(const Control& other);

  const automation::MemberTable& Members() const override;

 protected:
  // The resize handler: raises Resize.
  virtual void OnResize();
  virtual void OnGotFocus();
  virtual void OnLostFocus();
  // Tells the view that the state changed.
  void Changed();
  // Tells the view that entries were added to the control's list.
  void EntriesAdded();
  // A changed value of a property: assigns and tells the view.
  template <class V>
  bool Assign(V& field, V value) {
    if (field == value) return false;
    field = std::move(value);
    Changed();
    return true;
  }
  void setDefaultColors(OleColor fore, OleColor back) {
    s_.foreColor = fore;
    s_.backColor = back;
  }
  // The font changed through its object.
  virtual void OnFontChanged();
  // Lets a control keep its own size rules (whole rows, fixed heights).
  virtual void AdjustSize(float& width, float& height) const { (void)width, (void)height; }
  // Runs before the view hears of a change.
  virtual void StateChanged() {}
  void setCanGetFocus(bool v) { canGetFocus_ = v; }

 private:
  friend class Form;
  // Makes this the focused control, telling the view when asked to.
  void TakeFocus(bool tellView);
  struct State {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    std::string tag;
    std::string toolTipText;
    bool tabStop = true;
    int16_t tabIndex = 0;
    int16_t mousePointer = 0;
    OleColor foreColor = vbButtonText;
    OleColor backColor = vbButtonFace;
  };
  void connectFont();
  State s_;
  std::string className_;
  std::string name_;
  int16_t index_ = -1;
  bool canGetFocus_ = true;
  int32_t hWnd_;
  Control* container_ = nullptr;
  std::vector<std::shared_ptr<Control>> children_;
  ControlView* view_ = nullptr;
  std::shared_ptr<forms::Font> font_;
  automation::Event<>::Connection fontConnection_ = 0;
};

// The control that has the focus, or nullptr.
Control* FocusedControl();

// Whether Tab stops at the control: a control that can get the focus and is
// a tab stop; a user control only when none of the controls inside it is one
// (it passes the focus on to them). Visibility is the window system's part.
bool IsTabStop(const Control& c);
// The controls inside root in the order Tab visits them: the children of
// each container by TabIndex (equal ones in their order), each followed by
// the controls inside it, before its next sibling.
std::vector<Control*> TabOrder(const Control& root);

}  // namespace forms
