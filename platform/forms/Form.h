// A form: a top-level window of the model. It is loaded, shown modeless or
// modal, hidden and unloaded (with QueryUnload and its modes); it knows its
// default and cancel buttons and the control that has the focus.
#pragma once

#include <functional>
#include <vector>

#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

class CommandButton;
class MDIForm;

// Window states of a form.
enum FormWindowStateConstants : int16_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class Form : public Control {
 public:
  Form();
  ~Form() override;

  const std::string& Caption() const { return f_.caption; }
  void setCaption(std::string v) { Assign(f_.caption, std::move(v)); }
  // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 and 5 tool windows.
  int16_t BorderStyle() const { return f_.borderStyle; }
  void setBorderStyle(int16_t v);
  // Whether a person can resize and maximise the window: the sizable
  // borders, 2 and 5; the others keep the size code gives the form.
  bool Sizable() const { return f_.borderStyle == 2 || f_.borderStyle == 5; }
  // The smallest client area (twips) a person can make a sizable window,
  // and the least a pane hosting the form gives it; 0 by 0 unless set.
  // Code may still set a smaller size.
  float MinClientWidth() const { return f_.minClientWidth; }
  float MinClientHeight() const { return f_.minClientHeight; }
  void setMinClientSize(float width, float height);
  // The picture in the window's title bar; a child window of an MDI form
  // without one shows its MDI form's.
  const std::shared_ptr<Picture>& Icon() const { return f_.icon; }
  void setIcon(std::shared_ptr<Picture> v) {
    f_.icon = std::move(v);
    Changed();
  }
  bool ControlBox() const { return f_.controlBox; }
  void setControlBox(bool v) { Assign(f_.controlBox, v); }
  // With KeyPreview the form's key events come before the control's.
  bool KeyPreview() const { return f_.keyPreview; }
  void setKeyPreview(bool v) { f_.keyPreview = v; }

  // The client area (twips); the frame and title take the rest of Width
  // and Height. A maximised child window of an MDI form has the MDI area.
  float ScaleWidth() const;
  float ScaleHeight() const;
  int32_t ClientWidthPixels() const override;
  int32_t ClientHeightPixels() const override;
  // Sizes the form so that its client area has the given size (twips).
  void setClientSize(float width, float height);

  bool Loaded() const { return loaded_; }
  // Loads the form (Form_Load runs once).
  void Load();
  // Loads and shows the form; modal waits until it is hidden or unloaded
  // (IsModal is already True when the window system is told of the show). A
  // modal show of a shown form raises 400. owner (a form held by a
  // shared_ptr) is the form it belongs to while it is shown: the window
  // stays above it.
  void Show(int16_t modal = vbModeless, Form* owner = nullptr);
  // The form given to Show while this one is shown, else nullptr.
  Form* Owner() const;
  // Where the first Show after Load places the form: 0 where Left and Top
  // say, 1 centred over its owner (over the screen without one), 2 centred
  // over the screen; another value raises 380. With 0, a form still at 0, 0
  // (no code placed it) opens centred over its owner, for a modal show
  // without one over the active form. Either way it stays on the screen
  // where it fits.
  int16_t StartUpPosition() const { return f_.startUpPosition; }
  void setStartUpPosition(int16_t v);
  // The form whose command bars show this one as a pane (a tool's custom
  // form), or nullptr; Tool::setCustom sets it. A dialog owned by a pane or
  // by a child window of an MDI form opens over the window they lie in.
  Form* HostWindow() const { return dynamic_cast<Form*>(host_.lock().get()); }
  void setHostWindow(Form* host);
  void Hide();
  // QueryUnload, then Unload; either may cancel. True when it was unloaded.
  bool Unload(int16_t mode = vbFormCode);
  // A person closes the window.
  void UserClose() { Unload(vbFormControlMenu); }
  bool IsModal() const { return modal_; }
  // A person moves the window to a new place (twips).
  void UserMove(float left, float top) { Move(left, top); }
  // A person resized a sizable window (or maximised or restored it) to a
  // client area of this size (twips): the form takes it, no smaller than
  // its minimum, and its resize handler runs. A fixed one keeps its size.
  void UserResize(float clientWidth, float clientHeight);
  // The window lost the activation (another window or program took it).
  void UserDeactivate() { Deactivate(); }
  // A top-most window stays above the others, has no taskbar entry and is
  // shown without taking the activation.
  bool TopMost() const { return f_.topMost; }
  void setTopMost(bool v) { Assign(f_.topMost, v); }
  // 0 normal, 1 minimised, 2 maximised; another value raises 380. A child
  // window of an MDI form keeps its normal placement in Left, Top, Width and
  // Height in every state; a top-level window takes the place and size the
  // window system gives it (UserMove, UserResize), maximised ones too.
  int16_t WindowState() const { return f_.windowState; }
  void setWindowState(int16_t v);
  // A person minimised, maximised or restored the window.
  void UserWindowState(int16_t v) { setWindowState(v); }

