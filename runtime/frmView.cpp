/*
 * Builds the wizard window, a page body above a bar of five buttons, and scales it when its size
 * changes. Clicks, F1 and closing are passed on to the View, Controller and Application, which are
 * reached through a weak pointer so that the window does not keep its application alive. A command
 * button on the page picks the next group and then takes the same route as Next. Errors from
 * button clicks end in HandleError, and on the navigation bar its answer can start the click over.
 * Handlers that may end the wizard hold a shared pointer to the window until they return.
 */
#include "runtime/frmView.h"

#include <algorithm>
#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Screen.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/NumberBox.h"
#include "inputcontrols/Pagewell.h"
#include "resources/ActionKeywords.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/rvDebug.h"
#include "strings/CString.h"

namespace runvale {

namespace {

// One factory serves all windows. As a static inside a function it exists from its first use on,
// so it can be set at any time; a window already built keeps the parts it has.
frmView::PartFactory& Parts() {
  static frmView::PartFactory factory;
  return factory;
}

std::shared_ptr<forms::UserControl> MakePart(const std::string& progId) {
  // A factory that is set makes every part, with no fallback to the registered classes.
  if (Parts()) return Parts()(progId);
  pagewell::RegisterClasses();
  return automation::ObjectAs<forms::UserControl>(automation::Variant(automation::CreateObject(progId)));
}

template <class T>
std::shared_ptr<T> Place(forms::Control& parent, const char* name, float left, float top, float width, float height) {
  auto c = parent.Add<T>(name);
  c->Move(left, top, width, height);
  return c;
}

// A built-in picture: a soft vertical gradient from one colour to another
// with a lighter band, drawn once.
constexpr long kBandLift = 0x20;
// Each row has one colour and one lighter shade for the band. For 0x3C7A5A at the top the band is
// 0x5C9A7A; for 0xDCEFE4 at the bottom it is 0xFCFFFF, as two channels stop at 255.
std::shared_ptr<forms::Picture> Gradient(int32_t width, int32_t height, uint32_t top, uint32_t bottom) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
  for (int32_t y = 0; y < height; ++y) {
    // A picture of one row takes the top colour, which also avoids a division by zero.
    const double t = height > 1 ? double(y) / double(height - 1) : 0;
    uint32_t colour = 0xFF000000, light = 0xFF000000;
    for (int shift : {16, 8, 0}) {
      const long v = std::lround(channel(top, shift) + (channel(bottom, shift) - channel(top, shift)) * t);
      colour |= uint32_t(v) << shift;
      // The band is each channel lighter by the same step, up to white.
      light |= uint32_t(std::min(v + kBandLift, 255L)) << shift;
    }
    for (int32_t x = 0; x < width; ++x) {
      // With a width of 189 the band is centred on column 63 and covers columns 49 to 77, those
      // less than 15 away.
      const bool band = std::abs(x - width / 3) < width / 12;
      pixels[size_t(y) * size_t(width) + size_t(x)] = band ? light : colour;
    }
  }
  return std::make_shared<forms::Picture>(width, height, std::move(pixels));
}

}  // namespace

std::shared_ptr<forms::Picture> ImageList::Picture(const std::string& key) const {
  // Add and Picture both convert the key to upper case, so "default" finds "Default", and adding a
  // key again replaces its picture.
  auto it = items_.find(automation::UCase(key));
  if (it == items_.end()) automation::Raise(35601, "ImageList", "Element not found");
  return it->second;
}

void ImageList::Add(const std::string& key, std::shared_ptr<forms::Picture> picture) {
  items_[automation::UCase(key)] = std::move(picture);
}

void frmView::SetPartFactory(PartFactory factory) { Parts() = std::move(factory); }

