/*
 * Checks the life of a form from Load to Unload, its modal and owner rules, its placement and key
 * handling, and the message box, screen, application and beep services around it. No person or
 * window system takes part: the User... calls play their side, and hooks stand in for the modal
 * loop and the dialogs' answers. The hooks, the list of loaded forms, the screen and the
 * application object outlive a single test, so tests clear their hooks, unload what they loaded
 * and put back the mouse pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/App.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Screen.h"
#include "forms/TextBox.h"
#include "forms/UserControl.h"

using namespace forms;

namespace {

// Writes the form's own events to a log in the order they arrive, so that a test can compare a
// whole sequence at once.
class LoggedForm : public Form {
 public:
  std::vector<std::string> log;
  int16_t cancelQuery = 0;

 protected:
  void Form_Load() override { log.push_back("Load"); }
  // The mode goes into the log to tell who asked for the close; a nonzero cancel keeps the form
  // open.
  void Form_QueryUnload(int16_t& cancel, int16_t mode) override {
    log.push_back("QueryUnload " + std::to_string(mode));
    cancel = cancelQuery;
  }
  void Form_Unload(int16_t&) override { log.push_back("Unload"); }
  void Form_Activate() override { log.push_back("Activate"); }
};
}  // namespace

TEST(Form, LoadShowHideAndUnloadWithItsModes) {
  LoggedForm f;
  f.Load();
  // A second Load of a loaded form does nothing, which is why the log below holds a single "Load".
  f.Load();
  f.Show();
  EXPECT_TRUE(f.Visible());
  // The list is shared by the whole process, so a form that another test left loaded would break
  // this count and the empty check further down.
  EXPECT_EQ(Form::LoadedForms().size(), 1u);
  EXPECT_EQ(DoEvents(), 1);
  f.Hide();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());

  f.cancelQuery = -1;
  f.Show();
  f.UserClose();  // the person's close is refused by QueryUnload
  EXPECT_TRUE(f.Visible());
  f.cancelQuery = 0;
  EXPECT_TRUE(f.Unload());
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(Form::LoadedForms().empty());
  // Each of the two Show calls gives one "Activate". UserClose asks with mode 0 and is refused, so
  // no "Unload" follows it; Unload from code asks with mode 1 and goes through.
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"Load", "Activate", "Activate", "QueryUnload 0", "QueryUnload 1", "Unload"}));
}

TEST(Form, ModalShowRunsThroughTheHookAndRefusesAShownForm) {
  Form dialog;
  auto ok = dialog.Add<CommandButton>("cmdOK");
  ok->setDefault(true);
  bool clicked = false;
  ok->Click.connect([&] {
    clicked = true;
    dialog.Hide();
  });
  // Show(vbModal) calls this hook where the modal loop would run. Return reaches the default
  // button, whose Click handler hides the dialog, all before Show returns.
  SetModalHook([&](Form& f) {
    EXPECT_TRUE(f.IsModal());
    EXPECT_TRUE(f.HandleDialogKey(vbKeyReturn));
  });
  dialog.Show(vbModal);
  // The hook is global and the lambda may refer to locals of the test, so it is removed before
  // they go out of scope.
  SetModalHook(nullptr);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(dialog.Visible());
  dialog.Show();
  // The form is already shown modeless here, and asking for it again as modal raises 400.
  EXPECT_EQ(ErrorOf([&] { dialog.Show(vbModal); }), 400);
  dialog.Unload();
}

// A modal form without a cancel button takes Esc as a click on its close
// box; a modeless one, or one without a close box, leaves Esc alone.
// Esc is the cancel button's; a form without one takes no Esc (a dialog
// that wants it handles the key itself).
TEST(Form, EscClicksTheCancelButtonAndNothingElse) {
  const struct {
    const char* form;
    bool modal, cancelButton;
    std::vector<std::string> log;
  } cases[] = {
      {"modal", true, false, {"Load", "Activate"}},
      {"modeless", false, false, {"Load", "Activate"}},
      {"modal with a cancel button", true, true, {"Load", "Activate", "Cancel"}},
  };
  for (const auto& c : cases) {
    LoggedForm f;
    if (c.cancelButton) {
      auto cancel = f.Add<CommandButton>("cmdCancel");
      cancel->setCancel(true);
      cancel->Click.connect([&] { f.log.push_back("Cancel"); });
    }
    bool used = false;
    // For the modal case the key has to be sent from in here, while Show is still running; hiding
    // the form then ends the modal show. The modeless case gets its key after Show has returned.
    SetModalHook([&](Form& shown) {
      used = shown.HandleDialogKey(vbKeyEscape);
      shown.Hide();
    });
    f.Show(c.modal ? vbModal : vbModeless);
    if (!c.modal) used = f.HandleDialogKey(vbKeyEscape);
    SetModalHook(nullptr);
    EXPECT_EQ(used, c.cancelButton) << c.form;
    // Compared before Unload, which would add its own lines. The exact match also shows that Esc
    // raised no QueryUnload.
    EXPECT_EQ(f.log, c.log) << c.form;
    f.Unload();
  }
}

// The first Show after Load centres a form over its owner or the screen, on
// the screen where it fits; later shows leave it where it was put.
TEST(Form, StartUpPositionCentresOverTheOwnerOrTheScreen) {
  // The screen size is read rather than written out, so the expected positions follow whatever
  // screen the library reports.
  const float sw = TheScreen().Width(), sh = TheScreen().Height();
  auto holder = std::make_shared<Form>();
  Form& owner = *holder;
  owner.Move(3000, 2000, 6000, 4000);
  owner.Show();
  // The form is 4000 by 3000 and the owner 6000 by 4000. With the owner at 3000, 2000 the centred
  // form lands at 3000 + (6000 - 4000) / 2 = 4000 and 2000 + (4000 - 3000) / 2 = 2500. With the
  // owner's left at -4000 the same sum gives -3000, which is pulled back to 0.
  const struct {
    const char* where;
    int16_t position;
    Form* owner;
    float ownerLeft, ownerTop;
    float startLeft, startTop;  // where code put the form
    float left, top;
  } cases[] = {
      {"as put", 0, &owner, 3000, 2000, 150, 300, 150, 300},
      {"over the owner", 1, &owner, 3000, 2000, 150, 300, 4000, 2500},
      {"over the owner, kept on the screen", 1, &owner, -4000, sw - 3000, 150, 300, 0, sh - 3000},
      {"no owner", 1, nullptr, 3000, 2000, 150, 300, std::floor(sw / 2 - 2000), std::floor(sh / 2 - 1500)},
      {"over the screen", 2, &owner, 3000, 2000, 150, 300, std::floor(sw / 2 - 2000), std::floor(sh / 2 - 1500)},
      {"never placed: over the owner", 0, &owner, 3000, 2000, 0, 0, 4000, 2500},
      {"never placed, no owner: at the corner", 0, nullptr, 3000, 2000, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    owner.Move(c.ownerLeft, c.ownerTop);
    Form f;
    f.Move(c.startLeft, c.startTop, 4000, 3000);
    f.setStartUpPosition(c.position);
    f.Show(vbModeless, c.owner);
    EXPECT_EQ(f.Left(), c.left) << c.where;
    EXPECT_EQ(f.Top(), c.top) << c.where;
    EXPECT_EQ(f.Owner(), c.owner) << c.where;
    f.Hide();
    // Hiding drops the owner, so the next Show without one does not inherit it.
    EXPECT_EQ(f.Owner(), nullptr) << c.where;
    f.Move(10, 20);
    f.Show();
    EXPECT_EQ(f.Left(), 10) << c.where << ": shown again";
    f.Unload();
  }
  EXPECT_EQ(ErrorOf([&] { owner.setStartUpPosition(3); }), 380);
  owner.Unload();
}

// A modal form given no owner opens over the form in front, and is modal
// from the moment the window system is told of it.
TEST(Form, AModalFormWithoutOwnerOpensOverTheActiveFormAndIsModalWhenShown) {
  auto front = std::make_shared<Form>();
  front->Move(3000, 2000, 6000, 4000);
  front->Show();
  Form dialog;
  // A form still at 0, 0 counts as never placed, so it is centred even though no start-up position
  // was set.
  dialog.Move(0, 0, 4000, 3000);
  bool modalWhenShown = false;
  SetModalHook([&](Form& shown) {
    // Has to be read inside the hook, because the flag is cleared again by the time Show returns.
    modalWhenShown = shown.IsModal();
    shown.Hide();
  });
  dialog.Show(vbModal);
  SetModalHook(nullptr);
  EXPECT_TRUE(modalWhenShown);
  EXPECT_FALSE(dialog.IsModal()) << "no longer once the show returned";
  EXPECT_EQ(dialog.Left(), 4000);
  EXPECT_EQ(dialog.Top(), 2500);
  EXPECT_EQ(dialog.Owner(), nullptr);
  dialog.Unload();
  front->Unload();
}

TEST(Form, ClientAreaLeavesFrameAndTitle) {
  Form f;
  // Sets the inner area and lets the outer size grow around it. With border style 0 there is no
  // frame or title to add, so the inner and outer widths are equal.
  f.setClientSize(8085, 5070);
  EXPECT_EQ(f.ScaleWidth(), 8085);
  EXPECT_EQ(f.ScaleHeight(), 5070);
  EXPECT_GT(f.Width(), 8085);
  f.setBorderStyle(0);
  EXPECT_EQ(f.ScaleWidth(), f.Width());
}

TEST(Form, KeyPreviewSeesKeysBeforeTheControl) {
  Form f;
  f.setKeyPreview(true);
  auto t = f.Add<TextBox>("txt");
  std::vector<std::string> log;
  f.KeyUp.connect([&](int16_t& k, int16_t) { log.push_back("form " + std::to_string(k)); });
  t->KeyUp.connect([&](int16_t& k, int16_t) { log.push_back("text " + std::to_string(k)); });
  // The key enters at the text box, yet the form's handler runs first because KeyPreview is on.
  t->UserKeyUp(vbKeyF1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"form 112", "text 112"}));
}

TEST(MessageBox, ATestHookAnswersAndSeesTheRequest) {
  MessageBoxRequest seen;
  SetMessageBoxHook([&](const MessageBoxRequest& r) {
    seen = r;
    return int16_t(vbNo);
  });
  EXPECT_EQ(MsgBox("Save changes?", vbYesNoCancel + vbQuestion, "Designer"), vbNo);
  EXPECT_EQ(seen.prompt, "Save changes?");
  EXPECT_EQ(seen.buttons, vbYesNoCancel + vbQuestion);
  EXPECT_EQ(seen.title, "Designer");
  SetMessageBoxHook(nullptr);
  // Without a hook or a display the default button answers.
  EXPECT_EQ(MsgBox("x", vbYesNo + vbDefaultButton2), vbNo);
  EXPECT_EQ(MsgBox("x", vbAbortRetryIgnore), vbAbort);
  EXPECT_EQ(MsgBox("x"), vbOK);
}

TEST(MessageBox, InputBoxAnswerAndCancel) {
  // The first field says whether the person confirmed. When it is false the text is thrown away
  // and InputBox returns an empty string, as the second hook shows.
  SetInputBoxHook([](const InputBoxRequest& r) { return InputBoxAnswer{true, r.defaultText + "!"}; });
  EXPECT_EQ(InputBox("Name?", "T", "Ann"), "Ann!");
  SetInputBoxHook([](const InputBoxRequest&) { return InputBoxAnswer{false, "ignored"}; });
  EXPECT_EQ(InputBox("Name?"), "");
  SetInputBoxHook(nullptr);
}

TEST(Screen, TwipsPerPixelAndMousePointer) {
  auto& s = TheScreen();
  EXPECT_EQ(s.TwipsPerPixelX(), 15);
  EXPECT_EQ(automation::CSng(s.Get("TwipsPerPixelY")), 15);
  EXPECT_EQ(s.Width(), 1024 * 15);
  s.setMousePointer(vbHourglass);
  EXPECT_EQ(s.MousePointer(), vbHourglass);
  EXPECT_EQ(ErrorOf([&] { s.setMousePointer(42); }), 380);
  // The screen object is shared, so the pointer is put back for the tests that follow.
  s.setMousePointer(vbDefault);
}

TEST(App, PathTitleVersionAndStartMode) {
  auto& a = TheApp();
  EXPECT_FALSE(a.Path().empty());
  // Tied to the name of the test executable; renaming that target means changing this line.
  EXPECT_EQ(a.EXEName(), "forms_tests");
  a.setVersion(3, 1, 7);
  EXPECT_EQ(automation::CInt(a.Get("Revision")), 7);
  EXPECT_EQ(ErrorOf([&] { a.setStartMode(2); }), 380);
  a.setStartMode(vbSModeAutomation);
  EXPECT_EQ(a.StartMode(), 1);
}

TEST(Beep, IsCounted) {
  // The counter runs on through the whole process, so only the difference is checked.
  int32_t before = BeepCount();
  Beep();
  EXPECT_EQ(BeepCount(), before + 1);
}

// What a user control and its neighbours hear of the windows around them.
class ShownLog : public UserControl {
 public:
  ShownLog() : UserControl("ShownLog") {}
  std::vector<bool> shown;

 protected:
  void UserControl_Show() override { shown.push_back(true); }
  void UserControl_Hide() override { shown.push_back(false); }
};

TEST(Form, UserControlsHearTheirFormShownAndHiddenOnce) {
  Form f;
  auto outer = f.Add<UserControl>("outer", std::string("Outer"));
  // Placed two levels down, so the form's show and hide must travel through the outer control to
  // reach it.
  auto inner = outer->Add<ShownLog>("inner");
  f.Show();
  f.Show();
  f.Hide();
  f.Hide();
  // The repeated Show and Hide change nothing and are not passed on, hence one entry for each.
  EXPECT_EQ(inner->shown, (std::vector<bool>{true, false}));
}

TEST(Form, AMoveIsHeardButASizeAloneIsNot) {
  Form f;
  auto frame = f.Add<UserControl>("frame", std::string("Frame"));
  int formMoves = 0, frameMoves = 0;
  f.Moved.connect([&] { ++formMoves; });
  frame->Moved.connect([&] { ++frameMoves; });
  f.UserMove(300, 450);
  EXPECT_EQ(f.Left(), 300);
  EXPECT_EQ(f.Top(), 450);
  f.UserMove(300, 450);
  f.setWidth(5000);
  frame->Move(0, 0, 900, 900);
  frame->setLeft(15);
  frame->Move(15, 30);
  EXPECT_EQ(formMoves, 1);
  // The first Move keeps 0, 0 and changes only the size, so it does not count; setLeft(15) and the
  // move of the top to 30 do.
  EXPECT_EQ(frameMoves, 2);
}

TEST(Form, LosingTheActivationRaisesDeactivate) {
  Form f;
  int deactivated = 0;
  f.Deactivate.connect([&] { ++deactivated; });
  f.Show();
  f.UserDeactivate();
  EXPECT_EQ(deactivated, 1);
  EXPECT_FALSE(f.TopMost());
  f.setTopMost(true);
  EXPECT_TRUE(f.TopMost());
}
