// The command bars of a form on its Qt main window: the menu bar, menus and
// popups (QMenuBar, QMenu), toolbars (QToolBar), panes (QDockWidget) and the
// status bar (QStatusBar), one QAction per placement of a tool. What a person
// does goes to the model; what the model changes is shown tool by tool.
#pragma once

#include <memory>
#include <vector>
#include <unordered_map>

#include <QObject>
#include <QPointer>

#include "forms/CommandBars.h"
#include "forms/qt/MirrorShared.h"

class QComboBox;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QAction;
class QWidget;

namespace forms_qt {

class CommandBarsMirror : public QObject, public forms::CommandBarsView {
 public:
  // Shows the bars on window (without one only popup menus show); lives as
  // long as parent.
  CommandBarsMirror(forms::CommandBars& bars, QMainWindow* window, QObject* parent);
  ~CommandBarsMirror() override;

  void ToolChanged(forms::Tool& tool) override;
  void ToolAdded(forms::Tool& tool) override;
  void BandAdded(forms::Band& band) override;
  void BandChanged(forms::Band& band) override;
  void MenuBarChanged() override;
  void ShowPopup(forms::Band& band, float x, float y) override;
  void ShowPopupAtPointer(forms::Band& band) override;
  void Relayout() override;
  void Repaint() override;
  void BarsGone() override;

  // What shows a band or a tool (tests look at them); nullptr for none. A
  // menu asked for, or the menu of a tool asked for, is built first.
  QMenu* MenuOf(const forms::Band& band) const;
  QToolBar* ToolBarOf(const forms::Band& band) const;
  QDockWidget* DockOf(const forms::Band& band) const;
  QStatusBar* StatusBarOf(const forms::Band& band) const;
  QAction* ActionOf(const forms::Tool& tool) const;
  // The action on the window that answers to the tool's standard key, or
  // nullptr when it has none.
  QAction* KeyActionOf(const forms::Tool& tool) const;
  // The widget of a status-bar tool, or of a combo or hosting tool.
  QWidget* WidgetOfTool(const forms::Tool& tool) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct BandView {
    QPointer<QMenu> menu;
    QPointer<QToolBar> toolBar;
    QPointer<QDockWidget> dock;
    QPointer<QStatusBar> statusBar;
    bool docked = false;  // a pane has been put in its dock area
    bool sized = false;   // a docked pane has had the band's size since it was docked
  };
  struct ToolView {
    QPointer<QAction> action;
    QPointer<QAction> key;         // on the window: the placement's standard key
    QPointer<QWidget> widget;      // status-bar label, combo box or host
    QPointer<QMenu> entries;       // a combo box's entries, as its menu shows them
    QPointer<QWidget> hosted;      // the widget the tool hosts now
    QPointer<QWidget> hostedHome;  // where it stood before
    std::weak_ptr<forms::Control> hostedControl;
    const void* picture = nullptr;
    const void* largePicture = nullptr;
    uint32_t mask = 0;
    std::string iconName;
    // A combo box's entries as last shown: the tool's revision and how many.
    uint64_t entriesRevision = 0;
    int entriesShown = 0;
    // A window-list tool's entries as its menu last opened: a separator,
    // then one entry per window.
    std::vector<QPointer<QAction>> windows;
  };
  void build();
  // Makes the actions of a menu or popup whose tools have none yet: when it
  // first opens or is asked for, else once the window has shown and the
  // events waiting then have run.
  void buildMenu(const forms::Band& band);
  void buildMenus();
  void addBand(forms::Band& band);
  void addTool(forms::Tool& tool);
  QMenu* menuFor(forms::Band& band);
  void syncTool(forms::Tool& tool);
  void syncAction(forms::Tool& tool, ToolView& v);
  void syncKey(forms::Tool& tool, ToolView& v);
  void syncCombo(forms::Tool& tool, ToolView& v, QComboBox& box);
  void syncHosted(forms::Tool& tool, ToolView& v);
  void syncWindowList(forms::Tool& tool, ToolView& v);
  void syncBand(forms::Band& band);
  void shareSide(Qt::DockWidgetArea area);
  // Shares each side again whose panes' height together changed since it
  // was last shared: the window or the panes above or below it took or gave
  // room (a splitter between its panes changes no total).
  void shareChangedSides();
  forms::Band* bandOf(QObject* widget) const;
  forms::CommandBars* bars_;
  QPointer<QMainWindow> window_;
  std::unordered_map<const forms::Band*, BandView> bands_;
  std::unordered_map<const forms::Tool*, ToolView> tools_;
  // Menus and popups whose tools have no actions yet (their standard keys
  // are made at once, so that they work before the menu was built).
  std::vector<forms::Band*> unbuilt_;
  bool syncing_ = false;
  // The height the panes of the left and right side last shared.
  int sharedLeft_ = -1, sharedRight_ = -1;
  bool sharePending_ = false;
};

// The sizes of bars in the application's style (the window system installs them).
forms::BarMetrics QtBarMetrics();

// The mirror that shows the command bars, or nullptr while none does.
CommandBarsMirror* MirrorOfBars(const forms::CommandBars& bars);

}  // namespace forms_qt
