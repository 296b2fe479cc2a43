/*
 * Drives the page window of a running wizard and turns its buttons into steps of the page flow.
 * OnNext and OnFinish push a history entry and then let the controller step; OnBack pops one and
 * has the rules interpreter build that group again. The flags mblnInfo, mblnDone and mblnFinishing
 * are shared state: InfoState and DoneState set the first two, and the steps and the display
 * methods read them to decide what may be shown. Steps and events can end the wizard, so the
 * navigation code holds the view alive and asks WizardEnded before it goes on with the window.
 */
#include "runtime/View.h"

#include <algorithm>
#include <climits>
#include <set>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Screen.h"
#include "ledgro/CImagesIO.h"
#include "ledgro/Ledgro.h"
#include "resources/ActionKeywords.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Model.h"
#include "runtime/StartUp.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {

constexpr int16_t kPointerArrowHourglass = 13;

// A Variant argument held by a caller; the view keeps it unchanged. A text
// is a stored picture's bytes (a caller in another process sends those),
// decoded here; bytes that do not decode raise 481.
std::shared_ptr<forms::Picture> PictureOf(const Variant& v) {
  // An object Variant that holds nothing becomes a null picture, which LoadPicture passes on to
  // the window as it is.
  if (v.IsObject() && !v.Object()) return nullptr;
  if (v.IsString()) {
    if (auto decoded = forms::DecodePicture(v.String())) return decoded;
    automation::Raise(automation::errInvalidPicture, "Runvale.View", "Invalid picture");
  }
  return automation::ObjectAs<forms::Picture>(v);
}

// A document picture as the window shows it; an undecodable one shows empty.
std::shared_ptr<forms::Picture> Shown(const ledgro::PictureObject& stored) {
  if (auto decoded = forms::DecodePicture(stored.Picture().Data())) return decoded;
  return std::make_shared<forms::Picture>();
}

}  // namespace

// Entries that hold no object are skipped, so the result can be shorter than the collection. A
// Variant without an object gives an empty list instead of an error.
std::vector<automation::ObjectPtr> ObjectsOf(const Variant& collection) {
  std::vector<automation::ObjectPtr> objects;
  if (!collection.IsObject() || !collection.Object()) return objects;
  auto items = automation::ObjectAs<automation::Collection>(collection);
  for (const auto& entry : *items)
    if (entry.item.IsObject() && entry.item.Object()) objects.push_back(entry.item.Object());
  return objects;
}

View::View(std::weak_ptr<Application> application)
    : application_(application),
      mfrmView(std::make_shared<frmView>(application)),
      mobjCaption(lexicor::CString::New()) {}

// Members would otherwise be destroyed in reverse order of declaration, the caption before the
// form. The explicit resets let go of the form first.
View::~View() {
  mfrmView.reset();
  mobjCaption.reset();
}

// The view holds the application only weakly. The returned pointer keeps it alive for as long as
// the caller's local variable lives; an application that is gone raises error 91.
std::shared_ptr<Application> View::App() const {
  auto app = application_.lock();
  if (!app) automation::Raise91();
  return app;
}

// Unlike App, this does not raise when the application is gone, so it can be asked right after a
// step that took everything down. It reads a member, so the view itself must still exist: the
// navigation steps hold a shared pointer to it for that reason.
bool View::WizardEnded() const {
  auto app = application_.lock();
  return !app || app->View().get() != this || !app->Controller();
}

// The apartment loads the form while there is an application; without one the form loads itself.
// The reference does not own the form, so it must not be used after setForm has replaced it. A
// view whose form was set to null raises error 91.
frmView& View::Form() {
  if (!mfrmView) automation::Raise91();
  if (!mfrmView->Loaded()) {
    if (auto app = application_.lock()) app->apartment().LoadForm(mfrmView);
    else mfrmView->Load();
  }
  return *mfrmView;
}

