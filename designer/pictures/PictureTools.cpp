#include "pictures/PictureTools.h"

#include "model/ToolSteps.h"

namespace designer {

// The picture tools of the File and Project menus; empty names ask the user.
void RegisterPictureTools(ToolHandlers& handlers, IDispatchPictures* pictures) {
  namespace tools = resources::tools;
  for (int32_t n : {tools::kImportPicture, tools::kProjectImportPicture})
    handlers.Register(n, OneStep([pictures] { Wired(pictures).add({}); }));
  for (int32_t n : {tools::kExportPicture, tools::kProjectExportPicture})
    handlers.Register(n, OneStep([pictures] { Wired(pictures).Export({}, {}); }));
  handlers.Register(tools::kViewPicture, OneStep([pictures] { Wired(pictures).View({}); }));
  handlers.Register(tools::kRemovePicture, OneStep([pictures] { Wired(pictures).Remove({}); }));
  handlers.Register(tools::kRenamePicture, OneStep([pictures] { Wired(pictures).Rename({}, {}); }));
}

}  // namespace designer
