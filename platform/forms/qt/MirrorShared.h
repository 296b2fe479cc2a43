// What the mirror of the controls and the mirror of the command bars ask of
// each other: a bar's tool hosts a control's widget, and a form's controls
// include its command bars.
#pragma once

#include <functional>

class QMainWindow;
class QObject;
class QWidget;

namespace forms {
class CommandBars;
class Control;
}  // namespace forms

namespace forms_qt {

// Marks a show, hide or sync of the mirrors while it runs. Qt is then inside
// its own show or layout, which events must not re-enter: DoEvents processes
// none, and what the model is told of a size Qt gave waits for the outermost
// scope to end (Later), so that a pane is drawn after it is shown.
class SyncScope {
 public:
  SyncScope();
  ~SyncScope();
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;
  static bool Active();
  // Runs tell when the outermost scope ends, at once when none is open.
  static void Later(std::function<void()> tell);
};

// Set on the widget of a control or form that a tool hosts.
constexpr const char* kHostedProperty = "pwHostedByTool";

// The widget that shows a control, or nullptr while it is not shown.
QWidget* WidgetOf(const forms::Control& control);
// Makes the window of control inside parent (a top-level window for a form
// with none) and returns its widget, which owns it.
QWidget* MirrorControl(forms::Control& control, QWidget* parent);
// Shows the bars on window (without one only popup menus show), for as long
// as parent lives.
void MirrorCommandBars(forms::CommandBars& bars, QMainWindow* window, QObject* parent);

}  // namespace forms_qt