void View::setForm(std::shared_ptr<frmView> form) { mfrmView = std::move(form); }

// ---- Public members ----

void View::Init() {
  // The flag starts as false, and Status drops its text while it is false, so it has to be set
  // before the first message.
  mblnStatusEnabled = true;
  auto app = App();
  // Under automation the window is not shown here, yet the Status call below still loads it
  // through Form.
  if (IsAutomationStart(app->apartment()) == 0) Form().Show();
  Status("Initializing...");
  forms::DoEvents();
}

void View::Show() { Form().Show(); }

void View::Hide() { Form().Hide(); }

void View::Status(const std::string& strNewStatus) {
  // Returning before Form is called means a switched-off status line never loads the window.
  if (!mblnStatusEnabled) return;
  frmView& f = Form();
  f.lblStatus->setCaption(strNewStatus);
  f.lblStatus->Refresh();
}

void View::SetCaption(std::string& strNewCaption) {
  // Every step goes on after an error of the one before.
  try {
    // The text makes a round trip through mobjCaption: "Setup" in quotes comes back to the caller
    // as Setup without them.
    mobjCaption->setValue(strNewCaption);
    mobjCaption->StripQuotesInPlace();
    strNewCaption = mobjCaption->Value();
  } catch (...) {}
  try {
    // Only the caller's text gets the default here; mobjCaption stays empty.
    if (Form().Caption().empty() && strNewCaption.empty()) strNewCaption = kDefaultCaption;
  } catch (...) {}
  try {
    // The test looks at mobjCaption and not at strNewCaption, which may by now hold the default.
    // An empty input therefore leaves the window's caption alone even though the caller gets a
    // text back.
    if (mobjCaption->Length() != 0) Form().setCaption(strNewCaption);
  } catch (...) {}
}

void View::SetCaption(const std::string& caption) {
  std::string text = caption;
  // The local copy is not const, so this picks the overload that writes back, and the caller's
  // text stays unchanged.
  SetCaption(text);
}

void View::LoadPicture(std::shared_ptr<forms::Picture> Picture, const std::string& strPicName) {
  try {
    frmView& f = Form();
    // Picture and tag belong together: DisplayPicture compares the tag with a wanted name to see
    // whether that picture is already shown.
    f.imgMain->setPicture(std::move(Picture));
    f.imgMain->setTag(strPicName);
  } catch (automation::Error& e) {
    // This member's own mark follows the source without a "|".
    e.setSource(e.Source() + ":View.LoadPicture");
    // The error was caught by reference, so a bare throw sends on the same object with the
    // extended source.
    throw;
  }
}

int32_t View::hwnd() {
  const int64_t id = forms::DisplayWindowId(Form());
  // An id is used only when it fits a positive 32-bit number. An id of 0 or of 5000000000 gives
  // the forms handle instead.
  return id > 0 && id <= INT32_MAX ? int32_t(id) : Form().hWnd();
}
float View::Top() { return Form().Top(); }
void View::setTop(float v) { Form().setTop(v); }
float View::Left() { return Form().Left(); }
void View::setLeft(float v) { Form().setLeft(v); }
float View::Width() { return Form().Width(); }
void View::setWidth(float v) { Form().setWidth(v); }
float View::Height() { return Form().Height(); }
void View::setHeight(float v) { Form().setHeight(v); }
bool View::HelpEnabled() { return Form().cmdNav[frmView::NavHelp]->Enabled(); }
void View::setHelpEnabled(bool v) { Form().cmdNav[frmView::NavHelp]->setEnabled(v); }

