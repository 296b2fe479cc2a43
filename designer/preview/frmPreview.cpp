/*
 * Lays out a mock page of picture, heading, control host, two lines and five buttons, and manages
 * its place in the band's tool. It decides nothing about content: clicks on the picture or a
 * button go out through onClose, activations through onActivate, and the owner fills the parts.
 * Loading sets captions and docks, each step passing over its own failure; unloading clears the
 * host and undocks.
 */
#include "preview/frmPreview.h"

#include "forms/CommandBars.h"
#include "inputcontrols/Pagewell.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kBand = "barPreview";
constexpr const char* kTool = "frmPreview";
constexpr int32_t kBandCaption = 13105;
constexpr int32_t kHelp = 13100;
constexpr int32_t kBack = 13101;
constexpr int32_t kNext = 13102;
constexpr int32_t kFinish = 13103;
constexpr float kButtonTop = 4575;
constexpr float kButtonWidth = 1092;
constexpr float kButtonHeight = 312;

}  // namespace

frmPreview::frmPreview(forms::CommandBars& bars) : bars_(bars) {
  setName("frmPreview");
  setClientSize(kWidth, kHeight);
  // Comes before the heading and the host are created, as both belong to that library.
  pagewell::RegisterClasses();
  imgMain = Add<forms::Image>("imgMain");
  imgMain->Move(240, 240, 2325, 3952);
  imgMain->setStretch(true);
  Heading = std::make_shared<pagewell::Heading>();
  Heading->setName("Heading");
  Adopt(Heading);
  Heading->InitNew();
  Heading->Move(2880, 240, 4935, 1215);
  ControlPort = std::make_shared<pagewell::ControlPort>();
  ControlPort->setName("ControlPort");
  Adopt(ControlPort);
  ControlPort->InitNew();
  ControlPort->Move(2880, 1560, 4935, 2615);
  for (forms::UserControl* part :
       {static_cast<forms::UserControl*>(Heading.get()), static_cast<forms::UserControl*>(ControlPort.get())}) {
    part->setBackColor(forms::vbButtonFace);
    part->setForeColor(forms::vbButtonText);
  }
  for (size_t i = 0; i < 2; ++i) {
    Line1[i] = Add<forms::Line>("Line1");
    Line1[i]->setIndex(int16_t(i));
    Line1[i]->setX1(360);
    Line1[i]->setX2(7800);
    // A grey line at 4455 with a white one 30 units below reads as an engraved groove between page
    // and buttons.
    Line1[i]->setY1(i == 0 ? 4455 : 4485);
    Line1[i]->setY2(i == 0 ? 4455 : 4485);
  }
  Line1[0]->setBorderColor(0x808080);
  Line1[1]->setBorderColor(0xFFFFFF);
  const auto button = [&](const char* name, float left, const std::string& caption) {
    auto b = Add<forms::CommandButton>(name);
    b->Move(left, kButtonTop, kButtonWidth, kButtonHeight);
    b->setCaption(caption);
    b->Click.connect([this] {
      // Tested at the click, not when connecting, so the owner can set onClose after construction
      // and empty it before going away.
      if (onClose) onClose();
    });
    return b;
  };
  // These captions are fallbacks. Form_Load replaces them from the resources, except for Cancel,
  // which keeps its text.
  cmdHelp = button("cmdHelp", 600, "Help");
  cmdCancel = button("cmdCancel", 2829, "Cancel");
  cmdBack = button("cmdBack", 4046, "Back");
  cmdNext = button("cmdNext", 5188, "Next");
  cmdFinish = button("cmdFinish", 6405, "Finish");
  imgMain->Click.connect([this] {
    if (onClose) onClose();
  });
}

void frmPreview::Dock() {
  forms::Tool& tool = bars_.Bands(kBand).Tools().Item(kTool);
  // The tool is emptied first, so the window is handed over afresh even if the tool already holds
  // it. The window must be owned by a shared_ptr by now, or shared_from_this throws.
  tool.setCustom(nullptr);
  tool.setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
}

void frmPreview::Undock() {
  // FindBand may give null, in which case there is nothing to release.
  if (forms::Band* band = bars_.FindBand(kBand)) band->Tools().Item(kTool).setCustom(nullptr);
}

void frmPreview::Form_Load() {
  // What fails here leaves the pane as it stands.
  PassOver("a caption the resources lack keeps the designed one",
           [&] { bars_.Bands(kBand).setCaption(resources::LoadResString(kBandCaption)); });
  PassOver("a caption the resources lack keeps the designed one",
           [&] { setCaption(resources::LoadResString(kBandCaption)); });
  // Has its own PassOver, like each caption, so a failed docking does not stop the button captions
  // that follow.
  PassOver("a pane that cannot dock stays a window of its own", [&] { Dock(); });
  PassOver("a caption the resources lack keeps the designed one",
           [&] { cmdBack->setCaption(resources::LoadResString(kBack)); });
  PassOver("a caption the resources lack keeps the designed one",
           [&] { cmdNext->setCaption(resources::LoadResString(kNext)); });
  PassOver("a caption the resources lack keeps the designed one",
           [&] { cmdHelp->setCaption(resources::LoadResString(kHelp)); });
  PassOver("a caption the resources lack keeps the designed one",
           [&] { cmdFinish->setCaption(resources::LoadResString(kFinish)); });
  Form::Form_Load();
}

void frmPreview::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  // The base handler may refuse the unload; the page and the docking then stay as they are.
  if (cancel) return;
  PassOver("a page never shown has nothing to clear", [&] { ControlPort->NewCanvas(); });
  PassOver("a pane never docked needs no undocking", [&] { Undock(); });
}

void frmPreview::Form_Activate() {
  // The owner refreshes the page before the base class handles the activation. With the callback
  // emptied, only the base part runs.
  if (onActivate) onActivate();
  Form::Form_Activate();
}

}  // namespace designer
