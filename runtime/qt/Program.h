// The runtime program's own parts on Qt: running a wizard from the command
// line until its window closes, and a start without a display to show it on.
#pragma once

#include <string>
#include <vector>

class QApplication;
class QSocketNotifier;

namespace automation::remote {
class Connection;
}

namespace runvale_qt {

// What the program prints when it finds no display: that it needs one, and
// how to start it under a virtual display.
std::string NoDisplayText(const std::string& program);
// From now until EndDisplayWatch, Qt's fatal error for a display it cannot
// reach prints NoDisplayText on standard error and ends the program with
// status 1, in place of Qt's abort. Call it before the QApplication is made.
void WatchForNoDisplay(const std::string& program);
void EndDisplayWatch();

// Runs the wizard named by the program's arguments, or chosen in the Open
// dialog, until its window closes or it ends. The exit status: 1 when a
// wizard was asked for and could not start, 0 otherwise.
int RunStandAlone(QApplication& qapp, const std::vector<std::string>& words);

// While a call of the served program to its caller waits for the answer
// (the caller may be showing a dialog for the wizard), the program's windows
// go on painting and following the window system; what a person does to
// them waits for the answer, and the window system's closing of them is set
// aside. What was done to them while another program's window (the caller's
// dialog) had taken the activation is let go once the answer is there. served, the notifier that serves the connection from the event
// loop, rests meanwhile.
void KeepPaintingWhileWaiting(automation::remote::Connection& connection, QSocketNotifier& served);

}  // namespace runvale_qt