// A page with controls answers through them. A page without any, or a window that is not loaded,
// gives just the model's current decision, and no data is set for it here.
std::shared_ptr<DecisionsM> View::CurrentDecisions() {
  auto app = App();
  auto decisions = std::make_shared<DecisionsM>(std::weak_ptr<IRuntimeServices>(app));
  const auto commands = CommandControls();
  const auto visible = VisibleControls();
  if (!commands.empty() || !visible.empty()) {
    for (const auto* list : {&commands, &visible})
      for (const auto& control : *list)
        AddAnswer(*decisions, automation::CStr(control->Get("Tag")), control->Call("GetSelectedOption"));
    return decisions;
  }
  auto model = app->Model();
  if (!model) automation::Raise91();
  auto current = model->Decisions()->Item(Variant(model->CurrentDecision()));
  std::string key = current->strIdentifier();
  // A decision without a name goes in under its number as text, so number 12 gives "12".
  if (key.empty()) key = std::to_string(current->intIdentifier());
  decisions->Add(key);
  return decisions;
}

// A numeric tag such as "12" is stored under the key "i12" with the number 12 as identifier; a tag
// such as "Color" is both key and name. The item is fetched again through what Add returns, so
// that the identifier and the data land on the entry just made.
void View::AddAnswer(DecisionsM& decisions, const std::string& tag, const Variant& value) {
  std::shared_ptr<DecisionItemM> item;
  if (automation::IsNumeric(Variant(tag))) {
    item = decisions.Item(Variant(decisions.Add("i" + tag)));
    item->setintIdentifier(automation::CLng(Variant(tag)));
  } else {
    item = decisions.Item(Variant(decisions.Add(tag)));
    item->setstrIdentifier(tag);
  }
  item->setData(value);
}

// Only the visible controls are set; the command buttons, which CurrentDecisions also reads, are
// left as they are. Null raises error 91.
void View::setCurrentDecisions(const std::shared_ptr<DecisionsM>& decisions) {
  if (!decisions) automation::Raise91();
  for (const auto& control : VisibleControls())
    control->Call("SetSelectedOption", decisions->Item(control->Get("Tag"))->Data());
}

// ---- Page states ----

void View::HeadingToArea() {
  frmView& f = Form();
  f.Heading->Move(f.Heading->Left(), f.picHSize->Top(), f.Heading->Width(), f.picHSize->Height());
}

void View::HeadingOverPage() {
  frmView& f = Form();
  // The heading keeps the top of its area but takes the height of the main picture, so it also
  // covers the space of the page host.
  f.Heading->Move(f.Heading->Left(), f.picHSize->Top(), f.Heading->Width(), f.imgMain->Height());
}

void View::ShowControlPort() {
  // A Finish run passes through pages without showing them, so their controls must stay hidden.
  if (mblnFinishing) return;
  try {
    frmView& f = Form();
    forms::UserControl& host = *f.ControlPort;
    forms::UserControl& heading = *f.Heading;
    // Both are hidden before anything moves, so the user does not see the page being rearranged.
    host.setVisible(false);
    heading.setVisible(false);
    const bool blank = automation::CBool(heading.Get("Blank"));
    const float areaTop = f.picHSize->Top();
    // A blank heading leaves the whole page to the host. It is moved up and stretched here unless
    // heading and host already share the same top.
    if (blank && heading.Top() != host.Top()) {
      host.Move(host.Left(), areaTop, host.Width(), f.imgMain->Height());
      host.Call("Position");
      host.setVisible(true);
    } else if (blank && host.Top() == areaTop) {
      host.Call("Position");
      host.setVisible(true);
    } else if (!blank && host.Top() == areaTop) {
      // A heading with text needs its area back, so the host goes below it and loses that height.
      // With an area top of 100, an area height of 300 and a picture height of 2000, the host gets
      // top 400 and height 1700.
      host.Move(host.Left(), areaTop + f.picHSize->Height(), host.Width(), f.imgMain->Height() - f.picHSize->Height());
      host.Call("Position");
      heading.setVisible(true);
      host.setVisible(true);
    } else {
      // Here the layout already fits or cannot be told from the tops, so nothing moves. The
      // heading is shown in this case too.
      host.setVisible(true);
      heading.setVisible(true);
    }
    host.Call("ShowControls");
    // The focus comes last, because a control that is still hidden cannot take it.
    f.FocusPage();
  } catch (...) {
    automation::PassOn("Runvale.View::ShowControlPort");
  }
}