frmView::frmView(std::weak_ptr<Application> application) : application_(std::move(application)) {
  setName("frmView");
  setCaption("Runvale");
  setBorderStyle(2);
  setKeyPreview(true);
  setClientSize(kDesignWidth, kDesignHeight);
  // A person may make the window larger or maximise it; the controls scale
  // with it, so it never becomes smaller than it was designed.
  setMinClientSize(kDesignWidth, kDesignHeight);

  vseBody = Place<forms::Frame>(*this, "vseBody", 0, 0, 8085, 4455);
  vseBody->setBorderStyle(0);
  imgMain = Place<forms::Image>(*vseBody, "imgMain", 240, 240, 2325, 3952);
  imgMain->setStretch(true);
  picHSize = Place<forms::PictureBox>(*vseBody, "picHSize", 645, 240, 315, 1215);
  picHSize->setVisible(false);
  // The two parts do not come from the body's Add, so they are named, adopted and initialised here
  // before they get their place.
  Heading = MakePart(kHeadingClass);
  Heading->setName("Heading");
  vseBody->Adopt(Heading);
  Heading->InitNew();
  Heading->Move(2880, 240, 4935, 1215);
  ControlPort = MakePart(kControlPortClass);
  ControlPort->setName("ControlPort");
  vseBody->Adopt(ControlPort);
  ControlPort->InitNew();
  ControlPort->Move(2880, 1560, 4935, 2535);
  for (forms::UserControl* part : {Heading.get(), ControlPort.get()}) {
    part->setBackColor(forms::vbButtonFace);
    part->setForeColor(forms::vbButtonText);
  }
  // A part factory may supply a host of another class; the cast then gives null and no command
  // buttons are connected.
  if (auto host = std::dynamic_pointer_cast<pagewell::ControlPort>(ControlPort))
    host->CommandButtonPushed.connect([this](std::string& strAction) {
      // What the action fails with goes to the user, not out of the click.
      try {
        ControlPort_CommandButtonPushed(strAction);
      } catch (const automation::Error& e) {
        if (auto app = application_.lock()) HandleError(app->apartment(), e);
      }
    });
  lblStatus = Place<forms::Label>(*vseBody, "lblStatus", 3540, 1620, 3615, 190);
  lblStatus->setCaption("Status");
  // The host covers the status label while it is visible.
  ControlPort->ZOrder(0);

  vseNavBar = Place<forms::Frame>(*this, "vseNavBar", 0, 4455, 8085, 615);
  vseNavBar->setBorderStyle(0);
  Line1[1] = vseNavBar->Add<forms::Line>("Line1");
  Line1[0] = vseNavBar->Add<forms::Line>("Line1");
  for (int16_t i = 0; i < 2; ++i) {
    Line1[size_t(i)]->setIndex(i);
    Line1[size_t(i)]->setX1(360);
    Line1[size_t(i)]->setX2(7800);
    Line1[size_t(i)]->setY1(i == 0 ? 30 : 0);
    Line1[size_t(i)]->setY2(i == 0 ? 30 : 0);
  }
  Line1[1]->setBorderColor(0x808080);
  Line1[0]->setBorderColor(0xFFFFFF);

  struct NavButton {
    const char* caption;
    const char* tip;
    bool enabled;
    int16_t tabIndex;
  };
  // The order must match the Nav constants, because the loop index is the slot in cmdNav, the
  // position and the number passed to cmdNav_Click. Tab order runs the other way, from Finish with
  // 1 to Help with 5.
  const NavButton buttons[5] = {
      {"Help", "", false, 5},
      {"Cancel", "", true, 4},
      {"< &Back", "Go to previous page", false, 3},
      {"&Next >", "Go to next page", true, 2},
      {"&Finish", "Finish Wizard", false, 1},
  };
  for (int16_t i = 0; i < 5; ++i) {
    const NavButton& b = buttons[i];
    auto button =
        Place<forms::CommandButton>(*vseNavBar, "cmdNav", kNavLefts[size_t(i)], kNavTop, kNavWidth, kNavHeight);
    button->setIndex(i);
    button->setCaption(b.caption);
    button->setToolTipText(b.tip);
    button->setEnabled(b.enabled);
    button->setTabIndex(b.tabIndex);
    // Captures a plain pointer, since a shared one would make the window and its own button keep
    // each other alive. cmdNav_Click takes a shared one while it runs.
    button->Click.connect([this, i] { cmdNav_Click(i); });
    cmdNav[size_t(i)] = button;
  }
  cmdNav[NavCancel]->setCancel(true);
  cmdNav[NavNext]->setDefault(true);

  ImageList1.Add("Finish", Gradient(252, 389, 0x2E5C8A, 0xD8E6F2));
  ImageList1.Add("Bright", Gradient(189, 324, 0xF2C14E, 0xFFF4D6));
  ImageList1.Add("Default", Gradient(189, 324, 0x3C7A5A, 0xDCEFE4));
  // The lookup raises an error for an unknown key, so it must come after the pictures are added.
  imgMain->setPicture(ImageList1.Picture("Default"));

  KeyUp.connect([this](int16_t& keyCode, int16_t shift) { Form_KeyUp(keyCode, shift); });
}

// For handlers that cannot work without the application. Form_Load, Form_KeyUp and
// Form_QueryUnload lock the pointer themselves and go on without raising.
std::shared_ptr<Application> frmView::App() const {
  auto app = application_.lock();
  if (!app) automation::Raise91();
  return app;
}

