/*
 * Runs a form's life from Load through Show and Hide to Unload, and converts between its outer
 * size and its client area. Show loads the form if needed, places it, makes it visible and
 * activates it, and for a modal form then waits in a modal loop; Unload asks the handlers first
 * and then undoes all this. A form inside an MDI form leaves activation to that parent and, while
 * maximised, takes its client area from it. The window system may be absent, so calls to it are
 * guarded.
 */
#include "forms/Form.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "automation/Error.h"
#include "forms/CommandButton.h"
#include "forms/MDIForm.h"
#include "forms/Members.h"
#include "forms/Screen.h"
#include "forms/UserControl.h"
#include "forms/WindowSystem.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {
// The frame counts on both sides and the caption once: a bordered form loses 8 pixels of width and
// 2 * 4 + 22 = 30 of height.
constexpr int32_t kFramePixels = 4;
constexpr int32_t kCaptionPixels = 22;

// One list per thread, holding plain pointers that own nothing. Unload and the destructor must
// therefore both take the form out.
std::vector<Form*>& LoadedList() {
  thread_local std::vector<Form*> forms;
  return forms;
}
ModalHook& Modal() {
  thread_local ModalHook hook;
  return hook;
}

// Tells the user controls on a form that it was shown or hidden.
void TellShown(const Control& root, bool shown) {
  const auto children = root.Controls();  // a handler may add controls
  for (auto& c : children) {
    // A user control hears of it before the controls inside it. The recursion enters plain
    // containers too, so nested user controls are reached.
    if (auto u = dynamic_cast<UserControl*>(c.get())) u->UserShown(shown);
    TellShown(*c, shown);
  }
}

// Searches depth first and returns the first match, testing a button before its own children.
// Whether the button can be used is left to HandleDialogKey.
CommandButton* FindButton(const Control& root, bool wantDefault) {
  for (auto& c : root.Controls()) {
    if (auto b = dynamic_cast<CommandButton*>(c.get()))
      if (wantDefault ? b->Default() : b->Cancel()) return b;
    if (auto b = FindButton(*c, wantDefault)) return b;
  }
  return nullptr;
}
}  // namespace

void SetModalHook(ModalHook hook) { Modal() = std::move(hook); }

const std::vector<Form*>& Form::LoadedForms() { return LoadedList(); }

Form::Form() : Control("Form") { setVisible(false); }

Form::~Form() {
  // No unload handlers run from here. The window system is told only if the form is still loaded,
  // since Unload has otherwise told it already.
  if (mdiParent_) mdiParent_->ChildGone(*this);
  auto& l = LoadedList();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  if (loaded_)
    if (auto* ws = CurrentWindowSystem()) ws->FormUnloaded(*this);
}

void Form::setWindowState(int16_t v) {
  if (v < vbNormal || v > vbMaximized) automation::Raise(automation::errInvalidProperty);
  if (f_.windowState == v) return;
  // Worked out before the state is overwritten, as it needs both the old and the new one. Going
  // from maximised to normal counts as a resize, from normal to minimised does not.
  const bool resized = mdiParent_ && (f_.windowState == vbMaximized || v == vbMaximized);
  f_.windowState = v;
  if (mdiParent_) mdiParent_->ChildStateChanged(*this);
  Changed();
  // A child maximised or restored in its MDI form has another client area.
  if (resized && loaded_) OnResize();
}

void Form::UserActivate() {
  if (mdiParent_ && Visible()) mdiParent_->ActivateChild(*this);
}

void Form::setBorderStyle(int16_t v) {
  if (v < 0 || v > 5) automation::Raise(automation::errInvalidProperty);
  Assign(f_.borderStyle, v);
}

int32_t Form::frameWidthPixels() const { return f_.borderStyle ? 2 * kFramePixels : 0; }
int32_t Form::frameHeightPixels() const { return f_.borderStyle ? 2 * kFramePixels + kCaptionPixels : 0; }

int32_t Form::ClientWidthPixels() const {
  // While maximised in its parent, the form's own width and height play no part.
  if (maximisedChild()) return int32_t(std::lround(mdiParent_->MDIClientWidth() / kTwipsPerPixel));
  return std::max(0, Control::ClientWidthPixels() - frameWidthPixels());
}
int32_t Form::ClientHeightPixels() const {
  if (maximisedChild()) return int32_t(std::lround(mdiParent_->MDIClientHeight() / kTwipsPerPixel));
  return std::max(0, Control::ClientHeightPixels() - frameHeightPixels());
}
float Form::ScaleWidth() const {
  if (maximisedChild()) return mdiParent_->MDIClientWidth();
  // Works in twips from the outer width, and stops at 0 for a form narrower than its frame.
  return std::max(0.0f, Width() - float(frameWidthPixels() * kTwipsPerPixel));
}
float Form::ScaleHeight() const {
  if (maximisedChild()) return mdiParent_->MDIClientHeight();
  return std::max(0.0f, Height() - float(frameHeightPixels() * kTwipsPerPixel));
}