// There is no test for mblnFinishing, unlike in InfoState: a Finish run ends by reaching this
// state.
void View::DoneState() {
  try {
    frmView& f = Form();
    f.ControlPort->setVisible(false);
    HeadingOverPage();
    f.Heading->ZOrder(0);
    f.vseNavBar->setEnabled(true);
    f.cmdNav[frmView::NavNext]->setEnabled(false);
    auto& finish = *f.cmdNav[frmView::NavFinish];
    finish.setEnabled(true);
    finish.setDefault(true);
    finish.setCaption("&Close");
    // Setting the focus on something invisible is an error in forms of this kind, and under
    // automation the window may well be hidden.
    if (f.Visible() && finish.Visible()) finish.SetFocus();
    // Set last, so a failure above does not mark the end page as shown. The flag ends the loop in
    // OnFinish, gives the Finish button its closing role and makes DisplayPicture choose the
    // "Finish" picture.
    mblnDone = true;
  } catch (...) {
    automation::PassOn("Runvale.View::DoneState");
  }
}

void View::InfoState() {
  // During a Finish run mblnInfo stays unset, so the run leaves no information page behind to be
  // undone.
  if (mblnFinishing) return;
  try {
    frmView& f = Form();
    f.ControlPort->setVisible(false);
    HeadingOverPage();
    f.Heading->Call("Reposition");
    f.Heading->Call("ResetScrollBar");
    f.Heading->ZOrder(0);
    f.vseNavBar->setEnabled(true);
    f.cmdNav[frmView::NavNext]->setEnabled(true);
    auto& finish = *f.cmdNav[frmView::NavFinish];
    finish.setEnabled(mblnEarlyFinish);
    finish.setDefault(true);
    finish.setCaption("&Finish");
    f.vseNavBar->setEnabled(false);
    // Tells OnNext and OnBack that the heading is stretched over the page and must go back to its
    // area.
    mblnInfo = true;
  } catch (...) {
    automation::PassOn("Runvale.View::InfoState");
  }
}

void View::ClearHeading() {
  frmView& f = Form();
  f.Heading->setVisible(false);
  f.Heading->Call("Clear");
}

void View::AddHeadingText(const std::string& text) {
  frmView& f = Form();
  f.Heading->Call("AddText", text);
  // The text is added in a Finish run as well and just stays hidden, whereas AddHeadingList drops
  // its items then.
  if (mblnFinishing) f.Heading->setVisible(false);
  else f.Heading->Call("ResetScrollBar");
}

void View::AddHeadingList(std::shared_ptr<automation::Collection> items) {
  frmView& f = Form();
  if (mblnFinishing) {
    f.Heading->setVisible(false);
    return;
  }
  f.Heading->Call("AddList");
  // A null collection leaves the list begun above without items.
  if (!items) return;
  for (const auto& entry : *items) f.Heading->Call("AddItem", automation::CStr(automation::DefaultValue(entry.item)));
}

void View::ShowBuiltIn(const std::string& key, const std::string& tag) {
  frmView& f = Form();
  try {
    auto picture = f.ImageList1.Picture(key);
    // Setting the same picture again is skipped, which saves a needless change of the window.
    if (f.imgMain->Picture() != picture) f.imgMain->setPicture(picture);
  } catch (const automation::Error& e) {
    // A key the image list does not hold leaves the picture as it is.
    if (e.Number() != 35601) throw;
  }
  // The tag is set even when the key was not found. The callers' tags begin with an underscore, so
  // a document picture named "Default" is not mistaken for the built-in one.
  f.imgMain->setTag(tag);
}

