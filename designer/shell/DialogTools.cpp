/*
 * Ties each dialog and help tool to a call on the dialogs object, which does the showing. The help
 * handlers keep the raw pointer, so the object has to outlive them.
 */
#include "shell/DialogTools.h"

#include "model/ToolSteps.h"

namespace designer {

void RegisterDialogTools(ToolHandlers& handlers, IDispatchDialogs* dialogs) {
  namespace tools = resources::tools;
  handlers.Register(tools::kPreferences, Calls(dialogs, &IDispatchDialogs::ShowPreferences));
  handlers.Register(tools::kSpellCheck, Calls(dialogs, &IDispatchDialogs::ShowSpellCheck));
  handlers.Register(tools::kOptions, Calls(dialogs, &IDispatchDialogs::ShowOptions));
  handlers.Register(tools::kTestOptions, Calls(dialogs, &IDispatchDialogs::ShowTestModeOptions));
  handlers.Register(tools::kWebSettings, Calls(dialogs, &IDispatchDialogs::ShowPwqCompile));
  handlers.Register(tools::kFileType, Calls(dialogs, &IDispatchDialogs::ShowFileType));
  handlers.Register(tools::kDesktopSettings, Calls(dialogs, &IDispatchDialogs::ShowRVQCompile));
  // The page name is an argument, so a lambda makes the call; Wired looks at the pointer when the
  // tool runs, not now.
  handlers.Register(tools::kHelpContents, OneStep([dialogs] { Wired(dialogs).OpenHelp("help/p3.htm"); }));
  handlers.Register(tools::kHelpIndex, OneStep([dialogs] { Wired(dialogs).OpenHelp("help/book1.htm"); }));
}

}  // namespace designer