// Only stores the limits: the present size stays, and setClientSize called from code may go below
// them.
void Form::setMinClientSize(float width, float height) {
  if (width < 0 || height < 0) automation::Raise(automation::errInvalidProperty);
  f_.minClientWidth = width;
  f_.minClientHeight = height;
  Changed();
}

void Form::UserResize(float clientWidth, float clientHeight) {
  if (!Sizable()) return;
  // Each side is limited by itself: with a minimum of 3000 by 2000, a drag to 2500 by 4000 gives
  // 3000 by 4000.
  setClientSize(std::max(clientWidth, f_.minClientWidth), std::max(clientHeight, f_.minClientHeight));
}

void Form::setClientSize(float width, float height) {
  Move(Left(), Top(), width + float(frameWidthPixels() * kTwipsPerPixel),
       height + float(frameHeightPixels() * kTwipsPerPixel));
}

void Form::Load() {
  if (loaded_) return;
  // Set before Form_Load runs, so a handler that calls Show does not load the form twice, and one
  // that calls Unload finds a loaded form to unload.
  loaded_ = true;
  LoadedList().push_back(this);
  Form_Load();
}

void Form::setStartUpPosition(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  f_.startUpPosition = v;
}

Form* Form::Owner() const {
  if (!Visible()) return nullptr;
  // The owner is held weakly, so one that has been destroyed reads as nullptr. The pointer
  // returned does not keep the owner alive.
  return dynamic_cast<Form*>(owner_.lock().get());
}

void Form::setHostWindow(Form* host) {
  host_ = host ? host->weak_from_this() : std::weak_ptr<automation::Dispatch>();
}

void Form::PlaceAtStartUp(Form* owner) {
  // The window a pane or an MDI child window lies in is the one to open over.
  for (int hops = 0; owner && hops < 8; ++hops) {
    // A host window is preferred to the MDI parent, and the hop limit ends the walk if the links
    // form a circle.
    if (Form* host = owner->HostWindow(); host && host != owner) owner = host;
    else if (owner->MDIParent()) owner = owner->MDIParent();
    else break;
  }
  // A dialog that no code has moved from the screen's corner opens over the
  // window it belongs to rather than at the corner.
  const bool unplaced = f_.startUpPosition == 0 && Left() == 0 && Top() == 0 && owner && owner != this;
  // Position 0 keeps the place the code gave the form, 1 centres it over a visible owner, and 2
  // centres it on the screen.
  if (f_.startUpPosition == 0 && !unplaced) return;
  const Screen& screen = TheScreen();
  float left = std::floor(screen.Width() / 2 - Width() / 2);
  float top = std::floor(screen.Height() / 2 - Height() / 2);
  if ((f_.startUpPosition == 1 || unplaced) && owner && owner->Visible()) {
    // An owner at 1000 that is 6000 wide puts a form 3000 wide at 1000 + 3000 - 1500 = 2500.
    left = std::floor(owner->Left() + owner->Width() / 2 - Width() / 2);
    top = std::floor(owner->Top() + owner->Height() / 2 - Height() / 2);
  }
  // A form that fits on the screen is kept on it.
  left = std::max(0.0f, std::min(left, screen.Width() - Width()));
  // The outer max wins for a form larger than the screen: it starts at 0 and runs over the far
  // edge.
  top = std::max(0.0f, std::min(top, screen.Height() - Height()));
  Move(left, top);
}

