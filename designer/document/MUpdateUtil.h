// Upgrades of design data written by older designers: the quote escapes of a
// rules-text line, the option lines of check boxes and command buttons, and
// the order words of the sort actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

class IFileHost;

// The line with every double quote that stands before a run of backslashes
// moved behind the run; a final quote stays.
std::string UpdateQE(const std::string& text);

// Rewrites the option and action lines of every decision of the input type
// (1 check box, 12 command button) into the True and False option lines,
// after an OK-Cancel warning; returns how many were rewritten, 0 for another
// code or Cancel. A decision already holding the True line is left alone; so
// is one holding options, help or quoted fields that the new form has no
// place for, whose name then goes into leftUnchanged. The decisions are the
// host's (0 without them); the host marks the document changed when one was
// rewritten. Failures are reported and the next step runs.
int16_t UpdateControls(IFileHost& host, int16_t code, std::vector<std::string>* leftUnchanged = nullptr);
// The message of the upgrade tools: the count, " Check controls " or
// " Command controls ", "have been updated.", then the decisions left unchanged.
std::string UpdateControlsMessage(int16_t code, int16_t count, const std::vector<std::string>& leftUnchanged);

// Rewrites the flags after the ";" of every "!SORT" line from TRUE and FALSE
// (blanks around them ignored) to "Descending" and "Ascending", then shows
// "Update !SORT complete."; the host marks the document changed when a line
// changed. At the first failure (the host without decisions among them) it
// shows "An error occurred while trying to update the !SORT actions." and
// stops, keeping the lines rewritten before.
void UpdateSort(IFileHost& host);

}  // namespace designer