void frmView::Form_Load() {
  auto app = application_.lock();
  if (!app) return;
  RunSteps(app->apartment(), "Runvale.frmView::Form_Load",
           {
               [&] {
                 forms::Screen& screen = forms::TheScreen();
                 // Rounds down to whole units: a screen of 15360 and a window of 8085 give 7680 -
                 // 4042.5 = 3637.5, so 3637.
                 setLeft(float(std::floor(screen.Width() / 2 - Width() / 2)));
                 setTop(float(std::floor(screen.Height() / 2 - Height() / 2)));
                 return true;
               },
               [&] {
                 // Halves the top that the step before has set, so it has to run after the
                 // centring.
                 if (app->apartment().Debug() && app->apartment().Debug()->Enabled())
                   setTop(float(std::floor(Top() / 2)));
                 return true;
               },
           });
  forms::Form::Form_Load();
}

void frmView::cmdNav_Click(int16_t Index) {
  // A disabled navigation bar lets no click through.
  if (!vseNavBar->Enabled()) return;
  // An action may end the wizard and release the window, so this reference keeps it valid until
  // the handler returns.
  auto self = shared_from_this();
  auto app = App();
  auto run = [&] {
    // The view is fetched inside the lambda, so a retry works with the view of that moment.
    // Without one, Help raises 91 and the other buttons do nothing.
    auto view = std::dynamic_pointer_cast<runvale::View>(app->View());
    switch (Index) {
      case NavHelp: {
        if (!app->Controller() || !view) automation::Raise91();
        automation::Variant context = view->HelpContextID();
        app->Controller()->Help()->HelpMe(context);
        break;
      }
      case NavCancel:
        if (view) view->OnCancel();
        break;
      case NavBack:
        if (view) view->OnBack();
        break;
      case NavNext:
        // When ShowClampedNumber answers true, the click ends there and the page stays. Finish has
        // the same check, while Back and Cancel leave without it.
        if (view && !ShowClampedNumber(*view)) view->OnNext();
        break;
      case NavFinish:
        if (view && !ShowClampedNumber(*view)) view->OnFinish();
        break;
      default: break;
    }
  };
  // The handler's errors reach the error handler unchanged.
  for (;;) {
    try {
      run();
      return;
    } catch (const automation::Error& e) {
      // Only Retry goes round again, and it repeats the whole action from the start; other answers
      // end the click.
      if (HandleError(app->apartment(), e) != kAnswerRetry) return;
    } catch (const std::exception& e) {
      if (HandleError(app->apartment(), automation::Error(51, "Runvale.frmView::cmdNav_Click", e.what())) !=
          kAnswerRetry)
        return;
    }
  }
}

void frmView::ControlPort_CommandButtonPushed(const std::string& strAction) {
  auto self = shared_from_this();
  auto app = App();
  app->setIndentLevel(0);
  app->Trace("User pressed custom command: ");
  auto controller = app->Controller();
  if (!controller) automation::Raise91();
  // The parser runs before the test for the Go keyword, so its effects happen for that kind of
  // action as well.
  const int16_t group = controller->RulesInterpreter()->ActionParser(strAction);
  lexicor::CString text(strAction);
  // Position 0 means that the action begins with the keyword; one found further on does not count.
  // Such an action ends here and no Next step follows.
  if (text.Find(resources::keywords::Bang(resources::keywords::Word::kGo)) == 0) return;
  auto view = std::dynamic_pointer_cast<runvale::View>(app->View());
  auto model = app->Model();
  if (!view || !model) automation::Raise91();
  // The group and the flag have to be in place before OnNext, which takes no arguments and so
  // cannot be told of them directly.
  model->setNextGroup(group);
  view->setCommandPushed(true);
  try {
    view->OnNext();
  } catch (...) {
    // The flag must not outlast this step, or a later click on Next would pass for a command. The
    // error goes on to the handler connected in the constructor.
    view->setCommandPushed(false);
    throw;
  }
  view->setCommandPushed(false);
}

void frmView::Form_KeyUp(int16_t KeyCode, int16_t Shift) {
  // Only F1 by itself counts; with Shift, Ctrl or Alt held the key is ignored.
  if (Shift != 0 || KeyCode != forms::vbKeyF1) return;
  auto app = application_.lock();
  auto view = app ? std::dynamic_pointer_cast<runvale::View>(app->View()) : nullptr;
  if (view && view->HelpEnabled()) cmdNav_Click(NavHelp);
}