void View::DisplayPicture(const std::string& strPicName) {
  if (mblnFinishing) return;
  frmView* form = nullptr;
  try {
    form = &Form();
    if (form->imgMain->Tag() == strPicName && !strPicName.empty()) return;
    // strMissing holds the names the user chose to ignore, each between bars, as in "|logo||map|".
    // The bars make the search match whole names: "map" is found, "ma" is not.
    if (strPicName.empty() || strMissing.find("|" + strPicName + "|") != std::string::npos) {
      if (mblnDone) ShowBuiltIn("Finish", "_Finish");
      else ShowBuiltIn("Default", "_Default");
      forms::DoEvents();
      return;
    }
  } catch (automation::Error& e) {
    e.setSource("Runvale.View::DisplayPicture");
    throw;
  } catch (...) {
    automation::PassOn("Runvale.View::DisplayPicture");
  }
  auto app = App();
  // Only the answer Retry goes round again; success and the other answers leave the loop.
  for (;;) {
    try {
      auto controller = app->Controller();
      if (!controller || !controller->Document()) automation::Raise91();
      auto stored = controller->Document()->CImagesIO()->Load(strPicName);
      // A name the document does not hold is a missing picture.
      if (!stored) automation::Raise(ledgro::ioElementNotFound, "", "Element not found");
      form->imgMain->setPicture(Shown(*stored));
      form->imgMain->setTag(strPicName);
      break;
    } catch (const automation::Error& raised) {
      // The caught error is const, so a copy takes the new source, number and description for the
      // user.
      automation::Error e = raised;
      e.setSource("Runvale.View::DisplayPicture");
      if (e.Number() == ledgro::ioElementNotFound) {
        e.setNumber(int32_t(0x80040201));
        e.setDescription("The picture \"" + strPicName + "\" does not exist in this file.");
      }
      const int32_t answer = HandleError(app->apartment(), e);
      if (answer == kAnswerRetry) continue;
      // The wizard may have ended while the error was being handled, and then the form must not be
      // touched.
      if (answer == kAnswerIgnore && !WizardEnded()) {
        // Remembering the name keeps later pages with the same picture from asking again.
        strMissing += "|" + strPicName + "|";
        form->imgMain->setPicture(form->ImageList1.Picture("Default"));
        form->imgMain->setTag("_Default");
      }
      break;
    }
  }
  forms::DoEvents();
}

// ---- Navigation ----

void View::RaiseNewPage(const std::string& data) {
  std::string text;
  App()->EHRaiseEvent(rvEventID::NewPage, data, text);
}

bool View::RaiseAbort(const std::string& data) {
  std::string text;
  return App()->EHRaiseEvent(rvEventID::Abort, data, text);
}

void View::OnNext() {
  // The step can make the application drop its pointer to this view. This one keeps the object
  // alive until the method returns.
  auto self = shared_from_this();
  try {
    auto app = App();
    frmView& f = Form();
    if (mblnInfo) {
      mblnInfo = false;
      f.Heading->setVisible(false);
      f.Heading->setHeight(f.picHSize->Height());
      f.Heading->setTop(f.picHSize->Top());
    }
    forms::TheScreen().setMousePointer(kPointerArrowHourglass);
    // Locking the bar keeps a second click from starting another step while this one runs.
    f.vseNavBar->setEnabled(false);
    app->setIndentLevel(0);
    app->Trace("User Pressed Next");
    auto model = app->Model();
    auto controller = app->Controller();
    if (!model || !controller) automation::Raise91();
    // The entry must exist before the step; Entry::Pushed tells the controller that it has been
    // made already.
    model->History()->Push();
    f.Heading->setVisible(false);
    f.ControlPort->setVisible(false);
    const bool stepped = controller->NextPage(true, Controller::Entry::Pushed);
    if (WizardEnded()) {
      // The step ended the wizard: its window is gone.
      forms::TheScreen().setMousePointer(forms::vbDefault);
      return;
    }
    // The step did not leave the page, so the heading and controls hidden above come back.
    if (!stepped) {
      f.Heading->setVisible(true);
      f.ControlPort->setVisible(true);
      return;
    }
    f.cmdNav[frmView::NavBack]->setEnabled(true);
    RaiseNewPage("Next");
    forms::TheScreen().setMousePointer(forms::vbDefault);
  } catch (...) {
    automation::PassOn("Runvale.View::OnNext");
  }
}

