// The dialogs the tools show modally over the main window and the help
// pages, and their tools.
#pragma once

#include <string>

#include "model/ToolHandlers.h"

namespace designer {

// The dialogs the tools show modally over the main window, and the help pages.
class IDispatchDialogs {
 public:
  virtual ~IDispatchDialogs() = default;
  virtual void ShowPreferences() = 0;
  virtual void ShowSpellCheck() = 0;
  virtual void ShowOptions() = 0;
  virtual void ShowTestModeOptions() = 0;
  virtual void ShowPwqCompile() = 0;
  virtual void ShowFileType() = 0;
  virtual void ShowRVQCompile() = 0;
  // Opens the page of the designer's data folder ("help/p3.htm"); without
  // the page, or a program to show it, says so in words, with no path.
  virtual void OpenHelp(const std::string& page) = 0;
};

inline const char* PieceName(const IDispatchDialogs*) { return "dialog"; }

// The tools that show the dialogs modally over the main window
// (Preferences, Spell Check, Options, Test Options, the web and desktop
// settings, the file type) and the two help pages (DialogWiring.cpp).
void RegisterDialogTools(ToolHandlers& handlers, IDispatchDialogs* dialogs);

}  // namespace designer
