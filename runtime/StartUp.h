// The start of the runtime program and of every apartment: the command line,
// the Open dialog for a wizard file, the test for the file, the test whether
// listeners are in play, the process marker and the shut-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runvale {

class Apartment;

constexpr int32_t kErrThreadStart = int32_t(0x80040600);

// The entry of every apartment. On the first apartment of a stand-alone
// start it creates an Application, starts the wizard named on the command
// line (or chosen in the Open dialog) and asks for the first page. A wizard
// that cannot start (a missing file, one that is no wizard, no decisions)
// is reported to the user and shows no page window; Main then returns
// false. True otherwise, also when no file was named or chosen.
bool Main(Apartment& apartment, const std::vector<std::string>& commandLine = {});

// Splits the program's arguments: a word that begins with "-" is a switch
// (in capitals); the other words, joined by blanks, are the path, kept as
// given.
void GetCommandLine(const std::vector<std::string>& commandLine, std::vector<std::string>& switches, std::string& path);
// The Open dialog for a compiled wizard file; "" when cancelled.
std::string BrowseForRulesFile();
// Whether path names an existing file. An empty path makes the application
// object's RulesFile "<unspecified>"; enclosing quotes are dropped from path.
bool RulesFileExists(Apartment& apartment, std::string& path);
// 1 when the program was started for automation or the apartment is not the
// first one; else 0.
int16_t IsAutomationStart(Apartment& apartment);
// The process-marker test: true only for the first apartment of the process.
bool IsFirstThread(Apartment& apartment);
void ShutdownRuntime(Apartment& apartment);
void UnloadProcessMarker(Apartment& apartment);

}  // namespace runvale