void View::OnBack() {
  auto self = shared_from_this();
  try {
    auto app = App();
    frmView& f = Form();
    Status("Going to previous page...");
    forms::TheScreen().setMousePointer(kPointerArrowHourglass);
    f.vseNavBar->setEnabled(false);
    app->setIndentLevel(0);
    app->Trace("User Pressed Back");
    app->setIndentLevel(1);
    f.Heading->setVisible(false);
    f.ControlPort->setVisible(false);
    // Both flags are cleared before the earlier group is interpreted, so if they are set further
    // down, the page now being built has set them.
    if (mblnInfo || mblnDone) {
      mblnInfo = false;
      mblnDone = false;
      HeadingToArea();
    }
    f.ControlPort->Call("NewCanvas");
    auto model = app->Model();
    auto controller = app->Controller();
    if (!model || !controller) automation::Raise91();
    // Pop gives the group to return to, and it is interpreted directly instead of through
    // NextPage.
    const int16_t group = model->History()->Pop();
    controller->RulesInterpreter()->InterpretGroup(group);
    // Back is switched off where nothing lies before the page: at the start decision, at group 1
    // or with an empty history.
    if (group == controller->StartDecision() || group == 1 || model->History()->IsEmpty())
      f.cmdNav[frmView::NavBack]->setEnabled(false);
    f.ControlPort->Call("Position");
    RaiseNewPage("Back");
    // A listener of the NewPage event can end the wizard, so this is asked before the page is
    // filled.
    if (WizardEnded()) return;
    ClearHeading();
    controller->RulesInterpreter()->HeadingParser(controller->HeadingText());
    if (!mblnInfo && !mblnDone) {
      ShowControlPort();
    } else {
      f.Heading->Call("Reposition");
      f.Heading->Call("ResetScrollBar");
      f.Heading->setVisible(true);
    }
    DisplayPicture(controller->PictureName());
    f.vseNavBar->setEnabled(true);
    auto& next = *f.cmdNav[frmView::NavNext];
    next.setEnabled(true);
    next.setDefault(true);
    auto& finish = *f.cmdNav[frmView::NavFinish];
    finish.setEnabled(mblnEarlyFinish);
    // The end page had changed this caption to "&Close".
    finish.setCaption("&Finish");
    // Next has the focus on a page with no control that takes it.
    if (!(f.ControlPort->Visible() && f.FocusPage()) && f.Visible() && next.Visible()) next.SetFocus();
    forms::TheScreen().setMousePointer(forms::vbDefault);
    Status("");
  } catch (...) {
    automation::PassOn("Runvale.View::OnBack");
  }
}