  // The MDI form this form is a child window of (MDIForm::AddChild), or
  // nullptr for a top-level form.
  MDIForm* MDIParent() const { return mdiParent_; }
  bool MDIChild() const { return mdiParent_ != nullptr; }
  // A person activated the child window of an MDI form (a click in it).
  void UserActivate();
  // Where a minimised child window lies in its MDI form's client area
  // (twips), set by MDIForm::Arrange and when it is minimised.
  float IconLeft() const { return f_.iconLeft; }
  float IconTop() const { return f_.iconTop; }
  bool HasIconPosition() const { return f_.iconLeft >= 0; }
  void setIconPosition(float left, float top) {
    f_.iconLeft = left;
    f_.iconTop = top;
    Changed();
  }

  Control* ActiveControl() const { return activeControl_; }
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;
  // Enter clicks the default button and Esc the cancel button, when the
  // button and every container up to the form are visible and enabled; on a modal
  // form without one Esc closes the window as its close box does. True when
  // the key was used so.
  bool HandleDialogKey(int16_t keyCode);

  automation::Event<> LoadEvent;
  automation::Event<int16_t&> UnloadEvent;           // Cancel
  automation::Event<int16_t&, int16_t> QueryUnload;  // Cancel, UnloadMode
  automation::Event<> Activate;
  automation::Event<> Deactivate;

  // The loaded forms, in the order they were loaded.
  static const std::vector<Form*>& LoadedForms();

  const automation::MemberTable& Members() const override;

 protected:
  virtual void Form_Load() { LoadEvent(); }
  virtual void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) { QueryUnload(cancel, unloadMode); }
  virtual void Form_Unload(int16_t& cancel) { UnloadEvent(cancel); }
  virtual void Form_Resize() { Resize(); }
  virtual void Form_Activate() { Activate(); }
  void OnResize() override { Form_Resize(); }

 private:
  friend class Control;
  friend class MDIForm;
  // A child window of an MDI form that is maximised there.
  bool maximisedChild() const { return mdiParent_ && f_.windowState == vbMaximized; }
  int32_t frameWidthPixels() const;
  int32_t frameHeightPixels() const;
  struct State {
    std::string caption;
    int16_t borderStyle = 2;
    bool controlBox = true;
    bool keyPreview = false;
    bool topMost = false;
    float minClientWidth = 0, minClientHeight = 0;
    int16_t windowState = vbNormal;
    int16_t startUpPosition = 0;
    float iconLeft = -1, iconTop = -1;
    std::shared_ptr<Picture> icon;
  } f_;
  MDIForm* mdiParent_ = nullptr;
  // Centres the form as StartUpPosition says.
  void PlaceAtStartUp(Form* owner);
  bool loaded_ = false;
  bool modal_ = false;
  // The first Show since Load has placed the form.
  bool placed_ = false;
  std::weak_ptr<automation::Dispatch> owner_;
  std::weak_ptr<automation::Dispatch> host_;
  Control* activeControl_ = nullptr;
};

// A test (or a program without a window system) runs modal forms through
// this hook; it returns when the form should stop being modal.
using ModalHook = std::function<void(Form&)>;
void SetModalHook(ModalHook hook);

}  // namespace forms
