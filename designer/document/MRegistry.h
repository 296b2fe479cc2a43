// The designer's settings between runs: the command-bar layout, the window
// and view settings and the recent-files list, under the current user's key
// "SOFTWARE\Velmora Corporation\pwqDesigner\" of the settings store, and the
// layout file "Layout.tb2" beside the store in $XDG_CONFIG_HOME/pathwise/.
// Every procedure reports each failure with its own source text
// ("MRegistry.LoadLayout") and goes on with its next step; failures of the
// store itself are not reported.
#pragma once

#include <string>

namespace designer {

class ISettingsHost;

// The root key path; it ends with "\".
inline constexpr const char* kRegistryRoot = "SOFTWARE\\Velmora Corporation\\pwqDesigner\\";

// Where the command-bar layout is kept between runs.
std::string LayoutFilePath();

// At exit: status "Saving settings to registry...", SaveLayout,
// SaveWindowSettings, "NoGSRun" = "1", SaveMRU, then the ready text. The
// settings store gets all of these values in one rewrite, or none.
void SaveToRegistry(ISettingsHost& host);
// At start-up: status "Loading settings from registry...", LoadLayout(False),
// the upgrade tools of "mnuFile" shown, kMoveAllControls hidden, LoadWindowSettings,
// the canvas tools' checks, the recent-files list, then the ready text.
void LoadFromRegistry(ISettingsHost& host);

// Clears the selection, hides the preview, canvas and selector bands (and
// unloads a loaded canvas window), writes "Program Path" and "LayoutVersion"
// = "1.51" and saves the command-bar layout to LayoutFilePath().
void SaveLayout(ISettingsHost& host);
// Unless "LayoutVersion" is "1.51", applies the default arrangement: the
// three test-mode switches on, the log, "barProperties" and "barThumbNail"
// hidden, "barCtlPreview" and "barProject" shown. Otherwise loads the
// layout file (or, with useDefault, the built-in catalogue's arrangement)
// with the hosted panes detached around it; a missing layout file changes
// nothing, a damaged one is reported and changes no band.
void LoadLayout(ISettingsHost& host, bool useDefault);
// Writes "File1" to "File20" (an empty entry as "") and "Path" under "MRU".
void SaveMRU(ISettingsHost& host);
// Notes the file in which a designer ended by a signal kept the changes of
// a design ("KeptChanges"), for the next start to tell.
void NoteKeptChanges(const std::string& file);
// When a note is there: shows "Pathwise Designer was ended while a design
// had changes that were not saved. They were kept in" and the file, once.
void TellKeptChanges();
// False when "NoGSRun" reads as the number 1 ("1", "01"); True otherwise,
// also when it is absent or no number.
bool RunGettingStarted();

// What the designer tells at start-up when its settings or its error log
// cannot be written: the prompt ("" when both can) and, under it, which
// folder and why, that the author can go on working and how to mend it.
struct PlacesReport {
  std::string prompt;
  std::string detail;
};
PlacesReport UnwritablePlaces();

// Writes the main window's state (and its placement when it is normal), the
// canvas, test-mode, spell-check, compile and file settings under "View" and
// fifteen print choices under "View\PrintSettings".
void SaveWindowSettings(ISettingsHost& host);
// Turns both file preferences on. On a first start (no "RegistryDataSet",
// or 0) then writes "RegistryDataSet" = "1" and reads nothing else.
// Otherwise a stored value is applied only when present, convertible and in range
// (tool numbers in their group, spacing and snap at least 1, colours up to
// &HFFFFFF, window state 0 to 2); a bad one is reported once and its target
// keeps its value, an absent one keeps it silently.
void LoadWindowSettings(ISettingsHost& host);

}  // namespace designer