void View::OnFinish() {
  auto self = shared_from_this();
  auto app = App();
  app->setIndentLevel(0);
  app->Trace("User Pressed Finish");
  if (mblnDone) {
    // On the end page the button closes the wizard, unless a listener of Abort keeps it running.
    if (!RaiseAbort("Finish")) app->AbortWizard();
    return;
  }
  auto model = app->Model();
  auto controller = app->Controller();
  if (!model || !controller) automation::Raise91();
  frmView& f = Form();
  model->History()->Push();
  mblnFinishing = true;
  f.ControlPort->setVisible(false);
  // The destructor clears the flag on every way out, errors included; otherwise later pages would
  // stay hidden. It writes to a member, which is still there because self was declared earlier and
  // is released later.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{mblnFinishing};
  const bool stepped = controller->NextPage(true, Controller::Entry::Pushed);
  if (WizardEnded()) return;
  if (!stepped) {
    mblnFinishing = false;
    f.ControlPort->setVisible(true);
    return;
  }
  // A run that never reaches the end page is a fault of the decision tree.
  // A test run knows only the decisions the designer has handed in, so the
  // groups passed on the way count as well.
  std::set<int16_t> passed{model->CurrentDecision()};
  for (int32_t steps = 0; !mblnDone; ++steps) {
    // The limit grows with the groups met. With one known decision and a cycle of four groups,
    // passed reaches 4 and the run stops after 8 steps.
    const int32_t known = std::max(model->Decisions()->Count(), int32_t(passed.size()));
    if (steps >= 2 * known)
      throw automation::Error(kFinishCycle, "Runvale.View::OnFinish",
                              "The wizard cannot finish: its pages form a cycle that never reaches the end.");
    controller->NextPage(false);
    if (WizardEnded()) return;
    passed.insert(model->CurrentDecision());
  }
}

void View::OnCancel() {
  auto self = shared_from_this();
  if (!RaiseAbort("Cancel")) App()->AbortWizard();
}

void View::EarlyFinish(bool blnOn) {
  auto app = App();
  auto model = app->Model();
  if (!model) automation::Raise91();
  // Before the first Next there is no entry to record into.
  if (auto top = model->History()->Top())
    top->RecordValue(Variant(model->CurrentDecision()),
                     std::string(resources::keywords::Keyword(resources::keywords::Word::kEarlyFinish).name), 3,
                     mblnEarlyFinish ? "True" : "False", 0);
  // On the end page the button stays usable even when the switch is turned off, as it closes the
  // wizard there.
  Form().cmdNav[frmView::NavFinish]->setEnabled(mblnDone || blnOn);
  mblnEarlyFinish = blnOn;
}

// ---- What the application and the page flow use ----

// A window that is not loaded has no page to clear.
void View::NewCanvas() {
  if (mfrmView && mfrmView->Loaded()) mfrmView->ControlPort->Call("NewCanvas");
}

// Reading the page does not load a window that is not loaded: it has none.
std::vector<automation::ObjectPtr> View::VisibleControls() {
  if (!mfrmView || !mfrmView->Loaded()) return {};
  return ObjectsOf(mfrmView->ControlPort->Get("mcolCtlVisible"));
}

std::vector<automation::ObjectPtr> View::CommandControls() {
  if (!mfrmView || !mfrmView->Loaded()) return {};
  return ObjectsOf(mfrmView->ControlPort->Get("mcolCtlCommand"));
}

std::vector<int16_t> View::GroupList() {
  auto app = application_.lock();
  if (!app || !app->Controller()) return {};
  return app->Controller()->RulesInterpreter()->intGroupList();
}

automation::ObjectPtr View::PageHost() { return Form().ControlPort; }
automation::ObjectPtr View::HeadingControl() { return Form().Heading; }
void View::setNavBarEnabled(bool enabled) { Form().vseNavBar->setEnabled(enabled); }
void View::setBackEnabled(bool enabled) { Form().cmdNav[frmView::NavBack]->setEnabled(enabled); }

void View::setNavDefault(int16_t index, bool isDefault) {
  // The check comes before the cast, since -1 would turn into a huge index.
  if (index < 0 || index > 4) automation::Raise(automation::errControlArray);
  Form().cmdNav[size_t(index)]->setDefault(isDefault);
}

