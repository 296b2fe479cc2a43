// The designer's entry point and its one orderly way out: Main sends a
// second instance back to the first one, creates the application object,
// shows the main window and acts on the command line; ExitProgram asks to
// save the open document and ends the designer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AppServices.h"

namespace shell {
class InstanceLock;
}

namespace designer {

class CApplication;

// The one application object, from Main's step 3 until ExitProgram ends it.
extern std::shared_ptr<CApplication> gApp;

// What start-up and shut-down reach beyond the application object; a piece
// left empty is skipped.
struct StartUpServices {
  // The application object's children (the program's wiring).
  ApplicationMakers makers;
  // This user's instance lock; a lock that is not the first means another
  // instance runs and was asked to restore and raise its main window.
  std::function<std::unique_ptr<shell::InstanceLock>()> instanceLock;
  // The splash window, shown modeless before the object graph initialises.
  std::function<void()> showSplash;
  // Tells the author once when the settings or the error log cannot be
  // written (MRegistry.UnwritablePlaces).
  std::function<void()> checkPlaces;
  // MRegistry.RunGettingStarted.
  std::function<bool()> runGettingStarted;
  // Starts the getting-started tutorial, which opens the file when it ends
  // ("" a new design); false when it cannot start.
  std::function<bool(const std::string& fileToOpen)> startTutorial;
  // Stops a running test, control wizard and action wizard.
  std::function<void()> stopRunning;
  // Closes the open document, asking to save a changed one: false on Cancel.
  std::function<bool()> fileClose;
  // Whether the open document holds changes not saved.
  std::function<bool()> documentChanged;
  // Opens a design; its answer is not looked at.
  std::function<void(const std::string& file)> fileOpen;
  // Closes the selector editors and picture windows, clears the selection.
  std::function<void()> clearViews;
  // MRegistry.SaveToRegistry.
  std::function<void()> saveSettings;
  // Keeps the changes of a changed design without asking (ExitUnattended):
  // the file they were written to, "" when there were none or they could
  // not be kept.
  std::function<std::string()> keepChanges;
  // Tells, once, of changes an unattended exit kept.
  std::function<void()> tellKeptChanges;
};

// The arguments after the program's name as the one text the designer takes
// its command line as: joined by blanks.
std::string CommandLine(const std::vector<std::string>& arguments);

// Start-up. False when another instance runs: the message "You can only have
// one instance of Pathwise Designer running at a time! The second instance
// will be closed." titled "Second Instance of Pathwise Designer" was shown
// and no application object was made. Otherwise the application object is
// in gApp, the main window shown, and the command line acted on: with the
// tutorial to run it is handed the path (one pair of enclosing quotes
// stripped); else an empty line runs New with its dialog, and a path is
// opened. A failing step is reported as "MStartUp.Main" and the next runs.
bool Main(const StartUpServices& services, const std::string& commandLine);

// The instance lock Main took, or nullptr; the main loop watches it.
shell::InstanceLock* DesignerInstance();

// Shut-down. Saves the log ("QTDERR.LOG" replaced only when the log holds
// text), stops what runs, then closes the document: Cancel returns False
// with everything else as it was. Otherwise resets the status bar, clears
// the views, saves the settings, releases the application object and
// unloads every window, the main window last, and returns True. Without an
// application object only the release and the unloads run. Failing steps
// are reported as "MStartUp.ExitProgram" and the next runs.
bool ExitProgram();

// Shut-down when the session ends the designer (a signal such as SIGTERM),
// with no one to answer: as ExitProgram, but the changes of a changed design
// are first kept in a file of their own (keepChanges; the design file is not
// written) and the log says where; every question still put is answered
// without being shown, with the answer that changes nothing (No, Cancel,
// Ignore, OK), and logged. Then the settings are saved as at File > Exit.
// True when the designer has ended.
bool ExitUnattended();

}  // namespace designer
