/*
 * Builds the error dialog in code and turns the user's choice into a number in Answer. Each button
 * goes through Choose, which only hides the form, so whoever showed it can still read the answer
 * from it. Esc takes the UserClose route and sets no answer.
 */
#include "runtime/frmError.h"

#include "forms/Screen.h"

namespace runvale {

namespace {

// The container passed in owns the control and sets its origin: the list in fraStack spans 120 +
// 5880 = 6000 of the frame's width of 6120.
template <class T>
std::shared_ptr<T> Place(forms::Control& parent, const char* name, float left, float top, float width, float height) {
  auto c = parent.Add<T>(name);
  c->Move(left, top, width, height);
  return c;
}

}  // namespace

frmError::frmError() {
  setName("frmError");
  setCaption("Error");
  setBorderStyle(3);
  setStartUpPosition(1);
  setClientSize(6600, 5400);

  Image1 = Place<forms::Image>(*this, "Image1", 240, 240, 480, 480);
  lblError = Place<forms::Label>(*this, "lblError", 900, 300, 5400, 360);
  lblError->setAutoSize(true);
  lblError->setFontBold(true);
  lblError->setCaption("Error");

  lblDescriptionCaption = Place<forms::Label>(*this, "lblDescriptionCaption", 240, 900, 6120, 255);
  lblDescriptionCaption->setCaption("Error Description:");
  lblDescription = Place<forms::Label>(*this, "lblDescription", 240, 1170, 6120, 720);
  lblDescription->setWordWrap(true);

  lblCommentsCaption = Place<forms::Label>(*this, "lblCommentsCaption", 240, 1980, 6120, 255);
  lblCommentsCaption->setCaption("Comments:");
  lblComments = Place<forms::Label>(*this, "lblComments", 240, 2250, 6120, 900);
  lblComments->setWordWrap(true);

  fraStack = Place<forms::Frame>(*this, "fraStack", 240, 3240, 6120, 1380);
  fraStack->setCaption("Error Stack");
  lstStack = Place<forms::ListBox>(*fraStack, "lstStack", 120, 270, 5880, 990);

  cmdRetry = Place<forms::CommandButton>(*this, "cmdRetry", 1560, 4800, 1500, 420);
  cmdRetry->setCaption("&Retry");
  cmdRetry->setToolTipText("Try the command again");
  cmdIgnore = Place<forms::CommandButton>(*this, "cmdIgnore", 3180, 4800, 1500, 420);
  cmdIgnore->setCaption("&Ignore");
  cmdIgnore->setToolTipText("Skip past error and try to continue.");
  cmdAbort = Place<forms::CommandButton>(*this, "cmdAbort", 4800, 4800, 1500, 420);
  cmdAbort->setCaption("&Abort");
  cmdAbort->setToolTipText("Quit Runvale");

  cmdRetry->Click.connect([this] { Choose(4); });
  cmdIgnore->Click.connect([this] { Choose(5); });
  cmdAbort->Click.connect([this] { Choose(3); });
  // The dialog has no cancel button: Esc answers as its close box does.
  setKeyPreview(true);
  KeyDown.connect([this](int16_t& keyCode, int16_t) {
    if (keyCode != forms::vbKeyEscape) return;
    // Zeroing the code uses up the key, so that the control with the focus does not act on it too.
    keyCode = 0;
    UserClose();
  });
}

void frmError::Form_Load() {
  // A pointer shape set before the error would otherwise stay while the user has to pick a button.
  forms::TheScreen().setMousePointer(forms::vbDefault);
  Form::Form_Load();
}

void frmError::Choose(int32_t answer) {
  // The answer is stored before the form hides, because hiding can let the waiting caller go on
  // and read it.
  Answer = answer;
  Hide();
}

}  // namespace runvale
