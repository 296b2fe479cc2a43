// What the tools' handlers call, each piece declared by its area beside the
// tools it registers: the command objects of the controller root, the
// canvas and its test controller, the panes, the selector and picture
// commands, the modal dialogs and the wizards. The program hands the real
// objects to the areas as they register their tools (WireTools); a piece
// left nullptr is reported once as not available and then raises 91 when a
// tool needs it, which the dispatcher passes over. Tests install recording
// fakes.
#pragma once

#include "canvas/CanvasView.h"
#include "document/FileTools.h"
#include "pictures/PictureTools.h"
#include "selectors/SelectorTools.h"
#include "shell/DialogTools.h"
#include "shell/EditTools.h"
#include "shell/PaneTools.h"
#include "testmode/TestTools.h"
#include "wizards/WizardTools.h"

namespace designer {

class IEditCanvas;
class IEditSelectors;

// The pieces as the view root holds them; nullptr for one not wired.
struct DispatchServices {
  IDispatchDocument* document = nullptr;
  IDispatchFile* file = nullptr;
  IDispatchEdit* edit = nullptr;
  IDispatchCanvas* canvas = nullptr;
  IDispatchTest* test = nullptr;
  IDispatchPanes* panes = nullptr;
  IDispatchSelectors* selectors = nullptr;
  IDispatchPictures* pictures = nullptr;
  IDispatchDialogs* dialogs = nullptr;
  IDispatchWizards* wizards = nullptr;
  // What Cut, Copy and Paste act on in the canvas window and in a selector
  // editor's window.
  IEditCanvas* canvasEdit = nullptr;
  IEditSelectors* selectorEdit = nullptr;
};

}  // namespace designer