void frmView::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  // Ending the wizard unloads this window again while it closes; the close
  // under way finishes the unload.
  if (closing_) {
    // Refuses the nested unload only; the outer call goes on with its own cancel value.
    cancel = 1;
    return;
  }
  auto self = shared_from_this();
  // Only a close by the user or the system ends the wizard here. An unload from code skips this
  // part.
  if (unloadMode == forms::vbFormControlMenu || unloadMode == forms::vbAppWindows ||
      unloadMode == forms::vbAppTaskManager) {
    if (cancel == 0) ControlPort->Call("NewCanvas");
    if (auto app = application_.lock()) {
      closing_ = true;
      try {
        app->AbortWizard();
      } catch (...) {
        // Without this reset after a failure, each later attempt to close the window would be
        // refused as nested.
        closing_ = false;
        throw;
      }
      closing_ = false;
    }
  }
  if (cancel == 0) ControlPort->Call("NewCanvas");
  forms::Form::Form_QueryUnload(cancel, unloadMode);
}

void frmView::ScaleControls() {
  const float width = ScaleWidth();
  const float height = ScaleHeight();
  // A size of zero leaves the last size as it was, so the next real size is compared with the last
  // real one.
  if (lastClientWidth_ <= 0 || lastClientHeight_ <= 0 || width <= 0 || height <= 0) return;
  // The factors relate to the previous size, not the designed one: going from 8085 to 16170 gives
  // 2 and moves a control from 240 to 480, and going back gives 0.5.
  const float fx = width / lastClientWidth_;
  const float fy = height / lastClientHeight_;
  lastClientWidth_ = width;
  lastClientHeight_ = height;
  if (fx == 1 && fy == 1) return;
  // The page's lists show more rows as the page grows.
  if (auto host = std::dynamic_pointer_cast<pagewell::ControlPort>(ControlPort))
    host->setRowScale(height / kDesignHeight);
  std::function<void(forms::Control&)> scale = [&](forms::Control& parent) {
    // Walks a copy of the list, so that a change to the container's children during a move cannot
    // upset the loop.
    for (const auto& child : std::vector<std::shared_ptr<forms::Control>>(parent.Controls())) {
      // Lines are placed by their end points, and Form_Resize sets those.
      if (dynamic_cast<forms::Line*>(child.get())) continue;
      child->Move(child->Left() * fx, child->Top() * fy, child->Width() * fx, child->Height() * fy);
      // The system's own controls lay out their insides themselves.
      if (!dynamic_cast<forms::UserControl*>(child.get())) scale(*child);
    }
  };
  // This pass moves the navigation buttons too. Their left and width are kept from it, while the
  // loop below sets top and height anew.
  scale(*this);
  // The navigation buttons keep their designed height, centred on the
  // height the bar gives them: their text does not grow with the window.
  for (const auto& button : cmdNav)
    button->Move(button->Left(), (kNavTop + kNavHeight / 2) * height / kDesignHeight - kNavHeight / 2, button->Width(),
                 kNavHeight);
}

namespace {

// The control shows (or is enabled) when it and every container up to the
// window do.
bool Along(const forms::Control& c, bool (forms::Control::*state)() const) {
  // The walk stops at the form, so the state of the window itself is not asked. The member pointer
  // lets one function serve both Enabled and Visible.
  for (const forms::Control* p = &c; p && !dynamic_cast<const forms::Form*>(p); p = p->Container())
    if (!(p->*state)()) return false;
  return true;
}

}  // namespace

// Stops at the first number box that reports a clamped value, so with two of them the second is
// not reached until a later click.
bool frmView::ShowClampedNumber(runvale::View& view) {
  for (const auto& object : view.VisibleControls())
    if (auto* number = dynamic_cast<pagewell::TypedNumber*>(object.get()); number && number->ShowClamped()) return true;
  return false;
}

// Returns false when no control on the page can take the focus, and the focus then stays where it
// was.
bool frmView::FocusPage() {
  for (forms::Control* c : forms::TabOrder(*ControlPort))
    if (forms::IsTabStop(*c) && Along(*c, &forms::Control::Enabled) && Along(*c, &forms::Control::Visible)) {
      c->SetFocus();
      return true;
    }
  return false;
}

void frmView::Form_Resize() {
  // The constructor sets the window's size before it makes the bar, so a resize at that point has
  // nothing to lay out.
  if (!vseNavBar) return;
  ScaleControls();
  // Keeps the right margin equal to the left one: with the line starting at 360, a width of 10000
  // puts its end at 9640.
  const float x = Line1[0]->X1();
  Line1[0]->setX2(Width() - x);
  Line1[1]->setX2(Width() - x);
  forms::Form::Form_Resize();
}

}  // namespace runvale