const automation::MemberTable& View::Members() const {
  using T = View;
  using automation::Arg;
  using automation::CBool;
  using automation::CSng;
  using automation::CStr;
  // Built once, at the first call, and shared by all views; the functions get their view as an
  // argument.
  static const automation::MemberTable t =
      automation::MemberBuilder<T>()
          .method("Init", 0x60030000,
                  [](T& v, Args&) {
                    v.Init();
                    return Variant();
                  })
          .method("Show", 0x60030001,
                  [](T& v, Args&) {
                    v.Show();
                    return Variant();
                  })
          .method("Hide", 0x60030002,
                  [](T& v, Args&) {
                    v.Hide();
                    return Variant();
                  })
          .method("Status", 0x60030003,
                  [](T& v, Args& a) {
                    v.Status(CStr(automation::OptArg(a, 0, Variant(std::string()))));
                    return Variant();
                  })
          .method("SetCaption", 0x60030004,
                  [](T& v, Args& a) {
                    std::string caption = CStr(automation::OptArg(a, 0, Variant(std::string())));
                    v.SetCaption(caption);
                    // The cleaned caption goes back into the caller's argument, if there was one.
                    if (!a.empty()) a[0] = Variant(caption);
                    return Variant();
                  })
          .method("LoadPicture", 0x60030005,
                  [](T& v, Args& a) {
                    v.LoadPicture(PictureOf(Arg(a, 0)), CStr(Arg(a, 1)));
                    return Variant();
                  })
          .get("StatusEnabled", 0x68030006, [](T& v, Args&) { return Variant(v.StatusEnabled()); })
          .let("StatusEnabled", 0x68030006,
               [](T& v, Args& a) {
                 // The value being assigned is the last argument, here and in the other setters.
                 v.setStatusEnabled(CBool(a.back()));
                 return Variant();
               })
          .get("CommandPushed", 0x68030007, [](T& v, Args&) { return Variant(v.CommandPushed()); })
          .let("CommandPushed", 0x68030007,
               [](T& v, Args& a) {
                 v.setCommandPushed(CBool(a.back()));
                 return Variant();
               })
          .get("hwnd", 0x68030008, [](T& v, Args&) { return Variant(v.hwnd()); })
          .get("Top", 0x68030009, [](T& v, Args&) { return Variant(v.Top()); })
          .let("Top", 0x68030009,
               [](T& v, Args& a) {
                 v.setTop(CSng(a.back()));
                 return Variant();
               })
          .get("Left", 0x6803000A, [](T& v, Args&) { return Variant(v.Left()); })
          .let("Left", 0x6803000A,
               [](T& v, Args& a) {
                 v.setLeft(CSng(a.back()));
                 return Variant();
               })
          .get("Width", 0x6803000B, [](T& v, Args&) { return Variant(v.Width()); })
          .let("Width", 0x6803000B,
               [](T& v, Args& a) {
                 v.setWidth(CSng(a.back()));
                 return Variant();
               })
          .get("Height", 0x6803000C, [](T& v, Args&) { return Variant(v.Height()); })
          .let("Height", 0x6803000C,
               [](T& v, Args& a) {
                 v.setHeight(CSng(a.back()));
                 return Variant();
               })
          .get("HelpEnabled", 0x6803000D, [](T& v, Args&) { return Variant(v.HelpEnabled()); })
          .let("HelpEnabled", 0x6803000D,
               [](T& v, Args& a) {
                 v.setHelpEnabled(CBool(a.back()));
                 return Variant();
               })
          .get("HelpContextID", 0x6803000E, [](T& v, Args&) { return v.HelpContextID(); })
          .let("HelpContextID", 0x6803000E,
               [](T& v, Args& a) {
                 v.setHelpContextID(std::move(a.back()));
                 return Variant();
               })
          .get("CurrentDecisions", 0x6803000F,
               [](T& v, Args&) { return Variant(automation::ObjectPtr(v.CurrentDecisions())); })
          .let("CurrentDecisions", 0x6803000F,
               [](T& v, Args& a) {
                 v.setCurrentDecisions(automation::ObjectAs<DecisionsM>(a.back()));
                 return Variant();
               })
          .set("CurrentDecisions", 0x6803000F,
               [](T& v, Args& a) {
                 // Does the same as the let entry, so a caller can assign the object with or
                 // without Set.
                 v.setCurrentDecisions(automation::ObjectAs<DecisionsM>(a.back()));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