void Form::Show(int16_t modal, Form* owner) {
  // Raised before anything is loaded or changed.
  if (modal && Visible()) automation::Raise(400);
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  // A child window is shown inside its MDI form, which shows first.
  if (mdiParent_ && !mdiParent_->Visible()) mdiParent_->Show();
  // Read after Load, as Form_Load may itself have shown the form. Showing a visible form again
  // keeps its first owner and does not tell the user controls twice.
  const bool wasShown = Visible();
  if (!wasShown) owner_ = owner ? owner->weak_from_this() : std::weak_ptr<automation::Dispatch>();
  // A modal form given no owner belongs to the window in front.
  if (!placed_ && !mdiParent_) PlaceAtStartUp(owner || !modal ? owner : TheScreen().ActiveForm());
  // Hiding and showing again leaves the form where it is; only Unload lets it be placed anew.
  placed_ = true;
  // The window system shows a modal form as one from the start.
  struct ModalScope {
    // The destructor lowers the flag however Show is left, by return or by exception, and so not
    // before the modal loop has ended.
    explicit ModalScope(bool& f) : flag(f) { flag = true; }
    ~ModalScope() { flag = false; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    bool& flag;
  };
  std::optional<ModalScope> modalScope;
  if (modal && !mdiParent_) modalScope.emplace(modal_);
  setVisible(true);
  if (auto* ws = CurrentWindowSystem()) ws->FormShown(*this);
  if (!wasShown) TellShown(*this, true);
  if (mdiParent_) {
    mdiParent_->ActivateChild(*this);  // raises Activate
    // The modal argument starts no loop for a child window.
    return;
  }
  Form_Activate();
  if (!modal) return;
  // A hook set on this thread takes the place of the window system's loop. With neither, Show
  // returns at once.
  if (Modal()) Modal()(*this);
  else if (auto* ws = CurrentWindowSystem()) ws->RunModal(*this);
}

void Form::Hide() {
  // Unload calls Hide whatever the state, so a form already hidden must not be reported hidden
  // again.
  if (!Visible()) return;
  setVisible(false);
  if (auto* ws = CurrentWindowSystem()) ws->FormHidden(*this);
  TellShown(*this, false);
  if (mdiParent_) mdiParent_->ChildHidden(*this);
}

// Returns false when a handler cancels, with the form still loaded; a form that is not loaded
// counts as unloaded.
bool Form::Unload(int16_t mode) {
  if (!loaded_) return true;
  // A handler may let go of the last owner of this form (the main window's
  // close box ends the program): the form lives until its unload returns.
  const std::shared_ptr<automation::Dispatch> keep = weak_from_this().lock();
  int16_t cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel) return false;
  Form_Unload(cancel);
  if (cancel) return false;
  Hide();
  // Cleared only after both handlers have agreed. The destructor then skips its own report, and a
  // later Show runs Form_Load again.
  loaded_ = false;
  placed_ = false;
  auto& l = LoadedList();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  if (auto* ws = CurrentWindowSystem()) ws->FormUnloaded(*this);
  return true;
}

CommandButton* Form::DefaultButton() const { return FindButton(*this, true); }
CommandButton* Form::CancelButton() const { return FindButton(*this, false); }

// The result tells whether the key was used up by a button.
bool Form::HandleDialogKey(int16_t keyCode) {
  CommandButton* b = nullptr;
  if (keyCode == vbKeyReturn) b = DefaultButton();
  else if (keyCode == vbKeyEscape) b = CancelButton();
  if (!b) return false;
  // A button on a hidden page (or in a disabled frame) is not on offer.
  for (const Control* c = b; c && c != this; c = c->Container())
    if (!c->Visible() || !c->Enabled()) return false;
  b->UserClick();
  return true;
}

const automation::MemberTable& Form::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CStr;
  // Starts from the members of Control and adds the form's own. Show takes just the modal argument
  // here, and leaving it out means 0.
  static const automation::MemberTable table =
      forms::Members<Form>()
          .inherit(Control::Members())
          .prop(
              "Caption", 0, [](Form& f) { return f.Caption(); },
              [](Form& f, const Variant& v) { f.setCaption(CStr(v)); })
          .readonly("ScaleWidth", 1, [](Form& f) { return f.ScaleWidth(); })
          .readonly("ScaleHeight", 2, [](Form& f) { return f.ScaleHeight(); })
          .sub("Show", 3, [](Form& f, Args& a) { f.Show(CInt(automation::OptArg(a, 0, Variant(int16_t(0))))); })
          .sub("Hide", 4, [](Form& f, Args&) { f.Hide(); })
          .prop(
              "KeyPreview", 5, [](Form& f) { return f.KeyPreview(); },
              [](Form& f, const Variant& v) { f.setKeyPreview(CBool(v)); })
          .prop(
              "WindowState", 7, [](Form& f) { return f.WindowState(); },
              [](Form& f, const Variant& v) { f.setWindowState(CInt(v)); })
          .readonly("MDIChild", 8, [](Form& f) { return f.MDIChild(); })
          .readonly("ActiveControl", 6,
                    [](Form& f) {
                      Control* c = f.ActiveControl();
                      // The control is handed out as a shared reference, so the caller keeps it
                      // alive; with no active control the result is a null object.
                      return c ? Variant(c->shared_from_this()) : Variant(nullptr);
                    })
          .build();
  return table;
}

}  // namespace forms
